#pragma once
// The device shell's screen manager: the refresh rate is 60, the DPI comes
// from the device facts, the view covers the whole screen, and a resolution
// request also records the rendering size the shell should use, turned to
// the shape of the orientation. Applying a request is the shell resizing
// its view: the recorded size and full-screen state become current.
// Orientation changes go through RequestOrientation; the shell's view
// reports the orientation in force and its pixel size.
#include "Runtime/Graphics/Screen/ScreenManager.h"

class ScreenManagerIPhone : public ScreenManager
{
public:
    ScreenManagerIPhone() { m_FullScreen = true; }

    void RequestResolution(int width, int height, bool fullScreen, int refreshRate) override;
    bool SetResolutionImmediate(int width, int height, bool fullScreen, int refreshRate) override;
    Resolution GetCurrentResolution() const override { return {GetWidth(), GetHeight(), 60}; }
    float GetDPI() const override;
    // Also turns an already recorded rendering size to the new orientation.
    void RequestOrientation(int orientation) override;
    // Refused with a console line: scripts and settings request orientations.
    void SetScreenOrientation(int orientation) override;
    // -1 (never sleep) while the idle timer is disabled, else 15.
    int GetScreenSleepTimeout() const override;
    // Disables the idle timer exactly for -1.
    void SetScreenSleepTimeout(int timeout) override;

    // The view's report: its pixel size and the orientation in force,
    // corrected to the size's shape; a recorded size that disagrees with
    // the orientation is turned. The screen size becomes the recorded size
    // (per side, where above 0), else the view's. Answers the width.
    int UpdateScreenSizeAndOrientation(int width, int height, int orientation);
    // The orientation in force, as the shell's view reports it.
    void SetCurrentOrientation(int orientation) { m_ScreenOrientation = orientation; }

    // The rendering size of the last request, in the orientation's shape.
    int GetRequestedRenderingWidth() const { return m_RenderingWidth; }
    int GetRequestedRenderingHeight() const { return m_RenderingHeight; }
    int GetSystemWidth() const { return m_SystemWidth; }
    int GetSystemHeight() const { return m_SystemHeight; }

private:
    void OrientRenderingSize(int orientation);

    int m_RenderingWidth = 0;
    int m_RenderingHeight = 0;
    int m_SystemWidth = 0;
    int m_SystemHeight = 0;
    bool m_RenderingPending = false;
};

ScreenManager* MakeScreenManagerIPhone();

// Whether a size disagrees with an orientation's shape (portrait 1 and 2:
// height not below width; landscape 3 and 4 the reverse; others never).
bool SizeDisagreesWithOrientation(int width, int height, int orientation);

extern "C" {
// The shell's entry points into the screen state; null-safe without a manager.
void RuvovGetRequestedRenderingSize(int* width, int* height);
void RuvovGetSystemScreenSize(int* width, int* height);
void RuvovUpdateScreenSize(int width, int height, int orientation);
bool RuvovIsOrientationEnabled(unsigned orientationBit);
int RuvovRequestedScreenOrientation();
}
