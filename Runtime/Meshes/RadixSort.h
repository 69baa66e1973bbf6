#pragma once
// A stable least-significant-digit-first radix sort of 32-bit keys that
// keeps an index permutation: each Sort orders the indices by the keys,
// starting from the order the previous Sort left, so sorting by a minor key
// and then by a major one orders by both. Linear in the key count; input
// already in order returns at once and digit passes where all keys agree
// are skipped.
#include <cstdint>
#include <vector>

class RadixSort
{
public:
    // keys[i] belongs to item i; the permutation covers `count` items.
    void Sort(const uint32_t* keys, uint32_t count);
    // Item indices in ascending key order.
    const std::vector<uint32_t>& GetRanks() const { return m_Ranks; }

private:
    std::vector<uint32_t> m_Ranks;
    std::vector<uint32_t> m_Scratch;
};
