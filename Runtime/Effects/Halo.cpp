/*
 * Keeps one entry in the halo manager in step with a component. AddToManager obtains an ID,
 * FillEntry pushes position, colour, size and layer under it, and RemoveFromManager gives it up.
 * An ID of 0 means there is no entry, and updates are then skipped. A new m_Color or m_Size
 * reaches the manager with the next FillEntry.
 */
#include "Runtime/Effects/Halo.h"

#include "Runtime/Core/Lifecycle/BehaviourTransfer.h"
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Effects/HaloManager.h"

void Halo::RegisterClass() { RegisterObjectClass<Halo>("Halo", false); }
void HaloLayer::RegisterClass() { RegisterObjectClass<HaloLayer>("HaloLayer", false); }

void Halo::InitializeClass()
{
    Ruvov::GameObject::RegisterMessageHandler(
        kClassID, kOnTransformChanged,
        [](Object* receiver, int, MessageData&) { static_cast<Halo*>(receiver)->TransformChanged(); }, kNoParameter);
}

void Halo::Reset()
{
    Super::Reset();
    m_Color = ColorRGBA32{128, 128, 128, 255};
    m_Size = 5.0f;
}

void Halo::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // An object just read from disk is not refreshed here; AddToManager fills its entry when it
    // joins the manager.
    if ((int(mode) & kDidLoadFromDisk) == 0 && m_HaloID != 0)
        FillEntry();
    // Called for its side effect of creating the shared material; the result is not needed.
    GetHaloMaterial();
}

void Halo::AddToManager()
{
    HaloManager* manager = TryGetHaloManager();
    m_HaloID = manager != nullptr ? manager->AddHalo() : 0;
    if (m_HaloID != 0)
        FillEntry();
}

void Halo::RemoveFromManager()
{
    if (HaloManager* manager = TryGetHaloManager())
        manager->DeleteHalo(m_HaloID);
    // Cleared so that later transform changes do not write to an ID the manager may hand out
    // again.
    m_HaloID = 0;
}

void Halo::TransformChanged()
{
    if (m_HaloID != 0)
        FillEntry();
}

void Halo::FillEntry()
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    HaloManager* manager = TryGetHaloManager();
    if (transform == nullptr || manager == nullptr)
        return;
    const std::uint32_t layer = gameObject->GetLayer();
    // Layer 5 gives bit 32. A shift by 32 or more is undefined, so such layers give 0, which
    // matches no culling mask.
    manager->UpdateHalo(m_HaloID, transform->GetPosition(), m_Color, m_Size, layer < 32 ? 1u << layer : 0u);
}

template<class TransferFunction> void Halo::Transfer(TransferFunction& transfer)
{
    constexpr TransferMetaFlags kMeta = 2048;
    Super::Transfer(transfer);
    transfer.Transfer(m_Color, "m_Color", kMeta);
    transfer.Transfer(m_Size, "m_Size", kMeta);
}

void Halo::VirtualTransfer(BinaryWriteTransfer& transfer) { Transfer(transfer); }
void Halo::VirtualTransfer(BinaryReadTransfer& transfer) { Transfer(transfer); }
// Colour and size hold no object references, so remapping needs just the base class's fields.
void Halo::VirtualTransfer(PPtrRemapTransfer& transfer) { Super::Transfer(transfer); }
void Halo::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }
