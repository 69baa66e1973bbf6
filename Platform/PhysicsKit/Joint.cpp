/*
 * Turns a joint description into a Bullet constraint or into forces applied step by step, and
 * decides after a step whether the joint broke. Build makes the constraint from the stored
 * description and enters it in the scene's world; Detach takes it out again, and reloads, moved
 * centres of mass, breaks and released actors all go through it. BeforeStep has to run before the
 * world steps and BrokeInStep after it, because the second reads what the first left in
 * m_AppliedForce or what Bullet wrote to m_Feedback. Both do nothing for a joint whose m_State is
 * not simulating.
 */
#include "Platform/PhysicsKit/Joint.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include "Platform/PhysicsKit/Actor.h"
#include "Platform/PhysicsKit/BulletConversions.h"
#include "Platform/PhysicsKit/Scene.h"

namespace PhysicsKit
{
namespace
{
// The body a joint side acts on: the actor's, or the world's fixed body.
btRigidBody& JointBody(const Actor* actor)
{
    // The fixed body is one static object that Bullet shares between constraints; it has no mass,
    // so it acts as an immovable partner.
    return actor && actor->GetBulletBody() ? *actor->GetBulletBody() : btTypedConstraint::getFixedBody();
}

bool PoseEquals(const Pose& a, const Pose& b)
{
    // The comparison is exact on purpose of its use in BeforeStep: a pose that was not touched
    // compares equal, and the smallest change leads to a rebuild.
    return a.position.x == b.position.x && a.position.y == b.position.y && a.position.z == b.position.z &&
           a.rotation.x == b.rotation.x && a.rotation.y == b.rotation.y && a.rotation.z == b.rotation.z &&
           a.rotation.w == b.rotation.w;
}

// The world side yields the same default pose at each call, so it can't trigger a rebuild.
Pose CenterOfMassOf(const Actor* actor) { return actor ? actor->GetCMassLocalPose() : Pose{}; }

// A side's joint frame in its Bullet body's frame (the world's for no
// actor). The columns are the given axes; the origin is the anchor.
btTransform JointFrame(const JointDesc& desc, int side, bool axisAsZ)
{
    const btVector3 axis = ToBullet(desc.localAxis[side]);
    const btVector3 normal = ToBullet(desc.localNormal[side]);
    btMatrix3x3 basis;
    if (axisAsZ) // Bullet's hinge turns about the frame's z axis
    {
        // The cross product completes a right-handed frame. Axis (0,0,1) with normal (1,0,0) gives
        // y = (0,1,0), so the basis is the identity. setValue takes its numbers row by row, which
        // puts each vector in a column.
        const btVector3 y = axis.cross(normal);
        basis.setValue(normal.x(), y.x(), axis.x(), normal.y(), y.y(), axis.y(), normal.z(), y.z(), axis.z());
    }
    else
    {
        const btVector3 z = axis.cross(normal);
        basis.setValue(axis.x(), normal.x(), z.x(), axis.y(), normal.y(), z.y(), axis.z(), normal.z(), z.z());
    }
    const btTransform frame(basis, ToBullet(desc.localAnchor[side]));
    const Actor* actor = desc.actors[side];
    // Bullet places a body's origin at its centre of mass, while the description's frame is
    // relative to the actor. The inverse of the centre of mass pose converts one to the other, so
    // the result is stale once that pose changes.
    return actor ? ToBullet(actor->GetCMassLocalPose()).inverse() * frame : frame;
}

// A side's anchor in world space.
btVector3 WorldAnchor(const JointDesc& desc, int side)
{
    // Only the origin is used here, so the choice of axis order makes no difference.
    const btTransform frame = JointFrame(desc, side, false);
    return desc.actors[side] ? JointBody(desc.actors[side]).getWorldTransform() * frame.getOrigin() : frame.getOrigin();
}

void SetD6Limit(btGeneric6DofSpring2Constraint& c, int index, int motion, float low, float high, float restitution)
{
    // Indices 0 to 2 are the linear axes and 3 to 5 the angular ones. Equal limits lock an axis.
    if (motion == kMotionLocked)
        c.setLimit(index, 0, 0);
    else if (motion == kMotionLimited)
        c.setLimit(index, low, high);
    else
        c.setLimit(index, 1, -1); // lower above upper: free
    // Rotational motors are numbered from 0 on their own, so index 3 is motor 0.
    if (index >= 3)
        c.getRotationalLimitMotor(index - 3)->m_bounce = restitution;
}

void SetD6Drive(btGeneric6DofSpring2Constraint& c, int index, const JointDriveDesc& drive, float target, float velocity)
{
    const bool position = (drive.driveType & kDrivePosition) != 0;
    const bool speed = (drive.driveType & kDriveVelocity) != 0;
    // Spring and motor are switched off explicitly when their bit is missing, because this also
    // runs again on a live constraint.
    c.enableSpring(index, position);
    if (position)
    {
        c.setStiffness(index, drive.spring);
        c.setDamping(index, drive.damping);
        c.setEquilibriumPoint(index, target);
    }
    c.enableMotor(index, speed);
    if (speed)
    {
        c.setTargetVelocity(index, velocity);
        c.setMaxMotorForce(index, drive.forceLimit);
    }
}

// The force of a spring and damper over one step on a mass, integrated
// implicitly so that stiff springs on light bodies stay stable.
float ImplicitSpringForce(float stiffness, float damping, float offset, float speed, float mass, float elapsedTime)
{
    // Written as negated comparisons so that NaN also ends here. Callers pass mass 0 when neither
    // body can move, which gives no force.
    if (!(mass > 0.0f) || !(elapsedTime > 0.0f))
        return 0.0f;
    const float h = elapsedTime / mass;
    // Solves for the speed at the end of the step, with spring and damper evaluated at that end
    // state. For stiffness 100, no damping, offset 1, speed 0, mass 1 and a step of 0.1, h is 0.1
    // and next is -10 / 2 = -5, a force of -50. Evaluating the spring at the start would give -100
    // and could overshoot.
    const float next = (speed - h * stiffness * offset) / (1.0f + h * damping + h * elapsedTime * stiffness);
    return mass * (next - speed) / elapsedTime;
}

float InverseMassAlong(const btRigidBody& body, const btVector3& arm, const btVector3& direction)
{
    // The speed gained along the direction, at the arm's end, from a unit impulse there: the
    // linear part plus the part that comes from turning the body. The direction has to be a unit
    // vector.
    const btVector3 turn = arm.cross(direction);
    return body.getInvMass() + turn.dot(body.getInvInertiaTensorWorld() * turn);
}

float InverseInertiaAbout(const btRigidBody& body, const btVector3& axis)
{
    return axis.dot(body.getInvInertiaTensorWorld() * axis);
}

// Forces only reach moving bodies: the world's fixed body is shared and
// never stepped, so nothing may pile up on it.
void PushBody(btRigidBody& body, const btVector3& force, const btVector3& arm, const btVector3& torque)
{
    if (!(body.getInvMass() > 0.0f))
        return;
    // applyForce also adds the torque of the force about the centre of mass, so the torque
    // argument is only for a pure turning moment.
    body.applyForce(force, arm);
    body.applyTorque(torque);
    // A sleeping body would not be moved by the force, so it is woken.
    body.activate();
}

// Euler angles of the drive orientation in the constraint's x-y-z order.
btVector3 DriveAngles(const Quat& orientation)
{
    btVector3 angles;
    btGeneric6DofSpring2Constraint::matrixToEulerXYZ(btMatrix3x3(ToBullet(orientation)), angles);
    return angles;
}

void ApplyD6Drives(btGeneric6DofSpring2Constraint& c, const D6JointDesc& d)
{
    // The components are indexed through a pointer to x, so x, y and z must lie next to each other
    // in Vec3.
    const float* position = &d.drivePosition.x;
    const float* linear = &d.driveLinearVelocity.x;
    const JointDriveDesc* linearDrives[3] = {&d.xDrive, &d.yDrive, &d.zDrive};
    for (int i = 0; i < 3; ++i)
        SetD6Drive(c, i, *linearDrives[i], position[i], linear[i]);
    const btVector3 angles = DriveAngles(d.driveOrientation);
    const float* angular = &d.driveAngularVelocity.x;
    const bool slerp = (d.flags & kD6SlerpDrive) != 0;
    // Angular axis 0 is twist, 1 and 2 are the swings. With the slerp flag one drive serves all
    // three and the twist and swing drives are ignored.
    const JointDriveDesc* angularDrives[3] = {slerp ? &d.slerpDrive : &d.twistDrive, slerp ? &d.slerpDrive : &d.swingDrive,
                                              slerp ? &d.slerpDrive : &d.swingDrive};
    for (int i = 0; i < 3; ++i)
        SetD6Drive(c, 3 + i, *angularDrives[i], angles[i], angular[i]);
}

// All six drives count, whether or not the slerp flag selects them, so a drive type set on an
// unselected drive still keeps the joint off the fixed constraint.
bool AllLockedAndUndriven(const D6JointDesc& d)
{
    for (int motion : {d.xMotion, d.yMotion, d.zMotion, d.swing1Motion, d.swing2Motion, d.twistMotion})
        if (motion != kMotionLocked)
            return false;
    for (const JointDriveDesc* drive : {&d.xDrive, &d.yDrive, &d.zDrive, &d.swingDrive, &d.twistDrive, &d.slerpDrive})
        if (drive->driveType != 0)
            return false;
    return true;
}

std::unique_ptr<btTypedConstraint> MakeD6(const D6JointDesc& d)
{
    btRigidBody& a = JointBody(d.actors[0]);
    btRigidBody& b = JointBody(d.actors[1]);
    const btTransform frameA = JointFrame(d, 0, false), frameB = JointFrame(d, 1, false);
    if (AllLockedAndUndriven(d))
        return std::make_unique<btFixedConstraint>(a, b, frameA, frameB);
    // The rotation order must match DriveAngles, which splits the target orientation in x-y-z
    // order; otherwise the drive angles would land on the wrong axes.
    auto c = std::make_unique<btGeneric6DofSpring2Constraint>(a, b, frameA, frameB, RO_XYZ);
    const int linear[3] = {d.xMotion, d.yMotion, d.zMotion};
    for (int i = 0; i < 3; ++i)
        SetD6Limit(*c, i, linear[i], -d.linearLimit.value, d.linearLimit.value, d.linearLimit.restitution);
    SetD6Limit(*c, 3, d.twistMotion, d.twistLimit.low.value, d.twistLimit.high.value, d.twistLimit.low.restitution);
    // The y rotation of the x-y-z order stays inside a quarter turn.
    const float swing1 = std::min(d.swing1Limit.value, float(SIMD_HALF_PI) - 0.01f);
    // A limit of 2.0 radians is cut to about 1.56, short of the angle at which the x and z
    // rotations can no longer be told apart.
    SetD6Limit(*c, 4, d.swing1Motion, -swing1, swing1, d.swing1Limit.restitution);
    SetD6Limit(*c, 5, d.swing2Motion, -d.swing2Limit.value, d.swing2Limit.value, d.swing2Limit.restitution);
    ApplyD6Drives(*c, d);
    return c;
}

std::unique_ptr<btTypedConstraint> MakeHinge(const RevoluteJointDesc& d)
{
    auto c = std::make_unique<btHingeConstraint>(JointBody(d.actors[0]), JointBody(d.actors[1]), JointFrame(d, 0, true),
                                                 JointFrame(d, 1, true), false);
    // Bullet's hinge turns freely until a limit is set, so nothing has to be done without the
    // flag.
    if (d.flags & kRevoluteLimitEnabled)
        c->setLimit(d.limit.low.value, d.limit.high.value);
    return c;
}

// Picks the constraint by the kind held in the variant. A distance joint gets null and lives on
// the forces of ApplyDistanceLimits alone, so code shared by the kinds has to test m_Constraint.
struct ConstraintMaker
{
    std::unique_ptr<btTypedConstraint> operator()(const D6JointDesc& d) const { return MakeD6(d); }
    std::unique_ptr<btTypedConstraint> operator()(const RevoluteJointDesc& d) const { return MakeHinge(d); }
    std::unique_ptr<btTypedConstraint> operator()(const DistanceJointDesc&) const { return nullptr; }
};
} // namespace

// The constructor used fixes the joint's kind for life, since Load refuses a description of
// another kind. The scene is held by reference and must outlive the joint.
Joint::Joint(Scene& scene, const D6JointDesc& desc)
    : m_Scene(scene), m_Desc(desc), m_Feedback(std::make_unique<btJointFeedback>())
{
    Build();
}

Joint::Joint(Scene& scene, const RevoluteJointDesc& desc)
    : m_Scene(scene), m_Desc(desc), m_Feedback(std::make_unique<btJointFeedback>())
{
    Build();
}

Joint::Joint(Scene& scene, const DistanceJointDesc& desc)
    : m_Scene(scene), m_Desc(desc), m_Feedback(std::make_unique<btJointFeedback>())
{
    Build();
}

// The world holds a plain pointer to the constraint, which has to be gone before the constraint is
// freed.
Joint::~Joint() { Detach(); }

const JointDesc& Joint::Common() const
{
    // The spelled-out return type matters: without it the lambda would return a copy, and the
    // reference handed out would dangle.
    return std::visit([](const auto& desc) -> const JointDesc& { return desc; }, m_Desc);
}

template<class Desc> bool Joint::Load(const Desc& desc)
{
    // Both tests come before Detach, so a refused description leaves the running constraint in
    // place.
    if (!std::holds_alternative<Desc>(m_Desc) || !desc.IsValid())
        return false;
    Detach();
    m_Desc = desc;
    // A broken joint acts again after a successful load.
    m_State = kJointSimulating;
    Build();
    return true;
}

bool Joint::LoadFromDesc(const D6JointDesc& desc) { return Load(desc); }
bool Joint::LoadFromDesc(const RevoluteJointDesc& desc) { return Load(desc); }
bool Joint::LoadFromDesc(const DistanceJointDesc& desc) { return Load(desc); }

void Joint::Build()
{
    const JointDesc& common = Common();
    for (int side = 0; side < 2; ++side)
    {
        // Remembers the poses the frames are built from; BeforeStep compares against them.
        m_BuiltCenterOfMass[side] = CenterOfMassOf(common.actors[side]);
        if (common.actors[side] && common.actors[side]->GetBulletBody())
            common.actors[side]->GetBulletBody()->activate(true);
    }
    // Null for the distance kind, which has nothing to register with the world or to give
    // feedback.
    m_Constraint = std::visit(ConstraintMaker(), m_Desc);
    if (!m_Constraint)
        return;
    *m_Feedback = btJointFeedback();
    // The joint owns the feedback, so it outlives each rebuilt constraint. Bullet fills it during
    // the step and BrokeInStep reads it.
    m_Constraint->setJointFeedback(m_Feedback.get());
    m_Constraint->enableFeedback(true);
    // Bodies joined without collision keep each other out of the pair tests.
    const bool bothBodies = common.actors[0] && common.actors[1];
    m_Scene.GetBulletWorld()->addConstraint(m_Constraint.get(),
                                            bothBodies && !(common.jointFlags & kJointCollisionEnabled));
}

void Joint::Detach()
{
    // Removal comes before destruction because Bullet also unlinks the constraint from its two
    // bodies, which must still exist. A second call finds null and does nothing.
    if (m_Constraint)
        m_Scene.GetBulletWorld()->removeConstraint(m_Constraint.get());
    m_Constraint.reset();
}

void Joint::ActorReleased(const Actor& actor)
{
    JointDesc& common = std::visit([](auto& desc) -> JointDesc& { return desc; }, m_Desc);
    if (common.actors[0] != &actor && common.actors[1] != &actor)
        return;
    // Has to run while the actor's Bullet body is alive, as the constraint still refers to it.
    Detach();
    common.actors[common.actors[0] == &actor ? 0 : 1] = nullptr;
    // A null actor otherwise means the world; the broken state keeps the joint from pulling the
    // remaining actor towards a world point.
    m_State = kJointBroken;
}

void Joint::SetDriveOrientation(const Quat& orientation)
{
    auto* d6 = std::get_if<D6JointDesc>(&m_Desc);
    if (d6 == nullptr)
        return;
    // Stored first, so the target survives a rebuild and shows up in SaveToDesc even while there
    // is no constraint.
    d6->driveOrientation = orientation;
    // btFixedConstraint derives from the spring constraint and passes the first cast too, so the
    // second cast is what keeps drives off a fully locked joint.
    if (auto* c = dynamic_cast<btGeneric6DofSpring2Constraint*>(m_Constraint.get());
        c != nullptr && dynamic_cast<btFixedConstraint*>(c) == nullptr)
        ApplyD6Drives(*c, *d6);
}

void Joint::BeforeStep(float elapsedTime)
{
    // Cleared before the state test and each step, so a force from an earlier step can't break the
    // joint later.
    m_AppliedForce = 0.0f;
    if (m_State != kJointSimulating)
        return;
    const JointDesc& common = Common();
    // A centre of mass that moved since the frames were made moves the frames.
    if (m_Constraint && (!PoseEquals(m_BuiltCenterOfMass[0], CenterOfMassOf(common.actors[0])) ||
                         !PoseEquals(m_BuiltCenterOfMass[1], CenterOfMassOf(common.actors[1]))))
    {
        // The rebuild has to precede the code below, which fetches the constraint pointer anew.
        Detach();
        Build();
    }
    if (const auto* distance = std::get_if<DistanceJointDesc>(&m_Desc))
        ApplyDistanceLimits(*distance, elapsedTime);
    else if (const auto* revolute = std::get_if<RevoluteJointDesc>(&m_Desc))
    {
        auto* hinge = static_cast<btHingeConstraint*>(m_Constraint.get());
        // Bullet's motor takes the largest impulse per step, not a force: 60 over a step of 1/60
        // gives 1. It is set each step because the product depends on the step's length.
        hinge->enableAngularMotor((revolute->flags & kRevoluteMotorEnabled) != 0, revolute->motor.velTarget,
                                  revolute->motor.maxForce * elapsedTime);
        if (revolute->flags & kRevoluteSpringEnabled)
            ApplyHingeSpring(*revolute, elapsedTime);
    }
}

void Joint::ApplyHingeSpring(const RevoluteJointDesc& d, float elapsedTime)
{
    auto* hinge = static_cast<btHingeConstraint*>(m_Constraint.get());
    btRigidBody& a = hinge->getRigidBodyA();
    btRigidBody& b = hinge->getRigidBodyB();
    // Column 2 is the frame's z axis, about which the hinge turns, brought to world space through
    // body A.
    const btVector3 axis = a.getWorldTransform().getBasis() * hinge->getAFrame().getBasis().getColumn(2);
    const float angle = hinge->getHingeAngle();
    // Bullet's hinge angle is the turn of body A (the joint's own actor) relative to B.
    const float turning = (a.getAngularVelocity() - b.getAngularVelocity()).dot(axis);
    // The inverse inertias add up, and the reciprocal is what the spring feels: two bodies of
    // inertia 2 act like one of inertia 1. If neither can turn, 0 is passed and no torque results.
    const float inverse = InverseInertiaAbout(a, axis) + InverseInertiaAbout(b, axis);
    const btVector3 torque = axis * ImplicitSpringForce(d.spring.spring, d.spring.damper, angle - d.spring.targetValue,
                                                        turning, inverse > 0.0f ? 1.0f / inverse : 0.0f, elapsedTime);
    PushBody(a, btVector3(0, 0, 0), btVector3(0, 0, 0), torque);
    // The opposite torque on B keeps the pair's angular momentum unchanged.
    PushBody(b, btVector3(0, 0, 0), btVector3(0, 0, 0), -torque);
}

void Joint::ApplyDistanceLimits(const DistanceJointDesc& d, float elapsedTime)
{
    btRigidBody& a = JointBody(d.actors[0]);
    btRigidBody& b = JointBody(d.actors[1]);
    const btVector3 pointA = WorldAnchor(d, 0), pointB = WorldAnchor(d, 1);
    const btVector3 delta = pointA - pointB;
    const float length = delta.length();
    // Coinciding anchors give no direction to push along, and the division below would blow up.
    if (length < 1e-6f)
        return;
    // Signed: length 6 with a maximum of 5 gives 1, length 1.5 with a minimum of 2 gives -0.5, and
    // 0 means within range.
    float excess = 0.0f;
    if ((d.flags & kDistanceMaxEnabled) && length > d.maxDistance)
        excess = length - d.maxDistance;
    else if ((d.flags & kDistanceMinEnabled) && length < d.minDistance)
        excess = length - d.minDistance;
    if (excess == 0.0f)
        return;
    // Points from B's anchor to A's, so a positive speed means the anchors are parting and a
    // positive force drives them apart.
    const btVector3 n = delta / length;
    const btVector3 armA = pointA - a.getCenterOfMassPosition(), armB = pointB - b.getCenterOfMassPosition();
    const float speed = (a.getVelocityInLocalPoint(armA) - b.getVelocityInLocalPoint(armB)).dot(n);
    const float inverseMass = InverseMassAlong(a, armA, n) + InverseMassAlong(b, armB, n);
    // Two immovable bodies would lead to a division by zero.
    if (inverseMass <= 0.0f || elapsedTime <= 0.0f)
        return;
    float force;
    if (d.flags & kDistanceSpringEnabled)
        force = ImplicitSpringForce(d.spring.spring, d.spring.damper, excess, speed, 1.0f / inverseMass, elapsedTime);
    else
    {
        // A hard limit: the velocity change that closes a fifth of the
        // excess this step, only ever towards the range.
        const float impulse = (-0.2f * excess / elapsedTime - speed) / inverseMass;
        // With excess 0.5, a step of 0.1, inverse mass 1 and no speed, the impulse is -1 and the
        // force -10. If the anchors already close at 3, the impulse comes out as 2 and is cut to
        // 0, so the limit doesn't brake a return to the range.
        force = (excess > 0.0f ? std::min(impulse, 0.0f) : std::max(impulse, 0.0f)) / elapsedTime;
    }
    PushBody(a, n * force, armA, btVector3(0, 0, 0));
    PushBody(b, -n * force, armB, btVector3(0, 0, 0));
    // Bullet reports no feedback for a distance joint, so this is what BrokeInStep tests.
    m_AppliedForce = std::fabs(force);
}

bool Joint::BrokeInStep(float& breakingForce)
{
    if (m_State != kJointSimulating)
        return false;
    const JointDesc& common = Common();
    // These values stand for a distance joint; its torque stays 0, so only maxForce can break it.
    // With a constraint both are replaced by Bullet's feedback.
    float force = m_AppliedForce, torque = 0.0f;
    if (m_Constraint)
    {
        // The side of a real actor; its torque about the anchor, not about
        // its centre of mass.
        const bool sideA = common.actors[0] != nullptr;
        const btVector3 f = sideA ? m_Feedback->m_appliedForceBodyA : m_Feedback->m_appliedForceBodyB;
        const btVector3 t = sideA ? m_Feedback->m_appliedTorqueBodyA : m_Feedback->m_appliedTorqueBodyB;
        const btRigidBody& body = sideA ? m_Constraint->getRigidBodyA() : m_Constraint->getRigidBodyB();
        const btVector3 arm = WorldAnchor(common, sideA ? 0 : 1) - body.getCenterOfMassPosition();
        force = f.length();
        // Moves the torque from the centre of mass to the anchor: with arm (1,0,0) and force
        // (0,10,0) a torque of (0,0,10) is due to the lever alone and leaves 0.
        torque = (t - arm.cross(f)).length();
    }
    // Reaching a limit exactly does not break the joint.
    if (force <= common.maxForce && torque <= common.maxTorque)
        return false;
    Detach();
    m_State = kJointBroken;
    // Written only on a break, and holds the force even if the torque was the cause. The state set
    // above makes a break report once.
    breakingForce = force;
    return true;
}
} // namespace PhysicsKit
