// The level-button decision over the real persistence manager and gate
// service: revisits, the next level, locked taps, gate-blocked levels,
// extra levels and debug mode, and the progress step that shows the map.
#include <algorithm>

#include "Game/Data/Testing/ConnectionTest.h"
#include "Game/Data/Testing/ReplyRecorder.h"
#include "Game/Kit/ZQUSessionMng.h"
#include "Game/Map/Map.h"
#include "Game/Map/MapEditorInterfaceHelper.h"
#include "Game/Map/MapLevelButtonController.h"
#include "Game/Map/MapLevelItemView.h"
#include "Game/Map/MapPlayerViewZoomAnim.h"
#include "Game/Map/StaticGateData.h"
#include "Game/Map/Testing/MapTestServices.h"
#include "Game/Map/PersistenceMapServices.h"
#include "Game/Map/YearBookController.h"
#include "Game/Screens/DebugModeButton.h"
#include "Game/Screens/InternetVerifier.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"

namespace
{
using namespace BrenvikRuvov::Map;

// Gate 2 before level 11 needs 300 credits; gate 3 before level 26 never opens by credits.
const char* const kGates = R"({"MapGates":{"a":{"gate":2,"Level":11,"Keys":{"CreditsKey":{"RequiredCredits":300}}},)"
                           R"("b":{"gate":3,"Level":26,"Keys":{"CreditsKey":{"RequiredCredits":100000}}}}})";

// SetUp builds the gate service and the map but registers nothing with it. Tests call RegisterAll
// for the full set, or register a part by hand to see how the map behaves when something is
// absent.
class LevelButtonTest : public ConnectionTest
{
protected:
    void SetUp() override
    {
        ConnectionTest::SetUp();
        // Holds the connection status at OFF, so the decisions tested here rest on the local
        // records set up by each test.
        InternetVerifier::connectionStatus = InternetVerifier::ConnectionStatus::OFF;
        gates = MapTesting::GateServiceFrom(kGates);
        pm = PersistenceManager::Instance();
        pm->Init();
        map = Map::Instance();
        // With 100 regular levels the extra levels are numbered from 101, which is why the cases
        // below tap 101, 102 and 104.
        map->set_Levels(100);
    }
    void TearDown() override
    {
        // The map was handed plain pointers to services, a member of this fixture, and to the
        // object held by gates. They are taken back here, before the fixture's members are
        // destroyed, so the shared map keeps no pointer to them.
        map = nullptr;
        Map::Instance()->set_GateService(nullptr);
        Map::Instance()->set_LevelService(nullptr);
        Map::Instance()->set_PlayerService(nullptr);
        ConnectionTest::TearDown();
    }
    // Call this once per test, after SetUp. The recorder then sees both outcomes of a tap: numbers
    // collects the levels asked to load, and done counts how often the map was to be shown.
    void RegisterAll()
    {
        map->set_GateService(gates.Get());
        map->set_LevelService(&services);
        map->set_PlayerService(&services);
        map->LoadLevelEvent() += LoadLevelHandler::New<&DataTests::ReplyRecorder::Number>(recorder);
        map->ShowMapEvent() += ShowMapHandler::New<&DataTests::ReplyRecorder::Done>(recorder);
    }
    // The same grade for levels 1 to count: Finished(10, 1) gives ten records of grade 1, and a
    // grade of 4 is an A+.
    static std::vector<int32_t> Finished(int32_t count, int32_t grade)
    {
        return std::vector<int32_t>(count, grade);
    }
    // Regular levels 1..n with these highscores.
    void SetLevels(const std::vector<int32_t>& regular)
    {
        // Starts a new list instead of adding to the old one, so a case never inherits records
        // from the case before. The index gives the number: {3, 0} makes level 1 with score 3 and
        // level 2 with a record but no score yet.
        pm->Levels = MakeRef<PersistenceManager::LevelList>();
        for (size_t i = 0; i < regular.size(); ++i)
            pm->Levels->Add(MakeRef<Level>(int32_t(i + 1), 1, regular[i], 0));
    }
    // Matches at the start of a message only, since rfind with position 0 looks nowhere else.
    // "ExtraLevel button pressed 1/100" is therefore not counted for "Level button pressed",
    // though it contains those words. Longer messages with the same start do count.
    size_t Count(const std::string& prefix)
    {
        std::vector<std::string> all = Messages();
        return std::count_if(all.begin(), all.end(), [&](const std::string& m) { return m.rfind(prefix, 0) == 0; });
    }

    Ref<MapGateService> gates;
    Ref<PersistenceManager> pm;
    Ref<Map> map;
    // Held by value and registered by address, so it has to live until TearDown has cleared the
    // map's service pointers.
    BrenvikRuvov::Map::PersistenceMapServices services;
};

// A tap on the next level both loads it and adds its record: {3} with tap 2 ends with two records.
// Debug mode loads a locked level without adding one: {3, 0} with tap 3 stays at two. Taps on
// extra levels leave the regular records as they were.
TEST_F(LevelButtonTest, TapsOnRegularAndExtraLevels)
{
    struct Case
    {
        const char* what;
        // Highscores by position, the first one for level 1.
        std::vector<int32_t> regular;
        // Highscores by position, the first one for level 101.
        std::vector<int32_t> extra;
        bool debug;
        int32_t tap;
        // An empty list means that the tap must not load anything.
        std::vector<int32_t> loads;
        int32_t records;  // regular records after the tap
    } cases[] = {
        {"first start", {0}, {0}, false, 1, {1}, 1},
        {"next level", {3}, {0}, false, 2, {2}, 2},
        {"locked", {3, 0}, {0}, false, 3, {}, 2},
        {"locked in debug mode", {3, 0}, {0}, true, 3, {3}, 2},
        {"revisit before a closed gate", Finished(10, 1), {0}, false, 10, {10}, 10},
        {"gate-blocked", Finished(10, 1), {0}, false, 11, {}, 10},
        {"behind a gate-blocked level", Finished(10, 1), {0}, false, 12, {}, 10},
        {"next after an open gate", Finished(24, 4), {0}, false, 25, {25}, 25},
        {"next extra level", {3}, {0}, false, 101, {101}, 1},
        {"locked extra level", {3}, {0}, false, 102, {}, 1},
        {"locked extra level in debug mode", {3}, {0}, true, 102, {102}, 1},
        {"extra revisit", {3}, {1, 1, 1}, false, 102, {102}, 1},
        {"extra next after three", {3}, {1, 1, 1}, false, 104, {104}, 1},
    };
    RegisterAll();
    for (const Case& c : cases)
    {
        SetLevels(c.regular);
        // Rebuilt for each case like the regular list; index 0 becomes level 101, so {1, 1, 1}
        // covers 101 to 103 and makes 104 the next extra level.
        pm->ExtraLevels = MakeRef<PersistenceManager::LevelList>();
        for (size_t i = 0; i < c.extra.size(); ++i)
            pm->ExtraLevels->Add(MakeRef<Level>(int32_t(101 + i), 1, c.extra[i], 0));
        // The switch is static and would carry over, so each case sets it explicitly. The last
        // case passes false, which leaves debug mode off when the loop ends.
        DebugModeButton::SetDebugMode(c.debug);
        recorder->numbers.clear();
        map->LevelButtonPressed(c.tap);
        EXPECT_EQ(recorder->numbers, c.loads) << c.what;
        EXPECT_EQ(pm->Levels->Count(), c.records) << c.what;
    }
}

// What makes a tap a revisit is the record, not a score: level 1 with highscore 0 already counts
// as one, while level 2 without a record is the next level.
TEST_F(LevelButtonTest, RevisitAndNextLevelMarkTheSession)
{
    RegisterAll();
    SetLevels({0});
    map->LevelButtonPressed(1);
    EXPECT_EQ(ZQUSessionMng::Instance()->LastVisitedLevel(), 1);
    EXPECT_TRUE(ZQUSessionMng::Instance()->WasLastLevelRevisit());
    EXPECT_EQ(Count("Level button pressed 1/1"), 1u);
    EXPECT_EQ(Count("ExtraLevel button pressed 1/100"), 1u);

    // Level 1 now has a score and level 2 has no record, so the same call takes the next-level
    // path.
    SetLevels({3});
    ClearLog();
    map->LevelButtonPressed(2);
    EXPECT_EQ(ZQUSessionMng::Instance()->LastVisitedLevel(), 2);
    EXPECT_FALSE(ZQUSessionMng::Instance()->WasLastLevelRevisit());
    EXPECT_EQ(Count("clicked next level !!!!! "), 1u);
    EXPECT_EQ(Count("Loading next level !!!!!2"), 1u);
    EXPECT_EQ(YearBookController::LastNewLevel, 2);
    EXPECT_EQ(StaticGateData::currentGateNumber(), 1);
    EXPECT_FALSE(StaticGateData::ShouldShowGatePopUp());
    EXPECT_EQ(recorder->done, 0);  // level 2 had no record: the map is not shown
}

// The tapped level is finished + 1 and a gate ahead guards finished + 2. With 9 finished, level 10
// is tapped and the gate level is 11; with 19 finished, level 20 is tapped, no gate guards 21 and
// the gate level stays 0.
TEST_F(LevelButtonTest, NextLevelSetsTheGateNumberAndBeforeAGateTheGateData)
{
    struct Case
    {
        int32_t finished;  // levels 1..finished with A+
        // Not simply the number of the gate ahead: level 10, just before gate 2, gives 1, while
        // level 25, just before gate 3, gives 3.
        int32_t gateNumber;
        bool gateAhead;    // a gate guards the level after the tapped one
    } cases[] = {{9, 1, true}, {10 + 9, 2, false}, {24, 3, true}, {1, 1, false}};
    RegisterAll();
    for (const Case& c : cases)
    {
        SetLevels(Finished(c.finished, 4));
        // The gate data is static. Without the reset, the pop-up flag and gate level set by the
        // first case could still be there in the second, which expects none.
        StaticGateData::ResetStatics();
        recorder->numbers.clear();
        map->LevelButtonPressed(c.finished + 1);
        EXPECT_EQ(recorder->numbers, std::vector<int32_t>{c.finished + 1});
        EXPECT_EQ(StaticGateData::currentGateNumber(), c.gateNumber) << c.finished;
        EXPECT_EQ(StaticGateData::ShouldShowGatePopUp(), c.gateAhead) << c.finished;
        EXPECT_EQ(StaticGateData::gateLevel(), c.gateAhead ? c.finished + 2 : 0) << c.finished;
    }
}

TEST_F(LevelButtonTest, GateBlockedLevelOpensTheClosedGatePopUp)
{
    RegisterAll();
    // Ten levels of grade 1 do not reach the 300 credits of gate 2, so level 11 is next in order
    // but still closed.
    SetLevels(Finished(10, 1));
    ClearLog();
    map->LevelButtonPressed(11);
    EXPECT_EQ(Count("Map/Gate1PopUpPrefab first instantiation !!"), 1u);
    EXPECT_TRUE(recorder->numbers.empty());
}

// Only the player service is registered, so RegisterAll is not used. Both calls warn about the
// level service first and the gate service second, which makes four warnings in all.
TEST_F(LevelButtonTest, MissingServicesAreWarnedInOrderAndNothingHappens)
{
    map->LoadLevelEvent() += LoadLevelHandler::New<&DataTests::ReplyRecorder::Number>(recorder);
    map->set_PlayerService(&services);
    ClearLog();
    map->LevelButtonPressed(1);
    map->IncrementMaxLevelAndShowMap(false);
    std::vector<std::string> warnings;
    for (const std::string& m : Messages())
        if (m.rfind("Please register ", 0) == 0)
            warnings.push_back(m);
    EXPECT_EQ(warnings, (std::vector<std::string>{"Please register Level Service !!!", "Please register Gate Service !!!",
                                                  "Please register Level Service !!!",
                                                  "Please register Gate Service !!!"}));
    EXPECT_TRUE(recorder->numbers.empty());
}

// The services are complete but nobody listens for loads. The regular log line appears and the
// extra one does not, so the tap ends between the two; with a subscriber both are written.
TEST_F(LevelButtonTest, WithoutALoadSubscriberTheTapIsOnlyLogged)
{
    map->set_GateService(gates.Get());
    map->set_LevelService(&services);
    map->set_PlayerService(&services);
    SetLevels({0});
    ClearLog();
    map->LevelButtonPressed(1);
    EXPECT_EQ(Count("Level button pressed 1/1"), 1u);
    EXPECT_EQ(Count("ExtraLevel button pressed"), 0u);
}

TEST_F(LevelButtonTest, ProgressStepShowsTheMapOnlyWhenTheOpenLevelIsFinished)
{
    struct Case
    {
        std::vector<int32_t> regular;
        int32_t shows;
        // How many "Mark as open " messages the step logs. Showing the map does not imply one:
        // behind the closed gate 2 the map is shown, but level 11 is not marked.
        size_t markedOpen;
    } cases[] = {
        {Finished(10, 1), 1, 0},   // open level 10 finished, gate 2 closed
        {{3}, 0, 0},               // open level 2 has no record
        {Finished(100, 4), 1, 1},  // the last level: nothing guards 101
    };
    RegisterAll();
    for (const Case& c : cases)
    {
        SetLevels(c.regular);
        // The recorder adds up its calls, so the count has to start from zero in each case.
        recorder->done = 0;
        ClearLog();
        map->IncrementMaxLevelAndShowMap(true);
        EXPECT_EQ(recorder->done, c.shows) << c.regular.size();
        EXPECT_EQ(Count("Mark as open "), c.markedOpen) << c.regular.size();
    }
}
} // namespace

namespace
{
// Adds nothing to the base fixture; it gives the tap test a suite name of its own.
class LevelButtonTapTest : public LevelButtonTest
{
};

TEST_F(LevelButtonTapTest, TapDuringThePlayersMoveNeverReachesTheMap)
{
    RegisterAll();
    SetLevels({0});
    Ref<DivivUvozev::GameObject> item = DivivUvozev::GameObject::New(System::String::New("Level item"));
    Ref<MapLevelItemView> view = item->AddComponent<MapLevelItemView>();
    Ref<DivivUvozev::GameObject> button = DivivUvozev::GameObject::New(System::String::New("Button"));
    button->transform()->SetParent(item->transform());
    Ref<MapLevelButtonController> controller = button->AddComponent<MapLevelButtonController>();
    // The helper receives just the item, yet the number must arrive both in the item's view and in
    // the controller on the child button. The button is therefore parented and equipped before
    // this call.
    item->AddComponent<MapEditorInterfaceHelper>()->InitializeLevelItem(item, 1);
    EXPECT_EQ(view->levelNumber, 1);
    EXPECT_EQ(controller->levelNumber, 1);

    MapPlayerViewZoomAnim::isAnimating = true;
    controller->Click();
    EXPECT_TRUE(recorder->numbers.empty());
    // The flag is static, so clearing it serves the second half of this test and also keeps later
    // tests from having their taps ignored.
    MapPlayerViewZoomAnim::isAnimating = false;
    controller->OnMouseUpAsButton();
    EXPECT_EQ(recorder->numbers, std::vector<int32_t>{1});
}
} // namespace
