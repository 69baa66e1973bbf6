#pragma once
// 128-bit unique identifiers from the operating system's generator.
#include <cstdint>
#include <string>

struct GUID
{
    // The 16 bytes read as four 32-bit words (host order).
    std::uint32_t data[4];
};

void GenerateGUID(GUID& guid);
// 32 lower-case hexadecimal digits; each word's digits least significant
// first, so 0x12345678 reads "87654321".
std::string GUIDToString(const GUID& guid);
