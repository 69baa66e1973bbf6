#include "Runtime/Effects/LightImportanceOrder.h"

#include "Runtime/Effects/LightScratch.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <limits>

namespace
{
// A lane of a float4 read on its own.
using FloatLane = float __attribute__((may_alias));

// a where the mask is set, b elsewhere: a bitwise pick, no arithmetic.
float4 Select(int4 mask, float4 a, float4 b) { return mask ? a : b; }

// The group's importances: base x 1 / (1 + d^2 x attenuation), the base
// alone for directional lights, then the render mode's bias.
[[gnu::always_inline]] inline float4 GroupImportance(const ForwardLightConstants& constants, const LightGroup& group,
                                                    const float4 center[3], LightOffsets& offsets)
{
    offsets.x = group.x - center[0];
    offsets.y = group.y - center[1];
    offsets.z = group.z - center[2];
    offsets.squared = offsets.x * offsets.x + offsets.y * offsets.y + offsets.z * offsets.z;
    const float4 one = {1, 1, 1, 1};
    float4 importance = group.baseImportance * (one / (one + offsets.squared * group.attenuation));
    if (constants.anyDirectional)
        importance = Select(group.directional, group.baseImportance, importance);
    if (constants.anyBias)
        importance = Select(group.biased, importance + group.bias, importance);
    return importance;
}

// sorted[rank[i]] = {4 * group + i, keys[i]} for the four lanes.
void ScatterGroup(int group, float4 keys, int4 rank, SortedLight* sorted)
{
    static_assert(sizeof(SortedLight) == 8 && offsetof(SortedLight, importance) == 4);
    const int4 slots = int4{0, 1, 2, 3} + 4 * group;
    const float4 slotBits = std::bit_cast<float4>(slots);
    const float4 low = __builtin_shufflevector(slotBits, keys, 0, 4, 1, 5);
    const float4 high = __builtin_shufflevector(slotBits, keys, 2, 6, 3, 7);
    std::memcpy(&sorted[rank[0]], &low, sizeof(SortedLight));
    std::memcpy(&sorted[rank[1]], reinterpret_cast<const char*>(&low) + 8, sizeof(SortedLight));
    std::memcpy(&sorted[rank[2]], &high, sizeof(SortedLight));
    std::memcpy(&sorted[rank[3]], reinterpret_cast<const char*>(&high) + 8, sizeof(SortedLight));
}

template <int R> float4 Rotate(float4 v) { return __builtin_shufflevector(v, v, R, (R + 1) % 4, (R + 2) % 4, (R + 3) % 4); }

// For each light: how many lights go before it. A light of an earlier slot
// goes first unless it is less important, one of a later slot only when it
// is more important. Rotating a group lines every lane up with each of its
// four lanes in turn. Padding lanes hold -inf and come last.
template <int kGroups> void RankedOrder(const float4* keys, SortedLight* sorted)
{
    float4 rotated[kGroups][4];
#pragma GCC unroll 4
    for (int b = 0; b < kGroups; ++b)
    {
        const float4 o = keys[b];
        rotated[b][0] = o;
        rotated[b][1] = Rotate<1>(o);
        rotated[b][2] = Rotate<2>(o);
        rotated[b][3] = Rotate<3>(o);
    }
    // Lanes whose partner after rotating by r has the smaller slot.
    const int4 earlier[4] = {{0, 0, 0, 0}, {0, 0, 0, -1}, {0, 0, -1, -1}, {0, -1, -1, -1}};
#pragma GCC unroll 4
    for (int a = 0; a < kGroups; ++a)
    {
        const float4 k = keys[a];
        int4 before = {0, 0, 0, 0};
#pragma GCC unroll 4
        for (int b = 0; b < kGroups; ++b)
#pragma GCC unroll 4
            for (int r = 0; r < 4; ++r)
            {
                const float4 o = rotated[b][r];
                if (b < a)
                    before += k <= o;
                else if (b > a)
                    before += k < o;
            }
        // Inside the group each pair is decided once: of two lights exactly
        // one goes first, so lanes 2 and 3 against lanes 0 and 1, and the
        // rotation by three, are the other side of what is already known.
        const int4 next = (k < rotated[a][1]) | ((k == rotated[a][1]) & earlier[1]);
        const int4 across = k < rotated[a][2];
        before += next;
        before += __builtin_shufflevector(across, ~across, 0, 1, 4, 5);
        before += ~__builtin_shufflevector(next, next, 3, 0, 1, 2);
        const int4 rank = -before;
        // Padding ranks past the lights, so every lane is written: `sorted`
        // has room for whole groups.
        ScatterGroup(a, k, rank, sorted);
    }
}

// What std::sort gives for any keys, NaN among them.
void SortedOrder(const FloatLane* flat, int count, SortedLight* sorted)
{
    for (int i = 0; i < count; ++i)
        sorted[i] = {i, flat[i]};
    std::sort(sorted, sorted + count, [](const SortedLight& a, const SortedLight& b) { return a.importance > b.importance; });
}
// The keys of `groups` groups, padding lanes -inf; false when one is NaN.
template <int kGroups>
bool GroupKeys(const ForwardLightConstants& constants, const float4 centre[3], LightOffsets* offsets, float4* keys)
{
    const int groups = kGroups > 0 ? kGroups : int(constants.groups.size());
    int4 unordered = {0, 0, 0, 0};
#pragma GCC unroll 4
    for (int g = 0; g < groups; ++g)
    {
        keys[g] = GroupImportance(constants, constants.groups[std::size_t(g)], centre, offsets[g]);
        unordered |= keys[g] != keys[g];
    }
    if (constants.count % kLightGroupWidth != 0)
    {
        const float lowest = -std::numeric_limits<float>::infinity();
        keys[groups - 1] = Select(constants.groups[std::size_t(groups - 1)].valid, keys[groups - 1],
                                  float4{lowest, lowest, lowest, lowest});
    }
#if defined(__SSE__)
    return _mm_movemask_ps(std::bit_cast<float4>(unordered)) == 0;
#else
    return (unordered[0] | unordered[1] | unordered[2] | unordered[3]) == 0;
#endif
}

// Up to four groups: ranked, unless a key is NaN.
template <int kGroups>
void OrderGroups(const ForwardLightConstants& constants, const float4 centre[3], LightOffsets* offsets,
                 SortedLight* sorted)
{
    float4 keys[kGroups];
    if (GroupKeys<kGroups>(constants, centre, offsets, keys))
        return RankedOrder<kGroups>(keys, sorted);
    SortedOrder(reinterpret_cast<const FloatLane*>(keys), constants.count, sorted);
}

// More groups: std::sort.
void OrderManyGroups(const ForwardLightConstants& constants, const float4 centre[3], LightOffsets* offsets,
                     SortedLight* sorted)
{
    LightScratch<float4, 4> keys{constants.groups.size()};
    GroupKeys<0>(constants, centre, offsets, keys.data());
    SortedOrder(reinterpret_cast<const FloatLane*>(keys.data()), constants.count, sorted);
}
} // namespace

void OrderLightsByImportance(const ForwardLightConstants& constants, const Vector3f& center, LightOffsets* offsets,
                             SortedLight* sorted)
{
    const float4 centre[3] = {float4{center.x, center.x, center.x, center.x},
                              float4{center.y, center.y, center.y, center.y},
                              float4{center.z, center.z, center.z, center.z}};
    switch (constants.groups.size())
    {
    case 0: return;
    case 1: return OrderGroups<1>(constants, centre, offsets, sorted);
    case 2: return OrderGroups<2>(constants, centre, offsets, sorted);
    case 3: return OrderGroups<3>(constants, centre, offsets, sorted);
    case 4: return OrderGroups<4>(constants, centre, offsets, sorted);
    default: return OrderManyGroups(constants, centre, offsets, sorted);
    }
}
