#pragma once
// The InMobi custom events (server parameter: the InMobi app ID). Both
// start the library with the app ID and tag their requests as coming
// through AdMob with its version. A banner is made only for an AdMob
// standard size the library has a code for; any other size gets no banner
// and no report. The client's display reports: interstitial "willPresent",
// "failedToPresent", "willDismiss", "didDismiss", "willLeaveApplication",
// "interaction"; banner "willPresentScreen", "willDismissScreen",
// "didDismissScreen", "willLeaveApplication", "interaction".
#include "Sdk/CustomEvents/CustomEventAdapter.h"
#include "Sdk/Vendors/AdNetworkBannerView.h"

class InmobiCustomEvent
{
};

// The library's size code of an AdMob standard size; -1 for any other.
int InMobiSizeCode(const MediationAdSize& size);

class InMobiCustomEventInter : public CustomEventAdapter, public CustomEventInterstitial
{
public:
    InMobiCustomEventInter() : CustomEventAdapter("InMobiCustomEventInter", "inmobi") {}

    void requestInterstitialAd(const std::string& serverParameter, const std::string& label,
                               const MediationRequest& request) override;
    void presentFromRootViewController(HostViewController* rootViewController) override;

    void AdLoaded(const std::string& target) override;
    void AdLoadFailed(const std::string& target, int code) override;
    void AdReport(const std::string& report, const std::string& target) override;

private:
    std::string m_InMobiInterstitial; // the app ID of the interstitial
};

class InMobiCustomEventBanner : public CustomEventAdapter, public CustomEventBanner
{
public:
    InMobiCustomEventBanner() : CustomEventAdapter("InMobiCustomEventBanner", "inmobi") {}

    void requestBannerAd(const MediationAdSize& size, const std::string& serverParameter, const std::string& label,
                         const MediationRequest& request) override;

    void AdLoaded(const std::string& target) override;
    void AdLoadFailed(const std::string& target, int code) override;
    void AdReport(const std::string& report, const std::string& target) override;

    AdNetworkBannerView* inMobiBanner() const { return m_InMobiBanner.get(); }

private:
    std::unique_ptr<AdNetworkBannerView> m_InMobiBanner;
};
