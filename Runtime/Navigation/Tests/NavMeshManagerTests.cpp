// The navigation manager: its swap-remove registries, the crowd it builds on
// a new mesh (avoidance presets, re-registering), clearing, and the frame
// with zero delta time.
#include "Runtime/Navigation/NavMeshAgent.h"
#include "Runtime/Navigation/NavMeshObstacle.h"
#include "Runtime/Navigation/OffMeshLink.h"
#include "Runtime/Navigation/Testing/NavigationTestLevel.h"

#include <vector>

namespace
{
class NavMeshManagerTest : public NavigationLevelTest
{
};
} // namespace

TEST_F(NavMeshManagerTest, UnregisteringMovesTheLastElementIntoTheFreedSlot)
{
    struct Case
    {
        int removed;
        std::vector<int> order; // the agents left, by creation number
    };
    // Removing the last agent moves nothing. Removing slot 0 brings agent 2 into it, giving {2,
    // 1}; removing slot 1 gives {0, 2}.
    const Case cases[] = {{2, {0, 1}}, {0, {2, 1}}, {1, {0, 2}}};
    for (const Case& c : cases)
    {
        NavMeshAgent* agents[3];
        for (NavMeshAgent*& agent : agents)
        {
            agent = New<NavMeshAgent>();
            // The manager writes the slot it assigns through ManagerIndex(), and later updates it
            // when a removal moves the agent. These agents have no game object and are registered
            // only by this call.
            manager->RegisterAgent(*agent, agent->ManagerIndex());
        }
        EXPECT_EQ(agents[2]->ManagerIndex(), 2);
        manager->UnregisterAgent(agents[c.removed]->ManagerIndex());
        EXPECT_EQ(agents[c.removed]->ManagerIndex(), -1);
        ASSERT_EQ(manager->GetAgents().size(), c.order.size());
        for (size_t i = 0; i < c.order.size(); ++i)
        {
            EXPECT_EQ(manager->GetAgents()[i], agents[c.order[i]]) << "removed " << c.removed;
            EXPECT_EQ(agents[c.order[i]]->ManagerIndex(), int(i));
        }
        // Each removal can renumber the others, so the index is read from the agent just before
        // use. The manager must be empty again before the next case counts from slot 0.
        for (NavMeshAgent* agent : agents)
            if (agent->ManagerIndex() != -1)
                manager->UnregisterAgent(agent->ManagerIndex());
        EXPECT_TRUE(manager->GetAgents().empty());
    }
}

TEST_F(NavMeshManagerTest, ObstaclesAndLinksUseTheSameScheme)
{
    NavMeshObstacle* obstacles[2] = {New<NavMeshObstacle>(), New<NavMeshObstacle>()};
    OffMeshLink* links[2] = {New<OffMeshLink>(), New<OffMeshLink>()};
    for (int i = 0; i < 2; ++i)
    {
        manager->RegisterObstacle(*obstacles[i], obstacles[i]->ManagerIndex());
        manager->RegisterOffMeshLink(*links[i], links[i]->ManagerIndex());
    }
    // Removing slot 0 of two makes the last element move, so obstacles and links both have to get
    // their stored index rewritten.
    manager->UnregisterObstacle(obstacles[0]->ManagerIndex());
    manager->UnregisterOffMeshLink(links[0]->ManagerIndex());
    ASSERT_EQ(manager->GetObstacles().size(), 1u);
    EXPECT_EQ(manager->GetObstacles()[0], obstacles[1]);
    EXPECT_EQ(obstacles[1]->ManagerIndex(), 0);
    ASSERT_EQ(manager->GetOffMeshLinks().size(), 1u);
    EXPECT_EQ(links[1]->ManagerIndex(), 0);
    manager->UnregisterObstacle(obstacles[1]->ManagerIndex());
    manager->UnregisterOffMeshLink(links[1]->ManagerIndex());
}

TEST_F(NavMeshManagerTest, ANewMeshGetsACrowdWithTheFourAvoidancePresets)
{
    EXPECT_EQ(manager->GetCrowd(), nullptr);
    LoadGridLevel();
    ASSERT_NE(manager->GetCrowd(), nullptr);
    EXPECT_EQ(manager->GetCrowdNavMesh(), asset->GetNavMesh());
    // One row for each avoidance set: divisions, rings and depth. Sets 0 and 4 have the same three
    // numbers. All other parameters checked below must equal those of set 0, which is copied for
    // that purpose.
    const uint8_t expected[5][3] = {{7, 3, 3}, {5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    const dtAvoidanceParams base = manager->GetCrowd()->getAvoidanceParams(0);
    for (int set = 0; set < 5; ++set)
    {
        const dtAvoidanceParams& p = manager->GetCrowd()->getAvoidanceParams(set);
        EXPECT_EQ(p.sampleDivisions, expected[set][0]) << set;
        EXPECT_EQ(p.sampleRings, expected[set][1]) << set;
        EXPECT_EQ(p.sampleDepth, expected[set][2]) << set;
        EXPECT_EQ(p.velocityBias, base.velocityBias);
        EXPECT_EQ(p.horizonTime, base.horizonTime);
    }
    // The crowd's search box comes from tile 0's radius (0.5 x 10).
    EXPECT_FLOAT_EQ(manager->GetCrowd()->queryExtents()[0], 10.0f);
    // The two extents follow from an agent radius of 5: 2 x 5 horizontally and 1.5 x 5 vertically.
    EXPECT_FLOAT_EQ(manager->GetCrowd()->queryExtents()[1], 7.5f);
}

TEST_F(NavMeshManagerTest, AMeshWithoutTilesClearsNavigation)
{
    LoadGridLevel();
    NavMeshAgent* agent = Add<NavMeshAgent>(*MakeObject("Agent", {1, 0, 1}));
    ASSERT_TRUE(agent->InCrowd());
    dtNavMesh* empty = dtNavMesh::create();
    // A mesh with no tiles counts as no mesh: the old crowd is dropped and no new one is made.
    // That leaves nothing using the empty mesh, so it can be destroyed below.
    manager->SetNavMesh(empty, nullptr);
    EXPECT_EQ(manager->GetCrowd(), nullptr);
    EXPECT_FALSE(agent->InCrowd());
    EXPECT_EQ(agent->ManagerIndex(), 0); // still registered, waiting for a mesh
    dtNavMesh::destroy(empty);
    manager->Update(); // nothing to do without a crowd
    // The agent was never added again. Because it kept its slot, the new crowd takes it in from
    // the registry.
    manager->SetNavMesh(asset->GetNavMesh(), nullptr);
    EXPECT_TRUE(agent->InCrowd());
}

TEST_F(NavMeshManagerTest, DestroyingTheCrowdsMeshClearsNavigation)
{
    LoadGridLevel();
    NavMeshAgent* agent = Add<NavMeshAgent>(*MakeObject("Agent", {1, 0, 1}));
    // The notice names the mesh that is going away. One that is not the crowd's own must leave the
    // crowd alone.
    manager->OnNavMeshDestroyed(nullptr);
    EXPECT_TRUE(agent->InCrowd());
    // Cleaning up the asset destroys the mesh the crowd runs on. The manager has to let go of the
    // crowd in the same step, or it would keep a pointer to freed memory.
    asset->Cleanup();
    EXPECT_EQ(manager->GetCrowd(), nullptr);
    EXPECT_FALSE(agent->InCrowd());
}

TEST_F(NavMeshManagerTest, AFrameWithZeroDeltaTimeMovesNoAgentButKeepsLinksUp)
{
    LoadGridLevel();
    NavMeshAgent* agent = Add<NavMeshAgent>(*MakeObject("Agent", {1, 0, 1}));
    ASSERT_TRUE(agent->SetDestination(Vector3f(9, 0, 1)));
    Ruvov::GameObject* from = MakeObject("From", {1, 0, 5});
    Ruvov::GameObject* to = MakeObject("To", {9, 0, 5});
    OffMeshLink* link = Add<OffMeshLink>(*MakeObject("Link"));
    link->m_Start = from->GetTransform();
    link->m_End = to->GetTransform();
    // The ends were assigned directly to the fields, so the connection has to be rebuilt from them
    // explicitly.
    link->ResetConnection();
    time->SetTimeScale(0.0f);
    Frame(5);
    // Exact equality: with no time passing the agent must not drift at all, although it has a
    // destination.
    EXPECT_EQ(PositionOf(*agent), Vector3f(1, 0, 1));
    EXPECT_NE(link->GetConnectionRef(), 0u);
    EXPECT_FALSE(link->IsDirty());
    time->SetTimeScale(1.0f);
    // The same number of frames with time running does move the agent, which shows that the zero
    // delta time held it and not a missing path.
    Frame(5);
    EXPECT_GT(PositionOf(*agent).x, 1.0f);
}
