#pragma once
// DivivUvozev.Application: level loading, the loaded level, and the log
// callback through which a script handler hears every message the engine logs.
#include "Platform/ScriptRuntime/Attribute.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Events/RuvovAction.h"
#include "ScriptAPI/Core/YieldInstructions.h"

namespace DivivUvozev
{
enum class LogType : int32_t
{
    Error = 0,
    Assert = 1,
    Warning = 2,
    Log = 3,
    Exception = 4,
};

// The values scripts compare against; this player runs as IPhonePlayer.
enum class RuntimePlatform : int32_t
{
    OSXEditor = 0,
    OSXPlayer = 1,
    OSXWebPlayer = 3,
    WindowsEditor = 7,
    OSXDashboardPlayer = 4,
    WindowsWebPlayer = 5,
    IPhonePlayer = 8,
    Android = 11,
};

enum class NetworkReachability : int32_t
{
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

// Flags.
enum class UserAuthorization : int32_t
{
    WebCam = 1,
    Microphone = 2,
};

enum class SystemLanguage : int32_t
{
    Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English,
    Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hugarian, Icelandic, Indonesian, Italian,
    Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian,
    Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese, Unknown,
    Hungarian = Hugarian,
};

class Application : public System::Object
{
public:
    // Application.LogCallback: (message, stack trace, type), no result.
    class LogCallback : public System::MulticastDelegate
    {
    public:
        // Raises ArgumentException when the method does not take
        // (string, string, LogType) or does not match the target's presence.
        static Ref<LogCallback> New(Ref<System::Object> target, const ScriptRuntime::Method* method);
        template <auto F> static Ref<LogCallback> New(Ref<System::Object> target = nullptr)
        {
            return New(target, Events::RuvovAction::FindRegistered(target.Get(), &ScriptRuntime::InvokeFunction<F>));
        }
        void Invoke(Ref<System::String> logString, Ref<System::String> stackTrace, LogType type);
        static void DescribeScriptClass(ScriptRuntime::ClassBuilder<LogCallback>& b);

    private:
        Ref<System::Object> m_Target;
        const ScriptRuntime::Method* m_Method = nullptr;
    };

    // The level is loaded during the next frame, not within the call. An
    // unknown level logs the level-not-found error and does nothing more.
    static void LoadLevel(int32_t index);
    static void LoadLevel(Ref<System::String> name);
    // Null for an unknown level. Names compare without case.
    static Ref<AsyncOperation> LoadLevelAsync(int32_t index);
    static Ref<AsyncOperation> LoadLevelAsync(Ref<System::String> name);
    static Ref<AsyncOperation> LoadLevelAdditiveAsync(int32_t index);
    static Ref<AsyncOperation> LoadLevelAdditiveAsync(Ref<System::String> name);
    static Ref<AsyncOperation> LoadLevelAsync(Ref<System::String> name, int32_t index, bool additive,
                                              bool mustCompleteNextFrame);
    // -1 when the level came from an asset bundle (or none was loaded).
    static int32_t loadedLevel();
    static Ref<System::String> loadedLevelName();

    static bool isPlaying();
    static bool isEditor();
    static bool isWebPlayer();
    static RuntimePlatform platform();
    static Ref<System::String> dataPath();
    static Ref<System::String> streamingAssetsPath();
    // "" when the folder cannot be created.
    static Ref<System::String> persistentDataPath();
    static Ref<System::String> temporaryCachePath();
    // The player ends after the current frame; the request is never cleared.
    static void Quit();
    static void set_targetFrameRate(int32_t rate);
    // The device's first preferred language; Unknown when it is not in the
    // table. Computed once.
    static SystemLanguage systemLanguage();
    static NetworkReachability internetReachability();
    // Hands the text to the system as a URL to open; no result, no error.
    static void OpenURL(Ref<System::String> url);
    // Asks for the finished frame to be saved as a PNG file at the path,
    // enlarged superSize times (below 2: as shown).
    static void CaptureScreenshot(Ref<System::String> filename, int32_t superSize);
    static void CaptureScreenshot(Ref<System::String> filename) { CaptureScreenshot(std::move(filename), 0); }
    // Grants the requested kinds when reply is true; clears the request either way.
    static void ReplyToUserAuthorizationRequest(bool reply);
    static void ReplyToUserAuthorizationRequest(bool reply, bool remember);
    // The requested UserAuthorization bits.
    static int32_t GetUserAuthorizationRequestMode();
    static void ExternalCall(Ref<System::String> functionName, System::ArrayOf<Ref<System::Object>> args);

    // Null removes the handler; registering again replaces it.
    static void RegisterLogCallback(Ref<LogCallback> handler);
    static void RegisterLogCallbackThreaded(Ref<LogCallback> handler);
    // Called by the engine for every logged message while a handler is defined.
    static void CallLogCallback(Ref<System::String> logString, Ref<System::String> stackTrace, LogType type);
    static void SetLogCallbackDefined(bool defined, bool threaded);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Application>& b);
    // No log handler kept: a started engine has none defined.
    static void ResetStatics();
};
} // namespace DivivUvozev
