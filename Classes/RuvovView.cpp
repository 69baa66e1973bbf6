/*
 * Keeps the engine, the main display and the rendering surface agreed on the view's pixel size and
 * orientation. Layouts turn the bounds into pixels through m_Surface and report them to both
 * sides. A rebuild starts from the check made before a repaint or from the end of a rotation, and
 * both go through RecreateGLESSurface. A rotation runs in order: WillRotateTo, a layout with the
 * new bounds, then DidRotate.
 */
#include "Classes/RuvovView.h"

#include "Classes/AppShell.h"
#include "Classes/DisplayManager.h"
#include "Classes/EngineEntryPoints.h"
#include "Classes/RenderPluginDelegate.h"
#include "Classes/ShellDisplaySurfaces.h"
#include "Classes/ShellHost.h"
#include "Platform/Application/ContentOrientation.h"
#include "Platform/Application/NotificationCenter.h"
#include "Platform/Application/Views/ViewControllers.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Graphics/Screen/ScreenManagerIPhone.h"

#include <algorithm>

RuvovView::RuvovView(const ViewSize& frame, double contentScale, DisplayConnection* display, ShellHost& host)
    : HostView({0, 0, frame.width, frame.height}, contentScale), m_Surface(contentScale), m_Display(display), m_Host(host)
{
    SetRuvovCurrentOrientation(m_CurOrientation);
    OnUpdateSurfaceSize(frame);
}

void RuvovView::OnUpdateSurfaceSize(const ViewSize& size) { ReportPixelSize(m_Surface.OnUpdateSurfaceSize(size)); }

void RuvovView::LayoutSubviews() { ReportPixelSize(m_Surface.LayoutSubviews(Bounds())); }

void RuvovView::ReportPixelSize(const PixelSize& pixels)
{
    if (m_Display)
        m_Display->SetViewPixelSize(pixels.width, pixels.height);
    // The engine is told even without a display. The clamp affects only this report: an
    // orientation of 5 goes out as 4, while m_CurOrientation keeps 5.
    RuvovUpdateScreenSize(pixels.width, pixels.height, std::clamp(m_CurOrientation, 1, 4));
}

void RuvovView::WillRotateTo(int orientation)
{
    // Stored before the controller's transition, which reads it through ContentOrientation to turn
    // the bounds and lay the view out again.
    m_CurOrientation = orientation;
    SetRuvovCurrentOrientation(orientation);
    if (RenderPluginDelegate* delegate = m_Host.GetRenderDelegate())
        delegate->OnOrientationChange(orientation);
    GetDefaultNotificationCenter().Post(kRuvovViewWillRotate, this);
}

void RuvovView::DidRotate()
{
    if (m_Surface.RecreateView())
    {
        RecreateGLESSurface();
        // The rebuild has already run its hidden frame, so this is the counted one. Pause is
        // tested here because FrameStep checks only the frame limit before it processes input.
        if (m_Host.State().appReady && !AppShellIsPaused(m_Host.PlayerFunctions()))
            m_Host.FrameStep(false);
    }
    GetDefaultNotificationCenter().Post(kRuvovViewDidRotate, this);
}

namespace
{
// The rendering size of the screen manager's last request; 0 by 0 without one.
PixelSize RequestedRenderingSize()
{
    const auto* screen = dynamic_cast<const ScreenManagerIPhone*>(GetScreenManagerPtr());
    // A null manager also fails the cast. Both sides must be positive, so 1280 by 0 counts as no
    // request.
    if (!screen || screen->GetRequestedRenderingWidth() <= 0 || screen->GetRequestedRenderingHeight() <= 0)
        return {};
    return {screen->GetRequestedRenderingWidth(), screen->GetRequestedRenderingHeight()};
}
} // namespace

void RuvovView::RecreateGLESSurfaceIfNeeded()
{
    RuvovDisplaySurfaceBase* surface = m_Display ? m_Display->SurfaceBase() : nullptr;
    if (!surface)
        return;
    m_Display->UpdateScreenSize();
    const SurfaceRecord made{surface->color32bit != 0, surface->depth24bit != 0,  int(surface->targetWidth),
                             int(surface->targetHeight), int(surface->systemWidth), int(surface->systemHeight),
                             surface->sampleCount};
    SurfaceRecord wanted{RuvovGetUse32bitDisplayBuffer(), RuvovGetUse24bitDepthBuffer(), 0, 0,
                         int(m_Display->ScreenWidth()), int(m_Display->ScreenHeight()),
                         RuvovGetDesiredMSAASampleCount(0)};
    // Without a request the surface follows the view's size.
    const PixelSize requested = RequestedRenderingSize();
    // On a 750 by 1334 screen, a request of 640 by 1136 becomes the target; without one the target
    // is 750 by 1334.
    wanted.targetWidth = requested.width > 0 ? requested.width : wanted.systemWidth;
    wanted.targetHeight = requested.height > 0 ? requested.height : wanted.systemHeight;
    if (m_Surface.NeedsRecreate(made, wanted, surface->api == 4 || GetDisplaySurfaceStateGLES().support.msaa))
        RecreateGLESSurface();
}

void RuvovView::RecreateGLESSurface()
{
    RuvovDisplaySurfaceBase* surface = m_Display ? m_Display->SurfaceBase() : nullptr;
    // Until CallbackGfxInited has set renderingInitialized there is nothing to rebuild, but the
    // tracker is still notified.
    if (!m_Host.State().renderingInitialized || !surface)
    {
        m_Surface.SurfaceRecreated();
        return;
    }
    const PixelSize requested = RequestedRenderingSize();
    RenderingSurfaceParams params;
    // Held until the function returns, so it also covers the hidden frame.
    GfxDeviceThreadOwnershipScope ownership;
    params.sampleCount = RuvovGetDesiredMSAASampleCount(0);
    params.renderWidth = requested.width > 0 ? requested.width : -1;
    params.renderHeight = requested.height > 0 ? requested.height : -1;
    params.color32bit = RuvovGetUse32bitDisplayBuffer();
    params.depth24bit = RuvovGetUse24bitDepthBuffer();
    RenderPluginDelegate* delegate = m_Host.GetRenderDelegate();
    // The delegate gets the same params that RecreateSurface takes next, so it must be called
    // first.
    if (delegate)
        delegate->OnBeforeMainDisplaySurfaceRecreate(&params);
    m_Display->RecreateSurface(params);
    // The device's framebuffers name the old buffers.
    if (GfxDevice* device = GetGfxDevice())
        device->ResetDynamicResources();
    // Read after RecreateSurface so that the engine gets the new buffers, and set before the
    // hidden frame draws into them.
    RuvovSetMainBackBuffer(surface->renderColorBuffer, surface->renderDepthBuffer);
    if (delegate)
        delegate->OnAfterMainDisplaySurfaceRecreate();
    // The engine renders one frame into the new surface that is not shown.
    if (m_Host.State().appReady)
        m_Host.HiddenFrameStep();
    m_Surface.SurfaceRecreated();
}
