#pragma once
// The AppLovin custom events (server parameter: the SDK key). Load reports
// are handed to the main queue first; a failed load is reported with a new,
// empty error object. The client's display reports: "displayed", "clicked"
// (the user leaves the application), "hidden".
#include "Sdk/CustomEvents/CustomEventAdapter.h"
#include "Sdk/Vendors/AdNetworkBannerView.h"

class ApplovinCustomEvent
{
};

class AppLovinCustomEventInter : public CustomEventAdapter, public CustomEventInterstitial
{
public:
    AppLovinCustomEventInter() : CustomEventAdapter("AppLovinCustomEventInter", "applovin") {}

    void requestInterstitialAd(const std::string& serverParameter, const std::string& label,
                               const MediationRequest& request) override;
    void presentFromRootViewController(HostViewController* rootViewController) override;

    void AdLoaded(const std::string& target) override;
    void AdLoadFailed(const std::string& target, int code) override;
    void AdReport(const std::string& report, const std::string& target) override;

private:
    std::string m_Key;
    std::string m_AppLovinAd;
};

class AppLovinCustomEventBanner : public CustomEventAdapter, public CustomEventBanner
{
public:
    AppLovinCustomEventBanner() : CustomEventAdapter("AppLovinCustomEventBanner", "applovin") {}

    // The view is 728 x 90 on tablets, else 320 x 50, whatever size is asked.
    void requestBannerAd(const MediationAdSize& size, const std::string& serverParameter, const std::string& label,
                         const MediationRequest& request) override;

    void AdLoaded(const std::string& target) override;
    void AdLoadFailed(const std::string& target, int code) override;
    void AdReport(const std::string& report, const std::string& target) override;

    AdNetworkBannerView* adView() const { return m_AdView.get(); }

private:
    std::unique_ptr<AdNetworkBannerView> m_AdView;
};
