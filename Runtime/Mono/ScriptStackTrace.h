#pragma once
// The script call stack as log text, through the script class
// DivivUvozev.StackTraceUtility. Every failure on the script side is
// contained: outputs stay as they were and nothing is raised.
#include <string>
#include <string_view>
#include "Runtime/Scripting/ScriptingTypes.h"

struct ScriptingExceptionInfo
{
    std::string message;
    std::string processedStackTrace;
    std::string stackTrace;
    int errorNum = 0;
    std::string file;
    int line = -1;
};

// The log's stack-trace provider: main thread, attached to the runtime, and
// mode without kLogModeNoStackTrace only. Engine messages get the position
// line "[file line N]" appended unless the mode has kLogModeNoPositionLine.
void ExtractLogMessageStackTrace(const char* message, std::string& processedStackTrace, std::string& stackTrace,
                                 int errorNum, std::string& file, int& line, unsigned mode, int instanceID);
// The same provider of the view kind (LogStackTraceViewProvider), which the
// manager sets: the file is only read, so it is not copied for each message.
void ExtractLogMessageStackTraceOfFileView(const char* message, std::string& processedStackTrace,
                                           std::string& stackTrace, int errorNum, std::string_view file, int& line,
                                           unsigned mode, int instanceID);
// The first call in the process hands the script side its project folder.
void PostprocessScriptingStackTrace(const std::string& stackTrace, std::string& processed);
void ExtractScriptingExceptionInfo(ScriptingExceptionPtr exception, ScriptingExceptionInfo& info);

// The file text of exception records: the runtime reports no source files.
inline constexpr const char* kScriptFileNotAvailable = "<source file not available>";
