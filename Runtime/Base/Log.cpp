#include "Runtime/Base/Log.h"

#include "Platform/Console/PlatformConsole.h"
#include "Runtime/Base/Assert.h"
#include "Runtime/Base/BaseServices.h"
#include "Runtime/Base/LogLine.h"
#include "Runtime/Base/Thread.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{
LogRouting& Routing() { return GetBaseServices().log; }

// Set while this thread dispatches a message; a nested message is dropped.
thread_local bool tDispatching = false;

// Clears the marker however dispatch ends, so a throwing callback cannot
// silence the thread's log for good.
struct DispatchMarker
{
    DispatchMarker() { tDispatching = true; }
    ~DispatchMarker() { tDispatching = false; }
    DispatchMarker(const DispatchMarker&) = delete;
    DispatchMarker& operator=(const DispatchMarker&) = delete;
};

const char* OrEmpty(const char* text) { return text ? text : ""; }

FILE* ConsoleStream()
{
    std::atomic<FILE*>& console = Routing().consoleStream;
    FILE* stream = console.load();
    if (!stream)
    {
        stream = stdout;
        console.store(stream);
    }
    return stream;
}

FILE* ConsoleStreamOfKind(int kind) { return kind == kConsoleKindStandardError ? stderr : ConsoleStream(); }

// A hook's answer of 1 sends the print on to the console as well; any other
// keeps it off and is the print's result.
bool GoesOnToTheConsole(int hookAnswer) { return hookAnswer == 1; }

// Holds the stream's lock once for a print and its flush, rather than once
// for each. flockfile and the _unlocked calls are POSIX/glibc.
class StreamHold
{
public:
    explicit StreamHold(FILE* stream) : m_Stream(stream) { flockfile(stream); }
    ~StreamHold() { funlockfile(m_Stream); }
    StreamHold(const StreamHold&) = delete;
    StreamHold& operator=(const StreamHold&) = delete;

private:
    FILE* m_Stream;
};

int WriteToConsole(int kind, std::string_view text)
{
    FILE* stream = ConsoleStreamOfKind(kind);
    if (!stream)
        return 0;
    const StreamHold hold(stream);
    fwrite_unlocked(text.data(), 1, text.size(), stream);
    fflush_unlocked(stream);
    return static_cast<int>(text.size());
}

// Hands the line's text to `use`. Short lines, nearly all of them, are
// built on the stack.
template <class Use>
void WithLineText(const LogLine& line, Use use)
{
    char shortText[1024];
    // None of the line's texts holds a NUL: each was read as a C string or
    // measured up to its first NUL.
    if (line.Length() < sizeof shortText)
    {
        line.WriteTo(shortText);
        use(std::string_view(shortText, line.Length()));
        return;
    }
    std::string longText(line.Length(), '\0');
    line.WriteTo(longText.data());
    use(std::string_view(longText));
}

// The line path of the hook now set, or null.
ConsoleLineHook CurrentLineHook()
{
    LogRouting& routing = Routing();
    ConsoleOutputHook hook = routing.consoleOutputHook.load();
    if (!hook || routing.consoleLineHookOwner.load() != hook)
        return nullptr;
    return routing.consoleLineHook.load();
}

// Prints a message's console line. A hook with a line path writes the line
// where it keeps it, and the text is built only if it goes on to the console.
[[gnu::noinline]] void PrintLogLine(int kind, const LogLine& line)
{
    if (ConsoleLineHook lineHook = CurrentLineHook())
    {
        if (GoesOnToTheConsole(lineHook(kind, line)))
            WithLineText(line, [kind](std::string_view text) { WriteToConsole(kind, text); });
        return;
    }
    WithLineText(line, [kind](std::string_view text) { ConsolePrintText(kind, text); });
}

// DispatchLogMessage with the texts' lengths known. message and
// processedStackTrace end in a NUL. Inline, as is its caller below, so that
// the texts travel in registers rather than on the stack.
[[gnu::always_inline]] inline void DispatchLogText(std::string_view message, const char* processedStackTrace,
                                                   std::string_view stackTrace, int errorNum, std::string_view file,
                                                   int line, unsigned mode)
{
    LogType type = LogTypeFromMode(mode);
    if (tDispatching)
        return;
    DispatchMarker marker;

    LogRouting& routing = Routing();
    ScriptLogCallback callback = routing.scriptLogCallback.load();
    if (callback && (routing.scriptLogCallbackThreadSafe.load() || Thread::CurrentThreadIsMainThread()))
        callback(message.data(), processedStackTrace, type);

    PrintLogLine(ConsoleKindFromMode(mode), LogLine(message, stackTrace, file, errorNum, line));
}

// The strings a message's stack-trace provider fills, kept with the thread so
// that their storage serves line after line. A message logged while they are
// lent out (from inside the provider) gets strings of its own.
struct ProviderStrings
{
    std::string file;
    std::string processed;
    std::string stackTrace;
    bool lent = false;
};
thread_local ProviderStrings tProviderStrings;

struct LentStrings
{
    explicit LentStrings(ProviderStrings& strings) : strings(strings) { strings.lent = true; }
    ~LentStrings() { strings.lent = false; }
    LentStrings(const LentStrings&) = delete;
    LentStrings& operator=(const LentStrings&) = delete;
    ProviderStrings& strings;
};

// The string as a C string reads: up to its first NUL. An empty one is not
// read at all: its NUL was just stored, and reading a fresh store back with a
// wider load stalls that load.
std::string_view UpToNul(const std::string& text)
{
    return text.empty() ? std::string_view() : std::string_view(text.c_str());
}

// A provider of the first kind may change the file text, so it gets its own
// copy. Lines from one place name the same file: the copy the last line left
// is kept when it already holds it. The file shown is the copy as a C string.
[[gnu::always_inline]] inline std::string_view Provide(LogStackTraceProvider provider, ProviderStrings& strings,
                                                       std::string_view message, int errorNum, std::string_view file,
                                                       int& line, unsigned mode, int instanceID)
{
    if (strings.file != file)
        strings.file.assign(file);
    provider(message.data(), strings.processed, strings.stackTrace, errorNum, strings.file, line, mode, instanceID);
    return UpToNul(strings.file);
}

// A view provider reads the file where the caller keeps it, and it is shown as it is.
[[gnu::always_inline]] inline std::string_view Provide(LogStackTraceViewProvider provider, ProviderStrings& strings,
                                                       std::string_view message, int errorNum, std::string_view file,
                                                       int& line, unsigned mode, int instanceID)
{
    provider(message.data(), strings.processed, strings.stackTrace, errorNum, file, line, mode, instanceID);
    return file;
}

// Calls the provider with the strings emptied and dispatches the message with
// what it wrote. The line shows the provider's texts as C strings: up to a NUL
// one may hold.
template <class Provider>
[[gnu::always_inline]] inline void ProvideAndDispatch(Provider provider, ProviderStrings& strings,
                                                      std::string_view message, int errorNum, std::string_view file,
                                                      int line, unsigned mode, int instanceID)
{
    strings.processed.clear();
    strings.stackTrace.clear();
    const std::string_view shownFile = Provide(provider, strings, message, errorNum, file, line, mode, instanceID);
    DispatchLogText(message, strings.processed.c_str(), UpToNul(strings.stackTrace), errorNum, shownFile, line, mode);
}

// The same on the thread's strings, or on strings of its own when the
// thread's are lent out (a message logged from inside a provider).
template <class Provider>
[[gnu::always_inline]] inline void ProvideAndDispatch(Provider provider, std::string_view message, int errorNum,
                                                      std::string_view file, int line, unsigned mode, int instanceID)
{
    ProviderStrings& kept = tProviderStrings;
    if (kept.lent)
    {
        ProviderStrings own;
        ProvideAndDispatch(provider, own, message, errorNum, file, line, mode, instanceID);
        return;
    }
    const LentStrings lend(kept);
    ProvideAndDispatch(provider, kept, message, errorNum, file, line, mode, instanceID);
}

// Holds the provider slot while a view provider is set, so that one slot
// decides which provider a message gets; called as a provider of the first
// kind, it hands the view provider the file it was given.
void ViewProviderStandIn(const char* message, std::string& processedStackTrace, std::string& stackTrace, int errorNum,
                         std::string& file, int& line, unsigned mode, int instanceID)
{
    if (LogStackTraceViewProvider view = Routing().stackTraceViewProvider.load())
        view(message, processedStackTrace, stackTrace, errorNum, file, line, mode, instanceID);
}

void LogWithModeAt(std::string_view message, unsigned mode, int instanceID, int line)
{
    std::string text(message);
    LogMessage(text.c_str(), 0, "", line, mode, instanceID, 0);
}
} // namespace

void LogConsoleSink::Write(PlatformConsoleStream stream, const char* text)
{
    ConsolePrint(stream == PlatformConsoleStream::kError ? kConsoleKindStandardError : kConsoleKindPrintf, "%s", text);
}

LogType LogTypeFromMode(unsigned mode)
{
    if (mode & 0x20000)
        return kLogTypeException;
    if (mode & 0x102951)
        return kLogTypeError;
    if (mode & 0x2)
        return kLogTypeAssert;
    if (mode & 0x1280)
        return kLogTypeWarning;
    return kLogTypeLog;
}

int ConsoleKindFromMode(unsigned mode)
{
    if (mode & 0x404)
        return 3;
    if (mode & 0x280)
        return 2;
    if (mode & 0x2)
        return 1;
    return 0;
}

void SetLogStackTraceProvider(LogStackTraceProvider provider)
{
    // A view provider set before is let go of too: a message that saw its
    // stand-in in the slot then finds none and logs without a trace.
    LogRouting& routing = Routing();
    routing.stackTraceProvider.store(provider);
    routing.stackTraceViewProvider.store(nullptr);
}

void SetLogStackTraceViewProvider(LogStackTraceViewProvider provider)
{
    // The view provider is in place before the slot points at it.
    LogRouting& routing = Routing();
    routing.stackTraceViewProvider.store(provider);
    routing.stackTraceProvider.store(provider ? &ViewProviderStandIn : nullptr);
}

void SetScriptLogCallback(ScriptLogCallback callback, bool threadSafe)
{
    LogRouting& routing = Routing();
    routing.scriptLogCallbackThreadSafe.store(threadSafe);
    routing.scriptLogCallback.store(callback);
}

void SetConsoleOutputHook(ConsoleOutputHook hook) { SetConsoleOutputHook(hook, nullptr); }

void SetConsoleOutputHook(ConsoleOutputHook hook, ConsoleTextHook textHook)
{
    SetConsoleOutputHook(hook, textHook, nullptr);
}

void SetConsoleOutputHook(ConsoleOutputHook hook, ConsoleTextHook textHook, ConsoleLineHook lineHook)
{
    // Each path is disowned while it changes, so no print pairs a hook with
    // another hook's path.
    LogRouting& routing = Routing();
    routing.consoleTextHookOwner.store(nullptr);
    routing.consoleLineHookOwner.store(nullptr);
    routing.consoleTextHook.store(textHook);
    routing.consoleLineHook.store(lineHook);
    routing.consoleTextHookOwner.store(hook);
    routing.consoleLineHookOwner.store(hook);
    routing.consoleOutputHook.store(hook);
}

void RoutePlatformConsoleThroughLog() { SetPlatformConsoleSink(&Routing().platformConsoleSink); }

void LogMessage(const char* message, int errorNum, const char* file, int line, unsigned mode, int instanceID, int identifier)
{
    LogMessageText(OrEmpty(message), errorNum, OrEmpty(file), line, mode, instanceID, identifier);
}

void LogMessageText(std::string_view message, int errorNum, std::string_view file, int line, unsigned mode,
                    int instanceID, int /*identifier*/)
{
    RUVOV_ASSERT(message.data() && message.data()[message.size()] == '\0');
    RUVOV_ASSERT(file.find('\0') == std::string_view::npos);  // a scan in assert builds only
    LogRouting& routing = Routing();
    LogStackTraceProvider provider = routing.stackTraceProvider.load();
    if (provider == &ViewProviderStandIn)
    {
        if (LogStackTraceViewProvider view = routing.stackTraceViewProvider.load())
        {
            ProvideAndDispatch(view, message, errorNum, file, line, mode, instanceID);
            return;
        }
        provider = nullptr;  // both providers were let go of meanwhile
    }
    if (!provider)
    {
        DispatchLogText(message, "", {}, errorNum, file, line, mode);
        return;
    }
    ProvideAndDispatch(provider, message, errorNum, file, line, mode, instanceID);
}

void DispatchLogMessage(const char* message, const char* processedStackTrace, const char* stackTrace, int errorNum,
                        const char* file, int line, unsigned mode, int /*instanceID*/, int /*identifier*/)
{
    DispatchLogText(OrEmpty(message), OrEmpty(processedStackTrace), OrEmpty(stackTrace), errorNum, OrEmpty(file), line,
                    mode);
}

const char* PlainConsoleText(const char* format, va_list args)
{
    if (format[0] != '%' || format[1] != 's' || format[2] != '\0')
        return nullptr;
    va_list copy;
    va_copy(copy, args);
    const char* text = va_arg(copy, const char*);
    va_end(copy);
    return text ? text : "(null)"; // as printf prints a null text
}

int WriteConsoleText(std::FILE* stream, const char* format, va_list args)
{
    const char* text = PlainConsoleText(format, args);
    if (!text)
        return std::vfprintf(stream, format, args);
    const size_t length = std::strlen(text);
    std::fwrite(text, 1, length, stream);
    return static_cast<int>(length);
}

int ConsolePrintText(int kind, std::string_view text)
{
    RUVOV_ASSERT(text.data() && text.data()[text.size()] == '\0');
    LogRouting& routing = Routing();
    ConsoleOutputHook hook = routing.consoleOutputHook.load();
    if (!hook)
        return WriteToConsole(kind, text);
    ConsoleTextHook textHook = routing.consoleTextHookOwner.load() == hook ? routing.consoleTextHook.load() : nullptr;
    if (!textHook)
        return ConsolePrint(kind, "%s", text.data());
    const int result = textHook(kind, text);
    if (!GoesOnToTheConsole(result))
        return result;
    return WriteToConsole(kind, text);
}

int ConsolePrintV(int kind, const char* format, va_list args)
{
    if (ConsoleOutputHook hook = Routing().consoleOutputHook.load())
    {
        va_list copy;
        va_copy(copy, args);
        int result = hook(kind, format, copy);
        va_end(copy);
        if (!GoesOnToTheConsole(result))
            return result;
    }
    FILE* stream = ConsoleStreamOfKind(kind);
    if (!stream)
        return 0;
    const StreamHold hold(stream);
    const int written = WriteConsoleText(stream, format, args);
    fflush_unlocked(stream);
    return written;
}

int ConsolePrint(int kind, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int result = ConsolePrintV(kind, format, args);
    va_end(args);
    return result;
}

void LogPrintf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    ConsolePrintV(kConsoleKindPrintf, format, args);
    va_end(args);
}

void LogErrorPrintf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    ConsolePrintV(kConsoleKindStandardError, format, args);
    va_end(args);
}

void PrintConsoleLog(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    ConsolePrintV(3, format, args);
    va_end(args);
}

void PrintConsoleWarning(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    ConsolePrintV(2, format, args);
    va_end(args);
}

void PrintConsoleAssert(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    ConsolePrintV(1, format, args);
    va_end(args);
}

void PrintConsoleError(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    ConsolePrintV(0, format, args);
    va_end(args);
}

namespace
{
bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }

const char* SkipLineBreaks(const char* p)
{
    while (IsLineBreak(*p))
        ++p;
    return p;
}
} // namespace

void PrintLongMessage(const char* text, int maxLength)
{
    if (!text)
        return;
    // Only -1 is specified; any other length below 1 would never advance.
    if (maxLength < 1)
        maxLength = 1023;
    const char* p = SkipLineBreaks(text);
    while (*p)
    {
        const char* end = p;
        while (*end && !IsLineBreak(*end) && end - p < maxLength)
            ++end;
        LogPrintf("%s\n", std::string(p, end).c_str());
        p = IsLineBreak(*end) ? SkipLineBreaks(end) : end;
    }
}

void LogAt(std::string_view message, LogSite site, unsigned mode, int instanceID, int identifier)
{
    std::string text(message);
    LogMessage(text.c_str(), 0, site.file ? site.file : "", site.line, mode, instanceID, identifier);
}

void ErrorString(std::string_view message, int instanceID, std::source_location where)
{
    LogWithModeAt(message, kLogModeError, instanceID, (int)where.line());
}

void WarningString(std::string_view message, int instanceID, std::source_location where)
{
    LogWithModeAt(message, kLogModeWarning, instanceID, (int)where.line());
}

void LogString(std::string_view message, int instanceID, std::source_location where)
{
    LogWithModeAt(message, kLogModeLog, instanceID, (int)where.line());
}

void LogWithMode(std::string_view message, unsigned mode, int instanceID, std::source_location where)
{
    LogWithModeAt(message, mode, instanceID, (int)where.line());
}
