// The world-map scene as the application ships it: a bundle built from the
// project's content, the map's services over the real persistence manager
// and the packaged gate layout (gates 1 to 9 before levels 11 ... 91). Every
// spot and gate is there with its behaviours, the mark and the camera start
// on the open level inside the map, and the buttons show the player's way.
#include <filesystem>
#include <string>
#include <vector>

#include "Game/Data/Testing/ConnectionTest.h"
#include "Game/Kit/KitText.h"
#include "Game/Kit/Testing/KitBundles.h"
#include "Game/Kit/ZQUSessionMng.h"
#include "Game/Map/Map.h"
#include "Game/Map/StaticGateData.h"
#include "Game/Map/MapController.h"
#include "Game/Map/MapGateView.h"
#include "Game/Map/MapLevelButtonView.h"
#include "Game/Map/MapLevelDecorationView.h"
#include "Game/Map/MapLevelItemView.h"
#include "Game/Map/MapLevelScoreView.h"
#include "Game/Map/MapLevelStarsView.h"
#include "Game/Map/PersistenceMapServices.h"
#include "Game/Map/PinMovementHandler.h"
#include "Game/Map/XmasHudButtonController.h"
#include "Game/Map/XmasWonPopup.h"
#include "Game/Screens/DebugModeButton.h"
#include "Game/Screens/Testing/StoreScreensTest.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/UI/Core/Image.h"
#include "ScriptAPI/UI/Core/Text.h"
#include "Game/Map/Testing/MapTestServices.h"
#include "Game/Screens/InternetVerifier.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

namespace
{
using namespace BrenvikRuvov::Map;
using DivivUvozev::GameObject;
using System::String;

// The packaged gates, each wanting more credits than the test's player has.
const char* const kShippedGates =
    R"({"MapGates":{"g1":{"gate":1,"Level":11,"Keys":{"CreditsKey":{"RequiredCredits":9999}}},)"
    R"("g2":{"gate":2,"Level":21,"Keys":{"CreditsKey":{"RequiredCredits":9999}}}}})";

// Fixture that puts the shared map instance over its own services before a scene is loaded and
// takes them away again afterwards. The tests fill the persistence manager's lists first, then
// load a scene and step some frames, because the scene is built from whatever records exist at
// that moment.
class ShippedMapSceneTest : public ConnectionTest
{
protected:
    // Builds the bundle out of the project's content folder. The builder's output is attached to
    // the expectation, so a failed build shows its own messages in the test log, and the result is
    // handed on to the caller.
    bool WriteBundle(const std::string& folder) override
    {
        std::string output;
        const bool built = BuildKitBundle(RUVOV_CONTENT_DIR, folder, output);
        EXPECT_TRUE(built) << output;
        return built;
    }
    // The base set-up comes first, since the singletons used below are set up on top of it. The
    // map gets its services last, before a test loads its first scene.
    void SetUp() override
    {
        ConnectionTest::SetUp();
        // Pins the connection state, so no test depends on the network of the machine it runs on.
        InternetVerifier::connectionStatus = InternetVerifier::ConnectionStatus::OFF;
        // The fixture holds this reference for as long as the map uses the service.
        gates = MapTesting::GateServiceFrom(kShippedGates);
        pm = PersistenceManager::Instance();
        pm->Init();
        Ref<Map> map = Map::Instance();
        map->set_Levels(100);
        map->set_GateService(gates.Get());
        // The map is given the address of a fixture member here, which is why TearDown has to
        // clear it again.
        map->set_LevelService(&services);
        map->set_PlayerService(&services);
    }
    // Detaches the services while the fixture still exists. The map is reached through a shared
    // instance, so without this it would keep addresses of members that end with the fixture.
    void TearDown() override
    {
        Map::Instance()->set_GateService(nullptr);
        Map::Instance()->set_LevelService(nullptr);
        Map::Instance()->set_PlayerService(nullptr);
        ConnectionTest::TearDown();
    }
    // Looks an object up by name in the running scene. A missing object comes back as null, and
    // the tests use that both ways: as a guard before a dereference and as proof that something is
    // absent.
    static Ref<GameObject> Named(const std::string& name) { return GameObject::Find(String::New(name)); }

    Ref<MapGateService> gates;
    Ref<PersistenceManager> pm;
    PersistenceMapServices services;
};

TEST_F(ShippedMapSceneTest, EverySpotAndGateIsThereAndTheMarkStartsOnTheOpenLevel)
{
    // Records for levels 1 to 4 make 5 the open level, which the looks of spots 4, 5 and 6 confirm
    // further down.
    pm->Levels = MakeRef<PersistenceManager::LevelList>();
    for (int32_t level = 1; level <= 4; ++level)
        pm->Levels->Add(MakeRef<Level>(level, 1, level == 2 ? 4 : 2, level == 2 ? 1 : 3));
    // Spots are numbered from 1, so 0 names none of them as the last visited level.
    ZQUSessionMng::Instance()->set_LastVisitedLevel(0);
    // Cleared right before the load, so the error count near the end covers this scene and no
    // earlier output.
    ClearLog();
    DivivUvozev::Application::LoadLevel(String::New("MapScene"));
    StepFrames(3);
    ASSERT_EQ(KitText::Of(DivivUvozev::Application::loadedLevelName()), "MapScene");

    // Starts far below any spot, so the first comparison holds and level 1 needs no special case.
    float previousY = -1e9f;
    // Walks the spots in level order and checks each against the one before. The null checks are
    // assertions, as the following lines dereference the objects and would crash on a missing one.
    for (int32_t level = 1; level <= 100; ++level)
    {
        Ref<GameObject> spot = Named("LevelItem" + std::to_string(level));
        ASSERT_TRUE(spot != nullptr) << level;
        EXPECT_EQ(spot->GetComponent<MapLevelItemView>()->levelNumber, level);
        Ref<MapLevelButtonView> button = spot->GetComponentInChildren<MapLevelButtonView>();
        ASSERT_TRUE(button != nullptr) << level;
        EXPECT_EQ(button->levelNumber, level);
        EXPECT_TRUE(spot->GetComponentInChildren<MapLevelScoreView>() != nullptr) << level;
        EXPECT_TRUE(spot->GetComponentInChildren<MapLevelStarsView>() != nullptr) << level;
        EXPECT_TRUE(spot->GetComponentInChildren<MapLevelDecorationView>() != nullptr) << level;
        const float y = spot->transform()->position().y;
        EXPECT_GT(y, previousY) << "the path climbs, level " << level;
        previousY = y;
    }
    // The spots end at 100, the number the set-up gave to the map.
    EXPECT_TRUE(Named("LevelItem101") == nullptr);
    // Nine gate objects are expected although the service text above lists two gates, so their
    // presence in the scene does not hang on that text.
    for (int32_t gate = 1; gate <= 9; ++gate)
    {
        Ref<GameObject> object = MapController::GetGateAtIndex(gate);
        ASSERT_TRUE(object != nullptr) << gate;
        EXPECT_EQ(object->GetComponent<MapGateView>()->gateNum, gate);
        // A gate lies between two spots on the climb: gate 3 guards level 31, so it must be above
        // spot 30 and below spot 31.
        const int32_t guarded = 10 * gate + 1;
        const float y = object->transform()->position().y;
        EXPECT_GT(y, Named("LevelItem" + std::to_string(guarded - 1))->transform()->position().y) << gate;
        EXPECT_LT(y, Named("LevelItem" + std::to_string(guarded))->transform()->position().y) << gate;
    }

    // Tells a button's state by which sprite object it shows, compared by identity. Whatever is
    // neither the active nor the played sprite reads as "locked".
    auto look = [](int level) {
        Ref<MapLevelButtonView> view = Named("LevelItem" + std::to_string(level))->GetComponentInChildren<MapLevelButtonView>();
        Ref<DivivUvozev::Sprite> shown = view->GetComponent<DivivUvozev::SpriteRenderer>()->sprite();
        return shown == view->activeSprite ? "active" : shown == view->noneActiveSprite ? "played" : "locked";
    };
    // These compare the text, as the lambda returns plain character pointers.
    EXPECT_STREQ(look(4), "played");
    EXPECT_STREQ(look(5), "active");
    EXPECT_STREQ(look(6), "locked");
    EXPECT_TRUE(Named("LevelItem2")->GetComponentInChildren<MapLevelScoreView>()->finishedDrawScore());

    // The mark on spot 5, the camera over it, inside the map's box.
    const DivivUvozev::Vector3 spot5 = Named("LevelItem5")->transform()->position();
    const DivivUvozev::Vector3 mark = Named("MapPlayerMark")->transform()->position();
    // Just the height is compared; the mark's sideways place on the spot is left open.
    EXPECT_NEAR(mark.y, spot5.y, 1e-4);
    const DivivUvozev::Vector3 camera = Named("Main Camera")->transform()->position();
    const DivivUvozev::Bounds bounds = Named("Map")->GetComponent<DivivUvozev::Collider>()->bounds();
    // An orthographic size is half the height of the view, so the camera's y minus and plus this
    // value are the view's lower and upper edges.
    const float halfHeight = Named("Main Camera")->GetComponent<DivivUvozev::Camera>()->orthographicSize();
    EXPECT_GE(camera.y - halfHeight, bounds.min().y - 1e-3);
    EXPECT_LE(camera.y + halfHeight, bounds.max().y + 1e-3);
    // The camera centres on the spot unless the view would then reach below the map. With a map
    // bottom of 0 and a half height of 5, a spot at 3 gives a camera at 5, and a spot at 8 gives
    // 8.
    EXPECT_NEAR(camera.y, std::max(spot5.y, bounds.min().y + halfHeight), 1e-3);

    // The controller found the badge and decided it without an error.
    EXPECT_EQ(LinesStartingWith("==== ERROR: exception during setting new powerup icon"), 0u);
    // Looks the mark up by tag this time; above it was found by name, and both ways have to work.
    EXPECT_TRUE(GameObject::FindWithTag(String::New("MapPlayerMark")) != nullptr);
}

// The seasonal map as shipped: a second visit after extra levels 101 and 102
// walks the pin from the start spot two spots up the track in 1.6 s.
TEST_F(ShippedMapSceneTest, ASeasonalVisitAfterTwoNewExtraLevelsWalksThePinTwoSpotsIn1point6Seconds)
{
    // Both lists start empty, so the first visit has no finished extra level to walk to.
    pm->Levels = MakeRef<PersistenceManager::LevelList>();
    pm->ExtraLevels = MakeRef<PersistenceManager::LevelList>();
    DivivUvozev::Application::LoadLevel(String::New("XmasMap"));
    StepFrames(3);
    ASSERT_EQ(KitText::Of(DivivUvozev::Application::loadedLevelName()), "XmasMap");
    const float start = Named("XmasStart")->transform()->position().y;
    EXPECT_NEAR(Named("XmasPin")->transform()->position().y, start, 1e-4) << "a first visit places the pin";
    EXPECT_NEAR(Named("Main Camera")->transform()->position().y, start, 1e-4) << "the camera starts on the pin";

    // The records are added between the visits, so the second visit finds two more than the first
    // one did.
    for (int32_t level : {101, 102})
        pm->ExtraLevels->Add(MakeRef<Level>(level, 1, 3, 0));
    DivivUvozev::Application::LoadLevel(String::New("MapScene"));
    StepFrames(2);
    DivivUvozev::Application::LoadLevel(String::New("XmasMap"));
    StepFrames(2);
    // Spot 102 is the second one up from the start, so the pin passes 101 on its way.
    const float target = Named("XmasLevel102")->transform()->position().y;
    // The clock is read after the two frames above, so a walk that began in them measures slightly
    // short. The tolerance at the end leaves room for that.
    const float began = DivivUvozev::Time::time();
    // A negative value means "not there yet". It ends the loop once replaced, and if the pin never
    // arrives it stays -1 and fails the comparison below.
    float arrived = -1;
    // 150 frames are 2.5 s at 60 frames a second, well beyond the 96 frames that 1.6 s take, so a
    // late pin is still measured and a stuck one cannot hang the test.
    for (int frame = 0; frame < 150 && arrived < 0; ++frame)
    {
        StepFrames(1);
        if (std::abs(Named("XmasPin")->transform()->position().y - target) < 1e-4f)
            arrived = DivivUvozev::Time::time() - began;
    }
    // Three frames of 1/60 s, or 0.05 s, are allowed either way.
    EXPECT_NEAR(arrived, 1.6f, 3.0f / 60) << "two spots of 0.8 s each";
    // The position counts spots from the start, so level 102 is 2. It is a static member and does
    // not go away with the scene's objects.
    EXPECT_EQ(PinMovementHandler::pinPosition, 2);
}

TEST_F(ShippedMapSceneTest, WalkingOntoTheTracksLastLevelShowsThePrizeAndSavesIt)
{
    pm->Levels = MakeRef<PersistenceManager::LevelList>();
    pm->ExtraLevels = MakeRef<PersistenceManager::LevelList>();
    // Nineteen records, 101 to 119, leave just level 120 of the track unfinished.
    for (int32_t level = 101; level <= 119; ++level)
        pm->ExtraLevels->Add(MakeRef<Level>(level, 1, 3, 0));
    pm->User = MakeRef<UserWrapper>();
    // A known balance, so the prize can be read off the sum afterwards: 500 + 3000 = 3500.
    pm->User->set_Coins(500);
    UseStoreAssemblies();  // the popup is an interface-canvas prefab
    DivivUvozev::Application::LoadLevel(String::New("XmasMap"));
    StepFrames(3);
    EXPECT_TRUE(Named("XmasWonPopup(Clone)") == nullptr) << "not on a run's first visit";
    pm->ExtraLevels->Add(MakeRef<Level>(120, 1, 4, 0));
    // Removing the file first means that finding it later proves a save during the second visit.
    // Removing a file that does not exist is no error here.
    std::filesystem::remove(KitText::Of(PersistenceManager::UserFilePath()));
    DivivUvozev::Application::LoadLevel(String::New("XmasMap"));
    StepFrames(3);
    // An instantiated prefab carries "(Clone)" after its name, so this finds the copy made in the
    // scene.
    Ref<GameObject> popup = Named("XmasWonPopup(Clone)");
    ASSERT_TRUE(popup != nullptr);
    Ref<XmasWonPopup> won = popup->GetComponent<XmasWonPopup>();
    ASSERT_TRUE(won != nullptr);
    Ref<DivivUvozev::UI::Text> win = won->winText;
    ASSERT_TRUE(win != nullptr);
    EXPECT_EQ(KitText::Of(win->text()), "+3000");
    EXPECT_EQ(pm->User->Coins(), 3500);
    EXPECT_TRUE(std::filesystem::exists(KitText::Of(PersistenceManager::UserFilePath()))) << "saved";
    // The log is not cleared between the two visits, so a count of one also says that the first
    // visit did not write this line.
    EXPECT_EQ(LinesStartingWith("Finished LastLevel!!!"), 1u);
}

// The first gate opened by credits: its popup shows on the visit after the
// level that opened it; shutting it enrols the player, so the visit after
// the next level shows no popup again.
TEST_F(ShippedMapSceneTest, TheOpenGatesPopupShowsOnceAndItsButtonEnrolsThePlayer)
{
    // Replaces the fixture's gates, which no player here could pay for, by one that wants 250
    // credits. The map still has the former service at this point, so it must get the new one
    // before a scene loads.
    gates = MapTesting::GateServiceFrom(
        R"({"MapGates":{"g1":{"gate":1,"Level":11,"Keys":{"CreditsKey":{"RequiredCredits":250}}}}})");
    Map::Instance()->set_GateService(gates.Get());
    // Plays one return to the map: rebuilds the records as levels 1 to the given one, marks that
    // level as just played for the first time, loads the scene and answers with the gate's popup,
    // or null when none is shown.
    auto visitAfter = [&](int32_t played) {
        pm->Levels = MakeRef<PersistenceManager::LevelList>();
        for (int32_t level = 1; level <= played; ++level)
            pm->Levels->Add(MakeRef<Level>(level, 1, 4, 1));
        ZQUSessionMng::Instance()->set_LastVisitedLevel(played);
        ZQUSessionMng::Instance()->set_WasLastLevelRevisit(false);
        DivivUvozev::Application::LoadLevel(String::New("MapScene"));
        StepFrames(3);
        return Named("Gate1OpenPopUp(Clone)");
    };
    // Level 10's button asked for the gate's popup (the gate guards 11).
    StaticGateData::set_ShouldShowGatePopUp(true);
    // This takes the guarded level, 11, and not the number of the gate, which is 1.
    StaticGateData::set_gateLevel(11);
    Ref<GameObject> popup = visitAfter(10);
    ASSERT_TRUE(popup != nullptr) << "350 credits open the gate";
    Ref<DivivUvozev::Transform> close = popup->transform()->Find(String::New("CloseButton"));
    ASSERT_TRUE(close != nullptr);
    // Calls the handler by its name, so the press needs no pointer input or screen position.
    close->gameObject()->SendMessage(String::New("OnMouseUpAsButton"), nullptr);
    // Half a second at 60 frames a second for the popup to close and go.
    StepFrames(30);
    EXPECT_TRUE(Named("Gate1OpenPopUp(Clone)") == nullptr);
    EXPECT_FALSE(StaticGateData::ShouldShowGatePopUp());

    // The request flag was found cleared above and is not set again, so this visit starts without
    // one.
    EXPECT_TRUE(visitAfter(11) == nullptr) << "past the gate the popup is not shown again";
}

// The developer panel shows in debug mode only. "maxOpenedLevel" goes
// through the map root's rule: it opens nothing while the open level has no
// finished record, which is always so over the saved progress.
TEST_F(ShippedMapSceneTest, InDebugModeThePanelShowsAndMaxOpenedLevelKeepsToTheMapsRule)
{
    pm->Levels = MakeRef<PersistenceManager::LevelList>();
    for (int32_t level = 1; level <= 3; ++level)
        pm->Levels->Add(MakeRef<Level>(level, 1, 2, 1));
    // Switched on before the load, so the panel comes up with the scene.
    DebugModeButton::SetDebugMode(true);
    DivivUvozev::Application::LoadLevel(String::New("MapScene"));
    StepFrames(3);
    Ref<GameObject> panel = Named("DebugUI");
    ASSERT_TRUE(panel != nullptr);
    // An assertion, because the loop below reaches for children 0 to 4.
    ASSERT_EQ(panel->transform()->childCount(), 5);
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_TRUE(panel->transform()->GetChild(i)->gameObject()->activeSelf()) << i;
    // Three finished records make level 4 the open one; the press below must leave both numbers as
    // they are.
    EXPECT_EQ(pm->MaxOpenNoneFinishedLevel(), 4);
    Named("maxOpenedLevel")->SendMessage(String::New("OnMouseUpAsButton"), nullptr);
    StepFrames(2);
    EXPECT_EQ(pm->Levels->Count(), 3) << "level 4 has no record yet";
    EXPECT_EQ(pm->MaxOpenNoneFinishedLevel(), 4);
    EXPECT_EQ(KitText::Of(DivivUvozev::Application::loadedLevelName()), "MapScene");
    // Switching off while the scene runs shows that the panel follows the mode without a reload,
    // one frame later. It also leaves the mode off for the tests that follow.
    DebugModeButton::SetDebugMode(false);
    StepFrames(1);
    EXPECT_FALSE(panel->transform()->GetChild(0)->gameObject()->activeSelf());
}

// The HUD button to the seasonal map blinks through its sprites every second
// on the world map only; on the seasonal map it shows the way back and stays.
TEST_F(ShippedMapSceneTest, TheSeasonalButtonBlinksOnlyOnTheWorldMap)
{
    pm->Levels = MakeRef<PersistenceManager::LevelList>();
    pm->ExtraLevels = MakeRef<PersistenceManager::LevelList>();
    UseStoreAssemblies();  // the button is an interface-canvas image
    DivivUvozev::Application::LoadLevel(String::New("MapScene"));
    StepFrames(3);
    Ref<DivivUvozev::UI::Image> image = Named("XmasButton")->GetComponent<DivivUvozev::UI::Image>();
    ASSERT_TRUE(image != nullptr);
    // Plain pointers are enough, since the sprites are compared by identity and not dereferenced.
    std::vector<DivivUvozev::Sprite*> seen;
    // Samples the sprite at about 0, 1 and 2 seconds, taking 60 frames as a second.
    for (int second = 0; second < 3; ++second)
    {
        seen.push_back(image->sprite().Get());
        StepFrames(60);
    }
    // Different after one second and the same again after two: the button alternates between two
    // sprites.
    EXPECT_NE(seen[0], seen[1]);
    EXPECT_EQ(seen[0], seen[2]);

    DivivUvozev::Application::LoadLevel(String::New("XmasMap"));
    StepFrames(3);
    // The load brought in another scene with its own button, so the image must be looked up anew.
    image = Named("XmasButton")->GetComponent<DivivUvozev::UI::Image>();
    Ref<XmasHudButtonController> controller = Named("XmasButton")->GetComponent<XmasHudButtonController>();
    ASSERT_TRUE(image != nullptr && controller != nullptr);
    // The same three samples a second apart, where a button that still blinked would miss at least
    // one of them.
    for (int second = 0; second < 3; ++second)
    {
        EXPECT_EQ(image->sprite(), controller->ToNormalMapSprite) << second;
        StepFrames(60);
    }
}
} // namespace
