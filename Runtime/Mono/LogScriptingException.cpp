#include "Runtime/Mono/LogScriptingException.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Mono/ScriptStackTrace.h"

void LogScriptingException(ScriptingExceptionPtr exception, int instanceID, const char* prefix)
{
    ScriptingExceptionInfo info;
    ExtractScriptingExceptionInfo(exception, info);
    if (prefix && *prefix)
        info.message = prefix + info.message;
    // The exception carries its own trace: straight to dispatch, past the provider.
    DispatchLogMessage(info.message.c_str(), info.processedStackTrace.c_str(), info.stackTrace.c_str(), info.errorNum,
                       info.file.c_str(), info.line, kLogModeScriptException, instanceID, 0);
}
