// The map online, as a player meets it: the default content built into a
// bundle whose addresses name loopback stand-ins (the game server, the SDK's
// configuration server, the game's content server), with rewarded videos
// from one ad network stand-in, played in the player's loop with the SDK's
// real native side on a 384 x 512 screen, from a saved player's return to
// the map. The coin store's free coins are earned by watching a video; a
// player caught in a level is offered the video or the coin store by the
// busted popup's continue; the end of the last level leads online to the
// outro page, whose exit link returns to the loading scene.
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Classes/PlayerRun.h"
#include "Classes/Plugins/WebView/RuvovWebViewIosPlugin.h"
#include "Game/Classroom/GameController.h"
#include "Game/Data/FB.h"
#include "Game/Data/Level.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Data/Testing/StandInGameServer.h"
#include "Game/Data/UserWrapper.h"
#include "Game/Kit/Testing/CapturedPlayerRun.h"
#include "Game/Kit/Testing/KitBundles.h"
#include "Game/Screens/InternetVerifier.h"
#include "Game/Screens/NewContinueButton.h"
#include "Game/Screens/StoreController.h"
#include "Game/Screens/Testing/FirstRunDevice.h"
#include "Game/Screens/Testing/OnlineContent.h"
#include "Game/Screens/Testing/OnlinePlayerLoopTest.h"
#include "Game/Screens/Testing/SavedUserFile.h"
#include "Game/Services/ZOLTWrapper.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/Application/UserDefaults.h"
#include "Platform/ScriptRuntime/BinaryFormatter.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/UI/Controls/Button.h"
#include "ScriptAPI/UI/Core/BaseVertexEffect.h"
#include "ScriptAPI/UI/Core/Image.h"
#include "ScriptAPI/UI/Core/Text.h"
#include "Sdk/Bridge/ZQUZoltRuvovAppController.h"
#include "Sdk/Bridge/ZoltBridgeInternalCalls.h"
#include "Sdk/Bridge/ZoltSdkStartup.h"
#include "Sdk/Vendors/AdNetworkClient.h"
#include "Sdk/ZoltkitCore/Testing/ZoltTestServer.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

// Named, as the test files share translation units.
namespace MapOnlineLoop
{
namespace fs = std::filesystem;
using nlohmann::json;
using DivivUvozev::GameObject;

constexpr const char* kLevelScene = "TeacherReadingClass";
// The one rewarded-video network the bundle names, and its video space.
constexpr const char* kVideoNetwork = "flurry";
constexpr const char* kVideoSpace = "classroom-videos";
// Its display reports: a video watched to the end, and one closed early.
const std::vector<std::string> kWatched = {"willPresent", "videoFinished", "didDismiss"};
const std::vector<std::string> kClosedEarly = {"willPresent", "didDismiss"};

// What one shown frame showed.
struct OnlineFrame
{
    std::string scene;
    int32_t coins = -1;
    bool coinStore = false;
    std::string freeCoins;  // the free-coins button's look: "ready", "not ready" or a mixture
    std::string gameState;  // the level's state, in a level
    bool popupVisible = false;
    size_t webViews = 0;
    std::string continueState;  // the busted popup's continue button: "Excuses", "Movie" or "Store"
    bool continueActive = false;
    float continueX = 0, continueY = 0;  // where it is on screen, y from the top
    bool markOnScreen = false;
    float markX = 0, markY = 0;  // the player's mark in screen pixels, y from the top
};
std::map<int, OnlineFrame> gFrames;
std::function<void(int)> gEachFrame;  // the test's own work between frames


Ref<GameObject> Found(const std::string& name) { return GameObject::Find(System::String::New(name)); }

bool Near(const DivivUvozev::Color& c, int r, int g, int b, int a)
{
    auto same = [](float value, int byte) { return std::abs(value * 255.0f - float(byte)) < 0.6f; };
    return same(c.r, r) && same(c.g, g) && same(c.b, b) && same(c.a, a);
}

// The free-coins button against the store's table of its two looks.
std::string FreeCoinsLook(const Ref<StoreController>& store)
{
    const bool button = store->FreeCoinsImage->GetComponent<DivivUvozev::UI::Button>()->enabled();
    const bool outline = store->FreeCoinsPriceText->GetComponent<DivivUvozev::UI::Outline>()->enabled();
    const DivivUvozev::Color image = store->FreeCoinsImage->color(), label = store->FreeCoinsPriceText->color();
    if (button && outline && Near(image, 255, 255, 255, 255) && Near(label, 255, 255, 255, 255))
        return "ready";
    if (!button && !outline && Near(image, 99, 99, 99, 199) && Near(label, 56, 56, 56, 255))
        return "not ready";
    return "mixed";
}

void WatchOnline(int shownFrames)
{
    AwaitTheStandIns();
    OnlineFrame seen;
    const Ref<System::String> loaded = DivivUvozev::Application::loadedLevelName();
    seen.scene = loaded.Get() ? loaded->ToUTF8() : std::string();
    if (Ref<PersistenceManager> saved = PersistenceManager::Instance(); saved.Get() && saved->User.Get())
        seen.coins = saved->User->Coins();
    if (Ref<GameObject> store = Found("Store(Clone)"); store.Get())
    {
        seen.coinStore = true;
        seen.freeCoins = FreeCoinsLook(store->GetComponent<StoreController>());
    }
    if (Ref<GameController> controller = GameController::GetInstance(); controller.Get() && seen.scene == kLevelScene)
    {
        seen.gameState = GameController::GameStateName(controller->GetGameState());
        seen.popupVisible = controller->IsPopupVisible();
    }
    seen.webViews = RuvovWebViewIosPlugin::instance().WebViews().size();
    if (Ref<GameObject> button = Found("ContinueVideoButton"); button.Get() && button->activeInHierarchy())
    {
        Ref<NewContinueButton> view = button->GetComponent<NewContinueButton>();
        using S = NewContinueButton::ContinueButtonState;
        seen.continueState = view->_buttonState == S::Excuses ? "Excuses" : view->_buttonState == S::Movie ? "Movie" : "Store";
        seen.continueActive = view->_buttonIsActive;
        if (Ref<DivivUvozev::Camera> camera = DivivUvozev::Camera::main(); camera.Get())
        {
            const DivivUvozev::Vector3 at = camera->WorldToScreenPoint(button->transform()->position());
            seen.continueX = at.x;
            seen.continueY = float(kFirstRunScreenHeight) - at.y;
        }
    }
    if (Ref<GameObject> mark = Found("MapPlayerMark"); mark.Get() && seen.scene == "MapScene")
        if (Ref<DivivUvozev::Camera> camera = DivivUvozev::Camera::main(); camera.Get())
        {
            const DivivUvozev::Vector3 at = camera->WorldToScreenPoint(mark->transform()->position());
            seen.markOnScreen = true;
            seen.markX = at.x;
            seen.markY = float(kFirstRunScreenHeight) - at.y;
        }
    gFrames[shownFrames] = seen;
    if (gEachFrame)
        gEachFrame(shownFrames);
}


std::string Tap(int frame, int x, int y)
{
    const std::string where = " " + std::to_string(x) + " " + std::to_string(y) + "\n";
    return "touch " + std::to_string(frame) + " 0 began" + where + "touch " + std::to_string(frame + 1) + " 0 ended" +
           where;
}
// The loading screen's start and the story skipped: the map of a returning player.
const std::string kToTheMap = Tap(60, 192, 307) + Tap(80, 294, 461);

class MapOnlinePlayerLoop : public testing::Test
{
protected:
    // One bundle for the file's tests: the shipped content with its
    // addresses naming the stand-ins and a rewarded-video network named.
    static void SetUpTestSuite()
    {
        s_Servers = new Servers;
        s_Work = new TempFolder;
        s_Servers->sdk.Answer("/configuration/", 200, "{}");
        AnswerPingAndMapConfig(s_Servers->content);
        s_BuildOutput = new std::string;
        s_Built = BuildOnlineBundle(s_Work->Path(), *s_Servers, *s_BuildOutput, [](nlohmann::json& sdk) {
            sdk["rewardedAds"] = {{"enabled", "yes"}, {"keys", {{"flurryVideoSpace", kVideoSpace}}}};
        });
    }
    static void TearDownTestSuite()
    {
        delete s_BuildOutput;
        delete s_Work;
        delete s_Servers;
    }
    static std::string BundlePath() { return OnlineBundlePath(s_Work->Path()); }

    void SetUp() override
    {
        ASSERT_TRUE(s_Built) << *s_BuildOutput;
        gFrames.clear();
        gEachFrame = {};
        m_PreviousBundlePath = GetApplicationBundlePath();
        m_SavedProfile = GetDeviceProfile();
        SetApplicationHomePath(m_Home.Path());
        ForgetPreviousRuns(m_Home.Path());
        UseFirstRunDevice(m_Home.Path(), 2);
        SetTargetFrameRate(-1);
        FBStandIn::Reset();
        EnableSdkNativeSide(true);
        RegisterAllInternalCalls();
        m_ControllerClassName = RegisterZoltAppControllerClass();
        SetApplicationBundlePath(BundlePath());
    }
    void TearDown() override
    {
        EXPECT_EQ(HeldAtStopWarning(m_Out), "");
        gEachFrame = {};
        EndSavedUserReading();
        EnableSdkNativeSide(false);
        SetApplicationBundlePath(m_PreviousBundlePath);
        SetDeviceProfile(m_SavedProfile);
        InternetVerifier::connectionStatus = InternetVerifier::ConnectionStatus::OFF;
        FBStandIn::Reset();
    }

    // A launch: the SDK's globals afresh, the video network scripted (each
    // load answering as `loads` says, by default a video a turn later, played
    // as `reports`), the touches.
    void Run(int frames, const std::string& touches, const std::vector<std::string>& reports = kWatched,
             const AdLoadOutcome& loads = {})
    {
        StopZoltSdk();
        StartZoltSdk();
        GetZoltAdNetworkClient(kVideoNetwork).SetDisplayReports(reports);
        GetZoltAdNetworkClient(kVideoNetwork).SetLoadOutcome(loads);
        gFrames.clear();
        const std::string path = m_Home.Path() + "/touches.txt";
        std::ofstream(path) << touches;
        m_Status = RunPlayerEngineCapturingConsole(BundlePath(), frames, path, m_Out, &WatchOnline, m_ControllerClassName);
        m_VideosShown = GetZoltAdNetworkClient(kVideoNetwork).CallsOf("show").size();
        StopZoltSdk();
    }
    // A player who chose Jory and finished levels 1 to `finished` with the
    // grade `score` (1 C .. 4 A+), as the save file and preferences keep it.
    void SavedProgress(int finished, int score)
    {
        // The game's classes join the runtime through the hooks a player run installs.
        Run(1, "");
        ASSERT_EQ(m_Status, 0) << m_Out;
        WriteSavedProgress(m_Home.Path(), finished, score);
    }
    static const OnlineFrame& At(int frame) { return gFrames.at(frame); }
    size_t Count(const std::string& text) const { return CountOccurrences(m_Out, text); }
    // The first frame from `from` on that shows `what`, or -1.
    static int FirstFrame(int from, const std::function<bool(const OnlineFrame&)>& what)
    {
        for (auto it = gFrames.lower_bound(from); it != gFrames.end(); ++it)
            if (what(it->second))
                return it->first;
        return -1;
    }

    using Servers = OnlineServers;
    static inline Servers* s_Servers = nullptr;
    static inline TempFolder* s_Work = nullptr;
    static inline std::string* s_BuildOutput = nullptr;
    static inline bool s_Built = false;

    TempFolder m_Home;
    std::string m_PreviousBundlePath;
    DeviceProfile m_SavedProfile;
    const char* m_ControllerClassName = nullptr;
    size_t m_VideosShown = 0;    // the videos the network was asked to show in the last run
    std::string m_Out;
    int m_Status = -1;
};

// The map's store button, the upgrade store's coin button, then the coin
// store's free-coins button twice.
constexpr int kStoreButton = 150, kCoinButton = 180, kFreeCoins = 210, kFreeCoinsAgain = 270, kStoreRunFrames = 330;
std::string FreeCoinsTouches()
{
    return kToTheMap + Tap(kStoreButton, 349, 477) + Tap(kCoinButton, 67, 61) + Tap(kFreeCoins, 192, 248) +
           Tap(kFreeCoinsAgain, 192, 248);
}

// The first frame from `from` on whose coins are not `coins`, or -1.
int FirstCoinsAfter(int from, int32_t coins)
{
    for (auto it = gFrames.lower_bound(from); it != gFrames.end(); ++it)
        if (it->second.coins != coins)
            return it->first;
    return -1;
}

TEST_F(MapOnlinePlayerLoop, AWatchedFreeCoinsVideoPaysOnceAndSavesAndOneClosedEarlyPaysNothing)
{
    SavedProgress(3, 2);
    // The first video is watched to the end and its network tells of the
    // close twice; the next one is closed early.
    gEachFrame = [](int frame) {
        if (frame == kFreeCoins + 20)
            GetZoltAdNetworkClient(kVideoNetwork).SetDisplayReports(kClosedEarly);
    };
    Run(kStoreRunFrames, FreeCoinsTouches(), {"willPresent", "videoFinished", "didDismiss", "didDismiss"});
    ASSERT_EQ(m_Status, 0) << m_Out;

    const OnlineFrame& store = At(kFreeCoins - 1);
    ASSERT_TRUE(store.coinStore) << "the coin button opened the coin store";
    EXPECT_EQ(store.freeCoins, "ready") << "online with a video ready";
    EXPECT_EQ(store.coins, 1000);
    const int paid = FirstCoinsAfter(kFreeCoins, 1000);
    ASSERT_GT(paid, kFreeCoins) << m_Out;
    EXPECT_LE(paid, kFreeCoins + 6) << "paid as the video closes";
    EXPECT_EQ(At(paid).coins, 1150) << "FreeCoinsAmount once, though the close was told twice";
    EXPECT_EQ(At(kFreeCoinsAgain - 1).coins, 1150);
    EXPECT_EQ(At(kStoreRunFrames - 1).coins, 1150) << "the video closed early paid nothing";
    EXPECT_TRUE(At(kStoreRunFrames - 1).coinStore);
    EXPECT_EQ(m_VideosShown, 2u) << "both taps showed a video";

    // Saved once, for the one pay: one local write and one synchronisation,
    // which carries the paid coins to the game server.
    const std::string afterShow = m_Out.substr(m_Out.find("=== ZOLTWrapper: Show Rewarded Ad"));
    EXPECT_EQ(CountOccurrences(afterShow, "==== DATA SYNC START"), 1u) << afterShow;
    EXPECT_EQ(CountOccurrences(afterShow.substr(0, afterShow.find("==== DATA SYNC START")), "Documents/User.dat"), 1u);
    const std::vector<StandInGameServer::Request> syncs = s_Servers->game.RequestsTo("sync");
    ASSERT_FALSE(syncs.empty());
    EXPECT_EQ(json::parse(syncs.back().body)["UserState"]["Coins"], 1150) << syncs.back().body;
    Ref<UserWrapper> saved = ReadSavedUser(m_Home.Path());
    ASSERT_TRUE(saved.Get());
    EXPECT_EQ(saved->Coins(), 1150);
}

TEST_F(MapOnlinePlayerLoop, WithoutAVideoTheFreeCoinsButtonIsGreyAndATapOnItShowsNothingAndPaysNothing)
{
    SavedProgress(3, 2);
    AdLoadOutcome noVideo;
    noVideo.fails = true;
    Run(kFreeCoins + 30, FreeCoinsTouches(), kWatched, noVideo);
    ASSERT_EQ(m_Status, 0) << m_Out;
    const OnlineFrame& store = At(kFreeCoins - 1);
    ASSERT_TRUE(store.coinStore);
    EXPECT_EQ(store.freeCoins, "not ready");
    EXPECT_EQ(At(kFreeCoins + 29).coins, 1000);
    EXPECT_EQ(m_VideosShown, 0u);
}

TEST_F(MapOnlinePlayerLoop, AnUnreadableSaveIsKeptAsideAndTheFreeCoinsGoToTheNewRecordWhichIsSaved)
{
    SavedProgress(3, 2);
    const std::string userFile = m_Home.Path() + "/Documents/User.dat";
    const std::string garbage = "not a saved player";
    std::ofstream(userFile, std::ios::binary | std::ios::trunc) << garbage;
    Run(kFreeCoins + 30, FreeCoinsTouches());
    ASSERT_EQ(m_Status, 0) << m_Out;
    EXPECT_EQ(Count("Unreadable save file " + userFile + " kept as " + userFile + ".unreadable"), 1u) << m_Out;
    EXPECT_EQ(FileText(userFile + ".unreadable"), garbage) << "the unreadable file is kept as it was";
    EXPECT_EQ(At(kFreeCoins - 1).coins, 1000) << "a new player's coins";
    EXPECT_EQ(At(kFreeCoins + 29).coins, 1150);
    Ref<UserWrapper> saved = ReadSavedUser(m_Home.Path());
    ASSERT_TRUE(saved.Get()) << "a readable record written in its place";
    EXPECT_EQ(saved->Coins(), 1150);
}

// The mark on the map stands on the next level's button.
const std::string kLevelButton = Tap(150, 116, 108);
// In a level past the seventh: the upgrade store's close, then the goals' go.
const std::string kToPlay = Tap(200, 337, 61) + Tap(240, 192, 256);

TEST_F(MapOnlinePlayerLoop, TheLastLevelEndsOnlineOnTheOutroPageWhoseExitLinkReturnsToTheLoadingSceneAndOfflineOnTheMap)
{
    struct Case
    {
        bool online;
        const char* after;  // the scene the level's end leads to
    };
    for (const Case c : {Case{true, "OutroVideo"}, Case{false, "MapScene"}})
    {
        SCOPED_TRACE(c.online ? "online" : "offline");
        SavedProgress(99, 4);
        static int endedAt, exitAt;
        static std::string page;
        endedAt = exitAt = -1;
        page.clear();
        const bool online = c.online;
        // A second into play the level is left as a pass's end does once
        // its interstitial is over; on the page, its exit link is clicked.
        gEachFrame = [online](int frame) {
            Ref<GameController> controller = GameController::GetInstance();
            if (endedAt < 0 && controller.Get() && At(frame).gameState == "playing" && gFrames.count(frame - 60) &&
                At(frame - 60).gameState == "playing")
            {
                endedAt = frame;
                if (!online)
                    InternetVerifier::connectionStatus = InternetVerifier::ConnectionStatus::OFF;
                controller->OnFinishLvlInterstitialComplete();
            }
            const auto& views = RuvovWebViewIosPlugin::instance().WebViews();
            if (exitAt < 0 && At(frame).scene == "OutroVideo" && !views.empty() && !views.back()->Loads().empty())
            {
                exitAt = frame;
                page = views.back()->Loads().front().text;
                views.back()->Navigate("callback://exit", WebNavigationType::LinkClicked);
            }
        };
        Run(400, kToTheMap + kLevelButton + kToPlay);
        ASSERT_EQ(m_Status, 0) << m_Out;
        ASSERT_EQ(At(140).scene, "MapScene");
        ASSERT_TRUE(At(149).markOnScreen);
        EXPECT_NEAR(At(149).markX, 116, 10) << "the tap is on the mark";
        EXPECT_NEAR(At(149).markY, 108, 10);
        ASSERT_GT(endedAt, 0) << "level 100 was played\n" << m_Out;
        EXPECT_EQ(Count("SceneBuilder level100"), 1u);
        const int left = FirstFrame(endedAt + 1, [](const OnlineFrame& f) { return f.scene != kLevelScene; });
        ASSERT_GT(left, endedAt) << m_Out;
        EXPECT_EQ(At(left).scene, c.after);
        if (!c.online)
        {
            EXPECT_EQ(Count("Starting outro"), 0u);
            continue;
        }
        EXPECT_EQ(Count("Starting outro"), 1u);
        EXPECT_EQ(Count("Started outro"), 1u);
        ASSERT_GT(exitAt, 0) << "the outro page was shown\n" << m_Out;
        EXPECT_EQ(page.rfind(s_Servers->content.URL("") + "/com.brenvik.classroom/ios/outro.html?a=", 0), 0u) << page;
        const int back = FirstFrame(exitAt, [](const OnlineFrame& f) { return f.scene == "FirstLoadingScene"; });
        ASSERT_GT(back, exitAt) << m_Out;
        EXPECT_LE(back, exitAt + 3);
        EXPECT_EQ(Count("[WEBVIEW] CALLBACK :exit"), 1u);
        EXPECT_EQ(At(back).webViews, 0u) << "the page is hidden";
    }
}
// A player who finished three levels, without excuses, in the fourth
// level's play: caught by the teacher a second in, through the level
// controller's own catch.
constexpr int kBustedRunFrames = 600, kContinueTap = 520;
const std::string kIntoTheFourthLevel = kToTheMap + Tap(150, 279, 262) + Tap(240, 192, 256);
void CaughtASecondIntoPlay(int frame)
{
    Ref<GameController> controller = GameController::GetInstance();
    static int caughtAt = -1;
    if (frame < caughtAt)
        caughtAt = -1;  // a new run
    if (caughtAt < 0 && controller.Get() && gFrames[frame].gameState == "playing" && gFrames.count(frame - 60) &&
        gFrames[frame - 60].gameState == "playing")
    {
        caughtAt = frame;
        controller->CatchPlayer();
    }
}

TEST_F(MapOnlinePlayerLoop, CaughtWithAVideoReadyTheBustedPopupsContinueShowsItAndAWatchedOneContinuesTheLevel)
{
    SavedProgress(3, 2);
    gEachFrame = &CaughtASecondIntoPlay;
    Run(kBustedRunFrames, kIntoTheFourthLevel + Tap(kContinueTap, 192, 293));
    ASSERT_EQ(m_Status, 0) << m_Out;
    const OnlineFrame& busted = At(kContinueTap - 1);
    ASSERT_EQ(busted.gameState, "failed") << m_Out;
    EXPECT_EQ(busted.continueState, "Movie") << "no excuses, a video ready";
    EXPECT_TRUE(busted.continueActive);
    EXPECT_NEAR(busted.continueX, 192, 4);
    EXPECT_NEAR(busted.continueY, 293, 4) << "the tap is on it, the popup grown";
    EXPECT_EQ(m_VideosShown, 1u);
    // The continue's bonus time, then the level goes on.
    const int resumed = FirstFrame(kContinueTap, [](const OnlineFrame& f) { return f.gameState != "failed"; });
    ASSERT_GT(resumed, kContinueTap) << "the watched video continues the level\n" << m_Out;
    EXPECT_LE(resumed, kContinueTap + 10);
    EXPECT_EQ(At(resumed).gameState, "bonusTime");
    EXPECT_EQ(Count("Flurry event:Rewarded_Video(Watched,4. )"), 1u) << "reported as watched, once";
    EXPECT_EQ(At(kBustedRunFrames - 1).coins, 1000) << "no coin store was open: the video pays no coins";
}

TEST_F(MapOnlinePlayerLoop, CaughtWithoutAVideoTheBustedPopupsContinueOpensTheCoinStoreAndItsCloseGivesTheButtonBack)
{
    SavedProgress(3, 2);
    AdLoadOutcome noVideo;
    noVideo.fails = true;
    gEachFrame = &CaughtASecondIntoPlay;
    Run(kBustedRunFrames, kIntoTheFourthLevel + Tap(kContinueTap, 192, 293) + Tap(kContinueTap + 40, 342, 31), kWatched,
        noVideo);
    ASSERT_EQ(m_Status, 0) << m_Out;
    const OnlineFrame& busted = At(kContinueTap - 1);
    ASSERT_EQ(busted.gameState, "failed") << m_Out;
    EXPECT_EQ(busted.continueState, "Store") << "no excuses, no video";
    EXPECT_FALSE(busted.coinStore);
    const OnlineFrame& store = At(kContinueTap + 20);
    EXPECT_TRUE(store.coinStore) << "the continue opened the coin store";
    EXPECT_FALSE(store.continueActive) << "the button waits for the store";
    EXPECT_EQ(store.freeCoins, "not ready");
    const OnlineFrame& closed = At(kContinueTap + 50);
    EXPECT_FALSE(closed.coinStore);
    EXPECT_TRUE(closed.continueActive) << "closed without a purchase, the button is back";
    EXPECT_EQ(closed.gameState, "failed");
    EXPECT_EQ(m_VideosShown, 0u);
}
}  // namespace MapOnlineLoop
