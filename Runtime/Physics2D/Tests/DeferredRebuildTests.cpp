// A static collider moved by its transform rebuilds its fixtures at the next
// step, query or read of them; each of those sees the collider where a
// rebuild at the move would have put it.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/PolygonCollider2D.h"
#include "Runtime/Physics2D/Tests/MessageRecorder2D.h"
#include "Runtime/Physics2D/Tests/Physics2DTestSupport.h"
#include "Runtime/Physics2D/Tests/RecordedContactTest.h"

namespace
{
// All bits set, so as a layer mask it lets every layer through. The layer test at the end passes
// single bits such as 1 << 3 in the same place.
constexpr int kEveryLayer = -1;
// EulerToQuaternion is given radians throughout these tests: 45 degrees times this factor is about
// 0.785. Calls without the factor, such as the trigger test's 0.05f per frame, are already in
// radians.
constexpr float kDeferredRebuildRadiansPerDegree = 0.017453292f;

Transform& TransformOf(Collider2D& collider) { return *collider.GetGameObjectPtr()->GetTransform(); }

// Every fixture's shape vertices, in fixture order.
std::vector<b2Vec2> ShapeCorners(const Collider2D& collider)
{
    std::vector<b2Vec2> corners;
    for (const b2Fixture* fixture : collider.GetFixtures())
    {
        // The cast is unchecked, so hand in only colliders whose fixtures are all polygons, as the
        // box and polygon colliders here are; a circle or edge shape would be read as the wrong
        // type.
        const auto* shape = static_cast<const b2PolygonShape*>(fixture->GetShape());
        // m_vertices is a fixed-size array of which only the first m_count entries are in use.
        corners.insert(corners.end(), shape->m_vertices, shape->m_vertices + shape->m_count);
    }
    return corners;
}

// Compares with no tolerance: a late rebuild must run the same arithmetic on the same pose as a
// direct one, so even a last-bit difference counts. The size test comes first because std::equal
// takes b's length from a. Two empty lists are equal, so callers must rule that out themselves.
bool SameCorners(const std::vector<b2Vec2>& a, const std::vector<b2Vec2>& b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](b2Vec2 p, b2Vec2 q) { return p.x == q.x && p.y == q.y; });
}

// Empties the shared log as it reads it, so each call returns only what came since the call
// before. Sorting makes the result independent of which receiver was told first; "Beam:" then
// always comes before "Hero:".
std::vector<std::string> TakeDeferredRebuildMessages()
{
    std::vector<std::string> out;
    for (const RecordedMessage2D& entry : MessageRecorder2D::Log())
        out.push_back(entry.receiver + ":" + entry.message);
    MessageRecorder2D::Log().clear();
    std::sort(out.begin(), out.end());
    return out;
}

// Whether a query made at a point finds the collider there.
using PointQuery = std::function<bool(Physics2DManager&, Collider2D*, Vector2f)>;

struct QueryCase
{
    // Serves both as the failure text and as the name of the game object made for the case.
    const char* name;
    PointQuery finds;
};

bool HitsCollider(const std::vector<RaycastHit2D>& hits, Collider2D* collider)
{
    return std::any_of(hits.begin(), hits.end(), [&](const RaycastHit2D& hit) { return hit.collider == collider; });
}

// Each entry turns one kind of query into the same yes or no question about a point, so a single
// loop can run them all. A new query kind needs only a new entry here.
const QueryCase kQueryCases[] = {
    {"OverlapPoint", [](Physics2DManager& m, Collider2D* c, Vector2f p) { return m.OverlapPoint(p, kEveryLayer, -kInf, kInf) == c; }},
    {"OverlapPointAll",
     [](Physics2DManager& m, Collider2D* c, Vector2f p) {
         std::vector<Collider2D*> out;
         m.OverlapPointAll(p, kEveryLayer, -kInf, kInf, out);
         return std::find(out.begin(), out.end(), c) != out.end();
     }},
    {"RaycastAll",
     [](Physics2DManager& m, Collider2D* c, Vector2f p) {
         std::vector<RaycastHit2D> hits;
         // Covers p.x + 5 down to p.x - 5. Asked about the old place at x, it stops at x - 5 and
         // starts at x + 5, short of the moved box, whose nearest corner is at about x + 9.3.
         m.RaycastAll(Vector2f(p.x + 5, p.y), Vector2f(-1, 0), 10, kEveryLayer, -kInf, kInf, hits);
         return HitsCollider(hits, c);
     }},
    {"Raycast",
     [](Physics2DManager& m, Collider2D* c, Vector2f p) {
         RaycastHit2D hit{};
         // There is room for one hit only, so the count is 1 whenever anything is struck; the
         // collider must be compared as well.
         return m.Raycast(Vector2f(p.x - 5, p.y), Vector2f(1, 0), 10, kEveryLayer, -kInf, kInf, &hit, 1) == 1 &&
                hit.collider == c;
     }},
    {"LinecastAll",
     [](Physics2DManager& m, Collider2D* c, Vector2f p) {
         std::vector<RaycastHit2D> hits;
         // The line ends at the point itself and comes in at 45 degrees from above. For the point
         // at height 0.65 it never gets below 0.65, so an upright box, which ends at 0.5, would be
         // missed.
         m.LinecastAll(Vector2f(p.x + 5, p.y + 5), p, kEveryLayer, -kInf, kInf, hits);
         return HitsCollider(hits, c);
     }},
    {"GetRayIntersectionAll",
     [](Physics2DManager& m, Collider2D* c, Vector2f p) {
         std::vector<RaycastHit2D> hits;
         // Runs straight along z, so it meets the plane of the colliders at p alone.
         m.GetRayIntersectionAll(Vector3f(p.x, p.y, -10), Vector3f(0, 0, 1), kInf, kEveryLayer, hits);
         return HitsCollider(hits, c);
     }},
    {"GetRayIntersection",
     [](Physics2DManager& m, Collider2D* c, Vector2f p) {
         RaycastHit2D hit{};
         return m.GetRayIntersection(Vector3f(p.x, p.y, -10), Vector3f(0, 0, 1), kInf, kEveryLayer, &hit, 1) == 1 &&
                hit.collider == c;
     }},
    {"Collider2D::OverlapPoint", [](Physics2DManager&, Collider2D* c, Vector2f p) { return c->OverlapPoint(p); }},
    {"fixture test point",
     [](Physics2DManager&, Collider2D* c, Vector2f p) {
         // Fetching the list is what brings the fixtures up to date. TestPoint then goes straight
         // to Box2D, which knows nothing of a waiting rebuild, so the list must be read again
         // after each move and not kept.
         const std::vector<b2Fixture*>& fixtures = c->GetFixtures();
         return !fixtures.empty() && fixtures.front()->TestPoint(b2Vec2(p.x, p.y));
     }},
};
} // namespace

// The helpers make colliders without a Rigidbody2D, so their fixtures hang on the shared ground
// body, where several tests look for them.
class DeferredRebuild2DTest : public RecordedContact2DTest
{
protected:
    BoxCollider2D* StaticBox(const char* name, Vector3f position)
    {
        BoxCollider2D* box = Add<BoxCollider2D>(*MakeObject(name, position));
        // Half a unit to each side of the centre; the points probed in the tests rely on this
        // size.
        box->SetSize(Vector2f(1, 1));
        return box;
    }
    PolygonCollider2D* StaticPentagon(const char* name, Vector3f position, float degrees)
    {
        Ruvov::GameObject* object = MakeObject(name, position);
        // The pose is set before the collider is added, so its first fixtures are built there and
        // no move follows. That makes the result a fair reference for a collider that was moved to
        // the same pose.
        object->GetTransform()->SetRotation(EulerToQuaternion(Vector3f(0, 0, degrees * kDeferredRebuildRadiansPerDegree)));
        return Add<PolygonCollider2D>(*object);
    }
};

TEST_F(DeferredRebuild2DTest, EveryQueryKindSeesTheMovedShapeAndNotTheOldOne)
{
    Physics2DManager& manager = *GetPhysics2DManager();
    float x = 0;
    for (const QueryCase& query : kQueryCases)
    {
        // Each case gets its own stretch of the x axis. The queries reach at most 5 units from
        // their point, so boxes left over from earlier cases cannot be hit.
        x += 100;
        BoxCollider2D* box = StaticBox(query.name, Vector3f(x, 0, 0));
        TransformOf(*box).SetPosition(Vector3f(x + 10, 0, 0));
        // Half the diagonal of a unit box is about 0.707, so after the 45 degree turn a corner
        // points up to that height and the box covers 0.65 above its centre.
        TransformOf(*box).SetRotation(EulerToQuaternion(Vector3f(0, 0, 45.0f * kDeferredRebuildRadiansPerDegree)));
        // Without a rebuild still waiting, the query below would prove nothing.
        ASSERT_TRUE(box->IsRebuildDeferred()) << query.name;
        // Inside the turned box only: the upright one ends at 0.5 (rays run
        // along x, so they miss it too).
        EXPECT_TRUE(query.finds(manager, box, Vector2f(x + 10, 0.65f))) << query.name;
        // No step has run, so it was the query itself that did the rebuild.
        EXPECT_FALSE(box->IsRebuildDeferred()) << query.name;
        EXPECT_FALSE(query.finds(manager, box, Vector2f(x, 0))) << query.name;
    }
}

TEST_F(DeferredRebuild2DTest, MovedTwiceThenSteppedItHasTheShapesOfItsLastPose)
{
    PolygonCollider2D* moved = StaticPentagon("Moved", Vector3f(0, 0, 0), 0.0f);
    // Position and rotation are two separate moves, and the fixtures must come out with both.
    TransformOf(*moved).SetPosition(Vector3f(3.5f, -2.25f, 0));
    TransformOf(*moved).SetRotation(EulerToQuaternion(Vector3f(0, 0, -17.0f * kDeferredRebuildRadiansPerDegree)));
    EXPECT_TRUE(moved->IsRebuildDeferred());
    Step();
    EXPECT_FALSE(moved->IsRebuildDeferred());
    const PolygonCollider2D* placed = StaticPentagon("Placed", Vector3f(3.5f, -2.25f, 0), -17.0f);
    EXPECT_TRUE(SameCorners(ShapeCorners(*placed), ShapeCorners(*moved)));
    // Guards the comparison above, which two colliders without any fixtures would also pass.
    EXPECT_FALSE(ShapeCorners(*moved).empty());
}

// Moves between steps replace a collider's waiting entry: the list holds one
// entry a waiting collider however often each moves, in the order of the last moves.
TEST_F(DeferredRebuild2DTest, CollidersMovedManyTimesBetweenStepsKeepOneEntryEach)
{
    Physics2DManager& manager = *GetPhysics2DManager();
    BoxCollider2D* first = StaticBox("First", Vector3f(0, 0, 0));
    BoxCollider2D* second = StaticBox("Second", Vector3f(5, 0, 0));
    Step();
    for (int move = 1; move <= 1000; ++move)
    {
        TransformOf(*first).SetPosition(Vector3f(0, 0.001f * float(move), 0));
        TransformOf(*second).SetPosition(Vector3f(5, 0.001f * float(move), 0));
    }
    // Ends at a place of its own, and makes the first collider the last one moved. After 2001
    // moves in all there must still be just two entries.
    TransformOf(*first).SetPosition(Vector3f(0, 2, 0));
    EXPECT_EQ(manager.GetDeferredRebuildEntryCount(), 2u);
    Step();
    EXPECT_EQ(manager.GetDeferredRebuildEntryCount(), 0u);
    EXPECT_FALSE(first->IsRebuildDeferred());
    EXPECT_FALSE(second->IsRebuildDeferred());
    EXPECT_EQ(manager.OverlapPoint(Vector2f(0, 2), kEveryLayer, -kInf, kInf), first);
    // The second collider's last move was to 0.001 * 1000 = 1.
    EXPECT_EQ(manager.OverlapPoint(Vector2f(5, 1), kEveryLayer, -kInf, kInf), second);
}

TEST_F(DeferredRebuild2DTest, ATriggerMovedSeveralTimesAFrameOnlyStaysOrLeavesAtTheStep)
{
    BoxCollider2D* beam = StaticBox("Beam", Vector3f(0, 0, 0));
    beam->SetIsTrigger(true);
    Add<MessageRecorder2D>(*beam->GetGameObjectPtr());
    Ruvov::GameObject* heroObject = MakeObject("Hero", Vector3f(0.5f, 0, 0));
    // Kinematic, so gravity does not pull the hero away from the beam between steps.
    Add<Rigidbody2D>(*heroObject)->SetIsKinematic(true);
    Add<BoxCollider2D>(*heroObject)->SetSize(Vector2f(1, 1));
    Add<MessageRecorder2D>(*heroObject);
    Step();
    EXPECT_EQ((std::vector<std::string>{"Beam:OnTriggerEnter2D", "Hero:OnTriggerEnter2D"}), TakeDeferredRebuildMessages());
    for (int frame = 0; frame < 3; ++frame)
    {
        // Had the fixtures been rebuilt here, the contact with the hero would have been dropped
        // and begun anew, yet the step must report a plain stay.
        TransformOf(*beam).SetPosition(Vector3f(9, 0, 0)); // away and back within the frame
        TransformOf(*beam).SetPosition(Vector3f(0.1f * float(frame), 0, 0));
        TransformOf(*beam).SetRotation(EulerToQuaternion(Vector3f(0, 0, 0.05f * float(frame))));
        Step();
        EXPECT_EQ((std::vector<std::string>{"Beam:OnTriggerStay2D", "Hero:OnTriggerStay2D"}), TakeDeferredRebuildMessages()) << frame;
    }
    TransformOf(*beam).SetPosition(Vector3f(9, 0, 0));
    Step();
    EXPECT_EQ((std::vector<std::string>{"Beam:OnTriggerExit2D", "Hero:OnTriggerExit2D"}), TakeDeferredRebuildMessages());
}

TEST_F(DeferredRebuild2DTest, MovedThenDestroyedItLeavesNothingBehind)
{
    BoxCollider2D* box = StaticBox("Box", Vector3f(0, 0, 0));
    TransformOf(*box).SetPosition(Vector3f(5, 0, 0));
    // Destroyed while its rebuild is still waiting. An entry left in the list would make the step
    // below work on a dead collider.
    DestroyObjectHighLevel(box->GetGameObjectPtr());
    Step();
    EXPECT_EQ(nullptr, GetPhysics2DManager()->OverlapPoint(Vector2f(5, 0), kEveryLayer, -kInf, kInf));
    // Catches fixtures left at the old place too, which the point query at the new one would miss.
    EXPECT_EQ(nullptr, GetGroundBody()->GetFixtureList());
}

TEST_F(DeferredRebuild2DTest, MovedThenDisabledItHasNoFixturesUntilEnabledAtItsNewPlace)
{
    BoxCollider2D* box = StaticBox("Box", Vector3f(0, 0, 0));
    TransformOf(*box).SetPosition(Vector3f(5, 0, 0));
    // Disabling takes away the fixtures and the waiting rebuild together; if the rebuild stayed,
    // the step would give a disabled collider its shapes back.
    box->SetEnabled(false);
    EXPECT_FALSE(box->IsRebuildDeferred());
    Step();
    EXPECT_TRUE(box->GetFixtures().empty());
    EXPECT_EQ(nullptr, GetGroundBody()->GetFixtureList());
    box->SetEnabled(true);
    EXPECT_TRUE(box->OverlapPoint(Vector2f(5, 0)));
    EXPECT_FALSE(box->OverlapPoint(Vector2f(0, 0)));

    TransformOf(*box).SetPosition(Vector3f(7, 0, 0));
    // The same rule through the other way out, where the game object goes inactive and the
    // component stays enabled.
    box->GetGameObjectPtr()->Deactivate(kNormalDeactivate);
    EXPECT_FALSE(box->IsRebuildDeferred());
    Step();
    EXPECT_EQ(nullptr, GetGroundBody()->GetFixtureList());
}

TEST_F(DeferredRebuild2DTest, CollidersOnABodyRebuildAtOnce)
{
    Ruvov::GameObject* parent = MakeObject("Parent", Vector3f(0, 0, 0));
    Add<Rigidbody2D>(*parent)->SetIsKinematic(true);
    BoxCollider2D* own = Add<BoxCollider2D>(*parent);
    BoxCollider2D* child = Add<BoxCollider2D>(*MakeObject("Child", Vector3f(2, 0, 0), parent));
    // The child has no body of its own and belongs to the parent's, so its move is a change of
    // shape on that body and does not wait.
    TransformOf(*child).SetPosition(Vector3f(3, 0, 0));
    TransformOf(*own).SetRotation(EulerToQuaternion(Vector3f(0, 0, 1)));
    EXPECT_FALSE(child->IsRebuildDeferred());
    EXPECT_FALSE(own->IsRebuildDeferred());
}

TEST_F(DeferredRebuild2DTest, WaitingRebuildsRunInTheOrderOfTheLastMoves)
{
    BoxCollider2D* a = StaticBox("A", Vector3f(0, 0, 0));
    BoxCollider2D* b = StaticBox("B", Vector3f(5, 0, 0));
    TransformOf(*a).SetPosition(Vector3f(1, 0, 0));
    TransformOf(*b).SetPosition(Vector3f(6, 0, 0));
    // Moves A's entry behind B's, so B is rebuilt first and A last. Box2D puts a new fixture at
    // the head of the body's list, which is why A must be found first; had A kept its earlier
    // place, B would lead.
    TransformOf(*a).SetPosition(Vector3f(2, 0, 0));
    Step();
    // The body's fixture list is newest first, as rebuilds of A, B, A leave it.
    b2Fixture* first = GetGroundBody()->GetFixtureList();
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, first->GetNext());
    EXPECT_EQ(a, reinterpret_cast<Collider2D*>(first->GetUserData().pointer));
    EXPECT_EQ(b, reinterpret_cast<Collider2D*>(first->GetNext()->GetUserData().pointer));
}

TEST_F(DeferredRebuild2DTest, ALayerChangeAfterAMoveFiltersTheRebuiltFixtures)
{
    BoxCollider2D* box = StaticBox("Box", Vector3f(0, 0, 0));
    TransformOf(*box).SetPosition(Vector3f(4, 0, 0));
    box->GetGameObjectPtr()->SetLayer(3);
    // The layer change has already run the waiting rebuild, so the queries below are not what
    // triggers it.
    EXPECT_FALSE(box->IsRebuildDeferred());
    EXPECT_EQ(box, GetPhysics2DManager()->OverlapPoint(Vector2f(4, 0), 1 << 3, -kInf, kInf));
    // Mask 1 is layer 0 alone, so the box must no longer answer to it.
    EXPECT_EQ(nullptr, GetPhysics2DManager()->OverlapPoint(Vector2f(4, 0), 1, -kInf, kInf));
}
