/*
 * Tests the script Stack collection: order, growth, null items, the errors raised when it is
 * empty, and whether the cycle collector can follow its items. StackEmptyMessage turns a raised
 * exception into text, so class and message are compared in one step.
 */
#include <gtest/gtest.h>
#include <functional>
#include "Platform/ScriptRuntime/Collector.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/New.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/Stack.h"
#include "Platform/ScriptRuntime/String.h"
#include "Platform/ScriptRuntime/Tests/TestClasses.h"

using System::Collections::Stack;

namespace
{
std::string StackEmptyMessage(const std::function<void()>& body)
{
    try
    {
        body();
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        return e.GetException()->GetClass()->FullName() + ": " + e.GetException()->Message()->ToUTF8();
    }
    // Returned when the body raises nothing, so a missing exception shows up as a readable
    // mismatch.
    return "no exception";
}
} // namespace

TEST(Stack, PopsInReverseOrderOfPushesThroughGrowthAndKeepsNulls)
{
    Fixture::TestImage();
    Ref<Stack> stack = MakeRef<Stack>();
    for (int i = 0; i < 25; ++i)
        stack->Push(i == 3 ? nullptr : Ref<System::Object>(System::String::New(std::to_string(i))));
    EXPECT_EQ(stack->Count(), 25);
    // The raw pointer stays valid after the temporary Ref is gone because the stack still holds
    // the item; Peek must not remove it.
    System::Object* top = stack->Peek().Get();
    EXPECT_EQ(stack->Pop().Get(), top);
    // Starts at 23 because item 24 was popped just above.
    for (int i = 23; i >= 0; --i)
    {
        Ref<System::Object> item = stack->Pop();
        if (i == 3)
            EXPECT_EQ(item.Get(), nullptr);
        else
            EXPECT_EQ(static_cast<System::String*>(item.Get())->ToUTF8(), std::to_string(i));
    }
    EXPECT_EQ(stack->Count(), 0);
}

TEST(Stack, EmptyPopAndPeekRaiseAndClearEmpties)
{
    Fixture::TestImage();
    Ref<Stack> stack = MakeRef<Stack>();
    EXPECT_EQ(StackEmptyMessage([&] { stack->Pop(); }), "System.InvalidOperationException: Stack empty.");
    EXPECT_EQ(StackEmptyMessage([&] { stack->Peek(); }), "System.InvalidOperationException: Stack empty.");
    stack->Push(System::String::New("a"));
    stack->Clear();
    EXPECT_EQ(stack->Count(), 0);
    EXPECT_EQ(StackEmptyMessage([&] { stack->Pop(); }), "System.InvalidOperationException: Stack empty.");
}

TEST(Stack, TheCollectorSeesItsItems)
{
    Fixture::TestImage();
    // Clears away cycles left by earlier tests, which would otherwise add to the count below.
    ScriptRuntime::CollectCycles();
    {
        Ref<Stack> stack = MakeRef<Stack>();
        // The stack holds its array and the array holds the stack, so both outlive the local
        // reference and only the collector can free them.
        stack->Push(Ref<System::Object>(stack.Get()));
    }
    EXPECT_EQ(ScriptRuntime::CollectCycles(), 2u) << "the stack and its item array";
}
