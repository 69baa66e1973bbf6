#pragma once
// The StartApp interstitial wrapper: the key is "appID;developerID"; the
// library runs inside mediation. A click is passed on at once as a close
// with the marker, the later close as one without it.
#include "Sdk/Interstitials/ZOLTInterstitialsAdsProviderBase.h"

class StartAppInterstitialsAdsProviders : public ZOLTInterstitialsAdsProviderBase
{
public:
    StartAppInterstitialsAdsProviders()
        : ZOLTInterstitialsAdsProviderBase("StartAppInterstitialsAdsProviders", "startapp")
    {
    }

    bool cacheAd() override;
    void show() override;

    void AdLoaded(const std::string& target) override;
    void AdLoadFailed(const std::string& target, int code) override;
    void AdReport(const std::string& report, const std::string& target) override;

private:
    void initializeNetwork() override;
};

void RegisterStartAppAdsProvidersClasses();
