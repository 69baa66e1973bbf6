// The 2D joints in a stepped world: stored form, clamps, limits, motors,
// lengths, re-creation and bodies that go away.
#include <cmath>

#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/DistanceJoint2D.h"
#include "Runtime/Physics2D/HingeJoint2D.h"
#include "Runtime/Physics2D/Pose2D.h"
#include "Runtime/Physics2D/SliderJoint2D.h"
#include "Runtime/Physics2D/SpringJoint2D.h"
#include "Runtime/Physics2D/Tests/Physics2DTestSupport.h"
#include "Runtime/Physics2D/WheelJoint2D.h"

namespace
{
// Unchecked casts, so the joint must be of the matching kind; a null joint stays null. Changes of
// transform, scale or settings can replace the Box2D joint, so ask again after them and do not
// keep the pointer.
b2RevoluteJoint* RevoluteOf(const Joint2D& joint) { return static_cast<b2RevoluteJoint*>(joint.GetJoint()); }
b2DistanceJoint* DistanceOf(const Joint2D& joint) { return static_cast<b2DistanceJoint*>(joint.GetJoint()); }

// Measures from the body's origin, not its centre of mass.
float BodyDistance(Rigidbody2D& a, const b2Vec2& point) { return (a.GetBody()->GetPosition() - point).Length(); }
} // namespace

class Joint2DTest : public Physics2DTest
{
protected:
    // A dynamic body hanging at `position`, its joint added with `setUp`
    // run before the component joins the world.
    template<class T, class SetUp> T* Jointed(Vector3f position, SetUp setUp, Ruvov::GameObject** out = nullptr)
    {
        Ruvov::GameObject* object = MakeObject("Swing", position);
        // While the object is inactive no Box2D joint is made, so `setUp` may write the fields
        // directly. Activating it at the end then builds the joint once, from the finished values.
        object->SetActive(false);
        Add<Rigidbody2D>(*object);
        T* joint = Add<T>(*object);
        setUp(*joint);
        // Direct writes to the fields pass no setter, so the values are brought into range here
        // before the joint is built.
        joint->CheckConsistency();
        object->SetActive(true);
        if (out != nullptr)
            *out = object;
        return joint;
    }
};

TEST_F(Joint2DTest, HingeStoredFormAfterTheBehaviourFields)
{
    HingeJoint2D* hinge = NewObject<HingeJoint2D>();
    hinge->Reset();
    Bytes expected;
    Le32(expected, 0); // the game object link
    Le32(expected, 0);
    Byte(expected, 1); // enabled
    // A flag takes one byte and is filled up to four, so the next word starts aligned. With the
    // padding the whole form is 64 bytes: 8 for the link, 16 for the anchors, 8 for the connected
    // body, and 32 for the four flags and the motor and limit pairs.
    Pad4(expected);
    Byte(expected, 0); // collide connected
    Pad4(expected);
    Le32(expected, 0); // connected rigidbody
    Le32(expected, 0);
    for (float f : {0.0f, 0.0f, 0.0f, 0.0f}) // the two anchors
        Float(expected, f);
    Byte(expected, 0); // motor off
    Pad4(expected);
    // The motor's speed, then its maximum force.
    Float(expected, 0.0f);
    Float(expected, 10000.0f);
    Byte(expected, 0); // limits off
    Pad4(expected);
    Float(expected, 0.0f);
    Float(expected, 359.0f);
    EXPECT_EQ(expected, WriteObject(*hinge));

    HingeJoint2D* copy = NewObject<HingeJoint2D>();
    const ReadResult read = ReadObject(*copy, expected);
    EXPECT_FALSE(read.outOfBounds);
    // Reading must end exactly at the last byte, so no field was skipped or read twice.
    EXPECT_EQ(expected.size(), read.end);
    // The last field stored; a shift anywhere before it would show here.
    EXPECT_FLOAT_EQ(359.0f, copy->m_AngleLimits.m_UpperAngle);
    DestroySingleObject(hinge);
    DestroySingleObject(copy);
}

TEST_F(Joint2DTest, ConsistencyClampsStoredValues)
{
    DistanceJoint2D* distance = NewObject<DistanceJoint2D>();
    // Too short is raised to 0.005, too long is cut to 1e6, NaN ends at the lower bound, and a
    // value in range passes unchanged.
    for (auto [in, out] : {std::pair{0.0f, 0.005f}, {2e6f, 1e6f}, {kNaN, 0.005f}, {3.0f, 3.0f}})
    {
        distance->m_Distance = in;
        distance->CheckConsistency();
        EXPECT_FLOAT_EQ(out, distance->m_Distance) << in;
    }
    distance->m_Anchor = Vector2f(kInf, 1.0f);
    distance->m_ConnectedAnchor = Vector2f(1.0f, kNaN);
    distance->CheckConsistency();
    // The part checked is the one that was finite: one bad component resets the whole vector, so
    // (inf, 1) does not keep its 1.
    EXPECT_EQ(0.0f, distance->m_Anchor.y);
    EXPECT_EQ(0.0f, distance->m_ConnectedAnchor.x);

    SpringJoint2D* spring = NewObject<SpringJoint2D>();
    spring->m_DampingRatio = 3.0f;
    spring->m_Frequency = -2.0f;
    spring->CheckConsistency();
    EXPECT_EQ(1.0f, spring->m_DampingRatio);
    EXPECT_EQ(0.0f, spring->m_Frequency);

    SliderJoint2D* slider = NewObject<SliderJoint2D>();
    // The upper limit is far below both the lower one and the allowed range, so it must end at 5
    // and not merely at -1e6.
    slider->m_TranslationLimits = {5.0f, -2e6f};
    // The speed keeps its sign and is cut to a size of 1e6, while a negative force becomes 0.
    slider->m_Motor = {-3e6f, -1.0f};
    slider->CheckConsistency();
    EXPECT_EQ(5.0f, slider->m_TranslationLimits.m_UpperTranslation); // raised to the lower one
    EXPECT_EQ(-1e6f, slider->m_Motor.m_MotorSpeed);
    EXPECT_EQ(0.0f, slider->m_Motor.m_MaximumMotorForce);

    WheelJoint2D* wheel = NewObject<WheelJoint2D>();
    EXPECT_FLOAT_EQ(0.7f, wheel->m_Suspension.m_DampingRatio); // defaults from construction
    EXPECT_FLOAT_EQ(2.0f, wheel->m_Suspension.m_Frequency);
    EXPECT_FLOAT_EQ(90.0f, wheel->m_Suspension.m_Angle);
    // The element type is spelled out because four different pointer types give a plain braced
    // list nothing to deduce.
    for (Object* object : std::initializer_list<Object*>{distance, spring, slider, wheel})
        DestroySingleObject(object);
}

TEST_F(Joint2DTest, HingeLimitsHoldInEitherOrder)
{
    // The second pass stores the limits swapped. Box2D wants the lower one first, so both passes
    // must give the same joint: -30 degrees is -0.5236 and 45 degrees is 0.7854.
    for (auto [lower, upper] : {std::pair{-30.0f, 45.0f}, {45.0f, -30.0f}})
    {
        // The hinge sits at the body origin; a box off to the side makes
        // gravity swing it down until the limit stops it.
        Ruvov::GameObject* object = nullptr;
        HingeJoint2D* hinge = Jointed<HingeJoint2D>(
            Vector3f(0, 0, 0),
            [&](HingeJoint2D& h) {
                h.m_UseLimits = true;
                h.m_AngleLimits = {lower, upper};
            },
            &object);
        BoxCollider2D* box = Add<BoxCollider2D>(*object);
        // Moves the centre of mass away from the hinge. Pinned at its own centre, the body would
        // feel no torque from gravity and never reach a limit.
        box->m_Center = Vector2f(2.0f, 0.0f);
        // The centre was written straight to the field; this call makes the collider take it up.
        box->AwakeFromLoad(kDefaultAwakeFromLoad);
        ASSERT_NE(nullptr, hinge->GetJoint());
        b2RevoluteJoint* joint = RevoluteOf(*hinge);
        EXPECT_NEAR(-0.5235988f, joint->GetLowerLimit(), 1e-6f);
        EXPECT_NEAR(0.7853982f, joint->GetUpperLimit(), 1e-6f);
        Step(200);
        joint = RevoluteOf(*hinge);
        ASSERT_NE(nullptr, joint);
        // Body A is the swinging body, B the ground: the joint angle is the
        // ground's angle minus the body's, so falling clockwise raises it.
        EXPECT_GT(joint->GetJointAngle(), -0.5235988f - 0.02f);
        EXPECT_LT(joint->GetJointAngle(), 0.7853982f + 0.02f);
        // The two bounds above would also hold for a body that never moved from angle 0, so this
        // asks for a real swing.
        EXPECT_GT(std::fabs(joint->GetJointAngle()), 0.4f) << "the body swung to a limit";
        DestroyObjectHighLevel(object);
    }
}

TEST_F(Joint2DTest, HingeMotorDrivesAtTheConvertedSpeed)
{
    HingeJoint2D* hinge = Jointed<HingeJoint2D>(Vector3f(0, 0, 0), [](HingeJoint2D& h) {
        h.m_UseMotor = true;
        // 180 degrees a second is pi radians a second. The large force lets the motor reach that
        // speed within the ten steps.
        h.m_Motor = {180.0f, 1e6f};
    });
    ASSERT_NE(nullptr, hinge->GetJoint());
    EXPECT_FLOAT_EQ(3.1415927f, RevoluteOf(*hinge)->GetMotorSpeed());
    Step(10);
    EXPECT_NEAR(3.1415927f, RevoluteOf(*hinge)->GetJointSpeed(), 1e-3f);
    // The ground is body B: the own body turns the other way round.
    EXPECT_NEAR(-3.1415927f, hinge->GetGameObjectPtr()->QueryComponent<Rigidbody2D>()->GetBody()->GetAngularVelocity(),
                1e-3f);
}

TEST_F(Joint2DTest, DistanceJointHoldsOrLimitsTheLength)
{
    struct Case
    {
        // True for a rope, which limits only the greatest length; false for a rod, which holds the
        // length both ways.
        bool maxOnly;
        Vector3f start;
        float lowest, highest; // distance from the anchor over the run
    };
    // The body hangs from a world anchor at the origin with distance 1.
    const Case cases[] = {
        {false, {1.0f, 0.0f, 0.0f}, 0.99f, 1.01f},  // a rigid rod swings at length 1
        {false, {0.0f, -1.0f, 0.0f}, 0.99f, 1.01f},
        {true, {0.0f, -0.3f, 0.0f}, 0.29f, 1.01f}, // a rope lets it start closer, then falls to 1
    };
    for (const Case& c : cases)
    {
        Ruvov::GameObject* object = nullptr;
        DistanceJoint2D* joint = Jointed<DistanceJoint2D>(
            c.start,
            [&](DistanceJoint2D& d) {
                d.m_Distance = 1.0f;
                d.m_MaxDistanceOnly = c.maxOnly;
            },
            &object);
        ASSERT_NE(nullptr, joint->GetJoint());
        Rigidbody2D* body = object->QueryComponent<Rigidbody2D>();
        // Start values beyond any length in the run, so the first step replaces both.
        float lowest = 1e9f, highest = 0.0f;
        for (int i = 0; i < 150; ++i)
        {
            Step();
            // Measured after every step, since the final length alone would hide a rod that
            // stretched or shrank on the way.
            const float d = BodyDistance(*body, b2Vec2(0, 0));
            lowest = std::min(lowest, d);
            highest = std::max(highest, d);
        }
        EXPECT_GE(lowest, c.lowest) << c.maxOnly;
        EXPECT_LE(highest, c.highest) << c.maxOnly;
        // For the rope this also shows that it fell from 0.3 and was caught at its full length.
        EXPECT_NEAR(1.0f, BodyDistance(*body, b2Vec2(0, 0)), 0.01f) << c.maxOnly;
        DestroyObjectHighLevel(object);
    }
}

TEST_F(Joint2DTest, SpringOfFrequencyZeroIsRigid)
{
    for (float frequency : {0.0f, 2.0f})
    {
        SpringJoint2D* spring = Jointed<SpringJoint2D>(Vector3f(0, -1, 0), [&](SpringJoint2D& s) {
            s.m_Distance = 1.0f;
            s.m_Frequency = frequency;
        });
        ASSERT_NE(nullptr, spring->GetJoint());
        b2DistanceJoint* joint = DistanceOf(*spring);
        if (frequency == 0.0f)
        {
            // Equal bounds with no stiffness are how Box2D's distance joint holds a fixed length.
            // A soft spring needs room between the bounds to move in.
            EXPECT_EQ(joint->GetMinLength(), joint->GetMaxLength());
            EXPECT_EQ(0.0f, joint->GetStiffness());
        }
        else
        {
            // Here f = 2, so k = (2 * 3.1416 * 2)^2, about 157.9.
            EXPECT_LT(joint->GetMinLength(), joint->GetMaxLength());
            // mass 1 against the ground: k = m (2 pi f)^2
            EXPECT_NEAR(std::pow(2.0f * 3.1415927f * 2.0f, 2.0f), joint->GetStiffness(), 0.1f);
        }
        DestroyObjectHighLevel(spring->GetGameObjectPtr());
    }
}

TEST_F(Joint2DTest, AnchorsFollowTheTransformScale)
{
    Ruvov::GameObject* object = MakeObject("Scaled");
    object->GetTransform()->SetLocalScale(Vector3f(2, 2, 1));
    Add<Rigidbody2D>(*object);
    HingeJoint2D* hinge = Add<HingeJoint2D>(*object);
    // The setter is enough to update a live joint; a direct write to the field would need
    // AwakeFromLoad after it.
    hinge->SetAnchor(Vector2f(1.0f, 0.0f));
    ASSERT_NE(nullptr, hinge->GetJoint());
    // Box2D bodies have no scale, so it must be multiplied into the anchor: 1 * 2 = 2, and 3 after
    // the change below.
    EXPECT_FLOAT_EQ(2.0f, RevoluteOf(*hinge)->GetLocalAnchorA().x);

    object->GetTransform()->SetLocalScale(Vector3f(3, 3, 1));
    ASSERT_NE(nullptr, hinge->GetJoint());
    EXPECT_FLOAT_EQ(3.0f, RevoluteOf(*hinge)->GetLocalAnchorA().x) << "a scale change rebuilds the joint";
}

TEST_F(Joint2DTest, HingeKeepsItsRestAngleUntilReset)
{
    Ruvov::GameObject* object = MakeObject("Turned");
    object->GetTransform()->SetRotation(RotationZ(0.5f));
    Add<Rigidbody2D>(*object);
    HingeJoint2D* hinge = Add<HingeJoint2D>(*object);
    ASSERT_NE(nullptr, hinge->GetJoint());
    // The reference angle is body B's angle minus body A's. The ground is B at 0 and the turned
    // body is A at 0.5, which gives -0.5.
    EXPECT_NEAR(-0.5f, RevoluteOf(*hinge)->GetReferenceAngle(), 1e-5f);

    // Moved and turned by a script: rebuilt with the first rest angle.
    object->GetTransform()->SetRotation(RotationZ(1.5f));
    object->GetTransform()->SetPosition(Vector3f(3, 0, 0));
    ASSERT_NE(nullptr, hinge->GetJoint());
    // Measuring again at the new pose would give -1.5 and make that pose the hinge's new zero,
    // shifting its limits with it.
    EXPECT_NEAR(-0.5f, RevoluteOf(*hinge)->GetReferenceAngle(), 1e-5f);

    object->SetActive(false);
    // Going inactive gives up the Box2D joint but not the stored rest angle, which the next joint
    // takes over.
    EXPECT_EQ(nullptr, hinge->GetJoint());
    object->SetActive(true);
    ASSERT_NE(nullptr, hinge->GetJoint());
    EXPECT_NEAR(-0.5f, RevoluteOf(*hinge)->GetReferenceAngle(), 1e-5f);

    hinge->Reset();
    // Reset drops the joint as well, and nothing builds a new one until AwakeFromLoad runs.
    EXPECT_EQ(nullptr, hinge->GetJoint());
    hinge->AwakeFromLoad(kDefaultAwakeFromLoad);
    ASSERT_NE(nullptr, hinge->GetJoint());
    EXPECT_NEAR(-1.5f, RevoluteOf(*hinge)->GetReferenceAngle(), 1e-5f) << "measured again after a reset";
}

TEST_F(Joint2DTest, ConnectingToItselfWarnsAndMakesNoJoint)
{
    Ruvov::GameObject* object = MakeObject("Loop");
    Rigidbody2D* rigidbody = Add<Rigidbody2D>(*object);
    HingeJoint2D* hinge = Add<HingeJoint2D>(*object);
    LogCapture log;
    // The hinge was already hanging on the ground from when it was added, so the null check below
    // also shows that this earlier joint is removed.
    hinge->m_ConnectedRigidBody = rigidbody;
    hinge->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(nullptr, hinge->GetJoint());
    ASSERT_EQ(1u, log.Prints().size());
    EXPECT_NE(std::string::npos,
              log.Prints()[0].text.find("Cannot create 2D joint on 'Loop' as it connects to itself."));
    EXPECT_EQ(ConsoleKindFromMode(kLogModeWarning), log.Prints()[0].kind);
}

TEST_F(Joint2DTest, MissingBodiesMakeNoJointSilently)
{
    // Stands over the whole test, so the empty log at the end covers each of the failed attempts.
    LogCapture log;
    // A wheel needs a connected rigidbody.
    Ruvov::GameObject* car = MakeObject("Car");
    Add<Rigidbody2D>(*car);
    WheelJoint2D* wheel = Add<WheelJoint2D>(*car);
    // Unlike the hinge, slider, distance and spring joints, a wheel with nothing connected does
    // not fall back to the ground.
    EXPECT_EQ(nullptr, wheel->GetJoint());

    // A connected rigidbody on an inactive object.
    Ruvov::GameObject* parked = MakeObject("Parked");
    Rigidbody2D* parkedBody = Add<Rigidbody2D>(*parked);
    // The rigidbody component still exists, but on an inactive object it offers no body to connect
    // to.
    parked->SetActive(false);
    HingeJoint2D* hinge = Add<HingeJoint2D>(*car);
    hinge->m_ConnectedRigidBody = parkedBody;
    hinge->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(nullptr, hinge->GetJoint());

    // Connected to an active wheel body: both joints form.
    Ruvov::GameObject* tyre = MakeObject("Tyre", Vector3f(1, 0, 0));
    wheel->m_ConnectedRigidBody = Add<Rigidbody2D>(*tyre);
    wheel->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_NE(nullptr, wheel->GetJoint());
    EXPECT_TRUE(log.Prints().empty());
}

TEST_F(Joint2DTest, DestroyingEitherBodyLeavesNoStaleJoint)
{
    for (bool destroyConnected : {true, false})
    {
        Ruvov::GameObject* a = MakeObject("A");
        Add<Rigidbody2D>(*a);
        Ruvov::GameObject* b = MakeObject("B", Vector3f(2, 0, 0));
        Rigidbody2D* bBody = Add<Rigidbody2D>(*b);
        DistanceJoint2D* joint = Add<DistanceJoint2D>(*a);
        joint->m_ConnectedRigidBody = bBody;
        joint->m_Distance = 2.0f;
        joint->AwakeFromLoad(kDefaultAwakeFromLoad);
        ASSERT_NE(nullptr, joint->GetJoint());
        // Checked in each pass, so it also shows that the pass before left no joint in the world.
        ASSERT_EQ(1, GetPhysics2DWorld()->GetJointCount());
        if (destroyConnected)
        {
            DestroyObjectHighLevel(b);
            // Box2D destroys a body's joints along with the body, so the component has to let go
            // of its pointer at that moment or it would dangle.
            EXPECT_EQ(nullptr, joint->GetJoint());
            EXPECT_EQ(0, GetPhysics2DWorld()->GetJointCount());
            // Steps the world after the loss, where a joint still tied to the dead body would be
            // solved.
            Step(3);
            // Moving the own body finds no joint on it to rebuild; a change
            // of settings hangs it on the ground instead.
            a->GetTransform()->SetPosition(Vector3f(0, 1, 0));
            EXPECT_EQ(nullptr, joint->GetJoint());
            joint->AwakeFromLoad(kDefaultAwakeFromLoad);
            ASSERT_NE(nullptr, joint->GetJoint());
            // The link to the destroyed rigidbody now counts as no connection, so the ground takes
            // its place.
            EXPECT_EQ(GetGroundBody(), joint->GetJoint()->GetBodyB());
            DestroyObjectHighLevel(a);
        }
        else
        {
            // The other order: the joint's owner goes first, and the connected body must be left
            // free of it.
            DestroyObjectHighLevel(a);
            EXPECT_EQ(0, GetPhysics2DWorld()->GetJointCount());
            Step(3);
            DestroyObjectHighLevel(b);
        }
        EXPECT_EQ(0, GetPhysics2DWorld()->GetJointCount());
    }
}

TEST_F(Joint2DTest, WorldTornDownUnderAJoint)
{
    HingeJoint2D* hinge = Jointed<HingeJoint2D>(Vector3f(0, 0, 0), [](HingeJoint2D&) {});
    ASSERT_NE(nullptr, hinge->GetJoint());
    // Frees the Box2D joint from underneath the component, which must then report none.
    DestroyPhysics2DWorld();
    EXPECT_EQ(nullptr, hinge->GetJoint());
    // Puts a world back before the object is destroyed. The hinge must not try to destroy its old
    // joint in this new one.
    CreatePhysics2DWorld(settings->m_Gravity);
    DestroyObjectHighLevel(hinge->GetGameObjectPtr());
}

TEST_F(Joint2DTest, SliderAxisLimitsAndMotor)
{
    SliderJoint2D* slider = Jointed<SliderJoint2D>(Vector3f(0, 0, 0), [](SliderJoint2D& s) {
        // The angle is in degrees and gives the axis (cos 90, sin 90) = (0, 1), which is checked
        // below.
        s.m_Angle = 90.0f;
        s.m_UseLimits = true;
        // Uneven limits, so a translation of the wrong sign would come to rest at -0.5 and not at
        // 0.25.
        s.m_TranslationLimits = {-0.5f, 0.25f};
    });
    ASSERT_NE(nullptr, slider->GetJoint());
    auto* joint = static_cast<b2PrismaticJoint*>(slider->GetJoint());
    EXPECT_NEAR(0.0f, joint->GetLocalAxisA().x, 1e-6f);
    EXPECT_NEAR(1.0f, joint->GetLocalAxisA().y, 1e-6f);
    Step(100);
    // Gravity pulls the body down the vertical axis; the ground is body B,
    // so the translation of B relative to A grows up to the upper limit.
    EXPECT_NEAR(0.25f, static_cast<b2PrismaticJoint*>(slider->GetJoint())->GetJointTranslation(), 0.02f);
}
