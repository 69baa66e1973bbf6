#pragma once
// The module state of the Metal back end: one per process, shared by the
// device and the shell's entry points. It exists before the device and
// survives it; every object reference in it is retained. Besides the frame
// it keeps what the back end makes once and shares between devices: the
// framework's class table, the fixed-function programs and the placeholder
// texture.
#include "Runtime/GfxDevice/Metal/MetalClassTable.h"
#include "Runtime/GfxDevice/Metal/MetalFixedFunctionState.h"
#include "Runtime/GfxDevice/Metal/MetalFrameBufferRing.h"
#include "Runtime/GfxDevice/Metal/MetalRenderSurface.h"
#include "Runtime/GfxDevice/Metal/MetalRenderTargetSet.h"

class MTLCommandBuffer;
class MTLCommandQueue;
class MTLDevice;
class MTLRenderCommandEncoder;
class MTLTexture;

enum MetalPassState : int32_t
{
    kMetalPassPending = 0, // targets set, no encoder yet
    kMetalPassOpen = 1,    // the encoder exists (nil when the frame had no command buffer)
    kMetalPassEnded = 2,
};

struct MetalFrameState
{
    MTLDevice* device = nullptr;
    MTLCommandQueue* commandQueue = nullptr; // re-read from the shell whenever a command buffer is ensured
    MTLCommandBuffer* commandBuffer = nullptr;
    MTLRenderCommandEncoder* renderEncoder = nullptr;
    MetalRenderTargetSet targets;
    int32_t viewport[4] = {};
    int32_t scissor[4] = {};
    MetalPassState passState = kMetalPassEnded;
    MetalRenderSurface backBufferColor;
    MetalRenderSurface backBufferDepth;
    int32_t completedFrame = 0;
    int32_t currentFrame = 0;
    MetalFrameBufferRing transientIndices;
    const MetalClass* classes[kMetalClassCount] = {};
    MetalFixedFunctionPrograms fixedFunctionPrograms;
    MTLTexture* placeholderTexture = nullptr;
};

// Inline: a draw reads it about ten times, so the call would cost more than
// the guard test.
inline MetalFrameState& GetMetalFrameState()
{
    static MetalFrameState state;
    return state;
}
// Releases every reference the frame state holds and zeroes it: at process
// exit, and between tests.
void ShutdownMetalFrameState();
