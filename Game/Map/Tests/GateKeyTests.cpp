// The gate keys and the credit rule: each key's condition, the flags the
// persistency and social-network keys read and write in the preferences,
// the A+ count, and the credits a gate requires.
#include <algorithm>
#include <functional>

#include "Game/Data/FB.h"
#include "Game/Kit/Testing/KitPlayerTest.h"
#include "Game/Kit/ZQUPlayerPrefsWrapperSc.h"
#include "Game/Map/Map.h"
#include "Game/Map/MapExtensions.h"
#include "Game/Map/MapGateAPlusKey.h"
#include "Game/Map/MapGateConnectToFacebookKey.h"
#include "Game/Map/MapGateCreditsKey.h"
#include "Game/Map/MapGateInviteFbFriend.h"
#include "Game/Map/MapGatePersistencyKey.h"
#include "Game/Map/Testing/MapTestServices.h"
#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/ScriptException.h"

namespace
{
using namespace BrenvikRuvov::Map;
using System::String;

Ref<KeyDetails> Details(std::initializer_list<std::pair<const char*, Ref<System::Object>>> entries)
{
    auto details = MakeRef<KeyDetails>();
    for (const auto& [name, value] : entries)
        details->Set(String::New(name), value);
    return details;
}
Ref<System::Object> Whole(int64_t value) { return ScriptRuntime::Box(value); }
Ref<System::Object> Text(const char* value) { return String::New(value); }
bool Flag(const std::string& name) { return ZQUPlayerPrefsWrapperSc::GetValue(String::New(name), false); }

bool RaisesNullReference(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        return dynamic_cast<System::NullReferenceException*>(e.GetException().Get()) != nullptr;
    }
    return false;
}

class GateKeyTest : public KitPlayerTest
{
protected:
    void SetUp() override
    {
        KitPlayerTest::SetUp();
        Map::Instance()->set_LevelService(&levels);
    }
    void TearDown() override
    {
        Map::Instance()->set_LevelService(nullptr);
        Map::Instance()->set_GateService(nullptr);
        Map::Instance()->set_PlayerService(nullptr);
        KitPlayerTest::TearDown();
    }
    size_t Count(const std::string& message)
    {
        std::vector<std::string> all = Messages();
        return std::count(all.begin(), all.end(), message);
    }
    MapTesting::RecordLevels levels;
};

TEST_F(GateKeyTest, CreditsKeyComparesTotalCreditsWithTheRequirement)
{
    struct Case
    {
        std::initializer_list<int32_t> scores;
        Ref<KeyDetails> details;
        bool open;
    } cases[] = {
        {{4, 2, 1}, Details({{"RequiredCredits", Whole(60)}}), true},  // 65
        {{4, 2}, Details({{"RequiredCredits", Whole(60)}}), false},    // 55
        {{4, 2, 0, 5}, Details({{"RequiredCredits", Whole(56)}}), false},
        {{4, 2}, Details({{"RequiredCredits", Whole(55)}}), true},
        {{3, 3}, Details({{"RequiredCredits", Text("60")}}), true},
        {{}, Details({}), true},  // missing requirement: 0
    };
    MapGateCreditsKey key;
    for (const Case& c : cases)
    {
        levels.SetScores(c.scores);
        EXPECT_EQ(key.IsOpen(c.details.Get()), c.open);
        EXPECT_EQ(key.IsOpen(7, 61, c.details.Get()), c.open);
    }
    ClearLog();
    EXPECT_EQ(key.RequiredCerdits(Details({}).Get()), 0);
    EXPECT_EQ(Count("MapGateCreditsKey.RequiredCerdits not found"), 1u);
    EXPECT_TRUE(RaisesNullReference([&] { key.IsOpen(nullptr); }));
}

TEST_F(GateKeyTest, PersistencyKeyOpensOnceItsLastFlagIsWrittenAndClosesAgain)
{
    MapGatePersistencyKey key;
    Ref<KeyDetails> one = Details({{"N", Text("V")}});
    EXPECT_FALSE(key.IsOpen(1, 11, one.Get()));
    EXPECT_EQ(MapGatePersistencyKey::lastKeyChecked->ToUTF8(), "MapGatePersistencyKey_NV");
    MapGatePersistencyKey::OpenKey();
    EXPECT_TRUE(Flag("MapGatePersistencyKey_NV"));
    EXPECT_TRUE(key.IsOpen(1, 11, one.Get()));
    key.CloseKey(one.Get());
    EXPECT_FALSE(key.IsOpen(1, 11, one.Get()));

    Ref<KeyDetails> two = Details({{"A", Whole(1)}, {"B", Whole(2)}});
    EXPECT_FALSE(key.IsOpen(1, 11, two.Get()));
    MapGatePersistencyKey::OpenKey();
    EXPECT_TRUE(Flag("MapGatePersistencyKey_B2"));
    EXPECT_FALSE(Flag("MapGatePersistencyKey_A1"));
    EXPECT_TRUE(key.IsOpen(1, 11, two.Get()));
    EXPECT_FALSE(key.IsOpen(1, 11, Details({}).Get()));
    EXPECT_FALSE(key.IsOpen(1, 11, nullptr));
}

TEST_F(GateKeyTest, PersistencyOpenKeyBeforeAnyEvaluationWritesNothing)
{
    ClearLog();
    MapGatePersistencyKey::OpenKey();
    EXPECT_EQ(Count("MapGatePersistencyKey.OpenKey: no persistency key was evaluated yet"), 1u);
    EXPECT_FALSE(ZQUPlayerPrefsWrapperSc::HasKey(String::New("MapGatePersistencyKey_")));
    EXPECT_FALSE(ZQUPlayerPrefsWrapperSc::HasKey(String::New("")));
}

TEST_F(GateKeyTest, SocialNetworkKeyNeedsTheLoginAndTheGateFlag)
{
    MapGateConnectToFacebookKey key;
    EXPECT_FALSE(key.IsOpen(3, 21, nullptr));
    key.Open(3);
    EXPECT_TRUE(Flag("CoonectedToFacebookOnGate3"));
    EXPECT_FALSE(key.IsOpen(3, 21, nullptr));  // not logged in
    FBStandIn::SetLoggedIn("user", "token");
    EXPECT_TRUE(key.IsOpen(3, 21, nullptr));
    EXPECT_FALSE(key.IsOpen(4, 31, nullptr));
    FBStandIn::Reset();
    EXPECT_FALSE(key.IsOpen(3, 21, nullptr));
    EXPECT_TRUE(Flag("CoonectedToFacebookOnGate3"));
}

TEST_F(GateKeyTest, APlusKeyCountsGradeFourLevelsInItsRange)
{
    struct Case
    {
        int32_t aPlusLevels;  // levels 1..n have grade 4, the rest of 1..20 grade 3
        Ref<KeyDetails> details;
        int32_t achieved;
        bool open;
    } cases[] = {
        {8, Details({{"fromLevel", Whole(1)}, {"Level", Whole(20)}, {"required", Whole(8)}}), 8, true},
        {7, Details({{"fromLevel", Whole(1)}, {"Level", Whole(20)}, {"required", Whole(8)}}), 7, false},
        {20, Details({}), 1, false},  // only level 1, 8 required
        {20, Details({{"fromLevel", Whole(5)}, {"Level", Whole(4)}}), 0, false},
        {20, Details({{"Level", Whole(2147483647)}, {"required", Text("20")}}), 20, true},
    };
    MapGateAPlusKey key;
    for (const Case& c : cases)
    {
        levels.records.clear();
        for (int32_t n = 1; n <= 20; ++n)
            levels.records[n] = MakeRef<MapLevel>(n, n <= c.aPlusLevels ? 4 : 3, 0, 0, true, true, 1);
        EXPECT_EQ(key.AcheivedScore(c.details.Get()), c.achieved);
        EXPECT_EQ(key.IsOpen(1, 11, c.details.Get()), c.open);
    }
    EXPECT_EQ(key.RequiredScore(Details({}).Get()), 8);
    EXPECT_TRUE(RaisesNullReference([&] { key.IsOpen(1, 11, nullptr); }));
}

TEST_F(GateKeyTest, InviteKeyNeverOpens)
{
    ClearLog();
    EXPECT_FALSE(MapGateInviteFbFriend().IsOpen(1, 11, Details({}).Get()));
    EXPECT_EQ(Count("MapGateInviteFbFriend IsOpen called !"), 1u);
}

TEST_F(GateKeyTest, GradeCreditsFollowTheTable)
{
    const std::pair<int32_t, int32_t> table[] = {{0, 0}, {1, 10}, {2, 20}, {3, 30}, {4, 35}, {5, 0}, {-1, 0}};
    for (const auto& [score, credits] : table)
    {
        MapLevel level(1, score, 0, 0, true, true, 1);
        EXPECT_EQ(MapExtensions::GetGradeCredits(&level), credits) << score;
        EXPECT_EQ(MapExtensions::GetTotalCredits(static_cast<IMapLevel*>(&level)), credits);
    }
    EXPECT_EQ(MapExtensions::GetGradeCredits(nullptr), 0);
    MapLevel starred(1, 4, 1, 0, true, true, 1), plain(1, 4, 0, 0, true, true, 1);
    EXPECT_EQ(MapExtensions::GetFirstToFinishCredits(&starred), 5);
    EXPECT_EQ(MapExtensions::GetFirstToFinishCredits(&plain), 0);
    levels.SetScores({4, 4, 3, 2, 1, 0});
    EXPECT_EQ(MapExtensions::GetTotalCredits(&levels), 130);
    EXPECT_TRUE(RaisesNullReference([] { MapExtensions::GetTotalCredits(static_cast<ILevelService*>(nullptr)); }));
}

class FixedPlayer : public IPlayerService
{
public:
    int32_t maxOpen = 1;
    int32_t MaxOpenNoneFinishedLevel() const override { return maxOpen; }
    void set_MaxOpenNoneFinishedLevel(int32_t value) override { maxOpen = value; }
    void Init() override {}
    void Save() override {}
};

TEST_F(GateKeyTest, RequiredCreditsOfTheNextGateAndOfAGateByNumber)
{
    Ref<MapGateService> service = MapTesting::GateServiceFrom(
        R"({"MapGates":{"a":{"gate":2,"Level":11,"Keys":{"CreditsKey":{"RequiredCredits":60}}},)"
        R"("b":{"gate":3,"Level":21,"Keys":{"CreditsKey":{"RequiredCredits":300}}},)"
        R"("c":{"gate":4,"Level":31,"Keys":{"Persistency":{"x":1}}}}})");
    FixedPlayer player;
    Ref<Map> map = Map::Instance();
    map->set_GateService(service.Get());
    map->set_PlayerService(&player);
    map->set_Levels(100);
    struct Case
    {
        int32_t maxOpen;
        int32_t gateNumber;
        int32_t required;
    } cases[] = {{1, -1, 60}, {10, -1, 60}, {11, -1, 300}, {21, -1, 0}, {31, -1, 0},
                 {1, 3, 300}, {1, 4, 0},    {1, 2, 60},   {11, 9, 300}};
    for (const Case& c : cases)
    {
        player.maxOpen = c.maxOpen;
        EXPECT_EQ(MapExtensions::GetCreditsRequiredForGate(map.Get(), c.gateNumber), c.required)
            << c.maxOpen << " " << c.gateNumber;
    }
    ClearLog();
    player.maxOpen = 1;
    EXPECT_EQ(MapExtensions::GetCreditsRequiredForGate(map.Get(), 9), 60);
    std::vector<std::string> all = Messages();
    EXPECT_EQ(std::count_if(all.begin(), all.end(),
                            [](const std::string& m) {
                                return m.rfind("Gate error: ", 0) == 0 && m.find(" trying nextGate()") != std::string::npos;
                            }),
              1);
    EXPECT_EQ(MapExtensions::GetNextGate(map.Get()), service->GetGate(2));
    player.maxOpen = 95;
    EXPECT_EQ(MapExtensions::GetNextGate(map.Get()), nullptr);

    levels.SetScores({4, 4});
    EXPECT_TRUE(MapExtensions::IsOpenWithCreditsKey(service->GetGate(2)));
    EXPECT_FALSE(MapExtensions::IsOpenWithCreditsKey(service->GetGate(3)));
    EXPECT_FALSE(MapExtensions::IsOpenWithCreditsKey(service->GetGate(4)));
}

TEST(MapLevelMerge, MergeRuleTable)
{
    struct Case
    {
        MapLevel into, other;
        bool open, finished;
        int32_t score, stars, visited, acheivments;
    } cases[] = {
        {{1, 2, 1, 0, false, true, 5}, {1, 3, 0, 2, true, false, 1}, true, true, 3, 1, 6, 2},
        {{1, 2, 1, 0, false, true, 5}, {1, 1, 3, 0, true, false, 3}, true, true, 2, 3, 3, 0},
        {{1, 0, 0, 4, true, false, 5}, {1, 0, 0, 1, false, false, 0}, true, false, 0, 0, 0, 4},
        {{1, 0, 0, 0, false, false, 0}, {1, 0, 0, 0, false, false, 1}, false, false, 0, 0, 1, 0},
    };
    for (Case& c : cases)
    {
        c.into.MergeLevel(&c.other);
        EXPECT_EQ(c.into.IsOpen(), c.open);
        EXPECT_EQ(c.into.IsFinished(), c.finished);
        EXPECT_EQ(c.into.Score(), c.score);
        EXPECT_EQ(c.into.Stars(), c.stars);
        EXPECT_EQ(c.into.Visited(), c.visited);
        EXPECT_EQ(c.into.Acheivments(), c.acheivments);
    }
    MapLevel level;
    EXPECT_THROW(level.MergeLevel(nullptr), ScriptRuntime::ScriptException);
}
} // namespace
