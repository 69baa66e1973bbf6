#pragma once
// The splash screen's choices, apart from the views that show them: which
// launch image a device loads for an orientation, which orientations the
// splash follows, and when an activity indicator is shown.
#include <cstdint>
#include <string>
#include <string_view>

struct SplashDevice
{
    bool isPad = false;
    bool canReportIdiom = true;  // without it the device counts as a phone
    double screenWidth = 320, screenHeight = 480;  // main screen bounds, points
    double scale = 1;
    bool ios70 = false, ios80 = false;  // system 7.0 / 8.0 or newer
};

struct SplashOrientations
{
    bool portrait = false, upsideDown = false, landscapeRight = false, landscapeLeft = false;
    bool AnyPortrait() const { return portrait || upsideDown; }
    bool AnyLandscape() const { return landscapeRight || landscapeLeft; }
};

// Reads the Info.plist array "UISupportedInterfaceOrientations".
SplashOrientations SupportedOrientationsFromNames(const std::string* names, size_t count);

struct SplashFlags
{
    SplashOrientations supported;  // after the splash's own adjustments
    bool perOrientationImages = false;
    bool launchScreenFile = false;
    bool landscapeOnly = false;
};

// The flags the splash controller computes when made: per-orientation
// images on pads and 736-point screens; the "LaunchScreen" file on phones
// from 8.0; without per-orientation images a portrait application drops
// both landscape flags; with the launch-screen file, landscape right
// excludes landscape left.
SplashFlags MakeSplashFlags(const SplashDevice& device, SplashOrientations supported,
                            std::string_view launchStoryboardName);

// The splash controller's supported-orientation mask: 2, 4, 8, 16 summed.
uint32_t SplashSupportedOrientationMask(const SplashOrientations& supported);

// "LaunchImage" with its system, orientation, size and scale parts, and
// "~ipad" on pads; engine orientation o picks the orientation part. The
// file is looked up with type "png".
std::string LaunchImageName(const SplashDevice& device, const SplashFlags& flags, int orientation);

// The orientation the splash view is turned to at first and after a
// rotation when the images are not per orientation.
int SplashFixedOrientation(const SplashFlags& flags);

// An indicator is made when none exists and a style (0 or more) is set.
bool ShouldShowActivityIndicator(bool indicatorExists, int style);
