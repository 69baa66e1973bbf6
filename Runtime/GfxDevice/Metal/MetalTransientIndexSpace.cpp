/*
 * Reserves room for a frame's indices in the current slot of a ring in the shared Metal frame
 * state, picking a slot itself when none is selected yet. The caller writes, draws from the slot's
 * `used` and then moves it on; a second request before that can overlap the first.
 */
#include "Runtime/GfxDevice/Metal/MetalTransientIndexSpace.h"

#include "Runtime/GfxDevice/Metal/MetalBufferUtilities.h"
#include "Runtime/GfxDevice/Metal/MetalFrameState.h"

#include <algorithm>

namespace
{
constexpr int32_t kMaxTransientIndices = 64000;
constexpr int32_t kOversizedIndexBytes = 128000;
constexpr int32_t kFirstTransientIndexBuffer = 131072;

MetalFrameBuffer& CurrentTransientSlot()
{
    MetalFrameState& state = GetMetalFrameState();
    if (!state.transientIndices.current)
        SelectMetalRingSlot(state.transientIndices, state.currentFrame, state.completedFrame);
    return *state.transientIndices.current;
}
} // namespace

void BeginTransientIndexFrame(int32_t frame)
{
    MetalFrameState& state = GetMetalFrameState();
    SelectMetalRingSlot(state.transientIndices, frame, state.completedFrame);
}

void ReleaseTransientIndexBuffers() { ReleaseMetalFrameBufferRing(GetMetalFrameState().transientIndices); }

uint8_t* GetTransientIndexSpace(int32_t indexCount, int32_t& outBytes)
{
    // 300 indices need 600 bytes; 70000 get 128000, room for 64000, so a caller has to check
    // outBytes.
    const int32_t bytes = indexCount > kMaxTransientIndices ? kOversizedIndexBytes : indexCount * 2;
    outBytes = bytes;
    MetalFrameBuffer& slot = CurrentTransientSlot();
    if (!slot.buffer)
    {
        // The largest request, 128000 bytes, fits a first buffer.
        const int32_t length = std::max(bytes, kFirstTransientIndexBuffer);
        slot.buffer = CreateMetalBuffer(nullptr, size_t(length));
        slot.capacity = slot.buffer ? length : 0;
        slot.used = 0;
    }
    if (!EnsureFrameBufferCapacity(slot, bytes))
        return nullptr;
    return GetMetalBufferContents(slot.buffer, size_t(slot.used));
}

