/*
 * Runs the crowd simulation on small meshes and checks where its members end up, then tests its
 * parts on their own: slice counts, the proximity grid, velocity sampling and local walls. In the
 * fixture tests the flow is to add members, request targets and step the crowd, as requests wait
 * until the next update. Members are addressed by slot index, and the slots grow when they run
 * out. One test repeats a run of 100 members with and without worker threads and compares the
 * positions bit by bit.
 */
#include "Runtime/Jobs/JobScheduler.h"
#include "Runtime/Navigation/Core/NavCrowd.h"
#include "Runtime/Navigation/Core/NavGeometry.h"
#include "Runtime/Navigation/Core/Testing/NavTestMeshes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

using namespace navtest;

namespace
{
// At 0.05 seconds a step, 200 steps are ten seconds.
constexpr float kStep = 0.05f;

// Two such members touch at a distance of 0.8. Tests change single fields or pass other flags;
// Walker(0) switches off avoidance, automatic traversal and braking together.
dtCrowdMemberParams Walker(uint8_t flags = kDtCrowdAvoidance | kDtCrowdAutoTraverse | kDtCrowdAutoBraking)
{
    dtCrowdMemberParams params;
    params.radius = 0.4f;
    params.height = 2.0f;
    params.maxAcceleration = 8.0f;
    params.maxSpeed = 3.5f;
    params.priority = 50;
    params.updateFlags = flags;
    return params;
}

float Dist2D(const float* a, const float* b) { return std::sqrt(dtDistSq2D(a, b)); }

// A crowd over one mesh, run with a scheduler of its own.
struct CrowdFixture : ::testing::Test
{
    // The crowd is declared last and so destroyed first, while the mesh and the scheduler it was
    // given as raw pointers still exist.
    dtNavMeshSetup setup = StandardSetup();
    MeshPtr mesh;
    JobScheduler scheduler{0, 16, -1};
    dtCrowdSimulation crowd;

    // Called from SetUp(), where a failed assertion in here also keeps the test body from running.
    // The crowd starts with few slots so that tests can reach the point where they grow.
    void build(const std::vector<NavBuildTile>& tiles, int slots = 4)
    {
        mesh = LoadMesh(setup, tiles);
        ASSERT_TRUE(crowd.init(slots, 100));
        ASSERT_TRUE(crowd.setNavMesh(mesh.get(), 0.5f));
        crowd.setJobScheduler(&scheduler);
    }
    void SetUp() override { build({GridTile(setup, 0, 0, 5)}); }

    // Returns -1 when the member is refused. The check is an EXPECT because an ASSERT cannot be
    // used in a function that returns a value.
    int add(float x, float z, const dtCrowdMemberParams& params = Walker())
    {
        const float p[3] = {x, 0, z};
        int index = -1;
        EXPECT_TRUE(crowd.addMember(&index, p, params));
        return index;
    }
    // Searches with the crowd's own query, extents and first filter, so the polygon is one the
    // crowd itself would find. The result is 0 when there is none.
    dtPolyRef polyAt(const float* p)
    {
        dtPolyRef ref = 0;
        float nearest[3];
        crowd.query()->findNearestPoly(p, crowd.queryExtents(), &crowd.getMemberFilter(0), &ref, nearest);
        return ref;
    }
    // The polygon and the point must belong together, so the reference is looked up from the same
    // point that is requested.
    bool go(int member, float x, float z)
    {
        const float p[3] = {x, 0, z};
        return crowd.requestMoveTarget(member, polyAt(p), p);
    }
    void run(int steps)
    {
        for (int i = 0; i < steps; ++i)
            crowd.update(kStep, nullptr);
    }
    const float* at(int member) const { return crowd.getMember(member).position; }
};
} // namespace

TEST_F(CrowdFixture, AFifthMemberDoublesTheSlotsAndKeepsTheOthers)
{
    std::vector<int> indices;
    for (int i = 0; i < 4; ++i)
        indices.push_back(add(1.0f + 2.0f * float(i), 1.0f));
    EXPECT_EQ(crowd.capacity(), 4);
    // The four slots are taken, so this call has to grow them. The new member gets index 4, the
    // first of the added slots.
    const int fifth = add(1.0f, 5.0f);
    EXPECT_EQ(crowd.capacity(), 8);
    EXPECT_EQ(fifth, 4);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(indices[size_t(i)], i);
        EXPECT_FLOAT_EQ(at(i)[0], 1.0f + 2.0f * float(i));
        // An idle member's corridor holds just the polygon it stands on; losing it in the growth
        // would leave the member without a place on the mesh.
        EXPECT_EQ(crowd.getMember(i).corridor.pathCount, 1);
    }
}

TEST_F(CrowdFixture, MembersThatCannotBePlacedLeaveTheSlotsAsTheyWere)
{
    // The mesh covers 0 to 10 on both axes, so this point is far from any polygon.
    const float far[3] = {40, 0, 40};
    const float nan[3] = {std::numeric_limits<float>::quiet_NaN(), 0, 1};
    // Starts at a value that is neither a valid result nor the failure mark, so the -1 below must
    // have been written by the call.
    int index = 7;
    EXPECT_FALSE(crowd.addMember(&index, far, Walker()));
    EXPECT_EQ(index, -1);
    EXPECT_FALSE(crowd.addMember(&index, nan, Walker()));
    dtCrowdMemberParams badSpeed = Walker();
    badSpeed.maxSpeed = std::numeric_limits<float>::infinity();
    const float near[3] = {1, 0, 1};
    // The position is good here; the infinite speed alone is the reason for the refusal.
    EXPECT_FALSE(crowd.addMember(&index, near, badSpeed));
    EXPECT_EQ(crowd.capacity(), 4);
    EXPECT_EQ(add(1, 1), 0) << "the first free slot is still the first";

    // A teleport to a NaN position is ignored and the member stays where it was.
    crowd.teleportMember(0, nan);
    EXPECT_FLOAT_EQ(at(0)[0], 1.0f);
    // The polygon is valid, so it is the NaN target that gets the request refused.
    EXPECT_FALSE(crowd.requestMoveTarget(0, polyAt(near), nan));
}

TEST_F(CrowdFixture, ARemovedSlotIsTheNextOneTaken)
{
    int first = add(1, 1);
    add(3, 1);
    // Takes the index by pointer and sets it to -1, so the caller does not keep an index that may
    // soon name another member.
    crowd.removeMember(&first);
    EXPECT_EQ(first, -1);
    EXPECT_FALSE(crowd.getMember(0).active);
    // Slots 2 and 3 are free as well, but the lowest free slot wins.
    EXPECT_EQ(add(5, 5), 0);
}

TEST_F(CrowdFixture, TheSecondRequestOfAFrameReplacesTheFirst)
{
    const int member = add(1, 1);
    ASSERT_TRUE(go(member, 9, 1));
    ASSERT_TRUE(go(member, 1, 9));
    // Both requests come before any update, so the second overwrites the entry of the first
    // instead of queueing behind it.
    EXPECT_EQ(crowd.requestCount(), 1);
    const dtMoveRequest* request = crowd.findRequest(member);
    ASSERT_NE(request, nullptr);
    EXPECT_FLOAT_EQ(request->target[2], 9.0f);
    EXPECT_EQ(crowd.getMember(member).state, kDtMemberWalking);
}

TEST_F(CrowdFixture, AnAdjustmentAloneMovesTheCorridorTargetWithoutASearch)
{
    const int member = add(1, 1);
    ASSERT_TRUE(go(member, 5, 1));
    crowd.update(kStep, nullptr);
    // One update is enough to settle this short request; the adjustment below therefore finds no
    // pending request to merge with.
    ASSERT_EQ(crowd.requestCount(), 0);
    ASSERT_FLOAT_EQ(crowd.getMember(member).corridor.target[0], 5.0f);

    const float moved[3] = {7, 0, 1};
    ASSERT_TRUE(crowd.adjustMoveTarget(member, polyAt(moved), moved));
    // With no request pending, the adjustment gets an entry of its own, marked as needing no path
    // search.
    EXPECT_EQ(crowd.findRequest(member)->state, kDtRequestAdjustOnly);
    crowd.update(kStep, nullptr);
    EXPECT_EQ(crowd.requestCount(), 0);
    EXPECT_FLOAT_EQ(crowd.getMember(member).corridor.target[0], 7.0f);
    // Moving the target must extend the path too, so that its last polygon is the one under the
    // new target.
    EXPECT_EQ(crowd.getMember(member).corridor.path[crowd.getMember(member).corridor.pathCount - 1],
              polyAt(moved));
}

TEST_F(CrowdFixture, AWalkerBrakesToAStopOnItsTarget)
{
    const int member = add(1, 1);
    ASSERT_TRUE(go(member, 9, 7));
    // The way is 10 long (8 along x, 6 along z) and takes at least 2.9 seconds at 3.5 per second,
    // so ten seconds leave ample time to brake and settle.
    run(200);
    const dtCrowdMember& m = crowd.getMember(member);
    EXPECT_NEAR(m.position[0], 9.0f, 1e-3f);
    EXPECT_NEAR(m.position[2], 7.0f, 1e-3f);
    // Compared exactly: the member must stand still, not creep on at a tiny speed.
    EXPECT_EQ(m.velocity[0], 0.0f);
    EXPECT_EQ(m.velocity[2], 0.0f);
    EXPECT_NEAR(crowd.remainingDistance(member), 0.0f, 1e-3f);
}

TEST_F(CrowdFixture, TwoMembersCrossingPathsArriveWithoutOverlapping)
{
    // They walk toward each other on lines at most 0.2 apart, far less than the 0.8 at which they
    // touch, so without evasion they would run into each other.
    const int a = add(1, 5), b = add(9, 5.2f);
    ASSERT_TRUE(go(a, 9, 5));
    ASSERT_TRUE(go(b, 1, 5));
    float closest = 100.0f;
    for (int i = 0; i < 200; ++i)
    {
        crowd.update(kStep, nullptr);
        // Taken after every step, since the end positions say nothing about how close they came on
        // the way.
        closest = std::min(closest, Dist2D(at(a), at(b)));
    }
    EXPECT_GT(closest, 0.6f) << "the radii add up to 0.8";
    EXPECT_LT(Dist2D(at(a), (const float[3]){9, 0, 5}), 0.3f);
    EXPECT_LT(Dist2D(at(b), (const float[3]){1, 0, 5}), 0.3f);
}

TEST_F(CrowdFixture, WithoutAvoidanceTheDesiredVelocityIsTakenAsItIs)
{
    const int a = add(1, 5, Walker(0)), b = add(3, 5, Walker(0));
    ASSERT_TRUE(go(a, 9, 5));
    ASSERT_TRUE(go(b, 1, 5));
    // Three steps at 3.5 per second are at most 0.525 for each, so the two, starting 2 apart, are
    // still over 0.9 apart and have not touched.
    run(3);
    for (int member : {a, b})
    {
        const dtCrowdMember& m = crowd.getMember(member);
        // Without the avoidance flag neither neighbours nor walls are collected, even with another
        // member this near.
        EXPECT_EQ(m.neighbourCount, 0);
        EXPECT_EQ(m.walls.segmentCount, 0);
        // Compared as bytes: the velocity must be a plain copy, with no sampling or rounding in
        // between.
        EXPECT_EQ(std::memcmp(m.newVelocity, m.desiredVelocity, sizeof(m.newVelocity)), 0);
    }
}

TEST_F(CrowdFixture, AnImportantMemberIsNeitherPushedNorSeparated)
{
    dtCrowdMemberParams vip = Walker();
    vip.priority = 99;
    const int boss = add(5, 5, vip);
    // Placed 0.3 away, so the two overlap by 0.5. Priority is all that sets their parameters
    // apart.
    const int other = add(5.3f, 5);
    run(5);
    EXPECT_FLOAT_EQ(at(boss)[0], 5.0f);
    EXPECT_FLOAT_EQ(at(boss)[2], 5.0f);
    // The important member does not even list the other as a neighbour, so it has nothing to react
    // to.
    EXPECT_EQ(crowd.getMember(boss).neighbourCount, 0);
    EXPECT_GT(Dist2D(at(boss), at(other)), 0.75f) << "the other one moved away";
}

TEST_F(CrowdFixture, CoincidentMembersSeparateAlongTheirHeadingsNormals)
{
    // At the same point the difference of the positions is zero and gives no direction to push
    // along; the heading has to supply one. Both head along +x, so they part along z.
    const int a = add(5, 5), b = add(5, 5);
    ASSERT_TRUE(go(a, 9, 5));
    ASSERT_TRUE(go(b, 9, 5));
    run(3);
    EXPECT_GT(std::fabs(at(a)[2] - at(b)[2]), 0.0f);
    EXPECT_LT(at(a)[2], at(b)[2]) << "the lower slot goes to the right of its heading";
}

TEST_F(CrowdFixture, AnObstaclePushesAndNeverMoves)
{
    const int member = add(5, 5);
    int obstacle = -1;
    ASSERT_TRUE(crowd.addObstacle(&obstacle));
    // The shape reaches 0.5 and the member 0.4, so at 0.3 apart they overlap by 0.6 and the member
    // has to give way toward -x.
    crowd.setObstaclePosition(obstacle, 5.3f, 0, 5);
    crowd.setObstacleShape(obstacle, 0.5f, 2.0f);
    run(5);
    EXPECT_FLOAT_EQ(crowd.getObstacle(obstacle).position[0], 5.3f);
    EXPECT_LT(at(member)[0], 5.0f);
}

TEST(CrowdSlices, SliceCounts)
{
    struct Case
    {
        int members, workers, slices;
    };
    // The rows fit one slice per 50 members, rounded down but at least 1: 120 members give 2, and
    // 49 give 1. Without workers there is one slice however many members there are. The count is
    // also capped: 1000 members with one worker stop at 8, and 5000 with eight stop at 16.
    for (const Case& c : {Case{49, 3, 1}, Case{100, 3, 2}, Case{100, 0, 1}, Case{120, 3, 2}, Case{1000, 1, 8},
                          Case{5000, 8, 16}, Case{10, 8, 1}})
        EXPECT_EQ(dtCrowdSimulation::sliceCountFor(c.members, c.workers), c.slices)
            << c.members << " members, " << c.workers << " workers";
}

namespace
{
// 100 members on four tiles walking to the opposite corners, stepped with
// the given scheduler; every position, as bits.
std::vector<uint32_t> RunHundred(JobScheduler& scheduler)
{
    // Everything but the scheduler is built anew in each call, so a difference between two results
    // can come only from how the steps were run.
    const dtNavMeshSetup setup = StandardSetup();
    MeshPtr mesh = LoadMesh(setup, {GridTile(setup, 0, 0, 5), GridTile(setup, 1, 0, 5), GridTile(setup, 0, 1, 5),
                                    GridTile(setup, 1, 1, 5)});
    dtCrowdSimulation crowd;
    // Starts with 4 slots for 100 members, so the slots also have to grow on the way.
    EXPECT_TRUE(crowd.init(4, 100));
    EXPECT_TRUE(crowd.setNavMesh(mesh.get(), 0.5f));
    crowd.setJobScheduler(&scheduler);
    dtQueryFilter filter;
    for (int i = 0; i < 100; ++i)
    {
        // A 10 x 10 block of members 1.8 apart, each sent to its mirror point through the center
        // (10, 0, 10). Member 37 starts at (13.6, 0, 6.4) and goes to (6.4, 0, 13.6), so the
        // crowds meet in the middle, across the tile borders.
        const float p[3] = {1.0f + float(i % 10) * 1.8f, 0, 1.0f + float(i / 10) * 1.8f};
        const float goal[3] = {20.0f - p[0], 0, 20.0f - p[2]};
        int index = -1;
        EXPECT_TRUE(crowd.addMember(&index, p, Walker()));
        dtPolyRef ref = 0;
        float nearest[3];
        crowd.query()->findNearestPoly(goal, crowd.queryExtents(), &filter, &ref, nearest);
        EXPECT_TRUE(crowd.requestMoveTarget(index, ref, goal));
    }
    for (int step = 0; step < 40; ++step)
        crowd.update(kStep, nullptr);
    std::vector<uint32_t> bits;
    for (int i = 0; i < 100; ++i)
        for (int k = 0; k < 3; ++k)
        {
            uint32_t b;
            // As bits, 0 and -0 differ and equal NaNs match, which a comparison of floats would
            // get wrong for this purpose.
            std::memcpy(&b, &crowd.getMember(i).position[k], sizeof(b));
            bits.push_back(b);
        }
    return bits;
}
} // namespace

TEST(CrowdThreads, SlicedResultsAreBitIdenticalToOneThread)
{
    JobScheduler inline0(0, 16, -1);
    JobScheduler workers(3, 16, -1);
    const std::vector<uint32_t> alone = RunHundred(inline0);
    const std::vector<uint32_t> sliced = RunHundred(workers);
    EXPECT_EQ(alone, sliced);
    // Makes sure the second run really was split; with one slice in both runs the comparison would
    // show nothing.
    EXPECT_EQ(dtCrowdSimulation::sliceCountFor(100, 3), 2);
}

TEST(CrowdProfiler, MarkersWrapTheRequestAndGridStages)
{
    // Writes starts as positive and stops as negative numbers, so one list shows both the order
    // and the nesting of the markers.
    struct Recorder : dtContext
    {
        std::vector<int> events;
        void startTimer(int marker) override { events.push_back(marker); }
        void stopTimer(int marker) override { events.push_back(-marker); }
    };
    const dtNavMeshSetup setup = StandardSetup();
    MeshPtr mesh = LoadMesh(setup, {GridTile(setup, 0, 0, 5)});
    dtCrowdSimulation crowd;
    ASSERT_TRUE(crowd.init(4, 100));
    ASSERT_TRUE(crowd.setNavMesh(mesh.get(), 0.5f));
    Recorder recorder;
    crowd.update(kStep, &recorder);
    EXPECT_TRUE(recorder.events.empty()) << "nothing runs without members";
    const float p[3] = {1, 0, 1};
    int index = -1;
    ASSERT_TRUE(crowd.addMember(&index, p, Walker()));
    crowd.update(kStep, &recorder);
    EXPECT_TRUE(recorder.events.empty()) << "markers are off";
    recorder.markersEnabled = 1;
    crowd.update(kStep, &recorder);
    // Each stage is closed before the next one opens.
    EXPECT_EQ(recorder.events, (std::vector<int>{6, -6, 4, -4}));
    crowd.update(std::numeric_limits<float>::quiet_NaN(), &recorder);
    crowd.update(-1.0f, &recorder);
    // The four events are those of the good step above: NaN and negative steps return before the
    // first marker.
    EXPECT_EQ(recorder.events.size(), 4u) << "no step for a bad time step";
}

namespace
{
// The wall tile with its two-way jump from (1, 0, 3) to (1, 0, 7).
struct LinkFixture : CrowdFixture
{
    // Replaces the fixture's SetUp(), so the open grid is not built and the crowd is set up only
    // once, on the wall tile.
    void SetUp() override { build({WallTile(setup, true)}); }
};
} // namespace

TEST_F(LinkFixture, WithoutAutomaticTraversalAMemberWaitsOnTheLinkUntilToldItIsDone)
{
    // These are the default flags without automatic traversal.
    const int member = add(1, 1, Walker(kDtCrowdAvoidance | kDtCrowdAutoBraking));
    ASSERT_TRUE(go(member, 1, 9));
    int step = 0;
    // The step limit ends the loop if the link is never reached; the assertion after it then
    // reports that.
    while (crowd.getMember(member).state != kDtMemberTraversing && step++ < 200)
        crowd.update(kStep, nullptr);
    ASSERT_EQ(crowd.getMember(member).state, kDtMemberTraversing);
    float held[3];
    // at() points into the crowd's own data, so the position has to be copied to be compared with
    // a later one.
    dtCopy(held, at(member));
    run(20);
    EXPECT_EQ(std::memcmp(held, at(member), sizeof(held)), 0);
    // While on the link there is no usable distance along the path, and infinity keeps a caller
    // from taking the member for arrived.
    EXPECT_EQ(crowd.remainingDistance(member), std::numeric_limits<float>::infinity());
    // Puts the member at the far end of the link and lets it walk on; until this call it would
    // stay where it is.
    crowd.completeTraversal(member);
    EXPECT_EQ(crowd.getMember(member).state, kDtMemberWalking);
    EXPECT_FLOAT_EQ(at(member)[2], crowd.getMemberTraversal(member).linkEnd[2]);
    EXPECT_NEAR(at(member)[2], 7.0f, 0.6f);
}

TEST_F(LinkFixture, TheSecondMemberAtABusyLinkWaitsForTheFirst)
{
    const int first = add(1, 1);
    const int second = add(3, 1);
    ASSERT_TRUE(go(first, 1, 9));
    ASSERT_TRUE(go(second, 1, 9));
    bool sawWaiting = false, bothCrossed = false;
    for (int i = 0; i < 400 && !bothCrossed; ++i)
    {
        crowd.update(kStep, nullptr);
        const bool firstOn = crowd.getMember(first).state == kDtMemberTraversing;
        const bool secondOn = crowd.getMember(second).state == kDtMemberTraversing;
        // Checked after every step, because sharing the link for a single step would already break
        // the rule.
        EXPECT_FALSE(firstOn && secondOn) << "step " << i;
        // Either one may be the one that waits; which of them reaches the link first is not
        // assumed.
        sawWaiting |= crowd.getMember(second).state == kDtMemberWaitingAtLink ||
                      crowd.getMember(first).state == kDtMemberWaitingAtLink;
        // The wall ends at z = 6, so beyond 6.5 a member has left it behind.
        bothCrossed = at(first)[2] > 6.5f && at(second)[2] > 6.5f;
    }
    EXPECT_TRUE(sawWaiting);
    EXPECT_TRUE(bothCrossed);
}

TEST(CrowdGrid, QueriesFindEachIdOnce)
{
    dtProximityGrid grid;
    ASSERT_TRUE(grid.init(16));
    // Cells are 1 x 1, so an item is stored once for each unit square its box touches. Item 2
    // spans x 0.5 to 2.5 and takes cells 0, 1 and 2.
    grid.clear(1.0f, 1.0f);
    grid.addItem(1, 0.1f, 0.1f, 0.9f, 0.9f); // one cell
    grid.addItem(2, 0.5f, 0.5f, 2.5f, 0.9f); // three cells in a row
    grid.addItem(3, 5.0f, 5.0f, 5.5f, 5.5f);
    uint16_t ids[8];
    struct Case
    {
        float box[4];
        int flags;
        std::vector<uint16_t> expected;
    };
    // Matching goes by cell, not by box: the first query ends at 0.3 and item 2 starts at 0.5, yet
    // both lie in cell 0. Within a cell the item added last comes first, hence 2 before 1. Item 2
    // is met in three cells but listed once. Scanning z downward reaches item 3 first.
    for (const Case& c : {Case{{0.2f, 0.2f, 0.3f, 0.3f}, 0, {2, 1}}, Case{{0.2f, 0.2f, 2.2f, 0.3f}, 0, {2, 1}},
                          Case{{2.2f, 0.2f, 2.3f, 0.3f}, 0, {2}}, Case{{0, 0, 6, 6}, 0, {2, 1, 3}},
                          Case{{0, 0, 6, 6}, dtProximityGrid::kScanZDescending, {3, 2, 1}},
                          Case{{8, 8, 9, 9}, 0, {}}})
    {
        const int n = grid.queryItems(c.box[0], c.box[1], c.box[2], c.box[3], ids, 8, c.flags);
        EXPECT_EQ(std::vector<uint16_t>(ids, ids + n), c.expected) << c.box[0] << ", " << c.box[2];
    }
    EXPECT_EQ(grid.queryItems(0, 0, 6, 6, ids, 2, 0), 2) << "stops at the capacity";

    grid.init(2);
    grid.clear(1.0f, 1.0f);
    grid.addItem(4, 0.0f, 0.0f, 4.5f, 0.5f);
    // The count is of cell entries, not items: item 4 covers five cells, and only two of them fit.
    EXPECT_EQ(grid.itemCount(), 2) << "stops silently when full";
}

TEST(CrowdAvoidance, SamplingPatternsAndFreeSpace)
{
    dtAvoidanceQuery query;
    const float pos[3] = {0, 0, 0}, vel[3] = {1, 0, 0}, desired[3] = {1, 0, 0};
    float chosen[3];
    // With no circles or segments the sampling is skipped, which the count of 0 samples shows.
    EXPECT_EQ(query.sampleVelocityAdaptive(pos, 0.5f, 1.0f, vel, desired, chosen, dtAvoidanceParams{}), 0);
    EXPECT_FLOAT_EQ(chosen[0], 1.0f) << "nothing to avoid: the desired velocity";

    const float otherPos[3] = {3, 0, 0}, still[3] = {0, 0, 0};
    query.addCircle(otherPos, 0.5f, 0.5f, still, still);
    dtAvoidanceParams tiny{};
    tiny.sampleDivisions = 0;
    tiny.sampleRings = 0;
    tiny.sampleDepth = 1;
    // Zero divisions and rings still give one of each, so a pattern is never without a candidate
    // besides its center.
    EXPECT_EQ(query.sampleVelocityAdaptive(pos, 0.5f, 1.0f, vel, desired, chosen, tiny), 2)
        << "the center and one ring point";
    // At zero speed no candidate can differ from standing still, so none is tried, although there
    // is now a circle to avoid.
    EXPECT_EQ(query.sampleVelocityAdaptive(pos, 0.5f, 0.0f, vel, desired, chosen, tiny), 0);
    EXPECT_EQ(chosen[0], 0.0f);
}

TEST(CrowdAvoidance, TouchingAWallMakesEveryMoveIntoItAnImpact)
{
    // A wall along x = 0.5 whose open side faces -x; the member stands on it.
    dtAvoidanceQuery query;
    const float p[3] = {0.5f, 0, 2}, q[3] = {0.5f, 0, -2};
    query.addSegment(p, q);
    // The member's distance to the wall is 0, so there is no time left before an impact; only the
    // direction of a move decides whether it hits.
    const float pos[3] = {0.5f, 0, 0}, vel[3] = {0, 0, 0}, desired[3] = {1, 0, 0};
    float chosen[3];
    dtAvoidanceParams aroundZero{}; // candidates in every direction
    aroundZero.velocityBias = 0.0f;
    // With no bias the candidates lie around zero velocity, so some lead away from the wall or
    // along it, and one of those must win.
    query.sampleVelocityAdaptive(pos, 0.4f, 1.0f, vel, desired, chosen, aroundZero);
    EXPECT_LE(chosen[0], 1e-6f) << "no candidate moving into the wall wins";
    query.sampleVelocityAdaptive(pos, 0.4f, 1.0f, vel, desired, chosen, dtAvoidanceParams{});
    EXPECT_GT(chosen[0], 0.0f) << "biased toward the wall, every candidate hits it alike";
}

TEST(CrowdWalls, SegmentsAreKeptNearestFirst)
{
    const dtNavMeshSetup setup = StandardSetup();
    MeshPtr mesh = LoadMesh(setup, {WallTile(setup, false)});
    QueryPtr query(dtNavMeshQuery::create(mesh.get(), 256));
    dtQueryFilter filter;
    const float p[3] = {3, 0, 3}, ext[3] = {0.5f, 1, 0.5f};
    dtPolyRef ref = 0;
    query->findNearestPoly(p, ext, &filter, &ref, nullptr);
    dtLocalWalls walls;
    walls.update(ref, p, 3.0f, query.get(), &filter);
    // Without at least two segments the loop below would have nothing to compare.
    ASSERT_GT(walls.segmentCount, 1);
    for (int i = 1; i < walls.segmentCount; ++i)
        EXPECT_LE(walls.segments[i - 1].distSq, walls.segments[i].distSq);
    EXPECT_NEAR(walls.segments[0].distSq, 1.0f, 1e-4f) << "the wall at z 4 is 1 away";
    // Polygon 0 means no place on the mesh; the walls of the last update must then be cleared and
    // not linger.
    walls.update(0, p, 3.0f, query.get(), &filter);
    EXPECT_EQ(walls.segmentCount, 0);
}
