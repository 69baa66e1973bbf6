/*
 * Runs the mediation network from its start to the end of each view. Initialization stores the
 * keys, hands the adapter list to the serial queue, and returns before the SDK is started; the
 * start follows later on the main thread. From then on the bridge sends requests and shows ads,
 * while its listener object keeps the readiness flag, reports to the aggregator and asks the
 * bridge for the next ad after a view.
 */
#include "Sdk/RewardedAds/ZOLTFyberBridge.h"

#include "Sdk/RewardedAds/ZOLTAdsProviderDelegate.h"
#include "Sdk/RewardedAds/ZOLTFyberAdapterList.h"
#include "Sdk/ZoltkitCore/ZoltLog.h"
#include "Sdk/ZoltkitCore/ZoltTaskRunner.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

namespace
{
AdNetworkClient& FyberClient() { return GetZoltAdNetworkClient("fyber"); }
} // namespace

// Holds the bridge by reference because the bridge owns this object; a shared pointer back would
// keep both alive forever. The bridge must therefore still exist when a report arrives.
ZOLTFyberDelegate::ZOLTFyberDelegate(std::shared_ptr<ZOLTAdsProviderDelegate> delegate, ZOLTFyberBridge& bridge)
    : ZOLTProvidersDelegate(std::move(delegate), kZoltFyberName), m_Bridge(bridge)
{
}

void ZOLTFyberDelegate::logWhenDisabled() const
{
    if (!enabled())
        logNotification("service is disabled");
}

void ZOLTFyberDelegate::offersReceived(bool available)
{
    // Only logs: the answer is processed even when the service is disabled.
    logWhenDisabled();
    ZoltLogf("Rewarded Ads :: Fyber Notification :: offers received, available=%s", ZoltYesNo(available));
    FyberClient().Set("rewardNotification", "off");
    // Stored before the aggregator is told, so a game that asks for readiness from inside that
    // call gets the new answer.
    m_IsAdReady = available;
    if (available)
        delegate().adIsReady(name());
    else
        delegate().adIsNotReady(name());
}

void ZOLTFyberDelegate::AdReport(const std::string& report, const std::string&)
{
    static const char* const kInterstitialReports[] = {"interstitialCanShow", "interstitialDidShow",
                                                       "interstitialDismissed", "interstitialFailed"};
    // Logs the report's position counted from 1, so "interstitialDismissed" gives 3, and ends
    // there without reaching status.
    for (int i = 0; i < 4; ++i)
        if (report == kInterstitialReports[i])
            return ZoltLogf("interstitialClient %d", i + 1);
    status(report);
}

void ZOLTFyberDelegate::status(const std::string& report)
{
    if (report != "started" && report != "finished" && report != "aborted" && report != "error")
        return;
    logWhenDisabled();
    if (report == "started")
    {
        m_IsAdReady = true;
        delegate().adWillShow(name());
        logNotification("Ad is ready");
        return;
    }
    // Must come before adClosed, whose requestAd would otherwise return at once because the old
    // request still counts as outstanding.
    m_Bridge.clearAdRequested();
    if (report == "error")
    {
        delegate().adIsNotReady(name());
        logNotification("Ad is not ready");
        return;
    }
    adClosed();
    if (report == "finished")
    {
        delegate().adShouldReward(name());
        logNotification("Ad should reward");
    }
    else
    {
        delegate().adShouldNotReward(name());
        logNotification("Ad should not reward");
    }
}

void ZOLTFyberDelegate::adClosed()
{
    delegate().adDidClose(name());
    logNotification("Ad did close");
    delegate().adIsNotReady(name());
    logNotification("Ad is not ready");
    // Lowered before the new request, so an answer that arrives during it is not overwritten.
    m_IsAdReady = false;
    m_Bridge.requestAd();
}

void ZOLTFyberBridge::initWithDelegate(const ZoltAdsProviderBridgeSetup& setup)
{
    m_Delegate = setup.delegate;
    m_ViewController = setup.viewController;
    m_AdRequested = false;
    m_Enabled = true;
    m_AppId = ZoltPresentKey(*setup.keys, "fyberAppId").value_or("");
    m_SecurityToken = setup.keys->getString("fyberClientSecurityToken").value_or("");
    m_FyberDelegate = std::make_shared<ZOLTFyberDelegate>(m_Delegate, *this);
    m_ProviderDelegate = m_FyberDelegate;
    FyberClient().Set("cookies", "acceptAll");
    FyberClient().Set("logLevel", "0");
    saveAdapterList(*setup.keys);
}

void ZOLTFyberBridge::saveAdapterList(const ZOLTConfigurationRVFetcherHelper& keys)
{
    ZoltJson list = MakeFyberAdapterList(keys);
    ZoltLog(LoggableFyberAdapterList(list));
    const std::string folder = FyberNetworksCacheFolder();
    MakeFyberNetworksCacheFolder(folder);
    // The start comes back to the main thread.
    std::weak_ptr<ZOLTFyberBridge> weak = weak_from_this();
    GetZoltTaskRunner().EnqueueSerial([weak, list = std::move(list), folder] {
        // False for an empty folder path, and then initSDK is not called and m_Started stays
        // false.
        if (SaveFyberAdapterList(list, folder))
            GetZoltTaskRunner().PostToMain([weak] {
                if (std::shared_ptr<ZOLTFyberBridge> self = weak.lock())
                    self->initSDK();
            });
    });
}

void ZOLTFyberBridge::initSDK()
{
    FyberClient().Start(m_AppId);
    FyberClient().Set("securityToken", m_SecurityToken);
    FyberClient().Set("user", "automatic");
    m_Started = true;
    ZoltLogf("Rewarded Ads :: Fyber :: Started with appId=%s", ZoltLoggableKey(m_AppId).c_str());
}

void ZOLTFyberBridge::requestAd()
{
    if (m_AdRequested)
        return;
    FyberClient().Load(m_AppId, m_FyberDelegate->receiver());
    m_AdRequested = true;
}

// The first question sends the request and still answers false, unless the client replies during
// the call; later ones report what the last offers or view left behind.
bool ZOLTFyberBridge::isAdReady()
{
    requestAd();
    return m_FyberDelegate->isAdReady();
}

bool ZOLTFyberBridge::showAd()
{
    // Reads the flag directly, so showing does not send a request of its own.
    if (!m_FyberDelegate->isAdReady())
    {
        ZoltLog("Rewarded Ads :: Fyber :: showAd - Ad is NOT ready");
        return false;
    }
    ZoltLog("Rewarded Ads :: Fyber :: showAd");
    FyberClient().Show(m_AppId, m_FyberDelegate->receiver());
    return true;
}
