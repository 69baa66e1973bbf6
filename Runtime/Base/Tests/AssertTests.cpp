/*
 * Checks what happens when a contract breaks, from the macro through the installed handler to the
 * printed text and the abort, and who may unlock a mutex. The assertion handler, the console hook
 * and the platform console sink are process-wide, so each test that replaces one puts it back, by
 * a scope object or by a last call. Cases that end in an abort run in a death test's child
 * process, where a changed hook cannot reach later tests. Tests that need the macro or the mutex
 * to check anything skip where asserts are off; those that call the handler functions directly run
 * in every build.
 */
#include "Platform/Console/PlatformConsole.h"
#include "Runtime/Base/Assert.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/Mutex.h"
#include "Runtime/Base/Testing/ContractCheck.h"
#include "Runtime/Base/Testing/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>

namespace
{
struct RecordedAssertion
{
    std::string condition;
    std::string file;
    int line = 0;
    int count = 0;
};
RecordedAssertion gRecordedAssertion;

void RecordAssertion(const char* condition, const char* file, int line)
{
    // The braced value is built in full before it is assigned, so the old count is read first and
    // a second failure records 2.
    gRecordedAssertion = {condition, file, line, gRecordedAssertion.count + 1};
}

// A replaced handler is restored however the test ends.
class AssertionHandlerSwap
{
public:
    explicit AssertionHandlerSwap(AssertionHandler handler) : m_Previous(SetAssertionHandler(handler)) {}
    ~AssertionHandlerSwap() { SetAssertionHandler(m_Previous); }

private:
    AssertionHandler m_Previous;
};

TEST(Assert, AFailedConditionReachesTheInstalledHandlerWithItsTextFileAndLine)
{
    if (!kAssertsEnabled)
        GTEST_SKIP() << kContractsUnchecked;
    // Clears what an earlier test may have recorded, since the counts below are absolute.
    gRecordedAssertion = {};
    AssertionHandlerSwap swap(&RecordAssertion);
    const int three = 3;
    RUVOV_ASSERT(three == 3);
    EXPECT_EQ(gRecordedAssertion.count, 0) << "a kept contract calls no handler";
    // Must stay directly above the assertion it measures: the expected line is this one plus one.
    const int line = __LINE__ + 1;
    RUVOV_ASSERT(three < 2);
    EXPECT_EQ(gRecordedAssertion.count, 1);
    EXPECT_EQ(gRecordedAssertion.condition, "three < 2");
    EXPECT_NE(gRecordedAssertion.file.find("AssertTests.cpp"), std::string::npos) << gRecordedAssertion.file;
    EXPECT_EQ(gRecordedAssertion.line, line);
}

TEST(Assert, SettingAHandlerAnswersTheOneItReplacesAndNullPutsTheDefaultBack)
{
    AssertionHandler original = SetAssertionHandler(&RecordAssertion);
    // The answer of each call shows what the call before it installed. Null is answered here by
    // the recorder, and the next call, which also restores the original, finds the default handler
    // in place.
    EXPECT_EQ(SetAssertionHandler(nullptr), &RecordAssertion);
    EXPECT_EQ(SetAssertionHandler(original), &DefaultAssertionHandler);
}

TEST(Assert, ContractCheckTurnsAFailureIntoAnExceptionNamingTheCondition)
{
    // Calls the failure function itself rather than the macro, so it needs no enabled asserts.
    EXPECT_EQ(BrokenContract([] { AssertionFailed("index < count", "Table.cpp", 7); }), "index < count");
    // Once the check is gone the previous handler is back.
    gRecordedAssertion = {};
    // Installed before the inner check, so the recorder is what that check has to bring back. Were
    // the throwing handler still in place, the next failure would end the test with an exception.
    AssertionHandlerSwap swap(&RecordAssertion);
    { ContractCheck check; }
    AssertionFailed("after", "Table.cpp", 8);
    EXPECT_EQ(gRecordedAssertion.condition, "after");
}

// The prefix marks text that came through the hook, which tells it from text written straight to
// standard error.
int PrefixConsoleText(int, const char* format, va_list args)
{
    std::fputs("log saw: ", stderr);
    std::vfprintf(stderr, format, args);
    return 0;
}

[[noreturn]] void FailThroughTheLog()
{
    // Set inside the function that dies, so that only the child process carries the hook.
    SetConsoleOutputHook(&PrefixConsoleText);
    DefaultAssertionHandler("count > 0", "Table.cpp", 42);
}

int AssertInsideTheLog(int, const char*, va_list)
{
    // Fails a second contract while the first failure is still being printed. Sending this one
    // through the log again would enter this hook again without end.
    AssertionFailed("hook is sound", "Hook.cpp", 9);
    return 0;
}

[[noreturn]] void FailInsideTheLog()
{
    SetConsoleOutputHook(&AssertInsideTheLog);
    DefaultAssertionHandler("count > 0", "Table.cpp", 42);
}

TEST(AssertDeathTest, TheDefaultHandlerPrintsThroughTheLogOnStandardErrorAndAborts)
{
    // This style starts the test binary anew for the child instead of only forking, which matters
    // once other threads may exist.
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_DEATH(DefaultAssertionHandler("count > 0", "Table.cpp", 42),
                 "^Assertion failed: count > 0\n\\(Filename: Table.cpp Line: 42\\)\n");
    EXPECT_DEATH(FailThroughTheLog(), "log saw: Assertion failed: count > 0\n\\(Filename: Table.cpp Line: 42\\)");
}

TEST(AssertDeathTest, AnAssertionFailingInsideTheLogIsWrittenStraightToStandardError)
{
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_DEATH(FailInsideTheLog(), "Assertion failed: hook is sound\n\\(Filename: Hook.cpp Line: 9\\)");
}

TEST(LogErrorPrintf, HooksSeeItAsStandardErrorTextAndItEndsOnStandardError)
{
    {
        // Answering 1 lets the text go on to its stream as well as into the capture, so both can
        // be compared; the default of 0 would leave standard error empty.
        LogCapture capture(1);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        LogErrorPrintf("player: %s\n", "bad option");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "player: bad option\n");
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        ASSERT_EQ(capture.Count(), 1u);
        EXPECT_EQ(capture.Prints()[0].kind, kConsoleKindStandardError);
        EXPECT_EQ(capture.Prints()[0].text, "player: bad option\n");
    }
}

TEST(PlatformConsoleThroughLog, EachLineKeepsItsStreamAndHooksSeeIt)
{
    struct Case
    {
        PlatformConsoleStream stream;
        int kind;
        bool onStandardError;
    };
    const Case cases[] = {
        {PlatformConsoleStream::kError, kConsoleKindStandardError, true},
        {PlatformConsoleStream::kOutput, kConsoleKindPrintf, false},
    };
    RoutePlatformConsoleThroughLog();
    for (const Case& c : cases)
    {
        LogCapture capture(1);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        PlatformConsolePrintf(c.stream, "Stale touch %d\n", 2);
        const std::string err = testing::internal::GetCapturedStderr();
        const std::string out = testing::internal::GetCapturedStdout();
        // The text has to be on the expected stream, and the next check wants the other one empty,
        // so a line printed to both would fail.
        EXPECT_EQ(c.onStandardError ? err : out, "Stale touch 2\n");
        EXPECT_EQ(c.onStandardError ? out : err, "");
        ASSERT_EQ(capture.Count(), 1u);
        EXPECT_EQ(capture.Prints()[0].kind, c.kind);
        EXPECT_EQ(capture.Prints()[0].text, "Stale touch 2\n");
    }
    // Takes the sink out again, so later tests do not print through the log.
    SetPlatformConsoleSink(nullptr);
}
TEST(MutexContract, OnlyTheThreadHoldingTheMutexUnlocksIt)
{
    if (!kAssertsEnabled)
        GTEST_SKIP() << kContractsUnchecked;
    Mutex mutex;
    EXPECT_EQ(BrokenContract([&] { mutex.Unlock(); }), "IsHeldByCurrentThread()") << "never locked";
    mutex.Lock();
    std::string elsewhere;
    // The violation is caught inside the new thread, as an exception leaving a thread's function
    // would terminate the process. The join comes before the string is read.
    std::thread([&] { elsewhere = BrokenContract([&] { mutex.Unlock(); }); }).join();
    EXPECT_EQ(elsewhere, "IsHeldByCurrentThread()");
    EXPECT_TRUE(mutex.IsHeldByCurrentThread()) << "the refused unlock left the holder's lock alone";
    // Turns a wrongly refused unlock into an exception that fails this test, where the usual
    // handler would abort the whole run.
    ContractCheck check;
    mutex.Unlock();
    EXPECT_FALSE(mutex.IsLocked());
}
} // namespace
