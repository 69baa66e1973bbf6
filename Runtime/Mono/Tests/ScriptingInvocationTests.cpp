/*
 * Exercises calls to script methods through ScriptingInvocation, along with the lookups that
 * supply the method to call. The fixture sets up the Mono manager for each test and holds one
 * calculator as the call target. The usual path is to find a method by name, set the object, add
 * arguments and invoke, then compare the returned object, the exception and the captured log. The
 * later tests leave invocation aside and check search flags, collection order and the text of
 * logged failures.
 */
#include <gtest/gtest.h>
#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/New.h"
#include "Runtime/Mono/LogScriptingException.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingMethodLookup.h"
#include "Runtime/Mono/Tests/MonoTestFixture.h"
#include "Runtime/Scripting/ScriptingMembers.h"

using namespace MonoTests;
using ScriptRuntime::ClassOf;

namespace
{
class ScriptingInvocationTest : public ::testing::Test
{
protected:
    // gtest constructs the fixture before it calls SetUp, so the calculator below already exists
    // when the manager is made.
    void SetUp() override { MakeMonoManager({"DivivUvozev.dll", "MonoTests.dll"}); }

    // The search starts at the derived class, so names declared only in the base, such as
    // OnlyInBase, are found as well.
    ScriptingMethod Method(const char* name) { return FindScriptingMethod(ClassOf<ScientificCalculator>(), name); }
    Ref<ScientificCalculator> calculator = MakeRef<ScientificCalculator>();
};

// The result must be a boxed int, as the unboxed pointer is dereferenced at once.
int UnboxInt(const ScriptingObjectRef& result) { return *ScriptRuntime::Unbox<int>(result.Get()); }
} // namespace

TEST_F(ScriptingInvocationTest, SurplusArgumentsAreDroppedByAdjustArgumentCount)
{
    ScriptingInvocation invocation(Method("Add"));
    invocation.object = calculator.Get();
    invocation.arguments.AddInt(2);
    invocation.arguments.AddInt(3);
    invocation.arguments.AddInt(100);
    // Three arguments stand against the two that Add takes. Check refuses them, and InvokeChecked
    // answers null instead of trimming the list by itself.
    EXPECT_FALSE(invocation.Check());
    EXPECT_EQ(invocation.InvokeChecked().Get(), nullptr);
    invocation.AdjustArgumentCount();
    EXPECT_EQ(invocation.arguments.GetCount(), 2);
    EXPECT_TRUE(invocation.Check());
    // The sum shows which argument went: 2 + 3 = 5, while dropping the 2 would give 103 and
    // dropping the 3 would give 102.
    EXPECT_EQ(UnboxInt(invocation.InvokeChecked()), 5);
}

TEST_F(ScriptingInvocationTest, TooFewArgumentsFailAsAScriptExceptionInsteadOfReadingPastTheBlock)
{
    LogCapture console;
    ScriptingInvocation invocation(Method("Add"));
    invocation.object = calculator.Get();
    invocation.arguments.AddInt(2);
    ScriptingExceptionRef exception;
    // A wrong argument count takes the same route as an exception thrown by the method: a null
    // result, the out-parameter filled and one log entry.
    EXPECT_EQ(invocation.InvokeWithException(&exception).Get(), nullptr);
    ASSERT_TRUE(exception);
    EXPECT_EQ(exception->GetClass(), ClassOf<System::ArgumentException>());
    EXPECT_EQ(console.CountOccurrences("Add takes 2 arguments, 1 given"), 1u);
}

TEST_F(ScriptingInvocationTest, EmptyMethodRunsNothing)
{
    ScriptingInvocationNoArgs invocation;
    ScriptingExceptionRef exception;
    // Without a method the call also answers null, but the exception stays empty. A null result
    // alone therefore doesn't tell a failed call from one that ran nothing.
    EXPECT_EQ(invocation.InvokeWithException(&exception).Get(), nullptr);
    EXPECT_FALSE(exception);
    EXPECT_FALSE(ScriptingInvocation(ClassOf<Calculator>(), "Missing").Check());
}

TEST_F(ScriptingInvocationTest, ExceptionIsLoggedOnceUnlessLoggingIsOff)
{
    for (bool log : {true, false})
    {
        // The capture lives inside the loop, so the message logged in the first pass isn't counted
        // in the second.
        LogCapture console;
        ScriptingInvocationNoArgs invocation(Method("Fail"));
        invocation.object = calculator.Get();
        invocation.logException = log;
        ScriptingExceptionRef exception;
        EXPECT_EQ(invocation.InvokeWithException(&exception).Get(), nullptr);
        ASSERT_TRUE(exception);
        // logException governs the log only; the exception is stored in lastException in both
        // passes.
        EXPECT_EQ(invocation.lastException.Get(), exception.Get());
        EXPECT_EQ(console.CountOccurrences("calculator failed"), log ? 1u : 0u) << console.Text();

        // A clean run afterwards keeps the last exception.
        invocation.method = Method("OnlyInBase");
        // The out-parameter still holds the failure from above, so this call has to clear it as
        // well as return 1.
        EXPECT_EQ(UnboxInt(invocation.InvokeWithException(&exception)), 1);
        EXPECT_FALSE(exception);
        EXPECT_TRUE(invocation.lastException);
    }
}

TEST_F(ScriptingInvocationTest, InvokeBoolIsTrueOnlyForACleanTrue)
{
    struct Case
    {
        const char* method;
        int argument;  // -1: none
        bool expected;
    };
    // OnlyInBase returns the int 1, as the test above shows, so a non-zero result that is no
    // boolean counts as false. Fail throws, which gives false too.
    const Case cases[] = {{"Truth", 1, true}, {"Truth", 0, false}, {"Never", -1, false}, {"Fail", -1, false},
                          {"OnlyInBase", -1, false}};
    LogCapture console;
    for (const Case& c : cases)
    {
        ScriptingInvocation invocation(Method(c.method));
        invocation.object = calculator.Get();
        // Rows marked -1 must leave the list empty, since a surplus argument would make the call
        // fail for the wrong reason.
        if (c.argument >= 0)
            invocation.arguments.AddBoolean(c.argument != 0);
        EXPECT_EQ(invocation.InvokeBool(), c.expected) << c.method;
    }
}

TEST_F(ScriptingInvocationTest, LookupsByNameHonourTheSearchFlags)
{
    ScriptingClassPtr derived = ClassOf<ScientificCalculator>();
    EXPECT_TRUE(FindScriptingMethod(derived, "OnlyInBase", kMethodSearchThisClassOnly).IsEmpty());
    // Without flags the search climbs to the base, and the method found reports the class that
    // declares it, not the class the search began at.
    EXPECT_EQ(ScriptingMethodGetClass(FindScriptingMethod(derived, "OnlyInBase").method), ClassOf<Calculator>());
    EXPECT_TRUE(FindScriptingMethod(derived, "Square", kMethodSearchInstanceOnly).IsEmpty());
    EXPECT_FALSE(FindScriptingMethod(derived, "Square", kMethodSearchStaticOnly).IsEmpty());
    EXPECT_TRUE(FindScriptingMethod(nullptr, "Square").IsEmpty());
    // Other.dll is not among the assemblies the fixture names, yet the second lookup succeeds. The
    // class name decides between these two results, not the assembly name.
    EXPECT_TRUE(FindScriptingMethodByClassName("Other.dll", "MonoTests", "Nope", "Add").IsEmpty());
    EXPECT_FALSE(FindScriptingMethodByClassName("Other.dll", "MonoTests", "Calculator", "Add").IsEmpty());
}

TEST_F(ScriptingInvocationTest, CollectedMethodsListTheClassBeforeItsBases)
{
    std::vector<ScriptingMethod> methods;
    CollectScriptingMethods(ClassOf<ScientificCalculator>(), methods, kMethodSearchInstanceOnly);
    std::vector<std::pair<std::string, ScriptingClassPtr>> shared;
    for (const ScriptingMethod& m : methods)
    {
        EXPECT_TRUE(ScriptingMethodIsInstance(m.method));
        if (std::string(ScriptingMethodGetName(m.method)) == "Shared")
            shared.emplace_back("Shared", ScriptingMethodGetClass(m.method));
    }
    // The derived Shared doesn't hide the one in the base: both are collected, the derived one
    // first, so taking the first match gives the most derived method.
    ASSERT_EQ(shared.size(), 2u);
    EXPECT_EQ(shared[0].second, ClassOf<ScientificCalculator>());
    EXPECT_EQ(shared[1].second, ClassOf<Calculator>());

    methods.clear();
    // The flags combine as a filter: the first drops the Shared of the base, the second drops
    // methods with parameters, which leaves one entry.
    CollectScriptingMethods(ClassOf<ScientificCalculator>(), methods, kMethodSearchThisClassOnly | kMethodSearchParameterless);
    ASSERT_EQ(methods.size(), 1u);
    EXPECT_STREQ(ScriptingMethodGetName(methods[0].method), "Shared");
}

TEST_F(ScriptingInvocationTest, MissingBuiltinMethodNamesMethodAssemblyNamespaceAndClass)
{
    LogCapture console;
    EXPECT_TRUE(GetBuiltinScriptingMethod("Game.dll", "MonoTests", "Calculator", "Divide").IsEmpty());
    EXPECT_EQ(console.CountOccurrences("Unable to find method Divide in [Game.dll]MonoTests.Calculator"), 1u) << console.Text();
}

// The report names the exception by its simple class name.
TEST_F(ScriptingInvocationTest, LoggedExceptionJoinsThePrefixWithoutSeparator)
{
    Ref<System::Exception> e = ScriptRuntime::NewException<System::InvalidOperationException>("broken");
    // The prefix is put directly in front of the class name, so "Prefix:" gives
    // "Prefix:InvalidOperationException: broken". A caller that wants a space has to include it.
    for (const char* prefix : {"", "Prefix:"})
    {
        LogCapture console;
        LogScriptingException(e.Get(), 0, prefix);
        EXPECT_EQ(console.CountOccurrences(std::string(prefix) + "InvalidOperationException: broken"), 1u) << console.Text();
    }
}
