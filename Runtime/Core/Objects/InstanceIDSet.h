#pragma once
// A set of instance IDs for walks over many objects: a dense hash set with
// the instance-ID table's hash, so a look-up is one probe into a flat array
// instead of a tree descent. Every int can be held: the one value the hash
// set reserves as its empty key is kept beside it.
#include "Runtime/Core/Objects/InstanceIDTable.h"

#include <sparsehash/dense_hash_set>

#include <utility>

class InstanceIDSet
{
public:
    InstanceIDSet() { m_Set.set_empty_key(kInstanceIDEmptyKey); }

    // Room for count IDs without growing on the way.
    void Reserve(size_t count) { m_Set.resize(count); }
    // True when the ID was not held before.
    bool Insert(int instanceID)
    {
        if (instanceID == kInstanceIDEmptyKey)
            return !std::exchange(m_HoldsEmptyKey, true);
        return m_Set.insert(instanceID).second;
    }
    bool Contains(int instanceID) const
    {
        if (instanceID == kInstanceIDEmptyKey)
            return m_HoldsEmptyKey;
        return m_Set.find(instanceID) != m_Set.end();
    }

private:
    google::dense_hash_set<int, InstanceIDHash> m_Set;
    bool m_HoldsEmptyKey = false;
};
