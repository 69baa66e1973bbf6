/*
 * Lets the shell put its own textures, frame events and back buffer into the Metal device. Color
 * and depth textures go through WrapShellMetalTexture, which registers a texture ID and fills a
 * surface record; a dummy gets a record without ID or storage. RuvovDestroyExternalSurfaceMTL
 * disposes of such records. The frame and render pass entries pass their arguments on, two of them
 * after a step of their own: a check of the selected API, or a reset of the device's cached state.
 */
#include "Runtime/GfxDevice/Metal/MetalEngineEntries.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GfxDevicePlatformHooks.h"
#include "Runtime/GfxDevice/Metal/MetalFrames.h"
#include "Runtime/GfxDevice/Metal/MetalRenderPass.h"
#include "Runtime/GfxDevice/Metal/MetalRenderSurface.h"
#include "Platform/Metal/MetalObject.h"

#include <algorithm>

namespace
{
// Compared directly with what the getSelectedRenderingAPI hook returns, so it must equal the
// hook's number for Metal.
constexpr int kRenderingAPIMetal = 4;

MetalSurfaceDescription ShellMetalDescription(const MetalSurfaceSize& size)
{
    MetalSurfaceDescription description;
    description.width = size.width;
    description.height = size.height;
    // A sample count of 0 or less from the shell becomes 1; a count of 4 stays 4.
    description.samples = std::max(1, size.samples);
    description.ownedElsewhere = true;
    return description;
}

// Registers the texture under the record's texture ID (a new one for a new
// record), fills the record and stores both textures in it.
MetalRenderSurface* WrapShellMetalTexture(MetalRenderSurface* record, bool isColor, MTLTexture* texture,
                                          MTLTexture* second, const MetalSurfaceSize& size)
{
    // A record whose texture ID is 0 counts as new, just like a null one. The ID is needed first,
    // since the next call writes it into the record.
    const TextureID id = RegisterExternalMetalTexture(record && record->textureID ? record : nullptr, texture);
    MetalRenderSurface* surface = InitMetalRenderSurface(record, isColor, id, 0, ShellMetalDescription(size));
    if (!surface)
        return nullptr;
    // Stored through the returned surface, because the record passed in may be null.
    MetalAssign(surface->texture, texture);
    MetalAssign(surface->secondTexture, second);
    return surface;
}
} // namespace

MetalRenderSurface* RuvovCreateExternalColorSurfaceMTL(MetalRenderSurface* record, MTLTexture* texture,
                                                       MTLTexture* resolve, const MetalSurfaceSize& size)
{
    return WrapShellMetalTexture(record, true, texture, resolve, size);
}

MetalRenderSurface* RuvovCreateExternalDepthSurfaceMTL(MetalRenderSurface* record, MTLTexture* depth,
                                                       MTLTexture* stencil, const MetalSurfaceSize& size)
{
    return WrapShellMetalTexture(record, false, depth, stencil, size);
}

MetalRenderSurface* RuvovCreateDummySurfaceMTL(MetalRenderSurface* record, bool isColor, const MetalSurfaceSize& size)
{
    // A reused record may still hold the textures of an earlier wrap, so it is emptied before it
    // becomes a dummy.
    if (record)
        ClearMetalRenderSurface(*record);
    MetalSurfaceDescription description = ShellMetalDescription(size);
    // Overrides the shell's sample count: a dummy has one sample even when the size asks for 4.
    description.samples = 1;
    return InitMetalRenderSurface(record, isColor, 0, RenderSurfaceBase::kNoStorage, description);
}

void RuvovDestroyExternalSurfaceMTL(MetalRenderSurface* record)
{
    if (!record)
        return;
    // The texture-ID map goes with the device: without it only the record is left.
    if (GetRealGfxDevice())
        DeleteMetalRenderSurface(record);
    else
    {
        ClearMetalRenderSurface(*record);
        DestroyMetalRenderSurface(record);
    }
}

void RuvovStartMetalFrame(const MetalRenderSurface* color, const MetalRenderSurface* depth, int32_t frame)
{
    StartMetalFrame(color, depth, frame);
}

MTLCommandBuffer* RuvovTakeMetalCommandBuffer() { return TakeMetalCommandBuffer(); }

void RuvovSetMetalFrameValue(int32_t completedFrame) { SetMetalFrameValue(completedFrame); }

void RuvovSetMetalBackBuffer(const MetalRenderSurface* color, const MetalRenderSurface* depth)
{
    // The hook may be unset. In that case, or when another API is selected, the call is ignored
    // and the back buffer surfaces stay as they were.
    const auto selected = GetGfxDevicePlatformHooks().getSelectedRenderingAPI;
    if (selected && selected() == kRenderingAPIMetal)
        SetMetalBackBufferSurfaces(color, depth);
}

void RuvovBeginMetalRenderPass(MetalRenderSurface* color, MetalRenderSurface* depth)
{
    // The target set takes an array of color surfaces, so the single one is wrapped in an array of
    // one.
    MetalRenderSurface* colors[1] = {color};
    // The new encoder holds none of the device's bindings.
    if (GfxDevice* device = GetRealGfxDevice())
        device->InvalidateState();
    BeginMetalRenderPass(MakeMetalRenderTargetSet(1, colors, depth, 0, 0));
}
