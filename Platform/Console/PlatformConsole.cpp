/*
 * Formats a line completely, then gives it to the installed sink or, without one, writes it to
 * stdout or stderr and flushes at once. The sink pointer is the only shared state and is atomic.
 */
#include "Platform/Console/PlatformConsole.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <string>

namespace
{
std::atomic<PlatformConsoleSink*> gPlatformConsoleSink{nullptr};

std::string FormatPlatformConsoleText(const char* format, va_list args)
{
    // Formatting uses up an argument list, and it happens twice: the copy measures, the original
    // writes.
    va_list copy;
    va_copy(copy, args);
    const int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // Covers both empty text and a formatting error, which is negative.
    if (size <= 0)
        return {};
    std::string text(size_t(size), '\0');
    // The extra byte is the terminator, which lands on the string's own.
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    return text;
}
} // namespace

void SetPlatformConsoleSink(PlatformConsoleSink* sink) { gPlatformConsoleSink.store(sink); }

void PlatformConsolePrintf(PlatformConsoleStream stream, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string text = FormatPlatformConsoleText(format, args);
    va_end(args);
    // Loaded once, so a sink removed by another thread cannot turn null between the test and the
    // call.
    if (PlatformConsoleSink* sink = gPlatformConsoleSink.load())
    {
        sink->Write(stream, text.c_str());
        return;
    }
    FILE* file = stream == PlatformConsoleStream::kError ? stderr : stdout;
    std::fputs(text.c_str(), file);
    std::fflush(file);
}
