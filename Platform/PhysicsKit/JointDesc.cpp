/*
 * Checks joint descriptions before a joint is built from them. Each kind runs the common JointDesc
 * test first and then its own ranges, and the first failed rule ends the check. Nothing is
 * corrected or clamped here.
 */
#include "Platform/PhysicsKit/JointDesc.h"

#include <cmath>

#include "Platform/PhysicsKit/Actor.h"

namespace PhysicsKit
{
namespace
{
bool FiniteVector(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
float DotOf(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Tests the squared length, which saves a root: length 1.0004 passes with about 1.0008, length
// 1.001 fails with about 1.002.
bool IsUnit(const Vec3& v) { return std::fabs(DotOf(v, v) - 1.0f) < 1e-3f; }
bool SoftLimitValid(const JointLimitSoftDesc& l)
{
    // Comparisons with NaN are false, so this form refuses NaN as well as negative values.
    return l.value >= 0.0f && l.restitution >= 0.0f && l.restitution <= 1.0f && l.spring >= 0.0f && l.damping >= 0.0f;
}
bool DriveValid(const JointDriveDesc& d) { return d.spring >= 0.0f && d.damping >= 0.0f && d.forceLimit >= 0.0f; }
bool FiniteQuat(const Quat& q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }
bool MotionValid(int motion) { return motion >= kMotionLocked && motion <= kMotionFree; }
} // namespace

bool JointDesc::IsValid() const
{
    // Also refuses two null actors, which would join the world to itself.
    if (actors[0] == actors[1])
        return false;
    const bool moving = (actors[0] && actors[0]->IsDynamic()) || (actors[1] && actors[1]->IsDynamic());
    // Negated so that a NaN break limit is refused too.
    if (!moving || !(maxForce > 0.0f) || !(maxTorque > 0.0f))
        return false;
    // Joint frames take their third axis from the cross product of axis and normal, which gives a
    // proper rotation only if the two are unit length and perpendicular.
    for (int i = 0; i < 2; ++i)
        if (!FiniteVector(localAnchor[i]) || !IsUnit(localAxis[i]) || !IsUnit(localNormal[i]) ||
            std::fabs(DotOf(localAxis[i], localNormal[i])) > 1e-3f)
            return false;
    return true;
}

bool D6JointDesc::IsValid() const
{
    if (!JointDesc::IsValid())
        return false;
    for (int motion : {xMotion, yMotion, zMotion, swing1Motion, swing2Motion, twistMotion})
        if (!MotionValid(motion))
            return false;
    for (const JointLimitSoftDesc* limit : {&linearLimit, &swing1Limit, &swing2Limit})
        if (!SoftLimitValid(*limit))
            return false;
    if (twistLimit.low.value > twistLimit.high.value)
        return false;
    for (const JointDriveDesc* drive : {&xDrive, &yDrive, &zDrive, &swingDrive, &twistDrive, &slerpDrive})
        if (!DriveValid(*drive))
            return false;
    return FiniteVector(drivePosition) && FiniteQuat(driveOrientation) && FiniteVector(driveLinearVelocity) &&
           FiniteVector(driveAngularVelocity) && projectionDistance >= 0.0f && projectionAngle >= 0.0f;
}

bool RevoluteJointDesc::IsValid() const
{
    return JointDesc::IsValid() && limit.low.value <= limit.high.value && std::isfinite(motor.velTarget) &&
           motor.maxForce >= 0.0f && spring.spring >= 0.0f && spring.damper >= 0.0f &&
           std::isfinite(spring.targetValue) && projectionDistance >= 0.0f;
}

bool DistanceJointDesc::IsValid() const
{
    if (!JointDesc::IsValid() || minDistance < 0.0f || maxDistance < 0.0f || spring.spring < 0.0f || spring.damper < 0.0f)
        return false;
    const uint32_t both = kDistanceMaxEnabled | kDistanceMinEnabled;
    // The order matters only if both limits are on: minimum 5 with maximum 0 is valid while just
    // the minimum is enabled.
    return (flags & both) != both || minDistance <= maxDistance;
}
} // namespace PhysicsKit
