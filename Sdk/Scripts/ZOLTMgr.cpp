/*
 * Runs the SDK's start-up from a single manager object: it finds the configuration JSON, makes the
 * optional services, starts the platform implementation and tells the services that the start is
 * done. Services are looked up by class name at run time, so a package that is not imported costs
 * a log line and not a link error. Each service is cached in a field of the manager, and those set
 * up at start are also put in _registeredServices, the list that receives the start event. Setup
 * has to come first, because until then the service getters answer null. ResetStatics drops the
 * manager at the end of a run so that the next one begins with a new object.
 */
#include "Sdk/Scripts/ZOLTMgr.h"

#include <string>

#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/Reflection.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Debug.h"
#include "Sdk/Scripts/IphoneZoltServiceMgr.h"
#include "Sdk/Scripts/Json.h"
#include "Sdk/Scripts/RuvovEditorZoltServiceMgr.h"
#include "Sdk/Scripts/SdkScriptsImage.h"
#include "Sdk/Scripts/ZoltEventSystem.h"
#include "Sdk/Scripts/ZoltFacadePlatform.h"
#include "Sdk/Scripts/ZoltSerializedData.h"
#include "Sdk/Scripts/ZoltStartupListnerService.h"
#include "Sdk/Scripts/ZoltUtils.h"
#include "Sdk/Scripts/ZoltVersionsMgr.h"

namespace Brenvik::Plugins::ZOLT
{
namespace
{
using DivivUvozev::As;
using DivivUvozev::CastTo;
using DivivUvozev::Debug;
using DivivUvozev::RuntimePlatform;

void LogMgr(const std::string& text) { Debug::Log(System::String::New(text)); }
void LogMgrError(const std::string& text) { Debug::LogError(System::String::New(text)); }

bool MgrIsEmptyText(const Ref<System::String>& text) { return text.Get() == nullptr || text->Length() == 0; }

// True only for a string object with exactly this text. A JSON true, a null or "Yes" does not
// match "yes", because the cast yields null for anything but a string and the comparison keeps
// case.
bool MgrIsText(const Ref<System::Object>& value, std::string_view text)
{
    auto* string = dynamic_cast<System::String*>(value.Get());
    return string && string->ToUTF8() == text;
}

// Ties a top-level key of the configuration to the probe for the package it needs and to the
// warning logged when the section is switched off.
struct ConfigSection
{
    const char* key;
    // Kept as a function and called when a section is examined, so nothing is probed while the
    // table is being initialised.
    bool (*installed)();
    const char* warning;
};

// A key need not be named after its package: referrals needs Google Analytics and locationMgr
// needs Monetization. runtimeConfig and gameLevelData share one probe, so without GLD both are
// switched off. Sections whose key is not listed are left as they are.
const ConfigSection kPackageSections[] = {
    {"appsFlyer", &ZoltVersionsMgr::IsAppsFlyerInstalled, "Changed appsFlyer to no in json, cause its not installed !"},
    {"referrals", &ZoltVersionsMgr::IsGoogleAnalyticsInstalled,
     "Changed referrals to no in json, cause its not installed !"},
    {"runtimeConfig", &ZoltVersionsMgr::IsGLDInstalled, "Changed runtimeConfig to no in json, cause its not installed !"},
    {"locationMgr", &ZoltVersionsMgr::IsMonetizationInstalled,
     "Changed locationMgr to no in json, cause its not installed !"},
    {"splash", &ZoltVersionsMgr::IsSplashInstalled, "Changed splash to no in json, cause its not installed !"},
    {"gameLevelData", &ZoltVersionsMgr::IsGLDInstalled, "Changed gameLevelData to no in json, cause its not installed !"},
    {"banners", &ZoltVersionsMgr::IsBannersInstalled, "Changed banners to no in json, cause its not installed !"},
};

// One set-up call as a member pointer, with the line to log when it answers false.
struct MgrSetupStep
{
    bool (ZOLTMgr::*step)();
    const char* failureLine;
};

// The set-up steps after analytics, in order; a failing one logs its line.
const MgrSetupStep kServiceSetupSteps[] = {
    {&ZOLTMgr::SetupLocationManagerService, "location manager not inititalized  !"},
    {&ZOLTMgr::SetupAppShelf, "AppShelf not initialized !"},
    {&ZOLTMgr::SetupRewardedAdsService, "RewardedAds not initialized !"},
    {&ZOLTMgr::SetupGameLevelData, "GLD not initialized !"},
    {&ZOLTMgr::SetupYouTube, "Video service not initialized !"},
    {&ZOLTMgr::SetupSplash, "Splash not initialized !"},
    {&ZOLTMgr::SetupBanners, "Banners not initialized !"},
};
} // namespace

Ref<ZOLTMgr> ZOLTMgr::_instance;

ScriptRuntime::Monitor& ZOLTMgr::Lock()
{
    // Allocated once and not deleted, so the lock can still be used while other static objects are
    // being destroyed at exit. The language runs this initialisation once even if several threads
    // arrive together.
    static ScriptRuntime::Monitor* const lock = new ScriptRuntime::Monitor;  // guards creation for the whole process
    return *lock;
}

Ref<ZOLTMgr> ZOLTMgr::Instance()
{
    if (_instance.Get())
        return _instance;
    ScriptRuntime::MonitorLock lock(Lock());
    // Tested again under the lock, because two threads can both have found no instance above.
    // Without this test the second would replace the manager that the first had already handed
    // out.
    if (_instance.Get() == nullptr)
        _instance = MakeRef<ZOLTMgr>();
    return _instance;
}

// Runs as the script constructor, see DescribeScriptClass. The service list has to exist before
// anything is registered, and the implementation is given this manager as its owner argument.
void ZOLTMgr::Construct()
{
    _registeredServices = MakeRef<System::Collections::Generic::List<Ref<System::Object>>>();
    // Any answer other than Editor takes the iPhone implementation.
    if (ChooseZoltFacadePlatform("Platform not supported for ZOLTMgr.") == ZoltFacadePlatform::Editor)
        _impl = MakeRef<RuvovEditorZoltServiceMgr>(Ref<System::Object>(this));
    else
        _impl = MakeRef<IphoneZoltServiceMgr>(Ref<System::Object>(this));
}

// Does its work on the first call only. The order is configuration, life cycle manager, analytics,
// the steps of the table, the native start and last the announcement. Missing services are logged
// and passed over, while a missing configuration or a failed native start ends it with false.
bool ZOLTMgr::Setup(Ref<System::String> configJson, Ref<System::String> language)
{
    if (_zoltSetup)
        return true;
    // Raised before any service is asked for, since CachedService answers null while it is down.
    // It also makes a nested call from a service return at once instead of starting a second
    // round.
    _zoltSetup = true;
    Ref<ZoltEventSystem> eventSystem = ZoltSingleton<ZoltEventSystem>::Instance();
    _configJson = configJson;

    Ref<ZoltSerializedData> buildData = ZoltSerializedData::Instance();
    if (buildData == nullptr)
        ScriptRuntime::Raise<System::NullReferenceException>("Object reference not set to an instance of an object");
    ZoltUtils::NativeLog(buildData->ToString());
    // The versions file is optional; if it is missing the read gives null and the line is left
    // out.
    if (Ref<System::String> versions = ZoltUtils::ReadStreamingAssetsFile(System::String::New("zolt/versions/versions.txt")))
        ZoltUtils::NativeLog(System::String::New("ZOLT Versions:" + versions->ToUTF8()));

    // A text passed in by the caller wins, and the files are read only when it is null or empty.
    if (MgrIsEmptyText(_configJson))
    {
        LogMgr("Reading zolt json configuration from steamingAssets/zolt.json file !");
        _configJson = ReadZoltConfigFromFile();
    }
    // ReadZoltConfigFromFile answers "{}" when it finds no file, so this branch is reached when a
    // file was found but held no text.
    if (MgrIsEmptyText(_configJson))
    {
        LogMgrError("Null or empty zolt configuration json, please put it in Assets/SteamingAssets/zolt.json !");
        // Ends before any service is made or the native side is started, so _nativeZoltStarted
        // stays down and GetAppID goes on answering null.
        return false;
    }
    ZoltUtils::NativeLog(System::String::New("zolt config: " + _configJson->ToUTF8()));
    _debugMode = isDebugMode(_configJson);

    // Comes first, so the life cycle manager is also first in the list of services to be told. The
    // result is not examined here; the service stored by this step is the one asked for the resume
    // state at the end.
    SetupAppLifecycleManager();
    // Called for its side effect: asking for the instance creates the listener if there is none.
    // Only null is checked.
    if (ZoltSingleton<ZoltStartupListnerService>::Instance() == nullptr)
        ScriptRuntime::Raise<System::NullReferenceException>("Object reference not set to an instance of an object");
    // Has to come before the table of steps, because SetupLocationManagerService passes
    // _analyticsService on to the event system.
    _analyticsService = GetAnalyticsService(false).Object();
    registerInternalService(_analyticsService);
    if (_analyticsService.Get() == nullptr)
        LogMgr("ZOLT Analytics not inititalized  !");
    // A step that fails is logged and the next one still runs, so one missing package does not
    // hold back the others.
    for (const MgrSetupStep& step : kServiceSetupSteps)
        if (!(this->*step.step)())
            LogMgr(step.failureLine);

    if (_impl.Get() == nullptr)
        return false;
    const bool ok = InterfaceRef<IZoltServiceManager>(_impl)->Setup(_configJson, language);
    // Set whatever the native side answered, so from here on GetAppID asks the implementation even
    // if Setup returns false.
    _nativeZoltStarted = true;
    if (eventSystem == nullptr)
        ScriptRuntime::Raise<System::NullReferenceException>("Object reference not set to an instance of an object");
    // Stands before the test of the result, so the callbacks are registered after a failed start
    // as well. The announcement below is made only after a successful one.
    eventSystem->RegisterNativeCallbacksAfterZoltInitialization();
    if (!ok)
        return false;
    // Asked once; the same state is logged and then passed to AnnounceStart.
    const AppLifeCycleResumeState state = InterfaceRef<IZoltAppLifeCycleManager>(_appLifeCycleMgrService)->OnResume();
    LogMgr(std::string("ZOLTMgr::Start resume state: ") + AppLifeCycleResumeStateName(state));
    AnnounceStart(state);
    return true;
}

// Tells the services about the start in the order they were registered, then raises the resume
// event. A service that raises a script exception is logged and the rest are still told.
void ZOLTMgr::AnnounceStart(AppLifeCycleResumeState state)
{
    // A copy: a service may register another while it hears the start.
    std::vector<Ref<System::Object>> services;
    // The copy fixes who is told: a service added during the announcement goes into the list but
    // does not get this start event.
    for (int i = 0; i < _registeredServices->Count(); ++i)
        services.push_back((*_registeredServices)[i]);
    for (const Ref<System::Object>& service : services)
    {
        try
        {
            InterfaceRef<IZoltService>(service)->zoltStartedEvent();
        }
        catch (const ScriptRuntime::ScriptException& e)
        {
            Debug::LogException(e.GetException());
        }
    }
    // The services hear the start in any state, but resume handlers are called only when there is
    // a state to report.
    if (state != AppLifeCycleResumeState::ALCRS_NONE)
        onResumeEvent.Invoke(state);
}

Ref<System::String> ZOLTMgr::BundleIdentifier() { return ZoltUtils::BundleIdentifier(); }

InterfaceRef<IZoltServiceManager> ZOLTMgr::GetImplementation() { return InterfaceRef<IZoltServiceManager>(_impl); }

// Shared body of the service getters. Before Setup it answers null without logging; afterwards it
// answers the cached object or makes one by class name. A service that cannot be made leaves the
// cache empty, so each later call tries again and logs the missing line again.
template <class I>
InterfaceRef<I> ZOLTMgr::CachedService(Ref<System::Object>& cache, const char* className, const char* missingLine)
{
    if (!_zoltSetup)
        return nullptr;
    if (cache.Get())
        return InterfaceRef<I>(cache);
    InterfaceRef<I> made = GettingServiceByReflection<I>(System::String::New(className));
    // Stored as a plain object because the cache fields share one type; the typed interface is
    // rebuilt from it on the next call.
    cache = made.Object();
    if (!made)
        LogMgr(missingLine);
    return made;
}

// The argument is ignored.
InterfaceRef<IZoltAnalytics> ZOLTMgr::GetAnalyticsService(bool)
{
    return CachedService<IZoltAnalytics>(_analyticsService, "ZoltAnalyticsService",
                                         "Please import ZOLTAnalytics.sdkpackage to use Analytics services !");
}

InterfaceRef<IZoltAppShelf> ZOLTMgr::GetAppShelf()
{
    return CachedService<IZoltAppShelf>(_appShelfService, "ZoltAppShelf",
                                        "Please import Monetization.sdkpackage before SetupAppShelf !");
}

// Also used by AppIsReady and OnBackPressed, which therefore have to cope with null before Setup
// and when the class is missing.
InterfaceRef<IZoltAppLifeCycleManager> ZOLTMgr::GetAppLifecycleManager()
{
    return CachedService<IZoltAppLifeCycleManager>(
        _appLifeCycleMgrService, "ZoltAppLifeCycleManager",
        "Please RegisterService(new ZoltAppLifeCycleManager(zoltMgrService)) before SetupAppLifeCycleManager !");
}

InterfaceRef<IZoltLocationManagerService> ZOLTMgr::GetLocationManagerService()
{
    return CachedService<IZoltLocationManagerService>(
        _locationsMgrService, "ZoltLocationManagerService",
        "Please import Monetization.sdkpackage before SetupLocationManagerService !");
}

InterfaceRef<IZoltGameLevelData> ZOLTMgr::GetGameLevelDataService()
{
    return CachedService<IZoltGameLevelData>(_gldService, "ZoltGameLevelDataService",
                                             "Please import GameLevelData.sdkpackage  before SetupGameLevelData !");
}

InterfaceRef<IZoltRewardedAds> ZOLTMgr::GetRewardedAdsService()
{
    return CachedService<IZoltRewardedAds>(_rewardedAdsService, "ZoltRewardedAds",
                                           "Please import RewardedAds.sdkpackage before SetupRewardedAdsService !");
}

InterfaceRef<IZoltSplash> ZOLTMgr::GetSplashService()
{
    return CachedService<IZoltSplash>(_splashService, "ZoltSplashService",
                                      "Please import Splash.sdkpackage before SetupSplash !");
}

InterfaceRef<IZoltYouTube> ZOLTMgr::GetYouTubeService()
{
    return CachedService<IZoltYouTube>(_youTubeService, "ZoltYouTubeService",
                                       "Please import ZOLTYouTube.sdkpackage before SetupYouTube !");
}

// No step of Setup asks for this service, so it is made on first use. The getter does not register
// it, so unlike the services that went through SetupService it is not in the list for the start
// event on that account.
InterfaceRef<IZoltAppsFlyer> ZOLTMgr::GetAppsFlyerService()
{
    return CachedService<IZoltAppsFlyer>(_appsFlyerService, "ZoltAppsFlyerService",
                                         "Please import ZOLTAppsFlyer.sdkpackage to use attribution services !");
}

InterfaceRef<IZoltBanners> ZOLTMgr::GetBannersService()
{
    return CachedService<IZoltBanners>(_bannersService, "ZoltBannersService",
                                       "Please import ZOLTBanners.sdkpackage before Banners setup !");
}

// Makes a service from its bare class name, or answers null. "ZoltBannersService" is looked up as
// "Brenvik.Plugins.ZOLT.ZoltBannersService, " followed by the assembly name, and the object is
// built with this manager as its one argument.
Ref<System::Object> ZOLTMgr::MakeServiceByName(Ref<System::String> serviceName)
{
    const std::string name = serviceName->ToUTF8();
    const ScriptRuntime::Image& image = SdkScriptsImage();
    // Cuts the file ending, so "Sdk.dll" gives "Sdk". If the ending is absent, rfind answers npos
    // and substr keeps the whole name.
    const std::string assembly = image.name.substr(0, image.name.rfind(".dll"));
    // The SDK's own image only: a class of that name elsewhere is no service.
    ScriptRuntime::Class* klass = ScriptRuntime::GetType("Brenvik.Plugins.ZOLT." + name + ", " + assembly);
    // The ordinary result for a package that was not imported, so it is logged as information and
    // not as an error.
    if (!klass)
    {
        LogMgr("ZOLTMgr::GettingServiceByReflection: " + name + " type NULL ! assembly:" + assembly +
               ", Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
        return nullptr;
    }
    // The constructor is chosen by its parameter list: it has to take one IZoltServiceManager. A
    // service class without such a constructor cannot be made here, and CachedService then logs
    // its missing line.
    const ScriptRuntime::Type* parameters[] = {&ScriptRuntime::ClassOf<IZoltServiceManager>()->type};
    const ScriptRuntime::Method* constructor = ScriptRuntime::FindConstructor(klass, parameters);
    if (!constructor)
        return nullptr;
    // Fits the parameter because DescribeScriptClass declares that this class implements
    // IZoltServiceManager.
    System::Object* arguments[] = {this};
    return ScriptRuntime::InvokeConstructor(constructor, arguments);
}

// Null is dropped here so that AnnounceStart can call every entry without a test. Duplicates are
// not filtered: a service added twice is told twice.
void ZOLTMgr::registerInternalService(Ref<System::Object> ps)
{
    if (ps.Get())
        _registeredServices->Add(ps);
}

// Stores and registers a service, and answers whether there is one, not whether it is ready. The
// callers join it with && to the service's own set-up, so that call is skipped when the service is
// null.
template <class I>
bool ZOLTMgr::SetupService(Ref<System::Object>& cache, InterfaceRef<I> service)
{
    cache = service.Object();
    registerInternalService(cache);
    return static_cast<bool>(service);
}

bool ZOLTMgr::SetupAppLifecycleManager()
{
    return SetupService(_appLifeCycleMgrService, GetAppLifecycleManager()) &&
           InterfaceRef<IZoltAppLifeCycleManager>(_appLifeCycleMgrService)->Setup();
}

bool ZOLTMgr::SetupAnalyticsService() { return SetupService(_analyticsService, GetAnalyticsService(false)); }

bool ZOLTMgr::SetupLocationManagerService()
{
    if (!SetupService(_locationsMgrService, GetLocationManagerService()))
        return false;
    // Done only when the location service exists, and before its own Setup runs, so events can
    // already reach analytics by then. The delegate is null if the analytics package is missing.
    ZoltSingleton<ZoltEventSystem>::Instance()->SetAnalyticsDelegate(_analyticsService);
    return InterfaceRef<IZoltLocationManagerService>(_locationsMgrService)->Setup();
}

bool ZOLTMgr::SetupAppShelf()
{
    return SetupService(_appShelfService, GetAppShelf()) && InterfaceRef<IZoltAppShelf>(_appShelfService)->Setup();
}

bool ZOLTMgr::SetupRewardedAdsService()
{
    return SetupService(_rewardedAdsService, GetRewardedAdsService()) &&
           InterfaceRef<IZoltRewardedAds>(_rewardedAdsService)->Setup();
}

bool ZOLTMgr::SetupGameLevelData()
{
    return SetupService(_gldService, GetGameLevelDataService()) &&
           InterfaceRef<IZoltGameLevelData>(_gldService)->SetupGameLevelData();
}

bool ZOLTMgr::SetupYouTube()
{
    return SetupService(_youTubeService, GetYouTubeService()) && InterfaceRef<IZoltYouTube>(_youTubeService)->Setup();
}

bool ZOLTMgr::SetupSplash()
{
    return SetupService(_splashService, GetSplashService()) && InterfaceRef<IZoltSplash>(_splashService)->SetupSplash();
}

bool ZOLTMgr::SetupBanners()
{
    return SetupService(_bannersService, GetBannersService()) && InterfaceRef<IZoltBanners>(_bannersService)->Setup();
}

// Does nothing if there is no life cycle manager.
void ZOLTMgr::AppIsReady()
{
    if (InterfaceRef<IZoltAppLifeCycleManager> lifeCycle = GetAppLifecycleManager())
        lifeCycle->AppIsReady();
}

// Answers false when there is no life cycle manager, the same as when the manager itself answers
// false.
bool ZOLTMgr::OnBackPressed()
{
    InterfaceRef<IZoltAppLifeCycleManager> lifeCycle = GetAppLifecycleManager();
    return lifeCycle && lifeCycle->OnBackPressed();
}

Ref<System::String> ZOLTMgr::GetStore() { return GetImplementation()->GetStore(); }

void ZOLTMgr::SetLanguage(Ref<System::String> language) { GetImplementation()->SetLanguage(language); }

// Null until the native start has been attempted. GetStore and SetLanguage have no such gate and
// go straight to the implementation.
Ref<System::String> ZOLTMgr::GetAppID() { return _nativeZoltStarted ? GetImplementation()->GetAppID() : nullptr; }

// True only for a configuration like {"global":{"debug":"yes"}}. With {"global":{"debug":true}}
// the value is not text, so the answer is false, and a missing key gives false as well. Script
// exceptions are logged and also count as false, so a bad configuration does not stop Setup at
// this point.
bool ZOLTMgr::isDebugMode(Ref<System::String> configJson)
{
    if (configJson.Get() == nullptr)
        return false;
    try
    {
        // As gives null when the top level is not an object, which ends quietly in false; the cast
        // of "global" below raises instead and ends in the catch.
        Ref<JsonObject> config = As<JsonObject>(Json::Deserialize(configJson));
        Ref<System::Object> global;
        if (config.Get() == nullptr || !config->TryGetValue(System::String::New("global"), global))
            return false;
        // "global" taken as a dictionary: another kind raises, null too.
        Ref<System::Object> debug;
        if (!CastTo<JsonObject>(global)->TryGetValue(System::String::New("debug"), debug) || !MgrIsText(debug, "yes"))
            return false;
        LogMgr("ZOLT in debug mode !!");
        return true;
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        Debug::LogException(e.GetException());
        return false;
    }
}

// Answers the text of the first candidate that exists, so the order of the names is their
// priority. On the phone zolt_ios.json hides zolt.json; on every other platform the second list
// applies.
Ref<System::String> ZOLTMgr::ReadZoltConfigFromFile()
{
    const bool phone = DivivUvozev::Application::platform() == RuntimePlatform::IPhonePlayer;
    const char* const phoneFiles[] = {"zolt_ios.json", "zolt.json", "zolt_ios_.json"};
    const char* const editorFiles[] = {"zolt_google.json", "zolt_amazon.json", "zolt.json", "zolt_google_.json"};
    // Both arms are turned into spans by name because the arrays have three and four entries,
    // which are different types, and the conditional needs a common one.
    const std::span<const char* const> candidates = phone ? std::span<const char* const>(phoneFiles)
                                                          : std::span<const char* const>(editorFiles);
    for (const char* file : candidates)
    {
        // Only null moves on to the next name. A file that exists but is empty ends the search,
        // and Setup then reports the empty configuration.
        if (Ref<System::String> text = ZoltUtils::ReadStreamingAssetsFile(System::String::New(file)))
        {
            // Compares pointers, not texts. That works because file is copied from the same array,
            // so it equals back() exactly when the last candidate, the test configuration, was the
            // one read.
            if (file == candidates.back())
                Debug::LogWarning(System::String::New("ZOLT - You are using test json configuration file  !!"));
            return text;
        }
    }
    LogMgrError("ZOLTMgr::ReadZoltConfigFromFile failed reading json file Assets/StreamingAssets/zolt.json !!");
    // An empty object instead of null lets Setup go on without any settings.
    return System::String::New("{}");
}

// Answers the configuration with "enabled" set to "no" in each listed section whose package is
// missing. Without Banners, {"banners":{"enabled":"yes"}} becomes {"banners":{"enabled":"no"}}.
// The text passed in is not changed, and null comes back for null, for a top level that is not an
// object and after a script exception.
Ref<System::String> ZOLTMgr::preProcessConfigJsonAccordingToInstalledPkgs(Ref<System::String> configJson)
{
    if (configJson.Get() == nullptr)
        return nullptr;
    try
    {
        Ref<JsonObject> config = As<JsonObject>(Json::Deserialize(configJson));
        if (config.Get() == nullptr)
        {
            LogMgrError("ZOLTMgr::sisn't manage to read config json !");
            return nullptr;
        }
        Ref<System::String> enabledKey = System::String::New("enabled");
        for (const JsonObject::Entry& entry : *config)
        {
            // Entries that are not objects, or that have no "enabled" key, are passed over in
            // silence.
            Ref<JsonObject> section = As<JsonObject>(entry.second);
            Ref<System::Object> enabled;
            if (section.Get() == nullptr || !section->TryGetValue(enabledKey, enabled))
                continue;
            // A value that is not text, such as true, is logged and the section stays as it was.
            if (dynamic_cast<System::String*>(enabled.Get()) == nullptr)
            {
                LogMgrError("enabledValue null");
                continue;
            }
            if (!MgrIsText(enabled, "yes"))
                continue;
            const std::string key = entry.first->ToUTF8();
            for (const ConfigSection& known : kPackageSections)
            {
                // The key is compared first, so the probe runs only for the section that matches.
                // The keys in the table are all different, so at most one entry applies even
                // though the loop does not break.
                if (key != known.key || known.installed())
                    continue;
                Debug::LogWarning(System::String::New(known.warning));
                // The section is shared with the tree and not a copy, so the change shows up when
                // config is written out below. Only the inner object is altered, so the loop over
                // config is not disturbed.
                section->Set(enabledKey, System::String::New("no"));
            }
        }
        return Json::Serialize(config);
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        Debug::LogException(e.GetException());
        return nullptr;
    }
}

// Takes the same lock as Instance, so a manager cannot be created halfway through the reset.
void ZOLTMgr::ResetStatics()
{
    ScriptRuntime::MonitorLock lock(Lock());
    // Its resume handlers target behaviours of the run that ends with it.
    if (_instance.Get())
        _instance->onResumeEvent = {};
    _instance = nullptr;
}

// Registers the class under the names that script code and the lookup by name use. The texts are
// therefore part of the contract: renaming a C++ member is free, renaming its text is not.
void ZOLTMgr::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZOLTMgr>& b)
{
    using M = ZOLTMgr;
    // Shared by the manager's state fields: private to scripts and left out of serialisation, so
    // they are filled anew by Construct and Setup. onResumeEvent is registered with the event
    // flags instead.
    const uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("Brenvik.Plugins.ZOLT", "ZOLTMgr")
        .Implements<IZoltServiceManager>()
        .Constructor<&M::Construct>()
        .Field("_impl", &M::_impl, kept)
        .Field("_appShelfService", &M::_appShelfService, kept)
        .Field("_gldService", &M::_gldService, kept)
        .Field("_appLifeCycleMgrService", &M::_appLifeCycleMgrService, kept)
        .Field("_locationsMgrService", &M::_locationsMgrService, kept)
        .Field("_rewardedAdsService", &M::_rewardedAdsService, kept)
        .Field("_splashService", &M::_splashService, kept)
        .Field("_youTubeService", &M::_youTubeService, kept)
        .Field("_bannersService", &M::_bannersService, kept)
        .Field("_appsFlyerService", &M::_appsFlyerService, kept)
        .Field("_analyticsService", &M::_analyticsService, kept)
        .Field("_registeredServices", &M::_registeredServices, kept)
        .Field("_configJson", &M::_configJson, kept)
        .Field("onResumeEvent", &M::onResumeEvent, DivivUvozev::kEventField)
        .Field("_debugMode", &M::_debugMode, kept)
        .Field("_zoltSetup", &M::_zoltSetup, kept)
        .Field("_nativeZoltStarted", &M::_nativeZoltStarted, kept)
        .StaticField("_instance", &M::_instance, ScriptRuntime::kFieldPrivate)
        .Method<&M::Instance>("get_Instance")
        .Method<&M::Setup>("Setup")
        .Method<&M::DebugMode>("get_DebugMode")
        .Method<&M::set_DebugMode>("set_DebugMode")
        .Method<&M::NativeZoltStarted>("get_NativeZoltStarted")
        .Method<&M::ConfigJson>("get_ConfigJson")
        .Method<&M::BundleIdentifier>("get_BundleIdentifier")
        .Method<&M::registerInternalService>("registerInternalService")
        .Method<&M::AppIsReady>("AppIsReady")
        .Method<&M::OnBackPressed>("OnBackPressed")
        .Method<&M::GetStore>("GetStore")
        .Method<&M::SetLanguage>("SetLanguage")
        .Method<&M::GetAppID>("GetAppID")
        .Method<&M::preProcessConfigJsonAccordingToInstalledPkgs>("preProcessConfigJsonAccordingToInstalledPkgs")
        .Method<&M::isDebugMode>("isDebugMode")
        .Method<&M::ReadZoltConfigFromFile>("ReadZoltConfigFromFile");
}
} // namespace Brenvik::Plugins::ZOLT
