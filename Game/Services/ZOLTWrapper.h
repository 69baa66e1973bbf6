#pragma once
// ZOLTWrapper: the game's one way to the services SDK. Set-up starts the
// SDK's script side and keeps the facades the game needs; the SDK's
// listener events become a few game-facing events and flags. It decides
// whether an interstitial may show (a gap on the game clock, then the
// network) and shows it, shows rewarded videos and the shelf, hands out a
// copy of the level data's "Info", forwards analytics events, and counts
// sessions and play time in the preferences.
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "Game/Kit/ZQUSingleton.h"
#include "ScriptAPI/Core/Assets.h"
#include "ScriptAPI/Events/RuvovAction.h"
#include "Sdk/Scripts/AppLifeCycleResumeState.h"
#include "Sdk/Scripts/IZoltAnalytics.h"
#include "Sdk/Scripts/PropertyListReader.h"

class ZOLTWrapper : public ZQUSingleton<ZOLTWrapper>
{
public:
    using EventParameters = Brenvik::Plugins::ZOLT::EventParameters;
    using Notice = DivivUvozev::Events::RuvovAction;
    using ResultNotice = DivivUvozev::Events::RuvovActionOf<bool>;
    template <class D>
    using Event = DivivUvozev::ScriptEvent<D>;

    // The minimum game-clock time between interstitials: 0.3 s after set-up,
    // 60 s from the first shown one on.
    class InterstitalTimeGap
    {
    public:
        static constexpr float DEFAULT_GAP = 0.3f;
        static constexpr float kShownGap = 60.0f;
        explicit InterstitalTimeGap(float gap) : _interstitalGap(gap), _lastInterstitialTime(-gap) {}
        bool CanShow() const;
        void OnInterstitialShown();
        float _interstitalGap;
        float _lastInterstitialTime;
    };
    // Mutes and pauses the game's audio while an SDK screen covers the game.
    // Pauses nest: the volume saved by the first comes back at the last unpause.
    class ZOLTHelper
    {
    public:
        static void PauseGameAudio();
        static void UnPauseGameAudio();
        static inline float _prevAudio = 0;
        static inline int _pauses = 0;
    };

    static constexpr const char* MORE_APPS_LOCATION = "moreApps";
    static constexpr const char* INTERSTITIAL_LOCATION = "interstitial";
    static constexpr const char* SESSION_START = "sessionStart";
    static constexpr const char* kDefaultAppsFlyerDevKey = "Qw7LpRt2ZxNk4VbHe9JsGm";
    static constexpr int32_t kSessionTimeSeconds = 300;
    static constexpr int32_t kRestartTimeSeconds = 3600;

    // The SDK's facades, each a script object implementing its interface
    // (an object without it counts as none).
    Ref<System::Object> appLifeCycleMgr;
    Ref<System::Object> appShelf;
    Ref<System::Object> locationMgrService;
    Ref<System::Object> gldService;
    Ref<System::Object> rewardedAdsService;
    Ref<System::Object> appsFlyerService;
    Ref<System::Object> zoltAnalytics;
    std::shared_ptr<InterstitalTimeGap> _interstitialGapManager;
    // The attribution service's developer key and the product's store identifier.
    Ref<System::String> appsFlyerDevKey = System::String::New(kDefaultAppsFlyerDevKey);
    Ref<System::String> appStoreId = System::String::Empty();
    bool isReadyEventCalled = false;
    bool isZoltSetupDone = false;
    // Scenes in which a session-start location that loads is shown at once.
    std::set<std::string> allowedCBScenes;

    static inline bool IsInterstitialOpen = false;
    static inline bool IsMoreAppsReady = false;
    static inline bool isLocationInterstitialReady = false;
    static inline bool isSessionStartReady = false;
    static inline bool isSessionStartFailed = false;
    // Real seconds since start-up when play time last started counting.
    static inline float currentGameStartTime = 0;
    static inline bool ShowingChartBoost = false;
    static inline bool AdPlaying = false;

    static inline Event<Notice> zoltReadyEvent;
    static inline Event<Notice> rewardedAdIsReadyEvent;
    static inline Event<Notice> rewardedAdIsNotReadyEvent;
    static inline Event<Notice> rewardedAdWillShowEvent;
    static inline Event<ResultNotice> onRewardedAdDidCloseWithResult;
    static inline Event<Notice> onInterstitialDisplayedEvent;
    static inline Event<Notice> onInterstitialClosedEvent;
    static inline Event<Notice> onInterstitialFailedEvent;

    // The set-up at once; the engine's Start runs it again a frame later.
    void Init();
    void Start();
    bool IsReady() const { return isZoltSetupDone && isReadyEventCalled; }

    static int32_t SessionNumber();
    static void set_SessionNumber(int32_t value);
    static int32_t AccumulatedPlayTime();
    static void set_AccumulatedPlayTime(int32_t value);
    void OnApplicationPause(bool paused);

    // Before set-up, or after a refused one, these answer false with one error line.
    static bool ShowInterstitial(Ref<System::String> location);
    static bool CanShowInterstital(Ref<System::String> location);
    bool ShowRewardedAd();
    bool IsRewardedAdReady();
    bool IsRewardedAdPlaying();
    static bool IsAppShelfLocationReady(Ref<System::String> location);
    static bool ShowAppShelf();
    // A new dictionary each call; null (with "GLD service is NULL!") without
    // the service, empty (with an error line) without an "Info".
    static Ref<Brenvik::Plugins::ZOLT::PropertyListDictionary> GetGLDInfo();

    // A null analytics facade raises the null-reference error to the caller.
    static void LogEvent(Ref<System::String> name, Ref<EventParameters> parameters, bool timed);
    static void LogEventEnd(Ref<System::String> name, Ref<EventParameters> parameters);
    // An event of one parameter, its texts UTF-8.
    static void LogOneEntryEvent(std::string_view name, std::string_view key, std::string_view value, bool timed);
    static void AppIsReady();

    // Attribution: the plug-in is given the developer key and the store
    // identifier, told of the launch and asked for the conversion data.
    void ReportAppsFlyer();
    void ReportAppsFlyerAndDeltaDNA() { ReportAppsFlyer(); }
    // The attribution plug-in delivers the install's conversion data here,
    // as JSON text; it goes on to the DeltaDNA catalogue.
    void handleConversionData(Ref<System::String> json);
    void SendAppsFlyerSessionStart();

    // The listener handlers, public so that the SDK's events reach them.
    void OnZoltReadEventFired();
    void HandleonConfigurationReady();
    void OnConfigurationLoaded();
    void HandleonResumeEvent(Brenvik::Plugins::ZOLT::AppLifeCycleResumeState state);
    void OnLocationLoaded(Ref<System::String> location);
    void OnLocationFailed(Ref<System::String> location, Ref<System::String> zoltError);
    void OnInterstitialShown(Ref<System::String> location);
    void OnInterstitialClosed(Ref<System::String> location);
    void ShowChartboostIfReady(Ref<System::String> location);
    void rewardedAdIsReady() { rewardedAdIsReadyEvent.Invoke(); }
    void rewardedAdIsNotReady() { rewardedAdIsNotReadyEvent.Invoke(); }
    void rewardedAdWillShow() { rewardedAdWillShowEvent.Invoke(); }
    void rewardedAdDidClose(bool result);
    void PlayAppShelfXButton(Ref<DivivUvozev::AudioClip> clip);

    static void ResetStatics();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZOLTWrapper>& b);

protected:
    void Awake() override;
    // Leaves the SDK manager's resume event, which outlives this component.
    void OnDestroy() override;

private:
    void Setup();
    bool m_SetupRefused = false;
    void RaiseReadyIfReady();
    static Brenvik::Plugins::ZOLT::IZoltAnalytics& Analytics();
};
