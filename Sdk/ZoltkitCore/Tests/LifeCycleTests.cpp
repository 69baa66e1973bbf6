// Resume classification, the start-up gate and the launch analytics.
#include "Platform/Application/ManualTimeSinceStartup.h"
#include "Platform/Application/UserDefaults.h"
#include "Sdk/Vendors/AnalyticsClient.h"
#include "Sdk/Vendors/Testing/RecordedCallsMark.h"
#include "Sdk/ZoltkitCore/Testing/ZoltkitCoreFixture.h"
#include "Sdk/ZoltkitCore/ZOLTAppLifeCycleMgr.h"
#include "Sdk/ZoltkitCore/ZOLTServiceManager.h"
#include "Sdk/ZoltkitCore/ZoltClock.h"
#include "Sdk/ZoltkitCore/ZoltServiceClasses.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

#include <atomic>

namespace
{
TEST(ZoltResumeClassification, StrictComparisonsAndSwitchedOffTimes)
{
    struct Case
    {
        bool firstRun;
        std::optional<int64_t> background;  // microseconds
        long sessionTime, restartTime;
        long expected;
    };
    const Case cases[] = {
        {true, 10'000000, 300, 3600, ALCRS_RESTART_APP},    {false, std::nullopt, 300, 3600, ALCRS_RESTART_APP},
        {false, 200'000000, 300, 3600, ALCRS_RESUME},       {false, 300'000000, 300, 3600, ALCRS_RESUME},
        {false, 300'000001, 300, 3600, ALCRS_NEW_SESSION},  {false, 301'000000, 300, 3600, ALCRS_NEW_SESSION},
        {false, 3600'000000, 300, 3600, ALCRS_NEW_SESSION}, {false, 3600'000001, 300, 3600, ALCRS_RESTART_APP},
        {false, 301'000000, 0, 3600, ALCRS_RESUME},         {false, 5000'000000, 300, 0, ALCRS_NEW_SESSION},
        {false, 5000'000000, -1, -1, ALCRS_RESUME},         {false, -100'000000, 300, 3600, ALCRS_RESUME},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyZoltResume(c.firstRun, c.background, c.sessionTime, c.restartTime), c.expected)
            << c.background.value_or(-1) << " s, session " << c.sessionTime << ", restart " << c.restartTime;
}

TEST(ZoltResumeClassification, DurationBuckets)
{
    const std::pair<double, const char*> cases[] = {{0, "1-5"},     {5.9, "1-5"},    {6, "6-10"},  {7, "6-10"},
                                                    {10.5, "6-10"}, {11, "11-15"},  {16, "16-20"}, {20.9, "16-20"},
                                                    {21, "21+"},    {1000, "21+"}};
    for (const auto& [seconds, bucket] : cases)
        EXPECT_STREQ(ZoltDurationBucket(seconds), bucket) << seconds;
}

class RecordingStartup : public ZOLTStartupDelegate
{
public:
    void onConfigurationReady() override { ++configurationReady; }
    void onZOLTReady() override { ++ready; }
    std::atomic<int> configurationReady{0};
    std::atomic<int> ready{0};
};

class RecordingModule : public ZOLTAppLifeCycleDelegate
{
public:
    void onResume(long state) override { heard.push_back(state); }
    void onPaused() override { heard.push_back(-1); }
    bool isReady() override { return ready; }
    int getPrecentage() override { return percentage; }
    std::vector<long> heard;
    bool ready = false;
    int percentage = 0;
};

// A runtime configuration that is not ready until the test says so.
class SlowRuntimeConfig : public ZOLTRuntimeConfig
{
public:
    bool isReady() override { return false; }
    std::optional<std::string> relativeToAbsolute(const std::string&) override { return std::nullopt; }
};

class LifeCycleTest : public ZoltkitCoreTest
{
protected:
    ZOLTAppLifeCycleMgr& SetupWith(const ZoltJson& sections = ZoltJson::object())
    {
        ZoltJson configuration = MakeZoltConfiguration(sections);
        configuration["analytics"] = {{"enabled", "yes"}, {"flurryKey", "key-1"}};
        ZOLTServiceManager* manager = ZOLTServiceManager::setup(&configuration, nullptr, std::nullopt, m_Startup);
        EXPECT_NE(manager, nullptr);
        return *manager->appLifeCycleMgr();
    }

    // The "Application Launch Time" parameters the client received.
    std::vector<std::pair<std::string, std::string>> LaunchReports() const
    {
        std::vector<std::pair<std::string, std::string>> reports;
        for (const AnalyticsClientCall& call : m_AnalyticsCalls.Calls())
            if (call.kind == AnalyticsClientCall::kLogEvent && call.name == "Application Launch Time")
                reports.insert(reports.end(), call.params.begin(), call.params.end());
        return reports;
    }

    std::shared_ptr<RecordingStartup> m_Startup = std::make_shared<RecordingStartup>();
    RecordedCallsMark<AnalyticsClient> m_AnalyticsCalls{&GetZoltAnalyticsClient};
};

TEST_F(LifeCycleTest, FirstLaunchIsARestartThatReportsAtOnceWithoutGates)
{
    ZOLTAppLifeCycleMgr& life = SetupWith();
    EXPECT_EQ(life.onResume(), ALCRS_RESTART_APP);
    EXPECT_EQ(life.onResume(), ALCRS_NONE) << "already resumed";
    Drain();
    EXPECT_EQ(m_Startup->configurationReady, 1);
    EXPECT_EQ(m_Startup->ready, 1);
    using Reports = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(LaunchReports(), (Reports{{"ZOLT launch - first", "1-5"}}));
    EXPECT_EQ(UserDefaults::Standard().GetInteger(kZoltLaunchSentKey), 1);

    life.appIsReady();
    life.appIsReady();
    Drain();
    EXPECT_EQ(LaunchReports(), (Reports{{"ZOLT launch - first", "1-5"}, {"App launch - first", "1-5"}}));

    // Back from the background: a plain resume reports without the configuration step.
    life.applicationWillResignActive();
    life.onPaused();
    AdvanceSeconds(200);
    EXPECT_EQ(life.onResume(), ALCRS_RESUME);
    AdvanceSeconds(7);
    life.appIsReady();
    Drain();
    EXPECT_EQ(m_Startup->configurationReady, 1);
    EXPECT_EQ(m_Startup->ready, 2);
    EXPECT_EQ(LaunchReports(), (Reports{{"ZOLT launch - first", "1-5"},
                                        {"App launch - first", "1-5"},
                                        {"App returns from BG", "6-10"},
                                        {"ZOLT on return from BG", "6-10"}}));
}

TEST_F(LifeCycleTest, ALaterProcessReportsPostFirstAndTheBackgroundTimeClassifies)
{
    UserDefaults::Standard().SetBoolean(kZoltLaunchSentKey, true);
    ZOLTAppLifeCycleMgr& life = SetupWith();
    RecordingModule* module = new RecordingModule;
    life.registerModule(std::shared_ptr<ZOLTAppLifeCycleDelegate>(module));
    EXPECT_EQ(life.onResume(), ALCRS_RESTART_APP);
    Drain();
    ASSERT_EQ(LaunchReports().size(), 1u);
    EXPECT_EQ(LaunchReports()[0].first, "ZOLT launch - post first");

    const std::pair<double, long> cases[] = {{301, ALCRS_NEW_SESSION}, {3601, ALCRS_RESTART_APP}, {10, ALCRS_RESUME}};
    for (const auto& [seconds, state] : cases)
    {
        life.applicationWillResignActive();
        life.onPaused();
        AdvanceSeconds(seconds);
        EXPECT_EQ(life.onResume(), state) << seconds;
    }
    EXPECT_EQ(module->heard, (std::vector<long>{3, -1, 2, -1, 3, -1, 1}));
    EXPECT_FALSE(life.isReady());
    module->ready = true;
    module->percentage = 40;
    EXPECT_TRUE(life.isReady());
    EXPECT_EQ(life.getDownloadPercentage(), -1) << "the first module with a non-zero answer is the logger's -1";
}

// Whatever the clock's origin (the system clock at each start of the core,
// the player's clock then), the boundaries fall exactly where the times say.
TEST_F(LifeCycleTest, TheBackgroundTimesBoundariesAreExactForEveryOrigin)
{
    const std::pair<double, long> cases[] = {{45.0, ALCRS_RESUME},        {45.001, ALCRS_NEW_SESSION},
                                             {3600.0, ALCRS_NEW_SESSION}, {3601.0, ALCRS_RESTART_APP},
                                             {0.0, ALCRS_RESUME}};
    for (int start = 0; start < 40; ++start)
    {
        SCOPED_TRACE(start);
        DestroyZoltkitCoreGlobals();
        SetManualTimeSinceStartup(1000.0 + start * 0.3713 + start / 7.0);
        ClearLifeCycleDefaults();
        CreateZoltkitCoreGlobals();
        ZOLTAppLifeCycleMgr& life = SetupWith();
        life.setConfigParams(45, 3600);
        AdvanceSeconds(start / 3.0);
        ASSERT_EQ(life.onResume(), ALCRS_RESTART_APP);
        for (const auto& [seconds, state] : cases)
        {
            life.applicationWillResignActive();
            life.onPaused();
            AdvanceSeconds(seconds);
            EXPECT_EQ(life.onResume(), state) << seconds << " s";
        }
        // A date stored ahead of now (the clock was set back) is a plain resume.
        life.applicationWillResignActive();
        life.onPaused();
        UserDefaults::Standard().SetDate(kZoltBackgroundTimeKey, ZoltNow() + 5000);
        EXPECT_EQ(life.onResume(), ALCRS_RESUME) << "a date in the future";
        Drain();
    }
}

TEST_F(LifeCycleTest, AnUnreadyRuntimeConfigurationHoldsTheGateUntilItIsDone)
{
    RegisterZoltServiceClass("ZOLTRuntimeConfigImpl",
                             [](ZOLTServiceManager&) -> std::shared_ptr<ZOLTService> { return std::make_shared<SlowRuntimeConfig>(); });
    ZOLTAppLifeCycleMgr& life = SetupWith({{"runtimeConfig", {{"enabled", "yes"}, {"domain", "d"}}}});
    EXPECT_EQ(life.onResume(), ALCRS_RESTART_APP);
    Drain();
    EXPECT_EQ(m_Startup->configurationReady, 0) << "the gate waits";
    EXPECT_EQ(m_Startup->ready, 0);
    EXPECT_TRUE(LaunchReports().empty());

    life.onRuntimeConfigDone();
    Drain();
    EXPECT_EQ(m_Startup->configurationReady, 1);
    EXPECT_EQ(m_Startup->ready, 1);
    EXPECT_EQ(LaunchReports().size(), 1u) << "the report goes out once per resume";
}

// A shelf whose "sessionStart" location is configured; ready as the test says.
class SessionStartShelf : public ZOLTAppShelfService
{
public:
    static inline bool ready = false;
    void setLanguage(const std::string&) override {}
    void show(const std::string&) override {}
    void close() override {}
    bool isLocationReady(const std::string& location) override { return location == "sessionStart" && ready; }
    bool isLocationConfigured(const std::string& location) override { return location == "sessionStart"; }
    void initLocations(const ZoltJson&) override {}
    ZoltkitError getZOLTLastError() override { return {}; }
    std::optional<std::string> getHouseAdsConfiguration() override { return std::nullopt; }
    void onConfigurationFetched(bool) override {}
};

class NoShowLocations : public ZOLTLocationsMgr
{
public:
    int show(const std::string&) override { return 2; }
    void setAppshelf(std::shared_ptr<ZOLTAppShelfService>) override {}
    void setInterstitial(std::shared_ptr<ZOLTInterstitial>) override {}
    void setChartboost(std::shared_ptr<ZOLTChartboost>) override {}
    void initLocations(const ZoltJson&) override {}
};

class IgnoredLocations : public ZOLTLocationsMgrDelegate
{
public:
    void onLocationLoaded(const std::optional<std::string>&) override {}
    void onLocationFailed(const std::optional<std::string>&, const std::optional<ZoltkitError>&) override {}
    void onShown(const std::optional<std::string>&) override {}
    void onClosed(const std::optional<std::string>&) override {}
    void onConfigurationLoaded() override {}
};

TEST_F(LifeCycleTest, TheShelfsSessionStartLocationGatesReadyButNotConfiguration)
{
    ZOLTServiceManager::setLocationMgrDelegate(std::make_shared<IgnoredLocations>());
    RegisterZoltServiceClass("ZOLTLocationsMgrImpl",
                             [](ZOLTServiceManager&) -> std::shared_ptr<ZOLTService> { return std::make_shared<NoShowLocations>(); });
    RegisterZoltServiceClass("ZOLTAppShelfServiceImpl",
                             [](ZOLTServiceManager&) -> std::shared_ptr<ZOLTService> { return std::make_shared<SessionStartShelf>(); });
    const ZoltJson sections = {
        {"configurationFetcher", {{"enabled", "yes"}}},
        {"locationMgr", {{"enabled", "yes"}, {"appShelf", {{"enabled", "yes"}, {"locations", {{"sessionStart", {}}}}}}}}};

    for (bool readyAtResume : {true, false})
    {
        SessionStartShelf::ready = readyAtResume;
        m_Startup = std::make_shared<RecordingStartup>();
        ClearLifeCycleDefaults();
        m_AnalyticsCalls.Mark();
        ZOLTAppLifeCycleMgr& life = SetupWith(sections);
        EXPECT_EQ(life.onResume(), ALCRS_RESTART_APP);
        Drain();
        EXPECT_EQ(m_Startup->configurationReady, 1) << readyAtResume;
        EXPECT_EQ(m_Startup->ready, readyAtResume ? 1 : 0) << "a ready location leaves its gate open";
        if (!readyAtResume)
        {
            EXPECT_TRUE(LaunchReports().empty());
            SessionStartShelf::ready = true;
            life.onSessionStartLocationDone();
            Drain();
            EXPECT_EQ(m_Startup->ready, 1);
        }
        EXPECT_EQ(LaunchReports().size(), 1u) << readyAtResume;
    }
}

TEST_F(LifeCycleTest, AGateStillClosedAtShutdownLetsItsTaskEnd)
{
    RegisterZoltServiceClass("ZOLTRuntimeConfigImpl",
                             [](ZOLTServiceManager&) -> std::shared_ptr<ZOLTService> { return std::make_shared<SlowRuntimeConfig>(); });
    ZOLTAppLifeCycleMgr& life = SetupWith({{"runtimeConfig", {{"enabled", "yes"}}}});
    life.onResume();
    Drain();
    DestroyZoltkitCoreGlobals();
    EXPECT_EQ(m_Startup->configurationReady, 0);
    CreateZoltkitCoreGlobals();
}
} // namespace
