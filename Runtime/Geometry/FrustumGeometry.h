#pragma once
// Frustum, light and shadow geometry. Eight frustum corners are ordered by
// clip-space signs (x, y, z): 0 (-,-,-), 1 (+,-,-), 2 (+,+,-), 3 (-,+,-),
// then the far face 4-7 in the same order.
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/MinMaxAABB.h"
#include "Runtime/Geometry/Plane.h"

#include <cstdint>
#include <vector>

// The clip cube's corners through clip-to-world; (0, 0, 0) where w vanishes.
void GetFrustumPoints(const Matrix4x4f& clipToWorld, Vector3f out[8]);
// Parameters 0 and 1 give the near and far faces.
void GetFrustumSlicePoints(const Vector3f corners[8], float tNear, float tFar, Vector3f out[8]);
// Apex, then the square section at `distance` along the matrix's z axis.
void CalculatePyramidPoints(float distance, float divisor, const Matrix4x4f& m, Vector3f out[5]);

// Keeps the front side. Intersection points also go to the cap list, whose
// count is raised, not reset. Writing stops at each list's capacity.
bool ClipPolygonAgainstPlane(int vertexCount, const Vector3f* points, const Plane& plane, std::uint8_t& outCount,
                             Vector3f* outPoints, int outCapacity, std::uint8_t& capCount, Vector3f* capPoints,
                             int capCapacity);
// Grows bounds by the clipped polygons projected through the matrix; x and y
// end clamped to [-1, 1].
void CalculateProjectedBounds(const Vector3f* points, const std::uint8_t* vertexCounts, std::uint8_t polygonCount,
                              const Plane& clipPlane, const Matrix4x4f& projection, MinMaxAABB& bounds);
// The same bounds (up to the sign of a zero) for a closed volume given by its
// distinct corners, when no corner lies behind the clip plane: no face is
// cut, so the faces' points are the corners. False, with bounds untouched,
// when one does: then clip its faces.
bool CalculateProjectedCornerBounds(const Vector3f* corners, int count, const Plane& clipPlane,
                                    const Matrix4x4f& projection, MinMaxAABB& bounds);
// Appends the part of the frustum inside the box, each point followed by its
// exit from the box along -direction when it has one.
void CalculateFocusedFrustumHull(const Vector3f corners[8], const Vector3f& direction, const MinMaxAABB& box,
                                 std::vector<Vector3f>& out);

void CalculateBoundingSphereFromFrustumPoints(const Vector3f corners[8], Vector3f& center, float& radius);
// Non-finite for coplanar points.
void CalculateSphereFrom4Points(const Vector3f points[4], Vector3f& center, float& radius);
