#include "Runtime/Meshes/RadixSort.h"

#include <numeric>
#include <utility>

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

    uint32_t histograms[4][256] = {};
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint32_t key = keys[i];
        ++histograms[0][key & 0xFF];
        ++histograms[1][(key >> 8) & 0xFF];
        ++histograms[2][(key >> 16) & 0xFF];
        ++histograms[3][key >> 24];
    }
    m_Scratch.resize(count);
    for (int pass = 0; pass < 4; ++pass)
    {
        uint32_t* histogram = histograms[pass];
        const int shift = 8 * pass;
        if (histogram[(keys[0] >> shift) & 0xFF] == count)
            continue; // every key has this byte
        uint32_t offsets[256];
        uint32_t running = 0;
        for (int b = 0; b < 256; ++b)
        {
            offsets[b] = running;
            running += histogram[b];
        }
        for (uint32_t rank : m_Ranks)
            m_Scratch[offsets[(keys[rank] >> shift) & 0xFF]++] = rank;
        std::swap(m_Ranks, m_Scratch);
    }
}
