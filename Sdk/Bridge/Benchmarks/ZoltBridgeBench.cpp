// The bridge's costs beside their baselines: set-up of a full configuration
// against parsing its text alone, and an analytics event up to its queued
// record against building the same JSON object.
#include "Runtime/Base/Log.h"
#include "Sdk/Bridge/ZoltBridgeEntryPoints.h"
#include "Sdk/Bridge/ZoltSdkStartup.h"
#include "Sdk/ZoltkitCore/ZoltTaskRunner.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

namespace
{
// Shared by the set-up benchmark and its parse baseline, so the difference between the two times
// is the work done beyond parsing.
constexpr const char* kFullConfiguration = R"({
  "global": {"language": "en", "orientation": "landscape", "sdkVersion": "1.9.1", "gameEngine": "ruvov",
             "appId": "com.example.classroom", "sessionTime": 300, "restartTime": "3600"},
  "configurationFetcher": {"enabled": "yes", "config": {"domain": "https://config.example", "timeout": 5000}},
  "analytics": {"enabled": "yes", "flurryKey": "ABCDEFGHIJKLMNOP", "enableFlurryCrashReports": "yes"},
  "locationMgr": {"enabled": "yes", "config": {"frequency": 3, "cap": 10},
    "appShelf": {"enabled": "yes", "serverDomain": "https://shelf.example", "fallbackDomain": "https://fallback.example",
                 "locations": {"sessionStart": {}, "moreApps": {}, "moreAppsInThisSeries": {}, "postLevel": {}}},
    "interstitial": {"enabled": "yes", "config": {"providers": ["a", "b", "c"], "timeout": 3000}},
    "chartboost": {"enabled": "yes", "appId": "cb", "appSignature": "sig", "chartboostLocations": "preLevel,replayLevel"}},
  "rewardedAds": {"enabled": "yes", "keys": {"zone": "z1", "appKey": "k1", "network": "n1"}},
  "splash": {"enabled": "yes", "images": [{"path": "Splash.png", "minTime": "1500"}]},
  "runtimeConfig": {"enabled": "yes", "domain": "https://rc.example", "timeout": 8000},
  "gameLevelData": {"enabled": "yes", "domain": "https://gld.example", "localBaseDir": "gld", "timeout": 8000},
  "banners": {"enabled": "no"},
  "appsFlyer": {"enabled": "yes", "appsFlyerDevKey": "dev", "sendIDFA": "no"},
  "socialGame": {"enabled": "no"}
})";

constexpr const char* kEventParams = R"({"level": "12", "mode": "classic", "result": "won", "stars": "3"})";

// Takes the place of console output, so that writing log lines does not count in the measured
// times.
int SwallowConsole(int, const char*, va_list) { return 0; }

void StartQuietSdk()
{
    // The hook goes in before the SDK starts, so the start-up lines are swallowed too. An SDK left
    // running by an earlier benchmark in this process is kept.
    SetConsoleOutputHook(&SwallowConsole);
    if (!ZoltkitCoreGlobalsExist())
        StartZoltSdk();
    zoltSetupLocationsManager();
    zoltSetupRewardedAds();
}

// The SDK stopped and started again: its stand-ins' records start empty, so
// a long benchmark does not grow them without bound.
void RestartQuietSdk()
{
    // Stopping comes first; otherwise StartQuietSdk would find the globals in place and keep the
    // old records.
    StopZoltSdk();
    StartQuietSdk();
}

// Just the global data and analytics, so no other section's service takes part in the event's
// cost.
constexpr const char* kAnalyticsConfiguration = R"({"global": {"language": "en", "orientation": "l", "appId": "a"},
                 "analytics": {"enabled": "yes", "flurryKey": "k"}})";

void BM_ZoltSetupFullConfiguration(benchmark::State& state)
{
    StartQuietSdk();
    int runs = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(zoltSetup(kFullConfiguration, nullptr));
        // Restarts after runs 256, 512 and so on, with the clock paused: 600 iterations restart
        // twice, and neither restart is timed.
        if (++runs % 256 == 0)
        {
            state.PauseTiming();
            RestartQuietSdk();
            state.ResumeTiming();
        }
    }
    SetConsoleOutputHook(nullptr);
}
BENCHMARK(BM_ZoltSetupFullConfiguration);

void BM_ParseFullConfigurationAlone(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::ordered_json::parse(kFullConfiguration));
}
BENCHMARK(BM_ParseFullConfigurationAlone);

void BM_ZoltAnalyticsLogEventToQueuedRecord(benchmark::State& state)
{
    StartQuietSdk();
    // An event needs a manager, so set-up runs before the loop and again after each restart.
    zoltSetup(kAnalyticsConfiguration, nullptr);
    int runs = 0;
    for (auto _ : state)
    {
        zoltAnalyticsLogEvent("Level Complete", kEventParams, 0);
        // At most 1024 events pile up between drains. The queued work runs while the clock is
        // paused, so the loop measures only the path up to the queued record.
        if (++runs % 1024 == 0)
        {
            state.PauseTiming();
            GetZoltTaskRunner().Drain();
            RestartQuietSdk();
            zoltSetup(kAnalyticsConfiguration, nullptr);
            state.ResumeTiming();
        }
    }
    // Runs what the last partial batch left behind: after 1500 iterations, 476 events are still
    // queued here.
    GetZoltTaskRunner().Drain();
    SetConsoleOutputHook(nullptr);
}
BENCHMARK(BM_ZoltAnalyticsLogEventToQueuedRecord);

void BM_BuildTheSameJsonObject(benchmark::State& state)
{
    // Parses the same parameter text that each logged event carries, with no SDK involved.
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::ordered_json::parse(kEventParams));
}
BENCHMARK(BM_BuildTheSameJsonObject);
} // namespace
