// Natives of DivivUvozev.Debug that every script needs: the log.
#include <cstring>
#include <string>
#include <string_view>
#include "Runtime/Base/Assert.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Mono/LogScriptingException.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/Scripting/ScriptingStringArgument.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "ScriptAPI/Core/Object.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Vector3.h"

namespace
{
namespace S = DivivUvozev;

// The file every log line of Debug.Log names.
constexpr std::string_view kThisFile = __FILE__;

unsigned ModeOfLevel(int32_t level)
{
    switch (level)
    {
    case 0: return kLogModeScriptLog;
    case 1: return kLogModeScriptWarning;
    default: return kLogModeScriptError;
    }
}

void InternalLog(int32_t level, System::String* message, S::Object* context)
{
    int instanceID = context ? context->GetInstanceID() : 0;
    // Short ASCII text, most of what scripts log, is narrowed on the stack.
    char narrowed[256];
    if (auto ascii = ScriptingStringAsShortASCII(message, narrowed, sizeof narrowed - 1))
    {
        narrowed[ascii->size()] = '\0';
        LogMessageText({narrowed, std::strlen(narrowed)}, 0, kThisFile, 56, ModeOfLevel(level), instanceID, 0);
        return;
    }
    LogMessage(ScriptingStringArgument{message}.ToUTF8().c_str(), 0, kThisFile.data(), 56, ModeOfLevel(level), instanceID,
               0);
}

// Text the script side checked to be ASCII and cut at its first NUL, as its
// script string would have narrowed: `length` characters followed by a NUL,
// logged as InternalLog logs them. Debug::LogUTF8 and Debug::LogBuiltASCII
// are its callers and keep that contract; the text is logged in place,
// without a copy.
void InternalLogASCII(int32_t level, const char* text, size_t length)
{
    RUVOV_ASSERT(text && text[length] == '\0' && std::strlen(text) == length);
    LogMessageText({text, length}, 0, kThisFile, 56, ModeOfLevel(level), 0, 0);
}

void InternalLogException(System::Exception* exception, S::Object* context)
{
    LogScriptingException(exception, context ? context->GetInstanceID() : 0, "");
}

void DrawLine(S::Vector3*, S::Vector3*, S::Color*, float, bool) {}

bool GetIsDebugBuild()
{
    BuildSettings* settings = TryGetBuildSettings();
    return settings && settings->isDebugBuild;
}
} // namespace

void RegisterDebugBindings()
{
    const InternalCallEntry calls[] = {
        {"DivivUvozev.Debug::Internal_Log", &InternalLog},
        {"DivivUvozev.Debug::INTERNAL_LogASCII", &InternalLogASCII},
        {"DivivUvozev.Debug::Internal_LogException", &InternalLogException},
        {"DivivUvozev.Debug::INTERNAL_CALL_DrawLine", &DrawLine},
        {"DivivUvozev.Debug::get_isDebugBuild", &GetIsDebugBuild},
    };
    RegisterInternalCalls(calls);
}
