// The level controller as a player meets it: the player's own loop on a
// small bundle whose scene holds a classroom (controller, hero, teacher,
// classmate, timer, score, background, pause button) and whose streaming
// assets are the game's packaged level data. At the first frame the level
// data is read through the SDK's level-data service and handed to the
// controller, as the scene builder does; later frames stand in for the
// classroom's reports (a catch, a win) and read the scene's state.
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/PlayerRun.h"
#include "Game/Classroom/Testing/ClassroomPlayerLoopTest.h"
#include "Game/Classroom/Testing/ClassroomRoomContent.h"
#include "Game/Kit/Testing/CapturedPlayerRun.h"
#include "Game/Classroom/GameController.h"
#include "Game/Classroom/LevelTimer.h"
#include "Game/Screens/CountdownPopup.h"
#include "Game/Kit/KitText.h"
#include "Game/Kit/Testing/KitBundles.h"
#include "Game/Kit/Testing/KitResources.h"
#include "Game/Kit/ZQUPlayerPrefsWrapperSc.h"
#include "Game/Services/Testing/ServicesPlayerTest.h"
#include "Game/Services/ZOLTWrapper.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/Application/PlayerPrefs.h"
#include "Platform/Application/UserDefaults.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Resources.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/Transform.h"
#include "Sdk/Scripts/Testing/SdkPlayerTest.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"
#include "ScriptAPI/Core/EngineImage.h"

namespace
{
using Strings = std::vector<std::string>;
using ClassroomState = GameController::GameStateEnum;
using LevelDataDictionary = Brenvik::Plugins::ZOLT::PropertyListDictionary;

// The classroom, put into the scene once the level data is at hand.
const char* kClassroomPrefab = R"({"objects": [
  {"class": "GameObject", "name": "Classroom", "components": [{"class": "Transform"}], "children": [
    {"class": "GameObject", "name": "GameController", "tag": "GameController", "components": [
      {"class": "Transform"}, {"class": "MonoBehaviour", "script": "GameController"}]},
    {"class": "GameObject", "name": "UIPauseButton", "components": [{"class": "Transform"}]},
    {"class": "GameObject", "name": "Background", "tag": "Background", "components": [
      {"class": "Transform"}, {"class": "AudioSource"}]},
    {"class": "GameObject", "name": "Jory", "tag": "Player", "components": [
      {"class": "Transform"}, {"class": "MonoBehaviour", "script": "Brenvik.Player"}]},
    {"class": "GameObject", "name": "Teacher", "tag": "Teacher", "components": [
      {"class": "Transform"}, {"class": "MonoBehaviour", "script": "Teacher"}]},
    {"class": "GameObject", "name": "Mate1", "tag": "Mate", "components": [
      {"class": "Transform"}, {"class": "MonoBehaviour", "script": "Mate"}]},
    {"class": "GameObject", "name": "Score", "tag": "Score", "components": [
      {"class": "Transform"}, {"class": "AudioSource"}, {"class": "MonoBehaviour", "script": "ScoreSc"}]},
    {"class": "GameObject", "name": "LevelText", "tag": "LevelText", "components": [
      {"class": "Transform"}, {"class": "TextMesh"}]},
    {"class": "GameObject", "name": "Timer", "tag": "timer", "components": [
      {"class": "Transform"}, {"class": "MonoBehaviour", "script": "OnBonusState"}],
     "children": [
      {"class": "GameObject", "name": "TimerText", "tag": "LevelTimerTxt", "components": [
        {"class": "Transform"}, {"class": "TextMesh"}, {"class": "AudioSource"},
        {"class": "MonoBehaviour", "script": "LevelTimer"}]}]}]}
]})";

// SetUp writes these names into the bundle's tag list. They cover what the prefab's objects carry
// besides "GameController" and "Player", and add "SceneBuilder", "ProgBarFront" and "PlayerTable",
// which no object of the prefab carries.
const Strings kClassroomTags = {"SceneBuilder", "LevelText", "LevelTimerTxt", "Score", "Background",
                                "ProgBarFront",   "Mate",      "Teacher",       "timer", "PlayerTable"};

// What a run saw, frame by frame.
struct Observed
{
    // Sampled once a frame after the frame's action, so a change an action makes at once carries
    // that action's frame. A state entered and left between two samples leaves no entry.
    std::vector<std::pair<int, ClassroomState>> states;  // each change of state, with its frame
    std::vector<std::pair<int, int>> levelStarts;  // frame, level
    std::vector<std::pair<int, std::pair<int, int>>> levelEnds;  // frame, (level, seconds)
    std::map<int, std::string> timerTexts;  // frame -> the timer's text
    std::map<int, bool> warnings;  // frame -> the ten-second warning started
    std::string failedScreenText;
    bool timerShown = true;
    int popupFrame = -1;  // the first frame a popup showed
    std::map<int, float> times;  // frame -> the game time
    int currentLevel = -1;  // the game's current level at the last frame; the stop resets it
    int frame = 0;
};
// Global because the watcher and the probe run inside the player and have no fixture to write to.
// SetUp empties it; a test that plays more than once must empty it itself.
Observed gSeen;
// Keyed by shown frame. An action runs once at its frame, and only if a controller is found then.
std::map<int, std::function<void(GameController&)>> gActions;
std::function<void(GameController&)> gEachFrame;  // after the frame's action, when set
// Below zero means keep the level data's limit. Zero cannot serve as that mark, since it is a real
// setting: a level without a limit.
float gLevelTimerOverride = -1;
// Below zero means write no preference, as 0 is a valid level index.
int gStoredLevel = -1;

// Hears the controller's two events.
class LevelEventsProbe : public System::Object
{
public:
    // The frame noted is the last one the watcher entered. An event raised while the player works
    // towards frame 200, before the watcher is called for it, is therefore noted under 199.
    void Started(int32_t level) { gSeen.levelStarts.push_back({gSeen.frame, level}); }
    void Ended(int32_t level, int32_t seconds) { gSeen.levelEnds.push_back({gSeen.frame, {level, seconds}}); }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<LevelEventsProbe>& b)
    {
        b.Name("ClassroomTests", "LevelEventsProbe")
            .Method<&LevelEventsProbe::Started>("Started")
            .Method<&LevelEventsProbe::Ended>("Ended");
    }
};

// Run with each engine start, beside the engine's image: a player run's
// runtime is made anew, and the classes must be in it.
void RegisterProbeClasses(ScriptRuntime::Image&)
{
    // The image's name has to equal the one SetUp adds beside "Game.dll" in Managers.json.
    ScriptRuntime::Image& image = ScriptRuntime::CreateImage("GameClassroomTests.dll");
    ScriptRuntime::RegisterClass<LevelEventsProbe>(image);
}

// Goes down one level of the nested data. Calls are nested to follow a path, as with "Defaults"
// and then "Global" below.
Ref<LevelDataDictionary> LevelDataSection(const Ref<LevelDataDictionary>& from, const char* key)
{
    Ref<System::Object> value;
    from->TryGetValue(System::String::New(key), value);
    return DivivUvozev::As<LevelDataDictionary>(value);
}

// The scene builder's part: the level list, then the default and the level's layer.
void FeedLevelData(GameController& controller)
{
    // Written before the level list is handed over and the current level's name is asked for, so
    // both steps run with the case's stored level in place.
    if (gStoredLevel >= 0)
        ZQUPlayerPrefsWrapperSc::SetValue(System::String::New("currentLevel"), gStoredLevel);
    Ref<LevelDataDictionary> levelData = ZOLTWrapper::GetGLDInfo();
    Ref<System::Object> names;
    levelData->TryGetValue(System::String::New("levelNames"), names);
    GameController::SetLevelManagement(DivivUvozev::As<System::Collections::Generic::List<Ref<System::Object>>>(names));
    // The default layer must go first: a layer overwrites the keys it has and leaves the others,
    // so the level's own layer has to come second to win.
    controller.UpdateFromXml(LevelDataSection(LevelDataSection(levelData, "Defaults"), "Global"));
    controller.UpdateFromXml(LevelDataSection(levelData, KitText::Of(GameController::GetCurrentLevelName()).c_str()));
    // Set after both layers, because a levelTimer key in either would overwrite it.
    if (gLevelTimerOverride >= 0)
        controller.levelTimer = gLevelTimerOverride;
    // The probe is hooked up while the controller has not yet had its Start, so the first start of
    // play is already heard.
    Ref<LevelEventsProbe> probe = MakeRef<LevelEventsProbe>();
    controller.RegisterLevelStartDelegate(GameController::LevelStartDelegate::New<&LevelEventsProbe::Started>(probe));
    controller.RegisterLevelEndedDelegate(GameController::LevelEndedDelegate::New<&LevelEventsProbe::Ended>(probe));
}

// Called for each shown frame. The order inside matters: the frame number and time come first
// because actions and probes read them, then the popup, then the actions, and last the state and
// timer as the actions left them.
void WatchClassroom(int shownFrames)
{
    gSeen.frame = shownFrames;
    gSeen.times[shownFrames] = DivivUvozev::Time::time();
    gSeen.currentLevel = GameController::GetCurrentLevel();
    if (shownFrames == 0)
    {
        // Awake now, Start at the next frame: the level data goes in between.
        DivivUvozev::Object::Instantiate(DivivUvozev::Resources::Load(System::String::New("Classroom")));
        FeedLevelData(*GameController::GetInstance());
    }
    // Without a controller the frame keeps only its time and level; no state, timer text or
    // warning is recorded for it.
    Ref<GameController> controller = GameController::GetInstance();
    if (!controller.Get())
        return;
    // Noted before the actions run, so an action can already count from the popup's frame in the
    // very frame it appears.
    if (gSeen.popupFrame < 0 && controller->IsPopupVisible())
        gSeen.popupFrame = shownFrames;
    if (auto it = gActions.find(shownFrames); it != gActions.end())
        it->second(*controller);
    if (gEachFrame)
        gEachFrame(*controller);
    // Only a state that differs from the last entry is added, so a long stretch of play is one
    // entry, under the frame it was first seen.
    if (gSeen.states.empty() || gSeen.states.back().second != controller->GetGameState())
        gSeen.states.push_back({shownFrames, controller->GetGameState()});
    // The controller may have no timer yet. Such frames get no entry at all, while a timer whose
    // text object is not bound gets an empty text.
    if (Ref<LevelTimer> timer = controller->_levelTimer; timer.Get())
    {
        gSeen.timerTexts[shownFrames] = timer->_levelTimerTxt.Get() ? KitText::Of(timer->_levelTimerTxt->text()) : "";
        gSeen.warnings[shownFrames] = timer->_playSoundOnce;
        // The script sits on TimerText, so the parent is the Timer object. Its own active flag is
        // what tells a hidden timer from a shown one.
        gSeen.timerShown = timer->transform()->parent()->gameObject()->activeSelf();
    }
    // Overwritten at each frame with a controller, so after the run it holds the last text seen.
    gSeen.failedScreenText = KitText::Of(controller->failedScreenText);
}

std::string ReadClassroomFile(const std::string& path)
{
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

class LevelControllerPlayerLoop : public ClassroomPlayerLoopTest
{
protected:
    void SetUp() override
    {
        // Has to be in place before a player run starts its engine, as the hook is called with the
        // engine's start.
        DivivUvozev::AddEngineImageRegistration(&RegisterProbeClasses);
        ClassroomPlayerLoopTest::SetUp();
        gSeen = {};
        gActions.clear();
        gEachFrame = nullptr;
        gLevelTimerOverride = -1;
        gStoredLevel = -1;
        std::string output;
        // The services bundle's content, which this bundle builds on; its build
        // fails on the classroom's tags, which the content gets next.
        WriteServicesBundle(m_Content.Path(), m_Bundle.Path(), kClassroomServicesScene, output);
        // The classroom's tags, its popups (with the built-in materials they
        // draw with) and the game's own packaged level data.
        std::string managers = ReadClassroomFile(m_Content.Path() + "/ProjectSettings/Managers.json");
        std::string tags;
        // Joins the names as a quoted list: the first gets only an opening quote, the later ones a
        // comma before it, giving "SceneBuilder", "LevelText" and so on.
        for (const std::string& tag : kClassroomTags)
            tags += (tags.empty() ? "\"" : ", \"") + tag + "\"";
        // Both searched texts are exactly ten characters long, quotes included, which is the
        // length replaced. If a text is not found, replace throws std::out_of_range on the
        // position, so a changed settings format stops the set-up here instead of building a
        // bundle without the tags.
        managers.replace(managers.find("\"tags\": []"), 10, "\"tags\": [" + tags + "]");
        managers.replace(managers.find("\"Game.dll\""), 10, "\"Game.dll\", \"GameClassroomTests.dll\"");
        WriteContentFile(m_Content.Path(), "ProjectSettings/Managers.json", managers);
        WriteContentFile(m_Content.Path(), "Resources/Prefabs/OverLayMsg.json", kPlainOverlayPrefab);
        // The file name without its extension is the name the watcher loads at frame 0, so the two
        // must change together.
        WriteContentFile(m_Content.Path(), "Resources/Classroom.json", kClassroomPrefab);
        std::filesystem::copy(RUVOV_CONTENT_DIR "/Resources/Prefabs/popups", m_Content.Path() + "/Resources/Prefabs/popups",
                              std::filesystem::copy_options::recursive);
        std::filesystem::copy(RUVOV_CONTENT_DIR "/BuiltinResources", m_Content.Path() + "/BuiltinResources",
                              std::filesystem::copy_options::recursive);
        // Needs the overwrite option because copy_file reports an error when the target already
        // exists, and the services content may have put its own Info.plist there.
        std::filesystem::copy_file(RUVOV_CONTENT_DIR "/StreamingAssets/Info.plist",
                                   m_Content.Path() + "/StreamingAssets/Info.plist",
                                   std::filesystem::copy_options::overwrite_existing);
        // Comes last: the bundle is built from the content folder as it stands, so a file written
        // later would not be in it.
        BuildBundle();
    }
    void TearDown() override
    {
        ClassroomPlayerLoopTest::TearDown();
        gActions.clear();
        gEachFrame = nullptr;
    }

    void Run(int frames) { PlayFrames(frames, {}, &WatchClassroom); }
    // The run's log lines that start with one of the prefixes, in order.
    Strings Lines(const Strings& prefixes) const
    {
        // Only the beginning of a line is compared. A line that starts with two of the prefixes is
        // listed twice, so the prefixes of one call should not begin alike when the result is
        // counted.
        Strings lines;
        std::istringstream in(m_Out);
        for (std::string line; std::getline(in, line);)
            for (const std::string& prefix : prefixes)
                if (line.rfind(prefix, 0) == 0)
                    lines.push_back(line);
        return lines;
    }
    // Game seconds from one frame to another.
    static float Seconds(int from, int to) { return gSeen.times[to] - gSeen.times[from]; }
    // The first frame at least `seconds` of game time after `from`.
    static int FrameAfter(int from, float seconds)
    {
        // The map is ordered by frame, so the first match is the earliest. When the run ends too
        // soon the answer is -1.
        for (const auto& [frame, time] : gSeen.times)
            if (frame > from && time - gSeen.times[from] >= seconds)
                return frame;
        return -1;
    }
    // The first frame the timer showed the text; -1 when never.
    static int FrameShowing(const std::string& text)
    {
        // Compares the whole text, so looking for "1" passes over "10".
        for (const auto& [frame, shown] : gSeen.timerTexts)
            if (shown == text)
                return frame;
        return -1;
    }
    // The first frame the controller was in the state; -1 when never.
    static int FrameOf(ClassroomState state, int after = -1)
    {
        // Looks at changes of state, so the answer is a frame of entry. `after` is exclusive:
        // passing the second countdown's frame finds the play that follows it and skips the first
        // play.
        for (const auto& [frame, seen] : gSeen.states)
            if (seen == state && frame > after)
                return frame;
        return -1;
    }
};

TEST_F(LevelControllerPlayerLoop, TheStoredLevelChoosesTheFirstPopupAndGoOnTheCountdownStartsPlay)
{
    struct FirstStateCase
    {
        int stored;  // "currentLevel" in the preferences; -1 for none
        const char* popup;  // the first popup the controller opens
        int level;  // the level index play starts with
    };
    const FirstStateCase cases[] = {
        {-1, "CountDownPopup", 0},
        {0, "CountDownPopup", 0},
        {1, "ObjectivePopUp", 1},
        {2, "ObjectivePopUp", 2},
        {100, "CountDownPopup", 0},  // beyond the packaged list: back to the first level
    };
    for (const FirstStateCase& c : cases)
    {
        SCOPED_TRACE("stored level " + std::to_string(c.stored));
        // The cases share one test and one SetUp. Without this, states and level starts of the
        // earlier runs would remain and the checks for exactly one start would fail from the
        // second case on.
        gSeen = {};
        gStoredLevel = c.stored;
        // The objective popup has no go of its own here: the player presses it.
        gActions = {{300, [](GameController& g) {
                         // The same action is set for all cases. Those that open with the
                         // countdown have left it for play by frame 300, so the guard keeps the
                         // press to the objective popup.
                         if (g.GetGameState() == ClassroomState::objectives)
                             g.PopUpGoButtonPressed();
                     }}};
        Run(420);
        ASSERT_EQ(m_Status, 0) << m_Out;
        const Strings created = Lines({"current Popup Created: "});
        ASSERT_FALSE(created.empty()) << m_Out;
        // The log line is compared only up to the popup's name, so whatever follows the name does
        // not matter.
        EXPECT_EQ(created.front().rfind(std::string("current Popup Created: ") + c.popup, 0), 0u) << created.front();
        EXPECT_EQ(created.size(), 1u) << "one popup before play";
        ASSERT_EQ(Lines({"=====change state playing====="}).size(), 1u) << m_Out;
        ASSERT_EQ(gSeen.levelStarts.size(), 1u);
        EXPECT_EQ(gSeen.levelStarts[0].second, c.level);
        EXPECT_EQ(gSeen.currentLevel, c.level);
        EXPECT_GE(FrameOf(ClassroomState::playing), 0);
    }
}

TEST_F(LevelControllerPlayerLoop, TheCountdownRunsFourSecondsBeforePlayBegins)
{
    // No stored level is set, so the run starts at the first level, whose popup is the countdown.
    Run(400);
    ASSERT_EQ(m_Status, 0) << m_Out;
    // One line for each of the three prefixes makes three; a second countdown or a second go would
    // raise the sum.
    EXPECT_EQ(Lines({"Start Counting", "GO BUTTON PRESSED", "=====change state playing====="}).size(), 3u) << m_Out;
    const Strings go = Lines({"GO BUTTON PRESSED "});
    ASSERT_EQ(go.size(), 1u) << m_Out;
    EXPECT_EQ(go[0].rfind("GO BUTTON PRESSED countdown ", 0), 0u) << go[0];
    const int playing = FrameOf(ClassroomState::playing);
    ASSERT_GE(playing, 0) << m_Out;
    ASSERT_GE(gSeen.popupFrame, 0) << m_Out;
    // Four one-second steps, plus the popup and tick waits.
    EXPECT_GE(Seconds(gSeen.popupFrame, playing), 4.0f);
    // The count-in adds up to about 4.1 s: a tenth before the first step, three one-second gaps
    // between the four steps, and a second after the last. The rest of the window is room for
    // frame steps.
    EXPECT_LE(Seconds(gSeen.popupFrame, playing), 4.15f);
    ASSERT_EQ(gSeen.levelStarts.size(), 1u);
    EXPECT_EQ(gSeen.levelStarts[0].second, 0) << "levelStartEvent(0)";
    // The event may come before the watcher's call for the frame that first shows play, and then
    // it is noted one frame earlier.
    EXPECT_GE(gSeen.levelStarts[0].first, playing - 1) << "raised as play begins";
    // The packaged level data's limit for the first level counts down only in play.
    EXPECT_EQ(gSeen.timerTexts[playing - 5], "60");
    // After 1.2 s of play 58.8 s are left, which is shown rounded as 59. Five frames before play
    // the limit still stands at its full 60.
    EXPECT_EQ(gSeen.timerTexts[FrameAfter(playing, 1.2f)], "59");
}

TEST_F(LevelControllerPlayerLoop, ALimitOfTenPointFourShowsTenAndWarnsAtOnceThenRunsOut)
{
    // Rounds to 10, so the timer is inside the warning range from its first shown second.
    gLevelTimerOverride = 10.4f;
    Run(900);
    ASSERT_EQ(m_Status, 0) << m_Out;
    const int playing = FrameOf(ClassroomState::playing);
    ASSERT_GE(playing, 0) << m_Out;
    EXPECT_EQ(gSeen.timerTexts[playing], "10");
    EXPECT_TRUE(gSeen.warnings[playing]) << "the warning starts with the first shown second";
    // 9.9 s of play leave half a second: below that is time up.
    const int shownOne = FrameShowing("1");
    const int timeUp = FrameShowing("0");
    ASSERT_GT(shownOne, playing);
    ASSERT_GT(timeUp, shownOne);
    // 10.4 less 9.9 is 0.5, which still rounds up to 1; the text turns to 0 just below that. The
    // window around 9.9 s allows for frame steps.
    EXPECT_GE(Seconds(playing, timeUp), 9.85f);
    EXPECT_LE(Seconds(playing, timeUp), 10.0f);
    EXPECT_EQ(gSeen.failedScreenText, GameController::TIME_UP);
}

// One run in stages: 12.4 s count down to a shown 10 and are frozen for two seconds, then thawed
// and left to run to 3, where 15 s are added, and then run down through 10 once more.
TEST_F(LevelControllerPlayerLoop, FreezingStopsTheCountAndThePulsesAndAddedSecondsWarnAgain)
{
    gLevelTimerOverride = 12.4f;
    struct Script
    {
        int frozenAt = -1;
        int thawedAt = -1;
        int addedAt = -1;
        std::string shownWhenFrozen;
        std::string shownWhenThawed;
        bool pulsedWhileFrozen = false;
        bool warnedAfterAdding = false;
        std::string shownAfterAdding;
    };
    // Static so that the lambda can reach it without a capture. It outlives the test body, hence
    // the reset on the next line.
    static Script script;
    script = {};
    gEachFrame = [](GameController& g) {
        Ref<LevelTimer> timer = g._levelTimer;
        if (!timer.Get() || !timer->_levelTimerTxt.Get())
            return;  // before the scene's Start
        const std::string shown = KitText::Of(timer->_levelTimerTxt->text());
        const float scale = timer->transform()->parent()->localScale().x;
        const int frame = gSeen.frame;
        // The branches exclude one another, so a frame does at most one stage's work, and the
        // frame noted by one stage opens the next. The check for play keeps the freeze out of the
        // count-in.
        if (script.frozenAt < 0 && g.IsPlaying() && shown == "10")
        {
            timer->ToggleFreeze(true);
            script.frozenAt = frame;
            script.shownWhenFrozen = shown;
        }
        else if (script.frozenAt >= 0 && script.thawedAt < 0)
        {
            // The pulse shows as a larger scale on the Timer object. One enlarged frame is enough
            // to set the flag for good, and the margin of 0.01 passes over float noise.
            script.pulsedWhileFrozen |= scale > 1.01f;
            // Measured in game time, not frames, so the length of the freeze does not hang on the
            // frame rate.
            if (gSeen.times[frame] - gSeen.times[script.frozenAt] >= 2.0f)
            {
                script.shownWhenThawed = shown;
                timer->ToggleFreeze(false);
                script.thawedAt = frame;
            }
        }
        else if (script.thawedAt >= 0 && script.addedAt < 0 && shown == "3")
        {
            timer->AddSeconds(15);
            script.addedAt = frame;
            // Asked of the timer itself, because `shown` was read before the seconds were added
            // and still says 3. The answer expected is 3 + 15 = 18.
            script.shownAfterAdding = std::to_string(timer->GetCurrentSeconds());
        }
        else if (script.addedAt >= 0 && shown == "10")
        {
            script.warnedAfterAdding |= timer->_playSoundOnce;
        }
    };
    Run(1500);
    ASSERT_EQ(m_Status, 0) << m_Out;
    ASSERT_GE(script.thawedAt, 0) << m_Out;
    EXPECT_EQ(script.shownWhenThawed, script.shownWhenFrozen) << "a frozen timer keeps its seconds";
    EXPECT_FALSE(script.pulsedWhileFrozen);
    ASSERT_GE(script.addedAt, 0) << m_Out;
    EXPECT_EQ(script.shownAfterAdding, "18");
    EXPECT_TRUE(script.warnedAfterAdding) << "the warning sounds again at ten";
    EXPECT_EQ(gSeen.failedScreenText, GameController::BUSTED) << "time is not up yet";
}

TEST_F(LevelControllerPlayerLoop, ALevelWithoutALimitHidesTheTimerAndNeverRunsOut)
{
    // Zero passes the override's check for values from 0 up, so it does replace the packaged limit
    // of 60.
    gLevelTimerOverride = 0;
    Run(700);
    ASSERT_EQ(m_Status, 0) << m_Out;
    ASSERT_GE(FrameOf(ClassroomState::playing), 0) << m_Out;
    EXPECT_FALSE(gSeen.timerShown);
    EXPECT_EQ(gSeen.failedScreenText, GameController::BUSTED);
    // The last recorded change is the start of play, so no end of play came in the rest of the
    // run.
    EXPECT_EQ(gSeen.states.back().second, ClassroomState::playing);
}

TEST_F(LevelControllerPlayerLoop, ACatchReachesTheFailedStateThreeSecondsLaterAndCountsOneFailure)
{
    // Has to lie after the count-in, as a catch outside play is ignored; the test checks this
    // below before it relies on the frame.
    const int catchFrame = 300;
    gActions = {{catchFrame, [](GameController& g) { g.CatchPlayer(); }},
                // A second end while play has stopped does nothing.
                {catchFrame + 20, [](GameController& g) {
                     g.CatchPlayer();
                     g.NoMatesLeft();
                 }}};
    Run(520);
    ASSERT_EQ(m_Status, 0) << m_Out;
    ASSERT_LT(FrameOf(ClassroomState::playing), catchFrame) << m_Out;
    // Play stops within the call itself, and the state is sampled after the action, so the change
    // carries the catch's own frame.
    EXPECT_EQ(FrameOf(ClassroomState::notPlaying), catchFrame);
    const int failed = FrameOf(ClassroomState::failed);
    ASSERT_GE(failed, 0) << m_Out;
    EXPECT_GE(Seconds(catchFrame, failed), 3.0f);
    EXPECT_LE(Seconds(catchFrame, failed), 3.1f);
    ASSERT_EQ(gSeen.levelEnds.size(), 1u) << "one end of play";
    EXPECT_EQ(gSeen.levelEnds[0].first, catchFrame);
    EXPECT_EQ(gSeen.levelEnds[0].second.first, 0);
    EXPECT_GT(gSeen.levelEnds[0].second.second, 50) << "the seconds left of 60";
    // The counter is kept under a key ending in the level index. It would read 2 if the second
    // catch, twenty frames later, had counted as well.
    EXPECT_EQ(UserDefaults::Standard().GetInteger("TotalNumOfFailuresInLevel0"), 1);
}

TEST_F(LevelControllerPlayerLoop, AContinueAfterACatchShowsTheBonusThenCountsDownAndPlaysAgain)
{
    const int catchFrame = 300;
    // Static for the lambda's sake, and set anew below since statics keep their values between
    // runs.
    static int continuedAt;
    static int secondsWhenFailed;
    continuedAt = -1;
    secondsWhenFailed = -1;
    gActions = {{catchFrame, [](GameController& g) { g.CatchPlayer(); }}};
    gEachFrame = [](GameController& g) {
        // The change asked for is queued and the controller still reports the failed state in this
        // frame, so the check on `continuedAt` keeps the request to a single one.
        if (continuedAt < 0 && g.GetGameState() == ClassroomState::failed)
        {
            continuedAt = gSeen.frame;
            // Taken before the bonus is asked for, so it holds only what the catch left on the
            // timer.
            secondsWhenFailed = g.GetCurrentSeconds();
            g.ChangeGameState(ClassroomState::bonusTime, true);
        }
    };
    Run(1200);
    ASSERT_EQ(m_Status, 0) << m_Out;
    ASSERT_GE(continuedAt, 0) << m_Out;
    const int bonus = FrameOf(ClassroomState::bonusTime);
    // Searching only after the bonus leaves out the countdown the level opened with; the next line
    // does the same for the first play.
    const int countdown = FrameOf(ClassroomState::countdown, bonus);
    const int playingAgain = FrameOf(ClassroomState::playing, countdown);
    ASSERT_GT(bonus, continuedAt) << m_Out;
    ASSERT_GT(countdown, bonus) << "the bonus's counter queues the countdown";
    ASSERT_GT(playingAgain, countdown) << m_Out;
    EXPECT_EQ(Lines({"Start Counting"}).size(), 2u) << "a second countdown";
    ASSERT_EQ(gSeen.levelStarts.size(), 2u) << "play begins twice";
    EXPECT_EQ(gSeen.levelStarts[1].second, 0);
    // The bonus adds 15 s to what was left; play has counted a little since.
    const int shown = std::stoi(gSeen.timerTexts[playingAgain]);
    EXPECT_EQ(shown, secondsWhenFailed + 15);
}

TEST_F(LevelControllerPlayerLoop, ACompletedQueuedWithoutNoticeWaitsForItsFlagThenComesAfterAFifthOfASecond)
{
    const int winFrame = 300;
    const int flagFrame = 600;
    // The win stops play at once but leaves the completed state queued with its flag unset.
    // Setting the flag by hand 300 frames later shows that the flag, and not the time passed,
    // releases it.
    gActions = {{winFrame, [](GameController& g) { g.WinLevel(); }},
                {flagFrame, [](GameController& g) { g._gameStateChanged = true; }}};
    Run(700);
    ASSERT_EQ(m_Status, 0) << m_Out;
    EXPECT_EQ(FrameOf(ClassroomState::notPlaying), winFrame) << m_Out;
    const int completed = FrameOf(ClassroomState::completed);
    ASSERT_GE(completed, 0) << m_Out;
    EXPECT_GT(completed, flagFrame) << "nothing is taken before the flag";
    EXPECT_GE(Seconds(flagFrame, completed), 0.2f);
    EXPECT_LE(Seconds(flagFrame, completed), 0.3f);
}
} // namespace

namespace
{
// The count-in step shown at each frame ("" when none).
std::map<int, std::string> gCountSteps;

void WatchCountSteps(GameController& g)
{
    // Frames without a count-in popup get no entry, which differs from the empty text recorded
    // while the popup is there with all its steps hidden.
    if (!g._currentPopUp.Get() || !g._currentPopUp->GetComponent<CountdownPopup>().Get())
        return;
    std::string shown;
    Ref<DivivUvozev::Transform> popup = g._currentPopUp->transform();
    // The names of all visible children are joined, so two steps shown together would give a text
    // such as "ReadySet", which matches no expected step.
    for (int32_t i = 0; i < popup->childCount(); ++i)
        if (Ref<DivivUvozev::Renderer> r = popup->GetChild(i)->GetComponent<DivivUvozev::Renderer>(); r.Get() && r->enabled())
            shown += KitText::Of(popup->GetChild(i)->name());
    gCountSteps[gSeen.frame] = shown;
}

// The steps in the order shown, each with the frame it first showed.
std::vector<std::pair<std::string, int>> ShownSteps()
{
    std::vector<std::pair<std::string, int>> steps;
    // Hidden frames are skipped and repeats of the last step merged, so a step visible for sixty
    // frames is listed once, under its first.
    for (const auto& [frame, shown] : gCountSteps)
        if (!shown.empty() && (steps.empty() || steps.back().first != shown))
            steps.push_back({shown, frame});
    return steps;
}
} // namespace

TEST_F(LevelControllerPlayerLoop, TheCountInShowsReadySetGoAndPingASecondApartThenGoesOnce)
{
    // SetUp does not empty this map, so each test that uses it has to.
    gCountSteps.clear();
    gEachFrame = WatchCountSteps;
    Run(400);
    ASSERT_EQ(m_Status, 0) << m_Out;
    const auto steps = ShownSteps();
    ASSERT_EQ(steps.size(), 4u) << m_Out;
    const char* names[] = {"Ready", "Set", "Go", "Ping"};
    for (size_t i = 0; i < steps.size(); ++i)
    {
        EXPECT_EQ(steps[i].first, names[i]);
        if (i > 0)
        {
            // The margin of 0.02 s allows for a step that lands on the nearest frame.
            EXPECT_NEAR(Seconds(steps[i - 1].second, steps[i].second), 1.0f, 0.02f) << names[i];
        }
    }
    EXPECT_NEAR(Seconds(gSeen.popupFrame, steps[0].second), 0.1f, 0.02f) << "the first step after a tenth";
    EXPECT_EQ(Lines({"GO BUTTON PRESSED "}).size(), 1u);
    const int playing = FrameOf(ClassroomState::playing);
    EXPECT_GE(Seconds(steps[3].second, playing), 1.0f) << "go a second after the last step";
}

TEST_F(LevelControllerPlayerLoop, ATapOnTheCountInEndsItAtOnceWithOneGo)
{
    gCountSteps.clear();
    static int tappedAt;
    tappedAt = -1;
    gEachFrame = [](GameController& g) {
        // Records the steps before the tap, so the tapped frame still lists the step that was on
        // screen.
        WatchCountSteps(g);
        // Ninety frames after the popup the second step is showing, so the tap falls in the middle
        // of the count.
        if (tappedAt < 0 && gSeen.popupFrame >= 0 && gSeen.frame == gSeen.popupFrame + 90 && g._currentPopUp.Get())
        {
            tappedAt = gSeen.frame;
            g._currentPopUp->SendMessage(System::String::New("OnMouseDown"));
            // Reads the controller's popup afresh, since the first tap may already have let it go;
            // the second tap is sent only if one is still there.
            Ref<DivivUvozev::GameObject> popup = g._currentPopUp;
            if (popup.Get())  // a second tap in the same frame changes nothing
                popup->SendMessage(System::String::New("OnMouseDown"));
        }
    };
    Run(500);
    ASSERT_EQ(m_Status, 0) << m_Out;
    ASSERT_GE(tappedAt, 0) << m_Out;
    EXPECT_EQ(Lines({"GO BUTTON PRESSED "}).size(), 1u) << "one go, the count's own never comes";
    const int playing = FrameOf(ClassroomState::playing);
    ASSERT_GE(playing, 0) << m_Out;
    EXPECT_LT(Seconds(gSeen.popupFrame, playing), 2.0f) << "play began long before the four seconds";
    // Indexing the map also gives an empty text for a frame without an entry, so this holds both
    // for a popup with its steps hidden and for one already gone.
    EXPECT_EQ(gCountSteps[tappedAt + 1], "") << "every step hidden";
    EXPECT_EQ(ShownSteps().size(), 2u) << "ready and set only";
}
