#include "Runtime/Physics2D/DistanceJoint2D.h"

#include <box2d/box2d.h>

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Physics2D/Joint2DTransfer.h"
#include "Runtime/Physics2D/JointValues2D.h"

float ClampJointDistance(float distance) { return ClampJointValue(distance, 0.005f, 1e6f); }

template<class TransferFunction> void DistanceJoint2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Distance, "m_Distance");
    transfer.Transfer(m_MaxDistanceOnly, "m_MaxDistanceOnly");
    transfer.Align();
}

void DistanceJoint2D::RegisterClass() { RegisterObjectClass<DistanceJoint2D>("DistanceJoint2D", false); }

void DistanceJoint2D::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void DistanceJoint2D::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void DistanceJoint2D::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void DistanceJoint2D::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void DistanceJoint2D::Reset()
{
    Super::Reset();
    m_Distance = 1.0f;
    m_MaxDistanceOnly = false;
}

void DistanceJoint2D::CheckConsistency()
{
    Super::CheckConsistency();
    m_Distance = ClampJointDistance(m_Distance);
}

void DistanceJoint2D::Create()
{
    if (!CanCreate(false))
        return;
    // The installed library's distance joint carries a length range: a rope
    // is the range [0, d], a rigid rod the range [d, d] without stiffness.
    b2DistanceJointDef definition;
    const Vector2f a = ScaledAnchor(), b = ScaledConnectedAnchor();
    definition.localAnchorA.Set(a.x, a.y);
    definition.localAnchorB.Set(b.x, b.y);
    definition.length = m_Distance;
    definition.minLength = m_MaxDistanceOnly ? 0.0f : m_Distance;
    definition.maxLength = m_Distance;
    definition.stiffness = 0.0f;
    definition.damping = 0.0f;
    FinalizeCreateJoint(definition);
}
