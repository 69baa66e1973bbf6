// The world-map scene as a player meets it: the player's own loop on a small
// map scene (Testing/MapSceneContent.h), driven by recorded touch files.
// After the first frame (a scene of its own) the map's services are
// registered over the persistence manager with the player's progress of
// the case and the map scene is loaded; every frame after, the mark's and
// the camera's positions are sampled.
//  - Level 1 finished and last visited: the mark walks from "LevelItem1" to
//    "LevelItem2" in 2.2 s, level taps are ignored meanwhile, and button 2
//    shows its active look after.
//  - A tap on the closed gate in front of the next level opens its popup.
//  - A drag and a flick move the camera up and down the map, never past its
//    bounds, and not sideways while unzoomed; a drag that starts on a
//    "ForeGround" object does not move the map.
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/PlayerRun.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Data/Testing/ReplyRecorder.h"
#include "Game/Kit/Testing/CapturedPlayerRun.h"
#include "Game/Kit/ZQUSessionMng.h"
#include "Game/Map/Map.h"
#include "Game/Map/MapLevelButtonView.h"
#include "Game/Map/MapPlayerViewZoomAnim.h"
#include "Game/Map/PersistenceMapServices.h"
#include "Game/Map/Testing/MapSceneContent.h"
#include "Game/Map/Testing/MapTestServices.h"
#include "Game/Services/Testing/ServicesPlayerTest.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/PlayerPrefs.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "Sdk/Scripts/Testing/SdkPlayerTest.h"
#include "ScriptAPI/Core/EngineImage.h"

namespace
{
using namespace BrenvikRuvov::Map;
using namespace MapTesting;
using DivivUvozev::GameObject;
using DivivUvozev::Vector3;

constexpr int kSceneFramesPerSecond = 30;
// Gate 2 guards level 3 and needs more credits than two levels give.
const char* const kLoopGates = R"({"MapGates":{"a":{"gate":2,"Level":3,"Keys":{"CreditsKey":{"RequiredCredits":1000}}}}})";

struct SceneSample
{
    int frame;
    float time;  // game time, seconds
    Vector3 mark, camera;
    bool animating;
    bool popup;
    bool button2Active;
};

bool SceneShowsActive(const char* spot)
{
    Ref<GameObject> item = GameObject::Find(System::String::New(spot));
    Ref<MapLevelButtonView> view = item ? item->GetComponentInChildren<MapLevelButtonView>() : nullptr;
    Ref<DivivUvozev::SpriteRenderer> renderer = view ? view->GetComponent<DivivUvozev::SpriteRenderer>() : nullptr;
    return renderer && view->activeSprite && renderer->sprite() == view->activeSprite;
}

// What the hook registers before the first frame and samples after each.
struct SceneLoopState
{
    std::vector<int32_t> finishedGrades;  // highscores of levels 1..n
    int32_t lastVisited = 0;
    std::vector<SceneSample> samples;
    Ref<MapGateService> gates;
    Ref<DataTests::ReplyRecorder> loads;  // the levels the map loaded
    std::vector<std::string> loadFrames;  // "frame F: load L"
    int frame = 0;
};
SceneLoopState* gSceneLoop = nullptr;

// The run's stop lets go of what the hook made in the run's runtime; the
// samples and load lines stay for the test to read.
void DropSceneLoopObjects()
{
    if (!gSceneLoop)
        return;
    gSceneLoop->gates = nullptr;
    gSceneLoop->loads = nullptr;
}

Ref<GameObject> FindInScene(const char* name) { return GameObject::Find(System::String::New(name)); }


void MapLoopHook(int shownFrames)
{
    SceneLoopState& loop = *gSceneLoop;
    loop.frame = shownFrames;
    if (shownFrames == 0)
    {
        static PersistenceMapServices services;
        loop.gates = MapTesting::GateServiceFrom(kLoopGates);
        Ref<PersistenceManager> pm = PersistenceManager::Instance();
        pm->Init();
        pm->Levels = MakeRef<PersistenceManager::LevelList>();
        for (size_t i = 0; i < loop.finishedGrades.size(); ++i)
            pm->Levels->Add(MakeRef<Level>(int32_t(i + 1), 1, loop.finishedGrades[i], 0));
        Ref<Map> map = Map::Instance();
        map->set_Levels(100);
        map->set_GateService(loop.gates.Get());
        map->set_LevelService(&services);
        map->set_PlayerService(&services);
        loop.loads = MakeRef<DataTests::ReplyRecorder>();
        map->LoadLevelEvent() += LoadLevelHandler::New<&DataTests::ReplyRecorder::Number>(loop.loads);
        ZQUSessionMng::Instance()->set_LastVisitedLevel(loop.lastVisited);
        ZQUSessionMng::Instance()->set_WasLastLevelRevisit(false);
        DivivUvozev::Application::LoadLevel(System::String::New("MapScene"));
        return;
    }
    if (loop.loads && loop.loads->numbers.size() > loop.loadFrames.size())
        loop.loadFrames.push_back("frame " + std::to_string(shownFrames) + ": load " +
                                  std::to_string(loop.loads->numbers[loop.loadFrames.size()]));
    Ref<GameObject> mark = FindInScene("MapPlayerMark");
    Ref<GameObject> camera = FindInScene("Main Camera");
    if (!mark || !camera)
        return;
    loop.samples.push_back({shownFrames, DivivUvozev::Time::time(), mark->transform()->position(), camera->transform()->position(),
                            MapPlayerViewZoomAnim::isAnimating, FindInScene("Gate1ClosePopUpPrefab(Clone)").Get() != nullptr,
                            SceneShowsActive("LevelItem2")});
}

std::string SceneTouch(int frame, const char* phase, int x, int y)
{
    return "touch " + std::to_string(frame) + " 0 " + phase + " " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

std::string SceneTap(int frame, int x, int y) { return SceneTouch(frame, "began", x, y) + SceneTouch(frame + 1, "ended", x, y); }

// A one-finger stroke from (x, y0) to (x, y1) in screen pixels from the top,
// moved in even steps over the frames.
std::string SceneStroke(int frame, int frames, int x, int y0, int y1)
{
    std::string text = SceneTouch(frame, "began", x, y0);
    for (int i = 1; i < frames; ++i)
        text += SceneTouch(frame + i, "moved", x, y0 + (y1 - y0) * i / frames);
    return text + SceneTouch(frame + frames, "ended", x, y1);
}

class MapScenePlayerLoop : public testing::Test
{
protected:
    void SetUp() override
    {
        // Made with each engine start: a player run's runtime is made anew.
        DivivUvozev::AddEngineImageRegistration([](ScriptRuntime::Image&) { DataTests::RegisterDataTestImage(); });
        DivivUvozev::AddEngineImageReset(&DropSceneLoopObjects);
        m_SavedProfile = GetDeviceProfile();
        DeviceProfile profile = m_SavedProfile;
        profile.screenWidth = kMapScreenWidth;
        profile.screenHeight = kMapScreenHeight;
        SetDeviceProfile(profile);
        m_PreviousBundlePath = GetApplicationBundlePath();
        SetApplicationHomePath(m_Home.Path());
        std::ofstream(m_Home.Path() + "/device.json")
            << "{\"screenWidth\": " << kMapScreenWidth << ", \"screenHeight\": " << kMapScreenHeight << "}\n";
        UseZoltNativeFakesInPlayerRuns();
        ::PlayerPrefs::DeleteAll();
    }
    void TearDown() override
    {
        // The run's stop has let go of the map and the hook's objects.
        gSceneLoop = nullptr;
        SetApplicationBundlePath(m_PreviousBundlePath);
        SetDeviceProfile(m_SavedProfile);
    }

    void Build(const MapSceneLayout& layout)
    {
        std::string output;
        ASSERT_TRUE(BuildMapSceneBundle(m_Content.Path(), m_Bundle.Path(), layout, output)) << output;
        SetApplicationBundlePath(m_Bundle.Path());
    }
    void Play(const std::string& touches, int frames)
    {
        const std::string file = m_Home.Path() + "/touches.txt";
        std::ofstream(file) << touches;
        gSceneLoop = &m_Loop;
        m_Status = RunPlayerEngineCapturingConsole(m_Bundle.Path(), frames, file, m_Out, &MapLoopHook);
    }
    // The samples, a line each, for failure messages.
    std::string Samples() const
    {
        std::string text;
        for (const SceneSample& s : m_Loop.samples)
            text += "frame " + std::to_string(s.frame) + " at " + std::to_string(s.time) + (s.animating ? " moving" : "") + " mark y " +
                    std::to_string(s.mark.y) + " camera " + std::to_string(s.camera.x) + ", " +
                    std::to_string(s.camera.y) + (s.popup ? " popup" : "") + "\n";
        return text;
    }
    const std::vector<std::string>& Loads() const { return m_Loop.loadFrames; }
    const SceneSample* At(int frame) const
    {
        for (const SceneSample& s : m_Loop.samples)
            if (s.frame == frame)
                return &s;
        return nullptr;
    }

    TempFolder m_Home, m_Content, m_Bundle;
    std::string m_PreviousBundlePath;
    DeviceProfile m_SavedProfile;
    SceneLoopState m_Loop;
    std::string m_Out;
    int m_Status = -1;
};

TEST_F(MapScenePlayerLoop, AfterLevelOneTheMarkWalksToLevelTwoIgnoringTapsAndLevelTwoShowsActive)
{
    Build({});
    m_Loop.finishedGrades = {3};
    m_Loop.lastVisited = 1;
    // The camera settles on spot 2 at the screen's centre: one tap there
    // while the mark walks, one well after.
    Play(SceneTap(30, 120, 160) + SceneTap(190, 120, 160), 200);
    ASSERT_EQ(m_Status, 0) << m_Out;
    ASSERT_FALSE(m_Loop.samples.empty()) << m_Out;

    const SceneSample& first = m_Loop.samples.front();
    EXPECT_TRUE(first.animating) << m_Out;
    EXPECT_NEAR(first.mark.y, SpotY(1), 0.05f) << "the walk starts on spot 1";
    const SceneSample* ended = nullptr;
    for (const SceneSample& s : m_Loop.samples)
        if (!s.animating)
        {
            ended = &s;
            break;
        }
    ASSERT_NE(ended, nullptr) << Samples();
    // 0.7 s zoom in, 0.8 s walk, 0.7 s zoom out, give or take a frame.
    const float frame = (m_Loop.samples.back().time - first.time) / float(m_Loop.samples.size() - 1);
    EXPECT_NEAR(ended->time - first.time, 2.2f, 2 * frame) << Samples();
    const SceneSample& last = m_Loop.samples.back();
    EXPECT_NEAR(last.mark.y, SpotY(2), 1e-3);
    EXPECT_NEAR(last.camera.y, SpotY(2), 1e-3) << "the camera rests on the new spot";
    EXPECT_NEAR(last.camera.x, 0, 1e-3);
    EXPECT_TRUE(last.button2Active);

    // The tap during the walk loads nothing; the one after loads level 2.
    const std::vector<std::string>& loads = Loads();
    ASSERT_EQ(loads.size(), 1u) << m_Out;
    EXPECT_NE(loads[0].find(": load 2"), std::string::npos) << loads[0];
    EXPECT_GT(std::stoi(loads[0].substr(std::string("frame ").size())), ended->frame) << loads[0];
}

TEST_F(MapScenePlayerLoop, ATapOnTheClosedGateInFrontOfTheNextLevelOpensItsPopup)
{
    Build({4, {{2, 3}}});
    m_Loop.finishedGrades = {3, 3};  // open level 2, finished: gate 2 blocks level 3
    m_Loop.lastVisited = 0;
    // The camera rests on spot 2 (y -9); the gate stands 1.5 units above it, 48 pixels up.
    Play(SceneTap(10, 120, 160 - 48), 20);
    ASSERT_EQ(m_Status, 0) << m_Out;
    ASSERT_NE(At(9), nullptr) << m_Out;
    EXPECT_FALSE(At(9)->popup);
    EXPECT_TRUE(m_Loop.samples.back().popup) << m_Out;
    EXPECT_TRUE(Loads().empty()) << m_Out;
}

TEST_F(MapScenePlayerLoop, ADragAndAFlickStayInsideTheMapAndAForegroundTouchMovesNothing)
{
    Build({});
    m_Loop.finishedGrades = {};
    // The camera starts on spot 1 (y -12), clamped to -11: the map spans
    // y -16..16 and the view 10 units (32 pixels a unit). A slow drag down
    // the screen by 160 pixels pulls the camera up with the finger; a
    // fast flick of 240 pixels in 0.1 s throws it on until the map's top
    // edge stops it; then a drag up the screen that starts on the
    // foreground box (pixels 256..288 from the top) moves nothing.
    Play(SceneStroke(10, 20, 120, 80, 240) + SceneStroke(40, 3, 120, 10, 250) + SceneStroke(100, 10, 120, 272, 32), 120);
    ASSERT_EQ(m_Status, 0) << m_Out;
    ASSERT_TRUE(At(9) && At(20) && At(42) && At(99) && At(115)) << m_Out;
    EXPECT_NEAR(At(9)->camera.y, -11, 1e-3);
    EXPECT_NEAR(At(20)->camera.y, -11 + 2.5f, 0.4f) << "the camera follows the finger";
    float highest = -100;
    for (const SceneSample& s : m_Loop.samples)
    {
        EXPECT_GE(s.camera.y, -11 - 1e-3) << s.frame;
        EXPECT_LE(s.camera.y, 11 + 1e-3) << s.frame;
        EXPECT_NEAR(s.camera.x, 0, 1e-4) << "unzoomed: no sideways drag, frame " << s.frame;
        highest = std::max(highest, s.camera.y);
    }
    // The flick's inertia carries the camera on after the finger has left,
    // to the map's top edge.
    EXPECT_LT(At(42)->camera.y, 10) << Samples();
    EXPECT_NEAR(highest, 11, 1e-3) << "the flick ends at the map's top edge\n" << Samples();
    EXPECT_NEAR(At(99)->camera.y, 11, 1e-3);
    EXPECT_NEAR(At(115)->camera.y, 11, 1e-3) << "a drag begun on the foreground does not move the map";
}
} // namespace
