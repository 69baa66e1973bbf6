// Immediate mode on the Metal device: batches cut at primitive boundaries,
// colour bytes, texture-coordinate units and the dynamic-buffer draws.
#include "Platform/Metal/MetalCallLog.h"
#include "Platform/Metal/MetalRenderCommandEncoder.h"
#include "Platform/Metal/Testing/MetalStandInScope.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/GfxDevice/Metal/DynamicMetalVBO.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/Metal/MetalBufferUtilities.h"
#include "Runtime/GfxDevice/Metal/MetalFrameState.h"
#include "Runtime/GfxDevice/Metal/MetalRenderPass.h"
#include "Runtime/GfxDevice/Metal/Testing/MetalProgramPair.h"
#include "Runtime/GfxDevice/Metal/Testing/MetalDeviceTestScope.h"
#include "Runtime/GfxDevice/VBO.h"

#include <gtest/gtest.h>

namespace
{
// Fixture that leaves a frame open with a cleared 4x4 colour target bound, so a test can start a
// batch at once. The ring helpers look at what the batches wrote: a test reads the used byte count
// before and after a draw, and the earlier value is also the offset of the batch's first vertex.
// The difference only means something while both readings come from the same ring buffer.
class MetalImmediateModeGLES3 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        scope.StartFrame(1);
        device().BeginFrame();
        RenderSurfaceBase* colors[1] = {&target};
        device().SetRenderTargets(1, colors, nullptr, 0, 0);
        device().Clear(kGfxClearColor, {0, 0, 0, 1}, 1.0f, 0);
        // The mark comes last so that the calls made by the setup don't count in a test that looks
        // at the calls since the mark.
        MarkMetalCallLog();
    }
    GfxDeviceMetal& device() { return scope.device(); }
    // Bytes the batches wrote into the dynamic buffer's vertex ring.
    int32_t RingUsed()
    {
        const MetalFrameBufferRing& ring = static_cast<DynamicMetalVBO&>(device().GetDynamicVBO()).GetVertexRing();
        // Without a current buffer nothing has been written yet, which counts as zero bytes.
        return ring.current ? ring.current->used : 0;
    }
    const MetalImmediateVertex* RingVertices(int32_t offset)
    {
        const MetalFrameBufferRing& ring = static_cast<DynamicMetalVBO&>(device().GetDynamicVBO()).GetVertexRing();
        // Unlike the byte count, this needs a current buffer, so call it only after a batch has
        // been written. The pointer refers to the buffer's own memory and not to a copy.
        return reinterpret_cast<const MetalImmediateVertex*>(GetMetalBufferContents(ring.current->buffer, offset));
    }

    // Must stay declared before the target: members are initialised in declaration order, and the
    // target's initialiser calls into the scope.
    MetalDeviceTestScope scope;
    MetalRenderSurface& target = scope.NewColorSurface(4, 4);
};
} // namespace

// The cut falls on the first whole primitive strictly beyond 2043 vertices. 2043 is itself 681
// triangles and doesn't cut, so triangles go on to 682 * 3 = 2046, while quads stop at 511 * 4 =
// 2044.
TEST_F(MetalImmediateModeGLES3, LongBatchesAreCutAtThePrimitiveBoundaryPast2043Vertices)
{
    const struct
    {
        int topology;
        size_t cutAfter;
    } cases[] = {{kPrimitiveTriangles, 2046}, {kPrimitiveQuads, 2044}};
    for (const auto& c : cases)
    {
        device().ImmediateBegin(c.topology);
        for (size_t i = 0; i < c.cutAfter; ++i)
            device().ImmediateVertex(float(i), 0, 0);
        // Reaching the limit doesn't draw by itself: the full batch is still pending here, and it
        // takes one more vertex to push it out.
        EXPECT_EQ(device().GetImmediateVertexCount(), c.cutAfter) << c.topology;
        const int32_t before = RingUsed();
        device().ImmediateVertex(-1, 0, 0);
        // The full batch was drawn; the next one starts with that vertex.
        EXPECT_EQ(RingUsed() - before, AlignMetalBytes(int32_t(c.cutAfter) * kMetalImmediateVertexStride))
            << c.topology;
        EXPECT_EQ(device().GetImmediateVertexCount(), 1u) << c.topology;
        // One vertex is left over, less than a primitive. Ending must still empty the batch, or
        // the next case would start with a stale vertex.
        device().ImmediateEnd();
        EXPECT_EQ(device().GetImmediateVertexCount(), 0u);
    }
}

TEST_F(MetalImmediateModeGLES3, ColoursBecomeRoundedClampedBytes)
{
    // No batch is open: the colour goes into the current vertex, which exists outside a begin and
    // end pair. 2.0 clamps to 255, -0.5 to 0, and 0.5 * 255 = 127.5 rounds up to 128.
    device().ImmediateColor(2.0f, -0.5f, 0.5f, 1.0f);
    const uint8_t* color = device().GetImmediateCurrentVertex().color;
    EXPECT_EQ(color[0], 255);
    EXPECT_EQ(color[1], 0);
    EXPECT_EQ(color[2], 128);
    EXPECT_EQ(color[3], 255);
    EXPECT_EQ(MetalImmediateColorByte(0.1f), 26); // 25.5 rounds up
}

TEST_F(MetalImmediateModeGLES3, ATexCoordUnitPastThreeIsReportedAndChangesNothing)
{
    LogCapture log;
    // Gives every unit the same known value, so a write of 9 into any unit's first component would
    // show in the loop below.
    device().ImmediateTexCoordAll(1, 2, 3);
    // 4 is the first unit out of range.
    device().ImmediateTexCoord(4, 9, 9, 9);
    EXPECT_NE(log.Text().find("Invalid unit for GL texcoord (got 4 but only 0..3 valid)"), std::string::npos)
        << log.Text();
    for (const auto& unit : device().GetImmediateCurrentVertex().texCoords)
        EXPECT_EQ(unit[0], 1.0f);
    // A valid unit still works after the rejected call. Index 1 is the second component, hence 6.
    device().ImmediateTexCoord(2, 5, 6, 7);
    EXPECT_EQ(device().GetImmediateCurrentVertex().texCoords[2][1], 6.0f);
}

// Attributes persist until they are set again. The normal is given once and reaches all three
// vertices, and the third vertex has no colour call of its own, so it is green like the second.
TEST_F(MetalImmediateModeGLES3, EachVertexTakesTheCurrentAttributesAndEndDrawsOnce)
{
    device().ImmediateBegin(kPrimitiveTriangles);
    device().ImmediateNormal(0, 0, 1);
    device().ImmediateColor(1, 0, 0, 1);
    device().ImmediateVertex(0, 0, 0);
    device().ImmediateColor(0, 1, 0, 1);
    device().ImmediateVertex(1, 0, 0);
    device().ImmediateVertex(0, 1, 0);
    EXPECT_EQ(device().GetImmediateVertexCount(), 3u);
    // Read before the end call, because the vertices reach the ring only when the batch is drawn.
    const int32_t before = RingUsed();
    device().ImmediateEnd();
    EXPECT_EQ(device().GetImmediateVertexCount(), 0u);
    // Fatal, since the reads below are meaningful only if exactly three vertices were written at
    // that offset.
    ASSERT_EQ(RingUsed() - before, AlignMetalBytes(3 * kMetalImmediateVertexStride));
    const MetalImmediateVertex* drawn = RingVertices(before);
    EXPECT_EQ(drawn[0].color[0], 255);
    EXPECT_EQ(drawn[1].color[1], 255);
    EXPECT_EQ(drawn[2].color[0], 0);
    EXPECT_EQ(drawn[2].normal[2], 1.0f);
    EXPECT_EQ(drawn[2].position[1], 1.0f);
    // An empty batch draws nothing.
    MarkMetalCallLog();
    device().ImmediateBegin(kPrimitiveTriangles);
    device().ImmediateEnd();
    EXPECT_TRUE(MetalCallsSinceMark().empty());
}

// A shader pass reads the immediate vertex through its own inputs: the
// vertex-coloured pair takes colour on its second attribute, which only the
// pass's assignment (position, colour) puts there; bound without one, the
// device falls back to every channel, so the normal lands there instead.
TEST_F(MetalImmediateModeGLES3, AShaderPassReadsTheImmediateVertexThroughItsOwnInputs)
{
    ChannelAssigns positionAndColor;
    positionAndColor.Bind(kChannelVertex, 1);
    positionAndColor.Bind(kChannelColor, kColorInput);
    // The colour is pure red and the normal points along z, so the bytes tell which one the second
    // attribute received: (1, 0, 0) gives red 255 and blue 0, while (0, 0, 1) gives red 0 and blue
    // 255.
    const struct
    {
        const ChannelAssigns* channels;
        uint8_t red, blue;
    } cases[] = {{&positionAndColor, 255, 0}, {nullptr, 0, 255}};
    for (const auto& c : cases)
    {
        device().SetProjectionMatrix(Matrix4x4f());
        device().SetViewMatrix(Matrix4x4f());
        // Culling is off, so the winding of the corners can't decide whether the quad appears.
        RasterStateDesc noCull;
        noCull.cull = 0;
        device().SetRasterState(device().CreateRasterState(noCull));
        // Lives for one case, through the draw and the end of its pass.
        MetalProgramPair programs;
        programs.Bind(device(), nullptr, c.channels);
        device().ImmediateBegin(kPrimitiveQuads);
        device().ImmediateNormal(0, 0, 1);
        device().ImmediateColor(1, 0, 0, 1);
        // The corners span the whole target. The second case therefore paints over the first one's
        // colour without a clear between them.
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& corner : corners)
            device().ImmediateVertex(corner[0], corner[1], 0.5f);
        device().ImmediateEnd();
        ASSERT_TRUE(GetMetalFrameState().renderEncoder != nullptr);
        EXPECT_EQ(GetMetalFrameState().renderEncoder->RasterizedDrawCount(), 1);
        // The pass has to end before the texture is read, so that the draw's result is in it.
        EndCurrentMetalRenderPass();
        const std::vector<uint8_t> pixels = ReadMetalTexturePixels(*target.texture);
        ASSERT_EQ(pixels.size(), 4u * 4u * 4u);
        // Pixel (2, 2) of the 4x4 target: (2 * 4 + 2) * 4 = 40, so red is byte 40 and blue is byte
        // 42.
        const size_t centre = (2 * 4 + 2) * 4;
        EXPECT_EQ(pixels[centre], c.red) << (c.channels ? "the pass's inputs" : "no inputs given");
        EXPECT_EQ(pixels[centre + 2], c.blue) << (c.channels ? "the pass's inputs" : "no inputs given");
        // The next case draws into a fresh pass over the same target.
        RenderSurfaceBase* colors[1] = {&target};
        device().SetRenderTargets(1, colors, nullptr, 0, 0);
    }
}
