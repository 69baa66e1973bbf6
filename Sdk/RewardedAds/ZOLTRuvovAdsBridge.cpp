#include "Sdk/RewardedAds/ZOLTRuvovAdsBridge.h"

#include "Platform/Application/Application.h"
#include "Platform/Application/NotificationCenter.h"
#include "Platform/Application/RunLoop.h"
#include "Sdk/RewardedAds/ZOLTAdsProviderDelegate.h"
#include "Sdk/RewardedAds/ZoltRewardedAdsGlobals.h"
#include "Sdk/ZoltkitCore/ZoltLog.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

namespace
{
constexpr double kRuvovAdsPollSeconds = 0.5;

AdNetworkClient& RuvovAdsClient() { return GetZoltAdNetworkClient("ruvovads"); }
} // namespace

ZOLTRuvovAdsDelegate::ZOLTRuvovAdsDelegate(std::shared_ptr<ZOLTAdsProviderDelegate> delegate, std::string zoneId)
    : ZOLTProvidersDelegate(std::move(delegate), kZoltRuvovAdsName), m_ZoneId(std::move(zoneId))
{
}

ZOLTRuvovAdsDelegate::~ZOLTRuvovAdsDelegate() { GetDefaultNotificationCenter().RemoveObserver(this); }

void ZOLTRuvovAdsDelegate::start()
{
    GetDefaultNotificationCenter().AddObserver(this, ApplicationEventNotificationName(ApplicationEvent::DidEnterBackground),
                                               [this](const Notification&) { m_IsInBackground = true; });
    schedulePoll();
}

void ZOLTRuvovAdsDelegate::schedulePoll()
{
    std::weak_ptr<ZOLTProvidersDelegate> weak = weak_from_this();
    GetMainRunLoop().PostAfter(kRuvovAdsPollSeconds, [weak] {
        if (std::shared_ptr<ZOLTProvidersDelegate> self = weak.lock())
        {
            auto* listener = static_cast<ZOLTRuvovAdsDelegate*>(self.get());
            listener->updateStatus();
            listener->schedulePoll();
        }
    });
}

bool ZOLTRuvovAdsDelegate::adReady() const { return RuvovAdsClient().HasAd(m_ZoneId); }

void ZOLTRuvovAdsDelegate::updateStatus()
{
    const bool ready = adReady();
    bool& last = GetZoltRewardedAdsGlobals().ruvovAdsLastReady;
    if (ready == last)
        return;
    last = ready;
    if (ready)
        fetchCompleted();
    else
        fetchFailed();
}

void ZOLTRuvovAdsDelegate::fetchCompleted()
{
    if (!enabled())
        return;
    reportReadiness(true);
    logNotification("Ad is ready");
}

void ZOLTRuvovAdsDelegate::fetchFailed()
{
    if (!enabled())
        return;
    reportReadiness(false);
    logNotification("Ad is not ready");
}

void ZOLTRuvovAdsDelegate::AdReport(const std::string& report, const std::string&)
{
    if (report == "willShow")
    {
        m_IsInBackground = false;
        m_IsAdRewarded = false;
        delegate().adWillShow(name());
        logNotification("Ad will show");
    }
    else if (report == "skipped")
    {
        delegate().adShouldNotReward(name());
        logNotification("Ad should not reward");
    }
    else if (report == "completed")
    {
        delegate().adShouldReward(name());
        m_IsAdRewarded = true;
        logNotification("Ad should reward");
    }
    else if (report == "didHide")
    {
        if (m_IsInBackground && !m_IsAdRewarded)
            delegate().adShouldNotReward(name());
        delegate().adDidClose(name());
        logNotification("Ad did close");
    }
}

void ZOLTRuvovAdsBridge::initWithDelegate(const ZoltAdsProviderBridgeSetup& setup)
{
    m_Delegate = setup.delegate;
    m_ViewController = setup.viewController;
    const std::string gameId = ZoltPresentKey(*setup.keys, "ruvovAdsGameId").value_or("");
    m_ZoneId = ZoltPresentKey(*setup.keys, "ruvovAdsZoneId").value_or("");
    m_RuvovAdsDelegate = std::make_shared<ZOLTRuvovAdsDelegate>(m_Delegate, m_ZoneId);
    m_ProviderDelegate = m_RuvovAdsDelegate;
    RuvovAdsClient().Start(gameId);
    RuvovAdsClient().Load(m_ZoneId, m_RuvovAdsDelegate->receiver());
    ZoltLogf("Rewarded Ads :: RuvovAds :: Initialized with gameId=%s zoneId=%s", ZoltLoggableKey(gameId).c_str(),
             ZoltLoggableKey(m_ZoneId).c_str());
    m_RuvovAdsDelegate->start();
}

bool ZOLTRuvovAdsBridge::internalIsAdReady() { return m_RuvovAdsDelegate->adReady(); }

bool ZOLTRuvovAdsBridge::isAdReady()
{
    const bool ready = m_Enabled && internalIsAdReady();
    ZoltLogf("Rewarded Ads :: RuvovAds :: isAdReady returned %s", ZoltYesNo(ready));
    return ready;
}

bool ZOLTRuvovAdsBridge::showAd()
{
    RuvovAdsClient().Set("zone", m_ZoneId);
    RuvovAdsClient().Show(m_ZoneId, m_RuvovAdsDelegate->receiver());
    ZoltLog("Rewarded Ads :: RuvovAds :: showAd");
    return true;
}
