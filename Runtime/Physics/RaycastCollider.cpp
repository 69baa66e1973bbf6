/*
 * Keeps a thin kit capsule in step with a segment given by a centre and a length. Size and pose
 * are derived afresh from the fields and the transform whenever they are needed. Create builds the
 * shape; later changes store the field first and then update the existing shape, or wait for the
 * next Create when there is none. On a rigidbody the pose is written relative to the body,
 * otherwise in world space.
 */
#include "Runtime/Physics/RaycastCollider.h"

#include <algorithm>
#include <cmath>

#include "Platform/PhysicsKit/Shape.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Physics/RendererOrMeshBounds.h"
#include "Runtime/Core/Scene/TransformTypes.h"
#include "Runtime/Physics/Rigidbody.h"

namespace
{
constexpr float kMinRaySize = 1e-5f;
constexpr float kTriggerRayRadius = 0.05f;
// A half turn about X: the capsule's +Y runs along the transform's -Y.
const Quaternionf kRayTurn(1.0f, 0.0f, 0.0f, -4.37113883e-08f);
} // namespace

void RaycastCollider::RegisterClass() { RegisterObjectClass<RaycastCollider>("RaycastCollider", false); }

// All four VirtualTransfer overloads run through this template, so the order of these calls is the
// stored layout.
template<class TransferFunction> void RaycastCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Align();
    transfer.Transfer(m_Center, "m_Center", TransferMetaFlags(0x800));
    transfer.Transfer(m_Length, "m_Length", TransferMetaFlags(0x800));
}

void RaycastCollider::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void RaycastCollider::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void RaycastCollider::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void RaycastCollider::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void RaycastCollider::Reset()
{
    Super::Reset();
    m_Center = Vector3f(0, 0, 0);
    m_Length = 1.0f;
}

void RaycastCollider::ResetToDefaultSetup()
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr)
        return;
    AABB bounds;
    if (GetColliderSizingBounds(*gameObject, bounds))
    {
        // For bounds of height 2 centred at y = 1 the extent is 1, so the segment runs from the
        // middle at 1 down to the bottom at 0.
        SetLength(bounds.m_Extent.y); // half the bounds' height
        SetCenter(bounds.m_Center);
    }
}

void RaycastCollider::AwakeFromLoad(AwakeFromLoadMode mode)
{
    // A shape that already exists does not see newly loaded fields, so both are pushed through
    // their setters again.
    if (m_Shape != nullptr)
    {
        SetLength(m_Length);
        SetCenter(m_Center);
    }
    Super::AwakeFromLoad(mode);
}

// The absolute value handles mirrored transforms and the lower limit a zero scale: length 2 at
// scale -0.5 gives 1, and at scale 0 it gives 1e-5.
float RaycastCollider::GetGlobalLength() const
{
    Transform* transform = GetTransformPtr();
    const float scaleY = transform ? transform->GetWorldScaleLossy().y : 1.0f;
    return std::max(kMinRaySize, std::fabs(m_Length * scaleY));
}

// The radius does not follow the transform's scale; only the trigger state selects it.
float RaycastCollider::GetShapeRadius() const { return m_IsTrigger ? kTriggerRayRadius : kMinRaySize; }

ColliderPose RaycastCollider::GetShapePose() const
{
    Transform* transform = GetTransformPtr();
    if (transform == nullptr)
        return ColliderPose();
    // The kit capsule is centred: halfway down the segment.
    return {transform->TransformPoint(m_Center - Vector3f(0, m_Length * 0.5f, 0)), transform->GetRotation() * kRayTurn};
}

void RaycastCollider::Create(Rigidbody* ignore)
{
    // Any earlier shape goes first, so calling this again replaces it instead of adding a second.
    Cleanup();
    PhysicsKit::ShapeDesc desc;
    desc.type = PhysicsKit::kShapeCapsule;
    desc.radius = GetShapeRadius();
    desc.height = GetGlobalLength();
    FinalizeCreate(desc, true, ignore);
}

void RaycastCollider::ScaleChanged()
{
    if (m_Shape != nullptr)
        m_Shape->SetHeight(GetGlobalLength());
}

void RaycastCollider::SetIsTrigger(bool trigger)
{
    // GetShapeRadius reads m_IsTrigger, so the base class has to store the new state before the
    // radius is updated.
    Super::SetIsTrigger(trigger);
    if (m_Shape != nullptr)
        m_Shape->SetRadius(GetShapeRadius());
}

void RaycastCollider::SetLength(float length)
{
    // Stored before the early return, so a length set without a shape is used when one is created.
    m_Length = length;
    if (m_Shape == nullptr)
        return;
    m_Shape->SetHeight(GetGlobalLength());
    TransformChanged(int(kOwnOffsetChanged | 3u)); // the segment's middle moved
}

void RaycastCollider::SetCenter(const Vector3f& center)
{
    m_Center = center;
    if (m_Shape != nullptr)
        TransformChanged(int(kOwnOffsetChanged | 3u));
}

// Moves the shape only: no move to another rigidbody, no mass update.
void RaycastCollider::TransformChanged(int mask)
{
    if (m_Shape == nullptr)
        return;
    if (Rigidbody* body = GetRigidbody())
    {
        Transform* own = GetTransformPtr();
        Transform* bodyTransform = body->GetGameObjectPtr() ? body->GetGameObjectPtr()->GetTransform() : nullptr;
        ColliderPose local;
        // If either transform is missing or the conversion fails, the shape keeps its previous
        // local pose.
        if (own && bodyTransform && GetRelativeToParentPositionAndRotation(*own, *bodyTransform, local))
            m_Shape->SetLocalPose({{local.position.x, local.position.y, local.position.z},
                                   {local.rotation.x, local.rotation.y, local.rotation.z, local.rotation.w}});
    }
    else
        FetchPoseFromTransform();
    if (uint32_t(mask) & TransformChangeMask::ScaleChanged)
        ScaleChanged();
}

bool RaycastCollider::GetRelativeToParentPositionAndRotation(Transform&, Transform& parent, ColliderPose& out)
{
    // GetShapePose already contains the centre offset and the half turn; here that world pose is
    // only expressed in the parent's frame.
    return RelativeColliderPose(parent, GetShapePose(), out);
}

// Places a shape that has no rigidbody directly in world space.
void RaycastCollider::FetchPoseFromTransform()
{
    if (m_Shape == nullptr)
        return;
    const ColliderPose pose = GetShapePose();
    m_Shape->SetGlobalPose({{pose.position.x, pose.position.y, pose.position.z},
                            {pose.rotation.x, pose.rotation.y, pose.rotation.z, pose.rotation.w}});
}
