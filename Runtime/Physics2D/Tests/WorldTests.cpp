// The fixed step's write-back and the per-frame interpolation.
#include <cmath>
#include <limits>

#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/Pose2D.h"
#include "Runtime/Physics2D/Tests/Physics2DTestSupport.h"

namespace
{

// Gravity is off, so bodies move by their set velocity alone and the expected positions can be
// worked out by hand: at speed 1, a step of 0.02 seconds adds 0.02.
class Physics2DWorldTest : public Physics2DTest
{
protected:
    void SetUp() override
    {
        // The base class has to run first, because the settings changed below are used right after
        // it.
        Physics2DTest::SetUp();
        settings->m_Gravity = Vector2f(0, 0);
        settings->ApplyGravity();
    }
    // A frame `elapsed` seconds after the latest fixed step.
    void FrameAfterStep(float elapsed)
    {
        // Moves only the frame clock and runs no step, so whatever changes on screen comes from
        // DynamicUpdate. The elapsed time may be negative or longer than a step.
        time->SetTime(time->GetFixedTime() + double(elapsed));
        GetPhysics2DManager()->DynamicUpdate();
    }
    // As the tests use it, 0 shows the latest pose, 1 blends the last two poses and 2 runs ahead
    // of the latest.
    Rigidbody2D* MovingBody(const char* name, int interpolate)
    {
        Rigidbody2D* rigidbody = Add<Rigidbody2D>(*MakeObject(name));
        rigidbody->m_Interpolate = uint8_t(interpolate);
        rigidbody->SetVelocity(Vector2f(1.0f, 0.0f));
        return rigidbody;
    }
    // Reads the transform and not the body; with interpolation the two differ on purpose.
    static Vector3f WorldPosition(Rigidbody2D& rigidbody)
    {
        return rigidbody.GetGameObjectPtr()->GetTransform()->GetPosition();
    }
};
} // namespace

TEST_F(Physics2DWorldTest, ChildBodyIsWrittenAfterItsParent)
{
    // This test wants both bodies falling as well, so it turns gravity back on.
    settings->m_Gravity = Vector2f(0, -10);
    settings->ApplyGravity();
    Ruvov::GameObject* parent = MakeObject("Parent", Vector3f(0, 0, 0));
    Rigidbody2D* parentBody = Add<Rigidbody2D>(*parent);
    Ruvov::GameObject* child = MakeObject("Child", Vector3f(3, 0, 0), parent);
    Rigidbody2D* childBody = Add<Rigidbody2D>(*child);
    // The two bodies move apart. If the child were written first, the parent's write would then
    // drag it along by the parent's last move, 2 * 0.02 = 0.04 in x, far more than the tolerance.
    childBody->SetVelocity(Vector2f(5, 0));
    parentBody->SetVelocity(Vector2f(-2, 1));
    Step(3);
    const b2Vec2 expected = childBody->GetBody()->GetPosition();
    const Vector3f written = child->GetTransform()->GetPosition();
    EXPECT_NEAR(expected.x, written.x, 1e-4f);
    EXPECT_NEAR(expected.y, written.y, 1e-4f);
    EXPECT_NEAR(parentBody->GetBody()->GetPosition().x, parent->GetTransform()->GetPosition().x, 1e-4f);
}

TEST_F(Physics2DWorldTest, WriteBackReplacesOnlyTheTwistAboutZ)
{
    Ruvov::GameObject* object = MakeObject("Tilted", Vector3f(0, 0, 7));
    const Quaternionf tilt = AxisAngleToQuaternion(Vector3f(1, 0, 0), 30.0f * 0.017453292f);
    // The tilt about x is something the 2D body cannot hold, so it has to survive in the
    // transform.
    object->GetTransform()->SetRotation(tilt);
    Rigidbody2D* rigidbody = Add<Rigidbody2D>(*object);
    rigidbody->SetAngularVelocity(45.0f);
    Step(4);
    // The body's angle is applied about the world's z axis on top of the tilt, so it stands on the
    // left of the product.
    const Quaternionf expected = RotationZ(rigidbody->GetBody()->GetAngle()) * tilt;
    const Quaternionf written = object->GetTransform()->GetRotation();
    // A quaternion and its negative are the same rotation, so only the size of the dot product
    // counts.
    EXPECT_NEAR(1.0f, std::fabs(Dot(expected, written)), 1e-5f);
    EXPECT_EQ(7.0f, object->GetTransform()->GetPosition().z);
}

TEST_F(Physics2DWorldTest, DeepHierarchiesShareTheLastDepthList)
{
    Ruvov::GameObject* top = MakeObject("Level0");
    Ruvov::GameObject* at63 = nullptr;
    Ruvov::GameObject* cursor = top;
    // Level0 has depth 0, so the loop ends with the cursor at depth 70.
    for (int depth = 1; depth <= 70; ++depth)
    {
        cursor = MakeObject("Level", Vector3f(0, 0, 0), cursor);
        if (depth == 63)
            at63 = cursor;
    }
    Rigidbody2D* first = Add<Rigidbody2D>(*at63);
    Rigidbody2D* deepest = Add<Rigidbody2D>(*cursor);
    OwnerList<Rigidbody2D>& last = GetPhysics2DManager()->GetDepthList(63);
    std::vector<Rigidbody2D*> order;
    last.ForEach([&](Rigidbody2D& rigidbody) { order.push_back(&rigidbody); });
    // Depths 63 and 70 share the list at index 63, and the shallower body, added first, comes
    // first. As parents must be written before children, the order within this list matters.
    EXPECT_EQ((std::vector<Rigidbody2D*>{first, deepest}), order);
}

TEST_F(Physics2DWorldTest, SleepingBodiesAreNotWritten)
{
    Rigidbody2D* rigidbody = Add<Rigidbody2D>(*MakeObject("Sleeper", Vector3f(1, 1, 0)));
    rigidbody->GetBody()->SetAwake(false);
    // Body and transform now disagree, 5 against 1, so a write would be seen.
    rigidbody->GetBody()->SetTransform(b2Vec2(5, 5), 0); // does not wake it
    Step();
    EXPECT_EQ(1.0f, WorldPosition(*rigidbody).x);
}

TEST_F(Physics2DWorldTest, NonFinitePosesResetToTheOriginAndHugeOnesStayFinite)
{
    // Starting at (2, 2) tells a reset to the origin from a transform that was simply left alone.
    Rigidbody2D* lost = Add<Rigidbody2D>(*MakeObject("Lost", Vector3f(2, 2, 0)));
    lost->GetBody()->SetTransform(b2Vec2(kNaN, 0), 0);
    Rigidbody2D* far = Add<Rigidbody2D>(*MakeObject("Far"));
    // 1e30 is a finite float, but its square is beyond the float maximum of about 3.4e38, so a
    // length worked out from it would overflow.
    far->GetBody()->SetTransform(b2Vec2(1e30f, -1e30f), 1e30f);
    Step();
    EXPECT_EQ(Vector3f(0, 0, 0), WorldPosition(*lost));
    EXPECT_EQ(0.0f, lost->GetVelocity().x);
    const Vector3f farPosition = WorldPosition(*far);
    const Quaternionf farRotation = far->GetGameObjectPtr()->GetTransform()->GetRotation();
    // Only finiteness is required here, not particular values.
    for (float v : {farPosition.x, farPosition.y, farPosition.z, farRotation.x, farRotation.y, farRotation.z, farRotation.w})
        EXPECT_TRUE(std::isfinite(v));
}

TEST_F(Physics2DWorldTest, ScriptMovesTeleportAndWriteBacksDoNotFeedBack)
{
    Rigidbody2D* rigidbody = MovingBody("Mover", 0);
    Transform* transform = rigidbody->GetGameObjectPtr()->GetTransform();
    // Setting the transform moves the body at once, before any step runs, and the exact
    // comparisons below rely on that.
    transform->SetPosition(Vector3f(4, 3, 0));
    EXPECT_EQ(4.0f, rigidbody->GetBody()->GetPosition().x);
    EXPECT_EQ(3.0f, rigidbody->GetBody()->GetPosition().y);
    Step();
    // The body moved by its velocity only: the written pose was not fed back.
    EXPECT_NEAR(4.02f, rigidbody->GetBody()->GetPosition().x, 1e-5f);
    EXPECT_NEAR(4.02f, transform->GetPosition().x, 1e-5f);
}

TEST_F(Physics2DWorldTest, InterpolationBlendsTheLastTwoStepsWithoutOvershoot)
{
    Rigidbody2D* rigidbody = MovingBody("Smooth", 1);
    // With no earlier pose to blend from, the transform stays where it is.
    FrameAfterStep(0.01f);
    EXPECT_EQ(0.0f, WorldPosition(*rigidbody).x); // no step yet, no previous pose
    Step(2); // previous pose 0.02, current 0.04
    struct Case
    {
        float elapsed, x;
    };
    // Halfway through a step of 0.02 the blend is halfway between the poses: 0.03. An elapsed time
    // of 0.05 is more than two steps and stops at the current pose, and -0.01 stops at the
    // previous one.
    for (const Case& c : {Case{0.0f, 0.02f}, Case{0.01f, 0.03f}, Case{0.05f, 0.04f}, Case{-0.01f, 0.02f}})
    {
        FrameAfterStep(c.elapsed);
        EXPECT_NEAR(c.x, WorldPosition(*rigidbody).x, 1e-5f) << "elapsed " << c.elapsed;
        EXPECT_NEAR(0.04f, rigidbody->GetBody()->GetPosition().x, 1e-6f); // the body stays put
    }
}

TEST_F(Physics2DWorldTest, ExtrapolationRunsAheadByVelocity)
{
    Rigidbody2D* rigidbody = MovingBody("Ahead", 2);
    Step(2);
    // The latest position is 0.04, and 0.01 seconds at speed 1 brings it to 0.05.
    FrameAfterStep(0.01f);
    EXPECT_NEAR(0.05f, WorldPosition(*rigidbody).x, 1e-5f);
    const Quaternionf still = rigidbody->GetGameObjectPtr()->GetTransform()->GetRotation();
    EXPECT_EQ(Quaternionf::identity(), still); // no spin keeps the latest rotation

    // The spin is set after the last step, so the body has not turned yet and the whole 90 * 0.01
    // = 0.9 degrees comes from running ahead.
    rigidbody->SetAngularVelocity(90.0f);
    FrameAfterStep(0.01f);
    const float turned = Angle2D(rigidbody->GetGameObjectPtr()->GetTransform()->GetRotation());
    EXPECT_NEAR(0.9f * 0.017453292f, turned, 1e-5f);
}

TEST_F(Physics2DWorldTest, EmptyWorldIsRecreatedWithTheSettingsGravity)
{
    // ApplyGravity is not called, so -3 can reach a world only when that world is created anew.
    settings->m_Gravity = Vector2f(0, -3);
    b2World* before = GetPhysics2DWorld();
    // A collider without a rigidbody is enough to keep the world, its fixture included.
    BoxCollider2D* survivor = Add<BoxCollider2D>(*MakeObject("Static"));
    ResetPhysics2DWorldIfEmpty();
    EXPECT_EQ(before, GetPhysics2DWorld());
    EXPECT_EQ(1u, survivor->GetFixtures().size());

    DestroyObjectHighLevel(survivor->GetGameObjectPtr());
    ResetPhysics2DWorldIfEmpty();
    ASSERT_NE(nullptr, GetPhysics2DWorld());
    // The gravity, and not the pointer, shows that the world is new, since a new world may be
    // given the old address.
    EXPECT_FLOAT_EQ(-3.0f, GetPhysics2DWorld()->GetGravity().y);
    // A new world already holds one body although the test has no objects left, so an empty world
    // is not one with a body count of zero.
    EXPECT_EQ(1, GetPhysics2DWorld()->GetBodyCount());
}
