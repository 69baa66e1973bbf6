/*
 * Hands out space in CPU-written buffers, one slot per frame in rotation. Selecting a slot
 * restarts its used count and, if the GPU may still read it, zeroes its capacity. The next
 * reservation then sees that zero and replaces the buffer.
 */
#include "Runtime/GfxDevice/Metal/MetalFrameBufferRing.h"

#include "Platform/Metal/MetalBuffer.h"
#include "Runtime/GfxDevice/Metal/MetalBufferUtilities.h"

#include <algorithm>

bool EnsureFrameBufferCapacity(MetalFrameBuffer& slot, int32_t bytes)
{
    const int32_t reserved = AlignMetalBytes(bytes);
    if (slot.buffer && slot.used + reserved <= slot.capacity)
        return true;
    // With 256 bytes used of 320, a request for 100 aligns to 128 and needs 384, so a 384-byte
    // buffer is made. Offsets restart at 0, so callers must read buffer and used again after this
    // call.
    const int32_t length = slot.used + reserved;
    MetalRelease(slot.buffer);
    slot.buffer = CreateMetalBuffer(nullptr, size_t(length));
    slot.capacity = slot.buffer ? length : 0;
    slot.used = 0;
    return slot.buffer != nullptr;
}

bool EnsureFrameBufferCapacity(MetalFrameBuffer& slot, int32_t bytes, int32_t minimumLength)
{
    if (!slot.buffer || slot.capacity == 0)
    {
        const int32_t length = std::max(AlignMetalBytes(bytes), minimumLength);
        MetalRelease(slot.buffer);
        slot.buffer = CreateMetalBuffer(nullptr, size_t(length));
        slot.capacity = slot.buffer ? length : 0;
        slot.used = 0;
    }
    return EnsureFrameBufferCapacity(slot, bytes);
}

void SelectMetalRingSlot(MetalFrameBufferRing& ring, int32_t frame, int32_t completedFrame)
{
    MetalFrameBuffer& slot = ring.slots[uint32_t(frame) % MetalFrameBufferRing::kSlotCount];
    // With frame 3 completed, frame 7 picks slot 1, last used by frame 4, and so may not overwrite
    // it.
    if (slot.frame > completedFrame)
        slot.capacity = 0;
    slot.frame = frame;
    slot.used = 0;
    ring.current = &slot;
}

void ReleaseMetalFrameBufferRing(MetalFrameBufferRing& ring)
{
    for (MetalFrameBuffer& slot : ring.slots)
        MetalRelease(slot.buffer);
    ring = MetalFrameBufferRing();
}
