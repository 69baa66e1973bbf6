// The character controller on a floor: SimpleMove's gravity and latched
// speed, landing and teleporting resets, the scaled capsule, the slope
// limit handed to the kit, triggers refused, velocity and root motion.
#include <cmath>

#include "Platform/PhysicsKit/CapsuleController.h"
#include "Platform/PhysicsKit/ControllerManager.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CharacterController.h"
#include "Runtime/Physics/Tests/PhysicsTestSupport.h"

// Fixture with a fixed time step and a wide floor whose top face lies at y = 0: the box is 1 high
// and centred at -0.5. Tests place a Walker, let it Land, then compare positions before and after
// a move.
class CharacterControllerTest : public PhysicsTest
{
protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        time->SetCaptureFramerate(50);
        time->Update();
        time->Update();
        // The tests below use 0.02 and its inverse 50 as plain factors, so a different step would
        // make their expected numbers meaningless.
        ASSERT_NEAR(0.02f, time->GetDeltaTime(), 1e-6f);
        Ruvov::GameObject* ground = MakeObject("Ground", {0, -0.5f, 0});
        floor = Add<BoxCollider>(*ground);
        floor->SetSize(Vector3f(40, 1, 40));
    }
    // The error text is dropped, and a failed add shows up only as a null pointer in the test that
    // uses it.
    template<class T> T* Add(Ruvov::GameObject& gameObject)
    {
        std::string error;
        return static_cast<T*>(AddComponent(gameObject, T::kClassID, nullptr, &error));
    }
    // A controller of height 2 and radius 0.5 standing on the floor.
    CharacterController* Walker(Vector3f position = {0, 1.1f, 0})
    {
        // At the default y of 1.1 the transform sits 0.1 above half the height of 2, so the walker
        // starts slightly off the floor and tests that need contact call Land first.
        Ruvov::GameObject* object = MakeObject("Walker", position);
        CharacterController* controller = Add<CharacterController>(*object);
        controller->SetRadius(0.5f);
        controller->SetHeight(2.0f);
        return controller;
    }
    static Vector3f Position(CharacterController& c) { return c.GetGameObjectPtr()->GetTransform()->GetPosition(); }
    // Sinks the walker with zero speed until it touches the floor, for at most 20 moves. The
    // assertion ends only this helper; a calling test carries on after a failure.
    void Land(CharacterController& c)
    {
        for (int i = 0; i < 20 && !c.IsGrounded(); ++i)
            c.SimpleMove(Vector3f(0, 0, 0));
        ASSERT_TRUE(c.IsGrounded());
    }

    BoxCollider* floor = nullptr;
};

TEST_F(CharacterControllerTest, SimpleMoveWalksAtTheSpeedAndFallsByGravityOnly)
{
    CharacterController* c = Walker();
    ASSERT_NE(nullptr, c->GetKitController());
    Land(*c);
    const Vector3f before = Position(*c);
    EXPECT_TRUE(c->SimpleMove(Vector3f(3, 5, 0)));
    const Vector3f after = Position(*c);
    // Speed 3 over one step of 0.02 covers 0.06.
    EXPECT_NEAR(3 * 0.02f, after.x - before.x, 1e-4f);
    EXPECT_NEAR(before.y, after.y, 0.01f); // the speed's y is ignored
    EXPECT_NEAR(3.0f, c->GetVelocity().x, 0.01f);
    EXPECT_EQ(0.0f, c->GetVerticalSpeed()); // landing again cleared it
}

TEST_F(CharacterControllerTest, AirborneItKeepsTheLastGroundedSpeed)
{
    floor->SetSize(Vector3f(2, 1, 40)); // the floor ends at x = 1
    CharacterController* c = Walker();
    Land(*c);
    c->SimpleMove(Vector3f(2, 0, 0));
    // Each move covers 2 * 0.02 = 0.04, so x = 2 takes about 50 moves and the cap of 60 only stops
    // a walker that got stuck. At x = 2 the capsule's rear is at 1.5, well past the edge at 1.
    for (int i = 0; i < 60 && Position(*c).x < 2.0f; ++i)
        c->SimpleMove(Vector3f(2, 0, 0));
    ASSERT_FALSE(c->IsGrounded()); // clear of the edge
    const float x = Position(*c).x;
    c->SimpleMove(Vector3f(-10, 0, 7)); // ignored while falling
    // The latched speed of 2 still adds 0.04; had the new speed counted, x would have dropped by
    // 0.2.
    EXPECT_NEAR(x + 2 * 0.02f, Position(*c).x, 1e-4f);
    EXPECT_NEAR(0.0f, Position(*c).z, 1e-5f);
    EXPECT_LT(c->GetVerticalSpeed(), 0.0f);
    // A script moving the transform resets the fall.
    c->GetGameObjectPtr()->GetTransform()->SetPosition(Vector3f(0, 5, 0));
    EXPECT_EQ(0.0f, c->GetVerticalSpeed());
    double p[3];
    c->GetKitController()->GetPosition(p);
    // The teleport must reach the kit's own position as well, not just the transform.
    EXPECT_NEAR(5.0, p[1], 1e-5);
}

TEST_F(CharacterControllerTest, TheScaledCapsuleAndTheSlopeLimitReachTheKit)
{
    Ruvov::GameObject* object = MakeObject("Scaled", {0, 3, 0});
    object->GetTransform()->SetLocalScale(Vector3f(2, 1, 3));
    CharacterController* c = Add<CharacterController>(*object);
    c->SetRadius(0.5f);
    c->SetHeight(2.0f);
    float radius, height;
    c->GetScaledRadiusAndHeight(radius, height);
    // The radius takes the larger of the x and z scales: 0.5 * 3 = 1.5.
    EXPECT_FLOAT_EQ(1.5f, radius);
    // This height is the part between the two caps. The scaled height of 2 * 1 less two radii of
    // 1.5 would be -1, so the small positive minimum is expected instead.
    EXPECT_FLOAT_EQ(0.00001f, height);
    EXPECT_FLOAT_EQ(1.5f, c->GetKitController()->GetRadius());
    EXPECT_FLOAT_EQ(2.0f, c->GetHeight()); // as stored, not scaled
    const AABB bounds = c->GetBounds();
    EXPECT_NEAR(1.5f, bounds.m_Extent.x, 1e-5f);
    // With almost no middle part left, the capsule is as good as a sphere and its half height
    // equals the radius.
    EXPECT_NEAR(1.5f, bounds.m_Extent.y, 1e-4f);

    struct Case
    {
        float degrees, kit;
    };
    // The kit takes the cosine of the angle, not below 0: 45 degrees gives 0.7071, and 120
    // degrees, whose cosine is -0.5, gives 0.
    for (const Case& slope : {Case{45, 0.70710677f}, Case{90, 0}, Case{120, 0}, Case{0, 1}})
    {
        CharacterController* w = Walker({5, 1.1f, 0});
        w->m_SlopeLimit = slope.degrees;
        // The limit was written straight to the field, so the controller is created again to pass
        // it on.
        w->Create(nullptr);
        EXPECT_NEAR(slope.kit, w->GetKitController()->GetSlopeLimit(), 1e-5f) << slope.degrees;
        DestroyObjectHighLevel(w->GetGameObjectPtr());
    }
    // Only the scaled controller from the start remains; the four walkers, each created twice,
    // must have left nothing behind in the manager.
    EXPECT_EQ(1, GetControllerManager()->GetControllerCount());
}

TEST_F(CharacterControllerTest, ATriggerIsRefusedAndTheControllerStaysSolid)
{
    CharacterController* c = Walker();
    // Opened after the walker exists, so the count of one covers just the refusal.
    LogCapture log;
    c->SetIsTrigger(true);
    EXPECT_FALSE(c->GetIsTrigger());
    ASSERT_EQ(1u, log.Prints().size());
    EXPECT_NE(std::string::npos, log.Prints()[0].text.find("A Character Controller cannot be a trigger."));
}

TEST_F(CharacterControllerTest, ABlockedMoveReportsTheDistanceTravelled)
{
    CharacterController* c = Walker();
    Land(*c);
    Ruvov::GameObject* wall = MakeObject("Wall", {2, 1, 0});
    Add<BoxCollider>(*wall)->SetSize(Vector3f(1, 2, 10));
    const float x = Position(*c).x;
    const int flags = c->Move(Vector3f(3, -0.01f, 0));
    EXPECT_TRUE(flags & 1); // sides
    const float travelled = Position(*c).x - x;
    // The wall is 1 wide and centred at x = 2, so its near face is at 1.5. A capsule of radius 0.5
    // starting at x = 0 has at most 1 to go, although 3 was asked for.
    EXPECT_LT(travelled, 1.0f);
    // Velocity comes from the distance really covered: travelled / 0.02, which is travelled * 50.
    EXPECT_NEAR(travelled * 50.0f, c->GetVelocity().x, 0.01f);
    // Disabled, it moves nothing and keeps its velocity.
    c->SetEnabled(false);
    EXPECT_EQ(nullptr, c->GetKitController());
    EXPECT_EQ(0, c->Move(Vector3f(1, 0, 0)));
    EXPECT_NEAR(travelled * 50.0f, c->GetVelocity().x, 0.01f);
}

TEST_F(CharacterControllerTest, RootMotionMovesTurnsAndIsConsumed)
{
    CharacterController* c = Walker();
    Land(*c);
    const Vector3f before = Position(*c);
    const Quaternionf turn = AxisAngleToQuaternion(Vector3f(0, 1, 0), 1.0f);
    AnimatorMoveData move{Vector3f(0.1f, 0.5f, 0), turn, 1.0f, false};
    // The message carries a pointer to the local struct, which is how the handler's consumed flag
    // gets back to the test.
    MessageData data = MessageData::Pointer(kRootMotionParameter, &move);
    c->GetGameObjectPtr()->SendMessageAny(kOnAnimatorMoveBuiltin, data);
    EXPECT_TRUE(move.consumed);
    EXPECT_NEAR(before.x + 0.1f, Position(*c).x, 1e-4f);
    EXPECT_NEAR(before.y, Position(*c).y, 0.01f); // full gravity weight: the animation's y is dropped
    // A turn of 1 radian about y has a quaternion y of sin(0.5), about 0.479.
    EXPECT_NEAR(turn.y, c->GetGameObjectPtr()->GetTransform()->GetRotation().y, 1e-5f);
    // Disabled: left unconsumed.
    c->SetEnabled(false);
    AnimatorMoveData later{Vector3f(1, 0, 0), turn, 1.0f, false};
    MessageData laterData = MessageData::Pointer(kRootMotionParameter, &later);
    c->GetGameObjectPtr()->SendMessageAny(kOnAnimatorMoveBuiltin, laterData);
    EXPECT_FALSE(later.consumed);
}
