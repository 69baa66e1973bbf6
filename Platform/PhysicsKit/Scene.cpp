/*
 * Runs one Bullet soft-rigid world and owns the actors, joints, cloths and materials in it.
 * Simulate prepares joints, wheels and cloths, steps Bullet, lets the cloths follow up, then
 * reports contacts and broken joints. During collision detection Bullet calls back into the group
 * filter, which decides on pairs, and into the contact callback, which finds materials by the
 * shapes' indices. Both reach an Actor through the collision object's user pointer.
 */
#include "Platform/PhysicsKit/Scene.h"

#include <cmath>

#include <BulletCollision/Gimpact/btGImpactCollisionAlgorithm.h>
#include <BulletSoftBody/btSoftBodyRigidBodyCollisionConfiguration.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>
#include <btBulletDynamicsCommon.h>

#include "Platform/PhysicsKit/BulletConversions.h"
#include "Platform/PhysicsKit/ContactTracker.h"
#include "Platform/PhysicsKit/Joint.h"
#include "Platform/PhysicsKit/SDK.h"
#include "Platform/PhysicsKit/WheelShape.h"

namespace PhysicsKit
{
namespace
{
// The user pointer is cast unchecked, so each collision object in the world must carry an Actor or
// null there.
Actor* ActorOfObject(const btCollisionObject* object)
{
    return object ? static_cast<Actor*>(object->getUserPointer()) : nullptr;
}

// Pairs pass Bullet's static/dynamic masks and then the scene's group matrix.
struct ShapeGroupFilter : btOverlapFilterCallback
{
    explicit ShapeGroupFilter(const Scene& owner) : scene(owner) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override
    {
        // Each side's group has to be in the other's mask. addRigidBody gives static bodies a mask
        // that leaves out other static ones.
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
            !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
            return false;
        const Actor* actorA = ActorOfObject(static_cast<const btCollisionObject*>(a->m_clientObject));
        const Actor* actorB = ActorOfObject(static_cast<const btCollisionObject*>(b->m_clientObject));
        if (!actorA || !actorB)
            return true;
        return scene.GetGroupCollisionFlag(actorA->GetShapeGroup(), actorB->GetShapeGroup());
    }
    const Scene& scene;
};

const Shape* ShapeOfChild(const Actor* actor, int childIndex)
{
    // An index outside the shape list falls back to the first shape; null is left for no actor or
    // no shapes.
    if (!actor || childIndex < 0 || childIndex >= int(actor->GetShapes().size()))
        return actor && !actor->GetShapes().empty() ? actor->GetShapes().front().get() : nullptr;
    return actor->GetShapes()[size_t(childIndex)].get();
}

// Each new contact point combines the two shapes' materials with the
// stronger of their combine modes, and does not bounce below the SDK's
// bounce threshold.
bool CombineContactMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* wrapA, int, int indexA,
                             const btCollisionObjectWrapper* wrapB, int, int indexB)
{
    // Bullet calls this only when at least one of the two objects has CF_CUSTOM_MATERIAL_CALLBACK
    // set. It has already filled in friction and restitution, so an early return leaves its own
    // values in place.
    const Actor* actorA = ActorOfObject(wrapA->getCollisionObject());
    const Actor* actorB = ActorOfObject(wrapB->getCollisionObject());
    const Shape* shapeA = ShapeOfChild(actorA, indexA);
    const Shape* shapeB = ShapeOfChild(actorB, indexB);
    if (!shapeA || !shapeB)
        return false;
    const Scene& scene = actorA->GetScene();
    const Material* materialA = scene.GetMaterialFromIndex(shapeA->GetMaterial());
    const Material* materialB = scene.GetMaterialFromIndex(shapeB->GetMaterial());
    if (!materialA || !materialB)
        return false;
    const MaterialDesc& a = materialA->SaveToDesc();
    const MaterialDesc& b = materialB->SaveToDesc();
    // The higher enum value wins: average with multiply gives multiply, and max beats the other
    // modes.
    point.m_combinedFriction =
        CombineMaterialValues(a.dynamicFriction, b.dynamicFriction, std::max(a.frictionCombineMode, b.frictionCombineMode));
    point.m_combinedRestitution =
        CombineMaterialValues(a.restitution, b.restitution, std::max(a.restitutionCombineMode, b.restitutionCombineMode));
    const btRigidBody* bodyA = btRigidBody::upcast(wrapA->getCollisionObject());
    const btRigidBody* bodyB = btRigidBody::upcast(wrapB->getCollisionObject());
    const btVector3 velocityA = bodyA ? bodyA->getVelocityInLocalPoint(point.m_localPointA) : btVector3(0, 0, 0);
    const btVector3 velocityB = bodyB ? bodyB->getVelocityInLocalPoint(point.m_localPointB) : btVector3(0, 0, 0);
    // The parameter is negative, so the default -2 becomes a speed limit of 2 along the normal:
    // 1.5 loses its bounce, 3 keeps it.
    const float threshold = -scene.GetSDK().GetParameter(kBounceThreshold);
    if (std::fabs((velocityA - velocityB).dot(point.m_normalWorldOnB)) < threshold)
        point.m_combinedRestitution = 0.0f;
    return true;
}
} // namespace

bool SceneDesc::IsValid() const
{
    return std::isfinite(gravity.x) && std::isfinite(gravity.y) && std::isfinite(gravity.z) && maxTimestep > 0.0f &&
           maxIter >= 1 && (timeStepMethod == kTimeStepFixed || timeStepMethod == kTimeStepVariable);
}

Scene::Scene(SDK& sdk, const SceneDesc& desc)
    : m_SDK(sdk), m_Configuration(std::make_unique<btSoftBodyRigidBodyCollisionConfiguration>()),
      m_Dispatcher(std::make_unique<btCollisionDispatcher>(m_Configuration.get())),
      m_Broadphase(std::make_unique<btDbvtBroadphase>()),
      m_Solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      m_Filter(std::make_unique<ShapeGroupFilter>(*this)), m_Contacts(std::make_unique<ContactTracker>()),
      m_MaxTimestep(desc.maxTimestep), m_MaxIter(desc.maxIter),
      m_TimeStepMethod(desc.timeStepMethod), m_Flags(desc.flags)
{
    // The world keeps raw pointers to the dispatcher, broadphase, solver and configuration, and
    // its pair cache one to the filter. They are declared before m_World in the class, so they are
    // destroyed after it; keep that order.
    m_World = std::make_unique<btSoftRigidDynamicsWorld>(m_Dispatcher.get(), m_Broadphase.get(), m_Solver.get(),
                                                         m_Configuration.get());
    m_World->getPairCache()->setOverlapFilterCallback(m_Filter.get());
    btGImpactCollisionAlgorithm::registerAlgorithm(m_Dispatcher.get());
    // All bits set: each group collides with all groups, itself included, until a flag is cleared.
    m_GroupCollide.fill(0xFFFFFFFFu);
    // A Bullet global shared by all scenes in the process; each installs the same function, which
    // finds its scene through the actor.
    gContactAddedCallback = &CombineContactMaterials;
    // Must be the first entry, since a material's index is its position in the vector.
    m_Materials.push_back(std::make_unique<Material>(0, MaterialDesc()));
    SetGravity(desc.gravity);
}

Scene::~Scene()
{
    // Cloths and joints go before the actors they may refer to. ReleaseActor then takes each body
    // out of the world while the world still exists.
    m_Cloths.clear();
    m_Joints.clear();
    while (!m_Actors.empty())
        ReleaseActor(*m_Actors.back());
}

void Scene::SetGravity(const Vec3& gravity)
{
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y) || !std::isfinite(gravity.z))
    {
        m_SDK.ReportError(kErrorInvalidParameter, "Scene::setGravity: gravity is not finite", __FILE__, __LINE__);
        return;
    }
    m_Gravity = gravity;
    m_World->setGravity(ToBullet(gravity));
    // Bullet's setGravity passes over sleeping bodies, so dynamic bodies are set here too, except
    // those with gravity switched off.
    for (const auto& actor : m_Actors)
        if (actor->IsDynamic() && !actor->ReadBodyFlag(kBodyDisableGravity))
            actor->GetBulletBody()->setGravity(ToBullet(gravity));
    for (const auto& cloth : m_Cloths)
        cloth->SceneGravityChanged();
}

void Scene::SetTiming(float maxTimestep, int maxIter, int method)
{
    m_MaxTimestep = maxTimestep;
    m_MaxIter = maxIter;
    m_TimeStepMethod = method;
}

void Scene::GetTiming(float& maxTimestep, int& maxIter, int& method) const
{
    maxTimestep = m_MaxTimestep;
    maxIter = m_MaxIter;
    method = m_TimeStepMethod;
}

void Scene::Simulate(float elapsedTime)
{
    if (elapsedTime > 0.0f)
    {
        for (const auto& joint : m_Joints)
            joint->BeforeStep(elapsedTime);
        // Bullet clears accumulated forces at the end of a step, so forces meant for this step go
        // in before it.
        ApplyWheelForces(*this, elapsedTime);
        for (const auto& cloth : m_Cloths)
            cloth->BeforeStep();
        // With 0 substeps Bullet makes one step of exactly this length instead of splitting it
        // into fixed ones.
        m_World->stepSimulation(elapsedTime, 0);
        for (const auto& cloth : m_Cloths)
            cloth->AfterStep(elapsedTime);
    }
    else
        m_World->performDiscreteCollisionDetection();
    m_Contacts->Report(*this, *m_Dispatcher, std::max(elapsedTime, 0.0f));
    if (elapsedTime > 0.0f)
        ReportBrokenJoints();
}

void Scene::ReportBrokenJoints()
{
    // Gathered first because ReleaseJoint erases from m_Joints, which would invalidate a loop over
    // it.
    std::vector<std::pair<Joint*, float>> broken;
    for (const auto& joint : m_Joints)
        if (float force = 0.0f; joint->BrokeInStep(force))
            broken.emplace_back(joint.get(), force);
    // Without a notify object a broken joint is released; with one, only when OnJointBreak answers
    // true.
    for (const auto& [joint, force] : broken)
        if (m_UserNotify == nullptr || m_UserNotify->OnJointBreak(force, joint->GetUserData()))
            ReleaseJoint(*joint);
}

template<class Desc> Joint* Scene::AddJoint(const Desc& desc)
{
    if (!desc.IsValid())
    {
        m_SDK.ReportError(kErrorInvalidParameter, "Scene::createJoint: joint descriptor is invalid", __FILE__, __LINE__);
        return nullptr;
    }
    m_Joints.push_back(std::make_unique<Joint>(*this, desc));
    return m_Joints.back().get();
}

Joint* Scene::CreateJoint(const D6JointDesc& desc) { return AddJoint(desc); }
Joint* Scene::CreateJoint(const RevoluteJointDesc& desc) { return AddJoint(desc); }
Joint* Scene::CreateJoint(const DistanceJointDesc& desc) { return AddJoint(desc); }

void Scene::ReleaseJoint(Joint& joint)
{
    for (auto it = m_Joints.begin(); it != m_Joints.end(); ++it)
        if (it->get() == &joint)
        {
            m_Joints.erase(it);
            return;
        }
}

Cloth* Scene::CreateCloth(const ClothDesc& desc)
{
    if (!desc.IsValid())
    {
        m_SDK.ReportError(kErrorInvalidParameter, "Scene::createCloth: cloth descriptor is invalid", __FILE__, __LINE__);
        return nullptr;
    }
    m_Cloths.push_back(std::make_unique<Cloth>(*this, desc));
    return m_Cloths.back().get();
}

void Scene::ReleaseCloth(Cloth& cloth)
{
    std::erase_if(m_Cloths, [&](const std::unique_ptr<Cloth>& held) { return held.get() == &cloth; });
}

void Scene::ShapeReleased(const Shape& shape) { m_Contacts->ForgetShape(shape); }

Actor* Scene::CreateActor(const ActorDesc& desc)
{
    if (!desc.IsValid())
    {
        m_SDK.ReportError(kErrorInvalidParameter, "Scene::createActor: actor descriptor is invalid", __FILE__,
                          __LINE__);
        return nullptr;
    }
    m_Actors.push_back(std::make_unique<Actor>(*this, desc));
    Actor& actor = *m_Actors.back();
    // The SDK's sleep limits go in first, so a negative limit in the description keeps them. With
    // the defaults, linear -1 and angular 0.3 end as 0.15 and 0.3.
    ApplySDKParameters(actor);
    if (desc.body)
    {
        btRigidBody& body = *actor.GetBulletBody();
        const float linear = desc.body->sleepLinearVelocity, angular = desc.body->sleepAngularVelocity;
        body.setSleepingThresholds(linear >= 0.0f ? linear : body.getLinearSleepingThreshold(),
                                   angular >= 0.0f ? angular : body.getAngularSleepingThreshold());
    }
    m_World->addRigidBody(actor.GetBulletBody());
    return &actor;
}

void Scene::ReleaseActor(Actor& actor)
{
    for (auto it = m_Actors.begin(); it != m_Actors.end(); ++it)
        if (it->get() == &actor)
        {
            // Joints, contact tracking and cloths are told while the actor still exists. Its body
            // leaves the world before the erase destroys it, since the world holds only a raw
            // pointer.
            for (const auto& joint : m_Joints)
                joint->ActorReleased(actor);
            m_Contacts->ForgetActor(actor);
            for (const auto& cloth : m_Cloths)
                cloth->ActorReleased(actor);
            m_World->removeRigidBody(actor.GetBulletBody());
            m_Actors.erase(it);
            return;
        }
}

int Scene::GetStaticShapeCount() const
{
    int count = 0;
    for (const auto& actor : m_Actors)
        if (!actor->IsDynamic())
            count += int(actor->GetShapes().size());
    return count;
}

void Scene::ReinsertActor(Actor& actor)
{
    btRigidBody* body = actor.GetBulletBody();
    if (body->getBroadphaseHandle() == nullptr)
        return;
    // addRigidBody picks the collision group and mask from whether the body is static, kinematic
    // or moving, so taking it out and adding it again brings them up to date.
    m_World->removeRigidBody(body);
    m_World->addRigidBody(body);
}

void Scene::ApplySDKParameters(Actor& actor) const
{
    if (!actor.IsDynamic())
        return;
    // The parameters hold squared speeds and Bullet wants plain ones: 0.0225 becomes 0.15.
    // Clamping at 0 keeps a negative parameter from giving NaN.
    actor.GetBulletBody()->setSleepingThresholds(std::sqrt(std::max(0.0f, m_SDK.GetParameter(kDefaultSleepLinearVelocitySquared))),
                                                 std::sqrt(std::max(0.0f, m_SDK.GetParameter(kDefaultSleepAngularVelocitySquared))));
}

void Scene::SetGroupCollisionFlag(uint16_t a, uint16_t b, bool collide)
{
    if (a >= kShapeGroupCount || b >= kShapeGroupCount)
        return;
    // The matrix is kept symmetric: groups 2 and 5 change bit 5 of row 2 and bit 2 of row 5.
    const uint32_t bitA = 1u << a, bitB = 1u << b;
    m_GroupCollide[a] = collide ? (m_GroupCollide[a] | bitB) : (m_GroupCollide[a] & ~bitB);
    m_GroupCollide[b] = collide ? (m_GroupCollide[b] | bitA) : (m_GroupCollide[b] & ~bitA);
}

bool Scene::GetGroupCollisionFlag(uint16_t a, uint16_t b) const
{
    return a < kShapeGroupCount && b < kShapeGroupCount && (m_GroupCollide[a] & (1u << b)) != 0;
}

void Scene::SetActorGroupPairFlags(uint16_t a, uint16_t b, uint32_t flags)
{
    // The smaller group goes first, so (7, 3) and (3, 7) share one entry. A pair never set reads
    // as 0.
    m_PairFlags[{std::min(a, b), std::max(a, b)}] = flags;
}

uint32_t Scene::GetActorGroupPairFlags(uint16_t a, uint16_t b) const
{
    auto it = m_PairFlags.find({std::min(a, b), std::max(a, b)});
    return it == m_PairFlags.end() ? 0 : it->second;
}

Material* Scene::CreateMaterial(const MaterialDesc& desc)
{
    if (!desc.IsValid())
    {
        m_SDK.ReportError(kErrorInvalidParameter, "Scene::createMaterial: material descriptor is invalid", __FILE__,
                          __LINE__);
        return nullptr;
    }
    // Takes the lowest free slot above the default: with slot 2 released out of 0 to 3, the next
    // material gets 2 and the one after 4. A shape still holding index 2 then uses the new
    // material.
    size_t index = 1;
    while (index < m_Materials.size() && m_Materials[index])
        ++index;
    // Indices are 16-bit and 0xFFFE is the highest given out; beyond it the answer is null without
    // a report.
    if (index > 0xFFFE)
        return nullptr;
    if (index == m_Materials.size())
        m_Materials.emplace_back();
    m_Materials[index] = std::make_unique<Material>(uint16_t(index), desc);
    return m_Materials[index].get();
}

void Scene::ReleaseMaterial(Material& material)
{
    const uint16_t index = material.GetMaterialIndex();
    // Comparing addresses ignores another scene's material with the same index. The slot is
    // emptied, not erased, so the other materials keep their indices.
    if (index != 0 && index < m_Materials.size() && m_Materials[index].get() == &material)
        m_Materials[index].reset();
}

Material* Scene::GetMaterialFromIndex(uint16_t index) const
{
    // Null for a released slot too; CombineContactMaterials then keeps Bullet's values.
    return index < m_Materials.size() ? m_Materials[index].get() : nullptr;
}

int Scene::GetMaterialCount() const
{
    int count = 0;
    for (const auto& material : m_Materials)
        count += material ? 1 : 0;
    return count;
}
} // namespace PhysicsKit
