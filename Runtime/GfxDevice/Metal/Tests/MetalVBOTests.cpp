// Mesh buffers and per-frame geometry on the Metal device: uploads, the
// draws they issue, quad conversion, statistics and the null-buffer reports.
#include "Platform/Metal/MetalBuffer.h"
#include "Platform/Metal/Testing/MetalCallMark.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/GfxDevice/BufferedVBO.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/Metal/DynamicMetalVBO.h"
#include "Runtime/GfxDevice/Metal/MetalFrameState.h"
#include "Runtime/GfxDevice/Metal/MetalVBO.h"
#include "Runtime/GfxDevice/Metal/Testing/MetalDeviceTestScope.h"
#include "Runtime/GfxDevice/Metal/Testing/MetalProgramPair.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// Each test starts inside an open frame with a 16 by 16 colour target, a program pair and the
// vertex channel bound to input 1. It then marks the call log, draws, and compares the recorded
// calls with exact argument strings.
class MetalVBOGLES3 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failure here leaves SetUp and skips the test body, but TearDown still runs; meshes is
        // empty then, so the device is not touched.
        ASSERT_TRUE(scope.hasDevice());
        scope.StartFrame(1);
        device().BeginFrame();
        RenderSurfaceBase* colors[1] = {&scope.NewColorSurface(16, 16)};
        device().SetRenderTargets(1, colors, nullptr, 0, 0);
        device().SetDepthState(device().CreateDepthState(DepthStateDesc{}));
        channels.Bind(kChannelVertex, 1);
        programs.Bind(device());
        device().GetFrameStats().ResetCounters();
    }

    void TearDown() override
    {
        // TearDown runs before the fixture's members are destroyed, so the device in scope still
        // exists to delete them.
        for (VBO* vbo : meshes)
            device().DeleteVBO(vbo);
    }

    GfxDeviceMetal& device() { return scope.device(); }
    const GfxDrawCounters& counters() { return device().GetFrameStats().counters; }
    // A VBO of `vertices` float3 positions in stream 0.
    MetalVBO& NewMesh(uint32_t vertices)
    {
        auto* vbo = static_cast<MetalVBO*>(device().CreateVBO());
        meshes.push_back(vbo);
        // One vector serves all meshes: each call refills it, so a later NewMesh replaces the
        // source values of an earlier one. Four vertices make 12 floats, 48 bytes.
        positions.assign(size_t(vertices) * 3, 0.5f);
        SourceVertexData data;
        data.channels[kChannelVertex] = {0, 0, 0, 3};
        data.streams[0] = {kVertexMask, 0, 12, 0, 0};
        data.data = reinterpret_cast<const uint8_t*>(positions.data());
        data.dataSize = uint32_t(positions.size() * 4);
        data.vertexCount = vertices;
        vbo->UploadVertexData(data);
        return *vbo;
    }
    static void UploadIndices(MetalVBO& vbo, const std::vector<uint16_t>& indices)
    {
        SourceIndexData data;
        // An empty list goes in as a null pointer with count 0, which is how a test takes a mesh's
        // indices away.
        data.indices = indices.empty() ? nullptr : indices.data();
        data.count = uint32_t(indices.size());
        vbo.UploadIndexData(data);
    }
    static MetalFrameBuffer& TransientSlot() { return *GetMetalFrameState().transientIndices.current; }
    // Indexed draws come before plain ones whatever order they were issued in, so the result suits
    // counts and single draws, not checks of order.
    static std::vector<MetalCall> Draws()
    {
        auto draws = FindMetalCalls("drawIndexedPrimitives:indexCount:indexType:indexBuffer:indexBufferOffset:");
        const auto plain = FindMetalCalls("drawPrimitives:vertexStart:vertexCount:");
        draws.insert(draws.end(), plain.begin(), plain.end());
        return draws;
    }

    MetalDeviceTestScope scope;
    MetalProgramPair programs;
    ChannelAssigns channels;
    std::vector<float> positions;
    std::vector<VBO*> meshes; // deleted through the device
};
} // namespace

TEST(MetalPrimitiveType, TopologiesMapToMetalTypes)
{
    const uint32_t expected[] = {3, 4, 3, 1, 2, 0};
    for (int topology = 0; topology < 6; ++topology)
        EXPECT_EQ(GetMetalPrimitiveType(topology), expected[topology]) << topology;
}

TEST_F(MetalVBOGLES3, ASubMeshDrawsItsIndicesAndCounts)
{
    MetalVBO& mesh = NewMesh(4);
    UploadIndices(mesh, {0, 1, 2, 2, 3, 0});
    // Six 2-byte indices take 12 bytes and four 12-byte vertices take 48, 60 in all.
    EXPECT_EQ(mesh.GetMemorySize(), 12 + 4 * 12);
    MarkMetalCallLog();
    // The 6 is a byte offset: it skips three 2-byte indices, so the second triangle, 2 3 0, is
    // drawn. It comes back as the last argument, after type 3, count 3, index type 0 (16-bit) and
    // the buffer.
    mesh.DrawSubMesh(channels, 6, 3, kPrimitiveTriangles, 0, 4);
    const auto draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].arguments, "3 3 0 " + MetalArg(mesh.GetIndexBuffer()) + " 6");
    EXPECT_EQ(counters().drawCalls, 1);
    EXPECT_EQ(counters().primitives, 1);
    // Counted from the vertex count passed in, 4, not from the three indices drawn.
    EXPECT_EQ(counters().vertices, 4);
    const auto streams = FindMetalCalls("setVertexBuffer:offset:atIndex:");
    ASSERT_FALSE(streams.empty());
    EXPECT_EQ(streams[0].arguments, MetalArg(mesh.GetVertexBuffer(0)) + " 0 1") << "stream 0 at buffer index 1";

    MarkMetalCallLog();
    mesh.DrawSubMesh(channels, 0, 6, kPrimitiveTriangles, 0, 4);
    for (const MetalCall& call : FindMetalCalls("setVertexBuffer:offset:atIndex:"))
        EXPECT_NE(call.arguments, MetalArg(mesh.GetVertexBuffer(0)) + " 0 1") << "an unchanged stream is not re-sent";
}

// Metal has no quad primitive, so the draw writes triangle indices to the transient slot: 20 / 4 =
// 5 quads, times 6 indices is 30, times 2 bytes is 60.
TEST_F(MetalVBOGLES3, FiveQuadsTakeSixtyBytesOfIndexSpaceAndCountTenPrimitives)
{
    MetalVBO& mesh = NewMesh(20);
    std::vector<uint16_t> quads;
    for (uint16_t i = 0; i < 20; ++i)
        quads.push_back(i);
    UploadIndices(mesh, quads);
    // The slot may already hold data, so the test measures growth and expects the draw's offset to
    // be the old fill level.
    const int32_t usedBefore = TransientSlot().used;
    MarkMetalCallLog();
    mesh.DrawSubMesh(channels, 0, 20, kPrimitiveQuads, 0, 20);
    EXPECT_EQ(TransientSlot().used - usedBefore, 60);
    EXPECT_EQ(counters().primitives, 10);
    const auto draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].arguments, "3 30 0 " + MetalArg(TransientSlot().buffer) + " " + std::to_string(usedBefore));
    const auto* converted =
        static_cast<const uint16_t*>(TransientSlot().buffer->contents()) + usedBefore / 2;
    // Corners 0 1 2 3 split along the 0-2 diagonal into 0 1 2 and 0 2 3.
    const uint16_t firstQuad[6] = {0, 1, 2, 0, 2, 3};
    EXPECT_EQ(std::memcmp(converted, firstQuad, sizeof(firstQuad)), 0);
}

// Three states are told apart: a mesh that never had indices stays silent, one whose indices were
// taken away logs, and one without vertex data logs a message of its own.
TEST_F(MetalVBOGLES3, MissingBuffersAreReportedOnlyWhenIndicesWereGiven)
{
    LogCapture log;
    MetalVBO& never = NewMesh(3);
    never.DrawSubMesh(channels, 0, 3, kPrimitiveTriangles, 0, 3);
    EXPECT_EQ(log.Count(), 0u) << "never given indices: nothing drawn, nothing said";

    MetalVBO& cleared = NewMesh(3);
    UploadIndices(cleared, {0, 1, 2});
    cleared.DrawSubMesh(channels, 0, 3, kPrimitiveTriangles, 0, 3);
    UploadIndices(cleared, {});
    MarkMetalCallLog();
    cleared.DrawSubMesh(channels, 0, 3, kPrimitiveTriangles, 0, 3);
    EXPECT_EQ(log.CountContaining("metal: VB or IB is null\n"), 1u);
    EXPECT_TRUE(Draws().empty());
    // Only the first draw of cleared counts; a draw given up for a missing buffer leaves the
    // counter alone.
    EXPECT_EQ(counters().drawCalls, 1);

    MetalVBO& empty = *static_cast<MetalVBO*>(device().CreateVBO());
    meshes.push_back(&empty);
    const uint16_t indices[3] = {0, 1, 2};
    empty.DrawWithIndices(channels, indices, 3, kPrimitiveTriangles, 0, 3, 3);
    EXPECT_EQ(log.CountContaining("metal: VB is null\n"), 1u);
    MappedVertexStream mapped;
    EXPECT_FALSE(empty.MapVertexStream(mapped, 0));
    EXPECT_EQ(log.CountContaining("metal: attempt to map null vertex buffer\n"), 1u);
}

TEST_F(MetalVBOGLES3, MappingAStreamWritesTheGPUBuffer)
{
    MetalVBO& mesh = NewMesh(2);
    MappedVertexStream mapped;
    ASSERT_TRUE(mesh.MapVertexStream(mapped, 0));
    // The mapped pointer is the buffer's own memory, not a staging copy.
    EXPECT_EQ(mapped.data, mesh.GetVertexBuffer(0)->contents());
    EXPECT_EQ(mapped.stride, 12u);
    EXPECT_EQ(mapped.vertexCount, 2u);
    EXPECT_EQ(mapped.channelMask, uint32_t(kVertexMask));
    MTLBuffer* first = mesh.GetVertexBuffer(0);
    NewMesh(0); // keeps `positions` valid for the re-upload below
    SourceVertexData again;
    again.channels[kChannelVertex] = {0, 0, 0, 3};
    again.streams[0] = {kVertexMask, 0, 12, 0, 0};
    // Two positions are 24 bytes, as in the first upload, which lets the buffer be kept. The
    // values differ from NewMesh's 0.5, so the comparison can only pass on the new data.
    const float moved[6] = {1, 2, 3, 4, 5, 6};
    again.data = reinterpret_cast<const uint8_t*>(moved);
    again.vertexCount = 2;
    mesh.UploadVertexData(again);
    EXPECT_EQ(mesh.GetVertexBuffer(0), first) << "the same length reuses the buffer";
    EXPECT_EQ(std::memcmp(first->contents(), moved, sizeof(moved)), 0);
}

TEST_F(MetalVBOGLES3, CustomIndicesPastTheCopyLimitAreCutAndTheCutLogged)
{
    MetalVBO& mesh = NewMesh(4);
    // Two past the limit of 64000. Each index is 1, which is valid for a mesh of four vertices.
    std::vector<uint16_t> indices(64002, 1);
    LogCapture log;
    MarkMetalCallLog();
    mesh.DrawWithIndices(channels, indices.data(), uint32_t(indices.size()), kPrimitiveTriangles, 0, 4, 4);
    const auto draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].arguments.substr(0, 8), "3 64000 ");
    EXPECT_EQ(log.CountContaining("metal: custom-indexed draw of 64002 indices cut to 64000\n"), 1u);
    // Counted after the cut: 64000 / 3 is 21333, the one index left over making no triangle.
    EXPECT_EQ(counters().primitives, 64000 / 3);
}

TEST_F(MetalVBOGLES3, ChunksDrawByTheirRenderMode)
{
    auto& dynamic = static_cast<DynamicMetalVBO&>(device().GetDynamicVBO());
    // Each chunk has 8 vertices and 6 indices. Modes 0 and 6 give 6 / 3 = 2 triangles; mode 1
    // ignores the indices and strips 8 vertices into 8 - 2 = 6; mode 2 goes by vertices, 8 / 4 = 2
    // quads, hence 12 indices and 4 triangles; mode 3 is an indexed strip, 6 - 2 = 4; mode 4 pairs
    // the indices into 3 lines; mode 5 draws 6 points.
    const struct
    {
        int mode;
        const char* selector;
        const char* firstArguments; // primitive type and count
        int primitives;
    } cases[] = {
        {0, "drawIndexedPrimitives:indexCount:indexType:indexBuffer:indexBufferOffset:", "3 6", 2},
        {6, "drawIndexedPrimitives:indexCount:indexType:indexBuffer:indexBufferOffset:", "3 6", 2},
        {1, "drawPrimitives:vertexStart:vertexCount:", "4 0 8", 6},
        {2, "drawIndexedPrimitives:indexCount:indexType:indexBuffer:indexBufferOffset:", "3 12", 4},
        {3, "drawIndexedPrimitives:indexCount:indexType:indexBuffer:indexBufferOffset:", "4 6", 4},
        {4, "drawIndexedPrimitives:indexCount:indexType:indexBuffer:indexBufferOffset:", "1 6", 3},
        {5, "drawIndexedPrimitives:indexCount:indexType:indexBuffer:indexBufferOffset:", "0 6", 6},
    };
    for (const auto& c : cases)
    {
        void* vertices = nullptr;
        void* indices = nullptr;
        ASSERT_TRUE(dynamic.AcquireChunk(kVertexMask, 8, 6, c.mode, &vertices, &indices));
        ASSERT_NE(vertices, nullptr);
        std::memset(vertices, 0, 8 * 12);
        if (indices)
            std::memset(indices, 0, 12);
        // The order is fixed: acquire gives the memory, commit says how much was filled, and the
        // draw uses what was committed.
        dynamic.CommitChunk(8, 6);
        device().GetFrameStats().ResetCounters();
        MarkMetalCallLog();
        dynamic.DrawCommittedChunk(channels);
        const auto draws = FindMetalCalls(c.selector);
        ASSERT_EQ(draws.size(), 1u) << "mode " << c.mode;
        EXPECT_EQ(draws[0].arguments.substr(0, std::strlen(c.firstArguments)), c.firstArguments) << "mode " << c.mode;
        EXPECT_EQ(counters().primitives, c.primitives) << "mode " << c.mode;
        EXPECT_EQ(counters().vertices, 8) << "mode " << c.mode;
    }
}

TEST_F(MetalVBOGLES3, ChunkReservationsAndEmptyChunks)
{
    auto& dynamic = static_cast<DynamicMetalVBO&>(device().GetDynamicVBO());
    void* vertices = nullptr;
    void* indices = nullptr;
    const int32_t before = dynamic.GetVertexRing().current->used;
    dynamic.AcquireChunk(kVertexMask | kColorMask, 0, 0, 1, &vertices, &indices);
    EXPECT_GE(dynamic.GetVertexRing().current->capacity - before, 8 * 16) << "no vertices asked: room for 8";
    EXPECT_EQ(dynamic.GetVertexRing().current->capacity, DynamicMetalVBO::kVertexBufferBytes);
    // Committing nothing gives the reservation back: the fill level stays, and the next chunk
    // starts at the same place.
    dynamic.CommitChunk(0, 0);
    EXPECT_EQ(dynamic.GetVertexRing().current->used, before);
    MarkMetalCallLog();
    dynamic.DrawCommittedChunk(channels);
    EXPECT_TRUE(Draws().empty()) << "an empty chunk draws nothing";

    dynamic.AcquireChunk(kVertexMask, 3, 3, 0, &vertices, &indices);
    dynamic.CommitChunk(3, 3);
    EXPECT_EQ(dynamic.GetVertexRing().current->used, before + 64) << "36 bytes aligned to 64";
}

TEST_F(MetalVBOGLES3, TheQuadIndexBufferCoversItsQuads)
{
    auto& dynamic = static_cast<DynamicMetalVBO&>(device().GetDynamicVBO());
    MTLBuffer* quads = dynamic.GetQuadIndexBuffer();
    ASSERT_NE(quads, nullptr);
    // 16380 quads of 6 indices of 2 bytes each.
    EXPECT_EQ(quads->length(), 196560u);
    const auto* indices = static_cast<const uint16_t*>(quads->contents());
    // Quad q starts at vertex 4q, here 16379 * 4 = 65516, and is written as 1 2 0 and 2 3 0 from
    // there. The highest index, 65519, still fits 16 bits.
    const uint16_t lastQuad[6] = {65517, 65518, 65516, 65518, 65519, 65516};
    EXPECT_EQ(std::memcmp(indices + (16380 - 1) * 6, lastQuad, sizeof(lastQuad)), 0);
    EXPECT_EQ(dynamic.GetQuadIndexBuffer(), quads) << "built once";
}

TEST_F(MetalVBOGLES3, ImmediateVerticesDrawThroughTheVertexRing)
{
    auto& dynamic = static_cast<DynamicMetalVBO&>(device().GetDynamicVBO());
    std::vector<uint8_t> vertices(6 * kMetalImmediateVertexStride, 0);
    // Six vertices make 6 / 3 = 2 triangles, 6 - 2 = 4 in a strip or 6 / 2 = 3 lines. Topology 9
    // sends no draw to Metal, yet drawCalls still becomes 1.
    const struct
    {
        int topology;
        const char* arguments;
        int primitives;
    } cases[] = {{0, "3 0 6", 2}, {1, "4 0 6", 4}, {3, "1 0 6", 3}, {9, "", 0}};
    for (const auto& c : cases)
    {
        MarkMetalCallLog();
        device().GetFrameStats().ResetCounters();
        dynamic.DrawImmediate(c.topology, 1, channels, 6, vertices.data());
        const auto draws = FindMetalCalls("drawPrimitives:vertexStart:vertexCount:");
        if (*c.arguments)
        {
            ASSERT_EQ(draws.size(), 1u) << c.topology;
            EXPECT_EQ(draws[0].arguments, c.arguments);
        }
        else
            EXPECT_TRUE(draws.empty());
        EXPECT_EQ(counters().primitives, c.primitives) << c.topology;
        EXPECT_EQ(counters().drawCalls, 1) << c.topology;
    }
}
