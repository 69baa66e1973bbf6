/*
 * Stores built light blocks with copies of the inputs they came from, in an array that grows as
 * later places are used, for comparison in the next run.
 */
#include "Runtime/Effects/KeptLightBlocks.h"

#include "Runtime/Base/Assert.h"

#include <algorithm>
#include <cstring>

void KeptLightBlocks::Keep(int place, const LightBlockInputs& inputs, const int* indices, const float* probeSH,
                           const std::uint8_t* bytes, std::size_t size)
{
    RUVOV_ASSERT(place >= 0 && place < kKeptBlockPlaces && inputs.count <= kKeptBlockMaxLights);
    if (size > kMaxBlockBytes)
        return;
    if (place >= m_Capacity)
        Grow(place + 1);
    Entry& e = m_Entries[place];
    e.inputs = inputs;
#pragma GCC unroll 8
    for (int i = 0; i < kKeptBlockMaxLights; ++i)
    {
        if (i == inputs.count)
            break;
        const ActiveLight& record = inputs.all[indices[i]];
        std::memcpy(e.records[i], &record, kActiveLightBlockWordBytes);
        e.offScreen[i] = reinterpret_cast<const std::uint8_t*>(&record)[kActiveLightBlockWordBytes];
        e.indices[i] = indices[i];
    }
    // Without a probe the old coefficients stay; hasProbe among the inputs keeps them from being
    // compared.
    if (probeSH != nullptr)
        std::memcpy(e.probe, probeSH, sizeof(e.probe));
    std::memcpy(e.bytes, bytes, size);
    e.size = std::uint32_t(size);
}

void KeptLightBlocks::Grow(int places)
{
    // Doubles up to the limit: places 0, 1, 2 and 4 in turn give capacities 1, 2, 4 and 8. New
    // entries start with size 0, so they cannot match.
    const int capacity = std::min(std::max(places, 2 * m_Capacity), kKeptBlockPlaces);
    std::unique_ptr<Entry[]> grown(new Entry[std::size_t(capacity)]);
    std::copy(m_Entries.get(), m_Entries.get() + m_Capacity, grown.get());
    m_Entries = std::move(grown);
    m_Capacity = capacity;
}
