/*
 * Adapts the "facebook" client to the mediation library's interstitial and banner events. The
 * first request fixes the placement, and for a banner also the view, and later requests load that
 * same placement again. Answers are logged and then passed to the mediation delegate directly,
 * without a detour through the main queue.
 */
#include "Sdk/CustomEvents/FacebookCustomEvent.h"

#include "Sdk/ZoltkitCore/ZOLTServiceManager.h"

void FacebookCustomEventInter::requestInterstitialAd(const std::string& serverParameter, const std::string&,
                                                     const MediationRequest&)
{
    client().Set("testDevice", kFacebookTestDeviceHash);
    // A later request with another server parameter still loads the first placement.
    if (!m_InterstitialAd)
        m_InterstitialAd = serverParameter;
    client().Load(*m_InterstitialAd, receiver());
}

// The controller passed in is ignored. The client is told by a word whether the SDK has a root
// view controller; a missing service manager counts as having none.
void FacebookCustomEventInter::presentFromRootViewController(HostViewController*)
{
    ZOLTServiceManager* manager = ZOLTServiceManager::instance();
    client().Set("presentFrom", manager && manager->rootViewController() ? "sdkRoot" : "none");
    // Without an earlier request there is no placement, and nothing is shown.
    if (m_InterstitialAd)
        client().Show(*m_InterstitialAd, receiver());
}

void FacebookCustomEventInter::AdLoaded(const std::string& target)
{
    logReport("interstitialAdDidLoad");
    if (auto receiver = delegate())
        receiver->customEventInterstitialDidReceiveAd(target);
}

void FacebookCustomEventInter::AdLoadFailed(const std::string&, int code)
{
    // Built once so that the log line and the delegate describe the same error.
    const AdNetworkError error = loadError(code);
    logReport("interstitialAd didFailWithError: " + error.description);
    if (auto receiver = delegate())
        receiver->customEventInterstitialDidFail(error);
}

// Closing arrives as two reports here, each matched to its own delegate call. A "clicked" report
// goes no further than the log.
void FacebookCustomEventInter::AdReport(const std::string& report, const std::string&)
{
    logReport(report);
    std::shared_ptr<CustomEventInterstitialDelegate> receiver = delegate();
    if (!receiver)
        return;
    if (report == "impression")
        receiver->customEventInterstitialWillPresent();
    else if (report == "willClose")
        receiver->customEventInterstitialWillDismiss();
    else if (report == "didClose")
        receiver->customEventInterstitialDidDismiss();
}

void FacebookCustomEventBanners::requestBannerAd(const MediationAdSize& size, const std::string& serverParameter,
                                                 const std::string&, const MediationRequest&)
{
    if (!m_AdView)
    {
        // The asked height only selects one of two: 50 gives 50, 60 gives 90, and 250 also gives
        // 90. The width is taken as it is.
        const double height = size.height > kFacebookBannerHeight50 ? kFacebookBannerHeight90 : kFacebookBannerHeight50;
        m_AdView = std::make_unique<AdNetworkBannerView>("facebook", serverParameter, ViewRect{0, 0, size.width, height});
        ZOLTServiceManager* manager = ZOLTServiceManager::instance();
        client().Set("rootViewController", manager && manager->rootViewController() ? "sdkRoot" : "none");
    }
    // The placement comes from the view, so a reused view is loaded for its own placement,
    // whatever this call's parameter says.
    client().Load(m_AdView->Placement(), receiver());
}

void FacebookCustomEventBanners::AdLoaded(const std::string&)
{
    logReport("adViewDidLoad");
    // The adapter still owns the view; the delegate only borrows the pointer.
    if (auto receiver = delegate())
        receiver->customEventBannerDidReceiveAd(m_AdView.get());
}

void FacebookCustomEventBanners::AdLoadFailed(const std::string&, int code)
{
    const AdNetworkError error = loadError(code);
    logReport("adView didFailWithError: " + error.description);
    if (auto receiver = delegate())
        receiver->customEventBannerDidFail(error);
}

void FacebookCustomEventBanners::AdReport(const std::string& report, const std::string&)
{
    logReport(report);
    std::shared_ptr<CustomEventBannerDelegate> receiver = delegate();
    if (!receiver)
        return;
    if (report == "clicked")
    {
        // The click is told first, then that a modal view is coming up. "finishedHandlingClick"
        // later closes that pair with the dismissal.
        receiver->customEventBannerClickDidOccurInAd(m_AdView.get());
        receiver->customEventBannerWillPresentModal();
    }
    else if (report == "finishedHandlingClick")
        receiver->customEventBannerDidDismissModal();
}
