#include "Runtime/Graphics/Screen/ScreenManagerIPhone.h"

#include "Platform/Application/DeviceInfo.h"

#include <utility>

void ScreenManagerIPhone::RequestResolution(int width, int height, bool fullScreen, int refreshRate)
{
    ScreenManager::RequestResolution(width, height, fullScreen, refreshRate);
    m_RenderingWidth = width;
    m_RenderingHeight = height;
    m_RenderingPending = true;
    const int requested = GetRequestedOrientation();
    OrientRenderingSize(requested == kAutoRotation ? GetScreenOrientation() : requested);
}

bool ScreenManagerIPhone::SetResolutionImmediate(int, int, bool fullScreen, int)
{
    // The size applied is the one recorded with the request, in the
    // orientation's shape; a full-screen change alone keeps the size.
    if (m_RenderingPending && m_RenderingWidth > 0 && m_RenderingHeight > 0)
    {
        m_Width = m_RenderingWidth;
        m_Height = m_RenderingHeight;
    }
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

void ScreenManagerIPhone::OrientRenderingSize(int orientation)
{
    if (m_RenderingWidth <= 0 || m_RenderingHeight <= 0)
        return;
    const bool portrait = orientation == kPortrait || orientation == kPortraitUpsideDown;
    const bool landscape = orientation == kLandscapeLeft || orientation == kLandscapeRight;
    if ((portrait && m_RenderingHeight < m_RenderingWidth) || (landscape && m_RenderingWidth < m_RenderingHeight))
        std::swap(m_RenderingWidth, m_RenderingHeight);
}

ScreenManager* MakeScreenManagerIPhone() { return new ScreenManagerIPhone; }
