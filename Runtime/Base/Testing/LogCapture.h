#pragma once
// Test helper: while alive, every console print of the log is kept in memory
// (and kept off the terminal unless the hook answer is 1), so tests can check
// the exact texts. One capture at a time; safe to print from any thread.
// A benchmark that prints on every iteration bounds what is kept, so that
// its figure does not grow with the number of iterations run.
#include "Runtime/Base/Log.h"
#include "Runtime/Base/LogLine.h"
#include "Runtime/Base/BiasedLock.h"

#include <algorithm>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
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
        std::lock_guard<BiasedLock> lock(State().lock);
        Store& store = State();
        store.Reset(keepAtMost <= kPreparedPrintsAtMost ? keepAtMost : 0);
        store.hookResult = hookResult;
        store.keepAtMost = keepAtMost;
        SetConsoleOutputHook(&Hook, &Keep, &KeepLine);
    }
    ~LogCapture() { SetConsoleOutputHook(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<CapturedPrint> Prints() const
    {
        std::lock_guard<BiasedLock> lock(State().lock);
        const Store& store = State();
        std::vector<CapturedPrint> prints;
        prints.reserve(store.entries.size());
        for (const Store::Entry& entry : store.entries)
            prints.push_back({entry.kind, std::string(store.bytes.data() + entry.offset, entry.length)});
        return prints;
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

    size_t Count() const
    {
        std::lock_guard<BiasedLock> lock(State().lock);
        return State().entries.size();
    }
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
        std::lock_guard<BiasedLock> lock(State().lock);
        State().Empty();
    }

private:
    // The kept prints' texts lie one after another in `bytes`, of which the
    // first `used` are taken. Emptying the store keeps both buffers, so a
    // capture that runs long allocates nothing per print; one bounded to a
    // few hundred prints sets up room for all of them at the start.
    struct Store
    {
        struct Entry
        {
            int kind;
            size_t offset;
            size_t length;
        };
        // Every print takes it, for the append alone; copying out (Prints)
        // holds it longer, but only on a test's own, rare calls. Biased to
        // the thread that made the first capture, which in a test prints
        // nearly every line.
        BiasedLock lock;
        std::vector<Entry> entries;
        std::vector<char> bytes;
        size_t used = 0;
        int hookResult = 0;
        size_t keepAtMost = SIZE_MAX;

        void Empty()
        {
            entries.clear();
            used = 0;
        }
        void Reset(size_t preparedPrints)
        {
            entries = {};
            entries.reserve(preparedPrints);
            // A new buffer of just that room, so a write past it shows under a
            // sanitizer rather than landing in an earlier capture's spare room.
            bytes = std::vector<char>(preparedPrints * kLineRoom, '\0');
            used = 0;
        }
        // Room for `size` more characters after the taken ones.
        char* Room(size_t size)
        {
            if (used + size > bytes.size())
                bytes.resize(std::max(2 * bytes.size(), used + size));
            return bytes.data() + used;
        }
        // Takes the `length` characters just written into Room.
        void Take(int kind, size_t length)
        {
            entries.push_back({kind, used, length});
            used += length;
        }
    };
    static constexpr size_t kLineRoom = 256;
    static constexpr size_t kPreparedPrintsAtMost = 256;

    static Store& State()
    {
        static Store store;
        return store;
    }

    static int Hook(int kind, const char* format, va_list args)
    {
        if (const char* plain = PlainConsoleText(format, args))
            return Keep(kind, plain);
        // Formatted on the stack when it fits, as nearly every print does.
        char shortText[1024];
        va_list copy;
        va_copy(copy, args);
        const int size = std::vsnprintf(shortText, sizeof shortText, format, copy);
        va_end(copy);
        if (size < 0)
            return Keep(kind, {});
        if (static_cast<size_t>(size) < sizeof shortText)
            return Keep(kind, {shortText, static_cast<size_t>(size)});
        std::string text(static_cast<size_t>(size), '\0');
        std::vsnprintf(text.data(), text.size() + 1, format, args);
        return Keep(kind, text);
    }

    // Keeps one print, written into the store's room by `write`.
    template <class Write>
    static int KeepWritten(int kind, size_t length, size_t room, Write write)
    {
        std::lock_guard<BiasedLock> lock(State().lock);
        Store& store = State();
        if (store.entries.size() >= store.keepAtMost)
            store.Empty();
        write(store.Room(room));
        store.Take(kind, length);
        return store.hookResult;
    }

    static int Keep(int kind, std::string_view text)
    {
        return KeepWritten(kind, text.size(), text.size(), [text](char* out) {
            if (!text.empty())
                std::memcpy(out, text.data(), text.size());
        });
    }

    // A log line is written straight into the store; WriteTo's NUL takes one
    // more character of room, which the next print writes over.
    static int KeepLine(int kind, const LogLine& line)
    {
        return KeepWritten(kind, line.Length(), line.Length() + 1, [&line](char* out) { line.WriteTo(out); });
    }
};

// The console text of one engine error: message, empty stack trace, empty file.
inline std::string EngineErrorText(const std::string& message, int line)
{
    return message + "\n \n(Filename:  Line: " + std::to_string(line) + ")\n\n";
}
