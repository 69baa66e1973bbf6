#pragma once
// The splash screen: from the end of launching until the game view shows,
// the launch image (or the "LaunchScreen" interface file) in its own view
// controller, the window's root, with an optional activity indicator over
// it. This host has no images: the splash keeps the name of the image it
// would show and whether the bundle has it, and says so on the console.
// Main thread only.
#include "Platform/Application/Views/HostWindow.h"
#include "Platform/Application/Views/SplashScreen.h"

#include <memory>
#include <optional>
#include <string>

// The splash view: its bounds and transform, and what it shows.
struct SplashScreen
{
    ViewSize bounds;
    AffineTransform transform;
    std::string imageName;      // the launch image's name without "png"; empty with the interface file
    bool imageFound = false;    // the bundle has <imageName>.png
    bool launchScreenLoaded = false;
    int imageLoads = 0;         // how often an image was looked up

    // Loads the launch image for engine orientation o, or the interface
    // file once.
    void UpdateOrientation(const SplashDevice& device, const SplashFlags& flags, int orientation);
};

class SplashScreenController : public HostViewController
{
public:
    // create: the flags, the view at the screen's bounds, the window's root,
    // the image for the window's orientation, and the view turned.
    SplashScreenController(const SplashDevice& device, SplashOrientations supported, std::string_view launchStoryboard);

    uint32_t SupportedInterfaceOrientations() const override;
    // Before 6.0: the supported flag of that orientation.
    bool ShouldAutorotateToInterfaceOrientation(int orientation) const override;
    void WillRotateToInterfaceOrientation(int to, double duration) override;
    void DidRotateFromInterfaceOrientation(int from) override;
    ViewSize* View() override { return &m_View.bounds; }

    const SplashFlags& Flags() const { return m_Flags; }
    const SplashScreen& Screen() const { return m_View; }

private:
    void Orient(int orientation);

    SplashDevice m_Device;
    SplashFlags m_Flags;
    SplashScreen m_View;
};


// The device the splash picks its images for: the profile's model and
// system, the main screen's bounds in points at scale 1.
SplashDevice SplashDeviceFromProfile();

// The splash shown over the launch and the activity indicator over it, as
// the application controller that owns them shows and hides them.
class SplashScreenPresenter
{
public:
    // The splash for this device and bundle (its Info.plist), made once;
    // the controller becomes the window's root.
    void ShowSplashScreen();
    // Removes the splash view and releases both.
    void HideSplashScreen() { m_Splash.reset(); }
    // The splash shown now, or null.
    const SplashScreenController* Splash() const { return m_Splash.get(); }

    // Shown unless one is or the style is negative; centred in the parent.
    void ShowActivityIndicator(const ViewSize& parent, int style);
    void HideActivityIndicator() { m_IndicatorParent.reset(); }
    bool ActivityIndicatorShown() const { return m_IndicatorParent.has_value(); }

private:
    std::unique_ptr<SplashScreenController> m_Splash;
    std::optional<ViewSize> m_IndicatorParent;
};
