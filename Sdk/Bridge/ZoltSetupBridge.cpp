// Set-up, language, application id and analytics entries.
#include "Platform/ScriptRuntime/EntryPointText.h"
#include "Sdk/Bridge/ZoltBridgeDelegates.h"
#include "Sdk/Bridge/ZoltBridgeEntryPoints.h"
#include "Sdk/Bridge/ZoltBridgeSupport.h"
#include "Sdk/ZoltkitCore/ZOLTServiceManager.h"
#include "Sdk/ZoltkitCore/ZoltLog.h"

using ScriptRuntime::EntryPointText;

ZoltEventParams zoltAnalyticsDictionaryFromJsonStr(const char* json)
{
    if (!json)
        return std::nullopt;
    // The false turns exceptions off: bad text comes back as a discarded value instead of a throw
    // across the C border. So {"a":1} gives an object and {"a": gives none, while the text null is
    // valid JSON and gives a JSON null, not none.
    ZoltJson parsed = ZoltJson::parse(json, nullptr, false);
    if (parsed.is_discarded())
        return std::nullopt;
    return parsed;
}

extern "C" int32_t zoltSetup(const char* configJson, const char* language)
{
    ZoltJson configuration = configJson ? ZoltJson::parse(configJson, nullptr, false) : ZoltJson();
    // A null pointer, invalid JSON and the JSON text null all reach setup as a null configuration.
    // Otherwise it gets a pointer to the local above, which is gone once this entry returns.
    const ZoltJson* parsed = configuration.is_discarded() || configuration.is_null() ? nullptr : &configuration;
    // A null language stays apart from an empty one, so setup can tell that none was given.
    std::optional<std::string> languageText = language ? std::optional<std::string>(language) : std::nullopt;
    if (ZOLTServiceManager::setup(parsed, std::make_shared<ZQUZoltRuvovRootViewControllerImpl>(), languageText,
                                  std::make_shared<ZQUZoltStartupDelegate>()))
        return 1;
    ZoltLog("Failure in ZOLT setup !!!");
    return 0;
}

extern "C" void zoltSetLanguage(const char* language)
{
    if (ZOLTServiceManager* manager = BridgeManager("zoltSetLanguage"))
        manager->setLanguage(EntryPointText(language));
}

extern "C" char* zoltServiceManager_getAppID()
{
    ZOLTServiceManager* manager = BridgeManager("zoltServiceManager_getAppID");
    // Null means no manager; an empty id would still be an allocated text.
    return manager ? CopyBridgeText(manager->getAppID()) : nullptr;
}

extern "C" void zoltAnalyticsLogEvent(const char* eventName, const char* json, int32_t timed)
{
    ZOLTServiceManager* manager = BridgeManager("zoltAnalyticsLogEvent");
    // Any non-zero timed counts as true. Bad JSON does not stop the event: it is logged without
    // parameters.
    if (std::shared_ptr<ZOLTAnalytics> analytics = manager ? manager->analytics() : nullptr)
        analytics->logEvent(EntryPointText(eventName), zoltAnalyticsDictionaryFromJsonStr(json), timed != 0);
}

extern "C" void zoltAnalyticsEndLogEvent(const char* eventName, const char* json)
{
    ZOLTServiceManager* manager = BridgeManager("zoltAnalyticsEndLogEvent");
    if (std::shared_ptr<ZOLTAnalytics> analytics = manager ? manager->analytics() : nullptr)
        analytics->endTimedEvent(EntryPointText(eventName), zoltAnalyticsDictionaryFromJsonStr(json));
}

extern "C" void zoltAppsFlyerReportPurchase(const char* price, const char* currency)
{
    ZOLTServiceManager* manager = BridgeManager("zoltAppsFlyerReportPurchase");
    if (std::shared_ptr<ZOLTAppsFlyer> appsFlyer = manager ? manager->appsFlyer() : nullptr)
        appsFlyer->reportPurchase(EntryPointText(price), EntryPointText(currency));
}
