// NavMeshObstacle: its crowd cylinder, the change flags measured against the
// move threshold, switching carving on and off, and carving through frames.
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Navigation/Core/NavMeshQuery.h"
#include "Runtime/Navigation/NavMeshAgent.h"
#include "Runtime/Navigation/NavMeshCarving.h"
#include "Runtime/Navigation/NavMeshObstacle.h"
#include "Runtime/Navigation/Testing/NavigationTestLevel.h"

#include <cmath>

namespace
{
class NavMeshObstacleTest : public NavigationLevelTest
{
protected:
    // The carve flag is set before the component is attached and woken, so the obstacle starts in
    // the mode asked for: callers expect it in the crowd straight away when carve is false, and
    // waiting for its first carve when it is true.
    NavMeshObstacle* MakeObstacle(Vector3f position, bool carve)
    {
        Ruvov::GameObject* object = MakeObject("Obstacle", position);
        NavMeshObstacle* obstacle = New<NavMeshObstacle>();
        obstacle->m_Carve = carve;
        object->AttachComponent(*obstacle);
        obstacle->AwakeFromLoad(kDefaultAwakeFromLoad);
        return obstacle;
    }
    // Asks the crowd's own query whether the mesh has a surface at this very spot. The search box
    // reaches 1 up and down but 0.01 sideways, and the point found must then match x and z to
    // within 1e-3, so a polygon at the rim of a hole does not pass for the carved spot itself.
    bool Walkable(float x, float z) const
    {
        dtNavMeshQuery* query = manager->GetCrowdQuery();
        const float point[3] = {x, 0, z};
        const float extents[3] = {0.01f, 1.0f, 0.01f};
        dtQueryFilter filter;
        dtPolyRef ref = 0;
        float nearest[3];
        query->findNearestPoly(point, extents, &filter, &ref, nearest);
        // The reference is tested first because nearest is not initialised here and can be relied
        // on once a polygon was found.
        return ref != 0 && std::fabs(nearest[0] - x) < 1e-3f && std::fabs(nearest[2] - z) < 1e-3f;
    }
};
} // namespace

TEST_F(NavMeshObstacleTest, ANonCarvingObstacleIsAScaledCylinderInTheCrowd)
{
    LoadGridLevel();
    NavMeshObstacle* obstacle = MakeObstacle({4, 0, 4}, false);
    ASSERT_TRUE(obstacle->InCrowd());
    Transform& transform = *obstacle->GetGameObjectPtr()->GetTransform();
    // The negative z scale checks that magnitudes are used. The height of 6 expected below is 2 at
    // unit scale times the y scale of 3.
    transform.SetLocalScale(Vector3f(1, 3, -2));
    transform.SetPosition(Vector3f(5, 0, 6));
    obstacle->SetRadius(0.25f);
    const dtCrowdSimulation& crowd = *manager->GetCrowd();
    // Held by reference across the velocity message, so the velocity check also relies on the
    // crowd's record being updated in place.
    const dtCrowdObstacle& shape = crowd.getObstacle(0);
    EXPECT_FLOAT_EQ(shape.radius, 0.5f); // 0.25 x max(|1|, |-2|)
    EXPECT_FLOAT_EQ(shape.height, 6.0f);
    EXPECT_FLOAT_EQ(shape.position[0], 5.0f);
    EXPECT_FLOAT_EQ(shape.position[2], 6.0f);
    const Vector3f velocity(1, 0, 2);
    MessageData data = MessageData::Pointer(kOnDidVelocityChange.parameterClassId, &velocity);
    obstacle->GetGameObjectPtr()->SendMessageAny(kOnDidVelocityChange, data);
    EXPECT_EQ(obstacle->GetVelocity(), velocity);
    EXPECT_FLOAT_EQ(shape.velocity[2], 2.0f);
    // A radius below zero is raised to a tiny positive one rather than stored or refused.
    obstacle->SetRadius(-1.0f);
    EXPECT_FLOAT_EQ(obstacle->m_Radius, 1e-5f);
}

TEST_F(NavMeshObstacleTest, ChangesCountAgainstTheThresholdSinceTheLastCarve)
{
    // The changes are lambdas without captures, which is what lets them convert to the plain
    // function pointer held here.
    struct Case
    {
        const char* what;
        void (*change)(Transform&);
        bool needed;
    };
    // Each obstacle starts at (5, 0, 5) with a threshold of 0.5. Moving to 5.4 covers 0.4 and
    // stays under it, moving to 5.6 covers 0.6 and passes. For the last row, 4.5 x 0.3^2 = 0.405 >
    // 0.25.
    const Case cases[] = {
        {"nothing", [](Transform&) {}, false},
        {"small move", [](Transform& t) { t.SetPosition(Vector3f(5.4f, 0, 5)); }, false},
        {"move past", [](Transform& t) { t.SetPosition(Vector3f(5.6f, 0, 5)); }, true},
        {"drift adds up", [](Transform& t) {
             // Both steps are 0.3 and neither would count alone. Together they make 0.6, so the
             // distance has to be taken from the carved position and not from the previous one.
             t.SetPosition(Vector3f(5.3f, 0, 5));
             t.SetPosition(Vector3f(5.6f, 0, 5));
         }, true},
        // Half extents (0.5, 2, 0.5): |e|^2 = 4.5; 0.2 rad: 0.04 x 4.5 x 3 = 0.54 > 0.25.
        {"turn past", [](Transform& t) { t.SetRotation(EulerToQuaternion(Vector3f(0, 0.2f, 0))); }, true},
        // 0.1 rad: 0.01 x 4.5 x 3 = 0.135 < 0.25.
        {"small turn", [](Transform& t) { t.SetRotation(EulerToQuaternion(Vector3f(0, 0.1f, 0))); }, false},
        // 4.5 x |(1, 1, 1) - (1.2, 1, 1)|^2 = 0.18 < 0.25.
        {"small scale", [](Transform& t) { t.SetLocalScale(Vector3f(1.2f, 1, 1)); }, false},
        {"scale past", [](Transform& t) { t.SetLocalScale(Vector3f(1.3f, 1, 1)); }, true},
    };
    LoadGridLevel();
    for (const Case& c : cases)
    {
        NavMeshObstacle* obstacle = MakeObstacle({5, 0, 5}, true);
        obstacle->m_MoveThreshold = 0.5f;
        EXPECT_TRUE(obstacle->NeedsCarveUpdate()) << c.what; // a new obstacle is carved once
        CarveEntry entry;
        // Taking the shape stands in for a carve: it clears the change flags and makes the present
        // pose the one that later changes are measured from. No frame runs in this test, so
        // nothing else resets that baseline.
        ASSERT_TRUE(obstacle->GetCarveShape(entry));
        EXPECT_EQ(obstacle->GetChangeFlags(), 0u);
        // These are the half extents at unit scale; their squares, 0.25 + 4 + 0.25, give the 4.5
        // used in the table.
        EXPECT_EQ(entry.halfExtents, Vector3f(0.5f, 2.0f, 0.5f));
        c.change(*obstacle->GetGameObjectPtr()->GetTransform());
        EXPECT_EQ(obstacle->NeedsCarveUpdate(), c.needed) << c.what;
        DestroyObjectHighLevel(obstacle->GetGameObjectPtr());
    }
}

TEST_F(NavMeshObstacleTest, SwitchingCarvingMovesTheObstacleBetweenCrowdAndCarving)
{
    LoadGridLevel();
    NavMeshObstacle* obstacle = MakeObstacle({5, 0, 5}, false);
    NavMeshCarving& carving = *manager->GetCarving();
    ASSERT_TRUE(obstacle->InCrowd());
    obstacle->SetCarving(true);
    EXPECT_FALSE(obstacle->InCrowd());
    // The entry is there as soon as carving is switched on, but the hole itself is cut by the next
    // frame.
    ASSERT_EQ(carving.GetEntries().size(), 1u);
    EXPECT_EQ(obstacle->CarveEntryIndex(), 0);
    Frame();
    EXPECT_FALSE(Walkable(5, 5));
    // Switching off drops the entry at once, so the box to restore has to live on in the dirty
    // bounds until a frame has used it.
    obstacle->SetCarving(false);
    EXPECT_TRUE(obstacle->InCrowd());
    EXPECT_TRUE(carving.GetEntries().empty());
    EXPECT_EQ(carving.GetDirtyBounds().size(), 1u); // the old box, to restore
    Frame();
    EXPECT_TRUE(Walkable(5, 5));
}

TEST_F(NavMeshObstacleTest, ACarvedHoleFollowsItsObstacle)
{
    LoadGridLevel();
    NavMeshObstacle* obstacle = MakeObstacle({3, 0, 3}, true);
    Frame();
    EXPECT_FALSE(Walkable(3, 3));
    // Shows that the second spot is open beforehand, so that its closing later can be put down to
    // the move.
    EXPECT_TRUE(Walkable(7, 7));
    // One frame has to do both halves of the work: restore the mesh at the old place and cut it at
    // the new one.
    obstacle->GetGameObjectPtr()->GetTransform()->SetPosition(Vector3f(7, 0, 7));
    Frame();
    EXPECT_TRUE(Walkable(3, 3));
    EXPECT_FALSE(Walkable(7, 7));
    DestroyObjectHighLevel(obstacle->GetGameObjectPtr());
    Frame();
    EXPECT_TRUE(Walkable(7, 7));
}

TEST_F(NavMeshObstacleTest, AZeroScaleObstacleCarvesNothing)
{
    LoadGridLevel();
    NavMeshObstacle* obstacle = MakeObstacle({5, 0, 5}, true);
    // Scaled before the first frame, so the obstacle is never carved at its full size. With x at 0
    // the box has no width.
    obstacle->GetGameObjectPtr()->GetTransform()->SetLocalScale(Vector3f(0, 1, 1));
    Frame();
    EXPECT_TRUE(Walkable(5, 5));
}

TEST_F(NavMeshObstacleTest, AgentsOnACarvedTileAreReplacedAndKeepTheirDestination)
{
    LoadGridLevel();
    NavMeshAgent* agent = Add<NavMeshAgent>(*MakeObject("Agent", {1, 0, 5}));
    ASSERT_TRUE(agent->SetDestination(Vector3f(9, 0, 5)));
    Frame(10);
    // Placed on the straight line from (1, 0, 5) to (9, 0, 5) once the agent is under way. The
    // mesh changes under a path in use, and the agent must still arrive without being given its
    // destination again.
    MakeObstacle({5, 0, 5}, true);
    Frame(400);
    EXPECT_TRUE(agent->InCrowd());
    EXPECT_NEAR(PositionOf(*agent).x, 9.0f, 0.05f);
    EXPECT_NEAR(PositionOf(*agent).z, 5.0f, 0.05f);
}

// The obstacle asks only for its own mark; its transform asks for the change
// message on its behalf, so moves still reach the cylinder and the carve box.
TEST_F(NavMeshObstacleTest, MovesArriveThroughTheTransformsOwnMessageBit)
{
    LoadGridLevel();
    // The cylinder is the one obstacle here that joins the crowd, which is why it is read back at
    // index 0.
    NavMeshObstacle* cylinder = MakeObstacle({4, 0, 4}, false);
    NavMeshObstacle* carver = MakeObstacle({3, 0, 3}, true);
    EXPECT_EQ(cylinder->CalculateSupportedMessages(), uint32_t(Ruvov::kHasNavMeshObstacle));
    const uint32_t mask = cylinder->GetGameObjectPtr()->GetSupportedMessages();
    // Other components may add bits of their own, so the mask is cut down to the two that matter
    // before comparing.
    EXPECT_EQ(mask & (Ruvov::kTransformChangedMessage | Ruvov::kHasNavMeshObstacle),
              uint32_t(Ruvov::kTransformChangedMessage | Ruvov::kHasNavMeshObstacle));

    // No frame runs before the check: the move reaches the crowd's cylinder through the message
    // alone.
    cylinder->GetGameObjectPtr()->GetTransform()->SetPosition(Vector3f(6, 0, 2));
    const dtCrowdObstacle& shape = manager->GetCrowd()->getObstacle(0);
    EXPECT_FLOAT_EQ(shape.position[0], 6.0f);
    EXPECT_FLOAT_EQ(shape.position[2], 2.0f);

    // Uses up the flags a new obstacle starts with, so that the bit tested next comes from the
    // move.
    Frame();
    carver->GetGameObjectPtr()->GetTransform()->SetPosition(Vector3f(7, 0, 6));
    EXPECT_NE(carver->GetChangeFlags() & 1u, 0u);
    Frame();
    // Looked up again after the frame. With half extents of 0.5 around (7, 0, 6), the low x side
    // is 7 - 0.5 and the high z side is 6 + 0.5, both 6.5.
    const CarveEntry& entry = manager->GetCarving()->GetEntries()[carver->CarveEntryIndex()];
    EXPECT_FLOAT_EQ(entry.boundsMin.x, 6.5f);
    EXPECT_FLOAT_EQ(entry.boundsMax.z, 6.5f);
}
