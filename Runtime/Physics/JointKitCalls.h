/*
 * Moves settings between a joint component and its kit joint through a description whose type each
 * joint kind supplies. Create uses SaveLiveJoint and LoadOrCreate around its own changes, while
 * ReloadKitJoint does the whole save, change and load for setters. Wherever a load is refused, the
 * joint is released, so m_Joint never keeps a joint that rejected its settings.
 */
#pragma once
// The kit-joint calls every joint kind shares: save a live joint, load or
// create, and reload frames or the collision flag in place.
#include "Platform/PhysicsKit/Joint.h"
#include "Platform/PhysicsKit/Scene.h"
#include "Runtime/Physics/Joint.h"
#include "Runtime/Physics/PhysicsManager.h"

template<class Desc> bool Joint::SaveLiveJoint(Desc& desc) const
{
    // The null test must come first. A joint that isn't simulating leaves desc untouched, so
    // Create goes on from the description's defaults.
    return m_Joint != nullptr && m_Joint->GetState() == PhysicsKit::kJointSimulating && m_Joint->SaveToDesc(desc);
}

template<class Desc> void Joint::LoadOrCreate(const Desc& desc)
{
    if (m_Joint != nullptr)
    {
        if (!m_Joint->LoadFromDesc(desc))
            ReleaseJoint(); // refused: no joint, as a refused creation leaves none
        return;
    }
    // Without a scene m_Joint stays null, and a later Create can try again.
    if (PhysicsKit::Scene* scene = GetMainPhysicsScene())
        m_Joint = scene->CreateJoint(desc);
}

template<class Desc, class Adjust> void Joint::ReloadKitJoint(Adjust adjust)
{
    if (m_Joint == nullptr || !IsActiveJoint())
        return;
    Desc desc;
    if (!m_Joint->SaveToDesc(desc))
        return;
    adjust(desc);
    if (!m_Joint->LoadFromDesc(desc))
        ReleaseJoint();
}

template<class Desc> void Joint::ReloadFrames(int mask)
{
    // Frames outside mask keep the values just saved from the kit joint.
    ReloadKitJoint<Desc>([&](Desc& desc) { SetupLocalFrames(desc, mask); });
}

template<class Desc> void Joint::ReloadCollisionFlag(bool enable)
{
    // Unlike ReloadKitJoint, this doesn't ask whether the game object is active.
    if (m_Joint != nullptr)
    {
        Desc desc;
        if (m_Joint->SaveToDesc(desc))
        {
            desc.jointFlags = enable ? (desc.jointFlags | PhysicsKit::kJointCollisionEnabled)
                                     : (desc.jointFlags & ~uint32_t(PhysicsKit::kJointCollisionEnabled));
            if (!m_Joint->LoadFromDesc(desc))
                ReleaseJoint();
        }
    }
    // Stored with or without a kit joint, since SetupCommonDesc applies it on the next Create.
    m_EnableCollision = enable;
}

template<class TransferFunction> void Joint::TransferConnectedBody(TransferFunction& transfer)
{
    transfer.Transfer(m_ConnectedBody, "m_ConnectedBody", TransferMetaFlags(0x800));
}

// Kinds that pass withAxis as false store no axis, so the flag must stay the same for reading and
// writing.
template<class TransferFunction> void Joint::TransferAnchors(TransferFunction& transfer, bool withAxis)
{
    transfer.Transfer(m_Anchor, "m_Anchor", TransferMetaFlags(0x800));
    if (withAxis)
        transfer.Transfer(m_Axis, "m_Axis", TransferMetaFlags(0x800));
    transfer.Transfer(m_AutoConfigureConnectedAnchor, "m_AutoConfigureConnectedAnchor", TransferMetaFlags(0x800));
    transfer.Align();
    transfer.Transfer(m_ConnectedAnchor, "m_ConnectedAnchor", TransferMetaFlags(0x800));
}

template<class TransferFunction> void Joint::TransferBreakLimits(TransferFunction& transfer)
{
    transfer.Transfer(m_BreakForce, "m_BreakForce");
    transfer.Transfer(m_BreakTorque, "m_BreakTorque");
    transfer.Transfer(m_EnableCollision, "m_EnableCollision");
}
