// The tutorial tooltips as a player meets them: the player's own loop on a
// small classroom bundle with the game's tooltip prefabs. In level 1 the
// hero's picture shows over the first classmate's table shortly after play
// starts, gives way to the hold-to-cheat picture and goes once the hero has
// copied a chunk; in level 3 the time-limit tooltip shows first and an angry
// classmate replaces it by the angry tooltip, which goes after its time.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/PlayerRun.h"
#include "Game/Classroom/Testing/ClassroomPlayerLoopTest.h"
#include "Game/Classroom/Testing/ClassroomRoomContent.h"
#include "Game/Kit/Testing/CapturedPlayerRun.h"
#include "Game/Classroom/GameController.h"
#include "Game/Classroom/LevelTimer.h"
#include "Game/Classroom/Mate.h"
#include "Game/Classroom/Player.h"
#include "Game/Classroom/SceneBuilderSc.h"
#include "Game/Classroom/Testing/ClassroomSeatsContent.h"
#include "Game/Classroom/TooltipController.h"
#include "Game/Classroom/TooltipManager.h"
#include "Game/Classroom/TooltipNewController.h"
#include "Game/Kit/Testing/KitBundles.h"
#include "Game/Kit/ZQUPlayerPrefsWrapperSc.h"
#include "Game/Services/Testing/ServicesPlayerTest.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/Application/PlayerPrefs.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Resources.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Input/Screen.h"
#include "Sdk/Scripts/Testing/SdkPlayerTest.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"
#include "ScriptAPI/Core/EngineImage.h"

namespace
{
using DivivUvozev::GameObject;
using DivivUvozev::Vector3;
using State = GameController::GameStateEnum;
using Tip = TooltipManager::TooltipType;

// The room before its builder wakes; the level controller carries the
// tooltip placer and its sound, the timer a sprite of known height (24).
const std::string kTipClassroomPrefab = ClassroomRoomPrefab({
    .camera = false,
    .controller = R"({"class": "AudioSource"}, {"class": "MonoBehaviour", "script": "GameController"},
      {"class": "MonoBehaviour", "script": "TooltipNewController"})",
    .afterController = kClassroomHero,
    .tableMarks = false,
    .tail = R"({"class": "GameObject", "name": "TimerText", "tag": "LevelTimerTxt", "components": [
      {"class": "Transform", "fields": {"m_LocalPosition": {"x": 1300, "y": 1950, "z": 30}}},
      {"class": "TextMesh"}, {"class": "AudioSource"},
      {"class": "SpriteRenderer", "fields": {"m_Sprite": {"ref": "tooltipXButtonSprite"}}},
      {"class": "MonoBehaviour", "script": "LevelTimer"}]})"});

// Three levels of one geek; in level 3 its first chunk is already red, so
// it gets angry soon after the hero starts copying it.
std::string TipLevel(const char* name, int greenChunks)
{
    return std::string("<key>") + name + R"(</key><dict>
  <key>levelClassType</key><string>Kit</string>
  <key>levelTimer</key><real>60</real>
  <key>ProgressBar</key><dict><key>1</key><dict><key>fullCheatProg</key><integer>100</integer></dict></dict>
  <key>Teacher</key><dict><key>teacherName</key><string>Reader</string></dict>
  <key>Mates</key><dict><key>geek</key><dict><key>chunks</key><integer>3</integer>
    <key>greenChunks</key><integer>)" + std::to_string(greenChunks) + R"(</integer>
    <key>copyDuration</key><real>1</real><key>fullMateCheatingBar</key><integer>10</integer></dict></dict>
  <key>Tables</key><dict>
    <key>2</key><dict><key>mateType</key><string>player</string></dict>
    <key>5</key><dict><key>mateType</key><string>geek</string></dict>
  </dict></dict>
)";
}

std::string TipLevelData()
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>levelNames</key><array><string>level1</string><string>level2</string><string>level3</string></array>
)" + TipLevel("level1", 2) + TipLevel("level2", 2) + TipLevel("level3", 0) + "</dict></plist>\n";
}

// What one shown frame showed of the tooltips.
struct TipFrame
{
    float time = 0;
    State state = State::countdown;
    std::string shown;  // the placed tooltip's name, empty for none
    Vector3 at{};
    Tip current = Tip::None;
    int32_t answers = 0;
};

struct TipRun
{
    int32_t levelIndex = 0;
    float touchAfter = 0;  // seconds of play before the hero is sent to the geek
    std::vector<TipFrame> frames;
    float playStart = -1;
    bool touched = false;
    bool arrived = false;
    Vector3 tableAt{};
    Vector3 tableSize{};
    Vector3 timerAt{};
    float screenWidth = 0;
};

// The room the tooltip runs play in: the progress bar, its copy bar and the
// classroom, made at the run's first frame.
void MakeTipClassroom()
{
    for (const char* prefab : {"Prefabs/Classroom2/ProgBarFrame", "Prefabs/Classroom2/CopyBarToBar", "Classroom"})
        DivivUvozev::Object::Instantiate(DivivUvozev::Resources::Load(System::String::New(prefab)));
}

// The level's controller, with the goals popup's go pressed while it shows.
Ref<GameController> ControllerPastTheGoals()
{
    Ref<GameController> controller = GameController::GetInstance();
    if (controller.Get() && controller->GetGameState() == State::objectives && controller->IsPopupVisible())
        controller->PopUpGoButtonPressed();
    return controller;
}

TipRun gTipRun;

void RecordTooltips(int shownFrames)
{
    if (shownFrames == 0)
    {
        ZQUPlayerPrefsWrapperSc::SetValue(System::String::New("currentLevel"), gTipRun.levelIndex);
        MakeTipClassroom();
        return;
    }
    Ref<GameController> controller = ControllerPastTheGoals();
    if (controller == nullptr)
        return;
    TipFrame seen;
    seen.time = DivivUvozev::Time::time();
    seen.state = controller->GetGameState();
    Ref<TooltipNewController> placer = controller->_tooltipController;
    if (placer != nullptr && placer->_currentTooltip != nullptr)
    {
        seen.shown = placer->_currentTooltip->name()->ToUTF8();
        seen.at = placer->_currentTooltip->transform()->position();
    }
    seen.current = TooltipManager::Instance()->get_CurrentTooltip();
    seen.answers = controller->GetCurrentNumOfAnswers();
    gTipRun.frames.push_back(seen);
    if (seen.state != State::playing)
        return;
    if (gTipRun.playStart < 0)
    {
        gTipRun.playStart = seen.time;
        gTipRun.screenWidth = static_cast<float>(DivivUvozev::Screen::width());
        Ref<GameObject> table = SceneBuilderSc::GetInstance()->GetFirstMate()->GetTable();
        gTipRun.tableAt = table->transform()->position();
        gTipRun.tableSize = table->GetComponent<DivivUvozev::Renderer>()->bounds().size();
        gTipRun.timerAt = GameObject::FindWithTag(System::String::New("LevelTimerTxt"))->transform()->position();
    }
    Ref<GameObject> geek = SceneBuilderSc::GetInstance()->_mates[5];
    if (geek == nullptr || seen.time - gTipRun.playStart < gTipRun.touchAfter)
        return;
    Ref<DivivUvozev::Rigidbody2D> body = Brenvik::Player::GetInstance()->gameObject()->GetComponent<DivivUvozev::Rigidbody2D>();
    if (!gTipRun.touched)
    {
        geek->GetComponent<Mate>()->TouchedDown();
        // His seat at table 2 lies above the geek: he walks up into it from below.
        body->transform()->set_position({768, 540, 40});
        body->set_velocity({0, 60});
        gTipRun.touched = true;
    }
    else if (!gTipRun.arrived && geek->GetComponent<Mate>()->IsInCopySession())
    {
        body->set_velocity({0, 0});
        gTipRun.arrived = true;
    }
}

// One stretch of frames that showed the same tooltip.
struct Shown
{
    std::string name;
    size_t from = 0;
    size_t to = 0;  // one past the last frame
};

std::vector<Shown> ShownTooltips(const std::vector<TipFrame>& frames)
{
    std::vector<Shown> shown;
    for (size_t i = 0; i < frames.size(); ++i)
    {
        if (frames[i].shown.empty())
            continue;
        if (shown.empty() || shown.back().to != i || shown.back().name != frames[i].shown)
            shown.push_back({frames[i].shown, i, i});
        shown.back().to = i + 1;
    }
    return shown;
}

class TooltipsPlayerLoop : public ClassroomPlayerLoopTest
{
protected:
    void SetUp() override
    {
        // Made with each engine start: a player run's runtime is made anew.
        DivivUvozev::AddEngineImageRegistration([](ScriptRuntime::Image&) { ScriptRuntime::CreateImage("TooltipsTests.dll"); });
        ClassroomPlayerLoopTest::SetUp();
        gTipRun = {};
        BuildClassroom({.image = "TooltipsTests.dll", .room = kTipClassroomPrefab, .levelData = TipLevelData()});
    }
    void Run(int32_t levelIndex, float touchAfter, int frames)
    {
        gTipRun.levelIndex = levelIndex;
        gTipRun.touchAfter = touchAfter;
        PlayFrames(frames, {}, &RecordTooltips);
    }
    float TimeOf(size_t frame) const { return gTipRun.frames[frame].time - gTipRun.playStart; }
};

TEST_F(TooltipsPlayerLoop, LevelOneShowsTheHeroOverTheFirstTableThenHoldToCheatUntilTheFirstChunk)
{
    Run(0, 5.0f, 700);
    ASSERT_EQ(m_Status, 0) << m_Out;
    ASSERT_GE(gTipRun.playStart, 0) << m_Out;
    const std::vector<Shown> shown = ShownTooltips(gTipRun.frames);
    ASSERT_EQ(shown.size(), 2u) << m_Out;
    const TipFrame& you = gTipRun.frames[shown[0].from];
    const TipFrame& hold = gTipRun.frames[shown[1].from];
    EXPECT_EQ(you.shown, "YouTooltip(Clone)");
    EXPECT_EQ(hold.shown, "HoldToCheatTooltip(Clone)");
    EXPECT_NEAR(TimeOf(shown[0].from), 0.5f, 0.05f) << "half a second after play starts";
    EXPECT_EQ(shown[1].from, shown[0].to) << "the hold-to-cheat picture takes the hero's place";
    EXPECT_NEAR(TimeOf(shown[1].from) - TimeOf(shown[0].from), 3.0f, 0.05f);
    // The hero's picture stands at the screen's right edge at the height
    // above the table; the hold-to-cheat picture right above the table.
    const float aboveTable = gTipRun.tableAt.y + gTipRun.tableSize.y;
    EXPECT_FLOAT_EQ(you.at.x, gTipRun.screenWidth);
    EXPECT_FLOAT_EQ(you.at.y, aboveTable);
    EXPECT_FLOAT_EQ(hold.at.x, gTipRun.tableAt.x);
    EXPECT_FLOAT_EQ(hold.at.y, aboveTable);
    EXPECT_FLOAT_EQ(hold.at.z, -5.0f) << "the tooltip keeps its own depth";
    // It goes in the frame the first chunk lands on the bar, and the level
    // has nothing more to teach.
    size_t chunk = 0;
    while (chunk < gTipRun.frames.size() && gTipRun.frames[chunk].answers == 0)
        ++chunk;
    ASSERT_LT(chunk, gTipRun.frames.size()) << m_Out;
    EXPECT_LE(shown[1].to, chunk + 1);
    EXPECT_GE(shown[1].to + 1, chunk);
    EXPECT_EQ(gTipRun.frames.back().current, Tip::None);
    EXPECT_EQ(gTipRun.frames[shown[0].from].current, Tip::HoldToCheat);
}

TEST_F(TooltipsPlayerLoop, LevelThreeTimeLimitTooltipGivesWayToTheAngryOneWhichGoesAfterFourSeconds)
{
    Run(2, 0.6f, 900);
    ASSERT_EQ(m_Status, 0) << m_Out;
    ASSERT_GE(gTipRun.playStart, 0) << m_Out;
    const std::vector<Shown> shown = ShownTooltips(gTipRun.frames);
    ASSERT_EQ(shown.size(), 2u) << m_Out;
    const TipFrame& timed = gTipRun.frames[shown[0].from];
    const TipFrame& angry = gTipRun.frames[shown[1].from];
    EXPECT_EQ(timed.shown, "TimedTestTooltip(Clone)");
    EXPECT_EQ(angry.shown, "AngryTooltip(Clone)");
    EXPECT_NEAR(TimeOf(shown[0].from), 0.5f, 0.05f);
    // Below the timer, at the left edge the zero x gives.
    EXPECT_FLOAT_EQ(timed.at.x, 0.0f);
    EXPECT_FLOAT_EQ(timed.at.y, gTipRun.timerAt.y - 24.0f);
    // The angry classmate replaced it before its 4 seconds were up; the
    // angry tooltip then stayed its own 4 seconds.
    EXPECT_EQ(shown[1].from, shown[0].to) << "replaced at once";
    EXPECT_LT(TimeOf(shown[1].from) - TimeOf(shown[0].from), 4.0f);
    EXPECT_EQ(timed.current, Tip::TimeLimit);
    EXPECT_EQ(angry.current, Tip::AngryStudents);
    ASSERT_LT(shown[1].to, gTipRun.frames.size()) << "the angry tooltip went";
    EXPECT_NEAR(TimeOf(shown[1].to) - TimeOf(shown[1].from), 4.0f, 0.05f);
    EXPECT_FLOAT_EQ(angry.at.x, gTipRun.screenWidth / 2) << "centred on the screen";
    EXPECT_EQ(gTipRun.frames.back().current, Tip::None);
}

// The full-screen tooltip in a level seen by the camera, its close button
// tapped through a recorded touch. The tooltip stands so that its button
// lies at the room's point (200, 1900), the screen point (100, 74).
struct XButtonRun
{
    int shownAt = -1;
    float tappedTime = -1;  // the first frame of play again after the tap
    bool pausedBeforeTap = false;
    bool pausedAfterTap = true;
    bool destroyed = false;
    float destroyedTime = -1;
    float noteHeight = 0;
    std::vector<std::pair<float, float>> noteY;  // (time, the note's y) after the tap
    Tip currentAfter = Tip::PowerUp;
    Ref<TooltipController> tooltip;
};
XButtonRun gXButton;

void WatchXButton(int shownFrames)
{
    if (shownFrames == 0)
    {
        MakeTipClassroom();
        return;
    }
    Ref<GameController> controller = ControllerPastTheGoals();
    if (controller == nullptr)
        return;
    if (controller->GetGameState() != State::playing)
        return;
    if (gXButton.shownAt < 0)
    {
        gXButton.shownAt = shownFrames;
        TooltipManager::Instance()->CurrentTooltip = Tip::PowerUp;
        Ref<GameObject> shown = DivivUvozev::As<GameObject>(DivivUvozev::Object::Instantiate(
            DivivUvozev::Resources::Load(System::String::New("Prefabs/Tooltips/FullScreenTooltip"))));
        shown->transform()->set_position({130, 1870, -5});
        gXButton.tooltip = shown->GetComponent<TooltipController>();
        gXButton.tooltip->ShowTooltip(Tip::PowerUp, DivivUvozev::Rect(10, 20, 30, 40));
        return;
    }
    if (gXButton.tooltip == nullptr)
    {
        if (!gXButton.destroyed)
        {
            gXButton.destroyed = true;
            gXButton.destroyedTime = DivivUvozev::Time::time();
            gXButton.currentAfter = TooltipManager::Instance()->get_CurrentTooltip();
        }
        return;
    }
    Ref<GameObject> note = gXButton.tooltip->_currentNote;
    if (GameController::IsGamePaused())
    {
        gXButton.pausedBeforeTap = true;
        gXButton.noteHeight = note->GetComponent<DivivUvozev::Renderer>()->bounds().size().y;
        return;
    }
    if (!gXButton.pausedBeforeTap)
        return;
    if (gXButton.tappedTime < 0)
    {
        gXButton.tappedTime = DivivUvozev::Time::time();
        gXButton.pausedAfterTap = GameController::IsGamePaused();
    }
    gXButton.noteY.emplace_back(DivivUvozev::Time::time() - gXButton.tappedTime, note->transform()->position().y);
}

class FullScreenTooltipPlayerLoop : public ClassroomPlayerLoopTest
{
protected:
    void SetUp() override
    {
        DivivUvozev::AddEngineImageRegistration([](ScriptRuntime::Image&) { ScriptRuntime::CreateImage("TooltipsTests.dll"); });
        ClassroomPlayerLoopTest::SetUp();
        gXButton = {};
        UseTouchView();
        BuildClassroom({.image = "TooltipsTests.dll",
                        .room = ClassroomRoomPrefab({.controller = R"({"class": "AudioSource"},
                            {"class": "MonoBehaviour", "script": "GameController"},
                            {"class": "MonoBehaviour", "script": "TooltipNewController"})",
                                                     .afterController = kClassroomHero,
                                                     .tableMarks = false}),
                        .levelData = TipLevelData()});
    }
    void TearDown() override
    {
        gXButton = {};
        ClassroomPlayerLoopTest::TearDown();
    }
};

TEST_F(FullScreenTooltipPlayerLoop, ATapOnTheCloseButtonUnpausesSlidesTheNoteDownAdvancesAndDestroysTheTooltip)
{
    PlayFrames(460, "touch 340 0 began 100 74\ntouch 344 0 ended 100 74\n", &WatchXButton);
    ASSERT_EQ(m_Status, 0) << m_Out;
    ASSERT_GT(gXButton.shownAt, 0) << m_Out;
    ASSERT_LT(gXButton.shownAt + 30, 340) << "the note is in and the game paused before the tap";
    EXPECT_TRUE(gXButton.pausedBeforeTap);
    ASSERT_GE(gXButton.tappedTime, 0) << "the tap unpaused the game" << m_Out;
    EXPECT_FALSE(gXButton.pausedAfterTap);
    // Down from 0 to below the screen over a fifth of a second, then gone.
    ASSERT_FALSE(gXButton.noteY.empty());
    ASSERT_GT(gXButton.noteHeight, 0);
    bool between = false;
    for (const auto& [time, y] : gXButton.noteY)
    {
        EXPECT_LE(time, 0.2f + 1.0f / 60) << "still sliding";
        EXPECT_LE(y, 0.0f);
        EXPECT_GE(y, -gXButton.noteHeight);
        between |= y < 0 && y > -gXButton.noteHeight;
    }
    EXPECT_TRUE(between) << "it slides, not jumps";
    ASSERT_TRUE(gXButton.destroyed) << m_Out;
    EXPECT_NEAR(gXButton.destroyedTime - gXButton.tappedTime, 0.2f, 1.5f / 60);
    EXPECT_EQ(gXButton.currentAfter, Tip::None);
}
} // namespace
