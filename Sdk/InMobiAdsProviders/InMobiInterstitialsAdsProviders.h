#pragma once
// The InMobi interstitial wrapper: the library is initialised with the app
// ID; a new interstitial object per load; an interaction marks the ad as
// clicked until the application returns to the foreground.
#include "Sdk/Interstitials/ZOLTInterstitialsAdsProviderBase.h"

class InMobiInterstitialsAdsProviders : public ZOLTInterstitialsAdsProviderBase
{
public:
    InMobiInterstitialsAdsProviders() : ZOLTInterstitialsAdsProviderBase("InMobiInterstitialsAdsProviders", "inmobi") {}

    bool cacheAd() override;
    void show() override;

    void AdLoaded(const std::string& target) override;
    void AdLoadFailed(const std::string& target, int code) override;
    void AdReport(const std::string& report, const std::string& target) override;

private:
    void initializeNetwork() override;
};

void RegisterInMobiAdsProvidersClasses();
