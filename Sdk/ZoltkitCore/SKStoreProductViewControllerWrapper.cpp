#include "Sdk/ZoltkitCore/SKStoreProductViewControllerWrapper.h"

#include "Sdk/ZoltkitCore/ZOLTServiceManager.h"

namespace
{
constexpr uint32_t kPortraitMask = 2 | 4;
constexpr uint32_t kLandscapeMask = 8 | 16;
} // namespace

SKStoreProductViewControllerWrapper::SKStoreProductViewControllerWrapper(std::weak_ptr<ZOLTBannerDelegate> bannerDelegate)
    : m_BannerDelegate(std::move(bannerDelegate))
{
    if (std::shared_ptr<ZOLTBannerDelegate> delegate = m_BannerDelegate.lock())
        delegate->onBannerWillDisplay();
}

SKStoreProductViewControllerWrapper::~SKStoreProductViewControllerWrapper()
{
    if (std::shared_ptr<ZOLTBannerDelegate> delegate = m_BannerDelegate.lock())
        delegate->onBannerClose();
}

uint32_t SKStoreProductViewControllerWrapper::SupportedInterfaceOrientations() const
{
    const ZOLTServiceManager* manager = ZOLTServiceManager::instance();
    return manager && manager->orientation() == "landscape" ? kLandscapeMask : kPortraitMask;
}
