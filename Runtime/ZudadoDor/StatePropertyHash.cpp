/*
 * Packs one four-byte value per property name into a buffer and hashes it into a state key.
 */
#include "Runtime/ZudadoDor/StatePropertyHash.h"

#include "Runtime/Base/MurmurHash.h"
#include "Runtime/Shaders/PropertySheet.h"

#include <cstring>

namespace ZudadoDor
{
uint32_t HashStateBuffer(const void* data, size_t size) { return MurmurHash2A(data, size, 0x9747B28C); }

uint32_t ComputeStatePropertyHash(const DynamicArray<FastPropertyName>& names, const PropertySheet* sheet)
{
    if (names.empty())
        return 0;
    // Two names fill 8 bytes, at offsets 0 and 4, so reordering the list changes the key.
    return HashFilledBuffer(names.size() * 4, [&](uint8_t* buffer) {
        for (size_t i = 0; i < names.size(); ++i)
        {
            PropertySource source;
            std::memcpy(buffer + 4 * i, LookupFloat(sheet, names[i], source), 4);
        }
    });
}
} // namespace ZudadoDor
