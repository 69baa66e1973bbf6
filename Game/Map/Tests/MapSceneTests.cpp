// The map scene's behaviours over the real persistence manager, map and gate
// service, on the small test map scene loaded frame by frame: where the
// controller puts the mark and where it sends it, the unlock levels read
// from the level data, the new-power-up popup's flags, the level views
// (look, badge, stars, decoration, polling) and the gate views.
#include <optional>
#include <string>

#include "Game/Data/Testing/ConnectionTest.h"
#include "Game/Kit/ZQUSessionMng.h"
#include "Game/Kit/ZQUPlayerPrefsWrapperSc.h"
#include "Game/Map/Testing/PlainDecorationService.h"
#include "Game/Map/IDecorationService.h"
#include "Game/Map/MapConnectWithFacebookButton.h"
#include "Game/Screens/PlayerModel.h"
#include "Game/Map/UIOnClickSoundPlayer.h"
#include "Game/Map/StaticGateData.h"
#include "Game/Map/MapPlayerMark.h"
#include "Game/Map/MapGateEnrollButton.h"
#include "Game/Map/MapCameraStartOnPlayer.h"
#include "Game/Map/MapBackToMapButton.h"
#include "Game/Map/Map.h"
#include "Game/Map/MapController.h"
#include "Game/Map/MapGateView.h"
#include "Game/Map/MapLevelButtonView.h"
#include "Game/Map/MapLevelDecorationView.h"
#include "Game/Map/MapLevelScoreView.h"
#include "Game/Map/MapLevelStarsView.h"
#include "Game/Map/MapPlayerViewZoomAnim.h"
#include "Game/Map/PersistenceMapServices.h"
#include "Game/Map/Testing/MapSceneContent.h"
#include "Game/Map/Testing/MapTestServices.h"
#include "Game/Screens/InternetVerifier.h"
#include "Game/Screens/NewUpgradePopup.h"
#include "Game/Screens/UGUIController.h"
#include "Game/Screens/UpgradeStoreController.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Graphics/Screen/ScreenManager.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Rendering/Texture2D.h"
#include "Sdk/Scripts/PropertyListReader.h"

namespace
{
using namespace BrenvikRuvov::Map;
using namespace MapTesting;
using DivivUvozev::GameObject;
using DivivUvozev::SpriteRenderer;
using System::String;

// Gate 2 before level 3 needs more credits than the player has; gate 3
// before level 5 opens with any credit.
const char* const kSceneGates = R"({"MapGates":{"a":{"gate":2,"Level":3,"Keys":{"CreditsKey":{"RequiredCredits":1000}}},)"
                                R"("b":{"gate":3,"Level":5,"Keys":{"CreditsKey":{"RequiredCredits":1}}}}})";

// Runs each test on the map scene with fresh services. A test sets the player's records with
// SetLevels, enters the scene with EnterMap, and then looks objects up by name, because entering
// again replaces them.
class MapSceneTest : public ConnectionTest
{
protected:
    void SetUp() override
    {
        ConnectionTest::SetUp();
        // The camera positions expected below depend on the view's size, so the screen and the
        // window get the same fixed measures.
        GetScreenManager().SetScreenSize(kMapScreenWidth, kMapScreenHeight);
        GetRenderManager().SetWindowRect(Rectf{0, 0, float(kMapScreenWidth), float(kMapScreenHeight)});
        InternetVerifier::connectionStatus = InternetVerifier::ConnectionStatus::OFF;
        // The map is handed a plain pointer, so the fixture's own reference has to stay for as
        // long as the map uses the service.
        gates = GateServiceFrom(kSceneGates);
        pm = PersistenceManager::Instance();
        pm->Init();
        map = Map::Instance();
        // More levels than the nine spots in the scene, so the level count does not limit what
        // these tests open.
        map->set_Levels(100);
        map->set_GateService(gates.Get());
        map->set_LevelService(&services);
        map->set_PlayerService(&services);
    }
    void TearDown() override
    {
        // The map is reached through a shared instance, while the services belong to this fixture
        // or to a single test. Clearing all four pointers keeps them from reaching the next test.
        map->set_GateService(nullptr);
        map->set_LevelService(nullptr);
        map->set_PlayerService(nullptr);
        map->set_DecorationService(nullptr);
        map = nullptr;
        // The base fixture goes down last, the reverse of SetUp, after the map has let go of its
        // services.
        ConnectionTest::TearDown();
    }
    bool WriteBundle(const std::string& folder) override
    {
        std::string output;
        // The scene's source goes to the fixture's own folder and the built bundle to the
        // caller's. A failed build is recorded with the builder's output and also reported through
        // the result.
        const bool built = BuildMapSceneBundle(m_Content.Path(), folder, Layout(), output);
        EXPECT_TRUE(built) << output;
        return built;
    }
    // Nine level spots, with gate 2 in front of level 3 and gate 3 in front of level 5, matching
    // the gate data above. It is virtual so that a derived fixture can vary the scene.
    virtual MapSceneLayout Layout() const { return {9, {{2, 3}, {3, 5}}}; }
    // Levels 1..n with these highscores and stars.
    void SetLevels(const std::vector<int32_t>& grades, const std::vector<int32_t>& stars = {})
    {
        // A new list replaces the old one, so a test can call this repeatedly without records left
        // over. Level numbers start at 1, and a level beyond the end of the stars list gets 0
        // stars.
        pm->Levels = MakeRef<PersistenceManager::LevelList>();
        for (size_t i = 0; i < grades.size(); ++i)
            pm->Levels->Add(MakeRef<Level>(int32_t(i + 1), 1, grades[i], i < stars.size() ? stars[i] : 0));
    }
    void EnterMap(int32_t lastVisited, bool revisit = false)
    {
        // The session values must be in place before the load, because the map's start decides
        // from them where the mark stands and whether it walks.
        ZQUSessionMng::Instance()->set_LastVisitedLevel(lastVisited);
        ZQUSessionMng::Instance()->set_WasLastLevelRevisit(revisit);
        DivivUvozev::Application::LoadLevel(String::New("MapScene"));
        // The load and the first start of the scene's objects happen in these frames; looking
        // objects up earlier would miss them.
        StepFrames(2);
    }
    static Ref<GameObject> Named(const std::string& name) { return GameObject::Find(String::New(name)); }
    static std::string NameOf(const std::optional<MapController::MapLocation>& at)
    {
        // Keeps two situations apart in failure messages: no location at all, and a location whose
        // spot has no object in the scene.
        return !at ? "none" : at->go ? at->go->name()->ToUTF8() : "no object";
    }
    // Looked up anew on each call, since a reload replaces the controller. The map scene must be
    // loaded, as a missing "Map" object is not checked for.
    static Ref<MapController> Controller() { return Named("Map")->GetComponent<MapController>(); }
    template<class V> static Ref<V> ViewOf(int level)
    {
        // The views sit on the spot's object or below it, hence the search through its children.
        return Named("LevelItem" + std::to_string(level))->GetComponentInChildren<V>();
    }
    // Which of the button's sprites it shows.
    static std::string LookOf(int level)
    {
        // Compares the shown sprite itself with the view's own sprites, so the answer is about
        // which one was chosen, not about how it looks.
        Ref<MapLevelButtonView> view = ViewOf<MapLevelButtonView>(level);
        Ref<DivivUvozev::Sprite> shown = view->GetComponent<SpriteRenderer>()->sprite();
        return shown == view->activeSprite ? "active" : shown == view->noneActiveSprite ? "played"
               : shown == view->orgSprite ? "original" : "other";
    }

    Ref<MapGateService> gates;
    Ref<PersistenceManager> pm;
    Ref<Map> map;
    PersistenceMapServices services;
    TempFolder m_Content;
};

TEST_F(MapSceneTest, TheMarkStandsOnTheOpenLevelAndMovesOnlyWhenTheLastPlayedLevelWasWon)
{
    struct Case
    {
        const char* what;
        std::vector<int32_t> grades;
        int32_t lastVisited;
        bool revisit;
        const char* from;
        const char* to;
        bool moving;
        // The controller logs this when it opens the level that the mark walks to.
        int32_t markedOpen;  // the level marked open, 0 when none
    } cases[] = {
        {"first visit, nothing played", {}, 0, false, "LevelItem1", "none", false, 0},
        {"level 1 won", {3}, 1, false, "LevelItem1", "LevelItem2", true, 2},
        {"no level pressed this run", {3}, 0, false, "LevelItem2", "none", false, 0},
        {"a replay never moves the mark", {3}, 1, true, "LevelItem2", "none", false, 0},
        {"the closed gate blocks level 3", {3, 3}, 1, false, "LevelItem1", "none", false, 0},
        {"level 2 lost", {3, 0}, 1, false, "LevelItem2", "none", false, 0},
    };
    for (const Case& c : cases)
    {
        SetLevels(c.grades);
        // Cleared before the scene loads, so the lines counted below come from this case alone.
        ClearLog();
        EnterMap(c.lastVisited, c.revisit);
        Ref<MapController> controller = Controller();
        EXPECT_EQ(NameOf(controller->from()), c.from) << c.what;
        EXPECT_EQ(NameOf(controller->to()), c.to) << c.what;
        // The mark is in motion exactly when there is a target: among these cases that is just the
        // won level 1, going from spot 1 to spot 2.
        EXPECT_EQ(MapPlayerViewZoomAnim::isAnimating, c.moving) << c.what;
        // The first count below finds any mark line and the second finds the one with the right
        // number. Together they rule out both a wrong level and an extra line.
        const std::string marked = c.markedOpen ? "Mark as open " + std::to_string(c.markedOpen) : "none";
        EXPECT_EQ(LinesStartingWith("Mark as open"), c.markedOpen ? 1u : 0u) << c.what;
        EXPECT_EQ(LinesStartingWith(marked), c.markedOpen ? 1u : 0u) << c.what;
    }
}

TEST_F(MapSceneTest, TheCameraStartsOverTheMarkInsideTheMap)
{
    // Spot 1 is at y -12, the map ends at -16 and half the view is 5 units, so the camera can go
    // no lower than -11. Spot 6 is far enough from both edges for the camera to stand right over
    // it.
    struct Case { std::vector<int32_t> grades; float cameraY; } cases[] = {
        {{}, SpotY(1) + 1},  // spot 1 lies within half a view of the map's lower edge
        {{3, 3, 3, 3, 3}, SpotY(6)},
    };
    for (const Case& c : cases)
    {
        SetLevels(c.grades);
        // With no level visited the mark stands on the open level, which is 1 with no records and
        // 6 after five finished levels.
        EnterMap(0);
        const DivivUvozev::Vector3 camera = Named("Main Camera")->transform()->position();
        EXPECT_NEAR(camera.y, c.cameraY, 1e-4) << c.grades.size();
        EXPECT_NEAR(camera.x, 0, 1e-4);
        // Placing the camera must leave its depth alone, or the scene could drop out of view.
        EXPECT_EQ(camera.z, -10);
    }
}

Ref<SceneBuilderSc::Dictionary> StoreLevels(const std::string& entries)
{
    // Going through the real property list parser gives the values the types they have in real
    // level data, so a string where a number belongs arrives as a string.
    return DivivUvozev::As<SceneBuilderSc::Dictionary>(Brenvik::Plugins::ZOLT::PropertyListReader::Parse(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>Defaults</key><dict>"
        "<key>Global</key><dict><key>PowerUpManagement</key><dict><key>powerUpStore</key><dict>" +
        entries + "</dict></dict></dict></dict></dict></plist>"));
}

std::string Entry(const char* name, const std::string& level)
{
    // The level is passed in as a whole XML element, so a case can supply a wrong type as easily
    // as a number.
    return "<key>" + std::string(name) + "</key><dict><key>level</key>" + level + "</dict>";
}

TEST_F(MapSceneTest, UnlockLevelsComeFromTheLevelDataUntilAnEntryIsMissingOrMalformed)
{
    // The data's keys differ from the code's names: "time" is the freeze upgrade and "teleport"
    // sets the skates' unlock level.
    const std::string all = Entry("abduction", "<integer>3</integer>") + Entry("candy", "<integer>4</integer>") +
                            Entry("time", "<integer>6</integer>") + Entry("ghost", "<integer>7</integer>") +
                            Entry("teleport", "<integer>9</integer>");
    // Reading goes in the order of the levels column and ends at the first bad entry. With candy
    // missing, abduction keeps its 3, but the valid 6 for freeze is no longer read and freeze
    // falls back to 1.
    struct Case
    {
        const char* what;
        Ref<SceneBuilderSc::Dictionary> data;
        std::array<int32_t, 5> levels;  // abduction, candy, freeze, ghost, skates
        bool error;
    } cases[] = {
        {"all five", StoreLevels(all), {3, 4, 6, 7, 9}, false},
        {"candy missing", StoreLevels(Entry("abduction", "<integer>3</integer>") + Entry("time", "<integer>6</integer>")),
         {3, 2, 1, 1, 5}, true},
        {"ghost not a number", StoreLevels(Entry("abduction", "<integer>3</integer>") + Entry("candy", "<integer>4</integer>") +
                                           Entry("time", "<integer>6</integer>") + Entry("ghost", "<string>x</string>")),
         {3, 4, 6, 1, 5}, true},
        {"no level data", nullptr, {1, 2, 1, 1, 5}, true},
    };
    for (const Case& c : cases)
    {
        // 42 is in no expected row, so a first or last level that ReadUnlockLevels left unwritten
        // would show up instead of passing on a value from the case before.
        UpgradeStoreController::AbductionUnlockLevel = UpgradeStoreController::SkatesUnlockLevel = 42;
        ClearLog();
        MapController::ReadUnlockLevels(c.data);
        using S = UpgradeStoreController;
        EXPECT_EQ((std::array<int32_t, 5>{S::AbductionUnlockLevel, S::CandyUnlockLevel, S::FreezeUnlockLevel,
                                          S::GhostUnlockLevel, S::SkatesUnlockLevel}),
                  c.levels)
            << c.what;
        // One line for each failed read, however many entries fall back to their defaults.
        EXPECT_EQ(LinesStartingWith("====== ERROR: Malformated PLIST missing definitions for minimum level of one of "
                                    "the powerups "),
                  c.error ? 1u : 0u)
            << c.what;
    }
}

TEST_F(MapSceneTest, TheNewPowerupPopupWaitsForAPlayedLevelAndSkipsEveryOtherStart)
{
    SetLevels({});  // open level 1: abduction, freeze and ghost unlock here
    MapController::ReadUnlockLevels(nullptr);  // the default unlock levels, as the map's start reads them
    // A marker value: open level 1 cannot name this upgrade, so the checks below can tell whether
    // a call chose one.
    NewUpgradePopup::PowerUp = PowerUpType::Teleport;
    // The notSeenALevel flag must still be set here; it alone holds the popup back.
    MapController::ShowNewPopupIfReady();
    EXPECT_FALSE(MapController::shownNewPowerupPopup()) << "no level seen yet in this run";

    MapController::notSeenALevel = false;
    MapController::ShowNewPopupIfReady();
    EXPECT_TRUE(MapController::shownNewPowerupPopup());
    EXPECT_EQ(NewUpgradePopup::PowerUp, PowerUpType::Abduction);
    // The marker is put back so that a skipped start is seen to leave the chosen upgrade untouched
    // as well.
    NewUpgradePopup::PowerUp = PowerUpType::Teleport;
    MapController::ShowNewPopupIfReady();
    EXPECT_FALSE(MapController::shownNewPowerupPopup()) << "the start after a popup shows none";
    EXPECT_EQ(NewUpgradePopup::PowerUp, PowerUpType::Teleport);
    MapController::ShowNewPopupIfReady();
    EXPECT_TRUE(MapController::shownNewPowerupPopup()) << "and the one after shows it again";

    ZQUSessionMng::Instance()->set_WasLastLevelRevisit(true);
    MapController::ShowNewPopupIfReady();
    EXPECT_FALSE(MapController::shownNewPowerupPopup()) << "a replay clears the flag";
    ZQUSessionMng::Instance()->set_WasLastLevelRevisit(false);
    SetLevels({3, 3});  // open level 2 is blocked by nothing but unlocks nothing but candy
    // The replay left the flag down, so this start may show a popup again. Candy's default unlock
    // level is 2, the same as the open level.
    MapController::ShowNewPopupIfReady();
    EXPECT_EQ(NewUpgradePopup::PowerUp, PowerUpType::Candy);
}

TEST_F(MapSceneTest, ButtonsShowPlayedActiveAndUnreachedLooksAroundTheOpenLevel)
{
    SetLevels({3, 3, 3, 3, 3, 3});  // open level 7 (gate 3 before level 5 opens with credits)
    // The looks are judged relative to the open level, so the test ends here if the records do not
    // give 7.
    ASSERT_EQ(pm->MaxOpenNoneFinishedLevel(), 7);
    // Set before the scene loads, because the buttons take their scale from it as they start.
    UGUIController::originalAspect = 0.5f;
    EnterMap(0);
    EXPECT_EQ(LookOf(6), "played");
    EXPECT_EQ(LookOf(7), "active");
    EXPECT_EQ(LookOf(8), "original");
    const DivivUvozev::Vector3 scale = Named("LevelItem7")->transform()->Find(String::New("Button"))->localScale();
    // 0.75 is the test screen's width over its height, 240 / 320. An original aspect of 0.5
    // therefore makes the button's height scale two thirds of its width scale.
    EXPECT_NEAR(scale.y, scale.x * 0.5f / 0.75f, 1e-5) << "the aspect correction";

    // With the way closed behind it, the open level is a won one: it shows played.
    SetLevels({3, 3});
    ASSERT_EQ(pm->MaxOpenNoneFinishedLevel(), 2);
    // Level 2 is the open level, but it has a winning score because gate 2 stops the way to level
    // 3. Without the flag for a finished move, the score decides the look.
    ViewOf<MapLevelButtonView>(2)->UpdateButtonSpriteIfActive(false);
    EXPECT_EQ(LookOf(2), "played");
    ViewOf<MapLevelButtonView>(2)->UpdateButtonSpriteIfActive(true);
    EXPECT_EQ(LookOf(2), "active") << "the move's end shows the target active";

    // Without a level service the button keeps its look.
    map->set_LevelService(nullptr);
    // Level 6 has no record any more since the last SetLevels, so its played look can only be the
    // one it kept from the scene's start.
    ViewOf<MapLevelButtonView>(6)->UpdateButtonSpriteIfActive(false);
    EXPECT_EQ(LookOf(6), "played");
}

TEST_F(MapSceneTest, BadgesAndStarsWaitForTheLevelRecordThenDrawOnceAndStop)
{
    SetLevels({2, 5, 3}, {1, 3, 0});
    // Taken away before the scene starts, so that the views begin without any level records and
    // have to wait.
    map->set_LevelService(nullptr);
    EnterMap(0);
    // These references are kept to the end of the test, where they show that the old views are
    // gone.
    Ref<MapLevelScoreView> badge = ViewOf<MapLevelScoreView>(1);
    Ref<MapLevelStarsView> stars = ViewOf<MapLevelStarsView>(1);
    EXPECT_FALSE(badge->finishedDrawScore());
    EXPECT_FALSE(badge->GetComponent<SpriteRenderer>()->enabled()) << "hidden while waiting";
    EXPECT_FALSE(stars->finishedUpdate());

    map->set_LevelService(&services);
    // One frame is enough, because a waiting view asks again in every frame.
    StepFrames(1);
    auto lit = [](int level) {
        Ref<DivivUvozev::Transform> row = ViewOf<MapLevelStarsView>(level)->transform();
        std::string text;
        // The first three children of the stars' row are its stars, from left to right.
        for (int i = 0; i < 3; ++i)
            text += row->GetChild(i)->GetComponent<SpriteRenderer>()->enabled() ? "*" : ".";
        return text;
    };
    auto badgeShown = [](int level) { return ViewOf<MapLevelScoreView>(level)->GetComponent<SpriteRenderer>()->enabled(); };
    EXPECT_TRUE(badge->finishedDrawScore());
    // This is the view's own switch, not its renderer's: once it has drawn, the view turns itself
    // off and the badge stays visible.
    EXPECT_FALSE(badge->enabled()) << "no more polling";
    EXPECT_FALSE(stars->enabled());
    EXPECT_EQ(lit(1), ".*.") << "one star: the middle one";
    EXPECT_EQ(lit(2), "***");
    // No stars is a valid result and counts as drawn, unlike a missing record.
    EXPECT_EQ(lit(3), "...");
    EXPECT_TRUE(badgeShown(1));
    EXPECT_FALSE(badgeShown(2)) << "a score beyond the four badges";
    EXPECT_TRUE(badgeShown(3));
    EXPECT_FALSE(badgeShown(4)) << "no record: no badge";

    // The map view waited for the levels with its message and then loads
    // the scene again, so every view starts over with the levels known.
    EXPECT_EQ(LinesHolding({"Show(Loading ... ,"}).size(), 1u) << testing::PrintToString(LinesHolding({"Show(", "OverLay"}));
    // Leaves time for the reload to finish.
    StepFrames(20);
    // A reference to a destroyed object compares equal to null, which is how the tests here detect
    // a replaced scene.
    EXPECT_TRUE(badge == nullptr) << "the scene was loaded again";
    EXPECT_TRUE(ViewOf<MapLevelScoreView>(1)->finishedDrawScore());
}

// Pictures for some levels; the rest have none.
class LevelPictures : public PlainDecorationService
{
public:
    // Keyed by level number.
    std::map<int32_t, Ref<DivivUvozev::Sprite>> pictures;
    int asked = 0;
    Ref<DivivUvozev::Sprite> GetTexturePerLevel(int32_t level) override
    {
        // Counts every question, including those answered with no picture, so a test can see when
        // the views stop asking.
        ++asked;
        auto found = pictures.find(level);
        // Looks the level up without the map's index operator, which would add an empty entry for
        // each level asked about.
        return found == pictures.end() ? nullptr : found->second;
    }
};

TEST_F(MapSceneTest, ADecorationShowsItsLevelsPictureAtDoubleSizeOnceItIsDecided)
{
    SetLevels({3});
    EnterMap(0);
    Ref<MapLevelDecorationView> decoration = ViewOf<MapLevelDecorationView>(2);
    EXPECT_FALSE(decoration->GetComponent<SpriteRenderer>()->enabled()) << "no service yet: hidden";

    // Comes in after the views have started, so they must pick it up while the scene is running.
    LevelPictures service;
    // The test needs the sprite's identity only; a blank 4 by 4 texture will do.
    service.pictures[2] = DivivUvozev::Sprite::Create(DivivUvozev::Texture2D::New(4, 4), DivivUvozev::Rect(0, 0, 4, 4),
                                                      {0.5f, 0.5f}, 100);
    map->set_DecorationService(&service);
    StepFrames(1);
    Ref<SpriteRenderer> shown = decoration->GetComponent<SpriteRenderer>();
    EXPECT_TRUE(shown->enabled());
    EXPECT_EQ(shown->sprite(), service.pictures[2]);
    const DivivUvozev::Vector3 scale = decoration->transform()->localScale();
    // Only width and height are doubled; the depth scale stays 1.
    EXPECT_EQ((std::array<float, 3>{scale.x, scale.y, scale.z}), (std::array<float, 3>{2, 2, 1}));
    EXPECT_FALSE(ViewOf<MapLevelDecorationView>(3)->GetComponent<SpriteRenderer>()->enabled());

    // Decided: no more questions until new content re-arms the view.
    const int asked = service.asked;
    // Also covers the levels without a picture: an answer of none is a decision too, and those
    // views stay silent.
    StepFrames(2);
    EXPECT_EQ(service.asked, asked);
    service.pictures[3] = service.pictures[2];
    // Re-arms this one view. The count below grows by exactly 1, so the other views stay decided
    // and this one asks just once.
    ViewOf<MapLevelDecorationView>(3)->OnNewFBContent();
    StepFrames(1);
    EXPECT_EQ(service.asked, asked + 1);
    EXPECT_TRUE(ViewOf<MapLevelDecorationView>(3)->GetComponent<SpriteRenderer>()->enabled());
}

TEST_F(MapSceneTest, AGateOpensOnceReachedAndOpenAndThenStaysOpenForTheScene)
{
    SetLevels({3, 3});  // open level 2: gate 2 (level 3) needs 1000 credits
    EnterMap(0);
    Ref<MapGateView> gate2 = Named("Gate2")->GetComponent<MapGateView>();
    Ref<MapGateView> gate3 = Named("Gate3")->GetComponent<MapGateView>();
    auto sprite = [](const Ref<MapGateView>& view) { return view->GetComponent<SpriteRenderer>()->sprite(); };
    EXPECT_EQ(sprite(gate2), gate2->_closeSprite);
    // Opening takes two conditions. Gate 3 needs a single credit, which the player has, but its
    // level 5 lies beyond the open level 2.
    EXPECT_EQ(sprite(gate3), gate3->_closeSprite) << "open by credits, but its level is not reached";

    SetLevels({3, 3, 3, 3});
    // The assignment lets go of the old service, so the map must be given the new pointer right
    // after it. The new data has no gate 2, which no longer blocks the way to level 5.
    gates = GateServiceFrom(R"({"MapGates":{"b":{"gate":3,"Level":5,"Keys":{"CreditsKey":{"RequiredCredits":1}}}}})");
    map->set_GateService(gates.Get());
    // Giving the view its number makes it decide its sprite again, without a reload of the scene.
    gate3->SetGateNumber(3);
    EXPECT_EQ(sprite(gate3), gate3->_openSprite);
    EXPECT_TRUE(gate3->opened());

    // By this data the gate would be closed, so the open sprite below can only come from the view
    // remembering that it had opened.
    gates = GateServiceFrom(R"({"MapGates":{"b":{"gate":3,"Level":5,"Keys":{"CreditsKey":{"RequiredCredits":99999}}}}})");
    map->set_GateService(gates.Get());
    gate3->SetGateNumber(3);
    EXPECT_EQ(sprite(gate3), gate3->_openSprite) << "stays open for the scene";

    // A number with no gate in the service changes nothing.
    gate2->SetGateNumber(7);
    EXPECT_EQ(sprite(gate2), gate2->_closeSprite);
}
TEST_F(MapSceneTest, TheMarkShowsTheChosenHeroAndDuvurWhenNoneIsChosen)
{
    struct Case { PlayerModel::CharacterTypes chosen; bool jory; } cases[] = {
        {PlayerModel::MALE, true}, {PlayerModel::FEMALE, false}, {PlayerModel::NONE, false}};
    // The mark picks its sprite when the scene starts, so each case sets the character first and
    // then enters the map anew.
    for (const Case& c : cases)
    {
        PlayerModel::Instance()->set_CharacterType(c.chosen);
        EnterMap(0);
        Ref<GameObject> mark = Named("MapPlayerMark");
        Ref<MapPlayerMark> look = mark->GetComponent<MapPlayerMark>();
        EXPECT_EQ(mark->GetComponent<SpriteRenderer>()->sprite(), c.jory ? look->jorySprite : look->duvurSprite)
            << int(c.chosen);
    }
}

TEST_F(MapSceneTest, TwoClicksWithinAQuarterSecondPlayTheSoundOnce)
{
    EnterMap(0);
    Ref<UIOnClickSoundPlayer> clicks = GameObject::New(String::New("Clicks"))->AddComponent<UIOnClickSoundPlayer>();
    // Counts the audio sources in the whole scene, so it relies on the scene having none of its
    // own and on a finished click removing its source.
    auto playing = [] { return DivivUvozev::Object::FindObjectsOfType<DivivUvozev::AudioSource>().Length(); };
    clicks->PlaySound();
    // The first click's source must be gone before the next click, or it would be counted as the
    // second one's.
    StepFrames(6);  // 0.1 s: the click has played out
    clicks->PlaySound();
    EXPECT_EQ(playing(), 0u) << "the second click within 0.25 s plays nothing";
    StepFrames(12);
    // The wait runs from the last click that played. 18 frames, 0.3 s, have passed since then, but
    // only 0.2 s since the ignored click; if that one restarted the wait, this click would be
    // silent.
    clicks->PlaySound();
    EXPECT_EQ(playing(), 1u) << "after 0.25 s a click plays again";
}

TEST_F(MapSceneTest, TheEnrolButtonOpensTheBlockingGateAndClosesItsPopup)
{
    SetLevels({3, 3});  // gate 2 blocks level 3
    // With level 1 as the last visited and gate 2 closed, the mark stands on spot 1 and has no
    // target.
    EnterMap(1);
    // Both flags are raised first, so that the checks at the end can see the button clear them.
    StaticGateData::set_ShouldShowGatePopUp(true);
    StaticGateData::set_ShowOnlyIfPassed(true);
    Ref<GameObject> popup = GameObject::New(String::New("Gate1ClosePopUp"));
    Ref<MapGateEnrollButton> enrol = GameObject::New(String::New("Enrol"))->AddComponent<MapGateEnrollButton>();
    enrol->containingPopup = popup;
    // Calls the click handler directly, so no camera or touch position is involved.
    enrol->OnMouseUpAsButton();
    // The popup is destroyed in the course of the frame, so it is checked only after one has
    // passed.
    StepFrames(1);
    Ref<MapGateView> gate = Named("Gate2")->GetComponent<MapGateView>();
    // The player is still far short of gate 2's 1000 credits; enrolling opens the gate without
    // them.
    EXPECT_EQ(gate->GetComponent<SpriteRenderer>()->sprite(), gate->_openSprite);
    EXPECT_TRUE(popup == nullptr);
    EXPECT_FALSE(StaticGateData::ShouldShowGatePopUp());
    EXPECT_FALSE(StaticGateData::ShowOnlyIfPassed());
    EXPECT_FALSE(MapPlayerViewZoomAnim::isAnimating) << "no target past the gate this visit: the mark stays";
}

TEST_F(MapSceneTest, TheBackButtonAsksForThePopupOnceThePlayerHasPassed)
{
    EnterMap(0);
    Ref<MapBackToMapButton> back = GameObject::New(String::New("Back"))->AddComponent<MapBackToMapButton>();
    // Pressed before a popup is assigned: the button must cope with an empty field and leave the
    // flag alone.
    back->OnMouseUpAsButton();
    EXPECT_FALSE(StaticGateData::ShowOnlyIfPassed()) << "no popup: nothing";
    Ref<GameObject> popup = GameObject::New(String::New("Popup"));
    back->containingPopup = popup;
    // With a popup, the same press raises the flag and removes the popup.
    back->OnMouseUpAsButton();
    StepFrames(1);
    EXPECT_TRUE(StaticGateData::ShowOnlyIfPassed());
    EXPECT_TRUE(popup == nullptr);
}

TEST_F(MapSceneTest, TheStartOnPlayerCameraLogsTheMapBoundsAndStandsOverTheMark)
{
    SetLevels({3, 3, 3, 3});  // the mark on spot 5, y 0
    EnterMap(0);
    Ref<GameObject> viewer = GameObject::New(String::New("Viewer"));
    // Off centre and below the map, so both x and y have to change. The depth of -10 must survive.
    viewer->transform()->set_position({3, -30, -10});
    // An inactive object holds back the component's start. This leaves time to set mapObject and
    // clear the log before the start reads the one and writes to the other.
    viewer->SetActive(false);
    viewer->AddComponent<MapCameraStartOnPlayer>()->mapObject = Named("Map");
    ClearLog();
    viewer->SetActive(true);
    StepFrames(1);
    // The order is right, left, top, bottom. It must be logged exactly once.
    EXPECT_EQ(LinesStartingWith("Map object boundries:5,-5,16,-16"), 1u);
    const DivivUvozev::Vector3 at = viewer->transform()->position();
    EXPECT_NEAR(at.x, 0, 1e-4);
    // Spot 5 lies at y 0, well inside the camera's range of -11 to 11, so no clamping hides a
    // wrong position.
    EXPECT_NEAR(at.y, SpotY(5), 1e-4);
    EXPECT_EQ(at.z, -10);
}
TEST_F(MapSceneTest, UserUpdatesReachTheShownVisitsBadgeAndNoControllerWhoseSceneIsGone)
{
    SetLevels({3, 3, 3});  // open level 4: every upgrade is unlocked below it
    // Every upgrade costs more than this, so the badge starts switched off and a later change is
    // sure to come from the update.
    pm->User->set_Coins(0);
    EnterMap(0);
    EnterMap(0);  // a second visit: the first visit's controller is gone
    Ref<NewPowerupBreathing> badge = Named("NewPowerup")->GetComponent<NewPowerupBreathing>();
    EXPECT_FALSE(badge->enabled()) << "nothing affordable at start";
    ClearLog();
    pm->User->set_Coins(100000);
    // Saving is what sends the user update. No frame passes before the check, so the badge is
    // decided within this call.
    pm->Save();
    EXPECT_TRUE(badge->enabled()) << "the shown visit's badge is decided again";
    // A controller from the first visit that still received updates would work on destroyed
    // objects and log this error.
    EXPECT_EQ(LinesStartingWith("==== ERROR: exception during setting new powerup icon --"), 0u);

    // Leaves the map for the first scene, so that no map controller is left to receive the next
    // update.
    DivivUvozev::Application::LoadLevel(0);
    StepFrames(2);
    ClearLog();
    pm->Save();
    EXPECT_EQ(LinesStartingWith("==== ERROR: exception during setting new powerup icon --"), 0u)
        << "no controller outlives its scene";
}
TEST_F(MapSceneTest, TheSocialConnectButtonOpensTheBlockingGateByItsKeyAndReloadsTheMap)
{
    auto connected = [](int gate) {
        // The key ends in the gate's number, so each gate remembers its own connection. Its
        // spelling must match the stored key letter for letter, or the lookup falls back to false.
        return ZQUPlayerPrefsWrapperSc::GetValue(String::New("CoonectedToFacebookOnGate" + std::to_string(gate)), false);
    };
    SetLevels({});  // no blocking gate: nothing opens
    EnterMap(0);
    // The open level is 1 and no gate stands before level 2, so there is no gate to store a key
    // for.
    MapConnectWithFacebookButton::OpenGate();
    EXPECT_FALSE(connected(2));

    SetLevels({3, 3});  // gate 2 blocks level 3
    EnterMap(0);
    // Held across the reload to prove afterwards that the controller was replaced.
    Ref<MapController> before = Controller();
    StaticGateData::set_ShouldShowGatePopUp(true);
    Ref<GameObject> popup = GameObject::New(String::New("Gate1ClosePopUp"));
    Ref<MapConnectWithFacebookButton> button =
        GameObject::New(String::New("Connect"))->AddComponent<MapConnectWithFacebookButton>();
    button->containingPopup = popup;
    ClearLog();
    // Calls the handler for a successful login directly, so the test needs no network. The key,
    // the flag and the message are checked at once; the popup and the scene need the frames
    // stepped below.
    button->OnFacebookLoginSuccessful();
    EXPECT_TRUE(connected(2));
    EXPECT_FALSE(StaticGateData::ShouldShowGatePopUp());
    EXPECT_EQ(LinesHolding({"Show(Reloading Level,"}).size(), 1u);
    StepFrames(2);
    EXPECT_TRUE(popup == nullptr);
    // The old controller must be gone and a new one present: the first check alone would also pass
    // if the map had merely been unloaded.
    EXPECT_TRUE(before == nullptr) << "the map scene was loaded again";
    EXPECT_TRUE(Controller() != nullptr);
}

// The same scene without the closed gate's popup prefab, to reach the path where loading it fails.
class MapSceneWithoutGatePopupTest : public MapSceneTest
{
protected:
    MapSceneLayout Layout() const override
    {
        // Starts from the base layout, so the levels and gates stay the same and the popup is the
        // only difference.
        MapSceneLayout layout = MapSceneTest::Layout();
        layout.closedGatePopup = false;
        return layout;
    }
};

TEST_F(MapSceneWithoutGatePopupTest, ATapOnTheClosedGateLogsTheMissingPopup)
{
    SetLevels({3, 3});
    EnterMap(0);
    ClearLog();
    // Gate 2 blocks level 3 here, so the tap gets as far as looking for the popup. The missing
    // prefab is logged and no popup object appears.
    Named("Gate2")->GetComponent<MapGateView>()->OnMouseUpAsButton();
    EXPECT_EQ(LinesStartingWith("Null Map/Gate1PopUpPrefab prefab !"), 1u);
    EXPECT_TRUE(Named("Gate1ClosePopUpPrefab(Clone)") == nullptr);

    // Gate 3 does not block: its tap does nothing at all.
    SetLevels({});
    // Removes the line logged by gate 2's tap, which would otherwise be counted below.
    ClearLog();
    Named("Gate3")->GetComponent<MapGateView>()->OnMouseUpAsButton();
    EXPECT_EQ(LinesStartingWith("Null Map/Gate1PopUpPrefab prefab !"), 0u);
}
} // namespace
