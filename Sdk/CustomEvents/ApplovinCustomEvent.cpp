/*
 * Adapts the "applovin" client to the mediation library's interstitial and banner events. A
 * request sets the ad size and starts a load with the adapter as weakly held receiver; the
 * client's answers are logged and translated into calls on the mediation delegate. A successful
 * load takes a detour through the main queue, so adapter and delegate are both looked up again
 * when the task runs.
 */
#include "Sdk/CustomEvents/ApplovinCustomEvent.h"

#include "Sdk/ZoltkitCore/ZoltDeviceIdiom.h"
#include "Sdk/ZoltkitCore/ZoltTaskRunner.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

void AppLovinCustomEventInter::requestInterstitialAd(const std::string& serverParameter, const std::string&,
                                                     const MediationRequest&)
{
    // Kept because presenting gets no server parameter; the ad is shown under the same key it was
    // loaded with. A request must therefore come before presentFromRootViewController.
    m_Key = serverParameter;
    client().Set("adSize", "interstitial");
    client().Load(m_Key, receiver());
}

void AppLovinCustomEventInter::presentFromRootViewController(HostViewController*)
{
    client().Set("presentOver", "window");
    client().Show(m_Key, receiver());
}

// The adapter may be released between the post and the task, so the task locks a weak pointer and
// does nothing when it is gone.
void AppLovinCustomEventInter::AdLoaded(const std::string& target)
{
    std::weak_ptr<CustomEventAdapter> weak = weak_from_this();
    GetZoltTaskRunner().PostToMain([weak, target] {
        std::shared_ptr<CustomEventAdapter> self = weak.lock();
        if (!self)
            return;
        // weak_from_this yields the base type; the cast down is valid because the pointer was
        // taken from this very object.
        auto& adapter = static_cast<AppLovinCustomEventInter&>(*self);
        adapter.logReport("adService didLoadAd");
        adapter.m_AppLovinAd = target;
        if (auto receiver = adapter.delegate())
            receiver->customEventInterstitialDidReceiveAd(target);
    });
}

// The client's code appears only in the log line; the delegate gets an error without details.
void AppLovinCustomEventInter::AdLoadFailed(const std::string&, int code)
{
    logReport("adService didFailToLoadAdWithError: " + std::to_string(code));
    if (auto receiver = delegate())
        receiver->customEventInterstitialDidFail(AdNetworkError{});
}

void AppLovinCustomEventInter::AdReport(const std::string& report, const std::string&)
{
    logReport(report);
    std::shared_ptr<CustomEventInterstitialDelegate> receiver = delegate();
    if (!receiver)
        return;
    if (report == "displayed")
        receiver->customEventInterstitialWillPresent();
    else if (report == "clicked")
        receiver->customEventInterstitialWillLeaveApplication();
    else if (report == "hidden")
    {
        // The client sends a single "hidden" report, while the delegate has two steps for closing,
        // so both are called here in their order.
        receiver->customEventInterstitialWillDismiss();
        receiver->customEventInterstitialDidDismiss();
    }
}

// The view is made once and reused by later requests, so its size is settled at the first one.
void AppLovinCustomEventBanner::requestBannerAd(const MediationAdSize&, const std::string& serverParameter,
                                                const std::string&, const MediationRequest&)
{
    if (!m_AdView)
    {
        const bool tablet = ZoltIsTablet();
        m_AdView = std::make_unique<AdNetworkBannerView>("applovin", serverParameter,
                                                         ViewRect{0, 0, tablet ? 728.0 : 320.0, tablet ? 90.0 : 50.0});
        client().Set("adSize", "banner");
    }
    client().Load(serverParameter, receiver());
}

void AppLovinCustomEventBanner::AdLoaded(const std::string&)
{
    std::weak_ptr<CustomEventAdapter> weak = weak_from_this();
    GetZoltTaskRunner().PostToMain([weak] {
        std::shared_ptr<CustomEventAdapter> self = weak.lock();
        if (!self)
            return;
        auto& adapter = static_cast<AppLovinCustomEventBanner&>(*self);
        adapter.logReport("adService didLoadAd");
        // The delegate gets a plain pointer; the adapter keeps ownership, so the view lives no
        // longer than the adapter.
        if (auto receiver = adapter.delegate())
            receiver->customEventBannerDidReceiveAd(adapter.m_AdView.get());
    });
}

void AppLovinCustomEventBanner::AdLoadFailed(const std::string&, int code)
{
    logReport("adService didFailToLoadAdWithError: " + std::to_string(code));
    if (auto receiver = delegate())
        receiver->customEventBannerDidFail(AdNetworkError{});
}

// Only a click is passed on; the other reports end in the log.
void AppLovinCustomEventBanner::AdReport(const std::string& report, const std::string&)
{
    logReport(report);
    if (report == "clicked")
        if (auto receiver = delegate())
            receiver->customEventBannerWillLeaveApplication();
}
