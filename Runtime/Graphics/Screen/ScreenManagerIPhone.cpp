/*
 * Keeps three sizes apart: the view's own size, the rendering size last requested, and the screen
 * size in force. A request records the rendering size and turns it to the orientation; it becomes
 * the screen size either when the pending resolution is applied or at the view's next report. The
 * C functions at the end let the shell read this state and deliver that report through the global
 * manager.
 */
#include "Runtime/Graphics/Screen/ScreenManagerIPhone.h"

#include "Platform/Application/Application.h"
#include "Platform/Application/DeviceInfo.h"
#include "Runtime/Base/Log.h"

#include <utility>

namespace
{
// Null both when there is no manager and when the manager is of another class, so callers check
// one result for both.
ScreenManagerIPhone* Shell()
{
    return dynamic_cast<ScreenManagerIPhone*>(GetScreenManagerPtr());
}
} // namespace

// A square size fits both shapes. Unknown and auto rotation set neither flag, so they never ask
// for a swap.
bool SizeDisagreesWithOrientation(int width, int height, int orientation)
{
    const bool portrait = orientation == kPortrait || orientation == kPortraitUpsideDown;
    const bool landscape = orientation == kLandscapeLeft || orientation == kLandscapeRight;
    return (portrait && height < width) || (landscape && width < height);
}

void ScreenManagerIPhone::RequestResolution(int width, int height, bool fullScreen, int refreshRate)
{
    ScreenManager::RequestResolution(width, height, fullScreen, refreshRate);
    m_RenderingWidth = width;
    m_RenderingHeight = height;
    m_RenderingPending = true;
    // Auto rotation names no shape of its own, so the orientation in force decides. With landscape
    // left in force, a 768 by 1024 request is recorded as 1024 by 768.
    const int requested = GetRequestedOrientation();
    OrientRenderingSize(requested == kAutoRotation ? GetScreenOrientation() : requested);
}

bool ScreenManagerIPhone::SetResolutionImmediate(int, int, bool fullScreen, int)
{
    // The size applied is the one recorded with the request, in the
    // orientation's shape; a full-screen change alone keeps the size.
    if (m_RenderingPending && m_RenderingWidth > 0 && m_RenderingHeight > 0)
    {
        // Uses the recorded size instead of the arguments because an orientation request may have
        // turned it since the resolution was asked for.
        m_Width = m_RenderingWidth;
        m_Height = m_RenderingHeight;
    }
    // Once cleared, a later full-screen change leaves the size alone.
    m_RenderingPending = false;
    m_FullScreen = fullScreen;
    return true;
}

float ScreenManagerIPhone::GetDPI() const { return RuvovGetScreenDPI(); }

void ScreenManagerIPhone::RequestOrientation(int orientation)
{
    ScreenManager::RequestOrientation(orientation);
    OrientRenderingSize(orientation);
}

void ScreenManagerIPhone::SetScreenOrientation(int)
{
    LogPrintf("DO NOT CALL ScreenManagerIPhone::SetScreenOrientation\n");
}

// The timer has just two states, so a timeout set to 30 reads back as 15.
int ScreenManagerIPhone::GetScreenSleepTimeout() const { return IsIdleTimerDisabled() ? -1 : 15; }

void ScreenManagerIPhone::SetScreenSleepTimeout(int timeout) { SetIdleTimerDisabled(timeout == -1); }

int ScreenManagerIPhone::UpdateScreenSizeAndOrientation(int width, int height, int orientation)
{
    m_SystemWidth = width;
    m_SystemHeight = height;
    // The size outranks the reported orientation when they conflict: portrait at 1136 by 640
    // becomes landscape left. Equal sides change nothing.
    int current = orientation;
    if (orientation == kPortrait && height < width)
        current = kLandscapeLeft;
    else if (orientation == kPortraitUpsideDown && height < width)
        current = kLandscapeRight;
    else if (orientation == kLandscapeLeft && width < height)
        current = kPortraitUpsideDown;
    else if (orientation == kLandscapeRight && width < height)
        current = kPortrait;
    m_ScreenOrientation = current;
    // The recorded size must be turned before it is copied below, or the screen would keep the
    // shape of the previous orientation.
    OrientRenderingSize(current);
    // A recorded side of 0, as before any request or after a 0 by 0 request, lets the view's side
    // through.
    m_Width = m_RenderingWidth > 0 ? m_RenderingWidth : width;
    m_Height = m_RenderingHeight > 0 ? m_RenderingHeight : height;
    return m_Width;
}

void ScreenManagerIPhone::OrientRenderingSize(int orientation)
{
    // Without a complete recorded size there is nothing to turn.
    if (m_RenderingWidth <= 0 || m_RenderingHeight <= 0)
        return;
    if (SizeDisagreesWithOrientation(m_RenderingWidth, m_RenderingHeight, orientation))
        std::swap(m_RenderingWidth, m_RenderingHeight);
}

ScreenManager* MakeScreenManagerIPhone() { return new ScreenManagerIPhone; }

void RuvovGetRequestedRenderingSize(int* width, int* height)
{
    ScreenManagerIPhone* shell = Shell();
    // Returns without writing, so the caller's variables keep their values, unlike
    // RuvovGetSystemScreenSize, which writes 0.
    if (!shell)
        return;
    // Both sides must be above 0; otherwise the pair comes from the screen size, never one side
    // from each. Either pointer may be null.
    const bool requested = shell->GetRequestedRenderingWidth() > 0 && shell->GetRequestedRenderingHeight() > 0;
    if (width)
        *width = requested ? shell->GetRequestedRenderingWidth() : shell->GetWidth();
    if (height)
        *height = requested ? shell->GetRequestedRenderingHeight() : shell->GetHeight();
}

void RuvovGetSystemScreenSize(int* width, int* height)
{
    ScreenManagerIPhone* shell = Shell();
    if (width)
        *width = shell ? shell->GetSystemWidth() : 0;
    if (height)
        *height = shell ? shell->GetSystemHeight() : 0;
}

void RuvovUpdateScreenSize(int width, int height, int orientation)
{
    if (ScreenManagerIPhone* shell = Shell())
        shell->UpdateScreenSizeAndOrientation(width, height, orientation);
}

bool RuvovIsOrientationEnabled(unsigned orientationBit)
{
    // Reads base class state, so this works with a manager of any class; with none, no orientation
    // is enabled.
    const ScreenManager* screen = GetScreenManagerPtr();
    return screen && (screen->GetAllowedOrientations() & orientationBit) != 0;
}

int RuvovRequestedScreenOrientation()
{
    const ScreenManager* screen = GetScreenManagerPtr();
    return screen ? screen->GetRequestedOrientation() : 0;
}
