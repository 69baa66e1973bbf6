#pragma once
// The system ad framework's banner wrapper: a banner view of the banner ad
// type that loads by itself; the frame and the view controller are not
// used. A tap lets the action begin.
#include "Platform/Application/Views/HostAdViews.h"
#include "Sdk/ZoltkitCore/ZOLTAdsProvidersBase.h"

class IAdsAdsProviders : public ZOLTAdsProvidersBase, public HostBannerAdDelegate
{
public:
    IAdsAdsProviders() : ZOLTAdsProvidersBase(nullptr) {}

    HostView* createAdView(std::shared_ptr<ZOLTAdsProvidersDelegate> delegate, const ViewRect& rect,
                           std::weak_ptr<ZOLTRootViewController> viewController) override;
    void requestAd() override {}

    bool BannerViewActionShouldBegin(HostBannerAdView& banner, bool willLeaveApplication) override;
    void BannerViewActionDidFinish(HostBannerAdView& banner) override;
    void BannerViewDidLoadAd(HostBannerAdView& banner) override;
    void BannerViewDidFailToReceiveAd(HostBannerAdView& banner, const std::string& error) override;

    void AdLoaded(const std::string&) override {}
    void AdLoadFailed(const std::string&, int) override {}

    HostBannerAdView* adView() const { return m_AdView.get(); }

private:
    std::unique_ptr<HostBannerAdView> m_AdView;
};

// Registers the class under its name.
void RegisterIAdsAdsProvidersClasses();
