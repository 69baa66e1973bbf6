/*
 * Gives scripts the application's level loading, state, paths and log callback. The level-loading
 * overloads meet in one four-argument LoadLevelAsync, and most other members pass straight to a
 * native. The log callback is the one piece of state kept here: registering stores the handler
 * under a lock and then tells the engine whether to send lines and whether other threads may send
 * them. Lines come back through CallLogCallback, which takes its own reference to the handler and
 * invokes it outside the lock.
 */
#include "ScriptAPI/Core/Application.h"
#include <mutex>
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Core/CoreInternalCalls.h"
#include "ScriptAPI/Math/InternalCall.h"

namespace DivivUvozev
{
namespace
{
// The flags are, in order, whether a handler exists and whether it may be called from other
// threads.
InternalCall<void(bool, bool)> s_SetLogCallbackDefined{
    "DivivUvozev.Application::SetLogCallbackDefined(System.Boolean,System.Boolean)"};

// One native serves level loads by name and by index; the two flags after them are additive and
// mustCompleteNextFrame.
InternalCall<Ref<AsyncOperation>(System::String*, int32_t, bool, bool)> s_LoadLevelAsync{
    "DivivUvozev.Application::LoadLevelAsync(System.String,System.Int32,System.Boolean,System.Boolean)"};
InternalCall<int32_t()> s_GetLoadedLevel{"DivivUvozev.Application::get_loadedLevel()"};
InternalCall<Ref<System::String>()> s_GetLoadedLevelName{"DivivUvozev.Application::get_loadedLevelName()"};

InternalCall<bool()> s_GetIsPlaying{"DivivUvozev.Application::get_isPlaying()"};
InternalCall<bool()> s_GetIsEditor{"DivivUvozev.Application::get_isEditor()"};
InternalCall<bool()> s_GetIsWebPlayer{"DivivUvozev.Application::get_isWebPlayer()"};
// Enum results come back typed, so the C++ enum values have to agree with the numbers the engine
// returns.
InternalCall<RuntimePlatform()> s_GetPlatform{"DivivUvozev.Application::get_platform()"};
InternalCall<Ref<System::String>()> s_GetDataPath{"DivivUvozev.Application::get_dataPath()"};
InternalCall<Ref<System::String>()> s_GetStreamingAssetsPath{"DivivUvozev.Application::get_streamingAssetsPath()"};
InternalCall<Ref<System::String>()> s_GetPersistentDataPath{"DivivUvozev.Application::get_persistentDataPath()"};
InternalCall<Ref<System::String>()> s_GetTemporaryCachePath{"DivivUvozev.Application::get_temporaryCachePath()"};
InternalCall<void()> s_Quit{"DivivUvozev.Application::Quit()"};
InternalCall<void(int32_t)> s_SetTargetFrameRate{"DivivUvozev.Application::set_targetFrameRate(System.Int32)"};
InternalCall<SystemLanguage()> s_GetSystemLanguage{"DivivUvozev.Application::get_systemLanguage()"};
InternalCall<NetworkReachability()> s_GetInternetReachability{"DivivUvozev.Application::get_internetReachability()"};
InternalCall<void(System::String*)> s_OpenURL{"DivivUvozev.Application::OpenURL(System.String)"};
InternalCall<void(System::String*, int32_t)> s_CaptureScreenshot{
    "DivivUvozev.Application::CaptureScreenshot(System.String,System.Int32)"};
InternalCall<void(bool, bool)> s_ReplyToUserAuthorizationRequest{
    "DivivUvozev.Application::ReplyToUserAuthorizationRequest(System.Boolean,System.Boolean)"};
// The quoted name ends in _Internal, but the script member described below does not.
InternalCall<int32_t()> s_GetUserAuthorizationRequestMode{
    "DivivUvozev.Application::GetUserAuthorizationRequestMode_Internal()"};

// The slots the self-test can see through ApplicationInternalCalls. The order differs from the
// declarations, so compare by name when adding one.
InternalCallSlot* const kApplicationSlots[] = {&s_SetLogCallbackDefined, &s_LoadLevelAsync, &s_GetLoadedLevel,
                                               &s_GetLoadedLevelName, &s_GetIsPlaying, &s_GetIsEditor,
                                               &s_GetIsWebPlayer, &s_GetPlatform, &s_GetDataPath,
                                               &s_GetStreamingAssetsPath, &s_GetPersistentDataPath,
                                               &s_GetTemporaryCachePath, &s_Quit, &s_SetTargetFrameRate,
                                               &s_GetSystemLanguage, &s_GetInternetReachability, &s_OpenURL,
                                               &s_ReplyToUserAuthorizationRequest, &s_GetUserAuthorizationRequestMode,
                                               &s_CaptureScreenshot};

// A threaded handler may be read on any logging thread.
std::mutex s_CallbackLock;
// One handler for the whole application, shared by the plain and the threaded registration. Reach
// it only through the two helpers below, which take the lock.
Ref<Application::LogCallback> s_LogCallback;

// Copies the reference while the lock is held and releases the lock on return. The handler
// therefore runs unlocked and may itself register another one; with the lock still held, that
// would deadlock, as std::mutex cannot be taken twice by one thread.
Ref<Application::LogCallback> CurrentCallback()
{
    std::lock_guard lock(s_CallbackLock);
    return s_LogCallback;
}

// Replaces the handler in one locked step, so a reader gets either the old or the new one. Null
// clears it.
void StoreCallback(Ref<Application::LogCallback> handler)
{
    std::lock_guard lock(s_CallbackLock);
    s_LogCallback = std::move(handler);
}
} // namespace

InternalCallList ApplicationInternalCalls() { return kApplicationSlots; }

// Builds the delegate from a target and a method, after checking that the two fit each other.
Ref<Application::LogCallback> Application::LogCallback::New(Ref<System::Object> target,
                                                             const ScriptRuntime::Method* method)
{
    // A static method goes with no target and an instance method with one. Static with a target
    // compares true with false and fails, and so does an instance method with a null target. The
    // null test on the method comes first because the later terms read from it.
    const bool shape = method && method->ParamCount() == 3 && method->isStatic == (target.Get() == nullptr);
    // Raised before the object is made, so a refused pair leaves nothing behind. The lines below
    // rely on a method that passed the test.
    if (!shape)
        ScriptRuntime::Raise<System::ArgumentException>("method arguments are incompatible");
    Ref<LogCallback> callback = MakeRef<LogCallback>();
    callback->m_Target = std::move(target);
    callback->m_Method = method;
    return callback;
}

// Runs the stored method through the runtime, with the target as its receiver, or null for a
// static method.
void Application::LogCallback::Invoke(Ref<System::String> logString, Ref<System::String> stackTrace, LogType type)
{
    // The order has to match the handler's three parameters. The strings are passed as object
    // pointers, but the log type is a value, so its address is passed; the parameter lives until
    // the call is over.
    void* args[] = {logString.Get(), stackTrace.Get(), &type};
    Ref<System::Exception> exception;
    ScriptRuntime::Invoke(m_Method, m_Target.Get(), args, &exception);
    // An exception thrown by the handler is collected by the runtime call and raised again here,
    // so it reaches whoever invoked the delegate and does not get lost.
    if (exception.Get())
        ScriptRuntime::Raise(exception);
}

void Application::LogCallback::DescribeScriptClass(ScriptRuntime::ClassBuilder<LogCallback>& b)
{
    // The slash marks a type nested in Application, and the base makes it a delegate for scripts.
    b.Name("DivivUvozev", "Application/LogCallback").Base<System::MulticastDelegate>();
}

// The general form, in which the other level loads end; they differ only in the constants they
// fill in.
Ref<AsyncOperation> Application::LoadLevelAsync(Ref<System::String> name, int32_t index, bool additive,
                                                bool mustCompleteNextFrame)
{
    return s_LoadLevelAsync(name.Get(), index, additive, mustCompleteNextFrame);
}

// A null name means that the index chooses the level. The last flag asks for completion by the
// next frame, which is what sets LoadLevel apart from LoadLevelAsync, and the operation is dropped
// as there is nothing to wait for.
void Application::LoadLevel(int32_t index) { LoadLevelAsync(nullptr, index, false, true); }
// With a name given, the index is filled with -1.
void Application::LoadLevel(Ref<System::String> name) { LoadLevelAsync(std::move(name), -1, false, true); }
// Both flags are false: the level replaces the current one, and the caller gets the operation to
// follow its progress.
Ref<AsyncOperation> Application::LoadLevelAsync(int32_t index) { return LoadLevelAsync(nullptr, index, false, false); }
Ref<AsyncOperation> Application::LoadLevelAsync(Ref<System::String> name)
{
    return LoadLevelAsync(std::move(name), -1, false, false);
}
// Differs from LoadLevelAsync(index) in the additive flag alone.
Ref<AsyncOperation> Application::LoadLevelAdditiveAsync(int32_t index) { return LoadLevelAsync(nullptr, index, true, false); }
Ref<AsyncOperation> Application::LoadLevelAdditiveAsync(Ref<System::String> name)
{
    return LoadLevelAsync(std::move(name), -1, true, false);
}

int32_t Application::loadedLevel() { return s_GetLoadedLevel(); }
Ref<System::String> Application::loadedLevelName() { return s_GetLoadedLevelName(); }

bool Application::isPlaying() { return s_GetIsPlaying(); }
bool Application::isEditor() { return s_GetIsEditor(); }
bool Application::isWebPlayer() { return s_GetIsWebPlayer(); }
RuntimePlatform Application::platform() { return s_GetPlatform(); }
// The four path getters ask the engine on each call and keep no string here.
Ref<System::String> Application::dataPath() { return s_GetDataPath(); }
Ref<System::String> Application::streamingAssetsPath() { return s_GetStreamingAssetsPath(); }
Ref<System::String> Application::persistentDataPath() { return s_GetPersistentDataPath(); }
Ref<System::String> Application::temporaryCachePath() { return s_GetTemporaryCachePath(); }
void Application::Quit() { s_Quit(); }
// The rate is passed on unchanged; limits or special values are the engine's matter.
void Application::set_targetFrameRate(int32_t rate) { s_SetTargetFrameRate(rate); }
SystemLanguage Application::systemLanguage() { return s_GetSystemLanguage(); }
NetworkReachability Application::internetReachability() { return s_GetInternetReachability(); }
void Application::OpenURL(Ref<System::String> url) { s_OpenURL(url.Get()); }
void Application::CaptureScreenshot(Ref<System::String> filename, int32_t superSize)
{
    s_CaptureScreenshot(filename.Get(), superSize);
}
// The short form answers without asking for the reply to be remembered.
void Application::ReplyToUserAuthorizationRequest(bool reply) { ReplyToUserAuthorizationRequest(reply, false); }
void Application::ReplyToUserAuthorizationRequest(bool reply, bool remember)
{
    s_ReplyToUserAuthorizationRequest(reply, remember);
}
// Returned as a plain number, so the caller has to interpret it.
int32_t Application::GetUserAuthorizationRequestMode() { return s_GetUserAuthorizationRequestMode(); }
void Application::ExternalCall(Ref<System::String>, System::ArrayOf<Ref<System::Object>>) {}

// Only tells the engine about the handler and does not store one; the register functions do both.
void Application::SetLogCallbackDefined(bool defined, bool threaded) { s_SetLogCallbackDefined(defined, threaded); }

// Sets the handler for the plain, unthreaded case; a null handler switches the callback off.
void Application::RegisterLogCallback(Ref<LogCallback> handler)
{
    // Read before the move on the next line, which leaves the parameter empty; tested afterwards,
    // each registration would look like a removal.
    const bool defined = handler.Get() != nullptr;
    // Stored before the engine is told, so the handler is in place when the first line arrives. On
    // removal, a line that comes between the two steps finds null and is dropped.
    StoreCallback(std::move(handler));
    SetLogCallbackDefined(defined, false);
}

// Clears the handler on this side and does not touch the engine's flags. A line sent afterwards
// reaches CallLogCallback, which finds null and returns.
void Application::ResetStatics() { StoreCallback(nullptr); }

// Follows the same steps and uses the same single handler, so whichever registration came last
// replaces the other, its threading flag included.
void Application::RegisterLogCallbackThreaded(Ref<LogCallback> handler)
{
    const bool defined = handler.Get() != nullptr;
    StoreCallback(std::move(handler));
    // True lets the engine call from the thread that logged, which is why reads of the handler are
    // locked.
    SetLogCallbackDefined(defined, true);
}

// Entry point for a log line on its way to the script handler; without a handler it does nothing.
void Application::CallLogCallback(Ref<System::String> logString, Ref<System::String> stackTrace, LogType type)
{
    // The local reference holds the delegate for the whole call, even if another thread replaces
    // or clears the stored one meanwhile.
    if (Ref<LogCallback> callback = CurrentCallback(); callback.Get())
        callback->Invoke(std::move(logString), std::move(stackTrace), type);
}

// Lists the members that scripts find by name. A member not chained here, such as ResetStatics, is
// not described to the runtime.
void Application::DescribeScriptClass(ScriptRuntime::ClassBuilder<Application>& b)
{
    // Where a name has overloads, the static_cast chooses the one described: LoadLevel by index,
    // LoadLevelAsync with four arguments, and the two-argument forms of CaptureScreenshot and
    // ReplyToUserAuthorizationRequest. A changed parameter list has to be repeated in the cast, or
    // it no longer compiles.
    b.Name("DivivUvozev", "Application")
        .Method<static_cast<void (*)(int32_t)>(&Application::LoadLevel)>("LoadLevel")
        .Method<static_cast<Ref<AsyncOperation> (*)(Ref<System::String>, int32_t, bool, bool)>(&Application::LoadLevelAsync)>(
            "LoadLevelAsync")
        .Method<&Application::loadedLevel>("get_loadedLevel")
        .Method<&Application::loadedLevelName>("get_loadedLevelName")
        .Method<&Application::isPlaying>("get_isPlaying")
        .Method<&Application::isEditor>("get_isEditor")
        .Method<&Application::isWebPlayer>("get_isWebPlayer")
        .Method<&Application::platform>("get_platform")
        .Method<&Application::dataPath>("get_dataPath")
        .Method<&Application::streamingAssetsPath>("get_streamingAssetsPath")
        .Method<&Application::persistentDataPath>("get_persistentDataPath")
        .Method<&Application::temporaryCachePath>("get_temporaryCachePath")
        .Method<&Application::Quit>("Quit")
        .Method<&Application::set_targetFrameRate>("set_targetFrameRate")
        .Method<&Application::systemLanguage>("get_systemLanguage")
        .Method<&Application::internetReachability>("get_internetReachability")
        .Method<&Application::OpenURL>("OpenURL")
        .Method<static_cast<void (*)(Ref<System::String>, int32_t)>(&Application::CaptureScreenshot)>("CaptureScreenshot")
        .Method<static_cast<void (*)(bool, bool)>(&Application::ReplyToUserAuthorizationRequest)>(
            "ReplyToUserAuthorizationRequest")
        .Method<&Application::GetUserAuthorizationRequestMode>("GetUserAuthorizationRequestMode")
        .Method<&Application::ExternalCall>("ExternalCall")
        .Method<&Application::RegisterLogCallback>("RegisterLogCallback")
        .Method<&Application::RegisterLogCallbackThreaded>("RegisterLogCallbackThreaded")
        .Method<&Application::CallLogCallback>("CallLogCallback")
        .Method<&Application::SetLogCallbackDefined>("SetLogCallbackDefined");
}
} // namespace DivivUvozev
