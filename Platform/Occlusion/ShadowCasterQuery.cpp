/*
 * Tests one object at a time whether its box, slid along the shadow direction, touches a box the
 * camera sees. The create function puts a small record of pointers into the caller's memory. The
 * two queries walk their candidates and hand each box to CastsOntoReceivers, which tries the
 * visible statics and then the visible dynamics. The record copies only the direction, so the
 * tome, visibility, bounds and lists must outlive it and be filled before a query runs.
 */
#include "Platform/Occlusion/ShadowCasterQuery.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

namespace Occlusion
{
class ShadowCasterQuery
{
public:
    const Tome* tome = nullptr;
    const Visibility* camera = nullptr;
    float away[3] = {0, 0, 0}; // the way shadows fall
    const float* dynamicBounds = nullptr;
    int dynamicCount = 0;
    const IndexList* visibleDynamic = nullptr;
};
static_assert(sizeof(ShadowCasterQuery) <= kShadowCasterQueryMemorySize);

namespace
{
// Whether the box [cMin, cMax] moved by t x away for some t >= 0 overlaps
// [rMin, rMax]: per axis the t at which the two overlap, intersected.
bool SweptBoxMeets(const float* cMin, const float* cMax, const float* away, const float* rMin, const float* rMax)
{
    // t starts at 0 because a shadow falls only forwards, and has no upper limit because the light
    // has no range.
    float first = 0.0f, last = std::numeric_limits<float>::infinity();
    for (int k = 0; k < 3; ++k)
    {
        // Without movement on this axis the division below would be by zero. The boxes overlap
        // here at every t or at none, so the axis either rejects or sets no limit.
        if (away[k] == 0.0f)
        {
            if (cMax[k] < rMin[k] || cMin[k] > rMax[k])
                return false;
            continue;
        }
        // A caster at y 9 to 11 over a receiver at -1 to 1 with away -1 gives enter 12 and leave
        // 8. The negative direction reverses them, and the swap restores 8 to 12.
        float enter = (rMin[k] - cMax[k]) / away[k], leave = (rMax[k] - cMin[k]) / away[k];
        if (enter > leave)
            std::swap(enter, leave);
        first = std::max(first, enter);
        last = std::min(last, leave);
        if (first > last)
            return false;
    }
    return true;
}

// Stops at the first receiver met. An object the camera sees meets its own box at t = 0, so it
// counts as a caster too.
bool CastsOntoReceivers(const ShadowCasterQuery& casters, const float* min, const float* max)
{
    const IndexList* statics = casters.camera->GetObjectList();
    for (int i = 0; statics != nullptr && i < statics->GetCount(); ++i)
    {
        const int object = statics->GetArray()[i];
        if (object < 0 || object >= casters.tome->GetStaticObjectCount())
            continue;
        const TomeBox& box = casters.tome->GetObject(object).box;
        if (SweptBoxMeets(min, max, casters.away, box.min, box.max))
            return true;
    }
    const IndexList* dynamics = casters.visibleDynamic;
    for (int i = 0; dynamics != nullptr && i < dynamics->GetCount(); ++i)
    {
        const int node = dynamics->GetArray()[i];
        // These numbers index the bounds given at creation, not those passed to
        // QueryDynamicShadowCasters.
        if (node < 0 || node >= casters.dynamicCount)
            continue;
        const float* box = casters.dynamicBounds + 6 * std::size_t(node);
        if (SweptBoxMeets(min, max, casters.away, box, box + 3))
            return true;
    }
    return false;
}
} // namespace

ShadowCasterQuery* CreateShadowCasterQuery(void* memory, std::size_t size, const Tome& tome,
                                           const Visibility& cameraVisibility, const float lightDirection[3],
                                           const float* dynamicBounds, int dynamicCount,
                                           const IndexList* visibleDynamic, std::uint32_t)
{
    if (memory == nullptr || size < sizeof(ShadowCasterQuery) ||
        reinterpret_cast<std::uintptr_t>(memory) % alignof(ShadowCasterQuery) != 0)
        return nullptr;
    auto* casters = new (memory) ShadowCasterQuery();
    casters->tome = &tome;
    casters->camera = &cameraVisibility;
    // A component that is not finite becomes 0, which SweptBoxMeets treats as no movement on that
    // axis. The direction need not be of unit length, since its length only rescales t.
    for (int k = 0; k < 3; ++k)
        casters->away[k] = std::isfinite(lightDirection[k]) ? -lightDirection[k] : 0.0f;
    casters->dynamicBounds = dynamicBounds;
    // With null bounds the count is 0, so each listed dynamic number is skipped before the pointer
    // is used.
    casters->dynamicCount = dynamicBounds != nullptr ? std::max(dynamicCount, 0) : 0;
    casters->visibleDynamic = visibleDynamic;
    return casters;
}

void DestroyShadowCasterQuery(ShadowCasterQuery* casters)
{
    // Ends the object only; the memory stays with the caller.
    if (casters != nullptr)
        casters->~ShadowCasterQuery();
}

int QueryStaticShadowCasters(Query&, const ShadowCasterQuery& casters, IndexList& out, int part, int partCount)
{
    out.SetCount(0);
    if (partCount < 1 || part < 0 || part >= partCount)
        return kQueryFailed;
    const int objects = casters.tome->GetStaticObjectCount();
    // The product is taken in 64 bits so that it cannot overflow. Ten objects in three parts give
    // 0 to 3, 3 to 6 and 6 to 10: each part ends where the next begins, so none is missed or
    // listed twice.
    const int first = int(std::int64_t(objects) * part / partCount);
    const int end = int(std::int64_t(objects) * (part + 1) / partCount);
    for (int i = first; i < end; ++i)
    {
        const TomeBox& box = casters.tome->GetObject(i).box;
        if (CastsOntoReceivers(casters, box.min, box.max) && !out.Push(i))
            return kQueryFailed;
    }
    return kQueryOK;
}

int QueryDynamicShadowCasters(Query&, const ShadowCasterQuery& casters, IndexList& out, const float* bounds, int count)
{
    out.SetCount(0);
    // Null bounds or a count below 1 give an empty list and kQueryOK.
    for (int i = 0; bounds != nullptr && i < count; ++i)
    {
        const float* box = bounds + 6 * std::size_t(i);
        if (CastsOntoReceivers(casters, box, box + 3) && !out.Push(i))
            return kQueryFailed;
    }
    return kQueryOK;
}
} // namespace Occlusion
