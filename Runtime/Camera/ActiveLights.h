#pragma once
// The lights one camera's cull found, in a fixed group order: [main
// directional][other directional][on-screen spot][on-screen point]
// [off-screen spot][off-screen point]. The counts give each group's length
// (the main light counts in numDirectional); consumers address groups by
// them. Filled by the light module through the camera's light culler.
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Rect.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class Light;

struct ActiveLight
{
    // What a light block reads of a record comes first, with no padding, so
    // a kept block can check a record as one 16-byte word and a flag.
    Light* light = nullptr;
    std::int32_t renderMode = 0;
    std::int32_t lightType = 0;
    bool offScreen = false;
    bool hasCookie = false;
    bool inShadowRange = false;
    bool visible = false; // false: screenRect is all zero
    std::int32_t lightmappingMode = 0;
    std::uint32_t cullingMask = 0;
    std::int32_t shadowType = 0; // the light's own (0 none, 1 hard, 2 soft)
    // Index of its entry in the cull's shadow-light list, -1 when it draws
    // unshadowed this frame; filled by the camera's cull after light culling.
    std::int32_t shadowEntry = -1;
    bool intersectsNear = false;
    bool intersectsFar = false;
    AABB bounds;
    Rectf screenRect{0, 0, 0, 0}; // normalised viewport units
    float fade = 1.0f;
};
// The leading word: light, render mode and type; the off-screen flag follows.
constexpr std::size_t kActiveLightBlockWordBytes = 16;
static_assert(offsetof(ActiveLight, lightType) + 4 == kActiveLightBlockWordBytes &&
              offsetof(ActiveLight, offScreen) == kActiveLightBlockWordBytes);

struct ActiveLights
{
    std::vector<ActiveLight> lights;
    bool hasMainLight = false;
    std::int32_t numDirectional = 0;
    std::int32_t numSpotOnScreen = 0;
    std::int32_t numPointOnScreen = 0;
    std::int32_t numSpotOffScreen = 0;
    std::int32_t numPointOffScreen = 0;

    void Clear() { *this = ActiveLights(); }
};
