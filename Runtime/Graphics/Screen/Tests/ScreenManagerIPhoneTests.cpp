/*
 * Drives the device shell's manager directly, with a fresh local instance for each scenario
 * instead of the global one. The tests play both sides: scripts asking for sizes and orientations,
 * and the view reporting its size. They check how the recorded rendering size is turned, and when
 * it becomes the screen size.
 */
#include <gtest/gtest.h>

#include "Platform/Application/DeviceInfo.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Graphics/Screen/ScreenManagerIPhone.h"

TEST(ScreenManagerIPhoneTest, TheRecordedSizeFollowsLaterOrientationRequests)
{
    ScreenManagerIPhone screen;
    // Landscape is in force while auto rotation is requested, so the request below is shaped by
    // the former.
    screen.SetCurrentOrientation(kLandscapeLeft);
    screen.RequestOrientation(kAutoRotation);
    screen.RequestResolution(768, 1024, true, 0);
    EXPECT_EQ(1024, screen.GetRequestedRenderingWidth());  // the actual orientation decides
    EXPECT_EQ(768, screen.GetRequestedRenderingHeight());
    // Portrait disagrees with the recorded 1024 by 768, so its sides are swapped back.
    screen.RequestOrientation(kPortrait);
    EXPECT_EQ(768, screen.GetRequestedRenderingWidth());
    screen.RequestOrientation(kAutoRotation);  // swaps nothing
    EXPECT_EQ(768, screen.GetRequestedRenderingWidth());
    EXPECT_TRUE(screen.ApplyPendingResolution());
    // The applied size is the turned one, and the rate reads 60 although the request passed 0.
    EXPECT_EQ((Resolution{768, 1024, 60}), screen.GetCurrentResolution());
}

TEST(ScreenManagerIPhoneTest, AFullScreenChangeAloneKeepsTheSize)
{
    ScreenManagerIPhone screen;
    screen.SetScreenSize(640, 1136);
    EXPECT_TRUE(screen.IsFullScreen());
    // The manager starts in full screen, so this is a real change and is stored without a size.
    screen.RequestFullScreen(false);
    // Goes through the branch for a full-screen change alone; no rendering size is pending, so 640
    // by 1136 stays.
    EXPECT_TRUE(screen.ApplyPendingResolution());
    EXPECT_FALSE(screen.IsFullScreen());
    EXPECT_EQ((Resolution{640, 1136, 60}), screen.GetCurrentResolution());
    EXPECT_EQ(RuvovGetScreenDPI(), screen.GetDPI());
    EXPECT_EQ(0.0f, ScreenManager().GetDPI());
}

TEST(ScreenManagerIPhoneTest, RequestsTakeTheShapeOfTheOrientationAndSizeReportsApplyThem)
{
    struct Case
    {
        const char* name;
        int requestOrientation;    // before the request; 0: none
        int reportW, reportH, reportO; // the view's report before the request
        int requestW, requestH;
        int laterOrientation;      // requested after; 0: none
        int storedW, storedH;
    };
    const Case cases[] = {
        {"portrait request turns a landscape size", kPortrait, 640, 1136, kPortrait, 1024, 768, 0, 768, 1024},
        {"auto rotation follows the landscape device", kAutoRotation, 1136, 640, kLandscapeLeft, 640, 960, 0, 960, 640},
        {"a later landscape request turns the stored size", kPortrait, 640, 1136, kPortrait, 640, 960, kLandscapeLeft, 960, 640},
        {"auto rotation turns nothing", kPortrait, 640, 1136, kPortrait, 640, 960, kAutoRotation, 640, 960},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScreenManagerIPhone screen;
        screen.RequestOrientation(c.requestOrientation);
        // No size is recorded yet, so this report just sets the orientation in force and the
        // view's size.
        screen.UpdateScreenSizeAndOrientation(c.reportW, c.reportH, c.reportO);
        screen.RequestResolution(c.requestW, c.requestH, true, -1);
        if (c.laterOrientation)
            screen.RequestOrientation(c.laterOrientation);
        EXPECT_EQ(screen.GetRequestedRenderingWidth(), c.storedW);
        EXPECT_EQ(screen.GetRequestedRenderingHeight(), c.storedH);
        // The same report as before now yields the requested size, without a call to
        // ApplyPendingResolution.
        screen.UpdateScreenSizeAndOrientation(c.reportW, c.reportH, c.reportO);
        EXPECT_EQ(screen.GetWidth(), screen.GetRequestedRenderingWidth()) << "the next report applies the request";
        EXPECT_EQ(screen.GetCurrentResolution().refreshRate, 60);
    }
}

TEST(ScreenManagerIPhoneTest, TheReportedOrientationIsCorrectedToTheSurfaceShape)
{
    // Columns are the reported orientation, the width, the height and the orientation expected.
    // The last row already agrees with its size and must come back unchanged.
    const int cases[][4] = {
        {kPortrait, 1136, 640, kLandscapeLeft},         {kPortraitUpsideDown, 1136, 640, kLandscapeRight},
        {kLandscapeLeft, 640, 1136, kPortraitUpsideDown}, {kLandscapeRight, 640, 1136, kPortrait},
        {kPortrait, 640, 1136, kPortrait},
    };
    for (const auto& c : cases)
    {
        ScreenManagerIPhone screen;
        // With no request recorded, the answer is the view's own width.
        EXPECT_EQ(screen.UpdateScreenSizeAndOrientation(c[1], c[2], c[0]), c[1]);
        EXPECT_EQ(screen.GetScreenOrientation(), c[3]) << c[0];
    }
}

TEST(ScreenManagerIPhoneTest, AZeroRequestRemovesTheRequestAndTheScreenFollowsTheView)
{
    ScreenManagerIPhone screen;
    screen.UpdateScreenSizeAndOrientation(640, 1136, kPortrait);
    screen.RequestResolution(320, 568, true, -1);
    screen.UpdateScreenSizeAndOrientation(640, 1136, kPortrait);
    // The view still reports 640, but the recorded 320 wins while a request stands.
    EXPECT_EQ(screen.GetWidth(), 320);
    // Zero sides replace the recorded size and fail the above-0 test at the next report, so the
    // view's 640 by 1136 takes over.
    screen.RequestResolution(0, 0, true, -1);
    screen.UpdateScreenSizeAndOrientation(640, 1136, kPortrait);
    EXPECT_EQ((Resolution{640, 1136, 60}), screen.GetCurrentResolution());
    // The view's own size is kept separately, untouched by requests.
    EXPECT_EQ(screen.GetSystemWidth(), 640);
}

TEST(ScreenManagerIPhoneTest, SettingTheOrientationIsRefusedAndTheTimeoutIsTheIdleTimer)
{
    ScreenManagerIPhone screen;
    screen.UpdateScreenSizeAndOrientation(640, 1136, kPortrait);
    {
        LogCapture log;
        screen.SetScreenOrientation(kLandscapeLeft);
        EXPECT_EQ(log.Text(), "DO NOT CALL ScreenManagerIPhone::SetScreenOrientation\n");
    }
    // The refused call must leave the orientation from the view's report in place.
    EXPECT_EQ(screen.GetScreenOrientation(), kPortrait);
    screen.SetScreenSleepTimeout(-1);
    EXPECT_EQ(screen.GetScreenSleepTimeout(), -1);
    // Any value but -1 enables the idle timer again; the 30 itself is not stored, hence the 15
    // below.
    screen.SetScreenSleepTimeout(30);
    EXPECT_EQ(screen.GetScreenSleepTimeout(), 15);
}
