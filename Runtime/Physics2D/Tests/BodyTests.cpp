// Rigid bodies, the mass rule and the colliders' fixtures.
#include <cmath>
#include <limits>

#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Interfaces/EngineHooks.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/EdgeCollider2D.h"
#include "Runtime/Physics2D/Pose2D.h"
#include "Runtime/Physics2D/Tests/Physics2DTestSupport.h"

namespace
{

// Reads the body from the first fixture, so a collider that has no fixtures gives null and front()
// is not called on an empty list. Two nulls compare equal, which matters when the result is
// compared with a rigidbody that may have no body either.
b2Body* BodyOf(const Collider2D& collider)
{
    return collider.GetFixtures().empty() ? nullptr : collider.GetFixtures().front()->GetBody();
}
} // namespace

using Rigidbody2DTest = Physics2DTest;

// Builds the expected bytes by hand and compares the whole stream, so a field that is added,
// dropped, reordered or padded differently fails here. Reset() comes first because the expected
// values are the defaults it sets.
TEST_F(Rigidbody2DTest, StoredFormAfterTheComponentFields)
{
    Rigidbody2D* rigidbody = NewObject<Rigidbody2D>();
    rigidbody->Reset();
    Bytes expected;
    Le32(expected, 0); // the game object link
    Le32(expected, 0);
    for (float f : {1.0f, 0.0f, 0.05f, 1.0f})
        Float(expected, f);
    for (std::uint8_t b : {0, 0, 0, 1, 0})
        Byte(expected, b);
    // The two link words and four floats take 24 bytes and the five single bytes bring that to 29,
    // so padding up to 32 closes the record.
    Pad4(expected);
    EXPECT_EQ(expected, WriteObject(*rigidbody));
}

// Values are written straight into the fields, past the setters, as loading stored data could do.
// CheckConsistency alone then has to bring them into range.
TEST_F(Rigidbody2DTest, ConsistencyClamps)
{
    struct Case
    {
        float mass, linearDrag, angularDrag, gravityScale;
        std::uint8_t interpolate, sleeping, detection;
        float outMass, outLinear, outAngular, outGravity;
        std::uint8_t outInterpolate, outSleeping, outDetection;
    };
    // The first row holds values below or outside the ranges: mass 0 rises to 0.0001, negative
    // drags become 0, gravity scale stops at -1e6, and the modes 5, 3 and 2 fall back to 0, 1 and
    // 0. The second row caps four floats at 1e6 and shows that modes 2, 2 and 1 are still
    // accepted. The third row is in range and must come through unchanged.
    const Case cases[] = {
        {0, -1, -1, -2e6f, 5, 3, 2, 0.0001f, 0, 0, -1e6f, 0, 1, 0},
        {2e6f, 2e6f, 2e6f, 2e6f, 2, 2, 1, 1e6f, 1e6f, 1e6f, 1e6f, 2, 2, 1},
        {3, 0.5f, 0.25f, -2, 1, 0, 0, 3, 0.5f, 0.25f, -2, 1, 0, 0},
    };
    for (const Case& c : cases)
    {
        Rigidbody2D* rigidbody = NewObject<Rigidbody2D>();
        rigidbody->m_Mass = c.mass;
        rigidbody->m_LinearDrag = c.linearDrag;
        rigidbody->m_AngularDrag = c.angularDrag;
        rigidbody->m_GravityScale = c.gravityScale;
        rigidbody->m_Interpolate = c.interpolate;
        rigidbody->m_SleepingMode = c.sleeping;
        rigidbody->m_CollisionDetection = c.detection;
        rigidbody->CheckConsistency();
        EXPECT_FLOAT_EQ(c.outMass, rigidbody->m_Mass);
        EXPECT_FLOAT_EQ(c.outLinear, rigidbody->m_LinearDrag);
        EXPECT_FLOAT_EQ(c.outAngular, rigidbody->m_AngularDrag);
        EXPECT_FLOAT_EQ(c.outGravity, rigidbody->m_GravityScale);
        EXPECT_EQ(c.outInterpolate, rigidbody->m_Interpolate);
        EXPECT_EQ(c.outSleeping, rigidbody->m_SleepingMode);
        EXPECT_EQ(c.outDetection, rigidbody->m_CollisionDetection);
        DestroySingleObject(rigidbody);
    }
}

// The b2Body pointer is fetched once and read to the end, so the type changes, trigger changes and
// reloads below have to work on that same body. Code that replaced the body on such a change would
// leave this pointer dangling.
TEST_F(Rigidbody2DTest, MassRuleHoldsAfterEveryKindOfChange)
{
    Ruvov::GameObject* object = MakeObject("Body");
    Rigidbody2D* rigidbody = Add<Rigidbody2D>(*object);
    b2Body* body = rigidbody->GetBody();
    ASSERT_NE(nullptr, body);
    // No fixture: mass m_Mass, inertia 1.
    EXPECT_FLOAT_EQ(1.0f, body->GetMass());
    EXPECT_FLOAT_EQ(1.0f, body->GetInertia());

    rigidbody->SetMass(3.0f);
    BoxCollider2D* box = Add<BoxCollider2D>(*object);
    box->SetSize(Vector2f(2.0f, 1.0f));
    ASSERT_EQ(body, BodyOf(*box));
    EXPECT_FLOAT_EQ(3.0f, body->GetMass()); // not the box's area
    // Inertia of a solid rectangle about its centre is m(w² + h²)/12, here 3 * (4 + 1) / 12 =
    // 1.25. It uses the set mass of 3, not the area of 2 that a density of 1 would give.
    const float boxInertia = 3.0f * (4.0f + 1.0f) / 12.0f;
    EXPECT_NEAR(boxInertia, body->GetInertia(), 1e-3f);

    // Type changes: kinematic has no mass, dynamic gets the rule back.
    rigidbody->SetIsKinematic(true);
    EXPECT_EQ(0.0f, body->GetMass());
    rigidbody->SetIsKinematic(false);
    EXPECT_FLOAT_EQ(3.0f, body->GetMass());
    EXPECT_NEAR(boxInertia, body->GetInertia(), 1e-3f);

    // A fixed angle: inertia 0, whatever the fixtures.
    rigidbody->m_FixedAngle = true;
    // Writing m_FixedAngle changes just the stored field. AwakeFromLoad is the call that carries
    // it to the live body, and it is needed again after the flag is put back.
    rigidbody->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(0.0f, body->GetInertia());
    EXPECT_FLOAT_EQ(3.0f, body->GetMass());
    rigidbody->m_FixedAngle = false;
    rigidbody->AwakeFromLoad(kDefaultAwakeFromLoad);

    // A trigger contributes nothing: inertia 1, centre at the origin.
    box->m_Center = Vector2f(1.0f, 0.0f);
    // The centre was written without a setter, so the solid box checked further down is what shows
    // that it was picked up. If the trigger still counted, the local centre would be at x = 1 and
    // the inertia about the body origin would be 1.25 + 3 * 1² = 4.25 instead of 1.
    box->SetIsTrigger(true);
    EXPECT_FLOAT_EQ(3.0f, body->GetMass());
    EXPECT_FLOAT_EQ(1.0f, body->GetInertia());
    EXPECT_EQ(0.0f, body->GetLocalCenter().x);

    // Removing the fixture keeps the rule too.
    box->SetIsTrigger(false);
    EXPECT_NEAR(1.0f, body->GetLocalCenter().x, 1e-5f);
    // Disabling takes away the last solid fixture, so the body falls back to the case without
    // fixtures: the set mass stays and the inertia returns to 1.
    box->SetEnabled(false);
    EXPECT_FLOAT_EQ(3.0f, body->GetMass());
    EXPECT_FLOAT_EQ(1.0f, body->GetInertia());
}

TEST_F(Rigidbody2DTest, EdgesWeighNothing)
{
    Ruvov::GameObject* object = MakeObject("Edge body");
    Rigidbody2D* rigidbody = Add<Rigidbody2D>(*object);
    rigidbody->SetMass(2.0f);
    EdgeCollider2D* edge = Add<EdgeCollider2D>(*object);
    // Confirms first that the edge really hangs on this body. Without that, the mass checks below
    // would pass just as well for an edge attached elsewhere.
    ASSERT_EQ(rigidbody->GetBody(), BodyOf(*edge));
    EXPECT_FLOAT_EQ(2.0f, rigidbody->GetBody()->GetMass());
    // An edge has no area to spread mass over, so the result equals that of a body without
    // fixtures: the set mass of 2 and the stand-by inertia of 1.
    EXPECT_FLOAT_EQ(1.0f, rigidbody->GetBody()->GetInertia());
}

TEST_F(Rigidbody2DTest, VelocitiesInDegreesAndForces)
{
    Rigidbody2D* rigidbody = Add<Rigidbody2D>(*MakeObject("Body"));
    // The component takes and returns degrees while the Box2D body works in radians: 90 * pi / 180
    // = 1.5707963. Reading both sides catches a conversion that is missing in one direction.
    rigidbody->SetAngularVelocity(90.0f);
    EXPECT_FLOAT_EQ(1.5707963f, rigidbody->GetBody()->GetAngularVelocity());
    EXPECT_NEAR(90.0f, rigidbody->GetAngularVelocity(), 1e-4f);

    rigidbody->SetMass(2.0f);
    // An impulse changes velocity at once by impulse / mass, 4 / 2 = 2, so no step is needed
    // before the check. It acts through the centre of mass, which is why the spin stays as it was.
    rigidbody->AddForce(Vector2f(4.0f, 0.0f), kForceMode2DImpulse);
    EXPECT_FLOAT_EQ(2.0f, rigidbody->GetVelocity().x);
    EXPECT_FLOAT_EQ(1.5707963f, rigidbody->GetBody()->GetAngularVelocity()); // no spin from the impulse

    rigidbody->SetIsKinematic(true);
    EXPECT_EQ(0.0f, rigidbody->GetVelocity().x); // switching stops it
    rigidbody->AddForce(Vector2f(4.0f, 0.0f), kForceMode2DImpulse);
    EXPECT_EQ(0.0f, rigidbody->GetVelocity().x); // kinematic ignores forces
    // Going back to dynamic must bring back neither the velocity from before the switch nor the
    // impulse given while kinematic. Nothing is stored up for later.
    rigidbody->SetIsKinematic(false);
    EXPECT_EQ(0.0f, rigidbody->GetVelocity().x);
}

TEST_F(Rigidbody2DTest, GravityScaleClampsAndZeroDoesNotWake)
{
    Rigidbody2D* rigidbody = Add<Rigidbody2D>(*MakeObject("Body"));
    // The body is put to sleep by hand so that the two setter calls can be told apart: a scale of
    // 0 leaves it asleep, while a non-zero scale, here capped from 2e6 to 1e6, wakes it.
    rigidbody->GetBody()->SetAwake(false);
    rigidbody->SetGravityScale(0.0f);
    EXPECT_TRUE(rigidbody->IsSleeping());
    rigidbody->SetGravityScale(2e6f);
    EXPECT_EQ(1e6f, rigidbody->m_GravityScale);
    EXPECT_FALSE(rigidbody->IsSleeping());
}

// DriveToAngle puts a temporary spin into the body that reaches the target angle within one step
// and keeps the real spin aside. Until the step has run, GetAngularVelocity answers with the saved
// value, so callers do not see the temporary one.
TEST_F(Rigidbody2DTest, DriveToAngleTurnsForOneStepThenGivesTheSpinBack)
{
    Rigidbody2D* rigidbody = Add<Rigidbody2D>(*MakeObject("Body"));
    settings->m_Gravity = Vector2f(0, 0);
    settings->ApplyGravity();
    // With angular drag left on, the 10 degrees per second would decay during the step and the
    // restored spin could not be compared so tightly.
    rigidbody->m_AngularDrag = 0.0f;
    rigidbody->SetAngularVelocity(10.0f);
    rigidbody->DriveToAngle(0.5f);
    EXPECT_NEAR(10.0f, rigidbody->GetAngularVelocity(), 1e-4f); // reports the saved spin
    Step();
    // The target is in radians although the velocities of the component are in degrees. The body
    // ends at 0.5, and its spin is back at 10 * 0.017453292 = 0.17453292 radians per second.
    EXPECT_NEAR(0.5f, rigidbody->GetBody()->GetAngle(), 1e-4f);
    EXPECT_NEAR(10.0f * 0.017453292f, rigidbody->GetBody()->GetAngularVelocity(), 1e-5f);
    EXPECT_FALSE(rigidbody->m_AngularVelocitySaved);
}

// The consumed flag is both input and output: when it is set on entry the motion is skipped, and a
// call that does apply the motion sets it, so passing the same data on cannot move the body twice.
TEST_F(Rigidbody2DTest, ConsumedRootMotionChangesNothing)
{
    Rigidbody2D* rigidbody = Add<Rigidbody2D>(*MakeObject("Body"));
    rigidbody->SetIsKinematic(true);
    AnimatorMoveData move{Vector3f(1, 0, 0), Quaternionf::identity(), 0.0f, true};
    rigidbody->AnimatorMove(move);
    EXPECT_EQ(0.0f, rigidbody->GetBody()->GetPosition().x);
    move.consumed = false;
    rigidbody->AnimatorMove(move);
    // The kinematic body is at the new position without a Step() in between, so the motion is
    // applied directly and does not wait for the simulation.
    EXPECT_EQ(1.0f, rigidbody->GetBody()->GetPosition().x);
    EXPECT_TRUE(move.consumed);
}

using Collider2DTest = Physics2DTest;

TEST_F(Collider2DTest, BoxStoredFormAndRepairs)
{
    BoxCollider2D* box = NewObject<BoxCollider2D>();
    box->Reset();
    Bytes expected;
    Le32(expected, 0);
    Le32(expected, 0); // game object
    Byte(expected, 1);
    Pad4(expected); // enabled
    Le32(expected, 0);
    Le32(expected, 0); // material
    Byte(expected, 0);
    Pad4(expected); // trigger
    // The size (1, 1) is stored before the centre (0, 0). With the single bytes padded to four,
    // the whole record is 8 + 4 + 8 + 4 + 16 = 40 bytes.
    for (float f : {1.0f, 1.0f, 0.0f, 0.0f})
        Float(expected, f);
    EXPECT_EQ(expected, WriteObject(*box));

    struct Case
    {
        Vector2f size, center, outSize, outCenter;
    };
    // A component that is too small is raised by itself, so size (0, -3) becomes (0.0001, 0.0001).
    // A component that is not finite resets the whole vector: (NaN, 2) becomes the default (1, 1)
    // and loses its valid 2. The last row shows that 0.0001, the limit itself, is kept.
    const Case cases[] = {
        {{0, -3}, {1, 2}, {0.0001f, 0.0001f}, {1, 2}},
        {{kNaN, 2}, {kInf, 0}, {1, 1}, {0, 0}},
        {{0.0001f, 5}, {0, kNaN}, {0.0001f, 5}, {0, 0}},
    };
    for (const Case& c : cases)
    {
        box->m_Size = c.size;
        box->m_Center = c.center;
        box->CheckConsistency();
        EXPECT_EQ(c.outSize, box->m_Size);
        EXPECT_EQ(c.outCenter, box->m_Center);
    }
}

// A collider added beside a renderer takes the renderer's local bounds from
// the engine's hook table; without the entry, or when the object has no
// renderer, it keeps the plain defaults.
TEST_F(Collider2DTest, FreshCollidersTakeTheRenderersBounds)
{
    // The hook table outlives the test, so the entry is removed in a destructor. That also runs
    // when an ASSERT returns early, and later tests do not inherit the hook.
    struct EmptiedAtEnd
    {
        ~EmptiedAtEnd() { GetEngineHooks().rendererOrMeshBounds = nullptr; }
    } emptied;
    GetEngineHooks().rendererOrMeshBounds = [](Ruvov::GameObject& gameObject, AABB& out) {
        if (gameObject.GetName() != std::string("sprite"))
            return false;
        // The second vector is the half extent, so the box doubles it from (1, 2) to (2, 4). The
        // circle takes the larger half, 2, as its radius, and both take the centre (0.5, 0.25).
        out = AABB{Vector3f(0.5f, 0.25f, 0.0f), Vector3f(1.0f, 2.0f, 0.0f)};
        return true;
    };
    Ruvov::GameObject* sprite = MakeObject("sprite");
    BoxCollider2D* box = Add<BoxCollider2D>(*sprite);
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(Vector2f(2.0f, 4.0f), box->m_Size);
    EXPECT_EQ(Vector2f(0.5f, 0.25f), box->m_Center);
    CircleCollider2D* circle = Add<CircleCollider2D>(*sprite);
    ASSERT_NE(nullptr, circle);
    EXPECT_EQ(2.0f, circle->m_Radius);
    EXPECT_EQ(Vector2f(0.5f, 0.25f), circle->m_Center);

    BoxCollider2D* plain = Add<BoxCollider2D>(*MakeObject("bare"));
    ASSERT_NE(nullptr, plain);
    EXPECT_EQ(Vector2f(1.0f, 1.0f), plain->m_Size);

    GetEngineHooks().rendererOrMeshBounds = nullptr;
    // The object is again called "sprite", a name the hook would have accepted, so the defaults
    // can come only from the empty table entry.
    BoxCollider2D* unhooked = Add<BoxCollider2D>(*MakeObject("sprite"));
    ASSERT_NE(nullptr, unhooked);
    EXPECT_EQ(Vector2f(1.0f, 1.0f), unhooked->m_Size);
    EXPECT_EQ(Vector2f(0.0f, 0.0f), unhooked->m_Center);
}

TEST_F(Collider2DTest, CircleRadiusRepairsAndFollowsTheLargerScale)
{
    CircleCollider2D* stored = NewObject<CircleCollider2D>();
    // Unlike a box size, a radius of NaN goes to the minimum 0.0001 and not back to a default. The
    // same object serves all four values, because the radius is overwritten before each check.
    for (auto [in, out] : {std::pair{0.0f, 0.0001f}, {2e6f, 1e6f}, {kNaN, 0.0001f}, {3.0f, 3.0f}})
    {
        stored->m_Radius = in;
        stored->CheckConsistency();
        EXPECT_EQ(out, stored->m_Radius);
    }

    Ruvov::GameObject* object = MakeObject("Circle");
    // The larger scale is chosen by magnitude: max(|2|, |-3|) = 3, times the default radius 0.5,
    // gives 1.5. A signed comparison would pick 2 and give 1.0.
    object->GetTransform()->SetLocalScale(Vector3f(2, -3, 1));
    CircleCollider2D* circle = Add<CircleCollider2D>(*object);
    ASSERT_EQ(1u, circle->GetFixtures().size());
    EXPECT_FLOAT_EQ(1.5f, circle->GetFixtures()[0]->GetShape()->m_radius);
    // No rigidbody sits on the object or above it, so the fixture goes to the shared ground body
    // and there is no attached rigidbody to report.
    EXPECT_EQ(GetGroundBody(), BodyOf(*circle));
    EXPECT_EQ(nullptr, circle->GetAttachedRigidbody());
}

TEST_F(Collider2DTest, DegenerateBoxesGetNoFixture)
{
    struct Case
    {
        Vector3f scale;
        Vector2f size;
        size_t fixtures;
    };
    // The scale is applied before the shape is judged, so a size of (1, 1) can still fail. At 1e30
    // the scaled lengths are finite, but their squares overflow a float.
    const Case cases[] = {
        {{1, 1, 1}, {0.01f, 0.01f}, 0}, // corners weld
        {{1, 1, 1}, {0.2f, 0.2f}, 1},
        {{0, 1, 1}, {1, 1}, 0}, // zero scale
        {{1e30f, 1e30f, 1}, {1, 1}, 0},
    };
    for (const Case& c : cases)
    {
        Ruvov::GameObject* object = MakeObject("Box");
        object->GetTransform()->SetLocalScale(c.scale);
        BoxCollider2D* box = Add<BoxCollider2D>(*object);
        // The box is added at its default size first. In the first row that makes a fixture, which
        // SetSize then has to remove again because 0.01 is too small.
        box->SetSize(c.size);
        EXPECT_EQ(c.fixtures, box->GetFixtures().size()) << c.size.x << " scale " << c.scale.x;
        // Reads as an implication: a box without fixtures must not report an overlap. For the row
        // that has a fixture this line demands nothing.
        EXPECT_FALSE(box->OverlapPoint(Vector2f(0, 0)) && c.fixtures == 0);
    }
}

TEST_F(Collider2DTest, PolygonValidity)
{
    struct Case
    {
        std::vector<Vector2f> points;
        bool valid;
    };
    // Validity is judged on the convex hull, so the order of the points does not matter, but the
    // limit of eight applies to the points given. In the nine-point row the hull has just five
    // corners, since the unit square's corners lie on the edges of the surrounding diamond, and
    // the row is still refused.
    const Case cases[] = {
        {{{0, 0}, {1, 0}, {0, 1}}, true},
        {{{0, 0}, {1, 0}}, false},
        {{{0, 0}, {1, 0}, {2, 0}}, false},          // collinear
        {{{0, 0}, {0.01f, 0}, {0, 0.01f}}, false},   // welded
        {{{0, 0}, {1, 0}, {kNaN, 1}}, false},
        {{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5f, 1.5f}, {-0.5f, 0.5f}, {0.5f, -0.5f}, {1.5f, 0.5f}}, true},
        {{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5f, 1.5f}, {-0.5f, 0.5f}, {0.5f, -0.5f}, {1.5f, 0.5f}, {2, 2}}, false},
        {{{0, 0}, {1, 1}, {1, 0}, {0, 1}}, true}, // a bow-tie's hull is a square
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.valid, IsValidPolygon2D(c.points.data(), int(c.points.size()))) << c.points.size();
}

TEST_F(Collider2DTest, EdgeMergesOnlyWithItsPredecessor)
{
    Ruvov::GameObject* object = MakeObject("Edge");
    EdgeCollider2D* edge = Add<EdgeCollider2D>(*object);
    ASSERT_EQ(1u, edge->GetFixtures().size());

    // The second point is 0.001 from the first and merges into it, which leaves one segment from x
    // = 0 to x = 1. A fixture is made per remaining segment, so three points end in a single
    // fixture.
    const Vector2f merged[] = {{0, 0}, {0.001f, 0}, {1, 0}};
    EXPECT_TRUE(edge->SetPoints(merged, 3));
    ASSERT_EQ(1u, edge->GetFixtures().size());
    auto* shape = static_cast<b2EdgeShape*>(edge->GetFixtures()[0]->GetShape());
    EXPECT_TRUE(shape->m_oneSided == false);
    EXPECT_EQ(1.0f, shape->m_vertex2.x);

    // SetPoints answers whether the points were accepted, not whether a fixture came out of them.
    // Two equal points are enough to be accepted and then merge to nothing, while a single point
    // is refused.
    const Vector2f coincident[] = {{1, 1}, {1, 1}};
    EXPECT_TRUE(edge->SetPoints(coincident, 2));
    EXPECT_TRUE(edge->GetFixtures().empty());
    EXPECT_FALSE(edge->SetPoints(coincident, 1));

    std::vector<Vector2f> many;
    // The zigzag keeps neighbours about 0.014 apart, too far to merge, so 100000 points have to
    // give 99999 segments.
    for (int i = 0; i < 100000; ++i)
        many.push_back(Vector2f(float(i) * 0.01f, float(i % 2) * 0.01f));
    EXPECT_TRUE(edge->SetPoints(many.data(), int(many.size())));
    EXPECT_EQ(99999u, edge->GetFixtures().size());
    Step(); // the world steps with it (and flushes its broadphase moves)
}

// The parent is moved and turned so that world and body coordinates differ: in the world the
// circle sits near (5.54, 0.84), in the body's frame at (1, 0). A centre computed in the wrong
// space fails the checks below.
TEST_F(Collider2DTest, ChildColliderSitsInItsAncestorsUnscaledBodyFrame)
{
    Ruvov::GameObject* parent = MakeObject("Parent", Vector3f(5, 0, 0));
    parent->GetTransform()->SetLocalRotation(AxisAngleToQuaternion(Vector3f(0, 0, 1), 1.0f));
    Rigidbody2D* rigidbody = Add<Rigidbody2D>(*parent);
    Ruvov::GameObject* child = MakeObject("Child", Vector3f(0, 0, 0), parent);
    child->GetTransform()->SetLocalPosition(Vector3f(1, 0, 0));
    CircleCollider2D* circle = Add<CircleCollider2D>(*child);
    ASSERT_EQ(rigidbody->GetBody(), BodyOf(*circle));
    EXPECT_EQ(rigidbody, circle->GetAttachedRigidbody());
    const b2Vec2 center = static_cast<b2CircleShape*>(circle->GetFixtures()[0]->GetShape())->m_p;
    EXPECT_NEAR(1.0f, center.x, 1e-5f);
    EXPECT_NEAR(0.0f, center.y, 1e-5f);
}

// The collider belongs to the nearest rigidbody at or above its object, else to the ground body.
// Each change to the hierarchy has to move its fixtures at once, since no step runs in this test.
TEST_F(Collider2DTest, BodyChoiceFollowsRigidbodiesAndReparenting)
{
    Ruvov::GameObject* top = MakeObject("Top");
    Rigidbody2D* topBody = Add<Rigidbody2D>(*top);
    Ruvov::GameObject* middle = MakeObject("Middle", Vector3f(0, 0, 0), top);
    Ruvov::GameObject* leaf = MakeObject("Leaf", Vector3f(0, 0, 0), middle);
    BoxCollider2D* box = Add<BoxCollider2D>(*leaf);
    EXPECT_EQ(topBody->GetBody(), BodyOf(*box));

    // A rigidbody added between them takes the collider over.
    Rigidbody2D* middleBody = Add<Rigidbody2D>(*middle);
    EXPECT_EQ(middleBody->GetBody(), BodyOf(*box));

    // Removing it hands the collider back up.
    DestroyObjectHighLevel(middleBody);
    EXPECT_EQ(topBody->GetBody(), BodyOf(*box));

    // Re-parenting away from every rigidbody sends it to the ground.
    leaf->GetTransform()->SetParent(nullptr);
    EXPECT_EQ(GetGroundBody(), BodyOf(*box));
    leaf->GetTransform()->SetParent(top->GetTransform());
    EXPECT_EQ(topBody->GetBody(), BodyOf(*box));

    // Deactivating the rigidbody's game object drops every fixture.
    top->SetActive(false);
    // Deactivation destroys the b2Body while the component lives on, and activation gives it a
    // body again. A b2Body pointer must therefore not be kept across SetActive.
    EXPECT_TRUE(box->GetFixtures().empty());
    EXPECT_EQ(nullptr, topBody->GetBody());
    top->SetActive(true);
    EXPECT_EQ(topBody->GetBody(), BodyOf(*box));
    // Needed beside the comparison above, which would also hold if both sides were null.
    EXPECT_NE(nullptr, topBody->GetBody());
}

TEST_F(Collider2DTest, RebuildsAndLayerChanges)
{
    Ruvov::GameObject* object = MakeObject("Box");
    BoxCollider2D* box = Add<BoxCollider2D>(*object);
    ASSERT_EQ(1u, box->GetFixtures().size());
    // The default box is 1 by 1, so it reaches 0.5 from its centre and a point at 0.4 is inside.
    // After the move to x = 10 the same spot on the box is at 10.4, and the fixtures must follow
    // without a step.
    EXPECT_TRUE(box->OverlapPoint(Vector2f(0.4f, 0.4f)));

    object->GetTransform()->SetPosition(Vector3f(10, 0, 0));
    EXPECT_FALSE(box->OverlapPoint(Vector2f(0.4f, 0.4f)));
    EXPECT_TRUE(box->OverlapPoint(Vector2f(10.4f, 0.4f)));

    box->SetIsTrigger(true);
    // The fixture list is read afresh after the change, because a rebuild may have replaced the
    // fixture that was there before.
    EXPECT_TRUE(box->GetFixtures()[0]->IsSensor());

    box->SetEnabled(false);
    EXPECT_FALSE(box->OverlapPoint(Vector2f(10.4f, 0.4f)));
    box->SetEnabled(true);
    EXPECT_TRUE(box->OverlapPoint(Vector2f(10.4f, 0.4f)));
    object->SetLayer(4); // refilters without a rebuild
    EXPECT_EQ(1u, box->GetFixtures().size());
}

// Boxes on bodies at different angles, rebuilt in turn: each one's corners in
// its body's frame are its own size, whatever angle the rebuild before it saw.
TEST_F(Rigidbody2DTest, BoxCornersInTheBodyFrameDoNotDependOnTheAngleOfTheRebuildBefore)
{
    auto makeBox = [&](const char* name, float degrees) {
        Ruvov::GameObject* object = MakeObject(name, Vector3f(0, 0, 0));
        object->GetTransform()->SetRotation(RotationZ(degrees * 3.14159265f / 180.0f));
        Add<Rigidbody2D>(*object);
        BoxCollider2D* box = Add<BoxCollider2D>(*object);
        box->SetSize(Vector2f(2.0f, 1.0f));
        return box;
    };
    auto expectOwnCorners = [](BoxCollider2D* box) {
        // A failing ASSERT leaves just this lambda, before the shape is read through a missing
        // fixture; the test itself goes on.
        ASSERT_EQ(1u, box->GetFixtures().size());
        const auto* shape = static_cast<const b2PolygonShape*>(box->GetFixtures()[0]->GetShape());
        ASSERT_EQ(4, shape->m_count);
        for (int i = 0; i < 4; ++i)
        {
            // In the body's frame a 2 by 1 box has its corners at (±1, ±0.5) at whatever angle the
            // body stands. Absolute values are compared because the order of the corners is up to
            // Box2D.
            EXPECT_NEAR(1.0f, std::fabs(shape->m_vertices[i].x), 1e-5f) << i;
            EXPECT_NEAR(0.5f, std::fabs(shape->m_vertices[i].y), 1e-5f) << i;
        }
    };
    BoxCollider2D* level = makeBox("Level", 0.0f);
    BoxCollider2D* turned = makeBox("Turned", 30.0f);
    expectOwnCorners(level);
    expectOwnCorners(turned);
    turned->GetGameObjectPtr()->GetTransform()->SetRotation(RotationZ(1.0f));
    // The height goes to 1.001 and back so that the last rebuild follows a real change and still
    // ends at the size being checked. A leftover 1.001 would put the corners 0.0005 off, well
    // outside the tolerance of 1e-5.
    level->SetSize(Vector2f(2.0f, 1.0f + 1e-3f));
    level->SetSize(Vector2f(2.0f, 1.0f));
    expectOwnCorners(turned);
    expectOwnCorners(level);
}
