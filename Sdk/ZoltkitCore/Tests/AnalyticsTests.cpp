// The analytics service over the recording client: the session start, drops
// while closed, the parameter checks and their warnings.
#include "Sdk/Vendors/AnalyticsClient.h"
#include "Sdk/Vendors/Testing/RecordedCallsMark.h"
#include "Sdk/ZoltkitCore/Testing/ZoltTestServer.h"
#include "Sdk/ZoltkitCore/Testing/ZoltkitCoreFixture.h"
#include "Sdk/ZoltkitCore/ZOLTAnalyticsImpl.h"
#include "Sdk/ZoltkitCore/ZOLTAppLifeCycleMgr.h"
#include "Sdk/ZoltkitCore/ZOLTConfigurationFetcherImpl.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

namespace
{
// The services read their server values through a real fetcher, which
// fetches from a loopback configuration server.
class AnalyticsTest : public ZoltkitCoreTest
{
protected:
    void SetUp() override
    {
        ZoltkitCoreTest::SetUp();
        m_LifeCycle = std::make_shared<ZOLTAppLifeCycleMgr>(nullptr, GetZoltTaskRunner());
        NewFetcher();
    }

    // A fetcher without any configuration yet.
    void NewFetcher()
    {
        m_Fetcher = std::make_shared<ZOLTConfigurationFetcherImpl>("en", "apple", "", "", "landscape",
                                                                   ZoltJson{{"serverDomain", m_Server.Host()}},
                                                                   GetZoltTaskRunner());
        m_Fetcher->initWithParams(*m_LifeCycle);
    }

    std::shared_ptr<ZOLTAnalyticsImpl> Make(std::optional<std::string> key, std::optional<std::string> crash = std::nullopt)
    {
        return std::make_shared<ZOLTAnalyticsImpl>(key, crash, GetZoltAnalyticsClient(), GetZoltTaskRunner(), m_Fetcher);
    }

    // A new session whose fetch, run at the next Drain, the server answers
    // with this configuration.
    void Deliver(const ZoltJson& configuration)
    {
        m_Server.Answer("/configuration/", 200, configuration.dump());
        m_Fetcher->onResume(ALCRS_NEW_SESSION);
    }

    std::vector<AnalyticsClientCall> Calls() const { return m_AnalyticsCalls.Calls(); }

    std::vector<AnalyticsClientCall> CallsOf(AnalyticsClientCall::Kind kind) const
    {
        std::vector<AnalyticsClientCall> found;
        for (const AnalyticsClientCall& call : Calls())
            if (call.kind == kind)
                found.push_back(call);
        return found;
    }

    RecordedCallsMark<AnalyticsClient> m_AnalyticsCalls{&GetZoltAnalyticsClient};
    ZoltTestServer m_Server;
    std::shared_ptr<ZOLTAppLifeCycleMgr> m_LifeCycle;
    std::shared_ptr<ZOLTConfigurationFetcherImpl> m_Fetcher;
};

TEST_F(AnalyticsTest, TheSessionStartsInItsOrderAndOnlyNoTurnsCrashReportsOff)
{
    struct Case
    {
        std::optional<std::string> crash;
        bool reports;
    };
    for (const Case& c : {Case{std::nullopt, true}, Case{"No", true}, Case{"yes", true}, Case{"no", false}})
    {
        m_AnalyticsCalls.Mark();
        auto analytics = Make("key-1", c.crash);
        const std::vector<AnalyticsClientCall> calls = Calls();
        ASSERT_EQ(calls.size(), 5u);
        EXPECT_EQ(calls[0].kind, AnalyticsClientCall::kSetCrashReporting);
        EXPECT_EQ(calls[0].flag, c.reports) << c.crash.value_or("(none)");
        EXPECT_EQ(calls[1].kind, AnalyticsClientCall::kSetSessionReportsOnClose);
        EXPECT_FALSE(calls[1].flag);
        EXPECT_EQ(calls[2].kind, AnalyticsClientCall::kStartSession);
        EXPECT_EQ(calls[2].name, "key-1");
        EXPECT_EQ(calls[3].kind, AnalyticsClientCall::kSetEventLogging);
        EXPECT_EQ(calls[4].kind, AnalyticsClientCall::kSetDebugLog);
        EXPECT_TRUE(analytics->isInit());
        EXPECT_TRUE(analytics->isEnabled());
    }
    EXPECT_EQ(m_Log->CountOccurrences("key-1"), 0u) << "the key is never logged";
}

TEST_F(AnalyticsTest, WithoutAKeyEventsAreDroppedUntilTheServerGivesOne)
{
    for (std::optional<std::string> key : {std::optional<std::string>(), std::optional<std::string>("")})
    {
        m_AnalyticsCalls.Mark();
        NewFetcher();
        auto analytics = Make(key);
        analytics->logEvent("Dropped", std::nullopt, false);
        analytics->endTimedEvent("Dropped", std::nullopt);
        Drain();
        EXPECT_TRUE(Calls().empty());
        EXPECT_FALSE(analytics->isInit());

        Deliver({{"flurryKey", "server-key"}});
        Drain();
        EXPECT_EQ(CallsOf(AnalyticsClientCall::kStartSession).size(), 1u);
        analytics->logEvent("Kept", std::nullopt, true);
        Drain();
        ASSERT_EQ(CallsOf(AnalyticsClientCall::kLogEvent).size(), 1u);
        EXPECT_EQ(CallsOf(AnalyticsClientCall::kLogEvent)[0].name, "Kept");
        EXPECT_TRUE(CallsOf(AnalyticsClientCall::kLogEvent)[0].flag);
    }
}

TEST_F(AnalyticsTest, TheSameServerKeyDoesNotRestartAndAnEmptyOneCloses)
{
    auto analytics = Make("key-1");
    Deliver({{"flurryKey", "key-1"}});
    Drain();
    EXPECT_EQ(CallsOf(AnalyticsClientCall::kStartSession).size(), 1u);
    Deliver({{"flurryKey", ""}});
    Drain();
    EXPECT_FALSE(analytics->isEnabled());
    analytics->logEvent("Dropped", std::nullopt, false);
    Drain();
    EXPECT_TRUE(CallsOf(AnalyticsClientCall::kLogEvent).empty());
}

TEST_F(AnalyticsTest, EventsKeepTheirOrderAndLogTheirLines)
{
    auto analytics = Make("key-1");
    analytics->logEvent("Level Start", ZoltJson{{"level", "3"}, {"mode", "easy"}}, false);
    analytics->logEvent("Plain", std::nullopt, true);
    analytics->endTimedEvent("Level Start", ZoltJson{{"result", "won"}});
    analytics->logEvent("Secretive", ZoltJson{{"authToken", "abc"}}, false);
    Drain();
    const std::vector<AnalyticsClientCall> logged = CallsOf(AnalyticsClientCall::kLogEvent);
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_EQ(logged[0].name, "Level Start");
    EXPECT_EQ(logged[0].params, (std::vector<std::pair<std::string, std::string>>{{"level", "3"}, {"mode", "easy"}}));
    EXPECT_FALSE(logged[1].hasParams);
    EXPECT_EQ(m_Log->CountContaining("ZOLTAnalyticsImpl logEvent: Level Start, level: 3, mode: easy, timed: NO\n"), 1u);
    EXPECT_EQ(m_Log->CountContaining("ZOLTAnalyticsImpl logEvent: Plain, timed: YES\n"), 1u);
    EXPECT_EQ(m_Log->CountContaining("ZOLTAnalyticsImpl endTimedEvent: Level Start, result: won\n"), 1u);
    EXPECT_EQ(m_Log->CountContaining("ZOLTAnalyticsImpl logEvent: Secretive, authToken: <masked>, timed: NO\n"), 1u);
    EXPECT_EQ(CallsOf(AnalyticsClientCall::kLogEvent)[2].params[0].second, "abc") << "the client gets the value";
}

TEST_F(AnalyticsTest, ParameterChecksWarnAndTheEventGoesOutRegardless)
{
    struct Case
    {
        ZoltJson params;
        std::vector<std::string> warnings;
    };
    ZoltJson eleven = ZoltJson::object();
    for (int i = 0; i < 11; ++i)
        eleven["p" + std::to_string(i)] = "v";
    const std::string longName(300, 'n'), longValue(300, 'v');
    const Case cases[] = {
        {eleven, {"number of parameters (11) exceeds the maximum allowed (10)"}},
        {{{"Name-with_all. 09", "ok value"}}, {}},
        {{{"bad#name", "v"}}, {"The parameter name: bad#name contain invalid character"}},
        {{{"name", ""}}, {"The parameter value:  contain invalid caracter"}},
        {{{longName, longValue}}, {"At least one parameter's length (300) exceeds the maximum allowed (256)"}},
        {{{"n", longValue}}, {"At least one value's length (300) exceeds the maximum allowed (256)"}},
        {{{"count", 7}}, {}},
        {{{"caf\xc3\xa9", "v"}}, {"The parameter name: caf\xc3\xa9 contain invalid character"}},
    };
    auto analytics = Make("key-1");
    for (const Case& c : cases)
    {
        m_Log->Clear();
        m_AnalyticsCalls.Mark();
        analytics->logEvent("E", c.params, false);
        Drain();
        ASSERT_EQ(CallsOf(AnalyticsClientCall::kLogEvent).size(), 1u) << c.params.dump();
        EXPECT_EQ(CallsOf(AnalyticsClientCall::kLogEvent)[0].params.size(), c.params.size());
        std::vector<std::string> lines = m_Log->Lines();
        lines.pop_back(); // the event's own line
        std::vector<std::string> expected;
        for (const std::string& warning : c.warnings)
            expected.push_back(warning + "\n");
        EXPECT_EQ(lines, expected) << c.params.dump();
    }
    EXPECT_EQ(ZoltUtf16Length("\xf0\x9f\x98\x80\xc3\xa9"), 3u);
}

TEST_F(AnalyticsTest, QueuedEventsOutliveTheServiceThatQueuedThem)
{
    auto analytics = Make("key-1");
    analytics->logEvent("Late", std::nullopt, false);
    Deliver({{"flurryKey", "key-2"}});
    analytics.reset();
    Drain();
    ASSERT_EQ(CallsOf(AnalyticsClientCall::kLogEvent).size(), 1u);
    EXPECT_EQ(CallsOf(AnalyticsClientCall::kStartSession).size(), 1u) << "the restart of a gone service is dropped";
}
} // namespace
