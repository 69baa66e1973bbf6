/*
 * Checks what ScreenManager stores, passes on and reports when size, orientation and cursor state
 * are set or requested. Resolution requests are held until ApplyPendingResolution, so the tests
 * watch both the stored values and the call that finally goes out, which RecordingScreen turns
 * into strings that can be compared in order. The orientation test installs a global hook and the
 * last test makes the global instance; each removes what it installed before it ends.
 */
#include <gtest/gtest.h>

#include "Runtime/Graphics/Screen/LowerResBlitTexture.h"
#include "Runtime/Graphics/Screen/ScreenManager.h"
#include "Runtime/Settings/PlayerSettings.h"

#include <string>

namespace
{
// Records what reaches the immediate resolution change.
class RecordingScreen : public ScreenManager
{
public:
    std::vector<std::string> calls;
    // The text is logged before the base call, so it holds the arguments exactly as they arrived;
    // the result is still the base's.
    bool SetResolutionImmediate(int width, int height, bool fullScreen, int refreshRate) override
    {
        calls.push_back(std::to_string(width) + "x" + std::to_string(height) + (fullScreen ? " full " : " window ") +
                        std::to_string(refreshRate));
        return ScreenManager::SetResolutionImmediate(width, height, fullScreen, refreshRate);
    }
    // The cursor overrides only record and don't call the base, so their entries show the order of
    // calls and nothing else.
    void SetShowCursor(bool show) override { calls.push_back(show ? "show" : "hide"); }
    void SetLockCursor(bool lock) override { calls.push_back(lock ? "lock" : "unlock"); }
};

int gRotationAttempts = 0;
void CountRotationAttempt() { ++gRotationAttempts; }
} // namespace

TEST(ScreenManagerTest, PendingResolutionIsAppliedOnce)
{
    RecordingScreen screen;
    screen.RequestResolution(1024, 768, true, -1);
    EXPECT_TRUE(screen.ApplyPendingResolution());
    EXPECT_EQ((std::vector<std::string>{"1024x768 full -1"}), screen.calls);
    // -1 means nothing is requested. Applying clears all four values, which is why the second call
    // below returns false and adds no entry.
    EXPECT_EQ(-1, screen.GetRequestedWidth());
    EXPECT_EQ(-1, screen.GetRequestedHeight());
    EXPECT_EQ(-1, screen.GetRequestedFullScreen());
    EXPECT_EQ(-1, screen.GetRequestedRefreshRate());
    EXPECT_FALSE(screen.ApplyPendingResolution());
    EXPECT_EQ(1u, screen.calls.size());
}

TEST(ScreenManagerTest, FullScreenChangeAloneKeepsTheSize)
{
    RecordingScreen screen;
    screen.SetScreenSize(640, 480);
    screen.RequestFullScreen(false); // already windowed: nothing stored
    EXPECT_EQ(-1, screen.GetRequestedFullScreen());
    EXPECT_FALSE(screen.ApplyPendingResolution());
    // Only the mode is asked for, so 640 and 480 come from the current size, and the refresh rate
    // goes out as 0, not as the -1 of the test above.
    screen.RequestFullScreen(true);
    EXPECT_TRUE(screen.ApplyPendingResolution());
    EXPECT_EQ((std::vector<std::string>{"640x480 full 0"}), screen.calls);
    EXPECT_FALSE(screen.ApplyPendingResolution());
}

TEST(ScreenManagerTest, BaseDefaultsAndSizeRounding)
{
    ScreenManager screen;
    EXPECT_FALSE(screen.SetResolutionImmediate(1, 1, false, 0));
    EXPECT_TRUE(screen.GetResolutions().empty());
    EXPECT_EQ(-1, screen.GetScreenSleepTimeout());
    EXPECT_TRUE(screen.GetShowCursor());
    EXPECT_FALSE(screen.GetLockCursor());
    EXPECT_TRUE(screen.GetReservedFlagA());
    EXPECT_TRUE(screen.GetReservedFlagB());
    EXPECT_FALSE(screen.GetReservedQueryC());
    EXPECT_FALSE(screen.GetCameraScreenQuery());
    EXPECT_EQ(0.0f, screen.GetDPI());
    EXPECT_EQ(kPortrait, screen.GetScreenOrientation());
    EXPECT_TRUE(screen.GetAllowCursorLock());
    // Sizes round to the nearest whole pixel: 99.5 gives 100, where cutting off would give 99, and
    // 10.4 gives 10.
    screen.SetScreenSize(99.5f, 10.4f);
    EXPECT_EQ(100, screen.GetWidth());
    EXPECT_EQ(10, screen.GetHeight());
    EXPECT_EQ((Resolution{100, 10, 0}), screen.GetCurrentResolution());
}

TEST(ScreenManagerTest, AllowedOrientationBitsAskTheShellToRotate)
{
    gRotationAttempts = 0;
    SetAttemptRotationToDeviceOrientation(&CountRotationAttempt);
    ScreenManager screen;
    // The argument is a bit, not an index: 4 comes back as the mask 4. Setting and clearing each
    // run the hook, hence two attempts.
    screen.SetAllowedOrientation(4, true);
    EXPECT_EQ(4u, screen.GetAllowedOrientations());
    screen.SetAllowedOrientation(4, false);
    EXPECT_EQ(0u, screen.GetAllowedOrientations());
    EXPECT_EQ(2, gRotationAttempts);
    // The hook isn't tied to the local screen, so it is removed here to keep later tests from
    // counting through it.
    SetAttemptRotationToDeviceOrientation(nullptr);
}

TEST(ScreenManagerTest, PlayerSettingsHelpers)
{
    auto* settings = static_cast<PlayerSettings*>(
        Object::Produce(PlayerSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    settings->allowedAutorotateToPortrait = true;
    settings->allowedAutorotateToPortraitUpsideDown = false;
    settings->allowedAutorotateToLandscapeRight = true;
    settings->allowedAutorotateToLandscapeLeft = false;
    ScreenManager screen;
    screen.SetAllowedOrientationsFromPlayerSettings(*settings);
    EXPECT_EQ(OrientationBit(kPortrait) | OrientationBit(kLandscapeRight), screen.GetAllowedOrientations());
    // Pins the numbers as well as the names: 0x9 is 8 + 1, so renumbering these orientations can
    // fail here while the line above still holds.
    EXPECT_EQ(0x9u, screen.GetAllowedOrientations());

    const int expected[] = {kPortrait, kPortraitUpsideDown, kLandscapeRight, kLandscapeLeft};
    for (int setting = 0; setting < 4; ++setting)
    {
        screen.RequestOrientationFromPlayerSettings(setting);
        EXPECT_EQ(expected[setting], screen.GetRequestedOrientation()) << setting;
    }
    // Out-of-range settings leave the request alone, so kLandscapeLeft from the loop's last round
    // must remain.
    screen.RequestOrientationFromPlayerSettings(4);
    screen.RequestOrientationFromPlayerSettings(-1);
    EXPECT_EQ(kLandscapeLeft, screen.GetRequestedOrientation());
}

TEST(ScreenManagerTest, CursorCallsReapplyAndUnlock)
{
    RecordingScreen screen;
    screen.SetCursorInWindow(true);
    EXPECT_TRUE(screen.GetCursorInWindow());
    screen.SetAllowCursorLock(true);
    screen.SetAllowCursorLock(false);
    EXPECT_EQ((std::vector<std::string>{"show", "unlock"}), screen.calls);
}

TEST(ScreenManagerTest, ReapplyingAsksForPendingOrCurrentValues)
{
    RecordingScreen screen;
    screen.SetScreenSize(800, 600);
    screen.RequestResolution(-1, 300, true, -1);
    // Fills each gap from the current state: width -1 becomes 800, the pending height 300 wins
    // over 600, and refresh rate -1 becomes 0.
    screen.RequestCurrentOrPendingResolution();
    EXPECT_EQ(800, screen.GetRequestedWidth());
    EXPECT_EQ(300, screen.GetRequestedHeight());
    EXPECT_EQ(1, screen.GetRequestedFullScreen());
    EXPECT_EQ(0, screen.GetRequestedRefreshRate());
}

TEST(ScreenManagerTest, GlobalInstanceAndBlitTexture)
{
    InitScreenManager();
    ASSERT_NE(nullptr, GetScreenManagerPtr());
    LowerResBlitTexture* blit = GetScreenManager().GetLowerResBlitTexture();
    ASSERT_NE(nullptr, blit);
    EXPECT_EQ(blit, GetScreenManager().GetLowerResBlitTexture());
    EXPECT_EQ(27, blit->GetClassID());
    EXPECT_EQ(13, blit->GetHideFlags());
    EXPECT_NE(0, blit->GetInstanceID());
    EXPECT_EQ(2, blit->GetDimension());
    EXPECT_EQ(1, blit->CountMipmaps());
    blit->SetSize(320, 240);
    EXPECT_EQ(320, blit->GetDataWidth());
    EXPECT_EQ(240, blit->GetDataHeight());
    ReleaseScreenManager();
    EXPECT_EQ(nullptr, GetScreenManagerPtr());
}
