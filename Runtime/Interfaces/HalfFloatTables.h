#pragma once
// Tables of the table-driven float-to-half conversion without rounding: a
// float with bits f becomes
//   ((f >> 16) & 0x8000) | base[(f >> 23) & 0xFF] | ((f & 0x7FFFFF) >> shift[(f >> 23) & 0xFF]).
// Built on first use by the thread of the first user, which tests `built`.
#include <cstdint>

struct HalfFloatTables
{
    std::uint16_t base[256] = {};
    std::uint8_t shift[256] = {};
    bool built = false;

    void Build();
};
