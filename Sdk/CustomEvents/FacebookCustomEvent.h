#pragma once
// The audience network's custom events (server parameter: the placement
// ID). The interstitial object is made at the first request and reused; it
// presents from the SDK's root view controller, not the one the mediation
// library passes. The client's display reports: interstitial "clicked"
// (logged), "impression", "willClose", "didClose"; banner "clicked",
// "finishedHandlingClick".
#include "Sdk/CustomEvents/CustomEventAdapter.h"
#include "Sdk/Vendors/AdNetworkBannerView.h"

class FacebookCustomEvent
{
};

// The test device the interstitial adapter registers with the library: a
// build value (a 40-character hexadecimal device hash).
inline constexpr const char* kFacebookTestDeviceHash = "0000000000000000000000000000000000000000";

class FacebookCustomEventInter : public CustomEventAdapter, public CustomEventInterstitial
{
public:
    FacebookCustomEventInter() : CustomEventAdapter("FacebookCustomEventInter", "facebook") {}

    void requestInterstitialAd(const std::string& serverParameter, const std::string& label,
                               const MediationRequest& request) override;
    void presentFromRootViewController(HostViewController* rootViewController) override;

    void AdLoaded(const std::string& target) override;
    void AdLoadFailed(const std::string& target, int code) override;
    void AdReport(const std::string& report, const std::string& target) override;

private:
    std::optional<std::string> m_InterstitialAd; // the placement of the interstitial object
};

// The audience network's banner heights.
inline constexpr double kFacebookBannerHeight50 = 50;
inline constexpr double kFacebookBannerHeight90 = 90;

class FacebookCustomEventBanners : public CustomEventAdapter, public CustomEventBanner
{
public:
    FacebookCustomEventBanners() : CustomEventAdapter("FacebookCustomEventBanners", "facebook") {}

    // The view is made at the first request: 90 points high when more than 50
    // are asked, else 50, as wide as asked.
    void requestBannerAd(const MediationAdSize& size, const std::string& serverParameter, const std::string& label,
                         const MediationRequest& request) override;

    void AdLoaded(const std::string& target) override;
    void AdLoadFailed(const std::string& target, int code) override;
    void AdReport(const std::string& report, const std::string& target) override;

    AdNetworkBannerView* adView() const { return m_AdView.get(); }

private:
    std::unique_ptr<AdNetworkBannerView> m_AdView;
};
