#pragma once
// The ray casts the 3D physics module registers (GetRaycastInterface): one
// ray, and a batch of segments tested against the shapes around them. Both
// may run on job threads.
#include <cstdint>

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Geometry/Ray.h"
#include "Runtime/Interfaces/SegmentBounds.h"

struct RaycastResult
{
    Vector3f point{0.0f, 0.0f, 0.0f};
    Vector3f normal{0.0f, 0.0f, 0.0f};
    std::int32_t colliderInstanceID = 0;
    // The collider's rigidbody, or the collider itself when it has none.
    std::int32_t rigidbodyOrColliderInstanceID = 0;
};

struct BatchRaycastHit
{
    std::int32_t segmentIndex = 0;
    RaycastResult hit;
};

class IRaycast
{
public:
    virtual ~IRaycast() = default;
    // The nearest hit on the mask's layers into `hits`, one per segment that
    // meets a solid collider; answers their number.
    virtual int BatchIntersect(const DynamicArray<RaycastSegment>& segments, DynamicArray<BatchRaycastHit>& hits,
                               std::uint32_t layerMask, bool staticOnly) = 0;
    // The nearest collider on one of the mask's layers along the ray (unit
    // direction) within the distance.
    virtual bool Raycast(const Ray& ray, float distance, std::uint32_t layerMask, RaycastResult& result) = 0;
};
