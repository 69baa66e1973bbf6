#include "Runtime/Meshes/RadixSort.h"

#include <numeric>
#include <utility>

namespace
{
// Many keys are sorted by 11-bit digits: three passes at most, and two for
// keys that differ only in their low 22 bits. Few keys keep 8-bit digits,
// whose histograms cost less to clear and sum. Any digit width gives the
// same stable order.
constexpr uint32_t kWideDigitCount = 2048;

template<int kBits>
void SortByDigits(const uint32_t* keys, uint32_t count, std::vector<uint32_t>& ranks, std::vector<uint32_t>& scratch)
{
    constexpr int kPasses = (32 + kBits - 1) / kBits;
    constexpr uint32_t kBuckets = 1u << kBits;
    constexpr uint32_t kMask = kBuckets - 1;
    uint32_t histograms[kPasses][kBuckets] = {};
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint32_t key = keys[i];
#pragma GCC unroll 4
        for (int pass = 0; pass < kPasses; ++pass)
            ++histograms[pass][(key >> (kBits * pass)) & kMask];
    }
    scratch.resize(count);
    for (int pass = 0; pass < kPasses; ++pass)
    {
        uint32_t* histogram = histograms[pass];
        const int shift = kBits * pass;
        if (histogram[(keys[0] >> shift) & kMask] == count)
            continue; // every key has this digit
        uint32_t running = 0;
        for (uint32_t b = 0; b < kBuckets; ++b)
        {
            const uint32_t here = histogram[b];
            histogram[b] = running; // now the digit's first place
            running += here;
        }
        for (uint32_t rank : ranks)
            scratch[histogram[(keys[rank] >> shift) & kMask]++] = rank;
        std::swap(ranks, scratch);
    }
}
} // namespace

void RadixSort::Sort(const uint32_t* keys, uint32_t count)
{
    if (m_Ranks.size() != count)
    {
        m_Ranks.resize(count);
        std::iota(m_Ranks.begin(), m_Ranks.end(), 0u);
    }
    bool ordered = true;
    for (uint32_t i = 1; i < count && ordered; ++i)
        ordered = keys[m_Ranks[i - 1]] <= keys[m_Ranks[i]];
    if (ordered)
        return;
    if (count >= kWideDigitCount)
        SortByDigits<11>(keys, count, m_Ranks, m_Scratch);
    else
        SortByDigits<8>(keys, count, m_Ranks, m_Scratch);
}
