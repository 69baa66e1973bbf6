// Each video network's bridge driven as its client library reports: the
// events the game hears for one view in the network's own order, the
// switch that silences a network, the background moves that end a view
// without a reward, and the mediation network's adapter list on disk.
#include "Classes/Ruvov/URLConnection.h"
#include "Platform/Application/Application.h"
#include "Platform/Application/NotificationCenter.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Sdk/RewardedAds/Testing/RewardedAdsTestSupport.h"
#include "Sdk/RewardedAds/ZOLTFyberAdapterList.h"
#include "Sdk/RewardedAds/ZOLTFyberBridge.h"
#include "Sdk/RewardedAds/ZoltRewardedAdsGlobals.h"
#include "Sdk/Vendors/AdNetworkClient.h"
#include "Sdk/ZoltkitCore/Testing/ZoltTestServer.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <stdexcept>
#include <thread>

#include <sys/stat.h>

namespace
{
struct NetworkKeys
{
    const char* network; // the client's name
    ZoltJson keys;
};

// Each entry sets up one network alone, which is why Bridge() with index 0 is the network under
// test. A braced list of pairs that begin with strings becomes a JSON object.
const NetworkKeys kNetworks[] = {
    {"flurry", {{"flurryVideoSpace", "space"}}},
    {"adcolony", {{"adColonyApplicationId", "app"}, {"adColonyZoneId", "zone"}}},
    {"ruvovads", {{"ruvovAdsGameId", "game"}, {"ruvovAdsZoneId", "zone"}}},
    {"vungle", {{"vungleApplicationId", "app"}}},
    {"fyber", {{"fyberAppId", "app"}, {"fyberClientSecurityToken", "token"}}},
};

// The application's move to the background, as the listeners observe it.
void EnterBackground()
{
    GetDefaultNotificationCenter().Post(ApplicationEventNotificationName(ApplicationEvent::DidEnterBackground), nullptr);
}

const ZoltJson& KeysOf(const std::string& network)
{
    for (const NetworkKeys& entry : kNetworks)
        if (network == entry.network)
            return entry.keys;
    // A misspelt network stops the test here instead of running it with no bridge.
    throw std::invalid_argument(network);
}

// One scripted view: the reports the client library will give after a show, and the events the
// game should hear from them.
struct ViewCase
{
    const char* network;
    std::vector<std::string> reports;
    std::vector<std::string> heard; // after "ready" and the show
};

class NetworkBridgeTest : public RewardedAdsTest
{
protected:
    // The network set up alone, its ad loaded: the game has heard "ready".
    void SetUpReady(const std::string& network)
    {
        Make(KeysOf(network));
        Configure();
        // The other networks have loaded by the end of Configure. This one waits for the first
        // isAdReady, and its load needs a further turn.
        if (network == "fyber")
        {
            m_Service->isAdReady(); // the mediation network requests at the first question
            RunTurns(1);
        }
        // Take also empties the list, so later expectations begin with the show. A failed ASSERT
        // leaves this helper but not the test that called it.
        ASSERT_EQ(m_Listener->Take(), (std::vector<std::string>{"ready"})) << network;
    }
    ZOLTAdsProviderBridgeImpl& Bridge(size_t i = 0) const
    {
        // at throws when no bridge was made, so a set-up mistake does not turn into a bad
        // reference.
        return static_cast<ZOLTAdsProviderBridgeImpl&>(*m_Service->providers().at(i));
    }
};

// The order of reward and close differs by network. Flurry rewards at "videoFinished", before the
// close, but can tell that a reward is missing only at "didDismiss", so "no reward" follows "did
// close". Fyber closes first either way. Vungle puts the outcome into the words of its "willClose"
// report, and with "productSheet" among them the close waits for "productSheetWillClose". In the
// last case "started" does not come, so the game hears neither a show nor a close.
TEST_F(NetworkBridgeTest, OneViewReachesTheGameInEachNetworksOrder)
{
    const std::vector<ViewCase> cases = {
        {"flurry", {"willPresent", "videoFinished", "didDismiss"}, {"will show", "reward", "did close", "not ready", "ready"}},
        {"flurry", {"willPresent", "click", "didDismiss"}, {"will show", "did close", "no reward", "not ready", "ready"}},
        {"adcolony", {"started", "rewarded", "finished", "unavailable"}, {"will show", "reward", "did close", "not ready"}},
        {"adcolony", {"started", "notRewarded", "finished"}, {"will show", "no reward", "did close"}},
        {"ruvovads", {"willShow", "completed", "didHide"}, {"will show", "reward", "did close"}},
        {"ruvovads", {"willShow", "skipped", "didHide"}, {"will show", "no reward", "did close"}},
        {"vungle", {"willShow", "willClose completed"}, {"will show", "not ready", "reward", "did close"}},
        {"vungle", {"willShow", "willClose"}, {"will show", "not ready", "no reward", "did close"}},
        {"vungle", {"willShow", "willClose completed productSheet", "productSheetWillClose"},
         {"will show", "not ready", "reward", "did close"}},
        {"fyber", {"started", "finished"}, {"will show", "did close", "not ready", "reward", "ready"}},
        {"fyber", {"started", "aborted"}, {"will show", "did close", "not ready", "no reward", "ready"}},
        {"fyber", {"interstitialDidShow", "error"}, {"not ready"}},
    };
    for (const ViewCase& c : cases)
    {
        const std::string what = std::string(c.network) + " " + c.reports.back();
        // New globals for every case keep one network's leftovers out of the next one's event
        // order.
        DestroyZoltRewardedAdsGlobals();
        CreateZoltRewardedAdsGlobals();
        GetZoltAdNetworkClient(c.network).Reset();
        // The script must be in place before showAd, which plays it.
        GetZoltAdNetworkClient(c.network).SetDisplayReports(c.reports);
        SetUpReady(c.network);
        ASSERT_TRUE(m_Service->showAd()) << what;
        // One turn per report and two more for what follows the last: three Flurry reports get
        // five turns.
        RunTurns(int(c.reports.size()) + 2);
        EXPECT_EQ(m_Listener->Take(), c.heard) << what;
        EXPECT_FALSE(m_Service->isAdPlaying()) << what;
        // Released before the next pass destroys the globals, the same order as in TearDown.
        m_Service.reset();
    }
}

TEST_F(NetworkBridgeTest, ASwitchedOffNetworkIsNotReadyAndItsReadinessReportsAreIgnored)
{
    // The script is played later by a direct call to the client, not by the service, to change
    // availability while the network is off.
    GetZoltAdNetworkClient("adcolony").SetDisplayReports({"unavailable", "available"});
    SetUpReady("adcolony");
    Bridge().update(false, "AdColony");
    EXPECT_EQ(m_Listener->Take(), (std::vector<std::string>{"not ready"}));
    EXPECT_FALSE(m_Service->isAdReady());
    Bridge().update(false, "AdColony");
    EXPECT_EQ(m_Listener->Take(), std::vector<std::string>{}) << "a second switch-off does nothing";
    // The library's availability changes while off.
    GetZoltAdNetworkClient("adcolony").Show("zone", Bridge().providerDelgate());
    // Enough turns for both scripted reports; the empty list after them shows that neither got
    // through.
    RunTurns(3);
    EXPECT_EQ(m_Listener->Take(), std::vector<std::string>{});
    GetZoltAdNetworkClient("adcolony").PlaceAd("zone");
    // Switching on makes the bridge look at the library again: "ready" is heard with no turn run
    // in between.
    Bridge().update(true, "AdColony");
    EXPECT_EQ(m_Listener->Take(), (std::vector<std::string>{"ready"}));
    EXPECT_TRUE(m_Service->isAdReady());
}

TEST_F(NetworkBridgeTest, ABackgroundMoveDuringARuvovAdsViewEndsItWithoutAReward)
{
    // The script has neither "completed" nor "skipped", so the library itself gives no verdict on
    // the view.
    GetZoltAdNetworkClient("ruvovads").SetDisplayReports({"willShow", "didHide"});
    SetUpReady("ruvovads");
    AdvanceSeconds(0.5);
    RunTurns(1);
    EXPECT_EQ(m_Listener->Take(), std::vector<std::string>{}) << "the poll agrees with the load";
    ASSERT_TRUE(m_Service->showAd());
    // One turn delivers "willShow" alone, which puts the background move in the middle of the
    // view.
    RunTurns(1);
    EnterBackground();
    RunTurns(2);
    // The view ends once for the game, although both the move and the library's "didHide" could
    // end it.
    EXPECT_EQ(m_Listener->Take(), (std::vector<std::string>{"will show", "no reward", "did close"}));
    // The poll notices the spent ad half a second later.
    AdvanceSeconds(0.5);
    RunTurns(1);
    EXPECT_EQ(m_Listener->Take(), (std::vector<std::string>{"not ready"}));
    // Placing an ad sends no report. The game hears "ready" after the clock has moved another half
    // second and a turn has run the poll.
    GetZoltAdNetworkClient("ruvovads").PlaceAd("zone");
    AdvanceSeconds(0.5);
    RunTurns(1);
    EXPECT_EQ(m_Listener->Take(), (std::vector<std::string>{"ready"}));
}

TEST_F(NetworkBridgeTest, AVungleCloseWaitsForTheProductSheetUnlessTheAppWentAway)
{
    // No "completed" in the close report, so "no reward" is due at once, while "productSheet"
    // holds back "did close".
    GetZoltAdNetworkClient("vungle").SetDisplayReports({"willShow", "willClose productSheet"});
    SetUpReady("vungle");
    ASSERT_TRUE(m_Service->showAd());
    RunTurns(3);
    EXPECT_EQ(m_Listener->Take(), (std::vector<std::string>{"will show", "not ready", "no reward"}));
    EXPECT_TRUE(m_Service->isAdPlaying()) << "the product sheet is still up";
    // Reported by hand, since the script ends with the sheet open.
    Bridge().providerDelgate()->AdReport("productSheetWillClose", "app");
    EXPECT_EQ(m_Listener->Take(), (std::vector<std::string>{"did close"}));

    // The second view needs a new ad. Its load is also reported by hand, which is where the
    // "ready" at the head of the next list comes from.
    GetZoltAdNetworkClient("vungle").PlaceAd("app");
    Bridge().providerDelgate()->AdLoaded("app");
    ASSERT_TRUE(m_Service->showAd());
    RunTurns(1);
    // Sent after "willShow" but before the scripted close. The same script now gives "did close"
    // without any report about the sheet.
    EnterBackground();
    RunTurns(2);
    EXPECT_EQ(m_Listener->Take(), (std::vector<std::string>{"ready", "will show", "not ready", "no reward", "did close"}));
}

TEST_F(NetworkBridgeTest, AVungleShowWithoutACachedAdFails)
{
    SetUpReady("vungle");
    // Takes away the ad that the set-up loaded. The bridge is then called directly, so its own
    // refusal is what gets tested.
    GetZoltAdNetworkClient("vungle").Reset();
    EXPECT_FALSE(Bridge().showAd());
    EXPECT_EQ(LastLogLine("Rewarded Ads :: Vungle :: showAd"),
              "Rewarded Ads :: Vungle :: showAd failed with error: no cached ad to play");
}

// Both networks download from a local server, but only Flurry's path has an answer. The service is
// still ready, because one network with a video is enough.
TEST_F(NetworkBridgeTest, AFailedVideoDownloadLeavesTheNetworkNotReady)
{
    ZoltTestServer server;
    server.Answer("/videos/flurry", 200, "<video/>");
    GetZoltAdNetworkClient("flurry").SetLoadOutcome({1, false, 0, server.URL("/videos/flurry")});
    GetZoltAdNetworkClient("adcolony").SetLoadOutcome({1, false, 0, server.URL("/videos/missing")});
    Make({{"flurryVideoSpace", "space"}, {"adColonyApplicationId", "app"}, {"adColonyZoneId", "zone"}});
    // No turns yet: the downloads have to be pumped by the loop below.
    Configure(0);
    // Ends when neither client has a load in flight, or after 400 passes of 5 ms, about two
    // seconds of sleeping, so a stuck download cannot hang the test.
    for (int turn = 0; turn < 400 && (GetZoltAdNetworkClient("flurry").LoadsInFlight() > 0 ||
                                      GetZoltAdNetworkClient("adcolony").LoadsInFlight() > 0);
         ++turn)
    {
        PumpURLConnections();
        RunTurns(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    RunTurns(2);
    // Both videos were asked for, so AdColony is not ready because its download failed and not
    // because it was left out.
    EXPECT_EQ(server.RequestsTo("/videos/").size(), 2u);
    EXPECT_TRUE(m_Service->isAdReady());
    EXPECT_EQ(LastLogLine("Rewarded Ads :: AdColony :: isAdReady"),
              "Rewarded Ads :: AdColony :: isAdReady returned NO for zone=<masked>");
    EXPECT_EQ(LastLogLine("Rewarded Ads :: FlurryAds :: isAdReady"),
              "Rewarded Ads :: FlurryAds :: isAdReady returned YES for space=<masked>");
}

TEST_F(NetworkBridgeTest, TheBaseBridgeMustBeOverridden)
{
    // A bridge that overrides neither.
    struct Unfinished : ZOLTAdsProviderBridgeImpl
    {
        // These two are overridden so that the struct can be created; the two calls under test are
        // left to the base class.
        bool isAdReady() override { return false; }
        bool showAd() override { return false; }
    } base;
    for (const auto& [call, text] :
         std::vector<std::pair<std::function<void()>, std::string>>{
             {[&] { base.initWithDelegate({}); }, "You must override initWithDelegate:keys:rootViewController: in a subclass"},
             {[&] { base.internalIsAdReady(); }, "You must override internalIsAdReady in a subclass"}})
    {
        try
        {
            call();
            // Reached when the call returns normally. Without it, a base method that did nothing
            // would pass.
            ADD_FAILURE() << "no exception: " << text;
        }
        catch (const std::logic_error& error)
        {
            EXPECT_EQ(error.what(), text);
        }
    }
}

// Configuration keys, and the adapter names expected from them in order.
struct AdapterListCase
{
    ZoltJson keys;
    std::vector<std::string> adapters;
};

// A network is listed when its whole set of keys is there: flurryVideoSpace without flurryKey
// gives an empty list. The order is the list's own and not that of the keys, as InMobi's key comes
// first in the last case and its adapter comes out last.
TEST_F(NetworkBridgeTest, TheMediationAdapterListHoldsTheNetworksWithAllTheirKeys)
{
    const std::vector<AdapterListCase> cases = {
        {{{"flurryKey", "k"}, {"flurryVideoSpace", "s"}}, {"Flurry"}},
        {{{"flurryVideoSpace", "s"}}, {}},
        {{{"inMobiRewardedVideoPropertyId", "p"}, {"vungleApplicationId", "v"}, {"adColonyApplicationId", "a"},
          {"adColonyZoneId", "z"}, {"ruvovAdsGameId", "g"}, {"ruvovAdsZoneId", ""}},
         {"AdColony", "Vungle", "InMobi"}},
    };
    for (const AdapterListCase& c : cases)
    {
        ZOLTConfigurationRVFetcherHelper keys(c.keys, "adsConfig", nullptr, nullptr);
        std::vector<std::string> adapters;
        for (const ZoltJson& entry : MakeFyberAdapterList(keys))
            adapters.push_back(entry["adapter"]);
        EXPECT_EQ(adapters, c.adapters) << c.keys.dump();
    }
}

TEST_F(NetworkBridgeTest, TheMediationNetworkStartsOnceItsAdapterListIsWrittenForTheOwnerOnly)
{
    // AdColony has its application but no zone, so the file should hold Flurry alone.
    Make({{"fyberAppId", "app"}, {"fyberClientSecurityToken", "token"}, {"flurryKey", "api"},
          {"flurryVideoSpace", "space"}, {"adColonyApplicationId", "only-half"}});
    Configure();
    const std::string path = FyberNetworksCacheFolder() + "/" + kFyberAdaptersFileName;
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    // Compared as parsed values, so spacing and the order of the members do not matter.
    EXPECT_EQ(ZoltJson::parse(in), ZoltJson::parse(R"([{"adapter": "Flurry", "settings": {"apiKey": "api", "adSpace": "space"}}])"));
    struct stat info = {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(GetZoltAdNetworkClient("fyber").CallsOf("start"), (std::vector<std::string>{"app"}));
    EXPECT_TRUE(static_cast<ZOLTFyberBridge&>(Bridge()).started());
    EXPECT_EQ(LogLines("Saving JSON file at path: ").size(), 1u);
}

TEST_F(NetworkBridgeTest, AFailedAdapterListWriteStillStartsTheLibraryAndNoFolderDoesNot)
{
    // A folder where the file should be: the write fails.
    std::filesystem::create_directories(FyberNetworksCacheFolder() + "/" + kFyberAdaptersFileName + "/blocked");
    // The set-up emptied the cache folder, so the blocking folder has to be made after it and
    // before the service writes.
    Make({{"fyberAppId", "app"}});
    Configure();
    ASSERT_EQ(LogLines("Error writing JSON file: ").size(), 1u);
    // The adapter file is not a condition for starting: the error is logged and the library starts
    // without it.
    EXPECT_TRUE(static_cast<ZOLTFyberBridge&>(Bridge()).started());

    EXPECT_FALSE(SaveFyberAdapterList(ZoltJson::array(), ""));
    EXPECT_EQ(LastLogLine("Error writing JSON file: "), "Error writing JSON file: destination path is invalid");
}

TEST_F(NetworkBridgeTest, TheMediationNetworkIsRequestedOnceUntilTheViewEnds)
{
    GetZoltAdNetworkClient("fyber").SetDisplayReports({"started", "finished"});
    Make(KeysOf("fyber"));
    Configure();
    // Nobody has asked whether an ad is ready, so no request has gone out and there is nothing to
    // show.
    EXPECT_FALSE(Bridge().showAd()) << "no offers yet";
    EXPECT_EQ(LogLines("Rewarded Ads :: Fyber :: showAd"),
              (std::vector<std::string>{"Rewarded Ads :: Fyber :: showAd - Ad is NOT ready"}));
    // Asked twice before a turn runs: the second question finds the first request pending and adds
    // no load.
    m_Service->isAdReady();
    m_Service->isAdReady();
    EXPECT_EQ(GetZoltAdNetworkClient("fyber").CallsOf("load").size(), 1u);
    RunTurns(1);
    ASSERT_TRUE(m_Service->showAd());
    // The two turns deliver "started" and "finished". The end of the view frees the bridge to
    // request again, which brings the count from one load to two.
    RunTurns(2);
    EXPECT_EQ(GetZoltAdNetworkClient("fyber").CallsOf("load").size(), 2u) << "requested again after the view";
}
} // namespace
