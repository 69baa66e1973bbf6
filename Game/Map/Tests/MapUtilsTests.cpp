// The map's questions over the real persistence manager and gate service
// (current level, all levels done, the blocking gate), and the camera
// centre kept inside the map collider's world bounds in a small scene.
#include "Game/Data/Testing/ConnectionTest.h"
#include "Game/Kit/Testing/KitBundles.h"
#include "Game/Map/Map.h"
#include "Game/Map/MapUtils.h"
#include "Game/Map/PersistenceMapServices.h"
#include "Game/Map/Testing/MapTestServices.h"
#include "Game/Screens/InternetVerifier.h"
#include "Runtime/Graphics/Screen/ScreenManager.h"
#include "Runtime/Camera/RenderManager.h"
#include "ScriptAPI/Core/GameObject.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

namespace
{
using namespace BrenvikRuvov::Map;

// Gate 2 guards level 11 and needs more credits than ten levels give.
const char* const kUtilsGates =
    R"({"MapGates":{"a":{"gate":2,"Level":11,"Keys":{"CreditsKey":{"RequiredCredits":300}}}}})";

TEST(MapUtilsBounds, AnAxisKeepsTheViewInsideTheBoundsAndTheLowerBoundWinsWhenTooSmall)
{
    // The view reaches e to both sides of v, so v should stay between low + e and high - e. With
    // 9, 3, -10, 10 the upper limit is 10 - 3 = 7. With e = 12 the limits cross, at 2 and -2: 0
    // lies below the lower limit and gives 2, though that is past the upper one, while 30 only
    // breaks the upper limit and gives -2. The lower limit is therefore tested first and its
    // result is not tested again. All values are small whole numbers, so exact comparison works.
    const struct
    {
        float v, e, low, high, expected;
    } cases[] = {
        {9, 3, -10, 10, 7},   {-9, 3, -10, 10, -7}, {0, 3, -10, 10, 0},   {7, 3, -10, 10, 7},
        {-7, 3, -10, 10, -7}, {0, 12, -10, 10, 2},  {30, 12, -10, 10, -2}, {0, 10, -10, 10, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MapUtils::KeepInsideBounds(c.v, c.e, c.low, c.high), c.expected)
            << c.v << " " << c.e << " [" << c.low << ", " << c.high << "]";
}

// Joins the shared map to a gate service built from kUtilsGates and to the persistence-backed
// services; the tests then change only the level records.
class MapUtilsTest : public ConnectionTest
{
protected:
    void SetUp() override
    {
        ConnectionTest::SetUp();
        InternetVerifier::connectionStatus = InternetVerifier::ConnectionStatus::OFF;
        gates = MapTesting::GateServiceFrom(kUtilsGates);
        pm = PersistenceManager::Instance();
        pm->Init();
        map = Map::Instance();
        map->set_Levels(100);
        map->set_GateService(gates.Get());
        map->set_LevelService(&services);
        map->set_PlayerService(&services);
    }
    void TearDown() override
    {
        // The map was given plain addresses of fixture members. They are taken out while those
        // members still exist, because a map that outlives the test would be left pointing at
        // destroyed objects.
        map->set_GateService(nullptr);
        map->set_LevelService(nullptr);
        map->set_PlayerService(nullptr);
        map = nullptr;
        ConnectionTest::TearDown();
    }
    // Entry i becomes the record of level i + 1, so {3, 0} means level 1 with highscore 3 and
    // level 2 with 0. A new list replaces the old one, which keeps the records of one case out of
    // the next.
    void SetLevels(const std::vector<int32_t>& highscores)
    {
        pm->Levels = MakeRef<PersistenceManager::LevelList>();
        for (size_t i = 0; i < highscores.size(); ++i)
            pm->Levels->Add(MakeRef<Level>(int32_t(i + 1), 1, highscores[i], 0));
    }

    Ref<MapGateService> gates;
    Ref<PersistenceManager> pm;
    Ref<Map> map;
    PersistenceMapServices services;
};

TEST_F(MapUtilsTest, CurrentLevelAllLevelsDoneAndTheBlockingGateFollowTheRecords)
{
    // The expected current level is the last one with a highscore above 0, and 1 when there is
    // none: {3, 3, 3, 3, 0} gives 4, not the open level 5. The gate before level 11 blocks only
    // once level 10 is done, so nine finished levels and an open tenth report no gate. All done
    // means all hundred levels set in SetUp, not all recorded ones: {3, 3} is false.
    const struct
    {
        const char* what;
        std::vector<int32_t> highscores;
        int32_t currLevel;
        bool allDone;
        int32_t blockingGate;  // 0: none
    } cases[] = {
        {"no records", {}, 1, false, 0},
        {"first level unfinished", {0}, 1, false, 0},
        {"level 2 unfinished", {3, 0}, 1, false, 0},
        {"level 5 unfinished", {3, 3, 3, 3, 0}, 4, false, 0},
        {"next level without record", {3, 3}, 2, false, 0},
        {"ten done before the closed gate", std::vector<int32_t>(10, 1), 10, false, 2},
        {"level 10 open but unfinished", {1, 1, 1, 1, 1, 1, 1, 1, 1, 0}, 9, false, 0},
        {"all hundred done", std::vector<int32_t>(100, 4), 100, true, 0},
    };
    for (const auto& c : cases)
    {
        SetLevels(c.highscores);
        EXPECT_EQ(MapUtils::GetCurrLevel(), c.currLevel) << c.what;
        EXPECT_EQ(MapUtils::IsFinishedAllLevels(), c.allDone) << c.what;
        IMapGate* gate = MapUtils::GetBlockingGateData();
        // A null gate is turned into 0, so one number checks both that a gate exists and which one
        // it is.
        EXPECT_EQ(gate ? gate->Gate() : 0, c.blockingGate) << c.what;
    }
    // The count is the one set in SetUp and does not follow the records, which ranged from none to
    // a hundred.
    EXPECT_EQ(MapUtils::NumOfLevels(), 100);
}

TEST_F(MapUtilsTest, WithoutAPlayerServiceThereIsNoBlockingGateAndNoGateData)
{
    SetLevels(std::vector<int32_t>(10, 1));
    // Both lookups must succeed first; otherwise the nulls below could come from the records or
    // the gates instead of the removed service.
    ASSERT_NE(MapUtils::GetBlockingGateData(), nullptr);
    ASSERT_NE(MapUtils::GetGateData(2), nullptr);
    map->set_PlayerService(nullptr);
    EXPECT_EQ(MapUtils::GetBlockingGateData(), nullptr);
    EXPECT_EQ(MapUtils::GetGateData(2), nullptr);
}

// An orthographic camera of size 3 at the origin, and the map's 3D box of
// 20 x 20 centred at (5, 0): world bounds x -5..15, y -10..10.
// The screen is 240 x 320.
class MapUtilsSceneTest : public KitPlayerTest
{
protected:
    void SetUp() override
    {
        KitPlayerTest::SetUp();
        // Screen and window get the same size, giving an aspect of 240 / 320 = 0.75, on which the
        // expected half width below depends.
        GetScreenManager().SetScreenSize(240, 320);
        GetRenderManager().SetWindowRect(Rectf{0, 0, 240, 320});
    }
    bool WriteBundle(const std::string& folder) override
    {
        WriteKitManagers(m_Content.Path(), {"Scenes/Map.json"});
        WriteContentFile(m_Content.Path(), "Scenes/Map.json", R"({"objects": [
  {"class": "GameObject", "name": "Main Camera", "tag": "MainCamera", "components": [
    {"class": "Transform", "fields": {"m_LocalPosition": {"x": 0, "y": 0, "z": -10}}},
    {"class": "Camera", "fields": {"orthographic": true, "orthographic size": 3}}]},
  {"class": "GameObject", "name": "MapBounds", "components": [
    {"class": "Transform", "fields": {"m_LocalPosition": {"x": 5, "y": 0, "z": 0}}},
    {"class": "BoxCollider", "fields": {"m_Size": {"x": 20, "y": 20, "z": 1}}}]}
]})");
        std::string output;
        const bool built = BuildKitBundle(m_Content.Path(), folder, output);
        // An EXPECT prints the builder's output and still lets the function return its result; an
        // ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(built) << output;
        return built;
    }
    TempFolder m_Content;
};

TEST_F(MapUtilsSceneTest, TheCentreStaysInsideTheColliderWorldBounds)
{
    StepFrames(1);
    const float hy = 3;
    const float hx = hy * 240.0f / 320.0f;
    // The camera stands at x 0, y 0, yet the expected result is (2.25, 3): half the width and
    // height of the view, not the position of its centre.
    const DivivUvozev::Vector3 half = MapUtils::GetScreenCenterInWorldPoint();
    EXPECT_NEAR(half.x, hx, 1e-3);
    EXPECT_NEAR(half.y, hy, 1e-3);

    Ref<DivivUvozev::GameObject> bounds = DivivUvozev::GameObject::Find(System::String::New("MapBounds"));
    ASSERT_TRUE(bounds != nullptr);
    const struct
    {
        // The centre may range over x -2.75 to 12.75 and y -7 to 7, the collider's world bounds
        // drawn in by the half view. So (15, 9) becomes (12.75, 7) and (-9, -9) becomes (-2.75,
        // -7), while (0, 0) is already inside and stays.
        float x, y, ex, ey;
    } cases[] = {
        {5, 0, 5, 0}, {15, 9, 15 - hx, 7}, {-9, -9, -5 + hx, -7}, {0, 0, std::max(0.0f, -5 + hx), 0},
    };
    for (const auto& c : cases)
    {
        const DivivUvozev::Vector2 moved = MapUtils::AdjustCenterToBounds(bounds, c.x, c.y);
        EXPECT_NEAR(moved.x, c.ex, 1e-3) << c.x << ", " << c.y;
        EXPECT_NEAR(moved.y, c.ey, 1e-3) << c.x << ", " << c.y;
    }
}
} // namespace
