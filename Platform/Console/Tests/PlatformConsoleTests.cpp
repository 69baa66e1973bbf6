/*
 * Checks both routes of a printed line: to its own standard stream without a sink, and to the sink
 * alone with one. The sink is shared by the whole process, so each test sets the one it needs
 * before printing.
 */
#include "Platform/Console/PlatformConsole.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct SunkLine
{
    PlatformConsoleStream stream;
    // A copy, because the text passed to Write lives only as long as the print call.
    std::string text;
};
struct RecordingSink final : PlatformConsoleSink
{
    void Write(PlatformConsoleStream stream, const char* text) override { lines.push_back({stream, text}); }
    std::vector<SunkLine> lines;
};

TEST(PlatformConsole, WithoutASinkTextGoesToItsOwnStream)
{
    SetPlatformConsoleSink(nullptr);
    // Both streams are captured, so a line sent to the wrong one would spoil both comparisons.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    PlatformConsolePrintf(PlatformConsoleStream::kOutput, "out %d\n", 1);
    PlatformConsolePrintf(PlatformConsoleStream::kError, "err %s\n", "two");
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "out 1\n");
    EXPECT_EQ(err, "err two\n");
}

TEST(PlatformConsole, AnInstalledSinkGetsTheFormattedTextAndItsStreamInstead)
{
    RecordingSink sink;
    SetPlatformConsoleSink(&sink);
    testing::internal::CaptureStderr();
    PlatformConsolePrintf(PlatformConsoleStream::kError, "%s: %d%%\n", "load", 50);
    // Empty text still reaches the sink, hence the two lines expected below.
    PlatformConsolePrintf(PlatformConsoleStream::kOutput, "%s", "");
    const std::string err = testing::internal::GetCapturedStderr();
    // Removed before the checks, since a failing ASSERT returns early and would leave a pointer to
    // a destroyed local.
    SetPlatformConsoleSink(nullptr);
    EXPECT_EQ(err, "") << "a sink replaces the direct write";
    ASSERT_EQ(sink.lines.size(), 2u);
    EXPECT_EQ(sink.lines[0].stream, PlatformConsoleStream::kError);
    EXPECT_EQ(sink.lines[0].text, "load: 50%\n");
    EXPECT_EQ(sink.lines[1].stream, PlatformConsoleStream::kOutput);
    EXPECT_EQ(sink.lines[1].text, "");
}
} // namespace
