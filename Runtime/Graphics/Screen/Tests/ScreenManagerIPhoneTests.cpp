#include <gtest/gtest.h>

#include "Platform/Application/DeviceInfo.h"
#include "Runtime/Graphics/Screen/ScreenManagerIPhone.h"

TEST(ScreenManagerIPhoneTest, TheRecordedSizeFollowsLaterOrientationRequests)
{
    ScreenManagerIPhone screen;
    screen.SetScreenOrientation(kLandscapeLeft);
    screen.RequestOrientation(kAutoRotation);
    screen.RequestResolution(768, 1024, true, 0);
    EXPECT_EQ(1024, screen.GetRequestedRenderingWidth());  // the actual orientation decides
    EXPECT_EQ(768, screen.GetRequestedRenderingHeight());
    screen.RequestOrientation(kPortrait);
    EXPECT_EQ(768, screen.GetRequestedRenderingWidth());
    screen.RequestOrientation(kAutoRotation);  // swaps nothing
    EXPECT_EQ(768, screen.GetRequestedRenderingWidth());
    EXPECT_TRUE(screen.ApplyPendingResolution());
    EXPECT_EQ((Resolution{768, 1024, 60}), screen.GetCurrentResolution());
}

TEST(ScreenManagerIPhoneTest, AFullScreenChangeAloneKeepsTheSize)
{
    ScreenManagerIPhone screen;
    screen.SetScreenSize(640, 1136);
    EXPECT_TRUE(screen.IsFullScreen());
    screen.RequestFullScreen(false);
    EXPECT_TRUE(screen.ApplyPendingResolution());
    EXPECT_FALSE(screen.IsFullScreen());
    EXPECT_EQ((Resolution{640, 1136, 60}), screen.GetCurrentResolution());
    EXPECT_EQ(RuvovGetScreenDPI(), screen.GetDPI());
    EXPECT_EQ(0.0f, ScreenManager().GetDPI());
}
