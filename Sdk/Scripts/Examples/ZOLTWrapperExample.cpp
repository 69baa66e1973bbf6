/*
 * Puts one component between a game and the SDK: calls go out through the service manager in _sm,
 * and answers come back as events of ZoltEventSystem. Awake takes the manager, subscribes the
 * handlers and only then starts the SDK; OnDestroy undoes this. The handlers keep small pieces of
 * state, such as loaded locations and the rewarded ad's status, and write to the log in debug
 * builds. Music is steered through playMusicEvent, which sends false before something is shown and
 * true once it closes or fails to show.
 */
#include "Sdk/Scripts/Examples/ZOLTWrapperExample.h"

#include <algorithm>

#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/Debug.h"
#include "Sdk/Scripts/Examples/ExampleLog.h"
#include "Sdk/Scripts/ZOLTMgr.h"
#include "Sdk/Scripts/ZoltListenerSubscription.h"
#include "Sdk/Scripts/ZoltRewardedAdsListnerService.h"

using namespace Brenvik::Plugins::ZOLT;
using namespace Brenvik::Plugins::ZOLT::Examples;

// The one table of handler and event pairs, walked by both registering and unregistering, so a
// pair added here is also removed on destruction. The handler travels as a template argument and
// the event as a pointer to member, which is why visit is called through its templated operator().
template <class Visit>
void ZOLTWrapperExample::ForEachListener(Visit&& visit)
{
    using W = ZOLTWrapperExample;
    using E = ZoltEventSystem;
    visit.template operator()<&W::OnLocationLoaded>(&E::onLocationLoadedEvent);
    visit.template operator()<&W::OnLocationFailed>(&E::onLocationFailedEvent);
    visit.template operator()<&W::OnShown>(&E::onShownEvent);
    visit.template operator()<&W::OnClosed>(&E::onClosedEvent);
    visit.template operator()<&W::OnConfigurationLoaded>(&E::onConfigurationLoadedEvent);
    visit.template operator()<&W::appShelfOnPlaySound>(&E::onPlaySoundEvent);
    visit.template operator()<&W::appShelfOnStartAnimationEnded>(&E::onStartAnimationEndedEvent);
    visit.template operator()<&W::adWillShow>(&E::onRewardedAdWillShowEvent);
    // The close carries the reward result as a bool. adShouldReward and adShouldNotReward have no
    // row because adDidClose calls one of them itself.
    visit.template operator()<&W::adDidClose>(&E::onRewardedAdDidClosedWithResultEvent);
    visit.template operator()<&W::adIsNotReady>(&E::onRewardedAdIsNotReadyEvent);
    visit.template operator()<&W::adIsReady>(&E::onRewardedAdIsReadyEvent);
    visit.template operator()<&W::OnSplashConfigurationLoaded>(&E::onConfigurationReady);
    // This pair may already be gone when the table is walked for removal, since OnZoltReady
    // unsubscribes itself.
    visit.template operator()<&W::OnZoltReady>(&E::onZoltReady);
    visit.template operator()<&W::youTubeOnLoad>(&E::onYouTubeLoad);
    visit.template operator()<&W::youtYubeOnError>(&E::onYouTubeError);
    visit.template operator()<&W::youtYubeOnClose>(&E::onYouTubeClose);
    visit.template operator()<&W::youtYubeOnImageDownload>(&E::onYouTubeImageDownload);
    visit.template operator()<&W::onBannerConfigurationUpdateEvent>(&E::onBannerConfigurationUpdateEvent);
    visit.template operator()<&W::onBannerFailedEvent>(&E::onBannerFailedEvent);
    visit.template operator()<&W::onBannerShownEvent>(&E::onBannerShownEvent);
    visit.template operator()<&W::onBannerCloseEvent>(&E::onBannerCloseEvent);
    visit.template operator()<&W::onBannerWillDisplayEvent>(&E::onBannerWillDisplayEvent);
    visit.template operator()<&W::onZoltResume>(&E::onResumeEvent);
}

void ZOLTWrapperExample::RegisterListners()
{
    ExampleLog(ExampleText(gameObject()->name()) + " RegisterListners");
    // D is deduced from the event's delegate type, so one lambda serves events with different
    // parameters.
    ForEachListener([this]<auto Handler, class D>(DivivUvozev::ScriptEvent<D> ZoltEventSystem::*event) {
        ZoltSubscribe<Handler>(event, this);
    });
}

void ZOLTWrapperExample::UnregisterListners()
{
    ExampleLog(ExampleText(gameObject()->name()) + " UnregisterListners");
    // Needs the same handlers and the same target as the registration for the removals to match.
    ForEachListener([this]<auto Handler, class D>(DivivUvozev::ScriptEvent<D> ZoltEventSystem::*event) {
        ZoltUnsubscribe<Handler>(event, this);
    });
}

// The order matters: _sm must be set before StartZolt uses it, and the listeners must be in place
// before the set-up so that events raised during it are heard.
void ZOLTWrapperExample::Awake()
{
    ZoltSingleton<ZOLTWrapperExample>::Awake();
    _sm = InterfaceRef<IZoltServiceManager>(Ref<System::Object>(ZOLTMgr::Instance()));
    playMusicEvent += BoolNotice::New<&ZOLTWrapperExample::playBgMusic>(Ref<System::Object>(this));
    RegisterListners();
    ExampleLog("ZOLTWrpper started !");
    StartZolt();
}

void ZOLTWrapperExample::OnDestroy()
{
    // A newly made delegate removes the one added in Awake because delegates compare by target and
    // method, not by identity.
    playMusicEvent -= BoolNotice::New<&ZOLTWrapperExample::playBgMusic>(Ref<System::Object>(this));
    // Runs while the wrapper's object still exists, as its name goes into the log. The event
    // system may already have been destroyed by then.
    UnregisterListners();
    _sm = {};  // the manager reaches back to this wrapper through its events
    ZoltSingleton<ZOLTWrapperExample>::OnDestroy();
}

// Starts the SDK with two null arguments and returns the manager's answer. Awake ignores that
// answer, so a failure shows there only as the logged error.
bool ZOLTWrapperExample::StartZolt()
{
    // Set before the call and left set on failure: the flag says that a start was attempted, not
    // that it succeeded.
    _zoltAlreadyStarted = true;
    const bool started = _sm->Setup(nullptr, nullptr);
    if (!started)
        ExampleLogError("_sm.Setup failed to start !!!");
    return started;
}

// Turns the music off and asks for the location. If it shows, the music stays off until OnClosed;
// with any other status it comes back at once, so listeners hear false, true. Without a location
// service no music event is sent.
void ZOLTWrapperExample::ShowLocation(String location)
{
    InterfaceRef<IZoltLocationManagerService> locations = _sm->GetLocationManagerService();
    if (!locations)
    {
        ExampleLogError("LocationMGr not initialized !");
        return;
    }
    // Sent before Show, so a close event raised inside that call would still have the last word
    // with its true.
    playMusicEvent.Invoke(false);
    if (locations->Show(location) != LocationMgrStatus::LMS_READY)
        playMusicEvent.Invoke(true);
}

// Tells only that the manager hands out a banners service, not that a banner is loaded.
bool ZOLTWrapperExample::IsBannersReady() { return static_cast<bool>(_sm->GetBannersService()); }

bool ZOLTWrapperExample::IsRewardedAdReady()
{
    InterfaceRef<IZoltRewardedAds> rewarded = _sm->GetRewardedAdsService();
    // A missing service gives false without IsAdReady being called.
    return rewarded && rewarded->IsAdReady();
}

// Shows a rewarded ad and reports its result once. The early returns come before the subscription,
// so a missing service or an ad that is not ready leaves nothing to undo.
void ZOLTWrapperExample::ShowRewardedAd()
{
    InterfaceRef<IZoltRewardedAds> rewarded = _sm->GetRewardedAdsService();
    if (!rewarded)
    {
        ExampleLog("RewardedAd service  not initiated !");
        return;
    }
    if (!rewarded->IsAdReady())
    {
        ExampleLog("RewardedAd not ready !");
        return;
    }
    Ref<ZoltRewardedAdsListnerService> listener = ZoltRewardedAdsListnerService::InstanceOrRaise();
    const Ref<BoolNotice> closed = BoolNotice::New<&ZOLTWrapperExample::OnRewardedAdClosed>(Ref<System::Object>(this));
    // Added before ShowAd, so that even a close raised during the call finds the handler.
    listener->adDidClosedWithResultEvent += closed;
    if (!rewarded->ShowAd())
    {
        ExampleLog("RewardedAd failed to show !");
        // Without this, a refused show would leave its handler behind, and the close of the next
        // successful one would be reported twice.
        listener->adDidClosedWithResultEvent -= closed;
    }
}

void ZOLTWrapperExample::OnRewardedAdClosed(bool rewarded)
{
    // Removes itself before reporting, so each subscription made by ShowRewardedAd yields one
    // report. The wrapper's adDidClose is a separate, lasting subscription and still hears later
    // closes.
    ZoltRewardedAdsListnerService::InstanceOrRaise()->adDidClosedWithResultEvent -=
        BoolNotice::New<&ZOLTWrapperExample::OnRewardedAdClosed>(Ref<System::Object>(this));
    ExampleLog(rewarded ? "Rewarded !" : "Not Rewarded");
}

// Fetches the service on first need and keeps it. An empty answer is not remembered as final: the
// next call asks the manager again, so a service that appears later is picked up.
bool ZOLTWrapperExample::IsGLDEnabled()
{
    if (!_gldController)
        _gldController = _sm->GetGameLevelDataService();
    return static_cast<bool>(_gldController);
}

// Returns the named data after logging it, or null if either the service or the data is missing;
// the error line tells which.
Ref<PropertyListDictionary> ZOLTWrapperExample::ReadGld(String gldName)
{
    // More than a test: this call fills _gldController, which is used below.
    if (!IsGLDEnabled())
    {
        ExampleLogError("GLD implementation is null.");
        return nullptr;
    }
    Ref<PropertyListDictionary> contents = _gldController->GetData(gldName);
    if (contents == nullptr)
    {
        ExampleLogError("GLD plist is null.");
        return nullptr;
    }
    LogGldContents(contents);
    return contents;
}

bool ZOLTWrapperExample::OnBackPressed() { return _sm->OnBackPressed(); }

// The handlers' log, silent in a release build. Only the writing is skipped: the caller has
// already built the string, and any state change in the handler happens regardless.
void ZOLTWrapperExample::DebugLog(const std::string& msg)
{
    if (DivivUvozev::Debug::isDebugBuild())
        ExampleLog(msg);
}

void ZOLTWrapperExample::OnLocationLoaded(String location)
{
    const std::string name = ExampleText(location);
    // A location may load repeatedly, but its name is kept once, so loading "moreApps" twice
    // leaves one entry.
    if (std::find(_loadedLocations.begin(), _loadedLocations.end(), name) == _loadedLocations.end())
        _loadedLocations.push_back(name);
    // Tested outside the duplicate check, so a repeated load of the wanted location also sets the
    // flag.
    if (name == _wantedLocation)
        _locationReady = true;
    DebugLog("Location loaded " + name);
}

void ZOLTWrapperExample::OnLocationFailed(String location, String error)
{
    const std::string name = ExampleText(location);
    // remove moves the kept names forward and erase cuts off the rest; a name that was never
    // loaded leaves the list as it was.
    _loadedLocations.erase(std::remove(_loadedLocations.begin(), _loadedLocations.end(), name), _loadedLocations.end());
    DebugLog("Location failed  " + name + ", error:" + ExampleText(error));
}

void ZOLTWrapperExample::OnShown(String location) { DebugLog("Location shown " + ExampleText(location)); }

// Resumes the music for any location, without comparing its name with the one last asked for in
// ShowLocation.
void ZOLTWrapperExample::OnClosed(String location)
{
    playMusicEvent.Invoke(true);
    DebugLog("Location closed " + ExampleText(location));
}

void ZOLTWrapperExample::OnConfigurationLoaded() { DebugLog("location configuration loaded "); }

void ZOLTWrapperExample::appShelfOnPlaySound(Ref<DivivUvozev::AudioClip> clip)
{
    DebugLog("appShelfOnPlaySound");
    // Played at the world's origin, not at the position of the wrapper's object.
    DivivUvozev::AudioSource::PlayClipAtPoint(clip, DivivUvozev::Vector3::zero());
}

void ZOLTWrapperExample::appShelfOnStartAnimationEnded() { DebugLog("appShelfOnStartAnimationEnded"); }

void ZOLTWrapperExample::adWillShow()
{
    _rewardedAdStatus = "Will Show";
    DebugLog("DemoRewardedAds::adWillShow !");
    // The matching true comes from adDidClose.
    playMusicEvent.Invoke(false);
}

void ZOLTWrapperExample::adShouldReward()
{
    _isRewarded = "Rewarded";
    // Cleared only briefly when called from adDidClose, which then writes "Closed".
    _rewardedAdStatus.clear();
    DebugLog("DemoRewardedAds::adShouldReward !");
}

void ZOLTWrapperExample::adShouldNotReward()
{
    _isRewarded = "Not Rewarded";
    _rewardedAdStatus.clear();
    DebugLog("DemoRewardedAds::adShouldNotReward !");
}

// Settles the reward first and the status second, because both reward methods clear the status.
// With true, _isRewarded becomes "Rewarded" and _rewardedAdStatus goes from empty to "Closed"; in
// the other order it would end up empty.
void ZOLTWrapperExample::adDidClose(bool rewarded)
{
    if (rewarded)
        adShouldReward();
    else
        adShouldNotReward();
    _rewardedAdStatus = "Closed";
    DebugLog("DemoRewardedAds::adDidClose !");
    playMusicEvent.Invoke(true);
}

void ZOLTWrapperExample::adIsNotReady()
{
    _rewardedAdStatus = "Not Ready";
    DebugLog("DemoRewardedAds::adIsNotReady !");
}

// Records the status as text only; ShowRewardedAd does not read it but asks the service again.
void ZOLTWrapperExample::adIsReady()
{
    _rewardedAdStatus = "Ready";
    DebugLog("DemoRewardedAds::adIsReady !");
}

void ZOLTWrapperExample::OnSplashConfigurationLoaded() { DebugLog("DemoAll::OnSplashConfigurationLoaded !"); }

void ZOLTWrapperExample::OnZoltReady()
{
    _zoltAlreadyStarted = true;
    DebugLog("zoltReady !");
    // Drops its own subscription on the first event, so a later ready event is not handled a
    // second time.
    ZoltUnsubscribe<&ZOLTWrapperExample::OnZoltReady>(&ZoltEventSystem::onZoltReady, this);
    zoltReady = true;
}

void ZOLTWrapperExample::youTubeOnLoad() { DebugLog("YouTube : OnLoad "); }
void ZOLTWrapperExample::youtYubeOnError() { DebugLog("YouTube : OnError "); }
void ZOLTWrapperExample::youtYubeOnClose() { DebugLog("YouTube : OnClose "); }

void ZOLTWrapperExample::youtYubeOnImageDownload(String source, String destination, bool success)
{
    // The flag is written as the words True or False, where appending a bool directly would add a
    // character code.
    DebugLog("YouTube : OnImageDownload srcPath:" + ExampleText(source) + ", dstPath:" + ExampleText(destination) +
             ",success:" + (success ? "True" : "False"));
}

void ZOLTWrapperExample::onBannerConfigurationUpdateEvent() { DebugLog("onBannerConfigurationUpdateEvent"); }
void ZOLTWrapperExample::onBannerFailedEvent() { DebugLog("onBannerFailedEvent"); }
void ZOLTWrapperExample::onBannerShownEvent() { DebugLog("onBannerShownEvent"); }
void ZOLTWrapperExample::onBannerCloseEvent() { DebugLog("onBannerCloseEvent"); }
void ZOLTWrapperExample::onBannerWillDisplayEvent() { DebugLog("onBannerWillDisplayEvent"); }

void ZOLTWrapperExample::onZoltResume(AppLifeCycleResumeState state)
{
    DebugLog("zolt resumed with state: " + std::string(AppLifeCycleResumeStateName(state)));
    // Called for every resume state and in release builds too, since only the log line depends on
    // the build.
    _sm->AppIsReady();
}

void ZOLTWrapperExample::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZOLTWrapperExample>& b)
{
    using W = ZOLTWrapperExample;
    // For state that lives only at run time: hidden from other classes and left out of
    // serialization. zoltReady is also not serialized, but public.
    const uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("", "ZOLTWrapperExample")
        .Base<ZoltSingleton<ZOLTWrapperExample>>()
        .NativeMembers<&W::_sm, &W::_gldController>()
        .Field("_zoltAlreadyStarted", &W::_zoltAlreadyStarted, kept)
        .Field("_locationReady", &W::_locationReady, kept)
        .Field("zoltReady", &W::zoltReady, ScriptRuntime::kFieldPublic | ScriptRuntime::kFieldNotSerialized)
        .Field("playMusicEvent", &W::playMusicEvent, DivivUvozev::kEventField)
        .Method<&W::StartZolt>("StartZolt")
        .Method<&W::ShowLocation>("ShowLocation")
        .Method<&W::IsBannersReady>("IsBannersReady")
        .Method<&W::IsRewardedAdReady>("IsRewardedAdReady")
        .Method<&W::ShowRewardedAd>("ShowRewardedAd")
        .Method<&W::OnRewardedAdClosed>("OnRewardedAdClosed")
        .Method<&W::IsGLDEnabled>("IsGLDEnabled")
        .Method<&W::ReadGld>("ReadGld")
        .Method<&W::OnBackPressed>("OnBackPressed")
        .Method<&W::AndroidBackButtonPressed>("AndroidBackButtonPressed")
        .Method<&W::ZoltAlreadyStarted>("get_ZoltAlreadyStarted")
        .Method<&W::ZoltStartedWithConfig>("get_ZoltStartedWithConfig")
        .Method<&W::Init>("Init")
        .Method<&W::Update>("Update")
        .Method<&W::OnLocationLoaded>("OnLocationLoaded")
        .Method<&W::OnLocationFailed>("OnLocationFailed")
        .Method<&W::OnShown>("OnShown")
        .Method<&W::OnClosed>("OnClosed")
        .Method<&W::OnConfigurationLoaded>("OnConfigurationLoaded")
        .Method<&W::appShelfOnPlaySound>("appShelfOnPlaySound")
        .Method<&W::appShelfOnStartAnimationEnded>("appShelfOnStartAnimationEnded")
        .Method<&W::adWillShow>("adWillShow")
        .Method<&W::adDidClose>("adDidClose")
        .Method<&W::adIsNotReady>("adIsNotReady")
        .Method<&W::adIsReady>("adIsReady")
        .Method<&W::adShouldReward>("adShouldReward")
        .Method<&W::adShouldNotReward>("adShouldNotReward")
        .Method<&W::OnSplashConfigurationLoaded>("OnSplashConfigurationLoaded")
        .Method<&W::OnZoltReady>("OnZoltReady")
        .Method<&W::youTubeOnLoad>("youTubeOnLoad")
        .Method<&W::youtYubeOnError>("youtYubeOnError")
        .Method<&W::youtYubeOnClose>("youtYubeOnClose")
        .Method<&W::youtYubeOnImageDownload>("youtYubeOnImageDownload")
        .Method<&W::onBannerConfigurationUpdateEvent>("onBannerConfigurationUpdateEvent")
        .Method<&W::onBannerFailedEvent>("onBannerFailedEvent")
        .Method<&W::onBannerShownEvent>("onBannerShownEvent")
        .Method<&W::onBannerCloseEvent>("onBannerCloseEvent")
        .Method<&W::onBannerWillDisplayEvent>("onBannerWillDisplayEvent")
        .Method<&W::onZoltResume>("onZoltResume")
        .Method<&W::playBgMusic>("playBgMusic");
}
