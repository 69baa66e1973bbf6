/*
 * Finds the network's client by name and passes a wrapper's banner events on to the delegate kept
 * from createAdView. Events that arrive while no delegate is kept are dropped.
 */
#include "Sdk/ZoltkitCore/ZOLTAdsProvidersBase.h"

#include "Platform/Application/Views/HostWindow.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

AdNetworkClient& ZOLTAdsProvidersBase::client() const { return GetZoltAdNetworkClient(m_Network); }

// Null when the controller's provider is gone or has no controller. The cast is unchecked, so the
// provider must hand out a HostViewController. The result is not owned and should not be kept.
HostView* ZOLTAdsProvidersBase::rootView(const std::weak_ptr<ZOLTRootViewController>& viewController)
{
    std::shared_ptr<ZOLTRootViewController> provider = viewController.lock();
    auto* controller = provider ? static_cast<HostViewController*>(provider->get()) : nullptr;
    return controller ? controller->RootView() : nullptr;
}

void ZOLTAdsProvidersBase::reportCompleted(HostView* adView, const std::optional<std::string>& name,
                                           const ViewRect& bounds)
{
    if (m_Delegate)
        m_Delegate->requestCompleted(adView, name, bounds);
}

void ZOLTAdsProvidersBase::reportFailed()
{
    if (m_Delegate)
        m_Delegate->requestFailed();
}

void ZOLTAdsProvidersBase::reportTapped()
{
    if (m_Delegate)
        m_Delegate->bannerTapped();
}

void ZOLTAdsProvidersBase::reportShow()
{
    if (m_Delegate)
        m_Delegate->onBannerShow();
}

void ZOLTAdsProvidersBase::reportClose()
{
    if (m_Delegate)
        m_Delegate->onBannerClose();
}
