#pragma once
// Descriptions of the kit's three joint kinds. Each actor has a local frame
// (anchor, axis, normal) in the actor's own frame; a null actor is the world
// and its frame is given in world space. The joint frame's x axis is the
// axis, its y axis the normal.
#include <cfloat>
#include <cstdint>

#include "Platform/PhysicsKit/PhysicsKitTypes.h"

namespace PhysicsKit
{
class Actor;

enum JointType
{
    kJointD6 = 0,
    kJointRevolute = 1,
    kJointDistance = 2
};

enum JointState
{
    kJointUnbound = 0,
    kJointSimulating = 1,
    kJointBroken = 2
};

enum JointFlag : uint32_t
{
    kJointCollisionEnabled = 1
};

// Motion codes of the six-degrees-of-freedom joint.
enum D6Motion
{
    kMotionLocked = 0,
    kMotionLimited = 1,
    kMotionFree = 2
};

enum D6DriveType : uint32_t
{
    kDrivePosition = 1,
    kDriveVelocity = 2
};

enum D6Flag : uint32_t
{
    kD6SlerpDrive = 1
};

enum RevoluteFlag : uint32_t
{
    kRevoluteLimitEnabled = 1,
    kRevoluteMotorEnabled = 2,
    kRevoluteSpringEnabled = 4
};

enum DistanceFlag : uint32_t
{
    kDistanceMaxEnabled = 1,
    kDistanceMinEnabled = 2,
    kDistanceSpringEnabled = 4
};

struct JointDesc
{
    Actor* actors[2] = {nullptr, nullptr};
    Vec3 localAnchor[2];
    Vec3 localAxis[2] = {{0, 0, 1}, {0, 0, 1}};
    Vec3 localNormal[2] = {{1, 0, 0}, {1, 0, 0}};
    float maxForce = FLT_MAX; // break limits
    float maxTorque = FLT_MAX;
    void* userData = nullptr;
    uint32_t jointFlags = 0;

    // Two different actors, at least one of them moving; unit, orthogonal
    // axes and normals; finite anchors; break limits above zero.
    bool IsValid() const;
};

struct JointLimitDesc
{
    float value = 0.0f;
    float restitution = 0.0f;
    float hardness = 1.0f;
};

struct JointLimitPairDesc
{
    JointLimitDesc low, high;
};

struct SpringDesc
{
    float spring = 0.0f;
    float damper = 0.0f;
    float targetValue = 0.0f;
};

struct MotorDesc
{
    float velTarget = 0.0f;
    float maxForce = 0.0f;
    bool freeSpin = false;
};

struct JointLimitSoftDesc
{
    float value = 0.0f;
    float restitution = 0.0f;
    float spring = 0.0f;
    float damping = 0.0f;
};

struct JointLimitSoftPairDesc
{
    JointLimitSoftDesc low, high;
};

struct JointDriveDesc
{
    uint32_t driveType = 0; // D6DriveType bits
    float spring = 0.0f;
    float damping = 0.0f;
    float forceLimit = FLT_MAX;
};

struct D6JointDesc : JointDesc
{
    int xMotion = kMotionFree, yMotion = kMotionFree, zMotion = kMotionFree;
    int swing1Motion = kMotionFree, swing2Motion = kMotionFree, twistMotion = kMotionFree;
    JointLimitSoftDesc linearLimit, swing1Limit, swing2Limit;
    JointLimitSoftPairDesc twistLimit;
    JointDriveDesc xDrive, yDrive, zDrive, swingDrive, twistDrive, slerpDrive;
    Vec3 drivePosition;
    Quat driveOrientation;
    Vec3 driveLinearVelocity;
    Vec3 driveAngularVelocity;
    int projectionMode = 0;
    float projectionDistance = 0.1f;
    float projectionAngle = 0.0872f;
    uint32_t flags = 0; // D6Flag bits

    // The common test, motion codes 0..2, limits and drives not negative,
    // twist low not above high, finite drive targets.
    bool IsValid() const;
};

struct RevoluteJointDesc : JointDesc
{
    JointLimitPairDesc limit;
    MotorDesc motor;
    SpringDesc spring;
    float projectionDistance = 1.0f;
    float projectionAngle = 0.0872f;
    int projectionMode = 0;
    uint32_t flags = 0; // RevoluteFlag bits

    // The common test, low limit not above high, motor force and spring not
    // negative, finite targets.
    bool IsValid() const;
};

struct DistanceJointDesc : JointDesc
{
    float minDistance = 0.0f;
    float maxDistance = 0.0f;
    SpringDesc spring;
    uint32_t flags = 0; // DistanceFlag bits

    // The common test, distances not negative and min not above max when
    // both are enabled, spring not negative.
    bool IsValid() const;
};
} // namespace PhysicsKit
