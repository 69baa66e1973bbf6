// Line renderers: the stored form, vertex counts, visibility, bounds in
// world and local space, and the ribbon drawn into the dynamic buffer.
#include "Runtime/Core/Serialize/FieldRenames.h"
#include "Runtime/Filters/LineRenderer.h"
#include "Runtime/Filters/RibbonDrawing.h"
#include "Runtime/Filters/Tests/RibbonTestSupport.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/SerializedFile/Testing/ObjectBytes.h"

#include <bit>
#include <cmath>
#include <limits>

namespace
{
// Appends the exact bits of the float, so fixtures compare byte for byte without rounding.
void LineFloat(Bytes& b, float value) { Le32(b, std::bit_cast<std::uint32_t>(value)); }

// A detached renderer's part with its defaults: no materials, no subsets.
Bytes DefaultRendererPart()
{
    Bytes b;
    Le32(b, 0);
    Le32(b, 0);              // m_GameObject
    // Le32 puts the lowest byte first, so this one word yields four one-byte fields: 01, 01, 01,
    // ff.
    Le32(b, 0xff010101u);    // enabled, shadows cast and received, no lightmap
    for (float f : {1.0f, 1.0f, 0.0f, 0.0f})
        LineFloat(b, f);     // m_LightmapTilingOffset
    Le32(b, 0);              // m_Materials
    Le32(b, 0);              // m_SubsetIndices
    for (int word = 0; word < 2 + 1 + 2 + 1 + 1; ++word)
        Le32(b, 0);          // m_StaticBatchRoot, light probes, anchor, sorting layer, sorting order
    return b;
}

Bytes LineBytes(const std::vector<Vector3f>& points, float startWidth, float endWidth, std::uint32_t startColor,
                std::uint32_t endColor, bool world)
{
    // After the renderer part come the point count, three floats per point, the widths, the
    // colours and one byte for world space, with no padding after it.
    Bytes b = DefaultRendererPart();
    Le32(b, std::uint32_t(points.size()));
    for (const Vector3f& p : points)
        for (float f : {p.x, p.y, p.z})
            LineFloat(b, f);
    LineFloat(b, startWidth);
    LineFloat(b, endWidth);
    Le32(b, startColor);
    Le32(b, endColor);
    b.push_back(world ? 1 : 0);
    return b;
}

// Stored references are {instance ID, 0} here: keep the attached object.
void KeepGameObject(Bytes& bytes, const Ruvov::GameObject& gameObject)
{
    // The reference is the first field, so its instance ID is bytes 0 to 3, lowest byte first. An
    // ID of 0x0102 is stored as 02 01 00 00.
    const std::uint32_t id = std::uint32_t(gameObject.GetInstanceID());
    for (int k = 0; k < 4; ++k)
        bytes[std::size_t(k)] = std::uint8_t(id >> (8 * k));
}

class LineTest : public RibbonTest
{
protected:
    // A line on an active game object, its points read from stored bytes.
    LineRenderer* NewLine(const std::vector<Vector3f>& points, bool world = true, float width = 1.0f)
    {
        Ruvov::GameObject* gameObject = NewGameObject();
        auto* line = Add<LineRenderer>(*gameObject);
        // Colours are packed with red in the lowest byte, so 0xff0000ff is opaque red and
        // 0xffff0000 opaque blue.
        Bytes bytes = LineBytes(points, width, width, 0xff0000ff, 0xffff0000, world);
        // Without this the read would replace the line's game object with an empty reference.
        KeepGameObject(bytes, *gameObject);
        const ReadResult result = ReadObject(*line, bytes);
        EXPECT_FALSE(result.outOfBounds);
        line->AwakeFromLoad(kDefaultAwakeFromLoad);
        return line;
    }
};
} // namespace

TEST_F(LineTest, StoredFormMatchesTheFixtureAndTheOldWorldSpaceNameIsKnown)
{
    Bytes bytes = LineBytes({{1, 2, 3}, {4, 5, 6}}, 0.5f, 2.0f, 0x11223344, 0x55667788, false);
    LineRenderer* line = NewLine({{0, 0, 0}});
    // Needed for the final comparison as well: the line writes its game object's ID, and the
    // fixture must hold the same one.
    KeepGameObject(bytes, *line->GetGameObjectPtr());
    ASSERT_FALSE(ReadObject(*line, bytes).outOfBounds);
    EXPECT_EQ(line->GetVertexCount(), 2);
    EXPECT_EQ(line->GetPositions()[1], Vector3f(4, 5, 6));
    EXPECT_EQ(line->GetParameters().endWidth, 2.0f);
    // Lowest byte first: 0x11223344 reads as red 0x44, green 0x33, blue 0x22 and alpha 0x11.
    EXPECT_EQ(line->GetParameters().m_StartColor, (ColorRGBA32{0x44, 0x33, 0x22, 0x11}));
    EXPECT_FALSE(line->GetUseWorldSpace());
    EXPECT_EQ(bytes, WriteObject(*line));

    const FieldRenameSet* old = FindOldFieldNames("LineRenderer", "m_UseWorldSpace");
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->count("m_WorldSpace"), 1u);
}

TEST_F(LineTest, ResetDefaultsAndVertexCountsDecideVisibility)
{
    Ruvov::GameObject* gameObject = NewGameObject();
    auto* line = Add<LineRenderer>(*gameObject);
    EXPECT_EQ(line->GetVertexCount(), 2);
    EXPECT_TRUE(line->IsVisible());
    EXPECT_EQ(line->GetParameters().m_EndColor, (ColorRGBA32{255, 255, 255, 255}));

    // A line needs two points to be visible; one point gives no segment.
    line->SetVertexCount(1);
    EXPECT_FALSE(line->IsVisible());
    line->SetVertexCount(3);
    EXPECT_TRUE(line->IsVisible());
    // Points added by growing start at the origin.
    EXPECT_EQ(line->GetPositions()[2], Vector3f(0, 0, 0));

    // A negative count is logged and treated as 0, so the old points do not survive the call.
    line->SetVertexCount(-5);
    EXPECT_NE(log.Text().find("LineRenderer.SetVertexCount: Vertex count can't be set to negative value!"),
              std::string::npos);
    EXPECT_EQ(line->GetVertexCount(), 0);
    EXPECT_FALSE(line->IsVisible());
    EXPECT_TRUE(line->IsPendingUpdate());
}

TEST_F(LineTest, LocalPointsFollowTheTransformWorldPointsStayPut)
{
    LineRenderer* local = NewLine({{0, 0, 0}, {2, 0, 0}}, false);
    LineRenderer* world = NewLine({{0, 0, 0}, {2, 0, 0}}, true);
    for (LineRenderer* line : {local, world})
        TransformOf(*line).SetPosition(Vector3f(10, 0, 0));
    AABB bounds;
    local->GetWorldAABB(bounds);
    // Local points 0 to 2 have their centre at 1, and the transform adds 10. The extent is half
    // the length, 1, with none of the line's width in y or z.
    EXPECT_EQ(bounds.m_Center, Vector3f(11, 0, 0));
    EXPECT_EQ(bounds.m_Extent, Vector3f(1, 0, 0)) << "the width is not added";
    world->GetWorldAABB(bounds);
    EXPECT_EQ(bounds.m_Center, Vector3f(1, 0, 0));
    // World points ignore the move, so in local space the centre shifts the other way: 1 - 10 =
    // -9.
    EXPECT_EQ(world->GetTransformInfo().localAABB.m_Center, Vector3f(-9, 0, 0));
}

TEST_F(LineTest, ThreePointsRedToBlueMeetInTheMiddleAtHalfAndHalf)
{
    MakeCurrentCamera();
    LineRenderer* line = NewLine({{-1, 0, -5}, {0, 0, -5}, {1, 0, -5}});
    line->SetColors(ColorRGBAf{1, 0, 0, 1}, ColorRGBAf{0, 0, 1, 1});
    // Drops what the setup logged, so the counts below belong to this one render.
    device.log.Clear();
    line->Render(0, RibbonChannels());
    // Two vertices per point: three points ask for 6, and the same 6 are committed.
    EXPECT_EQ(Logged("DynamicVBO::AcquireChunk 13 6 0 1"), 1u);
    EXPECT_EQ(Logged("DynamicVBO::CommitChunk 6 0"), 1u);
    EXPECT_EQ(Logged("DynamicVBO::DrawCommittedChunk"), 1u);
    const std::vector<StripVertex> v = ChunkVertices(6);
    // Vertices 2 and 3 belong to the middle point. Halfway between 255 and 0 is 127.5, which packs
    // to 128.
    EXPECT_EQ(v[2].color, (ColorRGBA32{128, 0, 128, 255}));
    EXPECT_EQ(v[0].color, (ColorRGBA32{255, 0, 0, 255}));
    EXPECT_EQ(v[5].color, (ColorRGBA32{0, 0, 255, 255}));
    EXPECT_NEAR(std::fabs(v[0].position.y - v[1].position.y), 1.0f, 1e-5f) << "width 1 across the line";
    EXPECT_EQ(v[0].v, 1.0f);
    // u runs along the line and reaches 1 at the last point, while v tells the two edges apart.
    EXPECT_EQ(v[5].u, 1.0f);
}

TEST_F(LineTest, NothingIsDrawnWithoutACameraOrWithOnePoint)
{
    LineRenderer* line = NewLine({{0, 0, -1}, {0, 1, -1}});
    // Cleared once only, so the zero at the end covers both renders: the first has no camera, the
    // second has one but a single point.
    device.log.Clear();
    line->Render(0, RibbonChannels());
    MakeCurrentCamera();
    LineRenderer* single = NewLine({{0, 0, -1}});
    single->Render(0, RibbonChannels());
    EXPECT_EQ(Logged("DynamicVBO::AcquireChunk"), 0u);
}

TEST_F(LineTest, NoChunkMeansNoDraw)
{
    // Refuses each request for a chunk and counts what is still called afterwards. A commit or
    // draw after a refusal would work on memory that was never handed out.
    struct RefusingVBO : DynamicVBO
    {
        bool AcquireChunk(uint32_t, uint32_t, uint32_t, int, void**, void**) override { return false; }
        void CommitChunk(uint32_t, uint32_t) override { ++commits; }
        void DrawCommittedChunk(const ChannelAssigns&) override { ++draws; }
        int commits = 0, draws = 0;
    };
    struct RefusingDevice : RecordingGfxDevice
    {
        DynamicVBO& GetDynamicVBO() override { return refusing; }
        RefusingVBO refusing;
    } refusingDevice;
    MakeCurrentCamera();
    LineRenderer* line = NewLine({{0, 0, -1}, {0, 1, -1}});
    // Swapped in for the one render only, and swapped back before the local device goes out of
    // scope.
    SetGfxDevice(&refusingDevice);
    line->Render(0, RibbonChannels());
    SetGfxDevice(&device);
    // Both counters only rise, so a sum of 0 means neither call was made.
    EXPECT_EQ(refusingDevice.refusing.commits + refusingDevice.refusing.draws, 0);
}

TEST_F(LineTest, ALineAlongTheViewHasZeroWidthAndNoNaN)
{
    MakeCurrentCamera();
    // The segment points straight away from the camera, so there is no sideways direction to widen
    // it along. Normalising that zero vector would divide by zero and spread NaN into the
    // positions.
    LineRenderer* line = NewLine({{0, 0, -1}, {0, 0, -3}});
    line->Render(0, RibbonChannels());
    for (const StripVertex& vertex : ChunkVertices(4))
        for (int axis = 0; axis < 3; ++axis)
            ASSERT_TRUE(std::isfinite(vertex.position[axis]));
    const std::vector<StripVertex> v = ChunkVertices(4);
    // Both edges fall on the point itself, so the ribbon collapses instead of breaking.
    EXPECT_EQ(v[0].position, v[1].position);
}

TEST_F(LineTest, LongLinesTakeTheirPointsFromTemporaryMemory)
{
    // 165 points is the most that fits on the stack; one more moves the storage elsewhere. The 300
    // points below are well past that limit.
    EXPECT_TRUE(RibbonPoints(165).OnStack());
    EXPECT_FALSE(RibbonPoints(166).OnStack());
    MakeCurrentCamera();
    std::vector<Vector3f> points;
    for (int i = 0; i < 300; ++i)
        points.push_back(Vector3f(float(i) * 0.01f, 0, -5));
    LineRenderer* line = NewLine(points);
    device.log.Clear();
    line->Render(0, RibbonChannels());
    EXPECT_EQ(Logged("DynamicVBO::CommitChunk 600 0"), 1u);
    const std::vector<StripVertex> v = ChunkVertices(600);
    // Vertex 598 is the first of the last point's pair, and that point is at 299 * 0.01 = 2.99.
    EXPECT_NEAR(v[598].position.x, 2.99f, 1e-4f);
}

TEST_F(LineTest, NaNColourChannelsPackToZero)
{
    MakeCurrentCamera();
    LineRenderer* line = NewLine({{-1, 0, -5}, {1, 0, -5}});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A NaN fails ordinary comparisons and can slip through a clamp, so the channels are tested
    // one by one, alpha included: the end colour (1, NaN, 0, NaN) must pack to 255, 0, 0, 0.
    line->SetColors(ColorRGBAf{nan, 1, nan, 1}, ColorRGBAf{1, nan, 0, nan});
    device.log.Clear();
    line->Render(0, RibbonChannels());
    const std::vector<StripVertex> v = ChunkVertices(4);
    EXPECT_EQ(v[0].color, (ColorRGBA32{0, 255, 0, 255}));
    EXPECT_EQ(v[3].color, (ColorRGBA32{255, 0, 0, 0}));
}
