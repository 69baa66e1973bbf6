#pragma once
// The kit's value types to Bullet's and back.
#include <LinearMath/btTransform.h>

#include "Platform/PhysicsKit/PhysicsKitTypes.h"

namespace PhysicsKit
{
inline btVector3 ToBullet(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion ToBullet(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline btTransform ToBullet(const Pose& p) { return btTransform(ToBullet(p.rotation), ToBullet(p.position)); }
inline Vec3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat FromBullet(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline Pose FromBullet(const btTransform& t) { return {FromBullet(t.getOrigin()), FromBullet(t.getRotation())}; }

// Identities made as values: Bullet's own getIdentity() keeps a lazily made
// static per type.
inline btQuaternion IdentityRotation() { return btQuaternion(0, 0, 0, 1); }
inline btTransform IdentityTransform()
{
    btTransform identity;
    identity.setIdentity();
    return identity;
}
} // namespace PhysicsKit
