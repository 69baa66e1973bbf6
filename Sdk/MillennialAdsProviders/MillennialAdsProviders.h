#pragma once
// The Millennial Media banner wrapper: one ad view for the placement ID,
// asked for an ad per requestAd. It follows the library's tapped, modal
// will-appear and modal did-dismiss notifications from its creation to its
// destruction, acting only on those about its own ad view.
#include "Sdk/ZoltkitCore/ZOLTAdsProvidersBase.h"

#include <any>

class MillennialAdsProviders : public ZOLTAdsProvidersBase
{
public:
    MillennialAdsProviders();
    ~MillennialAdsProviders() override;

    HostView* createAdView(std::shared_ptr<ZOLTAdsProvidersDelegate> delegate, const ViewRect& rect,
                           std::weak_ptr<ZOLTRootViewController> viewController) override;
    void requestAd() override;

    void AdLoaded(const std::string& target) override;
    void AdLoadFailed(const std::string& target, int code) override;

private:
    bool isOwnAd(const std::any& userInfo) const;

    std::unique_ptr<AdNetworkBannerView> m_AdView;
};
