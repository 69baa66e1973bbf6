#pragma once
// Brenvik.Plugins.ZOLT.ZoltEventSystem: the SDK's script-side event hub, the
// one behaviour of the game object "ZoltEventSystem". The native SDK reaches
// it by plug-in messages named after its public methods (delivered in a later
// frame) and by direct calls through one registered C callback (run at once,
// also while the player is paused). It turns both into the 24 events below,
// forwards the application's life cycle to the SDK's life-cycle facade, and
// keeps the pause and resume times that the location analytics measure by.
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "Platform/ScriptRuntime/NativeMembers.h"
#include "ScriptAPI/Core/Assets.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Events/RuvovAction.h"
#include "ScriptAPI/UI/CanvasGroup.h"
#include "Sdk/Scripts/AppLifeCycleResumeState.h"
#include "Sdk/Scripts/ZoltSingleton.h"

namespace Brenvik::Plugins::ZOLT
{
class ZoltNativeSlot;

using ZoltNotice = DivivUvozev::Events::RuvovAction;
using ZoltTextNotice = DivivUvozev::Events::RuvovActionOf<Ref<System::String>>;
using ZoltTwoTextNotice = DivivUvozev::Events::RuvovActionOf<Ref<System::String>, Ref<System::String>>;
using ZoltBoolNotice = DivivUvozev::Events::RuvovActionOf<bool>;
using ZoltClipNotice = DivivUvozev::Events::RuvovActionOf<Ref<DivivUvozev::AudioClip>>;
using ZoltImageNotice = DivivUvozev::Events::RuvovActionOf<Ref<System::String>, Ref<System::String>, bool>;
using ZoltResumeNotice = DivivUvozev::Events::RuvovActionOf<AppLifeCycleResumeState>;

// A camera whose event mask the touch block cleared, with the mask it had.
struct ZoltCameraEventMask
{
    int32_t mask = 0;
    Ref<DivivUvozev::Camera> camera;
};
// The collector follows the camera of a kept mask.
inline void VisitNativeMember(ZoltCameraEventMask& entry, const ScriptRuntime::SlotVisitor& visit)
{
    ScriptRuntime::VisitNativeMember(entry.camera, visit);
}

class ZoltEventSystem : public ZoltSingleton<ZoltEventSystem>
{
public:
    template <class D>
    using Event = DivivUvozev::ScriptEvent<D>;
    // A direct-call handler: takes the call's text.
    using NativeHandler = ZoltTextNotice;

    // IZoltAnalytics for the two location events; null until handed over.
    Ref<System::Object> _analytics;
    // The touch block's cleared cameras, in the order it cleared them.
    std::vector<ZoltCameraEventMask> _cameraEventMasks;
    std::vector<Ref<DivivUvozev::CanvasGroup>> _addedCanvasGroupsComponenets;
    std::vector<Ref<DivivUvozev::CanvasGroup>> _existedCanvasGroupsComponenets;
    bool rwClosed = false;
    bool rwGotResult = false;
    bool rewardedResult = false;
    bool rwDidShow = false;

    Event<ZoltResumeNotice> onResumeEvent;
    Event<ZoltNotice> onConfigurationReady;
    Event<ZoltNotice> onZoltReady;
    Event<ZoltClipNotice> onPlaySoundEvent;
    Event<ZoltNotice> onStartAnimationEndedEvent;
    Event<ZoltNotice> onBannerShownEvent;
    Event<ZoltNotice> onBannerFailedEvent;
    Event<ZoltNotice> onBannerConfigurationUpdateEvent;
    Event<ZoltNotice> onBannerWillDisplayEvent;
    Event<ZoltNotice> onBannerCloseEvent;
    Event<ZoltNotice> onBannerHiddenEvent;
    Event<ZoltTextNotice> onLocationLoadedEvent;
    Event<ZoltTwoTextNotice> onLocationFailedEvent;
    Event<ZoltTextNotice> onShownEvent;
    Event<ZoltTextNotice> onClosedEvent;
    Event<ZoltNotice> onConfigurationLoadedEvent;
    Event<ZoltNotice> onRewardedAdIsReadyEvent;
    Event<ZoltNotice> onRewardedAdIsNotReadyEvent;
    Event<ZoltNotice> onRewardedAdWillShowEvent;
    Event<ZoltBoolNotice> onRewardedAdDidClosedWithResultEvent;
    Event<ZoltNotice> onYouTubeLoad;
    Event<ZoltNotice> onYouTubeClose;
    Event<ZoltNotice> onYouTubeError;
    Event<ZoltImageNotice> onYouTubeImageDownload;

    void SetAnalyticsDelegate(Ref<System::Object> analytics) { _analytics = std::move(analytics); }
    Ref<System::String> Name();
    void Init() {}
    void LocationMgrStart() {}

    // --- Direct calls -----------------------------------------------------
    // Hands the native side the direct-call callback (which at once delivers
    // the life-cycle notices it kept), then registers the three handlers.
    static void RegisterNativeCallbacksAfterZoltInitialization();
    // A handler runs once per direct call of the method, however often it is
    // registered. Unregistering leaves an emptied list in place.
    static void RegisterNativeCallback(Ref<System::String> method, Ref<NativeHandler> handler);
    static void UnregisterNativeCallback(Ref<System::String> method, Ref<NativeHandler> handler);
    // The direct-call callback: runs the method's handlers at once. A thread
    // the runtime does not know is attached for the call; a handler's
    // exception ends the call's dispatch and is logged here, so it never
    // reaches the native caller.
    static void ZoltEventCallbackFromNative(const char* method, const char* param);
    static void RewardedAdsSynchroniusCallBacksRegistration();
    static void OnRewardedAdWillShowStaticCallback(Ref<System::String> text);
    static void applicationWillResignActiveStaticCallback(Ref<System::String> text);
    static void applicationDidEnterBackgroundStaticCallback(Ref<System::String> text);

    // --- Life cycle -------------------------------------------------------
    void onPaused();
    void onResumed();
    void onStop();
    void OnResumeEvent(AppLifeCycleResumeState state);
    void willFinishLaunchingWithOptions();
    void didFinishLaunchingWithOptions();
    void applicationDidFinishLaunching();
    void applicationWillResignActive();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
    void applicationDidBecomeActive();
    void OnNativeAndroidStart();
    void OnNativeAndroidStop();
    void OnNativeAndroidDestroy();
    void OnNativeAndroidBackPressed();
    void OnNativeAndroidResume();
    // A pause of 5 s or more starts the location timing again at the resume.
    void OnApplicationPause(bool paused);
    static constexpr float kLongPauseSeconds = 5.0f;

    // --- Messages of the native services ----------------------------------
    void OnConfigurationReady();
    void OnZOLTReady();
    // Raises onPlaySoundEvent with the sound at that file path: at once when
    // it is the cached one, else once it has loaded (nothing if it does not).
    void onPlaySound(Ref<System::String> path);
    void onStartAnimationEnded();
    void onBannerShown();
    void onBannerFailed();
    void onBannerConfigurationUpdate();
    void onBannerWillDisplay();
    void onBannerClose();
    void onBannerHidden();
    void OnLocationLoaded(Ref<System::String> location);
    void OnLocationFailed(Ref<System::String> json);
    // A shown SDK screen blocks the cameras' mouse events and the canvases'
    // interaction until it closes.
    void OnShown(Ref<System::String> location);
    void OnClosed(Ref<System::String> location);
    void OnConfigurationLoaded();
    void OnRewardedAdIsReady();
    void OnRewardedAdIsNotReady();
    // The result is raised once per video, on the later of the close and
    // the reward decision.
    void OnRewardedAdWillShow();
    void OnRewardedAdShouldReward();
    void OnRewardedAdShouldNotReward();
    void OnRewardedAdDidClose();
    void OnRewardedAdDidCloseWithResult();
    void OnYouTubeLoad();
    void OnYouTubeClose();
    void OnYouTubeError();
    void OnYouTubeImageDownload(Ref<System::String> json);

    void BlockTouches();
    void UnblockTouches();

    // Static state kept across instances: the cached shelf sound, the two
    // times (real seconds since start-up) and the direct-call handlers.
    static Ref<System::String> _appShelfAudioClipSourcePath;
    static Ref<DivivUvozev::AudioClip> _ac;
    static float _resumeTime;
    static float _pausedTime;

    static void ResetStatics();
    static std::span<ZoltNativeSlot* const> NativeCalls();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZoltEventSystem>& b);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Ref<System::Collections::IEnumerator> LoadShelfSound(Ref<System::String> path);
    // The location analytics event and the restart of the timing.
    void LogLocationTiming(const char* eventName, Ref<System::String> key);
    void LogLocationDebugLine(const char* method, const std::string& parameter);
    static void LogLifeCycle(const char* method);
    static void DescribeMessageMethods(ScriptRuntime::ClassBuilder<ZoltEventSystem>& b);
};
} // namespace Brenvik::Plugins::ZOLT
