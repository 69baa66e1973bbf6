#pragma once
// Collects what the log prints while it lives, keeping it off the console.
#include "Runtime/Base/Log.h"

#include <cstdio>
#include <mutex>
#include <string>

class ConsoleCapture
{
public:
    ConsoleCapture() { SetConsoleOutputHook(&Hook); Clear(); }
    ~ConsoleCapture() { SetConsoleOutputHook(nullptr); }

    std::string Text() const
    {
        std::lock_guard<std::mutex> lock(Mutex());
        return Store();
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(Mutex());
        Store().clear();
    }

private:
    static std::mutex& Mutex() { static std::mutex mutex; return mutex; }
    static std::string& Store() { static std::string text; return text; }
    static int Hook(int, const char* format, va_list args)
    {
        char buffer[4096];
        std::vsnprintf(buffer, sizeof buffer, format, args);
        std::lock_guard<std::mutex> lock(Mutex());
        Store() += buffer;
        return 0;
    }
};

// The console text of one engine error: message, empty stack trace, empty file.
inline std::string EngineErrorText(const std::string& message, int line)
{
    return message + "\n \n(Filename:  Line: " + std::to_string(line) + ")\n\n";
}
