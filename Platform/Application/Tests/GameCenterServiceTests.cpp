/*
 * Checks that queued results reach a deliverer one per call in push order, and that a canned
 * in-memory service answers friend and leaderboard requests. The queue, its deliverer and the
 * service are shared by the whole process, so each test begins with StopPlatformServices and then
 * sets up what it needs. Service tests either keep that stopped state, where requests are refused,
 * or fill it through CannedGameCenter and authenticate before loading.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Platform/Application/GameCenterResultQueue.h"
#include "Platform/Application/GameCenterService.h"
#include "Platform/Application/PlatformServices.h"

namespace
{
std::vector<std::string> g_GcDelivered;

// Writes an entry as name(value), with empty parentheses for kGameCenterNoArgument. "Again" also
// pushes from inside its own delivery; that entry joins the queue and needs a further call to come
// out.
void GcRecordDelivery(const char* name, int32_t value)
{
    g_GcDelivered.push_back(std::string(name) + "(" + (value == kGameCenterNoArgument ? "" : std::to_string(value)) + ")");
    if (std::string(name) == "Again")
        PushGameCenterResult("Pushed", 7);  // the lock is recursive
}

GameCenterService& CannedGameCenter()
{
    StopPlatformServices();
    GameCenterService& gc = GetGameCenterService();
    gc.available = true;
    gc.localPlayer = {"Me", "G:1", false, {}};
    gc.players = {{"Ann", "G:2", false, {}}, {"Bob", "G:3", true, {}}, {"Cy", "G:4", false, {}}};
    gc.friendIDs = {"G:2"};
    // Ranks 1 to 14 score 999 down to 986. The local player G:1 holds rank 12, outside the first
    // ten, and the friend G:2 gets rank 15 below.
    for (int rank = 1; rank <= 14; ++rank)
        gc.scores.push_back({"board", 1000 - rank, 0, std::to_string(1000 - rank), rank == 12 ? "G:1" : "X" + std::to_string(rank), rank});
    gc.scores.push_back({"board", 1, 0, "1", "G:2", 15});
    gc.scores.push_back({"other", 5, 0, "5", "G:3", 1});
    return gc;
}
} // namespace

TEST(GameCenterResultQueue, DeliversOneEntryPerCallInPushOrder)
{
    StopPlatformServices();
    g_GcDelivered.clear();
    SetGameCenterResultDeliverer(&GcRecordDelivery);
    PushGameCenterResult("First", 1);
    PushGameCenterResultNoArgument("Second");
    PushGameCenterResult("Again", 0);
    DeliverGameCenterResult();
    EXPECT_EQ(g_GcDelivered, (std::vector<std::string>{"First(1)"}));
    DeliverGameCenterResult();
    DeliverGameCenterResult();
    DeliverGameCenterResult();
    DeliverGameCenterResult();  // empty: nothing
    EXPECT_EQ(g_GcDelivered, (std::vector<std::string>{"First(1)", "Second()", "Again(0)", "Pushed(7)"}));
    // Without a deliverer an entry is dropped, not kept for a later one: the count ends at 0 and
    // the log stays at four.
    SetGameCenterResultDeliverer(nullptr);
    PushGameCenterResult("Dropped", 0);
    DeliverGameCenterResult();
    EXPECT_EQ(GameCenterQueuedResultCount(), 0);
    EXPECT_EQ(g_GcDelivered.size(), 4u);
}

TEST(GameCenterService, UnavailableByDefaultAnswersNothing)
{
    StopPlatformServices();
    GameCenterService& gc = GetGameCenterService();
    std::vector<GameCenterPlayerRecord> friends;
    std::vector<GameCenterAchievementRecord> achievements;
    EXPECT_FALSE(gc.Authenticate());
    EXPECT_FALSE(gc.LoadFriends(friends));
    EXPECT_FALSE(gc.LoadAchievements(achievements));
    EXPECT_FALSE(gc.ReportScore(5, "board"));
    EXPECT_FALSE(gc.LoadLeaderboard({"board", 1, 10, 0, 2, {}}).ok);
    EXPECT_EQ(gc.authenticationRequests, 0);
    EXPECT_TRUE(gc.reportedScores.empty());
}

// Ranks are counted within the selected players. Scope 1 leaves the local player and the friend,
// so board ranks 12 and 15 become 1 and 2; naming G:2 and X3 turns 15 and 3 into 2 and 1. The
// first case has a local score although rank 12 is not among the ten returned. An unknown board is
// still ok, just empty.
TEST(GameCenterService, LeaderboardsAnswerTheRequestedRanksScopeAndPlayers)
{
    GameCenterService& gc = CannedGameCenter();
    ASSERT_TRUE(gc.Authenticate());
    struct Case
    {
        GameCenterLeaderboardRequest request;
        std::vector<int> ranks;
        uint32_t maxRange;
        bool local;
    } cases[] = {
        {{"board", 1, 10, 0, 2, {}}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 15, true},
        {{"board", 11, 10, 0, 2, {}}, {11, 12, 13, 14, 15}, 15, true},
        {{"board", 1, 10, 1, 2, {}}, {1, 2}, 2, true},
        {{"board", 1, 10, 0, 2, {"G:2", "X3"}}, {1, 2}, 2, false},
        {{"missing", 1, 10, 0, 2, {}}, {}, 0, false},
    };
    for (const Case& c : cases)
    {
        GameCenterLeaderboardAnswer answer = gc.LoadLeaderboard(c.request);
        std::vector<int> ranks;
        for (const GameCenterScoreRecord& s : answer.scores)
            ranks.push_back(s.rank);
        EXPECT_TRUE(answer.ok);
        EXPECT_EQ(ranks, c.ranks) << c.request.from << " " << c.request.playerScope;
        EXPECT_EQ(answer.maxRange, c.maxRange);
        EXPECT_EQ(answer.hasLocalPlayerScore, c.local);
    }
    std::vector<GameCenterPlayerRecord> friends;
    ASSERT_TRUE(gc.LoadFriends(friends));
    ASSERT_EQ(friends.size(), 1u);
    EXPECT_EQ(friends[0].alias, "Ann");
}
