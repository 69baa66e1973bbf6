#pragma once
// The store page the app launcher shows inside the game: the host's product
// page, turning with the SDK's orientation, telling its banner delegate when
// it is made and when it goes. Main thread.
#include "Platform/Application/StoreProductView.h"

#include <memory>

class ZOLTBannerDelegate
{
public:
    virtual ~ZOLTBannerDelegate() = default;
    virtual void onBannerWillDisplay() = 0;
    virtual void onBannerClose() = 0;
};

class SKStoreProductViewControllerWrapper : public StoreProductViewController
{
public:
    explicit SKStoreProductViewControllerWrapper(std::weak_ptr<ZOLTBannerDelegate> bannerDelegate);
    ~SKStoreProductViewControllerWrapper() override;

    bool ShouldAutorotate() const override { return true; }
    // Landscape left and right when the SDK's orientation is "landscape", else the two portraits.
    uint32_t SupportedInterfaceOrientations() const override;

    void clearBannerDelegate() { m_BannerDelegate.reset(); }

private:
    std::weak_ptr<ZOLTBannerDelegate> m_BannerDelegate;
};
