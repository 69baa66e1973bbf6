#pragma once
// Light culling's results for the last few cameras. Each is kept with the
// camera it was worked out for, byte for byte, and the light change count of
// that moment: while both repeat, culling again would give the same records.
#include "Runtime/Camera/ActiveLights.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Geometry/Plane.h"

#include <cstdint>

// Everything a cull reads besides the lights; compared as bytes, so it has
// no padding and unused planes stay zero.
struct LightCullKey
{
    static constexpr int kMaxPlanes = 10;
    Plane planes[kMaxPlanes];
    Matrix4x4f worldToClip;
    Vector3f position;
    Vector3f viewDirection;
    float nearClip;
    float farClip;
    std::uint32_t cullingMask;
    float shadowDistance;
    std::int32_t planeCount;
    std::uint32_t useShadowSphere;
    Vector3f shadowSphereCenter;
    float shadowSphereRadius;
    std::uint64_t lightChanges;
};

class LightCullResultCache
{
public:
    // The result kept for the key, or null.
    const ActiveLights* Find(const LightCullKey& key);
    // Keeps the result in place of the least recently used one.
    void Store(const LightCullKey& key, const ActiveLights& result);

private:
    struct Entry
    {
        LightCullKey key{};
        ActiveLights result;
        std::uint64_t lastUse = 0; // 0: holds nothing
    };
    static constexpr int kEntries = 4;
    Entry m_Entries[kEntries];
    std::uint64_t m_Uses = 0;
};
