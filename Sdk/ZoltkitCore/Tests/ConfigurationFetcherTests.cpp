// The server configuration: the request it builds, when it fetches, what
// the listeners hear, the cache and the helpers' lookups.
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/PlayerCalendar.h"
#include "Platform/Application/Reachability.h"
#include "Platform/Application/RunLoop.h"
#include "Platform/ScriptRuntime/CalendarClock.h"
#include "Platform/ScriptRuntime/Testing/HostZone.h"
#include "Sdk/Vendors/AnalyticsClient.h"
#include "Sdk/ZoltkitCore/Testing/ZoltTestServer.h"
#include "Sdk/ZoltkitCore/Testing/ZoltkitCoreFixture.h"
#include "Sdk/ZoltkitCore/ZOLTAppLifeCycleMgr.h"
#include "Sdk/ZoltkitCore/ZOLTConfigurationFetcherHelper.h"
#include "Sdk/ZoltkitCore/ZOLTConfigurationFetcherImpl.h"
#include "Sdk/ZoltkitCore/ZOLTLogger.h"
#include "Sdk/ZoltkitCore/ZOLTServiceManager.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sys/stat.h>

namespace
{
// Keeps each result in the order it arrived, so a test can tell a single answer from a repeated
// one, and {false, true} from {true, false}.
struct Listener : ZOLTConfigurationFetcherDelegate
{
    std::vector<bool> heard;
    void onConfigurationFetched(bool fetched) override { heard.push_back(fetched); }
};

// The parameters must keep this order, as the whole URL is compared as text. The two optional ones
// come last, configPath ahead of bucket.
TEST(ZoltConfigurationURL, TheQueryInItsOrderWithOptionalTail)
{
    // The fields are filled by position, and the last two are configPath and bucket. Store,
    // manufacturer, os and zoltVersion appear in the URL but not here: the builder adds them
    // itself.
    ZoltConfigurationQuery query{"cfg.test", "com.maker.game", "en", "analytics,appsflyer", "2.0", "iPhone7,2",
                                 "8.1",      "landscape",      "1234", "ruvov",              "wifi", std::nullopt, std::nullopt};
    // The commas in the type list and in "iPhone7,2" stay as they are, while the separators in the
    // later cases are escaped.
    const std::string base = "http://cfg.test/configuration/?store=apple&bundleId=com.maker.game&language=en&"
                             "type=analytics,appsflyer&zoltVersion=1.9.1&sdkVersion=2.0&manufacturer=apple&"
                             "deviceModel=iPhone7,2&os=iOS&osVersion=8.1&orientation=landscape&availMem=1234&"
                             "gameEngine=ruvov&connectionType=wifi";
    struct Case
    {
        // No value leaves the parameter out altogether, instead of sending it with nothing behind
        // the equals sign.
        std::optional<std::string> configPath, bucket;
        std::string tail;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, ""},
        {std::nullopt, "b2", "&bucket=b2"},
        {"cp", std::nullopt, "&configPath=cp"},
        {"cp", "b2", "&configPath=cp&bucket=b2"},
        {"a&b", "x#y?z", "&configPath=a%26b&bucket=x%23y%3Fz"},
    };
    for (const Case& c : cases)
    {
        query.configPath = c.configPath;
        query.bucket = c.bucket;
        EXPECT_EQ(BuildConfigurationURL(query), base + c.tail);
    }
    // A required field is escaped as well, so its text can't end the parameter and start another:
    // "&" becomes %26 and "=" becomes %3D, and the whole remains one language value.
    query.language = "en&type=evil";
    EXPECT_NE(BuildConfigurationURL(query).find("language=en%26type%3Devil&"), std::string::npos);
}

// Below five seconds the bucket is the second the report fell in, counted from one: 0.99 gives "1"
// and 4.5 gives "5". From five on the buckets are ranges that include their lower end, so exactly
// 10 is "10-15" and not "5-10".
TEST(ZoltConfigurationURL, ReportTimeBuckets)
{
    const std::pair<double, const char*> cases[] = {{0, "1"},      {0.99, "1"},    {1, "2"},     {4.5, "5"},
                                                    {5, "5-10"},   {9.9, "5-10"},  {10, "10-15"}, {15, "15+"},
                                                    {300, "15+"}};
    for (const auto& [seconds, bucket] : cases)
        EXPECT_STREQ(ConfigurationTimeBucket(seconds), bucket) << seconds;
}

// Each test makes its own fetcher against a loopback server and drives it by calling onResume, as
// a change in the application's life would. Drain then waits for the work this started, and
// LetTheSaveRun brings on the delayed write of the cache.
class ConfigurationFetcherTest : public ZoltkitCoreTest
{
protected:
    void SetUp() override
    {
        ZoltkitCoreTest::SetUp();
        m_LifeCycle = std::make_shared<ZOLTAppLifeCycleMgr>(nullptr, GetZoltTaskRunner());
    }

    // Adds the shared listener after the initialisation. Listeners are not told anything on being
    // added, even when a cache was read, so a test's record starts empty.
    std::shared_ptr<ZOLTConfigurationFetcherImpl> Make(ZoltJson config)
    {
        auto fetcher = std::make_shared<ZOLTConfigurationFetcherImpl>("en", "apple", "2.0", "ruvov", "landscape",
                                                                      std::move(config), GetZoltTaskRunner());
        fetcher->initWithParams(*m_LifeCycle);
        fetcher->addConfigurationFetcherDelegate(m_Listener);
        return fetcher;
    }
    // Points the fetcher at the test's own server, so its requests stay on loopback.
    std::shared_ptr<ZOLTConfigurationFetcherImpl> Make() { return Make({{"serverDomain", m_Server.Host()}}); }

    // Five seconds on the SDK's clock, then a turn of the main run loop.
    static void LetTheSaveRun()
    {
        // Both steps are needed: the clock makes the save due, and the turn of the run loop
        // carries it out.
        AdvanceSeconds(5.0);
        GetMainRunLoop().RunOneTurn();
    }

    ZoltTestServer m_Server;
    std::shared_ptr<ZOLTAppLifeCycleMgr> m_LifeCycle;
    // The fixture must own the listener, because the fetcher does not keep its listeners alive;
    // one owned by nobody else would be gone before the first fetch.
    std::shared_ptr<Listener> m_Listener = std::make_shared<Listener>();
};

TEST_F(ConfigurationFetcherTest, ASessionStartFetchesTellsTheListenersAndCachesLater)
{
    m_Server.Answer("/configuration/", 200, R"({"flurryKey": "server", "zoltLogLevel": "2", "list": [1]})");
    auto fetcher = Make({{"serverDomain", m_Server.Host()}, {"bucket", "b1"}});
    // The types are sent in the order they were added, joined by a comma, as the request's "type"
    // shows below.
    fetcher->addConfigurationType("analytics");
    fetcher->addConfigurationType("appsflyer");
    EXPECT_TRUE(m_Listener->heard.empty());
    fetcher->onResume(ALCRS_RESUME);
    Drain();
    EXPECT_TRUE(m_Server.RequestsTo("/configuration/").empty()) << "a plain resume fetches nothing";

    // A restart counts as the start of a session, and that makes the fetch due. The plain resume
    // above did not.
    fetcher->onResume(ALCRS_RESTART_APP);
    Drain();
    const std::vector<LoopbackHTTPServer::Request> requests = m_Server.RequestsTo("/configuration/");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(QueryValue(requests[0].target, "type"), "analytics,appsflyer");
    EXPECT_EQ(QueryValue(requests[0].target, "bucket"), "b1");
    EXPECT_EQ(QueryValue(requests[0].target, "connectionType"), "wifi");
    // The configuration names a bucket but no configPath, and the request leaves the missing one
    // out.
    EXPECT_EQ(requests[0].target.find("configPath"), std::string::npos);
    EXPECT_EQ(m_Listener->heard, std::vector<bool>{true});
    EXPECT_EQ(fetcher->getString("flurryKey"), "server");
    EXPECT_TRUE(fetcher->getArray("list").is_array());
    // A text asked for as an array gives null; it is neither converted nor wrapped.
    EXPECT_TRUE(fetcher->getArray("flurryKey").is_null());
    // False means that nothing is due: this session's fetch has been made, and another call does
    // not repeat it.
    EXPECT_FALSE(fetcher->loadConfigurationFromServer());

    EXPECT_FALSE(std::filesystem::exists(ZoltConfigurationCachePath())) << "saved only five seconds later";
    // A turn without moving the clock writes nothing, which shows that the save waits for the time
    // and not just for the next turn.
    GetMainRunLoop().RunOneTurn();
    EXPECT_FALSE(std::filesystem::exists(ZoltConfigurationCachePath()));
    LetTheSaveRun();
    ASSERT_TRUE(std::filesystem::exists(ZoltConfigurationCachePath()));
    struct stat info{};
    // Masks out the file type bits and compares the permissions alone; 0600 is read and write for
    // the owner and nothing for the others.
    ASSERT_EQ(stat(ZoltConfigurationCachePath().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "owner only";
    std::ifstream cache(ZoltConfigurationCachePath());
    EXPECT_EQ(ZoltJson::parse(cache)["flurryKey"], "server");

    const std::vector<AnalyticsClientCall> calls = GetZoltAnalyticsClient().Calls();
    EXPECT_TRUE(calls.empty()) << "no analytics service in this test: the events are dropped quietly";
}

TEST_F(ConfigurationFetcherTest, AListenerThatHoldsTheFetcherGoesWhenDroppedAndIsNotTold)
{
    // A service that listens and reads through the fetcher: the fetcher must
    // not keep it, or the two would keep each other for ever.
    struct ReadingListener : Listener
    {
        std::shared_ptr<ZOLTConfigurationFetcher> fetcher;
    };
    m_Server.Answer("/configuration/", 200, R"({"flurryKey": "server"})");
    auto fetcher = Make();
    auto reading = std::make_shared<ReadingListener>();
    reading->fetcher = fetcher;
    fetcher->addConfigurationFetcherDelegate(reading);
    // Once the test's own pointer is dropped, this one expires only if the fetcher holds no strong
    // reference to the listener.
    const std::weak_ptr<ReadingListener> watched = reading;
    reading.reset();
    EXPECT_TRUE(watched.expired()) << "the fetcher held its listener";

    // The fetcher now has one listener that is gone and one that lives. The notification must pass
    // over the first and still reach the second, exactly once.
    fetcher->onResume(ALCRS_NEW_SESSION);
    Drain();
    EXPECT_EQ(m_Listener->heard, std::vector<bool>{true}) << "the listener still held elsewhere is told";
}

TEST_F(ConfigurationFetcherTest, TheCacheAnswersAtOnceAndABadAnswerKeepsIt)
{
    // Opening a stream for writing does not create missing folders, so the cache's folder has to
    // be there first.
    std::filesystem::create_directories(std::filesystem::path(ZoltConfigurationCachePath()).parent_path());
    // The temporary stream closes at the end of this statement. The file is therefore complete
    // before the loop makes a fetcher, which reads it early enough to answer before any session
    // starts.
    std::ofstream(ZoltConfigurationCachePath()) << R"({"flurryKey": "cached"})";
    // The first answer is no JSON at all; the second is valid JSON but an array, where the
    // configuration has to be an object. Both are logged as parse failures, which gives the count
    // of 2 after the loop.
    for (const char* answer : {"not json", "[1, 2]"})
    {
        m_Listener->heard.clear();
        m_Server.Answer("/configuration/", 200, answer);
        auto fetcher = Make();
        EXPECT_EQ(fetcher->getString("flurryKey"), "cached");
        fetcher->onResume(ALCRS_NEW_SESSION);
        Drain();
        // Lets the time of a save go by, so that a bad answer written over the cache would show up
        // in the file check below.
        LetTheSaveRun();
        EXPECT_EQ(m_Listener->heard, std::vector<bool>{true}) << "the cache counts";
        EXPECT_EQ(fetcher->getString("flurryKey"), "cached") << answer;
        std::ifstream cache(ZoltConfigurationCachePath());
        EXPECT_EQ(ZoltJson::parse(cache)["flurryKey"], "cached") << "the cache file stays";
        // A bad answer uses up the session's fetch just as a good one does, so a server that keeps
        // sending bad answers is not asked again and again.
        EXPECT_FALSE(fetcher->loadConfigurationFromServer()) << "no new request until the next session";
    }
    EXPECT_EQ(m_Log->CountContaining("loadServerConfiguration failed to parse configuration from server"), 2u);
}

TEST_F(ConfigurationFetcherTest, WithoutNetworkTheFetchWaitsForItToComeBack)
{
    // Set before the fetcher exists, so that it never sees a network until the test brings one
    // back.
    SetReachabilityFlags(ReachabilityFlagsFor(NotReachable));
    m_Server.Answer("/configuration/", 200, R"({"k": "v"})");
    auto fetcher = Make();
    fetcher->onResume(ALCRS_RESTART_APP);
    Drain();
    // The listeners are told at once that there is no configuration, instead of being left to wait
    // for the network.
    EXPECT_EQ(m_Listener->heard, std::vector<bool>{false});
    EXPECT_TRUE(m_Server.RequestsTo("/configuration/").empty());
    // True means the fetch is still due. Having no network does not use it up, unlike a request
    // that was sent and failed.
    EXPECT_TRUE(fetcher->loadConfigurationFromServer());

    // The change of network is enough to send the waiting request; no further onResume is called.
    // The request reports the connection that came back, "mobile", and the listeners hear a second
    // time.
    SetReachabilityFlags(ReachabilityFlagsFor(ReachableViaWWAN));
    Drain();
    ASSERT_EQ(m_Server.RequestsTo("/configuration/").size(), 1u);
    EXPECT_EQ(QueryValue(m_Server.RequestsTo("/configuration/")[0].target, "connectionType"), "mobile");
    EXPECT_EQ(m_Listener->heard, (std::vector<bool>{false, true}));
    // Another change of network must not fetch again, or a device moving between networks would
    // send a request at each step.
    SetReachabilityFlags(ReachabilityFlagsFor(ReachableViaWiFi));
    Drain();
    EXPECT_EQ(m_Server.RequestsTo("/configuration/").size(), 1u) << "nothing due any more";
}

// The request goes to the default host, whose name ends in the reserved "invalid" domain and can't
// resolve, so it fails without reaching a server. A request that was sent counts for the session
// even when it fails, so nothing is due afterwards.
TEST_F(ConfigurationFetcherTest, AFailedRequestWaitsForTheNextSessionAndAnEmptyDomainIsTheDefaultHost)
{
    auto fetcher = Make({{"serverDomain", ""}});
    fetcher->onResume(ALCRS_NEW_SESSION);
    Drain();
    EXPECT_EQ(m_Log->CountContaining("failed to download configuration from server, url: http://"
                                      "configuration.zolt.invalid/configuration/?store=apple&"),
              1u);
    EXPECT_FALSE(fetcher->loadConfigurationFromServer());
    EXPECT_EQ(m_Listener->heard, std::vector<bool>{false});
}

TEST_F(ConfigurationFetcherTest, TheLogLevelFollowsTheServerAndTheSessionIsReported)
{
    // Goes through the service manager, since the log level and the session event involve its
    // logger and its analytics service, which a fetcher from Make does not bring along.
    const ZoltJson configuration = MakeZoltConfiguration(
        {{"configurationFetcher", {{"enabled", "yes"}, {"config", {{"serverDomain", m_Server.Host()}}}}},
         {"analytics", {{"enabled", "yes"}, {"flurryKey", "k"}}}});
    ZOLTServiceManager* manager = ZOLTServiceManager::setup(&configuration, nullptr, std::nullopt, nullptr);
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->configurationFetcher(), nullptr);
    // The level comes as a JSON number here and must reach the logger as 3.
    m_Server.Answer("/configuration/", 200, R"({"zoltLogLevel": 3})");
    // The manager hands out the fetcher as its interface; the cast gets back to the
    // implementation, whose onResume starts the session.
    std::dynamic_pointer_cast<ZOLTConfigurationFetcherImpl>(manager->configurationFetcher())->onResume(ALCRS_NEW_SESSION);
    Drain();
    EXPECT_EQ(manager->logger()->logLevel(), 3);

    // Keyed by the event's name, so a later event of the same name replaces the earlier one, and
    // the count below shows only that the event was sent.
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> events;
    for (const AnalyticsClientCall& call : GetZoltAnalyticsClient().Calls())
        if (call.kind == AnalyticsClientCall::kLogEvent)
            events[call.name] = call.params;
    ASSERT_EQ(events.count("ZOLT On Session Start"), 1u);
    const auto& session = events["ZOLT On Session Start"];
    // The parameters are an ordered list, and the checks that follow go by position; the size is
    // asserted first so that the indexes are valid.
    ASSERT_EQ(session.size(), 2u);
    EXPECT_EQ(session[0], (std::pair<std::string, std::string>{"Online Connection Status", "wifi"}));
    EXPECT_EQ(session[1].first, "Local Time");
    // Only the shape is checked, as the text depends on when the test runs: a day's name and a
    // two-digit hour, such as "Monday : 09". The device cases below check exact values.
    EXPECT_TRUE(std::regex_match(session[1].second, std::regex("[A-Z][a-z]+day : [0-2][0-9]"))) << session[1].second;
    EXPECT_EQ(events["ConfigurationFetcher time to report"],
              (std::vector<std::pair<std::string, std::string>>{
                  {"Time", "1"}, {"Connection", "wifi"}, {"Device model", "iPhone"}, {"OS", "8.1"}}));
}

// A device file's calendar and memory, and what the session start and the
// request say of them in a host zone.
struct DeviceCase
{
    // A moment in UTC; the zone below decides which day and hour the session reports for it.
    const char* calendarTime;
    // Megabytes here, bytes in the request: 1024 becomes 1024 * 1048576 = 1073741824. For 4096 the
    // product is 4294967296, one more than 32 bits hold, so 4294967295 is sent.
    int physicalMemoryMB;
    // A POSIX zone text, whose number is the hours to add to local time to reach UTC; "EST5" is
    // therefore five hours behind.
    const char* zone;
    const char* localTime;
    const char* availMem;
};

class ConfigurationFetcherDeviceTest : public ConfigurationFetcherTest, public testing::WithParamInterface<DeviceCase>
{
protected:
    // The device profile and the calendar clock belong to the process, so without this the next
    // test would run with this case's date and memory.
    void TearDown() override
    {
        SetDeviceProfile(m_SavedProfile);
        ScriptRuntime::ClearCalendarClock();
        ConfigurationFetcherTest::TearDown();
    }
    // Filled when the fixture is constructed, so it holds the profile from before the test's body
    // replaces it.
    const DeviceProfile m_SavedProfile = GetDeviceProfile();
};

// The session's "Local Time" and the request's "availMem" come from the
// device file, so a run on a fixed device file asks the same every time.
TEST_P(ConfigurationFetcherDeviceTest, TheSessionsLocalTimeAndTheRequestsMemoryAreTheDevices)
{
    const DeviceCase& c = GetParam();
    // Declared ahead of the calendar's start and in scope until the test ends, so the zone holds
    // while the session event is being made.
    HostZone zone(c.zone);
    // Starts from a default profile and not from the current one, so that nothing but the case's
    // own values differs between the cases.
    DeviceProfile profile;
    profile.calendarTime = c.calendarTime;
    profile.physicalMemoryMB = c.physicalMemoryMB;
    // Must come before StartPlayerCalendar, which is passed no time and can only take it from the
    // profile.
    SetDeviceProfile(profile);
    std::string error;
    ASSERT_TRUE(StartPlayerCalendar(error)) << error;

    const ZoltJson configuration = MakeZoltConfiguration(
        {{"configurationFetcher", {{"enabled", "yes"}, {"config", {{"serverDomain", m_Server.Host()}}}}},
         {"analytics", {{"enabled", "yes"}, {"flurryKey", "k"}}}});
    ZOLTServiceManager* manager = ZOLTServiceManager::setup(&configuration, nullptr, std::nullopt, nullptr);
    ASSERT_NE(manager, nullptr);
    m_Server.Answer("/configuration/", 200, "{}");
    std::dynamic_pointer_cast<ZOLTConfigurationFetcherImpl>(manager->configurationFetcher())->onResume(ALCRS_NEW_SESSION);
    Drain();

    // Stays empty if the event was never sent, and the size check then stops the test before an
    // element is read.
    std::vector<std::pair<std::string, std::string>> session;
    for (const AnalyticsClientCall& call : GetZoltAnalyticsClient().Calls())
        if (call.kind == AnalyticsClientCall::kLogEvent && call.name == "ZOLT On Session Start")
            session = call.params;
    ASSERT_EQ(session.size(), 2u);
    EXPECT_EQ(session[1], (std::pair<std::string, std::string>{"Local Time", c.localTime}));
    const std::vector<LoopbackHTTPServer::Request> requests = m_Server.RequestsTo("/configuration/");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(QueryValue(requests[0].target, "availMem"), c.availMem);
}

INSTANTIATE_TEST_SUITE_P(
    DeviceFiles, ConfigurationFetcherDeviceTest,
    testing::Values(DeviceCase{"2026-01-05T09:00:00Z", 1024, "UTC0", "Monday : 09", "1073741824"},
                    // Five hours behind: the local evening before.
                    DeviceCase{"2026-01-05T02:30:00Z", 1024, "EST5", "Sunday : 21", "1073741824"},
                    // The week's last day, and a memory past 32 bits held at the largest figure.
                    DeviceCase{"2026-01-10T23:59:59Z", 4096, "UTC0", "Saturday : 23", "4294967295"},
                    DeviceCase{"2024-02-29T00:00:00Z", 3, "UTC0", "Thursday : 00", "3145728"}));

TEST_F(ConfigurationFetcherTest, HelpersReadTheServerFirstThenTheirSection)
{
    m_Server.Answer("/configuration/",
                    200, R"({"shared": "server", "flag": "YES", "one": "1", "text": "t", "adsConfig": {"k": "inner"}})");
    auto fetcher = Make();
    // The first argument is the helper's local section, the one its lookups fall back to.
    // "interstitials" is the type it adds to the fetcher's request.
    ZOLTConfigurationFetcherHelper helper(
        {{"shared", "local"}, {"own", "mine"}, {"list", {"a"}}, {"text", {"x"}}, {"bare", true}}, "interstitials",
        nullptr, fetcher);
    // Looks into the server's "adsConfig" dictionary before the top level. That name is not its
    // type: the type it adds is "rewardedAds", as the next check shows.
    ZOLTConfigurationRVFetcherHelper rewarded({{"k", "local-k"}}, "adsConfig", nullptr, fetcher);
    EXPECT_EQ(fetcher->configurationType(), "interstitials,rewardedAds");
    EXPECT_EQ(helper.getString("shared"), "local") << "no server configuration yet";
    fetcher->onResume(ALCRS_NEW_SESSION);
    Drain();
    EXPECT_EQ(helper.getString("shared"), "server");
    EXPECT_EQ(helper.getString("own"), "mine");
    EXPECT_EQ(helper.getString("missing"), std::nullopt);
    EXPECT_TRUE(helper.getBool("flag", false));
    // The default covers only a key that is missing. Here the server does answer, and "1" is not
    // yes, so the result is false against a default of true.
    EXPECT_FALSE(helper.getBool("one", true)) << "only the text yes is true";
    EXPECT_TRUE(helper.getBool("missing", true));
    EXPECT_TRUE(helper.getBool("bare", false)) << "a JSON boolean stands for itself";
    // The server holds the text "t" under this key and the local section an array. The lookup
    // takes the first value of the right kind, not the first value found.
    EXPECT_EQ(helper.getArray("text"), ZoltJson({"x"})) << "a server text gives way to the local array";
    EXPECT_EQ(helper.getArray("list"), ZoltJson({"a"}));
    EXPECT_EQ(helper.getDictionary("own"), ZoltJson()) << "no local fallback";
    // Found inside "adsConfig", which wins over the local "local-k".
    EXPECT_EQ(rewarded.getString("k"), "inner");
    // "adsConfig" has no such key, so the lookup goes on to the top level of the server's
    // configuration.
    EXPECT_EQ(rewarded.getString("shared"), "server");
}
} // namespace
