#pragma once
// Box, plane, ray and triangle tests shared by culling, cameras, lights,
// physics and scripts. Each comparison is deliberate: strict tests reject
// touching shapes, inclusive ones accept them, and outputs are written only
// on success.
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Geometry/Plane.h"
#include "Runtime/Geometry/Ray.h"

// Squared distance from the point to the box; 0 inside or on the surface.
float CalculateSqrDistance(const Vector3f& point, const AABB& box);

// Overlap on all three axes; touching boxes do not intersect, NaN gives false.
bool IntersectAABBAABB(const AABB& a, const AABB& b);
// The same, but touching boxes intersect.
bool IntersectAABBAABBInclusive(const AABB& a, const AABB& b);
// sphere = center x, y, z and radius; a sphere that only touches misses.
bool IntersectAABBSphere(const AABB& box, const float sphere[4]);

// False as soon as the whole box is behind one of the planes; true for
// count < 1.
bool IntersectAABBPlaneBounds(const AABB& box, const Plane* planes, int count);
bool IntersectAABBFrustumFull(const AABB& box, const Plane planes[6]);
// Plane k is tested only when bit k of the mask (bits 0-30) is set.
bool IntersectAABBPlaneBoundsMasked(const AABB& box, const Plane* planes, unsigned mask);
// How far the point is behind the nearest plane it is behind; 0 when none.
float DistanceBehindPlanes(const Vector3f& point, const Plane* planes, int count);

// Writes t whenever the ray is not parallel to the plane; true for t > 0.
bool IntersectRayPlane(const Ray& ray, const Plane& plane, float& t);
// True, writing the point, when the segment meets the plane (ends included).
bool IntersectSegmentPlane(const Vector3f& p0, const Vector3f& p1, const Plane& plane, Vector3f& point);
// Slab test; t near is negative when the origin is inside the box.
bool IntersectRayAABB(const Ray& ray, const AABB& box, float& tNear, float& tFar);
bool IntersectRayAABB(const Ray& ray, const AABB& box, float& tNear);
// Both faces; edges and vertices are hits.
bool IntersectRayTriangle(const Ray& ray, const Vector3f& a, const Vector3f& b, const Vector3f& c, float& t);
bool IntersectRayTriangle(const Ray& ray, const Vector3f& a, const Vector3f& b, const Vector3f& c);

float TriangleArea3D(const Vector3f& a, const Vector3f& b, const Vector3f& c);
