// The controller's view side: the view hierarchy made at launch, the root
// controller for the requested orientation, the per-frame orientation check
// and the splash screen shown until the game view takes over.
#include "Classes/AppShell.h"
#include "Classes/ApplicationRunHooks.h"
#include "Classes/DisplayManager.h"
#include "Classes/RuvovAppController.h"
#include "Classes/SplashScreen.h"
#include "Platform/Application/KeyboardDelegate.h"
#include "Platform/Application/PlatformUtilities.h"
#include "Platform/Application/Views/InterfaceOrientation.h"
#include "Platform/Application/Views/HostWindow.h"
#include "Runtime/Base/Log.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Graphics/Screen/ScreenManagerIPhone.h"

#include <algorithm>

namespace
{
// The main screen in points (one point a pixel here), turned to the content orientation.
ViewSize MainScreenBounds(const DisplayConnection& display, int orientation)
{
    const ViewSize portrait{double(display.Screen()->width), double(display.Screen()->height)};
    return OrientView(portrait, {}, TransformForOrientation(orientation)).bounds;
}
} // namespace

RuvovView* RuvovAppController::InitRuvovView()
{
    if (!m_View && m_MainDisplay)
        m_View = std::make_unique<RuvovView>(MainScreenBounds(*m_MainDisplay, 1), 1.0, m_MainDisplay, *this);
    return m_View.get();
}

void RuvovAppController::CreateViewHierarchy()
{
    if (!InitRuvovView())
        AppShellAssertionFailed("_ruvovView should be inited at this point");
    GetHostWindow().SetSystemBefore60(!GetSystemVersionFlags().IsIOS60OrNewer);
    if (std::optional<ViewControllerKind> kind = CreateRootViewController())
        m_RootController = std::make_unique<RuvovViewControllerBase>(*kind, m_View.get());
    GetHostWindow().SetAnimationsEnabled(false); // no animation until the game view shows
    m_Splash.ShowSplashScreen();
    if (const SplashScreenController* splash = m_Splash.Splash())
        m_Splash.ShowActivityIndicator(splash->Screen().bounds, GetLoadingActivityIndicatorStyle());
}

std::optional<ViewControllerKind> RuvovAppController::RootController() const
{
    return m_RootController ? std::optional(m_RootController->Kind()) : std::nullopt;
}

bool RuvovAppController::SplashScreenShown() const { return m_Splash.Splash() != nullptr; }

bool RuvovAppController::ActivityIndicatorShown() const { return m_Splash.ActivityIndicatorShown(); }

int RuvovAppController::StatusBarOrientation() const { return GetHostWindow().InterfaceOrientation(); }

std::optional<ViewControllerKind> RuvovAppController::CreateRootViewController()
{
    // Before the engine requests anything (no screen manager yet) the
    // autorotating controller holds the view, in portrait.
    const int requested = RuvovRequestedScreenOrientation();
    if (requested == 0)
        return ViewControllerKind::Autorotating;
    std::optional<ViewControllerKind> kind = RootViewControllerFor(GetSystemVersionFlags().IsIOS80OrNewer, requested);
    if (!kind)
        LogPrintf("Assertion failed: %s\n", kBadScreenOrientation);
    return kind;
}

void RuvovAppController::TransitionToViewController(std::optional<ViewControllerKind> controller)
{
    // The old controller hears it disappear before it goes.
    std::unique_ptr<RuvovViewControllerBase> old = std::move(m_RootController);
    if (controller)
        m_RootController = std::make_unique<RuvovViewControllerBase>(*controller, m_View.get());
    GetHostWindow().SetRootViewController(m_RootController.get());
    old.reset();
    if (!m_View)
        return;
    m_View->SetBounds(MainScreenBounds(*m_MainDisplay, std::clamp(m_View->ContentOrientation(), 1, 4)));
    m_View->LayoutSubviews();
}

void RuvovAppController::CheckOrientationRequest()
{
    if (!m_View || !GetScreenManagerPtr())
        return;
    const int requested = RuvovRequestedScreenOrientation();
    if (requested == 0)
        return; // nothing requested yet
    switch (m_OrientationCheck.Check(requested, m_View->ContentOrientation()))
    {
    case OrientationRequestCheck::Action::InstallAutorotating:
        TransitionToViewController(ViewControllerKind::Autorotating);
        GetHostWindow().AttemptRotationToDeviceOrientation(); // before the frame, not inside it

        break;
    case OrientationRequestCheck::Action::Orient:
        OrientRuvov(requested);
        break;
    case OrientationRequestCheck::Action::None:
        break;
    }
}

void RuvovAppController::OrientRuvov(int orientation)
{
    if (m_State.appReady)
        if (GfxDevice* device = GetGfxDevice())
            device->FinishRendering();
    KeyboardDelegate::StartReorientation();
    OnForcedOrientation(orientation);
    GetHostWindow().SetInterfaceOrientation(ConvertToUIInterfaceOrientation(orientation));
    KeyboardDelegate::FinishReorientation();
}

void RuvovAppController::OnForcedOrientation(int orientation)
{
    if (!m_View)
        return;
    m_View->WillRotateTo(orientation);
    TransitionToViewController(CreateRootViewController());
    m_View->DidRotate();
}

void RuvovAppController::UpdateOrientationFromController()
{
    const int orientation = ConvertToRuvovScreenOrientation(GetHostWindow().InterfaceOrientation()).orientation;
    if (m_RenderDelegate)
        m_RenderDelegate->OnOrientationChange(orientation);
    OrientRuvov(orientation);
}

void RuvovAppController::ShowGameUI()
{
    ReleaseViewHierarchy();
    UpdateOrientationFromController();
    if (m_View)
        m_View->RecreateGLESSurface();
    GetHostWindow().SetRootViewController(m_RootController.get());
    if (m_RunHooks)
        m_RunHooks->GameUIShown();
    m_State.appReady = true;
    // One frame into the new surface that is not shown, then the first
    // shown frame, one display-link step later.
    HiddenFrameStep();
    if (!FrameLimitReached())
        DisplayFrame();
    GetHostWindow().SetAnimationsEnabled(true);
}

void RuvovAppController::ReleaseViewHierarchy()
{
    m_Splash.HideActivityIndicator();
    m_Splash.HideSplashScreen();
}
