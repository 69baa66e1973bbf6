#pragma once
// The one screen of the application as the shell reports it, and the
// resolution and fullscreen requests the frame's resolution update applies.
// A request also stores the rendering size the device should use, turned to
// the shape of the orientation. Main thread.
#include "Platform/Application/DeviceInfo.h"

enum ScreenOrientation
{
    kScreenOrientationUnknown = 0,
    kPortrait = 1,
    kPortraitUpsideDown = 2,
    kLandscapeLeft = 3,
    kLandscapeRight = 4,
    kAutoRotation = 5,
};

struct ResolutionRequest
{
    bool pending = false;
    int width = 0, height = 0, fullscreen = 0, refreshRate = 0;
};

class ScreenManager
{
public:
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    // Width, height and a refresh rate of 60.
    void GetCurrentResolution(int& width, int& height, int& refreshRate) const;
    float GetDPI() const { return RuvovGetScreenDPI(); }
    bool GetIsFullscreen() const { return m_Fullscreen; }
    ScreenOrientation GetScreenOrientation() const { return m_Orientation; }
    ScreenOrientation GetRequestedOrientation() const { return m_RequestedOrientation; }

    void RequestResolution(int width, int height, int fullscreen, int refreshRate);
    void RequestSetFullscreen(bool fullscreen);
    const ResolutionRequest& GetResolutionRequest() const { return m_Request; }
    // The rendering size of the last request, in the orientation's shape.
    int GetRequestedRenderingWidth() const { return m_RenderingWidth; }
    int GetRequestedRenderingHeight() const { return m_RenderingHeight; }
    // The frame's resolution update: applies and clears the request.
    void ApplyRequestedResolution();

    // The shell's reports.
    void SetScreenSize(int width, int height) { m_Width = width; m_Height = height; }
    void SetOrientation(ScreenOrientation orientation) { m_Orientation = orientation; }
    void SetRequestedOrientation(ScreenOrientation orientation) { m_RequestedOrientation = orientation; }

private:
    int m_Width = 0, m_Height = 0;
    bool m_Fullscreen = true;
    ScreenOrientation m_Orientation = kPortrait;
    ScreenOrientation m_RequestedOrientation = kAutoRotation;
    ResolutionRequest m_Request;
    int m_RenderingWidth = 0, m_RenderingHeight = 0;
};

ScreenManager& GetScreenManager();
