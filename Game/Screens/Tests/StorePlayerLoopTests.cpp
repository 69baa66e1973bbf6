// The stores as a player meets them: the player's own loop on a small bundle
// (the shipped store screens and level data, an interface canvas scaled from
// the game's 1536x2048 reference to a 240x320 screen, an event system),
// driven by a recorded touch file, with the SDK's native side as recording
// fakes and a rewarded-video stand-in. The upgrade store is opened on the
// first frames; each frame's coins and ghost level are logged, the frames
// are written, and the save file is read back after the run.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/PlayerRun.h"
#include "Classes/Ruvov/PluginMessageQueue.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Kit/Testing/CapturedPlayerRun.h"
#include "Game/Screens/InstantiateGUIPrefab.h"
#include "Game/Screens/InternetVerifier.h"
#include "Game/Screens/StoreController.h"
#include "Game/Screens/UpgradeStoreTutorial.h"
#include "Game/Screens/Testing/StoreScreensTest.h"
#include "Game/Services/ZOLTWrapper.h"
#include "Game/Screens/Testing/SavedUserFile.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/PlayerPrefs.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/ScriptRuntime/BinaryFormatter.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/UI/Controls/Button.h"
#include "ScriptAPI/UI/Core/Image.h"
#include "Sdk/Scripts/Testing/SdkPlayerTest.h"
#include "Tools/BundleBuilder/Testing/PlayerFrames.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

namespace
{
using System::String;

// A 240x320 screen: the canvas is scaled by 240 / 1536. In screen pixels from
// the top left: the tutorial overlay's hint at (201, 229); the ghost panel's
// buy button at (186, 72); over it, the coin
// store's free-coins button at (120, 155), its left end at x 90, and its close
// button at (214, 19).
constexpr int kStoreWidth = 240;
// In a level the store grows in over 0.4 s; taps come after that.
constexpr int kGrown = 40;
constexpr int kStoreHeight = 320;

struct LoopScript
{
    int32_t coins = 0;
    int onlineFrom = -1, offlineFrom = -1;  // frames the connection comes and goes again; -1 never
    int storeFrom = 1;                      // the frame the upgrade store opens
    bool tutorialOverlay = false;           // the map's store tutorial overlay shows from frame 1
};
LoopScript gScript;
bool gVideoShowing = false;

void StoreLoopLine(const std::string& line) { DivivUvozev::Debug::Log(String::New("storeloop: " + line)); }

std::string FreeCoinsLook()
{
    Ref<DivivUvozev::GameObject> store = DivivUvozev::GameObject::Find(String::New("Store(Clone)"));
    if (!store.Get())
        return "no store";
    Ref<StoreController> controller = store->GetComponent<StoreController>();
    const DivivUvozev::Color c = controller->FreeCoinsImage->color();
    const bool on = controller->FreeCoinsImage->GetComponent<DivivUvozev::UI::Button>()->enabled();
    return std::to_string(int(c.r * 255 + 0.5f)) + "," + std::to_string(int(c.a * 255 + 0.5f)) + (on ? " on" : " off");
}

void SetStoreConnection(bool online)
{
    InternetVerifier::connectionStatus = online ? InternetVerifier::ConnectionStatus::ON : InternetVerifier::ConnectionStatus::OFF;
    InternetVerifier::Instance()->OnInternetStatusChanged.Invoke(online);  // the verifier's next probe result
}

// Between shown frames: the game's start-up on the first frames, then the
// stand-ins for the connection and the rewarded video, and each frame's state.
void StoreLoopFrame(int shownFrames)
{
    if (shownFrames == 1)
    {
        ZoltNativeFake().rewardedReadyAnswer = 1;
        ZoltNativeFake().rewardedShowAnswer = 1;
        InternetVerifier::connectionStatus = InternetVerifier::ConnectionStatus::ON;
        ZOLTWrapper::Instance()->Init();
        Ref<PersistenceManager> persistence = PersistenceManager::Instance();
        persistence->User = MakeRef<UserWrapper>();
        persistence->User->set_Coins(gScript.coins);
        persistence->Levels = MakeRef<PersistenceManager::LevelList>();
        persistence->Levels->Add(MakeRef<Level>(1, 1, 3, 0));
        persistence->Levels->Add(MakeRef<Level>(2, 0, 0, 0));
        persistence->ExtraLevels = MakeRef<PersistenceManager::LevelList>();
        persistence->ExtraLevels->Add(MakeRef<Level>(101, 0, 0, 0));
        InternetVerifier::connectionStatus = InternetVerifier::ConnectionStatus::OFF;  // saved offline: no server
        if (gScript.tutorialOverlay)
            InstantiateGUIPrefab::CreatePrefab(String::New("StoreTutorialOverlay"));
    }
    if (shownFrames == gScript.storeFrom)
        InstantiateGUIPrefab::CreatePrefab(String::New("UpgradesStore"));
    if (gScript.tutorialOverlay && shownFrames >= 2)
        StoreLoopLine("frame " + std::to_string(shownFrames) + ": tutorial " +
                      (UpgradeStoreTutorial::IsTutorial ? "on" : "off") + " overlay " +
                      (DivivUvozev::GameObject::Find(String::New("StoreTutorialOverlay(Clone)")).Get() ? "shown" : "gone"));
    if (shownFrames == gScript.offlineFrom)
        SetStoreConnection(false);
    if (shownFrames == gScript.onlineFrom)
        SetStoreConnection(true);
    // The video stand-in: a shown video is watched to the end two frames later.
    if (ZOLTWrapper::AdPlaying && !gVideoShowing)
        gVideoShowing = true;
    else if (gVideoShowing)
    {
        gVideoShowing = false;
        StoreLoopLine("frame " + std::to_string(shownFrames) + ": video watched");
        SendMessageToGameObject("ZoltEventSystem", "OnRewardedAdShouldReward", "");
        SendMessageToGameObject("ZoltEventSystem", "OnRewardedAdDidClose", "");
    }
    if (shownFrames >= 2)
    {
        Ref<UserWrapper> user = PersistenceManager::Instance()->User;
        if (shownFrames == gScript.onlineFrom - 1 || shownFrames == gScript.onlineFrom + 1 ||
            shownFrames == gScript.offlineFrom + 1)
            StoreLoopLine("frame " + std::to_string(shownFrames) + ": free coins " + FreeCoinsLook());
        StoreLoopLine("frame " + std::to_string(shownFrames) + ": coins " + std::to_string(user->Coins()) + " ghost " +
                 std::to_string(user->GetPowerUpLevel(PowerUpType::Ghost)));
    }
}

std::string StoreTap(int frame, int x, int y)
{
    const std::string where = " " + std::to_string(x) + " " + std::to_string(y) + "\n";
    return "touch " + std::to_string(frame) + " 0 began" + where + "touch " + std::to_string(frame + 1) + " 0 ended" +
           where;
}

class StorePlayerLoop : public testing::Test
{
protected:
    void SetUp() override
    {
        m_SavedProfile = GetDeviceProfile();
        DeviceProfile profile = m_SavedProfile;
        profile.screenWidth = kStoreWidth;
        profile.screenHeight = kStoreHeight;
        SetDeviceProfile(profile);
        m_PreviousBundlePath = GetApplicationBundlePath();
        SetApplicationHomePath(m_Home.Path());
        std::ofstream(m_Home.Path() + "/device.json")
            << "{\"screenWidth\": " << kStoreWidth << ", \"screenHeight\": " << kStoreHeight << "}\n";
        UseZoltNativeFakesInPlayerRuns();
        ::PlayerPrefs::DeleteAll();
        std::string output;
        ASSERT_TRUE(BuildStoreScreensBundle(m_Content.Path(), m_Bundle.Path(), output)) << output;
        // The game's own level data: its prices and store amounts.
        std::filesystem::copy_file(RUVOV_CONTENT_DIR "/StreamingAssets/Info.plist", m_Bundle.Path() + "/Data/Raw/Info.plist",
                                   std::filesystem::copy_options::overwrite_existing);
        SetApplicationBundlePath(m_Bundle.Path());
    }
    void TearDown() override
    {
        EndSavedUserReading();
        SetApplicationBundlePath(m_PreviousBundlePath);
        SetDeviceProfile(m_SavedProfile);
        InternetVerifier::connectionStatus = InternetVerifier::ConnectionStatus::OFF;
    }

    // The run's "storeloop: " lines.
    std::vector<std::string> Play(const LoopScript& script, const std::string& touches, int frames)
    {
        gScript = script;
        gVideoShowing = false;
        const std::string file = m_Home.Path() + "/touches.txt";
        std::ofstream(file) << touches;
        m_Status = RunPlayerEngineCapturingConsole(m_Bundle.Path(), frames, file, m_Out, &StoreLoopFrame,
                                                   AppControllerClassName, m_Home.Path() + "/frames");
        std::vector<std::string> lines;
        for (size_t at = m_Out.find("storeloop: "); at != std::string::npos; at = m_Out.find("storeloop: ", at + 1))
            lines.push_back(m_Out.substr(at + 11, m_Out.find('\n', at) - at - 11));
        return lines;
    }
    // The green of the free-coins button's left end, clear of its texts, in a written frame.
    int FreeCoinsGreen(int frame) const
    {
        PlayerFrame shown;
        if (!ReadPlayerFrame(PlayerFramePath(m_Home.Path(), frame), shown))
            return -1;
        return shown.At(94, 160)[1];
    }
    // The red of a pixel of a written frame, -1 without the frame.
    int RedAt(int frame, int x, int y) const
    {
        PlayerFrame shown;
        return ReadPlayerFrame(PlayerFramePath(m_Home.Path(), frame), shown) ? shown.At(x, y)[0] : -1;
    }
    // The frame of the first line reading `state`, or -1.
    static int FirstFrameWith(const std::vector<std::string>& lines, const std::string& state)
    {
        for (const std::string& line : lines)
            if (line.size() > state.size() && line.compare(line.size() - state.size(), state.size(), state) == 0)
                return std::stoi(line.substr(6));
        return -1;
    }
    static bool Holds(const std::vector<std::string>& lines, const std::string& line)
    {
        for (const std::string& l : lines)
            if (l == line)
                return true;
        return false;
    }
    // The player's record as the save file holds it after the run.
    Ref<UserWrapper> SavedUser() const { return ReadSavedUser(m_Home.Path()); }

    TempFolder m_Home;
    TempFolder m_Content;
    TempFolder m_Bundle;
    std::string m_PreviousBundlePath;
    DeviceProfile m_SavedProfile;
    std::string m_Out;
    int m_Status = -1;
};

TEST_F(StorePlayerLoop, ABuyTapWithEnoughCoinsUpgradesAndSavesInItsFrame)
{
    LoopScript script;
    script.coins = 2100;  // the ghost's first upgrade costs 2000
    const std::vector<std::string> lines = Play(script, StoreTap(kGrown, 186, 72), kGrown + 8);
    ASSERT_EQ(m_Status, 0) << m_Out;
    const int bought = FirstFrameWith(lines, "coins 100 ghost 2");
    EXPECT_EQ(bought, kGrown + 2) << "bought in the frame the tap ends: " << m_Out;
    EXPECT_TRUE(Holds(lines, "frame " + std::to_string(kGrown + 1) + ": coins 2100 ghost 1"));
    EXPECT_TRUE(Holds(lines, "frame " + std::to_string(kGrown + 7) + ": coins 100 ghost 2")) << "bought once";
    // The ghost panel's second level bar, at (92, 82), lights: grey before, green after.
    EXPECT_GT(RedAt(kGrown, 92, 82), 150);
    EXPECT_LT(RedAt(kGrown + 4, 92, 82), 130);
    EXPECT_GE(RedAt(kGrown + 4, 92, 82), 0);
    Ref<UserWrapper> saved = SavedUser();
    ASSERT_TRUE(saved.Get()) << m_Out;
    EXPECT_EQ(saved->Coins(), 100);
    EXPECT_EQ(saved->GetPowerUpLevel(PowerUpType::Ghost), 2);
}

TEST_F(StorePlayerLoop, TooFewCoinsOpenTheStoreWhoseVideoPaysAndClosingItCompletesThePurchaseOnce)
{
    LoopScript script;
    script.coins = 1900;
    const int g = kGrown;
    // The store opens offline: the free-coins button is grey and a tap on it
    // (g + 8) shows nothing; online it comes back, a tap (g + 16) shows the
    // video, and going offline again greys it.
    script.onlineFrom = g + 12;
    script.offlineFrom = g + 18;
    const std::string touches = StoreTap(g, 186, 72) + StoreTap(g + 8, 120, 155) + StoreTap(g + 16, 120, 155) + StoreTap(g + 24, 214, 19);
    const std::vector<std::string> lines = Play(script, touches, g + 36);
    ASSERT_EQ(m_Status, 0) << m_Out;
    auto at = [](int frame, const std::string& state) { return "frame " + std::to_string(frame) + ": " + state; };
    EXPECT_TRUE(Holds(lines, at(g + 11, "free coins 99,199 off"))) << m_Out;
    EXPECT_TRUE(Holds(lines, at(g + 13, "free coins 255,255 on"))) << m_Out;
    EXPECT_TRUE(Holds(lines, at(g + 19, "free coins 99,199 off"))) << m_Out;
    // What the screen shows: the button's green dims offline.
    const int offline = FreeCoinsGreen(g + 10), online = FreeCoinsGreen(g + 15), offlineAgain = FreeCoinsGreen(g + 21);
    ASSERT_GT(offline, 0) << "frames written and the button drawn";
    ASSERT_GT(offlineAgain, 0);
    EXPECT_GT(online, offline + 40) << offline << " " << online;
    EXPECT_GT(online, offlineAgain + 40) << offlineAgain << " " << online;
    EXPECT_TRUE(Holds(lines, at(g + 23, "coins 2050 ghost 1"))) << "one video paid 150: " << m_Out;
    const int watched = FirstFrameWith(lines, "video watched");
    EXPECT_GT(watched, g + 16) << "the offline tap started none: " << m_Out;
    EXPECT_EQ(FirstFrameWith(lines, "coins 2050 ghost 1"), watched + 1) << "paid in the frame the close arrives";
    const int bought = FirstFrameWith(lines, "coins 50 ghost 2");
    EXPECT_GT(bought, g + 25) << m_Out;
    EXPECT_LE(bought, g + 25 + 8) << "within the purchase's 0.1 s polls of the closing";
    EXPECT_TRUE(Holds(lines, at(g + 35, "coins 50 ghost 2"))) << "one purchase although the store said closed twice";
    Ref<UserWrapper> saved = SavedUser();
    ASSERT_TRUE(saved.Get());
    EXPECT_EQ(saved->Coins(), 50);
    EXPECT_EQ(saved->GetPowerUpLevel(PowerUpType::Ghost), 2);
}
TEST_F(StorePlayerLoop, TheTutorialHintStartsTheTutorialAndTheFirstPurchaseEndsIt)
{
    LoopScript script;
    script.coins = 500;  // below the ghost's 2000: the tutorial makes it up
    script.tutorialOverlay = true;
    script.storeFrom = -1;  // the hint's tap opens the store
    const int buyAt = 8 + kGrown;
    const std::vector<std::string> lines = Play(script, StoreTap(4, 201, 229) + StoreTap(buyAt, 186, 72), buyAt + 6);
    ASSERT_EQ(m_Status, 0) << m_Out;
    EXPECT_TRUE(Holds(lines, "frame 4: tutorial off overlay shown")) << m_Out;
    EXPECT_TRUE(Holds(lines, "frame 7: tutorial on overlay shown")) << "the hint's tap: " << m_Out;
    EXPECT_TRUE(Holds(lines, "frame " + std::to_string(buyAt) + ": coins 2000 ghost 1")) << m_Out;
    const int bought = FirstFrameWith(lines, "coins 0 ghost 2");
    EXPECT_EQ(bought, buyAt + 2) << m_Out;
    EXPECT_TRUE(Holds(lines, "frame " + std::to_string(buyAt + 2) + ": tutorial off overlay gone")) << m_Out;
    Ref<UserWrapper> saved = SavedUser();
    ASSERT_TRUE(saved.Get());
    EXPECT_EQ(saved->Coins(), 0) << "the made-up coins are spent and saved";
}
} // namespace
