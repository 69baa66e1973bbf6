// The rewarded-video service over the recording network clients: which
// bridges a configuration sets up and in which order, the readiness the
// game hears (once per change of the aggregate, held back while offline),
// the show of the first ready network, and the analytics counters.
#include "Platform/Application/Reachability.h"
#include "Sdk/RewardedAds/Testing/RewardedAdsTestSupport.h"
#include "Sdk/RewardedAds/ZOLTFlurryAdsBridge.h"
#include "Sdk/RewardedAds/ZoltRewardedAdsGlobals.h"
#include "Sdk/Vendors/AdNetworkClient.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

#include <gtest/gtest.h>

namespace
{
// This one key is enough to set Flurry up, whereas AdColony needs both of the keys below: with the
// application id alone it gets no bridge.
const ZoltJson kFlurryKeys = {{"flurryVideoSpace", "space-1"}};
const ZoltJson kAdColonyKeys = {{"adColonyApplicationId", "app-1"}, {"adColonyZoneId", "zone-1"}};

// Joins key sets from left to right, so a later part wins where two hold the same key. It starts
// from an empty object, so an empty list gives {} and not null, which the service would refuse as
// keys.
ZoltJson Merged(std::initializer_list<ZoltJson> parts)
{
    ZoltJson merged = ZoltJson::object();
    for (const ZoltJson& part : parts)
        merged.update(part);
    return merged;
}

// One row of the set-up table: `local` goes to Make, `server` is what the fetcher answers, and
// `providers` is compared as a whole list, so both a wrong order and an extra network fail. `what`
// names the row in the failure text.
struct SetUpCase
{
    const char* what;
    ZoltJson local;
    ZoltJson server;
    std::vector<std::string> providers;
};

class RewardedAdsServiceTest : public RewardedAdsTest
{
};

TEST_F(RewardedAdsServiceTest, TheKeysChooseTheNetworksAndTheirOrder)
{
    // Holds the keys of all the networks except Fyber, so that a row can add "fyberAppId" and show
    // that Fyber then stands alone.
    const ZoltJson all = {{"flurryVideoSpace", "s"},  {"adColonyApplicationId", "a"}, {"adColonyZoneId", "z"},
                          {"ruvovAdsGameId", "g"},    {"ruvovAdsZoneId", "rz"},      {"vungleApplicationId", "v"}};
    // The second row lists Vungle's key first and still expects FlurryAds first: the order belongs
    // to the service, not to the configuration. An empty "fyberAppId" must not count as mediation,
    // or the Vungle key beside it would be shut out.
    const std::vector<SetUpCase> cases = {
        {"no keys", ZoltJson::object(), ZoltJson::object(), {}},
        {"all four, in the fixed order", {{"vungleApplicationId", "v"}, {"flurryVideoSpace", "s"},
                                          {"ruvovAdsGameId", "g"}, {"ruvovAdsZoneId", "rz"}},
         ZoltJson::object(), {"FlurryAds", "RuvovAds", "Vungle"}},
        {"every network", all, ZoltJson::object(), {"FlurryAds", "AdColony", "RuvovAds", "Vungle"}},
        {"half of AdColony's keys", {{"adColonyApplicationId", "a"}}, ZoltJson::object(), {}},
        {"the mediation network excludes the others", Merged({all, {{"fyberAppId", "f"}}}), ZoltJson::object(), {"Fyber"}},
        {"an empty key is absent", {{"fyberAppId", ""}, {"vungleApplicationId", "v"}}, ZoltJson::object(), {"Vungle"}},
        {"a key that is no text is absent", {{"vungleApplicationId", 7}, {"flurryVideoSpace", ZoltJson::array()}},
         ZoltJson::object(), {}},
        {"the server's adsConfig", ZoltJson::object(), {{"adsConfig", {{"vungleApplicationId", "v"}}}}, {"Vungle"}},
        {"the server's top level", ZoltJson::object(), {{"flurryVideoSpace", "s"}}, {"FlurryAds"}},
        {"adsConfig before the local keys", {{"vungleApplicationId", "v"}},
         {{"adsConfig", {{"fyberAppId", "f"}}}}, {"Fyber"}},
    };
    for (const SetUpCase& c : cases)
    {
        // Each row gets fresh globals, so no client state carries over from the row before. The
        // previous service is already gone by now because the loop body ends with a reset; keep
        // that order.
        DestroyZoltRewardedAdsGlobals();
        CreateZoltRewardedAdsGlobals();
        m_Fetcher->values = c.server;
        Make(c.local);
        // Has to be an ASSERT: the lines below use the service, and a null one would crash the run
        // instead of failing the row.
        ASSERT_NE(m_Service, nullptr) << c.what;
        EXPECT_TRUE(Providers().empty()) << c.what << ": no bridge before a configuration";
        Configure();
        EXPECT_EQ(Providers(), c.providers) << c.what;
        m_Service.reset();
    }
}

TEST_F(RewardedAdsServiceTest, WithoutAKeysObjectThereIsNoService)
{
    // Null, an array and a text are all refused because none is an object. An empty object is
    // accepted, as the "no keys" row above shows: it makes a service without bridges.
    for (const ZoltJson& keys : {ZoltJson(), ZoltJson::array({"flurryVideoSpace"}), ZoltJson("keys")})
    {
        Make(keys);
        EXPECT_EQ(m_Service, nullptr) << keys.dump();
    }
    // One line for each of the three refused values. The count is asserted first because front()
    // on an empty list is undefined.
    ASSERT_EQ(LogLines("Rewarded Ads :: Service").size(), 3u);
    EXPECT_EQ(LogLines("Rewarded Ads :: Service").front(),
              "Rewarded Ads :: Service :: Keys are empty. Intialization Failed!");
}

TEST_F(RewardedAdsServiceTest, LaterConfigurationsAppendNewNetworksAndSwitchDroppedOnesOff)
{
    // With no local keys, what the fetcher holds at each Configure alone decides which networks
    // are wanted.
    Make(ZoltJson::object());
    m_Fetcher->values = {{"vungleApplicationId", "v"}};
    Configure();
    // Take hands over the events heard so far and empties the record, so each later Take sees just
    // what came after the one before.
    EXPECT_EQ(m_Listener->Take(), (std::vector<std::string>{"ready"}));
    m_Fetcher->values = Merged({kFlurryKeys, {{"vungleApplicationId", "v"}}});
    Configure();
    EXPECT_EQ(Providers(), (std::vector<std::string>{"Vungle", "FlurryAds"})) << "behind the first, not in the fixed order";
    // Vungle's key is gone now. Its bridge is switched off but keeps its place, so index 0 below
    // is still Vungle.
    m_Fetcher->values = kFlurryKeys;
    Configure();
    EXPECT_EQ(Providers(), (std::vector<std::string>{"Vungle", "FlurryAds"})) << "never destroyed";
    EXPECT_EQ(m_Listener->Take(), std::vector<std::string>{}) << "Flurry is still ready: the aggregate stays";
    // The interface has no enabled(), hence the cast to the common base. static_cast checks
    // nothing at run time, so it relies on the bridge deriving from that base.
    EXPECT_FALSE(static_cast<ZOLTAdsProviderBridgeImpl&>(*m_Service->providers()[0]).enabled());
    m_Fetcher->values = {{"adsConfig", {{"fyberAppId", "f"}}}};
    Configure();
    EXPECT_EQ(Providers(), (std::vector<std::string>{"Vungle", "FlurryAds", "Fyber"}));
    m_Fetcher->values = ZoltJson::object();
    Configure();
    EXPECT_EQ(Providers().back(), "Fyber") << "a mediation bridge stays in the list";
}

TEST_F(RewardedAdsServiceTest, NoSetUpWhileOfflineUntilAConfigurationFindsTheNetwork)
{
    // The connection has to be down before Configure, since that is the call that would build the
    // bridge.
    SetReachabilityFlags(ReachabilityFlagsFor(NotReachable));
    Make(kFlurryKeys);
    Configure();
    EXPECT_TRUE(Providers().empty());
    EXPECT_FALSE(m_Service->isAdReady());
    EXPECT_FALSE(m_Service->showAd());
    SetReachabilityFlags(ReachabilityFlagsFor(ReachableViaWiFi));
    // The same keys are configured a second time, and the bridge is looked for only after this
    // call, not after the reconnect alone.
    Configure();
    EXPECT_EQ(Providers(), (std::vector<std::string>{"FlurryAds"}));
    EXPECT_TRUE(m_Service->isAdReady());
}

// Readiness reports straight to the aggregator, as the listeners make them.
struct AggregateStep
{
    const char* network; // null: a connectivity change to `value`
    // 1 means ready or connected; any other value means not ready or disconnected.
    int value;
    // Exactly what the game hears from this one step; empty means silence.
    std::vector<std::string> heard;
};

TEST_F(RewardedAdsServiceTest, TheGameHearsOnlyChangesOfTheAggregate)
{
    const std::vector<std::vector<AggregateStep>> cases = {
        // Two ready, then one by one not ready: one event at each end.
        {{"FlurryAds", 1, {"ready"}}, {"AdColony", 1, {}}, {"FlurryAds", 0, {}}, {"AdColony", 0, {"not ready"}}},
        // The first report "not ready" is a change from the initial -1.
        {{"Vungle", 0, {"not ready"}}, {"Vungle", 0, {}}, {"Vungle", 1, {"ready"}}, {"Vungle", 1, {}}},
        // Ready while offline: "not ready"; reconnecting tells "ready", losing it again "not ready".
        {{nullptr, 0, {}}, {"RuvovAds", 1, {"not ready"}}, {nullptr, 1, {"ready"}}, {nullptr, 0, {"not ready"}}},
        // Connectivity changes while the aggregate is not ready say nothing.
        {{"RuvovAds", 0, {"not ready"}}, {nullptr, 0, {}}, {nullptr, 1, {}}},
        // A network nobody registered counts like any other.
        {{"Unknown", 1, {"ready"}}, {"Unknown", 0, {"not ready"}}},
    };
    for (size_t i = 0; i < cases.size(); ++i)
    {
        DestroyZoltRewardedAdsGlobals();
        CreateZoltRewardedAdsGlobals();
        // Built directly, without a service or bridges, so the steps are its only input. It starts
        // online: the first case hears "ready" with no connectivity step before it. A new one per
        // case restores the initial -1 that the second case depends on.
        ZOLTAdsProviderDelegate aggregator(m_Listener, true, m_Analytics);
        // "Unknown" is left out of this list, which is what the last case needs.
        for (const char* name : {"FlurryAds", "AdColony", "RuvovAds", "Vungle"})
            aggregator.registerProvider(name);
        for (const AggregateStep& step : cases[i])
        {
            // The null test comes first, so a null name never reaches the aggregator as a network.
            if (!step.network)
                aggregator.updateConnectivityStatus(step.value == 1);
            else if (step.value == 1)
                aggregator.adIsReady(step.network);
            else
                aggregator.adIsNotReady(step.network);
            // Taking after every step ties an event to the step that caused it; one check at the
            // end would accept the right events at the wrong moments.
            EXPECT_EQ(m_Listener->Take(), step.heard) << "case " << i << " at " << (step.network ? step.network : "connectivity");
        }
    }
}

TEST_F(RewardedAdsServiceTest, LosingTheNetworkAnswersNotReadyAndTellsTheGame)
{
    Make(kFlurryKeys);
    Configure();
    EXPECT_EQ(m_Listener->Take(), (std::vector<std::string>{"ready"}));
    SetReachabilityFlags(ReachabilityFlagsFor(NotReachable));
    EXPECT_EQ(m_Listener->Take(), (std::vector<std::string>{"not ready"}));
    EXPECT_FALSE(m_Service->isAdReady());
    // The record covers the whole test so far, so the "ready" after Configure also came without a
    // hasAd call.
    EXPECT_EQ(GetZoltAdNetworkClient("flurry").CallsOf("hasAd").size(), 0u) << "no bridge asked while offline";
    SetReachabilityFlags(ReachabilityFlagsFor(ReachableViaWWAN));
    EXPECT_EQ(m_Listener->Take(), (std::vector<std::string>{"ready"}));
    EXPECT_TRUE(m_Service->isAdReady());
}

TEST_F(RewardedAdsServiceTest, ShowPlaysTheFirstReadyNetworkOnceAndNotDuringAView)
{
    // Both networks become ready, but the game hears a single "ready". Flurry comes first in the
    // fixed order, so it is the one to play.
    Make(Merged({kFlurryKeys, kAdColonyKeys}));
    GetZoltAdNetworkClient("flurry").SetDisplayReports({"willPresent", "videoFinished", "didDismiss"});
    Configure();
    EXPECT_TRUE(m_Service->isAdReady());
    EXPECT_EQ(LastLogLine("Rewarded Ads :: Service :: isAdReady"), "Rewarded Ads :: Service :: isAdReady returned YES");
    EXPECT_TRUE(m_Service->showAd());
    EXPECT_EQ(GetZoltAdNetworkClient("flurry").CallsOf("show"), (std::vector<std::string>{"space-1"}));
    EXPECT_TRUE(GetZoltAdNetworkClient("adcolony").CallsOf("show").empty());
    // The three display reports are spread over turns: the view is running after the first and
    // closed after two more.
    RunTurns(1);
    EXPECT_TRUE(m_Service->isAdPlaying());
    // AdColony is ready at this point, yet it must not start either. The last check of the test
    // proves that, because it finds just one AdColony show.
    EXPECT_FALSE(m_Service->showAd()) << "a show during a view";
    RunTurns(2);
    EXPECT_FALSE(m_Service->isAdPlaying());
    // No "not ready" appears although Flurry's ad is used up, because AdColony keeps the aggregate
    // ready.
    EXPECT_EQ(m_Listener->Take(), (std::vector<std::string>{"ready", "will show", "reward", "did close"}));
    // Flurry's ad is spent and its next one on its way: AdColony's is next.
    EXPECT_TRUE(m_Service->showAd());
    EXPECT_EQ(GetZoltAdNetworkClient("adcolony").CallsOf("show"), (std::vector<std::string>{"zone-1"}));
}

TEST_F(RewardedAdsServiceTest, NothingReadyShowsNothing)
{
    // Set before Configure, because the answer to the load has already been heard when Configure
    // returns.
    GetZoltAdNetworkClient("flurry").SetLoadOutcome({1, true, 3, {}});
    Make(kFlurryKeys);
    Configure();
    EXPECT_EQ(m_Listener->Take(), (std::vector<std::string>{"not ready"}));
    EXPECT_FALSE(m_Service->showAd());
    EXPECT_TRUE(GetZoltAdNetworkClient("flurry").CallsOf("show").empty());
    // A refused show is silent: the game hears no "will show" and no second "not ready".
    EXPECT_EQ(m_Listener->Take(), std::vector<std::string>{});
}

TEST_F(RewardedAdsServiceTest, ViewsAndRewardsAreCountedFromProcessStart)
{
    Make(kFlurryKeys);
    GetZoltAdNetworkClient("flurry").SetDisplayReports({"willPresent", "videoFinished", "didDismiss"});
    Configure();
    // Each rewarded view logs two events, a view and a reward, so three passes give 3 x 2 = 6.
    for (int view = 0; view < 3; ++view)
    {
        // Also checks that the turns of the previous pass were enough to have the next ad ready.
        ASSERT_TRUE(m_Service->showAd());
        RunTurns(5); // the view, then the new fetch
    }
    // Only the service is replaced. The globals stay, unlike in the table tests, and the view
    // count goes on to 4.
    m_Service.reset();
    Make(kFlurryKeys); // a second service in the same process counts on
    // Without "videoFinished" the fourth view earns no reward, so it adds one event: 6 + 1 = 7.
    GetZoltAdNetworkClient("flurry").SetDisplayReports({"willPresent", "didDismiss"});
    Configure();
    ASSERT_TRUE(m_Service->showAd());
    RunTurns(3);
    const std::vector<std::string> events = m_Analytics->Events();
    ASSERT_EQ(events.size(), 7u);
    // Index 4 is the third view and 5 its reward; 6 is the fourth view. Views and rewards are
    // counted apart: the views reach 4 while the rewards stay at 3.
    EXPECT_EQ(events[4], R"(Rewarded Ads View {"Ad Provider":"FlurryAds","Times Per Session":"3"})");
    EXPECT_EQ(events[5], R"(Rewarded Ads Reward Achieved {"Ad Provider":"FlurryAds","Times Per Session":"3"})");
    EXPECT_EQ(events[6], R"(Rewarded Ads View {"Ad Provider":"FlurryAds","Times Per Session":"4"})");
    EXPECT_EQ(LastLogLine("Rewarded Ads :: Log Analytics Event"),
              "Rewarded Ads :: Log Analytics Event :: Rewarded Ads View Ad Provider=FlurryAds Times Per Session=4");
}

TEST_F(RewardedAdsServiceTest, KeyValuesNeverReachTheLog)
{
    // Every value starts with "secret-", so one search finds a leak of any of them. A key added
    // here needs the same prefix.
    const ZoltJson keys = {{"flurryVideoSpace", "secret-space"},   {"adColonyApplicationId", "secret-app"},
                           {"adColonyZoneId", "secret-zone"},      {"ruvovAdsGameId", "secret-game"},
                           {"ruvovAdsZoneId", "secret-rzone"},     {"vungleApplicationId", "secret-vungle"}};
    Make(keys);
    Configure();
    // The results do not matter here; the calls and turns are made for the lines they log.
    m_Service->isAdReady();
    m_Service->showAd();
    RunTurns(3);
    m_Service.reset();
    DestroyZoltRewardedAdsGlobals();
    CreateZoltRewardedAdsGlobals();
    // Fyber shuts the other networks out, so its logging needs a service of its own.
    Make({{"fyberAppId", "secret-fyber"}, {"fyberClientSecurityToken", "secret-token"}, {"flurryKey", "secret-flurry"},
          {"flurryVideoSpace", "secret-space"}});
    Configure();
    // Proves that Fyber really started and logged; otherwise the search below could pass without
    // having seen its lines.
    ASSERT_FALSE(LogLines("Rewarded Ads :: Fyber :: Started").empty());
    for (const CapturedPrint& print : m_Log->Prints())
        EXPECT_EQ(print.text.find("secret-"), std::string::npos) << print.text;
}
} // namespace
