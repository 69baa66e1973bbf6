#pragma once
// Per-frame rings of CPU-written buffers. A slot remembers the frame that
// last selected it; a slot whose frame the GPU may still be reading gets a
// new buffer instead of being written again.
#include <cstdint>

class MTLBuffer;

struct MetalFrameBuffer
{
    MTLBuffer* buffer = nullptr; // retained
    int32_t capacity = 0;        // usable bytes; 0 forces a new buffer on the next reservation
    int32_t used = 0;            // bytes reserved so far in this frame
    int32_t frame = 0;           // the frame that last selected this slot
};

struct MetalFrameBufferRing
{
    static constexpr int kSlotCount = 3;
    MetalFrameBuffer slots[kSlotCount];
    MetalFrameBuffer* current = nullptr;
};

// Makes room for `bytes` (aligned up to 64) past `used`: when it does not
// fit, a new buffer of exactly used + aligned bytes replaces the old one and
// `used` restarts at 0. The caller advances `used` after writing. False when
// no buffer could be made.
bool EnsureFrameBufferCapacity(MetalFrameBuffer& slot, int32_t bytes);

// The same for rings of large buffers: a slot without a usable buffer gets
// one of at least `minimumLength` bytes.
bool EnsureFrameBufferCapacity(MetalFrameBuffer& slot, int32_t bytes, int32_t minimumLength);

// Selects slot frame mod 3 for the frame; a slot last used by a frame after
// the completed one loses its buffer's capacity, so the next reservation
// makes a new buffer.
void SelectMetalRingSlot(MetalFrameBufferRing& ring, int32_t frame, int32_t completedFrame);

// Releases the three buffers and zeroes the ring.
void ReleaseMetalFrameBufferRing(MetalFrameBufferRing& ring);

constexpr int32_t AlignMetalBytes(int32_t bytes, int32_t alignment = 64)
{
    return (bytes + alignment - 1) / alignment * alignment;
}
