/*
 * Sends a location name to the interstitial, shelf or Chartboost service and relays what they
 * report to the game's delegate. One flag, raised by show and lowered by onClosed, refuses a
 * second show in between. Failure and close reports feed the cache methods, which ask for the next
 * ad now or after a delay. Deferred work holds the manager weakly, so it lapses once the manager
 * is gone. Each service may be unset, and every path tests its pointer first.
 */
#include "Sdk/LocationsManager/ZOLTLocationsMgrImpl.h"

#include "Platform/Application/RunLoop.h"
#include "Sdk/ZoltkitCore/ZOLTServiceManager.h"
#include "Sdk/ZoltkitCore/ZoltLog.h"
#include "Sdk/ZoltkitCore/ZoltServiceClasses.h"
#include "Sdk/ZoltkitCore/ZoltTaskRunner.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

namespace
{
std::shared_ptr<ZOLTService> MakeLocationsMgrImpl(ZOLTServiceManager& manager)
{
    auto service = std::make_shared<ZOLTLocationsMgrImpl>(ZOLTServiceManager::locationsMgrDelegate(),
                                                          manager.locationMgrParams()->config);
    // Registration waits until a shared pointer owns the object: registerWith calls
    // shared_from_this, which throws inside a constructor.
    service->registerWith(manager.configurationFetcher());
    return service;
}
} // namespace

void RegisterLocationsManagerServiceClasses()
{
    RegisterZoltServiceClass("ZOLTLocationsMgrImpl", &MakeLocationsMgrImpl);
}

ZOLTLocationsMgrImpl::ZOLTLocationsMgrImpl(std::shared_ptr<ZOLTLocationsMgrDelegate> delegate, ZoltJson localConfig)
    : m_Delegate(std::move(delegate)), m_LocalConfig(std::move(localConfig))
{
}

void ZOLTLocationsMgrImpl::registerWith(const std::shared_ptr<ZOLTConfigurationFetcher>& fetcher)
{
    if (fetcher)
        fetcher->addConfigurationFetcherDelegate(shared_from_this());
}

void ZOLTLocationsMgrImpl::initLocations(const ZoltJson& locations)
{
    if (m_AppShelfService)
        m_AppShelfService->initLocations(locations);
}

// Returns 0 when a service was told to show, 1 when the name is known but cannot be shown now, and
// 2 when no service takes it. So "interstitial" gives 2 while no interstitial service is set, and
// 1 while it has no ad ready.
int ZOLTLocationsMgrImpl::show(const std::string& location)
{
    if (m_IsLocationVisible)
    {
        ZoltLog("A location already open (visible) !!");
        return 1;
    }
    if (location == kZoltInterstitialLocation)
    {
        if (!m_Interstitial)
        {
            ZoltLog("interstitial location not configured");
            return 2;
        }
        if (!m_Interstitial->isLocationReady(location))
        {
            ZoltLog("interstitial location not ready");
            return 1;
        }
        // Raised before the call, so a close reported from inside show still leaves the flag
        // lowered.
        m_IsLocationVisible = true;
        m_Interstitial->show(location);
        return 0;
    }
    // The shelf is asked before Chartboost. A name configured in both belongs to the shelf, and if
    // it is not ready there the answer is 1 without trying Chartboost.
    if (m_AppShelfService && m_AppShelfService->isLocationConfigured(location))
    {
        if (!m_AppShelfService->isLocationReady(location))
        {
            ZoltLogf("appshelf location %s not ready", location.c_str());
            return 1;
        }
        m_IsLocationVisible = true;
        m_AppShelfService->show(location);
        return 0;
    }
    if (m_Chartboost && m_Chartboost->isLocationConfigured(location))
    {
        if (!m_Chartboost->isLocationReady(location))
        {
            ZoltLogf("chartboost location %s not ready", location.c_str());
            return 1;
        }
        if (!m_Chartboost->show(location))
            return 1;
        // Raised once Chartboost has accepted, so a refusal does not block the next show.
        m_IsLocationVisible = true;
        return 0;
    }
    return 2;
}

void ZOLTLocationsMgrImpl::cacheInterstitial(long seconds)
{
    if (seconds == 0)
        return helperDelayedCacheInterstitialMethod();
    std::weak_ptr<ZOLTLocationsMgrImpl> weak = weak_from_this();
    GetMainRunLoop().PostAfter(double(seconds), [weak] {
        if (std::shared_ptr<ZOLTLocationsMgrImpl> self = weak.lock())
            self->helperDelayedCacheInterstitialMethod();
    });
}

// Asks for an ad on the main queue. When cacheAd returns false the method runs again after 60 s;
// when it returns true this chain ends, and later loads come from onLocationFailed or onClosed.
void ZOLTLocationsMgrImpl::helperDelayedCacheInterstitialMethod()
{
    // The task runner belongs to the globals, so without them there is nowhere to post.
    if (!m_Interstitial || !ZoltkitCoreGlobalsExist())
        return;
    std::weak_ptr<ZOLTLocationsMgrImpl> weak = weak_from_this();
    GetZoltTaskRunner().PostToMain([weak] {
        std::shared_ptr<ZOLTLocationsMgrImpl> self = weak.lock();
        // The interstitial is tested again because it may have been replaced or cleared between
        // the post and this turn.
        if (!self || !self->m_Interstitial || self->m_Interstitial->cacheAd(kZoltInterstitialLocation))
            return;
        // Declined: asked again a minute later, for as long as it declines.
        GetMainRunLoop().PostAfter(kZoltLocationRetrySeconds, [weak] {
            if (std::shared_ptr<ZOLTLocationsMgrImpl> again = weak.lock())
                again->helperDelayedCacheInterstitialMethod();
        });
    });
}

// A delay of zero or less loads at once on the calling thread. Nothing is retried from here: the
// next load follows a failure or close report.
void ZOLTLocationsMgrImpl::cacheChartboost(const std::string& location, long seconds)
{
    ZoltLogf("cacheChartboost location  %s delay %ld", location.c_str(), seconds);
    if (!m_Chartboost)
        return;
    if (seconds <= 0)
    {
        m_Chartboost->cacheAd(location);
        return;
    }
    std::weak_ptr<ZOLTLocationsMgrImpl> weak = weak_from_this();
    // The name is captured by copy, since the caller's string may be gone when the timer fires.
    GetMainRunLoop().PostAfter(double(seconds), [weak, location] {
        std::shared_ptr<ZOLTLocationsMgrImpl> self = weak.lock();
        if (self && self->m_Chartboost)
            self->m_Chartboost->cacheAd(location);
    });
}

void ZOLTLocationsMgrImpl::cacheChartboostLocations()
{
    if (!m_Chartboost)
        return;
    for (const std::string& location : m_Chartboost->chartboostLocations())
        cacheChartboost(location, 0);
}

void ZOLTLocationsMgrImpl::onConfigurationFetched(bool fetched)
{
    if (m_Interstitial)
    {
        // The service hears of the configuration before the load is queued, so the load follows
        // it.
        m_Interstitial->onConfigurationFetched(fetched);
        cacheInterstitial(0);
    }
    // These failures go straight to the delegate, not through onLocationFailed, so they start no
    // 60 s retries. The names are read before the service hears of the new configuration.
    if (m_Chartboost)
    {
        // The game learns these are not ready until they load again.
        if (m_Delegate)
            for (const std::string& location : m_Chartboost->chartboostLocations())
                m_Delegate->onLocationFailed(location, std::nullopt);
        m_Chartboost->onConfigurationFetched(fetched);
        // The service takes the new configuration on the main queue: the
        // loads follow it there.
        std::weak_ptr<ZOLTLocationsMgrImpl> weak = weak_from_this();
        if (ZoltkitCoreGlobalsExist())
            GetZoltTaskRunner().PostToMain([weak] {
                if (std::shared_ptr<ZOLTLocationsMgrImpl> self = weak.lock())
                    self->cacheChartboostLocations();
            });
    }
    if (m_AppShelfService)
        m_AppShelfService->onConfigurationFetched(fetched);
}

bool ZOLTLocationsMgrImpl::isKnownReporter(const ZOLTService* reporter) const
{
    // Null is refused first: an unset service's pointer is also null and would otherwise match.
    return reporter && (reporter == m_AppShelfService.get() || reporter == m_Interstitial.get() ||
                        reporter == m_Chartboost.get());
}

void ZOLTLocationsMgrImpl::onLocationLoaded(const ZOLTService* reporter, const std::optional<std::string>& location)
{
    // A service that has since been replaced no longer matches, and its loaded report is dropped.
    if (isKnownReporter(reporter) && m_Delegate)
        m_Delegate->onLocationLoaded(location);
}

void ZOLTLocationsMgrImpl::onLocationFailed(const ZOLTService* reporter, const std::optional<std::string>& location,
                                            const std::optional<ZoltkitError>& error)
{
    // The interstitial's failure is passed on under the fixed name "interstitial", whatever
    // location the report carried.
    if (reporter && reporter == m_Interstitial.get())
    {
        cacheInterstitial(long(kZoltLocationRetrySeconds));
        if (m_Delegate)
            m_Delegate->onLocationFailed(std::string(kZoltInterstitialLocation), error);
        return;
    }
    if (reporter && reporter == m_Chartboost.get())
    {
        // Without a name there is nothing to reload, and the game is not told.
        if (!location)
        {
            ZoltLog("location failed: null location");
            return;
        }
        cacheChartboost(*location, long(kZoltLocationRetrySeconds));
    }
    // Chartboost failures arrive here with their retry already set. Shelf failures, and those of
    // unknown reporters, are relayed without one.
    if (m_Delegate)
        m_Delegate->onLocationFailed(location, error);
}

void ZOLTLocationsMgrImpl::onShown(const ZOLTService*, const std::optional<std::string>& location)
{
    if (m_Delegate)
        m_Delegate->onShown(location);
}

void ZOLTLocationsMgrImpl::onClosed(const ZOLTService* reporter, const std::optional<std::string>& location)
{
    // Lowered whoever reports the close, and before the delegate is told, so the game can call
    // show again from its own onClosed.
    m_IsLocationVisible = false;
    if (reporter && reporter == m_Interstitial.get())
        cacheInterstitial(0);
    else if (reporter && reporter == m_Chartboost.get() && location)
        cacheChartboost(*location, 0);
    if (m_Delegate)
        m_Delegate->onClosed(location);
}
