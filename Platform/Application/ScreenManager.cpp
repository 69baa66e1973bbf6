/*
 * Holds a resolution or fullscreen request until ApplyRequestedResolution makes it current. The
 * request keeps the size as asked, while the rendering size, turned to fit the orientation, is
 * what gets applied.
 */
#include "Platform/Application/ScreenManager.h"
#include <utility>

void ScreenManager::GetCurrentResolution(int& width, int& height, int& refreshRate) const
{
    width = m_Width;
    height = m_Height;
    refreshRate = 60;
}

void ScreenManager::RequestResolution(int width, int height, int fullscreen, int refreshRate)
{
    m_Request = {true, width, height, fullscreen, refreshRate};
    m_RenderingWidth = width;
    m_RenderingHeight = height;
    if (width <= 0 || height <= 0)
        return;
    // Auto rotation follows the current orientation. In portrait, 1024 by 768 becomes 768 by 1024;
    // an unknown orientation swaps nothing. The shape is settled here, so a later turn does not
    // change it.
    ScreenOrientation orientation = m_RequestedOrientation == kAutoRotation ? m_Orientation : m_RequestedOrientation;
    bool portrait = orientation == kPortrait || orientation == kPortraitUpsideDown;
    bool landscape = orientation == kLandscapeLeft || orientation == kLandscapeRight;
    if ((portrait && m_RenderingHeight < m_RenderingWidth) || (landscape && m_RenderingWidth < m_RenderingHeight))
        std::swap(m_RenderingWidth, m_RenderingHeight);
}

void ScreenManager::RequestSetFullscreen(bool fullscreen)
{
    if (!m_Request.pending)
        m_Request = {true, 0, 0, fullscreen ? 1 : 0, 0};  // no size: the size stays
    else
        m_Request.fullscreen = fullscreen ? 1 : 0;
}

void ScreenManager::ApplyRequestedResolution()
{
    if (!m_Request.pending)
        return;
    if (m_Request.width > 0 && m_Request.height > 0)
        SetScreenSize(m_RenderingWidth, m_RenderingHeight);
    m_Fullscreen = m_Request.fullscreen != 0;
    m_Request = {};
}

ScreenManager& GetScreenManager()
{
    static ScreenManager manager;
    return manager;
}
