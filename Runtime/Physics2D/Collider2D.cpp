/*
 * Keeps a collider's fixtures in step with its state, transform and parents. A build runs from the
 * concrete class's Create through GetAttachedBody, which finds the body and matrix, to
 * FinalizeCreate, which appends to m_Fixtures; Cleanup undoes it, and ReCreate runs the two in
 * order. A transform message rebuilds at once or, for fixtures on the ground body, leaves the
 * collider waiting with the manager. Because of that wait, readers such as GetFixtures and
 * OverlapPoint run the waiting rebuilds first.
 */
#include "Runtime/Physics2D/Collider2D.h"

#include <cstdint>
#include <cstring>

#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Interfaces/EngineHooks.h"
#include "Runtime/Physics2D/Box2DAdapter.h"
#include "Runtime/Physics2D/ColliderTransfer.h"
#include "Runtime/Physics2D/CollisionListener2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Pose2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

namespace
{

// The matrix of a turn about z. The last one made is kept with its angle's
// bits (so -0 and each NaN keep their own): a body's colliders are rebuilt
// at one angle far more often than at a new one.
const Matrix4x4f& RotationZMatrix(float radians)
{
    struct Kept
    {
        uint32_t bits = 0;
        // Angle 0 has the same bits as the initial value, so without this flag a first call with 0
        // would return a matrix never filled in.
        bool made = false;
        Matrix4x4f matrix;
    };
    // One slot per thread: a call with another angle overwrites the matrix behind the returned
    // reference, so use it before calling again.
    thread_local Kept kept;
    uint32_t bits;
    std::memcpy(&bits, &radians, sizeof bits);
    if (!kept.made || kept.bits != bits)
    {
        QuaternionToMatrix(RotationZ(radians), kept.matrix);
        kept.bits = bits;
        kept.made = true;
    }
    return kept.matrix;
}

Matrix4x4f Multiply(const Matrix4x4f& a, const Matrix4x4f& b)
{
    Matrix4x4f out;
    MultiplyMatrices4x4(&a, &b, &out);
    return out;
}

// The rigidbody of `gameObject` that may carry fixtures, or null.
Rigidbody2D* UsableRigidbody(Ruvov::GameObject& gameObject, Rigidbody2D* ignore)
{
    auto* rigidbody = static_cast<Rigidbody2D*>(gameObject.QueryComponentExactType(Rigidbody2D::kClassID));
    // An ignored rigidbody counts as absent, so the search moves on to the ancestors and finally
    // the ground.
    if (rigidbody == nullptr || rigidbody == ignore || !gameObject.IsActive() || rigidbody->GetBody() == nullptr)
        return nullptr;
    return rigidbody;
}

// The collider's own material wins, then the settings' default. Null is a valid answer, for which
// FinalizeCreate has fixed values.
PhysicsMaterial2D* ResolveMaterial(const PPtr<PhysicsMaterial2D>& own)
{
    if (PhysicsMaterial2D* material = own)
        return material;
    if (Physics2DSettings* settings = TryGetPhysics2DSettings())
        return settings->m_DefaultMaterial;
    return nullptr;
}
} // namespace

bool GetRendererOrMeshBounds(Ruvov::GameObject& gameObject, LocalBounds2D& out)
{
    auto bounds = GetEngineHooks().rendererOrMeshBounds;
    AABB box{Vector3f(0, 0, 0), Vector3f(0, 0, 0)};
    // On failure `out` is left untouched, so callers must check the result before using it.
    if (bounds == nullptr || !bounds(gameObject, box))
        return false;
    out = {box.m_Center, box.m_Extent};
    return true;
}

// Destruction without deactivation still takes the fixtures out of the world.
Collider2D::~Collider2D() { Cleanup(false); }

void Collider2D::RegisterClass() { RegisterObjectClass<Collider2D>("Collider2D", true); }

void Collider2D::InitializeClass()
{
    Ruvov::GameObject::RegisterMessageHandler(
        kClassID, kOnTransformChanged,
        [](Object* receiver, int, MessageData& data) { static_cast<Collider2D*>(receiver)->TransformChanged(data.GetInt()); },
        kIntParameter);
    Ruvov::GameObject::RegisterMessageHandler(
        kClassID, kOnLayersChanged, [](Object* receiver, int, MessageData&) { static_cast<Collider2D*>(receiver)->LayersChanged(); },
        kNoParameter);
}

uint32_t Collider2D::CalculateSupportedMessages() { return Ruvov::kTransformChangedMessage; }

Transform* Collider2D::GetTransformPtr() const
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    return gameObject ? gameObject->GetTransform() : nullptr;
}

void Collider2D::Reset()
{
    Super::Reset();
    m_Material = PPtr<PhysicsMaterial2D>();
    m_IsTrigger = false;
}

void Collider2D::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Other load modes build nothing here. Only the animation mode keeps contacts, since it
    // changes a collider already in use.
    if (IsGameObjectActive() && (mode == kDefaultAwakeFromLoad || mode == kInstantiateOrCreateFromCodeAwakeFromLoad ||
                                 mode == kAnimationAwakeFromLoad))
        ReCreate(mode == kAnimationAwakeFromLoad, nullptr);
}

void Collider2D::AddToManager()
{
    // FinalizeCreate appends, so building over existing fixtures would leave the collider with two
    // sets.
    if (m_Fixtures.empty())
        Create(nullptr);
}

void Collider2D::RemoveFromManager() { Cleanup(false); }

void Collider2D::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    Cleanup(false);
    if (Physics2DManager* manager = GetPhysics2DManager())
    {
        manager->RemoveColliderContacts(this);
        // Ignored pairs do not outlast deactivation.
        manager->RemoveIgnoredCollisionPairs(this);
    }
}

void Collider2D::Cleanup(bool keepContacts)
{
    // CanDeferRebuild refuses a collider without fixtures, so there is no waiting rebuild to drop
    // here.
    if (m_Fixtures.empty())
        return;
    if (Physics2DManager* manager = GetPhysics2DManager())
    {
        manager->DropDeferredRebuild(*this);
        // Set before the loop, because DestroyFixture also destroys the contacts of the fixture.
        manager->SetColliderContactsState(this, keepContacts ? 4 : 0);
    }
    // One build puts all its fixtures on a single body, so the first one identifies it.
    b2Body* body = m_Fixtures.front()->GetBody();
    // The body's fixture list is newest first: destroying in reverse keeps
    // each unlink at the list head instead of a walk down a long edge.
    for (auto it = m_Fixtures.rbegin(); it != m_Fixtures.rend(); ++it)
    {
        // The listener is told while the fixture pointer is still valid.
        GetCollisionListener2D()->FixtureDestroyed(*it);
        body->DestroyFixture(*it);
    }
    ApplyMassRule(body);
    m_Fixtures.clear(); // keeps the storage for the rebuild that usually follows
}

void Collider2D::ReCreate(bool keepContacts, Rigidbody2D* ignore)
{
    if (!IsGameObjectActive())
    {
        Cleanup(false);
        return;
    }
    // Contacts are kept only when a Create follows; a disabled collider drops them with its
    // fixtures.
    Cleanup(GetEnabled() && keepContacts);
    if (GetEnabled())
        Create(ignore);
}

// Needs a game object with a transform, as both are used unchecked; the matrix it fills in takes
// collider space to the chosen body's frame.
b2Body* Collider2D::GetAttachedBody(Matrix4x4f& matrix, Rigidbody2D* ignore)
{
    Transform* transform = GetTransformPtr();
    Matrix4x4f localToWorld = transform->GetLocalToWorldMatrix();
    Ruvov::GameObject& gameObject = *GetGameObjectPtr();
    if (Rigidbody2D* own = UsableRigidbody(gameObject, ignore))
    {
        Matrix4x4f rotationAndScale = localToWorld;
        // The body shares this transform's position and z angle, so both are taken out and scale
        // remains. At (5, 2), turned 90 degrees with scale 2, local (1, 0) becomes (0, 2) without
        // translation, and (2, 0) after turning back.
        rotationAndScale.Get(0, 3) = rotationAndScale.Get(1, 3) = rotationAndScale.Get(2, 3) = 0.0f;
        matrix = Multiply(RotationZMatrix(-Angle2D(transform->GetRotation())), rotationAndScale);
        return own->GetBody();
    }
    for (Transform* ancestor = transform->GetParent(); ancestor != nullptr; ancestor = ancestor->GetParent())
    {
        Ruvov::GameObject* ancestorObject = ancestor->GetGameObjectPtr();
        Rigidbody2D* rigidbody = ancestorObject ? UsableRigidbody(*ancestorObject, ignore) : nullptr;
        if (rigidbody == nullptr)
            continue;
        Vector3f position;
        Quaternionf rotation;
        ancestor->GetPositionAndRotation(position, rotation);
        Matrix4x4f bodyToWorld;
        // A body has no scale, so only position and z angle are inverted and the ancestor's scale
        // stays in the result. With an unturned ancestor at (10, 0), a collider at world (12, 1)
        // has its origin at (2, 1) in the body.
        bodyToWorld.SetTR(position, RotationZ(Angle2D(rotation)));
        Matrix4x4f worldToBody;
        InvertAffineMatrix(bodyToWorld, worldToBody);
        matrix = Multiply(worldToBody, localToWorld);
        return rigidbody->GetBody();
    }
    // No rigidbody was found: the shape is given to the ground body in world coordinates.
    matrix = localToWorld;
    return GetGroundBody();
}

void Collider2D::FinalizeCreate(b2FixtureDef& definition, b2Body* body, const b2Shape* const* shapes, int shapeCount)
{
    if (!IsGameObjectActive() || !GetEnabled() || body == nullptr)
        return;
    PhysicsMaterial2D* material = ResolveMaterial(m_Material);
    // With no material at all, friction is 0.4 and there is no bounce.
    definition.friction = material ? material->friction : 0.4f;
    definition.restitution = material ? material->bounciness : 0.0f;
    definition.restitutionThreshold = GetFixtureVelocityThreshold();
    // Lets code that holds only a fixture get back to its collider.
    definition.userData.pointer = reinterpret_cast<uintptr_t>(this);
    definition.isSensor = m_IsTrigger;
    // Fixtures are stored in creation order, which Cleanup relies on when it destroys them from
    // the back.
    m_Fixtures.reserve(size_t(shapeCount));
    for (int i = 0; i < shapeCount; ++i)
    {
        definition.shape = shapes[i];
        // The mass rule weighs shapes at density 1 itself; density 0 keeps the
        // library from resetting the mass per fixture (and from its own
        // inertia check, which rounding can fail far from the body origin).
        definition.density = 0.0f;
        // The library clones the shape, so callers may pass shapes from their own stack.
        m_Fixtures.push_back(body->CreateFixture(&definition));
    }
    ApplyMassRule(body);
}

// The reference is to the live list, so a rebuild or cleanup changes what it holds; do not keep
// fixtures from it across one.
const std::vector<b2Fixture*>& Collider2D::GetFixtures() const
{
    RunDeferredCollider2DRebuilds();
    return m_Fixtures;
}

void Collider2D::ForgetFixtures()
{
    if (Physics2DManager* manager = GetPhysics2DManager())
        manager->DropDeferredRebuild(*this);
    // Only the pointers are dropped; nothing is destroyed through the body. With the list empty,
    // the destructor's Cleanup returns early instead of touching a world that is gone.
    m_Fixtures = {};
}

Rigidbody2D* Collider2D::GetAttachedRigidbody() const
{
    RunDeferredCollider2DRebuilds();
    if (m_Fixtures.empty())
        return nullptr;
    b2Body* body = m_Fixtures.front()->GetBody();
    // The ground body is static, so this also answers null for colliders without a rigidbody.
    if (body->GetType() == b2_staticBody)
        return nullptr;
    return reinterpret_cast<Rigidbody2D*>(body->GetUserData().pointer);
}

void Collider2D::SetIsTrigger(bool trigger)
{
    if (trigger == m_IsTrigger)
        return;
    // The flag takes effect through a new fixture definition, and the rebuild also renews the
    // mass, to which triggers add nothing. While inactive or disabled it is only stored for the
    // next build.
    m_IsTrigger = trigger;
    if (IsGameObjectActive() && GetEnabled())
        ReCreate(true, nullptr);
}

bool Collider2D::OverlapPoint(const Vector2f& point) const
{
    if (!IsGameObjectActive())
        return false;
    RunDeferredCollider2DRebuilds();
    // The point is in world space, and one fixture containing it is enough. Edge shapes have no
    // interior and never match.
    for (b2Fixture* fixture : m_Fixtures)
        if (fixture->TestPoint(b2Vec2(point.x, point.y)))
            return true;
    return false;
}

void Collider2D::TransformChanged(int mask)
{
    Physics2DManager* manager = GetPhysics2DManager();
    if (!IsAddedToManager() || manager == nullptr || !manager->IsTransformMessageEnabled())
        return;
    // A new parent forces a rebuild here only if it leads to another rigidbody. Otherwise the
    // remaining bits decide, and a parent change alone does nothing.
    if ((mask & TransformChangeMask::ParentChanged) != 0 &&
        FindAttachedRigidbody2D(GetGameObjectPtr(), nullptr) != GetAttachedRigidbody())
    {
        ReCreate(true, nullptr);
        return;
    }
    if ((mask & (TransformChangeMask::ScaleChanged | TransformChangeMask::PositionChanged |
                 TransformChangeMask::RotationChanged)) == 0)
        return;
    // Fixtures on a rigidbody's body are rebuilt at once; only those on the ground may wait.
    if (!CanDeferRebuild())
    {
        ReCreate(true, nullptr);
        return;
    }
    // The contacts are marked as the rebuild's cleanup would mark them now
    // (a collider already waiting has them marked, and no step has run
    // since); the fixtures follow at the next step, query or read.
    if (!m_RebuildDeferred)
        manager->SetColliderContactsState(this, 4);
    manager->DeferRebuild(*this);
}

bool Collider2D::CanDeferRebuild() const
{
    // The empty test must stay first, since front() needs at least one fixture.
    return !m_Fixtures.empty() && m_Fixtures.front()->GetBody() == GetGroundBody() && GetEnabled() &&
           IsGameObjectActive();
}

void Collider2D::LayersChanged()
{
    // Waiting rebuilds run first so that the current fixtures are refiltered. Refilter makes the
    // library check contact filtering again, so a layer change needs no rebuild.
    RunDeferredCollider2DRebuilds();
    for (b2Fixture* fixture : m_Fixtures)
        fixture->Refilter();
}
