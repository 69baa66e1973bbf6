#pragma once
// The AdMob interstitial wrapper: a new request per load, tagged for
// child-directed treatment when the flag is set; a click is the user leaving
// the application, cleared again when the application returns to the
// foreground, and read at the dismissal.
#include "Sdk/Interstitials/ZOLTInterstitialsAdsProviderBase.h"

class AdmobInterstitialsAdsProviders : public ZOLTInterstitialsAdsProviderBase
{
public:
    AdmobInterstitialsAdsProviders() : ZOLTInterstitialsAdsProviderBase("AdmobInterstitialsAdsProviders", "admob") {}

    bool cacheAd() override;
    void show() override;

    void AdLoaded(const std::string& target) override;
    void AdLoadFailed(const std::string& target, int code) override;
    void AdReport(const std::string& report, const std::string& target) override;

private:
    void initializeNetwork() override { subscribeToForeground(); }
};

// Registers the class under its name.
void RegisterAdmobAdsProvidersClasses();
