#pragma once
// The SDK's banner interface: a wrapper drives one ad network's banners and
// reports to a banner delegate. Order of use: setAdKey, optionally
// setAdsForChildDirectedTreatment, createAdView, then requestAd as often as
// a new ad is wanted. Nothing in this program makes banner wrappers; the
// banner service that would is outside it. Main thread.
#include "Platform/Application/Views/HostView.h"
#include "Sdk/ZoltkitCore/ZOLTService.h"
#include "Sdk/ZoltkitCore/ZOLTServiceDelegates.h"

#include <memory>
#include <optional>
#include <string>

class ZOLTAdsProvidersDelegate
{
public:
    virtual ~ZOLTAdsProvidersDelegate() = default;
    // An ad is in the banner: the banner view or none, the class name of the
    // network the mediation used or none, that network's ad bounds (zero
    // when not given).
    virtual void requestCompleted(HostView* adView, const std::optional<std::string>& name,
                                  const ViewRect& mediatedAdViewBounds) = 0;
    virtual void requestFailed() = 0;
    virtual void bannerTapped() = 0;
    // The banner opens a full-screen view, and that view closes.
    virtual void onBannerShow() = 0;
    virtual void onBannerClose() = 0;
};

class ZOLTAdsProviders : public ZOLTService
{
public:
    virtual void setAdKey(const std::string& key) = 0;
    virtual void setAdsForChildDirectedTreatment(bool flag) = 0;
    // Prepares the banner view and keeps the delegate; answers the view, or
    // none (as each network's wrapper says).
    virtual HostView* createAdView(std::shared_ptr<ZOLTAdsProvidersDelegate> delegate, const ViewRect& rect,
                                   std::weak_ptr<ZOLTRootViewController> viewController) = 0;
    virtual void requestAd() = 0;
};
