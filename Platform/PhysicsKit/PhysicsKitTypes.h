#pragma once
// The kit's plain value types, its SDK parameters, flags and force modes.
#include <cstdint>

namespace PhysicsKit
{
struct Vec3
{
    float x = 0, y = 0, z = 0;
};

struct Quat
{
    float x = 0, y = 0, z = 0, w = 1;
};

struct Pose
{
    Vec3 position;
    Quat rotation;
};

// SDK parameters the engine sets; every index below kParameterCount is
// stored and read back, those listed here also change the simulation.
enum Parameter
{
    kMinSeparationForPenalty = 1, // stored negated by callers of the old form
    kDefaultSleepLinearVelocitySquared = 2,
    kDefaultSleepAngularVelocitySquared = 3,
    kBounceThreshold = 4, // negative: contacts slower than -value do not bounce
    kMaxAngularVelocity = 7,
    kContinuousCollisionDetection = 8,
    kSkinWidth = 73,
    kParameterCount = 128
};

// Body flags of the actor; the freeze bits are the engine's constraint bits.
enum BodyFlag : uint32_t
{
    kBodyDisableGravity = 1,
    kBodyFrozenPositionX = 2,
    kBodyFrozenPositionY = 4,
    kBodyFrozenPositionZ = 8,
    kBodyFrozenRotationX = 16,
    kBodyFrozenRotationY = 32,
    kBodyFrozenRotationZ = 64,
    kBodyKinematic = 128,
    kBodyFrozenMask = 126
};

enum ForceMode
{
    kForce = 0,
    kImpulse = 1,
    kVelocityChange = 2,
    kSmoothImpulse = 3,
    kSmoothVelocityChange = 4,
    kAcceleration = 5
};

// Pair flags of two actor groups (the contact reports they ask for).
enum PairFlag : uint32_t
{
    kNotifyOnStartTouch = 2,
    kNotifyOnEndTouch = 4,
    kNotifyOnTouch = 8
};

constexpr int kShapeGroupCount = 32;
constexpr float kDefaultSleepLinearVelocity = 0.15f;
constexpr float kDefaultSleepAngularVelocity = 0.14f;
} // namespace PhysicsKit
