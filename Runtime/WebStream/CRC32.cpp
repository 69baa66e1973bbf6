/*
 * Computes a CRC-32 byte by byte through a 256-entry table. The state passes from Init through the
 * Update calls to Finish, in that order.
 */
#include "Runtime/WebStream/CRC32.h"

#include <array>

namespace
{
using CRCTable = std::array<uint32_t, 256>;

// Runs each byte value through eight single-bit steps: 128 shifts down to 1 in seven, and the
// eighth gives 0xEDB88320.
CRCTable BuildTable()
{
    CRCTable table{};
    for (uint32_t i = 0; i < 256; ++i)
    {
        uint32_t value = i;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 1) ? (value >> 1) ^ 0xEDB88320u : value >> 1;
        table[i] = value;
    }
    return table;
}

// Built once, on first use; static initialisation is thread-safe.
const CRCTable& Table()
{
    static const CRCTable table = BuildTable();
    return table;
}
} // namespace

uint32_t CRC32Init()
{
    return 0xFFFFFFFFu;
}

uint32_t CRC32Update(uint32_t crc, const void* data, size_t length)
{
    const CRCTable& table = Table();
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < length; ++i)
        crc = table[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

uint32_t CRC32Finish(uint32_t crc)
{
    return ~crc;
}
