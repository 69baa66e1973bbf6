#pragma once
// The Millennial Media custom events (server parameter: the placement ID,
// APID). An interstitial adapter owns its placement in the router from its
// request until it invalidates (a fetch error other than "already cached",
// a failed display, the modal's dismissal, or its destruction); while
// another adapter owns the placement, a request fails at once. The
// interstitial follows the library's notifications whatever ad they are
// about, the banner only those about its own view. The client's display
// reports: "displayed", "displayFailed".
#include "Sdk/CustomEvents/CustomEventAdapter.h"
#include "Sdk/Vendors/AdNetworkBannerView.h"

#include <any>

class MillennialCustomEvent
{
};

class MillennialCustomEventInter : public CustomEventAdapter, public CustomEventInterstitial
{
public:
    MillennialCustomEventInter();
    ~MillennialCustomEventInter() override;

    void requestInterstitialAd(const std::string& serverParameter, const std::string& label,
                               const MediationRequest& request) override;
    void presentFromRootViewController(HostViewController* rootViewController) override;

    void AdLoaded(const std::string& target) override;
    void AdLoadFailed(const std::string& target, int code) override;
    void AdReport(const std::string& report, const std::string& target) override;

private:
    enum class Fetch
    {
        kNone,
        kRequest, // the request's fetch
        kPresent, // the fetch of a present that found no ad
    };

    void subscribe();
    void display();
    bool ownsPlacement() const;
    void invalidate();

    std::string m_Adkey;
    Fetch m_Fetch = Fetch::kNone;
    bool m_Subscribed = false;
};

class MillennialCustomEventBanner : public CustomEventAdapter, public CustomEventBanner
{
public:
    MillennialCustomEventBanner();
    ~MillennialCustomEventBanner() override;

    // The view is 728 x 90 on tablets, else 320 x 50.
    void requestBannerAd(const MediationAdSize& size, const std::string& serverParameter, const std::string& label,
                         const MediationRequest& request) override;

    void AdLoaded(const std::string& target) override;
    void AdLoadFailed(const std::string& target, int code) override;

    AdNetworkBannerView* mmAdView() const { return m_MmAdView.get(); }

private:
    bool isOwnAd(const std::any& userInfo) const;

    std::unique_ptr<AdNetworkBannerView> m_MmAdView;
};
