#pragma once
// A system ad banner placed inside a parent view by a layout code and kept
// placed across rotations. Code -1 is fully manual (the user centre);
// otherwise bits 0-1 give the vertical place (0 top, 1 bottom, 2 centre,
// 3 manual) and bits 2-3 the horizontal one (0 left, 1 right, 2 centre,
// 3 manual). Horizontal places and the vertical centre apply to medium
// rectangles only: a plain banner is centred and uses bit 0 alone. A banner
// not shown waits wholly below its parent. Its action pauses the engine;
// loads and clicks reach scripts as event flags. Main thread only.
#include "Platform/Application/Views/HostAdViews.h"

#include <memory>
#include <string>

class RuvovADBanner final : public HostBannerAdDelegate
{
public:
    RuvovADBanner(HostView& parent, int layout, int type = kBannerAdTypeBanner);
    ~RuvovADBanner() override;
    RuvovADBanner(const RuvovADBanner&) = delete;
    RuvovADBanner& operator=(const RuvovADBanner&) = delete;

    HostBannerAdView& view() const { return *m_View; }
    bool adVisible() const { return m_ShowingBanner; }
    int bannerLayout() const { return m_BannerLayout; }

    void layoutBanner(int layout);
    void positionForUserLayout(double x, double y);
    void showBanner(bool show);
    void orientationWillChange();
    void orientationDidChange(int contentOrientation);

    bool BannerViewActionShouldBegin(HostBannerAdView& banner, bool willLeaveApplication) override;
    void BannerViewActionDidFinish(HostBannerAdView& banner) override;
    void BannerViewDidLoadAd(HostBannerAdView& banner) override;
    void BannerViewDidFailToReceiveAd(HostBannerAdView& banner, const std::string& error) override;

    // The centre the layout gives inside the parent.
    double layoutXImpl(const HostView& parent) const;
    double layoutYImpl(const HostView& parent) const;

private:
    bool IsRectangle() const { return m_View->AdType() == kBannerAdTypeMediumRectangle; }
    void layoutBannerImpl();
    void orientBannerImpl(int /*orientation*/) {}

    std::unique_ptr<HostBannerAdView> m_View;
    double m_UserLayoutCenterX = 0, m_UserLayoutCenterY = 0;
    int m_BannerLayout = 0;
    bool m_ShowingBanner = false;
};
