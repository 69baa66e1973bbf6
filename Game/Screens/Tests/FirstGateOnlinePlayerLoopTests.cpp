// A fresh install played online from boot through the first gate: the
// default content built into a bundle whose addresses name loopback
// stand-ins of the game's, the SDK's and the content servers, played in the
// player's loop with the SDK's real native side on a 384 x 512 screen that
// reports the network reachable, driven by Content/Touches/first-gate.txt,
// no frames written, through to the map past the gate. Each
// synchronisation the game server hears is checked against what the game
// had saved when it was heard, and each level's end is heard.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Classes/AppControllerRegistry.h"
#include "Classes/PlayerRun.h"
#include "Game/Classroom/GameController.h"
#include "Game/Data/FB.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Data/Testing/StandInGameServer.h"
#include "Game/Kit/Testing/CapturedPlayerRun.h"
#include "Game/Kit/Testing/KitBundles.h"
#include "Game/Screens/InternetVerifier.h"
#include "Game/Screens/Testing/FirstRunDevice.h"
#include "Game/Screens/Testing/OnlineContent.h"
#include "Game/Screens/Testing/OnlinePlayerLoopTest.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/Application/UserDefaults.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "ScriptAPI/Core/Application.h"
#include "Sdk/Bridge/ZQUZoltRuvovAppController.h"
#include "Sdk/Bridge/ZoltBridgeInternalCalls.h"
#include "Sdk/Bridge/ZoltSdkStartup.h"
#include "Sdk/ZoltkitCore/Testing/ZoltTestServer.h"

// Named, as the test files share translation units.
namespace FirstGateOnline
{
namespace
{
namespace fs = std::filesystem;
using nlohmann::json;
using Strings = std::vector<std::string>;

constexpr const char* kMapConfigPath = kOnlineMapConfigPath;
constexpr const char* kTouches = RUVOV_CONTENT_DIR "/Touches/first-gate.txt";
constexpr const char* kCalendarTime = "2026-01-05T09:00:00Z";
// The last level the file plays, the one past the gate: busted once, then won.
constexpr int kLastLevel = 11;
// The level visits: one a level, and the last level's replay.
constexpr size_t kVisits = size_t(kLastLevel) + 1;
constexpr size_t kBustedVisit = size_t(kLastLevel) - 1;

// The level a visit plays.
int LevelOfVisit(size_t visit) { return visit < kBustedVisit ? int(visit) + 1 : kLastLevel; }


int PlayedFrames()
{
    std::ifstream file(kTouches);
    for (std::string line; std::getline(file, line);)
        if (int frames = 0; std::sscanf(line.c_str(), "# Played for %d frames.", &frames) == 1)
            return frames;
    return 0;
}

std::string RoomOf(int level)
{
    static const Strings rooms{"TeacherReadingClass", "TeacherWalkingClass", "Classroom3"};
    return rooms[size_t(level - 1) % rooms.size()];
}

// A level's record as saved.
struct Record
{
    int tries = -1, highscore = -1;
    bool operator==(const Record&) const = default;
};

// What the game had saved at one frame.
struct Saved
{
    int coins = -1, ghostUpgrade = -1;
    std::map<int, Record> levels;

    Record LevelRecord(int index) const
    {
        const auto found = levels.find(index);
        return found == levels.end() ? Record{} : found->second;
    }
};

Saved ReadSaved()
{
    Saved saved;
    Ref<PersistenceManager> manager = PersistenceManager::Instance();
    if (!manager.Get() || !manager->Initialized())
        return saved;
    if (manager->User.Get())
    {
        saved.coins = manager->User->Coins();
        saved.ghostUpgrade = manager->User->GhostUpgradeLevel();
    }
    for (const Ref<Level>& level : *manager->Levels)
        saved.levels[level->Index()] = {level->Tries(), level->Highscore()};
    return saved;
}

// One synchronisation as the server heard it, beside the save of the frame
// it was first seen at and the scene shown then.
struct HeardSync
{
    json body;
    std::string scene;
    int frame = 0;
    Saved saved;
};

// A game state of a level visit and the frame it began at.
struct StateAt
{
    int frame = 0;
    std::string state;
};

struct OnlineGate
{
    Strings scenes;
    std::vector<std::vector<StateAt>> levelVisits;
    std::vector<HeardSync> syncs;
    Saved last;
};

std::string Describe(const std::vector<HeardSync>& syncs)
{
    std::string text;
    for (const HeardSync& sync : syncs)
        text += std::to_string(sync.frame) + " " + sync.scene + " saved coins " + std::to_string(sync.saved.coins) +
                ": " + sync.body.dump() + "\n";
    return text;
}

std::string Describe(const std::vector<std::vector<StateAt>>& visits)
{
    std::string text;
    for (const std::vector<StateAt>& states : visits)
    {
        text += "visit:";
        for (const StateAt& state : states)
            text += " " + std::to_string(state.frame) + " " + state.state;
        text += "\n";
    }
    return text;
}

bool IsLevelScene(const std::string& scene)
{
    for (int room = 1; room <= 3; ++room)
        if (scene == RoomOf(room))
            return true;
    return false;
}

class FirstGateOnlinePlayerLoop : public OnlinePlayerLoopTest
{
protected:
    // The calendar starts where the offline run's does: the game seeds its
    // random draws from the clock's milliseconds, so a calendar started at
    // the host's time would draw other power-up times and looks on every run.
    FirstGateOnlinePlayerLoop() : OnlinePlayerLoopTest(kCalendarTime) {}

    void SetUp() override
    {
        OnlinePlayerLoopTest::SetUp();
        m_SdkServer.Answer("/configuration/", 200, R"({"zoltLogLevel": "2"})");
        AnswerPingAndMapConfig(m_ContentServer);
        ASSERT_NO_FATAL_FAILURE(BuildOnlineBundle());
    }

    // Between frames: the scene shown, the level's state, and each newly
    // heard sync beside the save.
    void Watch(int frame)
    {
        if (m_KeepInStepWithTheStandIns)
            AwaitTheStandIns();
        const Ref<System::String> loaded = DivivUvozev::Application::loadedLevelName();
        const std::string scene = loaded.Get() ? loaded->ToUTF8() : std::string();
        if (m_Run.scenes.empty() || m_Run.scenes.back() != scene)
        {
            m_Run.scenes.push_back(scene);
            if (IsLevelScene(scene))
                m_Run.levelVisits.emplace_back();
        }
        if (Ref<GameController> controller = GameController::GetInstance(); controller.Get() && IsLevelScene(scene))
        {
            const std::string state = GameController::GameStateName(controller->GetGameState());
            // A failed level goes on in its bonus time when continued; any
            // other state after it is the level played again.
            if (!m_Run.levelVisits.back().empty() && m_Run.levelVisits.back().back().state == "failed" &&
                state != "failed" && state != "bonusTime")
            {
                m_Run.scenes.push_back(scene);
                m_Run.levelVisits.emplace_back();
            }
            std::vector<StateAt>& states = m_Run.levelVisits.back();
            if (states.empty() || states.back().state != state)
                states.push_back({frame, state});
        }
        m_Run.last = ReadSaved();
        const std::vector<StandInGameServer::Request> syncs = m_GameServer.RequestsTo("sync");
        for (size_t i = m_Run.syncs.size(); i < syncs.size(); ++i)
            m_Run.syncs.push_back({json::parse(syncs[i].body, nullptr, false), scene, frame, m_Run.last});
    }
    void Run(int frames = PlayedFrames())
    {
        m_Status = RunPlayerEngineCapturingConsole(
            m_BundlePath, frames, kTouches, m_Out, [this](int frame) { Watch(frame); }, m_ControllerClassName);
    }

    OnlineGate m_Run;
};

// The syncs heard from a level's end to the next level's start (or the run's end).
std::vector<HeardSync> HeardAfterLevel(const OnlineGate& run, size_t visit)
{
    const int from = run.levelVisits[visit].back().frame;
    const int to = visit + 1 < run.levelVisits.size() ? run.levelVisits[visit + 1].front().frame : 1 << 30;
    std::vector<HeardSync> heard;
    for (const HeardSync& sync : run.syncs)
        if (sync.frame >= from && sync.frame < to)
            heard.push_back(sync);
    return heard;
}

// The coins of the last sync heard before the frame.
int CoinsHeardBefore(const OnlineGate& run, int frame)
{
    int coins = -1;
    for (const HeardSync& sync : run.syncs)
        if (sync.frame < frame)
            coins = sync.body["UserState"]["Coins"].get<int>();
    return coins;
}

const json* LevelIn(const json& body, int index)
{
    for (const json& level : body["Levels"])
        if (level["Index"] == index)
            return &level;
    return nullptr;
}

TEST_F(FirstGateOnlinePlayerLoop, OnlineEachLevelThroughTheGateIsSyncedWithItsCoinsRecordAndTheUpgrade)
{
    Run();
    ASSERT_EQ(m_Status, 0) << m_Out;
    EXPECT_EQ(HeldAtStopWarning(m_Out), "");
    EXPECT_EQ(CountOccurrences(m_Out, "An exception escaped"), 0u) << m_Out;
    EXPECT_EQ(CountOccurrences(m_Out, "Could not resolve host"), 0u) << "every address names a stand-in\n" << m_Out;
    EXPECT_EQ(CountOccurrences(m_Out, "Gate1OpenPopUp instantiated"), 1u) << "the gate opened";

    // The offline way: boot, story, hero choice (Duvur), levels 1 to 10
    // each in its room and won, the map after each, then level 11 busted,
    // replayed and won, and the map past the gate.
    Strings scenes{"PreLoading", "FirstLoadingScene", "SlidesIntro", "CharacterSelect"};
    for (size_t visit = 0; visit < kVisits; ++visit)
    {
        scenes.push_back(RoomOf(LevelOfVisit(visit)));
        if (visit != kBustedVisit)
            scenes.push_back("MapScene");
    }
    ASSERT_EQ(m_Run.scenes, scenes) << Describe(m_Run.levelVisits);
    EXPECT_EQ(UserDefaults::Standard().GetInteger("PlayerModel.characterType").value_or(-1), 1) << "Duvur";
    ASSERT_EQ(m_Run.levelVisits.size(), kVisits);
    for (size_t visit = 0; visit < kVisits; ++visit)
    {
        ASSERT_FALSE(m_Run.levelVisits[visit].empty());
        EXPECT_EQ(m_Run.levelVisits[visit].back().state, visit == kBustedVisit ? "failed" : "completed")
            << "visit " << visit;
    }
    for (int level = 1; level < kLastLevel; ++level)
        EXPECT_EQ(m_Run.last.LevelRecord(level), (Record{1, 4})) << "level " << level;
    // The last level was tried again and won: its A+ is kept.
    EXPECT_GT(m_Run.last.LevelRecord(kLastLevel).tries, 1);
    EXPECT_EQ(m_Run.last.LevelRecord(kLastLevel).highscore, 4);

    // Every sync carries the token issued at the registration, the
    // player's id, and what the game had saved when it was heard: the
    // coins, the ghost's upgrade and each level it sends.
    ASSERT_EQ(m_GameServer.IssuedTokens().size(), 1u);
    for (const StandInGameServer::Request& sync : m_GameServer.RequestsTo("sync"))
        EXPECT_EQ(StandInGameServer::QueryValue(sync.target, "token"), m_GameServer.IssuedTokens()[0]) << sync.target;
    for (const HeardSync& sync : m_Run.syncs)
    {
        ASSERT_TRUE(sync.body.is_object()) << Describe(m_Run.syncs);
        const json& user = sync.body["UserState"];
        EXPECT_EQ(user["Username"], 1000) << sync.body;
        EXPECT_EQ(user["Coins"], sync.saved.coins) << "frame " << sync.frame << "\n" << Describe(m_Run.syncs);
        EXPECT_EQ(user["GhostUpgradeLevel"], sync.saved.ghostUpgrade) << "frame " << sync.frame;
        for (const json& level : sync.body["Levels"])
            EXPECT_EQ((Record{level["Tries"].get<int>(), level["Highscore"].get<int>()}),
                      sync.saved.LevelRecord(level["Index"].get<int>()))
                << "frame " << sync.frame << ": " << level;
    }

    // Each level's end is heard before the next level starts: its record
    // as saved then, and the coins it left (a win pays, a bust none).
    for (size_t visit = 0; visit < kVisits; ++visit)
    {
        const int level = LevelOfVisit(visit);
        const bool won = visit != kBustedVisit;
        const std::vector<HeardSync> heard = HeardAfterLevel(m_Run, visit);
        ASSERT_FALSE(heard.empty()) << "visit " << visit << "\n" << Describe(m_Run.syncs);
        const json* sent = LevelIn(heard.front().body, level);
        ASSERT_NE(sent, nullptr) << "visit " << visit << ": " << heard.front().body;
        EXPECT_EQ((*sent)["Highscore"], won ? 4 : 0) << *sent;
        if (visit <= kBustedVisit)
            EXPECT_EQ((*sent)["Tries"], 1) << *sent;
        else
            EXPECT_GT((*sent)["Tries"].get<int>(), 1) << "tried again: " << *sent;
        const int before = CoinsHeardBefore(m_Run, m_Run.levelVisits[visit].front().frame);
        const int after = heard.front().body["UserState"]["Coins"].get<int>();
        EXPECT_EQ(after > before, won) << "visit " << visit << ": " << before << " then " << after;
        EXPECT_GE(after, before) << "visit " << visit;
    }

    // The ghost's upgrade bought on the map after level 1 is heard there,
    // its price taken from the coins, and every later sync keeps it.
    const std::vector<HeardSync> afterFirst = HeardAfterLevel(m_Run, 0);
    const auto bought = std::find_if(afterFirst.begin(), afterFirst.end(), [](const HeardSync& sync) {
        return sync.body["UserState"]["GhostUpgradeLevel"] == 2;
    });
    ASSERT_NE(bought, afterFirst.end()) << Describe(afterFirst);
    EXPECT_LT(bought->body["UserState"]["Coins"].get<int>(), afterFirst.front().body["UserState"]["Coins"].get<int>());
    for (const HeardSync& sync : m_Run.syncs)
        EXPECT_EQ(sync.body["UserState"]["GhostUpgradeLevel"], sync.frame < bought->frame ? 1 : 2)
            << "frame " << sync.frame;
    EXPECT_EQ(m_Run.syncs.back().body["UserState"]["Coins"], m_Run.last.coins);
}

// Frames of the file through level 1, the map and the ghost's upgrade.
constexpr int kLateAnswerFrames = 1500;

// The first sync answered a second late, the frames not waiting for it:
// however many frames pass before the answer lands, the run goes through
// level 1 to the map, and the server last heard what the game saved in the end.
TEST_F(FirstGateOnlinePlayerLoop, OnlineALateSyncAnswerHoldsUpNeitherTheRunNorTheSave)
{
    m_KeepInStepWithTheStandIns = false;
    m_GameServer.Delay("sync", 1000);
    Run(kLateAnswerFrames);
    ASSERT_EQ(m_Status, 0) << m_Out;
    EXPECT_EQ(CountOccurrences(m_Out, "An exception escaped"), 0u) << m_Out;
    const Strings throughLevel1{"PreLoading", "FirstLoadingScene", "SlidesIntro", "CharacterSelect", RoomOf(1), "MapScene"};
    ASSERT_GE(m_Run.scenes.size(), throughLevel1.size()) << testing::PrintToString(m_Run.scenes);
    EXPECT_EQ(Strings(m_Run.scenes.begin(), m_Run.scenes.begin() + long(throughLevel1.size())), throughLevel1);
    ASSERT_FALSE(m_Run.levelVisits.empty());
    ASSERT_FALSE(m_Run.levelVisits[0].empty());
    EXPECT_EQ(m_Run.levelVisits[0].back().state, "completed") << Describe(m_Run.levelVisits);

    ASSERT_GE(m_Run.syncs.size(), 2u) << Describe(m_Run.syncs);
    const HeardSync& last = m_Run.syncs.back();
    ASSERT_TRUE(last.body.is_object()) << Describe(m_Run.syncs);
    EXPECT_EQ(last.body["UserState"]["Coins"], m_Run.last.coins) << Describe(m_Run.syncs);
    EXPECT_EQ(last.body["UserState"]["GhostUpgradeLevel"], m_Run.last.ghostUpgrade) << Describe(m_Run.syncs);
    const json* level = LevelIn(last.body, 1);
    ASSERT_NE(level, nullptr) << last.body;
    EXPECT_EQ((Record{(*level)["Tries"].get<int>(), (*level)["Highscore"].get<int>()}), m_Run.last.LevelRecord(1));
    EXPECT_EQ(m_Run.last.LevelRecord(1), (Record{1, 4})) << "won at the first try with an A+";
}
} // namespace
} // namespace FirstGateOnline
