/*
 * Builds the Metal buffers of a display and carries them through a frame. Drawing goes straight
 * into the layer's drawable, into a multisampled texture resolved to it, or into an offscreen
 * texture stretched onto it; the engine sees the choice through colour and depth records.
 * StartFrameRenderingMTL takes the drawable and updates the records, PreparePresentMTL and
 * PresentMTL finish and queue it, EndFrameRenderingMTL drops it, and TeardownRenderingMTL commits
 * the work. The frame counters are shared with the command buffer's completion handler.
 */
#include "Classes/DisplaySurfaceMTL.h"

#include "Classes/EngineEntryPoints.h"
#include "Classes/RenderPluginDelegate.h"
#include "Classes/ShellMetal.h"
#include "Classes/ShellHost.h"
#include "Platform/Metal/MetalCommandQueue.h"
#include "Platform/Metal/MetalConstants.h"
#include "Platform/Metal/MetalDescriptors.h"
#include "Platform/Metal/MetalDevice.h"
#include "Platform/Metal/MetalLayer.h"
#include "Platform/Metal/MetalTexture.h"
#include "Runtime/Base/Assert.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/Metal/MetalEngineEntries.h"
#include "Runtime/GfxDevice/Metal/MetalRenderPass.h"
#include "Runtime/Player/Screenshot.h"

#include <atomic>
#include <vector>

namespace
{
MetalRenderSurface* MetalRecord(void* record) { return static_cast<MetalRenderSurface*>(record); }

MetalSurfaceSize SystemSize(const RuvovDisplaySurfaceMTL& surface)
{
    return {int(surface.systemWidth), int(surface.systemHeight), 1, 1};
}

MetalSurfaceSize TargetSize(const RuvovDisplaySurfaceMTL& surface)
{
    // Sample counts 0 and 1 both mean no multisampling and become 1, while 4 stays 4. The texture
    // builders below use the same limit of 2.
    return {int(surface.targetWidth), int(surface.targetHeight), surface.sampleCount < 2 ? 1 : surface.sampleCount, 1};
}

// A texture of the surface's device at the target size, one level.
MTLTexture* NewTargetTexture(const RuvovDisplaySurfaceMTL& surface, NSUInteger pixelFormat, bool multisampled)
{
    // A missing device or an empty target gives null, which is why callers test the result before
    // labelling it.
    if (!surface.device || surface.targetWidth == 0 || surface.targetHeight == 0)
        return nullptr;
    auto* descriptor = new MTLTextureDescriptor();
    descriptor->setTextureType(multisampled ? MTLTextureType2DMultisample : MTLTextureType2D);
    descriptor->setWidth(surface.targetWidth);
    descriptor->setHeight(surface.targetHeight);
    descriptor->setDepth(1);
    descriptor->setPixelFormat(pixelFormat);
    descriptor->setArrayLength(1);
    descriptor->setMipmapLevelCount(1);
    if (multisampled)
        descriptor->setSampleCount(NSUInteger(surface.sampleCount));
    descriptor->setUsage(MTLTextureUsageShaderRead | MTLTextureUsageRenderTarget);
    MTLTexture* texture = surface.device->newTextureWithDescriptor(descriptor);
    // The descriptor is needed only for the call above. The texture belongs to the caller, who
    // gives it up through ReleaseField.
    descriptor->release();
    return texture;
}

void ReleaseField(MTLTexture*& texture)
{
    // Clearing the field matters as much as the release, because the frame steps choose their path
    // by testing these pointers.
    MetalRelease(texture);
    texture = nullptr;
}

void DestroyRecord(void*& record)
{
    RuvovDestroyExternalSurfaceMTL(MetalRecord(record));
    record = nullptr;
}

bool HasRenderPair(const RuvovDisplaySurfaceMTL& surface)
{
    return surface.renderColorBuffer && surface.renderDepthBuffer;
}

void SetBackBufferPair(const RuvovDisplaySurfaceMTL& surface, bool renderPair)
{
    if (renderPair)
        RuvovSetMetalBackBuffer(MetalRecord(surface.renderColorBuffer), MetalRecord(surface.renderDepthBuffer));
    else
        RuvovSetMetalBackBuffer(MetalRecord(surface.systemColorBuffer), MetalRecord(surface.systemDepthBuffer));
}

// The frame sink takes the drawable's pixels as the back buffer holds them.
void SendFrameToSink(const RuvovDisplaySurfaceMTL& surface)
{
    // Wants is asked before anything is allocated, so a frame the sink does not want costs no
    // read-back.
    PresentedFrameSink* sink = surface.frameSink;
    GfxDevice* device = GetGfxDevice();
    if (!sink || !device || !surface.systemColorTexture || !sink->Wants(surface))
        return;
    const int width = int(surface.systemWidth), height = int(surface.systemHeight);
    // Four bytes per pixel: 1920 by 1080 needs 8294400. The sides are widened before multiplying,
    // so the product is not computed in int.
    std::vector<uint8_t> pixels(std::size_t(width) * std::size_t(height) * 4);
    if (device->CaptureScreenshot(0, 0, width, height, pixels.data()))
        sink->Take(surface, pixels.data(), width, height);
}
} // namespace

void InitSurfaceMTL(RuvovDisplaySurfaceMTL& surface, MTLDevice* device)
{
    surface.api = 4;
    MetalAssign(surface.device, device);
    // The queue and the layer are made only when absent, so another call keeps them. With a null
    // device there is no queue, and NewTargetTexture makes no textures.
    if (!surface.commandQueue && device)
        surface.commandQueue = device->newCommandQueue();
    if (!surface.layer)
        surface.layer = new CAMetalLayer();
}

void ShutdownSurfaceMTL(RuvovDisplaySurfaceMTL& surface)
{
    // The frame's drawable goes first, then the textures and records, and last the layer, queue
    // and device they came from.
    EndFrameRenderingMTL(surface);
    DestroySystemSurfaceMTL(surface);
    DestroyTargetSurfaceMTL(surface);
    DestroyDepthBufferMTL(surface);
    DestroyEngineBuffersMTL(surface);
    MetalRelease(surface.layer);
    MetalRelease(surface.commandQueue);
    MetalRelease(surface.device);
    surface.layer = nullptr;
    surface.commandQueue = nullptr;
    surface.device = nullptr;
}

void CreateSystemSurfaceMTL(RuvovDisplaySurfaceMTL& surface)
{
    // No texture is made here. The old one is dropped, and the next arrives with the drawable in
    // StartFrameRenderingMTL.
    ReleaseField(surface.systemColorTexture);
    CAMetalLayer* layer = surface.layer;
    if (!layer)
        return;
    layer->setPresentsWithTransaction(false);
    layer->setDrawsAsynchronously(true);
    layer->setBackgroundColor(0, 0, 0, 1);
    layer->setDevice(surface.device);
    layer->setPixelFormat(MTLPixelFormatBGRA8Unorm);
    // The texture of a framebuffer-only drawable cannot be read, and SendFrameToSink captures the
    // back buffer's pixels.
    layer->setFramebufferOnly(false);
    layer->setDrawableSize(surface.systemWidth, surface.systemHeight);
    // DisplayConnection::HasSystemSurface takes a nonzero format to mean the layer is set up, so
    // without a layer it stays unset.
    surface.colorFormat = MTLPixelFormatBGRA8Unorm;
}

void DestroySystemSurfaceMTL(RuvovDisplaySurfaceMTL& surface) { ReleaseField(surface.systemColorTexture); }

// On a 1920 by 1080 system, a 960 by 540 target with 4 samples gets both textures, and the same
// target without samples gets targetColorRT alone. A full-size target with 4 samples gets only
// targetAAColorRT. A full-size target without samples gets neither and draws into the drawable.
void CreateTargetSurfaceMTL(RuvovDisplaySurfaceMTL& surface)
{
    DestroyTargetSurfaceMTL(surface);
    // This host has no texture cache: a texture of the device stands in.
    const bool offscreen = surface.targetWidth != surface.systemWidth ||
                           surface.targetHeight != surface.systemHeight || surface.useTextureCache;
    if (offscreen)
    {
        surface.targetColorRT = NewTargetTexture(surface, MTLPixelFormatBGRA8Unorm, false);
        if (surface.targetColorRT)
            surface.targetColorRT->setLabel("targetColorRT");
    }
    if (surface.sampleCount >= 2)
    {
        surface.targetAAColorRT = NewTargetTexture(surface, MTLPixelFormatBGRA8Unorm, true);
        if (surface.targetAAColorRT)
            surface.targetAAColorRT->setLabel("targetAAColorRT");
    }
}

void DestroyTargetSurfaceMTL(RuvovDisplaySurfaceMTL& surface)
{
    ReleaseField(surface.targetColorRT);
    ReleaseField(surface.targetAAColorRT);
}

void CreateDepthBufferMTL(RuvovDisplaySurfaceMTL& surface)
{
    DestroyDepthBufferMTL(surface);
    // Attachments of one render pass must agree on their sample count, so depth and stencil follow
    // the same rule as the colour target.
    const bool multisampled = surface.sampleCount >= 2;
    surface.depthTexture = NewTargetTexture(surface, MTLPixelFormatDepth32Float, multisampled);
    surface.stencilTexture = NewTargetTexture(surface, MTLPixelFormatStencil8, multisampled);
}

void DestroyDepthBufferMTL(RuvovDisplaySurfaceMTL& surface)
{
    ReleaseField(surface.depthTexture);
    ReleaseField(surface.stencilTexture);
}

// No drawable is held for certain at this point, so a surface that draws straight into it gets a
// dummy colour record. StartFrameRenderingMTL puts the real texture in when the frame begins.
void CreateEngineBuffersMTL(RuvovDisplaySurfaceMTL& surface)
{
    DestroyEngineBuffersMTL(surface);
    if (surface.targetAAColorRT)
        surface.renderColorBuffer = RuvovCreateExternalColorSurfaceMTL(nullptr, surface.targetAAColorRT,
                                                                       surface.targetColorRT, TargetSize(surface));
    else if (surface.targetColorRT)
        surface.renderColorBuffer =
            RuvovCreateExternalColorSurfaceMTL(nullptr, surface.targetColorRT, nullptr, TargetSize(surface));
    else
        surface.renderColorBuffer = RuvovCreateDummySurfaceMTL(nullptr, true, SystemSize(surface));
    surface.renderDepthBuffer = RuvovCreateExternalDepthSurfaceMTL(nullptr, surface.depthTexture,
                                                                   surface.stencilTexture, TargetSize(surface));
    // Only an offscreen target needs a second pair: the picture is drawn into the render pair and
    // then stretched into this one. PreparePresentMTL asserts that both records exist.
    if (surface.targetColorRT)
    {
        surface.systemColorBuffer = RuvovCreateDummySurfaceMTL(nullptr, true, SystemSize(surface));
        surface.systemDepthBuffer = RuvovCreateDummySurfaceMTL(nullptr, false, SystemSize(surface));
    }
}

void DestroyEngineBuffersMTL(RuvovDisplaySurfaceMTL& surface)
{
    DestroyRecord(surface.renderColorBuffer);
    DestroyRecord(surface.renderDepthBuffer);
    DestroyRecord(surface.systemColorBuffer);
    DestroyRecord(surface.systemDepthBuffer);
}

void PrepareFrameRenderingMTL(RuvovDisplaySurfaceMTL* mainSurface)
{
    // fetch_add returns the value before the addition, so 1 is added to get this frame's number: a
    // stored 41 makes this frame 42. The frame is counted even when there is no main surface.
    const int32_t frame = GetShellMetalObjects().frames->started.fetch_add(1, std::memory_order_seq_cst) + 1;
    if (!mainSurface)
        return;
    if (HasRenderPair(*mainSurface))
        RuvovStartMetalFrame(MetalRecord(mainSurface->renderColorBuffer), MetalRecord(mainSurface->renderDepthBuffer), frame);
    else
        RuvovStartMetalFrame(MetalRecord(mainSurface->systemColorBuffer), MetalRecord(mainSurface->systemDepthBuffer), frame);
}

void StartFrameRenderingMTL(RuvovDisplaySurfaceMTL& surface)
{
    // The last frame's drawable goes before the next is asked for, because a layer has only a few
    // to hand out.
    MetalRelease(surface.drawable);
    // nextDrawable does not pass on ownership, so the drawable is retained until
    // EndFrameRenderingMTL. It can also return null; the texture is then null too, and PresentMTL
    // does nothing.
    surface.drawable = surface.layer ? MetalRetain(surface.layer->nextDrawable()) : nullptr;
    MetalAssign(surface.systemColorTexture, surface.drawable ? surface.drawable->texture() : nullptr);
    // The drawable's texture is new each frame, so the record that refers to it is updated each
    // frame: the system colour with an offscreen target, the resolve texture with multisampling
    // alone, and otherwise the render colour itself.
    if (surface.targetColorRT)
        surface.systemColorBuffer = RuvovCreateExternalColorSurfaceMTL(MetalRecord(surface.systemColorBuffer),
                                                                       surface.systemColorTexture, nullptr,
                                                                       SystemSize(surface));
    else if (surface.targetAAColorRT)
        surface.renderColorBuffer = RuvovCreateExternalColorSurfaceMTL(
            MetalRecord(surface.renderColorBuffer), surface.targetAAColorRT, surface.systemColorTexture, TargetSize(surface));
    else
        surface.renderColorBuffer = RuvovCreateExternalColorSurfaceMTL(
            MetalRecord(surface.renderColorBuffer), surface.systemColorTexture, nullptr, TargetSize(surface));
    SetBackBufferPair(surface, HasRenderPair(surface));
}

void PreparePresentMTL(RuvovDisplaySurfaceMTL& surface)
{
    // Taken before the stretch, so a screenshot shows the render pair at the target's size and not
    // the scaled picture.
    if (surface.allowScreenshot && IsCaptureScreenshotRequested())
    {
        if (HasRenderPair(surface))
            RuvovBeginMetalRenderPass(MetalRecord(surface.renderColorBuffer), MetalRecord(surface.renderDepthBuffer));
        else
            RuvovBeginMetalRenderPass(MetalRecord(surface.systemColorBuffer), MetalRecord(surface.systemDepthBuffer));
        UpdateCaptureScreenshot();
    }
    if (surface.targetColorRT)
    {
        RUVOV_ASSERT(surface.systemColorBuffer != 0 && surface.systemDepthBuffer != 0);
        // The system pair becomes the back buffer before the stretch, so the blit lands in the
        // drawable and the capture for the sink reads the stretched picture.
        SetBackBufferPair(surface, false);
        RuvovBeginMetalRenderPass(MetalRecord(surface.systemColorBuffer), MetalRecord(surface.systemDepthBuffer));
        RuvovBlitOffscreenTargetToBackbufferMetal(surface.targetColorRT, int(surface.targetWidth),
                                                  int(surface.targetHeight), int(surface.systemWidth),
                                                  int(surface.systemHeight));
    }
    // Has to follow the stretch; earlier, an offscreen surface's drawable would not hold the
    // picture yet.
    SendFrameToSink(surface);
    if (ShellHost* controller = GetShellHost(); controller && controller->GetRenderDelegate())
        controller->GetRenderDelegate()->OnFrameResolved();
}

void PresentMTL(RuvovDisplaySurfaceMTL& surface)
{
    if (!surface.drawable)
        return;
    // This only puts the present on the command buffer. It takes effect after TeardownRenderingMTL
    // commits that buffer, and without a current buffer the frame is not shown.
    if (MTLCommandBuffer* buffer = GetCurrentMetalCommandBuffer())
        buffer->presentDrawable(surface.drawable);
}

void EndFrameRenderingMTL(RuvovDisplaySurfaceMTL& surface)
{
    // Also the first step of ShutdownSurfaceMTL, so a surface destroyed in the middle of a frame
    // gives its drawable back.
    ReleaseField(surface.systemColorTexture);
    MetalRelease(surface.drawable);
    surface.drawable = nullptr;
}

void TeardownRenderingMTL()
{
    MTLCommandBuffer* buffer = RuvovTakeMetalCommandBuffer();
    // Without a command buffer no handler is added, so the completed counter keeps its earlier
    // value.
    if (!buffer)
        return;
    std::shared_ptr<MetalShellFrames> frames = GetShellMetalObjects().frames;
    const int32_t frame = frames->started.load(std::memory_order_seq_cst);
    // The handler runs later, on a thread of Metal's choosing. It holds its own shared pointer to
    // the counters and a copy of the frame number, so a later frame raising started to 43 does not
    // change the 42 reported here. It has to be added before the commit.
    buffer->addCompletedHandler([frames, frame](MTLCommandBuffer*) {
        frames->completed.store(frame);
        RuvovSetMetalFrameValue(frame);
    });
    buffer->commit();
}

// The gap between the two counters shows how far the GPU is behind: 42 started and 40 completed
// means frames 41 and 42 are not reported done.
int32_t GetMetalShellFrameCounter() { return GetShellMetalObjects().frames->started.load(); }
int32_t GetMetalShellCompletedFrame() { return GetShellMetalObjects().frames->completed.load(); }
