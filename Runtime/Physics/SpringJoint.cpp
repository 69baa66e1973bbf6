/*
 * Drives a kit distance joint from four serialized settings: spring, damper and the two distances.
 * Create fills a description and hands it to the shared joint code, which loads or creates the
 * joint. Later changes to frames or to the collision flag go through reload helpers typed with the
 * same description.
 */
#include "Runtime/Physics/SpringJoint.h"

#include <algorithm>

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/ComponentTransfer.h"
#include "Runtime/Physics/JointKitCalls.h"

void SpringJoint::RegisterClass() { RegisterObjectClass<SpringJoint>("SpringJoint", false); }

template<class TransferFunction> void SpringJoint::Transfer(TransferFunction& transfer)
{
    Ruvov::Component::Transfer(transfer);
    TransferConnectedBody(transfer);
    TransferAnchors(transfer, false);
    transfer.Transfer(m_Spring, "m_Spring", TransferMetaFlags(0x800));
    transfer.Transfer(m_Damper, "m_Damper", TransferMetaFlags(0x800));
    transfer.Transfer(m_MinDistance, "m_MinDistance", TransferMetaFlags(0x800));
    transfer.Transfer(m_MaxDistance, "m_MaxDistance", TransferMetaFlags(0x800));
    TransferBreakLimits(transfer);
}

void SpringJoint::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void SpringJoint::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void SpringJoint::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void SpringJoint::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void SpringJoint::Reset()
{
    Super::Reset();
    m_MinDistance = 0.0f;
    m_MaxDistance = 0.5f;
    m_Spring = 2.0f;
    m_Damper = 0.2f;
}

void SpringJoint::Create()
{
    PhysicsKit::DistanceJointDesc desc;
    // Runs before the fields are written, so that the spring, damper and distances set below have
    // the last word.
    SaveLiveJoint(desc);
    desc.spring.spring = m_Spring;
    desc.spring.damper = m_Damper;
    // Sorting the pair keeps the range valid when the fields are swapped: a minimum of 2 and a
    // maximum of 0.5 reach the kit as 0.5 and 2, and the fields stay as they were.
    desc.minDistance = std::min(m_MinDistance, m_MaxDistance);
    desc.maxDistance = std::max(m_MinDistance, m_MaxDistance);
    desc.flags |= PhysicsKit::kDistanceMaxEnabled | PhysicsKit::kDistanceMinEnabled | PhysicsKit::kDistanceSpringEnabled;
    // No joint is loaded or created when the common setup returns false.
    if (SetupCommonDesc(desc, 0))
        LoadOrCreate(desc);
}

// The description type must match the one Create uses, since both concern the same kit joint.
void SpringJoint::ApplyJointFrames(int mask) { ReloadFrames<PhysicsKit::DistanceJointDesc>(mask); }

void SpringJoint::SetEnableCollision(bool enable) { ReloadCollisionFlag<PhysicsKit::DistanceJointDesc>(enable); }
