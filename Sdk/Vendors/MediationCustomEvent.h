#pragma once
// The AdMob mediation library's side of a custom event: it makes the
// adapter by the class name in its mediation settings, sets a receiver it
// holds weakly, passes the one server parameter from those settings with
// the request, and later asks an interstitial to present. Errors are the
// networks' error objects, or none. Main thread.
#include "Platform/Application/Views/HostView.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class HostViewController;

// A network library's error: its domain, code and description.
struct AdNetworkError
{
    std::string domain;
    int code = 0;
    std::string description;
};

// What the library knows of the user: gender 0 unknown, 1 male, 2 female;
// the birthday as UTC ticks (the script calendar's), when given.
struct MediationRequest
{
    int gender = 0;
    std::optional<int64_t> birthday;
};

// A requested AdMob ad size in points, with the size's flags.
struct MediationAdSize
{
    double width = 0, height = 0;
    unsigned flags = 0;
    bool operator==(const MediationAdSize&) const = default;
};

// The AdMob library's version string, which adapters pass on to networks.
inline constexpr const char* kAdMobSdkVersion = "mediation-7.0.0";

class CustomEventInterstitialDelegate
{
public:
    virtual ~CustomEventInterstitialDelegate() = default;
    // ad: the network's ad identifier; empty without an ad object.
    virtual void customEventInterstitialDidReceiveAd(const std::string& ad) = 0;
    virtual void customEventInterstitialDidFail(const std::optional<AdNetworkError>& error) = 0;
    virtual void customEventInterstitialWillPresent() = 0;
    virtual void customEventInterstitialWillDismiss() = 0;
    virtual void customEventInterstitialDidDismiss() = 0;
    virtual void customEventInterstitialWillLeaveApplication() = 0;
};

class CustomEventInterstitial
{
public:
    virtual ~CustomEventInterstitial() = default;
    void setDelegate(std::weak_ptr<CustomEventInterstitialDelegate> delegate) { m_Delegate = std::move(delegate); }
    virtual void requestInterstitialAd(const std::string& serverParameter, const std::string& label,
                                       const MediationRequest& request) = 0;
    virtual void presentFromRootViewController(HostViewController* rootViewController) = 0;

protected:
    std::shared_ptr<CustomEventInterstitialDelegate> delegate() const { return m_Delegate.lock(); }

private:
    std::weak_ptr<CustomEventInterstitialDelegate> m_Delegate;
};

class CustomEventBannerDelegate
{
public:
    virtual ~CustomEventBannerDelegate() = default;
    virtual void customEventBannerDidReceiveAd(HostView* view) = 0;
    virtual void customEventBannerDidFail(const std::optional<AdNetworkError>& error) = 0;
    virtual void customEventBannerClickDidOccurInAd(HostView* view) = 0;
    virtual void customEventBannerWillPresentModal() = 0;
    virtual void customEventBannerWillDismissModal() = 0;
    virtual void customEventBannerDidDismissModal() = 0;
    virtual void customEventBannerWillLeaveApplication() = 0;
    virtual HostViewController* viewControllerForPresentingModalView() = 0;
};

class CustomEventBanner
{
public:
    virtual ~CustomEventBanner() = default;
    void setDelegate(std::weak_ptr<CustomEventBannerDelegate> delegate) { m_Delegate = std::move(delegate); }
    virtual void requestBannerAd(const MediationAdSize& size, const std::string& serverParameter,
                                 const std::string& label, const MediationRequest& request) = 0;

protected:
    std::shared_ptr<CustomEventBannerDelegate> delegate() const { return m_Delegate.lock(); }

private:
    std::weak_ptr<CustomEventBannerDelegate> m_Delegate;
};

// The error object of a failed load of the network's client.
AdNetworkError AdNetworkLoadError(const std::string& network, int code);
// The Millennial Media library's load code and error domain for "an ad is
// already cached for this placement".
inline constexpr int kMillennialAdAlreadyCachedCode = 17;
inline constexpr const char* kMillennialAdAlreadyCachedDomain = "MillennialMediaAdAlreadyCached";
