// The map's stores as a player meets them: the built default bundle in the
// player's own loop on a 384 x 512 screen, offline, from a fresh install's
// first run to the map (Content/Touches/map-store.txt), where the store
// tutorial points at the store button. The store button opens the upgrade
// store with the tutorial running, the ghost upgrade is bought, a second buy
// without coins opens the coin store, the upgrade store's coin button opens
// the coin store's coins tab, and the store closes back to the map. A second
// launch of the same home shows the bought level in the store.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "Classes/PlayerRun.h"
#include "Game/Data/Level.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Data/UserWrapper.h"
#include "Game/Kit/Testing/CapturedPlayerRun.h"
#include "Game/Map/CreditBarManager.h"
#include "Game/Map/GateViewController.h"
#include "Game/Kit/ZQUBgMusicMng.h"
#include "Game/Kit/ZQUSfxMng.h"
#include "Game/Kit/ZQUOverLayMsg.h"
#include "Game/Screens/MuteMusicButton.h"
#include "Game/Screens/MuteSFXButton.h"
#include "Game/Screens/InternetVerifier.h"
#include "Game/Screens/StoreController.h"
#include "Game/Screens/Testing/FirstRunScope.h"
#include "Game/Screens/Testing/SavedUserFile.h"
#include "Game/Screens/UpgradeBarControl.h"
#include "Game/Screens/UpgradePanelControl.h"
#include "Game/Screens/UpgradeStoreController.h"
#include "Game/Screens/UpgradeStoreTutorial.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/Application/UserDefaults.h"
#include "Platform/ScriptRuntime/BinaryFormatter.h"
#include "Runtime/Player/PlayerStartup.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Rendering/TextMesh.h"
#include "ScriptAPI/UI/Core/Image.h"
#include "ScriptAPI/UI/Core/Text.h"

// A named namespace: the test batches share one unit between files.
namespace MapStoreLoop
{
namespace fs = std::filesystem;
using DivivUvozev::GameObject;

// What one shown frame showed.
struct StoreFrame
{
    std::string scene;
    int32_t coins = -1, ghostLevel = -1;
    bool tutorialHint = false, tutorialOverlay = false, tutorialRunning = false;
    bool upgradeStore = false;
    std::string ghostPrice;  // the ghost panel's price text, while the upgrade store shows
    int ghostBarsLit = -1;
    bool coinStore = false, coinStoreBackdrop = false;
    bool coinsTabInFront = false;  // "CoinsPanel" under "PanelsRoot"
    bool gatePopup = false;        // the closed gate's popup
    std::string playerCredits, gateCredits;  // its two bars' numbers
    bool toSeasonalPopup = false;            // the popup leading to the seasonal map
    bool settingsPopup = false;
    bool musicSwitchOff = false;             // the settings popup's music switch shows "off"
    bool soundSwitchOff = false;             // and its sound switch
    bool pausePopup = false;                 // a level's pause popup shows
    bool pauseMusicOff = false, pauseSoundOff = false;  // its switches show "off"
    bool achievementsButton = false;         // shown on the map's bottom edge
    std::string overlayMessage;              // the kit's message box, while it shows
    float cameraX = 0, cameraY = 0, cameraSize = 0;  // the map's main camera
};
std::map<int, StoreFrame> gFrames;

Ref<GameObject> Found(const std::string& name) { return GameObject::Find(System::String::New(name)); }

std::string TextOf(const Ref<System::String>& text) { return text.Get() ? text->ToUTF8() : std::string(); }

void WatchUpgradeStore(StoreFrame& seen, const Ref<GameObject>& store)
{
    seen.upgradeStore = true;
    Ref<UpgradeStoreController> controller = store->GetComponent<UpgradeStoreController>();
    Ref<UpgradePanelControl> ghost = controller->ghostPanel;
    seen.ghostPrice = TextOf(ghost->PriceText->text());
    seen.ghostBarsLit = 0;
    for (size_t i = 0; i < ghost->bars->Bars.Length(); ++i)
        if (ghost->bars->Bars[i]->sprite() == ghost->bars->onSprite)
            ++seen.ghostBarsLit;
}

void WatchCoinStore(StoreFrame& seen, const Ref<GameObject>& store)
{
    seen.coinStore = true;
    seen.coinStoreBackdrop = store->GetComponent<DivivUvozev::UI::Image>()->enabled();
    Ref<GameObject> tab = Found("CoinsPanel");
    Ref<GameObject> root = Found("PanelsRoot");
    seen.coinsTabInFront = tab.Get() && root.Get() && tab->transform()->parent() == root->transform();
}

void WatchStores(int shownFrames)
{
    StoreFrame seen;
    seen.scene = TextOf(DivivUvozev::Application::loadedLevelName());
    if (Ref<PersistenceManager> saved = PersistenceManager::Instance(); saved.Get() && saved->User.Get())
    {
        seen.coins = saved->User->Coins();
        seen.ghostLevel = saved->User->GhostUpgradeLevel();
    }
    Ref<GameObject> hint = Found("StoreTutorialOverlay(Clone)/Hint");
    seen.tutorialOverlay = Found("StoreTutorialOverlay(Clone)").Get() != nullptr;
    seen.tutorialHint = hint.Get() && hint->activeInHierarchy();
    seen.tutorialRunning = UpgradeStoreTutorial::IsTutorial;
    if (Ref<GameObject> store = Found("UpgradesStore(Clone)"); store.Get())
        WatchUpgradeStore(seen, store);
    if (Ref<GameObject> store = Found("Store(Clone)"); store.Get())
        WatchCoinStore(seen, store);
    if (Ref<GameObject> popup = Found("Gate1ClosePopUp(Clone)"); popup.Get())
    {
        seen.gatePopup = true;
        Ref<GateViewController> view = popup->GetComponent<GateViewController>();
        seen.playerCredits = TextOf(view->joryCreditBarManager->currentCreditsText->text());
        seen.gateCredits = TextOf(view->ruzCreditBarManager->currentCreditsText->text());
    }
    seen.toSeasonalPopup = Found("ToXmasPopup(Clone)").Get() != nullptr;
    if (Ref<GameObject> music = Found("SettingsPopup(Clone)/MusicSwitch"); music.Get())
    {
        seen.settingsPopup = true;
        seen.musicSwitchOff = music->GetComponent<DivivUvozev::SpriteRenderer>()->sprite() ==
                              music->GetComponent<MuteMusicButton>()->disabledSprite;
    }
    if (Ref<GameObject> sound = Found("SettingsPopup(Clone)/SoundSwitch"); sound.Get())
        seen.soundSwitchOff = sound->GetComponent<DivivUvozev::SpriteRenderer>()->sprite() ==
                              sound->GetComponent<MuteSFXButton>()->disabledSprite;
    if (Ref<GameObject> music = Found("PausePopup(Clone)/Buttons/MusicSwitch"); music.Get())
    {
        seen.pausePopup = true;
        seen.pauseMusicOff = music->GetComponent<DivivUvozev::SpriteRenderer>()->sprite() ==
                             music->GetComponent<MuteMusicButton>()->disabledSprite;
        Ref<GameObject> sound = Found("PausePopup(Clone)/Buttons/SoundSwitch");
        seen.pauseSoundOff = sound->GetComponent<DivivUvozev::SpriteRenderer>()->sprite() ==
                             sound->GetComponent<MuteSFXButton>()->disabledSprite;
    }
    Ref<GameObject> achievements = Found("Canvas/AchievementsButton");
    seen.achievementsButton = achievements.Get() && achievements->activeInHierarchy();
    if (Ref<GameObject> overlay = Found("(singleton) ZQUOverLayMsg"); overlay.Get())
        if (Ref<ZQUOverLayMsg> box = overlay->GetComponent<ZQUOverLayMsg>(); box.Get() && box->view.Get() &&
                                                                            box->view->activeInHierarchy())
            seen.overlayMessage = TextOf(box->_msgTxt->text());
    if (Ref<DivivUvozev::Camera> camera = DivivUvozev::Camera::main(); camera.Get())
    {
        const DivivUvozev::Vector3 at = camera->transform()->position();
        seen.cameraX = at.x;
        seen.cameraY = at.y;
        seen.cameraSize = camera->orthographicSize();
    }
    gFrames[shownFrames] = seen;
}

class MapStorePlayerLoop : public testing::Test
{
protected:
    void SetUp() override { gFrames.clear(); }
    void TearDown() override
    {
        EXPECT_EQ(HeldAtStopWarning(m_Out), "");
        EndSavedUserReading();
        UpgradeStoreTutorial::ResetStatics();
    }
    void Run(int frames, const std::string& touches)
    {
        gFrames.clear();
        m_Status = RunPlayerEngineCapturingConsole(m_BundlePath, frames, touches, m_Out, &WatchStores);
    }
    void RunTouches(int frames, const std::string& touches)
    {
        const std::string path = m_Home.Path() + "/touches.txt";
        std::ofstream(path) << touches;
        Run(frames, path);
    }
    static const StoreFrame& At(int frame) { return gFrames.at(frame); }
    // A player who chose Jory and finished levels 1 to `finished` with the
    // grade `score` (1 C .. 4 A+), as the save file and preferences keep it.
    void SavedProgress(int finished, int score)
    {
        // The game's classes join the runtime through the hooks a player run installs.
        RunTouches(1, "");
        ASSERT_EQ(m_Status, 0) << m_Out;
        WriteSavedProgress(m_Home.Path(), finished, score);
    }

    TempFolder m_Home;
    TempFolder m_Bundles;
    FirstRunScope m_Install{m_Home.Path(), RUVOV_DEFAULT_BUNDLE, m_Bundles.Path() + "/bundle"};
    const std::string m_BundlePath = m_Install.BundlePath();
    std::string m_Out;
    int m_Status = -1;
};

constexpr int kStoreRunFrames = 1300;
// Frames of Content/Touches/map-store.txt: the store button at 1150, the ghost
// buy at 1170 and again at 1190, the coin store's close at 1210, the coin
// button at 1230, the coin store's close at 1250, the store's close at 1270.
constexpr int kOnMap = 1140, kStoreOpen = 1160, kBought = 1180, kCoinStoreForMissingCoins = 1200,
              kCoinStoreClosed = 1220, kCoinsTab = 1240, kBackOnMap = 1290;

TEST_F(MapStorePlayerLoop, TheStoreButtonOpensTheStoreWhereTheTutorialsPurchaseIsSavedAndMissingCoinsOpenTheCoinStore)
{
    Run(kStoreRunFrames, RUVOV_CONTENT_DIR "/Touches/map-store.txt");
    ASSERT_EQ(m_Status, 0) << m_Out;
    ASSERT_EQ(static_cast<int>(gFrames.size()), kStoreRunFrames);

    // The map after level 1: the tutorial's hint points at the store button.
    const StoreFrame& map = At(kOnMap);
    EXPECT_EQ(map.scene, "MapScene");
    EXPECT_TRUE(map.tutorialHint);
    EXPECT_FALSE(map.upgradeStore);
    EXPECT_EQ(map.ghostLevel, 1);
    ASSERT_LT(map.coins, UpgradeStoreController::GhostPrice);

    // The store button: the store opens with the tutorial running, the hint
    // gone with its arrow, and the coins raised to the ghost's price.
    const StoreFrame& open = At(kStoreOpen);
    EXPECT_TRUE(open.upgradeStore);
    EXPECT_TRUE(open.tutorialRunning);
    EXPECT_FALSE(open.tutorialHint);
    EXPECT_EQ(open.coins, 2000);
    EXPECT_EQ(open.ghostPrice, "2000");
    EXPECT_EQ(open.ghostBarsLit, 1);

    // The purchase: the coins go, the level rises, the tutorial and its overlay end.
    const StoreFrame& bought = At(kBought);
    EXPECT_EQ(bought.coins, 0);
    EXPECT_EQ(bought.ghostLevel, 2);
    EXPECT_EQ(bought.ghostBarsLit, 2);
    EXPECT_EQ(bought.ghostPrice, "4000");
    EXPECT_FALSE(bought.tutorialRunning);
    EXPECT_FALSE(bought.tutorialOverlay);
    EXPECT_FALSE(bought.coinStore);

    // A second buy without the coins: the coin store opens over the upgrade
    // store without its backdrop; closed, it leaves coins and level as they were.
    const StoreFrame& missing = At(kCoinStoreForMissingCoins);
    EXPECT_TRUE(missing.coinStore);
    EXPECT_FALSE(missing.coinStoreBackdrop);
    EXPECT_TRUE(missing.upgradeStore);
    const StoreFrame& closed = At(kCoinStoreClosed);
    EXPECT_FALSE(closed.coinStore);
    EXPECT_TRUE(closed.upgradeStore);
    EXPECT_EQ(closed.coins, 0);
    EXPECT_EQ(closed.ghostLevel, 2);

    // The upgrade store's coin button: the coin store with its backdrop, coins tab in front.
    const StoreFrame& coinsTab = At(kCoinsTab);
    EXPECT_TRUE(coinsTab.coinStore);
    EXPECT_TRUE(coinsTab.coinStoreBackdrop);
    EXPECT_TRUE(coinsTab.coinsTabInFront);

    // Closed: the map again, nothing bought twice.
    const StoreFrame& back = At(kBackOnMap);
    EXPECT_EQ(back.scene, "MapScene");
    EXPECT_FALSE(back.upgradeStore);
    EXPECT_FALSE(back.coinStore);
    EXPECT_EQ(back.ghostLevel, 2);
    EXPECT_EQ(back.coins, 0);

    Ref<UserWrapper> saved = ReadSavedUser(m_Home.Path());
    ASSERT_TRUE(saved.Get());
    EXPECT_EQ(saved->GhostUpgradeLevel(), 2);
    EXPECT_EQ(saved->Coins(), 0);
}

TEST_F(MapStorePlayerLoop, ASecondLaunchShowsTheBoughtUpgradeInTheStoreAndNoTutorial)
{
    Run(kStoreRunFrames, RUVOV_CONTENT_DIR "/Touches/map-store.txt");
    ASSERT_EQ(m_Status, 0) << m_Out;
    UpgradeStoreTutorial::ResetStatics();

    // The same home again: the loading screen's start, the story skipped, the
    // map; then the store button.
    RunTouches(240, "touch 60 0 began 192 307\ntouch 61 0 ended 192 307\n"
                    "touch 80 0 began 294 461\ntouch 81 0 ended 294 461\n"
                    "touch 200 0 began 349 477\ntouch 201 0 ended 349 477\n");
    ASSERT_EQ(m_Status, 0) << m_Out;
    const StoreFrame& map = At(190);
    EXPECT_EQ(map.scene, "MapScene");
    EXPECT_FALSE(map.tutorialOverlay);
    EXPECT_EQ(map.ghostLevel, 2);
    const StoreFrame& store = At(230);
    EXPECT_TRUE(store.upgradeStore);
    EXPECT_FALSE(store.tutorialRunning);
    EXPECT_EQ(store.ghostBarsLit, 2);
    EXPECT_EQ(store.ghostPrice, "4000");
}
// The loading screen's start and the story skipped: the map of a returning player.
const char* const kToTheMap = "touch 60 0 began 192 307\ntouch 61 0 ended 192 307\n"
                              "touch 80 0 began 294 461\ntouch 81 0 ended 294 461\n";

TEST_F(MapStorePlayerLoop, AtTheFirstGateWithTooFewCreditsItsPopupShowsTheCredits)
{
    SavedProgress(10, 1);  // ten C grades: 100 credits, the gate before level 11 asks 250
    m_Status = RunPlayerEngineCapturingConsole(m_BundlePath, 260, [&] {
        const std::string path = m_Home.Path() + "/touches.txt";
        // The closed gate above the mark on level 10, then the popup's close button.
        std::ofstream(path) << kToTheMap << "touch 150 0 began 119 231\ntouch 151 0 ended 119 231\n"
                            << "touch 255 0 began 294 191\ntouch 256 0 ended 294 191\n";
        return path;
    }(), m_Out, &WatchStores);
    ASSERT_EQ(m_Status, 0) << m_Out;
    EXPECT_EQ(At(140).scene, "MapScene");
    EXPECT_FALSE(At(140).gatePopup);
    EXPECT_TRUE(At(200).gatePopup);
    EXPECT_TRUE(At(250).gatePopup);
    // Bars filled: the player's 100 credits against the 250 the gate's credits key asks.
    EXPECT_EQ(At(250).playerCredits, "100");
    EXPECT_EQ(At(250).gateCredits, "250");
    EXPECT_FALSE(At(259).gatePopup) << "its close button shuts it";
    EXPECT_EQ(At(259).scene, "MapScene");
}
TEST_F(MapStorePlayerLoop, TheSeasonalMapIsReachedFromItsButtonAndLeftBackToTheMap)
{
    SavedProgress(16, 4);  // past level 15, which opens the seasonal map
    m_Status = RunPlayerEngineCapturingConsole(m_BundlePath, 330, [&] {
        const std::string path = m_Home.Path() + "/touches.txt";
        // The seasonal-map button, its popup's enter button, then the same
        // corner button on the seasonal map, which leads back.
        std::ofstream(path) << kToTheMap << "touch 150 0 began 35 477\ntouch 151 0 ended 35 477\n"
                            << "touch 180 0 began 192 266\ntouch 181 0 ended 192 266\n"
                            << "touch 260 0 began 35 477\ntouch 261 0 ended 35 477\n";
        return path;
    }(), m_Out, &WatchStores);
    ASSERT_EQ(m_Status, 0) << m_Out;
    EXPECT_EQ(At(140).scene, "MapScene");
    EXPECT_FALSE(At(140).toSeasonalPopup);
    EXPECT_TRUE(At(170).toSeasonalPopup);
    EXPECT_EQ(At(240).scene, "XmasMap");
    EXPECT_EQ(At(320).scene, "MapScene");
}

// The settings button on the map's bottom edge, then the popup's music switch
// (and, in the first run, its close button).
const char* const kSettingsButton = "touch 150 0 began 160 484\ntouch 151 0 ended 160 484\n";
const char* const kMusicSwitch = "touch 180 0 began 152 236\ntouch 181 0 ended 152 236\n";

TEST_F(MapStorePlayerLoop, TheMapsSettingsButtonOpensTheSettingsWhoseMusicSwitchIsKeptAcrossARestart)
{
    SavedProgress(3, 2);
    RunTouches(205, std::string(kToTheMap) + kSettingsButton + kMusicSwitch +
                        "touch 196 0 began 192 331\ntouch 197 0 ended 192 331\n");
    ASSERT_EQ(m_Status, 0) << m_Out;
    EXPECT_EQ(At(140).scene, "MapScene");
    EXPECT_FALSE(At(140).settingsPopup);
    ASSERT_TRUE(At(170).settingsPopup) << "the settings button opens the popup over the map";
    EXPECT_FALSE(At(170).musicSwitchOff);
    EXPECT_TRUE(At(195).musicSwitchOff) << "the music switch turns the music off";
    EXPECT_FALSE(At(200).settingsPopup) << "its close button shuts it";
    EXPECT_EQ(At(200).scene, "MapScene");
    UserDefaults::Standard().Synchronize();
    EXPECT_EQ(UserDefaults::Standard().GetInteger(ZQUBgMusicMng::kMuteKey).value_or(-1), 1);

    // Launched again: the popup shows the music off from the start.
    RunTouches(175, std::string(kToTheMap) + kSettingsButton);
    ASSERT_EQ(m_Status, 0) << m_Out;
    ASSERT_TRUE(At(170).settingsPopup);
    EXPECT_TRUE(At(170).musicSwitchOff);
}

TEST_F(MapStorePlayerLoop, TheAchievementsButtonHidesOfflineAndOnlineAsksASignedOutPlayerToSignIn)
{
    SavedProgress(3, 2);
    RunTouches(150, kToTheMap);
    ASSERT_EQ(m_Status, 0) << m_Out;
    EXPECT_FALSE(At(140).achievementsButton) << "no connection, no achievements button";

    // Online, with the game service's player signed out: its sign-in fails
    // and the button says where to sign in.
    m_Status = RunPlayerEngineCapturingConsole(m_BundlePath, 230, [&] {
        const std::string path = m_Home.Path() + "/touches.txt";
        std::ofstream(path) << kToTheMap << "touch 150 0 began 224 484\ntouch 151 0 ended 224 484\n";
        return path;
    }(), m_Out, [](int shown) {
        InternetVerifier::connectionStatus = InternetVerifier::ConnectionStatus::ON;
        WatchStores(shown);
    });
    ASSERT_EQ(m_Status, 0) << m_Out;
    EXPECT_TRUE(At(140).achievementsButton);
    EXPECT_EQ(At(140).overlayMessage, "");
    EXPECT_EQ(At(225).overlayMessage, "Login to Game Center\nthrough Settings/App!") << m_Out;
}

// One finger's line of a touch file, and a stroke of it from (x0, y0) to
// (x1, y1) over `frames` frames (screen pixels, y from the top).
std::string Touch(int frame, int finger, const char* phase, int x, int y)
{
    return "touch " + std::to_string(frame) + " " + std::to_string(finger) + " " + phase + " " + std::to_string(x) +
           " " + std::to_string(y) + "\n";
}
std::string Stroke(int frame, int frames, int finger, int x0, int y0, int x1, int y1)
{
    std::string text = Touch(frame, finger, "began", x0, y0);
    for (int i = 1; i < frames; ++i)
        text += Touch(frame + i, finger, "moved", x0 + (x1 - x0) * i / frames, y0 + (y1 - y0) * i / frames);
    return text + Touch(frame + frames, finger, "ended", x1, y1);
}
// Two fingers on one line, moving apart by `spread` pixels each.
std::string Pinch(int frame, int frames, int y, int x0, int x1, int spread)
{
    std::string text;
    for (int i = 0; i <= frames; ++i)
    {
        const char* phase = i == 0 ? "began" : i == frames ? "ended" : "moved";
        text += Touch(frame + i, 0, phase, x0 - spread * i / frames, y);
        text += Touch(frame + i, 1, phase, x1 + spread * i / frames, y);
    }
    return text;
}

TEST_F(MapStorePlayerLoop, OnTheMapAFlickGlidesOnAfterTheFingerAPinchZoomsInAndZoomedTheMapDragsSideways)
{
    SavedProgress(3, 2);
    // Once the mark has walked: a flick down the screen (0.1 s), a pinch
    // apart, then a drag sideways.
    RunTouches(560, std::string(kToTheMap) + Stroke(300, 6, 0, 192, 100, 192, 400) +
                        Pinch(420, 10, 256, 150, 234, 80) + Stroke(480, 20, 0, 100, 300, 260, 300));
    ASSERT_EQ(m_Status, 0) << m_Out;
    const StoreFrame& before = At(299);
    ASSERT_EQ(before.scene, "MapScene");
    EXPECT_NEAR(before.cameraX, 0, 1e-4) << "unzoomed, the view spans the map's width";
    // The flick: the camera rises with the finger, and goes on rising after
    // the release (frame 306) until the glide dies out.
    EXPECT_GT(At(305).cameraY, before.cameraY + 1);
    EXPECT_GT(At(320).cameraY, At(307).cameraY + 0.5f) << "the glide carries the view on";
    EXPECT_NEAR(At(410).cameraY, At(400).cameraY, 1e-4) << "and stops";
    for (int frame = 290; frame < 420; ++frame)
        EXPECT_NEAR(At(frame).cameraX, 0, 1e-4) << frame;
    // The pinch: the view narrows.
    EXPECT_FLOAT_EQ(At(419).cameraSize, before.cameraSize);
    EXPECT_LT(At(435).cameraSize, before.cameraSize * 0.95f);
    EXPECT_GE(At(435).cameraSize, before.cameraSize * 0.5f - 1e-4f) << "at most twice as close";
    // Zoomed, a drag to the right pulls the view to the left, inside the map.
    EXPECT_LT(At(505).cameraX, At(479).cameraX - 0.2f);
    const float halfWidth = At(505).cameraSize * 384.0f / 512.0f;
    EXPECT_GE(At(505).cameraX - halfWidth, -7.68f - 1e-3f) << "the view stays on the map";
}
}  // namespace MapStoreLoop
namespace MapStoreLoop
{
// The fourth level's button under the mark of a player who finished three,
// the goals' go, the pause button, then the pause popup's music and sound
// switches.
const char* const kPausedLevelTouches = "touch 150 0 began 279 262\ntouch 151 0 ended 279 262\n"
                                        "touch 240 0 began 192 256\ntouch 241 0 ended 192 256\n"
                                        "touch 300 0 began 365 22\ntouch 301 0 ended 365 22\n"
                                        "touch 360 0 began 152 211\ntouch 361 0 ended 152 211\n"
                                        "touch 380 0 began 232 211\ntouch 381 0 ended 232 211\n";

TEST_F(MapStorePlayerLoop, ThePausePopupsSwitchesWriteTheSettingsPreferencesTheMapsSettingsShowAfterARestart)
{
    SavedProgress(3, 2);
    RunTouches(400, std::string(kToTheMap) + kPausedLevelTouches);
    ASSERT_EQ(m_Status, 0) << m_Out;
    EXPECT_EQ(At(350).scene, "TeacherReadingClass");
    ASSERT_TRUE(At(350).pausePopup) << "the pause button opened the pause popup";
    EXPECT_FALSE(At(350).pauseMusicOff);
    EXPECT_TRUE(At(370).pauseMusicOff) << "its music switch";
    EXPECT_FALSE(At(370).pauseSoundOff);
    EXPECT_TRUE(At(390).pauseSoundOff) << "its sound switch";
    UserDefaults::Standard().Synchronize();
    EXPECT_EQ(UserDefaults::Standard().GetInteger(ZQUBgMusicMng::kMuteKey).value_or(-1), 1);
    EXPECT_EQ(UserDefaults::Standard().GetInteger(ZQUSfxMng::kMuteKey).value_or(-1), 1);

    // Launched again: the map's settings show both switches off.
    RunTouches(175, std::string(kToTheMap) + kSettingsButton);
    ASSERT_EQ(m_Status, 0) << m_Out;
    ASSERT_TRUE(At(170).settingsPopup);
    EXPECT_TRUE(At(170).musicSwitchOff);
    EXPECT_TRUE(At(170).soundSwitchOff);
}

TEST_F(MapStorePlayerLoop, AStoreTapWhileTheMapIsLeftForALevelOpensNothingAndChangesNothing)
{
    SavedProgress(3, 2);
    // The fourth level's button, then at once the store button, pressed
    // while the map asks for the level's scene and lifted as it arrives.
    RunTouches(260, std::string(kToTheMap) + "touch 150 0 began 279 262\ntouch 151 0 ended 279 262\n"
                                             "touch 152 0 began 349 477\ntouch 153 0 ended 349 477\n");
    ASSERT_EQ(m_Status, 0) << m_Out;
    EXPECT_EQ(At(149).scene, "MapScene");
    int left = -1;
    for (const auto& [frame, seen] : gFrames)
        if (left < 0 && frame > 149 && seen.scene != "MapScene")
            left = frame;
    ASSERT_GT(left, 149) << m_Out;
    EXPECT_EQ(At(left).scene, "TeacherReadingClass");
    for (int frame = left; frame < 260; ++frame)
    {
        EXPECT_FALSE(At(frame).upgradeStore) << frame << ": the map's store went with the map";
        EXPECT_EQ(At(frame).coins, At(149).coins) << frame;
        EXPECT_EQ(At(frame).ghostLevel, At(149).ghostLevel) << frame;
    }
    EXPECT_EQ(CountOccurrences(m_Out, "An exception escaped"), 0u) << m_Out;
    EXPECT_EQ(CountOccurrences(m_Out, "NullReferenceException"), 0u) << m_Out;
}
}  // namespace MapStoreLoop
