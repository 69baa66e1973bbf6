// How a level ends, as a player meets it: the player's own loop on a small
// classroom bundle with the game's hero, way points, progress bar, geek and
// popups. A frame hook stands in for what the rest of the classroom reports
// (the teacher's catch, copied answers, an angry classmate, most presses of
// the back key; one goes through the real Escape key) and reads what the scene shows: the state, the hero's posture, the popups,
// the preferences and the saved levels.
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/PlayerRun.h"
#include "Game/Classroom/Testing/ClassroomPlayerLoopTest.h"
#include "Game/Classroom/Testing/ClassroomRoomContent.h"
#include "Game/Kit/Testing/CapturedPlayerRun.h"
#include "Game/Classroom/GameController.h"
#include "Game/Classroom/LevelTimer.h"
#include "Game/Classroom/LevelTimer.h"
#include "Game/Classroom/Mate.h"
#include "Game/Classroom/Player.h"
#include "Game/Classroom/ProgressBarFrameSc.h"
#include "Game/Classroom/SceneBuilderSc.h"
#include "Game/Classroom/SmokeSc.h"
#include "Game/Classroom/Table.h"
#include "Game/Classroom/ChairSc.h"
#include "Game/Classroom/Testing/ClassroomSeatsContent.h"
#include "Game/Classroom/TouchManagementSc.h"
#include "Game/Data/EventManager.h"
#include "Game/Data/GameCenterManager.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Kit/KitText.h"
#include "Game/Screens/DebugModeButton.h"
#include "Game/Screens/InternetVerifier.h"
#include "Game/Screens/NewDanceSequence.h"
#include "Game/Kit/Testing/KitBundles.h"
#include "Game/Kit/ZQUOverLayMsg.h"
#include "Game/Kit/ZQUPlayerPrefsWrapperSc.h"
#include "Game/Map/Map.h"
#include "Game/Map/MapUtils.h"
#include "Game/Map/PersistenceMapServices.h"
#include "Game/Services/ZOLTWrapper.h"
#include "Game/Services/Testing/ServicesPlayerTest.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/GameCenterService.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/Application/PlayerPrefs.h"
#include "Platform/Application/UserDefaults.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "ScriptAPI/Core/Application.h"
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
using EndState = GameController::GameStateEnum;
using Posture = Brenvik::Player::ePlayerAnimState;

// The room without a hero (he is made from the game's prefab), seen by a
// camera that maps a view point to two world units, with the timer the
// modes stand beside; the way points bring the spot the winner
// dances on, (768, 1500).
const std::string kEndClassroomPrefab = ClassroomRoomPrefab({
    .controller = R"({"class": "AudioSource"}, {"class": "MonoBehaviour", "script": "GameController"})",
    .tail = R"({"class": "GameObject", "name": "Timer", "tag": "timer", "components": [
      {"class": "Transform", "fields": {"m_LocalPosition": {"x": 1300, "y": 1900, "z": 0}}},
      {"class": "MonoBehaviour", "script": "OnBonusState"}],
     "children": [
      {"class": "GameObject", "name": "TimerText", "tag": "LevelTimerTxt", "components": [
        {"class": "Transform"}, {"class": "TextMesh"}, {"class": "AudioSource"},
        {"class": "MonoBehaviour", "script": "LevelTimer"}]}]})"});

// The hero at table 2, the geek at table 5; a bar of 30 answers whose c
// grade lies at 12. "%MODE%", "%TIMER%" and "%GEEK%" are filled per test.
const char* kEndLevelData = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>levelNames</key><array><string>level1</string></array>
<key>level1</key><dict>
  <key>levelClassType</key><string>Kit</string>
  <key>levelTimer</key><real>%TIMER%</real>
  <key>GameMode</key><dict><key>mode</key><string>%MODE%</string></dict>
  <key>ProgressBar</key><dict><key>1</key><dict><key>fullCheatProg</key><integer>30</integer>
    <key>cGrade</key><integer>12</integer><key>bGrade</key><integer>18</integer>
    <key>aGrade</key><integer>24</integer><key>aPlusGrade</key><integer>30</integer></dict></dict>
  <key>Teacher</key><dict><key>teacherName</key><string>Reader</string></dict>
  <key>Mates</key><dict><key>geek</key><dict><key>chunks</key><integer>20</integer>
    <key>copyDuration</key><real>1</real><key>fullMateCheatingBar</key><integer>10</integer>%GEEK%</dict></dict>
  <key>Tables</key><dict>
    <key>2</key><dict><key>mateType</key><string>player</string></dict>
    <key>5</key><dict><key>mateType</key><string>geek</string></dict>
  </dict></dict>
</dict></plist>
)";

// The defaults give a Normal level of 100 seconds with one geek. The mode, timer and geek members
// are pasted into the property list as they stand, so timer must be the text of a number and geek
// must be complete key and value pairs, which land inside the geek's own dictionary after its
// stock keys.
struct EndLevel
{
    std::string mode = "Normal";
    std::string timer = "100";
    std::string geek;  // more of the geek's keys
    bool progressBar = true;  // the progress bar's frame and front in the room
    bool timerTag = true;     // the timer tagged "timer", beside which the modes stand
    int levelCount = 1;       // the level list names level1 this many times
    bool secondGeek = false;  // a second geek, at table 4
};

std::string EndLevelData(const EndLevel& level)
{
    std::string data = kEndLevelData;
    // Replaces the first occurrence of the key. The key has to be present in the text: if find
    // came back empty-handed, replace would throw std::out_of_range, so a change to the template
    // that drops a placeholder stops the test at once.
    auto fill = [&data](const std::string& key, const std::string& value) {
        data.replace(data.find(key), key.size(), value);
    };
    fill("%MODE%", level.mode);
    fill("%TIMER%", level.timer);
    fill("%GEEK%", level.geek);
    std::string names;
    // Repeating level1 makes higher level indexes valid while one level dictionary serves them
    // all. With a count of 10, index 9 is the tenth level and still plays level1's data.
    for (int i = 0; i < level.levelCount; ++i)
        names += "<string>level1</string>";
    fill("<string>level1</string></array>", names + "</array>");
    // The second geek goes in ahead of table 5 by replacing that key with the new table 4 entry
    // followed by the key itself, so the first geek keeps his place.
    if (level.secondGeek)
        fill("<key>5</key>", "<key>4</key><dict><key>mateType</key><string>geek</string></dict><key>5</key>");
    return data;
}

// What the run showed, frame by frame.
struct EndSeen
{
    // The maps are keyed by frame number and have gaps: a frame without a controller or a hero
    // gets no entry, as after leaving for the map. Indexing an absent frame with the subscript
    // operator creates a zero or empty entry instead of failing, so the tests first assert that a
    // frame was found and then read its values.
    std::map<int, EndState> states;
    std::map<int, float> times;
    std::map<int, Posture> postures;  // the posture the hero last showed
    std::map<int, std::string> popups;  // the controller's popup, "" for none
    std::vector<std::string> scenes;    // the scenes loaded, in turn
    std::map<int, std::string> sprites; // the hero's look, "" while hidden
    int currentLevel = -1;  // the game's current level at the last frame; the stop resets it
    int frame = 0;
};
EndSeen gEnd;
// Called at the end of a frame's record, when the controller and the hero are both there. Tests
// place their actions here and keep what they see in static locals.
std::function<void(GameController&, Brenvik::Player&)> gEndEachFrame;
// Runs in the first frame, before the room is made.
std::function<void()> gEndBeforeRoom;
bool gEndWithProgressBar = true;

// Frame 0 prepares the room and records nothing; later frames record and then call the hook. The
// preparation has an order: the current level preference is set to 0, the saved data is loaded,
// then the test's own hook runs, and the prefabs come last. A hook can thus overwrite the
// preference and change saved scores, and the room starts from those values.
void WatchLevelEnd(int shownFrames)
{
    if (shownFrames == 0)
    {
        ZQUPlayerPrefsWrapperSc::SetValue(System::String::New("currentLevel"), 0);
        // The saved data, loaded as the game's first scene loads it.
        PersistenceManager::Instance()->Init();
        if (gEndBeforeRoom)
            gEndBeforeRoom();
        // The classroom is made last, when the walking points and the bar are already in the
        // scene. A test without the progress bar skips just the bar's frame; the other prefabs are
        // made as usual.
        for (const char* prefab : {"Prefabs/Classroom2/ClassroomWalking", "Prefabs/Classroom2/ProgBarFrame",
                                   "Prefabs/Classroom2/CopyBarToBar", "Classroom"})
            if (gEndWithProgressBar || std::string(prefab) != "Prefabs/Classroom2/ProgBarFrame")
                DivivUvozev::Object::Instantiate(DivivUvozev::Resources::Load(System::String::New(prefab)));
        return;
    }
    gEnd.frame = shownFrames;
    gEnd.currentLevel = GameController::GetCurrentLevel();
    // This stands before the check for controller and hero because the map and outro scenes of
    // these tests are empty and would otherwise go unrecorded. A name is added when it differs
    // from the last one, so reloading the same level adds nothing: a replay leaves one entry, a
    // departure for the map two.
    if (const std::string scene = KitText::Of(DivivUvozev::Application::loadedLevelName());
        gEnd.scenes.empty() || gEnd.scenes.back() != scene)
        gEnd.scenes.push_back(scene);
    Ref<GameController> controller = GameController::GetInstance();
    Ref<GameObject> heroObject = GameObject::FindWithTag(System::String::New("Player"));
    if (!controller.Get() || !heroObject.Get())
        return;
    Ref<Brenvik::Player> hero = heroObject->GetComponent<Brenvik::Player>();
    gEnd.times[shownFrames] = DivivUvozev::Time::time();
    gEnd.states[shownFrames] = controller->GetGameState();
    gEnd.postures[shownFrames] = hero->_prevPlayerAnimState;
    gEnd.popups[shownFrames] = controller->_currentPopUp.Get() ? KitText::Of(controller->_currentPopUp->name()) : "";
    Ref<DivivUvozev::SpriteRenderer> look = heroObject->GetComponent<DivivUvozev::SpriteRenderer>();
    // An empty name covers three cases alike: no sprite renderer, a renderer switched off, and a
    // renderer without a sprite.
    gEnd.sprites[shownFrames] =
        look.Get() && look->enabled() && look->sprite().Get() ? KitText::Of(look->sprite()->name()) : "";
    // The hook comes after the record. What it changes in frame N is therefore first seen in the
    // record of frame N + 1, which is why the tests look for a posture or a state at the frame of
    // the action plus one.
    if (gEndEachFrame)
        gEndEachFrame(*controller, *hero);
}

// Answers copied into the bar, reported as the copy chunks report them.
void CopyAnswers(int32_t answers)
{
    // Needs the progress bar's frame in the scene, so tests built without it must not call this.
    // Against the level data's bar, 5 answers lie below the c grade at 12, 15 lie above it, and 30
    // fill the bar and win the level.
    GameObject::FindWithTag(System::String::New("ProgBarFrame"))->GetComponent<ProgressBarFrameSc>()->accumulateAnswers(answers, 1);
}

class LevelEndPlayerLoop : public ClassroomPlayerLoopTest
{
protected:
    void SetUp() override
    {
        // Made with each engine start: a player run's runtime is made anew.
        DivivUvozev::AddEngineImageRegistration([](ScriptRuntime::Image&) { ScriptRuntime::CreateImage("LevelEndTests.dll"); });
        ClassroomPlayerLoopTest::SetUp();
        // The record and the hooks are globals, so values of an earlier test would carry over.
        // This runs once per test; a test that plays several cases has to clear the record itself
        // before each further run.
        gEnd = {};
        gEndEachFrame = nullptr;
        gEndBeforeRoom = nullptr;
        gEndWithProgressBar = true;
    }
    void TearDown() override
    {
        // The base class is torn down first, and the hooks are dropped afterwards. The connection
        // status, the game center flag and the map's player service are shared by the whole
        // process, so a value left on would reach the next test.
        ClassroomPlayerLoopTest::TearDown();
        gEndEachFrame = nullptr;
        gEndBeforeRoom = nullptr;
        // What a test switched on, off again even when it stopped half way.
        InternetVerifier::connectionStatus = InternetVerifier::ConnectionStatus::OFF;
        GetGameCenterService().available = false;
        BrenvikRuvov::Map::Map::Instance()->set_PlayerService(nullptr);
    }
    void Build(const EndLevel& level)
    {
        std::string room = kEndClassroomPrefab;
        if (!level.timerTag)
        {
            const std::string tag = R"("tag": "timer", )";
            // Takes the first such tag out of the room's text. The timer still stands in the room
            // and runs, but a search by the tag timer no longer finds it. The tag text must match
            // the template character for character, because erase throws when the search found
            // nothing.
            room.erase(room.find(tag), tag.size());
        }
        gEndWithProgressBar = level.progressBar;
        // The three extra scenes have no objects. Loading one therefore ends the recording of
        // states and popups, while its name still reaches the list of scenes.
        BuildClassroom({.image = "LevelEndTests.dll",
                        .room = room,
                        .levelData = EndLevelData(level),
                        .teacher = RoomTeacher::kAnimatedReader,
                        .moreScenes = {{"MapScene", R"({"objects": []})"},
                                       {"XmasMap", R"({"objects": []})"},
                                       {"OutroVideo", R"({"objects": []})"}}});
    }
    // Plays `frames` frames, with the recorded input `touches` when given.
    void Run(int frames, const std::string& touches = {}) { PlayFrames(frames, touches, &WatchLevelEnd); }
    // Gives the first frame strictly later than the given one in which the state holds, not the
    // moment of a change: a state already held there is reported one frame on. The result is -1
    // when there is none, and passing that -1 on as the start searches from the beginning, so
    // chained lookups need their results asserted in order.
    static int FrameOf(EndState state, int after = 0)
    {
        for (const auto& [frame, seen] : gEnd.states)
            if (frame > after && seen == state)
                return frame;
        return -1;
    }
    // The same search over the hero's postures, with the same strict start and the same -1.
    static int FrameShowing(Posture posture, int after = 0)
    {
        for (const auto& [frame, seen] : gEnd.postures)
            if (frame > after && seen == posture)
                return frame;
        return -1;
    }
    // Measures on the game's clock, not in frames. Both frames must have been recorded; for -1 the
    // map would quietly add an entry of 0 and the difference would mean nothing.
    static float Seconds(int from, int to) { return gEnd.times[to] - gEnd.times[from]; }
    // The first popup the controller shows after the frame; "" when none.
    static std::string PopupAfter(int after)
    {
        for (const auto& [frame, popup] : gEnd.popups)
            if (frame > after && !popup.empty())
                return popup;
        return "";
    }
};

// Runs `act` once, in the frame play has lasted `seconds`.
std::function<void(GameController&, Brenvik::Player&)> OnceInPlay(float seconds,
                                                                  std::function<void(GameController&)> act)
{
    // The two values are shared pointers because a std::function is copied, for example into the
    // lambda a test installs as its hook. The copies then agree on when play began and whether the
    // action has run. The clock starts in the first frame of play and is not restarted when play
    // is left and resumed.
    auto started = std::make_shared<float>(-1);
    auto done = std::make_shared<bool>(false);
    return [=](GameController& g, Brenvik::Player&) {
        if (*done || g.GetGameState() != EndState::playing)
            return;
        if (*started < 0)
            *started = DivivUvozev::Time::time();
        // The flag goes up before the action runs, so an action that raises an exception, or that
        // ends play itself, is not carried out a second time in a later frame.
        if (DivivUvozev::Time::time() - *started >= seconds)
        {
            *done = true;
            act(g);
        }
    };
}

// The saved record of level 1, read in the frame.
struct SavedLevelOne
{
    // The -1 values mean that no record was there to read. A saved level has 0 or more in both, so
    // tests use a negative number of tries as the sign that nothing has been captured yet.
    int32_t highscore = -1;
    int32_t tries = -1;
    bool markedForSync = false;
};
// Returns the untouched defaults while there are no levels, either because the list is null or
// because it is empty. Index 0 holds level 1. The sync mark says that some level is waiting to be
// sent; it does not check which one.
SavedLevelOne ReadLevelOne()
{
    SavedLevelOne seen;
    Ref<PersistenceManager> saved = PersistenceManager::Instance();
    if (!saved->Levels.Get() || saved->Levels->Count() == 0)
        return seen;
    Ref<Level> level = (*saved->Levels)[0];
    seen.highscore = level->Highscore();
    seen.tries = level->Tries();
    seen.markedForSync = saved->LevelsToSave.has_value() && !saved->LevelsToSave->empty();
    return seen;
}

TEST_F(LevelEndPlayerLoop, ACatchFailsThreeSecondsLaterWithTheBustedPopupOneFailureAndScoreZeroSavedRemotely)
{
    Build({});
    static int caughtAt;
    static SavedLevelOne savedAtFailure;
    // A static local is initialised once per process, so it is assigned again here. Without that,
    // a repeated run of the test would start with the values of the run before, and the capture
    // below, which waits for negative tries, would not happen.
    caughtAt = -1;
    savedAtFailure = {};
    auto catchOnce = OnceInPlay(1, [](GameController& g) {
        caughtAt = gEnd.frame;
        g.CatchPlayer();
    });
    gEndEachFrame = [catchOnce](GameController& g, Brenvik::Player& hero) {
        catchOnce(g, hero);
        // Reads the record in the first frame that has both the failed state and its popup. Once a
        // saved number of tries has been captured the condition is false, so later changes to the
        // record do not replace it.
        if (g.GetGameState() == EndState::failed && g.IsPopupVisible() && savedAtFailure.tries < 0)
            savedAtFailure = ReadLevelOne();
    };
    Run(800);
    ASSERT_EQ(m_Status, 0) << m_Out;
    ASSERT_GT(caughtAt, 0) << m_Out;
    // The catch happens in the hook, after that frame's record, so the posture shows one frame
    // later. For the same reason the hero still has his seated look at the frame of the catch, and
    // the new look is checked two frames on.
    EXPECT_EQ(FrameShowing(Posture::busted, caughtAt), caughtAt + 1);
    const int failed = FrameOf(EndState::failed);
    ASSERT_GT(failed, caughtAt) << m_Out;
    EXPECT_NEAR(Seconds(caughtAt, failed), 3.0f, 0.1f);
    EXPECT_EQ(PopupAfter(failed), "BustedPopup(Clone)");
    EXPECT_EQ(gEnd.sprites[caughtAt], "Hero") << "seated until the catch";
    EXPECT_EQ(gEnd.sprites[caughtAt + 2], "HeroBusted");
    EXPECT_EQ(gEnd.sprites[failed], "HeroBusted");
    EXPECT_EQ(UserDefaults::Standard().GetInteger("TotalNumOfFailuresInLevel0"), 1);
    EXPECT_NE(m_Out.find("Flurry event:Level_General(Level_End_Loss,1. )"), std::string::npos) << m_Out;
    EXPECT_EQ(savedAtFailure.highscore, 0);
    EXPECT_EQ(savedAtFailure.tries, 1);
    EXPECT_TRUE(savedAtFailure.markedForSync) << "a failed play goes to the game server";
}

TEST_F(LevelEndPlayerLoop, TimeUpBelowTheGradeFailsAsTimesUpAndAboveItPassesWithTheThumbsUp)
{
    struct TimeUpCase
    {
        int32_t answers;  // copied before time runs out
        bool passes;
    };
    // The c grade lies at 12. Five answers are below it and fail the level; fifteen are above it,
    // though short of the b grade at 18, and that is enough to pass. Both cases run out of the
    // same three seconds.
    for (const TimeUpCase& c : {TimeUpCase{5, false}, TimeUpCase{15, true}})
    {
        SCOPED_TRACE(c.answers);
        gEnd = {};
        // Both cases run in one test, and the first leaves a failure count of 1 in the stored
        // defaults. Unless they were emptied, the second case would find that 1 where it expects
        // none.
        for (const std::string& key : UserDefaults::Standard().Keys())
            UserDefaults::Standard().RemoveObject(key);
        Build({.mode = "Normal", .timer = "3", .geek = ""});
        static int32_t answers;
        answers = c.answers;
        gEndEachFrame = OnceInPlay(0.5f, [](GameController&) { CopyAnswers(answers); });
        Run(1200);
        ASSERT_EQ(m_Status, 0) << m_Out;
        const int timesUp = FrameShowing(Posture::timesup);
        ASSERT_GT(timesUp, 0) << m_Out;
        if (!c.passes)
        {
            const int failed = FrameOf(EndState::failed);
            ASSERT_GT(failed, timesUp) << m_Out;
            EXPECT_EQ(PopupAfter(failed), "BustedPopup(Clone)");
            // Both outcomes start from the time-up posture. A pass moves on to the passed posture
            // after a second and a half; a failure must stay where it is up to the popup.
            EXPECT_EQ(FrameShowing(Posture::passed), -1) << "a failed time up stays on its posture";
            EXPECT_EQ(gEnd.sprites[failed], "HeroTimesUp");
            EXPECT_EQ(UserDefaults::Standard().GetInteger("TotalNumOfFailuresInLevel0"), 1);
            EXPECT_NE(m_Out.find("Failed_TimeOut"), std::string::npos) << m_Out;
            continue;
        }
        const int passed = FrameShowing(Posture::passed);
        ASSERT_GT(passed, timesUp) << m_Out;
        EXPECT_NEAR(Seconds(timesUp, passed), 1.5f, 0.05f);
        // The look follows the posture by a frame, so the sprite is checked on either side of the
        // change and not at the change itself.
        EXPECT_EQ(gEnd.sprites[passed - 1], "HeroTimesUp");
        EXPECT_EQ(gEnd.sprites[passed + 1], "HeroPassed");
        const int completed = FrameOf(EndState::completed);
        ASSERT_GT(completed, passed) << m_Out;
        EXPECT_EQ(PopupAfter(completed), "CompletedPopup(Clone)");
        // Nothing stored and a stored 0 both count as no failure.
        EXPECT_EQ(UserDefaults::Standard().GetInteger("TotalNumOfFailuresInLevel0").value_or(0), 0);
    }
}

TEST_F(LevelEndPlayerLoop, AFullBarWinsTheHeroDancesAndTheCompletedPopupComesAfterTheRoomIsCleared)
{
    Build({});
    static int wonAt;
    static bool danced;
    static DivivUvozev::Vector3 dancedAt;
    static std::set<std::string> danceLooks;
    static bool danceNumberTaken;
    wonAt = -1;
    danced = false;
    danceLooks.clear();
    danceNumberTaken = false;
    auto fill = OnceInPlay(1, [](GameController&) {
        wonAt = gEnd.frame;
        CopyAnswers(30);
    });
    // The win is made one second into play. The first frame after it in which the dance object is
    // active fixes the hero's position, and from then on the sprites are collected for as long as
    // that object stays active.
    gEndEachFrame = [fill](GameController& g, Brenvik::Player& hero) {
        fill(g, hero);
        if (!danced && wonAt > 0 && hero.DanceAnimator.Get() && hero.DanceAnimator->gameObject()->activeSelf())
        {
            danced = true;
            dancedAt = hero.transform()->position();
        }
        // The names go into a set, which is later compared as a whole. A third look would fail the
        // test just as a missing step would, and the order or number of repetitions does not
        // matter.
        if (danced && hero.DanceAnimator->gameObject()->activeSelf())
        {
            Ref<DivivUvozev::SpriteRenderer> dance = hero.DanceAnimator->GetComponent<DivivUvozev::SpriteRenderer>();
            danceLooks.insert(KitText::Of(dance->sprite()->name()));
            danceNumberTaken = danceNumberTaken || !hero._setDance;
        }
    };
    Run(1000);
    ASSERT_EQ(m_Status, 0) << m_Out;
    ASSERT_GT(wonAt, 0) << m_Out;
    // A full bar ends play at once, while the completed state is still seconds away behind the
    // dance and the clearing of the room.
    EXPECT_EQ(gEnd.states[wonAt + 1], EndState::notPlaying);
    EXPECT_TRUE(danced) << m_Out;
    // The target is the winner's way point at (768, 1500). A few units of slack allow for a hero
    // who stops close to the point and not exactly on it.
    EXPECT_NEAR(dancedAt.x, 768, 6);
    EXPECT_NEAR(dancedAt.y, 1500, 6);
    EXPECT_EQ(danceLooks, (std::set<std::string>{"HeroDanceLeft", "HeroDanceRight"})) << "the dance steps in turn";
    EXPECT_TRUE(danceNumberTaken) << "the dance animator read its dance number back";
    EXPECT_EQ(Count("No dance tune"), 0u) << m_Out;
    const int completed = FrameOf(EndState::completed);
    ASSERT_GT(completed, wonAt) << m_Out;
    // Two seconds, half a second for the one classmate, half a second more,
    // the last half second and the fifth of a second of the state coroutine.
    EXPECT_NEAR(Seconds(wonAt, completed), 3.7f, 0.15f);
    EXPECT_EQ(PopupAfter(completed), "CompletedPopup(Clone)");
}

TEST_F(LevelEndPlayerLoop, AngerModeCountsFromZeroToAllAndOnlyThenIsTheObjectiveMet)
{
    // The room has one classmate, so the counter runs from 0/1 to 1/1. The objective counts as
    // failed from the start of play and is cleared when the last classmate has become angry.
    Build({.mode = "Anger", .timer = "100", .geek = ""});
    static std::string shownAtStart;
    static std::string shownAfter;
    static bool failedModeAtStart;
    static bool failedModeAfter;
    static DivivUvozev::Vector3 counterAt;
    shownAtStart.clear();
    // All of it happens within one frame: the text and the flag are read, the counter is raised,
    // and both are read again. The texts prove that the display is updated inside the call and
    // does not wait for the next frame.
    gEndEachFrame = OnceInPlay(0.5f, [](GameController& g) {
        shownAtStart = KitText::Of(g._angryCounterText->text());
        failedModeAtStart = g.failedGameMode;
        counterAt = g._angryCounterText->transform()->parent()->position();
        g.UpAngerCounter();
        shownAfter = KitText::Of(g._angryCounterText->text());
        failedModeAfter = g.failedGameMode;
    });
    Run(500);
    ASSERT_EQ(m_Status, 0) << m_Out;
    EXPECT_EQ(shownAtStart, "0/1") << m_Out;
    EXPECT_TRUE(failedModeAtStart);
    EXPECT_EQ(shownAfter, "1/1");
    EXPECT_FALSE(failedModeAfter);
    // The counter stands at a fixed offset from the tagged timer, which the room places at (1300,
    // 1900): 1300 - 35 gives 1265 and 1900 - 171 gives 1729. Moving the timer in the room's prefab
    // moves these numbers with it.
    EXPECT_NEAR(counterAt.x, 1300 - 35, 0.01f);
    EXPECT_NEAR(counterAt.y, 1900 - 171, 0.01f);
}

TEST_F(LevelEndPlayerLoop, AnAngryClassmateInAngelModeFailsTheMissionASecondLater)
{
    Build({.mode = "Angel", .timer = "100", .geek = ""});
    static int angryAt;
    static std::string missionText;
    angryAt = -1;
    auto angry = OnceInPlay(1, [](GameController& g) {
        angryAt = gEnd.frame;
        g.AngelModeFail(GameObject::FindWithTag(System::String::New("Mate"))->GetComponent<Mate>());
    });
    gEndEachFrame = [angry](GameController& g, Brenvik::Player& hero) {
        angry(g, hero);
        // Overwritten in each recorded frame, so what remains is the text at the end of the run,
        // when the failed popup is already up.
        missionText = KitText::Of(g.failedScreenText);
    };
    Run(900);
    ASSERT_EQ(m_Status, 0) << m_Out;
    ASSERT_GT(angryAt, 0) << m_Out;
    EXPECT_EQ(gEnd.states[angryAt + 1], EndState::notPlaying);
    // The hero looks busted and play stops one frame after the report, although the failed state
    // follows only about four seconds later: one second of pause and then the three seconds that a
    // catch also takes.
    EXPECT_EQ(FrameShowing(Posture::busted, angryAt), angryAt + 1);
    const int failed = FrameOf(EndState::failed);
    ASSERT_GT(failed, angryAt) << m_Out;
    // The one-second pause, then the end-of-play wait.
    EXPECT_NEAR(Seconds(angryAt, failed), 4.0f, 0.15f);
    EXPECT_EQ(PopupAfter(failed), "BustedPopup(Clone)");
    EXPECT_NE(m_Out.find("Failed_Busted"), std::string::npos) << m_Out;
    EXPECT_EQ(missionText, GameController::MISSION_FAILED);
}

TEST_F(LevelEndPlayerLoop, TheBackKeyAbortsTheCountdownTogglesThePauseInPlayAndIsIgnoredAtTheEnd)
{
    Build({});
    struct BackScript
    {
        int pressedInCountdown = -1;
        int pausedAt = -1;
        std::string popupWhenPaused;
        int resumedAt = -1;
        std::string popupAfterResume;
    };
    static BackScript script;
    script = {};
    // The script takes at most one step per frame, and a step is done once its frame number is no
    // longer negative. The first press waits for the countdown's popup and for frame 60 to pass,
    // the second for 60 frames after the first, the third for 30 frames in pause, so that a press
    // never meets the effect of the one before half done.
    gEndEachFrame = [](GameController& g, Brenvik::Player&) {
        const int frame = gEnd.frame;
        if (script.pressedInCountdown < 0 && g.GetGameState() == EndState::countdown && g.IsPopupVisible() &&
            frame > 60)
        {
            script.pressedInCountdown = frame;
            g.OnBackButtonPressed();
        }
        else if (script.pressedInCountdown > 0 && script.pausedAt < 0 && g.IsPlaying() &&
                 frame > script.pressedInCountdown + 60)
        {
            g.OnBackButtonPressed();
            script.pausedAt = frame;
            script.popupWhenPaused = g._currentPopUp.Get() ? KitText::Of(g._currentPopUp->name()) : "";
        }
        else if (script.pausedAt > 0 && script.resumedAt < 0 && frame > script.pausedAt + 30)
        {
            // This press is the real Escape key, read by the touch manager.
            Ref<TouchManagementSc> touch = g.gameObject()->AddComponent<TouchManagementSc>();
            touch->_gameController = GameController::GetInstance();
            constexpr int kEscape = 27;
            // The key is down just for the direct call and is released in the same frame. Left
            // down, it could be read again later and toggle the pause once more.
            GetInputManager().SetKeyState(kEscape, 1);
            touch->CheckBackButton();
            GetInputManager().SetKeyState(kEscape, 0);
            script.resumedAt = frame;
            script.popupAfterResume = g._currentPopUp.Get() ? "shown" : "";
        }
    };
    Run(700);
    ASSERT_EQ(m_Status, 0) << m_Out;
    ASSERT_GT(script.pressedInCountdown, 0) << m_Out;
    const int playing = FrameOf(EndState::playing);
    ASSERT_GT(playing, script.pressedInCountdown);
    EXPECT_LT(Seconds(script.pressedInCountdown, playing), 0.2f) << "the countdown ends at once";
    ASSERT_GT(script.pausedAt, 0) << m_Out;
    EXPECT_EQ(script.popupWhenPaused, "PausePopup(Clone)");
    ASSERT_GT(script.resumedAt, 0);
    EXPECT_EQ(script.popupAfterResume, "");
    // Three presses are logged, in the countdown, in play and in pause, but only the second of
    // them pauses the game.
    EXPECT_EQ(Count("back button pressed"), 3u);
    EXPECT_EQ(Count("Game paused !"), 1u);
}

TEST_F(LevelEndPlayerLoop, AfterACatchContinueNeedsTheNetOrDebugAndAnExcuseWithNoneLeftChangesNothing)
{
    Build({});
    struct ExcuseScript
    {
        int failedAt = -1;
        bool offline = true;
        bool debug = false;
        std::string popupAfterExcuse;
    };
    static ExcuseScript script;
    script = {};
    auto catchOnce = OnceInPlay(1, [](GameController& g) { g.CatchPlayer(); });
    gEndEachFrame = [catchOnce](GameController& g, Brenvik::Player& hero) {
        catchOnce(g, hero);
        if (script.failedAt < 0 && g.GetGameState() == EndState::failed && g.IsPopupVisible())
        {
            script.failedAt = gEnd.frame;
            InternetVerifier::connectionStatus = InternetVerifier::ConnectionStatus::OFF;
            // The answer is asked twice in the same frame. Without a connection continuing is
            // refused, and with debug mode on it is allowed even then. The mode is switched off
            // again before the excuse is used, so the excuse is tested under ordinary conditions.
            script.offline = g.CanUseContinue();
            DebugModeButton::SetDebugMode(true);
            script.debug = g.CanUseContinue();
            DebugModeButton::SetDebugMode(false);
            g.UseExcuse();
            script.popupAfterExcuse = g._currentPopUp.Get() ? KitText::Of(g._currentPopUp->name()) : "";
        }
    };
    Run(700);
    // Debug mode is a shared switch that the tear-down does not touch, so it is put back here,
    // ahead of the asserts that could end the test early.
    DebugModeButton::SetDebugMode(false);
    ASSERT_EQ(m_Status, 0) << m_Out;
    ASSERT_GT(script.failedAt, 0) << m_Out;
    EXPECT_FALSE(script.offline);
    EXPECT_TRUE(script.debug);
    EXPECT_EQ(script.popupAfterExcuse, "BustedPopup(Clone)");
    EXPECT_EQ(Count("GameController.UseExcuse:False"), 1u) << m_Out;
    // The search starts at the failure and finds no frame of play after it. The single state
    // change to playing in the log says the same for moments that fall between two records.
    EXPECT_EQ(FrameOf(EndState::playing, script.failedAt), -1) << "the level stays failed";
    EXPECT_EQ(Count("=====change state playing====="), 1u);
}

TEST_F(LevelEndPlayerLoop, AContinueAfterACatchReachesPlayAgainWithTheHeroBackOnHisSeat)
{
    Build({});
    static bool continued;
    static bool stoppedWhenFailed;
    continued = false;
    auto catchOnce = OnceInPlay(1, [](GameController& g) { g.CatchPlayer(); });
    gEndEachFrame = [catchOnce](GameController& g, Brenvik::Player& hero) {
        catchOnce(g, hero);
        // The flag makes the continue a single press; the failed state and its popup last for
        // several frames and would otherwise trigger it again.
        if (!continued && g.GetGameState() == EndState::failed && g.IsPopupVisible())
        {
            continued = true;
            stoppedWhenFailed = hero._playerStopped;
            g.UsedContinueButton();
        }
    };
    Run(1500);
    ASSERT_EQ(m_Status, 0) << m_Out;
    ASSERT_TRUE(continued) << m_Out;
    EXPECT_TRUE(stoppedWhenFailed);
    const int failed = FrameOf(EndState::failed);
    // Each search starts from the frame the one before it found, so the four frames must follow in
    // the order failed, bonus time, countdown, play. Starting at the beginning would find the
    // opening countdown and the first play instead.
    const int bonus = FrameOf(EndState::bonusTime, failed);
    const int countdown = FrameOf(EndState::countdown, bonus);
    const int playingAgain = FrameOf(EndState::playing, countdown);
    ASSERT_GT(bonus, failed) << m_Out;
    ASSERT_GT(countdown, bonus) << m_Out;
    ASSERT_GT(playingAgain, countdown) << m_Out;
    // Two frames after play has resumed the hero shows his seated posture, no longer the busted
    // one he failed with.
    EXPECT_EQ(gEnd.postures[playingAgain + 2], Posture::standingDown);
    EXPECT_EQ(Count("=====change state playing====="), 2u);
}

TEST_F(LevelEndPlayerLoop, AClassmateSureToLeaveBlinksLeavesAndTheEmptyClassFailsTheLevel)
{
    // A probability of 100 makes sure the geek is picked. Two blinks of 0.2 seconds take 0.4
    // seconds in all, so he is gone long before the run ends.
    Build({.mode = "Normal", .timer = "100", .geek = "<key>mateBlinkingProbability</key><integer>100</integer><key>mateBlinks</key><integer>2</integer>"
                   "<key>mateBlinkingTime</key><real>0.2</real>"
                   "<key>startMateBlinkingRange</key><dict><key>min</key><integer>1</integer>"
                   "<key>max</key><integer>2</integer></dict>"});
    static int blinkedAt;
    static int goneAt;
    blinkedAt = goneAt = -1;
    gEndEachFrame = [](GameController&, Brenvik::Player&) {
        Ref<GameObject> geek = GameObject::FindWithTag(System::String::New("Mate"));
        if (blinkedAt < 0 && geek.Get() && geek->GetComponent<Mate>()->IsBlinking())
            blinkedAt = gEnd.frame;
        // He is looked up afresh in each frame because leaving destroys his object, and a search
        // that finds nothing is the sign that he went. The check that he has blinked keeps his
        // absence before the class is filled from counting as a departure.
        if (blinkedAt > 0 && goneAt < 0 && !geek.Get())
            goneAt = gEnd.frame;
    };
    Run(1100);
    ASSERT_EQ(m_Status, 0) << m_Out;
    const int playing = FrameOf(EndState::playing);
    ASSERT_GT(blinkedAt, playing) << m_Out;
    // The schedule looks for play every two seconds, then waits its one second.
    EXPECT_GE(Seconds(playing, blinkedAt), 1.0f);
    // The longest wait is a full two-second round of the schedule plus the one-second delay, 3
    // seconds, with 0.05 of slack for the frame steps.
    EXPECT_LE(Seconds(playing, blinkedAt), 3.05f);
    ASSERT_GT(goneAt, blinkedAt) << m_Out;
    EXPECT_NEAR(Seconds(blinkedAt, goneAt), 0.4f, 0.05f) << "four steps of a tenth";
    const int alone = FrameShowing(Posture::busted, goneAt);
    ASSERT_GT(alone, 0) << "the hero is left alone";
    EXPECT_LE(alone, goneAt + 2);
    const int failed = FrameOf(EndState::failed);
    ASSERT_GT(failed, goneAt) << m_Out;
    // The reason for the failure chooses the popup: an empty class has its own, although the hero
    // shows the same busted posture as after a catch.
    EXPECT_EQ(PopupAfter(failed), "NoMatesPopup(Clone)");
    EXPECT_NE(m_Out.find("Failed_EmptyClass"), std::string::npos) << m_Out;
}

TEST_F(LevelEndPlayerLoop, InChairModeTheChairVanishesWithSmokeTheFirstTimeTheHeroWalksOffAndOnlyThen)
{
    Build({.mode = "Chair", .timer = "100", .geek = ""});
    struct ChairScript
    {
        int sentAt = -1;
        int goneAt = -1;
        bool copyingAtSeat = false;
        bool chairShownAfter = true;
        bool markShownAfter = true;
        size_t smokesAfterFirst = 0;
        size_t smokesAtEnd = 0;
        std::string badge;
        std::set<int32_t> puffs;
    };
    static ChairScript script;
    script = {};
    gEndEachFrame = [](GameController& g, Brenvik::Player& hero) {
        if (!g.IsPlaying())
            return;
        Ref<Mate> geek = GameObject::FindWithTag(System::String::New("Mate"))->GetComponent<Mate>();
        // Each puff removes itself when its clip ends: count the puffs made.
        for (const Ref<SmokeSc>& puff : DivivUvozev::Object::FindObjectsOfType<SmokeSc>())
            script.puffs.insert(puff->GetInstanceID());
        const size_t smokes = script.puffs.size();
        // The first frame of play does two things: it reads the badge of the mode and puts the
        // finger on the geek. The hero leaves his seat because of this touch, and the chair goes
        // with his first steps.
        if (script.sentAt < 0)
        {
            if (Ref<GameObject> badge = GameObject::Find(System::String::New("ModeSprite(Clone)")); badge.Get())
                script.badge = KitText::Of(badge->GetComponent<DivivUvozev::SpriteRenderer>()->sprite()->name());
            script.sentAt = gEnd.frame;
            geek->TouchedDown();  // the finger on the geek sends the hero there
        }
        else if (script.goneAt < 0 && g.chairIsGone)
        {
            script.goneAt = gEnd.frame;
            script.smokesAfterFirst = smokes;
            Ref<Table> table = GameObject::FindWithTag(System::String::New("PlayerTable"))->GetComponent<Table>();
            script.chairShownAfter = table->_chairSc->renderer()->enabled();
            script.markShownAfter = hero._playerTableMarkGO->renderer()->enabled();
            geek->TouchedUp();  // the finger lifted: he walks home
        }
        else if (script.goneAt > 0 && gEnd.frame == script.goneAt + 120)
        {
            script.copyingAtSeat = hero.IsCheating();
            geek->TouchedDown();  // and off again
        }
        // Reached only in frames of play, so the last frame of play decides the final count.
        script.smokesAtEnd = smokes;
    };
    Run(900);
    ASSERT_EQ(m_Status, 0) << m_Out;
    EXPECT_EQ(script.badge, "chair");
    ASSERT_GT(script.goneAt, script.sentAt) << m_Out;
    EXPECT_LT(script.goneAt - script.sentAt, 5) << "the chair goes as he starts to walk";
    EXPECT_FALSE(script.chairShownAfter);
    EXPECT_FALSE(script.markShownAfter);
    EXPECT_EQ(script.smokesAfterFirst, 1u);
    EXPECT_EQ(script.smokesAtEnd, 1u) << "a later walk takes nothing more";
    EXPECT_TRUE(script.copyingAtSeat) << "without his chair he counts as copying even at his seat";
}

TEST_F(LevelEndPlayerLoop, InFirstModeAClassmateLeavingIsKeptAndFailsTheMission)
{
    // The geek blinks with the same settings as in the test where he leaves and his object is
    // destroyed. The mode alone makes the difference: here the object stays and the mission fails.
    Build({.mode = "First", .timer = "100",
           .geek = "<key>mateBlinkingProbability</key><integer>100</integer><key>mateBlinks</key><integer>2</integer>"
                   "<key>mateBlinkingTime</key><real>0.2</real>"
                   "<key>startMateBlinkingRange</key><dict><key>min</key><integer>1</integer>"
                   "<key>max</key><integer>2</integer></dict>"});
    static bool geekStayed;
    static bool geekShown;
    static std::string text;
    geekStayed = false;
    gEndEachFrame = [](GameController& g, Brenvik::Player&) {
        // Read before the state check, so the text is tracked in every recorded frame, while the
        // two flags on the geek are taken in failed frames only and end with the last of them.
        text = KitText::Of(g.failedScreenText);
        if (g.GetGameState() != EndState::failed)
            return;
        Ref<GameObject> geek = GameObject::FindWithTag(System::String::New("Mate"));
        geekStayed = geek.Get() != nullptr;
        geekShown = geekStayed && geek->renderer()->enabled();
    };
    Run(1100);
    ASSERT_EQ(m_Status, 0) << m_Out;
    const int failed = FrameOf(EndState::failed);
    ASSERT_GT(failed, 0) << m_Out;
    EXPECT_EQ(text, GameController::MISSION_FAILED);
    EXPECT_EQ(PopupAfter(failed), "BustedPopup(Clone)");
    // The catch that follows shows every classmate's front again.
    EXPECT_TRUE(geekStayed) << "in the First mode the leaver is not destroyed";
    EXPECT_TRUE(geekShown);
    EXPECT_NE(m_Out.find("FIRST HAVE FAILED YO"), std::string::npos);
}

TEST_F(LevelEndPlayerLoop, GoingToTheBackgroundPausesOnceButNotWhileSharingAndReplayWithoutAnAdCountsATry)
{
    Build({});
    struct PauseScript
    {
        std::string popupWhileSharing = "?";
        std::string popupAfterPause;
        int32_t triesAfterReload = -1;
        bool replayed = false;
    };
    static PauseScript script;
    script = {};
    auto sequence = OnceInPlay(1, [](GameController& g) {
        // The steps depend on each other. While sharing is marked, going to the background must
        // not open a popup, so the mark is cleared before the second attempt. The pause is then
        // switched on by hand for the attempt that must change nothing, and switched off again.
        // The popup is collapsed before the catch, so that the replay later meets the failed popup
        // and not the pause.
        g.sharingInProgress = true;
        g.OnApplicationPause(true);
        script.popupWhileSharing = g._currentPopUp.Get() ? KitText::Of(g._currentPopUp->name()) : "";
        g.sharingInProgress = false;
        g.OnApplicationPause(false);  // back to the foreground: nothing here
        g.OnApplicationPause(true);
        script.popupAfterPause = g._currentPopUp.Get() ? KitText::Of(g._currentPopUp->name()) : "";
        GameController::TogglePauseGame(true);
        g.OnApplicationPause(true);  // already paused: no second popup
        GameController::TogglePauseGame(false);
        g.CollapsePopup();
        g.CatchPlayer();
    });
    gEndEachFrame = [sequence](GameController& g, Brenvik::Player& hero) {
        sequence(g, hero);
        if (!script.replayed && g.GetGameState() == EndState::failed && g.IsPopupVisible())
        {
            script.replayed = true;
            // With no interstitial ready the reload happens inside this call, so the number of
            // tries can be read on the next line: 1 saved by the failure and 1 by the replay make
            // 2.
            g.PopUpGoButtonPressed();  // the failed popup's replay; no interstitial is ready
            script.triesAfterReload = ReadLevelOne().tries;
        }
    };
    Run(800);
    ASSERT_EQ(m_Status, 0) << m_Out;
    EXPECT_EQ(script.popupWhileSharing, "");
    EXPECT_EQ(script.popupAfterPause, "PausePopup(Clone)");
    EXPECT_EQ(Count("current Popup Created: "), 1u) << "only the countdown's";
    ASSERT_TRUE(script.replayed) << m_Out;
    EXPECT_EQ(script.triesAfterReload, 2) << "the failure's save and the replay's";
    EXPECT_EQ(Count("GameController.ReloadLevel"), 1u);
    EXPECT_NE(m_Out.find("Flurry event:Levels_Retry_Part_1"), std::string::npos) << m_Out;
}

TEST_F(LevelEndPlayerLoop, AChainedClassmateDoesNotLeaveAndItsChainBlinksFourteenTimesBeforeItGoes)
{
    Build({.mode = "Normal", .timer = "100",
           .geek = "<key>mateBlinkingProbability</key><integer>100</integer><key>mateBlinks</key><integer>2</integer>"
                   "<key>mateBlinkingTime</key><real>0.2</real>"
                   "<key>startMateBlinkingRange</key><dict><key>min</key><integer>1</integer>"
                   "<key>max</key><integer>2</integer></dict>"});
    struct ChainScript
    {
        int chainedAt = -1;
        int chainGoneAt = -1;
        int flips = 0;
        bool lastShown = true;
        bool parentedToGeek = false;
        bool geekInClassAtEnd = false;
        bool markedBlinking = false;
    };
    static ChainScript script;
    script = {};
    auto chain = OnceInPlay(0.2f, [](GameController&) {
        // The geek is due to blink about a second into play. Chaining him after 0.2 seconds puts
        // the chain on before that, and its four seconds cover the moment at which the schedule
        // picks him.
        GameObject::FindWithTag(System::String::New("Mate"))->GetComponent<Mate>()->ActivateChainPW(4);
        script.chainedAt = gEnd.frame;
    });
    gEndEachFrame = [chain](GameController& g, Brenvik::Player& hero) {
        chain(g, hero);
        Ref<GameObject> geekObject = GameObject::FindWithTag(System::String::New("Mate"));
        if (script.chainedAt < 0 || !geekObject.Get())
            return;
        Ref<Mate> geek = geekObject->GetComponent<Mate>();
        script.geekInClassAtEnd = true;
        script.markedBlinking = geek->IsBlinking();
        if (script.chainGoneAt >= 0)
            return;
        if (!geek->_chainOnChair.Get())
        {
            // No chain in the very frame of the call does not count as gone; the end is taken from
            // a later frame.
            if (gEnd.frame > script.chainedAt)
                script.chainGoneAt = gEnd.frame;
            return;
        }
        script.parentedToGeek = geek->_chainOnChair->transform()->parent() == geek->transform();
        const bool shown = geek->_chainOnChair->renderer()->enabled();
        // Adds 1 whenever the chain's visibility differs from the frame before. It starts out as
        // shown, so the first flip hides it and the fourteenth shows it again. At a tenth of a
        // second each, 14 flips take the 1.4 seconds that the test adds to the chain's 4.
        script.flips += shown != script.lastShown;
        script.lastShown = shown;
    };
    Run(600);
    ASSERT_EQ(m_Status, 0) << m_Out;
    ASSERT_GT(script.chainedAt, 0) << m_Out;
    EXPECT_TRUE(script.parentedToGeek);
    ASSERT_GT(script.chainGoneAt, script.chainedAt) << m_Out;
    EXPECT_NEAR(Seconds(script.chainedAt, script.chainGoneAt), 4 + 1.4f, 0.05f);
    EXPECT_EQ(script.flips, 14);
    EXPECT_TRUE(script.geekInClassAtEnd) << "the schedule picked it while chained: it did not blink away";
    EXPECT_TRUE(script.markedBlinking) << "it stays marked until kept";
    EXPECT_EQ(FrameOf(EndState::failed), -1);
}

// A later level opens on its power-up and objective popups: the go button
// of each, once.
void GoThroughOpeningPopups(GameController& g)
{
    // The state pressed last is remembered so that a popup lasting several frames gets one press.
    // These statics outlive a run, while the frame numbers start again, so a frame number below
    // the last press means that a new run has begun and the memory is cleared. notPlaying serves
    // as nothing pressed, since it is neither of the two popup states.
    static EndState pressedIn = EndState::notPlaying;
    static int pressedAt = -1;
    if (gEnd.frame < pressedAt)
        pressedIn = EndState::notPlaying;  // a new run
    const EndState state = g.GetGameState();
    if ((state == EndState::powerups || state == EndState::objectives) && state != pressedIn)
    {
        pressedIn = state;
        pressedAt = gEnd.frame;
        g.PopUpGoButtonPressed();
    }
}

// Reaches the level index the way the map's seasonal levels set it.
struct LevelIndex : GameController
{
    static void Set(int32_t index) { s_CurrentLevel = index; }
};

TEST_F(LevelEndPlayerLoop, APassLeavesForTheMapTheLastLevelOnlineForTheOutroAndASeasonalLevelForItsOwnMap)
{
    struct LeaveCase
    {
        int32_t mapLevels;
        bool online;
        int32_t index;  // -1: the go button's level up; else the map is asked for at that index
        const char* scene;
    };
    // With one level on the map the level just won is the last. Online it leads to the outro,
    // offline to the map like any other. Asked for directly, the map at index 99 is the ordinary
    // one and at 100 the seasonal one, so the border lies between those two.
    const LeaveCase cases[] = {
        {5, true, -1, "MapScene"},  {1, true, -1, "OutroVideo"}, {1, false, -1, "MapScene"},
        {5, true, 99, "MapScene"},  {5, true, 100, "XmasMap"},
    };
    for (const LeaveCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.scene) + " index " + std::to_string(c.index) + " levels " +
                     std::to_string(c.mapLevels) + (c.online ? " online" : " offline"));
        gEnd = {};
        for (const std::string& key : UserDefaults::Standard().Keys())
            UserDefaults::Standard().RemoveObject(key);
        Build({});
        static LeaveCase current;
        static bool left;
        current = c;
        left = false;
        auto fill = OnceInPlay(0.5f, [](GameController&) { CopyAnswers(30); });
        gEndEachFrame = [fill](GameController& g, Brenvik::Player& hero) {
            fill(g, hero);
            if (left || g.GetGameState() != EndState::completed || !g.IsPopupVisible())
                return;
            // Set before leaving is tried, so that a completed state lasting more frames does not
            // ask for a second departure.
            left = true;
            BrenvikRuvov::Map::Map::Instance()->set_Levels(current.mapLevels);
            InternetVerifier::connectionStatus =
                current.online ? InternetVerifier::ConnectionStatus::ON : InternetVerifier::ConnectionStatus::OFF;
            if (current.index < 0)
            {
                g.LevelUP(false);
                return;
            }
            // The index is changed for the length of one call and then put back to 0, so the rest
            // of the run sees the level that was really played.
            LevelIndex::Set(current.index);
            GameController::ShowMap();
            LevelIndex::Set(0);
        };
        Run(800);
        // The hook may have left the connection on. It is switched off before the first assert, so
        // that the next case starts offline.
        InternetVerifier::connectionStatus = InternetVerifier::ConnectionStatus::OFF;
        ASSERT_EQ(m_Status, 0) << m_Out;
        ASSERT_TRUE(left) << m_Out;
        ASSERT_FALSE(gEnd.scenes.empty());
        EXPECT_EQ(gEnd.scenes.back(), c.scene) << m_Out;
        EXPECT_EQ(gEnd.scenes.size(), 2u) << "the level, then the scene it left for";
        // The step that follows the finished level's interstitial belongs to the go button's way.
        // Asking for the map directly skips it, so its log line is expected once or not at all.
        const size_t finished = c.index < 0 ? 1u : 0u;
        EXPECT_EQ(Count("GameController.OnFinishLvlInterstitialComplete"), finished);
    }
}

TEST_F(LevelEndPlayerLoop, AReplayWithAnInterstitialReadyReloadsOnceWhenItClosesOrAtOnceWhenItCannotShowNow)
{
    struct ReplayCase
    {
        bool tooSoon;  // an interstitial was shown a moment ago
        const char* shownLog;
    };
    // An interstitial is ready in both cases. If one was shown a moment before, the gap rule
    // refuses it and the level reloads within the button press. Otherwise it is shown, and the
    // reload waits until it closes.
    const ReplayCase cases[] = {{true, "not enough time between interstitials"},
                                {false, "Try to show interstital for location: interstitial"}};
    for (const ReplayCase& c : cases)
    {
        SCOPED_TRACE(c.tooSoon ? "too soon" : "shown");
        gEnd = {};
        for (const std::string& key : UserDefaults::Standard().Keys())
            UserDefaults::Standard().RemoveObject(key);
        Build({});
        struct ReplayScript
        {
            bool tooSoon = false;
            int replayedAt = -1;
            bool loadingShown = false;
            bool popupGone = false;
            int32_t triesAtFailure = -1;  // the saved files stay from case to case
            int32_t triesAfter = -1;
            int32_t triesAfterClose = -1;
        };
        static ReplayScript script;
        script = {};
        script.tooSoon = c.tooSoon;
        auto catchOnce = OnceInPlay(1, [](GameController& g) { g.CatchPlayer(); });
        gEndEachFrame = [catchOnce](GameController& g, Brenvik::Player& hero) {
            catchOnce(g, hero);
            if (script.replayedAt > 0)
            {
                // The vendor closes the shown interstitial a frame later.
                if (!script.tooSoon && script.triesAfterClose < 0 && gEnd.frame == script.replayedAt + 1)
                {
                    ZOLTWrapper::Instance()->OnInterstitialClosed(System::String::New("interstitial"));
                    script.triesAfterClose = ReadLevelOne().tries;
                }
                return;
            }
            if (g.GetGameState() != EndState::failed || !g.IsPopupVisible())
                return;
            script.replayedAt = gEnd.frame;
            script.triesAtFailure = ReadLevelOne().tries;
            // The connection and the ready mark are set in the frame of the press, not earlier, so
            // that the catch and the failure run as they do without advertising. The connection is
            // off again at the end of the same frame.
            InternetVerifier::connectionStatus = InternetVerifier::ConnectionStatus::ON;
            ZOLTWrapper::isLocationInterstitialReady = true;
            if (script.tooSoon)
                ZOLTWrapper::Instance()->_interstitialGapManager->OnInterstitialShown();
            g.PopUpGoButtonPressed();
            script.loadingShown = GameObject::Find(System::String::New("LoadingMsg(Clone)")).Get() != nullptr;
            script.popupGone = g._currentPopUp.Get() == nullptr;
            script.triesAfter = ReadLevelOne().tries;
            InternetVerifier::connectionStatus = InternetVerifier::ConnectionStatus::OFF;
        };
        Run(700);
        ASSERT_EQ(m_Status, 0) << m_Out;
        ASSERT_GT(script.replayedAt, 0) << m_Out;
        EXPECT_NE(m_Out.find(c.shownLog), std::string::npos) << m_Out;
        EXPECT_TRUE(script.loadingShown);
        EXPECT_TRUE(script.popupGone);
        // The tries are compared with the count at the failure and not with fixed numbers, since
        // the second case starts from the saved record of the first. In both cases the replay adds
        // exactly one; the cases differ in when it is added.
        if (c.tooSoon)
            EXPECT_EQ(script.triesAfter, script.triesAtFailure + 1) << "the one replay, at once";
        else
        {
            EXPECT_EQ(script.triesAfter, script.triesAtFailure) << "the replay waits for the interstitial";
            EXPECT_EQ(script.triesAfterClose, script.triesAtFailure + 1);
        }
        EXPECT_EQ(Count("GameController.ShowInterstitialAndReloadLevel"), 1u);
        // One reload in each case shows that the refused interstitial and the closed one both end
        // in the same single step, with no second reload from the other path.
        EXPECT_EQ(Count("GameController.ReloadLevel"), 1u) << m_Out;
        EXPECT_EQ(Count("GameController.OnReloadLevelInterstitialCompleteEvent"), 1u);
        ASSERT_FALSE(gEnd.scenes.empty());
        EXPECT_EQ(gEnd.scenes.back(), "Kit") << "the same level again";
    }
}

TEST_F(LevelEndPlayerLoop, WithoutAProgressFrontEachGradingStepLogsItsErrorAndTheFailedLevelIsStillSaved)
{
    // Without the bar's frame nothing can say how many answers were copied. The two-second timer
    // makes time run out, so the level has to be graded all the same.
    Build({.mode = "Normal", .timer = "2", .geek = "", .progressBar = false});
    static SavedLevelOne saved;
    saved = {};
    gEndEachFrame = [](GameController& g, Brenvik::Player&) {
        if (g.GetGameState() == EndState::failed && g.IsPopupVisible() && saved.tries < 0)
            saved = ReadLevelOne();
    };
    Run(700);
    ASSERT_EQ(m_Status, 0) << m_Out;
    EXPECT_GT(FrameShowing(Posture::timesup), 0) << m_Out;
    const int failed = FrameOf(EndState::failed);
    ASSERT_GT(failed, 0) << m_Out;
    // The grade cannot be read, and the level counts as failed. The errors logged on the way do
    // not stop the rest: the popup opens, the failure is counted, and a record with score 0 and
    // one try is saved.
    EXPECT_EQ(PopupAfter(failed), "BustedPopup(Clone)") << "an unreadable grade does not pass";
    EXPECT_EQ(UserDefaults::Standard().GetInteger("TotalNumOfFailuresInLevel0"), 1);
    EXPECT_EQ(saved.highscore, 0);
    EXPECT_EQ(saved.tries, 1);
    EXPECT_NE(m_Out.find("NullReferenceException"), std::string::npos) << m_Out;
}

TEST_F(LevelEndPlayerLoop, AModeWithoutTheTimerIsLeftOutWithAnErrorAndTheLevelStillPlays)
{
    Build({.mode = "Angel", .timer = "100", .geek = "", .progressBar = true, .timerTag = false});
    static bool badge;
    badge = false;
    gEndEachFrame = [](GameController&, Brenvik::Player&) {
        // Once seen, the badge stays noted, so one that appeared for a single frame would still
        // fail the test.
        badge = badge || GameObject::Find(System::String::New("ModeSprite(Clone)")).Get() != nullptr;
    };
    Run(300);
    ASSERT_EQ(m_Status, 0) << m_Out;
    EXPECT_GT(FrameOf(EndState::playing), 0) << m_Out;
    EXPECT_FALSE(badge);
    EXPECT_NE(m_Out.find("NullReferenceException"), std::string::npos) << m_Out;
}

TEST_F(LevelEndPlayerLoop, LoadingALevelBeforeTheLevelListIsAnIndexError)
{
    Build({});
    static bool raised;
    raised = false;
    // Runs in frame 0 before the classroom exists, so there is no level list yet. The exception is
    // caught here, inside the hook, and the run goes on to its end.
    gEndBeforeRoom = [] {
        try
        {
            GameController::LoadLevel(0);
        }
        catch (const ScriptRuntime::ScriptException& e)
        {
            // Compares the exact class, so a different exception, or one derived from this class,
            // does not satisfy the test.
            raised = e.GetException()->GetClass() == ScriptRuntime::ClassOf<System::IndexOutOfRangeException>();
        }
    };
    Run(5);
    ASSERT_EQ(m_Status, 0) << m_Out;
    EXPECT_TRUE(raised);
    // The message that announces a level is not logged either, so the index is found bad before
    // that point.
    EXPECT_EQ(Count("Loading up"), 0u);
}

TEST_F(LevelEndPlayerLoop, AWonLevelReportsTheLastLevelsTheAPlusCountsAndTheModesAchievements)
{
    struct AchievementCase
    {
        const char* mode;
        int32_t index;          // the level played, set as play begins
        int32_t aPlusBefore;    // saved levels 1..n, each with an A+
        std::map<std::string, int> reported;  // identifier: times
    };
    const char* const kPromKing = "named_achieve_0003";
    const char* const kBrightFuture = "named_achieve_0006";
    const char* const kPersuasive = "named_achieve_0012";
    const char* const kMadDash = "named_achieve_0013";
    // The four cases separate three conditions. Index 99 is the last level and reports its own
    // achievement. Ten stored A+ levels bring the count to 10 and report the other. The remaining
    // two belong to the mode played, and the chair's needs a stored A+ as well, which is why it is
    // played once with and once without.
    const AchievementCase cases[] = {
        // The last level: its own achievement; no A+ stored for it, so no count.
        {"Normal", 99, 99, {{kPromKing, 1}, {kBrightFuture, 0}}},
        // Ten A+ levels, this one among them: the count passes 10 once; the
        // chair mode's own needs the stored A+.
        {"Chair", 0, 10, {{kPromKing, 0}, {kBrightFuture, 1}, {kMadDash, 1}}},
        {"Chair", 0, 0, {{kBrightFuture, 0}, {kMadDash, 0}}},
        {"First", 0, 0, {{kPersuasive, 1}, {kMadDash, 0}}},
    };
    for (const AchievementCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.mode) + " index " + std::to_string(c.index) + " after " +
                     std::to_string(c.aPlusBefore) + " A+");
        gEnd = {};
        for (const std::string& key : UserDefaults::Standard().Keys())
            UserDefaults::Standard().RemoveObject(key);
        EndLevel level{.mode = c.mode, .timer = "100", .geek = ""};
        // The list must be long enough for the level played: index 99 needs 100 names.
        level.levelCount = c.index + 1;
        Build(level);
        GameCenterService& service = GetGameCenterService();
        service.available = true;
        // The service object is shared between the cases, so the reports of the case before are
        // dropped; without this their counts would add up.
        service.reportedProgress.clear();
        static AchievementCase current;
        current = c;
        gEndBeforeRoom = [] {
            ZQUPlayerPrefsWrapperSc::SetValue(System::String::New("currentLevel"), current.index);
            InternetVerifier::connectionStatus = InternetVerifier::ConnectionStatus::ON;
            BrenvikSocialServices::GameCenter::GameCenterManager::Init();
            // Saves levels 1 to n with score 4, the A+ of these cases. With n at 99, level 100
            // itself gets no stored grade, and with n at 0 nothing is saved. It runs before the
            // room is made, so the level starts with these records.
            for (int32_t level = 1; level <= current.aPlusBefore; ++level)
                PersistenceManager::Instance()->SaveLevelScore(level, 4, false);
        };
        auto fill = OnceInPlay(0.5f, [](GameController&) { CopyAnswers(30); });
        gEndEachFrame = [fill](GameController& g, Brenvik::Player& hero) {
            GoThroughOpeningPopups(g);
            fill(g, hero);
            // A win can unlock a dance, whose screen holds back the completed state until somebody
            // continues. Nobody presses here, so the wait is cleared for them.
            if (hero.newDanceActive)
                g.waitingForNewDance = false;  // the new-dance screen's continue
        };
        Run(800);
        InternetVerifier::connectionStatus = InternetVerifier::ConnectionStatus::OFF;
        service.available = false;
        ASSERT_EQ(m_Status, 0) << m_Out;
        ASSERT_GT(FrameOf(EndState::completed), 0) << m_Out;
        EXPECT_EQ(gEnd.currentLevel, c.index);
        // Counts the reports by identifier. Looking up an identifier that was not reported gives
        // 0, which is just what the cases with an expected 0 need. Identifiers that a case does
        // not list are not checked.
        std::map<std::string, int> seen;
        for (const GameCenterAchievementRecord& report : service.reportedProgress)
            ++seen[report.identifier];
        int named = 0;
        for (const auto& [identifier, times] : c.reported)
        {
            EXPECT_EQ(seen[identifier], times) << identifier;
            named += times;
        }
        // Each named report's answer is logged by its callback.
        EXPECT_EQ(Count("ACHIEVEMENT REPORTING YOOOOO IT WENT: True") > 0, named > 0);
    }
}

TEST_F(LevelEndPlayerLoop, ANewDanceHoldsTheCompletedPopupUntilItsScreenIsLeftAndNeverWithoutTheScreen)
{
    struct NewDanceCase
    {
        bool screen;  // the level made the new-dance screen at its start
    };
    for (const NewDanceCase& c : {NewDanceCase{true}, NewDanceCase{false}})
    {
        SCOPED_TRACE(c.screen ? "with the screen" : "without a screen");
        gEnd = {};
        for (const std::string& key : UserDefaults::Standard().Keys())
            UserDefaults::Standard().RemoveObject(key);
        EndLevel level;
        level.levelCount = 10;
        Build(level);
        struct DanceScript
        {
            bool screen = false;
            int wonAt = -1;
            int leftAt = -1;
            bool screenShown = false;
            int32_t maxDance = -1;
            int shownAt = -1;
            std::map<int, float> nameScale;  // the dance name's scale, by frame
            std::map<int, float> shareY;     // the share button's local y, by frame
            bool darkCoversView = false;     // the darkened background over the whole room
            bool lightOverDark = false;
            bool nameOverDark = false;
            std::string name;
        };
        static DanceScript script;
        script = {};
        script.screen = c.screen;
        // Level 10 is made the current one with the nine before it finished. The saved highest
        // dance decides whether the level prepares the screen: 0 means there is a dance to win, 1
        // that it is already unlocked.
        gEndBeforeRoom = [] {
            ZQUPlayerPrefsWrapperSc::SetValue(System::String::New("currentLevel"), 9);  // level 10
            for (int32_t done = 1; done <= 9; ++done)
                PersistenceManager::Instance()->SaveLevelScore(done, 1, false);
            // A dance already unlocked for the tenth level: the level makes no screen.
            PersistenceManager::Instance()->User->set_MaxDance(script.screen ? 0 : 1);
        };
        auto win = OnceInPlay(1, [](GameController&) {
            // The record changes under the level (a sync): this win unlocks a dance.
            PersistenceManager::Instance()->User->set_MaxDance(0);
            script.wonAt = gEnd.frame;
            CopyAnswers(30);
        });
        gEndEachFrame = [win](GameController& g, Brenvik::Player& hero) {
            GoThroughOpeningPopups(g);
            win(g, hero);
            if (Ref<GameObject> screen = GameObject::Find(System::String::New("NewDanceSequence(Clone)")); screen.Get())
            {
                if (!script.screenShown)
                    script.shownAt = gEnd.frame;
                script.screenShown = true;
                Ref<NewDanceSequence> overlay = screen->GetComponent<NewDanceSequence>();
                // Scale and position are kept by frame, so the animation can be checked at chosen
                // times after the run, measured from the frame in which the screen first appeared.
                script.nameScale[gEnd.frame] = overlay->danceName->transform()->localScale().x;
                script.shareY[gEnd.frame] = overlay->ShareButton->transform()->localPosition().y;
                // What the player sees: the room darkened from edge to edge (the
                // camera's 1536 x 2048 view), the light and the name drawn over it.
                Ref<DivivUvozev::Renderer> dark = overlay->backgroundToAlpha->GetComponent<DivivUvozev::SpriteRenderer>();
                const DivivUvozev::Bounds covered = dark->bounds();
                // The three flags are overwritten in each frame in which the screen is found, so
                // the test judges the last such frame.
                script.darkCoversView = covered.min().x <= 0 && covered.min().y <= 0 && covered.max().x >= 1536 &&
                                        covered.max().y >= 2048;
                script.lightOverDark =
                    overlay->lightToAlpha->GetComponent<DivivUvozev::SpriteRenderer>()->sortingOrder() > dark->sortingOrder();
                script.nameOverDark =
                    overlay->danceName->GetComponent<DivivUvozev::Renderer>()->sortingOrder() > dark->sortingOrder();
                script.name = overlay->danceName->text()->ToUTF8();
            }
            script.maxDance = PersistenceManager::Instance()->User->MaxDance();
            // The wait is held for 400 frames counted from the win and released once. The
            // completed state must come after the release and not on its own.
            if (script.screen && script.leftAt < 0 && script.wonAt > 0 && gEnd.frame == script.wonAt + 400)
            {
                script.leftAt = gEnd.frame;
                g.waitingForNewDance = false;  // the screen's continue
            }
        };
        Run(900);
        ASSERT_EQ(m_Status, 0) << m_Out;
        ASSERT_GT(script.wonAt, 0) << m_Out;
        const int completed = FrameOf(EndState::completed);
        ASSERT_GT(completed, script.wonAt) << m_Out;
        EXPECT_EQ(script.screenShown, c.screen);
        EXPECT_EQ(script.maxDance, 1) << "the dance was unlocked";
        if (c.screen)
        {
            // The name grows in from one second to two, the buttons slide up
            // from four seconds to four and three quarters.
            auto at = [](const std::map<int, float>& seen, float seconds) {
                // Takes the value of the first recorded frame that is at least the given time
                // after the screen appeared. The result -1 for a time never reached matches none
                // of the expected values.
                for (const auto& [frame, value] : seen)
                    if (Seconds(script.shownAt, frame) >= seconds)
                        return value;
                return -1.0f;
            };
            EXPECT_EQ(at(script.nameScale, 0.9f), 0.0f);
            // Halfway between one second and two the name has half its size. The share button is
            // treated likewise: at -1300 before its slide begins, somewhere above that at 4.4
            // seconds, and at -600 once the slide is over.
            EXPECT_NEAR(at(script.nameScale, 1.5f), 0.5f, 0.05f);
            EXPECT_EQ(at(script.nameScale, 2.1f), 1.0f);
            EXPECT_EQ(at(script.shareY, 3.9f), -1300.0f);
            EXPECT_GT(at(script.shareY, 4.4f), -1300.0f);
            EXPECT_EQ(at(script.shareY, 4.8f), -600.0f);
            EXPECT_TRUE(script.darkCoversView);
            EXPECT_TRUE(script.lightOverDark);
            EXPECT_TRUE(script.nameOverDark);
            EXPECT_FALSE(script.name.empty());
            ASSERT_GT(script.leftAt, 0);
            // Half a second for the spotlight, half a second more, a fifth for the state.
            EXPECT_NEAR(Seconds(script.leftAt, completed), 1.2f, 0.1f);
        }
        else
            // Two seconds, half a second for the one classmate, no wait, the
            // last half second and the state's fifth.
            EXPECT_NEAR(Seconds(script.wonAt, completed), 3.2f, 0.15f) << "the clearing of the room, no wait";
    }
}

TEST_F(LevelEndPlayerLoop, TheNewDanceButtonsStopOnTheirLocalMarksUnderAMovedParentAndTheRemovalActionHidesTheOverlay)
{
    EndLevel level;
    level.levelCount = 10;
    Build(level);
    struct OverlayScript
    {
        int wonAt = -1;
        int shownAt = -1;
        int leftAt = -1;
        int killedAt = -1;     // the first frame the spotlight's fade shows
        int raisedAt = -1;     // the removal action raised in play
        int unloadedAt = -1;   // the map asked for
        bool sharingBefore = false, sharingAfter = false;
        bool activeAfterRaise = true;
        bool handlerLeftAfterUnload = true;
        std::map<int, std::pair<float, float>> buttonsY;  // share's and continue's local y, by frame
    };
    static OverlayScript script;
    script = {};
    gEndBeforeRoom = [] {
        // Set up like the case with a screen in the test before: the tenth level, nine finished
        // ones and no dance unlocked, so that this win brings the overlay.
        ZQUPlayerPrefsWrapperSc::SetValue(System::String::New("currentLevel"), 9);  // level 10
        for (int32_t done = 1; done <= 9; ++done)
            PersistenceManager::Instance()->SaveLevelScore(done, 1, false);
        PersistenceManager::Instance()->User->set_MaxDance(0);
    };
    auto win = OnceInPlay(1, [](GameController&) {
        script.wonAt = gEnd.frame;
        CopyAnswers(30);
    });
    gEndEachFrame = [win](GameController& g, Brenvik::Player& hero) {
        GoThroughOpeningPopups(g);
        win(g, hero);
        Ref<GameObject> overlay = hero._newDance;
        if (!overlay.Get())
            return;
        Ref<NewDanceSequence> sequence = overlay->GetComponent<NewDanceSequence>();
        // Done once, as the overlay has a parent from then on. With false as the second argument
        // it keeps its local position, so on screen it moves up by 250. A slide that aimed at
        // world heights would now miss its local marks by that amount: a button sent to world
        // height -600 would end at local -850.
        if (!overlay->transform()->parent().Get())
        {
            // The overlay hung under a parent that stands 250 up.
            Ref<GameObject> holder = GameObject::New(System::String::New("OverlayHolder"));
            holder->transform()->set_position({0, 250, 0});
            overlay->transform()->SetParent(holder->transform(), false);
        }
        if (!overlay->activeSelf())
            return;
        if (script.shownAt < 0)
            script.shownAt = gEnd.frame;
        script.buttonsY[gEnd.frame] = {sequence->ShareButton->transform()->localPosition().y,
                                       sequence->ContinueButton->transform()->localPosition().y};
        // The fade is recognised when the background's alpha is below a half. That frame already
        // shows the change, so the frame before it is taken as the start from which the slide back
        // is timed.
        if (script.killedAt < 0 && script.leftAt > 0 &&
            sequence->backgroundToAlpha->GetComponent<DivivUvozev::SpriteRenderer>()->color().a < 0.5f)
            script.killedAt = gEnd.frame - 1;
        if (script.leftAt < 0 && Seconds(script.shownAt, gEnd.frame) >= 5.0f)
        {
            script.leftAt = gEnd.frame;
            g.waitingForNewDance = false;  // the screen's continue
        }
        // Waits a full second after the fade began, which leaves room for the buttons' return at
        // 0.75 seconds to be recorded before the overlay is hidden.
        if (script.raisedAt < 0 && script.killedAt > 0 && Seconds(script.killedAt, gEnd.frame) >= 1.0f)
        {
            script.raisedAt = gEnd.frame;
            // The sharing mark is read on both sides of the call. It is on while the overlay is in
            // use, and hiding the overlay this way must leave it as it was.
            script.sharingBefore = g.sharingInProgress;
            EventManager::removeNewDanceSequence.Invoke();
            script.activeAfterRaise = overlay->activeSelf();
            script.sharingAfter = g.sharingInProgress;
        }
    };
    // Once hidden, the overlay leaves with its scene; the action raised then
    // must find none of its handlers.
    PlayFrames(1300, {}, [](int shownFrames) {
        WatchLevelEnd(shownFrames);
        if (script.raisedAt < 0 || shownFrames <= script.raisedAt)
            return;
        // Two steps after the overlay was hidden: first the map is loaded, which takes the overlay
        // away with its scene, and five frames later the action is examined. It must have no
        // handler left, and raising it once more must do nothing, or a handler would act on an
        // object that is gone.
        if (script.unloadedAt < 0)
        {
            script.unloadedAt = shownFrames;
            DivivUvozev::Application::LoadLevel(System::String::New("MapScene"));
        }
        else if (shownFrames == script.unloadedAt + 5)
        {
            script.handlerLeftAfterUnload = EventManager::removeNewDanceSequence.Delegate().Get() != nullptr;
            EventManager::removeNewDanceSequence.Invoke();
        }
    });
    ASSERT_EQ(m_Status, 0) << m_Out;
    ASSERT_GT(script.shownAt, 0) << m_Out;
    ASSERT_GT(script.killedAt, 0) << m_Out;
    // As the lookup in the test before, but the start frame is a parameter, because the slide in
    // is timed from the first showing and the slide out from the fade.
    auto yAt = [](int from, float seconds) {
        for (const auto& [frame, ys] : script.buttonsY)
            if (frame >= from && Seconds(from, frame) >= seconds)
                return ys;
        return std::pair{0.0f, 0.0f};
    };
    EXPECT_EQ(yAt(script.shownAt, 3.9f), std::pair(-1300.0f, -1600.0f)) << "still where the prefab puts them";
    // Both buttons travel 700 up, from -1300 to -600 and from -1600 to -900, and later the same
    // way back. The comparison is exact, so the slide has to land on its marks and not merely near
    // them.
    EXPECT_EQ(yAt(script.shownAt, 4.75f), std::pair(-600.0f, -900.0f));
    EXPECT_EQ(yAt(script.killedAt, 0.75f), std::pair(-1300.0f, -1600.0f));
    ASSERT_GT(script.raisedAt, 0) << m_Out;
    EXPECT_FALSE(script.activeAfterRaise);
    EXPECT_TRUE(script.sharingBefore);
    EXPECT_EQ(script.sharingAfter, script.sharingBefore);
    ASSERT_GT(script.unloadedAt, 0) << m_Out;
    EXPECT_FALSE(script.handlerLeftAfterUnload);
    EXPECT_EQ(Count("Exception"), 0u) << m_Out;
}

TEST_F(LevelEndPlayerLoop, TheBackKeyOnTheFailedPopupLeavesForTheMapAndOverTheOverlayMessageReplays)
{
    struct BackCase
    {
        bool overlay;  // the popup gone under an interstitial, the overlay message left
        const char* scene;
        size_t reloads;
    };
    // The overlay message is visible in both cases. With the popup still up, the back key leaves
    // for the map; once an interstitial has taken the popup away, the same key replays the level.
    for (const BackCase& c : {BackCase{false, "MapScene", 0}, BackCase{true, "Kit", 1}})
    {
        SCOPED_TRACE(c.scene);
        gEnd = {};
        Build({});
        static BackCase current;
        static int pressedAt;
        static bool overlayShown;
        current = c;
        pressedAt = -1;
        overlayShown = false;
        auto catchOnce = OnceInPlay(1, [](GameController& g) { g.CatchPlayer(); });
        gEndEachFrame = [catchOnce](GameController& g, Brenvik::Player& hero) {
            catchOnce(g, hero);
            if (pressedAt > 0 || g.GetGameState() != EndState::failed || !g.IsPopupVisible())
                return;
            pressedAt = gEnd.frame;
            if (current.overlay)
                g.OnInterstitialDisplayed();  // the overlay message stays over the level
            overlayShown = ZQUOverLayMsg::Instance()->IsVisible();
            g.OnBackButtonPressed();
        };
        Run(600);
        ASSERT_EQ(m_Status, 0) << m_Out;
        ASSERT_GT(pressedAt, 0) << m_Out;
        EXPECT_TRUE(overlayShown);
        ASSERT_FALSE(gEnd.scenes.empty());
        EXPECT_EQ(gEnd.scenes.back(), c.scene) << m_Out;
        // A replay loads the scene that is already noted and adds no entry, so the list has one
        // name; the way to the map has two.
        EXPECT_EQ(gEnd.scenes.size(), c.overlay ? 1u : 2u);
        EXPECT_EQ(Count("GameController.ReloadLevel"), c.reloads) << m_Out;
    }
}

// The geek's head at (768, 720) is screen point (384, 664) from the top; it
// starts to blink at frame 421 of this level.
TEST_F(LevelEndPlayerLoop, AFingerOnABlinkingClassmateSendsTheHeroThereAndKeepsItInClass)
{
    // Four blinks of three seconds keep the geek blinking for about twelve seconds, which leaves
    // the hero ample time to reach him before he would leave.
    Build({.mode = "Normal", .timer = "100",
           .geek = "<key>mateBlinkingProbability</key><integer>100</integer><key>mateBlinks</key><integer>4</integer>"
                   "<key>mateBlinkingTime</key><real>3</real>"
                   "<key>startMateBlinkingRange</key><dict><key>min</key><integer>1</integer>"
                   "<key>max</key><integer>2</integer></dict>"});
    struct KeepScript
    {
        int blinkAt = -1;
        int keptAt = -1;
        bool heroLeftSeat = false;
        bool shownWhenKept = false;
        int32_t blinkingAfterKeep = -1;
        bool geekAtEnd = false;
    };
    static KeepScript script;
    script = {};
    gEndEachFrame = [](GameController& g, Brenvik::Player& hero) {
        Ref<GameObject> geekObject = GameObject::FindWithTag(System::String::New("Mate"));
        script.geekAtEnd = geekObject.Get() != nullptr;
        if (!g.IsPlaying() || !geekObject.Get())
            return;
        Ref<Mate> geek = geekObject->GetComponent<Mate>();
        // Notes whether the hero moved at any time after the blinking began, as a sign that the
        // touch sent him off.
        script.heroLeftSeat = script.heroLeftSeat || (script.blinkAt > 0 && hero.IsMoving());
        if (script.blinkAt < 0 && geek->IsBlinking())
            script.blinkAt = gEnd.frame;
        else if (script.blinkAt > 0 && script.keptAt < 0 && !geek->IsBlinking())
        {
            script.keptAt = gEnd.frame;
            script.shownWhenKept = geek->renderer()->enabled();
            // The counter is shared by all classmates. It has to be back at 0 in the frame in
            // which the geek is kept, so that another one may blink later.
            script.blinkingAfterKeep = Mate::_blinkingMateCounter;
        }
    };
    UseTouchView();
    // The recorded touch is tied to frame numbers: it begins at 425, four frames after the geek
    // starts to blink, and holds until 700. The point follows from the view of 1536 by 2048 at two
    // units a point: 768 / 2 is 384 across, and 1024 - 720 / 2 is 664 from the top.
    Run(900, "touch 425 0 began 384 664\ntouch 700 0 ended 384 664\n");
    ASSERT_EQ(m_Status, 0) << m_Out;
    // An assert on the exact frame, because the touch is recorded for it. If a change to the
    // level's opening moves the blinking, this fails first and points to the touch script that has
    // to move too.
    ASSERT_EQ(script.blinkAt, 421) << m_Out;
    EXPECT_TRUE(script.heroLeftSeat);
    ASSERT_GT(script.keptAt, script.blinkAt) << m_Out;
    EXPECT_LT(Seconds(script.blinkAt, script.keptAt), 3.0f) << "kept before its blinks ran out";
    EXPECT_TRUE(script.shownWhenKept);
    EXPECT_EQ(script.blinkingAfterKeep, 0);
    EXPECT_TRUE(script.geekAtEnd) << "it stayed in class";
    EXPECT_EQ(FrameOf(EndState::failed), -1) << m_Out;
}

TEST_F(LevelEndPlayerLoop, TwoClassmatesDueTogetherBlinkOneAtATimeAndNoneWithoutTheChance)
{
    struct ScheduleCase
    {
        int probability;
        int blinkers;  // classmates that blink within the run
    };
    // With a probability of 100 both classmates are due at the same time, yet one at most may
    // blink. With 0 neither does, although the other settings are the same.
    for (const ScheduleCase& c : {ScheduleCase{100, 1}, ScheduleCase{0, 0}})
    {
        SCOPED_TRACE(c.probability);
        gEnd = {};
        EndLevel level{.mode = "Normal", .timer = "100",
                       .geek = "<key>mateBlinkingProbability</key><integer>" + std::to_string(c.probability) +
                               "</integer><key>mateBlinks</key><integer>2</integer>"
                               "<key>mateBlinkingTime</key><real>3</real>"
                               "<key>startMateBlinkingRange</key><dict><key>min</key><integer>1</integer>"
                               "<key>max</key><integer>2</integer></dict>"};
        level.secondGeek = true;
        Build(level);
        // The pointers serve as identities to tell the classmates apart and are not followed, so
        // it does not matter if an object is gone by the end.
        static std::set<const void*> blinkers;
        static size_t mostAtOnce;
        static size_t classmates;
        blinkers.clear();
        mostAtOnce = 0;
        classmates = 0;
        gEndEachFrame = [](GameController& g, Brenvik::Player&) {
            if (!g.IsPlaying())
                return;
            size_t now = 0;
            const auto mates = GameObject::FindGameObjectsWithTag(System::String::New("Mate"));
            classmates = std::max(classmates, static_cast<size_t>(mates.Length()));
            for (const Ref<GameObject>& mateObject : mates)
                if (mateObject->GetComponent<Mate>()->IsBlinking())
                {
                    ++now;
                    blinkers.insert(mateObject.Get());
                }
            // Keeps the highest number seen blinking in a single frame. The set alone could not
            // show this, since two classmates blinking in turn and two blinking together would
            // fill it alike.
            mostAtOnce = std::max(mostAtOnce, now);
        };
        // Both are due a second into play; the blinking lasts six seconds.
        Run(600);
        ASSERT_EQ(m_Status, 0) << m_Out;
        ASSERT_GT(FrameOf(EndState::playing), 0) << m_Out;
        // Both classmates must really have been in the room, or the limit of one at a time would
        // hold for the wrong reason.
        EXPECT_EQ(classmates, 2u);
        EXPECT_EQ(blinkers.size(), static_cast<size_t>(c.blinkers));
        EXPECT_LE(mostAtOnce, 1u);
    }
}

TEST_F(LevelEndPlayerLoop, GoingToTheBackgroundDuringTheDanceHidesItAndTheResumeBringsItBack)
{
    Build({});
    struct DanceScript
    {
        int dancingAt = -1;
        int pausedAt = -1;
        int resumedAt = -1;
        float heroAlpha = -1;
        float hiddenScale = -1;
        float restoredScale = -1;
        float scaleBefore = -1;
        std::string popup;
    };
    static DanceScript script;
    script = {};
    auto fill = OnceInPlay(1, [](GameController&) { CopyAnswers(30); });
    gEndEachFrame = [fill](GameController& g, Brenvik::Player& hero) {
        fill(g, hero);
        Ref<GameObject> dance = hero.DanceAnimator->gameObject();
        const int frame = gEnd.frame;
        // The steps are spaced by frames: the pause comes 10 frames into the dance, the hidden
        // size is read 5 frames later along with the resume, and the restored size 5 frames after
        // that. The gaps let a change of the dance made in one frame show before it is read.
        if (script.dancingAt < 0 && dance->activeInHierarchy())
        {
            script.dancingAt = frame;
            script.scaleBefore = dance->transform()->localScale().x;
        }
        else if (script.dancingAt > 0 && script.pausedAt < 0 && frame == script.dancingAt + 10)
        {
            script.pausedAt = frame;
            g.OnApplicationPause(true);
            script.popup = g._currentPopUp.Get() ? KitText::Of(g._currentPopUp->name()) : "";
            // The hero's alpha is read in the frame of the pause itself, so he must be hidden
            // within the call, whereas the dance's size is read later.
            script.heroAlpha = hero.GetComponent<DivivUvozev::SpriteRenderer>()->color().a;
        }
        else if (script.pausedAt > 0 && frame == script.pausedAt + 5)
        {
            script.hiddenScale = dance->transform()->localScale().x;
            script.resumedAt = frame;
            g.PopUpResumeButtonPressed();
        }
        else if (script.resumedAt > 0 && frame == script.resumedAt + 5)
            script.restoredScale = dance->transform()->localScale().x;
    };
    Run(700);
    ASSERT_EQ(m_Status, 0) << m_Out;
    ASSERT_GT(script.dancingAt, 0) << m_Out;
    ASSERT_GT(script.resumedAt, 0) << m_Out;
    EXPECT_EQ(script.popup, "PausePopup(Clone)");
    EXPECT_EQ(script.heroAlpha, 0.0f);
    EXPECT_EQ(script.scaleBefore, 100.0f);
    EXPECT_EQ(script.hiddenScale, 0.0f);
    EXPECT_EQ(script.restoredScale, 100.0f) << "back at the size it danced at";
    // The winning sequence must also carry on after the pause and reach the completed state.
    EXPECT_GT(FrameOf(EndState::completed), script.resumedAt) << m_Out;
}

TEST_F(LevelEndPlayerLoop, TheTimePowerUpFreezesTheTimerAndTheFirstOfTwoToEndThawsIt)
{
    struct FreezeCase
    {
        float second;        // a second power-up that long, half a second after the first; 0: none
        float frozenFor;     // seconds of play the timer stands still
    };
    // In the second case the power-ups overlap. The first runs from 1.0 to 2.0 seconds of play,
    // the second would run from 1.5 to 4.5. The timer starts again at 2.0, so it stands still for
    // one second in both cases and not for three and a half.
    for (const FreezeCase& c : {FreezeCase{0, 1.0f}, FreezeCase{3.0f, 1.0f}})
    {
        SCOPED_TRACE(c.second);
        gEnd = {};
        Build({});
        static FreezeCase current;
        static std::map<int, float> left;
        current = c;
        left.clear();
        auto first = OnceInPlay(1, [](GameController& g) { g.ActivateTimePowerUp(1.0f); });
        auto second = OnceInPlay(1.5f, [](GameController& g) {
            if (current.second > 0)
                g.ActivateTimePowerUp(current.second);
        });
        gEndEachFrame = [first, second](GameController& g, Brenvik::Player& hero) {
            first(g, hero);
            second(g, hero);
            if (g.IsPlaying())
                left[gEnd.frame] = g._levelTimer->_seconds;
        };
        Run(700);
        ASSERT_EQ(m_Status, 0) << m_Out;
        // Guards the loop below as well, which steps past the first entry and so needs a map that
        // is not empty.
        ASSERT_GT(left.size(), 300u) << m_Out;
        // Frames in which the timer did not move.
        float still = 0;
        // Goes through neighbouring frames of play and adds up the game time of the pairs whose
        // timer reading is exactly equal. A running timer changes with each frame, so what is left
        // is the time it was frozen.
        for (auto at = left.begin(), next = std::next(at); next != left.end(); at = next, ++next)
            if (next->second == at->second)
                still += Seconds(at->first, next->first);
        EXPECT_NEAR(still, c.frozenFor, 0.05f);
    }
}

TEST_F(LevelEndPlayerLoop, OnlineContinueOpensFromTheThirdFinishedLevel)
{
    Build({});
    static std::vector<std::pair<int32_t, bool>> answers;  // map level, may continue
    answers.clear();
    // The map's services over the saved levels, as the map registers them.
    static BrenvikRuvov::Map::PersistenceMapServices services;
    // The map keeps the pointer for the whole run, hence the static services object. The pointer
    // is taken back after the run so that later tests do not find these services on the map.
    gEndBeforeRoom = [] { BrenvikRuvov::Map::Map::Instance()->set_PlayerService(&services); };
    auto catchOnce = OnceInPlay(1, [](GameController& g) { g.CatchPlayer(); });
    gEndEachFrame = [catchOnce](GameController& g, Brenvik::Player& hero) {
        catchOnce(g, hero);
        if (!answers.empty() || g.GetGameState() != EndState::failed || !g.IsPopupVisible())
            return;
        InternetVerifier::connectionStatus = InternetVerifier::ConnectionStatus::ON;
        // The four rounds take place in one frame on the failed popup, with the connection on, so
        // a refusal cannot come from being offline. The first round saves nothing, as saved levels
        // count from 1; each later one finishes one more level and asks again.
        for (int32_t finished = 0; finished <= 3; ++finished)
        {
            if (finished > 0)
                PersistenceManager::Instance()->SaveLevelScore(finished, 1, false);
            answers.emplace_back(BrenvikRuvov::Map::MapUtils::GetCurrLevel(), g.CanUseContinue());
        }
        InternetVerifier::connectionStatus = InternetVerifier::ConnectionStatus::OFF;
    };
    Run(700);
    BrenvikRuvov::Map::Map::Instance()->set_PlayerService(nullptr);
    ASSERT_EQ(m_Status, 0) << m_Out;
    // The map level stays at 1 when level 1 is finished, becomes 2 with the second and 3 with the
    // third, and only that last step opens the continue.
    const std::vector<std::pair<int32_t, bool>> expected = {{1, false}, {1, false}, {2, false}, {3, true}};
    EXPECT_EQ(answers, expected);
}
} // namespace
