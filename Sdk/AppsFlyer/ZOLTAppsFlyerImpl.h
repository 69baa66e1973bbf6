#pragma once
// Install attribution over the vendor's client: one launch report per new
// session or restart, once that session's server configuration arrived with
// a developer key and an application ID; purchase reports while tracking is
// on (a zero price or a missing currency is dropped with its reason); and
// whether promotion links may carry the advertising identifier. Client
// calls run on the main thread.
#include "Sdk/ZoltkitCore/ZOLTAppLifeCycleDelegate.h"
#include "Sdk/ZoltkitCore/ZOLTConfigurationFetcherHelper.h"
#include "Sdk/ZoltkitCore/ZOLTServices.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>

class AttributionClient;
class ZoltTaskRunner;

class ZOLTAppsFlyerImpl : public ZOLTAppsFlyer,
                          public ZOLTConfigurationFetcherDelegate,
                          public ZOLTAppLifeCycleDelegate,
                          public std::enable_shared_from_this<ZOLTAppsFlyerImpl>
{
public:
    // The settings of the "appsFlyer" section (none: not given) and the
    // global application ID; the fetcher's values override them.
    ZOLTAppsFlyerImpl(const std::optional<std::string>& devKey, const std::optional<std::string>& appId,
                      const std::optional<std::string>& sendIDFA,
                      const std::optional<std::string>& enablePurchaseTracking,
                      std::shared_ptr<ZOLTConfigurationFetcher> fetcher, AttributionClient& client,
                      ZoltTaskRunner& runner);

    void reportPurchase(const std::string& price, const std::string& currency) override;
    bool sendIDFA() override;

    void onConfigurationFetched(bool fetched) override;
    void onResume(long state) override;
    void onPaused() override {}
    int getPrecentage() override { return 0; }

    bool reported() const { return m_Reported; }
    bool enablePurchaseTracking() const { return m_EnablePurchaseTracking; }
    const ZOLTConfigurationFetcherHelper& configurationFetcherHelper() const { return m_ConfigurationFetcherHelper; }

private:
    void applyConfiguration();
    void dropPurchase(const char* reason);

    std::atomic<bool> m_Reported{false};
    std::atomic<bool> m_EnablePurchaseTracking{false};
    ZOLTConfigurationFetcherHelper m_ConfigurationFetcherHelper;
    AttributionClient& m_Client;
    ZoltTaskRunner& m_Runner;
};

// The section's class for the service manager ("ZOLTAppsFlyerImpl").
void RegisterAppsFlyerServiceClasses();
