/*
 * Runs the life of a render pass on the shared frame state: pending, open, ended. Beginning a pass
 * only records targets; the encoder is made later, either by a clear through
 * OpenMetalRenderEncoder or by EnsureMetalRenderPass, so that clears can become load actions.
 * Viewport and scissor are stored at once and sent when an encoder exists. Ending a pass closes
 * the encoder and then generates mipmaps. Load and store hints on the surfaces last for one
 * encoder.
 */
#include "Runtime/GfxDevice/Metal/MetalRenderPass.h"

#include "Platform/Metal/MetalBlitCommandEncoder.h"
#include "Platform/Metal/MetalCommandQueue.h"
#include "Platform/Metal/MetalRenderCommandEncoder.h"
#include "Runtime/GfxDevice/Metal/MetalClassTable.h"
#include "Runtime/GfxDevice/Metal/MetalFrameState.h"
#include "Runtime/GfxDevice/Metal/MetalShellHooks.h"

#include <algorithm>

namespace
{
// A clear wins over a discard hint; without either, the old contents are loaded.
NSUInteger LoadActionFor(bool clear, const MetalRenderSurface& surface)
{
    if (clear)
        return MTLLoadActionClear;
    return surface.loadHint == MetalRenderSurface::kLoadHintDiscard ? MTLLoadActionDontCare : MTLLoadActionLoad;
}

// A pass can be open without an encoder, hence the null test. The stored order is x, y, width,
// height, and the depth range is fixed at 0 to 1.
void ApplyViewportToEncoder(const MetalFrameState& state)
{
    if (!state.renderEncoder)
        return;
    const int32_t* v = state.viewport;
    state.renderEncoder->setViewport({double(v[0]), double(v[1]), double(v[2]), double(v[3]), 0.0, 1.0});
}

void ApplyScissorToEncoder(const MetalFrameState& state)
{
    if (!state.renderEncoder)
        return;
    const int32_t* s = state.scissor;
    // NSUInteger is unsigned, so a negative value such as -5 would turn into a huge one if it were
    // not raised to 0 first.
    state.renderEncoder->setScissorRect({NSUInteger(std::max(s[0], 0)), NSUInteger(std::max(s[1], 0)),
                                         NSUInteger(std::max(s[2], 0)), NSUInteger(std::max(s[3], 0))});
}

// Builds one colour attachment and uses up the surface's hints. For a colour surface,
// secondTexture is the texture that multisampled contents resolve into.
void AddColorAttachment(MTLRenderPassDescriptor& pass, int index, MetalRenderSurface& surface,
                        const MetalRenderTargetSet& targets, bool clear, const float clearColor[4])
{
    auto* attachment = NewMetalObject<MTLRenderPassColorAttachmentDescriptor>(
        kMetalClassRenderPassColorAttachmentDescriptor);
    if (!attachment)
        return;
    attachment->setTexture(surface.texture);
    // The slice selects the cube face being rendered.
    attachment->setSlice(NSUInteger(targets.face));
    attachment->setClearColor({double(clearColor[0]), double(clearColor[1]), double(clearColor[2]),
                               double(clearColor[3])});
    attachment->setLevel(NSUInteger(targets.mipLevel));
    attachment->setLoadAction(LoadActionFor(clear, surface));
    if (surface.storeHint == MetalRenderSurface::kStoreHintDontStore)
        attachment->setStoreAction(MTLStoreActionDontCare);
    else if (surface.samples < 2)
        attachment->setStoreAction(MTLStoreActionStore);
    // A multisampled colour always resolves, whatever its store hint.
    if (surface.samples >= 2)
    {
        attachment->setStoreAction(MTLStoreActionMultisampleResolve);
        attachment->setResolveTexture(surface.secondTexture);
    }
    pass.colorAttachments()->setObject(attachment, NSUInteger(index));
    attachment->release();
    // Resetting the hints makes the next encoder on this surface load and store normally, so a
    // discard meant for one pass cannot drop later contents.
    surface.loadHint = MetalRenderSurface::kLoadHintNone;
    surface.storeHint = MetalRenderSurface::kStoreHintNone;
}

// A multisampled depth or stencil is never stored.
NSUInteger DepthStoreAction(const MetalRenderSurface& depth)
{
    return depth.storeHint == MetalRenderSurface::kStoreHintDontStore || depth.samples >= 2 ? MTLStoreActionDontCare
                                                                                             : MTLStoreActionStore;
}

// For a depth surface, texture holds depth and secondTexture holds stencil, and either may be
// absent. Bit 2 of the clear flags clears depth and bit 4 clears stencil.
void AddDepthAttachments(MTLRenderPassDescriptor& pass, MetalRenderSurface& depth, const MetalRenderTargetSet& targets,
                         unsigned clearFlags, int clearStencil, float clearDepth)
{
    if (depth.texture)
    {
        auto* attachment = NewMetalObject<MTLRenderPassDepthAttachmentDescriptor>(
            kMetalClassRenderPassDepthAttachmentDescriptor);
        if (attachment)
        {
            attachment->setTexture(depth.texture);
            attachment->setSlice(NSUInteger(targets.face));
            attachment->setClearDepth(double(clearDepth));
            attachment->setLoadAction(LoadActionFor((clearFlags & 2u) != 0, depth));
            attachment->setStoreAction(DepthStoreAction(depth));
            pass.setDepthAttachment(attachment);
            attachment->release();
        }
    }
    if (depth.secondTexture)
    {
        auto* attachment = NewMetalObject<MTLRenderPassStencilAttachmentDescriptor>(
            kMetalClassRenderPassStencilAttachmentDescriptor);
        if (attachment)
        {
            attachment->setTexture(depth.secondTexture);
            attachment->setSlice(NSUInteger(targets.face));
            attachment->setClearStencil(uint32_t(clearStencil));
            attachment->setLoadAction(LoadActionFor((clearFlags & 4u) != 0, depth));
            attachment->setStoreAction(DepthStoreAction(depth));
            pass.setStencilAttachment(attachment);
            attachment->release();
        }
    }
    // Both attachments read the same hints, so they are reset only after the stencil part is done.
    depth.loadHint = MetalRenderSurface::kLoadHintNone;
    depth.storeHint = MetalRenderSurface::kStoreHintNone;
}

// Acts only when the first colour has a texture and both mipmap flags. The render encoder must
// already have ended, since a command buffer allows one active encoder at a time.
void GenerateMipsOfFirstColor(MetalFrameState& state)
{
    const MetalRenderSurface* color = state.targets.colors[0];
    constexpr uint32_t kAutoMipFlags = RenderSurfaceBase::kMipmapped | RenderSurfaceBase::kAutoMips;
    if (!color || !color->texture || (color->flags & kAutoMipFlags) != kAutoMipFlags || !state.commandBuffer)
        return;
    MTLBlitCommandEncoder* blit = state.commandBuffer->blitCommandEncoder();
    if (!blit)
        return;
    blit->generateMipmapsForTexture(color->texture);
    blit->endEncoding();
}
} // namespace

// An existing command buffer is kept even if the shell's queue has changed. Without a queue no
// buffer is made, and passes then open without an encoder.
void EnsureMetalCommandBuffer()
{
    MetalFrameState& state = GetMetalFrameState();
    const MetalShellHooks& shell = GetMetalShellHooks();
    MetalAssign(state.commandQueue, shell.getMetalCommandQueue ? shell.getMetalCommandQueue() : nullptr);
    // The queue returns an object the caller does not own, so it is retained to outlive the
    // autorelease pool.
    if (!state.commandBuffer && state.commandQueue)
        state.commandBuffer = MetalRetain(state.commandQueue->commandBuffer());
}

MTLCommandBuffer* GetCurrentMetalCommandBuffer() { return GetMetalFrameState().commandBuffer; }

// Hands the buffer over: the state's reference becomes an autoreleased one, so a caller that keeps
// the buffer longer must retain it. The next EnsureMetalCommandBuffer makes a fresh one.
MTLCommandBuffer* TakeMetalCommandBuffer()
{
    MetalFrameState& state = GetMetalFrameState();
    MTLCommandBuffer* buffer = MetalAutorelease(state.commandBuffer);
    state.commandBuffer = nullptr;
    return buffer;
}

void GetMetalWholeTargetRect(int rect[4])
{
    const MetalRenderTargetSet& targets = GetMetalFrameState().targets;
    const MetalRenderSurface* color = targets.colors[0];
    // A 1024 x 512 target at mip level 2 gives 256 x 128. The clamp keeps the shift within what a
    // 32-bit integer allows.
    const int shift = std::clamp(targets.mipLevel, 0, 31);
    rect[0] = rect[1] = 0;
    rect[2] = color ? color->width >> shift : 0;
    rect[3] = color ? color->height >> shift : 0;
}

void BeginMetalRenderPass(const MetalRenderTargetSet& targets)
{
    // Must come before the targets are stored: ending a pass generates mipmaps for the old first
    // colour and then nulls the first colour and depth in the state.
    EndCurrentMetalRenderPass();
    MetalFrameState& state = GetMetalFrameState();
    state.targets = targets;
    state.passState = kMetalPassPending;
    int rect[4];
    GetMetalWholeTargetRect(rect);
    // Each new pass starts with the whole target as viewport and scissor, so custom rectangles
    // have to be set after this call.
    std::copy(rect, rect + 4, state.viewport);
    std::copy(rect, rect + 4, state.scissor);
}

void EndCurrentMetalRenderPass()
{
    MetalFrameState& state = GetMetalFrameState();
    // A pending pass has no encoder to close, so it is left as it is.
    if (state.passState != kMetalPassOpen)
        return;
    if (state.renderEncoder)
        state.renderEncoder->endEncoding();
    MetalRelease(state.renderEncoder);
    state.renderEncoder = nullptr;
    // Runs after endEncoding and before the first colour is nulled below, because it needs both.
    GenerateMipsOfFirstColor(state);
    state.passState = kMetalPassEnded;
    state.targets.colors[0] = nullptr;
    state.targets.depth = nullptr;
}

// Makes the encoder, with bits 1, 2 and 4 of clearFlags clearing colour, depth and stencil. Flags
// of 5, for example, clear colour and stencil but load or discard depth according to its hint.
void OpenMetalRenderEncoder(unsigned clearFlags, const float clearColor[4], int clearStencil, float clearDepth)
{
    MetalFrameState& state = GetMetalFrameState();
    MetalRenderTargetSet& targets = state.targets;
    MTLRenderPassDescriptor* pass = NewMetalObject<MTLRenderPassDescriptor>(kMetalClassRenderPassDescriptor);
    if (pass)
    {
        // Targets without a texture are skipped, but the others keep their own index, so shader
        // outputs still match their attachments.
        for (int i = 0; i < targets.colorCount; ++i)
            if (targets.colors[i] && targets.colors[i]->texture)
                AddColorAttachment(*pass, i, *targets.colors[i], targets, (clearFlags & 1u) != 0, clearColor);
        if (targets.depth)
            AddDepthAttachments(*pass, *targets.depth, targets, clearFlags, clearStencil, clearDepth);
    }
    MTLRenderCommandEncoder* encoder =
        state.commandBuffer && pass ? state.commandBuffer->renderCommandEncoderWithDescriptor(pass) : nullptr;
    MetalAssign(state.renderEncoder, encoder);
    MetalRelease(pass);
    // Set even when no encoder could be made, so later EnsureMetalRenderPass calls return early
    // instead of trying again.
    state.passState = kMetalPassOpen;
    // A new encoder starts with Metal's defaults, so rectangles stored while the pass was pending
    // are sent now.
    ApplyViewportToEncoder(state);
    ApplyScissorToEncoder(state);
}

void EnsureMetalRenderPass()
{
    if (GetMetalFrameState().passState == kMetalPassOpen)
        return;
    const float noColor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // With no clear flags the clear values passed here are unused; contents are loaded or
    // discarded by hint.
    OpenMetalRenderEncoder(0, noColor, 0, 1.0f);
}

// Before the pass opens the rectangle is only stored, and OpenMetalRenderEncoder applies it later.
void SetMetalViewport(const int rect[4])
{
    MetalFrameState& state = GetMetalFrameState();
    std::copy(rect, rect + 4, state.viewport);
    if (state.passState == kMetalPassOpen)
        ApplyViewportToEncoder(state);
}

void SetMetalScissor(const int rect[4])
{
    MetalFrameState& state = GetMetalFrameState();
    std::copy(rect, rect + 4, state.scissor);
    if (state.passState == kMetalPassOpen)
        ApplyScissorToEncoder(state);
}
