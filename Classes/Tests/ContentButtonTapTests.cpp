// The game's content folder with its scenes replaced by one: an overlay
// canvas with a panel and a button, built into a bundle and played in this
// process by the player's own loop from a recorded tap. The frames show the
// button in its pressed tint while the finger is down and back after it
// lifts; the panel beside it stays as it was. A button whose colours and
// click action come from the content tints by its own colour block and, on
// release, switches the panel off through its stored listener.
#include "Classes/PlayerRun.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Tools/BundleBuilder/BundleBuilder.h"
#include "Tools/BundleBuilder/BundleBuilderEngine.h"
#include "Tools/BundleBuilder/Testing/PlayerFrames.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>

namespace
{
constexpr int kTapScreenWidth = 240;
constexpr int kTapScreenHeight = 320;
constexpr int kTapFrames = 16;

// Canvas pixels from the screen's centre: the panel spans y 60..100 from the
// top, the button 190..250; both span x 60..180. The panel is green, the
// button blue, tinted by its colour block (pressed 200 of 255).
std::string TapScene(const std::string& buttonFields)
{
    return R"([
  {"class": "GameObject", "name": "Main Camera", "tag": "MainCamera", "components": [
    {"class": "Transform", "fields": {"m_LocalPosition": {"x": 0, "y": 0, "z": -10}}},
    {"class": "Camera", "fields": {"m_ClearFlags": 2, "m_BackGroundColor": {"r": 0, "g": 0, "b": 0, "a": 1},
                                   "orthographic": true}}]},
  {"class": "GameObject", "name": "EventSystem", "components": [
    {"class": "MonoBehaviour", "script": "DivivUvozev.EventSystems.EventSystem"},
    {"class": "MonoBehaviour", "script": "DivivUvozev.EventSystems.TouchInputModule"}]},
  {"class": "GameObject", "name": "Canvas", "layer": 5, "components": [
    {"class": "RectTransform"},
    {"class": "Canvas", "fields": {"m_RenderMode": 0}},
    {"class": "MonoBehaviour", "script": "DivivUvozev.UI.GraphicRaycaster"}],
   "children": [
    {"class": "GameObject", "id": "tapPanel", "name": "Panel", "layer": 5, "components": [
      {"class": "RectTransform", "fields": {"m_AnchoredPosition": {"x": 0, "y": 80}, "m_SizeDelta": {"x": 120, "y": 40}}},
      {"class": "CanvasRenderer"},
      {"class": "MonoBehaviour", "script": "DivivUvozev.UI.Image",
       "fields": {"m_Color": {"r": 0, "g": 1, "b": 0, "a": 1}}}]},
    {"class": "GameObject", "name": "Button", "layer": 5, "components": [
      {"class": "RectTransform", "fields": {"m_AnchoredPosition": {"x": 0, "y": -60}, "m_SizeDelta": {"x": 120, "y": 60}}},
      {"class": "CanvasRenderer"},
      {"class": "MonoBehaviour", "id": "tapButtonImage", "script": "DivivUvozev.UI.Image",
       "fields": {"m_Color": {"r": 0, "g": 0, "b": 1, "a": 1}}},
      {"class": "MonoBehaviour", "script": "DivivUvozev.UI.Button", "fields": {
        "m_TargetGraphic": {"ref": "tapButtonImage"})" +
           buttonFields + R"(}}]}]}
])";
}

// A pressed tint that halves blue, and a click that calls the panel's
// SetActive(false) (mode 6: one stored bool; call state 2: at run time).
const char* kWiredButtonFields = R"(,
        "m_Colors": {"m_NormalColor": {"r": 1, "g": 1, "b": 1, "a": 1},
                     "m_HighlightedColor": {"r": 1, "g": 1, "b": 1, "a": 1},
                     "m_PressedColor": {"r": 1, "g": 1, "b": 0.5, "a": 1},
                     "m_DisabledColor": {"r": 0.5, "g": 0.5, "b": 0.5, "a": 1},
                     "m_ColorMultiplier": 1, "m_FadeDuration": 0.1},
        "m_OnClick": {"m_PersistentCalls": {"m_Calls": [
          {"m_Target": {"ref": "tapPanel"}, "m_MethodName": "SetActive", "m_Mode": 6,
           "m_Arguments": {"m_BoolArgument": false}, "m_CallState": 2}]}})";

// y counts from the top, in screen pixels.
const char* kTapTouches = "# one finger on the button for five frames, then lifted\n"
                          "touch 3 0 began 120 220\n"
                          "touch 4 0 stationary 120 220\n"
                          "touch 5 0 stationary 120 220\n"
                          "touch 6 0 stationary 120 220\n"
                          "touch 7 0 stationary 120 220\n"
                          "touch 8 0 ended 120 220\n";

class ContentButtonTap : public testing::Test
{
protected:
    void SetUp() override
    {
        m_SavedProfile = GetDeviceProfile();
        DeviceProfile profile = m_SavedProfile;
        profile.screenWidth = kTapScreenWidth;
        profile.screenHeight = kTapScreenHeight;
        SetDeviceProfile(profile);
        SetApplicationHomePath(m_Home.Path());
        std::ofstream(m_Home / "device.json") << "{\"screenWidth\": " << kTapScreenWidth
                                               << ", \"screenHeight\": " << kTapScreenHeight << "}\n";
    }
    void TearDown() override { SetDeviceProfile(m_SavedProfile); }

    // Builds the content with its scenes replaced by `scene` and plays it
    // from the recorded tap, writing every frame.
    void BuildAndPlay(const std::string& scene)
    {
        const std::string content = m_Work / "Content";
        const std::string bundle = m_Work / "Bundle";
        std::filesystem::copy(RUVOV_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
        std::filesystem::remove_all(content + "/Scenes");
        WriteContentFile(content, "Scenes/Tap.json", "{\"objects\": " + scene + "}");
        WriteContentFile(content, "ProjectSettings/BuildSettings.json", R"({"objects": [
        {"class": "BuildSettings", "id": "BuildSettings", "fields": {"levels": ["Scenes/Tap.json"], "m_Version": "1.0"}}]})");
        StartBundleBuilderEngine();
        BuildBundle(content, bundle);
        StopBundleBuilderEngine();

        const std::string touches = m_Work / "touches.txt";
        std::ofstream(touches) << kTapTouches;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int status = RunPlayerEngine(bundle, kTapFrames, touches, m_Home / "frames");
        const std::string out = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
        ASSERT_EQ(0, status) << out;
        EXPECT_EQ(std::string::npos, out.find("Exception")) << out;
        EXPECT_NE(std::string::npos, out.find("player: 16 frames\n")) << out;
    }

    TempFolder m_Home;
    TempFolder m_Work;
    DeviceProfile m_SavedProfile;
};

TEST_F(ContentButtonTap, ABundleBuiltHereIsPlayedHereAndARecordedTapPressesItsButton)
{
    ASSERT_NO_FATAL_FAILURE(BuildAndPlay(TapScene("")));

    const int panelY = 80, buttonY = 220, x = 120;
    std::string blues;
    int lowestBlue = 255;
    for (int index = 0; index < kTapFrames; ++index)
    {
        PlayerFrame frame;
        ASSERT_TRUE(ReadPlayerFrame(PlayerFramePath(m_Home.Path(), index), frame)) << index;
        ASSERT_EQ(kTapScreenWidth, frame.width);
        const std::uint8_t* button = frame.At(x, buttonY);
        blues += std::to_string(button[2]) + " ";
        EXPECT_TRUE(button[0] == 0 && button[1] == 0) << index << ": only the blue channel is tinted";
        EXPECT_TRUE(frame.Is(x, panelY, 0, 255, 0)) << index;
        lowestBlue = std::min(lowestBlue, int(button[2]));
        if (index < 3)
        {
            EXPECT_EQ(255, button[2]) << index << ": untouched, the normal colour";
        }
    }
    EXPECT_NEAR(200, lowestBlue, 3) << "the held finger shows the pressed tint: " << blues;
    PlayerFrame last;
    ASSERT_TRUE(ReadPlayerFrame(PlayerFramePath(m_Home.Path(), kTapFrames - 1), last));
    EXPECT_GE(last.At(x, buttonY)[2], 240) << "lifted, the tint fades back: " << blues;
}

TEST_F(ContentButtonTap, AButtonWiredInTheContentTintsByItsColoursAndItsClickSwitchesThePanelOff)
{
    ASSERT_NO_FATAL_FAILURE(BuildAndPlay(TapScene(kWiredButtonFields)));

    const int panelY = 80, buttonY = 220, x = 120;
    std::string blues;
    int lowestBlue = 255;
    for (int index = 0; index < kTapFrames; ++index)
    {
        PlayerFrame frame;
        ASSERT_TRUE(ReadPlayerFrame(PlayerFramePath(m_Home.Path(), index), frame)) << index;
        blues += std::to_string(frame.At(x, buttonY)[2]) + " ";
        lowestBlue = std::min(lowestBlue, int(frame.At(x, buttonY)[2]));
        if (index < 8)
        {
            EXPECT_TRUE(frame.Is(x, panelY, 0, 255, 0)) << index << ": the panel shows until the finger lifts";
        }
    }
    EXPECT_NEAR(128, lowestBlue, 3) << "the content's pressed colour halves blue: " << blues;
    PlayerFrame last;
    ASSERT_TRUE(ReadPlayerFrame(PlayerFramePath(m_Home.Path(), kTapFrames - 1), last));
    EXPECT_TRUE(last.Is(x, panelY, 0, 0, 0)) << "the click's stored listener switched the panel off";
    EXPECT_GE(last.At(x, buttonY)[2], 240) << blues;
}
} // namespace
