/*
 * Builds the splash's view controller from the device profile and the bundle's settings, picks a
 * launch image name for the window's orientation and turns the view to match. The presenter holds
 * one controller, whose constructor does the whole set-up. The rotation callbacks later redo half
 * of it: with an image per orientation a new one is looked up before the turn, otherwise the view
 * is oriented again after it.
 */
#include "Classes/SplashScreen.h"

#include "Classes/AppShell.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/PlatformUtilities.h"
#include "Runtime/Base/Log.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace
{

void ReportSplash(const SplashScreen& view)
{
    if (view.launchScreenLoaded)
        LogPrintf("Splash screen: the LaunchScreen interface file\n");
    else
        LogPrintf("Splash screen: %s.png%s\n", view.imageName.c_str(), view.imageFound ? "" : " (not in the bundle: an empty view)");
}
} // namespace

void SplashScreen::UpdateOrientation(const SplashDevice& device, const SplashFlags& flags, int orientation)
{
    // There is no image to choose with the interface file, so imageLoads stays 0 however often the
    // view rotates.
    if (flags.launchScreenFile)
    {
        launchScreenLoaded = true;
        return;
    }
    imageName = LaunchImageName(device, flags, orientation);
    // The error_code overload does not throw on a missing or unreadable path: it returns false,
    // and the splash goes on without an image.
    std::error_code error;
    imageFound = std::filesystem::is_regular_file(GetApplicationBundlePath() + "/" + imageName + ".png", error);
    ++imageLoads;
}

SplashScreenController::SplashScreenController(const SplashDevice& device, SplashOrientations supported,
                                               std::string_view launchStoryboard)
    : m_Device(device), m_Flags(MakeSplashFlags(device, supported, launchStoryboard))
{
    // Set before Orient runs, which derives the turned bounds from these.
    m_View.bounds = {device.screenWidth, device.screenHeight};
    GetHostWindow().SetRootViewController(this);
    const int orientation = ConvertToRuvovScreenOrientation(InterfaceOrientation()).orientation;
    m_View.UpdateOrientation(m_Device, m_Flags, orientation);
    // An image picked for the current orientation already fits it, so the target is that
    // orientation; a single image is turned to the fixed one the flags give.
    Orient(m_Flags.perOrientationImages ? orientation : SplashFixedOrientation(m_Flags));
}

uint32_t SplashScreenController::SupportedInterfaceOrientations() const
{
    return SplashSupportedOrientationMask(m_Flags.supported);
}

bool SplashScreenController::ShouldAutorotateToInterfaceOrientation(int orientation) const
{
    // The mask's test, for the four orientations only.
    return IsInterfaceOrientation(orientation) &&
           HostViewController::ShouldAutorotateToInterfaceOrientation(orientation);
}

void SplashScreenController::WillRotateToInterfaceOrientation(int to, double)
{
    if (m_Flags.perOrientationImages)
        m_View.UpdateOrientation(m_Device, m_Flags, ConvertToRuvovScreenOrientation(to).orientation);
}

void SplashScreenController::DidRotateFromInterfaceOrientation(int)
{
    if (!m_Flags.perOrientationImages)
        Orient(SplashFixedOrientation(m_Flags));
}

// From iOS 8 the transform is the turn from the current orientation to the wanted one; before that
// it is the wanted orientation's own. Bounds and transform are stored together, because the next
// call passes both back to OrientView.
void SplashScreenController::Orient(int orientation)
{
    const int current = ConvertToRuvovScreenOrientation(InterfaceOrientation()).orientation;
    const AffineTransform next = GetSystemVersionFlags().IsIOS80OrNewer ? TransformBetweenOrientations(current, orientation)
                                                : TransformForOrientation(orientation);
    const OrientedView oriented = OrientView(m_View.bounds, m_View.transform, next);
    m_View.transform = oriented.transform;
    m_View.bounds = oriented.bounds;
}

SplashDevice SplashDeviceFromProfile()
{
    const DeviceProfile& profile = GetDeviceProfile();
    SplashDevice device;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // "iPad4,1" gives 0 and true, "iPhone6,1" gives npos and false.
    device.isPad = profile.model.rfind("iPad", 0) == 0;
    device.screenWidth = profile.screenWidth;
    device.screenHeight = profile.screenHeight;
    device.scale = 1;
    const SystemVersionFlags system = GetSystemVersionFlags();
    device.ios70 = system.IsIOS70OrNewer;
    device.ios80 = system.IsIOS80OrNewer;
    return device;
}

void SplashScreenPresenter::ShowSplashScreen()
{
    if (m_Splash)
        return;
    const std::vector<std::string>& names = GetSupportedInterfaceOrientationNames();
    const char* storyboard = GetLaunchStoryboardName();
    // A null storyboard name becomes an empty one, since a string_view must not be built from a
    // null pointer.
    m_Splash = std::make_unique<SplashScreenController>(
        SplashDeviceFromProfile(), SupportedOrientationsFromNames(names.data(), names.size()),
        storyboard ? storyboard : "");
    ReportSplash(m_Splash->Screen());
}

void SplashScreenPresenter::ShowActivityIndicator(const ViewSize& parent, int style)
{
    // The stored parent size doubles as the shown state, so a refused request leaves the earlier
    // parent in place.
    if (ShouldShowActivityIndicator(m_IndicatorParent.has_value(), style))
        m_IndicatorParent = parent;
}
