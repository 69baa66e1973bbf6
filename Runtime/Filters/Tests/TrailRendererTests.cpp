// Trail renderers: recording and expiry of points, the minimum distance,
// bounds growing and refitted, the head following the object, the colour
// table, autodestruct, and the stored form.
#include "Runtime/Filters/TrailRenderer.h"
#include "Runtime/Filters/Tests/RibbonTestSupport.h"
#include "Runtime/SerializedFile/Testing/ObjectBytes.h"
#include "Runtime/SerializedFile/TypeTreeQueries.h"

namespace
{
// Drives a trail by hand, one frame at a time: set the clock, move the object, update the
// renderer. Tests then read the recorded points and bounds, or render and read back the vertices.
// The clock, the delayed calls and the vertex log come from the ribbon fixture. Most expected
// numbers rest on the trail's defaults, a lifetime of 5 seconds and a minimum distance of 0.1.
class TrailTest : public RibbonTest
{
protected:
    TrailRenderer* NewTrail()
    {
        Ruvov::GameObject* gameObject = NewGameObject();
        return Add<TrailRenderer>(*gameObject);
    }
    // One frame at `now` with the object at `position`.
    void Frame(TrailRenderer& trail, double now, const Vector3f& position)
    {
        // Time and position must both be in place before the update, which stamps a new point with
        // them and expires old ones.
        time->SetTime(now);
        TransformOf(trail).SetPosition(position);
        trail.UpdateRenderer();
    }
};
} // namespace

TEST_F(TrailTest, PointsAreRecordedNewestFirstBeyondTheMinimumDistanceAndExpire)
{
    TrailRenderer* trail = NewTrail();
    Frame(*trail, 0.0, Vector3f(0, 0, 0));
    Frame(*trail, 0.5, Vector3f(0.05f, 0, 0)); // closer than 0.1: not recorded
    Frame(*trail, 1.0, Vector3f(1, 0, 0));
    Frame(*trail, 2.0, Vector3f(2, 0, 0));
    ASSERT_EQ(trail->GetPoints().size(), 3u);
    EXPECT_EQ(trail->GetPoints().front(), Vector3f(2, 0, 0));
    EXPECT_TRUE(trail->IsPendingUpdate());

    trail->UpdateRenderer(); // standing still adds nothing
    EXPECT_EQ(trail->GetPoints().size(), 3u);
    // The ages are now 6.5, 5.5 and 4.5 seconds, so only the point recorded at 2 is left.
    time->SetTime(6.5); // older than 5 s: the points of 0 and 1
    trail->UpdateRenderer();
    ASSERT_EQ(trail->GetPoints().size(), 1u);
    EXPECT_EQ(trail->GetPoints().front(), Vector3f(2, 0, 0));
}

// The second frame moves by nothing and is dropped, while the third moves by 0.001 and counts.
TEST_F(TrailTest, ExactRepeatsAddNothingEvenWithoutAMinimumDistance)
{
    TrailRenderer* trail = NewTrail();
    trail->m_MinVertexDistance = 0;
    Frame(*trail, 0.0, Vector3f(1, 0, 0));
    Frame(*trail, 0.1, Vector3f(1, 0, 0));
    Frame(*trail, 0.2, Vector3f(1, 0.001f, 0));
    EXPECT_EQ(trail->GetPoints().size(), 2u);
}

// The wider width is 2, so each point is widened by 1.
TEST_F(TrailTest, BoundsGrowByHalfTheWiderWidthAndAreRefittedByADraw)
{
    MakeCurrentCamera();
    TrailRenderer* trail = NewTrail();
    trail->m_StartWidth = 0.5f;
    trail->m_EndWidth = 2.0f;
    Frame(*trail, 0.0, Vector3f(0, 0, -5));
    Frame(*trail, 0.1, Vector3f(4, 0, -5));
    // The points span x 0 to 4 at z -5. Widened by 1 and joined with the zero box, they reach from
    // z -6 up to 0, the origin still being included.
    EXPECT_EQ(trail->GetBounds().m_Min, Vector3f(-1, -1, -6)) << "grown from the zero box";
    EXPECT_EQ(trail->GetBounds().m_Max, Vector3f(5, 1, 0));
    AABB world;
    trail->GetWorldAABB(world);
    // The midpoint of that box: x (-1 + 5) / 2 = 2, z (-6 + 0) / 2 = -3.
    EXPECT_EQ(world.m_Center, Vector3f(2, 0, -3));

    trail->Render(0, RibbonChannels());
    // Two points with two vertices each make the chunk of 4.
    EXPECT_EQ(Logged("DynamicVBO::CommitChunk 4 0"), 1u);
    // The builder's box holds the ribbon's points, widened by 1 on each side.
    EXPECT_NEAR(trail->GetBounds().m_Min.z, -6.0f, 1e-5f);
    EXPECT_NEAR(trail->GetBounds().m_Max.x, 5.0f, 1e-5f);
    // -5 + 1: the origin no longer holds the box open.
    EXPECT_NEAR(trail->GetBounds().m_Max.z, -4.0f, 1e-5f) << "shrunk to the drawn ribbon";
}

TEST_F(TrailTest, TheHeadFollowsTheObjectAndTheTailFadesOverTheLastQuarter)
{
    MakeCurrentCamera();
    TrailRenderer* trail = NewTrail();
    // Five points at x 0 to 4, each a full unit apart and so all recorded.
    for (int i = 0; i < 5; ++i)
        Frame(*trail, 0.1 * i, Vector3f(float(i), 0, -5));
    // Only 0.05 from the newest point, below the minimum distance.
    TransformOf(*trail).SetPosition(Vector3f(4.05f, 0, -5)); // not yet recorded
    trail->Render(0, RibbonChannels());
    // Still five points with two vertices each, so the head is moved to the object and no sixth
    // point is added.
    const std::vector<StripVertex> v = ChunkVertices(10);
    // A pair lies on either side of the centre line, so its middle is the point itself.
    EXPECT_NEAR((v[0].position.x + v[1].position.x) * 0.5f, 4.05f, 1e-5f);
    EXPECT_EQ(v[0].u, 0.0f);
    // Vertex 6 starts point 3 of 0 to 4, so t = 3 / 4. Vertex 8 starts point 4, where t = 1 and
    // only alpha has dropped.
    EXPECT_EQ(v[6].color.a, 255) << "t = 0.75";
    EXPECT_EQ(v[8].color.a, 0) << "the tail";
    EXPECT_EQ(v[8].color.r, 255);
}

// The idle trail never holds more than one point, so its expiry must not ask for destruction.
TEST_F(TrailTest, AutodestructOnlyOnceATrailHeldTwoPoints)
{
    TrailRenderer* idle = NewTrail();
    idle->m_Autodestruct = true;
    Frame(*idle, 0.0, Vector3f(0, 0, 0));
    Frame(*idle, 10.0, Vector3f(0, 0, 0));
    EXPECT_EQ(delayed->GetCallCount(), 0) << "never armed";

    TrailRenderer* moving = NewTrail();
    moving->m_Autodestruct = true;
    Frame(*moving, 0.0, Vector3f(0, 0, 0));
    Frame(*moving, 0.1, Vector3f(1, 0, 0));
    EXPECT_EQ(delayed->GetCallCount(), 0);
    // Both points are now older than 5 seconds and the trail empties. The second update finds it
    // empty again and must not add another call.
    time->SetTime(10.0);
    moving->UpdateRenderer();
    moving->UpdateRenderer();
    EXPECT_EQ(delayed->GetCallCount(), 1) << "asked once";
}

TEST_F(TrailTest, StoredFormHoldsTheGradientAsFiveColours)
{
    TrailRenderer* trail = NewTrail();
    trail->m_Colors[2] = ColorRGBA32{1, 2, 3, 4};
    Bytes bytes = WriteObject(*trail);
    // Nine 4-byte words and one byte make 37. Only this tail is compared, so the base class's
    // fields in front do not matter; the size check keeps the iterator in range.
    ASSERT_GE(bytes.size(), 37u);
    const Bytes tail(bytes.end() - 37, bytes.end());
    Bytes expected;
    // The changed colour {1, 2, 3, 4} appears as 0x04030201, because the little-endian word puts
    // red in the first byte.
    for (std::uint32_t word : {0x40a00000u, 0x3f800000u, 0x3f800000u, 0xffffffffu, 0xffffffffu, 0x04030201u,
                               0xffffffffu, 0x00ffffffu, 0x3dcccccdu})
        Le32(expected, word);
    expected.push_back(0); // m_Autodestruct
    EXPECT_EQ(expected, tail);

    TypeTree tree;
    GenerateTypeTree(*trail, tree);
    const TypeTree* gradient = FindTypeTreeByPath(tree, "m_Colors");
    ASSERT_NE(gradient, nullptr);
    EXPECT_EQ(std::string("Gradient"), gradient->m_Type.c_str());
    ASSERT_EQ(gradient->m_Children.size(), 5u);
    // Each colour is a child of its own with its index in the name, so the last of five ends in
    // [4].
    EXPECT_EQ(std::string("m_Color[4]"), gradient->m_Children.back().m_Name.c_str());
}
