/*
 * Tears down the shared Metal state by dropping its references first and then assigning a default
 * state. That order matters because the assignment overwrites the raw pointers, after which
 * nothing could release them. It also leaves the pass state as ended, so the state can be used
 * again.
 */
#include "Runtime/GfxDevice/Metal/MetalFrameState.h"

#include "Platform/Metal/MetalCommandQueue.h"
#include "Platform/Metal/MetalDevice.h"
#include "Platform/Metal/MetalRenderCommandEncoder.h"
#include "Runtime/GfxDevice/Metal/MetalFixedFunctionState.h"
#include "Runtime/GfxDevice/Metal/MetalTextureEntry.h"

void ShutdownMetalFrameState()
{
    MetalFrameState& state = GetMetalFrameState();
    MetalRelease(state.renderEncoder);
    MetalRelease(state.commandBuffer);
    MetalRelease(state.commandQueue);
    MetalRelease(state.device);
    ClearMetalRenderSurface(state.backBufferColor);
    ClearMetalRenderSurface(state.backBufferDepth);
    ReleaseMetalFrameBufferRing(state.transientIndices);
    ReleaseMetalPlaceholderTexture();
    ClearMetalFixedFunctionPrograms();
    state = MetalFrameState();
}
