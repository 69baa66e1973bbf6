#pragma once
// Standard CRC-32 (reflected polynomial 0xEDB88320, initial value all ones,
// result complemented), computed in three steps so that data spread over
// blocks can be covered block by block. The byte table is zlib's, one for
// the whole program.
#include <cstddef>
#include <cstdint>
#include <string_view>

uint32_t CRC32Init();
uint32_t CRC32Update(uint32_t crc, const void* data, size_t length);
uint32_t CRC32Finish(uint32_t crc);

// The CRC-32 of a whole byte string: the hash of names.
inline uint32_t ComputeCRC32(std::string_view text)
{
    return CRC32Finish(CRC32Update(CRC32Init(), text.data(), text.size()));
}

// The same CRC-32 worked out bit by bit, for hash tables made at compile
// time (name tables whose rows carry their names' hashes).
constexpr uint32_t CompileTimeCRC32(std::string_view text)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (const char c : text)
    {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}
