/*
 * Registers the banner and interstitial wrappers by class name and translates the interstitial
 * client's reports into those of the base class. cacheAd fills the placement, show uses the ad
 * held there, and AdReport follows the display to its dismissal.
 */
#include "Sdk/MillennialAdsProviders/MillennialInterstitialsAdsProviders.h"

#include "Sdk/MillennialAdsProviders/MillennialAdsProviders.h"
#include "Sdk/ZoltkitCore/ZoltServiceClasses.h"

void RegisterMillennialAdsProvidersClasses()
{
    RegisterZoltClass("MillennialInterstitialsAdsProviders", [] {
        return std::shared_ptr<ZOLTService>(std::make_shared<MillennialInterstitialsAdsProviders>());
    });
    RegisterZoltClass("MillennialAdsProviders",
                      [] { return std::shared_ptr<ZOLTService>(std::make_shared<MillennialAdsProviders>()); });
}

bool MillennialInterstitialsAdsProviders::cacheAd()
{
    // False means no key is set; true means a load was asked for, not that it succeeded.
    if (key().empty())
        return false;
    if (client().HasAd(key()))
        reportLoaded();
    client().Load(key(), receiver());
    return true;
}

void MillennialInterstitialsAdsProviders::show()
{
    // Cleared so that a tap on an earlier ad is not counted for this one.
    m_AdClicked = false;
    if (!client().HasAd(key()))
        return;
    client().Set("orientation", "0");
    client().Show(key(), receiver());
}

void MillennialInterstitialsAdsProviders::AdLoaded(const std::string&)
{
    logReport("Ad available");
    reportLoaded();
}

void MillennialInterstitialsAdsProviders::AdLoadFailed(const std::string&, int code)
{
    logReport("Error fetching ad: error " + std::to_string(code));
    reportFailed();
}

void MillennialInterstitialsAdsProviders::AdReport(const std::string& report, const std::string&)
{
    if (report == "displaySucceeded")
        return reportShown();
    if (report == "displayFailed")
        return logReport("interstitial failed to present");
    logReport(report);
    // The tap is remembered until the dismissal, so "adTapped" then "modalDidDismiss" closes with
    // true.
    if (report == "adTapped")
        m_AdClicked = true;
    else if (report == "modalDidDismiss")
        reportClosed(m_AdClicked);
}
