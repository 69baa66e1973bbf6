// The named-location service over the recording client: the client starts
// once, on the first configuration with both credentials; later ones only
// switch the service; "sessionStart" is reported loaded once per session;
// a missing connection fails the location at once.
#include "Platform/Application/Reachability.h"
#include "Sdk/Chartboost/ZOLTChartboostImpl.h"
#include "Sdk/LocationsManager/ZOLTLocationsMgrImpl.h"
#include "Sdk/Interstitials/Testing/InterstitialsTestSupport.h"
#include "Sdk/ZoltkitCore/Testing/ZoltkitCoreFixture.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

namespace
{
// Each test gets a service that was given three location names but no credentials, so the client
// is not started until Configure supplies them. Reports are recorded as text under the name cb,
// such as "loaded cb levelEnd".
class ChartboostTest : public ZoltkitCoreTest
{
protected:
    void SetUp() override
    {
        ZoltkitCoreTest::SetUp();
        m_Impl = std::make_shared<ZOLTChartboostImpl>();
        m_Impl->initWithDelegate(m_Reports, {{"chartboostLocations", "sessionStart, postLevel,levelEnd"}}, {}, nullptr,
                                 m_Fetcher);
        m_Reports->Name(m_Impl.get(), "cb");
    }
    void TearDown() override
    {
        // The service goes first, while the base fixture is still set up.
        m_Impl.reset();
        ZoltkitCoreTest::TearDown();
    }

    void Configure(ZoltJson values)
    {
        // Replaces the whole set of values, so a key left out is not carried over from the
        // previous call. Drain then lets pending work run before the test looks.
        m_Fetcher->values = std::move(values);
        m_Impl->onConfigurationFetched(true);
        Drain();
    }
    void Credentials() { Configure({{"chartboostId", "cb-app"}, {"chartboostSignature", "cb-signature"}}); }
    AdNetworkClient& Client() { return GetZoltAdNetworkClient("chartboost"); }

    std::shared_ptr<RecordingLocationReports> m_Reports = std::make_shared<RecordingLocationReports>();
    std::shared_ptr<SettableConfigurationFetcher> m_Fetcher = std::make_shared<SettableConfigurationFetcher>();
    std::shared_ptr<ZOLTChartboostImpl> m_Impl;
};

TEST_F(ChartboostTest, StartsOnceOnTheFirstConfigurationWithCredentials)
{
    // One credential of two is not enough: no start, no caching, and the location list reads as
    // empty.
    Configure({{"chartboostId", "cb-app"}});
    EXPECT_FALSE(m_Impl->initialized());
    EXPECT_FALSE(m_Impl->cacheAd("sessionStart"));
    EXPECT_TRUE(m_Impl->chartboostLocations().empty());

    Credentials();
    EXPECT_TRUE(m_Impl->initialized());
    EXPECT_TRUE(m_Impl->enabled());
    EXPECT_EQ(Client().CallsOf("start"), std::vector<std::string>{"cb-app"});
    EXPECT_EQ(m_Impl->chartboostLocations(), (std::vector<std::string>{"sessionStart", " postLevel", "levelEnd"}));

    // An empty id counts as missing. Caching is refused, yet initialized stays true.
    Configure({{"chartboostId", ""}, {"chartboostSignature", "s"}});
    EXPECT_FALSE(m_Impl->enabled()) << "switched off";
    EXPECT_TRUE(m_Impl->initialized()) << "the client keeps running";
    EXPECT_FALSE(m_Impl->cacheAd("sessionStart"));

    // Both credentials are back, so the service is on again, but the second id starts nothing and
    // the new list "x" is ignored: the three names from the first start stay.
    Configure({{"chartboostId", "other"}, {"chartboostSignature", "other"}, {"chartboostLocations", "x"}});
    EXPECT_TRUE(m_Impl->enabled());
    EXPECT_EQ(Client().CallsOf("start").size(), 1u) << "credentials in use do not change";
    EXPECT_EQ(m_Impl->chartboostLocations().size(), 3u);
    EXPECT_EQ(m_Log->CountContaining("cb-signature"), 0u);
}

TEST_F(ChartboostTest, OnlyTheExactNoSwitchesInterstitialsOff)
{
    const std::pair<const char*, bool> cases[] = {{"no", false}, {"NO", true}, {"No", true}, {"yes", true}, {"", true}};
    for (const auto& [value, on] : cases)
    {
        // One service is configured five times, so the switch has to follow each new
        // configuration: "no" turns it off and "NO", next in the list, turns it on again.
        Configure({{"chartboostId", "a"}, {"chartboostSignature", "b"}, {"chartboostEnableInterstitial", value}});
        EXPECT_EQ(m_Impl->enabledInterstitial(), on) << value;
    }
}

TEST_F(ChartboostTest, LocationNamesMatchExactly)
{
    Credentials();
    EXPECT_TRUE(m_Impl->isLocationConfigured("sessionStart"));
    // Splitting happens at the commas alone, so the second name is " postLevel" with its blank;
    // the last check shows that case counts too.
    EXPECT_FALSE(m_Impl->isLocationConfigured("postLevel")) << "the blank after the comma stays";
    EXPECT_TRUE(m_Impl->isLocationConfigured(" postLevel"));
    EXPECT_FALSE(m_Impl->isLocationConfigured("sessionstart"));
}

TEST_F(ChartboostTest, SessionStartIsReportedOncePerSession)
{
    Credentials();
    ASSERT_TRUE(m_Impl->cacheAd("sessionStart"));
    Drain();
    RunTurns(1);
    // Take also empties the record, so each expectation sees only what came since the one before.
    EXPECT_EQ(m_Reports->Take(), std::vector<std::string>{"loaded cb sessionStart"});
    ASSERT_TRUE(m_Impl->cacheAd("sessionStart"));
    Drain();
    EXPECT_TRUE(m_Reports->Take().empty());
    EXPECT_EQ(m_Log->CountContaining("ZOLTChartboostImpl cacheAd sessionStart - not reporting since it was allready "
                                     "reported for this session"),
              1u);
    // By these checks 1 leaves the session as it is, while 2 and 3 each allow a new report, which
    // comes without Drain because the ad is already cached.
    m_Impl->onResume(1);
    EXPECT_TRUE(m_Reports->Take().empty()) << "a plain resume keeps the session";
    m_Impl->onResume(2);
    EXPECT_EQ(m_Reports->Take(), std::vector<std::string>{"loaded cb sessionStart"}) << "cached already: at once";
    m_Impl->onResume(3);
    EXPECT_EQ(m_Reports->Take(), std::vector<std::string>{"loaded cb sessionStart"});

    ASSERT_TRUE(m_Impl->cacheAd("levelEnd"));
    Drain();
    RunTurns(1);
    ASSERT_TRUE(m_Impl->cacheAd("levelEnd"));
    Drain();
    EXPECT_EQ(m_Reports->Take(), (std::vector<std::string>{"loaded cb levelEnd", "loaded cb levelEnd"}))
        << "other locations every time";
}

TEST_F(ChartboostTest, ShowsOnlyACachedLocation)
{
    Credentials();
    Client().SetDisplayReports({"didDisplayInterstitial", "didClickInterstitial", "didDismissInterstitial",
                                "didCloseInterstitial"});
    EXPECT_FALSE(m_Impl->show("levelEnd")) << "configured, not cached";
    m_Impl->cacheAd("levelEnd");
    Drain();
    RunTurns(1);
    m_Reports->Take();
    EXPECT_TRUE(m_Impl->isLocationReady("levelEnd"));
    ASSERT_TRUE(m_Impl->show("levelEnd"));
    Drain();
    RunTurns(5);
    EXPECT_EQ(Client().CallsOf("show"), std::vector<std::string>{"levelEnd"});
    // Four client reports become two: display gives shown, dismissal and close together give one
    // closed, and the click is not passed on.
    EXPECT_EQ(m_Reports->Take(), (std::vector<std::string>{"shown cb levelEnd", "closed cb levelEnd"}));
}

TEST_F(ChartboostTest, FailuresAndMissingConnection)
{
    Credentials();
    Client().SetLoadOutcome({1, true, 5, {}});
    m_Impl->cacheAd("levelEnd");
    Drain();
    RunTurns(1);
    EXPECT_EQ(m_Reports->Take(), std::vector<std::string>{"failed cb levelEnd"}) << "the code is logged only";

    SetReachabilityFlags(ReachabilityFlagsFor(NotReachable));
    // Here the failure is reported within the call itself, before Drain, and the load count stays
    // at 1 from the first attempt: no second request reached the client.
    EXPECT_FALSE(m_Impl->cacheAd("levelEnd"));
    EXPECT_EQ(m_Reports->Take(), std::vector<std::string>{"failed cb levelEnd"});
    Drain();
    EXPECT_EQ(Client().CallsOf("load").size(), 1u);
}

TEST_F(ChartboostTest, ReportsAfterTheServiceWentAwayAreDropped)
{
    Credentials();
    m_Impl->cacheAd("levelEnd");
    Drain();
    // Destroyed after the load was asked for; the turns that follow give the client time to
    // answer, and nothing may be reported.
    m_Impl.reset();
    RunTurns(2);
    EXPECT_TRUE(m_Reports->Take().empty());
}
// Records what the locations manager tells the game, with "-" where no location is given; the
// error is left out.
struct RecordingGame : ZOLTLocationsMgrDelegate
{
    std::vector<std::string> reports;
    void onLocationLoaded(const std::optional<std::string>& l) override { reports.push_back("loaded " + l.value_or("-")); }
    void onLocationFailed(const std::optional<std::string>& l, const std::optional<ZoltkitError>&) override
    {
        reports.push_back("failed " + l.value_or("-"));
    }
    void onShown(const std::optional<std::string>& l) override { reports.push_back("shown " + l.value_or("-")); }
    void onClosed(const std::optional<std::string>& l) override { reports.push_back("closed " + l.value_or("-")); }
    void onConfigurationLoaded() override {}
};

TEST_F(ChartboostTest, TheLocationsManagerLoadsTheNewListAndShowsThroughIt)
{
    auto game = std::make_shared<RecordingGame>();
    auto manager = std::make_shared<ZOLTLocationsMgrImpl>(game, ZoltJson::object());
    // Replaces the fixture's service with one that reports to the manager. It is handed over
    // before the configuration arrives, because the test tells only the manager of the fetch and
    // expects the list to load from that.
    m_Impl = std::make_shared<ZOLTChartboostImpl>();
    m_Impl->initWithDelegate(manager, {{"chartboostLocations", "sessionStart,levelEnd"}}, {}, nullptr, m_Fetcher);
    manager->setChartboost(m_Impl);
    Client().SetDisplayReports({"didDisplayInterstitial", "didDismissInterstitial"});

    m_Fetcher->values = {{"chartboostId", "cb-app"}, {"chartboostSignature", "cb-signature"}};
    manager->onConfigurationFetched(true);
    Drain();
    RunTurns(2);
    EXPECT_EQ(Client().CallsOf("load"), (std::vector<std::string>{"sessionStart", "levelEnd"}))
        << "the first configuration's list, loaded once it is in place";
    EXPECT_EQ(game->reports, (std::vector<std::string>{"loaded sessionStart", "loaded levelEnd"}));
    EXPECT_EQ(manager->show("sessionStart"), 0);
    Drain();
    RunTurns(3);
    EXPECT_EQ(game->reports.back(), "closed sessionStart");
    // The close asks for the next one at once; it loads but is not reported again this session.
    RunTurns(2);
    // Two loads came from the list and the third from the close. The third brings no loaded report
    // for sessionStart, so closed stays last.
    EXPECT_EQ(Client().CallsOf("load").size(), 3u);
    EXPECT_EQ(game->reports.back(), "closed sessionStart");
}
} // namespace
