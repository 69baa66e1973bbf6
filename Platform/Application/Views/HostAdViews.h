#pragma once
// The host's ad framework, as far as this machine has one: a banner view and
// a full-screen interstitial that show no ad, but keep what they were given
// and let a test (standing for the ad network and the user) load ads, fail,
// and start and finish actions, which reach their delegates as the
// framework's would. The framework knows ad types and sizes banners to fit.
// Main thread only.
#include "Platform/Application/Views/HostView.h"
#include "Platform/Application/Views/HostWindow.h"

#include <string>

// Ad types of a banner view.
inline constexpr int kBannerAdTypeBanner = 0;
inline constexpr int kBannerAdTypeMediumRectangle = 1;

class HostBannerAdView;

class HostBannerAdDelegate
{
public:
    virtual ~HostBannerAdDelegate() = default;
    // False cancels the action.
    virtual bool BannerViewActionShouldBegin(HostBannerAdView& banner, bool willLeaveApplication) = 0;
    virtual void BannerViewActionDidFinish(HostBannerAdView& banner) = 0;
    virtual void BannerViewDidLoadAd(HostBannerAdView& banner) = 0;
    virtual void BannerViewDidFailToReceiveAd(HostBannerAdView& banner, const std::string& error) = 0;
};

class HostBannerAdView : public HostView
{
public:
    explicit HostBannerAdView(int adType = kBannerAdTypeBanner) : m_AdType(adType) {}

    int AdType() const { return m_AdType; }
    void SetDelegate(HostBannerAdDelegate* delegate) { m_Delegate = delegate; }
    HostBannerAdDelegate* Delegate() const { return m_Delegate; }
    // A medium rectangle is 300 x 250 points; a banner spans the width, 50
    // points high, 32 when the space is wider than high.
    ViewSize SizeThatFits(const ViewSize& space) const;

    // The network and the user, for tests. An ad arrives; none arrives; the
    // user taps the ad: true when the delegate let the action begin, which
    // then runs until FinishAction.
    void LoadAd();
    void FailToReceiveAd(const std::string& error);
    bool TapAd(bool willLeaveApplication);
    void FinishAction();
    bool ActionRunning() const { return m_ActionRunning; }

private:
    int m_AdType;
    HostBannerAdDelegate* m_Delegate = nullptr;
    bool m_ActionRunning = false;
};

class HostInterstitialAd;

class HostInterstitialAdDelegate
{
public:
    virtual ~HostInterstitialAdDelegate() = default;
    virtual bool InterstitialAdActionShouldBegin(HostInterstitialAd& ad, bool willLeaveApplication) = 0;
    virtual void InterstitialAdDidFail(HostInterstitialAd& ad, const std::string& error) = 0;
    virtual void InterstitialAdDidUnload(HostInterstitialAd& ad) = 0;
    virtual void InterstitialAdActionDidFinish(HostInterstitialAd& ad) = 0;
    virtual void InterstitialAdDidLoad(HostInterstitialAd& ad) = 0;
};

// Shows itself over the host window's root as a presented controller, so
// the root hears its view disappear and appear again.
class HostInterstitialAd : private HostViewController
{
public:
    HostInterstitialAd() = default;
    ~HostInterstitialAd() override;

    void SetDelegate(HostInterstitialAdDelegate* delegate) { m_Delegate = delegate; }
    HostInterstitialAdDelegate* Delegate() const { return m_Delegate; }
    bool Loaded() const { return m_Loaded; }
    // Presents the ad over the window from `controller`: nothing without a
    // controller, before an ad loaded, or while another controller is shown.
    void PresentFromViewController(HostViewController* controller);
    bool Presented() const;

    // The network and the user, for tests. Load and Fail report to the
    // delegate; Unload drops the ad (dismissed when shown); Tap asks whether
    // the action may begin; Close dismisses the shown ad and finishes the action.
    void Load();
    void Fail(const std::string& error);
    void Unload();
    bool Tap(bool willLeaveApplication);
    void Close();

private:
    uint32_t SupportedInterfaceOrientations() const override { return 2 | 4 | 8 | 16; }
    void Dismiss();

    HostInterstitialAdDelegate* m_Delegate = nullptr;
    bool m_Loaded = false;
};
