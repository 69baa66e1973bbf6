/*
 * Copies render target pixels to CPU memory by finishing the GPU work recorded so far. The open
 * encoder is ended, pending mipmaps are generated, and the command buffer is committed and waited
 * for before the texture is read. The committed buffer stays in the frame state, and Metal accepts
 * no more encoders on it, so it must be replaced before further recording.
 */
#include "Runtime/GfxDevice/Metal/MetalReadback.h"

#include "Platform/Metal/MetalBlitCommandEncoder.h"
#include "Platform/Metal/MetalCommandQueue.h"
#include "Platform/Metal/MetalRenderCommandEncoder.h"
#include "Platform/Metal/MetalTexture.h"
#include "Runtime/GfxDevice/Metal/MetalFrameState.h"
#include "Runtime/GfxDevice/Metal/MetalRenderPass.h"
#include "Runtime/Image/TextureFormat.h"

namespace
{
void ResetMetalSurfaceHints(MetalRenderSurface* surface)
{
    if (surface)
        surface->loadHint = surface->storeHint = 0;
}
} // namespace

// The linear and sRGB variants share one byte layout, so they map to the same format.
int GetMetalReadbackTextureFormat(uint32_t pixelFormat)
{
    if (pixelFormat == MTLPixelFormatRGBA8Unorm || pixelFormat == MTLPixelFormatRGBA8Unorm_sRGB)
        return kTexFormatRGBA32;
    return pixelFormat == MTLPixelFormatRGBA16Float ? kTexFormatRGBAHalf : kTexFormatBGRA32;
}

// The pass state is left alone, so EnsureMetalRenderPass still sees an open pass and makes no new
// encoder.
void EndMetalRenderEncoder()
{
    MetalFrameState& state = GetMetalFrameState();
    if (!state.renderEncoder)
        return;
    state.renderEncoder->endEncoding();
    MetalRelease(state.renderEncoder);
    state.renderEncoder = nullptr;
}

void ReplaceMetalCommandBuffer()
{
    MetalFrameState& state = GetMetalFrameState();
    MetalRelease(state.commandBuffer);
    // EnsureMetalCommandBuffer only creates a buffer when this pointer is null.
    state.commandBuffer = nullptr;
    EnsureMetalCommandBuffer();
}

std::unique_ptr<uint8_t[]> ReadMetalRenderTargetPixels(ImageReference& out, const MetalRenderSurface& surface, int x,
                                                       int y, int width, int height)
{
    MetalFrameState& state = GetMetalFrameState();
    ResetMetalSurfaceHints(state.targets.depth);
    ResetMetalSurfaceHints(state.targets.colors[0]);
    EndMetalRenderEncoder();
    const MetalRenderSurface* first = state.targets.colors[0];
    const uint32_t autoMips = RenderSurfaceBase::kMipmapped | RenderSurfaceBase::kAutoMips;
    // Ending the encoder here bypasses EndCurrentMetalRenderPass, which would otherwise generate
    // these mipmaps. Both flags must be set.
    if (first && first->texture && (first->flags & autoMips) == autoMips && state.commandBuffer)
        if (MTLBlitCommandEncoder* blit = state.commandBuffer->blitCommandEncoder())
        {
            blit->generateMipmapsForTexture(first->texture);
            blit->endEncoding();
        }
    if (state.commandBuffer)
    {
        state.commandBuffer->commit();
        state.commandBuffer->waitUntilCompleted();
    }
    // Cleared before the early return, so a failed read leaves an empty image. The frame has been
    // committed by then either way.
    out = ImageReference();
    const MTLTexture* source = surface.secondTexture ? surface.secondTexture : surface.texture;
    if (!source || width <= 0 || height <= 0)
        return nullptr;
    const int format = GetMetalReadbackTextureFormat(uint32_t(source->pixelFormat()));
    const int rowBytes = GetRowBytesFromWidthAndFormat(width, format);
    auto pixels = std::make_unique<uint8_t[]>(size_t(height) * size_t(rowBytes));
    // Metal counts rows from the top: for a surface 600 high, y = 100 and height = 50 start at row
    // 450. The rectangle must lie inside the surface, as nothing here clamps it.
    const MTLRegion region{{NSUInteger(x), NSUInteger(surface.height - y - height), 0},
                           {NSUInteger(width), NSUInteger(height), 1}};
    source->getBytes(pixels.get(), NSUInteger(rowBytes), region, 0);
    // The image only points at the pixels, so the caller must keep the returned buffer alive while
    // using it.
    out = ImageReference(width, height, rowBytes, format, pixels.get());
    return pixels;
}
