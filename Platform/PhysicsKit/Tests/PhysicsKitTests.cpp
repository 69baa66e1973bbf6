// The kit against Bullet used directly, the group filter, force modes and
// the descriptions' validity tests.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "Platform/PhysicsKit/SDK.h"

using namespace PhysicsKit;

namespace
{
// Runs small scenes through the kit's public interface and compares the outcome with figures
// worked out by hand or with Bullet's own objects. The fixture gives every test a new SDK and a
// scene with gravity along -y, and its box helper places most of the bodies; the tests then step
// the scene and read poses, velocities or reports. Contact and trigger callbacks arrive during a
// step and pile up in a recorder, so a test that looks at single steps has to clear it between
// them. The closing bounds test compares each answer with one computed afresh from the collision
// shape.
struct KitFixture : testing::Test
{
    void SetUp() override
    {
        // Some tests call SetUp again to start over. The new SDK is made first and the old one is
        // then destroyed by reset, so scene and actor pointers taken earlier must not be used
        // after this line.
        sdk.reset(CreatePhysicsSDK(kSDKVersion, nullptr, nullptr, SDKDesc()));
        ASSERT_NE(nullptr, sdk);
        SceneDesc desc;
        desc.gravity = {0, -9.81f, 0};
        // With the variable method one Simulate call is one step of exactly the time passed. The
        // tests that step Bullet alongside, or that count reports per call, depend on that.
        desc.timeStepMethod = kTimeStepVariable;
        scene = sdk->CreateScene(desc);
        ASSERT_NE(nullptr, scene);
    }

    // A null body makes a static actor. The sizes are half extents, so a ground with half height
    // 0.5 placed at y = -0.5 has its top at y = 0, and a default box rests on it with its centre
    // at 0.5.
    Actor* Box(Vec3 position, const BodyDesc* body, uint16_t group = 0, Vec3 half = {0.5f, 0.5f, 0.5f})
    {
        ActorDesc desc;
        ShapeDesc shape;
        shape.dimensions = half;
        shape.group = group;
        desc.shapes.push_back(shape);
        // Only the address of the caller's body description is stored here, so it has to outlive
        // the CreateActor call below.
        desc.body = body;
        desc.globalPose.position = position;
        return scene->CreateActor(desc);
    }

    std::unique_ptr<SDK> sdk;
    // Belongs to the SDK above and is not deleted by the fixture.
    Scene* scene = nullptr;
};
} // namespace

// Builds the same box and ground twice, once through the kit and once by hand, and steps both
// together. From y = 10 the box falls 9.5 before landing, which takes about 1.4 s; the 120 steps
// of 0.02 s cover 2.4 s, so free fall, impact and rest are all compared.
TEST_F(KitFixture, FallingBoxMatchesAHandBuiltBulletWorld)
{
    BodyDesc body;
    Actor* box = Box({0, 10, 0}, &body);
    // The second argument is the total mass. It gives the kit's box the 1 kg that the reference
    // body is built with, so that both respond alike on impact.
    box->UpdateMassFromShapes(0.0f, 1.0f);
    Box({0, -0.5f, 0}, nullptr, 0, {50, 0.5f, 50});

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0, -9.81f, 0));
    btBoxShape groundShape(btVector3(50, 0.5f, 50));
    // A mass of zero is how Bullet marks a body as static, so this one needs no inertia.
    btRigidBody ground(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &groundShape));
    ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    world.addRigidBody(&ground);
    btBoxShape boxShape(btVector3(0.5f, 0.5f, 0.5f));
    btVector3 inertia;
    // Bullet does not derive the inertia from the shape when a body is constructed. Left out, it
    // would be zero and the box could not rotate. For a unit cube of 1 kg it comes to about 1/6 on
    // each axis.
    boxShape.calculateLocalInertia(1.0f, inertia);
    btRigidBody reference(btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, &boxShape, inertia));
    reference.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 10, 0)));
    // Bullet's construction info has no damping by default, so the angular value must be set by
    // hand. Linear damping stays zero, which leaves the fall undamped.
    reference.setDamping(0.0f, 0.05f);
    world.addRigidBody(&reference);

    for (int step = 1; step <= 120; ++step)
    {
        scene->Simulate(0.02f);
        // Zero substeps makes Bullet take a single step of exactly 0.02 s. With its default it
        // would split time into fixed steps of 1/60 s and interpolate, and the two worlds would
        // drift apart.
        world.stepSimulation(0.02f, 0);
        // An assertion, so the run stops at the first step that differs; later steps would only
        // repeat the same divergence.
        ASSERT_NEAR(reference.getWorldTransform().getOrigin().y(), box->GetGlobalPosition().y, 1e-4f) << step;
    }
    EXPECT_NEAR(0.5f, box->GetGlobalPosition().y, 0.05f); // resting on the ground
}

TEST_F(KitFixture, SimulateAdvancesByExactlyTheTimeGiven)
{
    BodyDesc body;
    body.linearVelocity = {2, 0, 0};
    body.flags = kBodyDisableGravity;
    Actor* box = Box({0, 0, 0}, &body);
    // At 2 m/s for 0.37 s the box moves 0.74. The time is deliberately no multiple of 1/60 s, so a
    // scene that rounded to fixed steps would miss the expected place.
    scene->Simulate(0.37f);
    EXPECT_NEAR(0.74f, box->GetGlobalPosition().x, 1e-5f);
    scene->Simulate(0.0f); // the zero step moves nothing
    EXPECT_NEAR(0.74f, box->GetGlobalPosition().x, 1e-5f);
}

TEST_F(KitFixture, ForceModesChangeVelocityAsTheirKind)
{
    struct Case
    {
        int mode;
        float expectedVelocity; // after one 0.5 s step of a 2 kg body pushed by 4 along x
    };
    // Worked for a push of 4, mass 2 and 0.5 s: a force gives 4 * 0.5 / 2 = 1, an impulse 4 / 2 =
    // 2, a velocity change 4 as it stands, and an acceleration 4 * 0.5 = 2. Only the first two
    // depend on mass and only the first and last on time.
    const Case cases[] = {{kForce, 1.0f}, {kImpulse, 2.0f}, {kVelocityChange, 4.0f}, {kAcceleration, 2.0f}};
    for (const Case& c : cases)
    {
        BodyDesc body;
        body.mass = 2.0f;
        body.flags = kBodyDisableGravity;
        Actor* box = Box({0, 0, 0}, &body);
        box->AddForce({4, 0, 0}, c.mode);
        scene->Simulate(0.5f);
        EXPECT_NEAR(c.expectedVelocity, box->GetLinearVelocity().x, 1e-5f) << "mode " << c.mode;
        // Every case puts its box at the origin, so the previous one must go or the two would
        // overlap and push each other during the step.
        scene->ReleaseActor(*box);
    }
}

TEST_F(KitFixture, KinematicAndStaticActorsIgnoreForces)
{
    BodyDesc body;
    body.flags = kBodyKinematic;
    Actor* kinematic = Box({0, 0, 0}, &body);
    // If the velocity change took effect, the 0.1 s step would carry the box 100 * 0.1 = 10
    // upwards, far beyond the tolerance. Gravity is left on for this body and must not move it
    // either.
    kinematic->AddForce({0, 100, 0}, kVelocityChange);
    scene->Simulate(0.1f);
    EXPECT_FLOAT_EQ(0.0f, kinematic->GetGlobalPosition().y);
    Actor* fixed = Box({5, 0, 0}, nullptr);
    // The velocity is read straight after the call, with no step between, so the impulse must
    // leave no trace on the actor itself.
    fixed->AddForce({0, 100, 0}, kImpulse);
    EXPECT_FLOAT_EQ(0.0f, fixed->GetLinearVelocity().y);
}

// Drops a box of group 5 on a ground of group 3, first with the pair enabled and then disabled.
// The flag is set as (3, 5) and read back as (5, 3), so the order of the groups must not matter.
TEST_F(KitFixture, GroupMatrixDecidesWhetherBoxesMeet)
{
    for (bool collide : {true, false})
    {
        scene->SetGroupCollisionFlag(3, 5, collide);
        Actor* ground = Box({0, -0.5f, 0}, nullptr, 3, {10, 0.5f, 10});
        BodyDesc body;
        Actor* box = Box({0, 1, 0}, &body, 5);
        // The steps add up to 1.2 s. Without a collision the box falls about 7 from y = 1, so the
        // limit of -1 leaves no doubt that it went through the ground.
        for (int i = 0; i < 60; ++i)
            scene->Simulate(0.02f);
        if (collide)
            EXPECT_NEAR(0.5f, box->GetGlobalPosition().y, 0.05f);
        else
            EXPECT_LT(box->GetGlobalPosition().y, -1.0f);
        // Both actors leave the scene before the next pass; a ground left over from the first
        // would otherwise share the space of the second.
        scene->ReleaseActor(*box);
        scene->ReleaseActor(*ground);
    }
    EXPECT_FALSE(scene->GetGroupCollisionFlag(5, 3)); // symmetric
}

// Two boxes of unequal mass put the centre of mass away from the actor's origin. Setting the mass
// must not move the actor's own frame, while rotation must turn that frame about the centre of
// mass.
TEST_F(KitFixture, CentreOfMassOffsetKeepsTheActorFrame)
{
    ActorDesc desc;
    ShapeDesc left, right;
    left.localPose.position = {-1, 0, 0};
    right.localPose.position = {3, 0, 0};
    right.dimensions = {1, 1, 2}; // twice the volume of the left box
    desc.shapes = {left, right};
    BodyDesc body;
    body.flags = kBodyDisableGravity;
    // Damping would slow the spin, and the actor would fall short of the half turn checked at the
    // end.
    body.angularDamping = 0.0f;
    desc.body = &body;
    desc.globalPose.position = {10, 0, 0};
    Actor* actor = scene->CreateActor(desc);
    ASSERT_TRUE(actor->UpdateMassFromShapes(0.0f, 3.0f));
    EXPECT_NEAR(10.0f, actor->GetGlobalPosition().x, 1e-5f);
    // The 3 kg are shared by volume, 1 kg on the left and 2 kg on the right. The centre is (1 * -1
    // + 2 * 3) / 3 = 1.667 from the actor's origin, or 11.667 in the world.
    EXPECT_NEAR((1 * -1.0f + 2 * 3.0f) / 3.0f, actor->GetCMassLocalPosition().x, 1e-5f);
    EXPECT_FLOAT_EQ(3.0f, actor->GetMass());
    // Half a turn about the centre of mass carries the frame across it.
    actor->SetAngularVelocity({0, 0, 3.14159265f});
    // Ten steps of 0.1 s at pi radians per second make the half turn. The origin starts 1.667 to
    // the left of the centre and ends 1.667 to its right, at 13.333.
    for (int i = 0; i < 10; ++i)
        scene->Simulate(0.1f);
    const float centre = 10.0f + actor->GetCMassLocalPosition().x;
    EXPECT_NEAR(centre + (centre - 10.0f), actor->GetGlobalPosition().x, 1e-3f);
}

TEST_F(KitFixture, DescriptionsRefuseBadValues)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ShapeDesc shape;
    EXPECT_TRUE(shape.IsValid());
    ShapeDesc flat;
    flat.dimensions.y = 0; // a flat box is fine
    EXPECT_TRUE(flat.IsValid());
    // Each entry spoils one field of a default shape. The unary plus turns the lambdas into plain
    // function pointers; every lambda has a type of its own, and the braced list needs a single
    // type to loop over.
    for (auto damage : {+[](ShapeDesc& s) { s.dimensions.x = -1; }, +[](ShapeDesc& s) { s.group = 32; },
                        +[](ShapeDesc& s) { s.localPose.rotation.w = 2; },
                        +[](ShapeDesc& s) { s.materialIndex = 0xFFFF; },
                        +[](ShapeDesc& s) { s.type = kShapeSphere, s.radius = 0; }})
    {
        // A new description for each entry, so a refusal can only come from the one field just
        // changed.
        ShapeDesc bad;
        damage(bad);
        EXPECT_FALSE(bad.IsValid());
    }
    ActorDesc actor;
    actor.shapes.push_back(shape);
    EXPECT_TRUE(actor.IsValid());
    // NaN needs its own case beside infinity because every ordered comparison with it is false, so
    // a check written as "too large or too small" would let it pass.
    for (float value : {inf, nan})
    {
        ActorDesc bad = actor;
        bad.globalPose.position.y = value;
        EXPECT_FALSE(bad.IsValid());
        // CreateActor has to refuse the description itself; callers are not required to ask
        // IsValid first.
        EXPECT_EQ(nullptr, scene->CreateActor(bad));
    }
    ActorDesc noShapes;
    EXPECT_FALSE(noShapes.IsValid()); // static needs a shape
    BodyDesc body;
    body.mass = 0;
    EXPECT_FALSE(body.IsValid());
    MaterialDesc material;
    material.restitution = 1.5f;
    EXPECT_FALSE(material.IsValid());
    EXPECT_EQ(nullptr, scene->CreateMaterial(material));
}

TEST_F(KitFixture, ParametersAreStoredAndReadBack)
{
    EXPECT_TRUE(sdk->SetParameter(98, 0.0f));
    EXPECT_TRUE(sdk->SetParameter(kBounceThreshold, -2.5f));
    EXPECT_FLOAT_EQ(-2.5f, sdk->GetParameter(kBounceThreshold));
    // The count is one past the last parameter and marks the first index refused.
    EXPECT_FALSE(sdk->SetParameter(kParameterCount, 1.0f));
    EXPECT_EQ(nullptr, CreatePhysicsSDK(kSDKVersion + 1, nullptr, nullptr, SDKDesc()));
    // The switch is a free function and outlives any SDK object, so it must be turned off again
    // below. Left on, creation would fail in the SetUp of the tests that follow.
    SetPhysicsSDKCreationFails(true);
    EXPECT_EQ(nullptr, CreatePhysicsSDK(kSDKVersion, nullptr, nullptr, SDKDesc()));
    SetPhysicsSDKCreationFails(false);
}

TEST_F(KitFixture, CombineModesAndMaterialIndices)
{
    EXPECT_FLOAT_EQ(0.5f, CombineMaterialValues(0.2f, 0.8f, kCombineAverage));
    EXPECT_FLOAT_EQ(0.2f, CombineMaterialValues(0.2f, 0.8f, kCombineMin));
    EXPECT_FLOAT_EQ(0.16f, CombineMaterialValues(0.2f, 0.8f, kCombineMultiply));
    EXPECT_FLOAT_EQ(0.8f, CombineMaterialValues(0.2f, 0.8f, kCombineMax));
    Material* first = scene->CreateMaterial(MaterialDesc());
    Material* second = scene->CreateMaterial(MaterialDesc());
    ASSERT_TRUE(first && second);
    // Indices given to created materials start at 1, not 0.
    EXPECT_EQ(1, first->GetMaterialIndex());
    EXPECT_EQ(2, second->GetMaterialIndex());
    scene->ReleaseMaterial(*first);
    // The second material still holds index 2, so the new one gets the gap left at 1 rather than
    // going on to 3.
    EXPECT_EQ(1, scene->CreateMaterial(MaterialDesc())->GetMaterialIndex()); // a freed index is reused
}

namespace
{
struct RecordingReports : UserContactReport, UserTriggerReport
{
    // The pair is copied, points included, so the tests can read it after Simulate has returned.
    void OnContactNotify(const ContactPair& pair, uint32_t events) override { contacts.push_back({pair, events}); }
    void OnTrigger(Shape& trigger, Shape& other, uint32_t status) override
    {
        triggers.push_back({&trigger, &other, status});
    }
    struct Trigger
    {
        // Plain pointers to shapes owned by their actors. An entry must not be followed once its
        // actor has been released.
        Shape* trigger;
        Shape* other;
        uint32_t status;
    };
    std::vector<std::pair<ContactPair, uint32_t>> contacts;
    std::vector<Trigger> triggers;
};
} // namespace

// Lets a box drop and settle, and after each step compares the kit's report with the contact
// manifold Bullet holds. It then throws the box upwards to see how the touch ends.
TEST_F(KitFixture, ContactReportsFollowBulletsManifolds)
{
    RecordingReports reports;
    scene->SetUserContactReport(&reports);
    scene->SetActorGroupPairFlags(1, 0, kNotifyOnStartTouch | kNotifyOnEndTouch | kNotifyOnTouch);
    BodyDesc body;
    // The underside starts at y = 0.1, so the first steps have no contact and the branch for
    // silent steps is exercised too. The fall takes about 0.14 s, well within the 30 steps.
    Actor* box = Box({0.3f, 0.6f, -0.2f}, &body);
    box->SetGroup(1);
    box->UpdateMassFromShapes(0.0f, 1.0f);
    Actor* ground = Box({0, -0.5f, 0}, nullptr, 0, {50, 0.5f, 50});
    const float dt = 1.0f / 60.0f;
    for (int step = 0; step < 30; ++step)
    {
        reports.contacts.clear();
        scene->Simulate(dt);
        btCollisionDispatcher* dispatcher = static_cast<btCollisionDispatcher*>(scene->GetBulletWorld()->getDispatcher());
        std::vector<const btManifoldPoint*> points;
        const btPersistentManifold* manifold = nullptr;
        // Bullet can keep a manifold without points while two bounds merely overlap, so only one
        // with points counts. With two bodies in the scene there is at most one pair to find.
        for (int i = 0; i < dispatcher->getNumManifolds(); ++i)
            if (dispatcher->getManifoldByIndexInternal(i)->getNumContacts() > 0)
                manifold = dispatcher->getManifoldByIndexInternal(i);
        if (manifold == nullptr)
        {
            EXPECT_TRUE(reports.contacts.empty()) << step;
            continue;
        }
        ASSERT_EQ(1u, reports.contacts.size()) << step;
        const ContactPair& pair = reports.contacts[0].first;
        // Bullet decides which body comes first in a manifold. The kit must keep that order,
        // because the normal's direction and the side a contact point lies on depend on it.
        const bool boxFirst = manifold->getBody0() == box->GetBulletBody();
        EXPECT_EQ(boxFirst ? box : ground, pair.actors[0]);
        EXPECT_EQ(boxFirst ? ground : box, pair.actors[1]);
        ASSERT_EQ(size_t(manifold->getNumContacts()), pair.points.size());
        btVector3 normalForce(0, 0, 0);
        for (int j = 0; j < manifold->getNumContacts(); ++j)
        {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            const ContactPointData& data = pair.points[size_t(j)];
            // Compared exactly, without tolerance: the kit hands over Bullet's figures as they
            // are.
            EXPECT_EQ(point.getPositionWorldOnB().x(), data.point.x);
            EXPECT_EQ(point.getPositionWorldOnB().y(), data.point.y);
            EXPECT_EQ(point.getPositionWorldOnB().z(), data.point.z);
            EXPECT_EQ(point.m_normalWorldOnB.y(), data.normal.y);
            EXPECT_EQ(point.getDistance(), data.separation);
            EXPECT_EQ(pair.actors[0]->GetShapes()[0].get(), data.shapes[0]);
            // Bullet stores an impulse, and dividing by the step time gives a force. A resting 1
            // kg box receives about 0.1635 per step of 1/60 s, which is 9.81 N.
            normalForce += point.m_normalWorldOnB * (point.m_appliedImpulse / dt);
        }
        EXPECT_NEAR(normalForce.y(), pair.sumNormalForce.y, 1e-3f);
    }
    // Resting on the ground: its weight is the normal force.
    ASSERT_EQ(1u, reports.contacts.size());
    // The recorder is cleared at the start of each step, so it still holds the last one. By then
    // the contact is old and no start of touch may be reported.
    EXPECT_EQ(uint32_t(kNotifyOnTouch), reports.contacts[0].second);
    // The sign follows the order of the bodies in the manifold, so only the size is checked.
    EXPECT_NEAR(9.81f, std::fabs(reports.contacts[0].first.sumNormalForce.y), 0.5f);

    // Thrown up and away: one end of touch (after the step that still found
    // the contact before the box moved), then silence.
    reports.contacts.clear();
    box->SetLinearVelocity({0, 20, 0});
    for (int step = 0; step < 5; ++step)
        scene->Simulate(dt);
    ASSERT_EQ(2u, reports.contacts.size());
    EXPECT_EQ(uint32_t(kNotifyOnTouch), reports.contacts[0].second);
    EXPECT_EQ(uint32_t(kNotifyOnEndTouch), reports.contacts[1].second);
    EXPECT_TRUE(reports.contacts[1].first.points.empty());
}

TEST_F(KitFixture, PairFlagsOfTheGroupsFilterTheEvents)
{
    struct Case
    {
        uint32_t flags;
        std::vector<uint32_t> events; // per step: landing, resting, leaving
    };
    const uint32_t start = kNotifyOnStartTouch, touch = kNotifyOnTouch, end = kNotifyOnEndTouch;
    // When only start and end are asked for, the resting step gives no report at all. When touch
    // is asked for as well, the landing step gives one report with both bits set, not two.
    const Case cases[] = {{0, {}},
                          {start | end, {start, end}},
                          {start | end | touch, {start | touch, touch, end}}};
    for (const Case& c : cases)
    {
        // Starts over with an empty scene, so neither the actors nor the pair flags of the
        // previous case carry over.
        SetUp();
        RecordingReports reports;
        scene->SetUserContactReport(&reports);
        scene->SetActorGroupPairFlags(2, 0, c.flags);
        BodyDesc body;
        // The box is sunk 0.01 into the ground, so the very first step already finds a contact.
        Actor* box = Box({0, 0.49f, 0}, &body);
        box->SetGroup(2);
        Box({0, -0.5f, 0}, nullptr, 0, {50, 0.5f, 50});
        // Steps of zero time still look for contacts but move nothing. The two steps here and the
        // one after the jump to y = 5 therefore give landing, resting and leaving, one each.
        scene->Simulate(0.0f);
        scene->Simulate(0.0f);
        box->SetGlobalPosition({0, 5, 0});
        scene->Simulate(0.0f);
        std::vector<uint32_t> events;
        for (const auto& entry : reports.contacts)
            events.push_back(entry.second);
        std::vector<uint32_t> expected = c.events;
        EXPECT_EQ(expected, events) << c.flags;
    }
}

TEST_F(KitFixture, TriggerShapesReportEnterStayAndLeave)
{
    RecordingReports reports;
    scene->SetUserTriggerReport(&reports);
    scene->SetUserContactReport(&reports);
    // Both actors are in group 0, so contact events are switched on for this very pair. Otherwise
    // the later check for no contacts would prove nothing.
    scene->SetActorGroupPairFlags(0, 0, kNotifyOnStartTouch | kNotifyOnTouch | kNotifyOnEndTouch);
    ActorDesc zoneDesc;
    ShapeDesc zoneShape;
    zoneShape.dimensions = {2, 2, 2};
    zoneShape.flags = kShapeTrigger;
    zoneDesc.shapes.push_back(zoneShape);
    BodyDesc kinematic;
    // Kinematic, so the zone has a body and yet stays in place under gravity.
    kinematic.flags = kBodyKinematic;
    zoneDesc.body = &kinematic;
    Actor* zone = scene->CreateActor(zoneDesc);
    BodyDesc body;
    body.flags = kBodyDisableGravity;
    Actor* box = Box({-4, 0, 0}, &body);
    // The box moves 0.5 per step from x = -4. It touches the zone when its centre reaches -2.5 and
    // is clear beyond 2.5, so the 30 steps take it all the way through.
    box->SetLinearVelocity({30, 0, 0});
    std::vector<uint32_t> statuses;
    for (int step = 0; step < 30; ++step)
    {
        scene->Simulate(1.0f / 60.0f);
        for (const auto& entry : reports.triggers)
        {
            EXPECT_EQ(zone->GetShapes()[0].get(), entry.trigger);
            EXPECT_EQ(box->GetShapes()[0].get(), entry.other);
            // Staying is reported step after step; keeping only changes of status reduces the run
            // to three entries whatever its length.
            if (statuses.empty() || statuses.back() != entry.status)
                statuses.push_back(entry.status);
        }
        reports.triggers.clear();
    }
    EXPECT_EQ((std::vector<uint32_t>{kTriggerOnEnter, kTriggerOnStay, kTriggerOnLeave}), statuses);
    EXPECT_TRUE(reports.contacts.empty()); // a trigger overlap is no contact
    EXPECT_GT(box->GetGlobalPosition().x, 2.5f); // and pushes nothing

    // A released shape leaves without a report.
    box->SetGlobalPosition({0, 0, 0});
    scene->Simulate(0.0f);
    // Drops what the step above reported when the box came back into the zone, so only reports
    // made after the release can fail the check.
    reports.triggers.clear();
    scene->ReleaseActor(*box);
    scene->Simulate(0.0f);
    EXPECT_TRUE(reports.triggers.empty());
}

// Skeletons keep their mesh; a mesh the kit cannot use is refused.
TEST_F(KitFixture, SkeletonsKeepTheirMeshAndRefuseBadOnes)
{
    const float points[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float badPoints[] = {0, 0, 0, 1, nan, 0, 0, 1, 0};
    const uint32_t triangle[] = {0, 1, 2};
    // Index 3 is one past the last of the three points.
    const uint32_t outOfRange[] = {0, 1, 3};
    struct Case
    {
        SimpleTriangleMesh mesh;
        bool made;
    };
    // The fields are point count, triangle count, points and indices. Each refused mesh differs
    // from the good one in a single field.
    const Case cases[] = {{{3, 1, points, triangle}, true},
                          {{3, 1, points, outOfRange}, false},
                          {{3, 1, badPoints, triangle}, false},
                          {{0, 1, points, triangle}, false},
                          {{3, 0, points, triangle}, false},
                          {{3, 1, nullptr, triangle}, false}};
    for (const Case& c : cases)
    {
        CCDSkeleton* skeleton = sdk->CreateCCDSkeleton(c.mesh);
        EXPECT_EQ(c.made, skeleton != nullptr);
        if (skeleton == nullptr)
            continue;
        EXPECT_EQ(std::vector<float>(points, points + 9), skeleton->points);
        EXPECT_EQ(std::vector<uint32_t>(triangle, triangle + 3), skeleton->triangles);
        // Exactly one, so neither refused meshes nor released skeletons are counted.
        EXPECT_EQ(1, sdk->GetCCDSkeletonCount());
        sdk->ReleaseCCDSkeleton(skeleton);
    }
    EXPECT_EQ(0, sdk->GetCCDSkeletonCount());
}

namespace
{
// A shape's bounds worked out afresh, the way they are without any kept answer.
void ExpectFreshBounds(const Shape& shape, const char* when)
{
    Vec3 low, high;
    shape.GetWorldBounds(low, high);
    btVector3 freshLow, freshHigh;
    const Pose pose = shape.GetGlobalPose();
    const btTransform at(btQuaternion(pose.rotation.x, pose.rotation.y, pose.rotation.z, pose.rotation.w),
                         btVector3(pose.position.x, pose.position.y, pose.position.z));
    // Asks Bullet directly for the bounds at the shape's present pose. The comparisons below are
    // exact, so an answer kept from an earlier pose shows even after a small move.
    shape.GetCollisionShape()->getAabb(at, freshLow, freshHigh);
    EXPECT_EQ(freshLow.x(), low.x) << when;
    EXPECT_EQ(freshLow.y(), low.y) << when;
    EXPECT_EQ(freshLow.z(), low.z) << when;
    EXPECT_EQ(freshHigh.x(), high.x) << when;
    EXPECT_EQ(freshHigh.y(), high.y) << when;
    EXPECT_EQ(freshHigh.z(), high.z) << when;
}
} // namespace

// Changes one thing at a time and asks for the bounds after each. Every check also makes the shape
// work out and possibly keep a new answer, so the next change has to make that one stale again.
TEST_F(KitFixture, WorldBoundsFollowEveryChangeOfPoseAndShape)
{
    BodyDesc body;
    Actor* box = Box({0, 10, 0}, &body);
    box->UpdateMassFromShapes(0.0f, 1.0f);
    Shape& shape = *box->GetShapes().front();
    Vec3 low, high;
    shape.GetWorldBounds(low, high);
    EXPECT_FLOAT_EQ(9.5f, low.y);
    shape.GetWorldBounds(low, high); // asked again with nothing changed
    EXPECT_FLOAT_EQ(10.5f, high.y);

    box->SetGlobalPosition({3, 4, 5});
    ExpectFreshBounds(shape, "actor moved");
    shape.GetWorldBounds(low, high);
    EXPECT_FLOAT_EQ(2.5f, low.x);

    // The quaternion is a turn of 45 degrees about y (sine and cosine of 22.5 degrees), which
    // widens the box's bounds from 0.5 to about 0.707 either side in x and z.
    box->SetGlobalOrientationQuat({0, 0.38268343f, 0, 0.92387953f});
    ExpectFreshBounds(shape, "actor turned");
    // Here the pose changes through the simulation and not through a setter, a separate way for a
    // kept answer to go stale.
    scene->Simulate(0.1f);
    ExpectFreshBounds(shape, "actor fell in a step");
    shape.SetDimensions({2, 0.5f, 0.5f});
    ExpectFreshBounds(shape, "shape resized");
    shape.SetLocalPose(Pose{{1, 0, 0}, Quat{}});
    ExpectFreshBounds(shape, "shape moved within the actor");
    box->SetCMassOffsetLocalPosition({0, 1, 0});
    ExpectFreshBounds(shape, "centre of mass moved");
}
