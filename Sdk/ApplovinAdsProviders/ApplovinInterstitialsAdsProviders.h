#pragma once
// The AppLovin interstitial wrapper: loads the next interstitial-size ad of
// the SDK instance for its key; the load report moves to the main queue,
// where the ad is stored before it is reported. A click only marks the ad;
// the hidden report closes it.
#include "Sdk/Interstitials/ZOLTInterstitialsAdsProviderBase.h"

class ApplovinInterstitialsAdsProviders : public ZOLTInterstitialsAdsProviderBase
{
public:
    ApplovinInterstitialsAdsProviders()
        : ZOLTInterstitialsAdsProviderBase("ApplovinInterstitialsAdsProviders", "applovin")
    {
    }

    bool cacheAd() override;
    void show() override;

    void AdLoaded(const std::string& target) override;
    void AdLoadFailed(const std::string& target, int code) override;
    void AdReport(const std::string& report, const std::string& target) override;

    bool hasAppLovinAd() const { return m_AppLovinAd; }

private:
    bool m_AppLovinAd = false;
};

void RegisterApplovinAdsProvidersClasses();
