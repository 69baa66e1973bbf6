/*
 * The constructor empties one static list of texts and installs a hook that formats each console
 * message into it; the destructor takes the hook out again. All instances share that list and the
 * hook, so captures must not overlap: a second one clears what the first has kept, and its end
 * stops the first from receiving more.
 */
#pragma once
// Keeps the console output of the log while alive, so tests can check the
// exact texts (and keep them off the terminal).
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
    bool Empty() const { return Texts().empty(); }
    // Counts texts, not occurrences: a text that holds the fragment twice adds one.
    std::size_t CountContaining(const std::string& fragment) const
    {
        std::size_t count = 0;
        for (const std::string& text : Texts())
            count += text.find(fragment) != std::string::npos;
        return count;
    }
    std::string All() const
    {
        std::string all;
        for (const std::string& text : Texts())
            all += text;
        return all;
    }

private:
    static std::vector<std::string>& Texts()
    {
        static std::vector<std::string> texts;
        return texts;
    }
    static int Hook(int, const char* format, va_list args)
    {
        // A longer message is cut to 8191 characters and the closing zero.
        char buffer[8192];
        std::vsnprintf(buffer, sizeof(buffer), format, args);
        Texts().push_back(buffer);
        return 0;
    }
};
