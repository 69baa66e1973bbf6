#pragma once
// The names of the evaluation graph's plugs and of a few well-known animated
// values, with their IDs: the CRC-32 of the name, the hash that identifies
// values in a ValueArrayConstant.
#include <cstdint>

namespace dozivar
{
constexpr std::uint32_t kPlugNameCount = 103;
constexpr std::uint32_t kGravityWeightPlug = 43;

struct PlugNameEntry
{
    std::uint32_t m_ID;
    const char* m_Name;
};

// The 103 rows, a compile-time table.
const PlugNameEntry* GetPlugNameTable();
// The ID of row index (0 to 102).
std::uint32_t GetPlugNameID(std::uint32_t index);
} // namespace dozivar
