#pragma once
// Test helper: routes console output into memory for byte-exact checks.
#include "Runtime/Base/Log.h"

#include <mutex>
#include <string>
#include <vector>

struct CapturedPrint
{
    int kind;
    std::string text;
};

class LogCapture
{
public:
    // hookResult is what the hook answers: anything but 1 keeps the text off
    // the console stream.
    explicit LogCapture(int hookResult = 0);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::string Text() const;
    std::vector<CapturedPrint> Prints() const;
    void Clear();

private:
    static int Hook(int kind, const char* format, va_list args);
};
