/*
 * Exercises listeners added in code and the call objects beneath them. Bind pairs a target with a
 * method, AddListener appends the pair, and Invoke walks the list as it stood when that raise
 * began, so changes made by a listener show from the next raise, a nested one included. The later
 * tests build InvokableCall and CachedInvokableCall directly and pass them arrays of boxed
 * arguments to pin down the checks and their messages. Listeners write to the shared g_Log, which
 * is cleared between the raises compared, and RaisedMessage turns a script exception into text.
 */
#include <gtest/gtest.h>
#include <functional>
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/ShadowStack.h"
#include "ScriptAPI/Events/Testing/EventsTesting.h"

using namespace DivivUvozev::Events;
using namespace EventsTesting;

namespace
{
class RuntimeListenerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureRuntime();
        g_Log.clear();
    }
};

// Gives "Class: message" for the script exception that body raises, the class name alone if it has
// no message, and "" if nothing is raised. Other C++ exceptions pass through and fail the test.
std::string RaisedMessage(const std::function<void()>& body)
{
    try
    {
        body();
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        const Ref<System::Exception>& x = e.GetException();
        return x->GetClass()->FullName() + (x->Message().Get() ? ": " + x->Message()->ToUTF8() : std::string());
    }
    return "";
}
} // namespace

TEST_F(RuntimeListenerTest, ListenersRunInAddedOrderAndDuplicatesRunTwice)
{
    RuvovEvent<float> e;
    Ref<Listener> a = NewListener("a"), b = NewListener("b");
    e.AddListener(Bind(a, "OnFloat"));
    e.AddListener(Bind(b, "OnFloat"));
    // The same pair a second time makes a second entry and is not merged with the first.
    e.AddListener(Bind(a, "OnFloat"));
    e.Invoke(2.5f);
    EXPECT_EQ(g_Log, "a:25;b:25;a:25;");

    // Bind makes a new pair here, so entries are matched by target and method and not by the
    // object handed to AddListener.
    e.RemoveListener(Bind(a, "OnFloat"));  // both entries of a go
    g_Log.clear();
    e.Invoke(7);
    EXPECT_EQ(g_Log, "b:70;");

    e.RemoveListener(Bind(b, "Ping"));  // another method: nothing matches
    e.RemoveAllListeners();
    g_Log.clear();
    e.Invoke(1);
    EXPECT_EQ(g_Log, "");
    EXPECT_EQ(e.Calls().RuntimeCount(), 0u);
}

TEST_F(RuntimeListenerTest, NoArgumentEventCallsItsListeners)
{
    RuvovEvent<> e;
    e.Invoke();  // no listeners: nothing happens
    Ref<Listener> a = NewListener("a");
    e.AddListener(Bind(a, "Ping"));
    e.Invoke();
    e.Invoke();
    EXPECT_EQ(g_Log, "a;a;");
}

TEST_F(RuntimeListenerTest, ChangesDuringAnInvocationApplyToTheNextOne)
{
    RuvovEvent<float> e;
    Ref<Listener> remover = NewListener("r"), victim = NewListener("v");
    // RemoveDuring works on the event in reenter and removes the pair in removeDuring, so both are
    // set before the raise.
    remover->reenter = &e;
    remover->removeDuring = Bind(victim, "OnFloat");
    e.AddListener(Bind(remover, "RemoveDuring"));
    e.AddListener(Bind(victim, "OnFloat"));
    e.Invoke(1);
    EXPECT_EQ(g_Log, "r-;v:10;");  // removed during, still called this time
    g_Log.clear();
    // The listener asks again for the removal of a pair that has already gone, which does nothing.
    e.Invoke(1);
    EXPECT_EQ(g_Log, "r-;");
}

TEST_F(RuntimeListenerTest, ReentrantInvocationWalksItsOwnSnapshot)
{
    RuvovEvent<float> e;
    Ref<Listener> r = NewListener("r"), after = NewListener("z");
    r->reenter = &e;
    e.AddListener(Bind(r, "Reenter"));
    e.AddListener(Bind(after, "OnFloat"));
    // Reenter raises again with 0 when it is given a nonzero value, so the nesting stops after one
    // level. The outer raise began with 1, yet its z is logged as 0 and not 10: once the inner
    // raise has run, the outer one passes on the inner argument.
    e.Invoke(1);
    EXPECT_EQ(g_Log, "r+;r+;z:0;z:0;");  // inner invocation with 0 runs whole, then the outer resumes
}

TEST_F(RuntimeListenerTest, InvocationNestedAfterAChangeSeesTheChangeAndTheOuterOneKeepsItsSnapshot)
{
    RuvovEvent<float> e;
    Ref<Listener> remover = NewListener("r"), reenterer = NewListener("e"), victim = NewListener("v");
    remover->reenter = reenterer->reenter = &e;
    remover->removeDuring = Bind(victim, "OnFloat");
    // The order matters: the remover has to run before the reenterer, so that the nested raise
    // starts from a list already without the victim.
    e.AddListener(Bind(remover, "RemoveDuring"));
    e.AddListener(Bind(reenterer, "Reenter"));
    e.AddListener(Bind(victim, "OnFloat"));
    e.Invoke(1);
    EXPECT_EQ(g_Log, "r-;e+;r-;e+;v:0;");  // the inner call runs without the victim; the outer still reaches it, with the inner argument
    g_Log.clear();
    // With 0 the reenterer does not raise again, so this is a single walk over the two listeners
    // left.
    e.Invoke(0);
    EXPECT_EQ(g_Log, "r-;e+;");
}

TEST_F(RuntimeListenerTest, ThrowingListenerStopsTheInvocationAndLeavesNothingBehind)
{
    RuvovEvent<float> e;
    Ref<Listener> a = NewListener("a"), t = NewListener("t"), c = NewListener("c");
    e.AddListener(Bind(a, "OnFloat"));
    e.AddListener(Bind(t, "ThrowFloat"));
    // Stands after the throwing listener to show that the rest of the list is not run.
    e.AddListener(Bind(c, "OnFloat"));
    EXPECT_EQ(RaisedMessage([&] { e.Invoke(1); }), "System.InvalidOperationException: listener failed");
    EXPECT_EQ(g_Log, "a:10;");
    e.RemoveListener(Bind(t, "ThrowFloat"));
    g_Log.clear();
    e.Invoke(2);
    EXPECT_EQ(g_Log, "a:20;c:20;");  // no leftover entries of the failed invocation
}

TEST_F(RuntimeListenerTest, NativeFailureOfAListenerArrivesAsScriptException)
{
    RuvovEvent<float> e;
    Ref<Listener> n = NewListener("n");
    e.AddListener(Bind(n, "ThrowNative"));
    // RaisedMessage catches script exceptions alone, so getting a text here shows that the native
    // exception was converted on its way out, with its message kept.
    EXPECT_EQ(RaisedMessage([&] { e.Invoke(1); }), "System.Exception: native failure");
    EXPECT_EQ(ScriptRuntime::CaptureShadowStack().size(), 0u) << "the listener's frame is popped";
}

TEST_F(RuntimeListenerTest, InvokableCallChecksItsArguments)
{
    Ref<Listener> l = NewListener("l");
    // These references keep the boxed objects alive, as the argument arrays below hold raw
    // pointers.
    Ref<System::Object> boxedInt = ScriptRuntime::Box(3);
    Ref<System::Object> text = System::String::New("hi");
    struct Case
    {
        const char* what;
        std::function<void()> call;
        // Compared as a prefix, so a row may give the class name without the message; "" means
        // that nothing may be raised.
        const char* raised;
        const char* log;
    };
    // The last rows set two ways of building a call apart. Made from a BoundMethod, a call with no
    // target is accepted and Invoke skips it; made from a separate target and method, a null in
    // either place is refused at construction.
    const Case cases[] = {
        {"empty array", [&] { InvokableCall<float>(Bind(l, "OnFloat")).Invoke({}); },
         "System.ArgumentException: Passed argument 'args' is invalid size. Expected size is 1", ""},
        {"boxed int for float",
         [&] {
             // The types must match exactly: a boxed 3 is not widened to a float.
             System::Object* args[] = {boxedInt.Get()};
             InvokableCall<float>(Bind(l, "OnFloat")).Invoke(args);
         },
         "System.ArgumentException: Passed argument 'args[0]' is of the wrong type. Type:System.Int32 Expected:System.Single",
         ""},
        {"null string arrives as null",
         [&] {
             System::Object* args[] = {nullptr};
             InvokableCall<Ref<System::String>>(Bind(l, "OnText")).Invoke(args);
         },
         "", "l=null;"},
        {"string",
         [&] {
             System::Object* args[] = {text.Get()};
             InvokableCall<Ref<System::String>>(Bind(l, "OnText")).Invoke(args);
         },
         "", "l=hi;"},
        {"null for an int is a null reference",
         [&] {
             // A null suits a reference type such as the string above, but there is no value to
             // unbox for an int.
             System::Object* args[] = {nullptr};
             InvokableCall<int>(Bind(l, "OnInt")).Invoke(args);
         },
         "System.NullReferenceException", ""},
        {"two arguments",
         [&] {
             Ref<System::Object> half = ScriptRuntime::Box(0.5f);
             System::Object* args[] = {half.Get(), boxedInt.Get()};
             InvokableCall<float, int>(Bind(l, "OnPair")).Invoke(args);
         },
         "", "l:5#3;"},
        {"second argument of the wrong type",
         [&] {
             // The first argument fits, so the check moves on to args[1]. It raises before OnPair
             // is reached, hence the empty log.
             System::Object* args[] = {boxedInt.Get(), text.Get()};
             InvokableCall<int, float>(Bind(l, "OnPair")).Invoke(args);
         },
         "System.ArgumentException: Passed argument 'args[1]' is of the wrong type. Type:System.String Expected:System.Single",
         ""},
        {"two-argument call given one",
         [&] {
             // The boxed int would also be the wrong type for the leading float, but the size is
             // checked first and its message is the one raised.
             System::Object* args[] = {boxedInt.Get()};
             InvokableCall<float, int>(Bind(l, "OnPair")).Invoke(args);
         },
         "System.ArgumentException: Passed argument 'args' is invalid size. Expected size is 2", ""},
        {"no method raises null reference",
         [&] { InvokableCall<>(BoundMethod{}).Invoke({}); }, "System.NullReferenceException", ""},
        {"no target is skipped",
         [&] { InvokableCall<>(BoundMethod{nullptr, MethodOf("Ping")}).Invoke({}); }, "", ""},
        {"null target to the checked constructor",
         [&] { InvokableCall<>(nullptr, MethodOf("Ping")); },
         "System.ArgumentNullException: Value cannot be null.\nParameter name: target", ""},
        {"null method to the checked constructor",
         [&] { InvokableCall<>(Ref<System::Object>(l.Get()), nullptr); },
         "System.ArgumentNullException: Value cannot be null.\nParameter name: function", ""},
    };
    for (const Case& c : cases)
    {
        g_Log.clear();
        std::string raised = RaisedMessage(c.call);
        EXPECT_EQ(raised.substr(0, std::string(c.raised).size()), c.raised) << c.what << ": " << raised;
        // An empty prefix matches any text, so a row that expects no exception needs this second
        // check.
        if (!*c.raised)
        {
            EXPECT_EQ(raised, "") << c.what;
        }
        EXPECT_EQ(g_Log, c.log) << c.what;
    }
}

TEST_F(RuntimeListenerTest, CachedCallIgnoresTheEventArgument)
{
    Ref<Listener> l = NewListener("p");
    CachedInvokableCall<float> call(Ref<System::Object>(l.Get()), MethodOf("OnFloat"), 2.5f);
    Ref<System::Object> seven = ScriptRuntime::Box(7.0f);
    // Two arguments for a call of one, and then an empty array: an InvokableCall would refuse both
    // sizes, while the cached call checks neither and passes its stored 2.5, logged as 25, both
    // times.
    System::Object* const args[] = {seven.Get(), nullptr};
    call.Invoke(args);
    call.Invoke({});
    EXPECT_EQ(g_Log, "p:25;p:25;");
}
