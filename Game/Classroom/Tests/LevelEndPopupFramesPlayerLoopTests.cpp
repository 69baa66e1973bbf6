// What a player sees when a level ends: the built classroom bundle with one
// of the packaged level-data variants, played in the player's own loop on
// the phone's 384 x 512 screen with the variant's touches, every frame
// written. The popup's region of the frame it has settled in matches a
// reviewed reference, the cover dims the room around it, and a tap on a
// drawn button of the popup does what the button says. The same holds for
// the popups met on the way: the goals page, the pause menu, the continue
// offer with its excuse, the empty class and the settings.
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Classroom/Testing/BundleRunScope.h"
#include "Game/Classroom/GameController.h"
#include "Game/Kit/KitText.h"
#include "Game/Kit/Testing/CapturedPlayerRun.h"
#include "Game/Kit/Testing/KitBundles.h"
#include "Game/Screens/InternetVerifier.h"
#include "Game/Screens/SettingsPopup.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/PlayerPrefs.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/Application/UserDefaults.h"
#include "Runtime/Renderers/Sprites/Testing/ReferenceImage.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/GameObject.h"
#include "Sdk/Scripts/Testing/SdkPlayerTest.h"
#include "Tools/BundleBuilder/Testing/PlayerFrames.h"

namespace
{
namespace fs = std::filesystem;
using LevelState = GameController::GameStateEnum;

constexpr int kPopupScreenWidth = 384;
constexpr int kPopupScreenHeight = 512;
// The popups' panel, 1008 x 1344 units at the 1536 x 2048 screen's centre,
// in pixels of the small screen (rows from the top).
constexpr int kPanelLeft = 66, kPanelTop = 88, kPanelWidth = 252, kPanelHeight = 336;
// Frames from a popup's creation to its settled look: it grows for 0.4 s
// and its texts are written in its first frames.
constexpr int kPopupSettleFrames = 40;
// llvmpipe renders the same on every run; the slack covers filtering
// differences between Mesa releases.
constexpr ReferenceImageTolerance kPopupTolerance{8, 0.01};

struct PopupFrame
{
    LevelState state = LevelState::countdown;
    std::string popup; // the controller's popup, "" for none
    std::string scene;
};
std::map<int, PopupFrame> gPopupFrames;
// What a test does to the level between frames (once the controller is there).
std::function<void(int, GameController&)> gPopupFrameAction;

void WatchPopupFrames(int shownFrames)
{
    PopupFrame seen;
    seen.scene = KitText::Of(DivivUvozev::Application::loadedLevelName());
    if (Ref<GameController> controller = GameController::GetInstance(); controller.Get())
    {
        seen.state = controller->GetGameState();
        seen.popup = controller->_currentPopUp.Get() ? KitText::Of(controller->_currentPopUp->name()) : "";
        if (gPopupFrameAction)
            gPopupFrameAction(shownFrames, *controller);
    }
    gPopupFrames[shownFrames] = seen;
}

// The rectangle given from the top left, rows bottom first.
PlayerFrame CropPopupFrame(const PlayerFrame& frame, int left, int top, int width, int height)
{
    PlayerFrame part;
    part.bottomFirst = true;
    part.width = width;
    part.height = height;
    part.rgba.resize(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y)
    {
        const int row = frame.height - 1 - (top + height - 1 - y);
        std::copy_n(&frame.rgba[(size_t(row) * size_t(frame.width) + size_t(left)) * 4], size_t(width) * 4,
                    &part.rgba[size_t(y) * size_t(width) * 4]);
    }
    return part;
}

// Mean of red, green and blue over a rectangle given from the top left.
double PopupBrightness(const PlayerFrame& frame, int left, int top, int width, int height)
{
    const PlayerFrame part = CropPopupFrame(frame, left, top, width, height);
    double sum = 0;
    for (size_t i = 0; i < part.rgba.size(); i += 4)
        sum += (part.rgba[i] + part.rgba[i + 1] + part.rgba[i + 2]) / 3.0;
    return sum / double(part.width * part.height);
}

std::string LevelEndPopupFramesVariant(const std::string& variant)
{
    return std::string(RUVOV_CONTENT_DIR "/Fixtures/ClassroomLevels/") + variant + ".plist";
}

class LevelEndPopupFrames : public testing::Test
{
protected:
    void TearDown() override { gPopupFrameAction = nullptr; }

    // Plays the variant offline on a fresh copy of the classroom bundle (or
    // of the bundle given) with the touches given in points of the small
    // screen; m_LevelData, when set, stands in for the variant's level data
    // and m_StoredLevel for the level the game resumes at.
    void Play(const std::string& variant, int frames, const std::string& touches,
              const std::string& bundle = RUVOV_CLASSROOM_BUNDLE)
    {
        const std::string run = m_Runs.Path() + "/" + variant + std::to_string(++m_RunCount);
        fs::create_directories(run + "/home");
        std::ofstream(run + "/home/device.json")
            << "{\"screenWidth\": " << kPopupScreenWidth << ", \"screenHeight\": " << kPopupScreenHeight
            << ", \"calendarTime\": \"2026-01-05T09:00:00Z\", \"reachabilityFlags\": 0}\n";
        SetApplicationHomePath(run + "/home");
        ::PlayerPrefs::DeleteAll();
        if (m_StoredLevel > 0)
            ::PlayerPrefs::SetInt("currentLevel", m_StoredLevel);
        fs::copy(bundle, run + "/bundle", fs::copy_options::recursive);
        if (m_LevelData.empty())
            fs::copy_file(VariantPath(variant), run + "/bundle/Data/Raw/Info.plist", fs::copy_options::overwrite_existing);
        else
            std::ofstream(run + "/bundle/Data/Raw/Info.plist", std::ios::trunc) << m_LevelData;
        SetApplicationBundlePath(run + "/bundle");
        std::ofstream(run + "/touches.txt") << touches;
        m_Frames = frames > 0 && m_WriteFrames ? run + "/frames" : "";
        gPopupFrames.clear();
        m_Status = RunPlayerEngineCapturingConsole(run + "/bundle", frames, run + "/touches.txt", m_Out,
                                                   &WatchPopupFrames, AppControllerClassName, m_Frames);
    }
    // The first frame showing that popup, -1 when none does.
    static int FirstFrameWith(const std::string& popup)
    {
        for (const auto& [frame, seen] : gPopupFrames)
            if (seen.popup == popup)
                return frame;
        return -1;
    }
    PlayerFrame FrameImage(int shownFrames) const
    {
        char name[32];
        std::snprintf(name, sizeof name, "/frame-%05d.png", shownFrames - 1);
        PlayerFrame image;
        EXPECT_TRUE(ReadPlayerFrameBottomFirst(m_Frames + name, image)) << name;
        return image;
    }
    // The popup settled: its panel matches the reference, the room beside it
    // is dimmed by the cover against the frame before the level ended.
    void ExpectPopupDrawn(int popupFrame, int roomFrame, const std::string& reference)
    {
        const PlayerFrame shown = FrameImage(popupFrame + kPopupSettleFrames);
        const PlayerFrame room = FrameImage(roomFrame);
        ExpectPanelMatches(shown, reference);
        // The floor below the panel: the cover's 60 % black leaves 40 %.
        const double lit = PopupBrightness(room, 0, 440, kPopupScreenWidth, 60);
        const double dimmed = PopupBrightness(shown, 0, 440, kPopupScreenWidth, 60);
        EXPECT_NEAR(dimmed / lit, 0.4, 0.05) << "room " << lit << ", behind the popup " << dimmed;
    }
    // The popups' region of a frame matches the reviewed reference.
    void ExpectPanelMatches(const PlayerFrame& shown, const std::string& reference) const
    {
        ASSERT_EQ(shown.width, kPopupScreenWidth);
        ASSERT_EQ(shown.height, kPopupScreenHeight);
        const PlayerFrame panel = CropPopupFrame(shown, kPanelLeft, kPanelTop, kPanelWidth, kPanelHeight);
        EXPECT_TRUE(MatchesReferenceImage(RUVOV_POPUP_FRAME_REFERENCES, RUVOV_POPUP_FRAME_OUTPUT, reference,
                                          panel.rgba, panel.width, panel.height, kPopupTolerance));
    }
    bool Logged(const std::string& text) const { return m_Out.find(text) != std::string::npos; }
    static std::string VariantPath(const std::string& variant) { return LevelEndPopupFramesVariant(variant); }

    TempFolder m_Runs;
    bool m_WriteFrames = true;
    std::string m_LevelData;
    int m_StoredLevel = 0;
    std::string m_Frames;
    int m_RunCount = 0;
    BundleRunScope m_Scope{kPopupScreenWidth, kPopupScreenHeight};
    std::string m_Out;
    int m_Status = -1;
};

// A tap of a drawn button: the press and the release a few frames later, in
// points of the small screen.
std::string TapPopupButton(int frame, int x, int y)
{
    std::ostringstream out;
    out << "touch " << frame << " 0 began " << x << " " << y << "\n"
        << "touch " << frame + 2 << " 0 ended " << x << " " << y << "\n";
    return out.str();
}

// The variants' own touches, in points of the small screen: a finger on the
// geek from frame 270, lifted at the frame given.
std::string PopupGeekUntil(int lifted)
{
    return "touch 270 0 began 195 332\ntouch " + std::to_string(lifted) + " 0 ended 195 332\n";
}
// The retry and map buttons of the failed popups: (-220, -540) and (220, -540)
// from the panel's centre, in units of the 1536 x 2048 screen.
constexpr int kPopupRetryX = 137, kPopupMapX = 247, kPopupButtonsY = 391;
// Frames to the popups, found from reviewed runs of the same variants.
constexpr int kBustedPopupFrame = 746;
constexpr int kTimeUpPopupFrame = 582;
constexpr int kWinPopupFrame = 585;
constexpr int kGradeCPopupFrame = 744;

TEST_F(LevelEndPopupFrames, BustedShowsItsPanelOverTheDimmedRoomAndRetryReplaysTheLevel)
{
    const int tap = kBustedPopupFrame + kPopupSettleFrames + 5;
    Play("Busted", tap + 40, PopupGeekUntil(tap - 10) + TapPopupButton(tap, kPopupRetryX, kPopupButtonsY));
    ASSERT_EQ(m_Status, 0) << m_Out;
    ASSERT_EQ(FirstFrameWith("BustedPopup(Clone)"), kBustedPopupFrame);
    ExpectPopupDrawn(kBustedPopupFrame, 265, "Busted_popup");
    EXPECT_TRUE(Logged("GameController.ReloadLevel")) << m_Out;
    // The same level again, from its count-in.
    EXPECT_EQ(gPopupFrames.rbegin()->second.scene, "TeacherReadingClass");
    EXPECT_EQ(gPopupFrames.rbegin()->second.state, LevelState::countdown);
    EXPECT_EQ(gPopupFrames.rbegin()->second.popup, "CountDownPopup(Clone)");
}

TEST_F(LevelEndPopupFrames, TimeUpShowsItsTwoLineTitleAndTheMapButtonLeavesForTheMap)
{
    const int tap = kTimeUpPopupFrame + kPopupSettleFrames + 5;
    Play("TimeUp", tap + 20, TapPopupButton(tap, kPopupMapX, kPopupButtonsY));
    ASSERT_EQ(m_Status, 0) << m_Out;
    ASSERT_EQ(FirstFrameWith("BustedPopup(Clone)"), kTimeUpPopupFrame);
    ExpectPopupDrawn(kTimeUpPopupFrame, 265, "TimeUp_popup");
    // The classroom bundle has no map: the engine refuses the scene by its name.
    EXPECT_TRUE(Logged("Level 'MapScene' (-1) couldn't be loaded")) << m_Out;
    EXPECT_FALSE(Logged("GameController.ReloadLevel")) << m_Out;
}

TEST_F(LevelEndPopupFrames, WinShowsGradeScoreCreditsAndCoinsAndNextLeavesTheLevel)
{
    const int tap = kWinPopupFrame + kPopupSettleFrames + 5;
    Play("Win", tap + 20, PopupGeekUntil(tap - 10) + TapPopupButton(tap, kPopupRetryX, kPopupButtonsY));
    ASSERT_EQ(m_Status, 0) << m_Out;
    ASSERT_EQ(FirstFrameWith("CompletedPopup(Clone)"), kWinPopupFrame);
    ExpectPopupDrawn(kWinPopupFrame, 265, "Win_popup");
    EXPECT_TRUE(Logged("GameController.OnFinishLvlInterstitialComplete")) << m_Out;
    EXPECT_TRUE(Logged("Level 'MapScene' (-1) couldn't be loaded")) << m_Out;
}

TEST_F(LevelEndPopupFrames, GradeCShowsTheCAndItsCredits)
{
    Play("GradeC", kGradeCPopupFrame + kPopupSettleFrames, PopupGeekUntil(440));
    ASSERT_EQ(m_Status, 0) << m_Out;
    ASSERT_EQ(FirstFrameWith("CompletedPopup(Clone)"), kGradeCPopupFrame);
    ExpectPopupDrawn(kGradeCPopupFrame, 265, "GradeC_popup");
}
// The classroom bundle built from the project's content without one popup:
// the content checks would refuse it, the builder alone does not.
std::string ClassroomBundleWithout(const std::string& folder, const std::string& popup)
{
    const std::string content = folder + "/Content";
    fs::create_directories(content);
    fs::copy(RUVOV_CONTENT_DIR, content, fs::copy_options::recursive);
    fs::remove(content + "/Resources/Prefabs/popups/" + popup + ".json");
    std::ofstream(content + "/ProjectSettings/BuildSettings.json", std::ios::trunc)
        << R"({"objects": [{"class": "BuildSettings", "id": "BuildSettings",
  "fields": {"levels": ["Scenes/TeacherReadingClass.json"], "m_Version": "1.6.0"}}]})";
    std::string output;
    EXPECT_TRUE(BuildKitBundle(content, folder + "/Bundle", output)) << output;
    return folder + "/Bundle";
}

TEST_F(LevelEndPopupFrames, WithoutTheFailedPopupInTheBundleTheLevelStillFailsCountsAndSaves)
{
    const std::string bundle = ClassroomBundleWithout(m_Runs.Path() + "/build", "BustedPopup");
    m_WriteFrames = false;
    Play("Busted", kBustedPopupFrame + 60, PopupGeekUntil(kBustedPopupFrame), bundle);
    ASSERT_EQ(m_Status, 0) << m_Out;
    EXPECT_TRUE(Logged("The thing you want to instantiate is null: no resource Prefabs/popups/BustedPopup")) << m_Out;
    EXPECT_EQ(gPopupFrames.rbegin()->second.state, LevelState::failed);
    EXPECT_EQ(gPopupFrames.rbegin()->second.popup, "");
    // The result is saved after the popup would have opened, and the failure counted.
    EXPECT_TRUE(Logged("Fail_Part_1(1,Busted_")) << m_Out;
    EXPECT_TRUE(Logged("[Level: Index=1, Tries=1, Highscore=0")) << m_Out;
    EXPECT_FALSE(Logged("An exception escaped")) << m_Out;
}
// The variant's one level four times over, the last in the mode given: the
// fourth level (index 3) opens with its goals page, and a failure there,
// online, offers a continue.
std::string FourLevelsOf(const std::string& variant, const std::string& mode)
{
    std::ifstream in(LevelEndPopupFramesVariant(variant));
    std::stringstream text;
    text << in.rdbuf();
    const std::string plist = text.str();
    const std::string key = "<key>level1</key>";
    const size_t body = plist.find("<dict>", plist.find(key));
    const size_t end = plist.rfind("</dict>");
    if (body == std::string::npos || end == std::string::npos || end < body)
        return "";
    const std::string level = plist.substr(body + 6, plist.rfind("</dict>", end - 1) - body - 6);
    std::string out = plist.substr(0, plist.find("<key>levelNames</key>")) + "<key>levelNames</key><array>";
    for (int i = 1; i <= 4; ++i)
        out += "<string>level" + std::to_string(i) + "</string>";
    out += "</array>\n";
    for (int i = 1; i <= 4; ++i)
        out += "<key>level" + std::to_string(i) + "</key><dict>" +
               (i == 4 ? "<key>GameMode</key><dict><key>mode</key><string>" + mode + "</string></dict>" : "") +
               level + "</dict>\n";
    return out + "</dict>\n</plist>\n";
}

// The popups met before and during play on the fourth level (anger mode),
// online: the goals page, the pause menu and the continue offer with its
// excuse count, each drawn where its taps land.
constexpr int kGoalsTap = 50;
constexpr int kPauseTap = 160, kPauseButtonX = 365, kPauseButtonY = 21;
// The resume button at (-160, -260) from the pause panel's centre.
constexpr int kResumeTap = 215, kResumeX = 152, kResumeY = 321;
// Frames to the popups, found from a reviewed run of the same touches.
constexpr int kGoalsPopupFrame = 1;
constexpr int kPausePopupFrame = kPauseTap + 3;
constexpr int kRevivePopupFrame = 626;

TEST_F(LevelEndPopupFrames, MenusTheGoalsPageThePauseMenuAndTheContinueOfferAreDrawnWhereTheirTapsLand)
{
    m_LevelData = FourLevelsOf("Busted", "Anger");
    ASSERT_FALSE(m_LevelData.empty());
    m_StoredLevel = 3;
    // The continue is offered online only.
    gPopupFrameAction = [](int, GameController&) {
        InternetVerifier::connectionStatus = InternetVerifier::ConnectionStatus::ON;
    };
    Play("Busted", kRevivePopupFrame + kPopupSettleFrames + 1,
         TapPopupButton(kGoalsTap, 192, 256) + TapPopupButton(kPauseTap, kPauseButtonX, kPauseButtonY) +
             TapPopupButton(kResumeTap, kResumeX, kResumeY) + "touch 260 0 began 195 332\ntouch 650 0 ended 195 332\n");
    ASSERT_EQ(m_Status, 0) << m_Out;

    ASSERT_EQ(FirstFrameWith("ObjectivePopUp(Clone)"), kGoalsPopupFrame);
    ExpectPanelMatches(FrameImage(kGoalsPopupFrame + kPopupSettleFrames), "Goals_popup");
    // The tap on the page starts the level.
    EXPECT_EQ(gPopupFrames.at(kGoalsTap + 20).state, LevelState::playing);

    ASSERT_EQ(FirstFrameWith("PausePopup(Clone)"), kPausePopupFrame);
    ExpectPanelMatches(FrameImage(kPausePopupFrame + kPopupSettleFrames), "Pause_popup");
    EXPECT_TRUE(Logged("Pause button OnMouseUp !")) << m_Out;
    // Resume closes the menu and play goes on.
    EXPECT_EQ(gPopupFrames.at(kResumeTap + 10).popup, "");
    EXPECT_EQ(gPopupFrames.at(kResumeTap + 10).state, LevelState::playing);

    ASSERT_EQ(FirstFrameWith("BustedPopup(Clone)"), kRevivePopupFrame);
    ExpectPanelMatches(FrameImage(kRevivePopupFrame + kPopupSettleFrames), "Revive_popup");
}

// Offline on the one level: the settings popup opened in play, its music
// switch tapped off; then the class empties and the empty-class popup's
// retry replays the level.
constexpr int kSettingsOpen = 260, kSettingsMusicTap = 270, kMusicSwitchX = 152, kMusicSwitchY = 236;
constexpr int kSettingsShown = kSettingsOpen + kPopupSettleFrames;
constexpr int kClassEmpties = kSettingsShown + 2;
constexpr int kNoMatesPopupFrame = 485;

TEST_F(LevelEndPopupFrames, MenusTheSettingsSwitchAndTheEmptyClassPopupAreDrawnWhereTheirTapsLand)
{
    gPopupFrameAction = [](int frame, GameController& controller) {
        if (frame == kSettingsOpen)
            DivivUvozev::GameObject::New(System::String::New("Settings"))->AddComponent<SettingsButton>()->OnClick();
        if (frame == kSettingsShown + 1)
            DivivUvozev::Object::FindObjectOfType<SettingsPopup>()->OnBackButtonPressed();
        if (frame == kClassEmpties)
            controller.NoMatesLeft();
    };
    const int tap = kNoMatesPopupFrame + kPopupSettleFrames + 5;
    Play("Busted", tap + 20,
         TapPopupButton(kSettingsMusicTap, kMusicSwitchX, kMusicSwitchY) + TapPopupButton(tap, kPopupRetryX, kPopupButtonsY));
    ASSERT_EQ(m_Status, 0) << m_Out;
    // The switch shows the music off, and the music is off and kept so.
    ExpectPanelMatches(FrameImage(kSettingsShown), "Settings_popup");
    EXPECT_EQ(UserDefaults::Standard().GetInteger("BgMusicMute").value_or(-1), 1);

    ASSERT_EQ(FirstFrameWith("NoMatesPopup(Clone)"), kNoMatesPopupFrame);
    ExpectPopupDrawn(kNoMatesPopupFrame, 265, "NoMates_popup");
    EXPECT_TRUE(Logged("GameController.ReloadLevel")) << m_Out;
    EXPECT_EQ(gPopupFrames.rbegin()->second.popup, "CountDownPopup(Clone)");
}
} // namespace
