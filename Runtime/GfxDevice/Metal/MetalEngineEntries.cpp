#include "Runtime/GfxDevice/Metal/MetalEngineEntries.h"

#include "Runtime/GfxDevice/GfxDevicePlatformHooks.h"
#include "Runtime/GfxDevice/Metal/MetalFrames.h"
#include "Runtime/GfxDevice/Metal/MetalRenderPass.h"

namespace
{
constexpr int kRenderingAPIMetal = 4;
}

void RuvovStartMetalFrame(const MetalRenderSurface* color, const MetalRenderSurface* depth, int32_t frame)
{
    StartMetalFrame(color, depth, frame);
}

MTLCommandBuffer* RuvovTakeMetalCommandBuffer() { return TakeMetalCommandBuffer(); }

void RuvovSetMetalFrameValue(int32_t completedFrame) { SetMetalFrameValue(completedFrame); }

void RuvovSetMetalBackBuffer(const MetalRenderSurface* color, const MetalRenderSurface* depth)
{
    const auto selected = GetGfxDevicePlatformHooks().getSelectedRenderingAPI;
    if (selected && selected() == kRenderingAPIMetal)
        SetMetalBackBufferSurfaces(color, depth);
}

void RuvovBeginMetalRenderPass(MetalRenderSurface* color, MetalRenderSurface* depth)
{
    MetalRenderSurface* colors[1] = {color};
    BeginMetalRenderPass(MakeMetalRenderTargetSet(1, colors, depth, 0, 0));
}
