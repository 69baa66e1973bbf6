// NavMeshAgent on a small grid level: its settings' clamps, the crowd
// parameters it derives under scale, the heading rule at its thresholds,
// stopping, teleporting through the transform, and walking through frames.
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Interfaces/EngineHooks.h"
#include "Runtime/Navigation/NavMeshAgent.h"
#include "Runtime/Navigation/NavMeshObstacle.h"
#include "Runtime/Physics/RendererOrMeshBounds.h"
#include "Runtime/Navigation/Testing/NavigationTestLevel.h"
#include "Runtime/Navigation/Tests/TransformChangeHook.h"
#include "Runtime/Core/Lifecycle/Destroy.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace
{
constexpr float kPi = std::numbers::pi_v<float>;

// The level starts without a navigation mesh. Each test calls LoadGridLevel itself, before or
// after it makes its agents, so both orders of arrival can be tested.
class NavMeshAgentTest : public NavigationLevelTest
{
protected:
    // The default position is inside the grid, so an agent made after LoadGridLevel joins the
    // crowd at once. Made before it, the agent is registered with the manager but has no crowd
    // member yet.
    NavMeshAgent* MakeAgent(Vector3f position = {1, 0, 1})
    {
        Ruvov::GameObject* object = MakeObject("Agent", position);
        return Add<NavMeshAgent>(*object);
    }
    // The agent must be in the crowd. The member is looked up by index on every call, so an
    // expectation reads the crowd's present state and not a reference kept from before a change.
    const dtCrowdMember& Member(const NavMeshAgent& agent) const
    {
        return manager->GetCrowd()->getMember(agent.GetMemberIndex());
    }
};
} // namespace

TEST_F(NavMeshAgentTest, CheckConsistencyClampsEachSetting)
{
    struct Case
    {
        const char* what;
        void (*set)(NavMeshAgent&);
        float (*get)(const NavMeshAgent&);
        float expected;
    };
    // Each row writes one raw value straight into a field, past any setter, and expects what
    // CheckConsistency leaves there. The lower bounds differ: a zero acceleration stays 0, while a
    // zero radius is raised to 1e-5. The base offset may be negative, so -7 comes back unchanged.
    const Case cases[] = {
        {"priority high", [](NavMeshAgent& a) { a.avoidancePriority = 150; }, [](const NavMeshAgent& a) { return float(a.avoidancePriority); }, 99},
        {"priority low", [](NavMeshAgent& a) { a.avoidancePriority = -3; }, [](const NavMeshAgent& a) { return float(a.avoidancePriority); }, 0},
        {"negative speed", [](NavMeshAgent& a) { a.m_Speed = -2; }, [](const NavMeshAgent& a) { return a.m_Speed; }, 0},
        {"huge speed", [](NavMeshAgent& a) { a.m_Speed = 1e20f; }, [](const NavMeshAgent& a) { return a.m_Speed; }, 1e15f},
        {"NaN speed", [](NavMeshAgent& a) { a.m_Speed = NAN; }, [](const NavMeshAgent& a) { return a.m_Speed; }, 0},
        {"negative stopping", [](NavMeshAgent& a) { a.m_StoppingDistance = -1; }, [](const NavMeshAgent& a) { return a.m_StoppingDistance; }, 0},
        {"zero acceleration", [](NavMeshAgent& a) { a.m_Acceleration = 0; }, [](const NavMeshAgent& a) { return a.m_Acceleration; }, 0},
        {"negative turn rate", [](NavMeshAgent& a) { a.m_AngularSpeed = -5; }, [](const NavMeshAgent& a) { return a.m_AngularSpeed; }, 0},
        {"tiny height", [](NavMeshAgent& a) { a.m_Height = 1e-6f; }, [](const NavMeshAgent& a) { return a.m_Height; }, 1e-5f},
        {"zero radius", [](NavMeshAgent& a) { a.m_Radius = 0; }, [](const NavMeshAgent& a) { return a.m_Radius; }, 1e-5f},
        {"base offset kept", [](NavMeshAgent& a) { a.m_BaseOffset = -7; }, [](const NavMeshAgent& a) { return a.m_BaseOffset; }, -7},
    };
    for (const Case& c : cases)
    {
        // A fresh agent for each row keeps one row's clamped value out of the next. It has no game
        // object, so CheckConsistency has to work on the fields alone.
        NavMeshAgent& agent = *New<NavMeshAgent>();
        c.set(agent);
        agent.CheckConsistency();
        // The comparison is exact, and NaN equals nothing, so a NaN that got through the clamp
        // would fail here.
        EXPECT_EQ(c.get(agent), c.expected) << c.what;
    }
}

TEST_F(NavMeshAgentTest, CrowdParametersTakeTheLargerHorizontalScaleAndTheVerticalOne)
{
    NavMeshAgent& agent = *New<NavMeshAgent>();
    Ruvov::GameObject* object = MakeObject("Scaled");
    // Signs are dropped before the axes are compared. Horizontally max(|2|, |-4|) = 4 wins
    // although 2 is the larger signed number, and the y scale touches the height alone.
    object->GetTransform()->SetLocalScale(Vector3f(2, -3, -4));
    object->AttachComponent(agent);
    agent.m_Radius = 0.5f;
    agent.m_Height = 2.0f;
    agent.avoidancePriority = 30;
    agent.m_ObstacleAvoidanceType = 0;
    agent.m_AutoTraverseOffMeshLink = false;
    agent.m_AutoBraking = true;
    agent.m_WalkableMask = 0x5;
    dtCrowdMemberParams params;
    agent.FillCrowdParameters(params);
    EXPECT_FLOAT_EQ(params.radius, 2.0f); // 0.5 x |-4|
    EXPECT_FLOAT_EQ(params.height, 6.0f); // 2 x |-3|
    // 69 is 99 - 30: the crowd's scale runs the other way from avoidancePriority, whose clamped
    // range is 0 to 99.
    EXPECT_EQ(params.priority, 69);
    // The whole flag word is compared, so this also shows that avoidance type 0 and the disabled
    // link traversal add no flags of their own.
    EXPECT_EQ(params.updateFlags, kDtCrowdAutoBraking);
    EXPECT_EQ(params.avoidanceType, 0);
    EXPECT_EQ(params.walkableMask, 0x5u);

    // A zero scale would give the member no size at all. The derived values are held at the same
    // 1e-5 minimum that CheckConsistency applies to the settings.
    object->GetTransform()->SetLocalScale(Vector3f(0, 0, 0));
    agent.FillCrowdParameters(params);
    EXPECT_FLOAT_EQ(params.radius, 1e-5f);
    EXPECT_FLOAT_EQ(params.height, 1e-5f);
}

TEST(NavMeshAgentYaw, TurnsTowardsTheVelocityAtItsThresholds)
{
    struct Case
    {
        const char* what;
        // yaw and expected are radians, measured from +z towards +x, so a velocity along +x means
        // pi / 2. angularSpeed is in degrees per second and dt in seconds.
        float yaw, vx, vz, angularSpeed, dt, expected;
    };
    const float dt = 0.02f;
    // The fastest speed whose square does not exceed 0.001, and the next one.
    float slow = std::sqrt(0.001f);
    // The rounded square root can land on either side of the threshold. This loop steps down one
    // float at a time until the square fits; the next loop steps up while the following float
    // would still fit.
    while (slow * slow > 0.001f)
        slow = std::nextafter(slow, 0.0f);
    while (std::nextafter(slow, 1.0f) * std::nextafter(slow, 1.0f) <= 0.001f)
        slow = std::nextafter(slow, 1.0f);
    // One float above slow, so the first two cases differ by the smallest possible speed and pin
    // down on which side of the comparison equality falls.
    const float faster = std::nextafter(slow, 1.0f);
    // For "rate limited" the proportional rate would be pi/2 x (3 + 1), about 6.28 rad/s, so the
    // cap of 90 degrees, 1.57 rad/s, decides and the step is about 0.031. For "proportional" the
    // speed is 1 and the step is 0.01 x 2 x 0.02 = 0.0004. "Short way" expects 190 degrees, not
    // -170: the difference is wrapped, the result is not.
    const Case cases[] = {
        {"slow keeps", 1.0f, slow, 0.0f, 120, dt, 1.0f},
        {"just faster turns", 1.0f, faster, 0.0f, 3600, 1.0f, kPi / 2},
        // A fast turn is limited by the angular speed: 90 deg/s for 0.02 s.
        {"rate limited", 0.0f, 3.0f, 0.0f, 90, dt, 90.0f * kPi / 180.0f * dt},
        // A small remaining turn is closed at |delta| x (speed + 1) per second.
        {"proportional", 0.0f, std::sin(0.01f), std::cos(0.01f), 3600, dt, 0.01f * 2.0f * dt},
        // A turn of exactly pi keeps its positive sign.
        {"half turn positive", 0.0f, 0.0f, -5.0f, 3600, 1.0f, kPi},
        // The wrap takes the short way: from 170 deg to -170 deg is +20 deg.
        {"short way", 170.0f * kPi / 180.0f, std::sin(-170.0f * kPi / 180.0f), std::cos(-170.0f * kPi / 180.0f), 3600, 1.0f,
         190.0f * kPi / 180.0f},
        // Never past the target.
        {"no overshoot", 0.0f, 1.0f, 1.0f, 36000, 1.0f, kPi / 4},
    };
    // The tolerance has to stay below the 0.0004 step of the "proportional" case, or a heading
    // that did not turn at all would pass.
    for (const Case& c : cases)
        EXPECT_NEAR(StepAgentYaw(c.yaw, c.vx, c.vz, c.angularSpeed, c.dt), c.expected, 1e-4f) << c.what;
}

TEST_F(NavMeshAgentTest, AnAgentJoinsTheCrowdWhenTheMeshArrivesAndLeavesWithIt)
{
    // Made before the level is loaded on purpose: the agent takes slot 0 in the manager and waits
    // there until a mesh brings a crowd.
    NavMeshAgent* agent = MakeAgent();
    EXPECT_FALSE(agent->InCrowd()); // no mesh yet
    EXPECT_EQ(agent->ManagerIndex(), 0);
    LoadGridLevel();
    ASSERT_TRUE(agent->InCrowd());
    // Infinity marks a heading that is not known yet. A later write-back takes it from the
    // transform.
    EXPECT_TRUE(std::isinf(agent->GetYaw()));
    manager->ClearNavMesh();
    EXPECT_FALSE(agent->InCrowd());
    // The capture starts after the mesh is gone, so it holds just the messages of the next two
    // calls, one each.
    LogCapture capture;
    EXPECT_FALSE(agent->SetDestination(Vector3f(5, 0, 5)));
    EXPECT_TRUE(std::isinf(agent->GetRemainingDistance()));
    ASSERT_EQ(capture.Prints().size(), 2u);
    // rfind with position 0 matches only at the start of the text, so this is a prefix test and
    // whatever follows the sentence in the log is ignored.
    EXPECT_EQ(capture.Prints()[1].text.rfind(
                  "\"GetRemainingDistance\" can only be called on an active agent that has been placed on a NavMesh.", 0),
              0u);
}

TEST_F(NavMeshAgentTest, SetDestinationOnTheSamePolygonOnlyAdjustsAndElsewhereRequests)
{
    LoadGridLevel();
    NavMeshAgent* agent = MakeAgent();
    ASSERT_TRUE(agent->InCrowd());
    ASSERT_TRUE(agent->SetDestination(Vector3f(9, 0, 9)));
    // The frame lets the crowd take up the first request. Only then is there a target polygon that
    // the second destination can be found to share.
    Frame();
    const dtMoveRequest* request = manager->GetCrowd()->findRequest(agent->GetMemberIndex());
    ASSERT_TRUE(agent->SetDestination(Vector3f(9.5f, 0, 9.5f))); // the same 2 x 2 cell
    request = manager->GetCrowd()->findRequest(agent->GetMemberIndex());
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->state, kDtRequestAdjustOnly);
    // This point is in another cell, so moving the target within its polygon is not enough and a
    // new path has to be asked for.
    ASSERT_TRUE(agent->SetDestination(Vector3f(1, 0, 9)));
    request = manager->GetCrowd()->findRequest(agent->GetMemberIndex());
    ASSERT_NE(request, nullptr);
    EXPECT_NE(request->state, kDtRequestAdjustOnly);
    EXPECT_FALSE(agent->SetDestination(Vector3f(90, 0, 90))); // no polygon near
    // A failed call still records what was asked for, but the destination in force remains the
    // last one that succeeded.
    EXPECT_EQ(agent->GetRequestedDestination(), Vector3f(90, 0, 90));
    EXPECT_EQ(agent->GetDestination(), Vector3f(1, 0, 9));
    EXPECT_FALSE(agent->SetDestination(Vector3f(NAN, 0, 1)));
}

TEST_F(NavMeshAgentTest, AnAgentWalksToItsDestinationAndStopsInsideTheStoppingDistance)
{
    LoadGridLevel();
    NavMeshAgent* agent = MakeAgent();
    // The target is 8 units away along x, so the agent should come to rest near x = 9 - 2 = 7. The
    // bounds of 6 and 8 further down leave room for braking.
    agent->m_StoppingDistance = 2.0f;
    ASSERT_TRUE(agent->SetDestination(Vector3f(9, 0, 1)));
    // A few frames are enough to see movement but not arrival; the 150 that follow give it time to
    // arrive and settle.
    Frame(3);
    const float early = PositionOf(*agent).x;
    EXPECT_GT(early, 1.0f);
    EXPECT_FALSE(agent->IsInsideStoppingDistance());
    Frame(150);
    EXPECT_TRUE(agent->IsInsideStoppingDistance());
    const float stoppedAt = PositionOf(*agent).x;
    EXPECT_GT(stoppedAt, 6.0f);
    EXPECT_LT(stoppedAt, 8.0f); // stopped about 2 short of 9
    EXPECT_NEAR(PositionOf(*agent).z, 1.0f, 1e-3f);
    // Facing +x, the way it walked.
    EXPECT_NEAR(agent->GetYaw(), kPi / 2, 0.05f);
}

TEST_F(NavMeshAgentTest, RemainingDistanceEqualToTheStoppingDistanceDoesNotStop)
{
    LoadGridLevel();
    NavMeshAgent* agent = MakeAgent();
    ASSERT_TRUE(agent->SetDestination(Vector3f(5, 0, 1)));
    // The remaining distance can be measured only once the request has been served, which takes a
    // frame.
    Frame();
    agent->m_StoppingDistance = agent->GetRemainingDistance();
    // PostCrowdUpdate is called by itself because a whole frame would also move the agent, and the
    // remaining distance would no longer equal the value just stored.
    agent->PostCrowdUpdate();
    EXPECT_FALSE(agent->IsInsideStoppingDistance());
    // One float more is enough to stop the agent, so the comparison is a strict "remaining less
    // than stopping distance".
    agent->m_StoppingDistance = std::nextafter(agent->m_StoppingDistance, 100.0f);
    agent->PostCrowdUpdate();
    EXPECT_TRUE(agent->IsInsideStoppingDistance());
}

TEST_F(NavMeshAgentTest, MovingTheTransformTeleportsTheMemberButTheWriteBackDoesNot)
{
    LoadGridLevel();
    NavMeshAgent* agent = MakeAgent();
    agent->m_BaseOffset = 1.0f;
    Transform& transform = *agent->GetGameObjectPtr()->GetTransform();
    // The object's origin sits base offset above the foot point, so an origin at y = 1 with an
    // offset of 1 puts the member at y = 0. The member moves during this call, with no frame in
    // between.
    transform.SetPosition(Vector3f(3, 1, 3));
    EXPECT_FLOAT_EQ(Member(*agent).position[0], 3.0f);
    EXPECT_FLOAT_EQ(Member(*agent).position[1], 0.0f); // the foot point, on the mesh
    EXPECT_FLOAT_EQ(Member(*agent).position[2], 3.0f);

    // The write-back puts the origin base offset above the member, and the
    // agent's own handler does not hear it (no teleport to the old place).
    manager->GetCrowd()->getMember(agent->GetMemberIndex()).position[0] = 4.0f;
    agent->WriteBackTransform(0.02f);
    EXPECT_EQ(transform.GetPosition(), Vector3f(4, 1, 3));
    EXPECT_FLOAT_EQ(Member(*agent).position[0], 4.0f);

    // Turning the object from outside discards the heading the agent had kept, so the next
    // write-back adopts the 1 radian set here.
    transform.SetRotation(EulerToQuaternion(Vector3f(0, 1.0f, 0)));
    EXPECT_TRUE(std::isinf(agent->GetYaw()));
    agent->WriteBackTransform(0.02f); // standing: the heading is read back from the transform
    EXPECT_NEAR(agent->GetYaw(), 1.0f, 1e-5f);
}

TEST_F(NavMeshAgentTest, AHandlerThatDisablesOrDestroysAgentsDuringTheWriteBackIsSafe)
{
    LoadGridLevel();
    // The agents are registered in creation order, so the one whose notification does the damage
    // holds slot 0 and the two victims hold the slots after it.
    NavMeshAgent* first = MakeAgent({1, 0, 1});
    NavMeshAgent* second = MakeAgent({5, 0, 5});
    NavMeshAgent* third = MakeAgent({8, 0, 8});
    ASSERT_TRUE(first->InCrowd() && second->InCrowd() && third->InCrowd());
    // The first agent's write-back notification disables the second agent
    // and destroys the third one's game object, as a script's handler may.
    auto* hook = Add<TransformChangeHook>(*first->GetGameObjectPtr());
    // Taken while the third agent is still alive. Once the handler has run, third and doomed both
    // dangle and must not be touched.
    Ruvov::GameObject* doomed = third->GetGameObjectPtr();
    int calls = 0;
    hook->onChange = [&](int mask) {
        EXPECT_EQ(mask & 3, 3);
        // The hook is called again in the second frame. Without the counter it would destroy an
        // object that is already gone.
        if (calls++ == 0)
        {
            second->SetEnabled(false);
            DestroyObjectHighLevel(doomed);
        }
    };
    Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(second->InCrowd());
    // Disabling and destroying both take an agent out of the registry, and the survivor keeps its
    // slot.
    ASSERT_EQ(manager->GetAgents().size(), 1u);
    EXPECT_EQ(manager->GetAgents()[0], first);
    EXPECT_EQ(first->ManagerIndex(), 0);
    // One more frame shows that the first agent is still being written back after its neighbours
    // went away.
    Frame();
    EXPECT_EQ(calls, 2);
}

TEST_F(NavMeshAgentTest, ResetToDefaultSetupFitsAgentsAndObstaclesToTheObjectsBounds)
{
    // The centre is off the origin so that it matters: the fitted shape stands at the object's
    // origin and has to reach the far side of the bounds. A lambda without captures can be stored
    // in the hook as a plain function pointer.
    GetEngineHooks().rendererOrMeshBounds = [](Ruvov::GameObject&, AABB& out) {
        out.m_Center = Vector3f(0.2f, 1.0f, 0.1f);
        out.m_Extent = Vector3f(0.5f, 1.0f, 0.7f);
        return true;
    };
    Ruvov::GameObject* object = MakeObject("Fitted");
    NavMeshAgent* agent = Add<NavMeshAgent>(*object);
    NavMeshObstacle* obstacle = Add<NavMeshObstacle>(*object);
    agent->ResetToDefaultSetup();
    obstacle->ResetToDefaultSetup();
    EXPECT_FLOAT_EQ(agent->m_Radius, 0.8f); // max(0.2 + 0.5, 0.1 + 0.7)
    // 4 is 2 x (1.0 + 1.0), centre plus extent taken to both sides of the origin. The base offset
    // below is half of it.
    EXPECT_FLOAT_EQ(agent->m_Height, 4.0f);
    EXPECT_FLOAT_EQ(agent->m_BaseOffset, 2.0f);
    EXPECT_FLOAT_EQ(obstacle->m_Radius, 0.8f);
    EXPECT_FLOAT_EQ(obstacle->m_Height, 4.0f);
    // Without the hook there are no bounds, and both components fall back to a radius of 0.5 and a
    // height of 2. The base offset must return to 0 as well and not keep the fitted 2.
    GetEngineHooks().rendererOrMeshBounds = nullptr;
    agent->ResetToDefaultSetup();
    obstacle->ResetToDefaultSetup();
    EXPECT_FLOAT_EQ(agent->m_Radius, 0.5f);
    EXPECT_FLOAT_EQ(agent->m_Height, 2.0f);
    EXPECT_FLOAT_EQ(agent->m_BaseOffset, 0.0f);
    EXPECT_FLOAT_EQ(obstacle->m_Radius, 0.5f);
    EXPECT_FLOAT_EQ(obstacle->m_Height, 2.0f);
}

TEST_F(NavMeshAgentTest, ScalingTheObjectRefreshesTheMembersSize)
{
    LoadGridLevel();
    NavMeshAgent* agent = MakeAgent({5, 0, 5});
    // The agent is already in the crowd, and its member must be updated by the scale change
    // itself, as no frame runs. The radius becomes 0.5 x max(3, 1) and the height 2 x 2.
    agent->GetGameObjectPtr()->GetTransform()->SetLocalScale(Vector3f(3, 2, 1));
    EXPECT_FLOAT_EQ(Member(*agent).params.radius, 1.5f);
    EXPECT_FLOAT_EQ(Member(*agent).params.height, 4.0f);
}

TEST_F(NavMeshAgentTest, AnInvalidPathIsRequestedAgainOnlyWithAutomaticRepathing)
{
    LoadGridLevel();
    for (bool autoRepath : {true, false})
    {
        NavMeshAgent* agent = MakeAgent();
        agent->m_AutoRepath = autoRepath;
        ASSERT_TRUE(agent->SetDestination(Vector3f(9, 0, 9)));
        Frame(2);
        dtCrowdSimulation& crowd = *manager->GetCrowd();
        const dtMoveRequest* served = crowd.findRequest(agent->GetMemberIndex());
        // The state is copied now, because the request behind the pointer can change or go away in
        // the update below. A null pointer counts as no request.
        const uint8_t before = served ? served->state : uint8_t(kDtRequestNone);
        // The corridor is invalidated by hand, so the path is the only thing that changes between
        // the two readings of the request state.
        crowd.getMember(agent->GetMemberIndex()).corridor.setValid(false);
        agent->PostCrowdUpdate();
        const dtMoveRequest* request = crowd.findRequest(agent->GetMemberIndex());
        const uint8_t after = request ? request->state : uint8_t(kDtRequestNone);
        if (autoRepath)
            EXPECT_EQ(after, kDtRequestPathWanted);
        else
            EXPECT_EQ(after, before);
        // Each pass makes its own agent at the same spot, so the old one must leave the crowd
        // first.
        DestroyObjectHighLevel(agent->GetGameObjectPtr());
    }
}
