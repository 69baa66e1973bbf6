// Copying as a player meets it: the player's own loop on a small classroom
// bundle built from the game's seats, meter, progress-bar frame and flying
// copy. The hero is sent to the geek and held there; each chunk scores,
// flies to the bar and fills it, the round of two blocks the geek behind
// its stop sign for 7 seconds, and the answers of the chunk after the block
// fill the bar and win the level.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/PlayerRun.h"
#include "Game/Classroom/Testing/ClassroomPlayerLoopTest.h"
#include "Game/Classroom/Testing/ClassroomRoomContent.h"
#include "Game/Kit/Testing/CapturedPlayerRun.h"
#include "Game/Classroom/CopyBarToBarSc.h"
#include "Game/Classroom/GameController.h"
#include "Game/Classroom/Mate.h"
#include "Game/Classroom/MateChunksManager.h"
#include "Game/Classroom/Player.h"
#include "Game/Classroom/ProgressBarFront.h"
#include "Game/Classroom/SceneBuilderSc.h"
#include "Game/Classroom/ScoreSc.h"
#include "Game/Classroom/Testing/ClassroomSeatsContent.h"
#include "Game/Kit/Testing/KitBundles.h"
#include "Game/Kit/ZQUPlayerPrefsWrapperSc.h"
#include "Game/Services/Testing/ServicesPlayerTest.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/Application/PlayerPrefs.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Resources.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "Sdk/Scripts/Testing/SdkPlayerTest.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"
#include "ScriptAPI/Core/EngineImage.h"

namespace
{
using DivivUvozev::GameObject;

// The room before its builder wakes; the progress-bar frame and the flying
// copy come from the game's prefabs, made beside it.
const std::string kCopyClassroomPrefab = ClassroomRoomPrefab({
    .camera = false,
    .afterController = kClassroomHero,
    .tableMarks = false});

// One geek of two chunks (one green) worth 10 answers each, and a bar of 30.
const char* kCopyLevelData = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>levelNames</key><array><string>level1</string></array>
<key>level1</key><dict>
  <key>levelClassType</key><string>Kit</string>
  <key>Score</key><dict><key>answerScore</key><real>50</real></dict>
  <key>ProgressBar</key><dict><key>1</key><dict><key>fullCheatProg</key><integer>30</integer></dict></dict>
  <key>Teacher</key><dict><key>teacherName</key><string>Reader</string></dict>
  <key>Mates</key><dict><key>geek</key><dict><key>chunks</key><integer>2</integer>
    <key>greenChunks</key><integer>1</integer><key>copyDuration</key><real>1</real>
    <key>fullMateCheatingBar</key><integer>10</integer><key>delayCopyInterval</key><real>7</real></dict></dict>
  <key>Tables</key><dict>
    <key>2</key><dict><key>mateType</key><string>player</string></dict>
    <key>5</key><dict><key>mateType</key><string>geek</string></dict>
  </dict></dict>
</dict></plist>
)";

// What one shown frame showed.
struct CopyFrame
{
    float time = 0;
    GameController::GameStateEnum state = GameController::GameStateEnum::countdown;
    float score = 0;
    int32_t answers = 0;
    bool signShown = false;
    bool copyFlying = false;
    DivivUvozev::Vector3 copyAt{};
};
std::vector<CopyFrame> gCopyFrames;
struct HoldScript
{
    bool touched = false;
    bool arrived = false;
};
HoldScript gCopyHold;
bool gCopyWon = false;

void HoldHeroOnGeek(int shownFrames)
{
    if (shownFrames == 0)
    {
        ZQUPlayerPrefsWrapperSc::SetValue(System::String::New("currentLevel"), 0);
        for (const char* prefab : {"Prefabs/Classroom2/ProgBarFrame", "Prefabs/Classroom2/CopyBarToBar", "Classroom"})
            DivivUvozev::Object::Instantiate(DivivUvozev::Resources::Load(System::String::New(prefab)));
        return;
    }
    Ref<GameController> controller = GameController::GetInstance();
    if (controller == nullptr)
        return;
    CopyFrame seen;
    seen.time = DivivUvozev::Time::time();
    seen.state = controller->GetGameState();
    seen.score = GameObject::FindWithTag(System::String::New("Score"))->GetComponent<ScoreSc>()->_currentScore;
    seen.answers = controller->GetCurrentNumOfAnswers();
    Ref<CopyBarToBarSc> copy = GameObject::FindWithTag(System::String::New("CopyBarToBar"))->GetComponent<CopyBarToBarSc>();
    seen.copyFlying = copy->_spriteRenderer != nullptr && copy->_spriteRenderer->enabled();
    seen.copyAt = copy->transform()->position();
    Ref<GameObject> geek = SceneBuilderSc::GetInstance()->_mates[5];
    if (geek != nullptr)
        if (Ref<GameObject> sign = geek->GetComponent<Mate>()->_mateStopSign; sign != nullptr)
            seen.signShown = sign->activeSelf();
    gCopyFrames.push_back(seen);
    gCopyWon |= seen.state == GameController::GameStateEnum::completed ||
                std::find(controller->_gameStateQueue.begin(), controller->_gameStateQueue.end(),
                          GameController::GameStateEnum::completed) != controller->_gameStateQueue.end();
    if (seen.state != GameController::GameStateEnum::playing || geek == nullptr)
        return;
    Ref<DivivUvozev::Rigidbody2D> body = Brenvik::Player::GetInstance()->gameObject()->GetComponent<DivivUvozev::Rigidbody2D>();
    if (!gCopyHold.touched)
    {
        geek->GetComponent<Mate>()->TouchedDown();
        // His seat at table 2 lies above the geek: he walks up into it from below.
        body->transform()->set_position({768, 540, 40});
        body->set_velocity({0, 60});
        gCopyHold.touched = true;
    }
    else if (!gCopyHold.arrived && geek->GetComponent<Mate>()->IsInCopySession())
    {
        body->set_velocity({0, 0});
        gCopyHold.arrived = true;
    }
    else if (gCopyHold.arrived && !geek->GetComponent<Mate>()->_blocking && !geek->GetComponent<Mate>()->IsInCopySession())
    {
        // The blocked geek rose off the hero; once it is back he steps up to it again.
        body->set_velocity({0, 30});
        gCopyHold.arrived = false;
    }
}

class CopyingPlayerLoop : public ClassroomPlayerLoopTest
{
protected:
    void SetUp() override
    {
        // Made with each engine start: a player run's runtime is made anew.
        DivivUvozev::AddEngineImageRegistration([](ScriptRuntime::Image&) { ScriptRuntime::CreateImage("CopyingTests.dll"); });
        ClassroomPlayerLoopTest::SetUp();
        gCopyFrames.clear();
        gCopyHold = {};
        gCopyWon = false;
        BuildClassroom({.image = "CopyingTests.dll", .room = kCopyClassroomPrefab, .levelData = kCopyLevelData});
    }
    void Run(int frames) { PlayFrames(frames, {}, &HoldHeroOnGeek); }
};

TEST_F(CopyingPlayerLoop, HoldingTheHeroOnAClassmateScoresFillsTheBarBlocksItAndWinsTheLevel)
{
    Run(1000);
    ASSERT_EQ(m_Status, 0) << m_Out;
    ASSERT_TRUE(gCopyHold.arrived) << m_Out;
    // The score rises by one chunk's points at a time, growing on the same classmate.
    std::vector<float> gains;
    for (size_t i = 1; i < gCopyFrames.size(); ++i)
        if (gCopyFrames[i].score != gCopyFrames[i - 1].score)
            gains.push_back(gCopyFrames[i].score - gCopyFrames[i - 1].score);
    EXPECT_EQ(gains, (std::vector<float>{50, 60, 70})) << m_Out;
    // Each chunk adds its answers; the third fills the bar and wins.
    std::vector<int32_t> answers;
    for (size_t i = 1; i < gCopyFrames.size(); ++i)
        if (gCopyFrames[i].answers != gCopyFrames[i - 1].answers)
            answers.push_back(gCopyFrames[i].answers);
    EXPECT_EQ(answers, (std::vector<int32_t>{10, 20, 30}));
    size_t full = 0;
    while (full < gCopyFrames.size() && gCopyFrames[full].answers < 30)
        ++full;
    ASSERT_LT(full, gCopyFrames.size());
    EXPECT_NE(gCopyFrames[full].state, GameController::GameStateEnum::playing) << "the last answer ends play";
    for (size_t i = full; i < gCopyFrames.size(); ++i)
        EXPECT_NE(gCopyFrames[i].state, GameController::GameStateEnum::playing) << i;
    EXPECT_TRUE(gCopyWon) << "the level was passed";
    // A chunk takes a second of copying.
    size_t first = 0;
    while (first < gCopyFrames.size() && gCopyFrames[first].answers == 0)
        ++first;
    size_t second = first;
    while (second < gCopyFrames.size() && gCopyFrames[second].answers == 10)
        ++second;
    EXPECT_NEAR(gCopyFrames[second].time - gCopyFrames[first].time, 1.0f, 0.1f);
    // The flying copy flew after each chunk and came to rest on its target over the bar.
    int flights = 0;
    for (size_t i = 1; i < gCopyFrames.size(); ++i)
        flights += gCopyFrames[i].copyFlying && !gCopyFrames[i - 1].copyFlying;
    EXPECT_EQ(flights, 3);
    EXPECT_FALSE(gCopyFrames.back().copyFlying);
    EXPECT_NEAR(gCopyFrames.back().copyAt.x, 757.0f, 0.5f);
    EXPECT_NEAR(gCopyFrames.back().copyAt.y, 1900.0f, 0.5f);
    // The full round blocked the geek: its sign showed for the 7 seconds of the block.
    size_t signOn = 0;
    while (signOn < gCopyFrames.size() && !gCopyFrames[signOn].signShown)
        ++signOn;
    ASSERT_LT(signOn, gCopyFrames.size()) << m_Out;
    size_t signOff = signOn;
    while (signOff < gCopyFrames.size() && gCopyFrames[signOff].signShown)
        ++signOff;
    ASSERT_LT(signOff, gCopyFrames.size()) << "the sign hid itself";
    EXPECT_NEAR(gCopyFrames[signOff].time - gCopyFrames[signOn].time, 7.0f, 0.1f);
    EXPECT_EQ(signOn, second) << "the round's last chunk blocks at once";
    // Copying starts again when the block is over: the last chunk is a second later.
    EXPECT_NEAR(gCopyFrames[full].time - gCopyFrames[signOff].time, 1.0f, 0.15f);
}
} // namespace
