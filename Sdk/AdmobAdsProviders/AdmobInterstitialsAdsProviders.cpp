/*
 * Registers the two AdMob wrappers by name and runs the interstitial one. cacheAd sends the
 * request, AdLoaded or AdLoadFailed brings its outcome, show displays the ad, and AdReport follows
 * the display. The m_AdClicked flag links these steps: show clears it, leaving the application
 * sets it, and the dismissal reads it.
 */
#include "Sdk/AdmobAdsProviders/AdmobInterstitialsAdsProviders.h"

#include "Sdk/AdmobAdsProviders/AdmobAdsProviders.h"
#include "Sdk/ZoltkitCore/ZoltServiceClasses.h"

void RegisterAdmobAdsProvidersClasses()
{
    RegisterZoltClass("AdmobInterstitialsAdsProviders",
                      [] { return std::shared_ptr<ZOLTService>(std::make_shared<AdmobInterstitialsAdsProviders>()); });
    RegisterZoltClass("AdmobAdsProviders", [] { return std::shared_ptr<ZOLTService>(std::make_shared<AdmobAdsProviders>()); });
}

bool AdmobInterstitialsAdsProviders::cacheAd()
{
    if (key().empty())
        return false;
    client().Set("adUnitID", key());
    if (m_AdsForChildDirectedTreatment)
        client().Set("tagForChildDirectedTreatment", "yes");
    logReport(m_AdsForChildDirectedTreatment ? "request tagged for child-directed treatment"
                                             : "request not tagged for child-directed treatment");
    client().Load(key(), receiver());
    // True means that a request went out, not that an ad is ready; the outcome arrives later
    // through the receiver.
    return true;
}

void AdmobInterstitialsAdsProviders::show()
{
    // Cleared before the display starts, so that a click on an earlier ad is not counted for this
    // one.
    m_AdClicked = false;
    client().Show(key(), receiver());
}

void AdmobInterstitialsAdsProviders::AdLoaded(const std::string&)
{
    logReport("interstitialDidReceiveAd");
    reportLoaded();
}

void AdmobInterstitialsAdsProviders::AdLoadFailed(const std::string&, int code)
{
    // The error code goes to the log alone; reportFailed carries no cause.
    logReport("didFailToReceiveAdWithError: error " + std::to_string(code));
    reportFailed();
}

void AdmobInterstitialsAdsProviders::AdReport(const std::string& report, const std::string&)
{
    logReport(report);
    // "willDismissScreen" is logged but reports nothing, so one display gives one close, at
    // "didDismissScreen".
    if (report == "willPresentScreen")
        reportShown();
    else if (report == "didDismissScreen")
        reportClosed(m_AdClicked);
    else if (report == "willLeaveApplication")
        m_AdClicked = true;
}
