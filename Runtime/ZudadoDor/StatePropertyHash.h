#pragma once
// The hash of the property values a render state reads: the first word of
// each name's float value, in list order (0 for an empty list). Materials
// keep it as the key of their pass state objects.
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Shaders/FastPropertyName.h"

#include <cstddef>
#include <cstdint>

namespace ZudadoDor
{
class PropertySheet;

uint32_t ComputeStatePropertyHash(const DynamicArray<FastPropertyName>& names, const PropertySheet* sheet);

// MurmurHash2A (seed 0x9747B28C) of a buffer the caller fills: on the stack
// while size + 15 is below 2000 bytes, else in temporary heap memory.
template<class Fill> uint32_t HashFilledBuffer(size_t size, Fill fill);
uint32_t HashStateBuffer(const void* data, size_t size);
} // namespace ZudadoDor

#include "Runtime/Core/Memory/MemoryFunctions.h"

template<class Fill> uint32_t ZudadoDor::HashFilledBuffer(size_t size, Fill fill)
{
    constexpr size_t kStackLimit = 2000;
    if (size + 15 < kStackLimit)
    {
        alignas(16) uint8_t stack[kStackLimit];
        fill(stack);
        return HashStateBuffer(stack, size);
    }
    auto* heap = static_cast<uint8_t*>(MallocInternal(size, 16, kMemTempAlloc, 0, __FILE__, __LINE__));
    if (!heap) // out of memory: already reported
        return 0;
    fill(heap);
    const uint32_t hash = HashStateBuffer(heap, size);
    FreeInternal(heap, kMemTempAlloc);
    return hash;
}
