#pragma once
// The root of the native SDK: set up once from the bundle configuration
// (checks the "global" section, reads one section per service in a fixed
// order, creates each enabled service by class name and wires them to each
// other and to the life-cycle manager), then answers the getters through
// which the bridge and the services reach each other. One manager per
// process, reached through instance(); a later set-up replaces it. The
// delegates are registered before set-up. Main thread.
#include "Sdk/ZoltkitCore/ZOLTServiceDelegates.h"
#include "Sdk/ZoltkitCore/ZOLTServices.h"
#include "Sdk/ZoltkitCore/ZoltServiceParams.h"

#include <memory>
#include <optional>
#include <string>

class ZOLTAnalytics;
class ZOLTAppLifeCycleMgr;
class ZOLTLogger;

inline constexpr const char* kZoltSdkVersion = "1.9.1";
inline constexpr const char* kZoltStore = "apple";

class ZOLTServiceManager
{
public:
    // The configuration (null or not an object: none), the provider, the
    // language (empty or none: the global section's), the start-up
    // delegate. Null on failure; `failure` then holds the reason.
    static ZOLTServiceManager* setup(const ZoltJson* configuration, std::shared_ptr<ZOLTRootViewController> provider,
                                     const std::optional<std::string>& language,
                                     std::shared_ptr<ZOLTStartupDelegate> startupDelegate,
                                     std::string* failure = nullptr);
    // The file-based start: "zolt_ios.json", else "zolt.json", of the
    // application bundle's resources, then setup. No caller in the program uses it.
    static ZOLTServiceManager* start(void* viewController, const std::optional<std::string>& language,
                                     std::shared_ptr<ZOLTStartupDelegate> startupDelegate);
    static ZOLTServiceManager* startWithZOLTRootViewController(std::shared_ptr<ZOLTRootViewController> provider,
                                                               const std::optional<std::string>& language,
                                                               std::shared_ptr<ZOLTStartupDelegate> startupDelegate);
    // Null before set-up.
    static ZOLTServiceManager* instance();

    static void setLocationMgrDelegate(std::shared_ptr<ZOLTLocationsMgrDelegate> delegate);
    static void setRewardedAdsDelegate(std::shared_ptr<ZOLTRewardedAdsDelegate> delegate);
    static void setupAppshelfDelegate(std::shared_ptr<ZOLTAppshelfDelegate> delegate);
    static void setupBannersDelegate(std::shared_ptr<ZOLTBannersDelegate> delegate);
    static void setSocialGameDelegate(std::shared_ptr<ZOLTSocialGameDelegate> delegate);
    static std::shared_ptr<ZOLTLocationsMgrDelegate> locationsMgrDelegate();
    static std::shared_ptr<ZOLTRewardedAdsDelegate> rewardedAdsDelegate();
    static std::shared_ptr<ZOLTAppshelfDelegate> appshelfDelegate();

    // "enabled" is a text equal to "yes" in any case.
    static bool isServiceEnabled(const ZoltJson& section);

    ZOLTServiceManager(std::string language, std::string orientation, std::string sdkVersion, std::string gameEngine,
                       long sessionTime, long restartTime, std::string appID,
                       std::shared_ptr<ZOLTRootViewController> provider);
    ~ZOLTServiceManager();

    // To the services that take it, each when present; `language` keeps its set-up value.
    void setLanguage(const std::string& language);
    const std::string& getAppID() const { return m_AppID; }
    void* rootViewController() const;
    const std::shared_ptr<ZOLTRootViewController>& rootViewControllerProvider() const { return m_RootViewController; }
    // 0 to 3; other values set 0.
    void setLogLevel(int level);
    bool isYoutubeSupported() const { return true; }
    bool createYouTubeWebView(int width, int height, int posX, int posY);

    bool wired() const { return m_Wired; }
    const std::string& orientation() const { return m_Orientation; }
    long sessionTime() const { return m_SessionTime; }
    long restartTime() const { return m_RestartTime; }
    const std::string& store() const { return m_Store; }
    const std::string& language() const { return m_Language; }
    const std::string& sdkVersion() const { return m_SdkVersion; }
    const std::string& gameEngine() const { return m_GameEngine; }

    std::shared_ptr<ZOLTAnalytics> analytics() const { return m_Analytics; }
    std::shared_ptr<ZOLTAppLifeCycleMgr> appLifeCycleMgr() const { return m_AppLifeCycleMgr; }
    std::shared_ptr<ZOLTLogger> logger() const { return m_Logger; }
    std::shared_ptr<ZOLTLocationsMgr> locationsMgr() const { return m_LocationsMgr; }
    std::shared_ptr<ZOLTRuntimeConfig> runtimeConfig() const { return m_RuntimeConfig; }
    std::shared_ptr<ZOLTGameLevelData> gameLevelData() const { return m_GameLevelData; }
    std::shared_ptr<ZOLTAppShelfService> appShelfService() const { return m_AppShelfService; }
    std::shared_ptr<ZOLTRewardedAdsService> rewardedAdsService() const { return m_RewardedAdsService; }
    std::shared_ptr<ZOLTBanners> banners() const { return m_Banners; }
    std::shared_ptr<ZOLTConfigurationFetcher> configurationFetcher() const { return m_ConfigurationFetcher; }
    std::shared_ptr<ZOLTAppsFlyer> appsFlyer() const { return m_AppsFlyer; }
    std::shared_ptr<ZOLTSplash> splash() const { return m_Splash; }

    const std::optional<RuntimeConfigParams>& runtimeConfigParams() const { return m_RuntimeConfigParams; }
    const std::optional<GameLevelDataParams>& gameLevelDataParams() const { return m_GameLevelDataParams; }
    const std::optional<LocationMgrParams>& locationMgrParams() const { return m_LocationMgrParams; }
    const std::optional<InterstitialsParams>& interstitialsParams() const { return m_InterstitialsParams; }
    const std::optional<ChartboostParams>& chartboostParams() const { return m_ChartboostParams; }
    const std::optional<AppShelfServiceParams>& appShelfServiceParams() const { return m_AppShelfServiceParams; }
    const std::optional<RewardedAdsParams>& rewardedAdsParams() const { return m_RewardedAdsParams; }
    const std::optional<BannersParams>& bannersParams() const { return m_BannersParams; }
    const std::optional<ConfigurationFetcherParams>& configurationFetcherParams() const { return m_ConfigurationFetcherParams; }
    const SplashData& splashData() const { return m_SplashData; }
    const std::optional<AppsFlyerParams>& appsFlyerParams() const { return m_AppsFlyerParams; }
    const std::optional<SocialGameParams>& socialGameParams() const { return m_SocialGameParams; }
    const std::optional<ZOLTAnalyticsParam>& analyticsParam() const { return m_AnalyticsParam; }
    // The record the runtime configuration is made from: the game level
    // data's when present, else its own.
    std::optional<RuntimeConfigParams> runtimeConfigSource() const;

private:
    friend void DestroyZoltkitCoreGlobals();
    static void resetClassState();

    // Each answers false after an "Invalid configuration" failure.
    bool setupConfigurationFetcher(const ZoltJson& configuration, std::string& failure);
    bool setupAnalytics(const ZoltJson& configuration, std::string& failure);
    bool setupLocationMgr(const ZoltJson& configuration, std::string& failure);
    void setupAppShelfService(const ZoltJson& locationMgr);
    void setupInterstitialService(const ZoltJson& locationMgr);
    void setupChartboostService(const ZoltJson& locationMgr);
    bool validateConfiguration(std::string& failure) const;
    bool setupRewardedAds(const ZoltJson& configuration, std::string& failure);
    bool setupSplash(const ZoltJson& configuration, std::string& failure);
    bool setupRuntimeConfig(const ZoltJson& configuration, std::string& failure);
    bool setupGameLevelData(const ZoltJson& configuration, std::string& failure);
    bool setupBanners(const ZoltJson& configuration, std::string& failure);
    bool setupAppsFlayer(const ZoltJson& configuration, std::string& failure);
    bool setupSocialGame(const ZoltJson& configuration, std::string& failure);
    bool wire(std::shared_ptr<ZOLTStartupDelegate> startupDelegate);

    template <class T>
    std::shared_ptr<T> create(const char* className);

    bool m_Wired = false;
    std::shared_ptr<ZOLTAnalytics> m_Analytics;
    std::shared_ptr<ZOLTAppLifeCycleMgr> m_AppLifeCycleMgr;
    std::shared_ptr<ZOLTLogger> m_Logger;
    std::shared_ptr<ZOLTLocationsMgr> m_LocationsMgr;
    std::shared_ptr<ZOLTRuntimeConfig> m_RuntimeConfig;
    std::shared_ptr<ZOLTGameLevelData> m_GameLevelData;
    std::shared_ptr<ZOLTAppShelfService> m_AppShelfService;
    std::shared_ptr<ZOLTRewardedAdsService> m_RewardedAdsService;
    std::shared_ptr<ZOLTBanners> m_Banners;
    std::shared_ptr<ZOLTConfigurationFetcher> m_ConfigurationFetcher;
    std::shared_ptr<ZOLTAppsFlyer> m_AppsFlyer;
    std::string m_Orientation;
    long m_SessionTime;
    long m_RestartTime;
    std::string m_Store = kZoltStore;
    std::string m_Language;
    std::string m_SdkVersion;
    std::string m_GameEngine;
    std::string m_AppID;
    std::shared_ptr<ZOLTSplash> m_Splash;
    std::shared_ptr<ZOLTRootViewController> m_RootViewController;
    std::optional<RuntimeConfigParams> m_RuntimeConfigParams;
    std::optional<GameLevelDataParams> m_GameLevelDataParams;
    std::optional<LocationMgrParams> m_LocationMgrParams;
    std::optional<InterstitialsParams> m_InterstitialsParams;
    std::optional<ChartboostParams> m_ChartboostParams;
    std::optional<AppShelfServiceParams> m_AppShelfServiceParams;
    std::optional<RewardedAdsParams> m_RewardedAdsParams;
    std::optional<BannersParams> m_BannersParams;
    std::optional<ConfigurationFetcherParams> m_ConfigurationFetcherParams;
    SplashData m_SplashData;
    std::optional<AppsFlyerParams> m_AppsFlyerParams;
    std::optional<SocialGameParams> m_SocialGameParams;
    std::optional<ZOLTAnalyticsParam> m_AnalyticsParam;
};

// The shelf's twelve location names; the Chartboost list takes the first ten.
bool IsAppShelfLocationName(const std::string& name);
bool IsChartboostLocationName(const std::string& name);
