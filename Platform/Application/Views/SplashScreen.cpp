/*
 * Chooses the launch image name and the orientations of the splash from the device's traits.
 * MakeSplashFlags settles the flags first; LaunchImageName and SplashFixedOrientation then read
 * them, so they must be given its result. The name is joined from parts, each of which may be
 * empty.
 */
#include "Platform/Application/Views/SplashScreen.h"

namespace
{
// Either side may match, so the answer is the same whichever way the screen bounds are turned.
bool HasSide(const SplashDevice& d, double points) { return d.screenWidth == points || d.screenHeight == points; }

bool IsPhone(const SplashDevice& d) { return !d.canReportIdiom || !d.isPad; }

std::string SystemPart(const SplashDevice& d)
{
    // Tested ahead of the 7.0 flag, so these two phone sizes give "-800" whatever the system flags
    // say.
    if (!d.isPad && (HasSide(d, 667) || HasSide(d, 736)))
        return "-800";
    return d.ios70 ? "-700" : "";
}

std::string OrientationPart(const SplashFlags& f, int o)
{
    if (!f.perOrientationImages)
        return "";
    if ((o == 1 || o == 2) && f.supported.AnyPortrait())
        return "-Portrait";
    if ((o == 3 || o == 4) && f.supported.AnyLandscape())
        return "-Landscape";
    // The wanted direction is not supported, so the other one is used: orientation 1 in a
    // landscape application gives "-Landscape". With no supported orientation at all the result is
    // "-Landscape" too.
    return f.supported.AnyPortrait() ? "-Portrait" : "-Landscape";
}

std::string SizePart(const SplashDevice& d)
{
    for (int side : {568, 667, 736})
        if (HasSide(d, side))
            return "-" + std::to_string(side) + "h";
    return "";
}

std::string ScalePart(const SplashDevice& d)
{
    if (d.isPad)
        return d.scale > 1 ? "@2x" : "";
    if (d.scale <= 1)
        return "";
    // A 667-point phone stays at "@2x" even when its scale is above 2.
    if (d.scale <= 2 || HasSide(d, 667))
        return "@2x";
    return "@3x";
}
} // namespace

SplashOrientations SupportedOrientationsFromNames(const std::string* names, size_t count)
{
    SplashOrientations s;
    for (size_t i = 0; i < count; ++i)
    {
        s.portrait |= names[i] == "UIInterfaceOrientationPortrait";
        s.upsideDown |= names[i] == "UIInterfaceOrientationPortraitUpsideDown";
        s.landscapeRight |= names[i] == "UIInterfaceOrientationLandscapeRight";
        s.landscapeLeft |= names[i] == "UIInterfaceOrientationLandscapeLeft";
    }
    return s;
}

SplashFlags MakeSplashFlags(const SplashDevice& device, SplashOrientations supported,
                            std::string_view launchStoryboardName)
{
    // `supported` is a copy, so the trimming below does not reach the caller. A 568-point phone
    // with "LaunchScreen" on 8.0 and both landscapes keeps only landscape right and becomes
    // landscapeOnly; adding portrait drops both landscapes instead.
    SplashFlags f;
    f.perOrientationImages = (device.canReportIdiom && device.isPad) || HasSide(device, 736);
    f.launchScreenFile = device.ios80 && launchStoryboardName == "LaunchScreen" && IsPhone(device);
    f.landscapeOnly = f.launchScreenFile && !supported.AnyPortrait();
    if (!f.perOrientationImages && supported.AnyPortrait())
        supported.landscapeRight = supported.landscapeLeft = false;
    if (f.launchScreenFile && supported.landscapeRight)
        supported.landscapeLeft = false;
    f.supported = supported;
    return f;
}

uint32_t SplashSupportedOrientationMask(const SplashOrientations& s)
{
    return (s.portrait ? 2u : 0u) | (s.upsideDown ? 4u : 0u) | (s.landscapeRight ? 8u : 0u) |
           (s.landscapeLeft ? 16u : 0u);
}

std::string LaunchImageName(const SplashDevice& device, const SplashFlags& flags, int orientation)
{
    if (device.isPad)
        return "LaunchImage" + SystemPart(device) + OrientationPart(flags, orientation) + ScalePart(device) + "~ipad";
    // A 414x736 phone at scale 3 that supports portrait gets "LaunchImage-800-Portrait-736h@3x"
    // for orientation 1.
    return "LaunchImage" + SystemPart(device) + OrientationPart(flags, orientation) + SizePart(device) +
           ScalePart(device);
}

int SplashFixedOrientation(const SplashFlags& flags) { return flags.landscapeOnly ? 3 : 1; }

bool ShouldShowActivityIndicator(bool indicatorExists, int style) { return !indicatorExists && style >= 0; }
