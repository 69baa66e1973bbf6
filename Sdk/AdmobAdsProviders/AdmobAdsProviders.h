#pragma once
// The AdMob banner wrapper: one banner view for the key, a new request per
// requestAd (tagged for child-directed treatment when the flag is set). A
// mediated ad reports the filling network's class name and ad bounds. The
// library's reports: "willPresentScreen" (a tap that opens a screen),
// "willDismissScreen" and "didDismissScreen" (each a close),
// "willLeaveApplication" (logged).
#include "Sdk/ZoltkitCore/ZOLTAdsProvidersBase.h"

class AdmobAdsProviders : public ZOLTAdsProvidersBase
{
public:
    AdmobAdsProviders() : ZOLTAdsProvidersBase("admob") {}

    HostView* createAdView(std::shared_ptr<ZOLTAdsProvidersDelegate> delegate, const ViewRect& rect,
                           std::weak_ptr<ZOLTRootViewController> viewController) override;
    void requestAd() override;

    void AdLoaded(const std::string& target) override;
    void AdLoadFailed(const std::string& target, int code) override;
    void AdReport(const std::string& report, const std::string& target) override;

    AdNetworkBannerView* adBannerView() const { return m_AdBannerView.get(); }

private:
    std::unique_ptr<AdNetworkBannerView> m_AdBannerView;
};
