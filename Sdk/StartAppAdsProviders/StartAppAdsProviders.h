#pragma once
// The StartApp banner wrapper: the key ("appID;developerID") is handed to
// the library at createAdView, which gives no view; every requestAd places
// a new banner of the library's fixed size (768 x 90 on tablets, else
// 320 x 50) in the root view controller's view, replacing the previous one.
// A displayed banner takes the given frame, on tablets moved 20 points left
// at 768 x 90; a failed one is dropped. The library's reports: "clicked".
#include "Sdk/ZoltkitCore/ZOLTAdsProvidersBase.h"

class StartAppAdsProviders : public ZOLTAdsProvidersBase
{
public:
    StartAppAdsProviders() : ZOLTAdsProvidersBase("startapp") {}

    HostView* createAdView(std::shared_ptr<ZOLTAdsProvidersDelegate> delegate, const ViewRect& rect,
                           std::weak_ptr<ZOLTRootViewController> viewController) override;
    void requestAd() override;

    void AdLoaded(const std::string& target) override;
    void AdLoadFailed(const std::string& target, int code) override;
    void AdReport(const std::string& report, const std::string& target) override;

    AdNetworkBannerView* bannerView() const { return m_BannerView.get(); }

private:
    ViewRect m_Rect;
    std::weak_ptr<ZOLTRootViewController> m_ViewController;
    std::unique_ptr<AdNetworkBannerView> m_BannerView;
};
