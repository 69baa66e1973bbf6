/*
 * Checks that GUIStateObjects::GetStateObject hands back the same object while a control ID is
 * asked for with the same type, and makes a new one when the type differs. Two small script
 * classes, one derived from the other, serve as state, and the fixture registers both before a
 * test asks for their type objects. The fixture does not clear the state between tests, so each
 * test keeps to IDs of its own: 7 and 8, then 21.
 */
#include <gtest/gtest.h>
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/IMGUI/GUIStateObjects.h"

using DivivUvozev::GUIStateObjects;

namespace
{
class TextState : public System::Object
{
public:
    // Goes up with each Construct call, so a value of 1 shows that the lookup ran the registered
    // constructor exactly once.
    int constructed = 0;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<TextState>& b)
    {
        b.Name("StateTests", "TextState").Constructor<&TextState::Construct>();
    }
    void Construct() { ++constructed; }
};

// Adds no data, so only its class identity tells it from TextState.
class ScrollState : public TextState
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ScrollState>& b)
    {
        b.Name("StateTests", "ScrollState").Base<TextState>();
    }
};

class GUIStateObjectsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!ScriptRuntime::IsInitialized())
            ScriptRuntime::Initialize("gui state tests");
        // A function-local static is initialized once per process, so the classes are registered a
        // single time although SetUp runs before each test.
        static bool registered = [] {
            ScriptRuntime::Image& image = ScriptRuntime::CreateImage("StateTests.dll");
            ScriptRuntime::RegisterClass<TextState>(image);
            ScriptRuntime::RegisterClass<ScrollState>(image);
            return true;
        }();
        (void)registered;
    }
    static System::Type* TypeOf(ScriptRuntime::Class* klass) { return System::TypeObjectOf(klass); }
};
} // namespace

TEST_F(GUIStateObjectsTest, AnIDKeepsItsObjectOnlyForTheExactSameType)
{
    System::Type* text = TypeOf(ScriptRuntime::ClassOf<TextState>());
    System::Type* scroll = TypeOf(ScriptRuntime::ClassOf<ScrollState>());

    Ref<System::Object> first = GUIStateObjects::GetStateObject(text, 7);
    ASSERT_TRUE(first.Get());
    EXPECT_EQ(first->GetClass(), ScriptRuntime::ClassOf<TextState>());
    EXPECT_EQ(static_cast<TextState*>(first.Get())->constructed, 1);
    EXPECT_EQ(GUIStateObjects::GetStateObject(text, 7).Get(), first.Get());

    // A derived type is another type: it replaces the entry, and asking for
    // the first type again makes a third object.
    Ref<System::Object> derived = GUIStateObjects::GetStateObject(scroll, 7);
    EXPECT_NE(derived.Get(), first.Get());
    EXPECT_EQ(derived->GetClass(), ScriptRuntime::ClassOf<ScrollState>());
    Ref<System::Object> third = GUIStateObjects::GetStateObject(text, 7);
    EXPECT_NE(third.Get(), first.Get());
    // first and derived are still referenced here, so a new object cannot reuse their addresses
    // and comparing pointers is conclusive.
    EXPECT_NE(third.Get(), derived.Get());

    // Other IDs are independent.
    EXPECT_NE(GUIStateObjects::GetStateObject(text, 8).Get(), third.Get());
    EXPECT_EQ(GUIStateObjects::GetStateObject(text, 7).Get(), third.Get());
}

TEST_F(GUIStateObjectsTest, ANullTypeRaisesAndLeavesTheEntry)
{
    System::Type* text = TypeOf(ScriptRuntime::ClassOf<TextState>());
    Ref<System::Object> kept = GUIStateObjects::GetStateObject(text, 21);
    // The ID already has an entry, which lets the next line show that the failed call left it in
    // place.
    EXPECT_THROW(GUIStateObjects::GetStateObject(nullptr, 21), ScriptRuntime::ScriptException);
    EXPECT_EQ(GUIStateObjects::GetStateObject(text, 21).Get(), kept.Get());
}
