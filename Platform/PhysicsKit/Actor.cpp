/*
 * Wraps a Bullet rigid body with a compound shape as an actor whose pose is independent of its
 * centre of mass. Bullet puts a body's origin at the centre of mass, so the body's transform is
 * the actor pose times m_CenterOfMass, and the shapes are placed relative to that point. Changes
 * to shapes or centre go through RebuildCompound, and changes to mass or inertia through
 * ApplyMassProperties. The mass values are kept here as well as in Bullet, because a kinematic
 * body has zero mass there.
 */
#include "Platform/PhysicsKit/Actor.h"

#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "Platform/PhysicsKit/BulletConversions.h"
#include "Platform/PhysicsKit/SDK.h"
#include "Platform/PhysicsKit/Scene.h"

namespace PhysicsKit
{
namespace
{
bool FiniteVec(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Takes the x bit and finds y and z in the next two. With only the y bit set the result is (1, 0,
// 1), and Bullet then ignores pushes along y.
btVector3 AxisFactor(uint32_t flags, uint32_t xBit)
{
    return btVector3((flags & xBit) ? 0.0f : 1.0f, (flags & (xBit << 1)) ? 0.0f : 1.0f,
                     (flags & (xBit << 2)) ? 0.0f : 1.0f);
}
} // namespace

bool IsValidPose(const Pose& pose)
{
    const Quat& q = pose.rotation;
    if (!FiniteVec(pose.position) || !std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) ||
        !std::isfinite(q.w))
        return false;
    // Compares the squared length with 1, so the quaternion's length may be off by about 0.0005.
    return std::fabs(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w - 1.0f) < 1e-3f;
}

bool BodyDesc::IsValid() const
{
    // A zero inertia component is accepted: Bullet takes it as no rotation about that axis.
    return std::isfinite(mass) && mass > 0.0f && FiniteVec(massSpaceInertia) && massSpaceInertia.x >= 0.0f &&
           massSpaceInertia.y >= 0.0f && massSpaceInertia.z >= 0.0f && IsValidPose(massLocalPose) &&
           FiniteVec(linearVelocity) && FiniteVec(angularVelocity) && linearDamping >= 0.0f &&
           angularDamping >= 0.0f && solverIterationCount >= 1 && solverIterationCount <= 255;
}

bool ActorDesc::IsValid() const
{
    // An actor without a body needs at least one shape, while one with a body may start with none.
    // Height fields are accepted only without a body.
    if (!IsValidPose(globalPose) || (body && !body->IsValid()) || (!body && shapes.empty()))
        return false;
    for (const ShapeDesc& shape : shapes)
        if (!shape.IsValid() || (body && shape.type == kShapeHeightField))
            return false;
    return std::isfinite(density) && density >= 0.0f;
}

Actor::Actor(Scene& scene, const ActorDesc& desc)
    : m_Scene(scene), m_Compound(std::make_unique<btCompoundShape>(false)), m_Group(desc.group),
      m_Dynamic(desc.body != nullptr), m_UserData(desc.userData)
{
    if (desc.body)
    {
        // Must come before the transform below, which already uses the centre of mass.
        m_Mass = desc.body->mass;
        m_Inertia = desc.body->massSpaceInertia;
        m_CenterOfMass = desc.body->massLocalPose;
        m_SolverIterations = desc.body->solverIterationCount;
    }
    // The mass is zero for now; ApplyMassProperties sets the real one once shapes and flags are in
    // place. There is no motion state, so the body's own world transform is where the pose lives.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, m_Compound.get(), btVector3(0, 0, 0));
    m_Body = std::make_unique<btRigidBody>(info);
    // Leads from a Bullet object back to its actor.
    m_Body->setUserPointer(this);
    // The custom material flag makes Bullet call its contact-added callback for this body's
    // contacts.
    m_Body->setCollisionFlags(m_Body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK |
                              (m_Dynamic ? 0 : btCollisionObject::CF_STATIC_OBJECT));
    m_Body->setWorldTransform(ToBullet(desc.globalPose) * ToBullet(m_CenterOfMass));
    m_Body->setInterpolationWorldTransform(m_Body->getWorldTransform());
    for (const ShapeDesc& shape : desc.shapes)
        m_Shapes.push_back(std::make_unique<Shape>(*this, shape, m_Dynamic));
    // Needs the body and all the shapes, as it fills the compound and then passes the actor to the
    // scene.
    RebuildCompound();
    if (desc.body)
    {
        m_Body->setDamping(desc.body->linearDamping, desc.body->angularDamping);
        m_BodyFlags = desc.body->flags;
        SetBodyFlags(desc.body->flags);
        // A positive density replaces the described mass, inertia and centre. If the shapes have
        // no volume the call changes nothing and the described values stand.
        if (desc.density > 0.0f)
            UpdateMassFromShapes(desc.density, 0.0f);
        ApplyMassProperties();
        m_Body->setLinearVelocity(ToBullet(desc.body->linearVelocity));
        m_Body->setAngularVelocity(ToBullet(desc.body->angularVelocity));
    }
}

Actor::~Actor() = default;

// The actor owns the new shape, and the pointer holds until ReleaseShape. Mass and inertia are not
// recomputed; that takes a call to UpdateMassFromShapes.
Shape* Actor::CreateShape(const ShapeDesc& desc)
{
    if (!desc.IsValid() || (m_Dynamic && desc.type == kShapeHeightField))
    {
        m_Scene.GetSDK().ReportError(kErrorInvalidParameter, "Actor::createShape: shape descriptor is invalid",
                                     __FILE__, __LINE__);
        return nullptr;
    }
    m_Shapes.push_back(std::make_unique<Shape>(*this, desc, m_Dynamic));
    RebuildCompound();
    return m_Shapes.back().get();
}

void Actor::ReleaseShape(Shape& shape)
{
    for (auto it = m_Shapes.begin(); it != m_Shapes.end(); ++it)
        if (it->get() == &shape)
        {
            // The scene is told while the shape still exists, since erase destroys it. A shape
            // that belongs to another actor is never found and nothing happens.
            m_Scene.ShapeReleased(shape);
            m_Shapes.erase(it);
            RebuildCompound();
            return;
        }
}

void Actor::ShapesChanged() { RebuildCompound(); }

uint16_t Actor::GetShapeGroup() const { return m_Shapes.empty() ? 0 : m_Shapes.front()->GetGroup(); }

// Empties the compound and fills it again from m_Shapes, then updates the trigger flag and has the
// scene reinsert the actor. It leaves the body's transform alone, so a caller that moved the
// centre of mass must set the pose again.
void Actor::RebuildCompound()
{
    while (m_Compound->getNumChildShapes() > 0)
        m_Compound->removeChildShapeByIndex(m_Compound->getNumChildShapes() - 1);
    // Shape poses are relative to the actor, compound children to the centre of mass. With the
    // centre at (0, 1, 0), a shape at (0, 3, 0) becomes a child at (0, 2, 0).
    const btTransform toBody = ToBullet(m_CenterOfMass).inverse();
    for (const auto& shape : m_Shapes)
        m_Compound->addChildShape(toBody * ToBullet(shape->GetLocalPose()) *
                                      btTransform(IdentityRotation(), ToBullet(shape->GetCollisionOffset())),
                                  shape->GetCollisionShape());
    m_Compound->recalculateLocalAabb();
    // An actor of triggers only reports overlaps and pushes nothing.
    bool allTriggers = !m_Shapes.empty();
    // Contact response is a flag of the whole body, so a single solid shape turns it back on for
    // the actor. An actor without shapes does not count as all triggers.
    for (const auto& shape : m_Shapes)
        allTriggers = allTriggers && shape->GetFlag(kShapeTrigger);
    const int flags = m_Body->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    m_Body->setCollisionFlags(allTriggers ? flags | btCollisionObject::CF_NO_CONTACT_RESPONSE : flags);
    m_Scene.ReinsertActor(*this);
}

Pose Actor::GetGlobalPose() const
{
    // Undoes the centre of mass offset that SetGlobalPose applies.
    return FromBullet(m_Body->getWorldTransform() * ToBullet(m_CenterOfMass).inverse());
}

void Actor::SetGlobalPose(const Pose& pose)
{
    const btTransform body = ToBullet(pose) * ToBullet(m_CenterOfMass);
    m_Body->setWorldTransform(body);
    // Bullet keeps a second transform for interpolation; left behind, it would still hold the old
    // place.
    m_Body->setInterpolationWorldTransform(body);
    // Queries before the next step see the actor where it now is.
    if (m_Body->getBroadphaseHandle() != nullptr)
        m_Scene.GetBulletWorld()->updateSingleAabb(m_Body.get());
}

void Actor::SetGlobalPosition(const Vec3& position)
{
    // Goes through the actor pose, because the body's own origin is the centre of mass.
    Pose pose = GetGlobalPose();
    pose.position = position;
    SetGlobalPose(pose);
}

void Actor::SetGlobalOrientationQuat(const Quat& rotation)
{
    Pose pose = GetGlobalPose();
    pose.rotation = rotation;
    SetGlobalPose(pose);
}

void Actor::SetMass(float mass)
{
    // Written as a negated comparison so that NaN is refused as well. The inertia is not rescaled
    // to the new mass.
    if (!m_Dynamic || !(mass > 0.0f))
        return;
    m_Mass = mass;
    ApplyMassProperties();
}

void Actor::SetMassSpaceInertiaTensor(const Vec3& inertia)
{
    if (!m_Dynamic)
        return;
    m_Inertia = inertia;
    ApplyMassProperties();
}

void Actor::SetCMassOffsetLocalPosition(const Vec3& offset)
{
    if (!m_Dynamic)
        return;
    // The pose must be read before the centre changes, since GetGlobalPose uses it. Setting it
    // again afterwards moves the body's origin to the new centre while the actor stays where it
    // was.
    const Pose pose = GetGlobalPose();
    m_CenterOfMass = Pose{offset, Quat{}};
    RebuildCompound();
    SetGlobalPose(pose);
}

// Spreads the mass over the shapes that are not triggers by volume, then derives the common centre
// and inertia. A positive totalMass wins over density. Volumes 1 and 3 at density 2 make a mass of
// 8, shared as 2 and 6, with the centre three quarters of the way to the second shape. Without
// volume it returns false and changes nothing.
bool Actor::UpdateMassFromShapes(float density, float totalMass)
{
    if (!m_Dynamic)
        return false;
    float volume = 0.0f;
    btVector3 centre(0, 0, 0);
    for (const auto& shape : m_Shapes)
        if (!shape->GetFlag(kShapeTrigger))
        {
            volume += shape->GetVolume();
            centre += shape->GetVolume() * ToBullet(shape->GetLocalPose().position);
        }
    if (!(volume > 0.0f))
        return false;
    centre /= volume;
    const float mass = totalMass > 0.0f ? totalMass : density * volume;
    btMatrix3x3 inertia(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (const auto& shape : m_Shapes)
    {
        if (shape->GetFlag(kShapeTrigger))
            continue;
        const float shapeMass = mass * shape->GetVolume() / volume;
        btVector3 local;
        shape->GetCollisionShape()->calculateLocalInertia(shapeMass, local);
        const btMatrix3x3 basis(ToBullet(shape->GetLocalPose().rotation));
        const btMatrix3x3 diagonal(local.x(), 0, 0, 0, local.y(), 0, 0, 0, local.z());
        const btVector3 d = ToBullet(shape->GetLocalPose().position) - centre;
        // The parallel axis theorem: what a shape adds for lying away from the common centre. For
        // d = (0, 2, 0) and mass 3 that is 12 about x and z and nothing about y.
        const btMatrix3x3 shift(d.dot(d) - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(), -d.y() * d.x(),
                                d.dot(d) - d.y() * d.y(), -d.y() * d.z(), -d.z() * d.x(), -d.z() * d.y(),
                                d.dot(d) - d.z() * d.z());
        // Turns the shape's own inertia from its axes into the actor's, so that the terms can be
        // added.
        const btMatrix3x3 term = basis * diagonal * basis.transpose();
        for (int r = 0; r < 3; ++r)
            inertia[r] += term[r] + shapeMass * shift[r];
    }
    // Read before m_CenterOfMass changes, as in SetCMassOffsetLocalPosition.
    const Pose pose = GetGlobalPose();
    m_Mass = mass;
    // Bullet takes a diagonal inertia, so the terms off the diagonal are dropped.
    m_Inertia = {inertia[0][0], inertia[1][1], inertia[2][2]};
    m_CenterOfMass = Pose{FromBullet(centre), Quat{}};
    RebuildCompound();
    SetGlobalPose(pose);
    ApplyMassProperties();
    return true;
}

void Actor::ApplyMassProperties()
{
    if (!m_Dynamic)
        return;
    // A kinematic body gets zero mass in Bullet, while m_Mass and m_Inertia keep their values and
    // come back when the flag is cleared.
    if (m_BodyFlags & kBodyKinematic)
        m_Body->setMassProps(0.0f, btVector3(0, 0, 0));
    else
        m_Body->setMassProps(m_Mass, ToBullet(m_Inertia));
    // setMassProps changes the local inertia only; this brings the world-space one up to date.
    m_Body->updateInertiaTensor();
}

// Replaces the whole set of flags: a bit not passed is cleared.
void Actor::SetBodyFlags(uint32_t flags)
{
    if (!m_Dynamic)
        return;
    const bool wasKinematic = m_Body->isKinematicObject();
    m_BodyFlags = flags;
    const bool kinematic = (flags & kBodyKinematic) != 0;
    int collision = m_Body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    m_Body->setCollisionFlags(kinematic ? collision | btCollisionObject::CF_KINEMATIC_OBJECT : collision);
    // Bullet's ordinary setActivationState does not leave DISABLE_DEACTIVATION, so both ways need
    // the forced call. A kinematic body is kept awake, and one that stops being kinematic can
    // sleep again.
    if (kinematic)
        m_Body->forceActivationState(DISABLE_DEACTIVATION);
    else if (wasKinematic)
        m_Body->forceActivationState(ACTIVE_TAG);
    const bool noGravity = (flags & kBodyDisableGravity) != 0;
    // Without this flag the world would give the body its own gravity again on the next insertion.
    m_Body->setFlags(noGravity ? (m_Body->getFlags() | BT_DISABLE_WORLD_GRAVITY)
                               : (m_Body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY));
    // Set before ApplyMassProperties below, because setMassProps works out the gravity force from
    // this acceleration and the new mass.
    m_Body->setGravity(noGravity ? btVector3(0, 0, 0) : ToBullet(m_Scene.GetGravity()));
    m_Body->setLinearFactor(AxisFactor(flags, kBodyFrozenPositionX));
    m_Body->setAngularFactor(AxisFactor(flags, kBodyFrozenRotationX));
    ApplyMassProperties();
    // Bullet makes some choices, such as handing out world gravity, as a body is added, so a
    // change of kind needs a reinsertion.
    if (wasKinematic != kinematic)
        m_Scene.ReinsertActor(*this);
}

void Actor::SetLinearDamping(float damping)
{
    if (m_Dynamic && damping >= 0.0f)
        m_Body->setDamping(damping, m_Body->getAngularDamping());
}
float Actor::GetLinearDamping() const { return m_Body->getLinearDamping(); }
void Actor::SetAngularDamping(float damping)
{
    if (m_Dynamic && damping >= 0.0f)
        m_Body->setDamping(m_Body->getLinearDamping(), damping);
}
float Actor::GetAngularDamping() const { return m_Body->getAngularDamping(); }

Vec3 Actor::GetLinearVelocity() const { return FromBullet(m_Body->getLinearVelocity()); }
void Actor::SetLinearVelocity(const Vec3& velocity)
{
    if (m_Dynamic)
        m_Body->setLinearVelocity(ToBullet(velocity) * m_Body->getLinearFactor());
}
Vec3 Actor::GetAngularVelocity() const { return FromBullet(m_Body->getAngularVelocity()); }
void Actor::SetAngularVelocity(const Vec3& velocity)
{
    if (m_Dynamic)
        m_Body->setAngularVelocity(ToBullet(velocity) * m_Body->getAngularFactor());
}

// Ignored for static and kinematic actors. Forces and accelerations gather until the next step,
// while impulses and velocity changes alter the velocity at once. The smooth modes act like the
// plain ones.
void Actor::AddForce(const Vec3& force, int mode, bool wakeUp)
{
    if (!m_Dynamic || (m_BodyFlags & kBodyKinematic))
        return;
    const btVector3 f = ToBullet(force);
    switch (mode)
    {
    case kForce: m_Body->applyCentralForce(f); break;
    case kImpulse:
    case kSmoothImpulse: m_Body->applyCentralImpulse(f); break;
    case kVelocityChange:
    case kSmoothVelocityChange:
        // Bullet applies the axis factor to forces and impulses but not to a velocity set
        // directly, so it is applied here.
        m_Body->setLinearVelocity(m_Body->getLinearVelocity() + f * m_Body->getLinearFactor());
        break;
    // Multiplying by the mass cancels Bullet's division: an acceleration of 2 on mass 4 is a force
    // of 8.
    case kAcceleration: m_Body->applyCentralForce(f * m_Mass); break;
    // An unknown mode returns before the body is woken.
    default: return;
    }
    if (wakeUp)
        m_Body->activate(true);
}

void Actor::AddLocalForce(const Vec3& force, int mode, bool wakeUp)
{
    // Uses the actor's orientation, not the body's, which also contains the rotation of the mass
    // frame.
    const btVector3 world = quatRotate(ToBullet(GetGlobalOrientationQuat()), ToBullet(force));
    AddForce(FromBullet(world), mode, wakeUp);
}

void Actor::AddTorque(const Vec3& torque, int mode, bool wakeUp) { ApplyTorqueMode(torque, mode, wakeUp); }

void Actor::AddLocalTorque(const Vec3& torque, int mode, bool wakeUp)
{
    const btVector3 world = quatRotate(ToBullet(GetGlobalOrientationQuat()), ToBullet(torque));
    ApplyTorqueMode(FromBullet(world), mode, wakeUp);
}

void Actor::ApplyTorqueMode(const Vec3& torque, int mode, bool wakeUp)
{
    if (!m_Dynamic || (m_BodyFlags & kBodyKinematic))
        return;
    const btVector3 t = ToBullet(torque);
    switch (mode)
    {
    case kForce: m_Body->applyTorque(t); break;
    case kImpulse:
    case kSmoothImpulse: m_Body->applyTorqueImpulse(t); break;
    case kVelocityChange:
    case kSmoothVelocityChange:
        m_Body->setAngularVelocity(m_Body->getAngularVelocity() + t * m_Body->getAngularFactor());
        break;
    case kAcceleration:
    {
        // The torque for an angular acceleration is the world-space inertia times it. m_Inertia is
        // given about the axes of the mass frame, which are the body's axes in Bullet, so the
        // body's basis turns it into world space.
        const btMatrix3x3& basis = m_Body->getWorldTransform().getBasis();
        const btMatrix3x3 inertia(m_Inertia.x, 0, 0, 0, m_Inertia.y, 0, 0, 0, m_Inertia.z);
        m_Body->applyTorque(basis * inertia * basis.transpose() * t);
        break;
    }
    default: return;
    }
    if (wakeUp)
        m_Body->activate(true);
}

bool Actor::IsSleeping() const { return m_Dynamic && m_Body->getActivationState() == ISLAND_SLEEPING; }

// The float argument is ignored; how long the body stays awake is left to Bullet.
void Actor::WakeUp(float)
{
    if (m_Dynamic)
        m_Body->activate(true);
}

void Actor::PutToSleep()
{
    // Kinematic bodies are left out because SetBodyFlags keeps them awake.
    if (m_Dynamic && !(m_BodyFlags & kBodyKinematic))
        m_Body->setActivationState(ISLAND_SLEEPING);
}

BodyDesc Actor::SaveBodyDesc() const
{
    BodyDesc desc;
    // A static actor reports 1, as BodyDesc::IsValid refuses a mass of zero. A dynamic one reports
    // m_Mass, which is the real mass even while it is kinematic.
    desc.mass = m_Dynamic ? m_Mass : 1.0f;
    desc.massSpaceInertia = m_Inertia;
    desc.massLocalPose = m_CenterOfMass;
    desc.linearVelocity = GetLinearVelocity();
    desc.angularVelocity = GetAngularVelocity();
    desc.linearDamping = GetLinearDamping();
    desc.angularDamping = GetAngularDamping();
    desc.flags = m_BodyFlags;
    desc.solverIterationCount = m_SolverIterations;
    return desc;
}
} // namespace PhysicsKit
