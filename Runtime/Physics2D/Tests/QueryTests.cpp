// Ray and point queries.
#include <limits>

#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/EdgeCollider2D.h"
#include "Runtime/Physics2D/Tests/Physics2DTestSupport.h"

namespace
{
// In two's complement -1 has all 32 bits set, so no layer is filtered out by this mask.
constexpr int kAllLayers = -1;

class Physics2DQueryTest : public Physics2DTest
{
protected:
    // The default size puts the sides half a unit from the position, which is where the distances
    // expected below come from: a box at x = 3.5 is entered at x = 3.
    BoxCollider2D* Box(const char* name, Vector3f position, Vector2f size = {1, 1})
    {
        BoxCollider2D* box = Add<BoxCollider2D>(*MakeObject(name, position));
        box->SetSize(size);
        return box;
    }
    // The default depth range runs from minus to plus infinity, so a test that passes no depths
    // filters by nothing but the mask.
    std::vector<RaycastHit2D> Ray(Vector2f origin, Vector2f direction, float distance, int mask = kAllLayers,
                                  float minDepth = -kInf, float maxDepth = kInf)
    {
        std::vector<RaycastHit2D> hits;
        GetPhysics2DManager()->RaycastAll(origin, direction, distance, mask, minDepth, maxDepth, hits);
        return hits;
    }
    // Keeps the order of the hits, so one comparison checks both which colliders were found and
    // how they were sorted.
    static std::vector<Collider2D*> Colliders(const std::vector<RaycastHit2D>& hits)
    {
        std::vector<Collider2D*> colliders;
        for (const RaycastHit2D& hit : hits)
            colliders.push_back(hit.collider);
        return colliders;
    }
};
} // namespace

TEST_F(Physics2DQueryTest, ATapFindsTheCollidersUnderItNearestDepthFirst)
{
    // The deeper box is made first, so creation order cannot pass for depth order. Back covers x
    // from -0.5 to 0.5 and Front from -0.3 to 0.7, so both contain the tapped point at 0.1.
    BoxCollider2D* back = Box("Back", Vector3f(0, 0, 5));
    BoxCollider2D* front = Box("Front", Vector3f(0.2f, 0, -1));
    Box("Elsewhere", Vector3f(10, 0, 0));
    // A zero direction turns the ray into a point probe, even though the distance is infinite.
    const std::vector<RaycastHit2D> hits = Ray(Vector2f(0.1f, 0.1f), Vector2f(0, 0), kInf);
    ASSERT_EQ((std::vector<Collider2D*>{front, back}), Colliders(hits));
    // A probe does not travel, so there is no surface to report: fraction, distance and normal are
    // zero and the hit point is the tap itself.
    for (const RaycastHit2D& hit : hits)
    {
        EXPECT_EQ(0.0f, hit.fraction);
        EXPECT_EQ(0.0f, hit.distance);
        EXPECT_EQ(Vector2f(0, 0), hit.normal);
        EXPECT_EQ(Vector2f(0.1f, 0.1f), hit.point);
    }
    EXPECT_EQ(front, GetPhysics2DManager()->OverlapPoint(Vector2f(0.1f, 0.1f), kAllLayers, -kInf, kInf));

    // Every hit of a probe is a collider that contains the origin, so with this setting off
    // nothing is left to report.
    settings->m_RaycastsStartInColliders = false;
    EXPECT_TRUE(Ray(Vector2f(0.1f, 0.1f), Vector2f(0, 0), kInf).empty());
}

TEST_F(Physics2DQueryTest, StartInsideComesFirstThenHitsByFraction)
{
    // Far is made before Near, so the expected order can only come from sorting by fraction.
    BoxCollider2D* start = Box("Start", Vector3f(0, 0, 0));
    BoxCollider2D* far = Box("Far", Vector3f(6, 0, 0));
    BoxCollider2D* near = Box("Near", Vector3f(3.5f, 0, 0));
    // The direction has length 2, yet Near is expected at 3.0 and not 1.5: the direction's length
    // must not scale the result.
    const std::vector<RaycastHit2D> hits = Ray(Vector2f(0, 0), Vector2f(2, 0), kInf);
    ASSERT_EQ((std::vector<Collider2D*>{start, near, far}), Colliders(hits));
    EXPECT_NEAR(-1.0f, hits[0].normal.x, 1e-6f); // pointing back along the ray
    EXPECT_NEAR(3.0f, hits[1].fraction, 1e-3f);   // world units with an infinite distance
    EXPECT_NEAR(3.0f, hits[1].distance, 1e-3f);
    EXPECT_NEAR(-1.0f, hits[1].normal.x, 1e-5f);

    // With a finite distance the fraction is a share of it: Near is entered at 3.0, and 3.0 / 10
    // gives 0.3.
    const std::vector<RaycastHit2D> bounded = Ray(Vector2f(0, 0), Vector2f(1, 0), 10.0f);
    ASSERT_EQ(3u, bounded.size());
    EXPECT_NEAR(0.3f, bounded[1].fraction, 1e-4f);
}

TEST_F(Physics2DQueryTest, FiltersByLayerDepthAndTriggers)
{
    // The box lies at depth 3 and on layer 2; each row of the table is built around these two
    // numbers.
    BoxCollider2D* box = Box("Box", Vector3f(3, 0, 3));
    box->GetGameObjectPtr()->SetLayer(2);
    struct Case
    {
        int mask;
        float minDepth, maxDepth;
        size_t hits;
    };
    // Swapping 5 and 1 gives the range 1 to 5, which holds depth 3, while 4 to 10 starts behind
    // the box. A mask of 0 selects no layer, whatever the depths.
    const Case cases[] = {
        {kAllLayers, -kInf, kInf, 1},
        {-5, -kInf, kInf, 0},  // every layer but 2
        {1 << 2, 5, 1, 1},     // a reversed range is swapped
        {1 << 2, 4, 10, 0},
        {0, -kInf, kInf, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.hits, Ray(Vector2f(0, 0), Vector2f(1, 0), kInf, c.mask, c.minDepth, c.maxDepth).size()) << c.mask;

    // A trigger is still hit while the setting below has its initial value.
    box->SetIsTrigger(true);
    EXPECT_EQ(1u, Ray(Vector2f(0, 0), Vector2f(1, 0), kInf).size());
    settings->m_RaycastsHitTriggers = false;
    EXPECT_TRUE(Ray(Vector2f(0, 0), Vector2f(1, 0), kInf).empty());
    // The point is the centre of the box, so the null result shows that the trigger setting
    // governs point queries as well as rays.
    EXPECT_EQ(nullptr, GetPhysics2DManager()->OverlapPoint(Vector2f(3, 0), kAllLayers, -kInf, kInf));
}

TEST_F(Physics2DQueryTest, EdgesAreHitByRaysButContainNoPoint)
{
    EdgeCollider2D* edge = Add<EdgeCollider2D>(*MakeObject("Edge", Vector3f(2, 0, 0)));
    // The line stands at x = 2 in the world, and the rays along y = 0 cross it midway between its
    // ends.
    const Vector2f vertical[] = {{0, -1}, {0, 1}};
    edge->SetPoints(vertical, 2);
    EXPECT_EQ((std::vector<Collider2D*>{edge}), Colliders(Ray(Vector2f(0, 0), Vector2f(1, 0), kInf)));
    EXPECT_EQ((std::vector<Collider2D*>{edge}), Colliders(Ray(Vector2f(4, 0), Vector2f(-1, 0), kInf))); // both sides
    // The point lies exactly on the line, but an edge has no interior that could contain it.
    EXPECT_EQ(nullptr, GetPhysics2DManager()->OverlapPoint(Vector2f(2, 0), kAllLayers, -kInf, kInf));
}

TEST_F(Physics2DQueryTest, BadRaysFindNothingAndCapacityCaps)
{
    Box("Box", Vector3f(0, 0, 0));
    Box("Other", Vector3f(3, 0, 0));
    RaycastHit2D hits[4];
    Physics2DManager& manager = *GetPhysics2DManager();
    // A NaN origin gives a count of zero.
    EXPECT_EQ(0, manager.Raycast(Vector2f(kNaN, 0), Vector2f(1, 0), kInf, kAllLayers, -kInf, kInf, hits, 4));
    EXPECT_EQ(0, manager.Raycast(Vector2f(0, 0), Vector2f(1, 0), kInf, kAllLayers, -kInf, kInf, hits, 0));
    // Two boxes lie on this ray, so a result of 1 shows that the last argument limits the count.
    // With room for four, the next call returns the 2 hits found and not the capacity.
    EXPECT_EQ(1, manager.Raycast(Vector2f(0, 0), Vector2f(1, 0), kInf, kAllLayers, -kInf, kInf, hits, 1));
    EXPECT_EQ(2, manager.Raycast(Vector2f(0, 0), Vector2f(1, 0), kInf, kAllLayers, -kInf, kInf, hits, 4));
    // A huge distance whose end overflows falls back to 100000.
    EXPECT_EQ(2, manager.Raycast(Vector2f(0, 0), Vector2f(1, 0), 3e38f, kAllLayers, -kInf, kInf, hits, 4));
}

TEST_F(Physics2DQueryTest, CameraRayPicksByDepthPlane)
{
    BoxCollider2D* near = Box("Near", Vector3f(0, 0, 2));
    BoxCollider2D* far = Box("Far", Vector3f(0, 0, 8));
    Box("Beside", Vector3f(5, 0, 4));
    std::vector<RaycastHit2D> hits;
    Physics2DManager& manager = *GetPhysics2DManager();
    // The ray starts at depth -10 and meets Near's plane at depth 2 after 12 units. Beside is 5
    // units off in x, so the ray crosses its plane outside the box.
    EXPECT_EQ(2, manager.GetRayIntersectionAll(Vector3f(0, 0, -10), Vector3f(0, 0, 1), kInf, kAllLayers, hits));
    EXPECT_EQ((std::vector<Collider2D*>{near, far}), Colliders(hits));
    EXPECT_NEAR(12.0f, hits[0].distance, 1e-4f);
    // This ray stays at depth -10 and so never reaches the plane of any box.
    EXPECT_EQ(0, manager.GetRayIntersectionAll(Vector3f(0, 0, -10), Vector3f(1, 0, 0), kInf, kAllLayers, hits));
}

TEST_F(Physics2DQueryTest, OverlapsComeNearestDepthFirstForFewAndManyColliders)
{
    // Below and above the count where the sort changes method.
    for (int count : {2, 5, 16, 17, 30})
    {
        std::vector<BoxCollider2D*> boxes;
        // No count in the list is a multiple of 7, so i * 7 % count gives each depth from 0 to
        // count - 1 exactly once: for 5 the depths are 0, 2, 4, 1, 3. A new count must not be a
        // multiple of 7. The x offsets reach 0.29 at most, so every box still covers the point at
        // 0.2.
        for (int i = 0; i < count; ++i)
            boxes.push_back(Box("Stacked", Vector3f(0.01f * float(i), 0, float((i * 7) % count))));
        std::vector<Collider2D*> found;
        ASSERT_EQ(count, GetPhysics2DManager()->OverlapPointAll(Vector2f(0.2f, 0.1f), kAllLayers, -kInf, kInf, found));
        // As the depths are a shuffled 0 to count - 1, slot i must hold depth i. Small whole
        // numbers are exact in a float, so no tolerance is needed.
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(float(i), found[size_t(i)]->GetGameObjectPtr()->GetTransform()->GetPosition().z)
                << count << " colliders, slot " << i;
        // Boxes left over from one count would be found again in the next round and break its
        // expected number.
        for (BoxCollider2D* box : boxes)
            DestroyObjectHighLevel(box->GetGameObjectPtr());
    }
}
