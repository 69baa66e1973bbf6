/*
 * Drives one AdMob banner through the shared ad client. createAdView has to come first: it makes
 * the view, names the ad unit to the client and keeps the delegate, and requestAd does nothing
 * until a view exists. The client then answers through AdLoaded, AdLoadFailed and AdReport, which
 * turn its reports into the base class's reports.
 */
#include "Sdk/AdmobAdsProviders/AdmobAdsProviders.h"

#include "Sdk/ZoltkitCore/ZoltLog.h"

HostView* AdmobAdsProviders::createAdView(std::shared_ptr<ZOLTAdsProvidersDelegate> delegate, const ViewRect& rect,
                                          std::weak_ptr<ZOLTRootViewController>)
{
    if (m_AdKey.empty())
        return nullptr;
    // The wrapper owns the view and hands out a plain pointer. A second call replaces the view,
    // which destroys the earlier one and leaves pointers to it dangling.
    m_AdBannerView = std::make_unique<AdNetworkBannerView>("admob", m_AdKey, rect);
    client().Set("adUnitID", m_AdKey);
    keepDelegate(std::move(delegate));
    return m_AdBannerView.get();
}

void AdmobAdsProviders::requestAd()
{
    if (!m_AdBannerView)
        return;
    if (m_AdsForChildDirectedTreatment)
        client().Set("tagForChildDirectedTreatment", "yes");
    ZoltLog(m_AdsForChildDirectedTreatment ? "AdmobAdsProvider request tagged for child-directed treatment"
                                           : "AdmobAdsProvider request not tagged for child-directed treatment");
    client().Load(m_AdKey, receiver());
}

void AdmobAdsProviders::AdLoaded(const std::string&)
{
    if (!m_AdBannerView)
        return;
    const std::optional<std::string>& name = m_AdBannerView->mediatedAdNetworkClassName;
    // The temporary string made by value_or lives until the end of this statement, long enough for
    // c_str().
    ZoltLogf("AdmobAdsProvider banner did load from %s", name.value_or("(null)").c_str());
    // An ad without mediation data still completes: the name is passed on as none and the bounds
    // as 0,0,0,0.
    reportCompleted(m_AdBannerView.get(), name, m_AdBannerView->mediatedAdViewBounds.value_or(ViewRect{}));
}

void AdmobAdsProviders::AdLoadFailed(const std::string&, int code)
{
    ZoltLogf("AdmobAdsProvider ad request failed with error: error %d", code);
    reportFailed();
}

void AdmobAdsProviders::AdReport(const std::string& report, const std::string&)
{
    if (report == "willPresentScreen")
    {
        // Tapped goes out before show. A full visit to the opened screen yields tapped, show,
        // close, close, as both dismissal reports end in reportClose.
        reportTapped();
        reportShow();
    }
    else if (report == "willDismissScreen" || report == "didDismissScreen")
        reportClose();
    else if (report == "willLeaveApplication")
        ZoltLog("AdmobAdsProvider banner will leave application");
}
