#include "Runtime/Base/Log.h"

#include "Runtime/Base/Thread.h"

#include <atomic>
#include <cstdio>
#include <string>

namespace
{
std::atomic<LogStackTraceProvider> gStackTraceProvider{nullptr};
std::atomic<ScriptLogCallback> gScriptLogCallback{nullptr};
std::atomic<bool> gScriptLogCallbackThreadSafe{false};
std::atomic<ConsoleOutputHook> gConsoleOutputHook{nullptr};
std::atomic<FILE*> gConsoleStream{nullptr};
thread_local bool tDispatching = false;

void LogWithModeAt(std::string_view message, unsigned mode, int instanceID, int line)
{
    std::string text(message);
    LogMessage(text.c_str(), 0, "", line, mode, instanceID, 0);
}
} // namespace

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

void SetLogStackTraceProvider(LogStackTraceProvider provider) { gStackTraceProvider.store(provider); }

void SetScriptLogCallback(ScriptLogCallback callback, bool threadSafe)
{
    gScriptLogCallbackThreadSafe.store(threadSafe);
    gScriptLogCallback.store(callback);
}

void SetConsoleOutputHook(ConsoleOutputHook hook) { gConsoleOutputHook.store(hook); }

void LogMessage(const char* message, int errorNum, const char* file, int line, unsigned mode, int instanceID, int identifier)
{
    std::string fileCopy(file ? file : "");
    std::string processed;
    std::string stackTrace;
    if (LogStackTraceProvider provider = gStackTraceProvider.load())
        provider(message, processed, stackTrace, errorNum, fileCopy, line, mode, instanceID);
    DispatchLogMessage(message, processed.c_str(), stackTrace.c_str(), errorNum, fileCopy.c_str(), line, mode,
                       instanceID, identifier);
}

void DispatchLogMessage(const char* message, const char* processedStackTrace, const char* stackTrace, int errorNum,
                        const char* file, int line, unsigned mode, int /*instanceID*/, int /*identifier*/)
{
    LogType type = LogTypeFromMode(mode);
    if (tDispatching)
        return;
    tDispatching = true;

    ScriptLogCallback callback = gScriptLogCallback.load();
    if (callback && (gScriptLogCallbackThreadSafe.load() || Thread::CurrentThreadIsMainThread()))
        callback(message, processedStackTrace, type);

    std::string text = std::string(message ? message : "") + "\n" + (stackTrace ? stackTrace : "");
    int kind = ConsoleKindFromMode(mode);
    const char* fileText = file ? file : "";
    if (errorNum != 0)
    {
        const char* format = "%s \n(Error: %li Filename: %s Line: %li)\n\n";
        ConsolePrint(kind, format, text.c_str(), (long)errorNum, fileText, (long)line);
    }
    else
    {
        const char* format = "%s \n(Filename: %s Line: %li)\n\n";
        ConsolePrint(kind, format, text.c_str(), fileText, (long)line);
    }
    tDispatching = false;
}

int ConsolePrint(int kind, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int result = ConsolePrintV(kind, format, args);
    va_end(args);
    return result;
}

int ConsolePrintV(int kind, const char* format, va_list args)
{
    if (ConsoleOutputHook hook = gConsoleOutputHook.load())
    {
        va_list copy;
        va_copy(copy, args);
        int result = hook(kind, format, copy);
        va_end(copy);
        if (result != 1)
            return result;
    }
    FILE* stream = gConsoleStream.load();
    if (!stream)
    {
        stream = stdout;
        if (!stream)
            return 0;
        gConsoleStream.store(stream);
    }
    int written = std::vfprintf(stream, format, args);
    std::fflush(stream);
    return written;
}

#define RUVOV_CONSOLE_PRINTER(name, kind)     \
    void name(const char* format, ...)        \
    {                                         \
        va_list args;                         \
        va_start(args, format);               \
        ConsolePrintV(kind, format, args);    \
        va_end(args);                         \
    }
RUVOV_CONSOLE_PRINTER(LogPrintf, 5)
RUVOV_CONSOLE_PRINTER(PrintConsoleLog, 3)
RUVOV_CONSOLE_PRINTER(PrintConsoleWarning, 2)
RUVOV_CONSOLE_PRINTER(PrintConsoleAssert, 1)
RUVOV_CONSOLE_PRINTER(PrintConsoleError, 0)
#undef RUVOV_CONSOLE_PRINTER

void PrintLongMessage(const char* text, int maxLength)
{
    if (maxLength < 0)
        maxLength = 1023;
    const char* p = text;
    while (*p == '\n' || *p == '\r')
        ++p;
    while (*p)
    {
        const char* end = p;
        while (*end && *end != '\n' && *end != '\r' && end - p < maxLength)
            ++end;
        LogPrintf("%s\n", std::string(p, end).c_str());
        p = end;
        bool cut = *p && *p != '\n' && *p != '\r';
        if (!cut)
            while (*p == '\n' || *p == '\r')
                ++p;
    }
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
