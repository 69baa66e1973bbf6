#pragma once
// The StartApp custom events (server parameter: "appID;developerID"; a
// parameter without ";" gives an empty developer ID). The banner adapter
// hands the library the user's age and gender at every request and loads
// only at its first. The client's display reports: interstitial "shown",
// "showFailed" (logged), "closed"; banner "clicked".
#include "Sdk/CustomEvents/CustomEventAdapter.h"
#include "Sdk/Vendors/AdNetworkBannerView.h"

class StartAppCustomEvent
{
};

class StartAppCustomEventInter : public CustomEventAdapter, public CustomEventInterstitial
{
public:
    StartAppCustomEventInter() : CustomEventAdapter("StartAppCustomEventInter", "startapp") {}

    void requestInterstitialAd(const std::string& serverParameter, const std::string& label,
                               const MediationRequest& request) override;
    void presentFromRootViewController(HostViewController* rootViewController) override;

    void AdLoaded(const std::string& target) override;
    void AdLoadFailed(const std::string& target, int code) override;
    void AdReport(const std::string& report, const std::string& target) override;

private:
    std::string m_StartAppAd; // the parameter the ad object was loaded with
};

// The StartApp library's preferences from the mediation's user details:
// the age in whole calendar years (0 without a birthday or with one in the
// future) and the library's gender value.
struct StartAppPreferences
{
    int age = 0;
    int gender = 0;
};
// The mediation gender (1 male, 2 female) as the library's value: 1 gives
// 2, 2 gives 1, any other non-zero value 0, and 0 keeps `previous`.
int StartAppGender(int mediationGender, int previous);
// Years between the birthday's Gregorian year and now's (both UTC ticks).
int StartAppAge(const std::optional<int64_t>& birthday, int64_t now);

class StartAppCustomEventBanner : public CustomEventAdapter, public CustomEventBanner
{
public:
    StartAppCustomEventBanner() : CustomEventAdapter("StartAppCustomEventBanner", "startapp") {}

    void requestBannerAd(const MediationAdSize& size, const std::string& serverParameter, const std::string& label,
                         const MediationRequest& request) override;

    void AdLoaded(const std::string& target) override;
    void AdLoadFailed(const std::string& target, int code) override;
    void AdReport(const std::string& report, const std::string& target) override;

    AdNetworkBannerView* startAppBannerView() const { return m_StartAppBannerView.get(); }

private:
    StartAppPreferences setPreferences(const MediationRequest& request, const std::string& serverParameter);

    std::unique_ptr<AdNetworkBannerView> m_StartAppBannerView;
};
