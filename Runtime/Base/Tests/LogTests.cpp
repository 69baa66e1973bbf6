#include "Runtime/Base/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string gCaptured;

int CaptureHook(int, const char* format, va_list args)
{
    char buffer[4096];
    vsnprintf(buffer, sizeof(buffer), format, args);
    gCaptured += buffer;
    return 0;
}

struct LogCapture
{
    LogCapture() { gCaptured.clear(); SetConsoleOutputHook(CaptureHook); }
    ~LogCapture() { SetConsoleOutputHook(nullptr); }
};
} // namespace

TEST(Log, EngineErrorWithoutFileHasFourLines)
{
    LogCapture capture;
    LogMessage("msg", 0, "", 42, kLogModeError, 0, 0);
    EXPECT_EQ(gCaptured, "msg\n \n(Filename:  Line: 42)\n\n");
}
