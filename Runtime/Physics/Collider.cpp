/*
 * Ties a collider component to its kit shape through creation, placement, changes and release.
 * Subclasses describe the shape in Create and pass it to FinalizeCreate, which puts it on a
 * rigidbody's actor or on a static actor of its own. The actor's user data tells the two apart: it
 * holds the rigidbody, or null for a static actor, and cleanup, mass updates and message groups
 * depend on that. Changes that the live shape cannot take, such as a different rigidbody, go
 * through Cleanup followed by a new Create.
 */
#include "Runtime/Physics/Collider.h"

#include <cmath>
#include <string>
#include <vector>

#include "Platform/PhysicsKit/SDK.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/ComponentTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Core/Scene/TransformTypes.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/RaycastCollider.h"
#include "Runtime/Physics/Rigidbody.h"

namespace
{
constexpr uint32_t kTriggerFlags = 7;
// Skeletons are half the size of their shape.
constexpr float kCCDSkeletonScale = 0.5f;

// Accepts null, and does nothing once the SDK is gone.
void ReleaseCCDSkeleton(PhysicsKit::CCDSkeleton* skeleton)
{
    if (skeleton != nullptr)
        if (PhysicsKit::SDK* sdk = GetPhysicsSDK())
            sdk->ReleaseCCDSkeleton(skeleton);
}

PhysicsKit::Pose ToKitPose(const ColliderPose& pose)
{
    return {{pose.position.x, pose.position.y, pose.position.z},
            {pose.rotation.x, pose.rotation.y, pose.rotation.z, pose.rotation.w}};
}

bool FinitePose(const ColliderPose& pose)
{
    for (float v : {pose.position.x, pose.position.y, pose.position.z, pose.rotation.x, pose.rotation.y,
                    pose.rotation.z, pose.rotation.w})
        if (!std::isfinite(v))
            return false;
    return true;
}

void LogIllegalParameters(Object& context)
{
    ErrorString("This collider has some illegal parameters. Choose 'Reset' in the component popup menu to fix it.",
                context.GetInstanceID());
}

void LogNoActor(Object& context)
{
    ErrorString("Could not create actor. Maybe you are using too many colliders or rigidbodies in your scene?",
                context.GetInstanceID());
}
} // namespace

// Parent scale is not divided out, so the offset stays in world units: an unrotated parent at
// (1,0,0) and a child at (3,0,0) give (2,0,0). The output is already overwritten when the finite
// check fails, so callers must not use it after false.
bool RelativeColliderPose(Transform& parent, const ColliderPose& child, ColliderPose& out)
{
    const Quaternionf inverse = Inverse(parent.GetRotation());
    out.rotation = inverse * child.rotation;
    out.position = RotateVectorByQuat(inverse, child.position - parent.GetPosition());
    if (FinitePose(out))
        return true;
    ErrorString("Invalid parameter because it was infinity or nan.");
    return false;
}

// During destruction the virtual call resolves to this class's Cleanup, not to a subclass
// override.
Collider::~Collider() { Cleanup(); }

void Collider::RegisterClass() { RegisterObjectClass<Collider>("Collider", true); }

void Collider::InitializeClass()
{
    Ruvov::GameObject::RegisterMessageHandler(
        kClassID, kOnLayersChanged, [](Object* receiver, int, MessageData&) { static_cast<Collider*>(receiver)->LayerChanged(); },
        kNoParameter);
    Ruvov::GameObject::RegisterMessageHandler(
        kClassID, kForceRecreateCollider,
        [](Object* receiver, int, MessageData&) { static_cast<Collider*>(receiver)->ForceRecreate(); }, kNoParameter);
    // TransformChanged is virtual, so the subclass's handling runs although the handler is
    // registered for the base class.
    Ruvov::GameObject::RegisterMessageHandler(
        kClassID, kOnTransformChanged,
        [](Object* receiver, int, MessageData& data) { static_cast<Collider*>(receiver)->TransformChanged(data.GetInt()); },
        kIntParameter);
}

template<class TransferFunction> void Collider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // Types without a material omit the field altogether, so their serialized layout differs.
    if (SupportsMaterial())
        transfer.Transfer(m_Material, "m_Material", TransferMetaFlags(0x800));
    transfer.Transfer(m_IsTrigger, "m_IsTrigger", TransferMetaFlags(0x800));
    transfer.Transfer(m_Enabled, "m_Enabled", TransferMetaFlags(0x101));
    transfer.Align();
}

// The template body is visible only in this file, so these instantiations let subclasses elsewhere
// link against it.
template void Collider::Transfer(BinaryWriteTransfer&);
template void Collider::Transfer(BinaryReadTransfer&);
template void Collider::Transfer(PPtrRemapTransfer&);
template void Collider::Transfer(TypeTreeTransfer&);

Transform* Collider::GetTransformPtr() const
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    return gameObject ? gameObject->GetTransform() : nullptr;
}

bool Collider::IsActiveAndEnabledCollider()
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr && gameObject->IsActive() && m_Enabled;
}

// Inactive objects are skipped but the walk continues to their parents. Passing a body as ignore
// finds the next one further out, as if that body were not there.
Rigidbody* Collider::FindNewAttachedRigidbody(Rigidbody* ignore)
{
    for (Transform* transform = GetTransformPtr(); transform != nullptr; transform = transform->GetParent())
    {
        Ruvov::GameObject* gameObject = transform->GetGameObjectPtr();
        if (gameObject == nullptr || !gameObject->IsActive())
            continue;
        Rigidbody* body = gameObject->QueryComponent<Rigidbody>(); // one per game object
        if (body != nullptr && body != ignore)
            return body;
    }
    return nullptr;
}

Rigidbody* Collider::GetRigidbody() const
{
    return m_Shape ? static_cast<Rigidbody*>(m_Shape->GetActor().GetUserData()) : nullptr;
}

// With no main scene this returns without creating a shape or logging. Later failures log an
// error.
void Collider::FinalizeCreate(PhysicsKit::ShapeDesc& desc, bool applyMaterial, Rigidbody* ignore)
{
    PhysicsKit::Scene* scene = GetMainPhysicsScene();
    PhysicsManager* manager = GetPhysicsManagerIfExists();
    if (scene == nullptr)
        return;
    if (m_IsTrigger)
    {
        desc.flags |= kTriggerFlags;
        if (manager != nullptr && !manager->m_RaycastsHitTriggers)
            desc.flags |= PhysicsKit::kShapeDisableRaycasting;
    }
    Rigidbody* body = FindNewAttachedRigidbody(ignore);
    desc.userData = this;
    if (applyMaterial)
        desc.materialIndex = uint16_t(GetMaterialIndex());
    desc.group = uint16_t(GetGameObjectPtr() ? GetGameObjectPtr()->GetLayer() : 0);
    // Checked before any actor or skeleton is made, so this exit has nothing to release.
    if (!desc.IsValid())
    {
        LogIllegalParameters(*this);
        return;
    }
    if (body == nullptr)
    {
        PhysicsKit::ActorDesc actorDesc;
        actorDesc.shapes.push_back(desc);
        PhysicsKit::Actor* actor = scene->CreateActor(actorDesc);
        if (actor == nullptr)
        {
            LogNoActor(*this);
            return;
        }
        // The description held exactly one shape, so the first one is this collider's.
        m_Shape = actor->GetShapes().front().get();
        // Virtual, so a subclass can add its own offset when placing the static shape.
        FetchPoseFromTransform();
        // The new static actor has no message group yet; this derives it from the messages the
        // game object handles now.
        if (Ruvov::GameObject* gameObject = GetGameObjectPtr())
            SupportedMessagesDidChange(gameObject->GetSupportedMessages());
        return;
    }
    if (body->m_CollisionDetection == 2)
        desc.flags |= PhysicsKit::kShapeDynamicDynamicCCD;
    // Every nonzero mode gets a skeleton, while only mode 2 also sets the dynamic flag above.
    if (body->m_CollisionDetection != 0)
        desc.ccdSkeleton = CreateCCDSkeleton(kCCDSkeletonScale);
    body->Create(true);
    PhysicsKit::Actor* actor = body->GetActor();
    Transform* own = GetTransformPtr();
    Transform* bodyTransform = body->GetGameObjectPtr() ? body->GetGameObjectPtr()->GetTransform() : nullptr;
    if (actor == nullptr || own == nullptr || bodyTransform == nullptr)
    {
        // No shape has taken the skeleton yet, so it must be released here or it would leak.
        ReleaseCCDSkeleton(desc.ccdSkeleton);
        LogNoActor(*this);
        return;
    }
    ColliderPose local;
    if (GetRelativeToParentPositionAndRotation(*own, *bodyTransform, local))
    {
        desc.localPose = ToKitPose(local);
        m_Shape = actor->CreateShape(desc);
    }
    // Covers both a pose that was not finite and a kit that refused the shape.
    if (m_Shape == nullptr)
        ReleaseCCDSkeleton(desc.ccdSkeleton);
    // Triggers and raycast colliders do not cause a mass update when they are added.
    if (!m_IsTrigger && GetClassIDVirtual() != RaycastCollider::kClassID)
        body->UpdateMassFromShapes();
}

bool Collider::GetRelativeToParentPositionAndRotation(Transform& transform, Transform& parent, ColliderPose& out)
{
    // A collider on the body's own object has no offset, so the identity pose is returned without
    // any arithmetic.
    if (&transform == &parent)
    {
        out = ColliderPose();
        return true;
    }
    return RelativeColliderPose(parent, {transform.GetPosition(), transform.GetRotation()}, out);
}

// The offset is in the collider's local space, and TransformPoint carries it into world space
// before the parent's frame is removed.
bool Collider::GetRelativeToParentPositionAndRotationUtility(Transform& transform, Transform& parent,
                                                             const Vector3f& offset, ColliderPose& out)
{
    return RelativeColliderPose(parent, {transform.TransformPoint(offset), transform.GetRotation()}, out);
}

void Collider::FetchPoseFromTransform() { FetchPoseFromTransformUtility(Vector3f(0, 0, 0)); }

void Collider::FetchPoseFromTransformUtility(const Vector3f& offset)
{
    Transform* transform = GetTransformPtr();
    if (m_Shape == nullptr || transform == nullptr)
        return;
    const ColliderPose pose{transform->TransformPoint(offset), transform->GetRotation()};
    // A pose that is not finite is dropped silently, and the shape stays where it was.
    if (FinitePose(pose))
        m_Shape->SetGlobalPose(ToKitPose(pose));
}

// Reparenting alone does not rebuild the shape. Moving between two children of the same rigidbody
// keeps it; moving under another body, or out from under any, recreates it.
void Collider::TransformChanged(int mask)
{
    if (m_Shape != nullptr && (uint32_t(mask) & TransformChangeMask::ParentChanged) &&
        FindNewAttachedRigidbody(nullptr) != GetRigidbody())
        ReCreate();
}

void Collider::FollowTransform(int mask)
{
    // The qualified name bypasses virtual dispatch, so an override that calls FollowTransform is
    // not entered again.
    Collider::TransformChanged(mask);
    // The call above may have recreated the shape, and that can fail.
    if (m_Shape == nullptr)
        return;
    if (Rigidbody* body = GetRigidbody())
    {
        Transform* own = GetTransformPtr();
        Transform* bodyTransform = body->GetGameObjectPtr() ? body->GetGameObjectPtr()->GetTransform() : nullptr;
        ColliderPose local;
        if (own && bodyTransform && GetRelativeToParentPositionAndRotation(*own, *bodyTransform, local))
            m_Shape->SetLocalPose(ToKitPose(local));
        // A collider on the body's own object moves along with it, so its mass contribution
        // changes only with scale or its own offset. On a child object any move can shift it
        // relative to the body.
        if (body->GetGameObjectPtr() != GetGameObjectPtr() || (uint32_t(mask) & TransformChangeMask::ScaleChanged) ||
            (uint32_t(mask) & kOwnOffsetChanged))
            UpdateRigidbodyMass();
    }
    else
        FetchPoseFromTransform();
    if (uint32_t(mask) & TransformChangeMask::ScaleChanged)
        ScaleChanged();
}

// Handles both kinds of ownership: a shape on a rigidbody is removed from the shared actor, while
// a static actor is released whole. Does nothing without a shape, so repeated calls are harmless.
void Collider::Cleanup()
{
    if (m_Shape == nullptr)
        return;
    PhysicsKit::Shape& shape = *m_Shape;
    // Skeleton and actor are fetched first, because the shape cannot be asked once it is released.
    PhysicsKit::CCDSkeleton* skeleton = shape.GetCCDSkeleton();
    PhysicsKit::Actor& actor = shape.GetActor();
    m_Shape = nullptr;
    if (actor.GetUserData() != nullptr)
    {
        Rigidbody* body = static_cast<Rigidbody*>(actor.GetUserData());
        actor.ReleaseShape(shape);
        // Runs after the release so that the mass no longer counts this shape.
        body->UpdateMassFromShapes();
    }
    else
        actor.GetScene().ReleaseActor(actor);
    // Comes last, when no shape refers to the skeleton any more.
    ReleaseCCDSkeleton(skeleton);
}

void Collider::UpdateCCDSkeleton()
{
    if (m_Shape == nullptr)
        return;
    const Rigidbody* body = static_cast<Rigidbody*>(m_Shape->GetActor().GetUserData());
    if (body == nullptr || body->m_CollisionDetection == 0)
        return;
    PhysicsKit::CCDSkeleton* old = m_Shape->GetCCDSkeleton();
    m_Shape->SetCCDSkeleton(CreateCCDSkeleton(kCCDSkeletonScale));
    // The old skeleton is released only after the shape has been switched to the new one.
    ReleaseCCDSkeleton(old);
}

// Only replaces an existing shape; a collider without one stays without.
void Collider::ReCreate()
{
    if (m_Shape == nullptr)
        return;
    Cleanup();
    Create(nullptr);
}

PhysicsKit::Shape* Collider::CreateShapeIfNeeded()
{
    if (m_Shape == nullptr && IsActiveAndEnabledCollider())
        Create(nullptr);
    return m_Shape;
}

// Unlike ReCreate, this also creates a shape where there was none, provided the collider is active
// and enabled.
void Collider::ReCreateIgnoringRigidbody(Rigidbody* rigidbody)
{
    Cleanup();
    if (IsActiveAndEnabledCollider())
        Create(rigidbody);
}

void Collider::SetEnabled(bool enabled)
{
    if (m_Enabled == enabled)
        return;
    // Set before CreateShapeIfNeeded, which tests it: disabling ends after the cleanup, enabling
    // goes on to create.
    m_Enabled = enabled;
    Cleanup();
    CreateShapeIfNeeded();
}

void Collider::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if (!IsActiveAndEnabledCollider())
    {
        Cleanup();
        return;
    }
    // Loading may have changed the fields under a live shape, so they are sent through the setters
    // again.
    if (m_Shape != nullptr)
    {
        if (SupportsMaterial())
            SetMaterial(m_Material);
        SetIsTrigger(m_IsTrigger);
    }
    CreateShapeIfNeeded();
}

void Collider::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    Cleanup();
}

void Collider::SetIsTrigger(bool trigger)
{
    m_IsTrigger = trigger;
    if (m_Shape == nullptr)
        return;
    PhysicsManager* manager = GetPhysicsManagerIfExists();
    m_Shape->SetFlag(kTriggerFlags, trigger);
    // The condition is false for a non-trigger, so turning the trigger off also makes the shape
    // visible to raycasts again.
    m_Shape->SetFlag(PhysicsKit::kShapeDisableRaycasting, trigger && manager && !manager->m_RaycastsHitTriggers);
    UpdateRigidbodyMass();
}

void Collider::SetMaterial(PPtr<PhysicMaterial> material)
{
    if (!SupportsMaterial())
        ErrorString(std::string("Setting the Material property is not supported for Colliders of type ") +
                        GetClassName() + ".",
                    GetInstanceID());
    m_Material = material;
    if (m_Shape != nullptr)
        m_Shape->SetMaterial(uint16_t(GetMaterialIndex()));
}

// Index 0 is used when no material is assigned.
int Collider::GetMaterialIndex() const
{
    const PhysicMaterial* material = m_Material;
    return material ? material->GetMaterialIndex() : 0;
}

void Collider::UpdateRigidbodyMass()
{
    if (Rigidbody* body = GetRigidbody())
        body->UpdateMassFromShapes();
}

void Collider::LayerChanged()
{
    if (m_Shape != nullptr && GetGameObjectPtr() != nullptr)
        m_Shape->SetGroup(uint16_t(GetGameObjectPtr()->GetLayer()));
}

void Collider::ForceRecreate()
{
    if (IsActiveAndEnabledCollider())
        Create(nullptr);
}

void Collider::SupportedMessagesDidChange(uint32_t mask)
{
    Super::SupportedMessagesDidChange(mask);
    // Applies to static actors only; an actor with user data belongs to a rigidbody and is left
    // alone.
    if (m_Shape == nullptr || m_Shape->GetActor().GetUserData() != nullptr)
        return;
    // Stay messages take precedence: a mask with both kinds gives group 2, enter or exit alone
    // gives 1, and neither gives 0.
    m_Shape->GetActor().SetGroup(mask & Ruvov::kHasCollisionStay ? 2 : (mask & Ruvov::kHasCollisionEnterExit ? 1 : 0));
}

AABB Collider::GetBounds()
{
    // Without a shape the result is a box of zero size at the transform's position, or at the
    // origin if there is no transform.
    if (m_Shape == nullptr)
    {
        Transform* transform = GetTransformPtr();
        return AABB{transform ? transform->GetPosition() : Vector3f(0, 0, 0), Vector3f(0, 0, 0)};
    }
    PhysicsKit::Vec3 low, high;
    m_Shape->GetWorldBounds(low, high);
    const Vector3f min(low.x, low.y, low.z), max(high.x, high.y, high.z);
    // The box is stored as center and half size: corners (0,0,0) and (2,4,6) give (1,2,3) for
    // both.
    return AABB{(min + max) * 0.5f, (max - min) * 0.5f};
}
