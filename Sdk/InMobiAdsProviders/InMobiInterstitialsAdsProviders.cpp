#include "Sdk/InMobiAdsProviders/InMobiInterstitialsAdsProviders.h"

#include "Sdk/InMobiAdsProviders/InMobiAdsProviders.h"
#include "Sdk/ZoltkitCore/ZoltServiceClasses.h"

void RegisterInMobiAdsProvidersClasses()
{
    RegisterZoltClass("InMobiInterstitialsAdsProviders",
                      [] { return std::shared_ptr<ZOLTService>(std::make_shared<InMobiInterstitialsAdsProviders>()); });
    RegisterZoltClass("InMobiAdsProviders", [] { return std::shared_ptr<ZOLTService>(std::make_shared<InMobiAdsProviders>()); });
}

void InMobiInterstitialsAdsProviders::initializeNetwork()
{
    client().Start(key());
    subscribeToForeground();
}

bool InMobiInterstitialsAdsProviders::cacheAd()
{
    if (key().empty())
        return false;
    client().Load(key(), receiver());
    return true;
}

void InMobiInterstitialsAdsProviders::show()
{
    m_AdClicked = false;
    client().Set("animated", "yes");
    client().Show(key(), receiver());
}

void InMobiInterstitialsAdsProviders::AdLoaded(const std::string&)
{
    logReport("interstitialDidReceiveAd");
    reportLoaded();
}

void InMobiInterstitialsAdsProviders::AdLoadFailed(const std::string&, int code)
{
    logReport("interstitialDidFailToReceiveAdWithError: " + std::to_string(code));
    reportFailed();
}

void InMobiInterstitialsAdsProviders::AdReport(const std::string& report, const std::string&)
{
    logReport(report);
    if (report == "interstitialWillPresentScreen")
        reportShown();
    else if (report == "interstitialDidDismissScreen")
        reportClosed(m_AdClicked);
    else if (report == "interstitialDidInteract")
        m_AdClicked = true;
}
