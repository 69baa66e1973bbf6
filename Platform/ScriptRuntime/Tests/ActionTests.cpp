/*
 * Checks that an Action binds a registered method to a target and calls it through Invoke. The
 * listener's instance methods append what they receive to one string, so a single comparison shows
 * both the arguments and the order of the calls. The second test covers bindings that must be
 * refused and an exception raised inside the called method.
 */
#include <gtest/gtest.h>
#include <string>
#include "Platform/ScriptRuntime/Action.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/String.h"
#include "Platform/ScriptRuntime/Tests/TestClasses.h"

namespace
{
class ActionListener : public System::Object
{
public:
    std::string heard;
    void OnFlag(bool value) { heard += value ? "T" : "F"; }
    void OnWords(System::ArrayOf<Ref<System::String>> words)
    {
        for (const Ref<System::String>& w : words)
            heard += w->ToUTF8();
    }
    // Static, so an Action on it takes no target; the raised text is what the second test looks
    // for.
    static void Fail(bool) { ScriptRuntime::Raise<System::InvalidOperationException>("no"); }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ActionListener>& b)
    {
        b.Name("Fixture", "ActionListener")
            .Method<&ActionListener::OnFlag>("OnFlag")
            .Method<&ActionListener::OnWords>("OnWords")
            .Method<&ActionListener::Fail>("Fail");
    }
};

void RegisterActionListener()
{
    // The initialiser of the static runs once per process, so each test can call this first
    // without registering the class again.
    static bool done = [] {
        Fixture::TestImage();
        ScriptRuntime::RegisterClass<ActionListener>(ScriptRuntime::CreateImage("ActionTests.dll"));
        return true;
    }();
    (void)done;
}
} // namespace

TEST(Action, CallsTheRegisteredMethodWithValuesAndArrays)
{
    RegisterActionListener();
    Ref<ActionListener> listener = MakeRef<ActionListener>();
    auto flag = System::Action<bool>::New<&ActionListener::OnFlag>(listener);
    flag->Invoke(true);
    flag->Invoke(false);
    auto words = System::Action<System::ArrayOf<Ref<System::String>>>::New<&ActionListener::OnWords>(listener);
    auto array = System::ArrayOf<Ref<System::String>>::New(2);
    array[0] = System::String::New("a");
    array[1] = System::String::New("b");
    words->Invoke(array);
    // The two flag calls leave "TF" and the array adds its elements in index order, "ab".
    EXPECT_EQ(listener->heard, "TFab");
    EXPECT_EQ(ScriptRuntime::ClassOf<System::Action<bool>>()->FullName(), "System.Action`1<System.Boolean>");
    EXPECT_TRUE(ScriptRuntime::ClassOf<System::Action<bool>>()->IsSubclassOf(
        ScriptRuntime::ClassOf<System::MulticastDelegate>()));
}

TEST(Action, AMismatchedMethodIsRefusedAndARaisingOnePassesItOn)
{
    RegisterActionListener();
    Ref<ActionListener> listener = MakeRef<ActionListener>();
    // A method of another parameter type, an instance method without a target,
    // a static one with a target.
    EXPECT_THROW(System::Action<int32_t>::New<&ActionListener::OnFlag>(listener), ScriptRuntime::ScriptException);
    // OnFlag has the right parameter here, so the missing target is the only ground for refusal.
    EXPECT_THROW(System::Action<bool>::New<&ActionListener::OnFlag>(nullptr), ScriptRuntime::ScriptException);
    // Looks the method up by its invoker to get the Method itself, which New also accepts. That
    // lets the same method be tried with a target, which is refused, and without one, which works.
    const ScriptRuntime::Method* fail =
        ScriptRuntime::FindRegisteredMethod(nullptr, &ScriptRuntime::InvokeFunction<&ActionListener::Fail>);
    ASSERT_NE(fail, nullptr);
    EXPECT_THROW(System::Action<bool>::New(listener, fail), ScriptRuntime::ScriptException);
    auto failing = System::Action<bool>::New(nullptr, fail);
    try
    {
        failing->Invoke(true);
        // Without this line the test would pass when Invoke returns normally.
        ADD_FAILURE() << "no exception";
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        EXPECT_EQ(e.GetException()->Message()->ToUTF8(), "no");
    }
}
