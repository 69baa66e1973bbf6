// The 3D joints: what each kind hands the kit (limits, distances, frames,
// drives, swapped bodies), how jointed bodies move under gravity and
// forces, breaking in the step that exceeds the limit, and joints that
// cannot be made.
#include <cfloat>
#include <cmath>
#include <string>

#include "Platform/PhysicsKit/Joint.h"
#include "Platform/PhysicsKit/Scene.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Physics/CharacterJoint.h"
#include "Runtime/Physics/ConfigurableJoint.h"
#include "Runtime/Physics/FixedJoint.h"
#include "Runtime/Physics/HingeJoint.h"
#include "Runtime/Physics/PhysicsKitConversions.h"
#include "Runtime/Physics/SphereCollider.h"
#include "Runtime/Physics/SpringJoint.h"
#include "Runtime/Physics/Tests/MessageRecorder.h"
#include "Runtime/Physics/Tests/PhysicsTestSupport.h"

namespace
{
// The clamping test searches the log for this text, so it has to match the logged message word for
// word.
constexpr char kHingeLimitError[] =
    "Joint limits for hinge joint out of bounds. Limits need to be between -360 and 360 degrees.";

// Works in float throughout, as the results are compared with EXPECT_FLOAT_EQ, which allows only a
// few units in the last place. For example, 90 degrees gives 0.25 * 2 * 3.1415927 = 1.5707964.
float JointTestRad(float degrees) { return degrees / 360.0f * 2.0f * 3.1415927f; }

// Reads back what the kit joint holds, not what the component's fields say. Desc has to fit the
// joint: revolute for hinges, distance for springs, D6 for character and configurable joints. A
// missing kit joint is reported and a default description returned, since the ASSERT macros cannot
// be used in a function that returns a value.
template<class Desc> Desc SavedJointDesc(const Joint& joint)
{
    Desc desc;
    EXPECT_NE(nullptr, joint.GetKitJoint());
    if (joint.GetKitJoint() != nullptr)
    {
        EXPECT_TRUE(joint.GetKitJoint()->SaveToDesc(desc));
    }
    return desc;
}

void ExpectKitVector(const Vector3f& expected, const PhysicsKit::Vec3& actual, float tolerance = 1e-5f)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}
} // namespace

// Tests build a joint with Jointed, change its fields directly, then call Wake to pass them to the
// kit. Changed anchors, axes or swapped bodies also need ReleaseJoint first, because a living kit
// joint keeps its frames. Results are read back with SavedJointDesc or seen by stepping the scene.
class JointTest : public PhysicsTest
{
protected:
    // The recorder's log and action are statics shared by the whole program, so entries left by
    // another test would upset the message counts here.
    void SetUp() override
    {
        PhysicsTest::SetUp();
        MessageRecorder::Log().clear();
        MessageRecorder::OnMessage() = nullptr;
    }
    void TearDown() override
    {
        // The action goes before the base class tears down the scene. It may hold references to
        // the test body's locals, which no longer exist by now, so no late message may reach it.
        MessageRecorder::OnMessage() = nullptr;
        MessageRecorder::Log().clear();
        PhysicsTest::TearDown();
    }
    template<class T> T* Add(Ruvov::GameObject& gameObject)
    {
        std::string error;
        return static_cast<T*>(AddComponent(gameObject, T::kClassID, nullptr, &error));
    }
    // A ball of mass 1 with a joint of kind T; gravity as asked.
    template<class T> T* Jointed(const char* name, Vector3f position, bool gravity = true)
    {
        Ruvov::GameObject* object = MakeObject(name, position);
        Rigidbody* body = AddBody(*object);
        body->SetUseGravity(gravity);
        Add<SphereCollider>(*object)->SetRadius(0.25f);
        // The joint comes last, when the body it acts on exists. Adding it already creates a kit
        // joint from the default fields, so later field changes reach the kit only through Wake.
        return Add<T>(*object);
    }
    static Rigidbody* BodyOf(Joint& joint) { return joint.GetGameObjectPtr()->QueryComponent<Rigidbody>(); }
    static Vector3f PositionOf(Joint& joint) { return joint.GetGameObjectPtr()->GetTransform()->GetPosition(); }
    // Re-creates the kit joint from the fields, as a wake-up does.
    static void Wake(Joint& joint) { joint.AwakeFromLoad(kDefaultAwakeFromLoad); }
    // Counts the joints of the whole scene, so a test that expects an exact number must have
    // destroyed those of its earlier cases.
    int KitJointCount() const { return GetMainPhysicsScene()->GetJointCount(); }
};

// The limits are given the wrong way round: min 30 with bounce 0.25, max -20 with bounce 0.5. The
// kit must get low -20 with 0.5 and high 30 with 0.25, so each bounce travels with its angle.
TEST_F(JointTest, HingeLimitsAreSwappedWithTheirOwnBouncesAndStopTheSwing)
{
    // A pendulum of length 1 hinged about z at the world origin, level at the start.
    HingeJoint* hinge = Jointed<HingeJoint>("Pendulum", {1, 0, 0});
    hinge->m_Anchor = Vector3f(-1, 0, 0);
    hinge->m_Axis = Vector3f(0, 0, 1);
    hinge->m_Limits.min = 30.0f;
    hinge->m_Limits.minBounce = 0.25f;
    hinge->m_Limits.max = -20.0f;
    hinge->m_Limits.maxBounce = 0.5f;
    hinge->m_UseLimits = true;
    // The kit joint made by Jointed still has the default anchor and axis, and Wake alone would
    // keep them.
    hinge->ReleaseJoint(); // new frames
    Wake(*hinge);
    const auto desc = SavedJointDesc<PhysicsKit::RevoluteJointDesc>(*hinge);
    EXPECT_FLOAT_EQ(JointTestRad(-20), desc.limit.low.value);
    EXPECT_FLOAT_EQ(0.5f, desc.limit.low.restitution);
    EXPECT_FLOAT_EQ(JointTestRad(30), desc.limit.high.value);
    EXPECT_FLOAT_EQ(0.25f, desc.limit.high.restitution);
    EXPECT_EQ(PhysicsKit::kRevoluteLimitEnabled, desc.flags);

    float lowest = 0.0f;
    for (int i = 0; i < 100; ++i)
    {
        Step();
        const Vector3f p = PositionOf(*hinge);
        // The anchor at -1 from a body at x = 1 lies on the world origin, so the distance from the
        // origin is the pendulum's length.
        EXPECT_NEAR(1.0f, Magnitude(p), 0.02f); // stays on its circle
        lowest = std::min(lowest, p.y);
    }
    // Gravity turns it negatively about z until the low limit, -20 degrees, stops
    // it (the limit gives a little on impact).
    EXPECT_LT(lowest, -std::sin(JointTestRad(18)));
    EXPECT_GT(lowest, -std::sin(JointTestRad(25)));
}

// The hinge angle is the body's turn about the axis (right-handed) relative
// to what it hangs on; motor, spring and limits all act on it.
TEST_F(JointTest, HingeMotorSpringAndLimitsTurnTheBodyAboutTheAxis)
{
    struct Case
    {
        bool motor, spring, limits;
        float expectedDegrees;
    };
    // The motor alone turns 90 degrees a second for half a second, which is 45. The spring alone
    // settles at its target of 40. With limits on, both end at the upper limit of 30.
    for (const Case c : {Case{true, false, false, 45}, Case{true, false, true, 30}, Case{false, true, false, 40},
                         Case{false, true, true, 30}})
    {
        SCOPED_TRACE(testing::Message() << c.motor << c.spring << c.limits);
        HingeJoint* hinge = Jointed<HingeJoint>("Wheel", {0, 0, 0}, false);
        hinge->m_Axis = Vector3f(0, 0, 1);
        hinge->m_Motor = {90.0f, 1000.0f, 0}; // 90 degrees a second
        hinge->m_Spring = {50.0f, 10.0f, 40.0f};
        hinge->m_Limits.min = -20.0f;
        hinge->m_Limits.max = 30.0f;
        hinge->m_UseMotor = c.motor;
        hinge->m_UseSpring = c.spring;
        hinge->m_UseLimits = c.limits;
        hinge->ReleaseJoint();
        Wake(*hinge);
        Step(25); // half a second
        // Only the free motor is still turning at this point; one held at the limit has no speed
        // to compare.
        if (c.motor && !c.limits)
        {
            EXPECT_NEAR(JointTestRad(90), BodyOf(*hinge)->GetAngularVelocity().z, 0.02f);
        }
        // The spring needs 4 more seconds to settle. The motor cases must not take these steps, as
        // the free one would turn far past 45 degrees.
        if (c.spring)
            Step(200);
        const Quaternionf turn = hinge->GetGameObjectPtr()->GetTransform()->GetRotation();
        // A turn by angle a about z has z = sin(a/2) and w = cos(a/2), so twice the arctangent
        // gives a. At 45 degrees z is 0.383 and w is 0.924. The factor turns radians into degrees.
        const float degrees = 2.0f * std::atan2(turn.z, turn.w) * 57.29578f;
        EXPECT_NEAR(c.expectedDegrees, degrees, 2.0f);
        DestroyObjectHighLevel(hinge->GetGameObjectPtr());
    }
}

TEST_F(JointTest, HingeLimitsOutsideAFullTurnAreClampedWithAnError)
{
    struct Case
    {
        float min, max;
        float low, high; // degrees the kit gets
        size_t errors;
    };
    // A min of 400 is clamped to 360 and then trades places with max, giving 10 to 360. Each bound
    // outside the range logs its own error, so -500 and 400 give two. Exactly -360 and 360 are
    // still allowed.
    for (const Case c : {Case{400, 10, 10, 360, 1}, Case{-500, 10, -360, 10, 1}, Case{-500, 400, -360, 360, 2},
                         Case{-360, 360, -360, 360, 0}})
    {
        SCOPED_TRACE(c.min);
        HingeJoint* hinge = Jointed<HingeJoint>("Hinge", {0, 0, 0}, false);
        hinge->m_Limits.min = c.min;
        hinge->m_Limits.max = c.max;
        // Declared after the hinge is built, so only what Wake logs is counted.
        LogCapture log;
        Wake(*hinge);
        ASSERT_EQ(c.errors, log.Prints().size());
        for (const auto& print : log.Prints())
            EXPECT_NE(std::string::npos, print.text.find(kHingeLimitError));
        const auto desc = SavedJointDesc<PhysicsKit::RevoluteJointDesc>(*hinge);
        EXPECT_FLOAT_EQ(JointTestRad(c.low), desc.limit.low.value);
        EXPECT_FLOAT_EQ(JointTestRad(c.high), desc.limit.high.value);
        EXPECT_EQ(c.min, hinge->m_Limits.min); // the field keeps its value
        DestroyObjectHighLevel(hinge->GetGameObjectPtr());
    }
}

// The kit axis is the field's axis at unit length, and a zero axis acts as x. With an anchor off
// the axis the expected normal equals axis x anchor: (1,0,0) x (0,2,0) points along (0,0,1). With
// a zero anchor it equals z x axis, which for (0,1,0) is (-1,0,0).
TEST_F(JointTest, JointFramesFromAnchorAndAxis)
{
    struct Case
    {
        Vector3f anchor, axis;
        Vector3f kitAxis, kitNormal;
    };
    for (const Case c : {Case{{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 1, 0}}, Case{{0, 2, 0}, {1, 0, 0}, {1, 0, 0}, {0, 0, 1}},
                         Case{{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, Case{{0, 0, 0}, {0, 3, 0}, {0, 1, 0}, {-1, 0, 0}}})
    {
        HingeJoint* hinge = Jointed<HingeJoint>("Hinge", {5, 1, 0}, false);
        hinge->m_Anchor = c.anchor;
        hinge->m_Axis = c.axis;
        hinge->AwakeFromLoad(kDefaultAwakeFromLoad);
        // A joint whose frames were set keeps them on reload; a new one gets them.
        hinge->ReleaseJoint();
        Wake(*hinge);
        const auto desc = SavedJointDesc<PhysicsKit::RevoluteJointDesc>(*hinge);
        ExpectKitVector(c.kitAxis, desc.localAxis[0]);
        ExpectKitVector(c.kitNormal, desc.localNormal[0]);
        ExpectKitVector(c.anchor, desc.localAnchor[0]);
        // No connected body: the second frame and the auto-configured connected anchor are in world space.
        ExpectKitVector(Vector3f(5, 1, 0) + c.anchor, desc.localAnchor[1]);
        EXPECT_EQ(Vector3f(5, 1, 0) + c.anchor, hinge->m_ConnectedAnchor);
        EXPECT_EQ(nullptr, desc.actors[1]);
        // With the break limits left at their defaults, the kit gets the largest float for both.
        EXPECT_EQ(FLT_MAX, desc.maxForce);
        EXPECT_EQ(FLT_MAX, desc.maxTorque);
        DestroyObjectHighLevel(hinge->GetGameObjectPtr());
    }
}

// The hinge's anchor is at 1 + 0.5 = 1.5 in the world. Seen from the other body at 3 that is -1.5,
// which must show up both in the component's field and in the kit's second frame.
TEST_F(JointTest, ConnectedAnchorIsThePointInTheConnectedBodysSpace)
{
    HingeJoint* hinge = Jointed<HingeJoint>("Hinge", {1, 0, 0}, false);
    Ruvov::GameObject* other = MakeObject("Other", {3, 0, 0});
    Rigidbody* otherBody = AddBody(*other);
    hinge->m_ConnectedBody = otherBody;
    hinge->m_Anchor = Vector3f(0.5f, 0, 0);
    hinge->ReleaseJoint();
    Wake(*hinge);
    EXPECT_EQ(Vector3f(-1.5f, 0, 0), hinge->m_ConnectedAnchor);
    const auto desc = SavedJointDesc<PhysicsKit::RevoluteJointDesc>(*hinge);
    EXPECT_EQ(otherBody->GetActor(), desc.actors[1]);
    ExpectKitVector(Vector3f(-1.5f, 0, 0), desc.localAnchor[1]);
    // The connected body on an inactive object is not given to the kit.
    other->SetActive(false);
    Wake(*hinge);
    EXPECT_EQ(nullptr, SavedJointDesc<PhysicsKit::RevoluteJointDesc>(*hinge).actors[1]);
}

TEST_F(JointTest, SpringJointKeepsTheDistanceInItsSwappedRange)
{
    struct Case
    {
        float start, end;
    };
    // Anchored to the world at the origin; min 3 and max 1 act as 1..3.
    // Inside the range nothing pulls, so a body pushed out of it coasts on.
    for (const Case c : {Case{5, 3}, Case{2, 2}})
    {
        SCOPED_TRACE(c.start);
        SpringJoint* spring = Jointed<SpringJoint>("Spring", {c.start, 0, 0}, false);
        spring->m_Anchor = Vector3f(0, 0, 0);
        spring->m_MinDistance = 3.0f;
        spring->m_MaxDistance = 1.0f;
        spring->m_Spring = 60.0f;
        // Critical damping for mass 1 and spring 60 is 2 * sqrt(60), about 15.5. Below that the
        // body would overshoot into the range and coast on, missing the expected end.
        spring->m_Damper = 20.0f; // past critical, so it settles at the range's edge
        spring->m_ConnectedAnchor = Vector3f(0, 0, 0);
        // Left on, this would replace the connected anchor with the body's own start position, and
        // the distance would begin at 0.
        spring->m_AutoConfigureConnectedAnchor = false;
        spring->ReleaseJoint();
        Wake(*spring);
        const auto desc = SavedJointDesc<PhysicsKit::DistanceJointDesc>(*spring);
        EXPECT_EQ(1.0f, desc.minDistance);
        EXPECT_EQ(3.0f, desc.maxDistance);
        EXPECT_EQ(7u, desc.flags);
        Step(250);
        EXPECT_NEAR(c.end, PositionOf(*spring).x, 0.05f);
        DestroyObjectHighLevel(spring->GetGameObjectPtr());
    }
}

TEST_F(JointTest, FixedJointHoldsABodyAgainstGravity)
{
    FixedJoint* fixed = Jointed<FixedJoint>("Held", {0, 4, 0});
    ASSERT_NE(nullptr, fixed->GetKitJoint());
    // This is one second, in which a free body would drop by about 4.9 at a gravity of 9.81.
    Step(50);
    EXPECT_NEAR(4.0f, PositionOf(*fixed).y, 0.01f);
    // Without it the body falls.
    DestroyObjectHighLevel(fixed);
    // Destroying the component alone, with its object still alive, must take the kit joint with it
    // at once.
    EXPECT_EQ(0, KitJointCount());
    Step(50);
    EXPECT_LT(PositionOf(*Jointed<FixedJoint>("Probe", {0, 0, 0})).y, 1.0f);
}

TEST_F(JointTest, BreaksInTheStepItsForceExceedsTheLimit)
{
    struct Case
    {
        float pull;
        bool breaks;
    };
    for (const Case c : {Case{20, true}, Case{5, false}})
    {
        SCOPED_TRACE(c.pull);
        HingeJoint* hinge = Jointed<HingeJoint>("Pulled", {0, 0, 0}, false);
        hinge->m_BreakForce = 10.0f;
        // The break force was changed after the kit joint was made. It is passed on by a plain
        // wake, without ReleaseJoint, as the frames stay the same.
        Wake(*hinge);
        Add<MessageRecorder>(*hinge->GetGameObjectPtr());
        // The ID and the body are fetched before the step, because a break destroys the hinge and
        // its pointer may not be used afterwards. Looking up the ID tells whether it still exists.
        const int id = hinge->GetInstanceID();
        Rigidbody* body = BodyOf(*hinge);
        body->AddForce(Vector3f(c.pull, 0, 0), kForceModeForce);
        Step();
        const auto& log = MessageRecorder::Log();
        if (c.breaks)
        {
            ASSERT_EQ(1u, log.size());
            EXPECT_EQ("OnJointBreak", log[0].message);
            // Gravity is off, so the joint has only the pull to cancel and the reported force
            // comes close to it.
            EXPECT_NEAR(c.pull, log[0].force, 1.0f);
            EXPECT_EQ(nullptr, Object::IDToPointer(id));
            EXPECT_EQ(0, KitJointCount());
        }
        else
        {
            EXPECT_TRUE(log.empty());
            EXPECT_EQ(hinge, Object::IDToPointer(id));
            for (int i = 0; i < 10; ++i)
            {
                // A force acts for one step only, so it is applied again before each one to keep
                // the load on.
                body->AddForce(Vector3f(c.pull, 0, 0), kForceModeForce);
                Step();
            }
            EXPECT_TRUE(log.empty());
            EXPECT_NEAR(0.0f, body->GetGameObjectPtr()->GetTransform()->GetPosition().x, 0.01f);
        }
        DestroyObjectHighLevel(body->GetGameObjectPtr());
        // The log outlives the case, and the next one expects to start from none.
        MessageRecorder::Log().clear();
    }
}

// Both hinges are pulled with 20 against a limit of 10. First's message arrives and its handler
// switches off Second's object, so Second gets no message, yet its component and kit joint must go
// as well.
TEST_F(JointTest, AJointWhoseObjectWentInactiveBreaksSilentlyAndIsStillDestroyed)
{
    // Both break in one step; the first handler deactivates the second's object.
    HingeJoint* first = Jointed<HingeJoint>("First", {0, 0, 0}, false);
    HingeJoint* second = Jointed<HingeJoint>("Second", {3, 0, 0}, false);
    for (HingeJoint* hinge : {first, second})
    {
        hinge->m_BreakForce = 10.0f;
        Wake(*hinge);
        Add<MessageRecorder>(*hinge->GetGameObjectPtr());
        BodyOf(*hinge)->AddForce(Vector3f(0, 20, 0), kForceModeForce);
    }
    // Taken before the step for the same reason as in the previous test: the joint is gone when it
    // is checked.
    const int secondID = second->GetInstanceID();
    Ruvov::GameObject* secondObject = second->GetGameObjectPtr();
    MessageRecorder::OnMessage() = [&](const RecordedMessage&) { secondObject->SetActive(false); };
    Step();
    ASSERT_EQ(1u, MessageRecorder::Log().size());
    EXPECT_EQ("First", MessageRecorder::Log()[0].receiver);
    EXPECT_EQ(nullptr, Object::IDToPointer(secondID));
    EXPECT_EQ(0, KitJointCount());
}

TEST_F(JointTest, JointsThatCannotBeMadeLeaveNoKitJoint)
{
    // No rigidbody of its own (loaded so; adding one would add the body): skipped.
    Ruvov::GameObject* bare = MakeObject("Bare");
    HingeJoint* loose = NewPhysicsObject<HingeJoint>();
    loose->Reset();
    bare->AttachComponent(*loose);
    loose->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(nullptr, loose->GetKitJoint());
    // A description the kit refuses: no joint, and setters only store.
    ConfigurableJoint* refused = Jointed<ConfigurableJoint>("Refused", {0, 0, 0});
    ASSERT_NE(nullptr, refused->GetKitJoint());
    refused->m_XMotion = 1;
    // A negative limit is what makes the kit turn the description down. The joint was made without
    // trouble just before, so the refusal comes from these changes.
    refused->m_LinearLimit.limit = -1.0f;
    Wake(*refused);
    EXPECT_EQ(nullptr, refused->GetKitJoint());
    refused->SetAxis(Vector3f(0, 1, 0));
    refused->SetEnableCollision(true);
    EXPECT_EQ(Vector3f(0, 1, 0), refused->m_Axis);
    EXPECT_TRUE(refused->m_EnableCollision);
    // Zero also shows that the earlier, valid kit joint was released and not left in the scene
    // when its replacement failed.
    EXPECT_EQ(0, KitJointCount());
    // A connected body naming its own rigidbody is cleared by the consistency check.
    refused->m_ConnectedBody = BodyOf(*refused);
    refused->CheckConsistency();
    EXPECT_TRUE(refused->m_ConnectedBody.IsNull());
}

TEST_F(JointTest, DeactivationReleasesAndActivationCreatesAFreshJoint)
{
    HingeJoint* hinge = Jointed<HingeJoint>("Hinge", {0, 0, 0}, false);
    EXPECT_EQ(1, KitJointCount());
    hinge->GetGameObjectPtr()->SetActive(false);
    EXPECT_EQ(nullptr, hinge->GetKitJoint());
    EXPECT_EQ(0, KitJointCount());
    // The object moves while no kit joint exists. The new joint must take its world anchor from
    // here, (2,0,0), and not from the origin where the first one was made.
    hinge->GetGameObjectPtr()->GetTransform()->SetPosition(Vector3f(2, 0, 0));
    hinge->GetGameObjectPtr()->SetActive(true);
    ASSERT_EQ(1, KitJointCount());
    ExpectKitVector(Vector3f(2, 0, 0), SavedJointDesc<PhysicsKit::RevoluteJointDesc>(*hinge).localAnchor[1]);
}

TEST_F(JointTest, CharacterJointTwistSwapAndClampedLimits)
{
    CharacterJoint* limb = Jointed<CharacterJoint>("Limb", {0, 0, 0}, false);
    // The twist limits are crossed, and the whole record has to move with its angle: the kit's low
    // side gets -30 with bounce 0.2 and spring 3, the high side 30 with damping 2.
    limb->m_LowTwistLimit = {30.0f, 0.1f, 1.0f, 2.0f};
    limb->m_HighTwistLimit = {-30.0f, 0.2f, 3.0f, 4.0f};
    Wake(*limb);
    const auto desc = SavedJointDesc<PhysicsKit::D6JointDesc>(*limb);
    EXPECT_FLOAT_EQ(JointTestRad(-30), desc.twistLimit.low.value);
    EXPECT_FLOAT_EQ(0.2f, desc.twistLimit.low.restitution);
    EXPECT_FLOAT_EQ(3.0f, desc.twistLimit.low.spring);
    EXPECT_FLOAT_EQ(JointTestRad(30), desc.twistLimit.high.value);
    EXPECT_FLOAT_EQ(2.0f, desc.twistLimit.high.damping);
    EXPECT_EQ(PhysicsKit::kMotionLocked, desc.xMotion);
    EXPECT_EQ(PhysicsKit::kMotionLimited, desc.swing1Motion);
    EXPECT_EQ(PhysicsKit::kD6SlerpDrive, desc.flags);

    struct Case
    {
        float value, twist, swing;
    };
    // Twist is clamped to -180..180 and swing to 0..180, so -10 stays for twist but becomes 0 for
    // swing, and 250 becomes 180 for both.
    for (const Case c : {Case{-200, -180, 0}, Case{-10, -10, 0}, Case{250, 180, 180}, Case{45, 45, 45}})
    {
        limb->m_LowTwistLimit.limit = limb->m_HighTwistLimit.limit = c.value;
        limb->m_Swing1Limit.limit = limb->m_Swing2Limit.limit = c.value;
        // This check rewrites the fields themselves, unlike the hinge's limits, which are clamped
        // only on their way to the kit.
        limb->CheckConsistency();
        EXPECT_EQ(c.twist, limb->m_LowTwistLimit.limit) << c.value;
        EXPECT_EQ(c.twist, limb->m_HighTwistLimit.limit) << c.value;
        EXPECT_EQ(c.swing, limb->m_Swing1Limit.limit) << c.value;
        EXPECT_EQ(c.swing, limb->m_Swing2Limit.limit) << c.value;
    }
}

TEST_F(JointTest, CharacterJointDriveOrientationFollowsTheBodyRotation)
{
    Ruvov::GameObject* object = MakeObject("Turned");
    const Quaternionf w = AxisAngleToQuaternion(Vector3f(0, 1, 0), 0.7f);
    // Turned before the joint is added, since adding it creates the kit joint from the rotation
    // the body has then.
    object->GetTransform()->SetRotation(w);
    AddBody(*object)->SetUseGravity(false);
    CharacterJoint* limb = Add<CharacterJoint>(*object);
    const Quaternionf c = limb->GetConfigurationRotation();
    // The inverse of the body's rotation, carried into the joint's own frame by c. With an
    // unturned body it would be the identity.
    const Quaternionf expected = c * Inverse(w) * Inverse(c);
    const auto desc = SavedJointDesc<PhysicsKit::D6JointDesc>(*limb);
    // A quaternion and its negative are the same rotation, so the kit may hold either. The dot
    // product picks the sign that allows comparing part by part.
    const float sign = Dot(FromKit(desc.driveOrientation), expected) < 0.0f ? -1.0f : 1.0f;
    EXPECT_NEAR(expected.x, sign * desc.driveOrientation.x, 1e-5f);
    EXPECT_NEAR(expected.y, sign * desc.driveOrientation.y, 1e-5f);
    EXPECT_NEAR(expected.z, sign * desc.driveOrientation.z, 1e-5f);
    EXPECT_NEAR(expected.w, sign * desc.driveOrientation.w, 1e-5f);
}

TEST_F(JointTest, ConfigurableJointWorldAxesSwappedBodiesAndDriveSettings)
{
    Ruvov::GameObject* object = MakeObject("Configured", {1, 2, 3});
    object->GetTransform()->SetRotation(AxisAngleToQuaternion(Vector3f(0, 0, 1), 1.0f));
    AddBody(*object)->SetUseGravity(false);
    ConfigurableJoint* joint = Add<ConfigurableJoint>(*object);
    joint->m_Axis = Vector3f(0, 0, 2);
    joint->m_ConfiguredInWorldSpace = true;
    joint->m_RotationDriveMode = 2;
    joint->m_AngularXDrive.mode = 3;
    joint->m_ProjectionAngle = 5.0f;
    joint->m_LinearLimit.limit = 0.75f;
    joint->ReleaseJoint();
    Wake(*joint);
    auto desc = SavedJointDesc<PhysicsKit::D6JointDesc>(*joint);
    ExpectKitVector(Vector3f(0, 0, 1), desc.localAxis[1]); // the world side gets the axis as given
    EXPECT_EQ(PhysicsKit::kD6SlerpDrive, desc.flags);
    EXPECT_EQ(PhysicsKit::kDrivePosition | PhysicsKit::kDriveVelocity, desc.twistDrive.driveType);
    // Angles are handed over in radians, 5 degrees being 0.0873, while the linear limit below
    // passes unchanged.
    EXPECT_NEAR(0.0873f, desc.projectionAngle, 1e-4f);
    EXPECT_FLOAT_EQ(0.75f, desc.linearLimit.value);
    EXPECT_FLOAT_EQ(0.1f, desc.projectionDistance);
    EXPECT_EQ(PhysicsKit::kMotionFree, desc.xMotion); // defaults constrain nothing

    joint->m_SwapBodies = true;
    // Swapping exchanges the two frames as well as the actors, so the old frames have to be
    // dropped first.
    joint->ReleaseJoint();
    Wake(*joint);
    desc = SavedJointDesc<PhysicsKit::D6JointDesc>(*joint);
    EXPECT_EQ(nullptr, desc.actors[0]);
    EXPECT_EQ(BodyOf(*joint)->GetActor(), desc.actors[1]);
    ExpectKitVector(Vector3f(1, 2, 3), desc.localAnchor[0]); // the first frame is the world's
    ExpectKitVector(Vector3f(0, 0, 0), desc.localAnchor[1]);
    // Reloading in place keeps the swapped frames.
    Wake(*joint);
    ExpectKitVector(Vector3f(1, 2, 3), SavedJointDesc<PhysicsKit::D6JointDesc>(*joint).localAnchor[0]);
    // With the bodies swapped, the joint's own anchor belongs to frame 1. Setting it must leave
    // frame 0, the world's, where it was.
    joint->SetAnchor(Vector3f(0, 0, 0));
    ExpectKitVector(Vector3f(1, 2, 3), SavedJointDesc<PhysicsKit::D6JointDesc>(*joint).localAnchor[0]);
}
