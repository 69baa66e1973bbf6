/*
 * Mirrors a component's settings into a kit actor that lives in either the main or the inactive
 * scene. AwakeFromLoad calls Create, which builds the actor or moves it between scenes, and then
 * brings settings, pose, interpolation record and depth list up to date. Setters of stored
 * settings write the field first and forward it when an actor exists. Colliders are found through
 * the user data of the actor's shapes, and ReleaseActor hands them on before the actor goes.
 * Transform changes arrive through TransformChanged, and m_DrivenByTransform notes when they drive
 * a kinematic body.
 */
#include "Runtime/Physics/Rigidbody.h"

#include <algorithm>

#include "Platform/PhysicsKit/SDK.h"
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/ComponentTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysicsKitConversions.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Time/TimeManager.h"

namespace
{
constexpr float kWakeCounter = 0.4f;
constexpr int kRaycastColliderClassID = 140;
constexpr int kChangePosition = 1;
constexpr int kChangeRotation = 2;
constexpr int kChangeScale = 8;
constexpr int kChangeFromPhysicsAnimation = 16;

} // namespace

Rigidbody::Rigidbody(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}

Rigidbody::~Rigidbody()
{
    // Colliders still on the actor are handed on here, while this object can still be passed to
    // them as the body to ignore.
    ReleaseActor(false);
    m_SortedNode.Unlink();
}

void Rigidbody::RegisterClass() { RegisterObjectClass<Rigidbody>("Rigidbody", false); }

void Rigidbody::InitializeClass()
{
    // The integer parameter of the transform message is the change mask that TransformChanged
    // tests.
    Ruvov::GameObject::RegisterMessageHandler(
        kClassID, kOnTransformChanged,
        [](Object* receiver, int, MessageData& data) { static_cast<Rigidbody*>(receiver)->TransformChanged(data.GetInt()); },
        kIntParameter);
    Ruvov::GameObject::RegisterMessageHandler(
        kClassID, kOnAnimatorMoveBuiltin,
        [](Object* receiver, int, MessageData& data) {
            if (auto* move = data.GetPointer<AnimatorMoveData>())
                static_cast<Rigidbody*>(receiver)->AnimatorMove(*move);
        },
        kNoParameter);
}

// Applies an animation's root motion once: a move already marked consumed is ignored, and without
// an actor it stays unconsumed.
void Rigidbody::AnimatorMove(AnimatorMoveData& data)
{
    if (m_Actor == nullptr || data.consumed)
        return;
    if (IsKinematicActor())
    {
        SetPosition(GetPosition() + data.deltaPosition);
        SetRotation(data.rotation);
    }
    else
    {
        // Body space: the animation's velocity and the current one; the
        // gravity weight blends their vertical parts.
        const Quaternionf rotation = GetRotation();
        // The inverse rotation brings world vectors into body space, so that "vertical" below
        // means the body's own Y axis.
        const Quaternionf inverse = Inverse(rotation);
        // Dividing the step's movement by its time gives a velocity: 0.1 units in 0.02 seconds is
        // 5 units per second.
        const Vector3f a = RotateVectorByQuat(inverse, data.deltaPosition * GetTimeManager().GetInvDeltaTime());
        const Vector3f c = RotateVectorByQuat(inverse, GetVelocity());
        const float w = data.gravityWeight;
        if (m_UseGravity)
            if (const PhysicsManager* manager = GetPhysicsManagerIfExists())
                AddForce(manager->GetGravity() * -(1.0f - w), kForceModeForce);
        // Sideways and forward speed come from the animation alone. With w = 0.25, a current
        // vertical speed of -4 and an animated one of 2, the blend is 0.25 * -4 + 0.75 * 2 = 0.5.
        // The result is turned back to world space.
        SetVelocity(RotateVectorByQuat(rotation, Vector3f(a.x, w * c.y + (1.0f - w) * a.y, a.z)));
        MoveRotation(data.rotation);
    }
    data.consumed = true;
}

// Reading, writing, reference remapping and the type tree share this one sequence, so reordering
// or inserting a field changes the stored layout.
template<class TransferFunction> void Rigidbody::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Mass, "m_Mass", TransferMetaFlags(0x800));
    transfer.Transfer(m_Drag, "m_Drag", TransferMetaFlags(0x800));
    transfer.Transfer(m_AngularDrag, "m_AngularDrag", TransferMetaFlags(0x800));
    transfer.Transfer(m_UseGravity, "m_UseGravity", TransferMetaFlags(0x800));
    transfer.Transfer(m_IsKinematic, "m_IsKinematic");
    transfer.Transfer(m_Interpolate, "m_Interpolate");
    transfer.Align();
    transfer.Transfer(m_Constraints, "m_Constraints", TransferMetaFlags(0x400001));
    transfer.Transfer(m_CollisionDetection, "m_CollisionDetection");
}

void Rigidbody::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void Rigidbody::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void Rigidbody::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void Rigidbody::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

Transform* Rigidbody::GetTransformPtr() const
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    return gameObject ? gameObject->GetTransform() : nullptr;
}

bool Rigidbody::IsKinematicActor() const { return m_Actor && m_Actor->ReadBodyFlag(PhysicsKit::kBodyKinematic); }

// Puts the actor into the main scene when active, otherwise into the inactive one. An actor
// already in the right scene is kept, so repeated calls cost nothing; one in the other scene is
// replaced by a new actor. Without the wanted scene nothing changes.
void Rigidbody::Create(bool active)
{
    if (m_Actor != nullptr && m_InMainScene == active)
        return;
    PhysicsKit::Scene* scene = active ? GetMainPhysicsScene() : GetInactivePhysicsScene();
    if (scene == nullptr)
        return;
    PhysicsKit::BodyDesc body;
    std::vector<Collider*> colliders;
    if (m_Actor != nullptr)
    {
        // The live body state is saved from the old actor instead of being rebuilt from the
        // fields, so the new actor continues from it.
        body = m_Actor->SaveBodyDesc();
        colliders = CollidersOnActor();
        // Cleaned up before ReleaseActor, which would otherwise pass each collider still on the
        // actor to ReCreateIgnoringRigidbody.
        for (Collider* collider : colliders)
            collider->Cleanup();
        ReleaseActor(false);
    }
    else
    {
        // These limits apply to the description only; the fields keep their values. A negative
        // drag of -1, for instance, reaches the kit as 0.
        body.mass = std::max(m_Mass, kMinMass);
        body.linearDamping = std::max(m_Drag, 0.0f);
        body.angularDamping = std::max(m_AngularDrag, 0.0f);
        PhysicsManager* manager = GetPhysicsManagerIfExists();
        body.solverIterationCount = manager ? manager->GetSolverIterationCount() : 6;
        // Gravity is stored as "use" but the kit flag means "disable", hence the inversion. The
        // constraint bits double as body flags and are passed on as they are.
        body.flags = (m_UseGravity ? 0u : uint32_t(PhysicsKit::kBodyDisableGravity)) |
                     (m_IsKinematic ? uint32_t(PhysicsKit::kBodyKinematic) : 0u) | uint32_t(m_Constraints & kConstraintsMask);
    }
    PhysicsKit::ActorDesc desc;
    desc.body = &body;
    // The actor points back to this component.
    desc.userData = this;
    if (Transform* transform = GetTransformPtr())
        desc.globalPose = {ToKit(transform->GetPosition()), ToKit(transform->GetRotation())};
    m_Actor = scene->CreateActor(desc);
    if (m_Actor == nullptr)
        return;
    m_InMainScene = active;
    // A new actor starts without the contact group, so the game object's current message mask is
    // applied again.
    if (active)
        if (Ruvov::GameObject* gameObject = GetGameObjectPtr())
            SupportedMessagesDidChange(gameObject->GetSupportedMessages());
    // ReleaseActor deleted the record along with the old actor, so it is made anew here if the
    // body still needs one.
    UpdateInterpolationRecord();
    // Only an active body gets its shapes back; on the way to the inactive scene the colliders
    // stay without them.
    if (active)
        for (Collider* collider : colliders)
            collider->CreateShapeIfNeeded();
}

// Returns a copy of the pointers, so callers can go on using the list while the shapes themselves
// are removed. Shapes without user data are skipped.
std::vector<Collider*> Rigidbody::CollidersOnActor() const
{
    std::vector<Collider*> colliders;
    if (m_Actor != nullptr)
        for (const auto& shape : m_Actor->GetShapes())
            if (shape->GetUserData() != nullptr)
                colliders.push_back(static_cast<Collider*>(shape->GetUserData()));
    return colliders;
}

// Gives up the actor and what depends on it. The colliders are listed first, since they can no
// longer be found through the actor once it is released. With reattach they are then cleaned up
// and asked to create their shapes again.
void Rigidbody::ReleaseActor(bool reattach)
{
    const std::vector<Collider*> colliders = CollidersOnActor();
    for (Collider* collider : colliders)
        collider->ReCreateIgnoringRigidbody(this);
    if (m_Actor != nullptr)
    {
        m_Actor->GetScene().ReleaseActor(*m_Actor);
        m_Actor = nullptr;
    }
    if (reattach)
        for (Collider* collider : colliders)
        {
            collider->Cleanup();
            collider->CreateShapeIfNeeded();
        }
    delete m_Interpolation;
    m_Interpolation = nullptr;
    m_AppliedCollisionDetection = m_CollisionDetection;
    // The depth list is left as well, so whoever builds a new actor has to call UpdateSortedBody
    // afterwards, as AwakeFromLoad does.
    m_SortedNode.Unlink();
}

void Rigidbody::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    const bool active = gameObject != nullptr && gameObject->IsActive();
    Create(active);
    if (m_Actor == nullptr)
        return;
    // Create may have kept the old actor or copied its saved state, so changed fields would not
    // reach the kit without these setters. After a load from disk this push is skipped.
    if (!(mode & kDidLoadFromDisk))
    {
        SetIsKinematic(m_IsKinematic);
        SetMass(m_Mass);
        SetDrag(m_Drag);
        SetAngularDrag(m_AngularDrag);
        SetUseGravity(m_UseGravity);
        SetConstraints(m_Constraints);
    }
    UpdateInterpolationRecord();
    if (active)
        ApplyTransformToActor();
    if (!IsKinematicActor())
        m_DrivenByTransform = 0;
    // Colliders made before this body (static until now) move onto it: on
    // activation, and when the body is added from code.
    if ((mode & (kActivateAwakeFromLoad | kInstantiateOrCreateFromCodeAwakeFromLoad)) && GetTransformPtr())
    {
        MessageData none;
        GetTransformPtr()->BroadcastMessageAny(kForceRecreateCollider, none);
    }
    // Comes last because Create may have unlinked the node and changed m_InMainScene, which
    // decides whether the body is filed at all.
    UpdateSortedBody();
}

// Unlinks first, so a body is in at most one depth list. The depth is the number of parents, 0 for
// a root, and bodies outside the main scene stay unfiled.
void Rigidbody::UpdateSortedBody()
{
    m_SortedNode.Unlink();
    PhysicsManager* manager = GetPhysicsManagerIfExists();
    Transform* transform = GetTransformPtr();
    if (m_InMainScene && manager != nullptr && transform != nullptr)
        manager->SortRigidbody(transform->GetParentCount(), m_SortedNode);
}

// When the whole game object is destroyed neither branch runs and the actor is left to the
// destructor. Plain deactivation moves the body to the inactive scene with its state saved.
void Rigidbody::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    // A rigidbody removed on its own hands its colliders on (up the
    // hierarchy, or static) rather than parking them with its actor.
    if (operation == kWillDestroySingleComponentDeactivate)
        ReleaseActor(false);
    else if (operation != kWillDestroyGameObjectDeactivate)
        Create(false);
    m_SortedNode.Unlink();
}

void Rigidbody::CheckConsistency()
{
    Super::CheckConsistency();
    // Written so that NaN also ends up as kMinMass, because every comparison with NaN is false.
    m_Mass = m_Mass > kMinMass ? m_Mass : kMinMass;
}

void Rigidbody::Reset()
{
    Super::Reset();
    // Cleared ahead of the setters, because SetIsKinematic calls UpdateInterpolationRecord, which
    // then already drops the record.
    m_Interpolate = 0;
    // Without an actor only the fields need defaults; otherwise the setters below carry the same
    // values to the kit too.
    if (m_Actor == nullptr)
    {
        m_Mass = 1.0f;
        m_Drag = 0.0f;
        m_AngularDrag = 0.05f;
        m_UseGravity = true;
        m_IsKinematic = false;
        m_Constraints = 0;
        m_CollisionDetection = m_AppliedCollisionDetection = 0;
        return;
    }
    SetMass(1.0f);
    SetAngularDrag(0.05f);
    SetDrag(0.0f);
    SetConstraints(0);
    SetIsKinematic(false);
    SetUseGravity(true);
    m_CollisionDetection = m_AppliedCollisionDetection = 0;
    UpdateInterpolationRecord();
}

void Rigidbody::SupportedMessagesDidChange(uint32_t mask)
{
    Super::SupportedMessagesDidChange(mask);
    if (m_Actor == nullptr)
        return;
    // Stay takes precedence over enter and exit: a mask with both gives group 2, one with only
    // enter or exit gives 1, and neither gives 0.
    m_Actor->SetGroup(mask & Ruvov::kHasCollisionStay ? 2 : (mask & Ruvov::kHasCollisionEnterExit ? 1 : 0));
}

void Rigidbody::ApplyTransformToActor()
{
    Transform* transform = GetTransformPtr();
    if (m_Actor == nullptr || transform == nullptr)
        return;
    const PhysicsKit::Pose pose{ToKit(transform->GetPosition()), ToKit(transform->GetRotation())};
    // Moves the actor at once. A kinematic one also gets the same pose as its move target, so that
    // an older target cannot pull it away again.
    m_Actor->SetGlobalPose(pose);
    if (IsKinematicActor())
    {
        m_Actor->MoveGlobalPose(pose);
        m_DrivenByTransform = 1;
    }
}

// Can be called after any change of state: an existing record is kept with its contents, a missing
// one is created, and one no longer needed is deleted. This body owns the record; the manager only
// links it.
void Rigidbody::UpdateInterpolationRecord()
{
    PhysicsManager* manager = GetPhysicsManagerIfExists();
    if (m_Interpolate != 0 && m_InMainScene && manager != nullptr)
    {
        if (m_Interpolation == nullptr)
        {
            m_Interpolation = new InterpolationInfo();
            m_Interpolation->body = this;
            manager->AddInterpolation(*m_Interpolation);
        }
        return;
    }
    delete m_Interpolation; // its node unlinks itself
    m_Interpolation = nullptr;
}

void Rigidbody::SetMass(float mass)
{
    m_Mass = mass;
    if (m_Actor == nullptr)
        return;
    // When the mass comes from the shapes, centre of mass and inertia depend on it too, so they
    // are computed again rather than only the number changed.
    if (m_MassFromShapes)
        UpdateMassFromShapes();
    else
        m_Actor->SetMass(mass);
}

float Rigidbody::GetMass() const { return m_Actor ? m_Actor->GetMass() : m_Mass; }

// Looks for one solid shape; triggers and ray colliders do not count. The first one found lets the
// kit spread m_Mass over the actor's shapes.
void Rigidbody::UpdateMassFromShapes()
{
    if (m_Actor == nullptr || !m_MassFromShapes)
        return;
    for (const auto& shape : m_Actor->GetShapes())
    {
        const Collider* collider = static_cast<const Collider*>(shape->GetUserData());
        const bool raycast = collider != nullptr && collider->GetClassIDVirtual() == kRaycastColliderClassID;
        if (!shape->GetFlag(PhysicsKit::kShapeTrigger) && !raycast)
        {
            m_Actor->UpdateMassFromShapes(0.0f, m_Mass);
            return;
        }
    }
    // With no solid shape there is nothing to derive a distribution from, so the centre of mass
    // goes to the actor's origin and the inertia becomes 1 on each axis.
    m_Actor->SetMass(m_Mass);
    m_Actor->SetCMassOffsetLocalPosition({0, 0, 0});
    m_Actor->SetMassSpaceInertiaTensor({1, 1, 1});
}

void Rigidbody::SetDrag(float drag)
{
    m_Drag = drag;
    if (m_Actor != nullptr)
        m_Actor->SetLinearDamping(drag);
}

void Rigidbody::SetAngularDrag(float drag)
{
    m_AngularDrag = drag;
    if (m_Actor != nullptr)
        m_Actor->SetAngularDamping(drag);
}

void Rigidbody::SetIsKinematic(bool kinematic)
{
    m_IsKinematic = kinematic;
    if (m_Actor != nullptr)
    {
        if (kinematic)
            m_Actor->RaiseBodyFlag(PhysicsKit::kBodyKinematic);
        else
            m_Actor->ClearBodyFlag(PhysicsKit::kBodyKinematic);
    }
    // Kinematic state does not decide whether a record exists; this call only brings the record in
    // line with the current settings.
    UpdateInterpolationRecord();
    m_DrivenByTransform = 0;
}

void Rigidbody::SetUseGravity(bool use)
{
    m_UseGravity = use;
    if (m_Actor == nullptr)
        return;
    if (use)
    {
        m_Actor->ClearBodyFlag(PhysicsKit::kBodyDisableGravity);
        // A sleeping body would otherwise hang in place when gravity returns. Switching gravity
        // off does not wake it.
        m_Actor->WakeUp(kWakeCounter);
    }
    else
        m_Actor->RaiseBodyFlag(PhysicsKit::kBodyDisableGravity);
}

void Rigidbody::SetConstraints(int constraints)
{
    const int kept = constraints & kConstraintsMask;
    if (m_Actor != nullptr)
    {
        // True when a bit set so far is missing from the new value, as in going from 6 to 2. A
        // body freed this way is woken; adding constraints leaves it asleep. m_Constraints must
        // therefore be assigned only at the end.
        if (m_Constraints & ~kept)
            m_Actor->WakeUp(kWakeCounter);
        // Raising flags alone could not remove an old constraint, so the frozen bits are cleared
        // first.
        m_Actor->ClearBodyFlag(PhysicsKit::kBodyFrozenMask);
        m_Actor->RaiseBodyFlag(uint32_t(kept));
    }
    m_Constraints = kept;
}

// Reads the actor and not the transform; without an actor the answer is the origin.
Vector3f Rigidbody::GetPosition() const { return m_Actor ? FromKit(m_Actor->GetGlobalPosition()) : Vector3f(0, 0, 0); }

Quaternionf Rigidbody::GetRotation() const
{
    return m_Actor ? FromKit(m_Actor->GetGlobalOrientationQuat()) : Quaternionf::identity();
}

void Rigidbody::SetPosition(const Vector3f& position)
{
    if (m_Actor == nullptr)
        return;
    if (IsKinematicActor())
    {
        // Pose and move target are set together, so the body is there at once and has no older
        // target left to follow.
        m_Actor->SetGlobalPosition(ToKit(position));
        m_Actor->MoveGlobalPosition(ToKit(position));
        m_DrivenByTransform = 0;
        return;
    }
    // Marks the interpolation record as disabled, since its stored pose belongs to the place the
    // body has just left.
    if (m_Interpolation != nullptr)
        m_Interpolation->disabled = 1;
    m_Actor->SetGlobalPosition(ToKit(position));
}

void Rigidbody::SetRotation(const Quaternionf& rotation)
{
    if (m_Actor == nullptr)
        return;
    if (IsKinematicActor())
    {
        m_Actor->SetGlobalOrientationQuat(ToKit(rotation));
        m_Actor->MoveGlobalOrientationQuat(ToKit(rotation));
        m_DrivenByTransform = 0;
        return;
    }
    if (m_Interpolation != nullptr)
        m_Interpolation->disabled = 1;
    m_Actor->SetGlobalOrientationQuat(ToKit(rotation));
}

// A kinematic body only receives a target here and is not turned at once, unlike in SetRotation.
// For other bodies the rotation is set directly and the interpolation record stays enabled.
void Rigidbody::MoveRotation(const Quaternionf& rotation)
{
    if (m_Actor == nullptr)
        return;
    if (IsKinematicActor())
    {
        m_Actor->MoveGlobalOrientationQuat(ToKit(rotation));
        m_DrivenByTransform = 0;
        return;
    }
    m_Actor->SetGlobalOrientationQuat(ToKit(rotation));
}

Vector3f Rigidbody::GetVelocity() const { return m_Actor ? FromKit(m_Actor->GetLinearVelocity()) : Vector3f(0, 0, 0); }
void Rigidbody::SetVelocity(const Vector3f& velocity)
{
    if (m_Actor != nullptr)
        m_Actor->SetLinearVelocity(ToKit(velocity));
}
Vector3f Rigidbody::GetAngularVelocity() const
{
    return m_Actor ? FromKit(m_Actor->GetAngularVelocity()) : Vector3f(0, 0, 0);
}
void Rigidbody::SetAngularVelocity(const Vector3f& velocity)
{
    if (m_Actor != nullptr)
        m_Actor->SetAngularVelocity(ToKit(velocity));
}
// A body without an actor counts as asleep.
bool Rigidbody::IsSleeping() const { return m_Actor == nullptr || m_Actor->IsSleeping(); }

// Forces and torques on a kinematic body are dropped silently, here and in the three methods
// below.
void Rigidbody::AddForce(const Vector3f& force, int mode)
{
    if (m_Actor != nullptr && !IsKinematicActor())
        m_Actor->AddForce(ToKit(force), mode, true);
}
void Rigidbody::AddRelativeForce(const Vector3f& force, int mode)
{
    if (m_Actor != nullptr && !IsKinematicActor())
        m_Actor->AddLocalForce(ToKit(force), mode, true);
}
void Rigidbody::AddTorque(const Vector3f& torque, int mode)
{
    if (m_Actor != nullptr && !IsKinematicActor())
        m_Actor->AddTorque(ToKit(torque), mode, true);
}
void Rigidbody::AddRelativeTorque(const Vector3f& torque, int mode)
{
    if (m_Actor != nullptr && !IsKinematicActor())
        m_Actor->AddLocalTorque(ToKit(torque), mode, true);
}

void Rigidbody::TransformChanged(int mask)
{
    if (m_Actor == nullptr)
        return;
    PhysicsManager* manager = GetPhysicsManagerIfExists();
    // While the manager's transform messages are switched off, an awake dynamic body ignores its
    // transform. Kinematic and sleeping bodies still follow it, and without a manager no change is
    // held back.
    if (manager != nullptr && !manager->GetColliderTransformMessagesEnabled() && !IsKinematicActor() &&
        !m_Actor->IsSleeping())
        return;
    SetPoseFromTransform(mask, (mask & kChangeFromPhysicsAnimation) != 0);
}

// Brings the parts named by the mask to the actor. A kinematic body is both placed and given a
// target, except when animated: then it gets only the target and is not placed directly. A mask of
// 1 | 16, for instance, leads to MoveGlobalPosition alone. The caller must have checked that the
// actor exists.
void Rigidbody::SetPoseFromTransform(int mask, bool animated)
{
    Transform* transform = GetTransformPtr();
    if (transform == nullptr)
        return;
    const bool kinematic = IsKinematicActor();
    const bool both = (mask & kChangePosition) && (mask & kChangeRotation);
    Vector3f position;
    Quaternionf rotation;
    transform->GetPositionAndRotation(position, rotation); // one walk up the hierarchy
    PhysicsKit::Pose pose{ToKit(position), ToKit(rotation)};
    // A scale change sends the whole pose even if neither position nor rotation is flagged.
    if (both || (mask & kChangeScale))
    {
        if (kinematic && !animated)
            m_Actor->SetGlobalPose(pose);
        kinematic ? m_Actor->MoveGlobalPose(pose) : m_Actor->SetGlobalPose(pose);
    }
    else if (mask & kChangeRotation)
    {
        if (kinematic && !animated)
            m_Actor->SetGlobalOrientationQuat(pose.rotation);
        kinematic ? m_Actor->MoveGlobalOrientationQuat(pose.rotation) : m_Actor->SetGlobalOrientationQuat(pose.rotation);
    }
    else if (mask & kChangePosition)
    {
        if (kinematic && !animated)
            m_Actor->SetGlobalPosition(pose.position);
        kinematic ? m_Actor->MoveGlobalPosition(pose.position) : m_Actor->SetGlobalPosition(pose.position);
    }
    else
        return;
    // A kinematic body is noted as following its transform; a dynamic one was displaced, so its
    // interpolation record is disabled.
    if (kinematic)
        m_DrivenByTransform = 1;
    else if (m_Interpolation != nullptr)
        m_Interpolation->disabled = 1;
}
