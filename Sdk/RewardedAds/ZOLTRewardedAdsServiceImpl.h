#pragma once
// The rewarded-video service: after every server configuration that finds
// the internet reachable it sets up the video networks from the keys (the
// video mediation network alone when "fyberAppId" is present, else Flurry,
// AdColony, Ruvov Ads and Vungle as their keys allow), answers readiness
// over all of them, shows the first ready one in creation order, and passes
// connectivity changes to the aggregator. Keys are looked up in the
// server's "adsConfig", then the server configuration, then the local
// "keys". Bridges are made on demand and switched off, never destroyed,
// when their keys go. Main thread, except the configuration notice.
#include "Platform/Application/Reachability.h"
#include "Sdk/RewardedAds/ZOLTAdsProviderBridge.h"
#include "Sdk/RewardedAds/ZOLTAdsProviderDelegate.h"
#include "Sdk/ZoltkitCore/ZOLTConfigurationFetcherHelper.h"
#include "Sdk/ZoltkitCore/ZOLTServices.h"

#include <memory>
#include <vector>

class ZOLTFyberBridge;
class ZOLTFlurryAdsBridge;
class ZOLTAdColonyBridge;
class ZOLTRuvovAdsBridge;
class ZOLTVungleBridge;

class ZOLTRewardedAdsServiceImpl : public ZOLTRewardedAdsService,
                                   public ZOLTConfigurationFetcherDelegate,
                                   public std::enable_shared_from_this<ZOLTRewardedAdsServiceImpl>
{
public:
    struct Setup
    {
        std::shared_ptr<ZOLTRewardedAdsDelegate> delegate; // required
        ZoltJson keys;                                      // the local "keys" object
        std::weak_ptr<ZOLTRootViewController> rootViewController;
        std::shared_ptr<ZOLTConfigurationFetcher> fetcher; // none: local keys only
        std::weak_ptr<ZOLTAnalytics> analytics;
    };

    // Null, logged, when the keys are not an object.
    static std::shared_ptr<ZOLTRewardedAdsServiceImpl> make(Setup setup);
    ~ZOLTRewardedAdsServiceImpl() override;

    bool isAdReady() override;
    bool showAd() override;
    bool isAdPlaying() override { return m_Delegate->isAdPlaying(); }
    // Any thread: the set-up is queued on the main thread when reachable.
    void onConfigurationFetched(bool fetched) override;

    // The bridges in creation order.
    const std::vector<std::shared_ptr<ZOLTAdsProviderBridge>>& providers() const { return m_Providers; }
    const ZOLTAdsProviderDelegate& delegate() const { return *m_Delegate; }

    // The set-up, on the main thread.
    void initAdProviders();

private:
    void initialize(Setup setup);
    void reachabilityChanged();
    ZoltAdsProviderBridgeSetup bridgeSetup() const;
    bool hasKeys(std::initializer_list<const char*> names) const;
    template <class Bridge>
    void setUpNetwork(std::shared_ptr<Bridge>& bridge, bool configured, const char* name);

    std::shared_ptr<ZOLTAdsProviderDelegate> m_Delegate;
    std::unique_ptr<ZOLTConfigurationRVFetcherHelper> m_ConfigurationFetcherHelper;
    std::weak_ptr<ZOLTRootViewController> m_ViewController;
    Reachability m_Reachability;
    std::vector<std::shared_ptr<ZOLTAdsProviderBridge>> m_Providers;
    std::shared_ptr<ZOLTFlurryAdsBridge> m_FlurryBridge;
    std::shared_ptr<ZOLTFyberBridge> m_FyberBridge;
    std::shared_ptr<ZOLTAdColonyBridge> m_AdColonyBridge;
    std::shared_ptr<ZOLTRuvovAdsBridge> m_RuvovAdsBridge;
    std::shared_ptr<ZOLTVungleBridge> m_VungleBridge;
};
