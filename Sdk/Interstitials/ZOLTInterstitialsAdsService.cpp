/*
 * Sits between one network's wrapper and the waterfall. Requests and shows go down to the wrapper,
 * and its reports come back through the delegate methods, which update the request state and pass
 * them upward. The service owns the wrapper, while the wrapper gets only a weak pointer back, so
 * the two don't keep each other alive.
 */
#include "Sdk/Interstitials/ZOLTInterstitialsAdsService.h"

#include "Sdk/ZoltkitCore/ZoltLog.h"
#include "Sdk/ZoltkitCore/ZoltServiceClasses.h"
#include "Sdk/ZoltkitCore/ZoltkitErrors.h"

std::shared_ptr<ZOLTInterstitialsAdsService> ZOLTInterstitialsAdsService::create(
    const ProviderClass& providerClass, std::string key, std::string name,
    std::weak_ptr<ZOLTLocationsInternalDelegate> delegate, std::weak_ptr<ZOLTRootViewController> viewController,
    std::weak_ptr<ZOLTAnalytics> analytics)
{
    // The service must already be owned by a shared_ptr before weak_from_this below yields a
    // usable delegate, which is why the wrapper is set up here and not in the constructor.
    auto service = std::make_shared<ZOLTInterstitialsAdsService>(std::move(key), std::move(name), std::move(delegate),
                                                                  std::move(analytics));
    service->m_Provider = createInterstitalAdsProvider(providerClass.className);
    if (!service->m_Provider)
    {
        ZoltLog(providerClass.missingMessage);
        // Still a valid service: with no wrapper, cacheAd answers false and the other calls do
        // nothing.
        return service;
    }
    service->m_Provider->initialize(providerClass.childDirected, service->m_Key, service->weak_from_this(),
                                    std::move(viewController));
    return service;
}

ZOLTInterstitialsAdsService::ZOLTInterstitialsAdsService(std::string key, std::string name,
                                                         std::weak_ptr<ZOLTLocationsInternalDelegate> delegate,
                                                         std::weak_ptr<ZOLTAnalytics> analytics)
    : m_Delegate(std::move(delegate)), m_Key(std::move(key)), m_Name(std::move(name)), m_Analytics(std::move(analytics))
{
}

std::shared_ptr<ZOLTInterstitialsAdsProviders> ZOLTInterstitialsAdsService::createInterstitalAdsProvider(
    const char* className)
{
    // The cast also yields null for an object that is not an interstitial wrapper, so the caller
    // has one case to check.
    return std::dynamic_pointer_cast<ZOLTInterstitialsAdsProviders>(CreateZoltObject(className));
}

bool ZOLTInterstitialsAdsService::cacheAd()
{
    if (!m_Provider)
        return false;
    // One request at a time: a second ask while it is out sends nothing.
    if (m_RequestSent)
        return true;
    logAnalytics("Ad Request");
    // Stays true until a loaded or failed report clears it; a declined request leaves it false, so
    // the next call asks again.
    m_RequestSent = m_Provider->cacheAd();
    return m_RequestSent;
}

void ZOLTInterstitialsAdsService::show()
{
    if (!m_Provider)
        return;
    logAnalytics("Ad Impression");
    m_Provider->show();
}

void ZOLTInterstitialsAdsService::stopAds()
{
    if (m_Provider)
        m_Provider->stopAds();
}

void ZOLTInterstitialsAdsService::setAdsForChildDirectedTreatment(bool flag)
{
    if (m_Provider)
        m_Provider->setAdsForChildDirectedTreatment(flag);
}

void ZOLTInterstitialsAdsService::onLocationLoaded(const ZOLTService* source, const std::optional<std::string>& location)
{
    m_Cached = source;
    m_RequestSent = false;
    logAnalytics("Ad Received");
    if (std::shared_ptr<ZOLTLocationsInternalDelegate> delegate = m_Delegate.lock())
        delegate->onLocationLoaded(this, location);
}

// The wrapper's own source and error are ignored: the waterfall gets this service and the core
// error instead.
void ZOLTInterstitialsAdsService::onLocationFailed(const ZOLTService*, const std::optional<std::string>& location,
                                                   const std::optional<ZoltkitError>&)
{
    m_Cached = nullptr;
    m_RequestSent = false;
    if (std::shared_ptr<ZOLTLocationsInternalDelegate> delegate = m_Delegate.lock())
        delegate->onLocationFailed(this, location, ZoltkitErrors::ZOLT_CORE_BASE_ERROR());
}

void ZOLTInterstitialsAdsService::onShown(const ZOLTService*, const std::optional<std::string>& location)
{
    if (std::shared_ptr<ZOLTLocationsInternalDelegate> delegate = m_Delegate.lock())
        delegate->onShown(this, location);
}

void ZOLTInterstitialsAdsService::onClosed(const ZOLTService* marker, const std::optional<std::string>& location)
{
    // Cleared before the delegate is told, so a delegate that looks at cached() during the report
    // finds no ad.
    m_Cached = nullptr;
    // The marker goes on unchanged: the waterfall pauses on it.
    if (std::shared_ptr<ZOLTLocationsInternalDelegate> delegate = m_Delegate.lock())
        delegate->onClosed(marker, location);
    // A non-null marker means the ad was clicked; a plain close logs nothing.
    if (marker)
        logAnalytics("ad Click");
}

void ZOLTInterstitialsAdsService::logAnalytics(const std::string& event)
{
    // A service without a name logs no events. Otherwise the event is the key and the name its
    // value, as in {"Ad Request": name}.
    if (event.empty() || m_Name.empty())
        return;
    if (std::shared_ptr<ZOLTAnalytics> analytics = m_Analytics.lock())
        analytics->logEvent(kZoltMediationInterstitialEvent, nlohmann::ordered_json{{event, m_Name}}, false);
}
