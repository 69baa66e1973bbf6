/*
 * Builds a Box2D distance joint that acts as a damped spring or, at zero frequency, as a rigid
 * rod. CheckConsistency clamps the stored values, and Create picks between the two forms from
 * m_Frequency alone before handing the definition to FinalizeCreateJoint.
 */
#include "Runtime/Physics2D/SpringJoint2D.h"

#include <box2d/box2d.h>

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Physics2D/DistanceJoint2D.h"
#include "Runtime/Physics2D/Joint2DTransfer.h"
#include "Runtime/Physics2D/JointValues2D.h"

template<class TransferFunction> void SpringJoint2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Distance, "m_Distance");
    transfer.Transfer(m_DampingRatio, "m_DampingRatio");
    transfer.Transfer(m_Frequency, "m_Frequency");
}

void SpringJoint2D::RegisterClass() { RegisterObjectClass<SpringJoint2D>("SpringJoint2D", false); }

void SpringJoint2D::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void SpringJoint2D::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void SpringJoint2D::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void SpringJoint2D::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void SpringJoint2D::Reset()
{
    Super::Reset();
    m_Distance = 1.0f;
    m_DampingRatio = 0.0f;
    m_Frequency = 1.0f;
}

void SpringJoint2D::CheckConsistency()
{
    Super::CheckConsistency();
    m_Distance = ClampJointDistance(m_Distance);
    m_DampingRatio = ClampJointValue(m_DampingRatio, 0.0f, 1.0f);
    // A negative frequency becomes 0, which Create turns into a rod rather than a spring.
    m_Frequency = ClampJointValue(m_Frequency, 0.0f, 1e6f);
}

void SpringJoint2D::Create()
{
    if (!CanCreate(false))
        return;
    b2DistanceJointDef definition;
    const Vector2f a = ScaledAnchor(), b = ScaledConnectedAnchor();
    definition.localAnchorA.Set(a.x, a.y);
    definition.localAnchorB.Set(b.x, b.y);
    definition.length = m_Distance;
    // With distance 3, a frequency of 2 gives rest length 3 and a free range from 0 up, while
    // frequency 0 pins both ends of the range to 3.
    if (m_Frequency > 0.0f)
    {
        // A free length range with the spring's stiffness and damping taken
        // from the bodies' masses.
        definition.minLength = 0.0f;
        definition.maxLength = b2_maxFloat;
        // Stiffness grows with the square of the frequency and both results scale with mass, so
        // they match the bodies' masses at creation; a later mass change needs the joint made
        // again.
        b2LinearStiffness(definition.stiffness, definition.damping, m_Frequency, m_DampingRatio, GetOwnBody(),
                          GetConnectedBody());
    }
    else
    {
        // Frequency 0 is a rigid rod.
        definition.minLength = m_Distance;
        definition.maxLength = m_Distance;
    }
    FinalizeCreateJoint(definition);
}
