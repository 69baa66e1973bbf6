// The scene's queries against Bullet's own world queries on random scenes,
// and the filters (groups, shape kinds, ray-cast and trigger flags).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "Platform/PhysicsKit/SDK.h"

using namespace PhysicsKit;

namespace
{
// Puts the same rays, sweeps and overlap tests to the kit and to the Bullet world beneath it, and
// expects the same answers. The random test builds its scenes from a fixed seed and uses Bullet as
// the reference; the other tests place a single box and compare with distances worked out by hand.
// Scenes are never stepped, so the queries must work on actors just as they were placed. Tests
// that need an empty scene for every case call SetUp again, which replaces the SDK and leaves
// older actor pointers unusable.
struct QueryFixture : testing::Test
{
    void SetUp() override
    {
        sdk.reset(CreatePhysicsSDK(kSDKVersion, nullptr, nullptr, SDKDesc()));
        scene = sdk->CreateScene(SceneDesc());
    }

    Actor* AddActor(const ShapeDesc& shape, Vec3 position, bool dynamic)
    {
        ActorDesc desc;
        desc.shapes.push_back(shape);
        // Dynamic actors share the fixture's one body description, which stays at its defaults; a
        // null pointer makes the actor static.
        desc.body = dynamic ? &body : nullptr;
        desc.globalPose.position = position;
        return scene->CreateActor(desc);
    }

    // A box, sphere or capsule at a random pose, static or dynamic.
    Actor* RandomActor(std::mt19937& random)
    {
        std::uniform_real_distribution<float> place(-5.0f, 5.0f), size(0.2f, 1.5f), angle(-3.0f, 3.0f);
        ShapeDesc shape;
        // Relies on the first three values of the enumeration being the box, sphere and capsule.
        // All sizes are filled in below whatever the kind, and a shape uses those that concern it.
        shape.type = ShapeType(random() % 3);
        shape.dimensions = {size(random), size(random), size(random)};
        shape.radius = size(random);
        shape.height = size(random);
        // The axis is normalised because Bullet builds a unit quaternion only from a unit axis,
        // and a shape description with a rotation that is not of unit length is refused.
        const btQuaternion rotation(btVector3(place(random), place(random), place(random)).normalized(), angle(random));
        shape.localPose.rotation = {float(rotation.x()), float(rotation.y()), float(rotation.z()), float(rotation.w())};
        return AddActor(shape, {place(random), place(random), place(random)}, random() % 2 == 0);
    }

    btDiscreteDynamicsWorld& World() const { return *scene->GetBulletWorld(); }
    static btVector3 B(const Vec3& v) { return btVector3(v.x, v.y, v.z); }

    std::unique_ptr<SDK> sdk;
    Scene* scene = nullptr;
    BodyDesc body;
};

// Bullet's capsule lies along its own y axis, centred on the origin. This turns y onto the line
// from p0 to p1 and moves the centre to the midpoint: for (0, 0, 0) and (2, 0, 0) the centre is
// (1, 0, 0) and y points along x. The two points must differ, as the axis is divided by its
// length.
btTransform CapsuleTransform(const btVector3& p0, const btVector3& p1)
{
    const btVector3 axis = p1 - p0;
    return btTransform(shortestArcQuat(btVector3(0, 1, 0), axis.normalized()), (p0 + p1) * 0.5f);
}

struct CountingContacts : btCollisionWorld::ContactResultCallback
{
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override
    {
        // Bullet can also report points where the shapes are close but still apart, with a
        // positive distance. Only touching or penetrating points count, and once one is found the
        // answer stays true.
        overlaps = overlaps || point.getDistance() <= 0;
        return 0;
    }
    bool overlaps = false;
};
} // namespace

// For each of 200 scenes of twelve actors, asks one ray, one capsule sweep, one sphere overlap and
// one capsule overlap of both sides. The hits are counted so that the end of the test can tell
// whether the scenes were varied enough to mean anything.
TEST_F(QueryFixture, QueriesAgreeWithBulletOnRandomScenes)
{
    std::mt19937 random(1234);
    std::uniform_real_distribution<float> place(-6.0f, 6.0f), unit(-1.0f, 1.0f), radius(0.1f, 1.0f);
    int rayHits = 0, sweepHits = 0, overlaps = 0;
    for (int sceneIndex = 0; sceneIndex < 200; ++sceneIndex)
    {
        SetUp();
        for (int i = 0; i < 12; ++i)
            ASSERT_NE(nullptr, RandomActor(random));
        // No step is run, so the bounds and pairs that Bullet's own queries work from are brought
        // up to date by hand before it serves as the reference.
        World().updateAabbs();
        World().computeOverlappingPairs();
        SCOPED_TRACE(sceneIndex);

        // Closest ray hit.
        const btVector3 origin(place(random), place(random), place(random));
        // Aims within 2 of the centre while the actors spread to 5, so many rays hit something but
        // not all do.
        const btVector3 target(2 * unit(random), 2 * unit(random), 2 * unit(random));
        const btVector3 direction = (target - origin).normalized();
        const float length = 20.0f;
        btCollisionWorld::ClosestRayResultCallback expected(origin, origin + direction * length);
        World().rayTest(origin, origin + direction * length, expected);
        RaycastHit hit;
        const Ray ray{{origin.x(), origin.y(), origin.z()}, {direction.x(), direction.y(), direction.z()}};
        // An assertion, because the hit is read below only if both sides agree that there is one.
        ASSERT_EQ(expected.hasHit(), scene->RaycastClosestShape(ray, kAllShapes, hit, 0xFFFFFFFFu, length));
        EXPECT_EQ(expected.hasHit(), scene->RaycastAnyShape(ray, kAllShapes, 0xFFFFFFFFu, length));
        if (expected.hasHit())
        {
            ++rayHits;
            EXPECT_EQ(expected.m_collisionObject, hit.shape->GetActor().GetBulletBody());
            EXPECT_LT((expected.m_hitPointWorld - B(hit.point)).length(), 1e-4f);
            // Bullet gives the hit as a fraction of the ray and the kit as a distance: a fraction
            // of 0.25 on this ray of 20 is a distance of 5.
            EXPECT_NEAR(expected.m_closestHitFraction * length, hit.distance, 1e-4f);
        }

        // Capsule sweep.
        const btVector3 p0(place(random), place(random), place(random));
        const btVector3 p1 = p0 + btVector3(unit(random), unit(random), unit(random));
        const btScalar r = radius(random);
        const btVector3 motion = btVector3(unit(random), unit(random), unit(random)).normalized() * 10.0f;
        // The height Bullet takes is the distance between the centres of the two caps, without the
        // radius, which is just the length from p0 to p1.
        btCapsuleShape capsule(r, (p1 - p0).length());
        const btTransform from = CapsuleTransform(p0, p1);
        // The rotation is the same at both ends, so the sweep is a pure translation.
        const btTransform to(from.getRotation(), from.getOrigin() + motion);
        btCollisionWorld::ClosestConvexResultCallback sweepExpected(from.getOrigin(), to.getOrigin());
        // The world's allowed penetration is passed explicitly because Bullet's default argument
        // is zero, and a different allowance can shift the fraction at which a hit is found.
        World().convexSweepTest(&capsule, from, to, sweepExpected, World().getDispatchInfo().m_allowedCcdPenetration);
        SweepHit sweep;
        ASSERT_EQ(sweepExpected.hasHit(),
                  scene->LinearCapsuleSweep({p0.x(), p0.y(), p0.z()}, {p1.x(), p1.y(), p1.z()}, float(r),
                                            {motion.x(), motion.y(), motion.z()}, kAllShapes, 0xFFFFFFFFu, sweep));
        if (sweepExpected.hasHit())
        {
            ++sweepHits;
            EXPECT_EQ(sweepExpected.m_hitCollisionObject, sweep.shape->GetActor().GetBulletBody());
            EXPECT_LT((sweepExpected.m_hitPointWorld - B(sweep.point)).length(), 1e-4f);
            EXPECT_NEAR(sweepExpected.m_closestHitFraction, sweep.fraction, 1e-5f);
        }

        // Sphere and capsule overlaps.
        btSphereShape sphere(r);
        // The probe is never added to the world; contactTest only needs its shape and transform.
        // It is used again for the capsule below.
        btCollisionObject probe;
        probe.setCollisionShape(&sphere);
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), p0));
        CountingContacts sphereExpected;
        World().contactTest(&probe, sphereExpected);
        EXPECT_EQ(sphereExpected.overlaps, scene->CheckOverlapSphere({p0.x(), p0.y(), p0.z()}, float(r), kAllShapes,
                                                                     0xFFFFFFFFu));
        probe.setCollisionShape(&capsule);
        probe.setWorldTransform(from);
        CountingContacts capsuleExpected;
        World().contactTest(&probe, capsuleExpected);
        EXPECT_EQ(capsuleExpected.overlaps,
                  scene->CheckOverlapCapsule({p0.x(), p0.y(), p0.z()}, {p1.x(), p1.y(), p1.z()}, float(r),
                                             kAllShapes, 0xFFFFFFFFu));
        // Each flag adds 0 or 1, so a scene contributes at most 2.
        overlaps += sphereExpected.overlaps + capsuleExpected.overlaps;
    }
    // The scenes exercise both answers of every query.
    EXPECT_GT(rayHits, 40);
    // At least eleven of the 200 rays must miss, so a query that always answered yes would be
    // caught.
    EXPECT_LT(rayHits, 190);
    EXPECT_GT(sweepHits, 40);
    EXPECT_GT(overlaps, 40);
}

// Places one box at x = 5 and asks all the queries under different filters. Sweeps share the
// expectation of overlaps, since the two treat the flags alike while rays differ.
TEST_F(QueryFixture, FiltersChooseTheShapesTakingPart)
{
    ShapeDesc box;
    box.dimensions = {0.5f, 0.5f, 0.5f};
    struct Case
    {
        uint16_t group;
        uint32_t flags;
        bool dynamic;
        int shapesType;
        uint32_t groups;
        bool rayHits, overlapHits;
    };
    // The groups value is a bit mask: 1 << 3 lets in group 3 alone, and its complement everything
    // but group 3. The last two rows set rays apart: one flag hides a shape from rays only, while
    // a trigger is met by rays but ignored by overlaps and sweeps.
    const Case cases[] = {
        {0, 0, false, kAllShapes, 0xFFFFFFFFu, true, true},
        {0, 0, false, kAllShapes, 0, false, false},
        {3, 0, false, kAllShapes, 1u << 3, true, true},
        {3, 0, false, kAllShapes, ~(1u << 3), false, false},
        {0, 0, true, kStaticShapes, 0xFFFFFFFFu, false, false},
        {0, 0, true, kDynamicShapes, 0xFFFFFFFFu, true, true},
        {0, kShapeDisableRaycasting, false, kAllShapes, 0xFFFFFFFFu, false, true},
        {0, kShapeTrigger, false, kAllShapes, 0xFFFFFFFFu, true, false},
    };
    for (const Case& c : cases)
    {
        SetUp();
        box.group = c.group;
        box.flags = c.flags;
        AddActor(box, {5, 0, 0}, c.dynamic);
        SCOPED_TRACE(testing::Message() << c.group << " " << c.flags << " " << c.shapesType << " " << c.groups);
        const Ray ray{{0, 0, 0}, {1, 0, 0}};
        RaycastHit hit;
        EXPECT_EQ(c.rayHits, scene->RaycastClosestShape(ray, c.shapesType, hit, c.groups, 100.0f));
        EXPECT_EQ(c.rayHits, scene->RaycastAnyShape(ray, c.shapesType, c.groups, INFINITY));
        // The sphere reaches down to y = 0.3, below the box's top at 0.5, so the two overlap
        // whenever the filter lets the box through.
        EXPECT_EQ(c.overlapHits, scene->CheckOverlapSphere({5, 0.8f, 0}, 0.5f, c.shapesType, c.groups));
        SweepHit sweep;
        // The capsule's front starts at x = 0.25 and would travel to 10.25, past the near face at
        // 4.5.
        EXPECT_EQ(c.overlapHits,
                  scene->LinearCapsuleSweep({0, 0, 0}, {0, 0.5f, 0}, 0.25f, {10, 0, 0}, c.shapesType, c.groups, sweep));
    }
}

TEST_F(QueryFixture, UnboundedRaysReachAcrossTheSceneAndStopShort)
{
    ShapeDesc box;
    box.dimensions = {0.5f, 0.5f, 0.5f};
    AddActor(box, {900, 0, 0}, false);
    RaycastHit hit;
    ASSERT_TRUE(scene->RaycastClosestShape({{0, 0, 0}, {1, 0, 0}}, kAllShapes, hit, 0xFFFFFFFFu, INFINITY));
    // The near face of the box is at 900 - 0.5. An infinite length must not spoil the precision of
    // a hit this far away.
    EXPECT_NEAR(899.5f, hit.distance, 1e-3f);
    EXPECT_NEAR(-1.0f, hit.normal.x, 1e-5f);
    // A length of 899 ends half a unit before the face. The two checks after it cover a ray of no
    // length and one pointing away from the box.
    EXPECT_FALSE(scene->RaycastAnyShape({{0, 0, 0}, {1, 0, 0}}, kAllShapes, 0xFFFFFFFFu, 899.0f));
    EXPECT_FALSE(scene->RaycastAnyShape({{0, 0, 0}, {1, 0, 0}}, kAllShapes, 0xFFFFFFFFu, 0.0f));
    EXPECT_FALSE(scene->RaycastAnyShape({{0, 0, 0}, {-1, 0, 0}}, kAllShapes, 0xFFFFFFFFu, INFINITY));
}

// Moves an actor through its setter and queries at once. Unlike the random test, nothing here
// refreshes Bullet's bounds by hand, so the kit must see to it itself, for static actors as well
// as dynamic ones.
TEST_F(QueryFixture, MovedActorsAreFoundWhereTheyNowAreBeforeTheNextStep)
{
    ShapeDesc box;
    box.dimensions = {0.5f, 0.5f, 0.5f};
    for (const bool dynamic : {false, true})
    {
        SCOPED_TRACE(dynamic ? "dynamic" : "static");
        Actor* actor = AddActor(box, {0, 0, 0}, dynamic);
        actor->SetGlobalPosition({20, 0, 0});
        RaycastHit hit;
        ASSERT_TRUE(scene->RaycastClosestShape({{10, 0, 0}, {1, 0, 0}}, kAllShapes, hit, 0xFFFFFFFFu, 100.0f));
        // From x = 10 to the near face at 19.5.
        EXPECT_NEAR(9.5f, hit.distance, 1e-3f);
        // This ray runs from -10 to 5, across the place the box has left but short of where it now
        // is, so a hit could only come from outdated bounds or an old pose.
        EXPECT_FALSE(scene->RaycastAnyShape({{-10, 0, 0}, {1, 0, 0}}, kAllShapes, 0xFFFFFFFFu, 15.0f));
        // The static box must be gone before the dynamic pass, or it would answer the rays in the
        // other's place.
        scene->ReleaseActor(*actor);
    }
}
