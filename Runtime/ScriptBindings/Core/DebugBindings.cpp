// Natives of DivivUvozev.Debug that every script needs: the log.
#include "Runtime/Base/Log.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/Scripting/ScriptingStringArgument.h"
#include "ScriptAPI/Core/Object.h"

namespace
{
namespace S = DivivUvozev;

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
    LogMessage(ScriptingStringArgument{message}.ToUTF8().c_str(), 0, __FILE__, 56, ModeOfLevel(level), instanceID, 0);
}
} // namespace

void RegisterDebugBindings()
{
    static const InternalCallEntry calls[] = {
        {"DivivUvozev.Debug::Internal_Log", &InternalLog},
    };
    RegisterInternalCalls(calls);
}
