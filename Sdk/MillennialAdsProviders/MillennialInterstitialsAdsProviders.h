#pragma once
// The Millennial Media interstitial wrapper: the library holds ads per
// placement ID. A load reports loaded at once when an ad is on hand and then
// asks for a new one, whose completion reports again. A tap marks the ad as
// clicked until the application returns to the foreground.
#include "Sdk/Interstitials/ZOLTInterstitialsAdsProviderBase.h"

class MillennialInterstitialsAdsProviders : public ZOLTInterstitialsAdsProviderBase
{
public:
    MillennialInterstitialsAdsProviders()
        : ZOLTInterstitialsAdsProviderBase("MillennialInterstitialsAdsProviders", "millennial")
    {
    }

    bool cacheAd() override;
    void show() override;

    void AdLoaded(const std::string& target) override;
    void AdLoadFailed(const std::string& target, int code) override;
    void AdReport(const std::string& report, const std::string& target) override;

private:
    void initializeNetwork() override { subscribeToForeground(); }
};

void RegisterMillennialAdsProvidersClasses();
