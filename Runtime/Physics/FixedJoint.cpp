/*
 * Locks all six freedoms between two bodies through one D6 kit joint. Create starts from a live
 * joint's saved settings, locks the motions, then lets the base class fill in actors and frames
 * before the joint is loaded or created. Create and both reload methods must use the same
 * description type.
 */
#include "Runtime/Physics/FixedJoint.h"

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/ComponentTransfer.h"
#include "Runtime/Physics/JointKitCalls.h"

void FixedJoint::RegisterClass() { RegisterObjectClass<FixedJoint>("FixedJoint", false); }

template<class TransferFunction> void FixedJoint::Transfer(TransferFunction& transfer)
{
    // Anchors and axis are not stored: the joint locks the pose it starts in.
    Ruvov::Component::Transfer(transfer);
    TransferConnectedBody(transfer);
    TransferBreakLimits(transfer);
}

void FixedJoint::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void FixedJoint::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void FixedJoint::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void FixedJoint::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void FixedJoint::Create()
{
    PhysicsKit::D6JointDesc desc;
    // Saving comes first, since it would overwrite the locked motions set below.
    SaveLiveJoint(desc);
    desc.xMotion = desc.yMotion = desc.zMotion = PhysicsKit::kMotionLocked;
    desc.swing1Motion = desc.swing2Motion = desc.twistMotion = PhysicsKit::kMotionLocked;
    if (SetupCommonDesc(desc, 0))
        LoadOrCreate(desc);
}

// With kFrameAxes in the mask, the bodies' current relative rotation becomes the locked one.
void FixedJoint::ApplyJointFrames(int mask) { ReloadFrames<PhysicsKit::D6JointDesc>(mask); }

void FixedJoint::SetEnableCollision(bool enable) { ReloadCollisionFlag<PhysicsKit::D6JointDesc>(enable); }
