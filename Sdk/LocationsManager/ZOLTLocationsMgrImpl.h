#pragma once
// The game's one way to show a location: it routes the name to the
// interstitial waterfall ("interstitial"), the shelf (its table's names) or
// Chartboost (its list), keeps one location visible at a time, relays the
// services' reports to the game's delegate, and keeps the two ad services
// stocked: a load right after a configuration arrives and after each close,
// and again 60 s after each failure (on the main run loop's clock). show
// and the close report run on the main thread; the other reports may come
// from any thread.
#include "Sdk/ZoltkitCore/ZOLTLocationsInternalDelegate.h"
#include "Sdk/ZoltkitCore/ZOLTServiceDelegates.h"
#include "Sdk/ZoltkitCore/ZOLTServices.h"

#include <atomic>
#include <memory>

inline constexpr const char* kZoltInterstitialLocation = "interstitial";
inline constexpr double kZoltLocationRetrySeconds = 60.0;

class ZOLTLocationsMgrImpl : public ZOLTLocationsMgr,
                             public ZOLTLocationsInternalDelegate,
                             public ZOLTConfigurationFetcherDelegate,
                             public std::enable_shared_from_this<ZOLTLocationsMgrImpl>
{
public:
    ZOLTLocationsMgrImpl(std::shared_ptr<ZOLTLocationsMgrDelegate> delegate, ZoltJson localConfig);
    // Listens to the fetcher (none: no configuration ever arrives).
    void registerWith(const std::shared_ptr<ZOLTConfigurationFetcher>& fetcher);

    int show(const std::string& location) override;
    void setAppshelf(std::shared_ptr<ZOLTAppShelfService> shelf) override { m_AppShelfService = std::move(shelf); }
    void setInterstitial(std::shared_ptr<ZOLTInterstitial> interstitial) override { m_Interstitial = std::move(interstitial); }
    void setChartboost(std::shared_ptr<ZOLTChartboost> chartboost) override { m_Chartboost = std::move(chartboost); }
    void initLocations(const ZoltJson& locations) override;
    int getPrecentage() const { return 0; }

    void cacheInterstitial(long seconds);
    void cacheChartboost(const std::string& location, long seconds);
    void cacheChartboostLocations();
    void helperDelayedCacheInterstitialMethod();

    void onConfigurationFetched(bool fetched) override;

    void onLocationLoaded(const ZOLTService* reporter, const std::optional<std::string>& location) override;
    void onLocationFailed(const ZOLTService* reporter, const std::optional<std::string>& location,
                          const std::optional<ZoltkitError>& error) override;
    void onShown(const ZOLTService* reporter, const std::optional<std::string>& location) override;
    void onClosed(const ZOLTService* reporter, const std::optional<std::string>& location) override;

    bool isLocationVisible() const { return m_IsLocationVisible; }
    void setIsLocationVisible(bool visible) { m_IsLocationVisible = visible; }
    const ZoltJson& localConfig() const { return m_LocalConfig; }
    const std::shared_ptr<ZOLTAppShelfService>& appShelfService() const { return m_AppShelfService; }
    const std::shared_ptr<ZOLTInterstitial>& interstitial() const { return m_Interstitial; }
    const std::shared_ptr<ZOLTChartboost>& chartboost() const { return m_Chartboost; }

private:
    bool isKnownReporter(const ZOLTService* reporter) const;

    std::atomic<bool> m_IsLocationVisible{false};
    std::shared_ptr<ZOLTAppShelfService> m_AppShelfService;
    std::shared_ptr<ZOLTLocationsMgrDelegate> m_Delegate;
    ZoltJson m_LocalConfig;
    std::shared_ptr<ZOLTInterstitial> m_Interstitial;
    std::shared_ptr<ZOLTChartboost> m_Chartboost;
};

// This module's class for the service manager ("ZOLTLocationsMgrImpl").
void RegisterLocationsManagerServiceClasses();
