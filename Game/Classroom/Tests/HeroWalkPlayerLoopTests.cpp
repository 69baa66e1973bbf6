// The hero's walk as a player meets it: the player's own loop on a small
// classroom bundle with the game's hero, way points, path graph and touch
// manager, driven by a recorded touch file. The finger comes down on the
// geek, the seeker answers in the next frame, the hero walks along the way
// points until his trigger meets the geek and copying starts; the finger
// comes up and he walks home.
#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/PlayerRun.h"
#include "Game/Classroom/GameController.h"
#include "Game/Classroom/Mate.h"
#include "Game/Classroom/Player.h"
#include "Game/Classroom/SceneBuilderSc.h"
#include "Game/Classroom/ScoreSc.h"
#include "Game/Classroom/Testing/ClassroomSeatsContent.h"
#include "Game/Kit/KitText.h"
#include "Game/Kit/Testing/KitBundles.h"
#include "Game/Kit/ZQUPlayerPrefsWrapperSc.h"
#include "Game/Pathfinding/PathSeeker.h"
#include "Game/Services/Testing/ServicesPlayerTest.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/Application/UserDefaults.h"
#include "Platform/ScriptRuntime/New.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Resources.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/Transform.h"
#include "Sdk/Scripts/Testing/SdkPlayerTest.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

namespace
{
using DivivUvozev::GameObject;
using DivivUvozev::Vector3;

const char* kWalkServicesScene = R"({"objects": [
    {"class": "GameObject", "name": "Services", "components": [
      {"class": "Transform"}, {"class": "MonoBehaviour", "script": "ZOLTWrapper"}]}
]})";

// The room without a hero: the first call for him makes him from the game's
// prefab. A 768 by 1024 screen over the 1536 by 2048 room, two world units a
// point.
const char* kWalkClassroomPrefab = R"({"objects": [
  {"class": "GameObject", "name": "Classroom", "components": [{"class": "Transform"}], "children": [
    {"class": "GameObject", "name": "Main Camera", "tag": "MainCamera", "components": [
      {"class": "Transform", "fields": {"m_LocalPosition": {"x": 768, "y": 1024, "z": -10}}},
      {"class": "Camera", "fields": {"orthographic": true, "orthographic size": 1024}}]},
    {"class": "GameObject", "name": "GameController", "tag": "GameController", "components": [
      {"class": "Transform"}, {"class": "MonoBehaviour", "script": "GameController"}]},
    {"class": "GameObject", "name": "Score", "tag": "Score", "components": [
      {"class": "Transform"}, {"class": "AudioSource"}, {"class": "MonoBehaviour", "script": "ScoreSc"}]},
    {"class": "GameObject", "name": "SceneBuilder", "tag": "SceneBuilder", "components": [
      {"class": "Transform"}, {"class": "MonoBehaviour", "script": "SceneBuilderSc", "fields": {
        "teacherPosition": {"x": 700, "y": 1500, "z": 160},
        "PlayerTableMarkPrefab": {"ref": "playerTableMarkPrefab"},
        "MateTablePrefab1": {"ref": "mateTable1"}, "MateTablePrefab2": {"ref": "mateTable2"},
        "MateTablePrefab3": {"ref": "mateTable3"}, "MateTablePrefab4": {"ref": "mateTable4"}}}]},
    {"class": "GameObject", "name": "UIPauseButton", "components": [{"class": "Transform"}]},
    {"class": "GameObject", "name": "Background", "tag": "Background", "components": [
      {"class": "Transform"}, {"class": "AudioSource"}]},
    {"class": "GameObject", "name": "LevelText", "tag": "LevelText", "components": [
      {"class": "Transform"}, {"class": "TextMesh"}]}]}
]})";

const char* kWalkOverlayPrefab = R"({"objects": [
  {"class": "GameObject", "name": "OverLayMsg", "components": [{"class": "Transform"}, {"class": "SpriteRenderer"}],
   "children": [
    {"class": "GameObject", "name": "Txt", "components": [{"class": "Transform"}, {"class": "TextMesh"}]},
    {"class": "GameObject", "name": "OkBtn", "components": [{"class": "Transform"}]},
    {"class": "GameObject", "name": "yesBtn", "components": [{"class": "Transform"}]},
    {"class": "GameObject", "name": "noBtn", "components": [{"class": "Transform"}]},
    {"class": "GameObject", "name": "LoadingAnim", "components": [{"class": "Transform"}]}]}
]})";

const char* kWalkTeacherPrefab = R"({"objects": [
  {"class": "GameObject", "name": "ReaderPrefab", "tag": "Teacher", "components": [
    {"class": "Transform"}, {"class": "MonoBehaviour", "script": "Teacher"}]}
]})";

// The hero at table 2, the geek at table 5 below him: chunks of a second,
// a bar too long to fill in the test.
const char* kWalkLevelData = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>levelNames</key><array><string>level1</string></array>
<key>level1</key><dict>
  <key>levelClassType</key><string>Kit</string>
  <key>levelTimer</key><real>100</real>
  <key>ProgressBar</key><dict><key>1</key><dict><key>fullCheatProg</key><integer>1000</integer></dict></dict>
  <key>Teacher</key><dict><key>teacherName</key><string>Reader</string></dict>
  <key>Mates</key><dict><key>geek</key><dict><key>chunks</key><integer>20</integer>
    <key>copyDuration</key><real>1</real><key>fullMateCheatingBar</key><integer>10</integer></dict></dict>
  <key>Tables</key><dict>
    <key>2</key><dict><key>mateType</key><string>player</string></dict>
    <key>5</key><dict><key>mateType</key><string>geek</string></dict>
  </dict></dict>
</dict></plist>
)";

// What one frame showed.
struct WalkFrame
{
    int frame = 0;
    float time = 0;
    Vector3 hero{};
    bool moving = false;
    bool returning = false;
    int pending = 0;
    bool copying = false;
    std::string lastMate;
    float multiplier = 0;
};

struct WalkScript
{
    std::vector<WalkFrame> frames;
    Vector3 seat{};
    Vector3 geek{};
    float initialMultiplier = 0;
    bool madeFromPrefab = false;
    // Called in each frame of play after the frame is read, when set.
    void (*inPlay)(int frame, Brenvik::Player& hero) = nullptr;
};
WalkScript gWalk;

void WatchWalk(int shownFrames)
{
    if (shownFrames == 0)
    {
        ZQUPlayerPrefsWrapperSc::SetValue(System::String::New("currentLevel"), 0);
        // The way points stand before the builder seats the hero among them.
        for (const char* prefab : {"Prefabs/Classroom2/ClassroomWalking", "Prefabs/Classroom2/ProgBarFrame",
                                   "Prefabs/Classroom2/CopyBarToBar", "Classroom"})
            DivivUvozev::Object::Instantiate(DivivUvozev::Resources::Load(System::String::New(prefab)));
        return;
    }
    Ref<GameController> controller = GameController::GetInstance();
    Ref<GameObject> heroObject = GameObject::FindWithTag(System::String::New("Player"));
    if (controller == nullptr || heroObject == nullptr)
        return;
    Ref<Brenvik::Player> hero = heroObject->GetComponent<Brenvik::Player>();
    // The player presses GO on the countdown.
    if (controller->GetGameState() == GameController::GameStateEnum::countdown)
        controller->PopUpGoButtonPressed();
    if (controller->GetGameState() != GameController::GameStateEnum::playing)
        return;
    Ref<ScoreSc> score = GameObject::FindWithTag(System::String::New("Score"))->GetComponent<ScoreSc>();
    Ref<GameObject> geek = SceneBuilderSc::GetInstance()->_mates[5];
    if (gWalk.frames.empty())
    {
        gWalk.seat = hero->initialPos;
        gWalk.geek = geek->transform()->position();
        gWalk.initialMultiplier = score->_initialAnswerMultiplier;
        gWalk.madeFromPrefab = KitText::Of(heroObject->name()) == "Player(Clone)";
    }
    WalkFrame seen;
    seen.frame = shownFrames;
    seen.time = DivivUvozev::Time::time();
    seen.hero = heroObject->transform()->position();
    seen.moving = hero->_isMoving;
    seen.returning = hero->_returning;
    seen.pending = heroObject->GetComponent<PathSeeker>()->pendingCount();
    seen.copying = geek->GetComponent<Mate>()->IsInCopySession();
    seen.lastMate = Mate::_lastMateClicked == nullptr ? "none" : KitText::Of(Mate::_lastMateClicked->name());
    seen.multiplier = score->_currentAnswerMultiplier;
    gWalk.frames.push_back(seen);
    if (gWalk.inPlay != nullptr)
        gWalk.inPlay(shownFrames, *hero);
}

std::vector<std::string> NoWalkStandInFailures() { return {}; }

class HeroWalkPlayerLoop : public testing::Test
{
protected:
    void SetUp() override
    {
        static const bool registered = [] {
            ScriptRuntime::CreateImage("HeroWalkTests.dll");
            return true;
        }();
        (void)registered;
        m_PreviousBundlePath = GetApplicationBundlePath();
        m_SavedProfile = GetDeviceProfile();
        DeviceProfile profile = m_SavedProfile;
        profile.screenWidth = 768;
        profile.screenHeight = 1024;
        SetDeviceProfile(profile);
        SetApplicationHomePath(m_Home.Path());
        std::ofstream(m_Home.Path() + "/device.json") << "{\"screenWidth\": 768, \"screenHeight\": 1024}\n";
        AddInternalCallArea({&InstallZoltNativeFakes, &NoWalkStandInFailures});
        UserDefaults& preferences = UserDefaults::Standard();
        for (const std::string& key : preferences.Keys())
            preferences.RemoveObject(key);
        gWalk = {};
        CopyClassroomSeats(m_Content.Path());
        std::string output;
        WriteServicesBundle(m_Content.Path(), m_Bundle.Path(), kWalkServicesScene, output,
                            {{"FirstLoadingScene", R"({"objects": []})"}, {"TeacherReadingClass", R"({"objects": []})"}});
        AddClassroomManagers(m_Content.Path(), "HeroWalkTests.dll");
        WriteContentFile(m_Content.Path(), "Resources/Prefabs/OverLayMsg.json", kWalkOverlayPrefab);
        WriteContentFile(m_Content.Path(), "Resources/Classroom.json", kWalkClassroomPrefab);
        WriteContentFile(m_Content.Path(), "Resources/Prefabs/Teachers/Reader.json", kWalkTeacherPrefab);
        WriteContentFile(m_Content.Path(), "StreamingAssets/Info.plist", kWalkLevelData);
        ASSERT_TRUE(BuildKitBundle(m_Content.Path(), m_Bundle.Path(), output)) << output;
        SetApplicationBundlePath(m_Bundle.Path());
    }
    void TearDown() override
    {
        SetPlayerFrameHook(nullptr);
        SetApplicationBundlePath(m_PreviousBundlePath);
        SetDeviceProfile(m_SavedProfile);
        gWalk = {};
    }
    // Plays the touches (recorded-input lines) for that many frames.
    void Run(int frames, const std::string& touches)
    {
        const std::string file = m_Home.Path() + "/touches.txt";
        std::ofstream(file) << touches;
        SetPlayerFrameHook(&WatchWalk);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        m_Status = RunPlayerEngine(m_Bundle.Path(), frames, file);
        m_Out = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    }
    size_t Count(const std::string& text) const
    {
        size_t count = 0;
        for (size_t at = m_Out.find(text); at != std::string::npos; at = m_Out.find(text, at + 1))
            ++count;
        return count;
    }

    TempFolder m_Home;
    TempFolder m_Content;
    TempFolder m_Bundle;
    std::string m_PreviousBundlePath;
    DeviceProfile m_SavedProfile;
    std::string m_Out;
    int m_Status = -1;
};

// The first frame at or after `from` for which `holds` is true; frames.size() when none.
template <class F>
size_t FirstFrame(const std::vector<WalkFrame>& frames, size_t from, F holds)
{
    while (from < frames.size() && !holds(frames[from]))
        ++from;
    return from;
}

std::string At(const Vector3& v)
{
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// The geek's head at (780, 720) is screen point (390, 664) from the top.
TEST_F(HeroWalkPlayerLoop, ARecordedTouchOnTheGeekWalksTheHeroThereCopyingStartsAndTheReleaseBringsHimHome)
{
    Run(330, "touch 40 0 began 390 664\ntouch 200 0 ended 390 664\n");
    ASSERT_EQ(m_Status, 0) << m_Out;
    const std::vector<WalkFrame>& frames = gWalk.frames;
    ASSERT_FALSE(frames.empty()) << m_Out;
    EXPECT_TRUE(gWalk.madeFromPrefab) << "no hero in the room: the game's prefab made him";
    EXPECT_EQ(Count("OnSeekerPathComplete error"), 0u) << m_Out;

    // The touch reaches the geek; the seeker holds the request for one frame.
    const size_t touched = FirstFrame(frames, 0, [](const WalkFrame& f) { return f.lastMate == "geek"; });
    ASSERT_LT(touched, frames.size()) << m_Out;
    EXPECT_EQ(frames[touched].pending, 1);
    EXPECT_FALSE(frames[touched].moving);
    ASSERT_LT(touched + 1, frames.size());
    EXPECT_EQ(frames[touched + 1].pending, 0) << "answered in the next frame";
    EXPECT_TRUE(frames[touched + 1].moving);

    // He walks at 300 / 0.9 units a second, whatever the segment.
    const size_t arrived = FirstFrame(frames, touched + 1, [](const WalkFrame& f) { return !f.moving; });
    ASSERT_LT(arrived, frames.size()) << m_Out;
    ASSERT_GT(arrived, touched + 12) << "a walk of many frames";
    for (size_t i = touched + 3; i + 1 < arrived; ++i)
    {
        const float speed = DivivUvozev::Vector3::Distance(frames[i + 1].hero, frames[i].hero) /
                            (frames[i + 1].time - frames[i].time);
        // A frame that turns a corner moves less than a straight one.
        EXPECT_LE(speed, 300.0f / 0.9f + 1.0f) << i;
    }
    const float straight = DivivUvozev::Vector3::Distance(frames[touched + 3].hero, frames[touched + 4].hero) /
                           (frames[touched + 4].time - frames[touched + 3].time);
    EXPECT_NEAR(straight, 300.0f / 0.9f, 2.0f);

    // Contact with the geek ends the walk short of the path's end, over the geek.
    const Vector3 stop = frames[arrived].hero;
    EXPECT_GT(stop.y, gWalk.geek.y + 20 + 1) << At(stop) << " not at the path's end";
    EXPECT_LT(stop.y, gWalk.geek.y + 65 + 20 + 10) << At(stop) << " touching the geek's box";
    EXPECT_NEAR(stop.x, gWalk.geek.x, 60.0f) << At(stop);
    // Copying starts on contact, once he stands.
    const size_t copying = FirstFrame(frames, touched, [](const WalkFrame& f) { return f.copying; });
    ASSERT_LT(copying, frames.size()) << m_Out;
    EXPECT_GE(copying, arrived - 1);
    EXPECT_LE(copying, arrived + 3);
    for (size_t i = arrived; i < arrived + 20 && i < frames.size(); ++i)
        EXPECT_TRUE(DivivUvozev::Vector3::Distance(frames[i].hero, stop) < 0.01f) << "he stands while copying " << i;

    // The release sends him home; the walk ends within 1 of the seat and the
    // answer multiplier, raised by the copying, goes back to its start.
    const size_t home = FirstFrame(frames, arrived, [](const WalkFrame& f) { return f.returning; });
    ASSERT_LT(home, frames.size()) << m_Out;
    EXPECT_GT(frames[home - 1].multiplier, gWalk.initialMultiplier) << "the copied chunk raised it";
    const size_t seated = FirstFrame(frames, home, [](const WalkFrame& f) { return !f.returning && !f.moving; });
    ASSERT_LT(seated, frames.size()) << m_Out;
    EXPECT_LT(DivivUvozev::Vector3::Distance(frames[seated].hero, gWalk.seat), 1.0f) << At(frames[seated].hero);
    EXPECT_EQ(frames[seated].multiplier, gWalk.initialMultiplier);
    EXPECT_FALSE(frames.back().copying);
    // Seated, the untouched frames of non-sticky play ask for nothing more.
    for (size_t i = seated; i < frames.size(); ++i)
    {
        EXPECT_FALSE(frames[i].moving || frames[i].returning || frames[i].pending > 0) << i;
        EXPECT_EQ(frames[i].hero.y, gWalk.seat.y) << i;
    }
    ASSERT_LT(seated + 10, frames.size()) << "frames seen after he sat";
}
} // namespace
