/*
 * Chooses which ad networks to run and offers them to the game as one service. A fetched
 * configuration queues initAdProviders on the main thread, which creates or updates bridges
 * according to the keys present. The bridges share one aggregator, which reports to the game's
 * listener, while readiness and show calls walk the provider list. Reachability is read afresh for
 * questions and set-up, and its changes are forwarded to the aggregator.
 */
#include "Sdk/RewardedAds/ZOLTRewardedAdsServiceImpl.h"

#include "Platform/Application/NotificationCenter.h"
#include "Sdk/RewardedAds/ZOLTAdColonyBridge.h"
#include "Sdk/RewardedAds/ZOLTFlurryAdsBridge.h"
#include "Sdk/RewardedAds/ZOLTFyberBridge.h"
#include "Sdk/RewardedAds/ZOLTRuvovAdsBridge.h"
#include "Sdk/RewardedAds/ZOLTVungleBridge.h"
#include "Sdk/RewardedAds/ZoltRewardedAdsGlobals.h"
#include "Sdk/ZoltkitCore/ZOLTServiceManager.h"
#include "Sdk/ZoltkitCore/ZoltLog.h"
#include "Sdk/ZoltkitCore/ZoltServiceClasses.h"
#include "Sdk/ZoltkitCore/ZoltTaskRunner.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

namespace
{
std::shared_ptr<ZOLTService> MakeRewardedAdsService(ZOLTServiceManager& manager)
{
    const std::optional<RewardedAdsParams>& params = manager.rewardedAdsParams();
    // Without parameters the keys are a null JSON value, which make refuses, so the result is a
    // null service.
    return ZOLTRewardedAdsServiceImpl::make({ZOLTServiceManager::rewardedAdsDelegate(), params ? params->keys : ZoltJson(),
                                             manager.rootViewControllerProvider(), manager.configurationFetcher(),
                                             manager.analytics()});
}
} // namespace

void RegisterRewardedAdsServiceClasses()
{
    RegisterZoltServiceClass("ZOLTRewardedAdsServiceImpl", &MakeRewardedAdsService);
}

std::shared_ptr<ZOLTRewardedAdsServiceImpl> ZOLTRewardedAdsServiceImpl::make(Setup setup)
{
    // An empty object passes; null, an array or a plain value does not.
    if (!setup.keys.is_object())
    {
        ZoltLog("Rewarded Ads :: Service :: Keys are empty. Intialization Failed!");
        return nullptr;
    }
    auto service = std::make_shared<ZOLTRewardedAdsServiceImpl>();
    // A separate step after construction, because weak_from_this gives an empty pointer inside the
    // constructor and the observer would never reach the service.
    service->initialize(std::move(setup));
    return service;
}

// The observer was added under this pointer as its identity, so the same pointer removes it.
ZOLTRewardedAdsServiceImpl::~ZOLTRewardedAdsServiceImpl() { GetDefaultNotificationCenter().RemoveObserver(this); }

void ZOLTRewardedAdsServiceImpl::initialize(Setup setup)
{
    std::weak_ptr<ZOLTRewardedAdsServiceImpl> weak = weak_from_this();
    GetDefaultNotificationCenter().AddObserver(this, kReachabilityChangedNotification, [weak](const Notification&) {
        if (std::shared_ptr<ZOLTRewardedAdsServiceImpl> self = weak.lock())
            self->reachabilityChanged();
    });
    m_Reachability.startNotifier();
    m_ConfigurationFetcherHelper = std::make_unique<ZOLTConfigurationRVFetcherHelper>(
        std::move(setup.keys), "adsConfig", this, std::move(setup.fetcher));
    m_Providers.clear();
    m_Delegate = std::make_shared<ZOLTAdsProviderDelegate>(
        std::move(setup.delegate), m_Reachability.currentReachabilityStatus() != NotReachable, std::move(setup.analytics));
    m_ViewController = std::move(setup.rootViewController);
}

void ZOLTRewardedAdsServiceImpl::reachabilityChanged()
{
    m_Delegate->updateConnectivityStatus(m_Reachability.currentReachabilityStatus() != NotReachable);
}

// Offline, the answer is false and no bridge is asked, so no fetch or request starts. Online, the
// call stands left of the "or" so that it runs even after a ready bridge was found: with Flurry
// ready and Vungle not, Vungle is still asked. The question matters in itself, since the Flurry
// and Fyber bridges use it to load their next ad.
bool ZOLTRewardedAdsServiceImpl::isAdReady()
{
    bool ready = false;
    if (m_Reachability.currentReachabilityStatus() != NotReachable)
        for (const std::shared_ptr<ZOLTAdsProviderBridge>& bridge : m_Providers)
            ready = bridge->isAdReady() || ready; // every bridge is asked
    ZoltLogf("Rewarded Ads :: Service :: isAdReady returned %s", ZoltYesNo(ready));
    return ready;
}

bool ZOLTRewardedAdsServiceImpl::showAd()
{
    if (m_Delegate->isAdPlaying())
        return false;
    ZoltLog("Rewarded Ads :: Service :: Trying to show ad");
    // Creation order is the priority. The first ready bridge decides the result, and later ones
    // are neither asked nor tried if its showAd returns false.
    for (const std::shared_ptr<ZOLTAdsProviderBridge>& bridge : m_Providers)
        if (bridge->isAdReady())
            return bridge->showAd();
    return false;
}

// The argument is ignored: set-up runs from whatever keys can be looked up. When offline nothing
// is queued, and coming back online does not make up for it; the next configuration notice does.
void ZOLTRewardedAdsServiceImpl::onConfigurationFetched(bool)
{
    if (m_Reachability.currentReachabilityStatus() == NotReachable)
        return;
    std::weak_ptr<ZOLTRewardedAdsServiceImpl> weak = weak_from_this();
    GetZoltTaskRunner().PostToMain([weak] {
        if (std::shared_ptr<ZOLTRewardedAdsServiceImpl> self = weak.lock())
            self->initAdProviders();
    });
}

ZoltAdsProviderBridgeSetup ZOLTRewardedAdsServiceImpl::bridgeSetup() const
{
    // The keys are passed as a plain pointer to an object this service owns, so a bridge may use
    // them only while the service lives.
    return {m_Delegate, m_ConfigurationFetcherHelper.get(), m_ViewController};
}

bool ZOLTRewardedAdsServiceImpl::hasKeys(std::initializer_list<const char*> names) const
{
    for (const char* name : names)
        if (!ZoltPresentKey(*m_ConfigurationFetcherHelper, name))
            return false;
    return true;
}

// Without a bridge and without keys nothing happens. A bridge, once made, keeps its place in
// m_Providers: if Vungle is set up first and AdColony's keys arrive with a later configuration,
// the order is Vungle, AdColony, despite the order of the calls in initAdProviders.
template <class Bridge>
void ZOLTRewardedAdsServiceImpl::setUpNetwork(std::shared_ptr<Bridge>& bridge, bool configured, const char* name)
{
    if (bridge)
        bridge->update(configured, name);
    else if (configured)
    {
        bridge = MakeZoltAdsProviderBridge<Bridge>(bridgeSetup());
        m_Providers.push_back(bridge);
    }
}

// Can run many times, once for each configuration that gets through, so every branch must cope
// with bridges that already exist.
void ZOLTRewardedAdsServiceImpl::initAdProviders()
{
    ZoltLog("Rewarded Ads :: Service :: Initializing ad providers");
    if (hasKeys({"fyberAppId"}))
    {
        if (!m_FyberBridge)
        {
            m_FyberBridge = MakeZoltAdsProviderBridge<ZOLTFyberBridge>(bridgeSetup());
            m_Providers.push_back(m_FyberBridge);
        }
        // The mediation network plays the others itself, so their own bridges are not set up
        // beside it.
        return;
    }
    // Each list names what its network cannot do without: AdColony with an application id but no
    // zone id counts as not configured.
    setUpNetwork(m_FlurryBridge, hasKeys({"flurryVideoSpace"}), kZoltFlurryAdsName);
    setUpNetwork(m_AdColonyBridge, hasKeys({"adColonyApplicationId", "adColonyZoneId"}), kZoltAdColonyName);
    setUpNetwork(m_RuvovAdsBridge, hasKeys({"ruvovAdsGameId", "ruvovAdsZoneId"}), kZoltRuvovAdsName);
    setUpNetwork(m_VungleBridge, hasKeys({"vungleApplicationId"}), kZoltVungleName);
}
