/*
 * Binds a component's settings and its transform to one Box2D body. Create copies the settings and
 * pose into a new body; the setters store a value and pass it on only when a body exists, so a
 * value set earlier waits for Create. Moves of the transform reach the body through
 * TransformChanged and root motion through AnimatorMove, which may lend the body a temporary spin
 * until RestoreSavedAngularVelocity. ApplyMassRule supplies the mass data whenever body or mass is
 * set. Deactivate and the destructor deal with colliders, contacts and joints first and destroy
 * the body last.
 */
#include "Runtime/Physics2D/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Core/Lifecycle/GameObjectLookups.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/ComponentTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Physics2D/Box2DAdapter.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/Joint2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Pose2D.h"
#include "Runtime/Time/TimeManager.h"

namespace
{
constexpr float kBodyDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;
// Box2D replaces a dynamic body's mass of zero or less by 1, so the floor stays above zero.
constexpr float kMinMass = 0.0001f;
constexpr float kMaxValue = 1e6f;

// Reads back the pointer that Create stores in the body's user data; zero there gives null.
Rigidbody2D* OwnerOf(b2Body* body) { return reinterpret_cast<Rigidbody2D*>(body->GetUserData().pointer); }

// A null `ignore` skips nothing, since a missing component has already failed the first test.
Rigidbody2D* ActiveRigidbodyOf(Ruvov::GameObject& gameObject, Rigidbody2D* ignore)
{
    auto* rigidbody = static_cast<Rigidbody2D*>(gameObject.QueryComponentExactType(Rigidbody2D::kClassID));
    return rigidbody != nullptr && rigidbody != ignore && gameObject.IsActive() ? rigidbody : nullptr;
}
} // namespace

// The body's mass is m_Mass whatever its shapes weigh; the shapes only decide the centre and how
// the inertia is spread. Two unit boxes at x = 0 and x = 2 with m_Mass 4 give shapeMass 2, centre
// (1, 0) and an inertia of 4.333 about the origin. Taking off 2 * 1 and scaling by 4 / 2 leaves
// 4.667 about the centre.
void ApplyMassRule(b2Body* body)
{
    Rigidbody2D* rigidbody = OwnerOf(body);
    if (rigidbody == nullptr || body->GetType() != b2_dynamicBody)
        return;
    // Fixtures carry density 0 in the library (see Collider2D::FinalizeCreate);
    // their shapes count here at density 1.
    float shapeMass = 0.0f, inertia = 0.0f;
    b2Vec2 weighted(0.0f, 0.0f);
    for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext())
    {
        // Sensors take no part in collisions, so they shift neither the centre nor the inertia.
        if (fixture->IsSensor())
            continue;
        b2MassData data;
        fixture->GetShape()->ComputeMass(&data, 1.0f);
        shapeMass += data.mass;
        weighted += data.mass * data.center;
        // ComputeMass gives the inertia about the body origin, so the shapes' values can simply be
        // added.
        inertia += data.I;
    }
    const float mass = rigidbody->m_Mass;
    b2Vec2 center = shapeMass > 0.0f ? (1.0f / shapeMass) * weighted : b2Vec2(0.0f, 0.0f);
    float centroidInertia = 1.0f;
    // Parallel axis rule: moves the sum from the origin to the common centre, then scales it from
    // the density 1 mass to the real one.
    if (inertia > 0.0f && shapeMass > 0.0f)
        centroidInertia = (inertia - shapeMass * b2Dot(center, center)) * (mass / shapeMass);
    // Shapes too large or too far out for floats (or cancelling to nothing)
    // fall back to the no-contribution rule rather than feed the library
    // values it refuses.
    if (!center.IsValid() || !std::isfinite(centroidInertia) || !(centroidInertia > 0.0f))
    {
        center.SetZero();
        centroidInertia = 1.0f;
    }
    b2MassData data;
    data.mass = mass;
    data.center = center;
    // The library takes the inertia about the body origin and subtracts the
    // centre's share again; keep the centre only when that survives rounding.
    data.I = centroidInertia + mass * b2Dot(center, center);
    // With a centroid inertia of 1 and a centre share of 1e8, the float sum is 1e8 again and the
    // difference 0, so the centre is given up and the inertia kept.
    if (!(data.I - mass * b2Dot(center, center) > 0.0f))
    {
        data.center.SetZero();
        data.I = centroidInertia;
    }
    // With zero inertia the library's inverse inertia is zero too, and no torque can turn the
    // body.
    if (rigidbody->m_FixedAngle)
        data.I = 0.0f;
    body->SetMassData(&data);
}

Rigidbody2D::Rigidbody2D(MemoryLabel label, ObjectCreationMode mode) : Ruvov::Component(label, mode) {}

Rigidbody2D::~Rigidbody2D()
{
    // Destruction without deactivation: the colliders drop their fixtures
    // before the body goes.
    if (m_Body != nullptr)
    {
        // Cleanup changes the body's fixture list, so the loop walks a copy of it.
        for (Collider2D* collider : CollidersOnBody())
            collider->Cleanup(false);
        if (Physics2DManager* manager = GetPhysics2DManager())
            manager->RemoveRigidbodyContacts(this);
        // DestroyBody deletes whatever joints are still attached, so they are dealt with while the
        // body still exists.
        DestroyJointsOfBody(m_Body, true);
        if (b2World* world = GetPhysics2DWorld())
            world->DestroyBody(m_Body);
        m_Body = nullptr;
    }
    m_DepthNode.Unlink();
    m_InterpolationNode.Unlink();
}

// Needs a body. The result is a snapshot with one entry per fixture, so a collider with several
// fixtures appears several times.
std::vector<Collider2D*> Rigidbody2D::CollidersOnBody() const
{
    std::vector<Collider2D*> colliders;
    for (b2Fixture* fixture = m_Body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext())
        colliders.push_back(reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer));
    return colliders;
}

void Rigidbody2D::RegisterClass() { RegisterObjectClass<Rigidbody2D>("Rigidbody2D", false); }

void Rigidbody2D::InitializeClass()
{
    Ruvov::GameObject::RegisterMessageHandler(
        kClassID, kOnTransformChanged,
        [](Object* receiver, int, MessageData& data) { static_cast<Rigidbody2D*>(receiver)->TransformChanged(data.GetInt()); },
        kIntParameter);
    Ruvov::GameObject::RegisterMessageHandler(
        kClassID, kOnAnimatorMoveBuiltin,
        [](Object* receiver, int, MessageData& data) {
            if (auto* move = data.GetPointer<AnimatorMoveData>())
                static_cast<Rigidbody2D*>(receiver)->AnimatorMove(*move);
        },
        kNoParameter);
}

// The order of these calls is the order of the saved data, so moving a line changes the layout.
template<class TransferFunction> void Rigidbody2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Mass, "m_Mass");
    transfer.Transfer(m_LinearDrag, "m_LinearDrag");
    transfer.Transfer(m_AngularDrag, "m_AngularDrag");
    transfer.Transfer(m_GravityScale, "m_GravityScale");
    transfer.Transfer(m_FixedAngle, "m_FixedAngle");
    transfer.Transfer(m_IsKinematic, "m_IsKinematic");
    transfer.Transfer(m_Interpolate, "m_Interpolate");
    transfer.Transfer(m_SleepingMode, "m_SleepingMode");
    transfer.Transfer(m_CollisionDetection, "m_CollisionDetection");
    // The last five fields are single bytes; this brings the stream back to its alignment for what
    // follows.
    transfer.Align();
}

void Rigidbody2D::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void Rigidbody2D::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void Rigidbody2D::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void Rigidbody2D::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

uint32_t Rigidbody2D::CalculateSupportedMessages() { return Ruvov::kTransformChangedMessage; }

// Sets fields only, to the same defaults as the header. An existing body keeps its values until
// AwakeFromLoad or a setter passes the new ones on.
void Rigidbody2D::Reset()
{
    Super::Reset();
    m_Mass = 1.0f;
    m_LinearDrag = 0.0f;
    m_AngularDrag = 0.05f;
    m_GravityScale = 1.0f;
    m_FixedAngle = false;
    m_IsKinematic = false;
    m_Interpolate = 0;
    m_SleepingMode = 1;
    m_CollisionDetection = 0;
}

// Repairs the fields without touching the body. An unknown mode returns to its default instead of
// the nearest valid one: a sleeping mode of 7 becomes 1, not 2.
void Rigidbody2D::CheckConsistency()
{
    Super::CheckConsistency();
    m_Mass = std::clamp(m_Mass, kMinMass, kMaxValue);
    m_LinearDrag = std::clamp(m_LinearDrag, 0.0f, kMaxValue);
    m_AngularDrag = std::clamp(m_AngularDrag, 0.0f, kMaxValue);
    m_GravityScale = std::clamp(m_GravityScale, -kMaxValue, kMaxValue);
    if (m_Interpolate >= 3)
        m_Interpolate = 0;
    if (m_SleepingMode >= 3)
        m_SleepingMode = 1;
    if (m_CollisionDetection >= 2)
        m_CollisionDetection = 0;
}

Transform* Rigidbody2D::GetTransformPtr() const
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    return gameObject ? gameObject->GetTransform() : nullptr;
}

// Calling it again returns the existing body unchanged. The result is null when there is no world.
b2Body* Rigidbody2D::Create()
{
    if (m_Body != nullptr)
        return m_Body;
    b2World* world = GetPhysics2DWorld();
    if (world == nullptr)
        return nullptr;
    b2BodyDef definition;
    definition.type = m_IsKinematic ? b2_kinematicBody : b2_dynamicBody;
    definition.enabled = true;
    definition.userData.pointer = reinterpret_cast<uintptr_t>(this);
    definition.bullet = m_CollisionDetection == 1;
    definition.linearDamping = m_LinearDrag;
    definition.angularDamping = m_AngularDrag;
    definition.gravityScale = m_GravityScale;
    definition.fixedRotation = m_FixedAngle;
    // Mode 0 forbids sleep, 1 starts awake and may sleep, 2 starts asleep.
    definition.allowSleep = m_SleepingMode != 0;
    definition.awake = m_SleepingMode != 2;
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = GetTransformPtr();
    // With an inactive game object the transform is not read and the body starts at the origin.
    if (gameObject != nullptr && gameObject->IsActive() && transform != nullptr)
    {
        transform->GetPositionAndRotation(m_TransformPosition, m_TransformRotation);
        const float angle = Angle2D(m_TransformRotation);
        // The library asserts on a position or angle that is not finite; such a pose leaves the
        // body at the origin.
        if (IsFinite2D(m_TransformPosition.x, m_TransformPosition.y, angle))
        {
            definition.position.Set(m_TransformPosition.x, m_TransformPosition.y);
            definition.angle = angle;
        }
    }
    m_Body = world->CreateBody(&definition);
    // No fixture exists yet, so a dynamic body gets its mass with the centre at the origin and an
    // inertia of 1, or 0 with a fixed angle.
    ApplyMassRule(m_Body);
    m_HasPreviousPose = false;
    if (Physics2DManager* manager = GetPhysics2DManager())
        manager->AddRigidbody(*this);
    return m_Body;
}

void Rigidbody2D::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject != nullptr && gameObject->IsActive() && m_Body == nullptr)
        Create();
    // In the other modes the body may be older than the field values, so each setting is passed on
    // again.
    if ((mode & (kDidLoadFromDisk | kInstantiateOrCreateFromCodeAwakeFromLoad)) == 0)
    {
        SetMass(m_Mass);
        m_LinearDrag = std::clamp(m_LinearDrag, 0.0f, kMaxValue);
        m_AngularDrag = std::clamp(m_AngularDrag, 0.0f, kMaxValue);
        if (m_Body != nullptr)
        {
            m_Body->SetLinearDamping(m_LinearDrag);
            // During a drive the damping is held at zero; RestoreSavedAngularVelocity applies the
            // new drag when the drive ends.
            if (!m_AngularVelocitySaved)
                m_Body->SetAngularDamping(m_AngularDrag);
        }
        SetGravityScale(m_GravityScale);
        SetIsKinematic(m_IsKinematic);
        if (m_Body != nullptr)
        {
            // The library's own SetFixedRotation recomputes the mass from the fixtures, whose
            // density is 0, and would lose the result of ApplyMassRule.
            SetFixedRotationKeepingMass(m_Body, m_FixedAngle);
            m_Body->SetBullet(m_CollisionDetection == 1);
        }
        m_HasPreviousPose = false;
        SetSleepingMode(m_SleepingMode);
    }
    if ((mode & kInstantiateOrCreateFromCodeAwakeFromLoad) != 0)
        RecreateColliders();
}

void Rigidbody2D::SetMass(float mass)
{
    // std::clamp hands NaN through, because both its comparisons fail, so NaN is caught first.
    m_Mass = std::isnan(mass) ? kMinMass : std::clamp(mass, kMinMass, kMaxValue);
    if (m_Body != nullptr)
        ApplyMassRule(m_Body);
}

void Rigidbody2D::SetGravityScale(float scale)
{
    scale = std::clamp(scale, -kMaxValue, kMaxValue);
    m_GravityScale = scale;
    if (m_Body == nullptr)
        return;
    m_Body->SetGravityScale(scale);
    // A sleeping body would not feel the new gravity. A scale of zero gives it no reason to wake.
    if (scale != 0.0f && !std::isnan(scale))
        m_Body->SetAwake(true);
}

void Rigidbody2D::SetIsKinematic(bool kinematic)
{
    m_IsKinematic = kinematic;
    if (m_Body == nullptr)
        return;
    // Like fixing the rotation, a plain SetType recomputes the mass from the fixtures.
    SetBodyTypeKeepingMass(m_Body, kinematic ? b2_kinematicBody : b2_dynamicBody);
    m_Body->SetAwake(true);
    if (!kinematic)
        return;
    // During a drive the body's spin is only borrowed, so the value to be restored later is
    // cleared instead.
    if (m_AngularVelocitySaved)
        m_SavedAngularVelocity = 0.0f;
    else
    {
        m_Body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        m_Body->SetAngularVelocity(0.0f);
    }
}

// Mode 2 acts like 1 here; starting asleep is decided only in Create.
void Rigidbody2D::SetSleepingMode(int mode)
{
    m_SleepingMode = uint8_t(mode);
    if (m_Body == nullptr)
        return;
    // Forbidding sleep wakes the body; allowing it leaves it as it is.
    m_Body->SetSleepingAllowed(mode != 0);
}

// Searches below the game object too, because a descendant's collider can belong to this body (see
// FindAttachedRigidbody2D). Disabled colliders are left alone.
void Rigidbody2D::RecreateColliders()
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr)
        return;
    DynamicArray<Ruvov::Component*> colliders(kMemTempAlloc);
    GetComponentsInChildren(*gameObject, false, Collider2D::kClassID, colliders);
    for (Ruvov::Component* component : colliders)
    {
        auto* collider = static_cast<Collider2D*>(component);
        if (collider->GetEnabled())
            collider->ReCreate(false, nullptr);
    }
}

void Rigidbody2D::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    if (m_Body == nullptr)
        return;
    const std::vector<Collider2D*> colliders = CollidersOnBody();
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    // A game object that is still active loses only this component. Its colliders live on and are
    // rebuilt with this rigidbody ignored; otherwise they just drop their fixtures.
    const bool onlyThisGoes = gameObject != nullptr && gameObject->IsActive();
    for (Collider2D* collider : colliders)
    {
        if (onlyThisGoes)
            collider->ReCreate(false, this);
        else
            collider->Cleanup(false);
    }
    Physics2DManager* manager = GetPhysics2DManager();
    if (manager != nullptr)
        manager->RemoveRigidbodyContacts(this);
    // The flag is true only when the component or its object is being destroyed. After a mere
    // deactivation the body can be created again.
    DestroyJointsOfBody(m_Body, operation == kWillDestroySingleComponentDeactivate ||
                                    operation == kWillDestroyGameObjectDeactivate);
    if (b2World* world = GetPhysics2DWorld())
        world->DestroyBody(m_Body);
    // With the pointer cleared, the destructor skips its own teardown.
    m_Body = nullptr;
    if (manager != nullptr)
        manager->RemoveRigidbody(*this);
}

bool Rigidbody2D::IsBodyActive() const { return m_Body != nullptr && m_Body->IsEnabled(); }
// False without a body as well, so a false result does not prove that an awake body exists.
bool Rigidbody2D::IsSleeping() const { return m_Body != nullptr && !m_Body->IsAwake(); }

// Must run before the current pose is renewed, or previous and current would be equal and leave
// nothing to blend between.
void Rigidbody2D::StorePreviousPose()
{
    m_PreviousPosition = m_CurrentPosition;
    m_PreviousRotation = m_CurrentRotation;
    m_HasPreviousPose = true;
}

// Ends a drive begun by DriveToAngle: the spin from before it, or the one set meanwhile, returns
// together with the normal damping.
void Rigidbody2D::RestoreSavedAngularVelocity()
{
    if (!m_AngularVelocitySaved)
        return;
    // Cleared before the body check, so that a drive whose body is gone does not stay marked as
    // running.
    m_AngularVelocitySaved = false;
    if (m_Body == nullptr)
        return;
    if (m_SavedAngularVelocity * m_SavedAngularVelocity > 0.0f)
        m_Body->SetAwake(true);
    m_Body->SetAngularVelocity(m_SavedAngularVelocity);
    m_Body->SetAngularDamping(m_AngularDrag);
}

void Rigidbody2D::ResetBodyToOrigin()
{
    if (m_Body == nullptr)
        return;
    m_Body->SetTransform(b2Vec2(0.0f, 0.0f), 0.0f);
    m_Body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    m_Body->SetAngularVelocity(0.0f);
    RecreateJoints();
}

void Rigidbody2D::RecreateJoints() { RecreateJointsOfBody(m_Body); }

// Carries a change of the transform over to the body. Only the parts named in the mask are taken
// from the transform, and the joints are rebuilt afterwards for the new pose.
void Rigidbody2D::TransformChanged(int mask)
{
    if (m_Body == nullptr)
        return;
    Physics2DManager* manager = GetPhysics2DManager();
    // The per-frame interpolation switches this class's message off entirely.
    if (manager != nullptr && !manager->IsRigidbodyTransformMessageEnabled())
        return;
    // During the fixed step's write-back only kinematic bodies and sleeping
    // bodies moved with an ancestor follow their transform.
    const bool messagesOn = manager == nullptr || manager->IsTransformMessageEnabled();
    if (!messagesOn && (m_WritingTransform || (m_Body->GetType() == b2_dynamicBody && m_Body->IsAwake())))
        return;
    if ((mask & TransformChangeMask::ParentChanged) != 0 && manager != nullptr)
        manager->AddRigidbody(*this);
    Transform* transform = GetTransformPtr();
    if (transform == nullptr)
        return;
    const bool positionBit = (mask & TransformChangeMask::PositionChanged) != 0;
    const bool rotationBit = (mask & TransformChangeMask::RotationChanged) != 0;
    // A change of scale alone leaves the body where it is; only the joints are rebuilt.
    if (!positionBit && !rotationBit)
    {
        if ((mask & TransformChangeMask::ScaleChanged) != 0)
            RecreateJoints();
        return;
    }
    Vector3f position;
    Quaternionf rotation;
    transform->GetPositionAndRotation(position, rotation);
    bool moved = positionBit;
    // With interpolation mode 1, a shift below 0.0001 on both axes does not count as a move. Going
    // from x = 2 to 2.00005 keeps the body and the blend as they are, unless the rotation changed
    // too.
    if (moved && m_HasPreviousPose && m_Interpolate == 1 && std::fabs(position.x - m_TransformPosition.x) < 0.0001f &&
        std::fabs(position.y - m_TransformPosition.y) < 0.0001f)
        moved = false;
    m_TransformPosition = position;
    m_TransformRotation = rotation;
    // A part that did not change comes from the body itself, because an interpolated transform may
    // lag behind it.
    b2Vec2 bodyPosition = positionBit ? b2Vec2(position.x, position.y) : m_Body->GetPosition();
    float angle = rotationBit ? Angle2D(rotation) : m_Body->GetAngle();
    if ((rotationBit || moved) && IsFinite2D(bodyPosition.x, bodyPosition.y, angle))
    {
        m_Body->SetTransform(bodyPosition, angle);
        m_Body->SetAwake(true);
        m_CurrentPosition = position;
        m_CurrentRotation = rotation;
    }
    // A move from outside the step's write-back is a jump: blending from the old pose would smear
    // it, and a new rotation ends a running drive.
    if (messagesOn)
    {
        if (moved)
            m_HasPreviousPose = false;
        if (rotationBit)
            RestoreSavedAngularVelocity();
    }
    RecreateJoints();
}

// Applies root motion once. A kinematic body is placed directly; a dynamic one gets a velocity, so
// that it can still collide on the way.
void Rigidbody2D::AnimatorMove(AnimatorMoveData& data)
{
    if (m_Body == nullptr || data.consumed)
        return;
    const float targetAngle = Angle2D(data.rotation);
    if (m_Body->GetType() == b2_kinematicBody)
        m_Body->SetTransform(m_Body->GetPosition() + b2Vec2(data.deltaPosition.x, data.deltaPosition.y), targetAngle);
    else if (Transform* transform = GetTransformPtr())
    {
        const Quaternionf worldRotation = transform->GetRotation();
        const Quaternionf inverse = Inverse(worldRotation);
        // Turns the frame's displacement into a velocity: 0.1 units at an inverse delta time of 50
        // become 5 units per second.
        const float k = GetTimeManager().GetInvDeltaTime();
        Vector3f delta = data.deltaPosition;
        delta *= k;
        // Both velocities are brought into the object's local frame, so that the blend below acts
        // on its own up axis and not the world's.
        const Vector3f a = RotateVectorByQuat(inverse, delta);
        const b2Vec2 v = m_Body->GetLinearVelocity();
        const Vector3f c = RotateVectorByQuat(inverse, Vector3f(v.x, v.y, 0.0f));
        const float w = data.gravityWeight;
        if (m_GravityScale > 0.0f)
        {
            Vector2f gravity = TryGetPhysics2DSettings() ? TryGetPhysics2DSettings()->m_Gravity : Vector2f(0.0f, -9.81f);
            // Cancels the share of gravity that the animation replaces. With w = 0, scale 1, mass
            // 2 and gravity -9.81, s is -2 and the force is +19.62 upwards, exactly the body's
            // weight; with w = 1 it is zero.
            const float s = -(1.0f - w) * m_GravityScale * m_Mass;
            AddForce(Vector2f(s * gravity.x, s * gravity.y), kForceMode2DForce);
        }
        // Only local y is blended; x and z come from the animation. With w = 0.25, a falling speed
        // of -4 and an animated 2, y becomes -1 + 1.5 = 0.5.
        const Vector3f velocity = RotateVectorByQuat(worldRotation, Vector3f(a.x, w * c.y + (1.0f - w) * a.y, a.z));
        if (velocity.x != 0.0f || velocity.y != 0.0f)
            m_Body->SetAwake(true);
        m_Body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
        DriveToAngle(targetAngle);
    }
    m_Body->SetAwake(true);
    // Tells later handlers of the same move that it has been used.
    data.consumed = true;
}

void Rigidbody2D::DriveToAngle(float radians)
{
    if (m_Body == nullptr)
        return;
    const float difference = radians - m_Body->GetAngle();
    const float folded = std::atan2(std::sin(difference), std::cos(difference));
    const float omega = folded / GetTimeManager().GetFixedDeltaTime();
    // Only the first drive saves the spin. A second one before the restore would otherwise save
    // the drive's own.
    if (!m_AngularVelocitySaved)
        m_SavedAngularVelocity = m_Body->GetAngularVelocity();
    if (omega * omega > 0.0f)
        m_Body->SetAwake(true);
    m_Body->SetAngularVelocity(omega);
    // Damping would slow the spin and leave the body short of the angle.
    m_Body->SetAngularDamping(0.0f);
    m_AngularVelocitySaved = true;
}

Vector2f Rigidbody2D::GetVelocity() const
{
    if (m_Body == nullptr)
        return Vector2f(0.0f, 0.0f);
    const b2Vec2& v = m_Body->GetLinearVelocity();
    return Vector2f(v.x, v.y);
}

void Rigidbody2D::SetVelocity(const Vector2f& velocity)
{
    if (m_Body == nullptr)
        return;
    // The library ignores velocities given to a sleeping body, so it is woken first; a zero
    // velocity does not wake it.
    if (velocity.x * velocity.x + velocity.y * velocity.y > 0.0f)
        m_Body->SetAwake(true);
    m_Body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

// During a drive this reports the saved spin, so callers do not see the borrowed one.
float Rigidbody2D::GetAngularVelocity() const
{
    if (m_Body == nullptr)
        return 0.0f;
    return (m_AngularVelocitySaved ? m_SavedAngularVelocity : m_Body->GetAngularVelocity()) * kRadToDeg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond)
{
    if (m_Body == nullptr)
        return;
    const float omega = degreesPerSecond * kBodyDegToRad;
    // The body keeps the drive's spin for now; the new value takes effect at the restore.
    if (m_AngularVelocitySaved)
    {
        m_SavedAngularVelocity = omega;
        return;
    }
    if (omega * omega > 0.0f)
        m_Body->SetAwake(true);
    m_Body->SetAngularVelocity(omega);
}

// A force acts over the coming step, while an impulse changes the velocity at once: 6 on a mass of
// 2 adds 3. Both act at the centre of mass and cause no spin. Bodies that are not dynamic are left
// alone.
void Rigidbody2D::AddForce(const Vector2f& force, ForceMode2D mode)
{
    if (m_Body == nullptr || m_Body->GetType() != b2_dynamicBody)
        return;
    const b2Vec2 f(force.x, force.y);
    if (mode == kForceMode2DForce)
        m_Body->ApplyForceToCenter(f, true);
    else
        m_Body->ApplyLinearImpulse(f, m_Body->GetWorldCenter(), true);
}

Rigidbody2D* FindAttachedRigidbody2D(Ruvov::GameObject* gameObject, Rigidbody2D* ignore)
{
    if (gameObject == nullptr)
        return nullptr;
    if (Rigidbody2D* own = ActiveRigidbodyOf(*gameObject, ignore))
        return own;
    Transform* transform = gameObject->GetTransform();
    // An inactive or ignored rigidbody does not end the search; the walk goes on to the next
    // ancestor.
    for (Transform* ancestor = transform ? transform->GetParent() : nullptr; ancestor != nullptr;
         ancestor = ancestor->GetParent())
        if (Ruvov::GameObject* ancestorObject = ancestor->GetGameObjectPtr())
            if (Rigidbody2D* rigidbody = ActiveRigidbodyOf(*ancestorObject, ignore))
                return rigidbody;
    return nullptr;
}
