#pragma once
// Remembers results of the particle system's world-collision queries, keyed
// by the grid cell a particle is in and the main axis direction it travels,
// so that particles close together moving the same way share one query.
// Cells are four times taller than they are broad.
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Particles/SparseHashAllocator.h"

#include <cstdint>
#include <optional>
#include <sparsehash/dense_hash_map>

class ParticleCollisionCache
{
public:
    // What the collision module stores; opaque to the cache.
    struct Entry
    {
        float result[4];
        int first;
        int second;
    };

    ParticleCollisionCache();

    // Stores or overwrites the entry of the position's cell and direction.
    // False, storing nothing, when the cell cannot be computed (NaN).
    bool Insert(const Vector3f& position, const Vector3f& direction, const float result[4], int first, int second,
                float cellSize);
    // Copies the entry out; leaves the outputs alone on a miss.
    bool Find(const Vector3f& position, const Vector3f& direction, float result[4], int& first, int& second,
              float cellSize) const;
    size_t GetEntryCount() const;

    // 0/1 +x/-x, 2/3 +y/-y, 4/5 +z/-z; ties go to x, then y.
    static int AxisCode(const Vector3f& direction);
    // False for a cell that cannot be computed (a NaN coordinate).
    static bool ComputeKey(const Vector3f& position, const Vector3f& direction, float cellSize, uint64_t& key);

private:
    using Map = google::dense_hash_map<uint64_t, Entry, std::hash<uint64_t>, std::equal_to<uint64_t>,
                                       SparseHashAllocator<std::pair<const uint64_t, Entry>, kMemSTL>>;

    const Entry* Lookup(uint64_t key) const;

    Map m_Map;
    // The map reserves two keys for itself; real cells whose key equals one
    // of them (the origin cell moving +x, for one) are kept here instead.
    uint64_t m_EmptyKey;
    uint64_t m_DeletedKey;
    std::optional<Entry> m_EmptyKeyEntry;
    std::optional<Entry> m_DeletedKeyEntry;
};
