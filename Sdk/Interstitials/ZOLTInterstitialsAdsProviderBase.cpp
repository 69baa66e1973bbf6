/*
 * Stores what a wrapper is given, then sends its location reports through a weakly held delegate.
 * A report locks the delegate first, so once it is gone or stopAds has dropped it, the report
 * silently does nothing. The foreground subscription is optional and is undone in the destructor.
 */
#include "Sdk/Interstitials/ZOLTInterstitialsAdsProviderBase.h"

#include "Platform/Application/Application.h"
#include "Platform/Application/NotificationCenter.h"
#include "Sdk/ZoltkitCore/ZoltLog.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

ZOLTInterstitialsAdsProviderBase::~ZOLTInterstitialsAdsProviderBase()
{
    // The observer block holds a bare pointer to this object, so it must be removed before the
    // object goes.
    if (m_Subscribed)
        GetDefaultNotificationCenter().RemoveObserver(this);
}

void ZOLTInterstitialsAdsProviderBase::initialize(bool childDirected, const std::string& key,
                                                  std::weak_ptr<ZOLTLocationsInternalDelegate> delegate,
                                                  std::weak_ptr<ZOLTRootViewController> viewController)
{
    m_AdsForChildDirectedTreatment = childDirected;
    m_Key = key;
    m_Delegate = std::move(delegate);
    m_ViewController = std::move(viewController);
    // Runs last, so the member's hook can already read the key and the child-directed flag.
    initializeNetwork();
}

AdNetworkClient& ZOLTInterstitialsAdsProviderBase::client() const { return GetZoltAdNetworkClient(m_Network); }

void ZOLTInterstitialsAdsProviderBase::subscribeToForeground()
{
    // Tells the destructor that there is an observer to remove.
    m_Subscribed = true;
    GetDefaultNotificationCenter().AddObserver(
        this, ApplicationEventNotificationName(ApplicationEvent::WillEnterForeground),
        [this](const Notification&) { m_AdClicked = false; });
}

void ZOLTInterstitialsAdsProviderBase::logReport(const std::string& text) const
{
    ZoltLogf("%s %s", m_ClassName, text.c_str());
}

void ZOLTInterstitialsAdsProviderBase::reportLoaded()
{
    if (std::shared_ptr<ZOLTLocationsInternalDelegate> delegate = m_Delegate.lock())
        delegate->onLocationLoaded(this, std::string(kZoltInterstitialsLocation));
}

void ZOLTInterstitialsAdsProviderBase::reportFailed()
{
    if (std::shared_ptr<ZOLTLocationsInternalDelegate> delegate = m_Delegate.lock())
        delegate->onLocationFailed(nullptr, std::string(kZoltInterstitialsLocation), std::nullopt);
}

void ZOLTInterstitialsAdsProviderBase::reportShown()
{
    if (std::shared_ptr<ZOLTLocationsInternalDelegate> delegate = m_Delegate.lock())
        delegate->onShown(nullptr, std::string(kZoltInterstitialsLocation));
}

// The marker carries the click: this wrapper after a click, null after a plain close.
void ZOLTInterstitialsAdsProviderBase::reportClosed(bool clicked)
{
    if (std::shared_ptr<ZOLTLocationsInternalDelegate> delegate = m_Delegate.lock())
        delegate->onClosed(clicked ? this : nullptr, std::string(kZoltInterstitialsLocation));
}
