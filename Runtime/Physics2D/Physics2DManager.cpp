/*
 * Steps a single Box2D world, kept with its manager in a file-local module object, and carries
 * poses from its bodies to the scene's transforms. A fixed step runs waiting collider rebuilds,
 * saves previous poses, updates the trigger supplement, steps the world, writes poses back and
 * last reports contacts. The frame update starts from the poses those steps saved and writes
 * blended or projected ones to the transforms. The free functions create, replace and tear down
 * the world. The manager has to be there first and go last, because tearing down a world unlinks
 * its bodies from the manager's lists.
 */
#include "Runtime/Physics2D/Physics2DManager.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "Runtime/Base/Assert.h"
#include "Runtime/Base/Thread.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Interfaces/ModuleInterfaces.h"
#include "Runtime/Physics2D/Box2DAdapter.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/CollisionListener2D.h"
#include "Runtime/Physics2D/ContactFilter2D.h"
#include "Runtime/Physics2D/Joint2D.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Pose2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Time/TimeManager.h"

namespace
{
// The world is given the addresses of the listener and filter, so both are plain members that stay
// in place while worlds are destroyed and created again.
struct Physics2DModule
{
    std::unique_ptr<Physics2DManager> manager;
    std::unique_ptr<b2World> world;
    // Borrowed: the world owns its bodies, so this is set to null whenever the world goes.
    b2Body* ground = nullptr;
    CollisionListener2D listener;
    ContactFilter2D filter;
};

Physics2DModule gModule;

using ColliderPair = std::pair<Collider2D*, Collider2D*>;

// Puts the collider with the lower instance ID first, so a pair has one key whichever way round it
// is asked for: IDs 7 and 3 give (3, 7) both times. Both pointers are read, so neither may be
// null.
ColliderPair OrderedPair(Collider2D* a, Collider2D* b)
{
    return a->GetInstanceID() < b->GetInstanceID() ? ColliderPair(a, b) : ColliderPair(b, a);
}
} // namespace

Physics2DManager::Physics2DManager()
{
    // dense_hash_map must be told its empty key before it is otherwise used. A pair of nulls can
    // serve, since no real pair contains one.
    m_IgnoredCollisionPairs.set_empty_key(ColliderPair(nullptr, nullptr));
    // Erasing needs a second reserved key, different from the empty one, to mark removed slots.
    // All-ones pointers are not the address of a collider.
    m_IgnoredCollisionPairs.set_deleted_key(
        ColliderPair(reinterpret_cast<Collider2D*>(~uintptr_t(0)), reinterpret_cast<Collider2D*>(~uintptr_t(0))));
    Object::FindAllDerivedClasses(Collider2D::kClassID, m_ColliderClassIDs, true);
}

Physics2DManager::~Physics2DManager()
{
    // Colliders may live longer than the manager. A flag left set would send a later
    // DropDeferredRebuild looking for an entry that is not in the list. Null entries are ones
    // already dropped during a drain.
    for (Collider2D* collider : m_DeferredRebuilds)
        if (collider != nullptr)
            collider->m_RebuildDeferred = false;
    for (OwnerList<Rigidbody2D>& list : m_DepthLists)
        list.Clear();
    m_InterpolationList.Clear();
}

// Files the body under its number of transform ancestors, which is what lets the write-back go
// parents first. A root goes to list 0; depths of 63 and more share list 63, so there the order
// between parent and child is not assured. The depth is read only here, not followed afterwards.
void Physics2DManager::AddRigidbody(Rigidbody2D& rigidbody)
{
    int depth = 0;
    if (Ruvov::GameObject* gameObject = rigidbody.GetGameObjectPtr())
        if (Transform* transform = gameObject->GetTransform())
            depth = std::min(transform->GetParentCount(), kDepthListCount - 1);
    m_DepthLists[size_t(depth)].PushBack(rigidbody.m_DepthNode);
    // The interpolation list is not touched here; the flag makes the next fixed step rebuild it
    // from the depth lists.
    m_InterpolationListDirty = true;
}

void Physics2DManager::RemoveRigidbody(Rigidbody2D& rigidbody)
{
    rigidbody.m_DepthNode.Unlink();
    rigidbody.m_InterpolationNode.Unlink();
    m_InterpolationListDirty = true;
}

// Dropping the old entry first moves the collider to the end: with A, B waiting, another move of A
// gives B, A. During a drain this lets a collider that was already rebuilt run again in the same
// pass.
void Physics2DManager::DeferRebuild(Collider2D& collider)
{
    DropDeferredRebuild(collider);
    m_DeferredRebuilds.push_back(&collider);
    collider.m_RebuildDeferred = true;
}

void Physics2DManager::DropDeferredRebuild(Collider2D& collider)
{
    if (!collider.m_RebuildDeferred)
        return;
    // The flag is set exactly when the list holds an entry for the collider, so the search result
    // is used without a test against end(). Code that changes one must change the other.
    auto entry = std::find(m_DeferredRebuilds.begin(), m_DeferredRebuilds.end(), &collider);
    // While a drain walks the list the entry is emptied in place, so the walk
    // keeps its places; otherwise it goes, so a collider moved again and again
    // between steps keeps one entry.
    if (m_DrainingRebuilds)
        *entry = nullptr;
    else
        m_DeferredRebuilds.erase(entry);
    collider.m_RebuildDeferred = false;
}

void Physics2DManager::RunDeferredRebuilds()
{
    // In list order, one pass: rebuilds deferred meanwhile join the end and
    // run in it; a nested drain runs the rest and empties the list.
    const bool outerDrain = !m_DrainingRebuilds;
    m_DrainingRebuilds = true;
    // Walks by index and reads size() each round because ReCreate may defer more rebuilds, and a
    // push_back can move the vector's storage and invalidate iterators.
    for (size_t i = 0; i < m_DeferredRebuilds.size(); ++i)
    {
        Collider2D* collider = m_DeferredRebuilds[i];
        if (collider == nullptr)
            continue;
        // Entry and flag are cleared before the rebuild, so a deferral made from inside ReCreate
        // adds a fresh entry instead of cancelling the one now running.
        m_DeferredRebuilds[i] = nullptr;
        collider->m_RebuildDeferred = false;
        collider->ReCreate(true, nullptr);
    }
    m_DeferredRebuilds.clear();
    // A nested drain leaves the flag set, since the outer walk is still going and relies on
    // entries being emptied in place.
    if (outerDrain)
        m_DrainingRebuilds = false;
}

// Nulls and a collider paired with itself are answered before OrderedPair, which reads both
// instance IDs. The empty test spares the hash lookup in the common case.
bool Physics2DManager::IsCollisionIgnored(Collider2D* a, Collider2D* b) const
{
    if (a == nullptr || b == nullptr || a == b || m_IgnoredCollisionPairs.empty())
        return false;
    return m_IgnoredCollisionPairs.find(OrderedPair(a, b)) != m_IgnoredCollisionPairs.end();
}

void Physics2DManager::RemoveIgnoredCollisionPairs(Collider2D* collider)
{
    // Erasing from a dense_hash_map only marks the slot as deleted and leaves iterators valid, so
    // the loop can step on from the erased entry. The scan covers the whole table, because the
    // collider may be on either side of a pair.
    for (auto it = m_IgnoredCollisionPairs.begin(); it != m_IgnoredCollisionPairs.end(); ++it)
        if (it->first.first == collider || it->first.second == collider)
            m_IgnoredCollisionPairs.erase(it);
}

void Physics2DManager::SetColliderContactsState(Collider2D* collider, int state)
{
    gModule.listener.SetColliderContactsState(collider, state);
}
void Physics2DManager::RemoveColliderContacts(Collider2D* collider) { gModule.listener.RemoveColliderContacts(collider); }
void Physics2DManager::RemoveRigidbodyContacts(Rigidbody2D* rigidbody)
{
    gModule.listener.RemoveRigidbodyContacts(rigidbody);
}

void Physics2DManager::FixedUpdate()
{
    RUVOV_ASSERT(Thread::CurrentThreadIsMainThread());
    b2World* world = gModule.world.get();
    if (world == nullptr)
        return;
    RunDeferredRebuilds();
    // Must come before Step, while the bodies still hold the old pose. Bodies with interpolation
    // off lose their previous pose, so turning it on later does not blend from a stale one.
    m_InterpolationList.ForEach([](Rigidbody2D& rigidbody) {
        if (!rigidbody.IsBodyActive())
            return;
        if (rigidbody.m_Interpolate != 0)
            rigidbody.StorePreviousPose();
        else
            rigidbody.m_HasPreviousPose = false;
    });

    // The supplement tests the poses the step starts from, as the library's
    // own contacts do, so a body moved by its velocity enters a trigger in
    // the same step whatever its type.
    gModule.listener.UpdateTriggerSupplement(*world);
    // Without a settings object the counts fall back to 8 and 3, the same values that
    // Physics2DSettings::Reset sets.
    Physics2DSettings* settings = TryGetPhysics2DSettings();
    world->Step(GetTimeManager().GetFixedDeltaTime(), settings ? settings->m_VelocityIterations : 8,
                settings ? settings->m_PositionIterations : 3);

    // Off only for the write-back, whose poses come from the bodies themselves. It is on again
    // before contacts are reported, so transform changes made during the reports are not masked.
    SetTransformMessageEnabled(false);
    // WriteBackPose refills the emptied list as the depth lists are walked, which puts it in
    // parents-first order too. The flag may be cleared only after the last list, or the deeper
    // bodies would be left out.
    if (m_InterpolationListDirty)
        m_InterpolationList.Clear();
    for (OwnerList<Rigidbody2D>& list : m_DepthLists)
        list.ForEach([this](Rigidbody2D& rigidbody) { WriteBackPose(rigidbody); });
    m_InterpolationListDirty = false;
    SetTransformMessageEnabled(true);

    // Keeps objects from being destroyed at once while the listener is reporting. The earlier
    // value is put back instead of false, so a caller that had it on keeps it on.
    bool disabled = GetDisableImmediateDestruction();
    SetDisableImmediateDestruction(true);
    gModule.listener.ReportContacts();
    SetDisableImmediateDestruction(disabled);
}

void Physics2DManager::WriteBackPose(Rigidbody2D& rigidbody)
{
    if (!rigidbody.IsBodyActive())
        return;
    rigidbody.RestoreSavedAngularVelocity();
    // Comes before the sleep test, so a body asleep during a rebuild still joins the list and is
    // interpolated after it wakes.
    if (m_InterpolationListDirty && rigidbody.m_Interpolate != 0)
        m_InterpolationList.PushBack(rigidbody.m_InterpolationNode);
    if (rigidbody.IsSleeping())
        return;
    b2Body* body = rigidbody.m_Body;
    // Checked before the pose is copied, so the transform and the saved poses take the reset
    // position instead of a non-finite one.
    if (!IsFinite2D(body->GetPosition().x, body->GetPosition().y, body->GetAngle()))
        rigidbody.ResetBodyToOrigin();
    Ruvov::GameObject* gameObject = rigidbody.GetGameObjectPtr();
    Transform* transform = gameObject ? gameObject->GetTransform() : nullptr;
    if (transform == nullptr)
        return;
    Vector3f position;
    Quaternionf rotation;
    transform->GetPositionAndRotation(position, rotation);
    // The body knows only x, y and an angle. The z position stays the transform's own, and the
    // angle is merged into the rotation it already has.
    position = Vector3f(body->GetPosition().x, body->GetPosition().y, position.z);
    rotation = ReplaceTwistZ(rotation, body->GetAngle());
    // Raised only around the write, so code reached from it can tell the module's own move from an
    // outside one.
    rigidbody.m_WritingTransform = true;
    transform->SetPositionAndRotation(position, rotation);
    // After a step the simulated pose and the pose last written to the transform are equal.
    // DynamicUpdate later moves only the second of them.
    rigidbody.m_CurrentPosition = rigidbody.m_TransformPosition = position;
    rigidbody.m_CurrentRotation = rigidbody.m_TransformRotation = rotation;
    rigidbody.m_WritingTransform = false;
}

void Physics2DManager::DynamicUpdate()
{
    RUVOV_ASSERT(Thread::CurrentThreadIsMainThread());
    if (m_InterpolationList.IsEmpty())
        return;
    SetTransformMessageEnabled(false);
    m_RigidbodyTransformMessageEnabled = false;

    TimeManager& time = GetTimeManager();
    // Time since the last fixed step, as a share of a step: 0.005 s into a 0.02 s step gives a
    // weight of 0.25. The weight is held to 0..1, while extrapolation uses the unclamped elapsed
    // time.
    const float elapsed = float(time.GetCurTime()) - float(time.GetFixedTime());
    const float t = elapsed / time.GetFixedDeltaTime();
    const float weight = t < 0.0f ? 0.0f : std::min(1.0f, t);
    m_InterpolationList.ForEach([&](Rigidbody2D& rigidbody) {
        if (!rigidbody.IsBodyActive() || rigidbody.m_Interpolate == 0 || !rigidbody.m_HasPreviousPose ||
            rigidbody.IsSleeping())
            return;
        Vector3f position;
        Quaternionf rotation;
        // Mode 2 projects ahead from the last simulated pose: at 3 units per second, 0.005 s adds
        // 0.015. Depth is left as it was.
        if (rigidbody.m_Interpolate == 2)
        {
            Vector2f velocity = rigidbody.GetVelocity();
            position = rigidbody.m_CurrentPosition;
            position.x += velocity.x * elapsed;
            position.y += velocity.y * elapsed;
            float omega = rigidbody.GetAngularVelocity();
            // Angular velocity is in degrees per second, so 90 over 0.01 s becomes about 0.0157
            // radians. Negligible spin keeps the simulated rotation unchanged.
            rotation = std::fabs(omega) <= 1e-5f ? rigidbody.m_CurrentRotation
                                                 : RotationZ(omega * 3.1415927f / 180.0f * elapsed) * rigidbody.m_CurrentRotation;
        }
        else if (rigidbody.m_Interpolate == 1)
        {
            // Mode 1 blends the last two simulated poses, so the picture trails the simulation by
            // up to one step. From x 1 to x 3, a weight of 0.25 shows 1.5.
            const Vector3f& a = rigidbody.m_PreviousPosition;
            const Vector3f& b = rigidbody.m_CurrentPosition;
            position = Vector3f((1.0f - weight) * a.x + weight * b.x, (1.0f - weight) * a.y + weight * b.y,
                                (1.0f - weight) * a.z + weight * b.z);
            rotation = Slerp(rigidbody.m_PreviousRotation, rigidbody.m_CurrentRotation, weight);
        }
        else
            return;
        Ruvov::GameObject* gameObject = rigidbody.GetGameObjectPtr();
        Transform* transform = gameObject ? gameObject->GetTransform() : nullptr;
        if (transform == nullptr)
            return;
        rigidbody.m_WritingTransform = true;
        transform->SetPositionAndRotation(position, rotation);
        // The current pose is deliberately not updated: it is the base for the next frame, and
        // storing a blended pose there would add up errors from frame to frame.
        rigidbody.m_TransformPosition = position;
        rigidbody.m_TransformRotation = rotation;
        rigidbody.m_WritingTransform = false;
    });

    m_RigidbodyTransformMessageEnabled = true;
    SetTransformMessageEnabled(true);
}

// The world starts with the default gravity; Physics2DSettings::ApplyGravity replaces it once
// settings are loaded.
void InitializePhysics2DModule()
{
    gModule.manager = std::make_unique<Physics2DManager>();
    SetIPhysics2D(gModule.manager.get());
    CreatePhysics2DWorld(Vector2f(0.0f, -9.81f));
}

void CleanupPhysics2DModule()
{
    DestroyPhysics2DWorld();
    gModule.manager.reset();
    SetIPhysics2D(nullptr);
}

// An existing world must go through DestroyPhysics2DWorld first. Assigning over it would free its
// bodies while components still point at them.
void CreatePhysics2DWorld(const Vector2f& gravity)
{
    gModule.world = std::make_unique<b2World>(b2Vec2(gravity.x, gravity.y));
    gModule.world->SetContactListener(&gModule.listener);
    gModule.world->SetContactFilter(&gModule.filter);
    // A default definition gives a static body at the origin with null user data, which is how the
    // teardown tells it from a rigidbody's body.
    b2BodyDef ground;
    gModule.ground = gModule.world->CreateBody(&ground);
}

void DestroyPhysics2DWorld()
{
    // Components still holding bodies or fixtures let go of them first.
    if (gModule.world)
        for (b2Body* body = gModule.world->GetBodyList(); body != nullptr; body = body->GetNext())
        {
            // Each fixture must carry its Collider2D as user data, for the pointer is used without
            // a null test. ForgetFixtures must not destroy the fixtures, since the loop still
            // reads GetNext from the current one.
            for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext())
                reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer)->ForgetFixtures();
            if (auto* rigidbody = reinterpret_cast<Rigidbody2D*>(body->GetUserData().pointer))
            {
                rigidbody->m_Body = nullptr;
                if (gModule.manager)
                    gModule.manager->RemoveRigidbody(*rigidbody);
            }
        }
    if (gModule.world)
        for (b2Joint* joint = gModule.world->GetJointList(); joint != nullptr; joint = joint->GetNext())
            if (auto* component = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer))
                component->ForgetJoint();
    if (gModule.world && gModule.ground)
        gModule.world->DestroyBody(gModule.ground);
    gModule.ground = nullptr;
    gModule.world.reset();
    // The listener outlives the world, so what it gathered for the old one has to be cleared by
    // hand.
    gModule.listener.ClearTriggerSupplement();
}

void ResetPhysics2DWorldIfEmpty()
{
    b2World* world = gModule.world.get();
    // The ground body counts as one, so a body count of 1 means that no rigidbody has a body here.
    if (world == nullptr || world->GetBodyCount() > 1 || world->GetJointCount() != 0)
        return;
    // Fixtures and joints on the ground body do not raise the body count, yet components still use
    // them, so they too keep the world.
    if (gModule.ground && (gModule.ground->GetFixtureList() != nullptr || gModule.ground->GetJointList() != nullptr))
        return;
    Physics2DSettings* settings = TryGetPhysics2DSettings();
    DestroyPhysics2DWorld();
    CreatePhysics2DWorld(settings ? settings->m_Gravity : Vector2f(0.0f, -9.81f));
}

b2World* GetPhysics2DWorld() { return gModule.world.get(); }
b2Body* GetGroundBody() { return gModule.ground; }
Physics2DManager* GetPhysics2DManager() { return gModule.manager.get(); }

void RunDeferredCollider2DRebuilds()
{
    if (gModule.manager)
        gModule.manager->RunDeferredRebuilds();
}
CollisionListener2D* GetCollisionListener2D() { return &gModule.listener; }

void Physics2DFixedUpdate()
{
    if (Physics2DManager* manager = GetPhysics2DManager())
        manager->FixedUpdate();
}

void Physics2DDynamicUpdate()
{
    if (Physics2DManager* manager = GetPhysics2DManager())
        manager->DynamicUpdate();
}
