#pragma once
// ZOLTWrapperExample: the SDK's own example of a game-side wrapper. It
// starts the SDK when it wakes, logs every event of the event system (in a
// debug build), keeps the loaded locations and the rewarded video's state,
// and raises playMusicEvent so a game can stop its music while an SDK
// screen shows and resume it afterwards.
#include <string>
#include <vector>

#include "Sdk/Scripts/IZoltGameLevelData.h"
#include "Sdk/Scripts/IZoltServiceManager.h"
#include "Sdk/Scripts/ZoltEventSystem.h"
#include "Sdk/Scripts/ZoltSingleton.h"

class ZOLTWrapperExample : public Brenvik::Plugins::ZOLT::ZoltSingleton<ZOLTWrapperExample>
{
public:
    using BoolNotice = Brenvik::Plugins::ZOLT::ZoltBoolNotice;
    using String = Ref<System::String>;

    Brenvik::Plugins::ZOLT::InterfaceRef<Brenvik::Plugins::ZOLT::IZoltServiceManager> _sm;
    Brenvik::Plugins::ZOLT::InterfaceRef<Brenvik::Plugins::ZOLT::IZoltGameLevelData> _gldController;
    bool _zoltAlreadyStarted = false;
    std::vector<std::string> _loadedLocations;
    std::string _rewardedAdStatus;
    std::string _isRewarded;
    bool _locationReady = false;
    std::string _wantedLocation;
    bool zoltReady = false;
    std::string _zoltStartedWithConfig;
    DivivUvozev::ScriptEvent<BoolNotice> playMusicEvent;

    bool StartZolt();
    void ShowLocation(String location);
    bool IsBannersReady();
    bool IsRewardedAdReady();
    void ShowRewardedAd();
    void OnRewardedAdClosed(bool rewarded);
    bool IsGLDEnabled();
    Ref<Brenvik::Plugins::ZOLT::PropertyListDictionary> ReadGld(String gldName);
    bool OnBackPressed();
    void AndroidBackButtonPressed() { OnBackPressed(); }
    bool ZoltAlreadyStarted() const { return _zoltAlreadyStarted; }
    String ZoltStartedWithConfig() const { return System::String::New(_zoltStartedWithConfig); }
    void Init() {}
    void Update() {}
    // Writes msg to the log only in a debug build.
    static void DebugLog(const std::string& msg);

    // The event system's handlers, in subscription order.
    void OnLocationLoaded(String location);
    void OnLocationFailed(String location, String error);
    void OnShown(String location);
    void OnClosed(String location);
    void OnConfigurationLoaded();
    void appShelfOnPlaySound(Ref<DivivUvozev::AudioClip> clip);
    void appShelfOnStartAnimationEnded();
    void adWillShow();
    void adDidClose(bool rewarded);
    void adIsNotReady();
    void adIsReady();
    void OnSplashConfigurationLoaded();
    void OnZoltReady();
    void youTubeOnLoad();
    void youtYubeOnError();
    void youtYubeOnClose();
    void youtYubeOnImageDownload(String source, String destination, bool success);
    void onBannerConfigurationUpdateEvent();
    void onBannerFailedEvent();
    void onBannerShownEvent();
    void onBannerCloseEvent();
    void onBannerWillDisplayEvent();
    void onZoltResume(Brenvik::Plugins::ZOLT::AppLifeCycleResumeState state);
    void adShouldReward();
    void adShouldNotReward();
    void playBgMusic(bool) {}

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZOLTWrapperExample>& b);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Calls visit.template operator()<handler>(event) for each of the 23
    // subscriptions, in order.
    template <class Visit>
    void ForEachListener(Visit&& visit);
    void RegisterListners();
    void UnregisterListners();
};
