/*
 * Stores a hinge's settings and turns them into a Box2D revolute joint. Create gathers anchors,
 * limits and motor into a definition, converting degrees to radians, and hands it to
 * FinalizeCreateJoint, which adds the bodies and makes the joint. DestroyJoint saves the reference
 * angle before the joint goes, so that the next Create can measure angles from the same zero.
 */
#include "Runtime/Physics2D/HingeJoint2D.h"

#include <utility>

#include <box2d/box2d.h>

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Physics2D/Joint2DTransfer.h"

// The call order is the stored field order. Each bool is followed by Align so that the record
// after it starts on an aligned offset.
template<class TransferFunction> void HingeJoint2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_UseMotor, "m_UseMotor");
    transfer.Align();
    transfer.Transfer(m_Motor, "m_Motor");
    transfer.Transfer(m_UseLimits, "m_UseLimits");
    transfer.Align();
    transfer.Transfer(m_AngleLimits, "m_AngleLimits");
}

void HingeJoint2D::RegisterClass() { RegisterObjectClass<HingeJoint2D>("HingeJoint2D", false); }

void HingeJoint2D::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void HingeJoint2D::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void HingeJoint2D::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void HingeJoint2D::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void HingeJoint2D::Reset()
{
    Super::Reset();
    m_UseMotor = false;
    m_Motor = JointMotor2D();
    m_UseLimits = false;
    m_AngleLimits = JointAngleLimit2D();
}

void HingeJoint2D::CheckConsistency()
{
    Super::CheckConsistency();
    m_Motor.Clamp();
    // NaN becomes -1e6 here. The two limits are not put in order at this point; Create does that
    // on its own copies.
    m_AngleLimits.m_LowerAngle = ClampJointValue(m_AngleLimits.m_LowerAngle, -1e6f, 1e6f);
    m_AngleLimits.m_UpperAngle = ClampJointValue(m_AngleLimits.m_UpperAngle, -1e6f, 1e6f);
}

// The angle must be read before Super::DestroyJoint, which clears m_Joint. With no joint and no
// discard, the angle saved earlier stays.
void HingeJoint2D::DestroyJoint(bool discardState)
{
    if (discardState)
        m_ReferenceAngle.Clear();
    else if (m_Joint != nullptr)
        m_ReferenceAngle.Save(static_cast<b2RevoluteJoint*>(m_Joint)->GetReferenceAngle());
    Super::DestroyJoint(discardState);
}

void HingeJoint2D::Create()
{
    // False lets the hinge work without a connected rigidbody; it then attaches to the ground
    // body.
    if (!CanCreate(false))
        return;
    b2Body* own = GetOwnBody();
    b2Body* connected = GetConnectedBody();
    if (own == nullptr || connected == nullptr)
        return;
    b2RevoluteJointDef definition;
    const Vector2f a = ScaledAnchor(), b = ScaledConnectedAnchor();
    definition.localAnchorA.Set(a.x, a.y);
    definition.localAnchorB.Set(b.x, b.y);
    definition.referenceAngle = m_ReferenceAngle.For(own, connected);
    definition.enableLimit = m_UseLimits;
    definition.lowerAngle = m_AngleLimits.m_LowerAngle * kJointDegreesToRadians;
    definition.upperAngle = m_AngleLimits.m_UpperAngle * kJointDegreesToRadians;
    // Box2D expects lower <= upper. Limits of 90 and 0 degrees become about 1.571 and 0 radians
    // and are swapped, while the stored fields keep their order.
    if (definition.lowerAngle > definition.upperAngle)
        std::swap(definition.lowerAngle, definition.upperAngle);
    definition.enableMotor = m_UseMotor;
    definition.motorSpeed = m_Motor.m_MotorSpeed * kJointDegreesToRadians;
    definition.maxMotorTorque = m_Motor.m_MaximumMotorForce;
    FinalizeCreateJoint(definition);
}
