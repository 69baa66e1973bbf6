// The Metal device's render-surface operations and read-backs.
#include "Platform/Metal/MetalBlitCommandEncoder.h"
#include "Platform/Metal/MetalCommandQueue.h"
#include "Platform/Metal/MetalTexture.h"
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/Metal/MetalFrameState.h"
#include "Runtime/GfxDevice/Metal/MetalReadback.h"
#include "Runtime/GfxDevice/Metal/MetalRenderSurface.h"
#include "Runtime/Image/ImageReference.h"
#include "Runtime/Image/TextureFormat.h"

RenderSurfaceBase* GfxDeviceMetal::CreateRenderColorSurface(TextureID texture, int width, int height, int samples, int,
                                                            int dimension, int format, uint32_t createFlags)
{
    return CreateMetalRenderColorSurface(format, texture, dimension, createFlags, {width, height, samples, false});
}

RenderSurfaceBase* GfxDeviceMetal::CreateRenderDepthSurface(TextureID texture, int width, int height, int samples,
                                                            int dimension, int depthFormat, uint32_t createFlags)
{
    return CreateMetalRenderDepthSurface(depthFormat, texture, dimension, createFlags,
                                         {width, height, samples, false});
}

void GfxDeviceMetal::DestroyRenderSurface(RenderSurfaceBase* surface)
{
    auto* metal = static_cast<MetalRenderSurface*>(surface);
    // A surface marked as owned elsewhere is left alone, as its owner releases it.
    if (!metal || metal->ownedElsewhere)
        return;
    DeleteMetalRenderSurface(metal);
}

// Fills the caller's buffer with tightly packed 4-byte pixels, so it must hold width * height * 4
// bytes: 640 by 480 needs 1228800. Returns false without a back buffer or a destination.
bool GfxDeviceMetal::CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba)
{
    const auto* back = static_cast<const MetalRenderSurface*>(GetBackBufferColorSurface());
    if (!back || !rgba)
        return false;
    ImageReference pixels;
    // The buffer owns the memory that pixels refers to and has to stay alive until the blit below
    // is done.
    const std::unique_ptr<uint8_t[]> buffer = ReadMetalRenderTargetPixels(pixels, *back, left, bottom, width, height);
    pixels.FlipImageY();
    ImageReference(width, height, width * 4, kTexFormatRGBA32, rgba).BlitImage(pixels);
    ReplaceMetalCommandBuffer();
    return true;
}

// Copies part of the first colour target into the image at destX, destY. The rows are flipped
// before the copy, as in CaptureScreenshot.
bool GfxDeviceMetal::ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                                   int destY)
{
    const MetalRenderSurface* color = GetMetalFrameState().targets.colors[0];
    if (!color)
        return false;
    ImageReference pixels;
    const std::unique_ptr<uint8_t[]> buffer = ReadMetalRenderTargetPixels(pixels, *color, left, bottom, width, height);
    pixels.FlipImageY();
    image.BlitImageAt(destX, destY, pixels);
    // An encoder belongs to its command buffer, so once that is replaced the pass has to be taken
    // up again and the cached state sent anew.
    GetMetalFrameState().passState = kMetalPassPending;
    ReplaceMetalCommandBuffer();
    InvalidateState();
    return true;
}

// Copies a rectangle of the current colour target into the texture of another surface, on the GPU
// if the formats match and through CPU memory if not. Neither path flips the rows. Without an open
// render encoder, a current target or a destination texture nothing happens.
void GfxDeviceMetal::GrabIntoRenderTexture(RenderSurfaceBase* color, RenderSurfaceBase*, int x, int y, int width,
                                           int height)
{
    MetalFrameState& state = GetMetalFrameState();
    MetalRenderSurface* current = state.targets.colors[0];
    auto* destination = static_cast<MetalRenderSurface*>(color);
    if (!state.renderEncoder || !current || !destination || !destination->texture)
        return;
    // The second texture, where the colour surface has one, is preferred as the source.
    MTLTexture* source = current->secondTexture ? current->secondTexture : current->texture;
    // A Metal texture copy does not convert between unrelated pixel formats, so only equal ones
    // take the blit.
    if (source && source->pixelFormat() == destination->texture->pixelFormat())
    {
        current->loadHint = current->storeHint = 0;
        if (state.targets.depth)
            state.targets.depth->loadHint = state.targets.depth->storeHint = 0;
        // A command buffer can have only one open encoder, so the render encoder must end before
        // the blit encoder is made.
        EndMetalRenderEncoder();
        if (MTLBlitCommandEncoder* blit = state.commandBuffer ? state.commandBuffer->blitCommandEncoder() : nullptr)
        {
            blit->copyFromTexture(source, 0, 0, {NSUInteger(x), NSUInteger(y), 0},
                                  {NSUInteger(width), NSUInteger(height), 1}, destination->texture, 0, 0, {0, 0, 0});
            blit->endEncoding();
        }
    }
    else
    {
        ImageReference pixels;
        const std::unique_ptr<uint8_t[]> buffer = ReadMetalRenderTargetPixels(pixels, *current, x, y, width, height);
        // Four 16-bit channels take 8 bytes a pixel, so a row 256 pixels wide is 2048 bytes.
        const int rowBytes = GetRowBytesFromWidthAndFormat(width, kTexFormatRGBAHalf);
        const auto half = std::make_unique<uint8_t[]>(size_t(rowBytes) * size_t(std::max(height, 0)));
        ImageReference(width, height, rowBytes, kTexFormatRGBAHalf, half.get()).BlitImage(pixels);
        const MTLRegion region{{0, 0, 0}, {NSUInteger(width), NSUInteger(height), 1}};
        // replaceRegion copies bytes without converting them, which is why the pixels were brought
        // into half-float layout first.
        destination->texture->replaceRegion(region, 0, 0, half.get(), NSUInteger(rowBytes),
                                            NSUInteger(height) * NSUInteger(rowBytes));
        ReplaceMetalCommandBuffer();
    }
    // Both paths have left the old encoder behind, so the pass is marked pending and the cached
    // state dropped.
    state.passState = kMetalPassPending;
    InvalidateState();
}
