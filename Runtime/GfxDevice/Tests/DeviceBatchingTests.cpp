/*
 * Checks how the device merges indices and builds static, dynamic and sprite batches, and what its
 * immediate shapes send. A Begin call opens a batch, and for a dynamic one announces its vertex
 * and index room; mesh or sprite calls fill it, and an End call commits and draws it once. Results
 * are read from the call log, the frame counters and the chunk's memory after End. Several sprite
 * tests write one run by two paths and compare the outputs, with the sprite-by-sprite or general
 * path as the reference.
 */
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/GfxDevice/BatchIndices.h"
#include "Runtime/GfxDevice/BufferedVBO.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/SpriteQuadIndices.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <memory>
#include <vector>

namespace
{
// The leading fields of a mesh's sub-mesh record, which is all the device reads.
struct BatchTestSubMesh
{
    uint32_t firstByte = 0;
};

// The result refers to the record passed in. In calls such as AsSubMesh({6}) that is a temporary,
// which lives until the end of the full call expression, so the reference must not be kept.
const SubMesh& AsSubMesh(const BatchTestSubMesh& record) { return *reinterpret_cast<const SubMesh*>(&record); }

// Positions and normals interleaved in one stream, as a mesh lays them out.
struct BatchTestVertices
{
    std::vector<float> floats;
    SourceVertexData source;

    explicit BatchTestVertices(std::vector<Vector3f> positions)
    {
        for (size_t v = 0; v < positions.size(); ++v)
            floats.insert(floats.end(), {positions[v].x, positions[v].y, positions[v].z, 0.0f, 0.0f, 1.0f});
        source.channels[kChannelVertex] = {0, 0, 0, 3};
        source.channels[kChannelNormal] = {0, 12, 0, 3};
        source.streams[0].channelMask = kVertexMask | kNormalMask;
        source.streams[0].stride = 24;
        // Taken after the loop, because inserting may move the vector's storage. The pointer also
        // ties the source to this object, which therefore has to stay alive and unchanged while it
        // is read.
        source.data = reinterpret_cast<const uint8_t*>(floats.data());
        source.dataSize = uint32_t(floats.size() * 4);
        source.vertexCount = uint32_t(positions.size());
    }
};

// Copies the bytes out instead of casting the pointer, so the offset needs no alignment.
Vector3f BatchTestFloat3(const std::vector<uint8_t>& bytes, size_t offset)
{
    Vector3f v;
    std::memcpy(&v, bytes.data() + offset, 12);
    return v;
}

TEST(BatchIndicesTest, StripsJoinWithDegeneratesAndOddListsRepeatTheirLast)
{
    struct Case
    {
        bool strip;
        std::vector<uint16_t> first, second;
        int32_t shift;
        std::vector<uint16_t> merged;
    };
    // In the first case the strip 0 1 2 3 is joined to 4 5 6 by repeating 3 and 4, and the odd 6
    // is repeated at the end: 10 indices. In the second, 3 4 5 is odd, so 5 is repeated before the
    // join 5 3. The even length lets the next strip start with its winding unchanged. Plain lists
    // are only shifted, and an empty start needs no join.
    const Case cases[] = {
        {true, {0, 1, 2, 3}, {4, 5, 6}, 0, {0, 1, 2, 3, 3, 4, 4, 5, 6, 6}},
        {true, {0, 1, 2}, {0, 1, 2}, 3, {3, 4, 5, 5, 5, 3, 3, 4, 5, 5}},
        {false, {0, 1, 2}, {0, 2, 1}, 10, {10, 11, 12, 10, 12, 11}},
        {true, {}, {7, 8, 9, 10}, 0, {7, 8, 9, 10}},
    };
    for (const Case& c : cases)
    {
        std::vector<uint16_t> out(32, 0xFFFF);
        // The append advances this count as well as returning how many indices it wrote.
        uint32_t count = 0;
        AppendBatchIndicesWithOffset(out.data(), count, c.first.data(), uint32_t(c.first.size()), c.shift, c.strip);
        // Has to be asked before the append, because the answer depends on what is already there:
        // the second strip of the first case needs 2 for the join, 3 of its own and 1 to become
        // even, and in the last case just its own 4.
        const uint32_t needed = GetBatchIndicesNeeded(count, uint32_t(c.second.size()), c.strip);
        const uint32_t written =
            AppendBatchIndicesWithOffset(out.data(), count, c.second.data(), uint32_t(c.second.size()), c.shift, c.strip);
        EXPECT_EQ(written, needed);
        out.resize(count);
        EXPECT_EQ(out, c.merged) << "strip " << c.strip << " shift " << c.shift;
    }
}

TEST(DeviceBatchingTest, StaticBatchMergesIndicesOverTheVertexRangeOfAllMeshes)
{
    RecordingGfxDevice device;
    std::unique_ptr<VBO> vbo(device.CreateVBO());
    // Two sub-meshes of one index buffer: 3 indices at byte 0, 6 at byte 6.
    const uint16_t indices[] = {10, 11, 12, 0, 1, 2, 2, 3, 4};
    ChannelAssigns channels;
    ASSERT_TRUE(device.BeginStaticBatching(channels, kPrimitiveTriangles));
    // The arguments are first vertex and vertex count: 10 to 19 here, and 0 to 4 for the next
    // mesh. The draw has to cover 0 to 19, a range of 20, while the vertices actually used number
    // 15.
    device.StaticBatchMesh(10, 10, AsSubMesh({0}), indices, 3);
    // Indices are 16 bits wide, so byte 6 is the fourth index, where the second sub-mesh starts.
    device.StaticBatchMesh(0, 5, AsSubMesh({6}), indices, 6);
    device.log.Clear();
    Matrix4x4f world;
    world.SetTranslate(Vector3f(1, 2, 3));
    device.EndStaticBatching(*vbo, world, 0);

    EXPECT_EQ(device.log.calls.back(), "VBO::DrawWithIndices 9 0 0 20 15");
    EXPECT_EQ(device.GetWorldMatrix()[12], 1.0f);
    const GfxDrawCounters& stats = device.GetFrameStats().counters;
    EXPECT_EQ(stats.batches, 1);
    EXPECT_EQ(stats.batchedDrawCalls, 2);
    EXPECT_EQ(stats.batchedTriangles, 3);
    EXPECT_EQ(stats.batchedVertices, 15);
}

TEST(DeviceBatchingTest, StaticBatchLeavesOutAMeshThatWouldOutgrowTheIndexBuffer)
{
    RecordingGfxDevice device;
    std::unique_ptr<VBO> vbo(device.CreateVBO());
    const uint32_t capacity = GfxDevice::GetStaticBatchIndexCapacity();
    std::vector<uint16_t> indices(capacity, 0);
    ChannelAssigns channels;
    ASSERT_TRUE(device.BeginStaticBatching(channels, kPrimitiveTriangles));
    // Leaves room for exactly three more indices.
    device.StaticBatchMesh(0, 4, AsSubMesh({0}), indices.data(), capacity - 3);
    device.StaticBatchMesh(100, 4, AsSubMesh({0}), indices.data(), 6); // 3 would fit, 6 do not
    // A mesh that was left out must not end the batch: this one still goes in and fills the buffer
    // exactly. The range of 8 vertices shows that the refused mesh at 100 did not widen it.
    device.StaticBatchMesh(4, 4, AsSubMesh({0}), indices.data(), 3);
    device.EndStaticBatching(*vbo, Matrix4x4f(), 0);
    EXPECT_EQ(device.log.calls.back(), "VBO::DrawWithIndices " + std::to_string(capacity) + " 0 0 8 8");
    EXPECT_EQ(device.GetFrameStats().counters.batchedDrawCalls, 2);
}

TEST(DeviceBatchingTest, DynamicQuadsAreAnnouncedAndWrittenAsTrianglesAndVerticesTransformed)
{
    RecordingGfxDevice device;
    const BatchTestVertices mesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {5, 5, 5}});
    // Two quads in one buffer; the second starts at index 4, which is byte 8.
    const uint16_t quad[] = {0, 1, 2, 3, 1, 2, 3, 4};
    ChannelAssigns channels;
    // The caller announces 8 quad indices, but the chunk is acquired with 12, because a quad of 4
    // indices becomes two triangles of 6.
    ASSERT_TRUE(device.BeginDynamicBatching(channels, kVertexMask | kNormalMask, 8, 8, kPrimitiveQuads));
    EXPECT_EQ(device.log.calls.back(), "DynamicVBO::AcquireChunk 3 8 12 6");

    Matrix4x4f moved;
    moved.SetTranslate(Vector3f(10, 0, 0));
    device.DynamicBatchMesh(moved, mesh.source, 0, 4, quad, 0, 4);
    // The first vertex is subtracted from the indices and the 4 vertices already in the chunk are
    // added, so 1 2 3 4 becomes 4 5 6 7, written as 4 5 6 and 4 6 7.
    device.DynamicBatchMesh(Matrix4x4f(), mesh.source, 1, 4, quad, 8, 4); // vertices 1-4, indices 1 2 3 4
    device.EndDynamicBatching(2);

    auto& chunk = static_cast<RecordingDynamicVBO&>(device.GetDynamicVBO());
    EXPECT_EQ(std::vector<uint16_t>(chunk.indices.begin(), chunk.indices.begin() + 12),
              (std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    // Vertex 2 was (1, 1, 0) and moves by 10 in x. Its normal, 12 bytes further on, must not take
    // the translation.
    EXPECT_EQ(BatchTestFloat3(chunk.vertices, 2 * 24), Vector3f(11, 1, 0));
    EXPECT_EQ(BatchTestFloat3(chunk.vertices, 2 * 24 + 12), Vector3f(0, 0, 1));
    EXPECT_EQ(BatchTestFloat3(chunk.vertices, 7 * 24), Vector3f(5, 5, 5));
    const std::vector<std::string> tail(device.log.calls.end() - 4, device.log.calls.end());
    EXPECT_EQ(tail[0], "DynamicVBO::CommitChunk 8 12");
    EXPECT_EQ(tail[3], "DynamicVBO::DrawCommittedChunk");
    // The vertices were transformed while being written, so the draw itself must not move them
    // again.
    EXPECT_EQ(device.GetWorldMatrix()[12], 0.0f);
    const GfxDrawCounters& stats = device.GetFrameStats().counters;
    EXPECT_EQ(stats.batchedDrawCalls, 2);
    EXPECT_EQ(stats.batchedTriangles, 4);
    EXPECT_EQ(stats.batchedVertices, 8);
}

TEST(DeviceBatchingTest, DynamicBatchKeepsTheStrideForAWantedChannelTheMeshLacksAndRefusesOverflow)
{
    RecordingGfxDevice device;
    BatchTestVertices mesh({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    // The mesh no longer has normals, but the batch still asks for them, so the chunk keeps 24
    // bytes a vertex.
    mesh.source.channels[kChannelNormal] = {};
    const uint16_t triangle[] = {0, 1, 2};
    ChannelAssigns channels;
    ASSERT_TRUE(device.BeginDynamicBatching(channels, kVertexMask | kNormalMask, 3, 6, kPrimitiveTriangles));
    device.DynamicBatchMesh(Matrix4x4f(), mesh.source, 0, 3, triangle, 0, 3);
    // The 6 announced indices would have room for this triangle, so it is refused for its vertices
    // alone.
    device.DynamicBatchMesh(Matrix4x4f(), mesh.source, 0, 3, triangle, 0, 3); // no vertex room left
    device.EndDynamicBatching(0);

    auto& chunk = static_cast<RecordingDynamicVBO&>(device.GetDynamicVBO());
    EXPECT_EQ(BatchTestFloat3(chunk.vertices, 24), Vector3f(4, 5, 6));
    // Byte 36 is where the normal of vertex 1 would be, 24 + 12; it reads as zero, and the next
    // position still starts at 48.
    EXPECT_EQ(BatchTestFloat3(chunk.vertices, 36), Vector3f(0, 0, 0));
    EXPECT_EQ(BatchTestFloat3(chunk.vertices, 48), Vector3f(7, 8, 9));
    // The commit carries what was written, 3 vertices and 3 indices, and not the 6 indices
    // announced.
    EXPECT_EQ(device.log.Count("DynamicVBO::CommitChunk 3 3"), 1u);
    EXPECT_EQ(device.GetFrameStats().counters.batchedDrawCalls, 1);
}

TEST(DeviceBatchingTest, SpritesAreShiftedColouredAndGetTangentsWhenAsked)
{
    RecordingGfxDevice device;
    // Two sprite vertices each: position then uv.
    const float sprite[2][5] = {{0, 0, 0, 0.25f, 0.5f}, {1, 0, 0, 1, 1}};
    const uint16_t indices[] = {0, 1, 1};
    // Position takes 12 bytes, colour 4, uv 8 and tangent 16, so within a vertex the colour is at
    // 12, the uv at 16 and the tangent at 24.
    const uint32_t mask = kVertexMask | kColorMask | kTexCoord0Mask | kTangentMask; // stride 40
    ChannelAssigns channels;
    ASSERT_TRUE(device.BeginDynamicBatching(channels, mask, 4, 6, kPrimitiveTriangles));
    Matrix4x4f moved;
    moved.SetTranslate(Vector3f(0, 3, 0));
    // The return value is the number of sprites in the batch so far, not a count for the single
    // call.
    EXPECT_EQ(device.DynamicBatchSprite(&moved, sprite, 2, indices, 3, 0x11223344u), 1);
    // A null matrix leaves the positions as they are.
    EXPECT_EQ(device.DynamicBatchSprite(nullptr, sprite, 2, indices, 3, 0x55667788u), 2);
    device.EndDynamicBatching(0);

    auto& chunk = static_cast<RecordingDynamicVBO&>(device.GetDynamicVBO());
    EXPECT_EQ(std::vector<uint16_t>(chunk.indices.begin(), chunk.indices.begin() + 6),
              (std::vector<uint16_t>{0, 1, 1, 2, 3, 3}));
    EXPECT_EQ(BatchTestFloat3(chunk.vertices, 40), Vector3f(1, 3, 0));
    uint32_t color = 0;
    // Vertex 2 is the first of the second sprite, so this reads the colour given with that call.
    std::memcpy(&color, chunk.vertices.data() + 2 * 40 + 12, 4);
    EXPECT_EQ(color, 0x55667788u);
    float uvAndTangent[6];
    std::memcpy(uvAndTangent, chunk.vertices.data() + 16, sizeof uvAndTangent);
    // The uv of vertex 0 comes straight from the sprite; the tangent after it is the constant (1,
    // 0, 0, -1).
    EXPECT_EQ(std::vector<float>(uvAndTangent, uvAndTangent + 6), (std::vector<float>{0.25f, 0.5f, 1, 0, 0, -1}));
}

TEST(DeviceBatchingTest, ARunOfSpritesWritesWhatSpriteBySpriteCallsWriteAndSkipsOnlyWhatDoesNotFit)
{
    const float sprite[2][5] = {{0, 0, 0, 0.25f, 0.5f}, {1, 2, 0, 1, 1}};
    const uint16_t indices[] = {0, 1, 1};
    const uint32_t mask = kVertexMask | kColorMask | kTexCoord0Mask; // stride 24
    Matrix4x4f moved;
    moved.SetTranslate(Vector3f(0, 3, 0));
    Matrix4x4f scaled;
    // With 9 indices of room, the first two sprites use 6. The third claims 9 and has to be
    // refused before its indices are read, since the array holds 3. The fourth takes the last 3.
    scaled.SetScale(Vector3f(2, 2, 2));
    // The third is too large for what the batch announced; the fourth still fits.
    const SpriteBatchEntry run[] = {{&moved, sprite, indices, 2, 3, 0x11223344u},
                                    {nullptr, sprite, indices, 2, 3, 0x55667788u},
                                    {&scaled, sprite, indices, 2, 9, 0x01020304u},
                                    {&scaled, sprite, indices, 2, 3, 0x0A0B0C0Du}};
    ChannelAssigns channels;
    // Builds the batch on a fresh device, so that both ways of writing start from an empty chunk.
    const auto written = [&](bool asRun) {
        RecordingGfxDevice device;
        EXPECT_TRUE(device.BeginDynamicBatching(channels, mask, 8, 9, kPrimitiveTriangles));
        int meshes = 0;
        if (asRun)
            meshes = device.DynamicBatchSprites(run, 4);
        else
            for (const SpriteBatchEntry& entry : run)
                meshes = device.DynamicBatchSprite(entry.matrix, entry.vertices, entry.vertexCount, entry.indices,
                                                   entry.indexCount, entry.color);
        EXPECT_EQ(meshes, 3);
        device.EndDynamicBatching(0);
        auto& chunk = static_cast<RecordingDynamicVBO&>(device.GetDynamicVBO());
        EXPECT_EQ(std::vector<uint16_t>(chunk.indices.begin(), chunk.indices.begin() + 9),
                  (std::vector<uint16_t>{0, 1, 1, 2, 3, 3, 4, 5, 5}));
        // Vertex 5 is the second vertex of the fourth sprite: (1, 2, 0) scaled by 2. It lies
        // straight after the second sprite, so the refused one left no gap.
        EXPECT_EQ(BatchTestFloat3(chunk.vertices, 5 * 24), Vector3f(2, 4, 0));
        return std::vector<uint8_t>(chunk.vertices.begin(), chunk.vertices.begin() + 6 * 24);
    };
    EXPECT_EQ(written(true), written(false));
}

// Matrices under which a quad's sums and products show their rounding, sign
// and overflow: a turned, scaled and moved one; one that overflows and
// underflows; and x' = x + y + z + 1e7 (and alike), whose sums round
// differently in any other order.
struct QuadMatrices
{
    Matrix4x4f rotated;
    Matrix4x4f huge;
    Matrix4x4f sheared;
};

QuadMatrices MakeQuadMatrices()
{
    QuadMatrices m;
    m.rotated.SetTRS(Vector3f(0.1f, -7.3f, 1e6f), AxisAngleToQuaternion(Vector3f(0.6f, 0.8f, 0.0f), 1.1f),
                     Vector3f(3.7f, -0.001f, 12345.6f));
    // For the corner (10, -10, 1e-10), x and y pass the largest float and become infinite, while z
    // falls below the smallest one and becomes zero.
    m.huge.SetScale(Vector3f(3e38f, -3e38f, 1e-38f));
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
            m.sheared.Get(row, column) = 1.0f;
        // Near 1e7 floats are 1 apart. Adding 0.4 three times to 1e7 leaves it unchanged, while
        // adding the sum 1.2 gives 10000001, so another order of the sums changes the bytes.
        m.sheared.Get(row, 3) = row == 1 ? -1e7f : 1e7f;
    }
    return m;
}

// A quad whose indices are kSpriteQuadIndices takes the quad kernel (two
// vertices a register where the processor has AVX2); the same quad with an
// equal copy of the indices takes the general one. Both must write the same
// bytes, for every layout and for values where rounding, signs and
// non-finite lanes show.
TEST(DeviceBatchingTest, QuadsTheDeviceRecognisesWriteTheBytesOfTheGeneralPath)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const QuadMatrices matrices = MakeQuadMatrices();
    const Matrix4x4f& rotated = matrices.rotated;
    const Matrix4x4f& huge = matrices.huge;
    const Matrix4x4f& sheared = matrices.sheared;
    struct Case
    {
        const char* name;
        const Matrix4x4f* matrix;
        float vertices[4][5];
    };
    const Case cases[] = {
        {"identity", nullptr, {{-0.5f, -0.5f, 0, 0, 0}, {0.5f, -0.5f, 0, 1, 0}, {-0.5f, 0.5f, 0, 0, 1}, {0.5f, 0.5f, 0, 1, 1}}},
        {"rotated", &rotated, {{-1.3f, 2.7f, 0.1f, 0.25f, 0.75f}, {1e-7f, -3.3f, 7.0f, 1, 0}, {123.4f, 0.3f, -0.0f, 0.5f, 0.5f},
                                {-0.0f, -0.0f, -0.0f, -0.0f, 1}}},
        {"overflow and tiny", &huge, {{1, 1, 1, 0, 0}, {10, -10, 1e-10f, 1, 0}, {1e-30f, 3, 3, 0, 1}, {-2, 2, 2, 1, 1}}},
        {"order of the sums", &sheared, {{0.4f, 0.4f, 0.4f, 0, 0}, {0.6f, 0.6f, -0.7f, 1, 0}, {-0.4f, 0.9f, 0.4f, 0, 1},
                                          {3.5f, 0.25f, 0.375f, 1, 1}}},
        {"non-finite", &rotated, {{inf, 0, 0, nan, 0}, {0, -inf, 0, 1, inf}, {nan, 1, 2, 0, 1}, {1, 2, nan, 1, 1}}},
    };
    // Taken from the array itself, so the values stay equal to kSpriteQuadIndices and just the
    // address differs.
    const uint16_t copiedIndices[6] = {kSpriteQuadIndices[0], kSpriteQuadIndices[1], kSpriteQuadIndices[2],
                                       kSpriteQuadIndices[3], kSpriteQuadIndices[4], kSpriteQuadIndices[5]};
    // The two layouts have strides of 24 and 52 bytes; the second adds a normal of 12 and a
    // tangent of 16.
    const uint32_t masks[] = {kVertexMask | kColorMask | kTexCoord0Mask,
                              kVertexMask | kColorMask | kTexCoord0Mask | kNormalMask | kTangentMask};
    for (const uint32_t mask : masks)
        for (const Case& test : cases)
        {
            SCOPED_TRACE(std::string(test.name) + (mask & kNormalMask ? ", with normals" : ""));
            const auto written = [&](const uint16_t* indices) {
                RecordingGfxDevice device;
                ChannelAssigns channels;
                // A triangle first, so that the quads start at an odd vertex.
                const float triangle[3][5] = {{0, 0, 0, 0, 0}, {1, 0, 0, 1, 0}, {0, 1, 0, 0, 1}};
                const uint16_t triangleIndices[3] = {0, 1, 2};
                // The room is exactly that of a triangle and two quads: 3 + 4 + 4 vertices and 3 +
                // 6 + 6 indices.
                EXPECT_TRUE(device.BeginDynamicBatching(channels, mask, 11, 15, kPrimitiveTriangles));
                const SpriteBatchEntry run[] = {{nullptr, triangle, triangleIndices, 3, 3, 0x01020304u},
                                                {test.matrix, test.vertices, indices, 4, 6, 0xA1B2C3D4u},
                                                {test.matrix, test.vertices, indices, 4, 6, 0x00FF00FFu}};
                EXPECT_EQ(device.DynamicBatchSprites(run, 3), 3);
                device.EndDynamicBatching(0);
                auto& chunk = static_cast<RecordingDynamicVBO&>(device.GetDynamicVBO());
                const uint32_t stride = GetDefaultVertexStride(mask);
                return std::make_pair(std::vector<uint8_t>(chunk.vertices.begin(), chunk.vertices.begin() + 11 * stride),
                                      std::vector<uint16_t>(chunk.indices.begin(), chunk.indices.begin() + 15));
            };
            const auto quad = written(kSpriteQuadIndices);
            const auto general = written(copiedIndices);
            // Bytes are compared, not floats, because a NaN is unequal to itself and a negative
            // zero is equal to zero.
            EXPECT_EQ(quad.first, general.first);
            EXPECT_EQ(quad.second, general.second);
            // The two paths could agree and still both be wrong, so the indices are also checked
            // outright: the pattern 0 1 2 2 1 3 starts at vertex 3 and again at 7.
            EXPECT_EQ(quad.second, (std::vector<uint16_t>{0, 1, 2, 3, 4, 5, 5, 4, 6, 7, 8, 9, 9, 8, 10}));
        }
}

// Quads flagged as having rectangle corners share the products of the
// coordinates their corners share; every lane must still come out as the
// unflagged quad's, for shared values where signs, rounding and non-finite
// lanes show and for both pairs of corners.
TEST(DeviceBatchingTest, QuadsWithRectCornersWriteTheBytesOfOtherQuads)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const QuadMatrices shared = MakeQuadMatrices();
    const Matrix4x4f& rotated = shared.rotated;
    const Matrix4x4f& huge = shared.huge;
    const Matrix4x4f& sheared = shared.sheared;
    Matrix4x4f nonFinite = rotated;
    // An infinite factor times a z of zero gives NaN in x, while the NaN below reaches y whatever
    // the corners are.
    nonFinite.Get(0, 2) = inf;
    nonFinite.Get(1, 0) = nan;
    // NaN lanes meet the default NaN of 0 * inf in the translation's sum.
    Matrix4x4f nanMoved;
    nanMoved.SetTranslate(Vector3f(nan, nan, nan));
    struct Corners
    {
        const char* name;
        float left, right, top, bottom, z;
    };
    const Corners corners[] = {
        {"a plain rectangle", -0.5f, 0.5f, 0.5f, -0.5f, 0},
        {"signed zeros", -0.0f, 0.0f, -0.0f, 0.0f, -0.0f},
        {"rounding", 0.4f, 1e-7f, 0.6f, -0.7f, 0.375f},
        {"large and tiny", 3e30f, -1e-30f, 1e-38f, 7e37f, 1e-10f},
        {"non-finite", inf, nan, -inf, 2.0f, nan},
    };
    const Matrix4x4f* matrices[] = {nullptr, &rotated, &huge, &sheared, &nonFinite, &nanMoved};
    const uint32_t mask = kVertexMask | kColorMask | kTexCoord0Mask;
    for (const Corners& c : corners)
    {
        // The corners run left top, right top, left bottom, right bottom; corners that share a
        // side take the same variable and so the same bits.
        const float quad[4][5] = {{c.left, c.top, c.z, 0, 0.25f},
                                  {c.right, c.top, c.z, 1, 0.25f},
                                  {c.left, c.bottom, c.z, 0, 0.75f},
                                  {c.right, c.bottom, c.z, 1, 0.75f}};
        // The flag in the entries below is the caller's promise about the corners, so the quad has
        // to keep it before the flagged path is tried.
        ASSERT_TRUE(HasRectCorners(quad)) << c.name;
        // The loop variable is a reference to the array's element, which is what lets its address
        // give the matrix number in the trace.
        for (const Matrix4x4f* const& matrix : matrices)
        {
            SCOPED_TRACE(testing::Message() << c.name << ", matrix " << (&matrix - matrices));
            // Quad runs broken by sprites that are no quads, before, between and after.
            const float triangle[3][5] = {{0, 0, 0, 0, 0}, {1, 0, 0, 1, 0}, {0, 1, 0, 0, 1}};
            const uint16_t triangleIndices[3] = {0, 1, 2};
            const auto written = [&](bool rectCorners) {
                RecordingGfxDevice device;
                ChannelAssigns channels;
                // Three triangles and three quads fill this room exactly: 9 + 12 vertices and 9 +
                // 18 indices.
                EXPECT_TRUE(device.BeginDynamicBatching(channels, mask, 21, 27, kPrimitiveTriangles));
                // The quads come as a run of two from vertex 3 and then alone from vertex 14, so
                // both a pair and a single quad are written from odd and even starts.
                const SpriteBatchEntry run[] = {{nullptr, triangle, triangleIndices, 3, 3, 0x01020304u},
                                                {matrix, quad, kSpriteQuadIndices, 4, 6, 0xA1B2C3D4u, rectCorners},
                                                {&rotated, quad, kSpriteQuadIndices, 4, 6, 0x00FF00FFu, rectCorners},
                                                {matrix, triangle, triangleIndices, 3, 3, 0x05060708u},
                                                {&huge, quad, kSpriteQuadIndices, 4, 6, 0x11223344u, rectCorners},
                                                {nullptr, triangle, triangleIndices, 3, 3, 0x0A0B0C0Du}};
                EXPECT_EQ(device.DynamicBatchSprites(run, 6), 6);
                device.EndDynamicBatching(0);
                auto& chunk = static_cast<RecordingDynamicVBO&>(device.GetDynamicVBO());
                return std::make_pair(std::vector<uint8_t>(chunk.vertices.begin(), chunk.vertices.begin() + 21 * 24),
                                      std::vector<uint16_t>(chunk.indices.begin(), chunk.indices.begin() + 27));
            };
            const auto flagged = written(true);
            const auto plain = written(false);
            EXPECT_EQ(flagged.first, plain.first);
            EXPECT_EQ(flagged.second, plain.second);
        }
    }
}

// Corners count as a rectangle's only when the shared coordinates hold the
// same bits: a zero of the other sign or another NaN breaks it.
TEST(DeviceBatchingTest, RectCornersAreSharedCoordinatesBitForBit)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Vertices 0 and 2 share the left x, 1 and 3 the right x, 0 and 1 the top y, 2 and 3 the
    // bottom y, and all four share z. The cases below break one of these at a time.
    const float rect[4][5] = {{-1, 2, 0.5f, 0, 0}, {3, 2, 0.5f, 1, 0}, {-1, -4, 0.5f, 0, 1}, {3, -4, 0.5f, 1, 1}};
    EXPECT_TRUE(HasRectCorners(rect));
    struct Case
    {
        const char* name;
        int vertex, coordinate;
        float value;
    };
    const Case cases[] = {
        {"left x of the lower corner", 2, 0, -1.0001f}, {"right x of the lower corner", 3, 0, 3.5f},
        {"top y of the right corner", 1, 1, 2.5f},      {"bottom y of the right corner", 3, 1, -4.5f},
        {"z of one corner", 3, 2, 0.25f},               {"z of the first corner", 0, 2, -0.5f},
    };
    for (const Case& test : cases)
    {
        float changed[4][5];
        std::memcpy(changed, rect, sizeof changed);
        changed[test.vertex][test.coordinate] = test.value;
        EXPECT_FALSE(HasRectCorners(changed)) << test.name;
    }
    float zeros[4][5] = {{0, 0, 0, 0, 0}, {1, 0, 0, 1, 0}, {0, 1, 0, 0, 1}, {1, 1, 0, 1, 1}};
    EXPECT_TRUE(HasRectCorners(zeros));
    // An ordinary comparison would call the two zeros equal; their sign bits differ.
    zeros[2][0] = -0.0f;
    EXPECT_FALSE(HasRectCorners(zeros)) << "a negative zero for a zero";
    float nans[4][5] = {{nan, 0, 0, 0, 0}, {1, 0, 0, 1, 0}, {nan, 1, 0, 0, 1}, {1, 1, 0, 1, 1}};
    // The two NaNs have the same bits, so they count as shared although a float comparison would
    // call them unequal.
    EXPECT_TRUE(HasRectCorners(nans));
    // Negating flips the sign bit and leaves a NaN.
    nans[2][0] = -nan;
    EXPECT_FALSE(HasRectCorners(nans)) << "another NaN";
    // uv takes no part.
    float uv[4][5];
    std::memcpy(uv, rect, sizeof uv);
    uv[3][3] = 7;
    EXPECT_TRUE(HasRectCorners(uv));
}

// Quads are written a run at a time with their room checked once: where
// the room runs out inside a run, the quads that no longer fit are left out
// and a smaller sprite after them still goes in, as sprite by sprite.
TEST(DeviceBatchingTest, ARunOfQuadsStopsWhereTheRoomEndsAndSmallerSpritesStillFit)
{
    const float quad[4][5] = {{0, 0, 0, 0, 0}, {1, 0, 0, 1, 0}, {0, 1, 0, 0, 1}, {1, 1, 0, 1, 1}};
    const float pair[2][5] = {{2, 2, 0, 0.5f, 0.5f}, {3, 2, 0, 1, 0.5f}};
    const uint16_t pairIndices[3] = {0, 1, 1};
    const uint16_t copiedIndices[6] = {kSpriteQuadIndices[0], kSpriteQuadIndices[1], kSpriteQuadIndices[2],
                                       kSpriteQuadIndices[3], kSpriteQuadIndices[4], kSpriteQuadIndices[5]};
    Matrix4x4f moved;
    moved.SetTranslate(Vector3f(5, -1, 0));
    struct Case
    {
        const char* name;
        uint32_t vertexCapacity, indexCapacity;
        // How many of the six sprites go in. With 14 vertices, three quads use 12, the fourth
        // would need 16, the pair fits exactly and the last quad does not: 4. With 21 indices the
        // pair again ends at the limit, 18 + 3. With 13 vertices the pair would need 14, so 3
        // remain. With 30 and 40, all six need 22 and 33.
        int meshes;
    };
    // Three quads fill 12 vertices and 18 indices; the pair needs 2 and 3 more.
    const Case cases[] = {
        {"vertices run out", 14, 30, 4},
        {"indices run out", 30, 21, 4},
        {"no room for the pair either", 13, 30, 3},
        {"room for everything", 30, 40, 6},
    };
    const uint32_t mask = kVertexMask | kColorMask | kTexCoord0Mask;
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        const auto written = [&](const uint16_t* quadIndices, int& meshes) {
            const SpriteBatchEntry run[] = {{nullptr, quad, quadIndices, 4, 6, 0x01020304u},
                                            {&moved, quad, quadIndices, 4, 6, 0x05060708u},
                                            {nullptr, quad, quadIndices, 4, 6, 0x090A0B0Cu},
                                            {&moved, quad, quadIndices, 4, 6, 0x0D0E0F10u},
                                            {&moved, pair, pairIndices, 2, 3, 0x11121314u},
                                            {nullptr, quad, quadIndices, 4, 6, 0x15161718u}};
            RecordingGfxDevice device;
            ChannelAssigns channels;
            EXPECT_TRUE(device.BeginDynamicBatching(channels, mask, test.vertexCapacity, test.indexCapacity,
                                                    kPrimitiveTriangles));
            meshes = device.DynamicBatchSprites(run, 6);
            device.EndDynamicBatching(0);
            auto& chunk = static_cast<RecordingDynamicVBO&>(device.GetDynamicVBO());
            const uint32_t stride = GetDefaultVertexStride(mask);
            // The whole announced room is compared, including what no sprite filled, so stray
            // bytes left there by one path would show as well.
            return std::make_pair(
                std::vector<uint8_t>(chunk.vertices.begin(), chunk.vertices.begin() + test.vertexCapacity * stride),
                std::vector<uint16_t>(chunk.indices.begin(), chunk.indices.begin() + test.indexCapacity));
        };
        int quadMeshes = 0, generalMeshes = 0;
        const auto byQuads = written(kSpriteQuadIndices, quadMeshes);
        const auto general = written(copiedIndices, generalMeshes);
        // Both counts are held to the expected number, as two equal counts could both be wrong.
        EXPECT_EQ(quadMeshes, test.meshes);
        EXPECT_EQ(generalMeshes, test.meshes);
        EXPECT_EQ(byQuads.first, general.first);
        EXPECT_EQ(byQuads.second, general.second);
    }
}

// A run's indices are written after its vertices, several quads a step:
// runs of every length up to three steps and a tail, from an odd first
// vertex and from one where the 16-bit indices wrap, give the indices the
// sprite-by-sprite path gives.
TEST(DeviceBatchingTest, QuadRunIndicesOfEveryLengthMatchTheGeneralPath)
{
    const float quad[4][5] = {{0, 0, 0, 0, 0}, {1, 0, 0, 1, 0}, {0, 1, 0, 0, 1}, {1, 1, 0, 1, 1}};
    const uint16_t copiedIndices[6] = {kSpriteQuadIndices[0], kSpriteQuadIndices[1], kSpriteQuadIndices[2],
                                       kSpriteQuadIndices[3], kSpriteQuadIndices[4], kSpriteQuadIndices[5]};
    const uint16_t leadIndices[3] = {0, 1, 2};
    const uint32_t mask = kVertexMask | kColorMask | kTexCoord0Mask;
    // From 65534 the first quad's vertices are 65534, 65535, 65536 and 65537, and the last two
    // wrap to 0 and 1 in 16 bits.
    for (const uint32_t leadVertices : {3u, 65534u})
    {
        // One large sprite with just three indices; its purpose is to move the first quad's vertex
        // number up.
        const std::vector<float> lead(size_t(leadVertices) * 5, 0.5f);
        for (int quads = 1; quads <= 13; ++quads)
        {
            SCOPED_TRACE(testing::Message() << quads << " quads after " << leadVertices << " vertices");
            // The room is exact, so a step that wrote beyond the last quad would leave what was
            // announced.
            const uint32_t vertices = leadVertices + 4u * uint32_t(quads), indices = 3u + 6u * uint32_t(quads);
            const auto written = [&](const uint16_t* quadIndices) {
                std::vector<SpriteBatchEntry> run{{nullptr, lead.data(), leadIndices, leadVertices, 3, 0x01020304u}};
                for (int q = 0; q < quads; ++q)
                    run.push_back({nullptr, quad, quadIndices, 4, 6, 0x05060708u});
                RecordingGfxDevice device;
                ChannelAssigns channels;
                EXPECT_TRUE(device.BeginDynamicBatching(channels, mask, vertices, indices, kPrimitiveTriangles));
                EXPECT_EQ(device.DynamicBatchSprites(run.data(), int(run.size())), quads + 1);
                device.EndDynamicBatching(0);
                auto& chunk = static_cast<RecordingDynamicVBO&>(device.GetDynamicVBO());
                return std::vector<uint16_t>(chunk.indices.begin(), chunk.indices.begin() + indices);
            };
            const std::vector<uint16_t> byQuads = written(kSpriteQuadIndices);
            EXPECT_EQ(byQuads, written(copiedIndices));
            // The first vertex of the last quad, cut to 16 bits as the indices are. The quad
            // pattern ends in 3, so one quad after 65534 vertices has to end in index 1.
            const uint16_t last = uint16_t(leadVertices + 4u * uint32_t(quads - 1));
            EXPECT_EQ(byQuads.back(), uint16_t(last + 3));
        }
    }
}

TEST(DeviceBatchingTest, BatchCallsOutsideABatchDoNothing)
{
    RecordingGfxDevice device;
    const BatchTestVertices mesh({{0, 0, 0}});
    const uint16_t index = 0;
    device.DynamicBatchMesh(Matrix4x4f(), mesh.source, 0, 1, &index, 0, 1);
    // One vertex of a sprite takes 5 floats, and the mesh's 6 are enough even if they were read.
    // Without an open batch the count returned is 0.
    EXPECT_EQ(device.DynamicBatchSprite(nullptr, mesh.floats.data(), 1, &index, 1, 0), 0);
    device.EndDynamicBatching(0);
    std::unique_ptr<VBO> vbo(device.CreateVBO());
    // Cleared after the VBO is created, so the empty log speaks for EndStaticBatching alone; the
    // batch counter below covers the dynamic calls too.
    device.log.Clear();
    device.EndStaticBatching(*vbo, Matrix4x4f(), 0);
    EXPECT_TRUE(device.log.calls.empty());
    EXPECT_EQ(device.GetFrameStats().counters.batches, 0);
}

// The immediate-mode vertices a shape call sends.
std::vector<Vector3f> ShapeVertices(RecordingGfxDevice& device)
{
    std::vector<Vector3f> vertices;
    for (const std::string& call : device.log.calls)
    {
        Vector3f v;
        // The scan gives 3 only for a vertex call with all its numbers; other log entries fail at
        // the text and are skipped.
        if (std::sscanf(call.c_str(), "ImmediateVertex %f %f %f", &v.x, &v.y, &v.z) == 3)
            vertices.push_back(v);
    }
    return vertices;
}

TEST(DeviceBatchingTest, ImmediateCubeSpansTheSizeAroundTheCentreAndTheSphereIsADodecahedron)
{
    RecordingGfxDevice device;
    device.log.Clear();
    // The fourth argument is half the edge: a size of 1 puts the corners at -1 and 1. Six faces of
    // 4 vertices make 24.
    device.ImmediateShape(0, 0, 0, 1, 0);
    EXPECT_EQ(device.log.calls.front(), "ImmediateBegin 2");
    EXPECT_EQ(device.log.calls[1], "ImmediateNormal 0 0 0");
    EXPECT_EQ(device.log.calls.back(), "ImmediateEnd");
    const std::vector<Vector3f> cube = ShapeVertices(device);
    ASSERT_EQ(cube.size(), 24u);
    for (const Vector3f& v : cube)
        for (float component : {v.x, v.y, v.z})
            EXPECT_EQ(std::abs(component), 1.0f);
    // The first and last vertices are pinned exactly, since the loop above would accept the
    // corners in any order.
    EXPECT_EQ(cube[0], Vector3f(1, -1, -1));
    EXPECT_EQ(cube[23], Vector3f(1, 1, 1));

    device.log.Clear();
    device.ImmediateShape(1, 2, 3, 2, 1);
    EXPECT_EQ(device.log.calls.front(), "ImmediateBegin 0");
    const std::vector<Vector3f> sphere = ShapeVertices(device);
    // Twelve pentagons of 3 triangles make 36 triangles, or 108 vertices. They all lie at one
    // distance from the centre, which grows with the size: about 2.517 for a size of 2.
    ASSERT_EQ(sphere.size(), 108u);
    for (const Vector3f& v : sphere)
        EXPECT_NEAR(Magnitude(v - Vector3f(1, 2, 3)), 2 * 1.258408f, 0.01f);

    LogCapture capture;
    device.log.Clear();
    // There is no shape 2: the call has to log one message and send nothing, not even the opening
    // ImmediateBegin.
    device.ImmediateShape(0, 0, 0, 1, 2);
    EXPECT_TRUE(device.log.calls.empty());
    EXPECT_EQ(capture.CountContaining("Unknown ImmediateShape"), 1u);
}
} // namespace
