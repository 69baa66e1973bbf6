#include "Runtime/GfxDevice/Metal/MetalRenderSurface.h"

#include "Platform/Metal/MetalTexture.h"

void AssignMetalRenderSurface(MetalRenderSurface& destination, const MetalRenderSurface& source)
{
    if (&destination == &source)
        return;
    MTLTexture* texture = MetalRetain(source.texture);
    MTLTexture* second = MetalRetain(source.secondTexture);
    MetalRelease(destination.texture);
    MetalRelease(destination.secondTexture);
    destination = source;
    destination.texture = texture;
    destination.secondTexture = second;
}

void ClearMetalRenderSurface(MetalRenderSurface& surface)
{
    MetalRelease(surface.texture);
    MetalRelease(surface.secondTexture);
    surface = MetalRenderSurface();
}
