/*
 * Keeps a flare source's slot in the flare manager in step with its component, and registers
 * cameras that have a flare layer. Being added takes a slot and stores its handle; later transform
 * changes and awakenings rewrite the whole slot through FillSlot, and removal gives it up. A
 * handle of -1 means there is no slot, and the update paths check for it first.
 */
#include "Runtime/Effects/LensFlare.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/Lifecycle/BehaviourTransfer.h"
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Effects/Flare.h"
#include "Runtime/Effects/FlareManager.h"

namespace
{
constexpr int kLoadedFromDiskBit = 1;

Camera* CameraOfFlareLayer(Behaviour& layer)
{
    // The exact class ID is what makes the static cast to Camera valid.
    Ruvov::GameObject* gameObject = layer.GetGameObjectPtr();
    return gameObject != nullptr ? static_cast<Camera*>(gameObject->QueryComponentExactType(Camera::kClassID)) : nullptr;
}
} // namespace

void LensFlare::RegisterClass() { RegisterObjectClass<LensFlare>("LensFlare", false); }

void LensFlare::InitializeClass()
{
    Ruvov::GameObject::RegisterMessageHandler(
        kClassID, kOnTransformChanged,
        [](Object* receiver, int, MessageData&) { static_cast<LensFlare*>(receiver)->TransformChanged(); },
        kIntParameter);
}

void LensFlare::Reset()
{
    Super::Reset();
    m_Color = ColorRGBAf{1.0f, 1.0f, 1.0f, 0.0f};
    m_Brightness = 1.0f;
    m_FadeSpeed = 3.0f;
    m_IgnoreLayers.m_Bits = 6u;
    m_Directional = false;
}

void LensFlare::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // An object loaded from disk is not written here; AddToManager fills the slot when it takes
    // one.
    if ((int(mode) & kLoadedFromDiskBit) == 0 && m_Handle != -1)
        FillSlot();
}

void LensFlare::AddToManager()
{
    m_Handle = FlareManager::Get().AddFlare();
    FillSlot();
}

void LensFlare::RemoveFromManager()
{
    FlareManager* manager = FlareManager::GetIfExists();
    // The manager may already be gone or hold fewer entries than the handle expects; the handle is
    // dropped either way.
    if (m_Handle != -1 && manager != nullptr && m_Handle < int(manager->GetEntries().size()))
        manager->DeleteFlare(m_Handle);
    m_Handle = -1;
}

void LensFlare::TransformChanged()
{
    if (m_Handle != -1)
        FillSlot();
}

// Needs a valid m_Handle. Without a game object or transform the slot keeps what it had.
void LensFlare::FillSlot()
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    if (transform == nullptr)
        return;
    // For a directional flare the position argument carries the world direction of the local z
    // axis instead of a point.
    const Vector3f position = m_Directional ? transform->TransformDirection(Vector3f(0, 0, 1)) : transform->GetPosition();
    const std::uint32_t layer = gameObject->GetLayer();
    // Shifting a 32-bit value by 32 or more is undefined, so such layers get no bit; layer 5 gives
    // 32.
    const std::uint32_t layerBit = layer < 32 ? 1u << layer : 0u;
    FlareManager::Get().UpdateFlare(m_Handle, m_Flare, position, m_Directional, m_Brightness, m_Color, m_FadeSpeed,
                                    layerBit, m_IgnoreLayers.m_Bits);
}

// One field list serves reading and writing, so their order stays the same; reordering it changes
// the serialized layout.
template<class TransferFunction> void LensFlare::Transfer(TransferFunction& transfer)
{
    constexpr TransferMetaFlags kMeta = 2048;
    Super::Transfer(transfer);
    transfer.Transfer(m_Flare, "m_Flare", kMeta);
    transfer.Transfer(m_Color, "m_Color", kMeta);
    transfer.Transfer(m_Brightness, "m_Brightness");
    transfer.Transfer(m_FadeSpeed, "m_FadeSpeed");
    transfer.Transfer(m_IgnoreLayers, "m_IgnoreLayers");
    transfer.Transfer(m_Directional, "m_Directional");
}

void LensFlare::VirtualTransfer(BinaryWriteTransfer& transfer) { Transfer(transfer); }
void LensFlare::VirtualTransfer(BinaryReadTransfer& transfer) { Transfer(transfer); }
void LensFlare::VirtualTransfer(PPtrRemapTransfer& transfer) { Transfer(transfer); }
void LensFlare::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void FlareLayer::RegisterClass() { RegisterObjectClass<FlareLayer>("FlareLayer", false); }

void FlareLayer::AddToManager()
{
    // A layer without a camera on its game object registers nothing.
    if (Camera* camera = CameraOfFlareLayer(*this))
        FlareManager::Get().AddCamera(*camera);
}

void FlareLayer::RemoveFromManager()
{
    Camera* camera = CameraOfFlareLayer(*this);
    if (FlareManager* manager = FlareManager::GetIfExists(); manager != nullptr && camera != nullptr)
        manager->RemoveCamera(*camera);
}
