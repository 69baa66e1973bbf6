#include "Platform/PhysicsKit/WheelShape.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "Platform/PhysicsKit/Actor.h"
#include "Platform/PhysicsKit/BulletConversions.h"
#include "Platform/PhysicsKit/Scene.h"
#include "Platform/PhysicsKit/Shape.h"

namespace PhysicsKit
{
namespace
{
// The closest solid hit that is not the wheel's own body.
struct WheelRayCallback : btCollisionWorld::ClosestRayResultCallback
{
    WheelRayCallback(const btVector3& from, const btVector3& to, const btCollisionObject* own)
        : ClosestRayResultCallback(from, to), ownBody(own)
    {
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != ownBody && !(object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) &&
               ClosestRayResultCallback::needsCollision(proxy);
    }
    const btCollisionObject* ownBody;
};

// Mass the body shows at a point along a direction.
float MassAtPoint(const btRigidBody& body, const btVector3& arm, const btVector3& direction)
{
    const btVector3 turn = arm.cross(direction);
    const float inverse = body.getInvMass() + turn.dot(body.getInvInertiaTensorWorld() * turn);
    return inverse > 0.0f ? 1.0f / inverse : 0.0f;
}

// Clamps a friction force so that the speed it works against is not reversed this step.
float LimitFriction(float force, float speed, float mass, float elapsedTime)
{
    const float limit = std::fabs(speed) * mass / elapsedTime;
    return std::clamp(force, -limit, limit);
}

void ApplyWheel(Shape& wheel, btRigidBody& body, btDiscreteDynamicsWorld& world, float elapsedTime)
{
    const WheelDesc& w = wheel.GetDesc().wheel;
    const float radius = wheel.GetDesc().radius;
    const btTransform pose = ToBullet(wheel.GetGlobalPose());
    const btVector3 up = pose.getBasis().getColumn(1);
    const btVector3 from = pose.getOrigin();
    const float reach = w.suspensionTravel + radius;
    const btVector3 to = from - up * reach;
    WheelRayCallback ray(from, to, &body);
    world.rayTest(from, to, ray);
    if (!ray.hasHit())
        return;
    const float compression = std::clamp(reach - ray.m_closestHitFraction * reach, 0.0f, w.suspensionTravel);
    const btVector3 arm = from - body.getCenterOfMassPosition();
    const btRigidBody* ground = btRigidBody::upcast(ray.m_collisionObject);
    const btVector3 groundVelocity =
        ground ? ground->getVelocityInLocalPoint(ray.m_hitPointWorld - ground->getCenterOfMassPosition()) : btVector3(0, 0, 0);
    const btVector3 velocity = body.getVelocityInLocalPoint(arm) - groundVelocity;
    const float compressionSpeed = -velocity.dot(up);
    const float load = std::max(
        0.0f, w.suspension.spring * (compression - w.suspension.targetValue * w.suspensionTravel) +
                  w.suspension.damper * compressionSpeed);
    btVector3 force = up * load;

    // Tire forces in the ground plane.
    const btVector3 normal = ray.m_hitNormalWorld;
    btVector3 forward = pose.getBasis().getColumn(2);
    forward -= normal * forward.dot(normal);
    if (forward.length2() > 1e-8f && load > 0.0f)
    {
        forward.normalize();
        const btVector3 side = normal.cross(forward);
        const float rolling = velocity.dot(forward), sideways = velocity.dot(side);
        const float reference = std::max(std::fabs(rolling), 1.0f);
        float& spin = wheel.WheelAxleSpeed();
        const float wheelInertia = 0.5f * radius * radius / std::max(w.inverseWheelMass, 1e-9f);
        const float slip = (spin * radius - rolling) / reference;
        const float slipMass = 1.0f / (1.0f / std::max(MassAtPoint(body, arm, forward), 1e-9f) + radius * radius / wheelInertia);
        const float along = LimitFriction(std::copysign(w.longitudalTireForceFunction.Force(std::fabs(slip)), slip),
                                          spin * radius - rolling, slipMass, elapsedTime);
        const float across = LimitFriction(-std::copysign(w.lateralTireForceFunction.Force(std::fabs(sideways) / reference), sideways),
                                           sideways, MassAtPoint(body, arm, side), elapsedTime);
        spin -= along * radius / wheelInertia * elapsedTime;
        force += forward * along + side * across;
    }
    body.applyForce(force, arm);
    body.activate();
    if (ground != nullptr && ground->getInvMass() > 0.0f)
    {
        auto* other = const_cast<btRigidBody*>(ground);
        other->applyForce(-force, ray.m_hitPointWorld - other->getCenterOfMassPosition());
        other->activate();
    }
}
} // namespace

float TireFunctionDesc::Force(float slip) const
{
    float value;
    if (slip <= extremumSlip)
        value = extremumValue * slip / extremumSlip;
    else if (slip < asymptoteSlip)
        value = extremumValue + (asymptoteValue - extremumValue) * (slip - extremumSlip) / (asymptoteSlip - extremumSlip);
    else
        value = asymptoteValue;
    return value * stiffnessFactor;
}

bool TireFunctionDesc::IsValid() const
{
    return extremumSlip > 0.0f && extremumSlip < asymptoteSlip && extremumValue > 0.0f && asymptoteValue > 0.0f &&
           stiffnessFactor >= 0.0f;
}

bool WheelDesc::IsValid() const
{
    return std::isfinite(suspensionTravel) && suspensionTravel >= 0.0f && suspension.spring >= 0.0f &&
           suspension.damper >= 0.0f && inverseWheelMass > 0.0f && longitudalTireForceFunction.IsValid() &&
           lateralTireForceFunction.IsValid();
}

void ApplyWheelForces(Scene& scene, float elapsedTime)
{
    btDiscreteDynamicsWorld& world = *scene.GetBulletWorld();
    scene.ForEachActor([&](Actor& actor) {
        if (!actor.IsDynamic() || actor.ReadBodyFlag(kBodyKinematic))
            return;
        for (const auto& shape : actor.GetShapes())
            if (shape->GetType() == kShapeWheel)
                ApplyWheel(*shape, *actor.GetBulletBody(), world, elapsedTime);
    });
}
} // namespace PhysicsKit
