/*
 * Keeps ranges in one array sorted by begin, so insertion, removal and lookup all start from the
 * same binary search. Ranges are half-open, and the caller must keep them from overlapping,
 * because lookup examines just the nearest range that begins at or below the address.
 */
#include "Runtime/Core/Memory/AddressRangeIndex.h"

#include <cstdlib>
#include <cstring>

AddressRangeIndex::~AddressRangeIndex() { std::free(m_Ranges); }

size_t AddressRangeIndex::UpperBound(uintptr_t address) const
{
    size_t low = 0, high = m_Count;
    while (low < high)
    {
        size_t mid = (low + high) / 2;
        if (m_Ranges[mid].begin <= address)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

bool AddressRangeIndex::Insert(const void* begin, size_t size, void* owner)
{
    if (m_Count == m_Capacity)
    {
        size_t capacity = m_Capacity ? m_Capacity * 2 : 16;
        // Held in a local first: when realloc fails, the old array is still valid and the index
        // stays as it was.
        Range* ranges = static_cast<Range*>(std::realloc(m_Ranges, capacity * sizeof(Range)));
        if (ranges == nullptr)
            return false;
        m_Ranges = ranges;
        m_Capacity = capacity;
    }
    uintptr_t start = uintptr_t(begin);
    size_t at = UpperBound(start);
    std::memmove(m_Ranges + at + 1, m_Ranges + at, (m_Count - at) * sizeof(Range));
    m_Ranges[at] = {start, start + size, owner};
    ++m_Count;
    return true;
}

void AddressRangeIndex::Remove(const void* begin)
{
    size_t at = UpperBound(uintptr_t(begin));
    if (at == 0 || m_Ranges[at - 1].begin != uintptr_t(begin))
        return;
    --at;
    std::memmove(m_Ranges + at, m_Ranges + at + 1, (m_Count - at - 1) * sizeof(Range));
    --m_Count;
}

void* AddressRangeIndex::Find(const void* address) const
{
    uintptr_t a = uintptr_t(address);
    size_t at = UpperBound(a);
    if (at == 0)
        return nullptr;
    const Range& r = m_Ranges[at - 1];
    // With ranges [100, 200) and [300, 400), address 250 gives at = 1; 250 is not below 200, so
    // the answer is null.
    return a < r.end ? r.owner : nullptr;
}
