// The manager's queries and the batched segment test over real colliders:
// hits and their colliders, layer masks, triggers, unbounded sweeps, the
// shape limit of a batch and its lock under several threads.
#include <algorithm>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/Interfaces/IRaycast.h"
#include "Runtime/Interfaces/ModuleInterfaces.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/SphereCollider.h"
#include "Runtime/Physics/Tests/PhysicsTestSupport.h"

namespace
{
// Passed as a distance, it asks for a query without a length limit; the sweeps replace it with a
// finite length.
constexpr float kUnbounded = std::numeric_limits<float>::infinity();
// As a signed mask, -1 has all 32 bits set and so includes every layer.
constexpr int kAllLayers = -1;
} // namespace

class QueryTest : public PhysicsTest
{
protected:
    // The size is set after the collider has been added, so the shape must follow a later change.
    // With the default size the faces lie 0.5 from the position, which is where the expected hit
    // points come from.
    BoxCollider* Box(const char* name, Vector3f position, Vector3f size = {1, 1, 1}, int layer = 0)
    {
        Ruvov::GameObject* object = MakeObject(name, position);
        object->SetLayer(layer);
        std::string error;
        BoxCollider* box = static_cast<BoxCollider*>(AddComponent(*object, BoxCollider::kClassID, nullptr, &error));
        box->SetSize(size);
        return box;
    }
    static Ray RayAlongX() { return Ray{Vector3f(0, 0, 0), Vector3f(1, 0, 0)}; }
};

TEST_F(QueryTest, RaycastAllMeetsThreeBoxesOnce)
{
    std::vector<Collider*> boxes = {Box("A", {3, 0, 0}), Box("B", {6, 0, 0}), Box("C", {9, 0, 0})};
    // Spans y from 4.5 to 5.5, well off the ray at y = 0, so it must be missing from the hits.
    Box("Aside", {6, 5, 0});
    std::vector<RaycastHit> hits = manager->RaycastAll(RayAlongX(), kUnbounded, kAllLayers);
    ASSERT_EQ(3u, hits.size());
    std::vector<Collider*> met;
    for (const RaycastHit& hit : hits)
    {
        met.push_back(hit.m_Collider);
        EXPECT_NEAR(hit.m_Collider->GetGameObjectPtr()->GetTransform()->GetPosition().x - 0.5f, hit.m_Point.x, 1e-4f);
        // The ray starts at the origin with a unit direction, so distance and x coordinate are the
        // same number.
        EXPECT_NEAR(hit.m_Point.x, hit.m_Distance, 1e-4f);
        EXPECT_NEAR(-1.0f, hit.m_Normal.x, 1e-5f);
    }
    // Both lists are sorted by address because the test does not depend on the order in which
    // RaycastAll reports its hits.
    std::sort(met.begin(), met.end());
    std::sort(boxes.begin(), boxes.end());
    EXPECT_EQ(boxes, met);
    // The near faces are at 2.5, 5.5 and 8.5, so a ray of length 7 reaches two of them.
    EXPECT_EQ(2u, manager->RaycastAll(RayAlongX(), 7.0f, kAllLayers).size());

    RaycastHit nearest;
    ASSERT_TRUE(manager->Raycast(RayAlongX(), kUnbounded, nearest, kAllLayers));
    EXPECT_EQ(std::string("A"), nearest.m_Collider->GetGameObjectPtr()->GetName());
    EXPECT_NEAR(2.5f, nearest.m_Distance, 1e-4f);
}

// Runs one box on layer 8 through six kinds of query, which must agree on every mask. Bit n of the
// mask stands for layer n, so 1 << 8 finds the box and its complement does not.
TEST_F(QueryTest, LayerMasksChooseTheColliders)
{
    Box("OnLayer8", {3, 0, 0}, {1, 1, 1}, 8);
    struct Case
    {
        int mask;
        bool hit;
    };
    for (const Case c : {Case{0, false}, Case{1 << 8, true}, Case{~(1 << 8), false}, Case{kAllLayers, true}})
    {
        SCOPED_TRACE(c.mask);
        RaycastHit hit;
        EXPECT_EQ(c.hit, manager->RaycastTest(RayAlongX(), kUnbounded, c.mask));
        EXPECT_EQ(c.hit, manager->Raycast(RayAlongX(), kUnbounded, hit, c.mask));
        EXPECT_EQ(c.hit ? 1u : 0u, manager->RaycastAll(RayAlongX(), kUnbounded, c.mask).size());
        // The box top is at y = 0.5 and the sphere reaches down to 0.9 - 0.5 = 0.4, so they
        // overlap by 0.1. The lower end of the capsule below is the same sphere.
        EXPECT_EQ(c.hit, manager->CheckSphere({3, 0.9f, 0}, 0.5f, c.mask));
        EXPECT_EQ(c.hit, manager->CheckCapsule({3, 2, 0}, {3, 0.9f, 0}, 0.5f, c.mask));
        EXPECT_EQ(c.hit, manager->CapsuleCast({0, 0, 0}, {0, 0, 0}, 0.25f, {1, 0, 0}, kUnbounded, hit, c.mask));
    }
}

TEST_F(QueryTest, TriggersStopRaysOnlyWhenTheSettingSaysSo)
{
    for (const bool hitsTriggers : {false, true})
    {
        manager->m_RaycastsHitTriggers = hitsTriggers;
        // The boxes of the first round are still standing in the second, so that round moves 100
        // units away. The first ray ends at x = 10 and the second covers 100 to 110, so neither
        // meets the other's boxes.
        const float x = hitsTriggers ? 100.0f : 0.0f;
        BoxCollider* trigger = Box("Trigger", {x + 2, 0, 0});
        trigger->SetIsTrigger(true);
        Box("Wall", {x + 5, 0, 0});
        RaycastHit hit;
        ASSERT_TRUE(manager->Raycast(Ray{Vector3f(x, 0, 0), Vector3f(1, 0, 0)}, 10.0f, hit, kAllLayers));
        EXPECT_EQ(std::string(hitsTriggers ? "Trigger" : "Wall"), hit.m_Collider->GetGameObjectPtr()->GetName()) << hitsTriggers;
    }
}

TEST_F(QueryTest, UnboundedSphereCastMeasuresAlongTheLongestSweep)
{
    Box("Wall", {10, 0, 0}, {1, 4, 4});
    RaycastHit hit;
    // Two equal end points make the capsule a sphere. Its centre can travel 9.5 - 0.5 = 9 before
    // the surface touches the wall's face at x = 9.5.
    ASSERT_TRUE(manager->CapsuleCast({0, 0, 0}, {0, 0, 0}, 0.5f, {1, 0, 0}, kUnbounded, hit, kAllLayers));
    // fraction * 1e6; Bullet's convex casts stop within the shapes' margins.
    EXPECT_NEAR(9.0f, hit.m_Distance, 0.05f);
    EXPECT_NEAR(9.5f, hit.m_Point.x, 0.05f);
    // A sweep reports zero texture coordinates.
    EXPECT_EQ(0.0f, hit.m_UV.x);
    EXPECT_EQ(0.0f, hit.m_UV.y);
    // A capsule lying across the path meets the wall at the same distance.
    ASSERT_TRUE(manager->CapsuleCast({0, -1, 0}, {0, 1, 0}, 0.5f, {1, 0, 0}, 20.0f, hit, kAllLayers));
    EXPECT_NEAR(9.0f, hit.m_Distance, 0.05f);
    // The capsule needs 9 units to touch the wall, so a sweep of 8 must miss.
    EXPECT_FALSE(manager->CapsuleCast({0, -1, 0}, {0, 1, 0}, 0.5f, {1, 0, 0}, 8.0f, hit, kAllLayers));
}

TEST_F(QueryTest, RaycastInterfaceAnswersInstanceIDs)
{
    IRaycast* raycast = GetRaycastInterface();
    ASSERT_NE(nullptr, raycast);
    BoxCollider* still = Box("Still", {3, 0, 0});
    RaycastResult result;
    ASSERT_TRUE(raycast->Raycast(RayAlongX(), 10.0f, 0xFFFFFFFFu, result));
    EXPECT_EQ(still->GetInstanceID(), result.colliderInstanceID);
    // Without a rigidbody the second ID falls back to the collider's own; once a body is added to
    // the same object, it names the body.
    EXPECT_EQ(still->GetInstanceID(), result.rigidbodyOrColliderInstanceID);
    EXPECT_NEAR(2.5f, result.point.x, 1e-4f);

    Rigidbody* body = AddBody(*still->GetGameObjectPtr());
    ASSERT_TRUE(raycast->Raycast(RayAlongX(), 10.0f, 0xFFFFFFFFu, result));
    EXPECT_EQ(body->GetInstanceID(), result.rigidbodyOrColliderInstanceID);
    // The face is at 2.5, beyond a ray of length 2.
    EXPECT_FALSE(raycast->Raycast(RayAlongX(), 2.0f, 0xFFFFFFFFu, result));
}

TEST_F(QueryTest, BatchIntersectWritesTheNearestSolidHitPerSegment)
{
    Box("Near", {3, 0, 0});
    Box("Far", {6, 0, 0});
    BoxCollider* trigger = Box("Trigger", {1.5f, 2, 0});
    trigger->SetIsTrigger(true);
    AddBody(*Box("Moving", {3, 4, 0})->GetGameObjectPtr())->SetUseGravity(false);
    DynamicArray<RaycastSegment> segments;
    segments.push_back({0, {0, 0, 0}, {10, 0, 0}});        // 0: Near
    segments.push_back({0, {0, 2, 0}, {10, 2, 0}});        // 1: only the trigger
    segments.push_back({0, {10, 0, 0}, {0, 0, 0}});        // 2: Far, from the other side
    segments.push_back({0, {3, 0, 0}, {3, 0, 1e-7f}});     // 3: too short, inside Near
    segments.push_back({0, {0, 4, 0}, {10, 4, 0}});        // 4: the moving body
    DynamicArray<BatchRaycastHit> hits;
    IRaycast* raycast = GetRaycastInterface();
    // Five segments give three results. Segments without a hit leave no entry, so results must be
    // matched through segmentIndex and not through their position: hits[1] belongs to segment 2.
    ASSERT_EQ(3, raycast->BatchIntersect(segments, hits, 0xFFFFFFFFu, false));
    ASSERT_EQ(3u, hits.size());
    EXPECT_EQ(0, hits[0].segmentIndex);
    EXPECT_NEAR(2.5f, hits[0].hit.point.x, 1e-4f);
    EXPECT_EQ(2, hits[1].segmentIndex);
    // This segment runs towards -x, so it meets Far first, on its face at 6 + 0.5.
    EXPECT_NEAR(6.5f, hits[1].hit.point.x, 1e-4f);
    EXPECT_EQ(4, hits[2].segmentIndex);

    hits.clear();
    // Segments 0 and 2 still hit the two boxes that have no body; segment 4 drops out because its
    // box belongs to a rigidbody.
    EXPECT_EQ(2, raycast->BatchIntersect(segments, hits, 0xFFFFFFFFu, true)); // static shapes only
    hits.clear();
    EXPECT_EQ(0, raycast->BatchIntersect(segments, hits, 0u, false));
}

// Box i can be met only by segment i: the boxes are 0.5 wide and stand 1 apart, and each segment
// drops vertically through one centre. The number of hits is therefore the number of shapes the
// batch considered, 256 out of 300.
TEST_F(QueryTest, BatchTestsOnlyTheFirst256ShapesOfItsBox)
{
    for (int i = 0; i < 300; ++i)
        Box("Small", {float(i), 0, 0}, {0.5f, 0.5f, 0.5f});
    DynamicArray<RaycastSegment> segments;
    for (int i = 0; i < 300; ++i)
        segments.push_back({0, {float(i), 1, 0}, {float(i), -1, 0}});
    DynamicArray<BatchRaycastHit> hits;
    EXPECT_EQ(256, GetRaycastInterface()->BatchIntersect(segments, hits, 0xFFFFFFFFu, false));
}

TEST_F(QueryTest, BatchIntersectFromSeveralThreadsAgrees)
{
    for (int i = 0; i < 20; ++i)
        Box("Post", {float(i) * 2.0f, 0, 0}, {0.5f, 2, 0.5f});
    DynamicArray<RaycastSegment> segments;
    // The segments are 0.6 apart and the posts 2 apart, so some hit and some pass between: x = 1.8
    // meets the post covering 1.75 to 2.25, while x = 0.6 meets nothing.
    for (int i = 0; i < 64; ++i)
        segments.push_back({0, {float(i) * 0.6f, 0, -5}, {float(i) * 0.6f, 0, 5}});
    DynamicArray<BatchRaycastHit> expected;
    const int count = GetRaycastInterface()->BatchIntersect(segments, expected, 0xFFFFFFFFu, false);
    // Guards against an empty agreement, in which every thread would match an expected count of
    // zero.
    ASSERT_GT(count, 10);
    std::vector<int> counts(4, 0);
    std::vector<std::thread> threads;
    // Each thread takes its own copy of t and adds to its own element of counts, which is not
    // resized meanwhile. The segments are shared but only read, and each round has its own hit
    // array, so the test needs no lock itself.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 20; ++round)
            {
                DynamicArray<BatchRaycastHit> hits;
                counts[size_t(t)] += GetRaycastInterface()->BatchIntersect(segments, hits, 0xFFFFFFFFu, false);
            }
        });
    // The joins must come before the totals are read, and before the locals captured by reference
    // go out of scope.
    for (std::thread& thread : threads)
        thread.join();
    for (int total : counts)
        EXPECT_EQ(20 * count, total);
}
