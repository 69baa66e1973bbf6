/*
 * Answers a scene's ray, sweep and overlap queries in two stages: Bullet's broad phase proposes
 * collision objects, then the child shapes of their actors are filtered and tested one by one.
 * Visitor lambdas steer the walk, answering true to go on and false to stop. Rays share WalkRay
 * and the solid overlaps share AnyOverlap, while the capsule sweep and the box query bring
 * visitors of their own. One index serves both an actor's shape list and its Bullet compound, so
 * the two must keep the same order. Candidates are not sorted by distance, so closest hits are
 * found by comparison.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btTriangleMeshShape.h>
#include <BulletCollision/Gimpact/btGImpactShape.h>
#include <btBulletDynamicsCommon.h>

#include "Platform/PhysicsKit/BulletConversions.h"
#include "Platform/PhysicsKit/Scene.h"

namespace PhysicsKit
{
namespace
{
// The cast is unchecked, so a user pointer on an object in this world must be null or an Actor.
// Null means the object belongs to no actor, and the visitors pass over it.
Actor* QueryActor(const btCollisionObject* object)
{
    return object ? static_cast<Actor*>(object->getUserPointer()) : nullptr;
}

bool QueryTakesActor(const Actor& actor, int shapesType)
{
    // The two kinds are separate bits: with kAllShapes (3) a dynamic actor gives 3 & 2 = 2 and a
    // static one 3 & 1 = 1, so both pass.
    return (shapesType & (actor.IsDynamic() ? kDynamicShapes : kStaticShapes)) != 0;
}

bool QueryTakesShape(const Shape& shape, uint32_t groups, uint32_t excludedFlags)
{
    // The range test comes first because shifting a 32-bit mask by 32 or more is undefined. The
    // shift binds tighter than the &: for group 5 and groups 0x20, 0x20 >> 5 & 1 is 1 and the
    // shape is taken. One set bit out of excludedFlags is enough to refuse a shape, and a mask of
    // 0 refuses none.
    return shape.GetGroup() < 32 && (groups >> shape.GetGroup() & 1u) != 0 && !shape.GetFlag(excludedFlags);
}

// Child transforms are relative to the body, so the body's world transform goes on the left. The
// result is a value; a caller that hands it to something keeping a reference must store it first.
btTransform ChildTransform(const Actor& actor, int child)
{
    return actor.GetBulletBody()->getWorldTransform() * actor.GetCompound()->getChildTransform(child);
}

// Visits the collision objects whose bounds (grown by the swept box) the
// segment crosses, in the broad phase's order; the visitor answers false
// to stop.
template<class Visit> struct SegmentCandidates : btBroadphaseRayCallback
{
    SegmentCandidates(const btVector3& from, const btVector3& to, Visit& visitor) : visit(visitor)
    {
        btVector3 direction = to - from;
        const btScalar length = direction.length();
        // A segment of no length has no direction; an arbitrary unit axis stands in so that
        // nothing is divided by zero.
        direction = length > 0 ? direction / length : btVector3(1, 0, 0);
        for (int i = 0; i < 3; ++i)
        {
            // The broad phase's slab test multiplies by the inverse direction. An axis the ray
            // does not move along gets a huge finite number in place of a division by zero:
            // direction (0, 0, -1) gives (large, large, -1) and signs 0, 0, 1.
            m_rayDirectionInverse[i] = direction[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : 1 / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0;
        }
        // The direction is a unit vector, so the ray parameter is a distance and the segment ends
        // at its length.
        m_lambda_max = length;
    }
    bool process(const btBroadphaseProxy* proxy) override
    {
        // The broad phase may go on calling after a false answer. The flag keeps the visitor from
        // being called again, which the stop answers of WalkRay's callers depend on.
        if (stopped)
            return false;
        stopped = !visit(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return !stopped;
    }
    Visit& visit;
    bool stopped = false;
};

template<class Visit>
void VisitSegment(btDiscreteDynamicsWorld& world, const btVector3& from, const btVector3& to, Visit visit,
                  const btVector3& boxMin = btVector3(0, 0, 0), const btVector3& boxMax = btVector3(0, 0, 0))
{
    // The callback holds the visitor by reference; the by-value parameter of this function keeps
    // it alive for the whole walk.
    SegmentCandidates<Visit> candidates(from, to, visit);
    world.getBroadphase()->rayTest(from, to, candidates, boxMin, boxMax);
}

template<class Visit> struct BoxCandidates : btBroadphaseAabbCallback
{
    explicit BoxCandidates(Visit& visitor) : visit(visitor) {}
    bool process(const btBroadphaseProxy* proxy) override
    {
        // Unlike SegmentCandidates, this keeps no stop flag, and the broad phase may carry on
        // after false. A visitor given to VisitBox must therefore cope with further calls once it
        // has answered false.
        return visit(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    Visit& visit;
};

template<class Visit>
void VisitBox(btDiscreteDynamicsWorld& world, const btVector3& min, const btVector3& max, Visit visit)
{
    BoxCandidates<Visit> candidates(visit);
    world.getBroadphase()->aabbTest(min, max, candidates);
}

// The barycentric coordinates of a point in a triangle of a mesh shape
// (0, 0 for other shapes or a bad index).
void TriangleCoordinates(const btCollisionShape& shape, int triangle, const btTransform& toWorld,
                         const btVector3& point, float& u, float& v)
{
    // Zeros are written first, so the early return, an unsuitable vertex format and a degenerate
    // triangle all leave a defined answer.
    u = v = 0.0f;
    const btStridingMeshInterface* mesh = nullptr;
    if (shape.getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE)
        mesh = static_cast<const btTriangleMeshShape&>(shape).getMeshInterface();
    else if (shape.getShapeType() == GIMPACT_SHAPE_PROXYTYPE)
        mesh = static_cast<const btGImpactMeshShape&>(shape).getMeshInterface();
    // This return stands before the lock, so the unlock at the end is reached exactly when the
    // mesh was locked.
    if (mesh == nullptr || triangle < 0)
        return;
    const unsigned char* vertices = nullptr;
    const unsigned char* indices = nullptr;
    int vertexCount = 0, vertexStride = 0, triangleCount = 0, indexStride = 0;
    PHY_ScalarType vertexType, indexType;
    // Only mesh part 0 is read, so the triangle index is taken as an index into that part.
    mesh->getLockedReadOnlyVertexIndexBase(&vertices, vertexCount, vertexType, vertexStride, &indices, indexStride,
                                           triangleCount, indexType, 0);
    // The raw reads below need float vertices and 32-bit indices; other formats keep 0, 0.
    if (triangle < triangleCount && vertexType == PHY_FLOAT && indexType == PHY_INTEGER)
    {
        const int* index = reinterpret_cast<const int*>(indices + size_t(triangle) * size_t(indexStride));
        btVector3 corner[3];
        for (int i = 0; i < 3; ++i)
        {
            const float* p = reinterpret_cast<const float*>(vertices + size_t(index[i]) * size_t(vertexStride));
            // The buffer holds unscaled local vertices, while the hit point is in world space.
            // Scaling comes before the transform so that both are compared in the same frame.
            corner[i] = toWorld * (btVector3(p[0], p[1], p[2]) * shape.getLocalScaling());
        }
        const btVector3 e1 = corner[1] - corner[0], e2 = corner[2] - corner[0], d = point - corner[0];
        const btScalar d11 = e1.dot(e1), d12 = e1.dot(e2), d22 = e2.dot(e2), dp1 = d.dot(e1), dp2 = d.dot(e2);
        // Solves d = u * e1 + v * e2 by dot products. For corners (0,0,0), (2,0,0), (0,4,0) and
        // point (0.5,1,0): d11 = 4, d12 = 0, d22 = 16, dp1 = 1, dp2 = 4, so the denominator is 64,
        // u = 16 / 64 = 0.25 and v = 16 / 64 = 0.25. Corner 0 has the remaining weight, 0.5.
        const btScalar denominator = d11 * d22 - d12 * d12;
        // Zero means the edges are parallel or one has no length, so no unique coordinates exist.
        if (denominator != 0)
        {
            u = float((d22 * dp1 - d12 * dp2) / denominator);
            v = float((d11 * dp2 - d12 * dp1) / denominator);
        }
    }
    mesh->unLockReadOnlyVertexBase(0);
}

// The closest hit of one shape, with the triangle it met.
struct ShapeRayResult : btCollisionWorld::ClosestRayResultCallback
{
    ShapeRayResult(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
    {
        // Bullet reports a hit only when it is nearer than the last one, so the triangle stored
        // last belongs to the closest hit. Shapes without triangles may send no shape info, which
        // becomes -1.
        triangle = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    int triangle = -1;
};

// The sweep's counterpart of ShapeRayResult: it notes the triangle beside the closest hit that the
// base class keeps.
struct ShapeSweepResult : btCollisionWorld::ClosestConvexResultCallback
{
    ShapeSweepResult(const btVector3& from, const btVector3& to) : ClosestConvexResultCallback(from, to) {}
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override
    {
        triangle = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    int triangle = -1;
};

// Whether any point of a pair test lies at or inside contact.
struct OverlapResult : btManifoldResult
{
    OverlapResult(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b) : btManifoldResult(a, b) {}
    void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override
    {
        // A depth of 0 is touching and a negative one is penetration; a positive one is a gap and
        // does not count. The flag stays set once a point qualifies, and since the base method is
        // not called, no point is added to the manifold.
        overlaps = overlaps || depth <= 0;
    }
    bool overlaps = false;
};

// One child of an actor against a ray, written as the kit's hit.
bool RaycastChild(const Actor& actor, int child, const btVector3& from, const btVector3& to, float length,
                  RaycastHit& hit)
{
    const btCollisionShape* shape = actor.GetCompound()->getChildShape(child);
    const btTransform toWorld = ChildTransform(actor, child);
    ShapeRayResult result(from, to);
    // Passing the child's own shape and world transform, not the compound, limits the test to this
    // child and lets the caller filter shapes one by one.
    btCollisionWorld::rayTestSingle(btTransform(IdentityRotation(), from),
                                    btTransform(IdentityRotation(), to), actor.GetBulletBody(), shape,
                                    toWorld, result);
    // On a miss, hit is left untouched.
    if (!result.hasHit())
        return false;
    hit.shape = actor.GetShapes()[size_t(child)].get();
    hit.point = FromBullet(result.m_hitPointWorld);
    hit.normal = FromBullet(result.m_hitNormalWorld.normalized());
    // The fraction runs from 0 at `from` to 1 at `to`, so length must be the distance between
    // them: a fraction of 0.25 on a segment of 40 gives 10.
    hit.distance = float(result.m_closestHitFraction) * length;
    hit.faceID = result.triangle >= 0 ? uint32_t(result.triangle) : 0u;
    TriangleCoordinates(*shape, result.triangle, toWorld, result.m_hitPointWorld, hit.u, hit.v);
    return true;
}

// The segment a ray query tests: unbounded rays end past the scene's bounds.
float QueryLength(btDiscreteDynamicsWorld& world, const Ray& ray, float maxDistance)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative
    // distances.
    if (!(maxDistance > 0.0f))
        return 0.0f;
    if (maxDistance < 1e6f)
        return maxDistance;
    btVector3 min, max;
    world.getBroadphase()->getBroadphaseAabb(min, max);
    const btVector3 origin = ToBullet(ray.origin);
    btScalar reach = 0;
    for (int corner = 0; corner < 8; ++corner)
    {
        // The three low bits of the counter choose max or min for x, y and z, so 0 to 7 names the
        // eight corners; 5 is max x, min y, max z.
        const btVector3 point(corner & 1 ? max.x() : min.x(), corner & 2 ? max.y() : min.y(),
                              corner & 4 ? max.z() : min.z());
        reach = std::max(reach, (point - origin).length());
    }
    // No point of the bounds is farther than their farthest corner, so the cut loses no hit. With
    // bounds from -10 to 10 on each axis and the origin at the centre, reach is about 17.3 and the
    // segment about 18.3 long. A shorter segment also keeps distances, worked out as fraction
    // times length, more precise.
    return std::min(maxDistance, float(reach) + 1.0f);
}

template<class OnHit>
void WalkRay(btDiscreteDynamicsWorld& world, const Ray& ray, int shapesType, uint32_t groups, float maxDistance,
             OnHit onHit)
{
    const float length = QueryLength(world, ray, maxDistance);
    if (!(length > 0.0f))
        return;
    const btVector3 from = ToBullet(ray.origin);
    const btVector3 to = from + ToBullet(ray.direction) * length;
    // Actors that are not wanted answer true, which skips them without ending the walk.
    VisitSegment(world, from, to, [&](const btCollisionObject* object) {
        const Actor* actor = QueryActor(object);
        if (actor == nullptr || !QueryTakesActor(*actor, shapesType))
            return true;
        for (int child = 0; child < int(actor->GetShapes().size()); ++child)
        {
            RaycastHit hit;
            // The cheap filter runs before the ray test, and onHit is called only for a real hit.
            // Its false answer leaves the child loop and ends the walk as well.
            if (QueryTakesShape(*actor->GetShapes()[size_t(child)], groups, kShapeDisableRaycasting) &&
                RaycastChild(*actor, child, from, to, length, hit) && !onHit(hit))
                return false;
        }
        return true;
    });
}

// Every solid child of the candidate actors whose pair test with the query
// shape finds contact.
bool AnyOverlap(btDiscreteDynamicsWorld& world, const btConvexShape& query, const btTransform& pose,
                int shapesType, uint32_t groups)
{
    btVector3 min, max;
    // The query's world bounds select the candidates; the exact pair test below decides.
    query.getAabb(pose, min, max);
    btCollisionObject queryObject;
    queryObject.setCollisionShape(const_cast<btConvexShape*>(&query));
    queryObject.setWorldTransform(pose);
    btCollisionDispatcher* dispatcher = static_cast<btCollisionDispatcher*>(world.getDispatcher());
    bool found = false;
    VisitBox(world, min, max, [&](const btCollisionObject* object) {
        const Actor* actor = QueryActor(object);
        if (actor == nullptr || !QueryTakesActor(*actor, shapesType))
            return true;
        // Testing found here matters beyond speed: the visitor can be called again after answering
        // false, and a later miss would otherwise overwrite the result.
        for (int child = 0; child < int(actor->GetShapes().size()) && !found; ++child)
        {
            if (!QueryTakesShape(*actor->GetShapes()[size_t(child)], groups, kShapeTrigger))
                continue;
            btCollisionObjectWrapper queryWrap(nullptr, &query, &queryObject, pose, -1, -1);
            const btTransform childPose = ChildTransform(*actor, child); // the wrapper keeps a reference
            btCollisionObjectWrapper childWrap(nullptr, actor->GetCompound()->getChildShape(child), object, childPose,
                                               -1, child);
            // The pair test writes into a manifold of its own, made here so
            // that every algorithm runs whatever the two objects' kinds.
            btPersistentManifold* manifold = dispatcher->getNewManifold(&queryObject, object);
            btCollisionAlgorithm* algorithm =
                dispatcher->findAlgorithm(&queryWrap, &childWrap, manifold, BT_CLOSEST_POINT_ALGORITHMS);
            if (algorithm != nullptr)
            {
                OverlapResult result(&queryWrap, &childWrap);
                result.setPersistentManifold(manifold);
                algorithm->processCollision(&queryWrap, &childWrap, world.getDispatchInfo(), &result);
                // The algorithm lives in memory owned by the dispatcher, so it is destroyed by
                // hand and the block handed back, never deleted. Its manifold is released
                // afterwards, since the algorithm may refer to it until then.
                algorithm->~btCollisionAlgorithm();
                dispatcher->freeCollisionAlgorithm(algorithm);
                found = result.overlaps;
            }
            dispatcher->releaseManifold(manifold);
        }
        return !found;
    });
    return found;
}

// The capsule between two points: Bullet's capsules lie along local y.
btTransform CapsulePose(const btVector3& p0, const btVector3& p1)
{
    const btVector3 axis = p1 - p0;
    const btScalar length = axis.length();
    btQuaternion rotation = IdentityRotation();
    // Points that coincide have no axis to normalise, so the rotation stays identity. For p0 =
    // (0,0,0) and p1 = (4,0,0), local y is turned onto x and the centre is (2,0,0).
    if (length > 0)
        rotation = shortestArcQuat(btVector3(0, 1, 0), axis / length);
    return btTransform(rotation, (p0 + p1) * 0.5f);
}
} // namespace

// Looks up this shape's index in its actor, because RaycastChild works by index. Group and flags
// are not consulted, so a shape with kShapeDisableRaycasting can still be hit here.
bool Shape::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const
{
    if (!(maxDistance > 0.0f))
        return false;
    const auto& shapes = m_Actor.GetShapes();
    for (int child = 0; child < int(shapes.size()); ++child)
        if (shapes[size_t(child)].get() == this)
        {
            const btVector3 from = ToBullet(ray.origin);
            return RaycastChild(m_Actor, child, from, from + ToBullet(ray.direction) * maxDistance, maxDistance, hit);
        }
    return false;
}

bool Scene::RaycastAnyShape(const Ray& ray, int shapesType, uint32_t groups, float maxDistance) const
{
    bool found = false;
    // The assignment yields true and its negation false, so the walk stops at the first hit found,
    // which need not be the nearest.
    WalkRay(*m_World, ray, shapesType, groups, maxDistance, [&](const RaycastHit&) { return !(found = true); });
    return found;
}

bool Scene::RaycastClosestShape(const Ray& ray, int shapesType, RaycastHit& hit, uint32_t groups,
                                float maxDistance) const
{
    bool found = false;
    WalkRay(*m_World, ray, shapesType, groups, maxDistance, [&](const RaycastHit& candidate) {
        // Before the first hit, hit holds whatever the caller left there, so it must not be
        // compared. Equal distances keep the earlier candidate.
        if (!found || candidate.distance < hit.distance)
            hit = candidate;
        found = true;
        return true;
    });
    return found;
}

int Scene::RaycastAllShapes(const Ray& ray, UserRaycastReport& report, int shapesType, uint32_t groups,
                            float maxDistance) const
{
    int count = 0;
    WalkRay(*m_World, ray, shapesType, groups, maxDistance, [&](const RaycastHit& hit) {
        // Counted before the report answers, so the hit on which it stops the query is included.
        ++count;
        return report.OnHit(hit);
    });
    return count;
}

bool Scene::LinearCapsuleSweep(const Vec3& p0, const Vec3& p1, float radius, const Vec3& motion, int shapesType,
                               uint32_t groups, SweepHit& hit, const Actor* ignore, float penetration) const
{
    const btVector3 a = ToBullet(p0), b = ToBullet(p1);
    const btScalar height = (b - a).length();
    btSphereShape sphere(radius);
    btCapsuleShape capsule(radius, height);
    // Two equal end points make a sphere, which has no axis to orient.
    const btConvexShape& cast = height > 0 ? static_cast<const btConvexShape&>(capsule) : sphere;
    const btTransform from = CapsulePose(a, b);
    const btTransform to(from.getRotation(), from.getOrigin() + ToBullet(motion));
    btVector3 boxMin, boxMax;
    // The box is taken around the origin, with the cast's rotation only, because the broad phase
    // grows its candidates' bounds by it while the segment carries the position.
    cast.getAabb(btTransform(from.getRotation(), btVector3(0, 0, 0)), boxMin, boxMax);
    bool found = false;
    // A negative penetration selects the world's own allowance; zero is a real value and is used
    // as given.
    const btScalar allowed = penetration >= 0.0f ? penetration : m_World->getDispatchInfo().m_allowedCcdPenetration;
    VisitSegment(
        *m_World, from.getOrigin(), to.getOrigin(),
        [&](const btCollisionObject* object) {
            const Actor* actor = QueryActor(object);
            if (actor == nullptr || actor == ignore || !QueryTakesActor(*actor, shapesType))
                return true;
            for (int child = 0; child < int(actor->GetShapes().size()); ++child)
            {
                if (!QueryTakesShape(*actor->GetShapes()[size_t(child)], groups, kShapeTrigger))
                    continue;
                ShapeSweepResult result(from.getOrigin(), to.getOrigin());
                btCollisionWorld::objectQuerySingle(&cast, from, to, const_cast<btCollisionObject*>(object),
                                                    actor->GetCompound()->getChildShape(child),
                                                    ChildTransform(*actor, child), result, allowed);
                // hit.fraction has meaning only once found is set. It is a share of the motion:
                // 0.5 of a motion 10 long is a hit after 5.
                if (!result.hasHit() || (found && result.m_closestHitFraction >= hit.fraction))
                    continue;
                found = true;
                hit.shape = actor->GetShapes()[size_t(child)].get();
                hit.point = FromBullet(result.m_hitPointWorld);
                hit.normal = FromBullet(result.m_hitNormalWorld.normalized());
                hit.fraction = float(result.m_closestHitFraction);
                hit.faceID = result.triangle >= 0 ? uint32_t(result.triangle) : 0u;
            }
            return true;
        },
        boxMin, boxMax);
    return found;
}

bool Scene::CheckOverlapSphere(const Vec3& center, float radius, int shapesType, uint32_t groups) const
{
    const btSphereShape sphere(radius);
    return AnyOverlap(*m_World, sphere, btTransform(IdentityRotation(), ToBullet(center)), shapesType,
                      groups);
}

bool Scene::CheckOverlapCapsule(const Vec3& p0, const Vec3& p1, float radius, int shapesType, uint32_t groups) const
{
    const btVector3 a = ToBullet(p0), b = ToBullet(p1);
    const btScalar height = (b - a).length();
    // Without a length the capsule is a sphere at p0.
    if (!(height > 0))
        return CheckOverlapSphere(p0, radius, shapesType, groups);
    const btCapsuleShape capsule(radius, height);
    return AnyOverlap(*m_World, capsule, CapsulePose(a, b), shapesType, groups);
}

int Scene::OverlapAABBShapes(const Vec3& min, const Vec3& max, int shapesType, uint32_t groups, int maxShapes,
                             Shape** shapes) const
{
    int count = 0;
    const btVector3 low = ToBullet(min), high = ToBullet(max);
    VisitBox(*m_World, low, high, [&](const btCollisionObject* object) {
        const Actor* actor = QueryActor(object);
        if (actor == nullptr || !QueryTakesActor(*actor, shapesType))
            return true;
        for (const auto& shape : actor->GetShapes())
        {
            // Stops before writing, as shapes has room for maxShapes entries and the walk may
            // continue after a false answer. A maxShapes of 0 therefore writes nothing.
            if (count >= maxShapes)
                return false;
            Vec3 shapeMin, shapeMax;
            shape->GetWorldBounds(shapeMin, shapeMax);
            // The excluded mask is 0, so triggers are reported too. The test compares world bounds
            // only, so a shape can be listed although its surface does not reach the box.
            if (QueryTakesShape(*shape, groups, 0) &&
                TestAabbAgainstAabb2(low, high, ToBullet(shapeMin), ToBullet(shapeMax)))
                shapes[count++] = shape.get();
        }
        return count < maxShapes;
    });
    return count;
}
} // namespace PhysicsKit
