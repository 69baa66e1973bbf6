#pragma once
// Index space for indices written each frame (immediate and dynamic draws),
// from the module's three-slot transient index ring.
#include <cstdint>

class MTLBuffer;

// Selects the ring's slot for the frame (frame mod 3), against the module's
// completed frame.
void BeginTransientIndexFrame(int32_t frame);
// Releases the ring's three buffers and zeroes it.
void ReleaseTransientIndexBuffers();
// Room for `indexCount` 16-bit indices (128000 bytes past 64000 indices) at
// the current slot's `used` offset; outBytes gets the size. The caller
// advances the slot's `used`. Null when no buffer could be made.
uint8_t* GetTransientIndexSpace(int32_t indexCount, int32_t& outBytes);
