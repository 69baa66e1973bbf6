#pragma once
// The continuous-collision skeletons of the primitive colliders, made by the
// kit from fixed tables: a box of its 8 corners, an octahedron inside a
// sphere, and a ten-point hull inside a capsule. Null without a kit.
#include "Runtime/Core/Math/Vector3.h"

namespace PhysicsKit
{
struct CCDSkeleton;
}

// `extents` are half extents.
PhysicsKit::CCDSkeleton* CreateBoxCCDSkeleton(const Vector3f& extents);
PhysicsKit::CCDSkeleton* CreateSphereCCDSkeleton(float radius);
// Rings of four points at y = -height and +height, tips at -(radius + height)
// and radius + height.
PhysicsKit::CCDSkeleton* CreateCapsuleCCDSkeleton(float radius, float height);
