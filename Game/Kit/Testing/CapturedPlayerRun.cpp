#include "Game/Kit/Testing/CapturedPlayerRun.h"

#include "Classes/PlayerRun.h"

#include <gtest/gtest.h>

int RunPlayerEngineCapturingConsole(const std::string& bundleFolder, int frames, const std::string& touchesFile,
                                    std::string& console, PlayerFrameHook frameHook, const char* controllerClassName)
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = RunPlayerEngine(bundleFolder, frames, touchesFile, {}, std::move(frameHook),
                                       MakeRealAppShellPlayerFunctions(), controllerClassName);
    console = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    return status;
}

size_t CountOccurrences(const std::string& console, const std::string& text)
{
    size_t count = 0;
    for (size_t at = console.find(text); at != std::string::npos; at = console.find(text, at + 1))
        ++count;
    return count;
}
