// Natives of DivivUvozev.Application (level loading, the player, the log
// callback, screenshots).
#include <cstdlib>
#include <cstring>

#include "Platform/Application/DeviceInfo.h"
#include "Platform/Application/OpenURL.h"
#include "Platform/Application/PlatformUtilities.h"
#include "Runtime/Misc/UserAuthorizationState.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StandardFolders.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/Screenshot.h"
#include "Runtime/Loading/LevelLoading.h"
#include "Runtime/Loading/PreloadLevelOperation.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Core/AsyncOperationWrapper.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "ScriptAPI/Core/Application.h"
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


bool GetIsPlaying() { return IsWorldPlaying(); }
bool GetIsEditor() { return false; }
S::RuntimePlatform GetPlatform() { return static_cast<S::RuntimePlatform>(GetRuntimePlatform()); }
bool GetIsWebPlayer()
{
    const S::RuntimePlatform platform = GetPlatform();
    return platform == S::RuntimePlatform::OSXWebPlayer || platform == S::RuntimePlatform::WindowsWebPlayer;
}
Ref<System::String> Text(const std::string& text) { return System::String::New(text); }
Ref<System::String> GetDataPath() { return Text(GetAppDataPath()); }
Ref<System::String> GetStreamingAssets() { return Text(GetStreamingAssetsPath()); }
Ref<System::String> GetPersistentData() { return Text(GetPersistentDataPath()); }
Ref<System::String> GetTemporaryCache() { return Text(GetTemporaryCachePath()); }

// The shell's frame function ends the player after the current frame.
void Quit()
{
    if (auto* input = static_cast<InputManager*>(GetGameManagerIfExists(ManagerContext::kInputManager)))
        input->SetQuitRequested(true);
}

void SetTargetFrameRateCall(int32_t rate) { SetTargetFrameRate(rate); }

int32_t GetLoadedLevelIndex() { return GetLoadedLevel(); }

Ref<System::String> GetLoadedLevelNameText() { return System::String::New(GetLoadedLevelName()); }

S::SystemLanguage GetSystemLanguageCall() { return static_cast<S::SystemLanguage>(GetSystemLanguage()); }
S::NetworkReachability GetInternetReachabilityCall()
{
    return static_cast<S::NetworkReachability>(GetInternetReachability());
}
void OpenURLCall(System::String* url)
{
    if (url)
        RuvovOpenURL(ScriptingStringArgument{url}.ToUTF8().c_str());
}
// A new request replaces one not yet taken by the frame's present step.
void CaptureScreenshotCall(System::String* path, int32_t superSize)
{
    if (!path)
        return;
    std::free(gCaptureScreenshotPath);
    gCaptureScreenshotPath = strdup(ScriptingStringArgument{path}.ToUTF8().c_str());
    gCaptureScreenshotSuperSize = superSize;
}
void ReplyToUserAuthorizationRequest(bool reply, bool remember) { GetUserAuthorizationState().Reply(reply, remember); }
int32_t GetUserAuthorizationRequestMode() { return GetUserAuthorizationState().GetRequested(); }

void SetLogCallbackDefined(bool defined, bool threaded)
{
    SetScriptLogCallback(defined ? &ForwardLogToScripts : nullptr, threaded);
}
} // namespace

void RegisterApplicationBindings()
{
    const InternalCallEntry calls[] = {
        {"DivivUvozev.Application::SetLogCallbackDefined", &SetLogCallbackDefined},
        {"DivivUvozev.Application::LoadLevelAsync", &LoadLevelAsync},
        {"DivivUvozev.Application::get_isPlaying", &GetIsPlaying},
        {"DivivUvozev.Application::get_isEditor", &GetIsEditor},
        {"DivivUvozev.Application::get_isWebPlayer", &GetIsWebPlayer},
        {"DivivUvozev.Application::get_platform", &GetPlatform},
        {"DivivUvozev.Application::get_dataPath", &GetDataPath},
        {"DivivUvozev.Application::get_streamingAssetsPath", &GetStreamingAssets},
        {"DivivUvozev.Application::get_persistentDataPath", &GetPersistentData},
        {"DivivUvozev.Application::get_temporaryCachePath", &GetTemporaryCache},
        {"DivivUvozev.Application::Quit", &Quit},
        {"DivivUvozev.Application::set_targetFrameRate", &SetTargetFrameRateCall},
        {"DivivUvozev.Application::get_loadedLevel", &GetLoadedLevelIndex},
        {"DivivUvozev.Application::get_loadedLevelName", &GetLoadedLevelNameText},
        {"DivivUvozev.Application::get_systemLanguage", &GetSystemLanguageCall},
        {"DivivUvozev.Application::get_internetReachability", &GetInternetReachabilityCall},
        {"DivivUvozev.Application::OpenURL", &OpenURLCall},
        {"DivivUvozev.Application::CaptureScreenshot", &CaptureScreenshotCall},
        {"DivivUvozev.Application::ReplyToUserAuthorizationRequest", &ReplyToUserAuthorizationRequest},
        {"DivivUvozev.Application::GetUserAuthorizationRequestMode_Internal", &GetUserAuthorizationRequestMode},
    };
    RegisterInternalCalls(calls);
}
