#pragma once
// The questions a scene answers: ray casts (any, closest, all), a capsule
// sweep and sphere and capsule overlaps, and the shapes a box touches. Each
// takes the shapes of one kind (static, dynamic or both) whose group bit is
// set in the groups mask. Rays skip shapes flagged kShapeDisableRaycasting;
// sweeps and overlaps skip trigger shapes.
#include <cstdint>

#include "Platform/PhysicsKit/PhysicsKitTypes.h"

namespace PhysicsKit
{
class Shape;

enum ShapesType
{
    kStaticShapes = 1,
    kDynamicShapes = 2,
    kAllShapes = 3
};

struct Ray
{
    Vec3 origin;
    Vec3 direction; // unit length
};

struct RaycastHit
{
    Shape* shape = nullptr;
    Vec3 point;
    Vec3 normal;
    float distance = 0.0f;
    uint32_t faceID = 0; // the triangle of a mesh, else 0
    float u = 0.0f, v = 0.0f; // barycentric coordinates in that triangle
};

struct SweepHit
{
    Shape* shape = nullptr;
    Vec3 point;
    Vec3 normal;
    float fraction = 0.0f; // of the motion
    uint32_t faceID = 0;
};

class UserRaycastReport
{
public:
    virtual ~UserRaycastReport() = default;
    // False stops the query.
    virtual bool OnHit(const RaycastHit& hit) = 0;
};
} // namespace PhysicsKit
