/*
 * Answers size and buffer queries for screens, either through an installed provider or from the
 * reported list of screens. Each provider function is checked on its own, so a provider may fill
 * in some and leave the others to the list. The first screen in the list counts as the main one,
 * and its size requests go to a handler instead of changing its surface.
 */
#include "Platform/Application/DisplaySurfaces.h"

#include "Platform/Application/PlatformCallbacks.h"

namespace
{
DisplaySurface* FindScreen(void* screen)
{
    for (DisplaySurface& surface : GetConnectedScreenRecord().screens)
        if (surface.screen == screen)
            return &surface;
    return nullptr;
}

// Sets up the surface's size on first use. The created flag keeps later calls from overwriting a
// size set since then. The pointer leads into the list, so it must not be kept past
// SetConnectedScreens.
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

// Replaces the whole list, surface sizes included, so a size set earlier lasts only if the new
// entries carry it.
void SetConnectedScreens(const std::vector<DisplaySurface>& screens) { GetConnectedScreenRecord().screens = screens; }
const std::vector<DisplaySurface>& GetConnectedScreens() { return GetConnectedScreenRecord().screens; }

std::vector<void*> GetConnectedScreenHandles()
{
    std::vector<void*> handles;
    for (const DisplaySurface& surface : GetConnectedScreens())
        handles.push_back(surface.screen);
    return handles;
}

void SetDisplaySurfaceProvider(const DisplaySurfaceProvider* provider)
{
    // The table is copied, so the caller's need not outlive the call. Null stores an empty one,
    // which brings the list back into use.
    GetPlatformCallbacks().displaySurfaces = provider ? *provider : DisplaySurfaceProvider();
}

void SetMainScreenResolutionHandler(MainScreenResolutionHandler handler)
{
    GetPlatformCallbacks().mainScreenResolution = handler;
}

extern "C" void RuvovGetRenderingResolution(void* screen, int* width, int* height)
{
    if (GetPlatformCallbacks().displaySurfaces.getRenderingResolution)
        return GetPlatformCallbacks().displaySurfaces.getRenderingResolution(screen, width, height);
    // A handle that is not in the list gives 0 by 0.
    const DisplaySurface* surface = SurfaceOf(screen);
    if (width)
        *width = surface ? surface->width : 0;
    if (height)
        *height = surface ? surface->height : 0;
}

extern "C" void RuvovGetRenderingBuffers(void* screen, void** colorBuffer, void** depthBuffer)
{
    if (GetPlatformCallbacks().displaySurfaces.getRenderingBuffers)
        return GetPlatformCallbacks().displaySurfaces.getRenderingBuffers(screen, colorBuffer, depthBuffer);
    const DisplaySurface* surface = SurfaceOf(screen);
    if (colorBuffer)
        *colorBuffer = surface ? surface->colorBuffer : nullptr;
    if (depthBuffer)
        *depthBuffer = surface ? surface->depthBuffer : nullptr;
}

extern "C" void RuvovSetRenderingResolution(void* screen, int width, int height)
{
    if (GetPlatformCallbacks().displaySurfaces.setRenderingResolution)
        return GetPlatformCallbacks().displaySurfaces.setRenderingResolution(screen, width, height);
    if (!GetConnectedScreens().empty() && GetConnectedScreens().front().screen == screen)
    {
        if (GetPlatformCallbacks().mainScreenResolution)
            GetPlatformCallbacks().mainScreenResolution(width, height);
        return;
    }
    // SurfaceOf marks the surface as created before the new size is stored; otherwise the next
    // query would put the screen's own size back. An unknown handle is ignored.
    if (DisplaySurface* surface = SurfaceOf(screen))
    {
        surface->width = width;
        surface->height = height;
    }
}

int PlatformGetDisplayCount()
{
    if (GetPlatformCallbacks().displaySurfaces.displayCount)
        return GetPlatformCallbacks().displaySurfaces.displayCount();
    // Before any screen is reported, the main one still counts.
    return GetConnectedScreens().empty() ? 1 : int(GetConnectedScreens().size());
}

bool PlatformGetDisplaySurface(int index, DisplayRenderTarget& target)
{
    // Cleared first, so a refusal here leaves no stale buffers in target. Index 0 is refused as
    // the main display, and the upper bound is left to the provider.
    target = DisplayRenderTarget();
    if (index <= 0 || !GetPlatformCallbacks().displaySurfaces.getDisplaySurface)
        return false;
    return GetPlatformCallbacks().displaySurfaces.getDisplaySurface(index, target);
}
