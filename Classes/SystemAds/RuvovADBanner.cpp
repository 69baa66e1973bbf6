/*
 * Keeps an ad view placed in its parent by computing its size and centre afresh on each change. A
 * new layout code, user centre or shown flag, a finished rotation and a failed load all end in
 * layoutBannerImpl, which takes the centre from layoutXImpl and layoutYImpl. Rotations arrive
 * through the notification centre and ad events through the delegate, both tied to this object
 * until its destructor. Showing works by position; the view's hidden flag serves rotations.
 */
#include "Classes/SystemAds/RuvovADBanner.h"

#include "Classes/AppShell.h"
#include "Classes/EngineEntryPoints.h"
#include "Classes/RuvovAppController.h"
#include "Classes/RuvovView.h"
#include "Platform/Application/NotificationCenter.h"
#include "Platform/Application/Views/InterfaceOrientation.h"
#include "Platform/Application/Views/ViewControllers.h"
#include "Runtime/Base/Log.h"

namespace
{
constexpr int kFlexibleWidthAndHeight = 2 | 16;

// Falls back to 1.0 while there is no controller or it has no view.
double MainScreenScale()
{
    RuvovAppController* controller = GetAppController();
    return controller && controller->View() ? controller->View()->ContentScaleFactor() : 1.0;
}

void UpdateOrientationFromRootController()
{
    if (RuvovAppController* controller = GetAppController())
        controller->UpdateOrientationFromController();
}
} // namespace

RuvovADBanner::RuvovADBanner(HostView& parent, int layout, int type)
    : m_View(std::make_unique<HostBannerAdView>(type))
{
    m_View->SetContentScaleFactor(MainScreenScale());
    m_View->SetBounds(parent.Bounds());
    m_View->SetAutoresizingMask(kFlexibleWidthAndHeight);
    m_View->SetDelegate(this);
    m_BannerLayout = layout;
    m_ShowingBanner = false;
    // Must come before layoutBannerImpl, which does nothing for a view without a superview.
    parent.AddSubview(*m_View);
    orientBannerImpl(GetHostWindow().InterfaceOrientation());
    layoutBannerImpl();
    NotificationCenter& center = GetDefaultNotificationCenter();
    center.AddObserver(this, kRuvovViewWillRotate, [this](const Notification&) { orientationWillChange(); });
    center.AddObserver(this, kRuvovViewDidRotate, [this](const Notification& note) {
        // A notification posted without a view counts as content orientation 1.
        const auto* view = static_cast<const RuvovView*>(note.object);
        orientationDidChange(view ? view->ContentOrientation() : 1);
    });
    RuvovSetViewTouchProcessing(m_View.get(), 1);
}

RuvovADBanner::~RuvovADBanner()
{
    // The observers and the delegate point at this object and the touch setting at the view, so
    // all are undone before m_View is destroyed.
    GetDefaultNotificationCenter().RemoveObserver(this);
    RuvovResetViewTouchProcessing(m_View.get());
    m_View->SetDelegate(nullptr);
    m_View->RemoveFromSuperview();
}

void RuvovADBanner::layoutBanner(int layout)
{
    m_BannerLayout = layout;
    layoutBannerImpl();
}

void RuvovADBanner::positionForUserLayout(double x, double y)
{
    m_UserLayoutCenterX = x;
    m_UserLayoutCenterY = y;
    layoutBannerImpl();
}

void RuvovADBanner::showBanner(bool show)
{
    // Also done when show is false: it clears a hide left by a rotation, and the layout then moves
    // the banner out of the parent.
    m_View->SetHidden(false);
    m_ShowingBanner = show;
    layoutBannerImpl();
}

void RuvovADBanner::orientationWillChange() { m_View->SetHidden(true); }

void RuvovADBanner::orientationDidChange(int contentOrientation)
{
    // A banner not shown stays hidden after the turn, but is still laid out for the new bounds.
    if (m_ShowingBanner)
        m_View->SetHidden(false);
    orientBannerImpl(ConvertToUIInterfaceOrientation(contentOrientation));
    layoutBannerImpl();
}

double RuvovADBanner::layoutXImpl(const HostView& parent) const
{
    const double half = parent.Bounds().width / 2;
    if (m_BannerLayout == -1)
        return IsRectangle() ? m_UserLayoutCenterX : half;
    if (!IsRectangle())
        return half;
    // In a parent 320 wide with a rectangle of 300, code 4 gives 1, so x is 320 - 150 = 170; code
    // 9 gives 2, so x is 160.
    switch ((m_BannerLayout >> 2) & 3)
    {
        case 0: return m_View->Bounds().width / 2;
        case 1: return parent.Bounds().width - m_View->Bounds().width / 2;
        case 2: return half;
        default: return m_UserLayoutCenterX;
    }
}

double RuvovADBanner::layoutYImpl(const HostView& parent) const
{
    const double height = m_View->Bounds().height;
    // With a height of 50 in a parent of 480 the centre is 530 and the top edge 505, past the
    // parent's bottom.
    if (!m_ShowingBanner)
        return parent.Bounds().height + height;
    // Tested before the mask, because -1 & 1 is 1 and would put a plain banner at the bottom.
    if (m_BannerLayout == -1)
        return m_UserLayoutCenterY;
    switch (m_BannerLayout & (IsRectangle() ? 3 : 1))
    {
        case 0: return height / 2;
        case 1: return parent.Bounds().height - height / 2;
        case 2: return parent.Bounds().height / 2;
        default: return m_UserLayoutCenterY;
    }
}

void RuvovADBanner::layoutBannerImpl()
{
    HostView* parent = m_View->Superview();
    if (parent == nullptr)
        return;
    // The size comes first, since both centre functions read the view's new width or height.
    m_View->SetBounds(m_View->SizeThatFits(parent->Bounds()));
    m_View->SetCenter(layoutXImpl(*parent), layoutYImpl(*parent));
    parent->SetNeedsLayout();
}

bool RuvovADBanner::BannerViewActionShouldBegin(HostBannerAdView&, bool willLeaveApplication)
{
    if (!willLeaveApplication)
        AppShellSetPause(GetShellHost(), true);
    return true;
}

void RuvovADBanner::BannerViewActionDidFinish(HostBannerAdView&)
{
    // The orientation is brought up to date before the engine runs again.
    UpdateOrientationFromRootController();
    AppShellSetPause(GetShellHost(), false);
    RuvovADBannerViewWasClicked();
}

void RuvovADBanner::BannerViewDidLoadAd(HostBannerAdView&) { RuvovADBannerViewWasLoaded(); }

void RuvovADBanner::BannerViewDidFailToReceiveAd(HostBannerAdView&, const std::string& error)
{
    LogPrintf("ADBannerView error: %s\n", error.c_str());
    // A later load only raises its event; it takes showBanner(true) to bring the banner back.
    m_ShowingBanner = false;
    layoutBannerImpl();
}
