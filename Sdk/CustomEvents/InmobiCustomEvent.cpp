/*
 * Drives the "inmobi" client for an interstitial and a banner adapter. A request starts the
 * client, sets its tags and then loads; the result comes back through AdLoaded or AdLoadFailed,
 * and later events arrive as words in AdReport. Each callback asks for the delegate afresh and
 * passes nothing on when there is none. The interstitial needs its request before its present,
 * because the present shows the ID the request stored.
 */
#include "Sdk/CustomEvents/InmobiCustomEvent.h"

#include "Sdk/ZoltkitCore/ZoltLog.h"

namespace
{
struct InMobiSize
{
    MediationAdSize size;
    int code;
};

// The AdMob standard sizes (no flags) the library has codes for.
constexpr InMobiSize kInMobiSizes[] = {
    {{320, 50, 0}, 15}, {{300, 250, 0}, 10}, {{728, 90, 0}, 11}, {{468, 60, 0}, 12}, {{120, 600, 0}, 13},
};

// Shared by both adapters and called before Load, so that the settings are in place when the
// request goes out.
void TagForAdMob(AdNetworkClient& client)
{
    client.Set("tp", "c_admob");
    client.Set("tp-ver", kAdMobSdkVersion);
}
} // namespace

int InMobiSizeCode(const MediationAdSize& size)
{
    // The comparison covers the whole size, flags included: 320 x 50 with flags 0 gives 15, but
    // with flags 2 it matches no entry.
    for (const InMobiSize& known : kInMobiSizes)
        if (known.size == size)
            return known.code;
    // The codes in the table are all positive, so callers can test for a negative result.
    return -1;
}

void InMobiCustomEventInter::requestInterstitialAd(const std::string& serverParameter, const std::string&,
                                                   const MediationRequest&)
{
    client().Start(serverParameter);
    // Kept because the present gets no server parameter and must name the same target as this
    // load.
    m_InMobiInterstitial = serverParameter;
    TagForAdMob(client());
    client().Load(m_InMobiInterstitial, receiver());
}

void InMobiCustomEventInter::presentFromRootViewController(HostViewController*)
{
    client().Set("animated", "yes");
    client().Show(m_InMobiInterstitial, receiver());
}

void InMobiCustomEventInter::AdLoaded(const std::string& target)
{
    ZoltLog("InMobi interstitial did load");
    if (auto receiver = delegate())
        receiver->customEventInterstitialDidReceiveAd(target);
}

void InMobiCustomEventInter::AdLoadFailed(const std::string&, int code)
{
    const AdNetworkError error = loadError(code);
    logReport("interstitial didFailToReceiveAdWithError: " + error.description);
    if (auto receiver = delegate())
        receiver->customEventInterstitialDidFail(error);
}

void InMobiCustomEventInter::AdReport(const std::string& report, const std::string&)
{
    // Fetched once for all branches and checked in each, so the log lines are written even when
    // nobody listens.
    std::shared_ptr<CustomEventInterstitialDelegate> receiver = delegate();
    if (report == "willPresent")
    {
        ZoltLog("InMobi interstitial will present");
        if (receiver)
            receiver->customEventInterstitialWillPresent();
    }
    else if (report == "failedToPresent")
    {
        // The report brings no error code, so an error is built here. It reaches the delegate
        // through the same call as a failed load.
        const AdNetworkError error{"inmobi", 0, "the interstitial could not be presented"};
        ZoltLogf("InMobi interstitial failed to present with error: %s", error.description.c_str());
        if (receiver)
            receiver->customEventInterstitialDidFail(error);
    }
    else if (report == "willDismiss")
    {
        ZoltLog("InMobi interstitial will dismiss");
        if (receiver)
            receiver->customEventInterstitialWillDismiss();
    }
    else if (report == "didDismiss")
    {
        ZoltLog("InMobi interstitial did dismiss");
        if (receiver)
            receiver->customEventInterstitialDidDismiss();
    }
    else if (report == "willLeaveApplication")
    {
        ZoltLog("InMobi interstitial will leave application");
        if (receiver)
            receiver->customEventInterstitialWillLeaveApplication();
    }
    else if (report == "interaction")
        ZoltLog("InMobi interstitial was tapped");
}

void InMobiCustomEventBanner::requestBannerAd(const MediationAdSize& size, const std::string& serverParameter,
                                              const std::string&, const MediationRequest&)
{
    client().Start(serverParameter);
    const int code = InMobiSizeCode(size);
    // The refusal comes after Start but before the view, the settings and the load. Asking for 320
    // x 100 gives -1 and ends here, leaving a view from an earlier request as it was.
    if (code < 0)
    {
        ZoltLog("Failed to create an inMobi Banner with invalid size");
        return;
    }
    // Each accepted request replaces the view and destroys the previous one, so a pointer from
    // inMobiBanner() is good only until the next such request.
    m_InMobiBanner = std::make_unique<AdNetworkBannerView>("inmobi", serverParameter, ViewRect{0, 0, size.width, size.height});
    // The client takes the code as text: 300 x 250 becomes "10".
    client().Set("size", std::to_string(code));
    client().Set("refreshInterval", "-1");
    TagForAdMob(client());
    client().Load(serverParameter, receiver());
}

void InMobiCustomEventBanner::AdLoaded(const std::string&)
{
    ZoltLog("InMobi banner did load");
    // The delegate gets a plain pointer; the adapter keeps ownership of the view.
    if (auto receiver = delegate())
        receiver->customEventBannerDidReceiveAd(m_InMobiBanner.get());
}

void InMobiCustomEventBanner::AdLoadFailed(const std::string&, int code)
{
    const AdNetworkError error = loadError(code);
    ZoltLogf("InMobi banner did fail with error: %s", error.description.c_str());
    if (auto receiver = delegate())
        receiver->customEventBannerDidFail(error);
}

void InMobiCustomEventBanner::AdReport(const std::string& report, const std::string&)
{
    std::shared_ptr<CustomEventBannerDelegate> receiver = delegate();
    // Unlike the interstitial, a banner without a delegate does not log its reports either.
    if (!receiver)
        return;
    if (report == "willPresentScreen")
    {
        ZoltLog("InMobi banner will present modal");
        receiver->customEventBannerWillPresentModal();
    }
    else if (report == "willDismissScreen")
        receiver->customEventBannerWillDismissModal();
    else if (report == "didDismissScreen")
        receiver->customEventBannerDidDismissModal();
    else if (report == "willLeaveApplication")
    {
        ZoltLog("InMobi banner will leave application");
        receiver->customEventBannerWillLeaveApplication();
    }
    else if (report == "interaction")
    {
        ZoltLog("InMobi banner was clicked");
        receiver->customEventBannerClickDidOccurInAd(m_InMobiBanner.get());
    }
}
