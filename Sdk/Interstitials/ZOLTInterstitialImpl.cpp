/*
 * Keeps an ordered list of ad-network services built from the configuration and asks them one
 * after another for an ad. cacheAd takes one step along the list through m_AdsServiceIdx; a
 * service's failure comes back through onLocationFailed, which takes the next step, while a load
 * fills m_CachedAd. show displays that ad from the main queue, and the shown and closed reports
 * keep the flags that make cacheAd hold back. A fetched configuration rebuilds the list on the
 * main queue and reuses services whose name and key are unchanged. The object must be owned by a
 * shared_ptr before initAndRegister, since it hands out pointers to itself.
 */
#include "Sdk/Interstitials/ZOLTInterstitialImpl.h"
#include "Sdk/ZoltkitCore/ZoltJsonMembers.h"

#include "Runtime/Base/StringUtility.h"
#include "Sdk/Interstitials/ZOLTNetworkInterstitialsAdsServices.h"
#include "Sdk/ZoltkitCore/ZOLTAppLifeCycleMgr.h"
#include "Sdk/ZoltkitCore/ZOLTServiceManager.h"
#include "Sdk/ZoltkitCore/ZoltLog.h"
#include "Sdk/ZoltkitCore/ZoltServiceClasses.h"
#include "Sdk/ZoltkitCore/ZoltTaskRunner.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"
#include "Sdk/ZoltkitCore/ZoltkitErrors.h"

#include <algorithm>

namespace
{
std::shared_ptr<ZOLTService> MakeInterstitialImpl(ZOLTServiceManager& manager)
{
    auto impl = std::make_shared<ZOLTInterstitialImpl>();
    std::shared_ptr<ZOLTLocationsMgr> locations = manager.locationsMgr();
    // Without a locations manager the cast yields null: the waterfall is still made and works, but
    // its reports go nowhere.
    impl->initAndRegister({std::dynamic_pointer_cast<ZOLTLocationsInternalDelegate>(locations),
                           manager.interstitialsParams()->config, manager.rootViewControllerProvider(),
                           manager.appLifeCycleMgr(), manager.analytics(), manager.configurationFetcher(),
                           ZoltDeviceInterfaceIdiom()});
    if (locations)
        locations->setInterstitial(impl);
    return impl;
}

// A StartApp key is "appID;developerID", both parts non-empty.
bool IsStartAppKey(const std::string& key)
{
    // For "app;dev" split is 3 and 4 < 7, so both parts have text. "app;" fails on 4 < 4, ";dev"
    // on split being 0, and "a;b;c" on the second separator found from position 2 on. The npos
    // test has to come first, as npos + 1 wraps to 0.
    const size_t split = key.find(';');
    return split != std::string::npos && split > 0 && split + 1 < key.size() &&
           key.find(';', split + 1) == std::string::npos;
}
} // namespace

void RegisterInterstitialsServiceClasses() { RegisterZoltServiceClass("ZOLTInterstitialImpl", &MakeInterstitialImpl); }

void ZOLTInterstitialImpl::initAndRegister(Setup setup)
{
    if (setup.appLifeCycle)
        setup.appLifeCycle->registerModule(shared_from_this());
    m_Delegate = std::move(setup.delegate);
    m_ViewController = std::move(setup.rootViewController);
    m_Analytics = std::move(setup.analytics);
    m_InterfaceIdiom = setup.interfaceIdiom;
    m_PauseCache = false;
    m_AdIsOnDisplay = false;
    // The steps below read the configuration through this helper, and addProvider passes on the
    // delegate, view controller and analytics set above, so the list must be built last.
    m_ConfigurationFetcher = std::make_unique<ZOLTConfigurationFetcherHelper>(std::move(setup.config), "interstitials",
                                                                              nullptr, std::move(setup.fetcher));
    initLocalAdMobKey();
    initializePriority();
}

ZoltJson ZOLTInterstitialImpl::providerList() const
{
    // A device without an answer falls to the phone list, as does an idiom other than the tablet
    // one.
    const bool tablet = m_InterfaceIdiom && *m_InterfaceIdiom == kZoltTabletIdiom;
    return m_ConfigurationFetcher->getArray(tablet ? "interstitialsiPadProviders" : "interstitialsiPhoneProviders");
}

bool ZOLTInterstitialImpl::childDirected() const
{
    std::optional<std::string> value = m_ConfigurationFetcher->getString("adsForChildDirectedTreatment");
    // An absent value means child-directed; a value that is present must be "yes" in any case, so
    // "No" or other text turns it off.
    return !value || ToLowerAscii(*value) == "yes";
}

void ZOLTInterstitialImpl::initLocalAdMobKey()
{
    m_LocalAdMobKey.clear();
    const ZoltJson list = providerList();
    if (!list.is_array())
        return;
    for (const ZoltJson& entry : list)
    {
        std::optional<std::string> key = ZoltJsonText(entry, "adKey");
        std::optional<std::string> provider = ZoltJsonText(entry, "provider");
        // There is no break, so with several AdMob entries the last one with a key wins.
        if (key && !key->empty() && provider && ToLowerAscii(*provider) == "admob")
            m_LocalAdMobKey = *key;
    }
}

void ZOLTInterstitialImpl::initializePriority()
{
    // The new list is built aside because addProvider still searches m_AdsServices for services to
    // reuse. Emptying that first would lose their loaded ads.
    std::vector<std::shared_ptr<ZOLTInterstitialsAdsService>> services;
    const ZoltJson list = providerList();
    if (list.is_array())
        for (const ZoltJson& entry : list)
        {
            std::optional<std::string> provider = ZoltJsonText(entry, "provider");
            std::optional<std::string> key = ZoltJsonText(entry, "adKey");
            // An incomplete entry is skipped on its own; the entries after it still count.
            if (!provider || provider->empty() || !key || key->empty())
                continue;
            if (std::shared_ptr<ZOLTInterstitialsAdsService> service = addProvider(ToLowerAscii(*provider), key))
                services.push_back(std::move(service));
        }
    // After the swap, services holds the old list. Those found in the new one were reused and must
    // not be stopped, or the ad they keep would be cut off from its reports.
    std::swap(m_AdsServices, services);
    // The services the new list no longer holds stop reporting.
    for (const std::shared_ptr<ZOLTInterstitialsAdsService>& old : services)
        if (std::find(m_AdsServices.begin(), m_AdsServices.end(), old) == m_AdsServices.end())
            old->stopAds();
}

std::shared_ptr<ZOLTInterstitialsAdsService> ZOLTInterstitialImpl::reuseObjectIfExist(const std::string& name,
                                                                                       const std::string& key)
{
    // Name and key must both match. The name arrives lower-cased, while the key is compared
    // exactly, so a changed key always means a new service.
    for (const std::shared_ptr<ZOLTInterstitialsAdsService>& service : m_AdsServices)
        if (service->key() == key && service->name() == name)
        {
            // The flag may have changed together with the list, and a reused service is not built
            // again with the new value.
            if (name == "admob")
                service->setAdsForChildDirectedTreatment(childDirected());
            return service;
        }
    return nullptr;
}

std::shared_ptr<ZOLTInterstitialsAdsService> ZOLTInterstitialImpl::addProvider(const std::string& name,
                                                                                const std::optional<std::string>& key)
{
    if (key)
        if (std::shared_ptr<ZOLTInterstitialsAdsService> reused = reuseObjectIfExist(name, *key))
            return reused;
    // The services are owned by this object, so they get a weak pointer back to it; a strong one
    // kept there would be a cycle.
    std::weak_ptr<ZOLTLocationsInternalDelegate> self = weak_from_this();
    const std::string given = key.value_or("");
    if (name == "admob")
        return MakeInterstitialsAdsService<ZOLTAdMobInterstitialsAdsService>(
            key ? given : m_LocalAdMobKey, name, childDirected(), self, m_ViewController, m_Analytics);
    if (name == "millennial")
        return MakeInterstitialsAdsService<ZOLTMillennialInterstitialsAdsService>(given, name, false, self,
                                                                                  m_ViewController, m_Analytics);
    if (name == "inmobi")
        return MakeInterstitialsAdsService<ZOLTInMobiInterstitialsAdsService>(given, name, false, self,
                                                                              m_ViewController, m_Analytics);
    if (name == "applovin")
        return MakeInterstitialsAdsService<ZOLTApplovinInterstitialsAdsService>(given, name, false, self,
                                                                                m_ViewController, m_Analytics);
    if (name == "startapp")
    {
        // A malformed key ends here without a log line, unlike an unknown network.
        if (!IsStartAppKey(given))
            return nullptr;
        return MakeInterstitialsAdsService<ZOLTStartAppInterstitialsAdsService>(given, name, false, self,
                                                                                m_ViewController, m_Analytics);
    }
    ZoltLogf("provider: %s is unknown", name.c_str());
    return nullptr;
}

bool ZOLTInterstitialImpl::cacheAd(const std::string& location)
{
    ZoltLogf("ZOLTInterstitialImpl::cacheAd location %s", location.c_str());
    // True means that no failure has to be reported, not that a request went out: while paused, on
    // display or already cached, no service is asked.
    if (m_PauseCache || m_AdIsOnDisplay || m_CachedAd)
        return true;
    // One step: the first service from the current index on that accepts.
    while (m_AdsServiceIdx < int(m_AdsServices.size()))
    {
        std::shared_ptr<ZOLTInterstitialsAdsService> service = m_AdsServices[size_t(m_AdsServiceIdx)];
        // Advanced before the service is asked, so a failure reported from within its cacheAd goes
        // on to the next service instead of asking the same one again. With two services the index
        // runs 0, 1, 2; at 2 the loop is not entered and the pass ends.
        ++m_AdsServiceIdx;
        if (service->cacheAd())
            return true;
    }
    // The end of the list is the end of the pass, so the next call starts with the first service.
    m_AdsServiceIdx = 0;
    return false;
}

bool ZOLTInterstitialImpl::isLocationReady(const std::string&) { return m_CachedAd != nullptr; }

void ZOLTInterstitialImpl::show(const std::string&)
{
    if (!m_CachedAd)
        return;
    // Weak, so that a queued display neither prolongs the life of the waterfall nor touches one
    // that is gone.
    std::weak_ptr<ZOLTInterstitialImpl> weak = weak_from_this();
    GetZoltTaskRunner().PostToMain([weak] {
        if (std::shared_ptr<ZOLTInterstitialImpl> self = weak.lock())
            self->showOnMainThread();
    });
}

void ZOLTInterstitialImpl::showOnMainThread()
{
    // Checked again, because a rebuild or a close may have cleared the ad between the post and
    // this turn. It stays cached after the display starts, until onClosed.
    if (m_CachedAd)
        m_CachedAd->show();
    m_AdsServiceIdx = 0;
}

void ZOLTInterstitialImpl::onConfigurationFetched(bool)
{
    // Arrives on the fetcher's thread; the list belongs to the main thread.
    std::weak_ptr<ZOLTInterstitialImpl> weak = weak_from_this();
    GetZoltTaskRunner().PostToMain([weak] {
        if (std::shared_ptr<ZOLTInterstitialImpl> self = weak.lock())
            self->rebuildAfterConfiguration();
    });
}

void ZOLTInterstitialImpl::rebuildAfterConfiguration()
{
    ZoltLog("ZOLTInterstitialImpl::onConfigurationFetched");
    // The cached service may not be in the new list, so the choice is made afresh below: the first
    // service in the new order that holds an ad, which need not be the one cached before.
    m_CachedAd = nullptr;
    m_AdsServiceIdx = 0;
    initializePriority();
    for (const std::shared_ptr<ZOLTInterstitialsAdsService>& service : m_AdsServices)
        if (service->cached())
        {
            m_CachedAd = service;
            break;
        }
    // While an ad is on screen the new list takes effect silently; a load or failure report would
    // concern a location that is still in use.
    if (m_AdIsOnDisplay)
        return;
    std::shared_ptr<ZOLTLocationsInternalDelegate> delegate = m_Delegate.lock();
    if (!delegate)
        return;
    if (m_CachedAd)
        delegate->onLocationLoaded(this, std::string(kZoltInterstitialsLocation));
    else
        delegate->onLocationFailed(this, std::string(kZoltInterstitialsLocation), ZoltkitErrors::ZOLT_CORE_BASE_ERROR());
}

std::shared_ptr<ZOLTInterstitialsAdsService> ZOLTInterstitialImpl::serviceFor(const ZOLTService* source) const
{
    // Compares addresses of the common base. The list holds no null entries, so a null source
    // finds nothing.
    for (const std::shared_ptr<ZOLTInterstitialsAdsService>& service : m_AdsServices)
        if (static_cast<const ZOLTService*>(service.get()) == source)
            return service;
    return nullptr;
}

void ZOLTInterstitialImpl::onLocationLoaded(const ZOLTService* source, const std::optional<std::string>& location)
{
    ZoltLogf("ZOLTInterstitialImpl::onLocationLoaded %p location %s", static_cast<const void*>(source),
             location.value_or("").c_str());
    // A service dropped by a configuration change no longer counts.
    std::shared_ptr<ZOLTInterstitialsAdsService> service = serviceFor(source);
    if (!service)
        return;
    // Replaces an ad cached earlier, so with two requests out the later load counts.
    m_CachedAd = service;
    if (std::shared_ptr<ZOLTLocationsInternalDelegate> delegate = m_Delegate.lock())
        delegate->onLocationLoaded(this, location);
}

void ZOLTInterstitialImpl::onLocationFailed(const ZOLTService* source, const std::optional<std::string>& location,
                                            const std::optional<ZoltkitError>&)
{
    ZoltLogf("ZOLTInterstitialImpl::onLocationFailed %p location %s", static_cast<const void*>(source),
             location.value_or("").c_str());
    // The failed service must still be listed. cacheAd then asks the next one, and its true also
    // swallows the failure when another ad is already cached or loading is paused.
    if (!serviceFor(source) || cacheAd(location.value_or("")))
        return;
    if (std::shared_ptr<ZOLTLocationsInternalDelegate> delegate = m_Delegate.lock())
        delegate->onLocationFailed(this, location, ZoltkitErrors::ZOLT_CORE_BASE_ERROR());
}

void ZOLTInterstitialImpl::onShown(const ZOLTService* source, const std::optional<std::string>& location)
{
    ZoltLogf("ZOLTInterstitialImpl::onShown %p location %s", static_cast<const void*>(source),
             location.value_or("").c_str());
    // Set before the report goes out, so a cacheAd called from within it already sees the ad on
    // screen.
    m_AdIsOnDisplay = true;
    if (std::shared_ptr<ZOLTLocationsInternalDelegate> delegate = m_Delegate.lock())
        delegate->onShown(this, location);
}

void ZOLTInterstitialImpl::onClosed(const ZOLTService* marker, const std::optional<std::string>& location)
{
    ZoltLogf("ZOLTInterstitialImpl::onClosed %p location %s", static_cast<const void*>(marker),
             location.value_or("").c_str());
    // State is brought up to date before the delegate hears of the close. If it calls cacheAd from
    // the report, a plain close starts a new request, while a clicked one is held back by the
    // pause.
    m_AdIsOnDisplay = false;
    m_CachedAd = nullptr;
    // A clicked ad took the player away: no loading until the app resumes.
    if (marker)
        m_PauseCache = true;
    if (std::shared_ptr<ZOLTLocationsInternalDelegate> delegate = m_Delegate.lock())
        delegate->onClosed(this, location);
}

void ZOLTInterstitialImpl::onResume(long)
{
    ZoltLog("ZOLTInterstitialImpl::onResume");
    // Cleared first, because cacheAd returns early while the pause stands. The empty location is
    // harmless, as cacheAd uses it just for the log.
    m_PauseCache = false;
    cacheAd("");
}
