#pragma once
// The AppLovin banner wrapper: one ad view of the banner size for the SDK
// key, which loads its next ad per requestAd. The load report is handed to
// the main queue before it reaches the delegate. The library's reports:
// "clicked" (a tap), "displayed" and "hidden" (logged).
#include "Sdk/ZoltkitCore/ZOLTAdsProvidersBase.h"

class ApplovinAdsProviders : public ZOLTAdsProvidersBase
{
public:
    ApplovinAdsProviders() : ZOLTAdsProvidersBase("applovin") {}

    HostView* createAdView(std::shared_ptr<ZOLTAdsProvidersDelegate> delegate, const ViewRect& rect,
                           std::weak_ptr<ZOLTRootViewController> viewController) override;
    void requestAd() override;

    void AdLoaded(const std::string& target) override;
    void AdLoadFailed(const std::string& target, int code) override;
    void AdReport(const std::string& report, const std::string& target) override;

private:
    std::unique_ptr<AdNetworkBannerView> m_AdView;
};
