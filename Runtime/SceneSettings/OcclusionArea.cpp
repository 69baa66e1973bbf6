/*
 * Gives the occlusion area its defaults and its stored form. Writing, reading and type tree
 * generation share one Transfer template, so the field order there is the data format and can't
 * change on its own.
 */
#include "Runtime/SceneSettings/OcclusionArea.h"

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/ComponentTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"

void OcclusionArea::RegisterClass() { RegisterObjectClass<OcclusionArea>("OcclusionArea", false); }

// Yields a unit cube at the origin that is a view volume, unlike a merely constructed area, which
// has zero size and the flag off.
void OcclusionArea::Reset()
{
    Super::Reset();
    m_Size = Vector3f(1, 1, 1);
    m_Center = Vector3f(0, 0, 0);
    m_IsViewVolume = true;
}

template<class TransferFunction> void OcclusionArea::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Size, "m_Size");
    transfer.Transfer(m_Center, "m_Center");
    transfer.Transfer(m_IsViewVolume, "m_IsViewVolume");
    // Pads after the one-byte flag so that whatever follows starts aligned.
    transfer.Align();
}

void OcclusionArea::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void OcclusionArea::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
// The area's own fields hold no references, so only the base class has anything to remap.
void OcclusionArea::VirtualTransfer(PPtrRemapTransfer& transfer) { Super::Transfer(transfer); }
void OcclusionArea::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }
