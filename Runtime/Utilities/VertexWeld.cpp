/*
 * Merges equal positions in place through a chained hash table, then rewrites the indices through
 * remap. Input is checked and memory is taken before positions or indices change, so a failure
 * leaves both as they were. False also means that nothing merged.
 */
#include "Runtime/Utilities/VertexWeld.h"

#include <bit>

namespace
{
constexpr std::size_t kMaxVertices = 65536;

std::uint32_t HashPosition(const Vector3f& p)
{
    std::uint32_t x = std::bit_cast<std::uint32_t>(p.x);
    std::uint32_t y = std::bit_cast<std::uint32_t>(p.y);
    std::uint32_t z = std::bit_cast<std::uint32_t>(p.z);
    // 0 and -0 compare equal but differ in the sign bit. The factors 1, 11 and 17 are odd, so a
    // flipped sign changes only the top bit of the sum, which the mask drops: equal positions hash
    // alike.
    std::uint32_t h = (x + 11u * y - 17u * z) & 0x7FFFFFFFu;
    return h ^ (h >> 12) ^ (h >> 22);
}

bool IndicesAddress(const DynamicArray<std::uint16_t>& indices, std::size_t vertexCount)
{
    for (std::uint16_t index : indices)
        if (index >= vertexCount)
            return false;
    return true;
}
} // namespace

bool WeldVertices(DynamicArray<Vector3f>& positions, DynamicArray<std::uint16_t>& indices,
                  DynamicArray<std::uint16_t>& remap)
{
    const std::size_t count = positions.size();
    if (count > kMaxVertices || !IndicesAddress(indices, count))
        return false;
    if (!remap.resize(count))
        return false;

    // A power of two lets a mask pick the bucket: 6 vertices give 8 buckets, mask 7 and a table of
    // 14 entries.
    const std::size_t buckets = std::bit_ceil(count == 0 ? std::size_t(1) : count);
    // One allocation: the bucket heads, then one chain link per kept vertex.
    DynamicArray<std::int32_t> table(kMemTempAlloc);
    if (!table.resize(buckets + count, -1))
        return false;
    std::int32_t* heads = table.data();
    std::int32_t* next = table.data() + buckets;

    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        const Vector3f p = positions[i];
        const std::size_t bucket = HashPosition(p) & (buckets - 1);
        std::int32_t match = heads[bucket];
        while (match != -1)
        {
            const Vector3f& q = positions[std::size_t(match)];
            if (q.x == p.x && q.y == p.y && q.z == p.z)
                break;
            match = next[match];
        }
        if (match != -1)
        {
            remap[i] = std::uint16_t(match);
            continue;
        }
        // kept never exceeds i, so this overwrites no position still to be read. Chains hold new
        // vertex numbers, which index this compacted part.
        positions[kept] = p;
        remap[i] = std::uint16_t(kept);
        next[kept] = heads[bucket];
        heads[bucket] = std::int32_t(kept);
        ++kept;
    }

    // Each vertex stayed in its place, so remap is the identity and the indices already fit.
    if (kept == count)
        return false;
    positions.resize(kept);
    for (std::uint16_t& index : indices)
        index = remap[index];
    return true;
}
