/*
 * Turns the stored axis, motor and limits into a Box2D prismatic joint. CheckConsistency brings
 * the values into range, Create copies them with the scaled anchors into a joint definition, and
 * DestroyJoint keeps the live joint's reference angle for the next Create. One Transfer template
 * serves reading, writing, remapping and type trees, so their field order cannot drift apart.
 */
#include "Runtime/Physics2D/SliderJoint2D.h"

#include <cmath>
#include <utility>

#include <box2d/box2d.h>

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Physics2D/Joint2DTransfer.h"

template<class TransferFunction> void SliderJoint2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Angle, "m_Angle");
    transfer.Transfer(m_UseMotor, "m_UseMotor");
    // Both Align calls follow a bool, so the struct after it starts at an aligned offset.
    transfer.Align();
    transfer.Transfer(m_Motor, "m_Motor");
    transfer.Transfer(m_UseLimits, "m_UseLimits");
    transfer.Align();
    transfer.Transfer(m_TranslationLimits, "m_TranslationLimits");
}

void SliderJoint2D::RegisterClass() { RegisterObjectClass<SliderJoint2D>("SliderJoint2D", false); }

void SliderJoint2D::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void SliderJoint2D::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void SliderJoint2D::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void SliderJoint2D::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void SliderJoint2D::Reset()
{
    Super::Reset();
    m_Angle = 0.0f;
    m_UseMotor = false;
    m_Motor = JointMotor2D();
    m_UseLimits = false;
    m_TranslationLimits = JointTranslationLimits2D();
}

void SliderJoint2D::CheckConsistency()
{
    Super::CheckConsistency();
    m_Angle = ClampJointValue(m_Angle, -1e6f, 1e6f);
    m_Motor.Clamp();
    JointTranslationLimits2D& limits = m_TranslationLimits;
    limits.m_LowerTranslation = ClampJointValue(limits.m_LowerTranslation, -1e6f, 1e6f);
    limits.m_UpperTranslation = ClampJointValue(limits.m_UpperTranslation, -1e6f, 1e6f);
    // Comes after both clamps, so the raised upper limit is in range too: 5 and 2 become 5 and 5.
    if (limits.m_UpperTranslation < limits.m_LowerTranslation)
        limits.m_UpperTranslation = limits.m_LowerTranslation;
}

void SliderJoint2D::DestroyJoint(bool discardState)
{
    // The angle has to be read while m_Joint is still live, so before the base call. With no joint
    // and nothing to discard, an angle saved earlier stays.
    if (discardState)
        m_ReferenceAngle.Clear();
    else if (m_Joint != nullptr)
        m_ReferenceAngle.Save(static_cast<b2PrismaticJoint*>(m_Joint)->GetReferenceAngle());
    Super::DestroyJoint(discardState);
}

void SliderJoint2D::Create()
{
    if (!CanCreate(false))
        return;
    b2Body* own = GetOwnBody();
    b2Body* connected = GetConnectedBody();
    if (own == nullptr || connected == nullptr)
        return;
    b2PrismaticJointDef definition;
    const Vector2f a = ScaledAnchor(), b = ScaledConnectedAnchor();
    definition.localAnchorA.Set(a.x, a.y);
    definition.localAnchorB.Set(b.x, b.y);
    // Cosine and sine give a unit axis: 0 degrees is (1, 0), 90 degrees is about (0, 1).
    const float axis = m_Angle * kJointDegreesToRadians;
    definition.localAxisA.Set(std::cos(axis), std::sin(axis));
    definition.referenceAngle = m_ReferenceAngle.For(own, connected);
    definition.enableLimit = m_UseLimits;
    definition.lowerTranslation = m_TranslationLimits.m_LowerTranslation;
    definition.upperTranslation = m_TranslationLimits.m_UpperTranslation;
    // The public fields may be reversed if set without CheckConsistency. Here 5 and 2 become 2 and
    // 5, in the definition only.
    if (definition.lowerTranslation > definition.upperTranslation)
        std::swap(definition.lowerTranslation, definition.upperTranslation);
    definition.enableMotor = m_UseMotor;
    definition.maxMotorForce = m_Motor.m_MaximumMotorForce;
    // Converted like the hinge's, although this is a translation speed.
    definition.motorSpeed = m_Motor.m_MotorSpeed * kJointDegreesToRadians;
    FinalizeCreateJoint(definition);
}
