// A fresh install's first run as a player meets it: the built default bundle
// (build/Bundle) booted at its preloading scene in the player's own loop on a
// 384 x 512 screen, offline, driven by Content/Touches/first-run.txt: the
// loading screen's start, the story skipped, Jory chosen, level 1 won, the
// map, level 1 again from its map button, won again, the map. A frame hook
// only reads what each frame shows: the scene, the level's state, the saved
// records and what the map shows. The whole run with the shipped touches is
// played once for the tests that read it (TheWholeRun).
#include <cstdio>
#include <algorithm>
#include <cmath>
#include <limits>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/PlayerRun.h"
#include "Game/Kit/Testing/CapturedPlayerRun.h"
#include "Game/Classroom/GameController.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Kit/KitText.h"
#include "Game/Kit/ZQUSessionMng.h"
#include "Game/Map/MapExtensions.h"
#include "Game/Map/MapLevelButtonView.h"
#include "Game/Map/MapLevelScoreView.h"
#include "Game/Map/PersistenceMapServices.h"
#include "Game/Screens/CompletedPopUp.h"
#include "Game/Screens/NewUpgradePopup.h"
#include "Game/Screens/Testing/FirstRunDevice.h"
#include "Game/Screens/Testing/FirstRunScope.h"
#include "Game/Screens/Testing/UnrenderedPlayerRun.h"
#include "Game/Screens/UpdateHudText.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/Application/UserDefaults.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Rendering/TextMesh.h"
#include "ScriptAPI/UI/Core/Text.h"
#include "Tools/BundleBuilder/Testing/PlayerFrames.h"

namespace
{
namespace fs = std::filesystem;
using DivivUvozev::GameObject;
using LevelState = GameController::GameStateEnum;

// The touch file's last tap is the second "goButton" at frame 2160; the map
// is shown from about 2162 on.
constexpr int kFirstRunFrames = 2250;

// What one shown frame showed.
struct RunFrame
{
    std::string scene;
    std::optional<LevelState> state;  // the level's, while a level runs
    std::optional<int64_t> characterType;
    int32_t highscore = -1, stars = -1, tries = -1;  // the saved record of level 1
    int32_t coins = -1, excuses = -1;
    int32_t maxOpen = -1;
    std::string completedCoins;  // the completed popup's coin total, while it is shown
    // On the map:
    float markY = 0, item1Y = 0, item2Y = 0;
    std::string button1Look;  // "active", "played" or "locked"
    bool button1APlusBadge = false;
    int starsLit = -1;
    int32_t credits = -1;  // the total of the levels' grade credits, as the map's level service counts it
    std::string hudCoins, hudExcuses, hudCredits;  // the HUD's counters
    std::string newPowerup;  // the new power-up popup's title, "" when none
    bool revisit = false;
};
std::map<int, RunFrame> gRunFrames;

std::string TextOf(const Ref<System::String>& text) { return text.Get() ? text->ToUTF8() : std::string(); }

Ref<GameObject> Named(const std::string& name) { return GameObject::Find(System::String::New(name)); }

void WatchMap(RunFrame& seen)
{
    using namespace BrenvikRuvov::Map;
    Ref<GameObject> mark = Named("MapPlayerMark");
    Ref<GameObject> item1 = Named("LevelItem1");
    Ref<GameObject> item2 = Named("LevelItem2");
    if (mark.Get() && item1.Get() && item2.Get())
    {
        seen.markY = mark->transform()->position().y;
        seen.item1Y = item1->transform()->position().y;
        seen.item2Y = item2->transform()->position().y;
        Ref<MapLevelButtonView> view = item1->GetComponentInChildren<MapLevelButtonView>();
        Ref<DivivUvozev::Sprite> shown = view.Get() ? view->GetComponent<DivivUvozev::SpriteRenderer>()->sprite() : nullptr;
        seen.button1Look = !view.Get()                        ? ""
                           : shown == view->activeSprite      ? "active"
                           : shown == view->noneActiveSprite ? "played"
                                                              : "locked";
        Ref<MapLevelScoreView> badge = item1->GetComponentInChildren<MapLevelScoreView>();
        if (badge.Get() && badge->scoreSprite.Length() >= 4)
        {
            Ref<DivivUvozev::SpriteRenderer> drawn = badge->GetComponent<DivivUvozev::SpriteRenderer>();
            seen.button1APlusBadge = drawn.Get() && drawn->enabled() && drawn->sprite() == badge->scoreSprite[3];
        }
        seen.starsLit = 0;
        for (int star = 0; star < 3; ++star)
            if (Ref<GameObject> s = Named("LevelItem1/Button/Stars/Star" + std::to_string(star)); s.Get())
                if (Ref<DivivUvozev::Renderer> r = s->GetComponent<DivivUvozev::Renderer>(); r.Get() && r->enabled())
                    ++seen.starsLit;
    }
    PersistenceMapServices levels;
    seen.credits = MapExtensions::GetTotalCredits(static_cast<ILevelService*>(&levels));
    if (Ref<UpdateHudText> hud = DivivUvozev::Object::FindObjectOfType<UpdateHudText>(); hud.Get())
    {
        auto shown = [](const Ref<DivivUvozev::UI::Text>& text) { return text ? TextOf(text->text()) : "no text"; };
        seen.hudCoins = shown(hud->CoinsText);
        seen.hudExcuses = shown(hud->ExcusesText);
        seen.hudCredits = shown(hud->CreditsText);
    }
    if (Ref<NewUpgradePopup> popup = DivivUvozev::Object::FindObjectOfType<NewUpgradePopup>();
        popup.Get() && popup->upgradeText.Get())
        seen.newPowerup = TextOf(popup->upgradeText->text());
    seen.revisit = ZQUSessionMng::Instance()->WasLastLevelRevisit();
}

void WatchFirstRun(int shownFrames)
{
    RunFrame seen;
    seen.scene = TextOf(DivivUvozev::Application::loadedLevelName());
    seen.characterType = UserDefaults::Standard().GetInteger("PlayerModel.characterType");
    if (Ref<GameController> controller = GameController::GetInstance(); controller.Get())
    {
        seen.state = controller->GetGameState();
        if (controller->_currentPopUp.Get())
            if (Ref<CompletedPopUp> completed = controller->_currentPopUp->GetComponent<CompletedPopUp>();
                completed.Get() && completed->totalCoinsText.Get())
                seen.completedCoins = TextOf(completed->totalCoinsText->text());
    }
    if (Ref<PersistenceManager> saved = PersistenceManager::Instance(); saved.Get() && saved->Initialized())
    {
        if (saved->Levels.Get() && saved->Levels->Count() > 0)
        {
            seen.highscore = (*saved->Levels)[0]->Highscore();
            seen.stars = (*saved->Levels)[0]->Stars();
            seen.tries = (*saved->Levels)[0]->Tries();
        }
        if (saved->User.Get())
        {
            seen.coins = saved->User->Coins();
            seen.excuses = saved->User->Excuses();
        }
        seen.maxOpen = saved->MaxOpenNoneFinishedLevel();
    }
    if (seen.scene == "MapScene")
        WatchMap(seen);
    gRunFrames[shownFrames] = seen;
}

// The shipped touch file's whole run, as the tests that read it share it.
struct WholeRun
{
    int status = -1;
    std::string out;
    std::map<int, RunFrame> frames;
    // By frame and level: the level number's centre on screen (y upwards),
    // on both map visits.
    std::map<int, std::map<int, DivivUvozev::Vector3>> numberPlaces;
    // The frames shown on the two map visits, as captured.
    std::map<int, PlayerFrame> shown;
};

class FirstRunPlayerLoop : public testing::Test
{
protected:
    void SetUp() override { gRunFrames.clear(); }
    void TearDown() override
    {
        // A run's stop finds no script object still held: every scene left was let go of.
        EXPECT_EQ(HeldAtStopWarning(m_Out), "");
    }
    void Run(int frames, const std::string& touches)
    {
        m_Status = RunPlayerEngineCapturingConsole(m_BundlePath, frames, touches, m_Out, &WatchFirstRun);
    }
    // The whole run with the shipped touches, played in a home of its own the
    // first time a test asks for it; its frames are then this test's, as is
    // its console.
    const WholeRun& TheWholeRun()
    {
        static const WholeRun run = PlayTheWholeRun();
        gRunFrames = run.frames;
        m_Out = run.out;
        m_Status = run.status;
        return run;
    }
    // The scenes shown, each once in turn.
    static std::vector<std::string> ScenesInTurn()
    {
        std::vector<std::string> scenes;
        for (const auto& [frame, seen] : gRunFrames)
            if (scenes.empty() || scenes.back() != seen.scene)
                scenes.push_back(seen.scene);
        return scenes;
    }
    // The level's states in turn, between two frames.
    static std::vector<std::string> StatesInTurn(int from, int to)
    {
        std::vector<std::string> states;
        for (auto it = gRunFrames.lower_bound(from); it != gRunFrames.end() && it->first < to; ++it)
        {
            const char* name = it->second.state ? GameController::GameStateName(*it->second.state) : nullptr;
            if (name && (states.empty() || states.back() != name))
                states.push_back(name);
        }
        return states;
    }
    // The first frame from `from` on showing the scene, or -1.
    static int FirstFrameOf(const std::string& scene, int from = 0)
    {
        for (auto it = gRunFrames.lower_bound(from); it != gRunFrames.end(); ++it)
            if (it->second.scene == scene)
                return it->first;
        return -1;
    }
    static std::string ShippedTouches()
    {
        std::stringstream text;
        text << std::ifstream(RUVOV_CONTENT_DIR "/Touches/first-run.txt").rdbuf();
        return text.str();
    }
    // Forgets what a run left: preferences, save files and caches.
    void FreshInstall()
    {
        ForgetPreviousRuns(m_Home.Path());
        gRunFrames.clear();
    }
    // The shipped touch lines without those in `dropped`, with `added`, in
    // frame order (a file's frames never go backwards).
    static std::string EditedTouches(const std::vector<std::string>& dropped, const std::vector<std::string>& added)
    {
        std::vector<std::pair<int, std::string>> lines;
        std::istringstream shipped(ShippedTouches());
        for (std::string line; std::getline(shipped, line);)
            if (line.rfind("touch ", 0) == 0 && std::find(dropped.begin(), dropped.end(), line) == dropped.end())
                lines.emplace_back(std::stoi(line.substr(6)), line);
        for (const std::string& line : added)
            lines.emplace_back(std::stoi(line.substr(6)), line);
        std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::string text;
        for (const auto& [frame, line] : lines)
            text += line + "\n";
        return text;
    }
    // Plays the touches given as text.
    void RunTouches(int frames, const std::string& touches)
    {
        const std::string path = m_Home.Path() + "/touches.txt";
        std::ofstream(path) << touches;
        Run(frames, path);
    }
    // "scene@frame" for each scene shown before the frame given, in turn.
    static std::vector<std::string> SceneEntries(int before = std::numeric_limits<int>::max())
    {
        std::vector<std::string> entries;
        std::string last;
        for (const auto& [frame, seen] : gRunFrames)
            if (frame < before && seen.scene != last)
            {
                entries.push_back(seen.scene + "@" + std::to_string(frame));
                last = seen.scene;
            }
        return entries;
    }
    size_t Count(const std::string& text) const { return CountOccurrences(m_Out, text); }

    TempFolder m_Home;
    TempFolder m_Bundles;
    FirstRunScope m_Install{m_Home.Path(), RUVOV_DEFAULT_BUNDLE, m_Bundles.Path() + "/bundle"};
    const std::string m_BundlePath = m_Install.BundlePath();
    std::string m_Out;
    int m_Status = -1;

private:
    static WholeRun PlayTheWholeRun();
};

TEST_F(FirstRunPlayerLoop, FromBootTheHeroIsChosenLevelOneIsWonTwiceAndTheMapShowsItsGradeAndCredits)
{
    TheWholeRun();
    ASSERT_EQ(m_Status, 0) << m_Out;
    ASSERT_EQ(static_cast<int>(gRunFrames.size()), kFirstRunFrames);
    EXPECT_EQ(ScenesInTurn(),
              (std::vector<std::string>{"PreLoading", "FirstLoadingScene", "SlidesIntro", "CharacterSelect",
                                        "TeacherReadingClass", "MapScene", "TeacherReadingClass", "MapScene"}))
        << m_Out;
    EXPECT_EQ(gRunFrames.rbegin()->second.characterType, std::optional<int64_t>(0)) << "Jory";
    EXPECT_EQ(Count("Loading up  level1"), 2u);
    EXPECT_EQ(Count("An exception escaped"), 0u) << m_Out;

    const int level = FirstFrameOf("TeacherReadingClass");
    const int map = FirstFrameOf("MapScene", level);
    const int replay = FirstFrameOf("TeacherReadingClass", map);
    const int mapAgain = FirstFrameOf("MapScene", replay);
    ASSERT_GT(level, 0);
    ASSERT_GT(map, level);
    ASSERT_GT(replay, map);
    ASSERT_GT(mapAgain, replay) << m_Out;
    const std::vector<std::string> won{"countdown", "playing", "notPlaying", "completed"};
    EXPECT_EQ(StatesInTurn(level, map), won);
    EXPECT_EQ(StatesInTurn(replay, mapAgain), won);

    // Before the first level nothing is saved for it; after it, an A+ record
    // without stars, level 2 open, and the coins raised to the total the
    // completed popup counted up to.
    const RunFrame& beforeLevel = gRunFrames[level];
    EXPECT_EQ(beforeLevel.highscore, 0) << "open and not played";
    std::string shownCoins;
    for (auto it = gRunFrames.lower_bound(level); it != gRunFrames.end() && it->first < map; ++it)
        if (!it->second.completedCoins.empty())
            shownCoins = it->second.completedCoins;
    int bonus = -1;
    ASSERT_EQ(std::sscanf(shownCoins.c_str(), "+ %d coins", &bonus), 1) << "the completed popup's bonus: " << shownCoins;
    const RunFrame& onMap = gRunFrames[replay - 2];  // the map's last frame before the replay
    EXPECT_EQ(onMap.scene, "MapScene");
    EXPECT_EQ(onMap.highscore, 4);
    EXPECT_EQ(onMap.stars, 0);
    EXPECT_EQ(onMap.tries, 1);
    EXPECT_EQ(onMap.maxOpen, 2);
    EXPECT_GT(bonus, 0);
    EXPECT_EQ(onMap.coins, beforeLevel.coins + bonus);

    // The map: the mark on level 2; button 1 played with its A+ badge, no
    // star lit; 35 credits, on the HUD too, beside the saved coins and
    // excuses; the candy's popup on arrival.
    EXPECT_NEAR(onMap.markY, onMap.item2Y, 1e-3);
    EXPECT_EQ(onMap.button1Look, "played");
    EXPECT_TRUE(onMap.button1APlusBadge);
    EXPECT_EQ(onMap.starsLit, 0);
    EXPECT_EQ(onMap.credits, 35);
    EXPECT_EQ(onMap.hudCredits, "35");
    EXPECT_EQ(onMap.hudCoins, std::to_string(onMap.coins));
    EXPECT_EQ(onMap.hudExcuses, std::to_string(onMap.excuses));
    std::string newPowerup;
    for (auto it = gRunFrames.lower_bound(map); it != gRunFrames.end() && it->first < replay; ++it)
        if (newPowerup.empty())
            newPowerup = it->second.newPowerup;
    EXPECT_EQ(newPowerup, "Sweet Talker");
    EXPECT_TRUE(onMap.newPowerup.empty()) << "closed by its button";

    // The replay is a revisit: the mark stays on level 2, no popup, the
    // grade kept and one more try.
    for (auto it = gRunFrames.lower_bound(mapAgain); it != gRunFrames.end(); ++it)
    {
        EXPECT_NEAR(it->second.markY, it->second.item2Y, 1e-3) << "frame " << it->first;
        EXPECT_TRUE(it->second.newPowerup.empty()) << "frame " << it->first;
    }
    const RunFrame& end = gRunFrames.rbegin()->second;
    EXPECT_TRUE(end.revisit);
    EXPECT_EQ(end.highscore, 4);
    EXPECT_EQ(end.tries, 2);
    EXPECT_EQ(end.stars, 0);
    EXPECT_EQ(end.credits, 35);
    EXPECT_EQ(end.hudCredits, "35") << "the replay's grade is no new credit";
    EXPECT_EQ(end.hudCoins, std::to_string(end.coins));
    EXPECT_EQ(end.hudExcuses, std::to_string(end.excuses));
    EXPECT_EQ(end.button1Look, "played");
}
} // namespace

namespace
{
// Frames to the first map visit with the new power-up popup closed.
constexpr int kToFirstMapFrames = 1140;

TEST_F(FirstRunPlayerLoop, TapsDuringLoadingOrBesideTheButtonsAndTouchesPastTheLastFrameChangeNothing)
{
    // The shipped touches' run as far as the first map visit.
    TheWholeRun();
    ASSERT_EQ(m_Status, 0) << m_Out;
    const std::vector<std::string> clean = SceneEntries(kToFirstMapFrames);
    ASSERT_EQ(clean.back().rfind("MapScene@", 0), 0u) << testing::PrintToString(clean);

    // Taps in the preloading scene, on the loading screen before its controls
    // show, beside the buttons of the story and the select, on the room's
    // floor during the count-in and on the map's grass; and a tap after the
    // run's last frame.
    std::vector<std::string> taps;
    for (const auto& [frame, x, y] : std::vector<std::tuple<int, int, int>>{
             {2, 192, 256}, {8, 192, 307}, {70, 20, 20}, {95, 192, 470}, {150, 30, 480}, {1110, 40, 300}, {5000, 192, 307}})
    {
        const std::string at = " " + std::to_string(x) + " " + std::to_string(y);
        taps.push_back("touch " + std::to_string(frame) + " 1 began" + at);
        taps.push_back("touch " + std::to_string(frame + 1) + " 1 ended" + at);
    }
    const std::string noisy = EditedTouches({}, taps);
    FreshInstall();
    RunTouches(kToFirstMapFrames, noisy);
    ASSERT_EQ(m_Status, 0) << m_Out;
    EXPECT_EQ(SceneEntries(), clean);
    EXPECT_EQ(gRunFrames.rbegin()->second.characterType, std::optional<int64_t>(0));
    EXPECT_EQ(gRunFrames.rbegin()->second.highscore, 4);
}

TEST_F(FirstRunPlayerLoop, AFingerAlreadyDownWhenPlayStartsNeverMovesTheHero)
{
    // The same run, but the finger lands on the classmate during the count-in
    // and rests there while play starts.
    const std::string touches = EditedTouches(
        {"touch 160 0 began 192 256", "touch 161 0 ended 192 256", "touch 170 0 began 192 345"},
        {"touch 150 0 began 192 345"});
    RunTouches(700, touches);
    ASSERT_EQ(m_Status, 0) << m_Out;
    const int level = FirstFrameOf("TeacherReadingClass");
    ASSERT_GT(level, 0);
    EXPECT_EQ(StatesInTurn(level, 700), (std::vector<std::string>{"countdown", "playing"}))
        << "the held finger copies nothing; the level plays on";
    EXPECT_EQ(gRunFrames.rbegin()->second.highscore, 0);
}

TEST_F(FirstRunPlayerLoop, TheRenderingOffPlayerTakesTheSameTouchesThroughTheSameScenes)
{
    // The shell's recorded-input driver in the test player: the whole run,
    // not a loading screen waiting for its tap.
    std::string error;
    ASSERT_TRUE(PlayUnrendered({m_BundlePath, RUVOV_CONTENT_DIR "/Touches/first-run.txt", kFirstRunFrames,
                                kFirstRunScreenWidth, kFirstRunScreenHeight, &WatchFirstRun},
                               error))
        << error;
    EXPECT_EQ(ScenesInTurn(),
              (std::vector<std::string>{"PreLoading", "FirstLoadingScene", "SlidesIntro", "CharacterSelect",
                                        "TeacherReadingClass", "MapScene", "TeacherReadingClass", "MapScene"}));
    const int map = FirstFrameOf("MapScene");
    const int mapAgain = FirstFrameOf("MapScene", FirstFrameOf("TeacherReadingClass", map));
    ASSERT_GT(mapAgain, map);
    const std::vector<std::string> won{"countdown", "playing", "notPlaying", "completed"};
    EXPECT_EQ(StatesInTurn(map, mapAgain), won);
    const RunFrame& end = gRunFrames.rbegin()->second;
    EXPECT_EQ(end.characterType, std::optional<int64_t>(0));
    EXPECT_EQ(end.highscore, 4);
    EXPECT_EQ(end.tries, 2);
    EXPECT_EQ(end.hudCredits, "35");
}

TEST_F(FirstRunPlayerLoop, ACorruptSaveFileIsRecoveredAndTheRunStillReachesTheMap)
{
    fs::create_directories(m_Home / "Documents");
    for (const char* file : {"Documents/User.dat", "Documents/Levels.dat"})
        std::ofstream(m_Home / file, std::ios::binary) << "\x01\x02not a save file";
    RunTouches(kToFirstMapFrames, ShippedTouches());
    ASSERT_EQ(m_Status, 0) << m_Out;
    EXPECT_EQ(ScenesInTurn(), (std::vector<std::string>{"PreLoading", "FirstLoadingScene", "SlidesIntro",
                                                         "CharacterSelect", "TeacherReadingClass", "MapScene"}))
        << m_Out;
    for (const char* file : {"Documents/User.dat", "Documents/Levels.dat"})
        EXPECT_EQ(Count("Unreadable save file " + (m_Home / file)), 1u) << "set aside\n" << m_Out;
    EXPECT_EQ(gRunFrames.rbegin()->second.highscore, 4);
    EXPECT_EQ(Count("An exception escaped"), 0u);
}
} // namespace

namespace
{
// The level buttons the map's opening view shows uncovered (the tip's box
// lies over 2 and 3), looked at on each visit once the map stands still.
const std::vector<int> kShownLevelButtons{1, 4, 5, 6, 7, 8};
constexpr int kFirstVisitFrame = 1140;  // the new power-up popup closed
constexpr int kSecondVisitFrame = kFirstRunFrames - 1;

std::string ShownFramePath(const std::string& folder, int shownFrames)
{
    return folder + "/shown-" + std::to_string(shownFrames) + ".png";
}

// On each map visit's frame: where the level numbers stand, and the frame
// about to be shown captured as the device drew it (the run writes no other).
void WatchLevelNumbers(int shownFrames, WholeRun& run, const std::string& folder)
{
    WatchFirstRun(shownFrames);
    if (shownFrames != kFirstVisitFrame && shownFrames != kSecondVisitFrame)
        return;
    DivivUvozev::Application::CaptureScreenshot(System::String::New(ShownFramePath(folder, shownFrames)));
    const Ref<DivivUvozev::Camera> camera = DivivUvozev::Camera::main();
    if (!camera.Get())
        return;
    for (int level : kShownLevelButtons)
        if (Ref<GameObject> number = Named("LevelItem" + std::to_string(level) + "/Button/Number"); number.Get())
            run.numberPlaces[shownFrames][level] = camera->WorldToScreenPoint(number->transform()->position());
}

WholeRun FirstRunPlayerLoop::PlayTheWholeRun()
{
    TempFolder home, bundles;
    const FirstRunScope install(home.Path(), RUVOV_DEFAULT_BUNDLE, bundles.Path() + "/bundle");
    gRunFrames.clear();
    WholeRun run;
    run.status = RunPlayerEngineCapturingConsole(
        install.BundlePath(), kFirstRunFrames, RUVOV_CONTENT_DIR "/Touches/first-run.txt", run.out,
        [&run, folder = home.Path()](int shownFrames) { WatchLevelNumbers(shownFrames, run, folder); });
    run.frames = gRunFrames;
    for (int frame : {kFirstVisitFrame, kSecondVisitFrame})
        if (PlayerFrame shown; ReadPlayerFrame(ShownFramePath(home.Path(), frame), shown))
            run.shown[frame] = shown;
    return run;
}

// The dark pixels around a number's centre, inside its button's ring: the
// number as drawn, as offsets from the centre.
std::set<std::pair<int, int>> NumberInk(const PlayerFrame& frame, const DivivUvozev::Vector3& centre)
{
    const int cx = int(std::lround(centre.x)), cy = frame.height - 1 - int(std::lround(centre.y));
    std::set<std::pair<int, int>> ink;
    for (int dy = -6; dy <= 6; ++dy)
        for (int dx = -5; dx <= 5; ++dx)
        {
            const int x = cx + dx, y = cy + dy;
            if (x < 0 || y < 0 || x >= frame.width || y >= frame.height)
                continue;
            const std::uint8_t* p = frame.At(x, y);
            if (std::max({p[0], p[1], p[2]}) < 100)
                ink.emplace(dx, dy);
        }
    return ink;
}

TEST_F(FirstRunPlayerLoop, TheLevelButtonsShowTheirNumbersOnTheSecondMapVisitAsOnTheFirst)
{
    const WholeRun& run = TheWholeRun();
    ASSERT_EQ(m_Status, 0);
    ASSERT_EQ(gRunFrames[kFirstVisitFrame].scene, "MapScene");
    ASSERT_EQ(gRunFrames[kSecondVisitFrame].scene, "MapScene");
    const int replay = FirstFrameOf("TeacherReadingClass", kFirstVisitFrame);
    ASSERT_TRUE(replay > kFirstVisitFrame && replay < kSecondVisitFrame) << "the level replayed between the visits";

    ASSERT_EQ(run.shown.count(kFirstVisitFrame), 1u) << "the first visit's frame captured";
    ASSERT_EQ(run.shown.count(kSecondVisitFrame), 1u) << "the second visit's frame captured";
    const PlayerFrame& first = run.shown.at(kFirstVisitFrame);
    const PlayerFrame& second = run.shown.at(kSecondVisitFrame);
    ASSERT_EQ(first.width, kFirstRunScreenWidth);
    ASSERT_EQ(first.height, kFirstRunScreenHeight);
    std::map<int, std::map<int, DivivUvozev::Vector3>> places = run.numberPlaces;
    for (int level : kShownLevelButtons)
    {
        ASSERT_EQ(places[kFirstVisitFrame].count(level), 1u) << "level " << level;
        ASSERT_EQ(places[kSecondVisitFrame].count(level), 1u) << "level " << level;
        const DivivUvozev::Vector3 place = places[kFirstVisitFrame][level];
        EXPECT_NEAR(places[kSecondVisitFrame][level].x, place.x, 0.5f) << "the same view, level " << level;
        EXPECT_NEAR(places[kSecondVisitFrame][level].y, place.y, 0.5f) << "the same view, level " << level;
        const std::set<std::pair<int, int>> firstInk = NumberInk(first, place), secondInk = NumberInk(second, place);
        EXPECT_GE(firstInk.size(), 8u) << "level " << level << "'s number drawn on the first visit";
        EXPECT_EQ(secondInk, firstInk) << "level " << level << "'s number drawn alike on the second visit";
    }
}
} // namespace
