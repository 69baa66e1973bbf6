/*
 * Exercises Mesh through its editing calls: vertex and channel setters, index setters, sub-mesh
 * counts, clearing and transformed copies. Most tests take a mesh from the MeshTest fixture, which
 * destroys it afterwards, set positions first and then indices, because indices are checked
 * against the vertex count. Refused edits are judged twice, by the logged text and by the mesh
 * keeping its former state. The index tests rest on one layout: the sub-meshes' runs lie back to
 * back in a shared buffer of 16-bit indices, so resizing one run shifts the byte offsets of those
 * after it.
 */
#include "Runtime/Meshes/Tests/MeshTestSupport.h"

#include <algorithm>

namespace
{
// Vertex i sits at x = i, so boxes can be worked out by hand: 8 points span x from 0 to 7.
std::vector<Vector3f> EditRow(uint32_t count)
{
    std::vector<Vector3f> positions(count);
    for (uint32_t i = 0; i < count; ++i)
        positions[i] = Vector3f(float(i), 0, 0);
    return positions;
}
} // namespace

// Other tests lean on this state: they write triangles into sub-mesh 0 of a new mesh without
// calling SetSubMeshCount first.
TEST_F(MeshTest, FreshMeshHasOneEmptySubMeshAndBothDirtyFlags)
{
    Mesh* mesh = NewMesh();
    EXPECT_EQ(mesh->GetVertexCount(), 0u);
    ASSERT_EQ(mesh->GetSubMeshCount(), 1);
    EXPECT_EQ(mesh->GetSubMesh(0).indexCount, 0u);
    EXPECT_TRUE(mesh->m_IndexBuffer.empty());
    EXPECT_TRUE(mesh->GetIsReadable());
    EXPECT_TRUE(mesh->m_VerticesDirty && mesh->m_IndicesDirty);
    EXPECT_NE(mesh->m_InternalMeshID, 0u);
}

// 65535 is the largest value 16 bits can hold, so it is the last count accepted. One array serves
// both calls, as the count argument alone decides how much of it is used.
TEST_F(MeshTest, VertexCountLimitIsTheSixteenBitRange)
{
    Mesh* mesh = NewMesh();
    std::vector<Vector3f> many(65536);
    LogCapture capture;
    mesh->SetVertices(many.data(), 65535);
    EXPECT_EQ(mesh->GetVertexCount(), 65535u);
    mesh->SetVertices(many.data(), 65536);
    // The refused call leaves the earlier 65535 vertices in place instead of cutting the input
    // down or emptying the mesh.
    EXPECT_EQ(mesh->GetVertexCount(), 65535u);
    EXPECT_TRUE(Mentions(ErrorTexts(capture),
                         "Mesh.vertices is too large. A mesh may not have more than 65000 vertices."));
}

TEST_F(MeshTest, ShrinkingBelowAUsedIndexIsRefused)
{
    Mesh* mesh = NewMesh();
    std::vector<Vector3f> positions = EditRow(8);
    mesh->SetVertices(positions.data(), 8);
    // The highest index is 5, so the mesh needs at least 6 vertices while these triangles stand.
    // The later request for 4 would leave index 5 pointing past the end.
    const uint32_t triangles[] = {0, 5, 1};
    ASSERT_TRUE(mesh->SetTriangles(triangles, 3, 0, kPrimitiveTriangles));
    LogCapture capture;
    mesh->SetVertices(positions.data(), 4);
    // The check comes before any change, so the count is still 8 and the stored triangles stay
    // valid.
    EXPECT_EQ(mesh->GetVertexCount(), 8u);
    EXPECT_TRUE(Mentions(ErrorTexts(capture), "Mesh.vertices is too small. The supplied vertex array has less "
                                              "vertices than are referenced by the triangles array."));
}

// Bounds are recomputed when the vertex count changes, not when positions are replaced by the same
// number of others. Code that moves vertices without changing their count can't rely on
// SetVertices to refresh the box.
TEST_F(MeshTest, GrowingFillsNewVerticesWithDefaultsAndRecomputesBounds)
{
    Mesh* mesh = NewMesh();
    std::vector<Vector3f> positions = EditRow(10);
    mesh->SetVertices(positions.data(), 8);
    std::vector<Vector3f> normals(8, Vector3f(0, 1, 0));
    mesh->SetNormals(normals.data(), 8);
    std::vector<ColorRGBA32> colors(8, ColorRGBA32{1, 2, 3, 4});
    mesh->SetColors32(colors.data(), 8);
    const AABB before = mesh->GetBounds();
    // The true extent is now -5 to 7, which makes a recomputed box differ from the one saved in
    // before.
    positions[0] = Vector3f(-5, 0, 0);
    mesh->SetVertices(positions.data(), 8);
    EXPECT_EQ(mesh->GetBounds(), before); // same count: bounds stay

    mesh->SetVertices(positions.data(), 10);
    const VertexData& data = mesh->GetVertexData();
    // Vertices 8 and 9 are new, and 7 is the last old one, so the checks sit on both sides of the
    // seam. New normals are zero and new colours opaque white, while the old values survive the
    // change of size.
    EXPECT_EQ(data.MakeStrideIterator<Vector3f>(kChannelNormal)[9], Vector3f(0, 0, 0));
    EXPECT_EQ(data.MakeStrideIterator<Vector3f>(kChannelNormal)[7], Vector3f(0, 1, 0));
    EXPECT_EQ(data.MakeStrideIterator<ColorRGBA32>(kChannelColor)[8], (ColorRGBA32{255, 255, 255, 255}));
    EXPECT_EQ(data.MakeStrideIterator<ColorRGBA32>(kChannelColor)[7], (ColorRGBA32{1, 2, 3, 4}));
    // The centre is (-5 + 9) / 2 = 2.
    EXPECT_EQ(mesh->GetBounds().m_Center, Vector3f(2, 0, 0)); // -5 to 9
}

// Each channel goes through three sizes on a mesh of 8 vertices: 8 is accepted, 7 is refused with
// the channel kept, and 0 removes the channel.
TEST_F(MeshTest, ChannelSettersRefuseWrongSizesByNameAndEmptyArraysRemove)
{
    struct Case
    {
        const char* name;
        // The setters capture the arrays below by reference, so those must outlive the table. A
        // count of 0 is passed with a null pointer, the form that asks for removal.
        std::function<void(Mesh&, uint32_t)> set;
        uint32_t mask;
    };
    // The values don't matter here, since the checks look at sizes, channel bits and messages. v3
    // serves as both positions and normals.
    const std::vector<Vector3f> v3(8);
    const std::vector<Vector2f> v2(8);
    const std::vector<ColorRGBA32> c(8);
    const Case cases[] = {
        {"normals", [&](Mesh& m, uint32_t n) { m.SetNormals(n ? v3.data() : nullptr, n); }, kNormalMask},
        {"uv", [&](Mesh& m, uint32_t n) { m.SetUv(0, n ? v2.data() : nullptr, n); }, kTexCoord0Mask},
        {"uv2", [&](Mesh& m, uint32_t n) { m.SetUv(1, n ? v2.data() : nullptr, n); }, kTexCoord1Mask},
        {"colors", [&](Mesh& m, uint32_t n) { m.SetColors32(n ? c.data() : nullptr, n); }, kColorMask},
    };
    for (const Case& test : cases)
    {
        Mesh* mesh = NewMesh();
        mesh->SetVertices(v3.data(), 8);
        test.set(*mesh, 8);
        EXPECT_EQ(mesh->GetAvailableChannels() & test.mask, test.mask) << test.name;
        LogCapture capture;
        test.set(*mesh, 7);
        EXPECT_TRUE(Mentions(ErrorTexts(capture), std::string("Mesh.") + test.name +
                                                      " is out of bounds. The supplied array needs to be the same "
                                                      "size as the Mesh.vertices array."))
            << test.name;
        // A wrong size must not act like an empty array: the channel set by the first call is
        // still there.
        EXPECT_EQ(mesh->GetAvailableChannels() & test.mask, test.mask) << test.name;
        test.set(*mesh, 0);
        EXPECT_EQ(mesh->GetAvailableChannels() & test.mask, 0u) << test.name;
    }
}

// With stream compression set, SetVertices returns without a change and without a message. A
// caller has to look at the vertex count to notice.
TEST_F(MeshTest, StreamCompressedMeshIgnoresSetters)
{
    Mesh* mesh = NewMesh();
    mesh->m_StreamCompression = 1;
    const std::vector<Vector3f> positions = EditRow(3);
    LogCapture capture;
    mesh->SetVertices(positions.data(), 3);
    EXPECT_EQ(mesh->GetVertexCount(), 0u);
    EXPECT_TRUE(capture.Prints().empty());
}

// Each row of the table breaks a single rule, so its message can be pinned to that check. The mesh
// is shared by the rows, which works because a refused call leaves the index buffer empty.
TEST_F(MeshTest, SetIndicesChecksInOrderWithTheirMessages)
{
    Mesh* mesh = NewMesh();
    const std::vector<Vector3f> positions = EditRow(4);
    mesh->SetVertices(positions.data(), 4);
    // Seven indices leave a remainder of 1 when divided by 3. The first three are valid by
    // themselves, so the sub-mesh row can reuse the array.
    const uint32_t seven[] = {0, 1, 2, 0, 2, 3, 1};
    // With 4 vertices the valid indices are 0 to 3, so 4 is the first one out of range.
    const uint32_t outside[] = {0, 1, 4};
    struct Case
    {
        const void* indices;
        uint32_t count, subMesh;
        int topology;
        // Flags of 0 go with 32-bit source indices, as in the arrays above. A 16-bit source needs
        // kMeshIndices16Bit, since the pointer is untyped and can't tell the width.
        uint32_t flags;
        const char* message;
    };
    const Case cases[] = {
        {nullptr, 3, 0, kPrimitiveTriangles, 0, "failed setting triangles. triangles is NULL"},
        {seven, 3, 1, kPrimitiveTriangles, 0, "Failed setting triangles. Submesh index is out of bounds."},
        {seven, 7, 0, kPrimitiveTriangles, 0,
         "Failed setting triangles. The number of supplied triangle indices must be a multiple of 3."},
        {outside, 3, 0, kPrimitiveTriangles, 0,
         "Failed setting triangles. Some indices are referencing out of bounds vertices."},
    };
    for (const Case& c : cases)
    {
        LogCapture capture;
        EXPECT_FALSE(mesh->SetIndices(c.indices, c.count, c.subMesh, c.topology, c.flags)) << c.message;
        EXPECT_TRUE(Mentions(ErrorTexts(capture), c.message)) << c.message;
        EXPECT_TRUE(mesh->m_IndexBuffer.empty());
    }
    EXPECT_TRUE(mesh->SetIndices(seven, 7, 0, kPrimitiveQuads, 0)); // no count rule for quads
    EXPECT_EQ(mesh->GetTotalIndexCount(), 7u);
}

// Offsets are in bytes at 2 per index. Run 1 starts at 3 * 2 = 6, moves to 6 * 2 = 12 when run 0
// grows to six indices, and returns to 6 when run 0 shrinks again. Its contents must survive both
// moves.
TEST_F(MeshTest, GrowingARunMovesLaterRunsUpInPlace)
{
    Mesh* mesh = NewMesh();
    const std::vector<Vector3f> positions = EditRow(8);
    mesh->SetVertices(positions.data(), 8);
    mesh->SetSubMeshCount(2, false);
    const uint32_t first[] = {0, 1, 2};
    const uint32_t second[] = {5, 6, 7};
    ASSERT_TRUE(mesh->SetTriangles(first, 3, 0, kPrimitiveTriangles));
    ASSERT_TRUE(mesh->SetTriangles(second, 3, 1, kPrimitiveTriangles));
    EXPECT_EQ(mesh->GetSubMesh(1).firstByte, 6u);
    const uint32_t six[] = {3, 4, 5, 3, 5, 4};
    ASSERT_TRUE(mesh->SetTriangles(six, 6, 0, kPrimitiveTriangles));
    EXPECT_EQ(mesh->GetSubMesh(1).firstByte, 12u);
    const uint16_t* run = mesh->GetSubMeshBuffer(1);
    EXPECT_EQ(std::vector<uint16_t>(run, run + 3), (std::vector<uint16_t>{5, 6, 7}));
    // The vertex range is taken from the indices: the lowest is 3 and the highest 5, which gives 5
    // - 3 + 1 = 3 vertices.
    EXPECT_EQ(mesh->GetSubMesh(0).firstVertex, 3u);
    EXPECT_EQ(mesh->GetSubMesh(0).vertexCount, 3u);

    // Shrinking drops bytes at the start of the run; the rest moves down.
    const uint32_t one[] = {1, 2, 3};
    ASSERT_TRUE(mesh->SetTriangles(one, 3, 0, kPrimitiveTriangles));
    EXPECT_EQ(mesh->GetSubMesh(1).firstByte, 6u);
    EXPECT_EQ(mesh->GetTotalIndexCount(), 6u);
    // The run has a new offset after the resize, so its pointer has to be fetched again; the one
    // from before no longer marks its start.
    run = mesh->GetSubMeshBuffer(1);
    EXPECT_EQ(std::vector<uint16_t>(run, run + 3), (std::vector<uint16_t>{5, 6, 7}));
}

// Indices handed over with their vertex range, or written in place into a
// run made longer than needed and then cut, make the same runs as
// SetIndices' own check and search: into a later sub-mesh, growing and
// shrinking the buffer, and emptied.
TEST_F(MeshTest, IndicesInAKnownRangeMakeTheRunsSetIndicesMakes)
{
    // kChecked is the reference that the other two ways are compared with.
    enum Way { kChecked, kKnown, kInPlace };
    const std::vector<Vector3f> positions = EditRow(8);
    // Sub-meshes 0 and 2 are filled before 1 is written, so the run under test has neighbours on
    // both sides and each change of its size must move the last run.
    auto build = [&](Way way, const std::vector<uint16_t>& indices) {
        Mesh* mesh = NewMesh();
        mesh->SetVertices(positions.data(), 8);
        mesh->SetSubMeshCount(3, false);
        const uint32_t first[] = {0, 1, 2}, last[] = {2, 3, 4, 4, 3, 5};
        EXPECT_TRUE(mesh->SetTriangles(first, 3, 0, kPrimitiveTriangles));
        EXPECT_TRUE(mesh->SetTriangles(last, 6, 2, kPrimitiveTriangles));
        // On empty input both iterators equal end() and must not be dereferenced, hence the two
        // guards below, which give the range 0, 0. For {3, 7, 4, 4, 7, 6} the range starts at 3
        // and covers 7 - 3 + 1 = 5 vertices.
        const auto [low, high] = std::minmax_element(indices.begin(), indices.end());
        const uint32_t firstVertex = indices.empty() ? 0 : *low;
        const uint32_t vertexCount = indices.empty() ? 0 : uint32_t(*high - *low + 1);
        const uint32_t count = uint32_t(indices.size());
        if (way == kChecked)
            EXPECT_TRUE(mesh->SetIndices(indices.data(), count, 1, kPrimitiveTriangles, kMeshIndices16Bit | kMeshKeepBounds));
        else if (way == kKnown)
            mesh->SetIndicesInRange(indices.data(), count, 1, kPrimitiveTriangles, firstVertex, vertexCount);
        else
        {
            // The order is resize, write, then cut. The indices go to the front of the run, so the
            // final cut has to drop its tail: {5, 6, 7} is written as 5, 6, 7, 7, 7, 7 and ends as
            // the first three. Any 7 left over, or a front cut by mistake, shows up when the whole
            // buffers are compared.
            uint16_t* run = mesh->ResizeIndexRun(1, count + 3, kPrimitiveTriangles);
            std::copy(indices.begin(), indices.end(), run);
            std::fill_n(run + count, 3, uint16_t(7)); // past the final count
            mesh->SetIndexRunInRange(1, count, firstVertex, vertexCount);
        }
        return mesh;
    };
    // Against an empty middle run, these cover one triangle, two triangles with repeated and
    // unordered indices, and no indices.
    const std::vector<uint16_t> cases[] = {{5, 6, 7}, {3, 7, 4, 4, 7, 6}, {}};
    for (const std::vector<uint16_t>& indices : cases)
    {
        const Mesh* checked = build(kChecked, indices);
        for (Way way : {kKnown, kInPlace})
        {
            const Mesh* other = build(way, indices);
            EXPECT_EQ(other->m_IndexBuffer, checked->m_IndexBuffer) << indices.size() << " way " << way;
            for (uint32_t subMesh = 0; subMesh < 3; ++subMesh)
            {
                const SubMesh& a = other->GetSubMesh(subMesh);
                const SubMesh& b = checked->GetSubMesh(subMesh);
                EXPECT_EQ(a.firstByte, b.firstByte) << indices.size() << " way " << way << " sub-mesh " << subMesh;
                EXPECT_EQ(a.indexCount, b.indexCount) << indices.size() << " way " << way << " sub-mesh " << subMesh;
                EXPECT_EQ(a.firstVertex, b.firstVertex) << indices.size() << " way " << way << " sub-mesh " << subMesh;
                EXPECT_EQ(a.vertexCount, b.vertexCount) << indices.size() << " way " << way << " sub-mesh " << subMesh;
            }
        }
    }
}

// With kMeshResizeRunOnly a null pointer is accepted, unlike in a plain SetIndices call. Twelve
// indices are twice what the quad had, so index 11 lies beyond the old end and shows that the
// added space is zeroed.
TEST_F(MeshTest, RunOnlyFlagReservesZeroedSpaceWithoutChecks)
{
    Mesh* mesh = NewQuad();
    ASSERT_TRUE(mesh->SetIndices(nullptr, 12, 0, kPrimitiveTriangles,
                                 kMeshIndices16Bit | kMeshResizeRunOnly | kMeshKeepBounds));
    EXPECT_EQ(mesh->GetTotalIndexCount(), 12u);
    EXPECT_EQ(mesh->GetSubMeshBuffer(0)[11], 0);
}

TEST_F(MeshTest, SubMeshCountAppendsAtTheEndAndCutsAtTheFirstDropped)
{
    Mesh* mesh = NewQuad();
    mesh->SetSubMeshCount(3, true);
    ASSERT_EQ(mesh->GetSubMeshCount(), 3);
    // The quad's 6 indices take 12 bytes, so an empty appended sub-mesh starts right behind them.
    EXPECT_EQ(mesh->GetSubMesh(1).firstByte, 12u);
    EXPECT_EQ(mesh->GetSubMesh(2).indexCount, 0u);
    const uint32_t tri[] = {1, 2, 3};
    ASSERT_TRUE(mesh->SetTriangles(tri, 3, 1, kPrimitiveTriangles));
    mesh->SetSubMeshCount(1, true);
    // The buffer held 6 + 3 = 9 indices; cutting to one sub-mesh drops the last 3 and leaves the
    // quad's own.
    EXPECT_EQ(mesh->GetTotalIndexCount(), 6u);
    mesh->SetSubMeshCount(0, true);
    EXPECT_EQ(mesh->GetSubMeshCount(), 0);
    EXPECT_TRUE(mesh->m_IndexBuffer.empty());
}

// Triangles, quads and strips are turned into a plain triangle list, while the line sub-mesh logs
// an error and adds nothing.
TEST_F(MeshTest, TrianglesOfEveryTopologyAndPrimitiveCounts)
{
    Mesh* mesh = NewMesh();
    const std::vector<Vector3f> positions = EditRow(6);
    mesh->SetVertices(positions.data(), 6);
    mesh->SetSubMeshCount(4, false);
    const uint32_t tri[] = {0, 1, 2};
    const uint32_t quad[] = {0, 1, 2, 3};
    const uint32_t strip[] = {0, 1, 2, 3};
    const uint32_t lines[] = {4, 5};
    ASSERT_TRUE(mesh->SetIndices(tri, 3, 0, kPrimitiveTriangles, 0));
    ASSERT_TRUE(mesh->SetIndices(quad, 4, 1, kPrimitiveQuads, 0));
    ASSERT_TRUE(mesh->SetIndices(strip, 4, 2, kPrimitiveTriangleStrip, 0));
    ASSERT_TRUE(mesh->SetIndices(lines, 2, 3, kPrimitiveLines, 0));
    std::vector<uint32_t> triangles;
    LogCapture capture;
    mesh->GetTriangles(triangles);
    // The quad 0, 1, 2, 3 becomes 0, 1, 2 and 0, 2, 3. The strip becomes 0, 1, 2 and 2, 1, 3, with
    // the second triangle's first two indices swapped to keep the same winding.
    EXPECT_EQ(triangles, (std::vector<uint32_t>{0, 1, 2, 0, 1, 2, 0, 2, 3, 0, 1, 2, 2, 1, 3}));
    EXPECT_TRUE(Mentions(ErrorTexts(capture), "Failed getting triangles. Submesh topology is lines or points."));
    mesh->AppendTriangles(triangles, 4);
    EXPECT_TRUE(Mentions(ErrorTexts(capture), "Failed getting triangles. Submesh index is out of bounds."));
    // In order: 3 / 3 triangles, one quad counted as 2 triangles, 4 - 2 strip triangles and 2 / 2
    // lines.
    EXPECT_EQ(mesh->GetPrimitiveCount(), 1u + 2u + 2u + 1u);
}

// A strip has n - 2 triangles and a line strip n - 1 lines, which for 1 and 0 indices would fall
// below zero and wrap in unsigned arithmetic. Both must count as 0, leaving the quad's 2.
TEST_F(MeshTest, ShortStripsAndEmptyLineStripsCountNoPrimitives)
{
    Mesh* mesh = NewQuad();
    mesh->SetSubMeshCount(3, false);
    const uint32_t two[] = {0, 1};
    ASSERT_TRUE(mesh->SetIndices(two, 1, 1, kPrimitiveTriangleStrip, 0));
    ASSERT_TRUE(mesh->SetIndices(two, 0, 2, kPrimitiveLineStrip, 0));
    EXPECT_EQ(mesh->GetPrimitiveCount(), 2u);
}

// Clear(true) empties the vertices but keeps the channel layout and bind poses; Clear(false) drops
// the channels and the vertex memory too.
TEST_F(MeshTest, ClearKeepingLayoutLeavesChannelsAndBindPoses)
{
    Mesh* mesh = NewQuad();
    const std::vector<Vector3f> normals(4, Vector3f(0, 0, 1));
    mesh->SetNormals(normals.data(), 4);
    mesh->m_BindPose.resize(2);
    mesh->Clear(true);
    EXPECT_EQ(mesh->GetVertexCount(), 0u);
    EXPECT_EQ(mesh->GetAvailableChannels(), kVertexMask | kNormalMask);
    EXPECT_EQ(mesh->GetSubMeshCount(), 1);
    EXPECT_EQ(mesh->m_BindPose.size(), 2u);
    Mesh* other = NewQuad();
    other->Clear(false);
    EXPECT_EQ(other->GetAvailableChannels(), 0u);
    EXPECT_EQ(other->GetVertexData().m_Data, nullptr);
}

// Positions are scaled, but the bounds are taken over from the source unscaled: the corner (1, 1,
// 0) moves to (2, 1, 0) while the box stays the same.
TEST_F(MeshTest, CopyTransformedKeepsUnitNormalsAndTheSourceBox)
{
    Mesh* source = NewQuad();
    const std::vector<Vector3f> normals(4, Vector3f(0.6f, 0.8f, 0));
    source->SetNormals(normals.data(), 4);
    Mesh* copy = NewMesh();
    Matrix4x4f scale;
    scale.SetScale(Vector3f(2, 1, 1));
    copy->CopyTransformed(*source, scale);
    const VertexData& data = copy->GetVertexData();
    EXPECT_EQ(data.MakeStrideIterator<Vector3f>(kChannelVertex)[2], Vector3f(2, 1, 0));
    const Vector3f n = data.MakeStrideIterator<Vector3f>(kChannelNormal)[0];
    EXPECT_NEAR(Magnitude(n), 1.0f, 1e-6f);
    // Normal (0.6, 0.8, 0) becomes (0.3, 0.8, 0) before it is brought back to unit length. The
    // ratio x / y = 0.375 is unaffected by that last step, so it shows the direction alone.
    EXPECT_NEAR(n.x / n.y, 0.3f / 0.8f, 1e-5f); // inverse transpose halves x
    EXPECT_EQ(copy->GetBounds(), source->GetBounds());
    EXPECT_EQ(copy->m_IndexBuffer, source->m_IndexBuffer);
}

// The pending state is set by hand. A write must first wait for the fence, and the cleared flag is
// the sign that it did.
TEST_F(MeshTest, WritesWaitOnAPendingFence)
{
    Mesh* mesh = NewQuad();
    mesh->m_CurrentCPUFence = 7;
    mesh->m_WaitOnCPUFence = true;
    const std::vector<Vector3f> positions = EditRow(4);
    mesh->SetVertices(positions.data(), 4);
    EXPECT_FALSE(mesh->m_WaitOnCPUFence);
}
