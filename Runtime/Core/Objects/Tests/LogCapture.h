#pragma once
// Captures the console output of the log while alive (and keeps it off the
// terminal), so tests can assert on the exact texts.
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "Runtime/Base/Log.h"

class LogCapture
{
public:
    LogCapture()
    {
        Texts().clear();
        SetConsoleOutputHook(&Hook);
    }
    ~LogCapture() { SetConsoleOutputHook(nullptr); }

    const std::vector<std::string>& Lines() const { return Texts(); }
    size_t Count() const { return Texts().size(); }
    size_t CountContaining(const std::string& fragment) const
    {
        size_t n = 0;
        for (const std::string& text : Texts())
            n += text.find(fragment) != std::string::npos;
        return n;
    }

private:
    static std::vector<std::string>& Texts()
    {
        static std::vector<std::string> texts;
        return texts;
    }
    static int Hook(int, const char* format, va_list args)
    {
        char buffer[8192];
        std::vsnprintf(buffer, sizeof(buffer), format, args);
        Texts().push_back(buffer);
        return 0;
    }
};
