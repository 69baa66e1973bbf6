#pragma once
// The parameter records the service manager fills from the sections of the
// bundle configuration, one per service; a record is present exactly when
// its section was found and enabled. Dictionaries stay JSON objects.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

using ZoltJson = nlohmann::ordered_json;

struct RuntimeConfigParams
{
    long timeout = -1; // milliseconds
    std::optional<std::string> domain;
};

struct GameLevelDataParams : RuntimeConfigParams
{
    std::optional<std::string> localBaseDir;
};

struct LocationMgrParams
{
    ZoltJson config;
};

struct InterstitialsParams
{
    ZoltJson config;
};

struct ChartboostParams
{
    ZoltJson config;
};

struct AppShelfServiceParams
{
    std::optional<std::string> fallbackDomain;
    std::optional<std::string> serverDomain;
    ZoltJson locations; // keyed by location name
};

struct RewardedAdsParams
{
    ZoltJson keys;
};

struct ConfigurationFetcherParams
{
    ZoltJson config;
};

struct BannersParams
{
    ZoltJson config;
};

struct AppsFlyerParams
{
    std::optional<std::string> devKey;
    std::string sendIDFA = "yes";
    std::string enablePurchaseTracking = "yes";
};

struct SocialGameParams
{
    ZoltJson leaderboards;
    ZoltJson achievements;
};

struct ZOLTAnalyticsParam
{
    std::optional<std::string> key;
    std::optional<std::string> enableFlurryCrashReports;
};

struct SplashData
{
    std::vector<ZoltJson> data; // image entries, in order
};
