#include "Platform/Application/DisplaySurfaces.h"

namespace
{
std::vector<DisplaySurface> s_Screens;
MainScreenResolutionHandler s_MainScreenHandler = nullptr;
DisplaySurfaceProvider s_Provider;

DisplaySurface* FindScreen(void* screen)
{
    for (DisplaySurface& surface : s_Screens)
        if (surface.screen == screen)
            return &surface;
    return nullptr;
}

DisplaySurface* SurfaceOf(void* screen)
{
    DisplaySurface* surface = FindScreen(screen);
    if (surface && !surface->created)
    {
        surface->created = true;
        surface->width = surface->screenWidth;
        surface->height = surface->screenHeight;
    }
    return surface;
}
} // namespace

void SetConnectedScreens(const std::vector<DisplaySurface>& screens) { s_Screens = screens; }
const std::vector<DisplaySurface>& GetConnectedScreens() { return s_Screens; }

std::vector<void*> GetConnectedScreenHandles()
{
    std::vector<void*> handles;
    for (const DisplaySurface& surface : s_Screens)
        handles.push_back(surface.screen);
    return handles;
}

void SetDisplaySurfaceProvider(const DisplaySurfaceProvider* provider)
{
    s_Provider = provider ? *provider : DisplaySurfaceProvider();
}

void SetMainScreenResolutionHandler(MainScreenResolutionHandler handler) { s_MainScreenHandler = handler; }

extern "C" void RuvovGetRenderingResolution(void* screen, int* width, int* height)
{
    if (s_Provider.getRenderingResolution)
        return s_Provider.getRenderingResolution(screen, width, height);
    const DisplaySurface* surface = SurfaceOf(screen);
    if (width)
        *width = surface ? surface->width : 0;
    if (height)
        *height = surface ? surface->height : 0;
}

extern "C" void RuvovGetRenderingBuffers(void* screen, void** colorBuffer, void** depthBuffer)
{
    if (s_Provider.getRenderingBuffers)
        return s_Provider.getRenderingBuffers(screen, colorBuffer, depthBuffer);
    const DisplaySurface* surface = SurfaceOf(screen);
    if (colorBuffer)
        *colorBuffer = surface ? surface->colorBuffer : nullptr;
    if (depthBuffer)
        *depthBuffer = surface ? surface->depthBuffer : nullptr;
}

extern "C" void RuvovSetRenderingResolution(void* screen, int width, int height)
{
    if (s_Provider.setRenderingResolution)
        return s_Provider.setRenderingResolution(screen, width, height);
    if (!s_Screens.empty() && s_Screens.front().screen == screen)
    {
        if (s_MainScreenHandler)
            s_MainScreenHandler(width, height);
        return;
    }
    if (DisplaySurface* surface = SurfaceOf(screen))
    {
        surface->width = width;
        surface->height = height;
    }
}
