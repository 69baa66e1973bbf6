#pragma once
// The host's view controllers, apart from the views: one autorotating
// controller and four single-orientation ones, which of them is the root for
// an orientation request, the orientations each allows, the status-bar
// values, and the per-frame orientation request check.
#include <cstdint>
#include <optional>
#include <string_view>

enum class ViewControllerKind
{
    Autorotating,
    PortraitOnly,
    PortraitUpsideDownOnly,
    LandscapeLeftOnly,
    LandscapeRightOnly,
};

inline constexpr const char* kBadScreenOrientation = "bad ScreenOrientation provided";
inline constexpr const char* kRuvovViewWillRotate = "kRuvovViewWillRotate";
inline constexpr const char* kRuvovViewDidRotate = "kRuvovViewDidRotate";

// supportedInterfaceOrientations: 2, 4, 8 or 16 for the single-orientation
// controllers; the autorotation rule below for the autorotating one.
uint32_t SupportedInterfaceOrientations(ViewControllerKind kind, int requestedOrientation, int enabledBits);

// The autorotation set. For request 5 the mask of the enabled orientations
// (engine bits 1, 2, 4, 8 give 2, 4, 8, 16); for 1 to 4 that orientation's
// mask; 2 for anything else.
uint32_t AutorotationSupportedOrientations(int requestedOrientation, int enabledBits);
// Before 6.0: for request 5 whether the orientation is enabled, else whether
// it is the request.
bool ShouldAutorotateToInterfaceOrientation(int interfaceOrientation, int requestedOrientation, int enabledBits);

// The status-bar set from the Info.plist values: hidden unless
// "UIStatusBarHidden" says otherwise; style 1 for the black styles.
bool PrefersStatusBarHidden(std::optional<bool> statusBarHidden);
int PreferredStatusBarStyle(std::string_view statusBarStyle);

// createRootViewController: the autorotating controller before 8.0 or for
// request 5, else the request's single-orientation controller; none, with
// kBadScreenOrientation, for another request.
std::optional<ViewControllerKind> RootViewControllerFor(bool ios80, int requestedOrientation);

// checkOrientationRequest, run before every frame.
class OrientationRequestCheck
{
public:
    enum class Action
    {
        None,
        InstallAutorotating,  // transition to the autorotating root, then let the host rotate
        Orient,               // orientRuvov: with the request
    };
    Action Check(int requestedOrientation, int contentOrientation);
    bool AutorotatingControllerActive() const { return m_AutorotatingControllerActive; }

private:
    bool m_AutorotatingControllerActive = false;
};
