#pragma once
// Vectors and rotations between the engine's math types and the physics
// kit's plain records.
#include "Platform/PhysicsKit/PhysicsKitTypes.h"
#include "Runtime/Physics/IPhysics.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"

inline PhysicsKit::Vec3 ToKit(const Vector3f& v) { return {v.x, v.y, v.z}; }
inline PhysicsKit::Quat ToKit(const Quaternionf& q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3f FromKit(const PhysicsKit::Vec3& v) { return Vector3f(v.x, v.y, v.z); }
inline Quaternionf FromKit(const PhysicsKit::Quat& q) { return Quaternionf(q.x, q.y, q.z, q.w); }

namespace PhysicsKit
{
class HeightField;
}
// The module's height-field handle is the kit's height field.
inline PhysicsKit::HeightField* ToKit(NxHeightField* field) { return reinterpret_cast<PhysicsKit::HeightField*>(field); }
inline NxHeightField* FromKit(PhysicsKit::HeightField* field) { return reinterpret_cast<NxHeightField*>(field); }
