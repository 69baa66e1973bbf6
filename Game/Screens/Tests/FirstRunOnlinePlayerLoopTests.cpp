// A fresh install's first run online, as a player meets it: the default
// content built into a bundle whose addresses name loopback stand-ins (the
// game server, the SDK's configuration and level-data server, the game's
// content server), played in the player's loop with the SDK's real native
// side, as the player program runs it, on a 384 x 512 screen that reports
// the network reachable, driven by Content/Touches/first-run.txt. The run
// reaches the map twice as offline does; what the servers heard is checked.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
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
#include "Game/Kit/ZQUPlayerPrefsWrapperSc.h"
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
#include "Sdk/Vendors/AnalyticsClient.h"
#include "Sdk/ZoltkitCore/Testing/ZoltTestServer.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

// Named, as the test files share translation units.
namespace FirstRunOnline
{
namespace
{
namespace fs = std::filesystem;
using nlohmann::json;
using Strings = std::vector<std::string>;

constexpr int kFirstRunFrames = 2250;
constexpr const char* kLevelScene = "TeacherReadingClass";
constexpr const char* kMapConfigPath = kOnlineMapConfigPath;
constexpr const char* kLevelDataConfigPath = "/rtc/config/apple/com.brenvik.classroom/1.0.0/gld.json";
constexpr const char* kServerConfiguration = R"({"zoltLogLevel": "2"})";
// Level 1 is played and saved: its looks are drawn from the calendar, so it starts at a fixed time.
constexpr const char* kCalendarTime = "2026-01-05T09:00:00Z";

// The SDK's native entries, registered while an online run is set up only,
// so that tests after it in the same program keep the fakes they install.

// What the run showed, as it changed: the scenes in turn, and for each
// level visit its states in turn; and the saved state at the last frame.
struct OnlineRun
{
    Strings scenes;
    std::vector<Strings> levelStates;
    int64_t characterType = -1;
    int32_t highscore = -1, tries = -1, coins = -1;
    int64_t username = -1;
    int32_t losePopupType = -1;
};
OnlineRun gRun;

void NoteChange(Strings& seen, const std::string& now)
{
    if (seen.empty() || seen.back() != now)
        seen.push_back(now);
}

void WatchOnlineRun()
{
    const Ref<System::String> loaded = DivivUvozev::Application::loadedLevelName();
    const std::string scene = loaded.Get() ? loaded->ToUTF8() : std::string();
    if (gRun.scenes.empty() || gRun.scenes.back() != scene)
    {
        gRun.scenes.push_back(scene);
        if (scene == kLevelScene)
            gRun.levelStates.emplace_back();
    }
    if (Ref<GameController> controller = GameController::GetInstance(); controller.Get() && scene == kLevelScene)
        NoteChange(gRun.levelStates.back(), GameController::GameStateName(controller->GetGameState()));
    gRun.characterType = UserDefaults::Standard().GetInteger("PlayerModel.characterType").value_or(-1);
    gRun.losePopupType = ZQUPlayerPrefsWrapperSc::GetValue(System::String::New("LosePopupType"), int32_t(-1));
    if (Ref<PersistenceManager> saved = PersistenceManager::Instance(); saved.Get() && saved->Initialized())
    {
        if (saved->Levels->Count() > 0)
        {
            gRun.highscore = (*saved->Levels)[0]->Highscore();
            gRun.tries = (*saved->Levels)[0]->Tries();
        }
        if (saved->User.Get())
        {
            gRun.coins = saved->User->Coins();
            gRun.username = saved->User->Username();
        }
    }
}

// The request lines a stand-in heard, for failure messages.
std::string Heard(const ZoltTestServer& server)
{
    std::string lines;
    for (const LoopbackHTTPServer::Request& request : server.RequestsTo("/"))
        lines += request.method + " " + request.target + "\n";
    return lines;
}


class FirstRunOnlinePlayerLoop : public OnlinePlayerLoopTest
{
protected:
    FirstRunOnlinePlayerLoop() : OnlinePlayerLoopTest(kCalendarTime) {}

    void SetUp() override
    {
        gRun = OnlineRun{};
        OnlinePlayerLoopTest::SetUp();
        AnswerAsTheServersDo();
        ASSERT_NO_FATAL_FAILURE(BuildOnlineBundle());
    }
    void TearDown() override
    {
        // A run's stop finds no script object still held: every scene left was let go of.
        EXPECT_EQ(HeldAtStopWarning(m_Out), "");
        OnlinePlayerLoopTest::TearDown();
    }

    void AnswerAsTheServersDo()
    {
        m_SdkServer.Answer("/configuration/", 200, kServerConfiguration);
        AnswerPingAndMapConfig(m_ContentServer);
    }
    void Run(int frames = kFirstRunFrames)
    {
        m_Status = RunPlayerEngineCapturingConsole(
            m_BundlePath, frames, RUVOV_CONTENT_DIR "/Touches/first-run.txt", m_Out,
            [this](int) {
                if (m_KeepInStepWithTheStandIns)
                    AwaitTheStandIns();
                WatchOnlineRun();
            },
            m_ControllerClassName);
    }
    size_t Count(const std::string& text) const { return CountOccurrences(m_Out, text); }
};

TEST_F(FirstRunOnlinePlayerLoop, OnlineTheRunReachesTheMapTwiceRegisteringAndSynchronisingThePlayer)
{
    Run();
    ASSERT_EQ(m_Status, 0) << m_Out;
    EXPECT_EQ(gRun.scenes, (Strings{"PreLoading", "FirstLoadingScene", "SlidesIntro", "CharacterSelect", kLevelScene,
                                    "MapScene", kLevelScene, "MapScene"}))
        << m_Out;
    const Strings won{"countdown", "playing", "notPlaying", "completed"};
    EXPECT_EQ(gRun.levelStates, (std::vector<Strings>{won, won}));
    EXPECT_EQ(gRun.characterType, 0) << "Jory";
    EXPECT_EQ(gRun.highscore, 4);
    EXPECT_EQ(gRun.tries, 2);
    EXPECT_EQ(Count("An exception escaped"), 0u) << m_Out;
    EXPECT_GE(Count("Internet is available"), 1u) << m_Out;
    EXPECT_EQ(Count("Could not resolve host"), 0u) << "every address names a stand-in\n" << m_Out;

    // One registration of the fresh player, with the starting coins; the
    // server's id is kept.
    const std::vector<StandInGameServer::Request> registrations = m_GameServer.RequestsTo("register");
    ASSERT_EQ(registrations.size(), 1u);
    EXPECT_EQ(registrations[0].method, "POST");
    const json registered = json::parse(registrations[0].body);
    EXPECT_EQ(registered["Username"], 0);
    EXPECT_EQ(registered["Coins"], 1000);
    EXPECT_EQ(gRun.username, 1000) << "the id the server gave";
    ASSERT_EQ(m_GameServer.IssuedTokens().size(), 1u);
    const std::string token = m_GameServer.IssuedTokens()[0];

    // Every synchronisation carries the issued token and the player's id;
    // the last one has the coins and level 1 as saved at the end.
    const std::vector<StandInGameServer::Request> syncs = m_GameServer.RequestsTo("sync");
    ASSERT_GE(syncs.size(), 2u);
    for (const StandInGameServer::Request& sync : syncs)
    {
        EXPECT_EQ(sync.method, "POST");
        EXPECT_EQ(StandInGameServer::QueryValue(sync.target, "token"), token) << sync.target;
        EXPECT_EQ(json::parse(sync.body)["UserState"]["Username"], 1000) << sync.body;
    }
    const json last = json::parse(syncs.back().body);
    EXPECT_EQ(last["UserState"]["Coins"], gRun.coins) << syncs.back().body;
    ASSERT_TRUE(last["Levels"].is_array() && !last["Levels"].empty()) << syncs.back().body;
    EXPECT_EQ(last["Levels"][0]["Highscore"], 4) << syncs.back().body;
    EXPECT_EQ(last["Levels"][0]["Tries"], 2) << syncs.back().body;
    EXPECT_GE(m_GameServer.RequestsTo("showPromo").size(), 1u);
    // Nothing else is asked of the game server, so no call went unanswered.
    for (const StandInGameServer::Request& request : m_GameServer.Requests())
        EXPECT_TRUE(std::set<std::string>({"register", "sync", "showPromo"}).count(StandInGameServer::PathOf(request.target)))
            << request.method << " " << request.target;
}

TEST_F(FirstRunOnlinePlayerLoop, OnlineTheSdkFetchesItsConfigurationAndTheGameItsMapGatesAndProbes)
{
    Run();
    ASSERT_EQ(m_Status, 0) << m_Out;
    ASSERT_EQ(gRun.scenes.back(), "MapScene") << m_Out;

    // The SDK: its configuration for this game, kept for the next start;
    // the level data's configuration asked under the store, game and version.
    const std::vector<LoopbackHTTPServer::Request> configurations = m_SdkServer.RequestsTo("/configuration/");
    ASSERT_EQ(configurations.size(), 1u) << Heard(m_SdkServer);
    for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
             {"store", "apple"}, {"bundleId", "com.brenvik.classroom"}, {"language", "en"}, {"type", "analytics"},
             {"gameEngine", "ruvov"}, {"connectionType", "wifi"}, {"orientation", "landscape"}})
        EXPECT_EQ(QueryValue(configurations[0].target, name), value) << name << " in " << configurations[0].target;
    EXPECT_EQ(json::parse(FileText(m_Home / "Library/Caches/zqzolt/configuration.json")),
              json::parse(kServerConfiguration));
    EXPECT_GE(m_SdkServer.RequestsTo(kLevelDataConfigPath).size(), 1u) << Heard(m_SdkServer);
    std::vector<std::string> sessions;
    for (const AnalyticsClientCall& call : GetZoltAnalyticsClient().Calls())
        if (call.kind == AnalyticsClientCall::kStartSession)
            sessions.push_back(call.name);
    EXPECT_EQ(sessions, Strings{"classroom-analytics"});

    // The game: its map gates from its content server, and its internet
    // probe, every 10 s from the preloading scene on.
    EXPECT_GE(m_ContentServer.RequestsTo(kMapConfigPath).size(), 1u) << Heard(m_ContentServer);
    EXPECT_GE(m_ContentServer.RequestsTo("/ping").size(), 2u) << Heard(m_ContentServer);
    EXPECT_EQ(Count("No Internet"), 0u) << m_Out;

    // The social services: the game centre is asked once (no player signed
    // in there), the social network's SDK is started once, and nobody logs in.
    EXPECT_EQ(Count("INIT GAMECENTER AUTHENTICATING WENT: False"), 1u) << m_Out;
    const Strings social = FBStandIn::Calls();
    const auto startingWith = [&social](const std::string& prefix) {
        return std::count_if(social.begin(), social.end(),
                             [&prefix](const std::string& call) { return call.rfind(prefix, 0) == 0; });
    };
    EXPECT_EQ(startingWith("Init"), 1) << testing::PrintToString(social);
    EXPECT_EQ(startingWith("Login"), 0) << testing::PrintToString(social);
}

// Frames of 1/60 s: the probe's first late answer, then at least two more
// of its 10 s checks answered, however many frames each late answer spans.
constexpr int kLatePingFrames = 4800;

// Every probe answered half a second late, the frames not waiting for it: the
// game starts offline (the status is still testing when the map's data is
// read), and when the answer lands the player is registered once and the
// lose popup's type asked once; later checks register no one again.
TEST_F(FirstRunOnlinePlayerLoop, OnlineALatePingRegistersThePlayerOnceWhenTheConnectionComes)
{
    m_KeepInStepWithTheStandIns = false;
    LoopbackHTTPServer::Response latePing;
    latePing.body = "ok";
    latePing.pauseAfter = 0;
    latePing.pauseMilliseconds = 500;
    m_ContentServer.Answer("/ping", latePing);
    Run(kLatePingFrames);
    ASSERT_EQ(m_Status, 0) << m_Out;
    EXPECT_EQ(Count("An exception escaped"), 0u) << m_Out;
    ASSERT_GE(Count("Internet is available"), 3u) << "the first answer and two later checks\n" << m_Out;

    const std::vector<StandInGameServer::Request> registrations = m_GameServer.RequestsTo("register");
    ASSERT_EQ(registrations.size(), 1u);
    EXPECT_EQ(registrations[0].method, "POST");
    EXPECT_EQ(gRun.username, 1000) << "the id the server gave";
    const std::vector<StandInGameServer::Request> losePopups = m_GameServer.RequestsTo("losePopup");
    ASSERT_EQ(losePopups.size(), 1u);
    EXPECT_EQ(losePopups[0].method, "GET");
    EXPECT_EQ(losePopups[0].target, "/losePopup?currentType=0");
    EXPECT_EQ(gRun.losePopupType, 2) << "the type the server gave";
}
} // namespace
} // namespace FirstRunOnline
