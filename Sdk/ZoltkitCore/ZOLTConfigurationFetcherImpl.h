#pragma once
// The server configuration fetcher: one request per session start (and when
// the network comes back while a request is due) for every registered
// service type together; the answer becomes the configuration, is cached in
// "configuration.json" under the caches folder's "zqzolt" five seconds
// later, and the listeners hear, under the fetch lock, whether any
// configuration is there. The cache is loaded at construction. Fetches run
// on threads of their own, one at a time.
#include "Platform/Application/Reachability.h"
#include "Sdk/ZoltkitCore/ZOLTAppLifeCycleDelegate.h"
#include "Sdk/ZoltkitCore/ZOLTServices.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class ZOLTAppLifeCycleMgr;
class ZoltTaskRunner;

// What the configuration request names, in the order of its query.
struct ZoltConfigurationQuery
{
    std::string host, bundleId, language, type, sdkVersion, deviceModel, osVersion, orientation, availMem, gameEngine,
        connectionType;
    std::optional<std::string> configPath, bucket;
};
std::string BuildConfigurationURL(const ZoltConfigurationQuery& query);
// A query value as it goes into the URL: as it is, except the characters
// that would change the query's structure, which are percent-encoded.
std::string EncodeZoltQueryValue(const std::string& value);
// "1" ... "5", "5-10", "10-15", "15+".
const char* ConfigurationTimeBucket(double seconds);
// "wifi", "mobile", "none".
const char* ZoltConnectionType(NetworkStatus status);
// A server answer read as the configuration: null, with the reason, when
// it is not JSON or not a JSON object.
std::shared_ptr<const ZoltJson> ParseServerConfiguration(const std::string& answer, std::string& reason);
// The path of "configuration.json".
std::string ZoltConfigurationCachePath();

class ZOLTConfigurationFetcherImpl : public ZOLTConfigurationFetcher,
                                     public ZOLTAppLifeCycleDelegate,
                                     public std::enable_shared_from_this<ZOLTConfigurationFetcherImpl>
{
public:
    ZOLTConfigurationFetcherImpl(std::string language, std::string store, std::string sdkVersion, std::string gameEngine,
                                 std::string orientation, ZoltJson config, ZoltTaskRunner& runner);
    ~ZOLTConfigurationFetcherImpl() override;
    // The rest of construction, once shared: registers with the life-cycle
    // manager, starts the reachability notifier, loads the cache.
    void initWithParams(ZOLTAppLifeCycleMgr& lifeCycle);

    void setLanguage(const std::string& language) override;
    void addConfigurationFetcherDelegate(std::shared_ptr<ZOLTConfigurationFetcherDelegate> delegate) override;
    void addConfigurationType(const std::string& type) override;
    ZoltJson getString(const std::string& key) const override;
    ZoltJson getDictionary(const std::string& key) const override;
    ZoltJson getArray(const std::string& key) const override;

    void onResume(long state) override;
    void onPaused() override {}
    int getPrecentage() override { return -1; }

    // The fetch a thread runs.
    void fetch();
    bool loadConfigurationFromServer() const { return m_LoadConfigurationFromServer; }
    std::string configurationType() const;
    // A copy of the current configuration; null when none.
    ZoltJson configuration() const;

private:
    std::shared_ptr<const ZoltJson> loadServerConfiguration();
    void loadPreviousConfiguration();
    void saveConfiguration(const ZoltJson& configuration);
    void startFetchThread();
    void reportTime();
    std::string currentURL();

    std::atomic<bool> m_LoadConfigurationFromServer{true};
    std::atomic<double> m_Start{0};
    std::string m_Store;
    std::string m_Language;
    std::string m_SdkVersion;
    std::string m_GameEngine;
    std::string m_Orientation;
    std::string m_ConfigurationType;
    std::shared_ptr<const ZoltJson> m_Configuration;
    ZoltJson m_ConfigurationFetcherConfig;
    std::vector<std::weak_ptr<ZOLTConfigurationFetcherDelegate>> m_ConfigurationFetcherDelegates;
    Reachability m_Reachability;
    std::mutex m_Lock;            // one fetch at a time
    mutable std::mutex m_Fields;  // the configuration, type list, listeners and language
    ZoltTaskRunner& m_Runner;
};
