#pragma once
// The device shell's screen manager: the refresh rate is 60, the DPI comes
// from the device facts, the view covers the whole screen, and a resolution
// request also records the rendering size the shell should use, turned to
// the shape of the orientation. Applying a request is the shell resizing
// its view: the recorded size and full-screen state become current.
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

    // The rendering size of the last request, in the orientation's shape.
    int GetRequestedRenderingWidth() const { return m_RenderingWidth; }
    int GetRequestedRenderingHeight() const { return m_RenderingHeight; }

private:
    void OrientRenderingSize(int orientation);

    int m_RenderingWidth = 0;
    int m_RenderingHeight = 0;
    bool m_RenderingPending = false;
};

ScreenManager* MakeScreenManagerIPhone();
