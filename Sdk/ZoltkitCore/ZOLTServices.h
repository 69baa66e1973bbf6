#pragma once
// The protocols through which the service manager, the life-cycle manager
// and the bridge reach the services that their own modules implement. A
// service absent from the build leaves its getter null, and callers answer
// their disabled value then.
#include "Sdk/ZoltkitCore/ZOLTService.h"
#include "Sdk/ZoltkitCore/ZoltServiceParams.h"
#include "Sdk/ZoltkitCore/ZoltkitError.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class ZOLTConfigurationFetcherDelegate
{
public:
    virtual ~ZOLTConfigurationFetcherDelegate() = default;
    // True when a configuration (the server's or the cached one) is there.
    virtual void onConfigurationFetched(bool fetched) = 0;
};

// The server configuration: one JSON object for all services, read from any
// thread. The getters answer null when the key is absent.
class ZOLTConfigurationFetcher : public ZOLTService
{
public:
    virtual void setLanguage(const std::string& language) = 0;
    // The fetcher holds its listeners weakly: they own services that read
    // the configuration through it, and a listener that is gone is not told.
    virtual void addConfigurationFetcherDelegate(std::shared_ptr<ZOLTConfigurationFetcherDelegate> delegate) = 0;
    virtual void addConfigurationType(const std::string& type) = 0;
    // The value under the key, whatever its kind.
    virtual ZoltJson getString(const std::string& key) const = 0;
    virtual ZoltJson getDictionary(const std::string& key) const = 0;
    // Null unless the value is an array.
    virtual ZoltJson getArray(const std::string& key) const = 0;
};

class ZOLTRuntimeConfig : public ZOLTService
{
public:
    virtual bool isReady() = 0;
    // The installed bundle's file at the relative path, when it exists.
    virtual std::optional<std::string> relativeToAbsolute(const std::string& relativePath) = 0;
};

class ZOLTGameLevelData : public ZOLTService
{
public:
    virtual void setLanguage(const std::string& language) = 0;
    virtual std::optional<std::string> getRawData(const std::string& name) = 0;
};

class ZOLTAppShelfService : public ZOLTService, public ZOLTConfigurationFetcherDelegate
{
public:
    virtual void setLanguage(const std::string& language) = 0;
    // The "locations" table of the shelf's section: location name -> identifier.
    virtual void initLocations(const ZoltJson& locations) = 0;
    virtual void show(const std::string& location) = 0;
    virtual void close() = 0;
    virtual bool isLocationReady(const std::string& location) = 0;
    virtual bool isLocationConfigured(const std::string& location) = 0;
    virtual ZoltkitError getZOLTLastError() = 0;
    // {"apps": [...]} of the "moreApps" content's "Slider List"; none without one.
    virtual std::optional<std::string> getHouseAdsConfiguration() = 0;
};

// The interstitial waterfall as the locations manager uses it: it serves
// the one location "interstitial".
class ZOLTInterstitial : public ZOLTService, public ZOLTConfigurationFetcherDelegate
{
public:
    virtual bool isLocationReady(const std::string& location) = 0;
    // Starts the display; its reports follow.
    virtual void show(const std::string& location) = 0;
    // False when the request was declined.
    virtual bool cacheAd(const std::string& location) = 0;
};

// The Chartboost locations as the locations manager uses them.
class ZOLTChartboost : public ZOLTService, public ZOLTConfigurationFetcherDelegate
{
public:
    virtual bool isLocationConfigured(const std::string& location) = 0;
    virtual bool isLocationReady(const std::string& location) = 0;
    // False when it declined to show.
    virtual bool show(const std::string& location) = 0;
    // False when it declined (not serving, or no connection: reported failed).
    virtual bool cacheAd(const std::string& location) = 0;
    // The current list, in order.
    virtual std::vector<std::string> chartboostLocations() = 0;
};

// The game's one entry for showing a location, and the wiring the services
// join it through right after their creation.
class ZOLTLocationsMgr : public ZOLTService
{
public:
    // 0 shown, 1 not shown, 2 not served.
    virtual int show(const std::string& location) = 0;
    virtual void setAppshelf(std::shared_ptr<ZOLTAppShelfService> shelf) = 0;
    virtual void setInterstitial(std::shared_ptr<ZOLTInterstitial> interstitial) = 0;
    virtual void setChartboost(std::shared_ptr<ZOLTChartboost> chartboost) = 0;
    virtual void initLocations(const ZoltJson& locations) = 0;
};

class ZOLTRewardedAdsService : public ZOLTService
{
public:
    virtual bool showAd() = 0;
    virtual bool isAdReady() = 0;
    virtual bool isAdPlaying() = 0;
};

class ZOLTBanners : public ZOLTService
{
public:
    virtual void setLanguage(const std::string& language) = 0;
};

class ZOLTAppsFlyer : public ZOLTService
{
public:
    virtual void reportPurchase(const std::string& price, const std::string& currency) = 0;
    virtual bool sendIDFA() = 0;
};

class ZOLTSplash : public ZOLTService
{
public:
    virtual void appIsReady() = 0;
};
