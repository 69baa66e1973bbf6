#pragma once
// The InMobi banner wrapper: the library starts with the key at
// createAdView, and every requestAd makes a new banner (728 x 90 on
// tablets, else 320 x 50, no automatic refresh); the previous one is kept
// as the old banner and still reports here. The library's reports:
// "interaction" (a tap), "willPresentScreen" (a show), "willDismissScreen"
// and "didDismissScreen" (each a close), "willLeaveApplication" (logged).
#include "Sdk/ZoltkitCore/ZOLTAdsProvidersBase.h"

// The library's size codes of its two banner sizes.
inline constexpr int kInMobiBanner728x90 = 11;
inline constexpr int kInMobiBanner320x50 = 15;

class InMobiAdsProviders : public ZOLTAdsProvidersBase
{
public:
    InMobiAdsProviders() : ZOLTAdsProvidersBase("inmobi") {}

    // The current banner: none before the first request.
    HostView* createAdView(std::shared_ptr<ZOLTAdsProvidersDelegate> delegate, const ViewRect& rect,
                           std::weak_ptr<ZOLTRootViewController> viewController) override;
    void requestAd() override;

    void AdLoaded(const std::string& target) override;
    void AdLoadFailed(const std::string& target, int code) override;
    void AdReport(const std::string& report, const std::string& target) override;

    AdNetworkBannerView* inMobiBanner() const { return m_InMobiBanner.get(); }
    AdNetworkBannerView* inMobiBannerOld() const { return m_InMobiBannerOld.get(); }

private:
    ViewRect m_Rect;
    std::unique_ptr<AdNetworkBannerView> m_InMobiBanner;
    std::unique_ptr<AdNetworkBannerView> m_InMobiBannerOld;
};
