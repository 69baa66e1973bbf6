#pragma once
// Test helper: while alive, every console print of the log is kept in memory
// (and kept off the terminal unless the hook answer is 1), so tests can check
// the exact texts. One capture at a time; safe to print from any thread.
// A benchmark that prints on every iteration bounds what is kept, so that
// its figure does not grow with the number of iterations run.
#include "Runtime/Base/Log.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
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
    // With keepAtMost, a print arriving when that many are kept empties the
    // store first.
    explicit LogCapture(int hookResult = 0, size_t keepAtMost = SIZE_MAX)
    {
        std::lock_guard<std::mutex> lock(State().mutex);
        State().prints.clear();
        State().hookResult = hookResult;
        State().keepAtMost = keepAtMost;
        SetConsoleOutputHook(&Hook);
    }
    ~LogCapture() { SetConsoleOutputHook(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<CapturedPrint> Prints() const
    {
        std::lock_guard<std::mutex> lock(State().mutex);
        return State().prints;
    }

    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        for (const CapturedPrint& print : Prints())
            lines.push_back(print.text);
        return lines;
    }

    std::string Text() const
    {
        std::string all;
        for (const CapturedPrint& print : Prints())
            all += print.text;
        return all;
    }

    size_t Count() const { return Prints().size(); }
    bool Empty() const { return Count() == 0; }

    size_t CountContaining(const std::string& fragment) const
    {
        size_t count = 0;
        for (const CapturedPrint& print : Prints())
            count += print.text.find(fragment) != std::string::npos;
        return count;
    }

    // How often the fragment occurs in all the text, overlaps included.
    size_t CountOccurrences(const std::string& fragment) const
    {
        const std::string text = Text();
        size_t count = 0;
        for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1))
            ++count;
        return count;
    }

    void Clear()
    {
        std::lock_guard<std::mutex> lock(State().mutex);
        State().prints.clear();
    }

private:
    struct Store
    {
        std::mutex mutex;
        std::vector<CapturedPrint> prints;
        int hookResult = 0;
        size_t keepAtMost = SIZE_MAX;
    };

    static Store& State()
    {
        static Store store;
        return store;
    }

    static int Hook(int kind, const char* format, va_list args)
    {
        if (const char* plain = PlainConsoleText(format, args))
            return Keep(kind, plain);
        va_list copy;
        va_copy(copy, args);
        int size = std::vsnprintf(nullptr, 0, format, copy);
        va_end(copy);
        std::string text(size > 0 ? size : 0, '\0');
        std::vsnprintf(text.data(), text.size() + 1, format, args);
        return Keep(kind, std::move(text));
    }

    static int Keep(int kind, std::string text)
    {
        std::lock_guard<std::mutex> lock(State().mutex);
        if (State().prints.size() >= State().keepAtMost)
            State().prints.clear();  // keeps the storage
        State().prints.push_back({kind, std::move(text)});
        return State().hookResult;
    }
};

// The console text of one engine error: message, empty stack trace, empty file.
inline std::string EngineErrorText(const std::string& message, int line)
{
    return message + "\n \n(Filename:  Line: " + std::to_string(line) + ")\n\n";
}
