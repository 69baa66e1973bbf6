// The capsule controller over a small static world: landing, walking,
// steps and slopes against the step offset and slope limit, and what its
// hit report hears.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Platform/PhysicsKit/ControllerManager.h"
#include "Platform/PhysicsKit/SDK.h"
#include "Platform/PhysicsKit/Shape.h"

using namespace PhysicsKit;

namespace
{
// Moves capsules by explicit Move calls and checks where they end, which collision flags came back
// and which hits were reported. Each test starts from a fresh SDK, scene, manager and floor whose
// top is y = 0. Controller builds capsules that all report into the fixture's one hit recorder, so
// its lists grow across moves and capsules until a test clears them. The scene is never simulated
// here; a capsule changes place only through Move.
constexpr float kPi = 3.14159265f;

struct RecordingHits : UserControllerHitReport
{
    int OnShapeHit(const ControllerShapeHit& hit) override
    {
        shapes.push_back(hit);
        return 0;
    }
    int OnControllerHit(CapsuleController&, CapsuleController& other) override
    {
        // Only the capsule that was met is kept, as a bare pointer, so compare it before that
        // controller is released.
        controllers.push_back(&other);
        return 0;
    }
    std::vector<ControllerShapeHit> shapes;
    std::vector<CapsuleController*> controllers;
};

struct ControllerFixture : testing::Test
{
    void SetUp() override
    {
        sdk.reset(CreatePhysicsSDK(kSDKVersion, nullptr, nullptr, SDKDesc()));
        ASSERT_NE(nullptr, sdk);
        SceneDesc desc;
        desc.gravity = {0, -9.81f, 0};
        scene = sdk->CreateScene(desc);
        manager = std::make_unique<ControllerManager>(nullptr);
        floor = StaticBox({0, -0.5f, 0}, {50, 0.5f, 50});
    }
    Shape* StaticBox(Vec3 position, Vec3 half, float angleZ = 0.0f)
    {
        ActorDesc desc;
        ShapeDesc shape;
        shape.dimensions = half;
        desc.shapes.push_back(shape);
        desc.globalPose.position = position;
        // A turn about z as a quaternion takes half the angle: 30 degrees gives z = sin 15 = 0.259
        // and w = cos 15 = 0.966, and angle 0 gives the identity.
        desc.globalPose.rotation = {0, 0, std::sin(angleZ / 2), std::cos(angleZ / 2)};
        return scene->CreateActor(desc)->GetShapes().front().get();
    }
    // Radius 0.5, cylinder 1: the bottom is 1 below the centre.
    CapsuleController* Controller(double x, double y, float slopeLimitDegrees = 45.0f)
    {
        CapsuleControllerDesc desc;
        desc.position[0] = x, desc.position[1] = y;
        desc.radius = 0.5f;
        desc.height = 1.0f;
        // The skin keeps a gap to whatever stops the capsule, so it rests with its centre 0.5 +
        // 0.5 + 0.05 = 1.05 above the ground.
        desc.skinWidth = 0.05f;
        desc.stepOffset = 0.3f;
        // The limit is passed as a cosine, so a steeper slope has a smaller value: 45 degrees
        // gives 0.707.
        desc.slopeLimit = std::cos(slopeLimitDegrees / 180.0f * kPi);
        desc.callback = &hits;
        return manager->CreateController(*scene, desc);
    }
    static double Y(const CapsuleController& c)
    {
        double p[3];
        c.GetPosition(p);
        return p[1];
    }
    static double X(const CapsuleController& c)
    {
        double p[3];
        c.GetPosition(p);
        return p[0];
    }
    // Walks along +x at `speed` a frame with a little gravity.
    static uint32_t Walk(CapsuleController& c, int frames, float speed = 0.05f)
    {
        // Only the last frame's flags survive, and zero frames give 0.
        uint32_t flags = 0;
        for (int i = 0; i < frames; ++i)
            flags = c.Move({speed, -0.02f, 0}, ~0u, 0.0f);
        return flags;
    }

    std::unique_ptr<SDK> sdk;
    Scene* scene = nullptr;
    std::unique_ptr<ControllerManager> manager;
    Shape* floor = nullptr;
    RecordingHits hits;
};
} // namespace

TEST_F(ControllerFixture, LandsOnTheFloorAndHearsItOnce)
{
    CapsuleController* c = Controller(0, 3);
    ASSERT_NE(nullptr, c);
    EXPECT_EQ(0u, c->Move({0, -1, 0}, ~0u, 0.0f)); // still in the air
    EXPECT_TRUE(hits.shapes.empty());
    // From y = 2 this asks for -3, and the floor stops it.
    EXPECT_EQ(uint32_t(kControllerCollisionDown), c->Move({0, -5, 0}, ~0u, 0.0f));
    EXPECT_NEAR(1.05, Y(*c), 0.01); // resting on its skin
    ASSERT_EQ(1u, hits.shapes.size());
    EXPECT_EQ(floor, hits.shapes[0].shape);
    EXPECT_NEAR(1.0f, hits.shapes[0].worldNormal.y, 1e-3f);
    EXPECT_NEAR(-1.0f, hits.shapes[0].dir.y, 1e-3f);
    // The actor follows, so queries see the capsule where it stands.
    EXPECT_NEAR(1.05f, c->GetActor().GetGlobalPosition().y, 0.01f);
}

TEST_F(ControllerFixture, WalksOnFlatGroundAndIsStoppedByAWall)
{
    CapsuleController* c = Controller(0, 1.1);
    Walk(*c, 1);
    EXPECT_EQ(uint32_t(kControllerCollisionDown), Walk(*c, 20));
    // 21 frames of 0.05: pressing down costs no forward travel.
    EXPECT_NEAR(1.05, X(*c), 1e-3);
    EXPECT_NEAR(1.05, Y(*c), 0.01);
    // The near face is at x = 2.5; 60 more frames would otherwise reach 4.05.
    StaticBox({3, 2, 0}, {0.5f, 2, 5});
    const uint32_t flags = Walk(*c, 60);
    EXPECT_EQ(uint32_t(kControllerCollisionDown | kControllerCollisionSides), flags);
    EXPECT_NEAR(2.5 - 0.55, X(*c), 0.01);
}

TEST_F(ControllerFixture, ClimbsStepsUpToTheStepOffset)
{
    struct Case
    {
        float step;
        bool climbed;
    };
    for (const Case& c : {Case{0.2f, true}, Case{0.4f, false}})
    {
        // Centred at half its height, the block stands on the floor and starts at x = 2.
        Shape* block = StaticBox({3, c.step / 2, 0}, {1, c.step / 2, 5});
        CapsuleController* walker = Controller(0, 1.1);
        Walk(*walker, 80);
        if (c.climbed)
        {
            EXPECT_GT(X(*walker), 2.5) << c.step;
            EXPECT_NEAR(1.05 + c.step, Y(*walker), 0.02) << c.step;
        }
        else
        {
            // Stopped at the step's face or its top edge, never over it.
            EXPECT_GT(X(*walker), 2.0 - 0.56) << c.step;
            // The round bottom may lean a little over the 0.4 edge: a reach of 0.55 with 0.15 of
            // height leaves 0.529 sideways, so the centre gets to about 1.47.
            EXPECT_LT(X(*walker), 1.5) << c.step;
            EXPECT_NEAR(1.05, Y(*walker), 0.02) << c.step;
        }
        // Both must go, or the next case would meet this walker and this block.
        manager->ReleaseController(*walker);
        scene->ReleaseActor(block->GetActor());
    }
}

TEST_F(ControllerFixture, ClimbsSlopesUpToTheSlopeLimit)
{
    struct Case
    {
        float degrees;
        bool climbed;
    };
    for (const Case& c : {Case{30.0f, true}, Case{50.0f, false}})
    {
        // A ramp rising along +x from about x = 2.
        const float angle = c.degrees / 180.0f * kPi;
        const float half = 4.0f;
        // The upper face's low edge lies at height 0, at x = 2 - 0.5 sin(angle), so the capsule
        // meets a slope and not a step; 30 degrees puts it at x = 1.75.
        Shape* ramp = StaticBox({2 + half * std::cos(angle), half * std::sin(angle) - 0.5f * std::cos(angle), 0},
                                {half, 0.5f, 5}, angle);
        CapsuleController* walker = Controller(0, 1.1);
        Walk(*walker, 120);
        if (c.climbed)
            EXPECT_GT(Y(*walker), 2.0) << c.degrees;
        else
            EXPECT_LT(Y(*walker), 1.5) << c.degrees;
        manager->ReleaseController(*walker);
        scene->ReleaseActor(ramp->GetActor());
    }
}

TEST_F(ControllerFixture, ControllersMeetingAreToldApartFromShapes)
{
    CapsuleController* a = Controller(0, 1.1);
    CapsuleController* b = Controller(2, 1.1);
    a->Move({0, -0.1f, 0}, ~0u, 0.0f);
    // Settling reported the floor; that is dropped so the sideways move is judged alone.
    hits.shapes.clear();
    a->Move({3, 0, 0}, ~0u, 0.0f);
    EXPECT_LT(X(*a), 1.0);
    ASSERT_EQ(1u, hits.controllers.size());
    EXPECT_EQ(b, hits.controllers[0]);
    EXPECT_TRUE(hits.shapes.empty());
    EXPECT_EQ(2, manager->GetControllerCount());
    manager->ReleaseController(*a);
    EXPECT_EQ(1, manager->GetControllerCount());
}

TEST_F(ControllerFixture, RefusesBadDescriptionsAndIgnoresTheGroupsItIsNotGiven)
{
    CapsuleControllerDesc bad;
    bad.radius = 0.0f;
    EXPECT_EQ(nullptr, manager->CreateController(*scene, bad));
    // The previous bad value is replaced first, so the next refusal has a single cause.
    bad.radius = 1.0f;
    bad.slopeLimit = 2.0f;
    EXPECT_EQ(nullptr, manager->CreateController(*scene, bad));
    bad.slopeLimit = 0.5f;
    bad.position[1] = std::nan("");
    EXPECT_EQ(nullptr, manager->CreateController(*scene, bad));

    CapsuleController* ghost = Controller(0, 1.1);
    EXPECT_EQ(0u, ghost->Move({0, -5, 0}, ~1u, 0.0f)); // the floor is in group 0
    // The whole 5 is travelled from 1.1, which leaves the capsule clear below the floor for the
    // next move.
    EXPECT_NEAR(-3.9, Y(*ghost), 1e-3);
    // Shorter than the minimum distance: no move.
    EXPECT_EQ(0u, ghost->Move({0.001f, 0, 0}, ~0u, 0.01f));
    EXPECT_NEAR(0.0, X(*ghost), 1e-9);
}
