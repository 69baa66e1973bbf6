#pragma once
// The interstitial waterfall: one service per ad-network entry of the
// configuration's device list, asked in order for an ad until one accepts;
// a failure moves on to the next, and only when the list is exhausted is the
// failure reported, with the core error. Towards the locations manager it is
// the one location "interstitial". A close after a click pauses caching
// until the next resume. Everything runs on the main thread: a configuration
// arriving on the fetcher's thread is rebuilt on the main queue, so the
// rebuild never races cacheAd or the reports.
#include "Sdk/Interstitials/ZOLTInterstitialsAdsService.h"
#include "Sdk/ZoltkitCore/ZOLTAppLifeCycleDelegate.h"
#include "Sdk/ZoltkitCore/ZOLTConfigurationFetcherHelper.h"
#include "Sdk/ZoltkitCore/ZOLTServices.h"
#include "Sdk/ZoltkitCore/ZoltDeviceIdiom.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class ZOLTAppLifeCycleMgr;

class ZOLTInterstitialImpl : public ZOLTInterstitial,
                             public ZOLTAppLifeCycleDelegate,
                             public ZOLTLocationsInternalDelegate,
                             public std::enable_shared_from_this<ZOLTInterstitialImpl>
{
public:
    struct Setup
    {
        std::weak_ptr<ZOLTLocationsInternalDelegate> delegate;
        ZoltJson config; // the section's "config"
        std::weak_ptr<ZOLTRootViewController> rootViewController;
        std::shared_ptr<ZOLTAppLifeCycleMgr> appLifeCycle; // none: not registered
        std::weak_ptr<ZOLTAnalytics> analytics;
        std::shared_ptr<ZOLTConfigurationFetcher> fetcher; // none: local values only
        // The device's interface idiom (1 tablet); none when it does not answer.
        std::optional<int> interfaceIdiom;
    };

    void initAndRegister(Setup setup);

    bool cacheAd(const std::string& location) override;
    bool isLocationReady(const std::string& location) override;
    void show(const std::string& location) override;
    void onConfigurationFetched(bool fetched) override;

    void onLocationLoaded(const ZOLTService* source, const std::optional<std::string>& location) override;
    void onLocationFailed(const ZOLTService* source, const std::optional<std::string>& location,
                          const std::optional<ZoltkitError>& error) override;
    void onShown(const ZOLTService* source, const std::optional<std::string>& location) override;
    void onClosed(const ZOLTService* marker, const std::optional<std::string>& location) override;

    void onResume(long state) override;
    void onPaused() override {}
    int getPrecentage() override { return 0; }

    const std::vector<std::shared_ptr<ZOLTInterstitialsAdsService>>& adsServices() const { return m_AdsServices; }
    int adsServiceIdx() const { return m_AdsServiceIdx; }
    bool pauseCache() const { return m_PauseCache; }
    bool adIsOnDisplay() const { return m_AdIsOnDisplay; }
    const std::string& localAdMobKey() const { return m_LocalAdMobKey; }
    const std::shared_ptr<ZOLTInterstitialsAdsService>& cachedAd() const { return m_CachedAd; }

private:
    ZoltJson providerList() const;
    bool childDirected() const;
    void initLocalAdMobKey();
    void initializePriority();
    std::shared_ptr<ZOLTInterstitialsAdsService> addProvider(const std::string& name, const std::optional<std::string>& key);
    std::shared_ptr<ZOLTInterstitialsAdsService> reuseObjectIfExist(const std::string& name, const std::string& key);
    std::shared_ptr<ZOLTInterstitialsAdsService> serviceFor(const ZOLTService* source) const;
    void rebuildAfterConfiguration();
    void showOnMainThread();

    std::vector<std::shared_ptr<ZOLTInterstitialsAdsService>> m_AdsServices;
    int m_AdsServiceIdx = 0;
    bool m_PauseCache = false;
    bool m_AdIsOnDisplay = false;
    std::weak_ptr<ZOLTRootViewController> m_ViewController;
    std::string m_LocalAdMobKey;
    std::shared_ptr<ZOLTInterstitialsAdsService> m_CachedAd;
    std::weak_ptr<ZOLTLocationsInternalDelegate> m_Delegate;
    std::unique_ptr<ZOLTConfigurationFetcherHelper> m_ConfigurationFetcher;
    std::weak_ptr<ZOLTAnalytics> m_Analytics;
    std::optional<int> m_InterfaceIdiom;
};

// This module's class for the service manager ("ZOLTInterstitialImpl"): made
// with the interstitials section and handed to the locations manager.
void RegisterInterstitialsServiceClasses();
