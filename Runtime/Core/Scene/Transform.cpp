// The transform's life as an engine object: construction, wake-up, reset,
// scale classification and the change-message flag.
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Core/Scene/TransformPlacementEpoch.h"

#include <cmath>

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Scene/TransformTransfer.h"

// The scale starts at zero, not one; Reset is what stores the unit scale.
Transform::Transform(MemoryLabel label, ObjectCreationMode mode)
    : Ruvov::Component(label, mode), m_LocalRotation(0, 0, 0, 1), m_LocalPosition(0, 0, 0), m_LocalScale(0, 0, 0)
{
}

// A destroyed transform may still be listed by caches of child lists.
Transform::~Transform() { AdvanceHierarchyEpoch(); }

void Transform::RegisterClass()
{
    RegisterObjectClass<Transform>("Transform", false);
}

void Transform::Reset()
{
    Ruvov::Component::Reset();
    m_LocalRotation = Quaternionf(0, 0, 0, 1);
    m_LocalPosition = Vector3f(0, 0, 0);
    m_LocalScale = Vector3f(1, 1, 1);
    // Reads m_LocalScale, so it has to come after the scale is stored.
    RecalculateTransformType();
    m_CacheValid = false;
    AdvanceTransformPlacementEpoch();
    m_ChangedFlag = true;
    // Without a game object there is nothing to announce the change for.
    if (GetGameObjectInstanceID() != 0)
        SendTransformChanged(TransformChangeMask::LocalScaleChange);
}

void Transform::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Ruvov::Component::AwakeFromLoad(mode);
    InvalidateTransformCache();
    // A load from disk drops the cached matrix and stops here, without any message. The other
    // modes classify the scale again and announce the wake-up.
    if (mode & kDidLoadFromDisk)
        return;
    RecalculateTransformType();
    SendTransformChanged(TransformChangeMask::Awake);
}

// Asks for the change message only while the game object would handle it; without a game object
// the answer is 0.
uint32_t Transform::CalculateSupportedMessages()
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject != nullptr && gameObject->WillHandleMessage(kOnTransformChanged))
        return Ruvov::kTransformChangedMessage;
    return 0;
}

void Transform::SupportedMessagesDidChange(uint32_t mask)
{
    // The flag keeps eight bits, so the message bit must lie in the low byte or it would be cut
    // off.
    m_WantsChangeMessage = uint8_t(mask & Ruvov::kTransformChangedMessage);
}

// Must run after m_LocalScale changes, or the kind describes the old scale. An even negative scale
// such as (-2, -2, -2) mirrors, so it is filed as NonUniform with OddNegative and not as Uniform.
void Transform::RecalculateTransformType()
{
    const float kTolerance = 1e-4f;
    const Vector3f& s = m_LocalScale;
    if (std::fabs(s.x - s.y) < kTolerance && std::fabs(s.y - s.z) < kTolerance)
    {
        if (std::fabs(s.x - 1.0f) < kTolerance)
            m_ScaleKind = ScaleKind::None;
        else
            m_ScaleKind = s.x < 0 ? (ScaleKind::NonUniform | ScaleKind::OddNegative) : ScaleKind::Uniform;
        return;
    }
    // The sign of the product tells whether an odd number of axes is flipped; a zero on any axis
    // makes it count as not mirrored.
    m_ScaleKind = (s.x * s.y * s.z < 0) ? (ScaleKind::NonUniform | ScaleKind::OddNegative) : ScaleKind::NonUniform;
}

void Transform::VirtualTransfer(BinaryWriteTransfer& transfer) { Transfer(transfer); }
void Transform::VirtualTransfer(BinaryReadTransfer& transfer)
{
    Transfer(transfer);
    // Reading replaces the local values without going through a setter, so the epoch is moved
    // here, after the new values are in.
    AdvanceTransformPlacementEpoch();
}
void Transform::VirtualTransfer(PPtrRemapTransfer& transfer) { Transfer(transfer); }
void Transform::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObjectTypeTree(*this, transfer); }
