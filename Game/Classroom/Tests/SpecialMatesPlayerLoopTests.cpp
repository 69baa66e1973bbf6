// Power-ups and special classmates as a player meets them: the player's own
// loop on a small classroom bundle with the game's hero, way points and
// teacher and one classmate at the table below the hero, driven by a
// recorded touch file that walks the hero to that classmate and holds him
// there. A power-up is placed at its second of play, taken by the hero and
// its effect ended when its time is up; a sleeping classmate gives nothing
// to copy; a laughing clown asks the teacher to look at its table; the
// alien moves to a free table after each chunk copied from it.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/PlayerRun.h"
#include "Game/Classroom/Testing/ClassroomPlayerLoopTest.h"
#include "Game/Classroom/Testing/ClassroomRoomContent.h"
#include "Game/Kit/Testing/CapturedPlayerRun.h"
#include "Game/Classroom/Clown.h"
#include "Game/Classroom/GameController.h"
#include "Game/Classroom/Mate.h"
#include "Game/Classroom/MateChunksManager.h"
#include "Game/Classroom/Player.h"
#include "Game/Classroom/SleepingZZZSc.h"
#include "Game/Classroom/SleepyMateSc.h"
#include "Game/Classroom/Teacher.h"
#include "Game/Classroom/Testing/ClassroomSeatsContent.h"
#include "Game/Kit/KitText.h"
#include "Game/Kit/Testing/KitBundles.h"
#include "Game/Kit/ZQUPlayerPrefsWrapperSc.h"
#include "Game/Services/Testing/ServicesPlayerTest.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/Application/PlayerPrefs.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Resources.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/Transform.h"
#include "Sdk/Scripts/Testing/SdkPlayerTest.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"
#include "ScriptAPI/Core/EngineImage.h"

namespace
{
using DivivUvozev::GameObject;
using State = GameController::GameStateEnum;

Ref<System::String> SpecialText(const std::string& text) { return System::String::New(text); }

// What one frame of play showed.
struct SpecialFrame
{
    float time = 0;
    int32_t secondsOfPlay = 0;
    bool powerUpShown = false;
    std::string powerUpName;
    std::string powerUpParent;
    bool heroInvisible = false;
    bool sleeping = false;
    bool zzzShown = false;
    int32_t copySteps = 0;
    int32_t mateTable = 0;
    bool mateShown = false;
    Clown::ClownStates clown = Clown::ClownStates::Idle;
    int32_t actingClowns = 0;
};

struct SpecialScript
{
    bool pressedGo = false;
    std::vector<int32_t> looksAsked;  // tables the teacher was asked to look at
    std::vector<SpecialFrame> frames;
};
SpecialScript gSpecial;

// The plain teacher, noting the looks it is asked for.
class AskedTeacher : public Teacher
{
public:
    void TeacherShouldLook(int32_t table) override { gSpecial.looksAsked.push_back(table); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<AskedTeacher>& b)
    {
        b.Name("SpecialMatesTests", "AskedTeacher").Base<Teacher>();
    }
};

// The room with the schedule's object; the hero comes from the game's
// prefab and the teacher from the level data.
const std::string kSpecialClassroomPrefab = ClassroomRoomPrefab({
    .afterScore = R"({"class": "GameObject", "name": "PowerUpManagement", "tag": "PowerUpManagement", "components": [
      {"class": "Transform"}, {"class": "MonoBehaviour", "script": "PowerUpManagementSc"}]})",
    .afterBuilder = R"({"class": "GameObject", "name": "TimerText", "tag": "LevelTimerTxt", "components": [
      {"class": "Transform"}, {"class": "TextMesh"}, {"class": "AudioSource"},
      {"class": "MonoBehaviour", "script": "LevelTimer"}]})"});

// The hero at table 2, `mate` at table 5 below him, tables 7 and 8 free.
// `mateKeys` and `sections` are plist text added to the classmate's entry
// and to the level.
std::string SpecialLevelData(const std::string& mate, const std::string& mateKeys, int timer,
                             const std::string& sections)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>levelNames</key><array><string>level1</string></array>
<key>level1</key><dict>
  <key>levelClassType</key><string>Kit</string>
  <key>levelTimer</key><real>)" +
           std::to_string(timer) + R"(</real>
  <key>ProgressBar</key><dict><key>1</key><dict><key>fullCheatProg</key><integer>1000</integer></dict></dict>
  <key>Teacher</key><dict><key>teacherName</key><string>PlainTeacher</string></dict>
  <key>Mates</key><dict><key>)" +
           mate + R"(</key><dict><key>chunks</key><integer>20</integer>
    <key>copyDuration</key><real>1</real><key>fullMateCheatingBar</key><integer>10</integer>)" +
           mateKeys + R"(</dict></dict>
  <key>Tables</key><dict>
    <key>2</key><dict><key>mateType</key><string>player</string></dict>
    <key>5</key><dict><key>mateType</key><string>)" +
           mate + R"(</string></dict>
    <key>7</key><dict><key>mateType</key><string></string></dict>
    <key>8</key><dict><key>mateType</key><string></string></dict>
  </dict>)" + sections +
           R"(</dict>
</dict></plist>
)";
}

void WatchSpecials(int shownFrames)
{
    if (shownFrames == 0)
    {
        ZQUPlayerPrefsWrapperSc::SetValue(SpecialText("currentLevel"), 0);
        for (const char* prefab : {"Prefabs/Classroom2/ClassroomWalking", "Prefabs/Classroom2/ProgBarFrame",
                                   "Prefabs/Classroom2/CopyBarToBar", "Classroom"})
            DivivUvozev::Object::Instantiate(DivivUvozev::Resources::Load(SpecialText(prefab)));
        return;
    }
    Ref<GameController> controller = GameController::GetInstance();
    Ref<GameObject> heroObject = GameObject::FindWithTag(SpecialText("Player"));
    if (controller == nullptr || heroObject == nullptr)
        return;
    // The plain teacher's behaviour gives way to the test's, which notes the looks asked for.
    if (Ref<GameObject> teacher = GameObject::FindWithTag(SpecialText("Teacher"));
        teacher != nullptr && teacher->GetComponent<AskedTeacher>() == nullptr)
    {
        DivivUvozev::Object::DestroyImmediate(teacher->GetComponent<Teacher>());
        teacher->AddComponent<AskedTeacher>();
    }
    if (controller->GetGameState() == State::countdown && !gSpecial.pressedGo)
    {
        controller->PopUpGoButtonPressed();
        gSpecial.pressedGo = true;
    }
    if (gSpecial.frames.empty() && controller->GetGameState() != State::playing)
        return;
    if (controller->GetGameState() != State::playing)
        return;
    SpecialFrame seen;
    seen.time = DivivUvozev::Time::time();
    seen.secondsOfPlay = static_cast<int32_t>(controller->GetLevelDuration()) - controller->GetCurrentSeconds();
    if (Ref<GameObject> powerUp = GameObject::FindWithTag(SpecialText("PowerUp")); powerUp != nullptr)
    {
        seen.powerUpShown = true;
        seen.powerUpName = KitText::Of(powerUp->name());
        if (Ref<DivivUvozev::Transform> parent = powerUp->transform()->parent(); parent != nullptr)
            seen.powerUpParent = KitText::Of(parent->gameObject()->name());
    }
    seen.heroInvisible = heroObject->GetComponent<Brenvik::Player>()->IsInvisable();
    for (const Ref<GameObject>& object : GameObject::FindGameObjectsWithTag(SpecialText("Mate")))
    {
        Ref<Mate> mate = object == nullptr ? Ref<Mate>() : object->GetComponent<Mate>();
        if (mate == nullptr)
            continue;
        seen.mateTable = mate->GetMyTableId();
        seen.mateShown = mate->renderer() != nullptr && mate->renderer()->enabled();
        if (Ref<MateChunksManager> chunks = mate->GetChunkManager(); chunks != nullptr)
            seen.copySteps = chunks->_copySteps;
        if (Ref<SleepyMateSc> sleeper = object->GetComponent<SleepyMateSc>(); sleeper != nullptr)
        {
            seen.sleeping = sleeper->_sleeping;
            seen.zzzShown = sleeper->_zzzSc != nullptr && sleeper->_zzzSc->renderer()->enabled();
        }
        if (Ref<Clown> clown = object->GetComponent<Clown>(); clown != nullptr)
            seen.clown = clown->_clownStatus;
        seen.actingClowns = Clown::s_laughingClownCounter;
    }
    gSpecial.frames.push_back(seen);
}

// The classmate's head at table 5 is screen point (390, 664) from the top;
// the finger comes once play has begun.
constexpr const char* kHoldOnTableFive = "touch 90 0 began 390 664\n";

class SpecialMatesPlayerLoop : public ClassroomPlayerLoopTest
{
protected:
    void SetUp() override
    {
        // Made with each engine start: a player run's runtime is made anew.
        DivivUvozev::AddEngineImageRegistration([](ScriptRuntime::Image&) {
            ScriptRuntime::RegisterClass<AskedTeacher>(ScriptRuntime::CreateImage("SpecialMatesTests.dll"));
        });
        ClassroomPlayerLoopTest::SetUp();
        UseTouchView();
        gSpecial = {};
    }
    void TearDown() override
    {
        ClassroomPlayerLoopTest::TearDown();
        gSpecial = {};
    }
    void Build(const std::string& levelData)
    {
        BuildClassroom({.image = "SpecialMatesTests.dll",
                        .room = kSpecialClassroomPrefab,
                        .levelData = levelData,
                        .teacher = RoomTeacher::kNone});
    }
    void Run(int frames, const std::string& touches) { PlayFrames(frames, touches, &WatchSpecials); }
    template <class F>
    static size_t FirstFrame(size_t from, F holds)
    {
        while (from < gSpecial.frames.size() && !holds(gSpecial.frames[from]))
            ++from;
        return from;
    }
};

TEST_F(SpecialMatesPlayerLoop, APowerUpComesAtItsSecondIsTakenByTheHeroAndItsEffectEndsWithItsTime)
{
    // Eleven seconds with one power-up: its second is drawn from 5 to 6.
    ASSERT_NO_FATAL_FAILURE(Build(SpecialLevelData("geek", "", 11, R"(
  <key>PowerUpManagement</key><dict><key>powerUpNumber</key><integer>1</integer>
    <key>powerUpProbability</key><dict><key>ghost</key><integer>1</integer></dict>
    <key>powerUps</key><dict><key>ghost</key><dict><key>type</key><string>ghost</string>
      <key>effectiveTime</key><real>2</real><key>showTime</key><real>20</real></dict></dict></dict>)")));
    // A classmate being copied from gets no power-up: the finger sends the
    // hero to the geek once the power-up is on him.
    Run(900, "touch 370 0 began 390 664\n");
    ASSERT_EQ(m_Status, 0) << m_Out;
    const size_t placed = FirstFrame(0, [](const SpecialFrame& f) { return f.powerUpShown; });
    ASSERT_LT(placed, gSpecial.frames.size()) << m_Out;
    const SpecialFrame& at = gSpecial.frames[placed];
    EXPECT_EQ(at.secondsOfPlay, 5);
    EXPECT_EQ(at.powerUpName, "Powerup-ghost");
    EXPECT_EQ(at.powerUpParent, "geek");
    // The hero reaching the geek takes it.
    const size_t taken = FirstFrame(placed, [](const SpecialFrame& f) { return f.heroInvisible; });
    ASSERT_LT(taken, gSpecial.frames.size()) << m_Out;
    EXPECT_EQ(gSpecial.frames[taken].copySteps, 0) << "taken as the hero arrives";
    EXPECT_TRUE(gSpecial.frames[taken].powerUpShown) << "the taken power-up stays, hidden, while its effect runs";
    // Two seconds of effect run out at 1.135 times the frame time.
    const size_t gone = FirstFrame(taken, [](const SpecialFrame& f) { return !f.powerUpShown; });
    ASSERT_LT(gone, gSpecial.frames.size()) << m_Out;
    EXPECT_NEAR(gSpecial.frames[gone].time - gSpecial.frames[taken].time, 2 / 1.135f, 0.1f);
    EXPECT_FALSE(gSpecial.frames[gone].heroInvisible);
    EXPECT_NE(m_Out.find("Powerup-ghost Deactivate ghost PowerUp !"), std::string::npos);
    for (size_t i = gone; i < gSpecial.frames.size(); ++i)
        ASSERT_FALSE(gSpecial.frames[i].powerUpShown) << "one power-up in this level";
}

TEST_F(SpecialMatesPlayerLoop, ASleepingClassmateGivesNothingToCopyUntilItWakes)
{
    ASSERT_NO_FATAL_FAILURE(Build(SpecialLevelData(
        "sleepy", "<key>showUpTime</key><real>6</real><key>awakeTime</key><real>30</real>", 60, "")));
    Run(720, kHoldOnTableFive);
    ASSERT_EQ(m_Status, 0) << m_Out;
    ASSERT_FALSE(gSpecial.frames.empty()) << m_Out;
    EXPECT_TRUE(gSpecial.frames.front().sleeping) << "asleep from the start";
    const size_t woke = FirstFrame(0, [](const SpecialFrame& f) { return !f.sleeping; });
    ASSERT_LT(woke, gSpecial.frames.size()) << m_Out;
    EXPECT_LT(FirstFrame(0, [](const SpecialFrame& f) { return f.zzzShown; }), woke) << "the ZZZ rises while asleep";
    for (size_t i = 1; i < woke; ++i)
        ASSERT_EQ(gSpecial.frames[i].copySteps, gSpecial.frames[0].copySteps) << "no copying while asleep, frame " << i;
    EXPECT_FALSE(gSpecial.frames[woke].zzzShown);
    EXPECT_GT(gSpecial.frames.back().copySteps, gSpecial.frames[woke].copySteps) << "copied once awake";
    EXPECT_NE(m_Out.find("sleepy Waking up  "), std::string::npos);
}

TEST_F(SpecialMatesPlayerLoop, ALaughingClownAsksTheTeacherToLookAtItsTable)
{
    ASSERT_NO_FATAL_FAILURE(Build(SpecialLevelData(
        "clown",
        "<key>minSignalRate</key><real>1</real><key>maxSignalRate</key><real>1</real>"
        "<key>signalDuration</key><real>1</real>",
        60, "")));
    Run(480, "");
    ASSERT_EQ(m_Status, 0) << m_Out;
    using C = Clown::ClownStates;
    const size_t signalling = FirstFrame(0, [](const SpecialFrame& f) { return f.clown == C::Signaling; });
    const size_t laughing = FirstFrame(signalling, [](const SpecialFrame& f) { return f.clown == C::Laughing; });
    const size_t quiet = FirstFrame(laughing, [](const SpecialFrame& f) { return f.clown == C::Idle; });
    ASSERT_LT(quiet, gSpecial.frames.size()) << m_Out;
    const float start = gSpecial.frames.front().time;
    EXPECT_NEAR(gSpecial.frames[signalling].time - start, 1, 0.1f);
    EXPECT_NEAR(gSpecial.frames[laughing].time - gSpecial.frames[signalling].time, 1, 0.1f);
    EXPECT_NEAR(gSpecial.frames[quiet].time - gSpecial.frames[laughing].time, 1.4f, 0.1f);
    ASSERT_FALSE(gSpecial.looksAsked.empty()) << m_Out;
    EXPECT_EQ(gSpecial.looksAsked.front(), 5);
    EXPECT_EQ(gSpecial.frames[signalling].actingClowns, 1);
    EXPECT_EQ(gSpecial.frames[quiet].actingClowns, 0);
}

TEST_F(SpecialMatesPlayerLoop, TheAlienMovesToAFreeTableAfterAChunkAndShowsUpThere)
{
    ASSERT_NO_FATAL_FAILURE(Build(SpecialLevelData("alien", "", 60, "")));
    Run(600, kHoldOnTableFive);
    ASSERT_EQ(m_Status, 0) << m_Out;
    const size_t moved = FirstFrame(0, [](const SpecialFrame& f) { return f.mateTable != 5; });
    ASSERT_LT(moved, gSpecial.frames.size()) << m_Out;
    const int32_t table = gSpecial.frames[moved].mateTable;
    EXPECT_TRUE(table == 7 || table == 8) << table;
    EXPECT_FALSE(gSpecial.frames[moved].mateShown) << "hidden in its smoke";
    const size_t shown = FirstFrame(moved, [](const SpecialFrame& f) { return f.mateShown; });
    ASSERT_LT(shown, gSpecial.frames.size());
    EXPECT_NEAR(gSpecial.frames[shown].time - gSpecial.frames[moved].time, 0.5f, 0.1f);
}
} // namespace
