/*
 * Stores a portal and passes its open state to the renderer scene through the occlusion services.
 * The gate index isn't stored: it stays -1 until SetGateIndex is called, and reports before that
 * are dropped.
 */
#include "Runtime/SceneSettings/OcclusionPortal.h"

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/ComponentTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/SceneSettings/OcclusionServices.h"

namespace
{
// Does nothing for a portal without a gate, or when no setPortalState service is installed.
void ReportGate(int gateIndex, bool open)
{
    if (gateIndex == -1)
        return;
    if (auto setPortalState = GetOcclusionServices().setPortalState)
        setPortalState(gateIndex, open);
}
} // namespace

void OcclusionPortal::RegisterClass() { RegisterObjectClass<OcclusionPortal>("OcclusionPortal", false); }

// Only an active game object with m_Open false closes the view; with the same m_Open on an
// inactive object, the result is true.
bool OcclusionPortal::IsOpenForCulling() const
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    return gameObject == nullptr || !gameObject->IsActive() || m_Open;
}

void OcclusionPortal::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Runs after the fields are read, so a gate bound earlier gets the loaded state.
    ReportGate(m_GateIndex, IsOpenForCulling());
}

void OcclusionPortal::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    ReportGate(m_GateIndex, true); // a deactivated portal never blocks the view
}

template<class TransferFunction> void OcclusionPortal::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Open, "m_Open");
    // Pads the one-byte m_Open so the vectors after it start aligned; leaving it out would shift
    // both in the stored data.
    transfer.Align();
    transfer.Transfer(m_Center, "m_Center");
    transfer.Transfer(m_Size, "m_Size");
}

void OcclusionPortal::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void OcclusionPortal::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void OcclusionPortal::VirtualTransfer(PPtrRemapTransfer& transfer) { Super::Transfer(transfer); }
void OcclusionPortal::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }
