#include "Sdk/StartAppAdsProviders/StartAppInterstitialsAdsProviders.h"

#include "Sdk/ZoltkitCore/ZoltServiceClasses.h"

void RegisterStartAppAdsProvidersClasses()
{
    RegisterZoltClass("StartAppInterstitialsAdsProviders",
                      [] { return std::shared_ptr<ZOLTService>(std::make_shared<StartAppInterstitialsAdsProviders>()); });
}

void StartAppInterstitialsAdsProviders::initializeNetwork()
{
    const size_t split = key().find(';');
    client().Set("mediation", "admob");
    client().Set("appID", key().substr(0, split));
    client().Set("devID", split == std::string::npos ? std::string() : key().substr(split + 1));
}

bool StartAppInterstitialsAdsProviders::cacheAd()
{
    if (key().empty())
        return false;
    client().Load(key(), receiver());
    return true;
}

void StartAppInterstitialsAdsProviders::show() { client().Show(key(), receiver()); }

void StartAppInterstitialsAdsProviders::AdLoaded(const std::string&)
{
    logReport("didLoadAd");
    reportLoaded();
}

void StartAppInterstitialsAdsProviders::AdLoadFailed(const std::string&, int code)
{
    logReport("failedLoadAd: " + std::to_string(code));
    reportFailed();
}

void StartAppInterstitialsAdsProviders::AdReport(const std::string& report, const std::string&)
{
    logReport(report);
    if (report == "didShowAd")
        reportShown();
    else if (report == "didClickAd")
        reportClosed(true);
    else if (report == "didCloseAd")
        reportClosed(false);
}
