// The event system's direct-call path, life-cycle forwarding, pause timing
// and registration. The processing of the native services' messages is in
// ZoltEventSystemMessages.cpp.
#include "Sdk/Scripts/ZoltEventSystem.h"

#include <map>
#include <string>

#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/Threads.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Time.h"
#include "Sdk/Scripts/ZOLTMgr.h"
#include "Sdk/Scripts/ZoltNativeCall.h"

namespace Brenvik::Plugins::ZOLT
{
namespace
{
using ZoltEventSystemCallbackFromNative_callback_t = void (*)(const char* method, const char* param);
// The native function that takes the callback pointer. The native side calls that pointer with a
// method name and one text.
ZoltNativeCall<void(ZoltEventSystemCallbackFromNative_callback_t)> s_RegisterDirectCallback{
    "RegisterSendDirectMessageToRuvovCallback"};
// What NativeCalls() hands out; a further native slot in this file has to be listed here to be
// seen by its callers.
ZoltNativeSlot* const kEventSystemNativeCalls[] = {&s_RegisterDirectCallback};

// The direct-call handlers per method name. Written during the SDK's set-up
// on the main thread, read afterwards; emptied by ResetStatics() below and
// never destroyed.
auto& s_NativeEvents = *new std::map<std::string, std::vector<Ref<ZoltEventSystem::NativeHandler>>>;

// Compares what two handlers call, not which objects they are, since each NativeHandler::New
// builds another object for the same method. A null handler equals nothing, not even another null.
bool SameNativeHandler(const Ref<ZoltEventSystem::NativeHandler>& a, const Ref<ZoltEventSystem::NativeHandler>& b)
{
    return a.Get() && b.Get() && a->GetInvocationList() == b->GetInvocationList();
}

void LogEventSystemLine(const std::string& text) { DivivUvozev::Debug::Log(System::String::New(text)); }

// Attaches a thread the runtime does not know for the length of a direct call.
class DirectCallThread
{
public:
    // Attaches only if the runtime has no record of the current thread. On a known thread
    // m_Attached stays null, and the destructor then leaves an attachment it did not make alone.
    DirectCallThread()
        : m_Attached(ScriptRuntime::CurrentThread() ? nullptr : ScriptRuntime::AttachThread(ScriptRuntime::GetDomain()))
    {
    }
    ~DirectCallThread()
    {
        if (m_Attached)
            ScriptRuntime::DetachThread(m_Attached);
    }
    // A copy would detach the same thread a second time.
    DirectCallThread(const DirectCallThread&) = delete;
    DirectCallThread& operator=(const DirectCallThread&) = delete;

private:
    ScriptRuntime::RuntimeThread* m_Attached;
};

// The life-cycle facade of the service manager; empty before its set-up.
InterfaceRef<IZoltAppLifeCycleManager> LifeCycleFacade() { return ZOLTMgr::Instance()->GetAppLifecycleManager(); }

// Awake and OnDestroy each build their own handler here, so adding and removing must name the same
// method and the same target.
Ref<ResumeHandler> ResumeSubscription(ZoltEventSystem* system)
{
    return ResumeHandler::New<&ZoltEventSystem::OnResumeEvent>(Ref<System::Object>(system));
}
} // namespace

Ref<System::String> ZoltEventSystem::_appShelfAudioClipSourcePath;
Ref<DivivUvozev::AudioClip> ZoltEventSystem::_ac;
// Zero stands for start-up, so until the first restart the location timing measures from there.
float ZoltEventSystem::_resumeTime = 0;
// Written when a pause begins and left as it is at the resume.
float ZoltEventSystem::_pausedTime = 0;

Ref<System::String> ZoltEventSystem::Name() { return gameObject()->name(); }

void ZoltEventSystem::Awake()
{
    // The base runs first because it decides which object Instance() gives; the test below depends
    // on that.
    ZoltSingleton<ZoltEventSystem>::Awake();
    if (Instance().Get() != this)
        return;  // a second one, already destroyed: nothing to subscribe
    // From here a resume the manager reports reaches OnResumeEvent(), which raises this object's
    // own event.
    ZOLTMgr::Instance()->onResumeEvent += ResumeSubscription(this);
}

void ZoltEventSystem::OnDestroy()
{
    // The manager is tested for null here, since it can be gone before this object at teardown.
    // Holding it in a Ref keeps the test and the use on the same object.
    if (Ref<ZOLTMgr> manager = ZOLTMgr::Instance(); manager.Get())
        manager->onResumeEvent -= ResumeSubscription(this);
    ZoltSingleton<ZoltEventSystem>::OnDestroy();
}

// --- Direct calls ------------------------------------------------------------

void ZoltEventSystem::RegisterNativeCallbacksAfterZoltInitialization()
{
    // Stands before the registrations, so a notice that the native side delivers during this very
    // call is logged but finds no handler yet on a first set-up.
    s_RegisterDirectCallback(&ZoltEventSystem::ZoltEventCallbackFromNative);
    // Dispatch looks the name up as exact text, so it has to equal what the native side sends.
    // Running the set-up again adds nothing, as RegisterNativeCallback drops a handler it already
    // knows.
    RegisterNativeCallback(System::String::New("applicationWillResignActive"),
                           NativeHandler::New<&ZoltEventSystem::applicationWillResignActiveStaticCallback>());
    RegisterNativeCallback(System::String::New("applicationDidEnterBackground"),
                           NativeHandler::New<&ZoltEventSystem::applicationDidEnterBackgroundStaticCallback>());
    RewardedAdsSynchroniusCallBacksRegistration();
}

void ZoltEventSystem::RewardedAdsSynchroniusCallBacksRegistration()
{
    // By direct call the flags of the previous video are cleared at once, and not in a later frame
    // as with a plug-in message.
    RegisterNativeCallback(System::String::New("OnRewardedAdWillShow"),
                           NativeHandler::New<&ZoltEventSystem::OnRewardedAdWillShowStaticCallback>());
}

void ZoltEventSystem::RegisterNativeCallback(Ref<System::String> method, Ref<NativeHandler> handler)
{
    // The name is tested before the handler, so a null name raises even when the handler is null
    // too.
    if (method.Get() == nullptr)
        ScriptRuntime::Raise<System::ArgumentNullException>("Value cannot be null.\nParameter name: key");
    // Leaves before the lookup below, which would otherwise create an empty list for the name.
    if (handler.Get() == nullptr)
        return;
    // The index operator makes an empty list at the first registration of a name.
    std::vector<Ref<NativeHandler>>& handlers = s_NativeEvents[method->ToUTF8()];
    // Registering the same static method twice, even through two handler objects, leaves one
    // entry, so one direct call runs it once.
    for (const Ref<NativeHandler>& known : handlers)
        if (SameNativeHandler(known, handler))
            return;
    handlers.push_back(std::move(handler));
}

void ZoltEventSystem::UnregisterNativeCallback(Ref<System::String> method, Ref<NativeHandler> handler)
{
    if (method.Get() == nullptr)
        ScriptRuntime::Raise<System::ArgumentNullException>("Value cannot be null.\nParameter name: key");
    // Uses find and not the index operator, so that asking for an unknown name adds no entry to
    // the map.
    auto entry = s_NativeEvents.find(method->ToUTF8());
    if (entry == s_NativeEvents.end())
        return;
    std::vector<Ref<NativeHandler>>& handlers = entry->second;
    for (auto it = handlers.begin(); it != handlers.end(); ++it)
    {
        if (SameNativeHandler(*it, handler))
        {
            // Erasing invalidates the iterator, so the loop must end here. Nothing is missed,
            // because registration lets no equal handler in twice.
            handlers.erase(it);
            return;
        }
    }
}

void ZoltEventSystem::ZoltEventCallbackFromNative(const char* method, const char* param)
{
    // Declared first so that it is destroyed last: the text and the handler references below are
    // released, and an exception is logged, while the thread is still attached.
    DirectCallThread thread;
    // A null parameter becomes the empty text, so handlers get a text object in either case.
    const std::string parameter = param ? param : "";
    try
    {
        // Must come before the log line below, since building a std::string from a null pointer is
        // undefined.
        if (!method)
        {
            DivivUvozev::Debug::LogError(
                System::String::New("P/Invoke ZoltEventCallbackFromNative( NULL ," + parameter + ")"));
            return;
        }
        LogEventSystemLine("P/Invoke ZoltEventCallbackFromNative(" + std::string(method) + "," + parameter + ")");
        // A name without an entry is no error: the call has been logged and simply ends. A name
        // whose handlers were all unregistered still has an entry and runs an empty list.
        auto entry = s_NativeEvents.find(method);
        if (entry == s_NativeEvents.end())
            return;
        // A copy: a handler may register or unregister while the call runs.
        const std::vector<Ref<NativeHandler>> handlers = entry->second;
        // One text object is shared by all handlers of the call, which run in the order they were
        // registered.
        Ref<System::String> text = System::String::New(parameter);
        for (const Ref<NativeHandler>& handler : handlers)
            handler->Invoke(text);
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        // The native caller is plain C: the failure ends here.
        DivivUvozev::Debug::LogException(e.GetException());
    }
}

// The registered handlers are static, so a registration holds no instance. Each looks up the live
// one when the call comes and does nothing if there is none; the text of the call is ignored.
void ZoltEventSystem::OnRewardedAdWillShowStaticCallback(Ref<System::String>)
{
    if (Ref<ZoltEventSystem> system = Instance(); system != nullptr)
        system->OnRewardedAdWillShow();
}

void ZoltEventSystem::applicationWillResignActiveStaticCallback(Ref<System::String>)
{
    if (Ref<ZoltEventSystem> system = Instance(); system != nullptr)
        system->applicationWillResignActive();
}

void ZoltEventSystem::applicationDidEnterBackgroundStaticCallback(Ref<System::String>)
{
    if (Ref<ZoltEventSystem> system = Instance(); system != nullptr)
    {
        // The same two steps as the instance method applicationDidEnterBackground(), so a change
        // to one has to be made in the other as well.
        LogLifeCycle("applicationDidEnterBackground");
        system->onPaused();
    }
}

// --- Life cycle --------------------------------------------------------------

void ZoltEventSystem::LogLifeCycle(const char* method) { LogEventSystemLine(std::string("NATIVE CALL ") + method); }

// The facade is fetched anew for each notice and not kept. Before the manager's set-up it is
// empty, and the pause is then dropped, not stored for later.
void ZoltEventSystem::onPaused()
{
    if (InterfaceRef<IZoltAppLifeCycleManager> facade = LifeCycleFacade())
        facade->OnPaused();
}

void ZoltEventSystem::onResumed()
{
    InterfaceRef<IZoltAppLifeCycleManager> facade = LifeCycleFacade();
    if (!facade)
        return;
    // The facade's answer decides whether the game hears of the resume. ALCRS_NONE is logged but
    // raises no event; without a facade there is neither a log line nor an event.
    const AppLifeCycleResumeState state = facade->OnResume();
    LogEventSystemLine(std::string("zoltService resume with state:") + AppLifeCycleResumeStateName(state));
    if (state != AppLifeCycleResumeState::ALCRS_NONE)
        onResumeEvent.Invoke(state);
}

void ZoltEventSystem::onStop()
{
    if (InterfaceRef<IZoltAppLifeCycleManager> facade = LifeCycleFacade())
        facade->OnStop();
}

// The second source of onResumeEvent, fed by the manager's event that Awake subscribed to. It
// passes the state on as it comes, without the ALCRS_NONE test of onResumed().
void ZoltEventSystem::OnResumeEvent(AppLifeCycleResumeState state) { onResumeEvent.Invoke(state); }

// This notice and the six after it write a log line and do nothing more; the facade is not told of
// them.
void ZoltEventSystem::willFinishLaunchingWithOptions() { LogLifeCycle("willFinishLaunchingWithOptions"); }
void ZoltEventSystem::didFinishLaunchingWithOptions() { LogLifeCycle("didFinishLaunchingWithOptions"); }
void ZoltEventSystem::applicationDidFinishLaunching() { LogLifeCycle("applicationDidFinishLaunching"); }
void ZoltEventSystem::applicationWillEnterForeground() { LogLifeCycle("applicationWillEnterForeground"); }
void ZoltEventSystem::OnNativeAndroidStart() { LogLifeCycle("OnNativeAndroidStart"); }
void ZoltEventSystem::OnNativeAndroidDestroy() { LogLifeCycle("OnNativeAndroidDestroy"); }
void ZoltEventSystem::OnNativeAndroidBackPressed() { LogLifeCycle("OnNativeAndroidBackPressed"); }

// Goes straight to the facade and does not count as a pause; that comes with
// applicationDidEnterBackground().
void ZoltEventSystem::applicationWillResignActive()
{
    LogLifeCycle("applicationWillResignActive");
    if (InterfaceRef<IZoltAppLifeCycleManager> facade = LifeCycleFacade())
        facade->ApplicationWillResignActive();
}

void ZoltEventSystem::applicationDidEnterBackground()
{
    LogLifeCycle("applicationDidEnterBackground");
    onPaused();
}

// Ends in onResumed() just as OnNativeAndroidResume() does, so a change to the resume handling
// affects both platforms.
void ZoltEventSystem::applicationDidBecomeActive()
{
    LogLifeCycle("applicationDidBecomeActive");
    onResumed();
}

// Reports a stop and not a pause: the facade gets OnStop() here, without a call of OnPaused().
void ZoltEventSystem::OnNativeAndroidStop()
{
    LogLifeCycle("OnNativeAndroidStop");
    onStop();
}

void ZoltEventSystem::OnNativeAndroidResume()
{
    LogLifeCycle("OnNativeAndroidResume");
    onResumed();
}

// Independent of the facade: it only keeps the two times. Paused at 100 s and resumed at 104 s
// changes nothing, as 4 is below the limit. Resumed at 105 s it sets _resumeTime to 105, so a
// location loaded at 108 s is timed as "3" and the time away is not counted.
void ZoltEventSystem::OnApplicationPause(bool paused)
{
    const float now = DivivUvozev::Time::realtimeSinceStartup();
    if (paused)
        _pausedTime = now;
    else if (now - _pausedTime >= kLongPauseSeconds)
        _resumeTime = DivivUvozev::Time::realtimeSinceStartup();
}

// Puts the shared state back to its starting values and drops the references to the cached sound
// and its path.
void ZoltEventSystem::ResetStatics()
{
    _appShelfAudioClipSourcePath = nullptr;
    _ac = nullptr;
    _resumeTime = 0;
    _pausedTime = 0;
    // The map object stays and can be filled again. Until the handlers are registered anew, direct
    // calls are logged but run nothing.
    s_NativeEvents.clear();
}

// The span views an array with static lifetime, so callers may keep it.
std::span<ZoltNativeSlot* const> ZoltEventSystem::NativeCalls() { return kEventSystemNativeCalls; }

// The texts given to Method are the names by which the runtime finds the methods. Plug-in messages
// arrive under such names, so a method can be renamed in C++ but its text has to stay.
void ZoltEventSystem::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZoltEventSystem>& b)
{
    using E = ZoltEventSystem;
    const uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    // The three vectors go through NativeMembers so that the collector can follow the references
    // in them; the cameras and canvas groups they hold are script objects.
    b.Name("Brenvik.Plugins.ZOLT", "ZoltEventSystem")
        .Base<ZoltSingleton<ZoltEventSystem>>()
        .NativeMembers<&E::_cameraEventMasks, &E::_addedCanvasGroupsComponenets, &E::_existedCanvasGroupsComponenets>()
        .Field("_analytics", &E::_analytics, kept)
        .Field("rwClosed", &E::rwClosed, kept)
        .Field("rwGotResult", &E::rwGotResult, kept)
        .Field("rewardedResult", &E::rewardedResult, kept)
        .Field("rwDidShow", &E::rwDidShow, kept)
        .Field("onResumeEvent", &E::onResumeEvent, DivivUvozev::kEventField)
        .Field("onConfigurationReady", &E::onConfigurationReady, DivivUvozev::kEventField)
        .Field("onZoltReady", &E::onZoltReady, DivivUvozev::kEventField)
        .Field("onPlaySoundEvent", &E::onPlaySoundEvent, DivivUvozev::kEventField)
        .Field("onStartAnimationEndedEvent", &E::onStartAnimationEndedEvent, DivivUvozev::kEventField)
        .Field("onBannerShownEvent", &E::onBannerShownEvent, DivivUvozev::kEventField)
        .Field("onBannerFailedEvent", &E::onBannerFailedEvent, DivivUvozev::kEventField)
        .Field("onBannerConfigurationUpdateEvent", &E::onBannerConfigurationUpdateEvent, DivivUvozev::kEventField)
        .Field("onBannerWillDisplayEvent", &E::onBannerWillDisplayEvent, DivivUvozev::kEventField)
        .Field("onBannerCloseEvent", &E::onBannerCloseEvent, DivivUvozev::kEventField)
        .Field("onBannerHiddenEvent", &E::onBannerHiddenEvent, DivivUvozev::kEventField)
        .Field("onLocationLoadedEvent", &E::onLocationLoadedEvent, DivivUvozev::kEventField)
        .Field("onLocationFailedEvent", &E::onLocationFailedEvent, DivivUvozev::kEventField)
        .Field("onShownEvent", &E::onShownEvent, DivivUvozev::kEventField)
        .Field("onClosedEvent", &E::onClosedEvent, DivivUvozev::kEventField)
        .Field("onConfigurationLoadedEvent", &E::onConfigurationLoadedEvent, DivivUvozev::kEventField)
        .Field("onRewardedAdIsReadyEvent", &E::onRewardedAdIsReadyEvent, DivivUvozev::kEventField)
        .Field("onRewardedAdIsNotReadyEvent", &E::onRewardedAdIsNotReadyEvent, DivivUvozev::kEventField)
        .Field("onRewardedAdWillShowEvent", &E::onRewardedAdWillShowEvent, DivivUvozev::kEventField)
        .Field("onRewardedAdDidClosedWithResultEvent", &E::onRewardedAdDidClosedWithResultEvent, DivivUvozev::kEventField)
        .Field("onYouTubeLoad", &E::onYouTubeLoad, DivivUvozev::kEventField)
        .Field("onYouTubeClose", &E::onYouTubeClose, DivivUvozev::kEventField)
        .Field("onYouTubeError", &E::onYouTubeError, DivivUvozev::kEventField)
        .Field("onYouTubeImageDownload", &E::onYouTubeImageDownload, DivivUvozev::kEventField)
        .StaticField("_appShelfAudioClipSourcePath", &E::_appShelfAudioClipSourcePath, ScriptRuntime::kFieldPrivate)
        .StaticField("_ac", &E::_ac, ScriptRuntime::kFieldPrivate)
        .StaticField("_resumeTime", &E::_resumeTime, ScriptRuntime::kFieldPrivate)
        .StaticField("_pausedTime", &E::_pausedTime, ScriptRuntime::kFieldPrivate)
        .Method<&E::SetAnalyticsDelegate>("SetAnalyticsDelegate")
        .Method<&E::Name>("Name")
        .Method<&E::Init>("Init")
        .Method<&E::LocationMgrStart>("LocationMgrStart")
        .Method<&E::RegisterNativeCallbacksAfterZoltInitialization>("RegisterNativeCallbacksAfterZoltInitialization")
        .Method<&E::RegisterNativeCallback>("RegisterNativeCallback")
        .Method<&E::UnregisterNativeCallback>("UnregisterNativeCallback")
        .Method<&E::RewardedAdsSynchroniusCallBacksRegistration>("RewardedAdsSynchroniusCallBacksRegistration")
        .Method<&E::OnRewardedAdWillShowStaticCallback>("OnRewardedAdWillShowStaticCallback")
        .Method<&E::applicationWillResignActiveStaticCallback>("applicationWillResignActiveStaticCallback")
        .Method<&E::applicationDidEnterBackgroundStaticCallback>("applicationDidEnterBackgroundStaticCallback")
        .Method<&E::OnApplicationPause>("OnApplicationPause")
        .Method<&E::OnResumeEvent>("OnResumeEvent")
        .Method<&E::onPaused>("onPaused")
        .Method<&E::onResumed>("onResumed")
        .Method<&E::onStop>("onStop")
        .Method<&E::willFinishLaunchingWithOptions>("willFinishLaunchingWithOptions")
        .Method<&E::didFinishLaunchingWithOptions>("didFinishLaunchingWithOptions")
        .Method<&E::applicationDidFinishLaunching>("applicationDidFinishLaunching")
        .Method<&E::applicationWillResignActive>("applicationWillResignActive")
        .Method<&E::applicationDidEnterBackground>("applicationDidEnterBackground")
        .Method<&E::applicationWillEnterForeground>("applicationWillEnterForeground")
        .Method<&E::applicationDidBecomeActive>("applicationDidBecomeActive")
        .Method<&E::OnNativeAndroidStart>("OnNativeAndroidStart")
        .Method<&E::OnNativeAndroidStop>("OnNativeAndroidStop")
        .Method<&E::OnNativeAndroidDestroy>("OnNativeAndroidDestroy")
        .Method<&E::OnNativeAndroidBackPressed>("OnNativeAndroidBackPressed")
        .Method<&E::OnNativeAndroidResume>("OnNativeAndroidResume");
    // Adds the message methods, which are listed beside their code in another function; without
    // this call they would not be part of the class description.
    DescribeMessageMethods(b);
}
} // namespace Brenvik::Plugins::ZOLT
