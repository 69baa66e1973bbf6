/*
 * Turns the banner library's notifications and load results into the base class's reports. The
 * constructor subscribes to the tap and modal notifications, and isOwnAd filters out those about
 * other views. createAdView has to succeed before requestAd does anything, because a load needs
 * the view.
 */
#include "Sdk/MillennialAdsProviders/MillennialAdsProviders.h"

#include "Platform/Application/NotificationCenter.h"
#include "Sdk/Vendors/MillennialNotifications.h"
#include "Sdk/ZoltkitCore/ZoltLog.h"

MillennialAdsProviders::MillennialAdsProviders() : ZOLTAdsProvidersBase("millennial")
{
    NotificationCenter& center = GetDefaultNotificationCenter();
    center.AddObserver(this, kMillennialAdWasTappedNotification, [this](const Notification& notification) {
        if (!isOwnAd(notification.userInfo))
            return;
        reportTapped();
        ZoltLog("MillennialAdsProviders banner was tapped");
    });
    center.AddObserver(this, kMillennialAdModalWillAppearNotification, [this](const Notification& notification) {
        if (isOwnAd(notification.userInfo))
            reportShow();
    });
    center.AddObserver(this, kMillennialAdModalDidDismissNotification, [this](const Notification& notification) {
        if (isOwnAd(notification.userInfo))
            reportClose();
    });
}

// The observers hold a raw this, so they must be removed before the object goes.
MillennialAdsProviders::~MillennialAdsProviders() { GetDefaultNotificationCenter().RemoveObserver(this); }

bool MillennialAdsProviders::isOwnAd(const std::any& userInfo) const
{
    // The pointer form of any_cast gives null when the payload is empty or is not exactly a const
    // HostView*.
    const auto* ad = std::any_cast<const HostView*>(&userInfo);
    // The test of m_AdView keeps a null payload from matching before a view exists.
    return ad && m_AdView && *ad == m_AdView.get();
}

HostView* MillennialAdsProviders::createAdView(std::shared_ptr<ZOLTAdsProvidersDelegate> delegate, const ViewRect& rect,
                                               std::weak_ptr<ZOLTRootViewController>)
{
    client().Start("");
    // With no key there is no view and the delegate is not kept, though the client has already
    // been started.
    if (m_AdKey.empty())
        return nullptr;
    m_AdView = std::make_unique<AdNetworkBannerView>("millennial", m_AdKey, rect);
    keepDelegate(std::move(delegate));
    return m_AdView.get();
}

void MillennialAdsProviders::requestAd()
{
    if (m_AdView)
        client().Load(m_AdKey, receiver());
}

void MillennialAdsProviders::AdLoaded(const std::string&)
{
    ZoltLog("MillennialAdsProviders banner did load");
    reportCompleted(nullptr);
}

void MillennialAdsProviders::AdLoadFailed(const std::string&, int code)
{
    ZoltLogf("MillennialAdsProviders banner did fail with error: error %d", code);
    reportFailed();
}
