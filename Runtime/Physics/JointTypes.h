/*
 * Plain value records that describe themselves field by field to whatever transfer object is
 * passed in. Because each Transfer is a template over the transfer type, one list of calls serves
 * reading, writing and other passes, so the directions cannot drift apart. The member initializers
 * are the values a new record starts with. No record checks ranges, so its user gets the numbers
 * as they were stored.
 */
#pragma once
// The serialized records of the 3D joints and the wheel: springs, motors,
// limits and drives.
#include <cstdint>

#include "Runtime/Core/Serialize/TransferFlags.h"

struct JointSpring
{
    float spring = 0.0f;
    float damper = 0.0f;
    float targetPosition = 0.0f;

    static const char* GetTypeString() { return "JointSpring"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        // The quoted string is the stored name, separate from the C++ member. Changing it calls
        // for a RegisterFieldRename entry, as PhysicMaterial has for bounciness, or older data no
        // longer matches.
        transfer.Transfer(spring, "spring", TransferMetaFlags(0x800));
        transfer.Transfer(damper, "damper", TransferMetaFlags(0x800));
        transfer.Transfer(targetPosition, "targetPosition", TransferMetaFlags(0x800));
    }
};

struct JointMotor
{
    float targetVelocity = 0.0f;
    float force = 0.0f;
    // Held and transferred as an int; turning it into a bool would change its stored size.
    int freeSpin = 0;

    static const char* GetTypeString() { return "JointMotor"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(targetVelocity, "targetVelocity", TransferMetaFlags(0x800));
        transfer.Transfer(force, "force");
        transfer.Transfer(freeSpin, "freeSpin", TransferMetaFlags(0x100));
    }
};

// The two hardness values are not stored.
struct JointLimits
{
    float min = 0.0f;
    float minBounce = 0.0f;
    // A read leaves this and maxHardness as they were, which is 0 in a fresh record.
    float minHardness = 0.0f;
    float max = 0.0f;
    float maxBounce = 0.0f;
    float maxHardness = 0.0f;

    static const char* GetTypeString() { return "JointLimits"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        // The calls go min, max, minBounce, maxBounce, which is not the member order. Reordering
        // the calls changes the serialized layout; reordering the members does not.
        transfer.Transfer(min, "min", TransferMetaFlags(0x800));
        transfer.Transfer(max, "max", TransferMetaFlags(0x800));
        transfer.Transfer(minBounce, "minBounce", TransferMetaFlags(0x800));
        transfer.Transfer(maxBounce, "maxBounce", TransferMetaFlags(0x800));
    }
};

struct SoftJointLimit
{
    // One record is a single bound with its own spring and damper, where JointLimits holds a lower
    // and an upper bound together.
    float limit = 0.0f;
    float bounciness = 0.0f;
    float spring = 0.0f;
    float damper = 0.0f;

    static const char* GetTypeString() { return "SoftJointLimit"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(limit, "limit", TransferMetaFlags(0x800));
        transfer.Transfer(bounciness, "bounciness", TransferMetaFlags(0x800));
        transfer.Transfer(spring, "spring", TransferMetaFlags(0x800));
        transfer.Transfer(damper, "damper", TransferMetaFlags(0x800));
    }
};

// mode: 1 position, 2 velocity, 3 both, 0 off.
struct JointDrive
{
    int mode = 0;
    float positionSpring = 0.0f;
    float positionDamper = 0.0f;
    // The largest finite float, so a new drive is in effect not capped.
    float maximumForce = 3.40282347e38f;

    static const char* GetTypeString() { return "JointDrive"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        // Set ahead of the first field, so that the version is known before any value passes
        // through.
        transfer.SetVersion(2);
        transfer.Transfer(mode, "mode", TransferMetaFlags(0x800));
        transfer.Transfer(positionSpring, "positionSpring", TransferMetaFlags(0x800));
        transfer.Transfer(positionDamper, "positionDamper", TransferMetaFlags(0x800));
        transfer.Transfer(maximumForce, "maximumForce", TransferMetaFlags(0x800));
    }
};

// extremum and asymptote of the tire force over the slip.
struct WheelFrictionCurve
{
    // With these defaults the force peaks at 20000 at slip 1 and has dropped to half of that,
    // 10000, at slip 2.
    float extremumSlip = 1.0f;
    float extremumValue = 20000.0f;
    float asymptoteSlip = 2.0f;
    float asymptoteValue = 10000.0f;
    float stiffnessFactor = 1.0f;

    static const char* GetTypeString() { return "WheelFrictionCurve"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(extremumSlip, "extremumSlip", TransferMetaFlags(0x800));
        transfer.Transfer(extremumValue, "extremumValue", TransferMetaFlags(0x800));
        transfer.Transfer(asymptoteSlip, "asymptoteSlip", TransferMetaFlags(0x800));
        transfer.Transfer(asymptoteValue, "asymptoteValue", TransferMetaFlags(0x800));
        transfer.Transfer(stiffnessFactor, "stiffnessFactor", TransferMetaFlags(0x800));
    }
};
