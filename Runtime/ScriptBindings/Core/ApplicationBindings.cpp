// Natives of DivivUvozev.Application: level loading and the log callback.
#include "Runtime/Base/Log.h"
#include "Runtime/Loading/LevelLoading.h"
#include "Runtime/Loading/PreloadLevelOperation.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Core/AsyncOperationWrapper.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/Scripting/ScriptingStringArgument.h"

namespace
{
// The engine side of the script log callback: nothing while no scripting
// manager exists (early start-up, late shutdown). An exception of the
// handler is logged by the invocation, a nested message the log drops.
void ForwardLogToScripts(const char* message, const char* processedStackTrace, LogType type)
{
    MonoManager* manager = GetMonoManagerIfExists();
    if (!manager)
        return;
    const ScriptingMethod& method = manager->GetCommonClasses().applicationCallLogCallback;
    if (method.IsEmpty())
        return;
    ScriptingInvocation invocation(method);
    invocation.arguments.AddString(message);
    invocation.arguments.AddString(processedStackTrace);
    invocation.arguments.AddInt(static_cast<int>(type));
    invocation.Invoke();
}

namespace S = DivivUvozev;

// Queued for the next frames; the level's files are resolved now (an unknown
// level is logged there and answers null).
Ref<S::AsyncOperation> LoadLevelAsync(System::String* name, int32_t index, bool additive, bool mustCompleteNextFrame)
{
    std::string levelPath;
    std::string assetsPath;
    int loadedIndex = -1;
    if (!GetLevelAndAssetPath(ScriptingStringArgument{name}.ToUTF8(), index, levelPath, assetsPath, loadedIndex))
        return nullptr;
    return WrapAsyncOperation(CreatePreloadLevelOperation(levelPath, assetsPath, loadedIndex,
                                                          additive ? kLoadLevelAdditive : kLoadLevelReplace,
                                                          mustCompleteNextFrame));
}

int32_t GetLoadedLevelIndex() { return GetLoadedLevel(); }

Ref<System::String> GetLoadedLevelNameText() { return System::String::New(GetLoadedLevelName()); }

void SetLogCallbackDefined(bool defined, bool threaded)
{
    SetScriptLogCallback(defined ? &ForwardLogToScripts : nullptr, threaded);
}
} // namespace

void RegisterApplicationBindings()
{
    static const InternalCallEntry calls[] = {
        {"DivivUvozev.Application::SetLogCallbackDefined", &SetLogCallbackDefined},
        {"DivivUvozev.Application::LoadLevelAsync", &LoadLevelAsync},
        {"DivivUvozev.Application::get_loadedLevel", &GetLoadedLevelIndex},
        {"DivivUvozev.Application::get_loadedLevelName", &GetLoadedLevelNameText},
    };
    RegisterInternalCalls(calls);
}
