/*
 * Keeps a wheel's stored settings and its kit shape in step. Create turns the fields into a shape
 * description and finishes it only when a rigidbody is found; after that the setters store a
 * field, push the converted value into the shape and wake the actor. Loading and Reset write the
 * fields without touching the shape, so AwakeFromLoad pushes them all again. Moves and centre
 * changes meet in TransformChanged, which edits the pose. The shared state is m_Shape: while it is
 * null, settings are only stored and wait for the next Create.
 */
#include "Runtime/Physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include "Platform/PhysicsKit/Actor.h"
#include "Platform/PhysicsKit/Shape.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/ComponentTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Core/Scene/TransformTypes.h"
#include "Runtime/Physics/PhysicsKitConversions.h"
#include "Runtime/Physics/RendererOrMeshBounds.h"

namespace
{
// The kit's own tire defaults, before Reset.
constexpr WheelFrictionCurve kKitTireDefaults{1.0f, 0.02f, 2.0f, 0.01f, 1000000.0f};
// The force peaks at 20000 at slip 1 and levels off at 10000 from slip 2. The extremum slip has to
// stay below the asymptote slip, or the kit refuses the shape.
constexpr WheelFrictionCurve kWheelTireDefaults{1.0f, 20000.0f, 2.0f, 10000.0f, 1.0f};
constexpr float kWheelWakeCounter = 0.4f;

PhysicsKit::TireFunctionDesc KitTireFunction(const WheelFrictionCurve& c)
{
    // The values are matched by position, so a swapped pair would still compile and bend the curve
    // silently.
    return {c.extremumSlip, c.extremumValue, c.asymptoteSlip, c.asymptoteValue, c.stiffnessFactor};
}

PhysicsKit::SpringDesc KitSuspension(const JointSpring& s) { return {s.spring, s.damper, s.targetPosition}; }

// A mass read by Transfer skips the clamp in SetMass, so small values are caught here as well: 0
// gives 100000 instead of a division by zero, and 20 gives 0.05.
float InverseWheelMass(float mass) { return mass < WheelCollider::kMinWheelSize ? 100000.0f : 1.0f / mass; }
} // namespace

WheelCollider::WheelCollider(MemoryLabel label, ObjectCreationMode mode)
    : Collider(label, mode), m_ForwardFriction(kKitTireDefaults), m_SidewaysFriction(kKitTireDefaults)
{
}

void WheelCollider::RegisterClass() { RegisterObjectClass<WheelCollider>("WheelCollider", false); }

// One field list serves writing, reading, remapping and type trees, so its names and order are the
// stored format; changing them breaks data already saved. Reading fills the fields only, and
// AwakeFromLoad brings an existing shape up to date.
template<class TransferFunction> void WheelCollider::Transfer(TransferFunction& transfer)
{
    // The collider base's material and trigger flag are not stored.
    Ruvov::Component::Transfer(transfer);
    transfer.Transfer(m_Center, "m_Center");
    transfer.Transfer(m_Radius, "m_Radius", TransferMetaFlags(0x800));
    transfer.Transfer(m_SuspensionDistance, "m_SuspensionDistance", TransferMetaFlags(0x800));
    transfer.Transfer(m_SuspensionSpring, "m_SuspensionSpring", TransferMetaFlags(0x800));
    transfer.Transfer(m_Mass, "m_Mass", TransferMetaFlags(0x800));
    transfer.Transfer(m_ForwardFriction, "m_ForwardFriction");
    transfer.Transfer(m_SidewaysFriction, "m_SidewaysFriction");
    transfer.Transfer(m_Enabled, "m_Enabled", TransferMetaFlags(0x101));
    // Pads after the enabled flag, so whatever follows in the stream starts on a boundary.
    transfer.Align();
}

void WheelCollider::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void WheelCollider::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void WheelCollider::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void WheelCollider::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void WheelCollider::Reset()
{
    // The values below go straight into the fields, so a shape that already exists keeps its old
    // settings until AwakeFromLoad or Create runs.
    Super::Reset();
    m_Center = Vector3f(0, 0, 0);
    m_Radius = 1.0f;
    m_SuspensionDistance = 0.1f;
    m_SuspensionSpring = {1.0f, 0.0f, 0.0f};
    m_Mass = 1.0f;
    m_ForwardFriction = m_SidewaysFriction = kWheelTireDefaults;
}

// Unlike Reset this goes through the setters, so an existing shape changes at once. Spring and
// mass keep their current values.
void WheelCollider::ResetToDefaultSetup()
{
    AABB bounds;
    if (GetGameObjectPtr() != nullptr && GetColliderSizingBounds(*GetGameObjectPtr(), bounds))
    {
        SetCenter(bounds.m_Center);
        // The radius is the vertical extent and the travel a tenth of it: an extent of 0.4 gives
        // radius 0.4 and travel 0.04.
        SetRadius(bounds.m_Extent.y);
        SetSuspensionDistance(0.1f * bounds.m_Extent.y);
    }
    else
    {
        SetCenter(Vector3f(0, 0, 0));
        SetRadius(1.0f);
        SetSuspensionDistance(0.1f);
    }
    SetForwardFriction(kWheelTireDefaults);
    SetSidewaysFriction(kWheelTireDefaults);
}

void WheelCollider::AwakeFromLoad(AwakeFromLoadMode mode)
{
    if (m_Shape != nullptr)
    {
        SetCenter(m_Center);
        SetRadius(m_Radius);
        SetSuspensionDistance(m_SuspensionDistance);
        SetSuspensionSpring(m_SuspensionSpring);
        SetForwardFriction(m_ForwardFriction);
        SetSidewaysFriction(m_SidewaysFriction);
        // SetMass would return early here, as the value equals the stored one, and the shape would
        // keep its old mass.
        PushMass();
    }
    Super::AwakeFromLoad(mode);
}

float WheelCollider::ScaleY() const
{
    Transform* transform = GetTransformPtr();
    return transform ? transform->GetWorldScaleLossy().y : 1.0f;
}

float WheelCollider::GetScaledRadius() const { return std::max(std::fabs(m_Radius * ScaleY()), kMinWheelSize); }

float WheelCollider::GetScaledSuspensionDistance() const
{
    return std::max(std::fabs(m_SuspensionDistance * ScaleY()), kMinWheelSize);
}

// A sleeping actor is not simulated, so without this a changed wheel would show no effect until
// something else woke the body.
void WheelCollider::WakeActor()
{
    if (m_Shape != nullptr)
        m_Shape->GetActor().WakeUp(kWheelWakeCounter);
}

void WheelCollider::Create(Rigidbody* ignore)
{
    // The old shape goes before the rigidbody check, so a wheel that has lost its body ends with
    // no shape rather than a stale one.
    Cleanup();
    PhysicsKit::ShapeDesc desc;
    desc.type = PhysicsKit::kShapeWheel;
    desc.materialIndex = kWheelMaterialIndex;
    desc.radius = GetScaledRadius();
    desc.wheel.suspensionTravel = GetScaledSuspensionDistance();
    desc.wheel.suspension = KitSuspension(m_SuspensionSpring);
    desc.wheel.longitudalTireForceFunction = KitTireFunction(m_ForwardFriction);
    desc.wheel.lateralTireForceFunction = KitTireFunction(m_SidewaysFriction);
    desc.wheel.inverseWheelMass = InverseWheelMass(m_Mass);
    desc.wheel.wheelFlags = 0x6;
    m_IsTrigger = false; // a wheel is never a trigger
    if (FindNewAttachedRigidbody(ignore) == nullptr)
    {
        ErrorString("WheelCollider requires an attached Rigidbody to function.", GetInstanceID());
        return;
    }
    FinalizeCreate(desc, false, ignore);
}

void WheelCollider::ScaleChanged()
{
    if (m_Shape == nullptr)
        return;
    // Radius and travel are worked out again from the unscaled fields, so repeated scale changes
    // do not build up.
    m_Shape->SetRadius(GetScaledRadius());
    m_Shape->SetSuspensionTravel(GetScaledSuspensionDistance());
    WakeActor();
}

bool WheelCollider::GetRelativeToParentPositionAndRotation(Transform& transform, Transform& parent, ColliderPose& out)
{
    // The centre is part of the pose: a wheel on the body's own object with centre (0, 0.5, 0)
    // gets a local pose at y 0.5.
    return GetRelativeToParentPositionAndRotationUtility(transform, parent, m_Center, out);
}

void WheelCollider::FetchPoseFromTransform() { FetchPoseFromTransformUtility(m_Center); }

void WheelCollider::TransformChanged(int mask)
{
    if (m_Shape == nullptr)
        return;
    // The pose changes in place; a wheel never rebuilds its shape here.
    if (Rigidbody* body = GetRigidbody())
    {
        Transform* own = GetTransformPtr();
        Transform* bodyTransform = body->GetGameObjectPtr() ? body->GetGameObjectPtr()->GetTransform() : nullptr;
        ColliderPose local;
        // When a transform is missing or no relative pose can be found, the shape keeps the pose
        // it had.
        if (own && bodyTransform && GetRelativeToParentPositionAndRotation(*own, *bodyTransform, local))
            m_Shape->SetLocalPose({ToKit(local.position), ToKit(local.rotation)});
    }
    else
        FetchPoseFromTransform();
    if (uint32_t(mask) & TransformChangeMask::ScaleChanged)
        ScaleChanged();
    WakeActor();
}

void WheelCollider::SetCenter(const Vector3f& center)
{
    m_Center = center;
    // The centre has no setter of its own on the shape; it reaches it as part of the pose.
    if (m_Shape != nullptr)
        TransformChanged(3);
}

void WheelCollider::SetRadius(float radius)
{
    // Stored before the push, because GetScaledRadius reads this field; the other way round the
    // shape would get the old radius.
    m_Radius = radius;
    if (m_Shape == nullptr)
        return;
    m_Shape->SetRadius(GetScaledRadius());
    WakeActor();
}

void WheelCollider::SetSuspensionDistance(float distance)
{
    m_SuspensionDistance = distance;
    if (m_Shape == nullptr)
        return;
    m_Shape->SetSuspensionTravel(GetScaledSuspensionDistance());
    WakeActor();
}

void WheelCollider::SetSuspensionSpring(const JointSpring& spring)
{
    m_SuspensionSpring = spring;
    if (m_Shape == nullptr)
        return;
    m_Shape->SetSuspension(KitSuspension(spring));
    WakeActor();
}

void WheelCollider::SetForwardFriction(const WheelFrictionCurve& curve)
{
    m_ForwardFriction = curve;
    if (m_Shape == nullptr)
        return;
    m_Shape->SetLongitudalTireForceFunction(KitTireFunction(curve));
    WakeActor();
}

void WheelCollider::SetSidewaysFriction(const WheelFrictionCurve& curve)
{
    m_SidewaysFriction = curve;
    if (m_Shape == nullptr)
        return;
    m_Shape->SetLateralTireForceFunction(KitTireFunction(curve));
    WakeActor();
}

void WheelCollider::SetMass(float mass)
{
    if (mass == m_Mass)
        return;
    // The clamp follows the comparison, so SetMass(0) stores 1e-5, and a second SetMass(0) differs
    // from that and is pushed again.
    m_Mass = std::max(mass, kMinWheelSize);
    PushMass();
}

void WheelCollider::PushMass()
{
    if (m_Shape == nullptr)
        return;
    m_Shape->SetInverseWheelMass(InverseWheelMass(m_Mass));
    WakeActor();
}
