/*
 * Keeps one sphere shape in the physics kit in step with a local radius and centre. The two fields
 * hold unscaled values, and GetGlobalRadius turns the radius into the world size that shape
 * creation, resizing, bounds and the CCD skeleton share. The setters store the field first and
 * touch the kit only when a shape exists, so they also work before Create. A change of radius goes
 * straight to the shape, while a change of centre takes the same path as a moved transform.
 */
#include "Runtime/Physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "Platform/PhysicsKit/Shape.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Physics/CCDSkeletons.h"
#include "Runtime/Physics/RendererOrMeshBounds.h"

namespace
{
// Lower limit for the world radius, so a zero radius or a zero scale still yields a sphere of
// positive size.
constexpr float kMinSphereSize = 1e-5f;
}

void SphereCollider::RegisterClass() { RegisterObjectClass<SphereCollider>("SphereCollider", false); }

template<class TransferFunction> void SphereCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Align();
    transfer.Transfer(m_Radius, "m_Radius", TransferMetaFlags(0x800));
    transfer.Transfer(m_Center, "m_Center");
}

void SphereCollider::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void SphereCollider::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void SphereCollider::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void SphereCollider::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

// The constructor leaves the radius at 0; the usable default of 0.5 comes from here.
void SphereCollider::Reset()
{
    Super::Reset();
    m_Radius = 0.5f;
    m_Center = Vector3f(0, 0, 0);
}

void SphereCollider::ResetToDefaultSetup()
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr)
        return;
    AABB bounds;
    if (GetColliderSizingBounds(*gameObject, bounds))
    {
        // Half extents of (1, 2, 0.5) give a radius of 2: the sphere reaches the farthest faces,
        // but the corners of the box can stick out.
        SetRadius(std::max({bounds.m_Extent.x, bounds.m_Extent.y, bounds.m_Extent.z}));
        SetCenter(bounds.m_Center);
    }
}

void SphereCollider::AwakeFromLoad(AwakeFromLoadMode mode)
{
    // Loading writes the fields directly, past the setters. Running them through the setters again
    // brings a live shape, its mass and its CCD skeleton up to date before the base class wakes.
    if (m_Shape != nullptr)
    {
        SetRadius(m_Radius);
        SetCenter(m_Center);
    }
    Super::AwakeFromLoad(mode);
}

float SphereCollider::GetGlobalRadius() const
{
    Transform* transform = GetTransformPtr();
    const Vector3f s = transform ? transform->GetWorldScaleLossy() : Vector3f(1, 1, 1);
    // The absolute values let mirrored scales count by size: a scale of (2, -3, 1) with a radius
    // of 0.5 gives 1.5.
    const float largest = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return std::max(kMinSphereSize, std::fabs(m_Radius * largest));
}

void SphereCollider::Create(Rigidbody* ignore)
{
    Cleanup();
    PhysicsKit::ShapeDesc desc;
    desc.type = PhysicsKit::kShapeSphere;
    desc.radius = GetGlobalRadius();
    FinalizeCreate(desc, true, ignore);
}

void SphereCollider::ScaleChanged()
{
    if (m_Shape == nullptr)
        return;
    m_Shape->SetRadius(GetGlobalRadius());
    UpdateCCDSkeleton();
}

PhysicsKit::CCDSkeleton* SphereCollider::CreateCCDSkeleton(float scale)
{
    // The factor applies on top of the world radius: radius 0.5, world scale 2 and factor 0.5 give
    // 0.5.
    return CreateSphereCCDSkeleton(GetGlobalRadius() * scale);
}

void SphereCollider::SetRadius(float radius)
{
    m_Radius = radius;
    if (m_Shape == nullptr)
        return;
    m_Shape->SetRadius(GetGlobalRadius());
    UpdateRigidbodyMass();
    UpdateCCDSkeleton();
}

void SphereCollider::SetCenter(const Vector3f& center)
{
    m_Center = center;
    // The transform itself has not moved, so the follow-up is triggered by hand, with the bit for
    // a changed own offset set.
    if (m_Shape != nullptr)
        TransformChanged(int(kOwnOffsetChanged | 3u));
}

void SphereCollider::TransformChanged(int mask) { FollowTransform(mask); }

bool SphereCollider::GetRelativeToParentPositionAndRotation(Transform& transform, Transform& parent, ColliderPose& out)
{
    return GetRelativeToParentPositionAndRotationUtility(transform, parent, m_Center, out);
}

void SphereCollider::FetchPoseFromTransform() { FetchPoseFromTransformUtility(m_Center); }

AABB SphereCollider::GetBounds()
{
    Transform* transform = GetTransformPtr();
    if (m_Shape == nullptr || transform == nullptr)
        return Collider::GetBounds();
    // A sphere looks the same from every side, so rotation only matters for the centre.
    // TransformPoint scales the centre per axis, while the radius takes the largest axis.
    const float radius = GetGlobalRadius();
    return AABB{transform->TransformPoint(m_Center), Vector3f(radius, radius, radius)};
}
