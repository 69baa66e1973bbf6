/*
 * Reports app launches and purchases to the attribution client, driven by the fetched
 * configuration and the app's life cycle. Each configuration arrival posts applyConfiguration to
 * the main thread, which re-reads the merged settings, reports the launch if m_Reported is still
 * clear and updates the purchase flag. onResume clears m_Reported for a new session or a restart,
 * so the next configuration to arrive reports again. reportPurchase checks the flag on its
 * caller's thread and posts the client calls. Posted blocks hold weak pointers, so the object must
 * be owned by a shared_ptr, and a block that outlives it does nothing.
 */
#include "Sdk/AppsFlyer/ZOLTAppsFlyerImpl.h"

#include "Sdk/Vendors/AttributionClient.h"
#include "Sdk/ZoltkitCore/ZOLTAnalytics.h"
#include "Sdk/ZoltkitCore/ZOLTAppLifeCycleMgr.h"
#include "Sdk/ZoltkitCore/ZOLTLogger.h"
#include "Sdk/ZoltkitCore/ZOLTServiceManager.h"
#include "Sdk/ZoltkitCore/ZoltLog.h"
#include "Sdk/ZoltkitCore/ZoltServiceClasses.h"
#include "Sdk/ZoltkitCore/ZoltTaskRunner.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

#include <cstdlib>

namespace
{
// A setting that was not given leaves its key out instead of storing null: with only a developer
// key "k" the section is {"appsFlyerDevKey": "k"}. A given but empty text is kept as an empty
// string.
ZoltJson LocalAppsFlyerSection(const std::optional<std::string>& devKey, const std::optional<std::string>& appId,
                               const std::optional<std::string>& sendIDFA,
                               const std::optional<std::string>& enablePurchaseTracking)
{
    ZoltJson section = ZoltJson::object();
    const std::pair<const char*, const std::optional<std::string>*> members[] = {
        {"appsFlyerDevKey", &devKey}, {"appsFlyerAppID", &appId}, {"sendIDFA", &sendIDFA},
        {"enablePurchaseTracking", &enablePurchaseTracking}};
    for (const auto& [name, value] : members)
        if (*value)
            section[name] = **value;
    return section;
}

// The price text's numeric value; a missing or non-numeric text reads as 0.
double PriceValue(const std::string& price)
{
    const char* text = price.c_str();
    char* end = nullptr;
    // strtod stops at the first character it cannot use, so "1.99 USD" reads as 1.99, while "free"
    // leaves end at the start of the text.
    const double value = std::strtod(text, &end);
    return end == text ? 0.0 : value;
}

std::shared_ptr<ZOLTService> MakeAppsFlyerImpl(ZOLTServiceManager& manager)
{
    const AppsFlyerParams& params = *manager.appsFlyerParams();
    auto service = std::make_shared<ZOLTAppsFlyerImpl>(params.devKey, manager.getAppID(), params.sendIDFA,
                                                       params.enablePurchaseTracking, manager.configurationFetcher(),
                                                       GetZoltAttributionClient(), GetZoltTaskRunner());
    manager.appLifeCycleMgr()->registerModule(service);
    return service;
}
} // namespace

void RegisterAppsFlyerServiceClasses() { RegisterZoltServiceClass("ZOLTAppsFlyerImpl", &MakeAppsFlyerImpl); }

ZOLTAppsFlyerImpl::ZOLTAppsFlyerImpl(const std::optional<std::string>& devKey, const std::optional<std::string>& appId,
                                     const std::optional<std::string>& sendIDFA,
                                     const std::optional<std::string>& enablePurchaseTracking,
                                     std::shared_ptr<ZOLTConfigurationFetcher> fetcher, AttributionClient& client,
                                     ZoltTaskRunner& runner)
    : m_ConfigurationFetcherHelper(LocalAppsFlyerSection(devKey, appId, sendIDFA, enablePurchaseTracking), "appsflyer",
                                   this, std::move(fetcher)),
      m_Client(client),
      m_Runner(runner)
{
    // Only the exact text "no" turns tracking off. A missing setting is an empty optional, which
    // differs from "no", so tracking starts on.
    m_EnablePurchaseTracking = m_ConfigurationFetcherHelper.getString("enablePurchaseTracking") != "no";
}

// The argument is ignored: either outcome of the fetch applies whatever the helper then holds.
void ZOLTAppsFlyerImpl::onConfigurationFetched(bool)
{
    std::weak_ptr<ZOLTAppsFlyerImpl> weak = weak_from_this();
    m_Runner.PostToMain([weak] {
        if (std::shared_ptr<ZOLTAppsFlyerImpl> self = weak.lock())
            self->applyConfiguration();
    });
}

void ZOLTAppsFlyerImpl::applyConfiguration()
{
    const std::string devKey = m_ConfigurationFetcherHelper.getString("appsFlyerDevKey").value_or("");
    const std::string appId = m_ConfigurationFetcherHelper.getString("appsFlyerAppID").value_or("");
    const std::optional<std::string> tracking = m_ConfigurationFetcherHelper.getString("enablePurchaseTracking");
    // Both values are needed, and missing and empty count alike. m_Reported is left as it was, so
    // a later configuration that has both can still report this launch.
    if (devKey.empty() || appId.empty())
    {
        m_EnablePurchaseTracking = false;
        return;
    }
    // exchange sets the flag and returns its old value in one step, so a second configuration in
    // the same session skips the report. The key and the ID go to the client before the launch is
    // tracked.
    if (!m_Reported.exchange(true))
    {
        ZoltLog("ZOLTAppsFlyerImpl reported the application launch");
        m_Client.SetDevKey(devKey);
        m_Client.SetAppId(appId);
        m_Client.TrackAppLaunch();
    }
    m_EnablePurchaseTracking = tracking != "no";
}

void ZOLTAppsFlyerImpl::onResume(long state)
{
    // Other states keep the flag, so returning to a running session causes no second launch
    // report.
    if (state == ALCRS_NEW_SESSION || state == ALCRS_RESTART_APP)
        m_Reported = false;
}

void ZOLTAppsFlyerImpl::dropPurchase(const char* reason)
{
    ZoltLog("Appsflyer Purchase Tracking - either got null or 0 as a price - will not send purchase information.");
    ZOLTServiceManager* manager = ZOLTServiceManager::instance();
    if (std::shared_ptr<ZOLTLogger> logger = manager ? manager->logger() : nullptr)
        logger->log("AppsFlyer", 1, reason);
}

void ZOLTAppsFlyerImpl::reportPurchase(const std::string& price, const std::string& currency)
{
    if (!m_EnablePurchaseTracking)
        return;
    if (PriceValue(price) == 0.0)
        return dropPurchase("Ignoring purchase report since price is zero");
    if (currency.empty())
        return dropPurchase("Ignoring purchase report since currency is missing");
    ZOLTServiceManager* manager = ZOLTServiceManager::instance();
    // The analytics event is logged before the post, so it is recorded even if this object is gone
    // when the block runs.
    if (std::shared_ptr<ZOLTAnalytics> analytics = manager ? manager->analytics() : nullptr)
        analytics->logEvent("Report Purchase", ZoltJson{{"Currency", currency}, {"Price", price}}, false);
    std::weak_ptr<ZOLTAppsFlyerImpl> weak = weak_from_this();
    // The texts are captured by value because the caller's strings may be gone by the time the
    // block runs.
    m_Runner.PostToMain([weak, price, currency] {
        std::shared_ptr<ZOLTAppsFlyerImpl> self = weak.lock();
        if (!self)
            return;
        self->m_Client.SetCurrencyCode(currency);
        if (price.empty())
            ZoltLog("Appsflyer Purchase Tracking - either got null or 0 as a price - will not send purchase "
                    "information.");
        else
            self->m_Client.TrackEvent("purchase", price);
    });
}

bool ZOLTAppsFlyerImpl::sendIDFA()
{
    // A setting that is absent counts as yes; only a value that is present is converted.
    const ZoltJson value = m_ConfigurationFetcherHelper.getValue("sendIDFA");
    return value.is_null() || ZoltConfigurationBool(value);
}
