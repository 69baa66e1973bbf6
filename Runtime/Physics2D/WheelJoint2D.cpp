/*
 * Keeps the suspension and motor settings of a wheel joint and builds a Box2D wheel joint from
 * them. Transfer moves the settings to and from storage, Reset gives them defaults and
 * CheckConsistency brings them into range. Create then turns degrees into radians and frequency
 * into stiffness, and passes the finished definition to FinalizeCreateJoint.
 */
#include "Runtime/Physics2D/WheelJoint2D.h"

#include <cmath>

#include <box2d/box2d.h>

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Physics2D/Joint2DTransfer.h"

template<class TransferFunction> void WheelJoint2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Suspension, "m_Suspension");
    transfer.Transfer(m_UseMotor, "m_UseMotor");
    // Padding after the one-byte flag keeps the motor values aligned in the stream. It is part of
    // the stored layout, as is the order of these calls.
    transfer.Align();
    transfer.Transfer(m_Motor, "m_Motor");
}

void WheelJoint2D::RegisterClass() { RegisterObjectClass<WheelJoint2D>("WheelJoint2D", false); }

void WheelJoint2D::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void WheelJoint2D::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void WheelJoint2D::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void WheelJoint2D::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void WheelJoint2D::Reset()
{
    Super::Reset();
    m_Suspension = JointSuspension2D();
    m_UseMotor = false;
    m_Motor = JointMotor2D();
}

void WheelJoint2D::CheckConsistency()
{
    Super::CheckConsistency();
    m_Suspension.m_DampingRatio = ClampJointValue(m_Suspension.m_DampingRatio, 0.0f, 1.0f);
    m_Suspension.m_Frequency = ClampJointValue(m_Suspension.m_Frequency, 0.0f, 1e6f);
    m_Suspension.m_Angle = ClampJointValue(m_Suspension.m_Angle, -1e6f, 1e6f);
    m_Motor.Clamp();
}

void WheelJoint2D::Create()
{
    if (!CanCreate(true))
        return;
    b2Body* own = GetOwnBody();
    b2Body* connected = GetConnectedBody();
    // The stiffness calculation below reads both bodies, so a joint with either one absent is not
    // built.
    if (own == nullptr || connected == nullptr)
        return;
    b2WheelJointDef definition;
    const Vector2f a = ScaledAnchor(), b = ScaledConnectedAnchor();
    definition.localAnchorA.Set(a.x, a.y);
    definition.localAnchorB.Set(b.x, b.y);
    // An angle of 90 becomes about 1.5708 radians and so the axis (0, 1), which is vertical in the
    // own body's local frame.
    const float axis = m_Suspension.m_Angle / 360.0f * 2.0f * 3.1415927f;
    definition.localAxisA.Set(std::cos(axis), std::sin(axis));
    definition.enableMotor = m_UseMotor;
    definition.maxMotorTorque = m_Motor.m_MaximumMotorForce;
    definition.motorSpeed = m_Motor.m_MotorSpeed * kJointDegreesToRadians;
    // The suspension's frequency and damping ratio become the installed
    // library's stiffness and damping for the bodies' masses.
    b2LinearStiffness(definition.stiffness, definition.damping, m_Suspension.m_Frequency, m_Suspension.m_DampingRatio,
                      own, connected);
    FinalizeCreateJoint(definition);
}
