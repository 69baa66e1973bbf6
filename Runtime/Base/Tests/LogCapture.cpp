/*
 * Collects console prints, formatted, in one process-wide list that a mutex guards against prints
 * from several threads. Constructing a LogCapture empties the list and then installs the hook;
 * destroying it removes the hook. List, answer and hook are shared, so two captures must not
 * overlap.
 */
#include "Runtime/Base/Tests/LogCapture.h"

#include <cstdio>

namespace
{
std::mutex gMutex;
std::vector<CapturedPrint> gPrints;
int gHookResult = 0;
} // namespace

LogCapture::LogCapture(int hookResult)
{
    std::lock_guard<std::mutex> lock(gMutex);
    gPrints.clear();
    gHookResult = hookResult;
    SetConsoleOutputHook(&LogCapture::Hook);
}

LogCapture::~LogCapture() { SetConsoleOutputHook(nullptr); }

int LogCapture::Hook(int kind, const char* format, va_list args)
{
    // Measuring uses up a va_list, so it gets a copy.
    va_list copy;
    va_copy(copy, args);
    int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text(size > 0 ? size : 0, '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    std::lock_guard<std::mutex> lock(gMutex);
    gPrints.push_back({kind, text});
    return gHookResult;
}

std::string LogCapture::Text() const
{
    std::lock_guard<std::mutex> lock(gMutex);
    std::string all;
    for (const CapturedPrint& print : gPrints)
        all += print.text;
    return all;
}

std::vector<CapturedPrint> LogCapture::Prints() const
{
    std::lock_guard<std::mutex> lock(gMutex);
    return gPrints;
}

void LogCapture::Clear()
{
    std::lock_guard<std::mutex> lock(gMutex);
    gPrints.clear();
}
