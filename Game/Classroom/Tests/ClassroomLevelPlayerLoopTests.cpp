// The classroom level from boot to its end, as a player meets it: the
// built classroom bundle (build/BundleClassroom) with one of the packaged
// level-data variants as its streaming Info.plist, played in the player's
// own loop with a recorded touch file, given for the game's 1536 x 2048
// screen and played on a quarter of it (the frames of these levels are the
// player program's runs, at full size; here only the logic). The
// scene builds the level from the level data; a frame hook only reads what
// the level shows: its state, end, popup, grade, the hero, the preferences
// and the saved level.
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/PlayerRun.h"
#include "Game/Kit/Testing/CapturedPlayerRun.h"
#include "Game/Classroom/GameController.h"
#include "Game/Classroom/Testing/BundleRunScope.h"
#include "Game/Classroom/Testing/ScaledTouches.h"
#include "Game/Classroom/Player.h"
#include "Game/Classroom/ProgressBarFront.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Kit/KitText.h"
#include "Game/Screens/InternetVerifier.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/Application/PlayerPrefs.h"
#include "Platform/Application/UserDefaults.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Time.h"
#include "Sdk/Scripts/Testing/SdkPlayerTest.h"

namespace
{
namespace fs = std::filesystem;
using DivivUvozev::GameObject;
using LevelState = GameController::GameStateEnum;
using FailType = GameController::GameFailType;

// Frames to each variant's end, its popup shown: the player program's runs of
// the same variants (PlayClassroomLevelTwice.cmake) stop there too.
constexpr int kBustedFrames = 760;
constexpr int kTimeUpFrames = 595;
constexpr int kWinFrames = 600;
constexpr int kGradeCFrames = 755;

// What one shown frame of the level showed.
struct LevelFrame
{
    float time = 0;
    LevelState state = LevelState::countdown;
    FailType fail = FailType::busted;
    std::string failText;
    std::string popup;  // the controller's popup, "" for none
    std::string grade;  // the progress bar's grade symbol
    int32_t answers = 0;
    bool heroMoving = false;
    bool heroCopying = false;
    int32_t failures = -1;  // "TotalNumOfFailuresInLevel0"
    int32_t highscore = -1; // the saved record of level 1
    int32_t tries = -1;
    bool matesInRoom = false;
};
std::map<int, LevelFrame> gLevelFrames;

void WatchClassroomLevel(int shownFrames)
{
    Ref<GameController> controller = GameController::GetInstance();
    if (!controller.Get())
        return;
    LevelFrame seen;
    seen.time = DivivUvozev::Time::time();
    seen.state = controller->GetGameState();
    seen.fail = controller->GetGameFailType();
    seen.failText = KitText::Of(controller->failedScreenText);
    seen.popup = controller->_currentPopUp.Get() ? KitText::Of(controller->_currentPopUp->name()) : "";
    if (Ref<GameObject> bar = GameObject::FindWithTag(System::String::New("ProgBarFront")); bar.Get())
        if (Ref<ProgressBarFront> front = bar->GetComponent<ProgressBarFront>(); front.Get())
        {
            seen.grade = KitText::Of(front->GetGradeSymbol());
            seen.answers = front->GetCurrentNumOfAnswers();
        }
    if (Ref<Brenvik::Player> hero = Brenvik::Player::GetInstance(); hero.Get())
    {
        seen.heroMoving = hero->IsMoving();
        seen.heroCopying = hero->IsCheating();
    }
    if (std::optional<int64_t> failures = UserDefaults::Standard().GetInteger("TotalNumOfFailuresInLevel0"))
        seen.failures = static_cast<int32_t>(*failures);
    if (Ref<PersistenceManager> saved = PersistenceManager::Instance();
        saved.Get() && saved->Levels.Get() && saved->Levels->Count() > 0)
    {
        seen.highscore = (*saved->Levels)[0]->Highscore();
        seen.tries = (*saved->Levels)[0]->Tries();
    }
    seen.matesInRoom = GameObject::FindWithTag(System::String::New("Mate")).Get() != nullptr;
    gLevelFrames[shownFrames] = seen;
}

// The screen the touch files were recorded on, and the quarter of it the
// level is played on: the game's 3:4 with a sixteenth of the pixels to draw.
constexpr int kRecordedWidth = 1536;
constexpr int kPlayedWidth = 384, kPlayedHeight = 512;
constexpr double kTouchScale = double(kPlayedWidth) / kRecordedWidth;

class ClassroomLevelPlayerLoop : public testing::Test
{
protected:
    // A fresh home with no preferences and a fresh copy of the classroom
    // bundle with the level-data variant's Info.plist ("" for none at all, or
    // the text given).
    void UseLevel(const std::string& variant, const std::optional<std::string>& text = std::nullopt)
    {
        const std::string run = std::to_string(++m_RunCount);
        const std::string home = m_Runs.Path() + "/home" + run;
        fs::create_directories(home);
        std::ofstream(home + "/device.json") << "{\"screenWidth\": " << kPlayedWidth << ", \"screenHeight\": " << kPlayedHeight
                                              << "}\n";
        SetApplicationHomePath(home);
        ::PlayerPrefs::DeleteAll();
        m_BundlePath = m_Runs.Path() + "/bundle" + run;
        fs::copy(RUVOV_CLASSROOM_BUNDLE, m_BundlePath, fs::copy_options::recursive);
        const std::string info = m_BundlePath + "/Data/Raw/Info.plist";
        if (text)
            std::ofstream(info, std::ios::trunc) << *text;
        else if (variant.empty())
            fs::remove(info);
        else
            fs::copy_file(std::string(RUVOV_CONTENT_DIR "/Fixtures/ClassroomLevels/") + variant + ".plist", info,
                          fs::copy_options::overwrite_existing);
        SetApplicationBundlePath(m_BundlePath);
        gLevelFrames.clear();
    }
    // Plays `frames` frames with the packaged touch file of that name ("" for
    // none) or the touches given.
    void Run(int frames, const std::string& touchFile, const std::string& touches = {})
    {
        const std::string text =
            touchFile.empty() ? ScaleTouches(touches, kTouchScale) : PackagedTouchesScaled(touchFile, kTouchScale);
        std::string path;
        if (!text.empty())
        {
            path = m_Runs.Path() + "/touches" + std::to_string(m_RunCount) + ".txt";
            std::ofstream(path) << text;
        }
        m_Status = RunPlayerEngineCapturingConsole(m_BundlePath, frames, path, m_Out, &WatchClassroomLevel);
    }
    // The states the level passed through, each once, in turn.
    static std::vector<std::string> StatesInTurn()
    {
        std::vector<std::string> states;
        for (const auto& [frame, seen] : gLevelFrames)
            if (states.empty() || states.back() != GameController::GameStateName(seen.state))
                states.push_back(GameController::GameStateName(seen.state));
        return states;
    }
    static int FirstFrame(LevelState state)
    {
        for (const auto& [frame, seen] : gLevelFrames)
            if (seen.state == state)
                return frame;
        return -1;
    }
    static const LevelFrame& Last() { return gLevelFrames.rbegin()->second; }
    // The first popup shown from the frame on; "" when none.
    static std::string PopupFrom(int from)
    {
        for (auto it = gLevelFrames.lower_bound(from); it != gLevelFrames.end(); ++it)
            if (!it->second.popup.empty())
                return it->second.popup;
        return "";
    }
    static float Seconds(int from, int to) { return gLevelFrames[to].time - gLevelFrames[from].time; }
    bool Logged(const std::string& text) const { return m_Out.find(text) != std::string::npos; }

    TempFolder m_Runs;  // each run's home and bundle
    std::string m_BundlePath;
    int m_RunCount = 0;
    // The game's portrait screen, a view point per pixel.
    BundleRunScope m_Scope{kPlayedWidth, kPlayedHeight};
    std::string m_Out;
    int m_Status = -1;
};

TEST_F(ClassroomLevelPlayerLoop, TheTeacherCatchesTheCopyingHeroAndTheLevelFailsBusted)
{
    UseLevel("Busted");
    Run(kBustedFrames, "Busted");
    ASSERT_EQ(m_Status, 0) << m_Out;
    EXPECT_EQ(StatesInTurn(), (std::vector<std::string>{"countdown", "playing", "notPlaying", "failed"}));
    const int caught = FirstFrame(LevelState::notPlaying);
    const int failed = FirstFrame(LevelState::failed);
    ASSERT_GT(caught, 0);
    ASSERT_GT(failed, caught);
    EXPECT_TRUE(gLevelFrames[caught - 1].heroCopying) << "caught while copying";
    EXPECT_NEAR(Seconds(caught, failed), 3.0f, 0.05f);
    const LevelFrame& end = Last();
    EXPECT_EQ(end.fail, FailType::busted);
    EXPECT_EQ(end.failText, "BUSTED!");
    EXPECT_EQ(PopupFrom(failed), "BustedPopup(Clone)");
    EXPECT_EQ(end.failures, 1);
    EXPECT_EQ(end.highscore, 0);
    EXPECT_TRUE(Logged("Failed_Busted")) << m_Out;
}

TEST_F(ClassroomLevelPlayerLoop, TheClockRunsOutWithALowScoreAndTheLevelFailsTimesUp)
{
    UseLevel("TimeUp");
    Run(kTimeUpFrames, "");
    ASSERT_EQ(m_Status, 0) << m_Out;
    EXPECT_EQ(StatesInTurn(), (std::vector<std::string>{"countdown", "playing", "notPlaying", "failed"}));
    const int playing = FirstFrame(LevelState::playing);
    const int timeUp = FirstFrame(LevelState::notPlaying);
    const int failed = FirstFrame(LevelState::failed);
    ASSERT_GT(playing, 0);
    ASSERT_GT(timeUp, playing);
    EXPECT_NEAR(Seconds(playing, timeUp), 2.5f, 0.05f);
    EXPECT_NEAR(Seconds(timeUp, failed), 3.0f, 0.05f);
    const LevelFrame& end = Last();
    EXPECT_EQ(end.fail, FailType::timesup);
    EXPECT_EQ(end.failText, "TIME'S \nUP!");
    EXPECT_EQ(end.failures, 1);
    EXPECT_TRUE(Logged("Fail_Part_1(1,Timeout_Low_Score. )")) << m_Out;
}

TEST_F(ClassroomLevelPlayerLoop, FillingTheBarClearsTheClassAndCompletesTheLevelWithAPlus)
{
    UseLevel("Win");
    Run(kWinFrames, "Win");
    ASSERT_EQ(m_Status, 0) << m_Out;
    // Play stops when the bar fills; the class is cleared before the level completes.
    EXPECT_EQ(StatesInTurn(), (std::vector<std::string>{"countdown", "playing", "notPlaying", "completed"}));
    const int completed = FirstFrame(LevelState::completed);
    ASSERT_GT(completed, 0);
    EXPECT_EQ(PopupFrom(completed), "CompletedPopup(Clone)");
    const LevelFrame& end = Last();
    EXPECT_EQ(end.grade, "A+");
    EXPECT_EQ(end.highscore, 4);
    EXPECT_EQ(end.failures, -1) << "a win counts no failure";
    EXPECT_TRUE(Logged("Level_Pass_A+")) << m_Out;
}

TEST_F(ClassroomLevelPlayerLoop, ReleasingAfterThreeChunksPassesThroughTimeUpWithGradeC)
{
    UseLevel("GradeC");
    Run(kGradeCFrames, "GradeC");
    ASSERT_EQ(m_Status, 0) << m_Out;
    EXPECT_EQ(StatesInTurn(), (std::vector<std::string>{"countdown", "playing", "notPlaying", "completed"}));
    const LevelFrame& end = Last();
    EXPECT_EQ(end.grade, "C");
    EXPECT_EQ(end.answers, 6);
    EXPECT_EQ(end.failText, "TIME'S \nUP!") << "the clock ended the level";
    EXPECT_EQ(end.highscore, 1);
    EXPECT_TRUE(Logged("Level_Pass_C")) << m_Out;
}

// Touches that must not set the hero walking: the floor, a finger that came
// down in the countdown and rests there once play has begun, and a tap in a
// frame the run never reaches.
TEST_F(ClassroomLevelPlayerLoop, TouchesOnTheFloorOrHeldFromTheCountdownNeverWalkTheHero)
{
    struct Case
    {
        const char* what;
        const char* touches;
    };
    const Case cases[] = {
        {"a tap on the floor", "touch 270 0 began 200 1900\ntouch 274 0 ended 200 1900\n"},
        {"a finger down on the geek in the countdown, held", "touch 100 0 began 780 1328\n"},
        {"a tap on the geek after the last frame", "touch 5000 0 began 780 1328\ntouch 5004 0 ended 780 1328\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        UseLevel("Win");
        Run(420, "", c.touches);
        ASSERT_EQ(m_Status, 0) << m_Out;
        ASSERT_GT(FirstFrame(LevelState::playing), 0);
        for (const auto& [frame, seen] : gLevelFrames)
        {
            EXPECT_FALSE(seen.heroMoving) << "frame " << frame;
            EXPECT_FALSE(seen.heroCopying) << "frame " << frame;
        }
        EXPECT_EQ(Last().state, LevelState::playing);
        EXPECT_EQ(Last().answers, 0);
    }
}

// Without level data the builder says so, asks for the first loading scene
// (which this bundle lacks: the engine refuses it) and, finding no level at
// all, quits the application: a clean exit before the first frame.
TEST_F(ClassroomLevelPlayerLoop, WithoutLevelDataTheBuilderAsksForTheFirstSceneAndQuits)
{
    UseLevel("");
    Run(30, "");
    EXPECT_EQ(m_Status, 0) << m_Out;
    for (const char* line : {"trying to read", "=== ZOLTWrapper: the level data has no Info",
                             "SceneBuilder File gld is empty loading first scene!!",
                             "Level 'FirstLoadingScene' (-1) couldn't be loaded because it has not been added to the "
                             "build settings.",
                             "SceneBuilder levelNames null !!", "SceneBuilder::GetLevelClassType  no levels ",
                             "player: 0 frames"})
        EXPECT_TRUE(Logged(line)) << line << "\n" << m_Out;
    EXPECT_TRUE(gLevelFrames.empty());
}

// Level data the reader cannot parse ends the builder's wake-up with the
// reader's error; the rest of the scene starts and the frames go on in the
// room without classmates.
TEST_F(ClassroomLevelPlayerLoop, MalformedLevelDataLeavesTheEmptyRoomRunning)
{
    UseLevel("Busted", std::string("<plist><dict><key>levelNames</key>"));
    Run(30, "");
    EXPECT_EQ(m_Status, 0) << m_Out;
    EXPECT_TRUE(Logged("FormatException: Text is not an XML property list")) << m_Out;
    EXPECT_TRUE(Logged("player: 30 frames")) << m_Out;
    ASSERT_EQ(gLevelFrames.size(), 30u);
    for (const auto& [frame, seen] : gLevelFrames)
        EXPECT_FALSE(seen.matesInRoom) << "frame " << frame;
}
} // namespace

namespace
{
// The Win level with the hero's table and the girl's table given: a short
// bar and a teacher who does not look within the run.
std::string LevelWithHeroAndGirl(int heroTable, int girlTable)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>levelNames</key><array><string>level1</string></array>
<key>level1</key><dict>
  <key>levelClassType</key><string>TeacherReadingClass</string>
  <key>levelTimer</key><real>60.0</real>
  <key>Teacher</key><dict><key>teacherName</key><string>Classroom1Teacher</string>
    <key>notLookingFirstInterval</key><real>60.0</real></dict>
  <key>Mates</key><dict><key>girl02</key><dict><key>chunks</key><integer>20</integer>
    <key>copyDuration</key><real>0.2</real><key>fullMateCheatingBar</key><integer>10</integer></dict></dict>
  <key>Tables</key><dict>
    <key>)" + std::to_string(heroTable) +
           R"(</key><dict><key>mateType</key><string>player</string></dict>
    <key>)" + std::to_string(girlTable) +
           R"(</key><dict><key>mateType</key><string>girl02</string></dict>
  </dict>
  <key>ProgressBar</key><dict><key>1</key><dict><key>fullCheatProg</key><integer>3</integer></dict></dict>
</dict></dict></plist>
)";
}

// A finger down on the girl at a table of the room, held: she sits 20 above
// her table's spot, and the touch is in screen points of the 1536x2048 screen.
std::string FingerOnTheGirlAt(int table)
{
    constexpr int kColumns[] = {248, 768, 1288};
    constexpr int kRows[] = {1081, 651, 231};
    const int x = kColumns[(table - 1) % 3];
    const int y = kRows[(table - 1) / 3] + 20;
    return "touch 270 0 began " + std::to_string(x) + " " + std::to_string(2048 - y) + "\n";
}

// Tapped, a classmate straight ahead of the hero, behind him or beside him is
// reached and copied from until the level is won. Straight ahead his solid
// collider, above his trigger, meets her first, and that contact must not
// end his walk short of her.
TEST_F(ClassroomLevelPlayerLoop, TheHeroReachesAndCopiesFromAClassmateAheadBehindOrBesideHim)
{
    struct Case
    {
        const char* what;
        int heroTable;
        int girlTable;
    };
    const Case cases[] = {
        {"straight ahead, his table 4 behind her table 1", 4, 1},
        {"straight ahead in the middle column, table 5 behind table 2", 5, 2},
        {"straight ahead from the back row, table 7 behind table 4", 7, 4},
        {"straight behind him, table 4 ahead of table 7", 4, 7},
        {"beside him in his row, table 4 to table 5", 4, 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        UseLevel("Win", LevelWithHeroAndGirl(c.heroTable, c.girlTable));
        Run(kWinFrames + 150, "", FingerOnTheGirlAt(c.girlTable));
        ASSERT_EQ(m_Status, 0) << m_Out;
        EXPECT_EQ(StatesInTurn(), (std::vector<std::string>{"countdown", "playing", "notPlaying", "completed"}))
            << "answers copied: " << Last().answers;
        EXPECT_EQ(Last().grade, "A+");
        EXPECT_TRUE(Logged("Level_Pass_A+")) << m_Out;
    }
}
} // namespace
