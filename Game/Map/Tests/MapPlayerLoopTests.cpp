// The map's level buttons as a player meets them: the player's own loop on a
// small bundle (two level buttons seen by an orthographic camera, the lower
// one under an interface panel, an event system, and a probe that registers
// the map's services and listens for level loads, added before the first
// frame), driven by a recorded
// touch file. A tap on the open button loads its level once; a tap where
// the panel covers a button loads nothing.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/PlayerRun.h"
#include "Game/Kit/Testing/CapturedPlayerRun.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Kit/Testing/KitBundles.h"
#include "Game/Map/Map.h"
#include "Game/Map/PersistenceMapServices.h"
#include "Game/Map/Testing/MapTestServices.h"
#include "Game/Services/Testing/ServicesPlayerTest.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/PlayerPrefs.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "Sdk/Scripts/Testing/SdkPlayerTest.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"
#include "ScriptAPI/Core/EngineImage.h"

namespace
{
using namespace BrenvikRuvov::Map;

int gMapFrame = 0;
// The map holds its gate service by a plain pointer: the run keeps it, and
// its stop lets go of it.
Ref<MapGateService> gProbeGates;
void DropProbeGates() { gProbeGates = nullptr; }

// Registers the persistence manager as the map's level and player services
// with a gate service, and logs every level load the map raises.
class MapLoopProbe : public DivivUvozev::MonoBehaviour
{
public:
    void Start()
    {
        static PersistenceMapServices services;
        PersistenceManager::Instance()->Init();
        Ref<Map> map = Map::Instance();
        map->set_Levels(100);
        gProbeGates = MapTesting::GateServiceFrom(R"({"MapGates":{}})");
        map->set_GateService(gProbeGates.Get());
        map->set_LevelService(&services);
        map->set_PlayerService(&services);
        map->LoadLevelEvent() += LoadLevelHandler::New<&MapLoopProbe::Loaded>(Ref<MapLoopProbe>(this));
    }
    void Loaded(int32_t level)
    {
        DivivUvozev::Debug::Log(System::String::New("mapprobe: frame " + std::to_string(gMapFrame) + ": load " +
                                                    std::to_string(level)));
    }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MapLoopProbe>& b)
    {
        b.Name("MapLoopTests", "MapLoopProbe")
            .Base<DivivUvozev::MonoBehaviour>()
            .Method<&MapLoopProbe::Start>("Start")
            .Method<&MapLoopProbe::Loaded>("Loaded");
    }
};

// Run with each engine start, beside the engine's image: a player run's
// runtime is made anew, and the classes must be in it.
void RegisterMapLoopImage(ScriptRuntime::Image&)
{
    ScriptRuntime::RegisterClass<MapLoopProbe>(ScriptRuntime::CreateImage("MapLoopTests.dll"));
}

// The probe joins the scene before the first frame: the bundle builder does
// not know the test's classes.
void CountMapFrames(int shownFrames)
{
    gMapFrame = shownFrames;
    if (shownFrames == 0)
        DivivUvozev::GameObject::New(System::String::New("Probe"))->AddComponent<MapLoopProbe>();
}

// A 240x320 screen; the camera (orthographic size 5) shows 32 pixels a unit.
// The open button spans x 104..136, y 64..96 from the top; the covered one
// y 224..256, under the panel's y 210..270.
constexpr int kMapWidth = 240;
constexpr int kMapHeight = 320;

const char* kMapScene = R"({"objects": [
  {"class": "GameObject", "name": "Main Camera", "tag": "MainCamera", "components": [
    {"class": "Transform", "fields": {"m_LocalPosition": {"x": 0, "y": 0, "z": -10}}},
    {"class": "Camera", "fields": {"orthographic": true, "orthographic size": 5}}]},
  {"class": "GameObject", "name": "Level1", "components": [
    {"class": "Transform", "fields": {"m_LocalPosition": {"x": 0, "y": 2.5, "z": 0}}},
    {"class": "BoxCollider2D"},
    {"class": "MonoBehaviour", "script": "BrenvikRuvov.Map.MapLevelButtonController", "fields": {"levelNumber": 1}}]},
  {"class": "GameObject", "name": "CoveredLevel1", "components": [
    {"class": "Transform", "fields": {"m_LocalPosition": {"x": 0, "y": -2.5, "z": 0}}},
    {"class": "BoxCollider2D"},
    {"class": "MonoBehaviour", "script": "BrenvikRuvov.Map.MapLevelButtonController", "fields": {"levelNumber": 1}}]},
  {"class": "GameObject", "name": "EventSystem", "components": [
    {"class": "MonoBehaviour", "script": "DivivUvozev.EventSystems.EventSystem"},
    {"class": "MonoBehaviour", "script": "DivivUvozev.EventSystems.TouchInputModule"}]},
  {"class": "GameObject", "name": "Canvas", "layer": 5, "components": [
    {"class": "RectTransform"},
    {"class": "Canvas", "fields": {"m_RenderMode": 0}},
    {"class": "MonoBehaviour", "script": "DivivUvozev.UI.GraphicRaycaster"}],
   "children": [
    {"class": "GameObject", "name": "Panel", "layer": 5, "components": [
      {"class": "RectTransform", "fields": {"m_AnchoredPosition": {"x": 0, "y": -80}, "m_SizeDelta": {"x": 200, "y": 60}}},
      {"class": "CanvasRenderer"},
      {"class": "MonoBehaviour", "script": "DivivUvozev.UI.Image"}]}]}
]})";

std::string Tap(int frame, int x, int y)
{
    const std::string where = " " + std::to_string(x) + " " + std::to_string(y) + "\n";
    return "touch " + std::to_string(frame) + " 0 began" + where + "touch " + std::to_string(frame + 1) + " 0 ended" +
           where;
}

class MapPlayerLoop : public testing::Test
{
protected:
    void SetUp() override
    {
        DivivUvozev::AddEngineImageRegistration(&RegisterMapLoopImage);
        DivivUvozev::AddEngineImageReset(&DropProbeGates);
        m_SavedProfile = GetDeviceProfile();
        DeviceProfile profile = m_SavedProfile;
        profile.screenWidth = kMapWidth;
        profile.screenHeight = kMapHeight;
        SetDeviceProfile(profile);
        m_PreviousBundlePath = GetApplicationBundlePath();
        SetApplicationHomePath(m_Home.Path());
        std::ofstream(m_Home.Path() + "/device.json")
            << "{\"screenWidth\": " << kMapWidth << ", \"screenHeight\": " << kMapHeight << "}\n";
        UseZoltNativeFakesInPlayerRuns();
        ::PlayerPrefs::DeleteAll();
        // The first build lacks the interface assembly the scene's event
        // system needs; the managers gain it and the bundle is built again.
        std::string output;
        WriteServicesBundle(m_Content.Path(), m_Bundle.Path(), kMapScene, output);
        std::stringstream read;
        read << std::ifstream(m_Content.Path() + "/ProjectSettings/Managers.json").rdbuf();
        std::string managers = read.str();
        managers.replace(managers.find("\"Game.dll\""), 10, "\"DivivUvozev.UI.dll\", \"Game.dll\"");
        WriteContentFile(m_Content.Path(), "ProjectSettings/Managers.json", managers);
        ASSERT_TRUE(BuildKitBundle(m_Content.Path(), m_Bundle.Path(), output)) << output;
        SetApplicationBundlePath(m_Bundle.Path());
    }
    void TearDown() override
    {
        SetApplicationBundlePath(m_PreviousBundlePath);
        SetDeviceProfile(m_SavedProfile);
    }

    std::vector<std::string> Play(const std::string& touches, int frames)
    {
        const std::string file = m_Home.Path() + "/touches.txt";
        std::ofstream(file) << touches;
        gMapFrame = 0;
        m_Status = RunPlayerEngineCapturingConsole(m_Bundle.Path(), frames, file, m_Out, &CountMapFrames);
        std::vector<std::string> loads;
        for (size_t at = m_Out.find("mapprobe: "); at != std::string::npos; at = m_Out.find("mapprobe: ", at + 1))
            loads.push_back(m_Out.substr(at, m_Out.find('\n', at) - at));
        return loads;
    }

    TempFolder m_Home;
    TempFolder m_Content;
    TempFolder m_Bundle;
    std::string m_PreviousBundlePath;
    DeviceProfile m_SavedProfile;
    std::string m_Out;
    int m_Status = -1;
};

TEST_F(MapPlayerLoop, ATapOnALevelButtonLoadsItsLevelOnceAndNoneUnderThePanel)
{
    const std::vector<std::string> loads = Play(Tap(6, 120, 80) + Tap(12, 120, 240), 20);
    ASSERT_EQ(m_Status, 0) << m_Out;
    EXPECT_EQ(loads, (std::vector<std::string>{"mapprobe: frame 7: load 1"})) << m_Out;
}
} // namespace
