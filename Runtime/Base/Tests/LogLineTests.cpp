#include "Runtime/Base/Log.h"
#include "Runtime/Base/LogLine.h"
#include "Runtime/Base/Testing/LogCapture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
// What the console format gives for the same parts.
std::string Printed(const std::string& message, const std::string& stackTrace, const std::string& file, int errorNum,
                    int line)
{
    const std::string text = message + "\n" + stackTrace;
    char buffer[8192];
    if (errorNum != 0)
        std::snprintf(buffer, sizeof buffer, "%s \n(Error: %li Filename: %s Line: %li)\n\n", text.c_str(),
                      (long)errorNum, file.c_str(), (long)line);
    else
        std::snprintf(buffer, sizeof buffer, "%s \n(Filename: %s Line: %li)\n\n", text.c_str(), file.c_str(), (long)line);
    return buffer;
}

std::string Built(const std::string& message, const std::string& stackTrace, const std::string& file, int errorNum,
                  int line)
{
    const LogLine built(message, stackTrace, file, errorNum, line);
    std::string out(built.Length() + 1, '#');
    built.WriteTo(out.data());
    EXPECT_EQ(out.back(), '\0');
    out.pop_back();
    return out;
}

struct LineCase
{
    const char* message;
    const char* stackTrace;
    const char* file;
    int errorNum;
    int line;
};

TEST(LogLine, MatchesTheConsoleFormat)
{
    const LineCase cases[] = {
        {"msg", "", "", 0, 42},
        {"", "", "", 0, 0},
        {"bad", "", "File.cpp", 7, -3},
        {"boom", "at Foo.Bar ()\n", "Assets/Foo.cs", 0, 12},
        {"limits", "a\nb\n", "x", INT_MIN, INT_MAX},
        {"limits", "", "x", INT_MAX, INT_MIN},
        {"percent %s %d", "%n", "%s.cpp", -1, 1},
    };
    for (const LineCase& c : cases)
        EXPECT_EQ(Built(c.message, c.stackTrace, c.file, c.errorNum, c.line),
                  Printed(c.message, c.stackTrace, c.file, c.errorNum, c.line))
            << c.message;
}

// The numbers' lengths are measured before they are written: each side of
// every power of ten, signed both ways, as error number and line.
TEST(LogLine, NumbersOfEveryLengthMatchTheConsoleFormat)
{
    std::vector<int> numbers = {0, INT_MIN, INT_MAX};
    for (long power = 1; power <= 1000000000L; power *= 10)
        for (long n : {power - 1, power, power + 1})
        {
            numbers.push_back(static_cast<int>(n));
            numbers.push_back(static_cast<int>(-n));
        }
    for (int n : numbers)
    {
        EXPECT_EQ(Built("m", "", "F.cpp", n, n), Printed("m", "", "F.cpp", n, n)) << n;
        EXPECT_EQ(Built("m", "", "F.cpp", 0, n), Printed("m", "", "F.cpp", 0, n)) << n;
    }
}

// Lines either side of the stack buffer's size take the two paths of the log.
TEST(LogLine, LongMessagesPrintWhole)
{
    for (size_t length : {990u, 997u, 998u, 999u, 1000u, 3000u})
    {
        LogCapture capture;
        const std::string message(length, 'm');
        LogMessage(message.c_str(), 0, "File.cpp", 5, kLogModeError, 0, 0);
        EXPECT_EQ(capture.Text(), Printed(message, "", "File.cpp", 0, 5)) << length;
    }
}

const char* Plain(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const char* text = PlainConsoleText(format, args);
    va_end(args);
    return text;
}

TEST(LogLine, OnlyAPlainTextFormatIsPassedWithoutFormatting)
{
    EXPECT_STREQ(Plain("%s", "text"), "text");
    EXPECT_STREQ(Plain("%s", static_cast<const char*>(nullptr)), "(null)");
    EXPECT_EQ(Plain("%s\n", "text"), nullptr);
    EXPECT_EQ(Plain("%d", 3), nullptr);
    EXPECT_EQ(Plain("%", 3), nullptr);
    EXPECT_EQ(Plain("", 3), nullptr);
}

TEST(LogLine, CapturedPrintsKeepFormattedAndPlainTexts)
{
    LogCapture capture;
    LogPrintf("%s", "plain");
    LogPrintf("%d-%s", 4, "formatted");
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Lines()[0], "plain");
    EXPECT_EQ(capture.Lines()[1], "4-formatted");
}

TEST(LogLine, ABoundedCaptureStartsAgainWhenFullAndKeepsTheNewest)
{
    LogCapture capture(0, 3);
    for (int i = 0; i < 7; ++i)
        LogPrintf("line %d", i);
    EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"line 6"}));
    LogPrintf("%s", "plain");
    EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"line 6", "plain"}));
}
// The store's room is reused after a bound empties it and after Clear: each
// print keeps its own text, whether longer or shorter than what was there.
TEST(LogLine, AReusedCaptureKeepsEachNewTextExactly)
{
    LogCapture capture(0, 2);
    const std::string longText(600, 'L');  // more than the room prepared for both prints
    LogPrintf("%s", longText.c_str());
    LogPrintf("%s", "x");
    LogPrintf("%s", "yy");  // the bound empties the store first
    LogPrintf("%d", 42);
    EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"yy", "42"}));
    capture.Clear();
    EXPECT_TRUE(capture.Empty());
    LogPrintf("%s", longText.c_str());
    EXPECT_EQ(capture.Lines(), (std::vector<std::string>{longText}));
    EXPECT_EQ(capture.Count(), 1u);
}

// A log line is written into the capture with its NUL, so it needs one more
// character of room than it keeps. Lines that end just short of and exactly
// at the end of the room prepared: each text, and the print after it, is
// kept whole. (Writing the NUL past the room shows under a sanitizer.)
TEST(LogLine, ALineFillingTheCapturesRoomLeavesTheNextPrintWhole)
{
    constexpr size_t kPreparedRoom = 3 * 256;  // what a capture bounded to 3 prints sets up
    const std::string first = "first";
    const std::string tail = "\n \n(Filename: f Line: 4)\n\n";
    for (size_t lineLength : {kPreparedRoom - first.size() - 1, kPreparedRoom - first.size()})
    {
        LogCapture capture(0, 3);
        LogPrintf("%s", first.c_str());
        const std::string message(lineLength - tail.size(), 'm');
        LogMessage(message.c_str(), 0, "f", 4, kLogModeLog, 0, 0);
        LogPrintf("%s", "after");
        EXPECT_EQ(capture.Lines(), (std::vector<std::string>{first, message + tail, "after"})) << lineLength;
    }
}
} // namespace
