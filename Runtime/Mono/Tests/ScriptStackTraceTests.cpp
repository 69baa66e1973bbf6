#include <gtest/gtest.h>
#include <thread>
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/New.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Mono/LogScriptingException.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptStackTrace.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingMethodLookup.h"
#include "Runtime/Mono/Tests/MonoTestFixture.h"
#include "Platform/ScriptRuntime/ShadowStack.h"
#include "Runtime/Base/Thread.h"
#include "Runtime/Scripting/ScopedThreadAttach.h"
#include "Runtime/Scripting/ScriptingClasses.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "Runtime/Scripting/ScriptingThreads.h"

using namespace MonoTests;
using ScriptRuntime::ClassOf;

namespace
{
struct Trace
{
    std::string processed, stack;
};

Trace Extract(unsigned mode, std::string file = "", int line = 12)
{
    Trace t;
    ExtractLogMessageStackTrace("message", t.processed, t.stack, 0, file, line, mode, 0);
    return t;
}

MonoManager* ManagerWithTrace(TraceMode mode) { return MakeMonoManager({TraceImageName(mode), "DivivUvozev.dll", "MonoTests.dll"}); }

// What the script helper itself answers for the current shadow stack.
std::string HelperTrace()
{
    ScriptingMethod extract =
        FindScriptingMethodByClassName("DivivUvozev.dll", "DivivUvozev", "StackTraceUtility", "ExtractStackTrace");
    ScriptingObjectRef trace = ScriptingInvocationNoArgs(extract).Invoke();
    return ScriptingStringToUTF8(static_cast<ScriptingStringPtr>(trace.Get()));
}

const ScriptRuntime::Method* CalculatorMethod(const char* name)
{
    return FindScriptingMethod(ClassOf<Calculator>(), name).method;
}

void RunStatic(const char* method)
{
    ScriptingInvocationNoArgs(FindScriptingMethod(ClassOf<Calculator>(), method)).Invoke();
}
} // namespace

TEST(ScriptStackTrace, EngineMessageFromScriptCodeCarriesTheTraceAndPositionLine)
{
    MakeMonoManager({"DivivUvozev.dll", "MonoTests.dll"});
    LogCapture console;
    RunStatic("LogError");
    EXPECT_NE(console.Text().find("engine trouble\nMonoTests.Calculator:LogError()\n\n[ line "), std::string::npos)
        << console.Text();
}

TEST(ScriptStackTrace, RepeatedTracesFollowEveryChangeOfTheShadowStack)
{
    MakeMonoManager({"DivivUvozev.dll", "MonoTests.dll"});
    const ScriptRuntime::Method* add = CalculatorMethod("Add");
    const ScriptRuntime::Method* fail = CalculatorMethod("Fail");
    const ScriptRuntime::Method* never = CalculatorMethod("Never");
    auto expectHelperText = [](const char* step) {
        for (int repeat = 0; repeat < 2; ++repeat)
            EXPECT_EQ(Extract(kLogModeScriptLog).stack, HelperTrace()) << step << " " << repeat;
    };
    expectHelperText("empty");
    {
        ScriptRuntime::ScriptFrame outer(add);
        expectHelperText("one frame");
        {
            ScriptRuntime::ScriptFrame inner(fail);
            expectHelperText("pushed");
        }
        {
            ScriptRuntime::ScriptFrame inner(never);
            expectHelperText("another method at the same depth");
            EXPECT_NE(Extract(kLogModeScriptLog).stack.find("Never"), std::string::npos);
        }
        expectHelperText("popped");
    }
    expectHelperText("empty again");
    EXPECT_EQ(Extract(kLogModeScriptLog).stack, "");
}

TEST(ScriptStackTrace, AnotherMainThreadGetsTheTraceOfItsOwnFrames)
{
    MakeMonoManager({"DivivUvozev.dll", "MonoTests.dll"});
    ScriptRuntime::ScriptFrame here(CalculatorMethod("Add"));
    std::string mine = Extract(kLogModeScriptLog).stack;
    std::string theirs, theirHelper;
    std::thread other([&] {
        ScopedThreadAttach attach(GetScriptingDomain());
        Thread::SetMainThreadID();
        ScriptRuntime::ScriptFrame there(CalculatorMethod("Fail"));
        theirs = Extract(kLogModeScriptLog).stack;
        theirHelper = HelperTrace();
    });
    other.join();
    Thread::SetMainThreadID();
    EXPECT_EQ(mine.rfind("MonoTests.Calculator:Add(", 0), 0u) << mine;
    EXPECT_EQ(theirs, theirHelper);
    EXPECT_EQ(theirs, "MonoTests.Calculator:Fail()\n");
    EXPECT_EQ(Extract(kLogModeScriptLog).stack, mine);
}

TEST(ScriptStackTrace, ScriptLogMessageHasNoPositionLine)
{
    MakeMonoManager({"DivivUvozev.dll", "MonoTests.dll"});
    LogCapture console;
    RunStatic("LogScriptMessage");
    EXPECT_NE(console.Text().find("script says\nMonoTests.Calculator:LogScriptMessage()\n"), std::string::npos)
        << console.Text();
    EXPECT_EQ(console.CountOccurrences("[ line"), 0u);
}

TEST(ScriptStackTrace, ModesDecideTraceAndPositionLine)
{
    ManagerWithTrace(TraceMode::ExtractEmpty);  // registers nothing but keeps the first post-processing quiet
    MakeMonoManager({TraceImageName(TraceMode::NullMessage), "DivivUvozev.dll"});
    struct Case
    {
        unsigned mode;
        std::string stack;
    };
    const Case cases[] = {
        {kLogModeError, "Game.Hero:Update()\n\n[Hero.cs line 12]"},
        {kLogModeScriptLog, "Game.Hero:Update()\n"},
        {kLogModeError | kLogModeNoStackTrace, ""},
    };
    for (const Case& c : cases)
    {
        Trace t = Extract(c.mode, "Hero.cs");
        EXPECT_EQ(t.stack, c.stack) << c.mode;
        EXPECT_EQ(t.processed, c.stack.empty() ? "" : "processed:" + c.stack) << c.mode;
        // The view form reads its file no further than the view's end.
        Trace v;
        int line = 12;
        ExtractLogMessageStackTraceOfFileView("message", v.processed, v.stack, 0, std::string_view("Hero.cs.extra", 7),
                                              line, c.mode, 0);
        EXPECT_EQ(v.stack, c.stack) << c.mode;
        EXPECT_EQ(v.processed, t.processed) << c.mode;
    }
}

TEST(ScriptStackTrace, WorkerThreadMessagesCarryNoTrace)
{
    MakeMonoManager({TraceImageName(TraceMode::NullMessage), "DivivUvozev.dll"});
    Trace t;
    std::thread worker([&] { t = Extract(kLogModeError); });
    worker.join();
    EXPECT_EQ(t.stack, "");
    EXPECT_EQ(t.processed, "");
}

TEST(ScriptStackTrace, ScriptSideFailuresAreContained)
{
    struct Case
    {
        TraceMode mode;
        std::string stack;
        std::string printed;
    };
    const Case cases[] = {
        {TraceMode::ExtractThrows, "", "Couldn't extract the ScriptRuntime stack trace from the log message\n"},
        {TraceMode::ExtractEmpty, "", ""},
        {TraceMode::PostprocessThrows, "Game.Hero:Update()\n\n[ line 12]", "Failed to postprocess stacktrace\n"},
    };
    for (const Case& c : cases)
    {
        ManagerWithTrace(c.mode);
        LogCapture console;
        Trace t = Extract(kLogModeError);
        EXPECT_EQ(t.stack, c.stack);
        EXPECT_EQ(t.processed, "");
        EXPECT_EQ(console.Text(), c.printed);
    }
}

TEST(ScriptStackTrace, NoHelperClassGivesEmptyTraces)
{
    MakeMonoManager({"MonoTests.dll"});
    Trace t = Extract(kLogModeError);
    EXPECT_EQ(t.stack, "");
}

TEST(ScriptStackTrace, ProjectFolderIsHandedOverAtMostOncePerProcess)
{
    ManagerWithTrace(TraceMode::ProjectFolderThrows);
    std::string processed;
    for (int i = 0; i < 3; ++i)
        PostprocessScriptingStackTrace("x", processed);
    EXPECT_LE(TraceCounters::setProjectFolderCalls, 1);
    int before = TraceCounters::setProjectFolderCalls;
    PostprocessScriptingStackTrace("x", processed);
    EXPECT_EQ(TraceCounters::setProjectFolderCalls, before);
    EXPECT_EQ(processed, "processed:x");
}

TEST(ScriptStackTrace, ExceptionInfoFromTheHelper)
{
    Ref<System::Exception> e = ScriptRuntime::NewException<System::InvalidOperationException>("own text");
    struct Case
    {
        TraceMode mode;
        std::string message;
        std::string stack;
    };
    const Case cases[] = {
        {TraceMode::NullMessage, "", "Game.Hero:Fail()\n"},
        {TraceMode::ExtractEmpty, "helper message", "Game.Hero:Fail()\n"},
        {TraceMode::ExceptionHelperThrows, "", ""},
    };
    for (const Case& c : cases)
    {
        ManagerWithTrace(c.mode);
        LogCapture console;
        ScriptingExceptionInfo info;
        ExtractScriptingExceptionInfo(e.Get(), info);
        EXPECT_EQ(info.message, c.message);
        EXPECT_EQ(info.stackTrace, c.stack);
        EXPECT_EQ(info.line, -1);
        EXPECT_EQ(info.errorNum, 0);
        bool helperFailed = c.mode == TraceMode::ExceptionHelperThrows;
        EXPECT_EQ(console.CountOccurrences("Couldn't extract exception string from exception (another exception of class "
                                "'InvalidCastException' was thrown while processing the stack trace)"),
                  helperFailed ? 1u : 0u);
    }
}

TEST(ScriptStackTrace, NullMessageStillTakesThePrefix)
{
    ManagerWithTrace(TraceMode::NullMessage);
    Ref<System::Exception> e = ScriptRuntime::NewException<System::InvalidOperationException>("own text");
    LogCapture console;
    LogScriptingException(e.Get(), 0, "In Update: ");
    EXPECT_EQ(console.Text().rfind("In Update: \nGame.Hero:Fail()\n", 0), 0u) << console.Text();
}
