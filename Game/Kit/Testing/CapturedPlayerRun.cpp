/*
 * Runs the player between the start and end of googletest's output capture, and searches the text
 * that comes back. The run fills the console string, which the two search functions then read
 * without changing it.
 */
#include "Game/Kit/Testing/CapturedPlayerRun.h"

#include "Classes/PlayerRun.h"
#include "Runtime/Scripting/ScriptingRuntime.h"

#include <gtest/gtest.h>

int RunPlayerEngineCapturingConsole(const std::string& bundleFolder, int frames, const std::string& touchesFile,
                                    std::string& console, PlayerFrameHook frameHook, const char* controllerClassName,
                                    const std::string& framesFolder)
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const auto endCapture = [&] {
        // Fetching the captured text also ends the capture, so this must run exactly once on
        // either way out.
        console = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    };
    try
    {
        const int status = RunPlayerEngine(bundleFolder, frames, touchesFile, framesFolder, std::move(frameHook),
                                           MakeRealAppShellPlayerFunctions(), controllerClassName);
        endCapture();
        return status;
    }
    catch (...)
    {
        // Without this the capture would stay open after a throw, and googletest allows only one
        // per stream at a time.
        endCapture();
        throw;
    }
}

size_t CountOccurrences(const std::string& console, const std::string& text)
{
    size_t count = 0;
    // Moving on by one character, not by the text's length, finds "aa" twice in "aaa".
    for (size_t at = console.find(text); at != std::string::npos; at = console.find(text, at + 1))
        ++count;
    return count;
}

std::string HeldAtStopWarning(const std::string& console)
{
    const size_t at = console.find(kScriptObjectsStillHeld);
    if (at == std::string::npos)
        return {};
    // Widens the match to its whole line: from just after the previous newline, or the console's
    // start, up to the next newline or the end.
    size_t begin = console.rfind('\n', at);
    begin = begin == std::string::npos ? 0 : begin + 1;
    const size_t end = console.find('\n', at);
    return console.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}
