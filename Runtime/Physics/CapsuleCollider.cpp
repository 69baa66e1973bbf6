/*
 * Keeps a kit capsule in step with a stored radius, height, direction and centre and with the
 * transform's world scale. Size and pose are handled apart: GetGlobalExtents turns the fields into
 * the kit's radius and cylinder length, and GetShapePose turns centre and direction into a world
 * pose. Creation, resizing, bounds and the collision skeleton all draw on the first, so they agree
 * on the size. The setters store their value even without a shape, and Create reads it later.
 */
#include "Runtime/Physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "Platform/PhysicsKit/Actor.h"
#include "Platform/PhysicsKit/Shape.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Physics/CCDSkeletons.h"
#include "Runtime/Physics/RendererOrMeshBounds.h"

namespace
{
// Floor for the radius and height given to the kit, so that a zero size or scale does not produce
// a zero dimension.
constexpr float kMinCapsuleSize = 1e-5f;

// Turns the kit capsule's Y axis onto the collider's axis.
Quaternionf DirectionTurn(int direction)
{
    // A direction other than 0 or 2 takes the default, so an out-of-range value acts as the Y
    // axis. The sense of a turn does not matter, because a capsule looks the same with its ends
    // swapped.
    switch (direction)
    {
    case 0: return Quaternionf(0.0f, 0.0f, 0.70710677f, 0.70710677f); // Y onto X
    case 2: return Quaternionf(0.70710677f, 0.0f, 0.0f, 0.70710677f); // Y onto Z
    default: return Quaternionf(1.0f, 0.0f, 0.0f, -4.37113883e-08f); // a half turn: Y stays on Y
    }
}
} // namespace

void CapsuleCollider::RegisterClass() { RegisterObjectClass<CapsuleCollider>("CapsuleCollider", false); }

template<class TransferFunction> void CapsuleCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Align();
    transfer.Transfer(m_Radius, "m_Radius", TransferMetaFlags(0x800));
    transfer.Transfer(m_Height, "m_Height", TransferMetaFlags(0x800));
    transfer.Transfer(m_Direction, "m_Direction");
    transfer.Transfer(m_Center, "m_Center");
}

void CapsuleCollider::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void CapsuleCollider::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void CapsuleCollider::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void CapsuleCollider::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void CapsuleCollider::Reset()
{
    Super::Reset();
    m_Radius = 0.5f;
    m_Height = 1.0f;
    m_Direction = 1;
    m_Center = Vector3f(0, 0, 0);
}

void CapsuleCollider::ResetToDefaultSetup()
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr)
        return;
    AABB bounds;
    if (GetColliderSizingBounds(*gameObject, bounds))
    {
        // The fit assumes an upright capsule: the wider horizontal half extent becomes the radius
        // and y gives the full height. Extents of (0.3, 1, 0.5) give radius 0.5 and height 2.
        // m_Direction is left unchanged.
        SetRadius(std::max(bounds.m_Extent.x, bounds.m_Extent.z));
        SetHeight(2.0f * bounds.m_Extent.y);
        SetCenter(bounds.m_Center);
    }
}

void CapsuleCollider::AwakeFromLoad(AwakeFromLoadMode mode)
{
    if (m_Shape != nullptr)
    {
        // Loading writes the fields directly, so an existing shape still has its former values.
        // Direction affects only the pose, so it is covered by the TransformChanged call and not
        // by a resize.
        SetRadius(m_Radius);
        SetHeight(m_Height);
        SetCenter(m_Center);
        TransformChanged(int(kOwnOffsetChanged));
    }
    Super::AwakeFromLoad(mode);
}

void CapsuleCollider::GetGlobalExtents(float& radius, float& height) const
{
    Transform* transform = GetTransformPtr();
    const Vector3f s = transform ? transform->GetWorldScaleLossy() : Vector3f(1, 1, 1);
    const float h = std::max(kMinCapsuleSize, std::fabs(m_Height * s.y));
    const float r = m_Radius * std::max(std::fabs(s.x), std::fabs(s.z));
    radius = std::max(kMinCapsuleSize, r);
    height = std::max(kMinCapsuleSize, h - 2.0f * r);
}

ColliderPose CapsuleCollider::GetShapePose() const
{
    Transform* transform = GetTransformPtr();
    if (transform == nullptr)
        return ColliderPose();
    // The axis turn stands on the right, so it is applied in local space before the world
    // rotation.
    return {transform->TransformPoint(m_Center), transform->GetRotation() * DirectionTurn(m_Direction)};
}

void CapsuleCollider::Create(Rigidbody* ignore)
{
    Cleanup();
    PhysicsKit::ShapeDesc desc;
    desc.type = PhysicsKit::kShapeCapsule;
    GetGlobalExtents(desc.radius, desc.height);
    FinalizeCreate(desc, true, ignore);
}

void CapsuleCollider::ScaleChanged()
{
    if (m_Shape == nullptr)
        return;
    float radius, height;
    GetGlobalExtents(radius, height);
    m_Shape->SetRadius(radius);
    m_Shape->SetHeight(height);
    UpdateCCDSkeleton();
}

PhysicsKit::CCDSkeleton* CapsuleCollider::CreateCCDSkeleton(float scale)
{
    float radius, height;
    GetGlobalExtents(radius, height);
    return CreateCapsuleCCDSkeleton(radius * scale, height * scale);
}

void CapsuleCollider::SetRadius(float radius)
{
    m_Radius = radius;
    if (m_Shape == nullptr)
        return;
    // ScaleChanged recomputes both dimensions, because a new radius also changes the cylinder
    // length between the caps.
    ScaleChanged();
    UpdateRigidbodyMass();
}

void CapsuleCollider::SetHeight(float height)
{
    m_Height = height;
    if (m_Shape == nullptr)
        return;
    ScaleChanged();
    UpdateRigidbodyMass();
}

void CapsuleCollider::SetCenter(const Vector3f& center)
{
    m_Center = center;
    if (m_Shape != nullptr)
        TransformChanged(int(kOwnOffsetChanged | 3u));
}

void CapsuleCollider::SetDirection(int direction)
{
    m_Direction = direction;
    if (m_Shape != nullptr)
        TransformChanged(int(kOwnOffsetChanged));
}

void CapsuleCollider::TransformChanged(int mask) { FollowTransform(mask); }

// The first transform is unused: GetShapePose reads the collider's own transform and already
// includes the axis turn.
bool CapsuleCollider::GetRelativeToParentPositionAndRotation(Transform&, Transform& parent, ColliderPose& out)
{
    return RelativeColliderPose(parent, GetShapePose(), out);
}

void CapsuleCollider::FetchPoseFromTransform()
{
    if (m_Shape == nullptr)
        return;
    const ColliderPose pose = GetShapePose();
    m_Shape->SetGlobalPose({{pose.position.x, pose.position.y, pose.position.z},
                            {pose.rotation.x, pose.rotation.y, pose.rotation.z, pose.rotation.w}});
}

AABB CapsuleCollider::GetBounds()
{
    if (m_Shape == nullptr)
        return Collider::GetBounds();
    float radius, height;
    GetGlobalExtents(radius, height);
    const ColliderPose pose = GetShapePose();
    // The box spans the two cap centres and is then widened by the radius on each axis, which
    // holds for any rotation. An upright capsule with cylinder length 1 and radius 0.5 has cap
    // centres at +0.5 and -0.5, so its extent is (0.5, 1, 0.5).
    const Vector3f top = pose.position + RotateVectorByQuat(pose.rotation, Vector3f(0, height * 0.5f, 0));
    const Vector3f bottom = pose.position + RotateVectorByQuat(pose.rotation, Vector3f(0, -height * 0.5f, 0));
    AABB bounds{top, Vector3f(0, 0, 0)};
    bounds.Encapsulate(bottom);
    bounds.m_Extent = bounds.m_Extent + Vector3f(radius, radius, radius);
    return bounds;
}
