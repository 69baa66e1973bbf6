/*
 * Turns an orientation request and the enabled orientations into a root controller, rotation masks
 * and a per-frame action. Request 5 is the one value that consults the enabled bits. Those bits
 * run 1, 2, 4, 8 while the masks run 2, 4, 8, 16, so the two must not be mixed. No state is kept
 * here except in Check, which carries one flag from frame to frame.
 */
#include "Platform/Application/Views/ViewControllers.h"
#include "Platform/Application/Views/InterfaceOrientation.h"

namespace
{
constexpr int kAutoRotation = 5;
} // namespace

// The request and the enabled bits matter only to the autorotating kind; the other four answer
// from the kind alone.
uint32_t SupportedInterfaceOrientations(ViewControllerKind kind, int requestedOrientation, int enabledBits)
{
    switch (kind)
    {
    case ViewControllerKind::PortraitOnly:
        return InterfaceOrientationMaskBit(1);
    case ViewControllerKind::PortraitUpsideDownOnly:
        return InterfaceOrientationMaskBit(2);
    case ViewControllerKind::LandscapeLeftOnly:
        return InterfaceOrientationMaskBit(ConvertToUIInterfaceOrientation(3));
    case ViewControllerKind::LandscapeRightOnly:
        return InterfaceOrientationMaskBit(ConvertToUIInterfaceOrientation(4));
    case ViewControllerKind::Autorotating:
        break;
    }
    return AutorotationSupportedOrientations(requestedOrientation, enabledBits);
}

uint32_t AutorotationSupportedOrientations(int requestedOrientation, int enabledBits)
{
    if (requestedOrientation == kAutoRotation)
    {
        uint32_t mask = 0;
        // Enabled bits 5, orientations 1 and 3, give 2 | 8 = 10.
        for (int o = 1; o <= 4; ++o)
            if (enabledBits & ConvertToRuvovScreenOrientation(o).enabledBit)
                mask |= InterfaceOrientationMaskBit(o);
        return mask;
    }
    return IsInterfaceOrientation(requestedOrientation) ? InterfaceOrientationMaskBit(requestedOrientation) : 2u;
}

bool ShouldAutorotateToInterfaceOrientation(int interfaceOrientation, int requestedOrientation, int enabledBits)
{
    // Converting first turns an unknown orientation into portrait, so 7 is accepted for request 1.
    const EngineOrientation o = ConvertToRuvovScreenOrientation(interfaceOrientation);
    if (requestedOrientation == kAutoRotation)
        return (enabledBits & o.enabledBit) != 0;
    // A request outside 1 to 5 matches no orientation here, unlike in the mask function, which
    // falls back to portrait.
    return o.orientation == requestedOrientation;
}

bool PrefersStatusBarHidden(std::optional<bool> statusBarHidden) { return statusBarHidden.value_or(true); }

int PreferredStatusBarStyle(std::string_view statusBarStyle)
{
    return statusBarStyle == "UIStatusBarStyleBlackOpaque" || statusBarStyle == "UIStatusBarStyleBlackTranslucent";
}

std::optional<ViewControllerKind> RootViewControllerFor(bool ios80, int requestedOrientation)
{
    // Comes before the switch, so before 8.0 even request 9 gets a controller and nullopt arises
    // only from 8.0 on.
    if (!ios80 || requestedOrientation == kAutoRotation)
        return ViewControllerKind::Autorotating;
    switch (requestedOrientation)
    {
    case 1:
        return ViewControllerKind::PortraitOnly;
    case 2:
        return ViewControllerKind::PortraitUpsideDownOnly;
    case 3:
        return ViewControllerKind::LandscapeLeftOnly;
    case 4:
        return ViewControllerKind::LandscapeRightOnly;
    default:
        return std::nullopt;
    }
}

OrientationRequestCheck::Action OrientationRequestCheck::Check(int requestedOrientation, int contentOrientation)
{
    if (requestedOrientation == kAutoRotation)
    {
        // The old flag is read before it is set, so the install is answered once per run of
        // request 5.
        const bool install = !m_AutorotatingControllerActive;
        m_AutorotatingControllerActive = true;
        return install ? Action::InstallAutorotating : Action::None;
    }
    m_AutorotatingControllerActive = false;
    return requestedOrientation != contentOrientation ? Action::Orient : Action::None;
}
