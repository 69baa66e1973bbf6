#pragma once
// What a wheel shape adds to a shape: a suspension along the shape's -y
// axis, a spring on it and two tire-force curves (along the shape's z axis,
// the rolling direction, and along its x axis, the axle).
#include <cstdint>

#include "Platform/PhysicsKit/JointDesc.h"

namespace PhysicsKit
{
// The tire force over the slip: rising to extremumValue at extremumSlip,
// falling to asymptoteValue at asymptoteSlip and flat beyond, all scaled by
// stiffnessFactor.
struct TireFunctionDesc
{
    float extremumSlip = 1.0f;
    float extremumValue = 0.02f;
    float asymptoteSlip = 2.0f;
    float asymptoteValue = 0.01f;
    float stiffnessFactor = 1000000.0f;

    float Force(float slip) const;
    // 0 < extremumSlip < asymptoteSlip, positive values, stiffness not negative.
    bool IsValid() const;
};

struct WheelDesc
{
    float suspensionTravel = 1.0f;
    SpringDesc suspension; // targetValue: the spring's rest point along the travel, 0..1
    TireFunctionDesc longitudalTireForceFunction;
    TireFunctionDesc lateralTireForceFunction;
    float inverseWheelMass = 1.0f;
    uint32_t wheelFlags = 0; // stored
    float motorTorque = 0.0f, brakeTorque = 0.0f, steerAngle = 0.0f; // stored

    bool IsValid() const;
};
} // namespace PhysicsKit
