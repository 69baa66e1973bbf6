// What a new player sees of the opening screens and the level's HUD, on the
// small 3:4 screen and on the game's own: the built default bundle from a
// fresh install in the player's own loop, driven by
// Content/Touches/screens-duvur.txt (its points scaled to the screen), every
// frame written. The loading screen with its yearbook strip, the story with
// its labelled skip button, the hero choice with both names and level 1
// with Duvur and a running score each match a reference reviewed by eye.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Classroom/Testing/ScaledTouches.h"
#include "Game/Classroom/Testing/BundleRunScope.h"
#include "Game/Kit/KitText.h"
#include "Game/Kit/Testing/CapturedPlayerRun.h"
#include "Game/Screens/Testing/FirstRunDevice.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/Renderers/Sprites/Testing/ReferenceImage.h"
#include "ScriptAPI/Core/Application.h"
#include "Tools/BundleBuilder/Testing/PlayerFrames.h"

namespace
{
namespace fs = std::filesystem;

// The frames compared, by the file's number, and the scene each shows.
struct Screen
{
    const char* name;
    int frame;
    const char* scene;
};
const Screen kScreens[] = {
    {"Loading", 58, "FirstLoadingScene"},
    {"Story", 75, "SlidesIntro"},
    {"CharacterSelect", 104, "CharacterSelect"},
    // Duvur seated and copying, the score line counting, the grade at the bar's end.
    {"LevelHud", 400, "TeacherReadingClass"},
};
constexpr int kFrames = 401;
// llvmpipe renders the same on every run; the slack covers filtering
// differences between Mesa releases.
constexpr ReferenceImageTolerance kScreenTolerance{8, 0.01};

std::vector<std::string> gScenes;  // by shown frame

void WatchScene(int shownFrames)
{
    gScenes.resize(static_cast<size_t>(shownFrames) + 1);
    gScenes[static_cast<size_t>(shownFrames)] = KitText::Of(DivivUvozev::Application::loadedLevelName());
}

class ScreensLook : public testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        SetApplicationHomePath(m_Home.Path());
        ForgetPreviousRuns(m_Home.Path());
        UseFirstRunDevice(m_Home.Path(), 0);
        const int scale = GetParam();
        m_Scope.UseScreen(kFirstRunScreenWidth * scale, kFirstRunScreenHeight * scale);
        DeviceProfile profile = GetDeviceProfile();
        profile.reachabilityFlags = 0;
        SetDeviceProfile(profile);
        m_BundlePath = m_Runs.Path() + "/bundle";
        fs::copy(RUVOV_DEFAULT_BUNDLE, m_BundlePath, fs::copy_options::recursive);
        SetApplicationBundlePath(m_BundlePath);
        gScenes.clear();
    }

    TempFolder m_Home, m_Runs;
    BundleRunScope m_Scope{kFirstRunScreenWidth, kFirstRunScreenHeight};
    std::string m_BundlePath;
};

TEST_P(ScreensLook, EachScreenLooksAsReviewed)
{
    const int scale = GetParam();
    const int width = kFirstRunScreenWidth * scale, height = kFirstRunScreenHeight * scale;
    const std::string touches = m_Runs.Path() + "/touches.txt";
    // The touch file's points are given on the 384 x 512 view.
    std::ofstream(touches) << PackagedTouchesScaled("screens-duvur", scale);
    const std::string frames = m_Runs.Path() + "/frames";
    std::string out;
    ASSERT_EQ(RunPlayerEngineCapturingConsole(m_BundlePath, kFrames, touches, out, &WatchScene, AppControllerClassName,
                                              frames),
              0)
        << out;
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    for (const Screen& screen : kScreens)
    {
        // The file numbered n is drawn right after the hook saw n frames shown.
        ASSERT_GT(gScenes.size(), static_cast<size_t>(screen.frame));
        EXPECT_EQ(gScenes[static_cast<size_t>(screen.frame)], screen.scene) << screen.name;
        char name[32];
        std::snprintf(name, sizeof name, "/frame-%05d.png", screen.frame);
        PlayerFrame shown;
        ASSERT_TRUE(ReadPlayerFrame(frames + name, shown)) << name;
        ASSERT_EQ(shown.width, width);
        ASSERT_EQ(shown.height, height);
        // The references are stored bottom row first, as the device reads frames back.
        std::vector<uint8_t> bottomFirst(shown.rgba.size());
        const size_t row = static_cast<size_t>(width) * 4;
        for (int y = 0; y < height; ++y)
            std::copy_n(&shown.rgba[static_cast<size_t>(y) * row], row,
                        &bottomFirst[static_cast<size_t>(height - 1 - y) * row]);
        EXPECT_TRUE(MatchesReferenceImage(RUVOV_SCREEN_FRAME_REFERENCES, RUVOV_SCREEN_FRAME_OUTPUT,
                                          std::string(screen.name) + "_" + size, bottomFirst, width, height,
                                          kScreenTolerance));
    }
    EXPECT_EQ(HeldAtStopWarning(out), "");
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreensLook, testing::Values(1, 4), [](const auto& info) {
    return std::to_string(kFirstRunScreenWidth * info.param) + "x" + std::to_string(kFirstRunScreenHeight * info.param);
});

}  // namespace
