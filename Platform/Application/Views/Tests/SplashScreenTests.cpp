/*
 * Checks which launch image a device gets, which orientations its splash follows and when an
 * activity indicator appears. The helpers build a device and a supported set; MakeSplashFlags
 * turns these into flags, and the naming, mask and fixed-orientation functions then read the
 * flags. Expected values are written out by hand in tables, one row per rule or edge case.
 */
#include <gtest/gtest.h>
#include <string>
#include "Platform/Application/Views/SplashScreen.h"

namespace
{
// Sets only the size, scale and system fields; the others keep the struct's defaults until Pad or
// a test overrides them.
SplashDevice Phone(double w, double h, double scale, bool ios70, bool ios80)
{
    SplashDevice d;
    d.screenWidth = w;
    d.screenHeight = h;
    d.scale = scale;
    d.ios70 = ios70;
    d.ios80 = ios80;
    return d;
}

// The size is 768 by 1024 points for the landscape rows too, so a pad's orientation comes from the
// argument and the supported set, not from its sides.
SplashDevice Pad(double scale, bool ios70, bool ios80)
{
    SplashDevice d = Phone(768, 1024, scale, ios70, ios80);
    d.isPad = true;
    return d;
}

// The braces fill the fields by position. All four are bool, so a swapped pair would still compile
// and only show as wrong masks or names.
SplashOrientations Supports(bool portrait, bool upsideDown, bool right, bool left)
{
    return {portrait, upsideDown, right, left};
}
} // namespace

TEST(SplashScreen, LaunchImageNamesByIdiomSizeScaleSystemAndOrientation)
{
    const SplashOrientations all = Supports(true, true, true, true);
    const SplashOrientations landscape = Supports(false, false, true, true);
    struct Case
    {
        SplashDevice device;
        SplashOrientations supported;
        int orientation;
        const char* name;
    };
    // The system number depends on size and idiom as well: 568 points gives 700 on 7.0 and no
    // number before it, and a pad stays at 700 with the 8.0 flag set. Where portrait and landscape
    // images both exist, the supported set outranks the orientation: landscape-only support with
    // orientation 1 expects Landscape, and portrait-only support with 3 expects Portrait. A scale
    // of 2.5 at 736 points still expects @3x.
    const Case cases[] = {
        {Phone(375, 667, 2, true, true), all, 1, "LaunchImage-800-667h@2x"},
        {Phone(375, 667, 3, true, true), all, 1, "LaunchImage-800-667h@2x"},  // 667 points keep @2x
        {Phone(320, 568, 2, true, false), all, 1, "LaunchImage-700-568h@2x"},
        {Phone(320, 568, 2, false, false), all, 1, "LaunchImage-568h@2x"},
        {Phone(320, 480, 1, false, false), all, 1, "LaunchImage"},
        {Phone(320, 480, 2, true, false), all, 3, "LaunchImage-700@2x"},  // one image for every orientation
        {Phone(414, 736, 3, true, true), all, 1, "LaunchImage-800-Portrait-736h@3x"},
        {Phone(414, 736, 3, true, true), all, 4, "LaunchImage-800-Landscape-736h@3x"},
        {Phone(414, 736, 3, true, true), landscape, 1, "LaunchImage-800-Landscape-736h@3x"},
        {Phone(414, 736, 2.5, true, true), Supports(true, false, false, false), 3, "LaunchImage-800-Portrait-736h@3x"},
        {Pad(1, true, true), landscape, 3, "LaunchImage-700-Landscape~ipad"},
        {Pad(2, true, true), landscape, 4, "LaunchImage-700-Landscape@2x~ipad"},
        {Pad(2, true, true), all, 2, "LaunchImage-700-Portrait@2x~ipad"},
        {Pad(1, false, false), all, 3, "LaunchImage-Landscape~ipad"},
        {Pad(1, false, false), Supports(true, false, false, false), 9, "LaunchImage-Portrait~ipad"},
    };
    for (const Case& c : cases)
    {
        const SplashFlags flags = MakeSplashFlags(c.device, c.supported, "");
        EXPECT_EQ(LaunchImageName(c.device, flags, c.orientation), c.name)
            << c.name << " (orientation " << c.orientation << ")";
    }
}

TEST(SplashScreen, FlagsMasksAndTheLaunchScreenFile)
{
    struct Case
    {
        const char* what;
        SplashDevice device;
        SplashOrientations supported;
        const char* storyboard;
        uint32_t mask;
        bool launchScreenFile;
        int fixedOrientation;
    };
    // The pad bit is set on purpose: the last row expects the launch-screen file all the same, so
    // isPad must not count while canReportIdiom is false.
    SplashDevice unknownIdiom = Phone(768, 1024, 2, true, true);
    unknownIdiom.isPad = true;
    unknownIdiom.canReportIdiom = false;
    // Mask bits are 1 << orientation: 2 and 4 for the portraits, 8 and 16 for the landscapes.
    // Landscape-only support gives mask 8 and fixed orientation 3 when the launch-screen file is
    // used, but 8 | 16 and 1 when it is not.
    const Case cases[] = {
        {"a portrait and landscape phone follows portrait only", Phone(320, 568, 2, true, false),
         Supports(true, true, true, true), "", 2 | 4, false, 1},
        {"a landscape-only phone keeps both landscapes", Phone(320, 568, 2, true, false),
         Supports(false, false, true, true), "", 8 | 16, false, 1},
        {"pads follow every orientation", Pad(2, true, true), Supports(true, true, true, true), "", 2 | 4 | 8 | 16,
         false, 1},
        {"the launch-screen file on an 8.0 phone", Phone(375, 667, 2, true, true), Supports(false, false, true, true),
         "LaunchScreen", 8, true, 3},
        {"no file before 8.0", Phone(375, 667, 2, true, false), Supports(false, false, true, true), "LaunchScreen",
         8 | 16, false, 1},
        {"no file by another name", Phone(375, 667, 2, true, true), Supports(false, false, true, true),
         "Launch Screen", 8 | 16, false, 1},
        {"no file on a pad", Pad(2, true, true), Supports(false, false, true, true), "LaunchScreen", 8 | 16, false, 1},
        {"a device without an idiom counts as a phone", unknownIdiom, Supports(true, false, false, false),
         "LaunchScreen", 2, true, 1},
    };
    for (const Case& c : cases)
    {
        const SplashFlags flags = MakeSplashFlags(c.device, c.supported, c.storyboard);
        // Reads the set inside the flags, not the row's own, because MakeSplashFlags can narrow
        // it: the first row passes all four orientations and expects 2 | 4.
        EXPECT_EQ(SplashSupportedOrientationMask(flags.supported), c.mask) << c.what;
        EXPECT_EQ(flags.launchScreenFile, c.launchScreenFile) << c.what;
        EXPECT_EQ(SplashFixedOrientation(flags), c.fixedOrientation) << c.what;
    }

    const std::string names[] = {"UIInterfaceOrientationPortrait", "UIInterfaceOrientationLandscapeLeft",
                                 "UIInterfaceOrientationPortraitupsidedown"};
    // The count is given by hand, so a name added to the array needs a higher count here.
    const SplashOrientations read = SupportedOrientationsFromNames(names, 3);
    EXPECT_TRUE(read.portrait);
    EXPECT_FALSE(read.upsideDown);  // names match exactly
    EXPECT_FALSE(read.landscapeRight);
    EXPECT_TRUE(read.landscapeLeft);
}

TEST(SplashScreen, AnIndicatorOnlyWhenAStyleIsSetAndNoneIsShown)
{
    // Style 0 is a real style, so "set" cannot be tested as nonzero; the negative value marks
    // absence. An indicator already shown wins over any style.
    EXPECT_TRUE(ShouldShowActivityIndicator(false, 0));
    EXPECT_TRUE(ShouldShowActivityIndicator(false, 2));
    EXPECT_FALSE(ShouldShowActivityIndicator(false, -1));  // no style in the Info.plist
    EXPECT_FALSE(ShouldShowActivityIndicator(true, 0));
}
