// Rigidbodies through the manager's fixed step: the fall against Bullet
// used directly, force modes, kinematic drive, write-back order, the zero
// step, interpolation, and the stored form.
#include <cmath>
#include <limits>

#include <btBulletDynamicsCommon.h>

#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Lifecycle/BehaviourManager.h"
#include "Runtime/Physics/ConstantForce.h"
#include "Runtime/Physics/Tests/PhysicsTestSupport.h"

using RigidbodyStepTest = PhysicsTest;

// Runs a body through the manager and a plain Bullet body side by side, comparing heights after
// every step so that the first step to differ is the one reported.
TEST_F(RigidbodyStepTest, FallMatchesAHandBuiltBulletWorld)
{
    Ruvov::GameObject* object = MakeObject("Box", {0, 10, 0});
    Rigidbody* body = AddBody(*object);
    ASSERT_NE(nullptr, body->GetActor());

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0, -9.81f, 0));
    // An empty compound stands in for a body without colliders. It has no volume to take an
    // inertia from, so (1, 1, 1) is given outright.
    btCompoundShape shape;
    btRigidBody reference(btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, &shape, btVector3(1, 1, 1)));
    reference.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 10, 0)));
    // The same damping a reset Rigidbody stores, 0 linear and 0.05 angular; other values here
    // could make the two falls differ.
    reference.setDamping(0.0f, 0.05f);
    world.addRigidBody(&reference);

    for (int step = 1; step <= 50; ++step)
    {
        Step();
        // With zero substeps allowed, Bullet takes one step of exactly the given length and does
        // not divide it into its own fixed steps.
        world.stepSimulation(FixedDelta(), 0);
        ASSERT_NEAR(reference.getWorldTransform().getOrigin().y(), object->GetTransform()->GetPosition().y, 1e-4f)
            << step;
    }
    const float t = 50 * FixedDelta();
    // The tolerance is wide because stepping updates velocity before position and so falls a
    // little further than the exact parabola, by 0.5 * 9.81 * t * dt. At a step of 0.02 that would
    // be about 0.1 after 50 steps.
    EXPECT_NEAR(10.0f - 0.5f * 9.81f * t * t, object->GetTransform()->GetPosition().y, 0.2f);
}

TEST_F(RigidbodyStepTest, EachForceModeChangesVelocityByItsRule)
{
    struct Case
    {
        int mode;
        float velocity; // of a 2 kg body pushed by 4 along x for one fixed step
    };
    const float dt = FixedDelta();
    // Force and impulse are divided by the mass of 2, the other two modes ignore it. Force and
    // acceleration act over the step and so carry a factor of dt; impulse and velocity change take
    // effect in full.
    const Case cases[] = {{kForceModeForce, 4.0f / 2.0f * dt},
                          {kForceModeImpulse, 2.0f},
                          {kForceModeVelocityChange, 4.0f},
                          {kForceModeAcceleration, 4.0f * dt}};
    for (const Case& c : cases)
    {
        Ruvov::GameObject* object = MakeObject("Pushed");
        Rigidbody* body = AddBody(*object);
        body->SetUseGravity(false);
        body->SetMass(2.0f);
        body->AddForce(Vector3f(4, 0, 0), c.mode);
        Step();
        EXPECT_NEAR(c.velocity, body->GetVelocity().x, 1e-5f) << "mode " << c.mode;
        // The step applies the new velocity to the position at once, so the first step already
        // covers velocity * dt.
        EXPECT_NEAR(c.velocity * dt, object->GetTransform()->GetPosition().x, 1e-5f) << "mode " << c.mode;
        DestroyObjectHighLevel(object);
    }
    // Relative force turns with the body; torque by velocity change.
    Ruvov::GameObject* object = MakeObject("Turned");
    // A quarter turn about y takes the body's +x to world -z, hence the expected velocity of -1
    // along z.
    object->GetTransform()->SetRotation(AxisAngleToQuaternion(Vector3f(0, 1, 0), 3.14159265f / 2.0f));
    Rigidbody* body = AddBody(*object);
    body->SetUseGravity(false);
    body->AddRelativeForce(Vector3f(1, 0, 0), kForceModeVelocityChange);
    // Read without a step in between: a velocity change shows on the body immediately.
    EXPECT_NEAR(-1.0f, body->GetVelocity().z, 1e-5f);
    body->AddTorque(Vector3f(0, 2, 0), kForceModeVelocityChange);
    EXPECT_NEAR(2.0f, body->GetAngularVelocity().y, 1e-5f);
}

// A kinematic body has two ways of being moved, and the last one used decides whether the step
// writes the actor's pose to the transform.
TEST_F(RigidbodyStepTest, KinematicBodiesIgnoreForcesAndFollowTheirTransform)
{
    Ruvov::GameObject* object = MakeObject("Platform", {1, 2, 3});
    Rigidbody* body = AddBody(*object);
    body->SetIsKinematic(true);
    body->AddForce(Vector3f(0, 100, 0), kForceModeVelocityChange);
    object->GetTransform()->SetPosition(Vector3f(5, 2, 3)); // drives the actor
    EXPECT_TRUE(body->IsDrivenByTransform());
    EXPECT_NEAR(5.0f, body->GetPosition().x, 1e-5f);
    // The step does not write a transform-driven body back.
    body->GetActor()->SetGlobalPosition({9, 9, 9});
    // The actor was moved to 9 without the transform knowing. If the step wrote it back, the
    // transform would read 9 and not 5.
    Step();
    EXPECT_NEAR(5.0f, object->GetTransform()->GetPosition().x, 1e-5f);
    // Set by position, it is written back again.
    body->SetPosition(Vector3f(7, 2, 3));
    // SetPosition ends the transform's hold on the body, so the next step copies the actor's 7 to
    // the transform.
    EXPECT_FALSE(body->IsDrivenByTransform());
    Step();
    EXPECT_NEAR(7.0f, object->GetTransform()->GetPosition().x, 1e-5f);
}

// Bodies are written back by hierarchy depth and not in the order they were added. Here the child
// is added first, so filing by arrival would give the wrong order.
TEST_F(RigidbodyStepTest, ParentsAreWrittenBeforeChildren)
{
    Ruvov::GameObject* parent = MakeObject("Parent", {0, 10, 0});
    Ruvov::GameObject* child = MakeObject("Child", {3, 10, 0}, parent);
    Rigidbody* childBody = AddBody(*child); // filed first, but one level deeper
    Rigidbody* parentBody = AddBody(*parent);
    childBody->SetUseGravity(false);
    parentBody->SetUseGravity(false);
    // The velocities are in world space and at right angles, so any share of the parent's motion
    // passed on to the child would show up in the child's x.
    childBody->SetVelocity(Vector3f(0, 0, 1));
    parentBody->SetVelocity(Vector3f(1, 0, 0));
    Step(10);
    const float dt = FixedDelta();
    // Writing the parent after the child would carry the child along.
    EXPECT_NEAR(3.0f, child->GetTransform()->GetPosition().x, 1e-4f);
    EXPECT_NEAR(10 * dt, child->GetTransform()->GetPosition().z, 1e-4f);
    EXPECT_NEAR(10 * dt, parent->GetTransform()->GetPosition().x, 1e-4f);
}

TEST_F(RigidbodyStepTest, TooDeepHierarchyIsFiledLastAndLogged)
{
    Ruvov::GameObject* node = MakeObject("Root");
    // Each new link becomes the parent of the next, which leaves node 70 levels below the root.
    for (int depth = 1; depth <= 70; ++depth)
        node = MakeObject("Link", {0, 0, 0}, node);
    // Capturing starts before the body is added because the adding itself logs the message.
    LogCapture log;
    Rigidbody* body = AddBody(*node);
    bool logged = false;
    for (const CapturedPrint& print : log.Prints())
        logged = logged || print.text.find("Too deep hierarchy to perform rigidbody ordering. Nested rigidbodies "
                                           "might look strange") != std::string::npos;
    EXPECT_TRUE(logged);
    // The body is still filed, in the last list, so an excessive depth costs it its exact order
    // but not its place among the sorted bodies.
    EXPECT_TRUE(body->m_SortedNode.IsLinked());
    EXPECT_FALSE(manager->m_SortedBodies[PhysicsManager::kDepthListCount - 1].IsEmpty());
}

// The body has both a downward velocity and gravity, so a step of any noticeable length would
// lower it below 4.
TEST_F(RigidbodyStepTest, StoppedTimeStepsByZeroAndWritesNothing)
{
    Ruvov::GameObject* object = MakeObject("Held", {0, 4, 0});
    Rigidbody* body = AddBody(*object);
    body->SetVelocity(Vector3f(0, -3, 0));
    manager->TimeStoppedUpdate();
    EXPECT_NEAR(4.0f, body->GetPosition().y, 1e-6f);
    EXPECT_NEAR(4.0f, object->GetTransform()->GetPosition().y, 1e-6f);
}

// The kept bits are 1 to 6, the mask 126. So 1 becomes 0, and 0xFF becomes 0xFF & 126 = 126.
TEST_F(RigidbodyStepTest, ConstraintsKeepOnlyTheFreezeBits)
{
    Ruvov::GameObject* object = MakeObject("Frozen");
    Rigidbody* body = AddBody(*object);
    body->SetConstraints(1);
    EXPECT_EQ(0, body->m_Constraints);
    body->SetConstraints(0xFF);
    EXPECT_EQ(126, body->m_Constraints);
    body->SetConstraints(4); // freeze position y: gravity moves nothing
    Step(5);
    EXPECT_NEAR(0.0f, object->GetTransform()->GetPosition().y, 1e-6f);
}

// Deactivating moves the actor to the inactive scene instead of releasing it. That is why GetActor
// can still be used there, and why the velocity of 2 is intact after the return.
TEST_F(RigidbodyStepTest, DeactivationParksTheBodyWithItsVelocity)
{
    Ruvov::GameObject* object = MakeObject("Parked");
    Rigidbody* body = AddBody(*object);
    body->SetUseGravity(false);
    body->SetVelocity(Vector3f(2, 0, 0));
    object->SetActive(false);
    EXPECT_FALSE(body->m_InMainScene);
    EXPECT_EQ(GetInactivePhysicsScene(), &body->GetActor()->GetScene());
    object->SetActive(true);
    EXPECT_TRUE(body->m_InMainScene);
    EXPECT_NEAR(2.0f, body->GetVelocity().x, 1e-6f);
}

TEST_F(RigidbodyStepTest, InterpolationBlendsBetweenTheLastTwoSteps)
{
    Ruvov::GameObject* object = MakeObject("Smooth");
    Rigidbody* body = AddBody(*object);
    body->m_Interpolate = 1;
    // The mode was written straight into the field above, so the record has to be brought in line
    // by hand.
    body->UpdateInterpolationRecord();
    body->SetUseGravity(false);
    body->SetVelocity(Vector3f(1, 0, 0));
    ASSERT_NE(nullptr, body->GetInterpolationInfo());
    // Before its first step a new record is not interpolated.
    manager->Interpolate();
    EXPECT_FLOAT_EQ(0.0f, object->GetTransform()->GetPosition().x);
    Step();
    // The first step gives the record a previous and a current pose to blend, which clears its
    // disabled mark.
    EXPECT_EQ(0, body->GetInterpolationInfo()->disabled);
    // The frame time equals the fixed step's: t = 0 keeps the previous pose...
    manager->Interpolate();
    // The blend factor is the time since the last fixed step divided by the step length, held to 0
    // through 1. The body went from 0 to dt in its one step, so the expected x is dt * t.
    const float e = float(time->GetCurTime() - time->GetFixedTime());
    const float t = std::clamp(e / FixedDelta(), 0.0f, 1.0f);
    EXPECT_NEAR(FixedDelta() * t, object->GetTransform()->GetPosition().x, 1e-5f);
    // ...and the reset before the next steps puts the actor's pose back.
    manager->ResetInterpolatedTransforms();
    EXPECT_NEAR(FixedDelta(), object->GetTransform()->GetPosition().x, 1e-5f);
}

// The expected form is 32 bytes: two link words, three floats, three single bytes with one of
// padding, and two more words.
TEST_F(RigidbodyStepTest, StoredFormAndMassCheck)
{
    Rigidbody* body = NewPhysicsObject<Rigidbody>();
    body->Reset();
    Bytes expected;
    Le32(expected, 0); // the game object link
    Le32(expected, 0);
    // The mass, followed by linear and angular damping.
    for (float f : {1.0f, 0.0f, 0.05f})
        Float(expected, f);
    for (std::uint8_t b : {1, 0, 0})
        expected.push_back(b);
    Pad4(expected);
    Le32(expected, 0);
    Le32(expected, 0);
    EXPECT_EQ(expected, WriteObject(*body));
    // Zero and negative masses are raised to a tiny positive one, so dividing a force by the mass
    // stays defined.
    for (float mass : {0.0f, -3.0f})
    {
        body->m_Mass = mass;
        body->CheckConsistency();
        EXPECT_FLOAT_EQ(1e-7f, body->m_Mass);
    }
}

TEST_F(RigidbodyStepTest, NonFinitePoseMakesNoActor)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Ruvov::GameObject* object = CreateGameObject("Lost", {"Transform"});
    // Puts the NaN straight into the local values, before the body is added and reads its pose.
    object->GetTransform()->SetLocalValuesRaw(Vector3f(nan, 0, 0), Quaternionf::identity(), Vector3f(1, 1, 1));
    LogCapture log;
    Rigidbody* body = AddBody(*object);
    EXPECT_EQ(nullptr, body->GetActor());
    // A body without an actor remains a valid component: forces on it and the manager's step must
    // both pass over the missing actor.
    body->AddForce(Vector3f(1, 0, 0), kForceModeImpulse);
    Step();
}

// Root motion arrives as "OnAnimatorMoveBuiltin": a kinematic body is placed,
// a dynamic one gets the velocity covering the delta in one frame, its
// vertical part blended with the current velocity by the gravity weight.
TEST_F(RigidbodyStepTest, RootMotionPlacesKinematicBodiesAndDrivesDynamicOnes)
{
    // A capture rate of 50 fixes the frame time at 1/50 s whatever the clock says, and the manual
    // clock stands still here. The velocities below are therefore the frame's delta times 50.
    time->SetCaptureFramerate(50);
    time->Update();
    time->Update();
    ASSERT_NEAR(50.0f, time->GetInvDeltaTime(), 1e-3f);
    const Quaternionf quarterTurn = AxisAngleToQuaternion(Vector3f(0, 1, 0), 3.14159265f / 2.0f);

    Ruvov::GameObject* platform = MakeObject("Platform", {1, 2, 3});
    Rigidbody* kinematic = AddBody(*platform);
    kinematic->SetIsKinematic(true);
    AnimatorMoveData move{Vector3f(0.5f, 0, 0), quarterTurn, 1.0f, false};
    // The message carries a pointer to the local record, so the receiver can set consumed where
    // the sender sees it.
    MessageData data = MessageData::Pointer(kRootMotionParameter, &move);
    platform->SendMessageAny(kOnAnimatorMoveBuiltin, data);
    EXPECT_TRUE(move.consumed);
    EXPECT_NEAR(1.5f, kinematic->GetPosition().x, 1e-5f);
    EXPECT_NEAR(quarterTurn.y, kinematic->GetRotation().y, 1e-5f);
    // A consumed record is left alone by the next component.
    platform->SendMessageAny(kOnAnimatorMoveBuiltin, data);
    // Had the consumed record been applied again, x would be 1.5 + 0.5 = 2.
    EXPECT_NEAR(1.5f, kinematic->GetPosition().x, 1e-5f);

    struct Case
    {
        float gravityWeight;
        float velocityY; // from a current (0, -3, 0) and an animation delta of (0.1, 0.2, 0) per frame
    };
    // The vertical delta of 0.2 in one frame means 0.2 * 50 = 10. The weight mixes it with the
    // current -3: a weight of 1 keeps -3, 0 takes 10, and 0.5 gives 0.5 * -3 + 0.5 * 10 = 3.5.
    for (const Case& c : {Case{1.0f, -3.0f}, Case{0.0f, 10.0f}, Case{0.5f, 3.5f}})
    {
        Ruvov::GameObject* walker = MakeObject("Walker");
        // The walker is turned to show that the delta is taken in world space: it still moves
        // along +x at 0.1 * 50 = 5, with nothing along z.
        walker->GetTransform()->SetRotation(quarterTurn);
        Rigidbody* body = AddBody(*walker);
        body->SetUseGravity(false);
        body->SetVelocity(Vector3f(0, -3, 0));
        AnimatorMoveData step{Vector3f(0.1f, 0.2f, 0), Quaternionf::identity(), c.gravityWeight, false};
        MessageData stepData = MessageData::Pointer(kRootMotionParameter, &step);
        walker->SendMessageAny(kOnAnimatorMoveBuiltin, stepData);
        EXPECT_TRUE(step.consumed);
        EXPECT_NEAR(5.0f, body->GetVelocity().x, 1e-4f) << c.gravityWeight;
        EXPECT_NEAR(c.velocityY, body->GetVelocity().y, 1e-4f) << c.gravityWeight;
        EXPECT_NEAR(0.0f, body->GetVelocity().z, 1e-4f) << c.gravityWeight;
        DestroyObjectHighLevel(walker);
    }
}

// A constant force pushes in world and body space on every fixed step; a
// disabled one does nothing; without a rigidbody it logs every step.
TEST_F(RigidbodyStepTest, ConstantForcePushesEveryFixedStepInWorldAndBodySpace)
{
    Ruvov::GameObject* object = MakeObject("Pushed");
    object->GetTransform()->SetRotation(AxisAngleToQuaternion(Vector3f(0, 1, 0), 3.14159265f / 2.0f));
    Rigidbody* body = AddBody(*object);
    body->SetUseGravity(false);
    std::string error;
    auto* push = static_cast<ConstantForce*>(AddComponent(*object, ConstantForce::kClassID, nullptr, &error));
    ASSERT_NE(nullptr, push) << error;
    push->m_Force = Vector3f(0, 10, 0);
    push->m_RelativeForce = Vector3f(0, 0, 5); // the body's forward is world +x after the turn
    const float dt = FixedDelta();
    // The behaviours must update before the step: the update hands the forces to the body, and the
    // step turns them into velocity. With the default mass of 1 the gain is force * dt.
    GetFixedBehaviourManager().Update();
    Step();
    EXPECT_NEAR(10 * dt, body->GetVelocity().y, 1e-4f);
    EXPECT_NEAR(5 * dt, body->GetVelocity().x, 1e-4f);
    EXPECT_NEAR(0.0f, body->GetVelocity().z, 1e-4f);

    push->SetEnabled(false);
    GetFixedBehaviourManager().Update();
    Step();
    // The velocity is unchanged from the first step, so the disabled component added nothing.
    EXPECT_NEAR(10 * dt, body->GetVelocity().y, 1e-4f);

    push->SetEnabled(true);
    DestroyObjectHighLevel(body, true); // past the dependency check
    ASSERT_EQ(nullptr, object->QueryComponent<Rigidbody>());
    // The component stays enabled after its body is gone, so the updates below still reach it.
    ASSERT_TRUE(push->GetEnabled());
    LogCapture log;
    for (int i = 0; i < 2; ++i)
        GetFixedBehaviourManager().Update();
    // Two updates give two prints: the message is repeated on each update and not limited to the
    // first.
    ASSERT_EQ(2u, log.Prints().size());
    EXPECT_NE(std::string::npos,
              log.Prints()[0].text.find("ConstantForce requires a Rigidbody component, but non is present."));
}
