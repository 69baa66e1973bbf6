/*
 * Connects the "millennial" client, the notification center and the placement router to the
 * mediation delegates. An interstitial request claims its placement and loads; the present shows
 * the ad, or loads again first if none is ready. m_Fetch tells the load callbacks which of the two
 * loads they answer. The modal's appearing and closing come as notifications, not as client
 * reports. The banner has no placement to claim and filters the notifications by its view.
 */
#include "Sdk/CustomEvents/MillennialCustomEvent.h"

#include "Platform/Application/NotificationCenter.h"
#include "Sdk/CustomEvents/CustomEventsGlobals.h"
#include "Sdk/CustomEvents/MillennialInterstitialRouter.h"
#include "Sdk/Vendors/MillennialNotifications.h"
#include "Sdk/ZoltkitCore/ZoltDeviceIdiom.h"
#include "Sdk/ZoltkitCore/ZoltLog.h"

#include <utility>

MillennialCustomEventInter::MillennialCustomEventInter()
    : CustomEventAdapter("MillennialCustomEventInter", "millennial")
{
    subscribe();
}

// The router lives in the custom-event globals, so the placement is released only while those
// exist. The observers are removed in either case, because their handlers capture this adapter.
MillennialCustomEventInter::~MillennialCustomEventInter()
{
    // A placement must not stay owned by an adapter that is gone.
    if (CustomEventsGlobalsExist())
        invalidate();
    GetDefaultNotificationCenter().RemoveObserver(this);
}

// All handlers are registered under this adapter as the observer, so a single RemoveObserver(this)
// drops them together.
void MillennialCustomEventInter::subscribe()
{
    m_Subscribed = true;
    NotificationCenter& center = GetDefaultNotificationCenter();
    center.AddObserver(this, kMillennialAdWasTappedNotification,
                       [](const Notification&) { ZoltLog("Millennial interstitial was tapped"); });
    center.AddObserver(this, kMillennialAdModalWillAppearNotification, [this](const Notification&) {
        ZoltLog("Millennial interstitial will appear");
        if (auto receiver = delegate())
            receiver->customEventInterstitialWillPresent();
    });
    center.AddObserver(this, kMillennialAdModalDidAppearNotification,
                       [](const Notification&) { ZoltLog("Millennial interstitial did appear"); });
    center.AddObserver(this, kMillennialAdModalWillDismissNotification, [this](const Notification&) {
        ZoltLog("Millennial interstitial will dismiss");
        if (auto receiver = delegate())
            receiver->customEventInterstitialWillDismiss();
    });
    center.AddObserver(this, kMillennialAdModalDidDismissNotification, [this](const Notification&) {
        ZoltLog("Millennial interstitial did dismiss");
        // Taken before invalidate(), which removes this very handler's subscription. After that
        // call only the local pointer is used, not the captured adapter.
        std::shared_ptr<CustomEventInterstitialDelegate> receiver = delegate();
        invalidate();
        if (receiver)
            receiver->customEventInterstitialDidDismiss();
    });
}

// An adapter that was refused still holds the key it asked for, so having a key is not enough: the
// router's entry must point to this adapter.
bool MillennialCustomEventInter::ownsPlacement() const
{
    return !m_Adkey.empty() && MillennialInterstitialRouter::instance().eventForApid(m_Adkey) == this;
}

// Can be called repeatedly: the flag guards the observers, and the router erases nothing unless
// the entry is this adapter's. A refused adapter therefore cannot release the placement of the one
// that owns it.
void MillennialCustomEventInter::invalidate()
{
    if (m_Subscribed)
    {
        GetDefaultNotificationCenter().RemoveObserver(this);
        m_Subscribed = false;
    }
    MillennialInterstitialRouter::instance().unregisterEvent(this, m_Adkey);
}

void MillennialCustomEventInter::requestInterstitialAd(const std::string& serverParameter, const std::string&,
                                                       const MediationRequest&)
{
    ZoltLog("Requesting Millennial interstitial");
    m_Adkey = serverParameter;
    MillennialInterstitialRouter& router = MillennialInterstitialRouter::instance();
    // Any entry refuses the request, even this adapter's own, so an owner asking again before it
    // invalidates fails too. The failure is reported inside this call, without an error object.
    if (m_Adkey.empty() || router.eventForApid(m_Adkey))
    {
        if (auto receiver = delegate())
            receiver->customEventInterstitialDidFail(std::nullopt);
        return;
    }
    // The claim comes before the load because AdLoaded and AdLoadFailed drop a request's result if
    // the placement is not owned by then.
    router.registerEvent(this, m_Adkey);
    m_Fetch = Fetch::kRequest;
    client().Load(m_Adkey, receiver());
}

void MillennialCustomEventInter::presentFromRootViewController(HostViewController*)
{
    // With an ad ready it is shown directly. Otherwise the load is marked as a present's, and
    // AdLoaded calls display() when it succeeds.
    if (client().HasAd(m_Adkey))
        return display();
    m_Fetch = Fetch::kPresent;
    client().Load(m_Adkey, receiver());
}

void MillennialCustomEventInter::display()
{
    client().Set("orientation", "0");
    client().Show(m_Adkey, receiver());
}

void MillennialCustomEventInter::AdLoaded(const std::string&)
{
    // Reading the mark also clears it, so one outcome uses it up.
    const Fetch fetch = std::exchange(m_Fetch, Fetch::kNone);
    // A request's ad that arrives after the placement was given up is dropped silently. A
    // present's fetch skips this check.
    if (fetch == Fetch::kRequest && !ownsPlacement())
        return;
    ZoltLog("Ad available");
    // The ad is reported with an empty name. A present that had to fetch comes through here as
    // well, so the delegate can hear "received" a second time.
    if (auto receiver = delegate())
        receiver->customEventInterstitialDidReceiveAd(std::string());
    if (fetch == Fetch::kPresent)
        display();
}

void MillennialCustomEventInter::AdLoadFailed(const std::string&, int code)
{
    const Fetch fetch = std::exchange(m_Fetch, Fetch::kNone);
    if (fetch == Fetch::kRequest && !ownsPlacement())
        return;
    const AdNetworkError error = loadError(code);
    ZoltLogf("Error fetching ad: %s", error.description.c_str());
    std::shared_ptr<CustomEventInterstitialDelegate> receiver = delegate();
    // For a request, "already cached" means there is an ad to show: it counts as received and the
    // placement stays claimed. For a present's fetch the same error is reported as a failure.
    if (fetch == Fetch::kRequest && error.domain == kMillennialAdAlreadyCachedDomain)
    {
        if (receiver)
            receiver->customEventInterstitialDidReceiveAd(std::string());
        return;
    }
    // Only a failed request gives up the placement here; a failed fetch of a present reports its
    // error and keeps it.
    if (fetch == Fetch::kRequest)
        invalidate();
    if (receiver)
        receiver->customEventInterstitialDidFail(error);
}

void MillennialCustomEventInter::AdReport(const std::string& report, const std::string&)
{
    if (!ownsPlacement())
        return;
    if (report == "displayed")
        ZoltLog("Millennial interstitial did present succesfully");
    else if (report == "displayFailed")
    {
        ZoltLog("Millennial interstitial failed to present");
        // The placement is released, but the delegate is not told of the failed display.
        invalidate();
    }
}

MillennialCustomEventBanner::MillennialCustomEventBanner()
    : CustomEventAdapter("MillennialCustomEventBanner", "millennial")
{
    NotificationCenter& center = GetDefaultNotificationCenter();
    center.AddObserver(this, kMillennialAdWasTappedNotification, [this](const Notification& notification) {
        if (!isOwnAd(notification.userInfo))
            return;
        ZoltLog("Millennial banner was tapped");
        if (auto receiver = delegate())
            receiver->customEventBannerClickDidOccurInAd(m_MmAdView.get());
    });
    center.AddObserver(this, kMillennialAdModalDidDismissNotification, [this](const Notification& notification) {
        if (!isOwnAd(notification.userInfo))
            return;
        ZoltLog("Millennial banner did dismiss modal");
        if (auto receiver = delegate())
            receiver->customEventBannerDidDismissModal();
    });
    center.AddObserver(this, kMillennialAdModalWillAppearNotification, [this](const Notification& notification) {
        if (!isOwnAd(notification.userInfo))
            return;
        if (auto receiver = delegate())
            receiver->customEventBannerWillPresentModal();
    });
}

MillennialCustomEventBanner::~MillennialCustomEventBanner() { GetDefaultNotificationCenter().RemoveObserver(this); }

bool MillennialCustomEventBanner::isOwnAd(const std::any& userInfo) const
{
    // The pointer form of any_cast gives null for an empty value or another type. The sender must
    // store exactly a const HostView*; a pointer to a derived view does not match.
    const auto* ad = std::any_cast<const HostView*>(&userInfo);
    return ad && m_MmAdView && *ad == m_MmAdView.get();
}

void MillennialCustomEventBanner::requestBannerAd(const MediationAdSize&, const std::string& serverParameter,
                                                  const std::string&, const MediationRequest&)
{
    const bool tablet = ZoltIsTablet();
    // The requested size is ignored; the device alone decides the frame.
    m_MmAdView = std::make_unique<AdNetworkBannerView>("millennial", serverParameter,
                                                       ViewRect{0, 0, tablet ? 728.0 : 320.0, tablet ? 90.0 : 50.0});
    std::shared_ptr<CustomEventBannerDelegate> receiver = delegate();
    client().Set("modalViewController", receiver && receiver->viewControllerForPresentingModalView() ? "given" : "none");
    client().Set("vendor", "admobsdk");
    // The local variable hides the base's receiver(), hence the explicit this.
    client().Load(serverParameter, this->receiver());
}

void MillennialCustomEventBanner::AdLoaded(const std::string&)
{
    ZoltLog("Millennial banner did load");
    if (auto receiver = delegate())
        receiver->customEventBannerDidReceiveAd(m_MmAdView.get());
}

void MillennialCustomEventBanner::AdLoadFailed(const std::string&, int code)
{
    const AdNetworkError error = loadError(code);
    ZoltLogf("Millennial banner did fail with error: %s", error.description.c_str());
    if (auto receiver = delegate())
        receiver->customEventBannerDidFail(error);
}
