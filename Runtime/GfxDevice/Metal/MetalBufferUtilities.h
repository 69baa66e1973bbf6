#pragma once
// Buffers in shared storage (resource options 0): the CPU writes their
// contents in place.
#include <cstddef>
#include <cstdint>

class MTLBuffer;
class MTLDevice;

// A new buffer (count 1) on the module's device, filled from bytes when
// given; nil, with an error logged, when the device cannot make it (nil
// without a device).
MTLBuffer* CreateMetalBuffer(const void* bytes, size_t length);
MTLBuffer* CreateMetalBuffer(MTLDevice* device, const void* bytes, size_t length);
// contents + offset; null for a nil buffer.
uint8_t* GetMetalBufferContents(MTLBuffer* buffer, size_t offset);
// A new buffer when there is none or its length differs (the old one
// released); else the bytes, if any, copied in. outLength: the result's
// length (0 for nil).
MTLBuffer* UpdateMetalBuffer(MTLBuffer* buffer, const void* bytes, size_t length, size_t& outLength);
