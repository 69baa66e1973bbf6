/*
 * Sits between the game and the services SDK: it starts the SDK, keeps its service objects, and
 * turns its notices into static flags and events that the game reads. Awake subscribes the
 * handlers, Setup then fetches the services from the manager, and the ready event goes out once
 * IsReady holds. Interstitials and rewarded videos share one counted audio pause, taken when an ad
 * is shown and given back by its close handler. Interstitials are also held back by a time gap and
 * by a connection check. Play time and session counts live in PlayerPrefs, so they carry over
 * between runs.
 */
#include "Game/Services/ZOLTWrapper.h"

#include <cmath>

#include "Game/Classroom/GameController.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Screens/InternetVerifier.h"
#include "Game/Services/AppsFlyer.h"
#include "Game/Services/DeltaDNAHelper.h"
#include "Platform/ScriptRuntime/Boxed.h"
#include "ScriptAPI/Audio/AudioListener.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/PlayerPrefs.h"
#include "ScriptAPI/Core/Time.h"
#include "Sdk/Scripts/IZoltAppsFlyer.h"
#include "Sdk/Scripts/ZOLTMgr.h"
#include "Sdk/Scripts/ZoltAppShelfListnerService.h"
#include "Sdk/Scripts/ZoltInterface.h"
#include "Sdk/Scripts/ZoltLocationListnerService.h"
#include "Sdk/Scripts/ZoltRewardedAdsListnerService.h"
#include "Sdk/Scripts/ZoltStartupListnerService.h"

namespace
{
namespace ZOLT = Brenvik::Plugins::ZOLT;
using ZOLT::InterfaceRef;
using String = System::String;

void Print(const std::string& text) { DivivUvozev::MonoBehaviour::print(String::New(text)); }
void PrintError(const std::string& text) { DivivUvozev::Debug::LogError(String::New(text)); }
// A null string becomes empty text, so the log lines can append any location or error without a
// check of their own.
std::string WrapperText(const Ref<String>& text) { return text.Get() ? text->ToUTF8() : ""; }
// A null location matches no name, so handlers given null change no ready flag.
bool IsLocation(const Ref<String>& location, const char* name) { return location.Get() && location->ToUTF8() == name; }
const char* TrueFalse(bool value) { return value ? "True" : "False"; }

constexpr const char* kNotSetUpLine = "=== ZOLTWrapper: the services SDK is not set up";
// These two keys name values already saved on players' devices. Changing either one would make its
// count start again from 0.
const char* const kSessionNumberKey = "SessionNumber";
const char* const kAccumulatedPlayTimeKey = "AccumulatedPlayTime";

// The wrapper once its set-up has run, else null after one error line.
Ref<ZOLTWrapper> SetUpWrapper()
{
    Ref<ZOLTWrapper> wrapper = ZOLTWrapper::Instance();
    if (wrapper == nullptr || !wrapper->isZoltSetupDone)
    {
        PrintError(kNotSetUpLine);
        return nullptr;
    }
    return wrapper;
}
} // namespace

// --- Gap keeper and audio ------------------------------------------------------

bool ZOLTWrapper::InterstitalTimeGap::CanShow() const
{
    // The comparison is inclusive. With a gap of 60 and the last interstitial at time 100, a call
    // at 159 is refused (59 elapsed) and a call at 160 passes.
    const float elapsed = DivivUvozev::Time::time() - _lastInterstitialTime;
    Print("time since last interstitial: " + ScriptRuntime::ToUTF8(DivivUvozev::ScriptToString(ScriptRuntime::Box(elapsed)).Get()));
    return elapsed >= _interstitalGap;
}

// Restarts the clock and switches to kShownGap, so the gap given at construction only governs the
// time before the first interstitial is shown.
void ZOLTWrapper::InterstitalTimeGap::OnInterstitialShown()
{
    Print("on interstitial shown");
    _interstitalGap = kShownGap;
    _lastInterstitialTime = DivivUvozev::Time::time();
}

// Pauses nest: an interstitial and a rewarded video may both hold the sound off, and _pauses
// counts the holders.
void ZOLTWrapper::ZOLTHelper::PauseGameAudio()
{
    // The volume is saved by the outermost pause only. With the volume at 0.8, the first pause
    // saves 0.8 and sets 0; a second pause that saved again would store that 0, and the sound
    // would come back silent.
    if (_pauses++ == 0)
        _prevAudio = DivivUvozev::AudioListener::volume();
    DivivUvozev::AudioListener::set_pause(true);
    DivivUvozev::AudioListener::set_volume(0);
}

// Gives back one pause; the sound returns with the last. After two pauses at volume 0.8, the first
// call takes the count from 2 to 1 and returns early, and the second takes it to 0 and restores
// 0.8.
void ZOLTWrapper::ZOLTHelper::UnPauseGameAudio()
{
    Print("unpause");
    if (_pauses > 0 && --_pauses > 0)
        return;  // an outer pause still holds
    DivivUvozev::AudioListener::set_pause(false);
    DivivUvozev::AudioListener::set_volume(_prevAudio);
}

// --- Set-up and readiness ------------------------------------------------------

void ZOLTWrapper::Awake()
{
    ZQUSingleton<ZOLTWrapper>::Awake();
    IsMoreAppsReady = false;
    // Play time is measured from here until the first pause; OnApplicationPause moves the mark
    // forward on each return to the app.
    currentGameStartTime = DivivUvozev::Time::realtimeSinceStartup();
    Ref<System::Object> self(this);
    using ZOLT::ZoltNotice;
    using ZOLT::ZoltTextNotice;
    // Subscriptions are made in Awake, while the SDK is only started from Init or Start through
    // Setup, so notices raised during the SDK's start already find their handlers. This also means
    // that a handler can run before Setup has filled the service fields.
    Ref<ZOLT::ZoltStartupListnerService> startup = ZOLT::ZoltStartupListnerService::InstanceOrRaise();
    startup->onZoltReady += ZoltNotice::New<&ZOLTWrapper::OnZoltReadEventFired>(self);
    startup->onConfigurationReady += ZoltNotice::New<&ZOLTWrapper::HandleonConfigurationReady>(self);
    Ref<ZOLT::ZoltLocationListnerService> locations = ZOLT::ZoltLocationListnerService::InstanceOrRaise();
    locations->onLocationLoadedEvent += ZoltTextNotice::New<&ZOLTWrapper::OnLocationLoaded>(self);
    locations->onLocationFailedEvent += ZOLT::ZoltTwoTextNotice::New<&ZOLTWrapper::OnLocationFailed>(self);
    locations->onShownEvent += ZoltTextNotice::New<&ZOLTWrapper::OnInterstitialShown>(self);
    locations->onClosedEvent += ZoltTextNotice::New<&ZOLTWrapper::OnInterstitialClosed>(self);
    locations->onConfigurationLoadedEvent += ZoltNotice::New<&ZOLTWrapper::OnConfigurationLoaded>(self);
    ZOLT::ZOLTMgr::Instance()->add_onResumeEvent(ZOLT::ResumeHandler::New<&ZOLTWrapper::HandleonResumeEvent>(self));
    Ref<ZOLT::ZoltRewardedAdsListnerService> rewarded = ZOLT::ZoltRewardedAdsListnerService::InstanceOrRaise();
    rewarded->adWillShowEvent += ZoltNotice::New<&ZOLTWrapper::rewardedAdWillShow>(self);
    rewarded->adDidClosedWithResultEvent += ZOLT::ZoltBoolNotice::New<&ZOLTWrapper::rewardedAdDidClose>(self);
    rewarded->adIsNotReadyEvent += ZoltNotice::New<&ZOLTWrapper::rewardedAdIsNotReady>(self);
    rewarded->adIsReadyEvent += ZoltNotice::New<&ZOLTWrapper::rewardedAdIsReady>(self);
    ZOLT::ZoltAppShelfListnerService::InstanceOrRaise()->onPlaySoundEvent +=
        ZOLT::ZoltClipNotice::New<&ZOLTWrapper::PlayAppShelfXButton>(self);
    // A second handler on the same notice, added after OnLocationLoaded. With handlers run in the
    // order they were added, the ready flag is set first and ShowInterstitial can then clear it;
    // the other way round, the flag would stay true for an ad already used.
    locations->onLocationLoadedEvent += ZoltTextNotice::New<&ZOLTWrapper::ShowChartboostIfReady>(self);
}

void ZOLTWrapper::OnDestroy()
{
    // The manager may already be gone when the wrapper is destroyed, hence the check. The handler
    // to remove is rebuilt from the same method and object that Awake used, since no copy of it is
    // kept.
    if (Ref<ZOLT::ZOLTMgr> manager = ZOLT::ZOLTMgr::Instance(); manager.Get())
        manager->remove_onResumeEvent(
            ZOLT::ResumeHandler::New<&ZOLTWrapper::HandleonResumeEvent>(Ref<System::Object>(this)));
    ZQUSingleton<ZOLTWrapper>::OnDestroy();
}

void ZOLTWrapper::Init() { Setup(); }
void ZOLTWrapper::Start() { Setup(); }

// Reached from both Init and Start, whichever comes first. Returning early leaves isZoltSetupDone
// untouched, so after a refusal the interstitial methods keep answering false through
// SetUpWrapper.
void ZOLTWrapper::Setup()
{
    Ref<ZOLT::ZOLTMgr> manager = ZOLT::ZOLTMgr::Instance();
    // The manager answers true to every call after its first: a refusal holds.
    if (m_SetupRefused || !manager->Setup(nullptr, nullptr))
    {
        // Remembered so that a refusal in Init is not turned into a success when Start asks again.
        m_SetupRefused = true;
        return;
    }
    // Services are stored as plain objects. Each user asks for the interface it needs through
    // InterfaceRef, which tests false when there is no service, so a missing service need not stop
    // the set-up.
    appLifeCycleMgr = manager->GetAppLifecycleManager().Object();
    if (InterfaceRef<ZOLT::IZoltAppLifeCycleManager> lifeCycle{appLifeCycleMgr})
        lifeCycle->SetConfigParams(kSessionTimeSeconds, kRestartTimeSeconds);
    appShelf = manager->GetAppShelf().Object();
    locationMgrService = manager->GetLocationManagerService().Object();
    gldService = manager->GetGameLevelDataService().Object();
    DivivUvozev::Debug::LogWarning(String::New(
        "GLD INIT: " + (gldService.Get() ? WrapperText(DivivUvozev::ScriptToString(gldService)) : std::string())));
    rewardedAdsService = manager->GetRewardedAdsService().Object();
    // Must exist before isZoltSetupDone is set, because CanShowInterstital uses it without a null
    // check once SetUpWrapper has returned a wrapper.
    _interstitialGapManager = std::make_shared<InterstitalTimeGap>(InterstitalTimeGap::DEFAULT_GAP);
    appsFlyerService = manager->GetAppsFlyerService().Object();
    zoltAnalytics = manager->GetAnalyticsService(true).Object();
    // Set after every service field is filled and before the ready check, so listeners of the
    // ready event can use the wrapper at once.
    isZoltSetupDone = true;
    Print("=== ZOLTWrapper: isZoltSetupDone");
    RaiseReadyIfReady();
}

// Setup and OnZoltReadEventFired each set their own flag and then call this, so the event can go
// out whichever of the two comes last.
void ZOLTWrapper::RaiseReadyIfReady()
{
    if (IsReady())
        zoltReadyEvent.Invoke();
}

void ZOLTWrapper::OnZoltReadEventFired()
{
    Print("=== ZOLTWrapper: OnZoltReadyEventFired");
    isReadyEventCalled = true;
    RaiseReadyIfReady();
}

void ZOLTWrapper::HandleonConfigurationReady() { Print("=== ZOLTWrapper: HandleonConfigurationReady"); }
void ZOLTWrapper::OnConfigurationLoaded() { Print("=== ZOLTWrapper: OnConfigurationLoaded"); }

// --- Sessions and play time ----------------------------------------------------

int32_t ZOLTWrapper::SessionNumber() { return DivivUvozev::PlayerPrefs::GetInt(String::New(kSessionNumberKey), 0); }
void ZOLTWrapper::set_SessionNumber(int32_t value)
{
    DivivUvozev::PlayerPrefs::SetInt(String::New(kSessionNumberKey), value);
}
// Whole seconds of play, 0 when nothing has been saved yet. The stretch now running is not
// included until the next pause adds it.
int32_t ZOLTWrapper::AccumulatedPlayTime()
{
    return DivivUvozev::PlayerPrefs::GetInt(String::New(kAccumulatedPlayTimeKey), 0);
}
void ZOLTWrapper::set_AccumulatedPlayTime(int32_t value)
{
    DivivUvozev::PlayerPrefs::SetInt(String::New(kAccumulatedPlayTimeKey), value);
}

void ZOLTWrapper::OnApplicationPause(bool paused)
{
    const float now = DivivUvozev::Time::realtimeSinceStartup();
    if (paused)
        set_AccumulatedPlayTime(AccumulatedPlayTime() + static_cast<int32_t>(std::floor(now - currentGameStartTime)));
    else
        currentGameStartTime = now;
}

void ZOLTWrapper::HandleonResumeEvent(ZOLT::AppLifeCycleResumeState state)
{
    using State = ZOLT::AppLifeCycleResumeState;
    // Only a new session or a restart counts as another session; any other resume state leaves the
    // number as it is.
    if (state == State::ALCRS_NEW_SESSION || state == State::ALCRS_RESTART_APP)
        set_SessionNumber(SessionNumber() + 1);
}

// --- Interstitials -------------------------------------------------------------

bool ZOLTWrapper::CanShowInterstital(Ref<String>)
{
    // The location argument is ignored: the gap and the connection check apply alike to all
    // locations. A true answer does not mean that an ad is loaded; ShowInterstitial learns that
    // from the SDK.
    Ref<ZOLTWrapper> wrapper = SetUpWrapper();
    if (wrapper == nullptr)
        return false;
    if (!wrapper->_interstitialGapManager->CanShow())
    {
        Print("=== ZOLTWrapper: not enough time between interstitials!");
        return false;
    }
    if (!InternetVerifier::HasInternetConnection())
    {
        Print("=== ZOLTWrapper: not internet -> no ads.");
        return false;
    }
    return true;
}

// Returns true only when the SDK reports the location ready to show. Any false return leaves the
// sound running and the location's ready flag unchanged.
bool ZOLTWrapper::ShowInterstitial(Ref<String> location)
{
    Ref<ZOLTWrapper> wrapper = SetUpWrapper();
    if (wrapper == nullptr)
        return false;
    if (!CanShowInterstital(location))
    {
        Print("=== ZOLTWrapper: CanShowInterstital returned false");
        return false;
    }
    Print("=== ZOLTWrapper: Try to show interstital for location: " + WrapperText(location));
    InterfaceRef<ZOLT::IZoltLocationManagerService> locations{wrapper->locationMgrService};
    // This assignment also clears the flag when the service is missing or answers anything but
    // LMS_READY, so it always reflects the latest attempt that got this far.
    IsInterstitialOpen = locations && locations->Show(location) == ZOLT::LocationMgrStatus::LMS_READY;
    if (!IsInterstitialOpen)
        return false;
    // The loaded ad is now used up, so its flag drops until OnLocationLoaded raises it again.
    if (IsLocation(location, MORE_APPS_LOCATION))
        IsMoreAppsReady = false;
    else if (IsLocation(location, INTERSTITIAL_LOCATION))
    {
        // The current level is sent one higher: a value of 4 is reported as 5. Only this location
        // is reported to analytics here.
        DeltaDNA::DeltaDNAHelper::Interstitial(GameController::GetCurrentLevel() + 1,
                                               PersistenceManager::Instance()->MaxOpenNoneFinishedLevel());
        isLocationInterstitialReady = false;
    }
    else if (IsLocation(location, SESSION_START))
        isSessionStartReady = false;
    // Paused only once the show has been accepted; OnInterstitialClosed gives this pause back.
    // Pausing before the checks above would leave the game silent after a refusal.
    ZOLTHelper::PauseGameAudio();
    return true;
}

// Locations other than these three are logged but have no flag.
void ZOLTWrapper::OnLocationLoaded(Ref<String> location)
{
    if (IsLocation(location, MORE_APPS_LOCATION))
        IsMoreAppsReady = true;
    else if (IsLocation(location, INTERSTITIAL_LOCATION))
        isLocationInterstitialReady = true;
    else if (IsLocation(location, SESSION_START))
        isSessionStartReady = true;
    Print("=== ZOLTWrapper: OnLocationLoaded: " + WrapperText(location));
}

void ZOLTWrapper::OnLocationFailed(Ref<String> location, Ref<String> zoltError)
{
    if (IsLocation(location, MORE_APPS_LOCATION))
        IsMoreAppsReady = false;
    else if (IsLocation(location, INTERSTITIAL_LOCATION))
        isLocationInterstitialReady = false;
    else if (IsLocation(location, SESSION_START))
    {
        isSessionStartReady = false;
        // Unlike the ready flag, this one is sticky: a later successful load does not clear it,
        // and in this code only ResetStatics does.
        isSessionStartFailed = true;
    }
    // Raised for a failure at any location, without saying which, so listeners cannot tell them
    // apart from the event alone.
    onInterstitialFailedEvent.Invoke();
    Print("=== ZOLTWrapper: OnLocation " + WrapperText(location) + " failed with error: " + WrapperText(zoltError));
}

void ZOLTWrapper::OnInterstitialShown(Ref<String> location)
{
    if (IsLocation(location, SESSION_START))
        ShowingChartBoost = true;
    onInterstitialDisplayedEvent.Invoke();
    Print("=== ZOLTWrapper: On interstital Shown at: " + WrapperText(location));
    // The handler is subscribed in Awake but the gap keeper is created in Setup, so it may still
    // be null. The gap restarts for every location, not just the one for interstitials.
    if (_interstitialGapManager)
        _interstitialGapManager->OnInterstitialShown();
}

void ZOLTWrapper::OnInterstitialClosed(Ref<String> location)
{
    // The flag and the sound are restored before the event, so listeners already see the ad as
    // closed and can start sounds of their own.
    IsInterstitialOpen = false;
    if (IsLocation(location, SESSION_START))
        ShowingChartBoost = false;
    ZOLTHelper::UnPauseGameAudio();
    onInterstitialClosedEvent.Invoke();
    Print("=== ZOLTWrapper: On interstital Closed at: " + WrapperText(location));
}

// Shows the session-start ad as soon as it loads, but only in scenes where it may interrupt. If it
// loads in some other scene nothing is shown, and isSessionStartReady stays true.
void ZOLTWrapper::ShowChartboostIfReady(Ref<String> location)
{
    const std::string scene = WrapperText(DivivUvozev::Application::loadedLevelName());
    // The first scene of the build is the one loaded at index 0.
    if (DivivUvozev::Application::loadedLevel() == 0)
        allowedCBScenes.insert(scene);
    allowedCBScenes.insert("FirstLoadingScene");
    allowedCBScenes.insert("MapScene");
    Print("=== ZOLTWrapper: CBLocationLoaded: " + WrapperText(location));
    Print("=== ZOLTWrapper: CBLocationLoaded: curSc" + scene);
    // Permission by scene is not the last word: ShowInterstitial still applies the time gap and
    // the connection check.
    if (allowedCBScenes.count(scene) && IsLocation(location, SESSION_START))
        ShowInterstitial(location);
}

// --- Rewarded videos, shelf, level data, analytics -----------------------------

bool ZOLTWrapper::ShowRewardedAd()
{
    InterfaceRef<ZOLT::IZoltRewardedAds> ads{rewardedAdsService};
    if (!ads)
    {
        PrintError("=== ZOLTWrapper: RewardedAds service wasn't initialized !!");
        return false;
    }
    Print(std::string("1. Is Rewarded Ad playing before show : ") + TrueFalse(ads->IsAdPlaying()));
    if (!ads->IsAdReady())
    {
        Print("=== ZOLTWrapper: RewardedAd not ready !!");
        return false;
    }
    Print("=== ZOLTWrapper: Show Rewarded Ad");
    // The flag and the pause come before ShowAd, so a close raised during that call finds a pause
    // to give back and its reset of AdPlaying is not overwritten afterwards.
    AdPlaying = true;
    ZOLTHelper::PauseGameAudio();
    const bool shown = ads->ShowAd();
    Print(std::string("2. Is Rewarded Ad playing after show : ") + TrueFalse(ads->IsAdPlaying()));
    if (!shown)
    {
        // No close will come for a video that did not start.
        AdPlaying = false;
        // Gives back the pause taken just before ShowAd; otherwise the count would stay one too
        // high and later ads could not restore the sound.
        ZOLTHelper::UnPauseGameAudio();
    }
    return shown;
}

bool ZOLTWrapper::IsRewardedAdReady()
{
    // Asks the manager directly instead of using the wrapper's stored service, so the answer does
    // not depend on Setup having run on a wrapper.
    InterfaceRef<ZOLT::IZoltRewardedAds> ads = ZOLT::ZOLTMgr::Instance()->GetRewardedAdsService();
    if (!ads)
    {
        PrintError("RewardedAds service wasn't initialized !!");
        return false;
    }
    return ads->IsAdReady();
}

bool ZOLTWrapper::IsRewardedAdPlaying()
{
    InterfaceRef<ZOLT::IZoltRewardedAds> ads = ZOLT::ZOLTMgr::Instance()->GetRewardedAdsService();
    if (!ads)
    {
        PrintError("RewardedAds service wasn't initialized !!");
        return false;
    }
    return ads->IsAdPlaying();
}

void ZOLTWrapper::rewardedAdDidClose(bool result)
{
    // Matches the pause taken in ShowRewardedAd. Sound and flag are put right before the result
    // goes out, so a listener that hands out a reward runs with the game's audio back.
    ZOLTHelper::UnPauseGameAudio();
    AdPlaying = false;
    onRewardedAdDidCloseWithResult.Invoke(result);
}

void ZOLTWrapper::PlayAppShelfXButton(Ref<DivivUvozev::AudioClip> clip)
{
    // Played at the world origin, so how loud it sounds can depend on where the listener stands.
    DivivUvozev::AudioSource::PlayClipAtPoint(clip, DivivUvozev::Vector3::zero());
}

bool ZOLTWrapper::IsAppShelfLocationReady(Ref<String> location)
{
    Ref<ZOLTWrapper> wrapper = Instance();
    // With no wrapper or no shelf service the reference is empty and the answer is false, without
    // an error line.
    InterfaceRef<ZOLT::IZoltAppShelf> shelf{wrapper.Get() ? wrapper->appShelf : nullptr};
    return shelf && shelf->IsLocationReady(location);
}

bool ZOLTWrapper::ShowAppShelf()
{
    Ref<ZOLTWrapper> wrapper = Instance();
    InterfaceRef<ZOLT::IZoltAppShelf> shelf{wrapper.Get() ? wrapper->appShelf : nullptr};
    // The shelf is always opened at the more-apps location; the result says whether the service
    // accepted the request.
    return shelf && shelf->Show(String::New(MORE_APPS_LOCATION));
}

Ref<ZOLT::PropertyListDictionary> ZOLTWrapper::GetGLDInfo()
{
    // Callers must tell three results apart: null when there is no service, an empty dictionary
    // when the service has no "Info", and otherwise a filled copy.
    Ref<ZOLTWrapper> wrapper = Instance();
    InterfaceRef<ZOLT::IZoltGameLevelData> levelData{wrapper.Get() ? wrapper->gldService : nullptr};
    if (!levelData)
    {
        PrintError("GLD service is NULL!");
        return nullptr;
    }
    Ref<ZOLT::PropertyListDictionary> copy = MakeRef<ZOLT::PropertyListDictionary>();
    Ref<ZOLT::PropertyListDictionary> info = levelData->GetData(String::New("Info"));
    if (info.Get() == nullptr)
    {
        PrintError("=== ZOLTWrapper: the level data has no Info");
        return copy;
    }
    // The service keeps its dictionary and returns the same one on each read, so callers get a new
    // one here: adding or replacing entries in it does not change what later calls see.
    for (const ZOLT::PropertyListDictionary::Entry& entry : *info)
        copy->Set(entry.first, entry.second);
    return copy;
}

// The reference is borrowed from the wrapper's field, so use it within the call and do not store
// it. The field is filled by Setup, which must have succeeded before any event is logged.
ZOLT::IZoltAnalytics& ZOLTWrapper::Analytics()
{
    // Read in place: no count taken. A null instance raises here.
    return ZOLT::BorrowInterface<ZOLT::IZoltAnalytics>(Instance()->zoltAnalytics);
}

void ZOLTWrapper::LogEvent(Ref<String> name, Ref<EventParameters> parameters, bool timed)
{
    // Both arguments were received by value, so they are moved on instead of being counted once
    // more.
    Analytics().LogEvent(std::move(name), std::move(parameters), timed);
}

void ZOLTWrapper::LogOneEntryEvent(std::string_view name, std::string_view key, std::string_view value, bool timed)
{
    Analytics().LogOneEntryEvent(name, key, value, timed);
}

void ZOLTWrapper::LogEventEnd(Ref<String> name, Ref<EventParameters> parameters)
{
    Analytics().EndLogEvent(std::move(name), std::move(parameters));
}

void ZOLTWrapper::AppIsReady()
{
    ZOLT::ZOLTMgr::Instance()->AppIsReady();
    // The version is read from saved preferences; -1 stands for a device where none has been
    // stored.
    const float gldVersion = DivivUvozev::PlayerPrefs::GetFloat(String::New("gldVersion"), -1.0f);
    DeltaDNA::DeltaDNAHelper::AppIsReady(WrapperText(DivivUvozev::ScriptToString(ScriptRuntime::Box(gldVersion))));
}

// The key and the app ID are set before the launch is tracked, since the tracker needs both to
// attribute it.
void ZOLTWrapper::ReportAppsFlyer()
{
    AppsFlyer::setAppsFlyerKey(appsFlyerDevKey);
    AppsFlyer::setAppID(appStoreId);
    AppsFlyer::trackAppLaunch();
    Print("=== Requesting Conversion Data");
    // The answer comes back by name, to this game object's handleConversionData. Renaming that
    // method, or its entry in DescribeScriptClass, without changing this text would lose the
    // reply.
    AppsFlyer::loadConversionData(gameObject()->name(), String::New("handleConversionData"));
}

void ZOLTWrapper::handleConversionData(Ref<String> json)
{
    Print("=== Printing Conversion Data");
    Print("=== ConversionData: " + WrapperText(json));
    // The JSON is passed on unparsed; it may be null, which the log line above tolerates.
    DeltaDNA::DeltaDNAHelper::AppsflyerAttribution(json);
}

void ZOLTWrapper::SendAppsFlyerSessionStart()
{
    // Does nothing when the SDK supplied no such service or Setup has not run.
    if (InterfaceRef<ZOLT::IZoltAppsFlyer> appsFlyer{appsFlyerService})
        appsFlyer->zoltStartedEvent();
}

// Static state outlives any single wrapper, so it has to be cleared by hand for a fresh start.
// Assigning empty events drops all their listeners, who must subscribe again.
void ZOLTWrapper::ResetStatics()
{
    IsInterstitialOpen = IsMoreAppsReady = isLocationInterstitialReady = false;
    isSessionStartReady = isSessionStartFailed = ShowingChartBoost = AdPlaying = false;
    currentGameStartTime = 0;
    zoltReadyEvent = {};
    rewardedAdIsReadyEvent = {};
    rewardedAdIsNotReadyEvent = {};
    rewardedAdWillShowEvent = {};
    onInterstitialDisplayedEvent = {};
    onInterstitialClosedEvent = {};
    onInterstitialFailedEvent = {};
    onRewardedAdDidCloseWithResult = {};
    ZOLTHelper::_prevAudio = 0;
    // A count left above 0 would make the next PauseGameAudio skip saving the volume, and the
    // sound would then return at the 0 set just above.
    ZOLTHelper::_pauses = 0;
}

// Registers fields and methods under the names by which the script runtime finds them. The text is
// separate from the C++ name, so a renamed member keeps its old script name until the string is
// changed too.
void ZOLTWrapper::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZOLTWrapper>& b)
{
    using W = ZOLTWrapper;
    // Service fields and set-up flags are visible to scripts but not serialized, as Setup and the
    // ready notice fill them on each run. appsFlyerDevKey and appStoreId lack the second flag, so
    // their values can come from saved object data.
    const uint32_t kept = ScriptRuntime::kFieldPublic | ScriptRuntime::kFieldNotSerialized;
    b.Name("", "ZOLTWrapper")
        .Base<ZQUSingleton<ZOLTWrapper>>()
        .Field("appLifeCycleMgr", &W::appLifeCycleMgr, kept)
        .Field("appShelf", &W::appShelf, kept)
        .Field("locationMgrService", &W::locationMgrService, kept)
        .Field("gldService", &W::gldService, kept)
        .Field("rewardedAdsService", &W::rewardedAdsService, kept)
        .Field("appsFlyerService", &W::appsFlyerService, kept)
        .Field("zoltAnalytics", &W::zoltAnalytics, kept)
        .Field("isReadyEventCalled", &W::isReadyEventCalled, kept)
        .Field("isZoltSetupDone", &W::isZoltSetupDone, kept)
        .Method<&W::Init>("Init")
        .Method<&W::Start>("Start")
        .Method<&W::IsReady>("get_IsReady")
        .Method<&W::SessionNumber>("get_SessionNumber")
        .Method<&W::set_SessionNumber>("set_SessionNumber")
        .Method<&W::AccumulatedPlayTime>("get_AccumulatedPlayTime")
        .Method<&W::set_AccumulatedPlayTime>("set_AccumulatedPlayTime")
        .Method<&W::OnApplicationPause>("OnApplicationPause")
        .Method<&W::ShowInterstitial>("ShowInterstitial")
        .Method<&W::CanShowInterstital>("CanShowInterstital")
        .Method<&W::ShowRewardedAd>("ShowRewardedAd")
        .Method<&W::IsRewardedAdReady>("IsRewardedAdReady")
        .Method<&W::IsRewardedAdPlaying>("IsRewardedAdPlaying")
        .Method<&W::IsAppShelfLocationReady>("IsAppShelfLocationReady")
        .Method<&W::ShowAppShelf>("ShowAppShelf")
        .Method<&W::GetGLDInfo>("GetGLDInfo")
        .Method<&W::LogEvent>("LogEvent")
        .Method<&W::LogEventEnd>("LogEventEnd")
        .Method<&W::AppIsReady>("AppIsReady")
        .Field("appsFlyerDevKey", &W::appsFlyerDevKey, ScriptRuntime::kFieldPublic)
        .Field("appStoreId", &W::appStoreId, ScriptRuntime::kFieldPublic)
        .Method<&W::ReportAppsFlyer>("ReportAppsFlyer")
        .Method<&W::ReportAppsFlyerAndDeltaDNA>("ReportAppsFlyerAndDeltaDNA")
        .Method<&W::handleConversionData>("handleConversionData")
        .Method<&W::SendAppsFlyerSessionStart>("SendAppsFlyerSessionStart")
        .Method<&W::OnZoltReadEventFired>("OnZoltReadEventFired")
        .Method<&W::HandleonConfigurationReady>("HandleonConfigurationReady")
        .Method<&W::OnConfigurationLoaded>("OnConfigurationLoaded")
        .Method<&W::HandleonResumeEvent>("HandleonResumeEvent")
        .Method<&W::OnLocationLoaded>("OnLocationLoaded")
        .Method<&W::OnLocationFailed>("OnLocationFailed")
        .Method<&W::OnInterstitialShown>("OnInterstitialShown")
        .Method<&W::OnInterstitialClosed>("OnInterstitialClosed")
        .Method<&W::ShowChartboostIfReady>("ShowChartboostIfReady")
        .Method<&W::rewardedAdIsReady>("rewardedAdIsReady")
        .Method<&W::rewardedAdIsNotReady>("rewardedAdIsNotReady")
        .Method<&W::rewardedAdWillShow>("rewardedAdWillShow")
        .Method<&W::rewardedAdDidClose>("rewardedAdDidClose")
        .Method<&W::PlayAppShelfXButton>("PlayAppShelfXButton");
}
