/*
 * Builds splash controllers for made-up pads and phones, turns the shared host window and checks
 * which image, bounds and transform the splash view ends up with. Constructing a controller makes
 * it the window's root view controller, so a test turns the window rather than calling the
 * controller. The window outlives each test and has to be reset between uses. Separate tests cover
 * the per-orientation answers and the activity indicator's show and hide.
 */
#include "Classes/AppShell.h"
#include "Classes/SplashScreen.h"
#include "Platform/Application/Testing/SystemVersionScope.h"
#include "Platform/Application/Views/HostWindow.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
SplashDevice SplashTestDevice(bool pad, double width, double height)
{
    SplashDevice device;
    device.isPad = pad;
    device.screenWidth = width;
    device.screenHeight = height;
    // The phone's scale of 2 goes with the "@2x" image names expected below; the pad's names carry
    // no such suffix.
    device.scale = pad ? 1 : 2;
    device.ios70 = device.ios80 = true;
    return device;
}

class SplashScreenControllerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The window is shared by the whole process, so an orientation or root controller left by
        // an earlier test would change where this one starts.
        GetHostWindow().Reset();
    }
    void TearDown() override
    {
        GetHostWindow().Reset();
    }
    // As a member it is built before SetUp and destroyed after TearDown, so both resets run under
    // this system version too.
    SystemVersionScope m_System{"8.0"};
};
} // namespace

TEST_F(SplashScreenControllerTest, TheSplashPicksItsImageAndFollowsTheDeviceAsItsFlagsSay)
{
    // The flags stand for orientations 1 to 4 in that order, so the second set allows just 3 and
    // 4.
    const SplashOrientations all{true, true, true, true}, landscape{false, false, true, true};
    struct Case
    {
        const char* what;
        SplashDevice device;
        SplashOrientations supported;
        const char* storyboard;
        int turnTo;
        // At first, then after the device turned:
        const char* image;
        ViewSize bounds;
        const char* turnedImage;
        ViewSize turnedBounds;
        // The orientation after the turn, which differs from turnTo when the turn is refused: the
        // portrait phone asked for 4 stays at 1.
        int interfaceOrientation;
    };
    const Case cases[] = {
        {"a pad takes the image of each orientation", SplashTestDevice(true, 768, 1024), all, "", 3,
         "LaunchImage-700-Portrait~ipad", {768, 1024}, "LaunchImage-700-Landscape~ipad", {1024, 768}, 3},
        {"a portrait phone refuses landscape and keeps its image", SplashTestDevice(false, 320, 568), all, "", 4,
         "LaunchImage-700-568h@2x", {320, 568}, "LaunchImage-700-568h@2x", {320, 568}, 1},
        {"a portrait phone turns upside down, the view turned back", SplashTestDevice(false, 320, 568), all, "", 2,
         "LaunchImage-700-568h@2x", {320, 568}, "LaunchImage-700-568h@2x", {320, 568}, 2},
        {"the launch-screen file in landscape right only", SplashTestDevice(false, 375, 667), landscape,
         "LaunchScreen", 3, "", {667, 375}, "", {667, 375}, 3},
        {"the launch-screen file refuses landscape left", SplashTestDevice(false, 375, 667), landscape,
         "LaunchScreen", 4, "", {667, 375}, "", {667, 375}, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // SetUp runs once for the whole table; without this reset the pad's case would leave the
        // window at 3 for the phone that follows.
        GetHostWindow().Reset();
        SplashScreenController splash(c.device, c.supported, c.storyboard);
        EXPECT_EQ(GetHostWindow().RootViewController(), &splash);
        // Held by reference, so the checks after the turn read the updated view and not a copy
        // from before it.
        const SplashScreen& view = splash.Screen();
        EXPECT_EQ(view.imageName, c.image);
        EXPECT_EQ(view.launchScreenLoaded, std::string(c.storyboard) == "LaunchScreen");
        EXPECT_FALSE(view.imageFound) << "this host's bundle has no launch images";
        EXPECT_NEAR(view.bounds.width, c.bounds.width, 1e-9);
        EXPECT_NEAR(view.bounds.height, c.bounds.height, 1e-9);
        const int loads = view.imageLoads;

        GetHostWindow().SetDeviceOrientation(c.turnTo);
        EXPECT_EQ(GetHostWindow().InterfaceOrientation(), c.interfaceOrientation);
        EXPECT_EQ(view.imageName, c.turnedImage);
        EXPECT_NEAR(view.bounds.width, c.turnedBounds.width, 1e-9);
        EXPECT_NEAR(view.bounds.height, c.turnedBounds.height, 1e-9);
        // A refused turn leaves orientation 1 and must load nothing. An accepted one adds exactly
        // one load, and only when the controller's flag asks for an image per orientation.
        const bool reloads = splash.Flags().perOrientationImages && c.interfaceOrientation != 1;
        EXPECT_EQ(view.imageLoads, loads + (reloads ? 1 : 0)) << "only per-orientation images load again";
    }
}

TEST_F(SplashScreenControllerTest, TheLandscapeLaunchScreenIsTurnedAtFirstAndUnturnedOnceTheWindowIs)
{
    SplashScreenController splash(SplashTestDevice(false, 375, 667), {false, false, true, true}, "LaunchScreen");
    // 8 is 1 << 3: a phone with both landscape flags set still supports orientation 3 alone, which
    // is why the table's turn to 4 is refused.
    EXPECT_EQ(splash.SupportedInterfaceOrientations(), 8u);
    const AffineTransform quarter = TransformForOrientation(3);
    EXPECT_NEAR(splash.Screen().transform.b, quarter.b, 1e-12) << "turned into landscape in a portrait window";
    GetHostWindow().SetDeviceOrientation(3);
    EXPECT_NEAR(splash.Screen().transform.a, 1, 1e-12);
    EXPECT_NEAR(std::fabs(splash.Screen().transform.b), 0, 1e-12) << "the window turned instead";
    EXPECT_EQ(splash.Screen().imageLoads, 0) << "the interface file is loaded once, no image";
}

TEST_F(SplashScreenControllerTest, BeforeSixEachOrientationIsAnsweredFromItsFlag)
{
    SplashScreenController splash(SplashTestDevice(false, 320, 568), {true, false, true, true}, "");
    const bool expected[] = {false, true, false, false, false, false};  // orientations 0 to 5: landscape dropped
    for (int o = 0; o <= 5; ++o)
        EXPECT_EQ(splash.ShouldAutorotateToInterfaceOrientation(o), expected[o]) << o;
    // Unlike the phone, the pad keeps its landscape flags: the third is off and the fourth on, so
    // 3 is refused and 4 allowed.
    SplashScreenController pad(SplashTestDevice(true, 768, 1024), {false, true, false, true}, "");
    EXPECT_FALSE(pad.ShouldAutorotateToInterfaceOrientation(3));
    EXPECT_TRUE(pad.ShouldAutorotateToInterfaceOrientation(4));
}

TEST(ActivityIndicator, ShownOnlyWithAStyleAndOnlyOnce)
{
    SplashScreenPresenter splash;
    // A style of -1 shows nothing and doesn't use up the presenter, since the same one still shows
    // the indicator for style 0.
    splash.ShowActivityIndicator({320, 480}, -1);
    EXPECT_FALSE(splash.ActivityIndicatorShown());
    splash.ShowActivityIndicator({320, 480}, 0);
    EXPECT_TRUE(splash.ActivityIndicatorShown());
    splash.HideActivityIndicator();
    EXPECT_FALSE(splash.ActivityIndicatorShown());
}
