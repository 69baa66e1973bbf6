/*
 * Ties the "adcolony" client to the aggregator for a single zone. The bridge starts the client and
 * hands it the listener; the client's answers come back through the listener, which passes them on
 * as readiness, show, reward and close events. initWithDelegate has to run before showAd, since it
 * creates the listener that showAd uses.
 */
#include "Sdk/RewardedAds/ZOLTAdColonyBridge.h"

#include "Sdk/RewardedAds/ZOLTAdsProviderDelegate.h"
#include "Sdk/ZoltkitCore/ZoltLog.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

namespace
{
AdNetworkClient& AdColonyClient() { return GetZoltAdNetworkClient("adcolony"); }
} // namespace

ZOLTAdColonyDelegate::ZOLTAdColonyDelegate(std::shared_ptr<ZOLTAdsProviderDelegate> delegate, std::string zoneId)
    : ZOLTProvidersDelegate(std::move(delegate), kZoltAdColonyName), m_ZoneId(std::move(zoneId))
{
}

void ZOLTAdColonyDelegate::availabilityChange(bool available)
{
    // reportReadiness has the same gate; this one also keeps the log line from appearing for a
    // report that was not passed on.
    if (!enabled())
        return;
    reportReadiness(available);
    logNotification(std::string("Ad is ") + (available ? "" : "not ") + "ready for zone=" + ZoltLoggableKey(m_ZoneId));
}

// Not gated by enabled(), so a view that is running when the bridge is switched off still gets its
// reward answer.
void ZOLTAdColonyDelegate::reward(bool success)
{
    if (success)
        delegate().adShouldReward(name());
    else
        delegate().adShouldNotReward(name());
    logNotification(std::string("Ad should ") + (success ? "" : "not ") + "reward for zone=" + ZoltLoggableKey(m_ZoneId));
}

// Reports with other names are ignored.
void ZOLTAdColonyDelegate::AdReport(const std::string& report, const std::string&)
{
    if (report == "started")
    {
        delegate().adWillShow(name());
        logNotification("Ad will show for zone=" + ZoltLoggableKey(m_ZoneId));
    }
    else if (report == "rewarded" || report == "notRewarded")
        reward(report == "rewarded");
    else if (report == "finished")
    {
        delegate().adDidClose(name());
        logNotification("Ad did close for zone=" + ZoltLoggableKey(m_ZoneId));
    }
    else if (report == "available" || report == "unavailable")
        availabilityChange(report == "available");
}

void ZOLTAdColonyBridge::initWithDelegate(const ZoltAdsProviderBridgeSetup& setup)
{
    m_Delegate = setup.delegate;
    m_ViewController = setup.viewController;
    const std::string applicationId = ZoltPresentKey(*setup.keys, "adColonyApplicationId").value_or("");
    m_ZoneId = ZoltPresentKey(*setup.keys, "adColonyZoneId").value_or("");
    // Must be owned by a shared_ptr, because receiver() hands out a weak one. The bridge's pointer
    // keeps the listener alive for the client's reports.
    m_AdColonyDelegate = std::make_shared<ZOLTAdColonyDelegate>(m_Delegate, m_ZoneId);
    // The same object under its base type, so update() switches this very listener.
    m_ProviderDelegate = m_AdColonyDelegate;
    AdNetworkClient& client = AdColonyClient();
    client.Start(applicationId);
    client.Set("zones", m_ZoneId);
    client.Set("logging", "on");
    client.Load(m_ZoneId, m_AdColonyDelegate->receiver());
    ZoltLogf("Rewarded Ads :: AdColony :: Initialized with applicationId=%s zoneID=%s",
             ZoltLoggableKey(applicationId).c_str(), ZoltLoggableKey(m_ZoneId).c_str());
}

// Ignores the switch, because update() needs the network's own answer while the bridge is off.
bool ZOLTAdColonyBridge::internalIsAdReady() { return AdColonyClient().HasAd(m_ZoneId); }

bool ZOLTAdColonyBridge::isAdReady()
{
    // While switched off, the client is not asked at all.
    const bool ready = m_Enabled && internalIsAdReady();
    ZoltLogf("Rewarded Ads :: AdColony :: isAdReady returned %s for zone=%s", ZoltYesNo(ready),
             ZoltLoggableKey(m_ZoneId).c_str());
    return ready;
}

// Does not test readiness itself; the caller asks isAdReady first.
bool ZOLTAdColonyBridge::showAd()
{
    AdNetworkClient& client = AdColonyClient();
    client.Set("prePopup", "no");
    client.Set("postPopup", "no");
    client.Show(m_ZoneId, m_AdColonyDelegate->receiver());
    ZoltLogf("Rewarded Ads :: AdColony :: showAd for zone=%s", ZoltLoggableKey(m_ZoneId).c_str());
    return true;
}
