#pragma once
// One wind zone as a particle system's update sees it: copied on the main
// thread before the jobs start, so a job never touches the scene.
#include "Runtime/Core/Math/Vector3.h"

#include <cstdint>

struct ParticleWindZone
{
    Vector3f worldPosition;
    Vector3f forward; // the zone's z axis, scale included, not normalized
    std::int32_t mode;  // 0 directional, 1 spherical; others do nothing
    float radius;
    float strength; // main strength with the pulse of the update's time
};
