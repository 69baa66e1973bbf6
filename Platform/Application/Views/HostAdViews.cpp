/*
 * Turns simulated network and user events into delegate calls for a banner and an interstitial.
 * State is updated before the delegate hears of it, and without a delegate actions are allowed.
 * The interstitial keeps no shown flag of its own but asks the host window which controller is
 * presented.
 */
#include "Platform/Application/Views/HostAdViews.h"

ViewSize HostBannerAdView::SizeThatFits(const ViewSize& space) const
{
    if (m_AdType == kBannerAdTypeMediumRectangle)
        return {300, 250};
    // A 480 x 320 space gives height 32, a 320 x 480 one gives 50; a square space also gets 50.
    return {space.width, space.width > space.height ? 32.0 : 50.0};
}

void HostBannerAdView::LoadAd()
{
    if (m_Delegate)
        m_Delegate->BannerViewDidLoadAd(*this);
}

void HostBannerAdView::FailToReceiveAd(const std::string& error)
{
    if (m_Delegate)
        m_Delegate->BannerViewDidFailToReceiveAd(*this, error);
}

bool HostBannerAdView::TapAd(bool willLeaveApplication)
{
    m_ActionRunning = m_Delegate == nullptr || m_Delegate->BannerViewActionShouldBegin(*this, willLeaveApplication);
    return m_ActionRunning;
}

void HostBannerAdView::FinishAction()
{
    if (!m_ActionRunning)
        return;
    // Cleared before the call, so a delegate that calls FinishAction again gets no second report.
    m_ActionRunning = false;
    if (m_Delegate)
        m_Delegate->BannerViewActionDidFinish(*this);
}

HostInterstitialAd::~HostInterstitialAd()
{
    Dismiss();
    GetHostWindow().Forget(this);
}

void HostInterstitialAd::PresentFromViewController(HostViewController* controller)
{
    if (controller == nullptr || !m_Loaded)
        return;
    GetHostWindow().PresentViewController(*this);
}

bool HostInterstitialAd::Presented() const { return GetHostWindow().PresentedViewController() == this; }

void HostInterstitialAd::Dismiss()
{
    if (Presented())
        GetHostWindow().DismissPresentedViewController();
}

void HostInterstitialAd::Load()
{
    m_Loaded = true;
    if (m_Delegate)
        m_Delegate->InterstitialAdDidLoad(*this);
}

void HostInterstitialAd::Fail(const std::string& error)
{
    // A shown ad stays up; only later presentations are blocked.
    m_Loaded = false;
    if (m_Delegate)
        m_Delegate->InterstitialAdDidFail(*this, error);
}

void HostInterstitialAd::Unload()
{
    // Cleared before dismissing, so nothing that runs during the dismissal can present the ad
    // again.
    m_Loaded = false;
    Dismiss();
    if (m_Delegate)
        m_Delegate->InterstitialAdDidUnload(*this);
}

bool HostInterstitialAd::Tap(bool willLeaveApplication)
{
    return m_Delegate == nullptr || m_Delegate->InterstitialAdActionShouldBegin(*this, willLeaveApplication);
}

void HostInterstitialAd::Close()
{
    // An ad that is not shown reports no finished action.
    if (!Presented())
        return;
    Dismiss();
    if (m_Delegate)
        m_Delegate->InterstitialAdActionDidFinish(*this);
}
