/*
 * Keeps a kit box shape in step with a stored centre and size and with the transform's world
 * scale. The two fields lead: the setters store first and touch the shape only if one exists, so
 * values set earlier are picked up when Create builds it. Sizes reach the kit as half extents from
 * GetGlobalExtents, while the centre travels apart from them, through the pose methods and
 * TransformChanged.
 */
#include "Runtime/Physics/BoxCollider.h"

#include <cmath>

#include "Platform/PhysicsKit/Shape.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Physics/CCDSkeletons.h"
#include "Runtime/Physics/RendererOrMeshBounds.h"

void BoxCollider::RegisterClass() { RegisterObjectClass<BoxCollider>("BoxCollider", false); }

// One body serves all four VirtualTransfer overloads, so the field order is the same for each of
// them. It touches only the fields; AwakeFromLoad then brings an existing shape up to date.
template<class TransferFunction> void BoxCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Align();
    transfer.Transfer(m_Size, "m_Size", TransferMetaFlags(0x800));
    transfer.Transfer(m_Center, "m_Center");
}

void BoxCollider::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void BoxCollider::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void BoxCollider::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void BoxCollider::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void BoxCollider::Reset()
{
    Super::Reset();
    m_Center = Vector3f(0, 0, 0);
    m_Size = Vector3f(1, 1, 1);
}

void BoxCollider::ResetToDefaultSetup()
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr)
        return;
    AABB bounds;
    if (GetColliderSizingBounds(*gameObject, bounds))
    {
        // m_Extent is a half size, so an extent of (1, 2, 0.5) becomes a size of (2, 4, 1).
        // Without bounds the current size and centre stay as they are.
        SetSize(bounds.m_Extent * 2.0f);
        SetCenter(bounds.m_Center);
    }
}

void BoxCollider::AwakeFromLoad(AwakeFromLoadMode mode)
{
    if (m_Shape != nullptr)
    {
        SetSize(m_Size);
        SetCenter(m_Center);
    }
    Super::AwakeFromLoad(mode);
}

// The absolute value keeps a mirrored scale from giving negative extents: scale (2, -1, 1) with
// size (1, 3, 4) gives (1, 1.5, 2). Without a transform the scale counts as 1.
Vector3f BoxCollider::GetGlobalExtents() const
{
    Transform* transform = GetTransformPtr();
    const Vector3f scale = transform ? transform->GetWorldScaleLossy() : Vector3f(1, 1, 1);
    return Vector3f(std::fabs(scale.x * m_Size.x * 0.5f), std::fabs(scale.y * m_Size.y * 0.5f),
                    std::fabs(scale.z * m_Size.z * 0.5f));
}

void BoxCollider::Create(Rigidbody* ignore)
{
    Cleanup();
    PhysicsKit::ShapeDesc desc;
    desc.type = PhysicsKit::kShapeBox;
    const Vector3f extents = GetGlobalExtents();
    desc.dimensions = {extents.x, extents.y, extents.z};
    FinalizeCreate(desc, true, ignore);
}

void BoxCollider::ScaleChanged()
{
    if (m_Shape == nullptr)
        return;
    const Vector3f extents = GetGlobalExtents();
    m_Shape->SetDimensions({extents.x, extents.y, extents.z});
    UpdateCCDSkeleton();
}

PhysicsKit::CCDSkeleton* BoxCollider::CreateCCDSkeleton(float scale)
{
    return CreateBoxCCDSkeleton(GetGlobalExtents() * scale);
}

void BoxCollider::SetSize(const Vector3f& size)
{
    m_Size = size;
    if (m_Shape == nullptr)
        return;
    const Vector3f extents = GetGlobalExtents();
    m_Shape->SetDimensions({extents.x, extents.y, extents.z});
    UpdateRigidbodyMass();
    UpdateCCDSkeleton();
}

void BoxCollider::SetCenter(const Vector3f& center)
{
    m_Center = center;
    // The centre is part of the pose, not of the dimensions, so the shape is moved and not
    // resized.
    if (m_Shape != nullptr)
        TransformChanged(int(kOwnOffsetChanged | 3u));
}

void BoxCollider::TransformChanged(int mask) { FollowTransform(mask); }

bool BoxCollider::GetRelativeToParentPositionAndRotation(Transform& transform, Transform& parent, ColliderPose& out)
{
    return GetRelativeToParentPositionAndRotationUtility(transform, parent, m_Center, out);
}

void BoxCollider::FetchPoseFromTransform() { FetchPoseFromTransformUtility(m_Center); }
