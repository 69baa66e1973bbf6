#include "Sdk/RewardedAds/ZOLTVungleBridge.h"

#include "Platform/Application/Application.h"
#include "Platform/Application/NotificationCenter.h"
#include "Sdk/RewardedAds/ZOLTAdsProviderDelegate.h"
#include "Sdk/ZoltkitCore/ZoltLog.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

namespace
{
AdNetworkClient& VungleClient() { return GetZoltAdNetworkClient("vungle"); }

bool HasWord(const std::string& report, const char* word) { return report.find(word) != std::string::npos; }
} // namespace

ZOLTVungleDelegate::ZOLTVungleDelegate(std::shared_ptr<ZOLTAdsProviderDelegate> delegate)
    : ZOLTProvidersDelegate(std::move(delegate), kZoltVungleName)
{
}

ZOLTVungleDelegate::~ZOLTVungleDelegate() { GetDefaultNotificationCenter().RemoveObserver(this); }

void ZOLTVungleDelegate::observeBackground()
{
    GetDefaultNotificationCenter().AddObserver(this, ApplicationEventNotificationName(ApplicationEvent::DidEnterBackground),
                                               [this](const Notification&) { m_IsInBackground = true; });
}

void ZOLTVungleDelegate::AdLoaded(const std::string&)
{
    if (!enabled())
        return;
    reportReadiness(true);
    m_IsAdReady = true;
    logNotification("Ad is ready");
}

void ZOLTVungleDelegate::AdReport(const std::string& report, const std::string&)
{
    if (report == "willShow")
    {
        delegate().adWillShow(name());
        logNotification("Ad will show");
        if (enabled())
        {
            reportReadiness(false);
            m_IsAdReady = false;
            logNotification("Ad is not ready");
        }
    }
    else if (report.rfind("willClose", 0) == 0)
        willClose(HasWord(report, "completed"), HasWord(report, "productSheet"));
    else if (report == "productSheetWillClose")
        close();
}

void ZOLTVungleDelegate::willClose(bool completedView, bool willPresentProductSheet)
{
    if (completedView)
    {
        delegate().adShouldReward(name());
        logNotification("Ad should reward");
    }
    else
    {
        delegate().adShouldNotReward(name());
        logNotification("Ad should not reward");
    }
    if (!willPresentProductSheet || m_IsInBackground)
    {
        close();
        m_IsInBackground = false;
    }
}

void ZOLTVungleDelegate::close()
{
    delegate().adDidClose(name());
    logNotification("Ad did close");
}

void ZOLTVungleBridge::initWithDelegate(const ZoltAdsProviderBridgeSetup& setup)
{
    m_Delegate = setup.delegate;
    m_ViewController = setup.viewController;
    m_ApplicationId = ZoltPresentKey(*setup.keys, "vungleApplicationId").value_or("");
    m_VungleDelegate = std::make_shared<ZOLTVungleDelegate>(m_Delegate);
    m_VungleDelegate->observeBackground();
    m_ProviderDelegate = m_VungleDelegate;
    VungleClient().Start(m_ApplicationId);
    VungleClient().Load(m_ApplicationId, m_VungleDelegate->receiver());
    ZoltLogf("Rewarded Ads :: Vungle :: Initialized with applicationId=%s", ZoltLoggableKey(m_ApplicationId).c_str());
}

bool ZOLTVungleBridge::internalIsAdReady() { return VungleClient().HasAd(m_ApplicationId); }

bool ZOLTVungleBridge::isAdReady()
{
    const bool ready = m_Enabled && internalIsAdReady() && m_VungleDelegate->isAdReady();
    ZoltLogf("Rewarded Ads :: Vungle :: isAdReady returned %s", ZoltYesNo(ready));
    return ready;
}

bool ZOLTVungleBridge::showAd()
{
    if (!internalIsAdReady())
    {
        ZoltLog("Rewarded Ads :: Vungle :: showAd failed with error: no cached ad to play");
        return false;
    }
    VungleClient().Show(m_ApplicationId, m_VungleDelegate->receiver());
    ZoltLog("Rewarded Ads :: Vungle :: showAd");
    return true;
}
