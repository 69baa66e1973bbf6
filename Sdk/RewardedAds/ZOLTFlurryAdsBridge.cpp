/*
 * Loads and shows video ads for one Flurry ad space and translates the client's callbacks into
 * aggregator calls. The bridge creates the listener object and starts the first fetch; load
 * results then come back as readiness, and display reports as show, reward and close. A dismissal
 * or a readiness question that finds no ad starts the next fetch, so the cycle keeps itself going.
 */
#include "Sdk/RewardedAds/ZOLTFlurryAdsBridge.h"

#include "Sdk/RewardedAds/ZOLTAdsProviderDelegate.h"
#include "Sdk/ZoltkitCore/ZoltLog.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

namespace
{
AdNetworkClient& FlurryClient() { return GetZoltAdNetworkClient("flurry"); }
} // namespace

ZOLTFlurryAdsDelegate::ZOLTFlurryAdsDelegate(std::shared_ptr<ZOLTAdsProviderDelegate> delegate, std::string adSpace)
    : ZOLTProvidersDelegate(std::move(delegate), kZoltFlurryAdsName), m_AdSpace(std::move(adSpace))
{
}

void ZOLTFlurryAdsDelegate::fetch()
{
    if (m_Fetching)
        return;
    // Set before Load, so that an answer arriving inside the call can clear it; set afterwards,
    // the flag would stay true and block later fetches.
    m_Fetching = true;
    FlurryClient().Load(m_AdSpace, receiver());
}

bool ZOLTFlurryAdsDelegate::adReady() const { return FlurryClient().HasAd(m_AdSpace); }

void ZOLTFlurryAdsDelegate::AdLoaded(const std::string&)
{
    // Cleared before the enabled test, so an answer that comes while the network is switched off
    // does not block later fetches.
    m_Fetching = false;
    if (!enabled())
        return;
    reportReadiness(true);
    logNotification("Ad is ready for space=" + ZoltLoggableKey(m_AdSpace));
}

void ZOLTFlurryAdsDelegate::AdLoadFailed(const std::string&, int)
{
    m_Fetching = false;
    if (!enabled())
        return;
    reportReadiness(false);
    logNotification("Ad is not ready for space=" + ZoltLoggableKey(m_AdSpace));
}

void ZOLTFlurryAdsDelegate::AdReport(const std::string& report, const std::string&)
{
    if (report == "willPresent")
    {
        delegate().adWillShow(name());
        logNotification("Ad will show for space=" + ZoltLoggableKey(m_AdSpace));
    }
    else if (report == "videoFinished")
    {
        // Remembered until didDismiss, which would otherwise also send "should not reward" for the
        // same view.
        m_IsAdRewarded = true;
        delegate().adShouldReward(name());
        logNotification("Ad should reward for space=" + ZoltLoggableKey(m_AdSpace));
    }
    else if (report == "didDismiss")
        didDismiss();
}

// Ends a view. With "videoFinished" before it, the game hears reward, then close; without it,
// close, then no reward. The flag is reset for the next view.
void ZOLTFlurryAdsDelegate::didDismiss()
{
    delegate().adDidClose(name());
    logNotification("Ad did close for space=" + ZoltLoggableKey(m_AdSpace));
    if (!m_IsAdRewarded)
    {
        delegate().adShouldNotReward(name());
        logNotification("Ad should not reward");
    }
    m_IsAdRewarded = false;
    if (!adReady())
    {
        delegate().adIsNotReady(name());
        fetch();
    }
}

void ZOLTFlurryAdsBridge::initWithDelegate(const ZoltAdsProviderBridgeSetup& setup)
{
    m_Delegate = setup.delegate;
    m_ViewController = setup.viewController;
    m_AdSpace = ZoltPresentKey(*setup.keys, "flurryVideoSpace").value_or("");
    // The listener copies the ad space, so m_AdSpace must be filled in first.
    m_FlurryAdsDelegate = std::make_shared<ZOLTFlurryAdsDelegate>(m_Delegate, m_AdSpace);
    m_ProviderDelegate = m_FlurryAdsDelegate;
    m_FlurryAdsDelegate->fetch();
    ZoltLogf("Rewarded Ads :: FlurryAds :: Initialized with adSpace=%s", ZoltLoggableKey(m_AdSpace).c_str());
}

bool ZOLTFlurryAdsBridge::internalIsAdReady() { return m_FlurryAdsDelegate->adReady(); }

bool ZOLTFlurryAdsBridge::isAdReady()
{
    const bool adReady = internalIsAdReady();
    const bool ready = m_Enabled && adReady;
    ZoltLogf("Rewarded Ads :: FlurryAds :: isAdReady returned %s for space=%s", ZoltYesNo(ready),
             ZoltLoggableKey(m_AdSpace).c_str());
    // Tests the client's own answer, not the combined one: a switched-off bridge that still holds
    // an ad has nothing to fetch.
    if (!adReady)
        m_FlurryAdsDelegate->fetch();
    return ready;
}

bool ZOLTFlurryAdsBridge::showAd()
{
    FlurryClient().Show(m_AdSpace, m_FlurryAdsDelegate->receiver());
    ZoltLogf("Rewarded Ads :: FlurryAds :: showAd for space=%s", ZoltLoggableKey(m_AdSpace).c_str());
    return true;
}
