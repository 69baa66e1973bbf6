#pragma once
// Brenvik.Plugins.ZOLT.ZOLTMgr: the script-side entry of the services SDK,
// one per process. It picks its platform facade when made, and at Setup
// reads the bundle configuration, makes every service facade it knows by
// class name, sets each up, starts the native SDK through the facade and
// tells the registered services that the native SDK has started. Getters
// answer null before Setup; a facade once made is kept for the run.
#include <span>

#include "Platform/ScriptRuntime/List.h"
#include "Platform/ScriptRuntime/Monitor.h"
#include "Sdk/Scripts/IZoltAnalytics.h"
#include "Sdk/Scripts/IZoltServiceManager.h"

namespace Brenvik::Plugins::ZOLT
{
class ZOLTMgr : public System::Object, public IZoltServiceManager
{
public:
    // Made on first use; raises (and keeps nothing) on an unsupported platform.
    static Ref<ZOLTMgr> Instance();

    // Answers true at once when set-up has begun before, whatever it gave.
    bool Setup(Ref<System::String> configJson, Ref<System::String> language) override;

    bool DebugMode() const { return _debugMode; }
    void set_DebugMode(bool value) { _debugMode = value; }
    bool NativeZoltStarted() override { return _nativeZoltStarted; }
    Ref<System::String> ConfigJson() override { return _configJson; }
    static Ref<System::String> BundleIdentifier();
    InterfaceRef<IZoltServiceManager> GetImplementation() override;

    void add_onResumeEvent(Ref<ResumeHandler> handler) override { onResumeEvent += handler; }
    void remove_onResumeEvent(Ref<ResumeHandler> handler) override { onResumeEvent -= handler; }

    // The service facades; null before Setup or when no such class exists
    // (its line logged, and looked for again next time).
    InterfaceRef<IZoltAnalytics> GetAnalyticsService(bool verbose);
    InterfaceRef<IZoltAppShelf> GetAppShelf() override;
    InterfaceRef<IZoltAppLifeCycleManager> GetAppLifecycleManager() override;
    InterfaceRef<IZoltLocationManagerService> GetLocationManagerService() override;
    InterfaceRef<IZoltGameLevelData> GetGameLevelDataService() override;
    InterfaceRef<IZoltRewardedAds> GetRewardedAdsService() override;
    InterfaceRef<IZoltSplash> GetSplashService() override;
    InterfaceRef<IZoltYouTube> GetYouTubeService() override;
    InterfaceRef<IZoltAppsFlyer> GetAppsFlyerService() override;
    InterfaceRef<IZoltBanners> GetBannersService() override;

    // Null is ignored; no duplicate check.
    void registerInternalService(Ref<System::Object> ps);
    bool SetupAppLifecycleManager();
    bool SetupAnalyticsService();
    bool SetupLocationManagerService();
    bool SetupAppShelf();
    bool SetupRewardedAdsService();
    bool SetupGameLevelData();
    bool SetupYouTube();
    bool SetupSplash();
    bool SetupBanners();

    void AppIsReady() override;
    bool OnBackPressed() override;
    Ref<System::String> GetStore() override;
    void SetLanguage(Ref<System::String> language) override;
    // Nothing until the native SDK has been started.
    Ref<System::String> GetAppID() override;

    // The configuration with the sections of absent packages switched off;
    // null for null or unreadable text.
    Ref<System::String> preProcessConfigJsonAccordingToInstalledPkgs(Ref<System::String> configJson);
    // "Brenvik.Plugins.ZOLT.<serviceName>" of the SDK's image, made with this
    // manager; null when the class, its constructor or the interface is missing.
    template <class I>
    InterfaceRef<I> GettingServiceByReflection(Ref<System::String> serviceName)
    {
        return InterfaceRef<I>(MakeServiceByName(serviceName));
    }
    // Whether "global"."debug" is exactly "yes".
    static bool isDebugMode(Ref<System::String> configJson);
    // The first bundle configuration file of the platform that reads, else "{}".
    static Ref<System::String> ReadZoltConfigFromFile();

    static void ResetStatics();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZOLTMgr>& b);

    Ref<System::Object> _impl;
    Ref<System::Object> _appShelfService;
    Ref<System::Object> _gldService;
    Ref<System::Object> _appLifeCycleMgrService;
    Ref<System::Object> _locationsMgrService;
    Ref<System::Object> _rewardedAdsService;
    Ref<System::Object> _splashService;
    Ref<System::Object> _youTubeService;
    Ref<System::Object> _bannersService;
    Ref<System::Object> _appsFlyerService;
    Ref<System::Object> _analyticsService;
    Ref<System::Collections::Generic::List<Ref<System::Object>>> _registeredServices;
    Ref<System::String> _configJson;
    bool _debugMode = false;
    bool _zoltSetup = false;
    bool _nativeZoltStarted = false;
    DivivUvozev::ScriptEvent<ResumeHandler> onResumeEvent;

private:
    // The script constructor: the service list and the platform facade.
    void Construct();
    Ref<System::Object> MakeServiceByName(Ref<System::String> serviceName);
    template <class I>
    InterfaceRef<I> CachedService(Ref<System::Object>& cache, const char* className, const char* missingLine);
    // The getter's facade cached, registered, and its own set-up answered.
    template <class I>
    bool SetupService(Ref<System::Object>& cache, InterfaceRef<I> service);
    void AnnounceStart(AppLifeCycleResumeState state);

    static ScriptRuntime::Monitor& Lock();
    static Ref<ZOLTMgr> _instance;
};
} // namespace Brenvik::Plugins::ZOLT
