#pragma once
// The engine log: every diagnostic passes through LogMessage, which decides
// its type from the mode bits, asks the stack-trace provider, forwards it to
// the script log callback and prints it to the console. Never fails toward
// its caller; re-entry on one thread drops the inner message.
#include <cstdarg>
#include <cstdio>
#include <source_location>
#include <string>
#include <string_view>

class LogLine;

// Mode bits that engine callers pass (a bit set; see LogTypeFromMode).
enum LogMode : unsigned
{
    kLogModeError = 0x1,
    kLogModeAssert = 0x2,
    kLogModeLog = 0x4,
    kLogModeWarning = 0x200,
    kLogModeOutOfMemory = 0x8011,
    kLogModeScriptCompileError = 0x804,
    kLogModeScriptError = 0x4100,
    kLogModeScriptWarning = 0x4200,
    kLogModeScriptLog = 0x4400,
    kLogModeScriptException = 0x20104,
    kLogModeNoPositionLine = 0x4000,
    kLogModeNoStackTrace = 0x40000,
};

// Log type as the script side numbers it.
enum LogType
{
    kLogTypeError = 0,
    kLogTypeAssert = 1,
    kLogTypeWarning = 2,
    kLogTypeLog = 3,
    kLogTypeException = 4,
};

// Console kind of LogPrintf; log messages use 0 to 3 (ConsoleKindFromMode).
constexpr int kConsoleKindPrintf = 5;
// Console kind of LogErrorPrintf: text for the standard error stream (failed
// command lines and start-up, broken contracts), which hooks see like any other.
constexpr int kConsoleKindStandardError = 6;

LogType LogTypeFromMode(unsigned mode);
int ConsoleKindFromMode(unsigned mode);

void LogMessage(const char* message, int errorNum, const char* file, int line, unsigned mode, int instanceID, int identifier);
// LogMessage for a caller that holds the texts' lengths; the message's
// characters must be followed by a NUL, and the file text holds none.
void LogMessageText(std::string_view message, int errorNum, std::string_view file, int line, unsigned mode,
                    int instanceID, int identifier);
void DispatchLogMessage(const char* message, const char* processedStackTrace, const char* stackTrace, int errorNum,
                        const char* file, int line, unsigned mode, int instanceID, int identifier);

using LogStackTraceProvider = void (*)(const char* message, std::string& processedStackTrace, std::string& stackTrace,
                                       int errorNum, std::string& file, int& line, unsigned mode, int instanceID);
// A provider that reads the message's file text where the caller keeps it
// (it holds no NUL): it may move the line, not change the file.
using LogStackTraceViewProvider = void (*)(const char* message, std::string& processedStackTrace,
                                           std::string& stackTrace, int errorNum, std::string_view file, int& line,
                                           unsigned mode, int instanceID);
using ScriptLogCallback = void (*)(const char* message, const char* processedStackTrace, LogType type);
// Returns 1 to let the text go on to the console; any other value ends the
// print with that value.
using ConsoleOutputHook = int (*)(int kind, const char* format, va_list args);
// A hook's path for plain texts whose length is known (the log's lines):
// answers as the hook does.
using ConsoleTextHook = int (*)(int kind, std::string_view text);
// A hook's path for the log's own lines, measured before they are written:
// the hook writes the line straight where it keeps it (LogLine::WriteTo)
// and answers as the hook does. WriteTo is engine code that may assert, and
// a failed assertion prints through this same hook: the hook must not hold,
// while it writes, a lock that printing takes again.
using ConsoleLineHook = int (*)(int kind, const LogLine& line);

// The text a print with the format "%s" carries (read from a copy of args),
// or null for any other format; hooks write it without formatting.
const char* PlainConsoleText(const char* format, va_list args);
// Writes the print to `stream`, a plain text as it is; the characters written.
int WriteConsoleText(std::FILE* stream, const char* format, va_list args);

void SetLogStackTraceProvider(LogStackTraceProvider provider);
// Sets a provider of the view kind in the same place: whichever was set last
// is the one messages get.
void SetLogStackTraceViewProvider(LogStackTraceViewProvider provider);
void SetScriptLogCallback(ScriptLogCallback callback, bool threadSafe);
void SetConsoleOutputHook(ConsoleOutputHook hook);
// Sets the hook together with its path for texts of known length, which is
// used while that hook is the one set.
void SetConsoleOutputHook(ConsoleOutputHook hook, ConsoleTextHook textHook);
// Also with a path for the log's lines, which then takes them instead of the
// text path.
void SetConsoleOutputHook(ConsoleOutputHook hook, ConsoleTextHook textHook, ConsoleLineHook lineHook);
// Lets the platform layer's console lines (PlatformConsolePrintf) pass
// through this log, on the stream each names; done once at engine start-up.
void RoutePlatformConsoleThroughLog();

int ConsolePrintV(int kind, const char* format, va_list args);
int ConsolePrint(int kind, const char* format, ...) __attribute__((format(printf, 2, 3)));
// ConsolePrint(kind, "%s", text) for a text that holds no NUL and is followed by one.
int ConsolePrintText(int kind, std::string_view text);
void LogPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Like LogPrintf, but the console stream it ends on is the standard error.
void LogErrorPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void PrintConsoleLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
void PrintConsoleWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void PrintConsoleAssert(const char* format, ...) __attribute__((format(printf, 1, 2)));
void PrintConsoleError(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Prints text line by line through LogPrintf, empty lines dropped and lines
// longer than maxLength (-1: 1023) split.
void PrintLongMessage(const char* text, int maxLength = -1);

// Where a diagnostic says it comes from. Messages whose console text carries
// a fixed line name it as a constant beside the message: LogAt(text, {kLine}).
struct LogSite
{
    int line = 0;
    const char* file = "";
};
// One engine diagnostic: its text, site, mode (an error unless given), the
// context object's instance ID and the message identifier.
void LogAt(std::string_view message, LogSite site, unsigned mode = kLogModeError, int instanceID = 0,
           int identifier = 0);

// Engine call sites: an empty file text and the caller's line, as the console
// format expects. Mode and context object are optional.
void ErrorString(std::string_view message, int instanceID = 0, std::source_location where = std::source_location::current());
void WarningString(std::string_view message, int instanceID = 0, std::source_location where = std::source_location::current());
void LogString(std::string_view message, int instanceID = 0, std::source_location where = std::source_location::current());
void LogWithMode(std::string_view message, unsigned mode, int instanceID = 0, std::source_location where = std::source_location::current());
