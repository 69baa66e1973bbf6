/*
 * Checks, byte for byte, what the log hands to the console, the script callback and the output
 * hooks. A test installs a provider, callback or hook, logs, and compares the captured texts and
 * kinds. A message passes the provider first, then the callback, then the console: the trace and
 * moved position show in the printed line, the processed text only in the callback. Callback and
 * hook records are globals, so tests that count them clear them first, and CallbackReset removes
 * callback and provider at the end of a test.
 */
#include "Runtime/Base/Log.h"
#include "Runtime/Base/LogLine.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Base/Thread.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace
{
struct ModeCase
{
    unsigned mode;
    LogType type;
    int kind;
};

TEST(Log, ModesGiveTypeAndConsoleKind)
{
    // Type and console kind are chosen separately, so neither can be worked out from the other.
    // 0x1 gives an error of kind 0 and 0x2 an assert of kind 1, but with both bits, 0x3, the type
    // is error while the kind is 1. Likewise 0x804 is an error printed as kind 3, and 0x1000 a
    // warning printed as kind 0.
    const ModeCase cases[] = {
        {0x1, kLogTypeError, 0},       {0x11, kLogTypeError, 0},         {0x8011, kLogTypeError, 0},
        {0x1908, kLogTypeError, 0},    {0x804, kLogTypeError, 3},        {0x200, kLogTypeWarning, 2},
        {0x4, kLogTypeLog, 3},         {0x0, kLogTypeLog, 0},            {0x4100, kLogTypeError, 0},
        {0x4200, kLogTypeWarning, 2},  {0x4400, kLogTypeLog, 3},         {0x20104, kLogTypeException, 3},
        {0x2, kLogTypeAssert, 1},      {0x80, kLogTypeWarning, 2},       {0x1000, kLogTypeWarning, 0},
        {0x100000, kLogTypeError, 0},  {0x40000 | 0x4000, kLogTypeLog, 0}, {0x3, kLogTypeError, 1},
    };
    for (const ModeCase& c : cases)
    {
        EXPECT_EQ(LogTypeFromMode(c.mode), c.type) << std::hex << c.mode;
        EXPECT_EQ(ConsoleKindFromMode(c.mode), c.kind) << std::hex << c.mode;
    }
}

TEST(Log, EngineErrorWithoutFileHasFourLines)
{
    LogCapture capture;
    LogMessage("msg", 0, "", 42, kLogModeError, 0, 0);
    // The whole message must arrive as a single print, not one print for each of its lines.
    ASSERT_EQ(capture.Prints().size(), 1u);
    EXPECT_EQ(capture.Prints()[0].kind, 0);
    // The empty trace leaves the line with one space, and the empty file name leaves two spaces
    // before "Line:".
    EXPECT_EQ(capture.Text(), "msg\n \n(Filename:  Line: 42)\n\n");
}

TEST(Log, ErrorNumberSelectsTheErrorForm)
{
    LogCapture capture;
    // A second argument other than 0 puts "Error: 7 " in front of the file name; the line is
    // printed signed, here -3.
    LogMessage("bad", 7, "File.cpp", -3, kLogModeWarning, 0, 0);
    EXPECT_EQ(capture.Text(), "bad\n \n(Error: 7 Filename: File.cpp Line: -3)\n\n");
    EXPECT_EQ(capture.Prints()[0].kind, 2);
}

TEST(Log, NullTextsPrintAsEmpty)
{
    LogCapture capture;
    LogMessage(nullptr, 0, nullptr, 1, 0, 0, 0);
    EXPECT_EQ(capture.Text(), "\n \n(Filename:  Line: 1)\n\n");
}

TEST(Log, CallSiteHelpersPassEmptyFileAndTheirLine)
{
    LogCapture capture;
    // The expected numbers depend on this statement standing directly above the three calls, one
    // call to a line: ErrorString is on line, WarningString on line + 1 and LogString on line + 2.
    // Anything put between them breaks the test.
    int line = __LINE__ + 1;
    ErrorString("e");
    WarningString("w");
    LogString("l");
    std::vector<CapturedPrint> prints = capture.Prints();
    ASSERT_EQ(prints.size(), 3u);
    EXPECT_EQ(prints[0].text, "e\n \n(Filename:  Line: " + std::to_string(line) + ")\n\n");
    EXPECT_EQ(prints[0].kind, 0);
    EXPECT_EQ(prints[1].kind, 2);
    EXPECT_EQ(prints[2].kind, 3);
    EXPECT_EQ(prints[2].text, "l\n \n(Filename:  Line: " + std::to_string(line + 2) + ")\n\n");
}

// Fills in everything a provider may change. The file and line replace the ones the caller passed.
void ProviderWithTrace(const char* message, std::string& processed, std::string& stackTrace, int, std::string& file,
                       int& line, unsigned, int)
{
    processed = std::string("processed:") + message;
    stackTrace = "at Foo.Bar ()\n";
    file = "Assets/Foo.cs";
    line = 12;
}

// Arguments of the latest callback, copied into strings so that they can be compared after the log
// call has returned. CallbackReset sets only the count back to 0; the texts and the type stay from
// earlier tests, so check the count before relying on them.
LogType gCallbackType = kLogTypeLog;
std::string gCallbackMessage;
std::string gCallbackProcessed;
int gCallbackCalls = 0;

void RecordingCallback(const char* message, const char* processed, LogType type)
{
    ++gCallbackCalls;
    gCallbackMessage = message;
    gCallbackProcessed = processed;
    gCallbackType = type;
}

// Removes callback and provider in its destructor, so they also go when an ASSERT leaves the test
// early or an exception passes through. Without that, the next test would log through this test's
// functions.
struct CallbackReset
{
    CallbackReset() { gCallbackCalls = 0; }
    ~CallbackReset()
    {
        SetScriptLogCallback(nullptr, false);
        SetLogStackTraceProvider(nullptr);
    }
};

TEST(Log, ProviderSuppliesTraceAndMayMovePosition)
{
    CallbackReset reset;
    LogCapture capture;
    SetLogStackTraceProvider(ProviderWithTrace);
    SetScriptLogCallback(RecordingCallback, false);
    LogMessage("boom", 0, "", 99, kLogModeScriptException, 5, 0);
    EXPECT_EQ(capture.Text(), "boom\nat Foo.Bar ()\n \n(Filename: Assets/Foo.cs Line: 12)\n\n");
    EXPECT_EQ(capture.Prints()[0].kind, 3);
    EXPECT_EQ(gCallbackCalls, 1);
    EXPECT_EQ(gCallbackMessage, "boom");
    // The callback gets the raw and the processed text side by side, while the console line above
    // holds only the raw one.
    EXPECT_EQ(gCallbackProcessed, "processed:boom");
    EXPECT_EQ(gCallbackType, kLogTypeException);
}

// Gives the first message of a pair a trace and a moved file, and logs
// from inside itself once: the inner message has strings of its own.
void ProviderThatLogs(const char* message, std::string& processed, std::string& stackTrace, int, std::string& file,
                      int& line, unsigned, int)
{
    if (std::string(message) == "outer")
    {
        // The trace is written before the inner message, which must not
        // clear it: the strings are the outer message's own.
        stackTrace = "at Outer ()\n";
        processed = "p";
        // The provider runs again for "inner", which fails the comparison above, so the nesting
        // ends after one step.
        LogMessage("inner", 0, "Inner.cpp", 3, kLogModeLog, 0, 0);
        file += ".moved";
        line = 7;
    }
}

TEST(Log, AMessageLoggedByTheProviderLeavesTheOuterMessagesTextsAlone)
{
    CallbackReset reset;
    LogCapture capture;
    SetLogStackTraceProvider(ProviderThatLogs);
    LogMessage("outer", 0, "Outer.cpp", 1, kLogModeLog, 0, 0);
    // The inner line comes first because the outer one is printed only after its provider has
    // returned. The name Outer.cpp.moved shows that the file string still held the outer file when
    // the suffix was added after the inner message.
    EXPECT_EQ(capture.Lines(), (std::vector<std::string>{
                                   "inner\n \n(Filename: Inner.cpp Line: 3)\n\n",
                                   "outer\nat Outer ()\n \n(Filename: Outer.cpp.moved Line: 7)\n\n",
                               }));
}

// Each line starts from empty provider strings and its own file text, however
// long or short the line before it was.
TEST(Log, EveryLineHasOnlyItsOwnFileAndTrace)
{
    CallbackReset reset;
    LogCapture capture;
    SetLogStackTraceProvider(ProviderThatLogs);
    LogMessage("outer", 0, "A/Long/Path/To/Outer.cpp", 1, kLogModeLog, 0, 0);
    LogMessage("next", 0, "B.cpp", 2, kLogModeLog, 0, 0);
    LogMessage("last", 0, nullptr, 4, kLogModeLog, 0, 0);
    const std::vector<std::string> lines = capture.Lines();
    // Three calls give four lines, since "outer" also logs "inner": lines[0] is the inner one,
    // lines[1] the outer one, and the calls below start at lines[2].
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], "next\n \n(Filename: B.cpp Line: 2)\n\n");
    // A null file after "B.cpp" must print as empty and not repeat the name before it.
    EXPECT_EQ(lines[3], "last\n \n(Filename:  Line: 4)\n\n");
}

// Renames the file of "first" in place, keeping its length.
void ProviderThatRenamesInPlace(const char* message, std::string&, std::string&, int, std::string& file, int&, unsigned,
                                int)
{
    if (std::string(message) == "first")
        file[0] = 'X';
}

// The file copy a line leaves behind serves the next line only while it
// still holds that line's file, however little the provider changed it.
TEST(Log, ALineFromTheSameFileAfterAMovedOneShowsItsOwnFile)
{
    CallbackReset reset;
    LogCapture capture;
    SetLogStackTraceProvider(ProviderThatRenamesInPlace);
    // File.cpp becomes Xile.cpp, the same length, so comparing lengths alone would not notice the
    // change. "second" follows a changed name and "third" an unchanged one, and both must show
    // File.cpp.
    LogMessage("first", 0, "File.cpp", 1, kLogModeLog, 0, 0);
    LogMessage("second", 0, "File.cpp", 2, kLogModeLog, 0, 0);
    LogMessage("third", 0, "File.cpp", 3, kLogModeLog, 0, 0);
    EXPECT_EQ(capture.Lines(), (std::vector<std::string>{
                                   "first\n \n(Filename: Xile.cpp Line: 1)\n\n",
                                   "second\n \n(Filename: File.cpp Line: 2)\n\n",
                                   "third\n \n(Filename: File.cpp Line: 3)\n\n",
                               }));
}

// A provider's texts reach the console as C strings: a NUL ends them.
void ProviderWithNuls(const char*, std::string& processed, std::string& stackTrace, int, std::string& file, int&,
                      unsigned, int)
{
    // The lengths are given because a string built from the bare literal would stop at the first
    // NUL. They count the NUL and the text behind it: 1 + 1 + 6 = 8, 8 + 1 + 6 = 15 and 4 + 1 + 6
    // = 11.
    processed = std::string("p\0hidden", 8);
    stackTrace = std::string("at A ()\n\0hidden", 15);
    file = std::string("F.cs\0hidden", 11);
}

TEST(Log, AProviderTextEndsAtItsFirstNul)
{
    CallbackReset reset;
    LogCapture capture;
    SetLogStackTraceProvider(ProviderWithNuls);
    SetScriptLogCallback(RecordingCallback, false);
    LogMessage("m", 0, "", 5, kLogModeLog, 0, 0);
    EXPECT_EQ(capture.Text(), "m\nat A ()\n \n(Filename: F.cs Line: 5)\n\n");
    EXPECT_EQ(gCallbackProcessed, "p");
}

// Logs twice from inside a dispatch, once on the same thread and once on a worker. The join makes
// the callback wait until the worker has printed, so the test would hang if the log held a lock
// across the callback that printing needs.
void CallbackThatLogs(const char* message, const char*, LogType)
{
    ++gCallbackCalls;
    LogMessage((std::string("inner ") + message).c_str(), 0, "", 1, kLogModeError, 0, 0);
    // Another thread is not inside a dispatch: its message is printed.
    std::thread worker([] { LogMessage("worker", 0, "", 2, kLogModeLog, 0, 0); });
    worker.join();
}

TEST(Log, ReentryOnOneThreadIsDroppedOtherThreadsPrint)
{
    CallbackReset reset;
    LogCapture capture;
    SetScriptLogCallback(CallbackThatLogs, false);
    LogMessage("outer", 0, "", 3, kLogModeLog, 0, 0);
    // The worker's message reached the console but not the main-thread-only
    // callback; the nested message vanished entirely.
    EXPECT_EQ(gCallbackCalls, 1);
    // The worker's line stands before the outer one because the callback runs before its message
    // is printed.
    EXPECT_EQ(capture.Text(), "worker\n \n(Filename:  Line: 2)\n\n"
                              "outer\n \n(Filename:  Line: 3)\n\n");
}

TEST(Log, WorkerMessagesReachCallbackOnlyWhenThreadSafe)
{
    CallbackReset reset;
    LogCapture capture;
    SetScriptLogCallback(RecordingCallback, false);
    // Joining before the checks orders the worker's writes to the callback globals before the
    // reads here, so they need no lock.
    std::thread([] { LogMessage("w1", 0, "", 1, kLogModeLog, 0, 0); }).join();
    EXPECT_EQ(gCallbackCalls, 0);
    SetScriptLogCallback(RecordingCallback, true);
    std::thread([] { LogMessage("w2", 0, "", 1, kLogModeLog, 0, 0); }).join();
    EXPECT_EQ(gCallbackCalls, 1);
    EXPECT_EQ(gCallbackMessage, "w2");
    // Both messages are printed; the thread-safe flag decides only about the callback.
    EXPECT_EQ(capture.Prints().size(), 2u);
}

void ThrowingCallback(const char*, const char*, LogType) { throw std::runtime_error("script failure"); }

TEST(Log, ThrowingCallbackDoesNotSilenceTheThread)
{
    CallbackReset reset;
    LogCapture capture;
    SetScriptLogCallback(ThrowingCallback, false);
    // The exception leaves LogMessage before the print, so "first" is missing from the text
    // checked below.
    EXPECT_THROW(LogMessage("first", 0, "", 1, kLogModeLog, 0, 0), std::runtime_error);
    SetScriptLogCallback(nullptr, false);
    // If the mark for "inside a dispatch" stayed set after the throw, this message would be taken
    // for a nested one and dropped. The callback is removed first so that only the mark is tested.
    LogMessage("second", 0, "", 1, kLogModeLog, 0, 0);
    EXPECT_EQ(capture.Text(), "second\n \n(Filename:  Line: 1)\n\n");
}

TEST(Log, HookResultDecidesWhetherConsoleSeesTheText)
{
    {
        LogCapture suppress(0);
        // GoogleTest allows one stdout capture at a time, so each is ended by GetCapturedStdout
        // before the next one starts.
        testing::internal::CaptureStdout();
        LogPrintf("hidden %d\n", 1);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(suppress.Text(), "hidden 1\n");
    }
    {
        LogCapture passThrough(1);
        testing::internal::CaptureStdout();
        LogPrintf("shown %d\n", 2);
        LogMessage("line", 0, "", 3, kLogModeLog, 0, 0);  // through the capture's text path
        const std::string line = "line\n \n(Filename:  Line: 3)\n\n";
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "shown 2\n" + line);
        EXPECT_EQ(passThrough.Text(), "shown 2\n" + line);
    }
    // With both captures gone no hook is set, and the line goes straight to the console.
    testing::internal::CaptureStdout();
    LogMessage("plain", 0, "", 8, kLogModeLog, 0, 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "plain\n \n(Filename:  Line: 8)\n\n");
}

// One entry for each hook call, tagged "format", "text" or "line" by the path that delivered it.
// Shared by the hook tests, which clear it before they start.
std::vector<std::string> g_Hooked;

// Records the raw format beside the result, so a line that arrives as a "%s" print can be told
// from one formatted by its own format. Text beyond 255 characters would be cut; the tests here
// stay well below that.
int FormatHook(int, const char* format, va_list args)
{
    char text[256];
    std::vsnprintf(text, sizeof text, format, args);
    g_Hooked.push_back(std::string("format ") + format + " " + text);
    return 0;
}

int TextHook(int, std::string_view text)
{
    g_Hooked.push_back("text " + std::string(text));
    return 0;
}

// A hook's text path takes the log's lines while that hook is set; the
// formatted prints still reach the hook, and a hook set later without a text
// path gets every line as a "%s" print.
TEST(Log, TheTextPathServesOnlyTheHookItWasSetWith)
{
    g_Hooked.clear();
    const std::string line = "m\n \n(Filename: f Line: 4)\n\n";
    SetConsoleOutputHook(&FormatHook, &TextHook);
    LogMessage("m", 0, "f", 4, kLogModeLog, 0, 0);
    LogPrintf("p%d", 1);
    // Setting the format hook alone also takes the text hook away, so the same message now arrives
    // as a "%s" print.
    SetConsoleOutputHook(&FormatHook);
    LogMessage("m", 0, "f", 4, kLogModeLog, 0, 0);
    SetConsoleOutputHook(nullptr);
    EXPECT_EQ(g_Hooked, (std::vector<std::string>{"text " + line, "format p%d p1", "format %s " + line}));
}

int g_LineAnswer = 0;

// WriteTo ends the text with a NUL, so the buffer is one longer than Length(). The '#' filling
// shows a missing NUL, which a buffer of zeros would hide.
int LineHook(int kind, const LogLine& line)
{
    std::string text(line.Length() + 1, '#');
    line.WriteTo(text.data());
    EXPECT_EQ(text.back(), '\0');
    text.pop_back();
    g_Hooked.push_back("line " + std::to_string(kind) + " " + text);
    return g_LineAnswer;
}

// The line path takes the log's lines in place of the text path while it is
// set; only its answer 1 sends the line on to the console, once; a hook set
// again without it gets lines as text.
TEST(Log, TheLinePathTakesTheLinesWhileSetAndOnlyItsAnswerOfOnePrintsThem)
{
    g_Hooked.clear();
    const std::string line = "m\n \n(Filename: f Line: 4)\n\n";
    std::vector<std::string> expected;
    // 2 and -7 are there to show that an answer which is merely not 0 does not print the line.
    for (int answer : {0, 1, 2, -7})
    {
        g_LineAnswer = answer;
        SetConsoleOutputHook(&FormatHook, &TextHook, &LineHook);
        testing::internal::CaptureStdout();
        LogMessage("m", 0, "f", 4, kLogModeWarning, 0, 0);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), answer == 1 ? line : "") << answer;
        // The kind is 2 because the message is logged as a warning. No "text" entry is expected,
        // although a text hook is set too.
        expected.push_back("line 2 " + line);
    }
    LogPrintf("p%d", 1);
    SetConsoleOutputHook(&FormatHook, &TextHook);
    LogMessage("m", 0, "f", 4, kLogModeLog, 0, 0);
    SetConsoleOutputHook(nullptr);
    expected.insert(expected.end(), {"format p%d p1", "text " + line});
    EXPECT_EQ(g_Hooked, expected);
}

TEST(Log, HookValueIsReturnedByConsolePrint)
{
    LogCapture capture(-7);
    // -7 is no answer the log acts on, so getting it back shows that the hook's value is passed
    // through unchanged.
    EXPECT_EQ(ConsolePrint(3, "x"), -7);
}

TEST(Log, PrintersUseTheirKinds)
{
    LogCapture capture;
    LogPrintf("a");
    PrintConsoleLog("b");
    PrintConsoleWarning("c");
    PrintConsoleAssert("d");
    // The only printer called with an argument here, to show that arguments reach the formatting.
    PrintConsoleError("e%s", "!");
    std::vector<CapturedPrint> prints = capture.Prints();
    ASSERT_EQ(prints.size(), 5u);
    const int kinds[] = {5, 3, 2, 1, 0};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(prints[i].kind, kinds[i]);
    EXPECT_EQ(prints[4].text, "e!");
}

// Returns what PrintLongMessage printed, one entry for each print, after checking that each one
// ends in a newline and cutting that newline off.
std::vector<std::string> LongMessageLines(const std::string& text, int maxLength)
{
    LogCapture capture;
    PrintLongMessage(text.c_str(), maxLength);
    std::vector<std::string> lines;
    for (const CapturedPrint& print : capture.Prints())
    {
        EXPECT_EQ(print.kind, kConsoleKindPrintf);
        EXPECT_EQ(print.text.back(), '\n');
        lines.push_back(print.text.substr(0, print.text.size() - 1));
    }
    return lines;
}

TEST(Log, PrintLongMessageDropsEmptyLines)
{
    // A carriage return is a break like a newline, so "hello\r\n\nworld" has three breaks in a row
    // and still gives just two lines.
    EXPECT_EQ(LongMessageLines("\n\nhello\r\n\nworld", -1), (std::vector<std::string>{"hello", "world"}));
    EXPECT_EQ(LongMessageLines("\r\n\r", -1), std::vector<std::string>{});
    EXPECT_EQ(LongMessageLines("", -1), std::vector<std::string>{});
    EXPECT_EQ(LongMessageLines("last\n", -1), std::vector<std::string>{"last"});
}

TEST(Log, PrintLongMessageSplitsAtTheMaximum)
{
    // With -1 a piece holds at most 1023 characters: 2500 = 1023 + 1023 + 454.
    std::vector<std::string> lines = LongMessageLines(std::string(2500, 'x'), -1);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].size(), 1023u);
    EXPECT_EQ(lines[1].size(), 1023u);
    EXPECT_EQ(lines[2].size(), 454u);
    // A cut line continues at the cut; a break right after it is skipped.
    EXPECT_EQ(LongMessageLines("abcdef\ng", 3), (std::vector<std::string>{"abc", "def", "g"}));
}

TEST(Log, PrintLongMessageWithoutUsableLengthStillEnds)
{
    // A maximum of 0 leaves no room to advance, so a plain cutting loop would never finish; the
    // call must return after one print.
    EXPECT_EQ(LongMessageLines("ab", 0).size(), 1u);
    LogCapture capture;
    PrintLongMessage(nullptr);
    EXPECT_EQ(capture.Text(), "");
}
} // namespace

namespace
{
// Traces "outer" and moves its line, logs from inside itself once, and keeps
// where the file text it was given lies.
const char* gViewProviderFile = nullptr;
void ViewProviderThatLogs(const char* message, std::string& processed, std::string& stackTrace, int,
                          std::string_view file, int& line, unsigned, int)
{
    // "inner" and "next" return here too, which ends the nesting and keeps gViewProviderFile on
    // the outer message's file.
    if (std::string(message) != "outer")
        return;
    gViewProviderFile = file.data();
    // Written before the inner message, which must not clear them.
    stackTrace = "at Outer ()\n";
    processed = "p";
    LogMessage("inner", 0, "Inner.cpp", 3, kLogModeLog, 0, 0);
    line = 7;
}
} // namespace

TEST(Log, AViewProviderReadsTheCallersFileAndTracesAsTheFirstKindDoes)
{
    CallbackReset reset;
    LogCapture capture;
    SetLogStackTraceViewProvider(ViewProviderThatLogs);
    const char* const file = "Outer.cpp";
    LogMessage("outer", 0, file, 1, kLogModeLog, 0, 0);
    LogMessage("next", 0, "B.cpp", 2, kLogModeLog, 0, 0);
    EXPECT_EQ(capture.Lines(), (std::vector<std::string>{
                                   "inner\n \n(Filename: Inner.cpp Line: 3)\n\n",
                                   "outer\nat Outer ()\n \n(Filename: Outer.cpp Line: 7)\n\n",
                                   "next\n \n(Filename: B.cpp Line: 2)\n\n",
                               }));
    // Both sides are const char*, so this compares addresses, not text: the view must lie in the
    // caller's own string, not in a copy.
    EXPECT_EQ(gViewProviderFile, file);
}

namespace
{
void ViewProviderMarks(const char*, std::string&, std::string& stackTrace, int, std::string_view, int&, unsigned, int)
{
    stackTrace = "view\n";
}
void ProviderMarks(const char*, std::string&, std::string& stackTrace, int, std::string&, int&, unsigned, int)
{
    stackTrace = "first\n";
}
} // namespace

// One place holds the provider: the one set last, of either kind, is used.
TEST(Log, TheProviderSetLastOfEitherKindIsTheOneUsed)
{
    struct Case
    {
        LogStackTraceProvider first;
        LogStackTraceViewProvider view;
        bool viewSetLast;
        const char* line;
    };
    // The last two cases set null last. That must clear a provider of the other kind as well, so
    // the line has no trace.
    const Case cases[] = {
        {ProviderMarks, ViewProviderMarks, true, "m\nview\n \n(Filename:  Line: 1)\n\n"},
        {ProviderMarks, ViewProviderMarks, false, "m\nfirst\n \n(Filename:  Line: 1)\n\n"},
        {nullptr, ViewProviderMarks, false, "m\n \n(Filename:  Line: 1)\n\n"},
        {ProviderMarks, nullptr, true, "m\n \n(Filename:  Line: 1)\n\n"},
    };
    for (const Case& c : cases)
    {
        CallbackReset reset;
        LogCapture capture;
        // The first kind is set either before or after the view kind, never both, so viewSetLast
        // alone decides which call comes last.
        if (c.viewSetLast)
            SetLogStackTraceProvider(c.first);
        SetLogStackTraceViewProvider(c.view);
        if (!c.viewSetLast)
            SetLogStackTraceProvider(c.first);
        LogMessage("m", 0, "", 1, kLogModeLog, 0, 0);
        // The distance from the start of the array names the failing case by its index.
        EXPECT_EQ(capture.Text(), c.line) << int(&c - cases);
    }
}
