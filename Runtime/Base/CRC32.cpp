#include "Runtime/Base/CRC32.h"

#include <zlib.h>

// zlib keeps the running value inverted between calls; ours is the raw
// register, so invert on the way in and out.
uint32_t CRC32Init()
{
    return 0xFFFFFFFFu;
}

uint32_t CRC32Update(uint32_t crc, const void* data, size_t length)
{
    const Bytef* bytes = static_cast<const Bytef*>(data);
    uLong value = ~crc & 0xFFFFFFFFu;
    while (length > 0)
    {
        uInt chunk = length > 0x40000000u ? 0x40000000u : static_cast<uInt>(length);
        value = crc32(value, bytes, chunk);
        bytes += chunk;
        length -= chunk;
    }
    return ~static_cast<uint32_t>(value);
}

uint32_t CRC32Finish(uint32_t crc)
{
    return ~crc;
}
