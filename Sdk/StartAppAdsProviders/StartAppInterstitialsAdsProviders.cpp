/*
 * Passes interstitial loads and displays to the StartApp client, with the whole key as the target,
 * and turns its replies into the base class's loaded, failed, shown and closed reports. A load
 * answers later through AdLoaded or AdLoadFailed, and a display through AdReport. It also
 * registers a factory for each of the two StartApp wrappers under its class name.
 */
#include "Sdk/StartAppAdsProviders/StartAppInterstitialsAdsProviders.h"

#include "Sdk/StartAppAdsProviders/StartAppAdsProviders.h"
#include "Sdk/ZoltkitCore/ZoltServiceClasses.h"
#include "Sdk/ZoltkitCore/ZoltStartAppKey.h"

void RegisterStartAppAdsProvidersClasses()
{
    RegisterZoltClass("StartAppInterstitialsAdsProviders",
                      [] { return std::shared_ptr<ZOLTService>(std::make_shared<StartAppInterstitialsAdsProviders>()); });
    RegisterZoltClass("StartAppAdsProviders",
                      [] { return std::shared_ptr<ZOLTService>(std::make_shared<StartAppAdsProviders>()); });
}

void StartAppInterstitialsAdsProviders::initializeNetwork() { SetStartAppMediationIdentifiers(client(), key()); }

bool StartAppInterstitialsAdsProviders::cacheAd()
{
    // Without a key nothing is asked of the client. True means only that a load was started, not
    // that an ad is there.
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
    // A name not listed here, such as "failedShowAd", is logged and reported no further.
    if (report == "didShowAd")
        reportShown();
    else if (report == "didClickAd")
        reportClosed(true);
    else if (report == "didCloseAd")
        reportClosed(false);
}
