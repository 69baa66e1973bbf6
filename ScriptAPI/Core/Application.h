#pragma once
// DivivUvozev.Application: level loading, the loaded level, and the log
// callback through which a script handler hears every message the engine logs.
#include "Platform/ScriptRuntime/Attribute.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Core/RuvovAction.h"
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

// The values this player uses; it runs as IPhonePlayer.
enum class RuntimePlatform : int32_t
{
    OSXWebPlayer = 3,
    WindowsWebPlayer = 5,
    IPhonePlayer = 8,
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
    static void ExternalCall(Ref<System::String> functionName, System::ArrayOf<Ref<System::Object>> args);

    // Null removes the handler; registering again replaces it.
    static void RegisterLogCallback(Ref<LogCallback> handler);
    static void RegisterLogCallbackThreaded(Ref<LogCallback> handler);
    // Called by the engine for every logged message while a handler is defined.
    static void CallLogCallback(Ref<System::String> logString, Ref<System::String> stackTrace, LogType type);
    static void SetLogCallbackDefined(bool defined, bool threaded);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Application>& b);
};
} // namespace DivivUvozev
