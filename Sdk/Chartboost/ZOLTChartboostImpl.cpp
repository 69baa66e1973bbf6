/*
 * Serves interstitials per named location through the "chartboost" client. A fetched configuration
 * is copied and posted to the main queue, where it sets the switches that serving() combines;
 * until one with both credentials has been applied, cacheAd and show refuse. Both of them check on
 * the caller's thread, then post the client call to the main queue, and the client answers through
 * AdLoaded, AdLoadFailed and AdReport. Those answers go on to the locations delegate, which is
 * held weakly, so they are dropped once it is gone. A flag under m_Lock limits loaded reports for
 * "sessionStart", and onResume sets it again.
 */
#include "Sdk/Chartboost/ZOLTChartboostImpl.h"

#include "Platform/Application/Reachability.h"
#include "Runtime/Base/StringUtility.h"
#include "Sdk/ZoltkitCore/ZOLTAppLifeCycleMgr.h"
#include "Sdk/ZoltkitCore/ZOLTServiceManager.h"
#include "Sdk/ZoltkitCore/ZoltLog.h"
#include "Sdk/ZoltkitCore/ZoltServiceClasses.h"
#include "Sdk/ZoltkitCore/ZoltTaskRunner.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

#include <algorithm>

namespace
{
// The two onResume states that count as a new session; with any other state the session flag stays
// as it was.
constexpr long kResumeNewSession = 2;
constexpr long kResumeRestart = 3;

std::shared_ptr<ZOLTService> MakeChartboostImpl(ZOLTServiceManager& manager)
{
    auto impl = std::make_shared<ZOLTChartboostImpl>();
    std::shared_ptr<ZOLTLocationsMgr> locations = manager.locationsMgr();
    // The cast gives null when there is no locations manager or it does not implement the delegate
    // interface; the service still works then, but its reports reach nobody.
    impl->initWithDelegate(std::dynamic_pointer_cast<ZOLTLocationsInternalDelegate>(locations),
                           manager.chartboostParams()->config, manager.analytics(), manager.appLifeCycleMgr(),
                           manager.configurationFetcher());
    if (locations)
        locations->setChartboost(impl);
    return impl;
}

// An absent value and an empty one count the same: not configured.
bool NonEmpty(const std::optional<std::string>& text) { return text && !text->empty(); }
} // namespace

void RegisterChartboostServiceClasses() { RegisterZoltServiceClass("ZOLTChartboostImpl", &MakeChartboostImpl); }

// The object must already be owned by a shared_ptr, because shared_from_this is used here and
// weak_from_this later. All three switches start off, so serving() is false until
// applyConfiguration turns them on.
void ZOLTChartboostImpl::initWithDelegate(std::weak_ptr<ZOLTLocationsInternalDelegate> delegate, ZoltJson config,
                                          std::weak_ptr<ZOLTAnalytics> analytics,
                                          std::shared_ptr<ZOLTAppLifeCycleMgr> appLifeCycle,
                                          std::shared_ptr<ZOLTConfigurationFetcher> fetcher)
{
    if (appLifeCycle)
        appLifeCycle->registerModule(shared_from_this());
    m_ReportChartboost = true;
    m_Initialized = m_Enabled = m_EnabledInterstitial = false;
    m_Delegate = std::move(delegate);
    m_Analytics = std::move(analytics);
    m_ConfigurationFetcher =
        std::make_unique<ZOLTConfigurationFetcherHelper>(std::move(config), "chartboost", nullptr, std::move(fetcher));
}

AdNetworkClient& ZOLTChartboostImpl::client() const { return GetZoltAdNetworkClient("chartboost"); }

void ZOLTChartboostImpl::onConfigurationFetched(bool)
{
    // Read where the configuration arrives; written on the main queue.
    Configuration configuration{m_ConfigurationFetcher->getString("chartboostId"),
                                m_ConfigurationFetcher->getString("chartboostSignature"),
                                m_ConfigurationFetcher->getString("chartboostEnableInterstitial"),
                                m_ConfigurationFetcher->getString("chartboostLocations")};
    // The task holds only a weak pointer, so a queued configuration neither keeps the service
    // alive nor touches it after its destruction.
    std::weak_ptr<ZOLTChartboostImpl> weak = weak_from_this();
    GetZoltTaskRunner().PostToMain([weak, configuration] {
        if (std::shared_ptr<ZOLTChartboostImpl> self = weak.lock())
            self->applyConfiguration(configuration);
    });
}

// Decides between three cases: credentials missing, client already started, and first start.
void ZOLTChartboostImpl::applyConfiguration(const Configuration& configuration)
{
    // Only the exact text "no" switches interstitials off; an absent field, an empty one or "NO"
    // leaves them on. This is updated even when the credentials below are missing.
    m_EnabledInterstitial = !(configuration.enableInterstitial && *configuration.enableInterstitial == "no");
    if (!NonEmpty(configuration.id) || !NonEmpty(configuration.signature))
    {
        // Losing the credentials after the start only pauses the service. Before the start there
        // is nothing to pause, and a later configuration can still start it.
        if (m_Initialized)
            m_Enabled = false;
        return;
    }
    if (m_Initialized)
    {
        // Only the switch changes here: new credentials or a new location list in a later
        // configuration are not taken over.
        m_Enabled = true;
        return;
    }
    // The first configuration with credentials starts the client, for good.
    if (NonEmpty(configuration.locations))
    {
        // The list is written on the main queue but may be read from other threads, hence its own
        // lock. Without a configured list it stays empty and isLocationConfigured answers false
        // for every name.
        std::lock_guard<std::mutex> lock(m_LocationsMutex);
        m_ChartboostLocations = Split(*configuration.locations, ',');
    }
    // Set before m_Initialized, which serving() reads first, so a thread that sees the service
    // initialized also sees it enabled.
    m_Enabled = true;
    m_Initialized = true;
    ZoltLog("ZOLTChartboostImpl starting the client");
    client().Start(*configuration.id);
    client().Set("appSignature", *configuration.signature);
}

// Returns a copy made under the lock, so the caller can walk it without holding anything.
std::vector<std::string> ZOLTChartboostImpl::chartboostLocations()
{
    std::lock_guard<std::mutex> lock(m_LocationsMutex);
    return m_ChartboostLocations;
}

bool ZOLTChartboostImpl::isLocationConfigured(const std::string& location)
{
    std::lock_guard<std::mutex> lock(m_LocationsMutex);
    return std::find(m_ChartboostLocations.begin(), m_ChartboostLocations.end(), location) !=
           m_ChartboostLocations.end();
}

// Asks the client alone and ignores the switches: a location can be ready while show still returns
// false because the service is switched off.
bool ZOLTChartboostImpl::isLocationReady(const std::string& location) { return client().HasAd(location); }

// True means only that the work was queued; the outcome comes later through the delegate. False
// comes without any report when the service is off, but with a failure report when the network is
// unreachable.
bool ZOLTChartboostImpl::cacheAd(const std::string& location)
{
    ZoltLogf("ZOLTChartboostImpl cacheAd %s", location.c_str());
    if (!serving())
        return false;
    if (Reachability().currentReachabilityStatus() == NotReachable)
    {
        // This report is made on the caller's thread, before cacheAd returns.
        if (std::shared_ptr<ZOLTLocationsInternalDelegate> delegate = m_Delegate.lock())
            delegate->onLocationFailed(this, location, std::nullopt);
        return false;
    }
    std::weak_ptr<ZOLTChartboostImpl> weak = weak_from_this();
    GetZoltTaskRunner().PostToMain([weak, location] {
        std::shared_ptr<ZOLTChartboostImpl> self = weak.lock();
        if (!self)
            return;
        // An ad already held is not loaded again. It is reported as loaded at once, so the
        // delegate still gets an answer, except where the session rule swallows it.
        if (!self->client().HasAd(location))
            self->client().Load(location, self->weak_from_this());
        else
            self->reportLoadedOncePerSession(location, "cacheAd");
    });
    return true;
}

// True means that an ad was there and the request to show it was queued, not that it is on screen;
// that is told by the "didDisplayInterstitial" report.
bool ZOLTChartboostImpl::show(const std::string& location)
{
    ZoltLogf("ZOLTChartboostImpl show %s", location.c_str());
    if (!serving() || !client().HasAd(location))
        return false;
    std::weak_ptr<ZOLTChartboostImpl> weak = weak_from_this();
    GetZoltTaskRunner().PostToMain([weak, location] {
        if (std::shared_ptr<ZOLTChartboostImpl> self = weak.lock())
            self->client().Show(location, self->weak_from_this());
    });
    return true;
}

void ZOLTChartboostImpl::reportLoaded(const std::string& location)
{
    if (std::shared_ptr<ZOLTLocationsInternalDelegate> delegate = m_Delegate.lock())
        delegate->onLocationLoaded(this, location);
}

void ZOLTChartboostImpl::reportLoadedOncePerSession(const std::string& location, const char* from)
{
    if (location != kZoltSessionStartLocation)
        return reportLoaded(location);
    // Test and change of the flag happen under one lock, so two callers cannot both report. For
    // example, when AdLoaded has reported "sessionStart", a cacheAd in the same session finds the
    // flag false and only logs; the next counted resume sets it again.
    std::lock_guard<std::mutex> lock(m_Lock);
    if (!m_ReportChartboost)
    {
        ZoltLogf("ZOLTChartboostImpl %s %s - not reporting since it was allready reported for this session", from,
                 location.c_str());
        return;
    }
    m_ReportChartboost = false;
    reportLoaded(location);
}

void ZOLTChartboostImpl::onResume(long state)
{
    if (state != kResumeNewSession && state != kResumeRestart)
        return;
    std::lock_guard<std::mutex> lock(m_Lock);
    m_ReportChartboost = true;
    // An ad kept from the previous session brings no new AdLoaded, so it is reported here and uses
    // up the new session's report. reportLoaded is called directly because
    // reportLoadedOncePerSession would lock m_Lock a second time, and std::mutex is not recursive.
    if (serving() && isLocationReady(kZoltSessionStartLocation))
    {
        m_ReportChartboost = false;
        reportLoaded(kZoltSessionStartLocation);
    }
}

void ZOLTChartboostImpl::AdLoaded(const std::string& location)
{
    ZoltLogf("ZOLTChartboostImpl didCacheInterstitial %s", location.c_str());
    reportLoadedOncePerSession(location, "didCacheInterstitial");
}

void ZOLTChartboostImpl::AdLoadFailed(const std::string& location, int code)
{
    ZoltLogf("ZOLTChartboostImpl didFailToLoadInterstitial %s error %d", location.c_str(), code);
    if (std::shared_ptr<ZOLTLocationsInternalDelegate> delegate = m_Delegate.lock())
        delegate->onLocationFailed(this, location, std::nullopt);
}

// Two reports are passed on, as shown and closed; any other text is only logged.
void ZOLTChartboostImpl::AdReport(const std::string& report, const std::string& location)
{
    ZoltLogf("ZOLTChartboostImpl %s %s", report.c_str(), location.c_str());
    std::shared_ptr<ZOLTLocationsInternalDelegate> delegate = m_Delegate.lock();
    if (!delegate)
        return;
    if (report == "didDisplayInterstitial")
        delegate->onShown(this, location);
    else if (report == "didDismissInterstitial")
        delegate->onClosed(this, location);
}
