/*
 * Routes console output into one process-wide list of lines while a capture lives. The constructor
 * empties the list and installs the hook, and the destructor removes it. Writers and readers take
 * the same mutex, so other threads may log while a test reads.
 */
#include "Runtime/Core/Memory/Tests/ConsoleCapture.h"

#include "Runtime/Base/Log.h"

#include <cstdio>
#include <mutex>

namespace
{
std::mutex gMutex;
std::vector<std::string> gLines;

int Hook(int, const char* format, va_list args)
{
    // A longer message is cut to 39999 characters; vsnprintf still terminates it.
    char buffer[40000];
    vsnprintf(buffer, sizeof(buffer), format, args);
    std::lock_guard<std::mutex> lock(gMutex);
    gLines.emplace_back(buffer);
    return 0;
}
} // namespace

ConsoleCapture::ConsoleCapture()
{
    std::lock_guard<std::mutex> lock(gMutex);
    gLines.clear();
    SetConsoleOutputHook(&Hook);
}

ConsoleCapture::~ConsoleCapture() { SetConsoleOutputHook(nullptr); }

std::vector<std::string> ConsoleCapture::Lines() const
{
    std::lock_guard<std::mutex> lock(gMutex);
    return gLines;
}

std::string ConsoleCapture::All() const
{
    std::string all;
    // Lines() hands back a copy, so the mutex is free again while the text is joined.
    for (const std::string& line : Lines())
        all += line;
    return all;
}

size_t ConsoleCapture::CountContaining(const std::string& text) const
{
    size_t count = 0;
    for (const std::string& line : Lines())
        count += line.find(text) != std::string::npos;
    return count;
}
