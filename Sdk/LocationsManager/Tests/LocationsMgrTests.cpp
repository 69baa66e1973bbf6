// The locations manager over recording services: what show answers for each
// routing case, the one-visible-location rule, the reports it relays and
// drops, and the loads it asks for after configurations, closes and
// failures, on the player's clock; and the location-profile client.
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/RunLoop.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Sdk/LocationsManager/ZOLTLocationMgrServer.h"
#include "Sdk/LocationsManager/ZOLTLocationsMgrImpl.h"
#include "Sdk/ZoltkitCore/Testing/ZoltTestServer.h"
#include "Sdk/ZoltkitCore/Testing/ZoltkitCoreFixture.h"
#include "Sdk/ZoltkitCore/ZOLTServiceManager.h"
#include "Sdk/ZoltkitCore/ZoltServiceClasses.h"
#include "Sdk/ZoltkitCore/ZoltkitErrors.h"

#include <fstream>
#include <set>

namespace
{
// Flattens each report into one string, so a test can compare content and order in a single
// expectation. A missing location is written as "-".
struct RecordingGame : ZOLTLocationsMgrDelegate
{
    std::vector<std::string> reports;
    void onLocationLoaded(const std::optional<std::string>& l) override { reports.push_back("loaded " + l.value_or("-")); }
    void onLocationFailed(const std::optional<std::string>& l, const std::optional<ZoltkitError>& e) override
    {
        // The code is added only when an error came along: "failed moreApps" without one, "failed
        // interstitial" and the number with one.
        reports.push_back("failed " + l.value_or("-") + (e ? " " + std::to_string(e->code) : ""));
    }
    void onShown(const std::optional<std::string>& l) override { reports.push_back("shown " + l.value_or("-")); }
    void onClosed(const std::optional<std::string>& l) override { reports.push_back("closed " + l.value_or("-")); }
    void onConfigurationLoaded() override { reports.push_back("configuration"); }
};

// Being configured and being ready are separate here: initLocations fills the first, while a test
// sets the second by hand.
struct FakeShelf : ZOLTAppShelfService
{
    std::set<std::string> configured, ready;
    std::vector<std::string> shown;
    int configurations = 0;
    void setLanguage(const std::string&) override {}
    void initLocations(const ZoltJson& locations) override
    {
        // Only the keys count, so {"moreApps": "more"} configures "moreApps". Names add up over
        // repeated calls.
        for (auto it = locations.begin(); it != locations.end(); ++it)
            configured.insert(it.key());
    }
    void show(const std::string& l) override { shown.push_back(l); }
    void close() override {}
    bool isLocationReady(const std::string& l) override { return ready.count(l) != 0; }
    bool isLocationConfigured(const std::string& l) override { return configured.count(l) != 0; }
    ZoltkitError getZOLTLastError() override { return ZoltkitErrors::ZOLT_NO_ERROR(); }
    std::optional<std::string> getHouseAdsConfiguration() override { return std::nullopt; }
    void onConfigurationFetched(bool) override { ++configurations; }
};

// Ignores the location name it is given: one ready flag and one set of counters stand for the
// whole waterfall. Clearing acceptCache makes it decline load requests, though they are still
// counted.
struct FakeInterstitial : ZOLTInterstitial
{
    bool ready = false, acceptCache = true;
    int shows = 0, caches = 0, configurations = 0;
    bool isLocationReady(const std::string&) override { return ready; }
    void show(const std::string&) override { ++shows; }
    bool cacheAd(const std::string&) override
    {
        ++caches;
        return acceptCache;
    }
    void onConfigurationFetched(bool) override { ++configurations; }
};

// Serves exactly the names in its list, and records load requests in the order they arrive.
struct FakeChartboost : ZOLTChartboost
{
    std::vector<std::string> list;
    std::vector<std::string> afterConfiguration; // the list once a configuration arrived
    std::set<std::string> ready;
    bool acceptShow = true;
    std::vector<std::string> cached;
    bool isLocationConfigured(const std::string& l) override
    {
        return std::find(list.begin(), list.end(), l) != list.end();
    }
    bool isLocationReady(const std::string& l) override { return ready.count(l) != 0; }
    // Can refuse even a ready location, which is the case behind "chartboost declines".
    bool show(const std::string&) override { return acceptShow; }
    bool cacheAd(const std::string& l) override
    {
        cached.push_back(l);
        return true;
    }
    std::vector<std::string> chartboostLocations() override { return list; }
    void onConfigurationFetched(bool) override
    {
        // Swapping the list during the call shows whether the manager read the old list before
        // passing the configuration on. An empty replacement keeps the list as it is.
        if (!afterConfiguration.empty())
            list = afterConfiguration;
    }
};

class LocationsMgrTest : public ZoltkitCoreTest
{
protected:
    void SetUp() override
    {
        ZoltkitCoreTest::SetUp();
        m_Manager = std::make_shared<ZOLTLocationsMgrImpl>(m_Game, ZoltJson::object());
    }

    void TearDown() override
    {
        // The manager goes first, while what the base fixture set up is still there.
        m_Manager.reset();
        ZoltkitCoreTest::TearDown();
    }

    void WireAll()
    {
        // The shelf must be set before initLocations, because a table given while there is no
        // shelf is lost.
        m_Manager->setAppshelf(m_Shelf);
        m_Manager->initLocations({{"moreApps", "more"}, {"preLevel", "pre"}});
        m_Manager->setInterstitial(m_Interstitial);
        m_Manager->setChartboost(m_Chartboost);
        // None of these names is in the shelf's table, so each location has one possible server.
        m_Chartboost->list = {"sessionStart", "postLevel"};
    }

    // The clock moves on and the main thread runs what became due.
    static void PassSeconds(double seconds)
    {
        // The clock jumps once and the loop then runs several turns, so that work posted to the
        // main queue by a timer also gets done within this call.
        AdvanceSeconds(seconds);
        for (int turn = 0; turn < 3; ++turn)
        {
            GetMainRunLoop().RunOneTurn();
            Drain();
        }
    }

    std::shared_ptr<RecordingGame> m_Game = std::make_shared<RecordingGame>();
    std::shared_ptr<FakeShelf> m_Shelf = std::make_shared<FakeShelf>();
    std::shared_ptr<FakeInterstitial> m_Interstitial = std::make_shared<FakeInterstitial>();
    std::shared_ptr<FakeChartboost> m_Chartboost = std::make_shared<FakeChartboost>();
    std::shared_ptr<ZOLTLocationsMgrImpl> m_Manager;
};

// One row of the table. The ready flag applies to all three services at once, so a row's location
// decides which of them matters.
struct RoutingCase
{
    const char* name;
    const char* location;
    bool withInterstitial;
    bool ready;
    bool chartboostShows;
    // 0 when the location was shown, 1 when a service has it but can't show it now, 2 when no
    // service has it.
    int result;
    const char* logLine; // null: nothing logged
};

TEST_F(LocationsMgrTest, ShowAnswersByTheRoutingTable)
{
    // The last rows pin the less obvious answers: a Chartboost refusal after a ready answer gives
    // 1 with no log line, and "Interstitial" with a capital letter matches no service, so it gives
    // 2.
    const RoutingCase cases[] = {
        {"waterfall missing", "interstitial", false, true, true, 2, "interstitial location not configured"},
        {"waterfall not ready", "interstitial", true, false, true, 1, "interstitial location not ready"},
        {"waterfall ready", "interstitial", true, true, true, 0, nullptr},
        {"shelf not ready", "moreApps", true, false, true, 1, "appshelf location moreApps not ready"},
        {"shelf ready", "moreApps", true, true, true, 0, nullptr},
        {"chartboost not ready", "postLevel", true, false, true, 1, "chartboost location postLevel not ready"},
        {"chartboost ready", "postLevel", true, true, true, 0, nullptr},
        {"chartboost declines", "postLevel", true, true, false, 1, nullptr},
        {"nobody serves it", "replayLevel", true, true, true, 2, nullptr},
        {"case matters", "Interstitial", true, true, true, 2, nullptr},
    };
    for (const RoutingCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Everything is made anew for each row. A row that answers 0 leaves its manager with a
        // visible location, and the next show on that manager would answer 1 whatever its routing.
        m_Shelf = std::make_shared<FakeShelf>();
        m_Interstitial = std::make_shared<FakeInterstitial>();
        m_Chartboost = std::make_shared<FakeChartboost>();
        m_Manager = std::make_shared<ZOLTLocationsMgrImpl>(m_Game, ZoltJson::object());
        WireAll();
        // Takes back the service that WireAll has just set.
        if (!c.withInterstitial)
            m_Manager->setInterstitial(nullptr);
        m_Interstitial->ready = c.ready;
        if (c.ready)
            m_Shelf->ready = {"moreApps"}, m_Chartboost->ready = {"postLevel"};
        m_Chartboost->acceptShow = c.chartboostShows;
        // Drops whatever the wiring logged, since the log is compared as a whole below.
        m_Log->Clear();

        EXPECT_EQ(m_Manager->show(c.location), c.result);
        // Only a successful show may raise the flag; a refusal must leave the way free for the
        // next one.
        EXPECT_EQ(m_Manager->isLocationVisible(), c.result == 0);
        if (c.logLine)
            EXPECT_EQ(m_Log->Lines(), std::vector<std::string>{std::string(c.logLine) + "\n"});
        else
            EXPECT_TRUE(m_Log->Empty()) << m_Log->Text();
    }
}

TEST_F(LocationsMgrTest, OneLocationIsVisibleUntilAnyCloseReport)
{
    WireAll();
    m_Interstitial->ready = true;
    m_Shelf->ready = {"moreApps"};
    ASSERT_EQ(m_Manager->show("interstitial"), 0);
    EXPECT_EQ(m_Interstitial->shows, 1);

    m_Log->Clear();
    EXPECT_EQ(m_Manager->show("moreApps"), 1);
    EXPECT_EQ(m_Manager->show("replayLevel"), 1) << "blocked before routing, even for names nobody serves";
    EXPECT_EQ(m_Log->CountContaining("A location already open (visible) !!"), 2u);
    EXPECT_TRUE(m_Shelf->shown.empty());

    // The location is passed to the game as it came, even a name that is not the one on display.
    m_Manager->onShown(m_Interstitial.get(), std::string("whatever"));
    EXPECT_TRUE(m_Manager->isLocationVisible()) << "a shown report leaves the flag alone";

    // The shelf's page reports its close with no reporter.
    m_Manager->onClosed(nullptr, std::string("moreApps"));
    EXPECT_FALSE(m_Manager->isLocationVisible());
    EXPECT_EQ(m_Manager->show("moreApps"), 0);
    // Holds one entry although moreApps was asked for twice: the blocked attempt never reached the
    // shelf.
    EXPECT_EQ(m_Shelf->shown, std::vector<std::string>{"moreApps"});
    EXPECT_EQ(m_Game->reports, (std::vector<std::string>{"shown whatever", "closed moreApps"}));
}

TEST_F(LocationsMgrTest, AServiceSetLaterJoinsTheRouting)
{
    m_Manager->initLocations({{"moreApps", "more"}});
    EXPECT_EQ(m_Manager->show("moreApps"), 2) << "no shelf yet: the table goes nowhere";
    EXPECT_EQ(m_Manager->show("interstitial"), 2);

    m_Manager->setAppshelf(m_Shelf);
    // Given a second time because the first table was dropped; without this the show below would
    // still answer 2.
    m_Manager->initLocations({{"moreApps", "more"}});
    m_Manager->setInterstitial(m_Interstitial);
    m_Shelf->ready = {"moreApps"};
    EXPECT_EQ(m_Manager->show("moreApps"), 0);
    // Needed for the next line to mean anything: with moreApps still open, show would answer 1 for
    // being blocked, the same number as for a waterfall that isn't ready.
    m_Manager->onClosed(nullptr, std::string("moreApps"));
    EXPECT_EQ(m_Manager->show("interstitial"), 1);
}

TEST_F(LocationsMgrTest, ReportsFromUnknownServicesAreDroppedAndFailuresRenamedOrRetried)
{
    WireAll();
    // Has the right type but was never set on the manager, so it shows that a reporter is
    // recognised by identity and not by type.
    FakeInterstitial stranger;
    m_Manager->onLocationLoaded(&stranger, std::string("moreApps"));
    m_Manager->onLocationLoaded(nullptr, std::string("moreApps"));
    m_Manager->onLocationLoaded(m_Shelf.get(), std::string("moreApps"));
    m_Manager->onLocationLoaded(m_Chartboost.get(), std::string("postLevel"));
    // A waterfall failure reaches the game as "interstitial", whatever location it named, and
    // keeps its error code.
    m_Manager->onLocationFailed(m_Interstitial.get(), std::string("preLevel"),
                                ZoltkitErrors::ZOLT_APPSHELF_UKNOWN_ERROR());
    // Without a location there is nothing to tell the game, so this one ends as a log line.
    m_Manager->onLocationFailed(m_Chartboost.get(), std::nullopt, std::nullopt);
    m_Manager->onLocationFailed(m_Shelf.get(), std::string("moreApps"), std::nullopt);

    const std::string unknown = std::to_string(ZoltkitErrors::ZOLT_APPSHELF_UKNOWN_ERROR().code);
    // Seven reports went in and four come out: the stranger's, the one with no reporter and the
    // one with no location are missing.
    EXPECT_EQ(m_Game->reports, (std::vector<std::string>{"loaded moreApps", "loaded postLevel",
                                                         "failed interstitial " + unknown, "failed moreApps"}));
    EXPECT_EQ(m_Log->CountContaining("location failed: null location"), 1u);
}

// Counts from the failure at second 0: the first load comes at 60, and since each is declined,
// others follow at 120, 180 and 240. The load at 300 is accepted, and by 420 no further one has
// come.
TEST_F(LocationsMgrTest, AWaterfallFailureRetriesAfterAMinuteAndADecliningWaterfallEveryMinute)
{
    WireAll();
    m_Interstitial->acceptCache = false;
    m_Manager->onLocationFailed(m_Interstitial.get(), std::string("interstitial"), std::nullopt);
    PassSeconds(59);
    EXPECT_EQ(m_Interstitial->caches, 0);
    PassSeconds(1);
    EXPECT_EQ(m_Interstitial->caches, 1);
    for (int minute = 2; minute <= 4; ++minute)
    {
        // The half-minute stop proves that the retry waits the full minute: at second 90 the count
        // is still 1, at 120 it is 2.
        PassSeconds(30);
        EXPECT_EQ(m_Interstitial->caches, minute - 1);
        PassSeconds(30);
        EXPECT_EQ(m_Interstitial->caches, minute);
    }
    m_Interstitial->acceptCache = true;
    PassSeconds(60);
    PassSeconds(120);
    EXPECT_EQ(m_Interstitial->caches, 5) << "an accepted request schedules nothing";
}

TEST_F(LocationsMgrTest, ClosesLoadAgainAtOnceAndChartboostFailuresAfterAMinute)
{
    WireAll();
    // Neither close waits on the clock, but the two take different paths: the Chartboost load has
    // happened when onClosed returns, the waterfall's needs the queue to be drained.
    m_Manager->onClosed(m_Interstitial.get(), std::string("interstitial"));
    m_Manager->onClosed(m_Chartboost.get(), std::string("postLevel"));
    EXPECT_EQ(m_Chartboost->cached, std::vector<std::string>{"postLevel"}) << "a zero delay loads on the spot";
    Drain();
    EXPECT_EQ(m_Interstitial->caches, 1) << "through the main queue";

    m_Manager->onLocationFailed(m_Chartboost.get(), std::string("sessionStart"), std::nullopt);
    EXPECT_EQ(m_Log->CountContaining("cacheChartboost location  sessionStart delay 60"), 1u);
    // Stops half a second short of the logged delay, so 59.5 seconds must load nothing and the
    // remaining 0.5 must complete the 60.
    PassSeconds(59.5);
    EXPECT_EQ(m_Chartboost->cached.size(), 1u);
    PassSeconds(0.5);
    EXPECT_EQ(m_Chartboost->cached, (std::vector<std::string>{"postLevel", "sessionStart"}));
}

TEST_F(LocationsMgrTest, AConfigurationFailsTheOldChartboostListThenLoadsTheNewOne)
{
    WireAll();
    // Keeps both old names and adds preLevel, so the old and new lists can be told apart in the
    // reports and the loads.
    m_Chartboost->afterConfiguration = {"preLevel", "sessionStart", "postLevel"};
    m_Manager->onConfigurationFetched(true);
    // Both old locations are failed although the new list has them too, and preLevel, which is
    // only in the new list, is not.
    EXPECT_EQ(m_Game->reports, (std::vector<std::string>{"failed sessionStart", "failed postLevel"}));
    EXPECT_TRUE(m_Chartboost->cached.empty()) << "the loads wait for the main queue";
    EXPECT_EQ(m_Interstitial->configurations, 1);
    EXPECT_EQ(m_Shelf->configurations, 1);
    Drain();
    // Every name of the new list is loaded, in list order, including the two just reported as
    // failed.
    EXPECT_EQ(m_Chartboost->cached, m_Chartboost->afterConfiguration);
    EXPECT_EQ(m_Interstitial->caches, 1);
}

TEST_F(LocationsMgrTest, TheServiceManagerMakesItAndTheShelfJoins)
{
    std::shared_ptr<FakeShelf> shelf = m_Shelf;
    // Static because the maker registered below captures nothing and could not reach an ordinary
    // local variable.
    static std::shared_ptr<FakeShelf> made;
    made = shelf;
    RegisterLocationsManagerServiceClasses();
    RegisterZoltServiceClass("ZOLTAppShelfServiceImpl", [](ZOLTServiceManager& manager) -> std::shared_ptr<ZOLTService> {
        // Same order as in WireAll: the shelf first, then its table, here taken from the service
        // manager's parameters.
        manager.locationsMgr()->setAppshelf(made);
        manager.locationsMgr()->initLocations(manager.appShelfServiceParams()->locations);
        return made;
    });
    // Set before setup, which creates the locations manager that reports to this game.
    ZOLTServiceManager::setLocationMgrDelegate(m_Game);
    // The "config" object should come back as localConfig, and the "locations" under "appShelf"
    // should become the shelf's table.
    const ZoltJson configuration = MakeZoltConfiguration(
        {{"configurationFetcher", {{"enabled", "yes"}}},
         {"locationMgr",
          {{"enabled", "yes"},
           {"config", {{"k", 1}}},
           {"appShelf", {{"enabled", "yes"}, {"locations", {{"moreApps", "more"}}}}}}}});
    ZOLTServiceManager* manager = ZOLTServiceManager::setup(&configuration, nullptr, std::nullopt, nullptr);
    ASSERT_NE(manager, nullptr);
    auto locations = std::dynamic_pointer_cast<ZOLTLocationsMgrImpl>(manager->locationsMgr());
    ASSERT_NE(locations, nullptr);
    EXPECT_EQ(locations->localConfig(), (ZoltJson{{"k", 1}}));
    EXPECT_EQ(locations->appShelfService(), shelf);
    shelf->ready = {"moreApps"};
    // Answers 0 only if the whole chain worked: the manager was made, the shelf joined it and the
    // table reached the shelf.
    EXPECT_EQ(manager->locationsMgr()->show("moreApps"), 0);
    // The static pointer would otherwise keep the shelf alive after the test.
    made.reset();
}
} // namespace

namespace
{
// The location-profile client asks for this application's profile and only logs it.
TEST_F(LocationsMgrTest, TheProfileClientFetchesAndLogsTheApplicationsProfile)
{
    TempFolder bundle;
    // The bundle path is shared by the whole process, so it is put back before the expectations
    // run.
    const std::string saved = GetApplicationBundlePath();
    SetApplicationBundlePath(bundle.Path());
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the client needs the identifier.
    std::ofstream(bundle.Path() + "/Info.plist")
        << R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)"
           R"(<key>CFBundleIdentifier</key><string>com.test.game</string></dict></plist>)";
    ZoltTestServer server;
    // The last part of the path is the bundle identifier from the property list above, which ties
    // the request to this application.
    server.Answer("/profile/apple/com.test.game", 200, R"({"profile": 1})");
    // Nothing is drained afterwards, so the request and the log line must both be done when this
    // call returns.
    ZOLTLocationMgrServer().getConfiguration(server.Host());
    SetApplicationBundlePath(saved);
    EXPECT_EQ(server.RequestsTo("/profile/apple/com.test.game").size(), 1u);
    EXPECT_EQ(m_Log->CountContaining(R"({"profile": 1})"), 1u);
    EXPECT_EQ(ZOLTLocationMgrServer::parseConfiguration(R"({"a": [1]})"), ZoltJson({{"a", {1}}}));
    // Malformed text gives no value instead of throwing.
    EXPECT_EQ(ZOLTLocationMgrServer::parseConfiguration("{nope"), std::nullopt);
}
} // namespace
