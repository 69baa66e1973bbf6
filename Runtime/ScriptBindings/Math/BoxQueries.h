#pragma once
// The box queries the script Bounds calls: containment with both ends
// inside, squared distance to the box, and the slab test of a ray.
#include "Runtime/Core/Math/AABB.h"

struct Ray3f
{
    Vector3f origin, direction;  // direction need not be unit length
};

// False as soon as a coordinate lies outside; NaN coordinates fail neither test.
bool IsInside(const AABB& box, const Vector3f& point);
// 0 inside or on the surface.
float CalculateSqrDistance(const Vector3f& point, const AABB& box);
// On success writes the entry parameter (negative when the origin is inside)
// and the exit parameter; on failure writes nothing.
bool IntersectRayAABB(const Ray3f& ray, const AABB& box, float* tNear, float* tFar = nullptr);
