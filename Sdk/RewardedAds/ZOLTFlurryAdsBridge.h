#pragma once
// Flurry video ads ("FlurryAds", key "flurryVideoSpace"): one full-screen ad
// object for the ad space, fetched at start and again whenever it is found
// not ready. The client's display reports: "willPresent", "videoFinished"
// (the reward), "didDismiss"; others are ignored. The view closes before
// "should not reward" when no reward came.
#include "Sdk/RewardedAds/ZOLTAdsProviderBridge.h"

class ZOLTFlurryAdsDelegate : public ZOLTProvidersDelegate
{
public:
    ZOLTFlurryAdsDelegate(std::shared_ptr<ZOLTAdsProviderDelegate> delegate, std::string adSpace);

    // Fetches an ad unless a fetch is on its way.
    void fetch();
    bool adReady() const;
    bool isAdRewarded() const { return m_IsAdRewarded; }

    void AdLoaded(const std::string& target) override;
    void AdLoadFailed(const std::string& target, int code) override;
    void AdReport(const std::string& report, const std::string& target) override;

private:
    void didDismiss();

    std::string m_AdSpace;
    bool m_IsAdRewarded = false;
    bool m_Fetching = false;
};

class ZOLTFlurryAdsBridge : public ZOLTAdsProviderBridgeImpl
{
public:
    void initWithDelegate(const ZoltAdsProviderBridgeSetup& setup) override;
    bool isAdReady() override;
    bool showAd() override;
    bool internalIsAdReady() override;

private:
    std::string m_AdSpace;
    std::shared_ptr<ZOLTFlurryAdsDelegate> m_FlurryAdsDelegate;
};
