// The shipped levels as a player meets them: every level of the bundle's
// level data played headless by the level bot in its own classroom's
// bundle, rendering off, once copying (it must win, with a grade) and once
// untouched (its time must run out), with no error line while it plays.
// Beside them, level data the game cannot serve as written: each case
// logs its fault and the level still comes to an end.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include "Game/Classroom/Testing/LevelBot.h"
#include "Game/Kit/Testing/CapturedPlayerRun.h"
#include "Game/Classroom/Testing/ShippedLevelList.h"
#include "Game/Map/MapInitializer.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/Application/Testing/ReadFileBytes.h"

// Named, since the test batches join the test files into one unit.
namespace shipped_levels
{
namespace fs = std::filesystem;
using State = GameController::GameStateEnum;
using Fail = GameController::GameFailType;

// Frames the player runs a second (the level controller asks for 50, the
// display link paces at 60: the larger bounds both), and the frames a run
// may take beyond the level's own time: the popups before play, the
// count-in and the end of play.
constexpr int kFramesPerSecond = 60;
constexpr int kFramesAroundPlay = 25 * kFramesPerSecond;
// Goes the bot has at a level.
constexpr int kBotGoes = 2;
// A level long enough for the teacher to look several times, played again.
constexpr int kRepeatedLevel = 76;
// A level the bot plays on past the teacher's first looks: anger mode, where
// it makes each classmate angry in turn (the bot wins most others, the hero
// reaching the nearest classmate, before she first looks).
constexpr int kLongPlayedLevel = 15;

int FrameLimit(double timer) { return int(timer * kFramesPerSecond) + kFramesAroundPlay; }

// A run's whole log, kept where a failing test names it.
std::string KeptLog(const LevelBotOutcome& run, const std::string& name)
{
    const fs::path folder = fs::temp_directory_path() / "level-bot-logs";
    fs::create_directories(folder);
    const fs::path file = folder / (name + ".log");
    std::ofstream(file, std::ios::trunc) << run.log;
    return "its log: " + file.string();
}

std::string Describe(const LevelBotOutcome& run)
{
    return "scene " + run.scene + ", state " + GameController::GameStateName(run.state) + ", fail " +
           std::to_string(int(run.fail)) + ", grade '" + run.grade + "', " + std::to_string(run.frames) +
           " frames, " + std::to_string(run.secondsOfPlay) + " s of play, " + std::to_string(run.classmates) +
           " classmates, " + std::to_string(run.answers) + " answers" +
           (run.caughtBy.empty() ? "" : ", caught by the " + run.caughtBy) + (run.error.empty() ? "" : ", error: " + run.error);
}

TEST(ShippedLevelData, TheLevelsAreTheMapsLevelsInOrderEachInAClassroomOfTheBundle)
{
    const std::vector<ShippedLevel>& levels = ShippedLevels();
    ASSERT_EQ(levels.size(), size_t(BrenvikRuvov::Map::MapInitializer::kRegularLevels))
        << "one level for each of the map's level buttons";
    for (size_t i = 0; i < levels.size(); ++i)
    {
        EXPECT_EQ(levels[i].name, "level" + std::to_string(i + 1));
        EXPECT_NE(RoomBundleOf(levels[i].room), "") << levels[i].name << " plays in '" << levels[i].room << "'";
        EXPECT_GT(levels[i].timer, 0) << levels[i].name;
    }
}

// The map shows a button for every level of the data and for no other, and
// each of its gates stands before a level the data has.
TEST(ShippedLevelData, TheMapsButtonsAndGatesAreTheDatasLevels)
{
    const int levels = int(ShippedLevels().size());
    const std::string map = ReadFileBytes(RUVOV_CONTENT_DIR "/Scenes/MapScene.json");
    std::set<int> buttons;
    const std::regex button("\"name\": \"LevelItem([0-9]+)\"");
    for (auto at = std::sregex_iterator(map.begin(), map.end(), button); at != std::sregex_iterator(); ++at)
        buttons.insert(std::stoi((*at)[1]));
    ASSERT_FALSE(buttons.empty());
    EXPECT_EQ(*buttons.begin(), 1);
    EXPECT_EQ(*buttons.rbegin(), levels);
    EXPECT_EQ(int(buttons.size()), levels);
    const std::string gates = ReadFileBytes(RUVOV_CONTENT_DIR "/Configuration/map/config.json");
    const std::regex gateLevel("\"Level\": ([0-9]+)");
    int count = 0;
    for (auto at = std::sregex_iterator(gates.begin(), gates.end(), gateLevel); at != std::sregex_iterator(); ++at, ++count)
    {
        const int level = std::stoi((*at)[1]);
        EXPECT_GT(level, 1);
        EXPECT_LE(level, levels);
    }
    EXPECT_EQ(count, 9);
}

// Levels in runs of five: one entry of the test program plays each run.
struct LevelRange
{
    int first, last; // level numbers, both included
};

class ShippedLevelPlays : public testing::TestWithParam<LevelRange>
{
};

TEST_P(ShippedLevelPlays, TheBotWinsEachLevelWithAGradeAndUntouchedItsTimeRunsOut)
{
    const std::vector<ShippedLevel>& levels = ShippedLevels();
    for (int number = GetParam().first; number <= GetParam().last; ++number)
    {
        ASSERT_LE(size_t(number), levels.size());
        const ShippedLevel& level = levels[size_t(number - 1)];
        SCOPED_TRACE(level.name + " in " + level.room);
        const std::string bundle = RoomBundleOf(level.room);
        ASSERT_NE(bundle, "");

        const LevelBotOutcome idle = PlayLevelWithBot(bundle, number - 1, LevelBotPlay::untouched,
                                                      FrameLimit(level.timer));
        ASSERT_TRUE(idle.ran) << Describe(idle);
        EXPECT_EQ(idle.state, State::failed) << Describe(idle);
        EXPECT_EQ(idle.fail, Fail::timesup) << Describe(idle) << "\n"
                                            << (idle.fail == Fail::timesup ? "" : KeptLog(idle, level.name + "-untouched"));
        EXPECT_NEAR(idle.secondsOfPlay, level.timer, 1.5) << "the whole of its time, and no more";
        EXPECT_EQ(idle.faults, "");
        EXPECT_EQ(HeldAtStopWarning(idle.log), "") << "the bot holds nothing of the run past its stop";
        // Anger mode is won only once every classmate was counted angry; untouched, none is.
        const bool anger = level.mode == "Anger";
        EXPECT_EQ(idle.angerCounter, anger ? "0/" + std::to_string(idle.classmates) : "");

        // The teacher's looks are drawn at random: a look at the hero's
        // spot while he is on his way back can catch him however soon he
        // turns, so the bot has a second go, which draws other looks. Each
        // go draws the same on every run, so a level lost on both is lost
        // every time, not now and then.
        LevelBotOutcome won;
        for (int go = 0; go < kBotGoes && won.state != State::completed; ++go)
        {
            won = PlayLevelWithBot(bundle, number - 1, LevelBotPlay::copying, FrameLimit(level.timer), go);
            ASSERT_TRUE(won.ran) << Describe(won);
            std::cout << level.name << ": " << Describe(won) << "\n";
            EXPECT_EQ(won.faults, "");
            EXPECT_EQ(HeldAtStopWarning(won.log), "");
        }
        EXPECT_EQ(won.scene, level.room);
        EXPECT_GT(won.classmates, 0);
        EXPECT_EQ(won.angerCounter, anger ? std::to_string(won.classmates) + "/" + std::to_string(won.classmates) : "")
            << Describe(won);
        EXPECT_EQ(won.state, State::completed) << Describe(won) << "\n"
                                               << (won.state == State::completed ? "" : KeptLog(won, level.name));
        EXPECT_NE(won.grade, "Failed") << Describe(won);
    }
}

// The first line where two runs' logs part, the name of each run's fresh
// home folder aside; empty when they are the same.
std::string FirstDifference(const std::string& a, const std::string& b)
{
    static const std::regex home("/tmp/ruvov-[A-Za-z0-9]{6}");
    std::istringstream left(std::regex_replace(a, home, "HOME")), right(std::regex_replace(b, home, "HOME"));
    std::string one, other;
    for (int line = 1;; ++line)
    {
        const bool more = bool(std::getline(left, one)), moreOther = bool(std::getline(right, other));
        if (!more && !moreOther)
            return "";
        if (more != moreOther || one != other)
            return "line " + std::to_string(line) + ": '" + one + "' / '" + other + "'";
    }
}

// A go of the bot plays the same on every run, whatever the host's clock
// reads: the same frames, answers and log; the next go draws other looks
// and plays otherwise. Were the looks drawn from the host's clock, a level
// the bot loses on both goes by chance would fail the entry now and then.
TEST(LevelBotGoes, AGoPlaysTheSameEveryTimeAndTheNextGoDrawsOthers)
{
    const ShippedLevel& level = ShippedLevels().at(size_t(kLongPlayedLevel - 1));
    const std::string bundle = RoomBundleOf(level.room);
    ASSERT_NE(bundle, "");
    const auto play = [&](int go) {
        return PlayLevelWithBot(bundle, kLongPlayedLevel - 1, LevelBotPlay::copying, FrameLimit(level.timer), go);
    };
    const LevelBotOutcome first = play(0);
    ASSERT_TRUE(first.ran) << Describe(first);
    const LevelBotOutcome again = play(0);
    EXPECT_EQ(Describe(again), Describe(first));
    EXPECT_EQ(FirstDifference(again.log, first.log), "");
    const LevelBotOutcome next = play(1);
    ASSERT_TRUE(next.ran) << Describe(next);
    EXPECT_NE(FirstDifference(next.log, first.log), "") << "the next go drew the same looks";
}

// A copy of the built bundle `source` in `folder`, with `levelData` as its
// level data; the copy's folder.
std::string BundleWithLevelData(const TempFolder& folder, const std::string& source, const std::string& levelData)
{
    const std::string bundle = folder.Path() + "/bundle";
    fs::copy(source, bundle, fs::copy_options::recursive);
    std::ofstream(bundle + "/Data/Raw/Info.plist", std::ios::trunc) << levelData;
    return bundle;
}

// Seconds each copy from a classmate lasts in the slow-copying level below.
constexpr const char* kSlowCopySeconds = "3.0";

// A copy of the room's bundle whose level `number` copies slowly: each
// classmate's copy lasts kSlowCopySeconds. The hero stays longer at each
// classmate, the teacher looks many times while he does, and the bot lets
// go of him at many moments.
std::string SlowCopyingBundle(const TempFolder& folder, const std::string& room, int number)
{
    const std::string source = RoomBundleOf(room);
    std::string text = ReadFileBytes(source + "/Data/Raw/Info.plist");
    const size_t begin = text.find("<key>level" + std::to_string(number) + "</key>");
    const size_t end = text.find("<key>level" + std::to_string(number + 1) + "</key>");
    if (begin == std::string::npos || end == std::string::npos)
        return "";
    int durations = 0;
    for (size_t at = text.find("<key>copyDuration</key>", begin); at < end; at = text.find("<key>copyDuration</key>", at + 1))
    {
        const size_t value = text.find("<real>", at) + std::string("<real>").size();
        const size_t close = text.find("</real>", value);
        text.replace(value, close - value, kSlowCopySeconds);
        ++durations;
    }
    if (durations == 0)
        return "";
    return BundleWithLevelData(folder, source, text);
}

// Goes of the long level, copying slowly, in which the bot lets go of its
// classmate at awkward moments. A release alone did not bring the hero home
// in them, and the bot waited on him until the time was up; sent home on
// each frame without a touch, as the touch manager sends him, he comes back
// and the bot wins.
TEST(LevelBotGoes, AHeroLetGoAtAnAwkwardMomentStillComesHomeAndTheLevelIsWon)
{
    const int goes[] = {1, 46, 49};
    const ShippedLevel& level = ShippedLevels().at(size_t(kRepeatedLevel - 1));
    TempFolder folder;
    const std::string bundle = SlowCopyingBundle(folder, level.room, kRepeatedLevel);
    ASSERT_NE(bundle, "") << "the level and its copy times are in the bundle's level data";
    for (const int go : goes)
    {
        SCOPED_TRACE("go " + std::to_string(go));
        const LevelBotOutcome run =
            PlayLevelWithBot(bundle, kRepeatedLevel - 1, LevelBotPlay::copying, FrameLimit(level.timer), go);
        ASSERT_TRUE(run.ran) << Describe(run);
        EXPECT_EQ(run.state, State::completed) << Describe(run) << "\n"
                                               << (run.state == State::completed ? "" : KeptLog(run, "awkward-release"));
        EXPECT_EQ(run.caughtBy, "") << Describe(run);
        EXPECT_EQ(run.faults, "");
    }
}

std::vector<LevelRange> AllLevelsInRuns()
{
    std::vector<LevelRange> runs;
    for (int first = 1; first <= BrenvikRuvov::Map::MapInitializer::kRegularLevels; first += 5)
        runs.push_back({first, first + 4});
    return runs;
}

std::string RangeName(const testing::TestParamInfo<LevelRange>& info)
{
    return "Levels" + std::to_string(info.param.first) + "to" + std::to_string(info.param.last);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, ShippedLevelPlays, testing::ValuesIn(AllLevelsInRuns()), RangeName);

// Level data the game cannot serve as written. Each case edits a short
// level of the reading room and plays it untouched: the fault is logged
// and the level still ends, in the way the case names.
TEST(LevelDataFaults, EachIsLoggedAndTheLevelStillEnds)
{
    const std::string level = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>levelNames</key><array><string>NAME</string></array>
<key>level1</key><dict>
  <key>levelClassType</key><string>TeacherReadingClass</string>
  <key>levelTimer</key><real>TIMER</real>
  <key>Teacher</key><dict><key>teacherName</key><string>Classroom1Teacher</string></dict>
  <key>Mates</key><dict><key>geek</key><dict><key>chunks</key><integer>5</integer></dict></dict>
  TABLES
</dict>
</dict></plist>
)";
    const std::string tables = "<key>Tables</key><dict><key>2</key><dict><key>mateType</key><string>player</string>"
                               "</dict><key>5</key><dict><key>mateType</key><string>KIND</string></dict>"
                               "<key>SPOT</key><dict><key>mateType</key><string>geek</string></dict></dict>";
    struct Case
    {
        const char* what;
        std::map<std::string, std::string> fill; // placeholders of the level above
        const char* logged;
        State end;
        Fail fail;
    };
    const Case cases[] = {
        {"a level name without an entry plays the first level's",
         {{"NAME", "level7"}}, "", State::failed, Fail::timesup},
        {"a classmate kind that does not exist leaves its table empty",
         {{"KIND", "dragon"}}, " no mateType with name dragon in plist file !", State::failed, Fail::timesup},
        {"a table the room has no spot for is passed over",
         {{"SPOT", "12"}}, "", State::failed, Fail::timesup},
        {"a negative time keeps the controller's own", {{"TIMER", "-5"}}, " levelTimer -5", State::failed,
         Fail::timesup},
        {"a Tables section that is no dictionary seats no one, and the empty class ends the level",
         {{"TABLES", "<key>Tables</key><string>2</string>"}}, "", State::failed, Fail::noMatesLeft},
        {"a level without a teacher seats no one, and the empty class ends the level",
         {{"Classroom1Teacher", ""}}, "", State::failed, Fail::noMatesLeft},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::map<std::string, std::string> fill = {
            {"NAME", "level1"}, {"TIMER", "6"}, {"TABLES", tables}, {"KIND", "geek"}, {"SPOT", "6"}};
        for (const auto& [key, value] : c.fill)
            fill[key] = value;
        // The tables first: their text holds placeholders of its own.
        std::string text = level;
        for (const char* key : {"TABLES", "NAME", "TIMER", "KIND", "SPOT", "Classroom1Teacher"})
        {
            const std::string& value = fill.count(key) ? fill[key] : std::string(key);
            for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
                text.replace(at, std::string(key).size(), value);
        }
        TempFolder folder;
        const std::string bundle = BundleWithLevelData(folder, RUVOV_CLASSROOM_BUNDLE, text);
        // The negative time falls back to the controller's 50 s.
        const LevelBotOutcome run = PlayLevelWithBot(bundle, 0, LevelBotPlay::untouched, FrameLimit(50));
        ASSERT_TRUE(run.ran) << Describe(run);
        EXPECT_EQ(run.state, c.end) << Describe(run);
        EXPECT_EQ(run.fail, c.fail) << Describe(run);
        if (*c.logged)
        {
            EXPECT_NE(run.log.find(c.logged), std::string::npos) << KeptLog(run, "faults");
        }
        EXPECT_EQ(run.log.find("An exception escaped"), std::string::npos);
    }
}
} // namespace shipped_levels
