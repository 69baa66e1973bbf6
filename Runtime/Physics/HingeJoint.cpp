/*
 * Builds a revolute kit joint from limits, motor and spring given in degrees. Create converts them
 * to radians on top of a live joint's saved settings, then the base class adds actors and frames
 * and loads or creates the joint. Transfer sets the stored field order, which reading and writing
 * share.
 */
#include "Runtime/Physics/HingeJoint.h"

#include <utility>

#include "Runtime/Base/Log.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/ComponentTransfer.h"
#include "Runtime/Physics/JointKitCalls.h"

namespace
{
// Both ends of the range are allowed: 360 passes, 400 gives 360 and -400 gives -360, each with an
// error. NaN fails every comparison, so it ends as 360.
float ClampedHingeLimit(float degrees)
{
    if (degrees >= -HingeJoint::kLimitRange && degrees <= HingeJoint::kLimitRange)
        return degrees;
    ErrorString("Joint limits for hinge joint out of bounds. Limits need to be between -360 and 360 degrees.");
    return degrees < 0.0f ? -HingeJoint::kLimitRange : HingeJoint::kLimitRange;
}
} // namespace

void HingeJoint::RegisterClass() { RegisterObjectClass<HingeJoint>("HingeJoint", false); }

template<class TransferFunction> void HingeJoint::Transfer(TransferFunction& transfer)
{
    Ruvov::Component::Transfer(transfer);
    TransferConnectedBody(transfer);
    TransferAnchors(transfer, true);
    transfer.Transfer(m_UseSpring, "m_UseSpring");
    // Each one-byte flag is followed by an alignment step before the next group of fields.
    transfer.Align();
    transfer.Transfer(m_Spring, "m_Spring");
    transfer.Transfer(m_UseMotor, "m_UseMotor");
    transfer.Align();
    transfer.Transfer(m_Motor, "m_Motor");
    transfer.Transfer(m_UseLimits, "m_UseLimits");
    transfer.Align();
    transfer.Transfer(m_Limits, "m_Limits");
    TransferBreakLimits(transfer);
}

void HingeJoint::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void HingeJoint::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void HingeJoint::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void HingeJoint::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void HingeJoint::Create()
{
    PhysicsKit::RevoluteJointDesc desc;
    SaveLiveJoint(desc);
    // For example, 90 degrees per second becomes 90 / 360 * 2 * pi, about 1.571 radians per
    // second.
    desc.motor.velTarget = JointRadians(m_Motor.targetVelocity);
    desc.motor.maxForce = m_Motor.force;
    desc.motor.freeSpin = m_Motor.freeSpin != 0;
    // Each limit keeps its own bounce and hardness when the two are swapped.
    PhysicsKit::JointLimitDesc low{JointRadians(ClampedHingeLimit(m_Limits.min)), m_Limits.minBounce, m_Limits.minHardness};
    PhysicsKit::JointLimitDesc high{JointRadians(ClampedHingeLimit(m_Limits.max)), m_Limits.maxBounce, m_Limits.maxHardness};
    // Keeps low at or below high: min 30 and max -30 give low -30 degrees with the max side's
    // bounce and hardness.
    if (low.value > high.value)
        std::swap(low, high);
    desc.limit = {low, high};
    desc.spring = {m_Spring.spring, m_Spring.damper, JointRadians(m_Spring.targetPosition)};
    // Limits, motor and spring values are filled in even when unused; these bits alone switch them
    // on. Assigning the whole word also clears bits saved from the live joint, so a feature turned
    // off really stops.
    desc.flags = (m_UseMotor ? PhysicsKit::kRevoluteMotorEnabled : 0u) | (m_UseLimits ? PhysicsKit::kRevoluteLimitEnabled : 0u) |
                 (m_UseSpring ? PhysicsKit::kRevoluteSpringEnabled : 0u);
    if (SetupCommonDesc(desc, 0))
        LoadOrCreate(desc);
}

void HingeJoint::ApplyJointFrames(int mask) { ReloadFrames<PhysicsKit::RevoluteJointDesc>(mask); }

void HingeJoint::SetEnableCollision(bool enable) { ReloadCollisionFlag<PhysicsKit::RevoluteJointDesc>(enable); }
