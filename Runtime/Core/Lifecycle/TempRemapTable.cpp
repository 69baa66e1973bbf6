/*
 * Uses one binary search for both reading and inserting, which keeps the pairs sorted and each
 * source unique.
 */
#include "Runtime/Core/Lifecycle/TempRemapTable.h"

#include <algorithm>

const TempRemapTable::Pair* TempRemapTable::LowerBound(int32_t source) const
{
    return std::lower_bound(m_Pairs.begin(), m_Pairs.end(), source,
                            [](const Pair& pair, int32_t key) { return pair.first < key; });
}

bool TempRemapTable::Insert(int32_t source, int32_t copy)
{
    const Pair* at = LowerBound(source);
    if (at != m_Pairs.end() && at->first == source)
        return false;
    // Inserts at the lower bound: with sources 3 and 9, a new 5 goes in at index 1.
    return m_Pairs.insert(m_Pairs.begin() + (at - m_Pairs.begin()), Pair{source, copy}) != nullptr;
}

int32_t TempRemapTable::Find(int32_t source) const
{
    const Pair* at = LowerBound(source);
    return at != m_Pairs.end() && at->first == source ? at->second : 0;
}
