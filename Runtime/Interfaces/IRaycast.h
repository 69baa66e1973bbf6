#pragma once
// The ray cast the 3D physics module registers (GetRaycastInterface).
#include "Runtime/Geometry/Ray.h"

#include <cstdint>

class IRaycast
{
public:
    virtual ~IRaycast() = default;
    // True when a collider on one of the mask's layers lies on the ray (unit
    // direction) within the distance.
    virtual bool Raycast(const Ray& ray, float distance, std::uint32_t layerMask) = 0;
};
