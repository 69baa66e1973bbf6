// Immediate mode on the Metal device: batches cut at primitive boundaries,
// colour bytes, texture-coordinate units and the dynamic-buffer draws.
#include "Platform/Metal/MetalCallLog.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/GfxDevice/Metal/DynamicMetalVBO.h"
#include "Runtime/GfxDevice/Metal/MetalBufferUtilities.h"
#include "Runtime/GfxDevice/Metal/Testing/MetalDeviceTestScope.h"
#include "Runtime/GfxDevice/VBO.h"

#include <gtest/gtest.h>

namespace
{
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
        ClearMetalCallLog();
    }
    GfxDeviceMetal& device() { return scope.device(); }
    // Bytes the batches wrote into the dynamic buffer's vertex ring.
    int32_t RingUsed()
    {
        const MetalFrameBufferRing& ring = static_cast<DynamicMetalVBO&>(device().GetDynamicVBO()).GetVertexRing();
        return ring.current ? ring.current->used : 0;
    }
    const MetalImmediateVertex* RingVertices(int32_t offset)
    {
        const MetalFrameBufferRing& ring = static_cast<DynamicMetalVBO&>(device().GetDynamicVBO()).GetVertexRing();
        return reinterpret_cast<const MetalImmediateVertex*>(GetMetalBufferContents(ring.current->buffer, offset));
    }

    MetalDeviceTestScope scope;
    MetalRenderSurface& target = scope.NewColorSurface(4, 4);
};
} // namespace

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
        EXPECT_EQ(device().GetImmediateVertexCount(), c.cutAfter) << c.topology;
        const int32_t before = RingUsed();
        device().ImmediateVertex(-1, 0, 0);
        // The full batch was drawn; the next one starts with that vertex.
        EXPECT_EQ(RingUsed() - before, AlignMetalBytes(int32_t(c.cutAfter) * kMetalImmediateVertexStride))
            << c.topology;
        EXPECT_EQ(device().GetImmediateVertexCount(), 1u) << c.topology;
        device().ImmediateEnd();
        EXPECT_EQ(device().GetImmediateVertexCount(), 0u);
    }
}

TEST_F(MetalImmediateModeGLES3, ColoursBecomeRoundedClampedBytes)
{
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
    device().ImmediateTexCoordAll(1, 2, 3);
    device().ImmediateTexCoord(4, 9, 9, 9);
    EXPECT_NE(log.Text().find("Invalid unit for GL texcoord (got 4 but only 0..3 valid)"), std::string::npos)
        << log.Text();
    for (const auto& unit : device().GetImmediateCurrentVertex().texCoords)
        EXPECT_EQ(unit[0], 1.0f);
    device().ImmediateTexCoord(2, 5, 6, 7);
    EXPECT_EQ(device().GetImmediateCurrentVertex().texCoords[2][1], 6.0f);
}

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
    const int32_t before = RingUsed();
    device().ImmediateEnd();
    EXPECT_EQ(device().GetImmediateVertexCount(), 0u);
    ASSERT_EQ(RingUsed() - before, AlignMetalBytes(3 * kMetalImmediateVertexStride));
    const MetalImmediateVertex* drawn = RingVertices(before);
    EXPECT_EQ(drawn[0].color[0], 255);
    EXPECT_EQ(drawn[1].color[1], 255);
    EXPECT_EQ(drawn[2].color[0], 0);
    EXPECT_EQ(drawn[2].normal[2], 1.0f);
    EXPECT_EQ(drawn[2].position[1], 1.0f);
    // An empty batch draws nothing.
    ClearMetalCallLog();
    device().ImmediateBegin(kPrimitiveTriangles);
    device().ImmediateEnd();
    EXPECT_TRUE(GetMetalCallLog().empty());
}
