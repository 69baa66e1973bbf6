#pragma once
// Interstitials at named locations ("sessionStart", ...) from the
// location-based network: the credentials and the location list come from
// the configuration; the network's client is started once per process, on
// the first configuration with both credentials, and later configurations
// only switch the service off and on. Each location is cached and shown on
// its own; "sessionStart" is reported loaded at most once per session
// (again after a new-session or restart resume). Configuration fields are
// written on the main queue; the session flag is guarded by its lock.
#include "Sdk/Vendors/AdNetworkClient.h"
#include "Sdk/ZoltkitCore/ZOLTAnalytics.h"
#include "Sdk/ZoltkitCore/ZOLTAppLifeCycleDelegate.h"
#include "Sdk/ZoltkitCore/ZOLTConfigurationFetcherHelper.h"
#include "Sdk/ZoltkitCore/ZOLTLocationsInternalDelegate.h"
#include "Sdk/ZoltkitCore/ZOLTServices.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class ZOLTAppLifeCycleMgr;

inline constexpr const char* kZoltSessionStartLocation = "sessionStart";

class ZOLTChartboostImpl : public ZOLTChartboost,
                           public ZOLTAppLifeCycleDelegate,
                           public AdNetworkReceiver,
                           public std::enable_shared_from_this<ZOLTChartboostImpl>
{
public:
    void initWithDelegate(std::weak_ptr<ZOLTLocationsInternalDelegate> delegate, ZoltJson config,
                          std::weak_ptr<ZOLTAnalytics> analytics, std::shared_ptr<ZOLTAppLifeCycleMgr> appLifeCycle,
                          std::shared_ptr<ZOLTConfigurationFetcher> fetcher);

    void onConfigurationFetched(bool fetched) override;
    bool isLocationConfigured(const std::string& location) override;
    bool isLocationReady(const std::string& location) override;
    bool cacheAd(const std::string& location) override;
    bool show(const std::string& location) override;
    std::vector<std::string> chartboostLocations() override;

    void onResume(long state) override;
    void onPaused() override {}
    int getPrecentage() override { return 0; }

    void AdLoaded(const std::string& location) override;
    void AdLoadFailed(const std::string& location, int code) override;
    void AdReport(const std::string& report, const std::string& location) override;

    bool initialized() const { return m_Initialized; }
    bool enabled() const { return m_Enabled; }
    bool enabledInterstitial() const { return m_EnabledInterstitial; }

private:
    struct Configuration
    {
        std::optional<std::string> id, signature, enableInterstitial, locations;
    };
    void applyConfiguration(const Configuration& configuration);
    bool serving() const { return m_Initialized && m_Enabled && m_EnabledInterstitial; }
    // The loaded report under the once-per-session rule of "sessionStart";
    // `from` names the caller in the line logged when it is swallowed.
    void reportLoadedOncePerSession(const std::string& location, const char* from);
    void reportLoaded(const std::string& location);
    AdNetworkClient& client() const;

    std::atomic<bool> m_Initialized{false};
    std::atomic<bool> m_Enabled{false};
    std::atomic<bool> m_EnabledInterstitial{false};
    bool m_ReportChartboost = true; // guarded by m_Lock
    std::mutex m_Lock;
    mutable std::mutex m_LocationsMutex;
    std::vector<std::string> m_ChartboostLocations;
    std::weak_ptr<ZOLTAnalytics> m_Analytics;
    std::weak_ptr<ZOLTLocationsInternalDelegate> m_Delegate;
    std::unique_ptr<ZOLTConfigurationFetcherHelper> m_ConfigurationFetcher;
};

// This module's class for the service manager ("ZOLTChartboostImpl"): made
// with the section and handed to the locations manager.
void RegisterChartboostServiceClasses();
