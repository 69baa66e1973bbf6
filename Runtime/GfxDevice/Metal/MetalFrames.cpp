/*
 * Connects the shell's frame calls to the shared frame state and, when one exists, the Metal
 * device. Starting a frame ensures a command buffer, copies the back buffer records, and then sets
 * them as render targets. The completed frame number goes both to the shared state and to the
 * device's constant ring.
 */
#include "Runtime/GfxDevice/Metal/MetalFrames.h"

#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/Metal/MetalFrameState.h"
#include "Runtime/GfxDevice/Metal/MetalRenderPass.h"
#include "Runtime/GfxDevice/Metal/MetalTransientIndexSpace.h"

namespace
{
// The renderer check is what makes the static_cast valid; the result is null without a device or
// with another renderer.
GfxDeviceMetal* CurrentMetalDevice()
{
    GfxDevice* device = GetRealGfxDevice();
    return device && device->GetRenderer() == kGfxRendererMetal ? static_cast<GfxDeviceMetal*>(device) : nullptr;
}

// A null source assigns an empty record, so surfaces from an earlier frame do not linger.
void AssignOrClear(MetalRenderSurface& destination, const MetalRenderSurface* source)
{
    const MetalRenderSurface empty;
    AssignMetalRenderSurface(destination, source ? *source : empty);
}
} // namespace

void SetMetalBackBufferSurfaces(const MetalRenderSurface* color, const MetalRenderSurface* depth)
{
    MetalFrameState& state = GetMetalFrameState();
    AssignOrClear(state.backBufferColor, color);
    AssignOrClear(state.backBufferDepth, depth);
}

void StartMetalFrame(const MetalRenderSurface* color, const MetalRenderSurface* depth, int32_t frame)
{
    EnsureMetalCommandBuffer();
    SetMetalBackBufferSurfaces(color, depth);
    MetalFrameState& state = GetMetalFrameState();
    // The hints go on the module's own copies, after the assignment and before any encoder opens,
    // because the load action is chosen from them at that point.
    state.backBufferColor.loadHint = MetalRenderSurface::kLoadHintDiscard;
    state.backBufferDepth.loadHint = MetalRenderSurface::kLoadHintDiscard;
    MetalRenderSurface* colors[1] = {&state.backBufferColor};
    if (GfxDeviceMetal* device = CurrentMetalDevice())
    {
        // The targets point into the frame state itself, so they stay valid after the shell's
        // records are gone.
        RenderSurfaceBase* base[1] = {colors[0]};
        device->SetRenderTargets(1, base, &state.backBufferDepth, 0, 0);
        device->SetMetalFrameNumber(frame);
        return;
    }
    // No device yet: the module state alone follows the frame.
    BeginMetalRenderPass(MakeMetalRenderTargetSet(1, colors, &state.backBufferDepth, 0, 0));
    state.currentFrame = frame;
    BeginTransientIndexFrame(frame);
}

void SetMetalFrameValue(int32_t completedFrame)
{
    GetMetalFrameState().completedFrame = completedFrame;
    if (GfxDeviceMetal* device = CurrentMetalDevice())
        device->GetConstantRing().SetCompletedFrame(completedFrame);
}
