// The same geometry drawn through the OpenGL ES 3.0 device and through the
// Metal device on its stand-in reads back the same pixels, within one step
// per channel: the stand-in's translated programs keep the framework's
// row order, clip space and depth range.
#include "Platform/GLES/MainDisplayGLES.h"
#include "Platform/Metal/MetalCallLog.h"
#include "Platform/Metal/MetalRenderCommandEncoder.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/Metal/MetalFrameState.h"
#include "Runtime/GfxDevice/Metal/MetalRenderPass.h"
#include "Runtime/GfxDevice/Metal/MetalVBO.h"
#include "Runtime/GfxDevice/Metal/Testing/MetalDeviceTestScope.h"
#include "Runtime/GfxDevice/Metal/Testing/MetalProgramPair.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace
{
// The fragment source in the last test has half and a quarter of this size written in as 8.0 and
// 4.0, so a change here must be made there too.
constexpr int kCompareSize = 16;

// The upload describes this layout by hand: 12 bytes of position, then 4 bytes of colour, 16 bytes
// in all. Reordering or adding fields means changing the channel offsets there.
struct ColoredVertex
{
    float position[3];
    uint8_t color[4];
};

// A triangle over the lower left half with a different colour per corner,
// so a flipped row order or a mirrored clip space shows.
const ColoredVertex kTriangle[3] = {
    {{-1.0f, -1.0f, 0.5f}, {255, 0, 0, 255}},
    {{1.0f, -1.0f, 0.5f}, {0, 255, 0, 255}},
    {{-1.0f, 1.0f, 0.5f}, {0, 0, 255, 255}},
};
const uint16_t kTriangleIndices[3] = {0, 1, 2};
// A quad over the whole target from two triangles, white at the top right:
// the colours blend across its diagonal.
const ColoredVertex kQuad[4] = {
    {{-1.0f, -1.0f, 0.5f}, {255, 0, 0, 255}},
    {{1.0f, -1.0f, 0.5f}, {0, 255, 0, 255}},
    {{1.0f, 1.0f, 0.5f}, {255, 255, 255, 255}},
    {{-1.0f, 1.0f, 0.5f}, {0, 0, 255, 255}},
};
// Both triangles share the edge from corner 0 to corner 2, bottom left to top right.
const uint16_t kQuadIndices[6] = {0, 1, 2, 2, 3, 0};

// One row of the comparison table. The pointers refer to the constant arrays above and own
// nothing.
struct ColoredGeometry
{
    const char* name;
    const ColoredVertex* vertices;
    int vertexCount;
    const uint16_t* indices;
    int indexCount;
    // A pixel of the reference (rows from the top) and its least red,
    // green, blue: shows the reference drew what the case means.
    int probeX, probeY;
    uint8_t probeAtLeast[3];
};

// The probes sit at the strongest corners. The triangle's bottom left pixel centre is 1/32 of the
// width and height from the red corner, so red keeps a weight of 15/16, about 239, above the limit
// of 200. The quad's top right pixel is 31/32 white and 1/32 red, which leaves green and blue near
// 247.
const ColoredGeometry kComparedGeometry[] = {
    {"vertex-coloured triangle", kTriangle, 3, kTriangleIndices, 3, 0, kCompareSize - 1, {200, 0, 0}},
    {"vertex-coloured quad", kQuad, 4, kQuadIndices, 6, kCompareSize - 1, 0, {200, 200, 200}},
};

// Fills one buffer of interleaved vertices and one of indices. Both devices upload through this
// function, so a difference in the pixels can't come from different input.
void UploadGeometry(VBO& vbo, const ColoredGeometry& geometry)
{
    SourceVertexData data;
    data.channels[kChannelVertex] = {0, 0, 0, 3};
    // The 12 is the byte offset of the colour, just after three 4-byte floats.
    data.channels[kChannelColor] = {0, 12, 2, 4};
    data.streams[0].channelMask = kVertexMask | kColorMask;
    data.streams[0].stride = sizeof(ColoredVertex);
    data.data = reinterpret_cast<const uint8_t*>(geometry.vertices);
    // 48 bytes for the triangle and 64 for the quad.
    data.dataSize = sizeof(ColoredVertex) * geometry.vertexCount;
    data.vertexCount = geometry.vertexCount;
    vbo.UploadVertexData(data);
    SourceIndexData indices;
    indices.indices = geometry.indices;
    indices.count = geometry.indexCount;
    vbo.UploadIndexData(indices);
}

// Both devices draw with this same assignment of position and colour.
ChannelAssigns PositionAndColor()
{
    ChannelAssigns channels;
    channels.Bind(kChannelVertex, 1);
    channels.Bind(kChannelColor, kColorInput);
    return channels;
}

// Rows from the top, RGBA.
std::vector<uint8_t> DrawThroughGLES3(const ColoredGeometry& geometry)
{
    // A copy by value: the accessor returns the global object itself, which is assigned back from
    // this copy at the end.
    const GraphicsCaps savedCaps = GetGraphicsCaps();
    SetSelectedRenderingAPI(kRenderingAPIGLES3);
    SetMainDisplayRenderingSize(kCompareSize, kCompareSize);
    auto* device = static_cast<GfxDeviceGLES30*>(CreateGfxDeviceGLES30());
    // Stays empty if no device could be created, which the caller detects by the size.
    std::vector<uint8_t> rows;
    if (device)
    {
        SetGfxDevice(device);
        device->SetProjectionMatrix(Matrix4x4f());
        device->SetViewMatrix(Matrix4x4f());
        // No program is bound in this function, so the fixed-function state decides the colour.
        // With lighting off, the vertex colours come through unlit.
        device->SetFFLighting(false, false, 0);
        RasterStateDesc noCull;
        noCull.cull = 0;
        device->SetRasterState(device->CreateRasterState(noCull));
        device->BeginFrame();
        device->SetViewport(0, 0, kCompareSize, kCompareSize);
        // The same black with full alpha as the Metal clear, since the pixels outside the triangle
        // are compared too.
        device->Clear(kGfxClearColor | kGfxClearDepth, {0, 0, 0, 1}, 1.0f, 0);
        VBO* vbo = device->CreateVBO();
        UploadGeometry(*vbo, geometry);
        vbo->DrawSubMesh(PositionAndColor(), 0, geometry.indexCount, kPrimitiveTriangles, 0, geometry.vertexCount);
        std::vector<uint8_t> bottomUp(size_t(kCompareSize) * kCompareSize * 4);
        // Taken before the frame ends. The first row delivered is the bottom one.
        device->CaptureScreenshot(0, 0, kCompareSize, kCompareSize, bottomUp.data());
        device->EndFrame();
        // The buffer belongs to the device, so it goes first.
        device->DeleteVBO(vbo);
        // Appends the rows in reverse to match the Metal readback. Row 15, bytes 960 to 1023 of
        // the capture, becomes bytes 0 to 63 of the result.
        for (int row = kCompareSize - 1; row >= 0; --row)
            rows.insert(rows.end(), bottomUp.begin() + row * kCompareSize * 4,
                        bottomUp.begin() + (row + 1) * kCompareSize * 4);
        SetGfxDevice(nullptr);
        DeleteWithLabel(device, kMemGfxDevice);
    }
    // Runs even when no device was created, because the selected API and the display size were set
    // before the attempt.
    ShutdownMainDisplay();
    SetSelectedRenderingAPI(0);
    GetGraphicsCaps() = savedCaps;
    return rows;
}

// Compares byte by byte, alpha included, and allows a difference of 1 for rounding. A size
// mismatch leaves only this helper; the calling test goes on.
void ExpectSamePixels(const std::vector<uint8_t>& metal, const std::vector<uint8_t>& gles)
{
    ASSERT_EQ(metal.size(), gles.size());
    // Counts every differing channel, but only the first eight are printed in detail. Byte 100,
    // for example, is pixel 25, reported as 9,1 channel 0.
    int differing = 0;
    for (size_t i = 0; i < metal.size(); ++i)
        if (std::abs(int(metal[i]) - int(gles[i])) > 1 && ++differing <= 8)
            ADD_FAILURE() << "pixel " << (i / 4) % kCompareSize << "," << (i / 4) / kCompareSize << " channel "
                          << i % 4 << ": Metal " << int(metal[i]) << ", GLES 3 " << int(gles[i]);
    EXPECT_EQ(differing, 0);
}


// Rows from the top, RGBA; `fragmentSource` replaces the pair's fragment
// program.
std::vector<uint8_t> DrawThroughMetal(const ColoredGeometry& geometry, const char* fragmentSource = nullptr)
{
    // Declared before the scope so that messages logged while the device is set up are captured as
    // well.
    LogCapture log;
    MetalDeviceTestScope scope;
    EXPECT_TRUE(scope.hasDevice());
    // The expectation above doesn't stop the function, so the missing device needs its own exit.
    // The empty result then fails the caller's size check.
    if (!scope.hasDevice())
        return {};
    GfxDeviceMetal& device = scope.device();
    scope.StartFrame(1);
    device.BeginFrame();
    MetalRenderSurface& target = scope.NewColorSurface(kCompareSize, kCompareSize);
    RenderSurfaceBase* colors[1] = {&target};
    device.SetRenderTargets(1, colors, nullptr, 0, 0);
    device.Clear(kGfxClearColor, {0, 0, 0, 1}, 1.0f, 0);
    device.SetProjectionMatrix(Matrix4x4f());
    device.SetViewMatrix(Matrix4x4f());
    device.SetDepthState(device.CreateDepthState(DepthStateDesc{}));
    RasterStateDesc noCull;
    noCull.cull = 0;
    device.SetRasterState(device.CreateRasterState(noCull));
    // Declared after the scope and so destroyed before it, while the device still exists.
    MetalProgramPair programs;
    if (fragmentSource)
    {
        CreateGpuProgramOutput output;
        // The replacement has to happen before the pair is bound, or the draw would use the pair's
        // own fragment program.
        programs.fragment.reset(static_cast<GpuProgramMetal*>(CreateGpuProgramMetal(fragmentSource, output)));
        EXPECT_TRUE(programs.fragment->IsSupported()) << log.Text();
    }
    programs.Bind(device);
    VBO* vbo = device.CreateVBO();
    UploadGeometry(*vbo, geometry);
    vbo->DrawSubMesh(PositionAndColor(), 0, geometry.indexCount, kPrimitiveTriangles, 0, geometry.vertexCount);
    std::vector<uint8_t> pixels;
    // No encoder means the draw left no open pass. The pixels then stay empty, and the caller
    // reports the wrong size.
    if (GetMetalFrameState().renderEncoder)
    {
        EXPECT_EQ(GetMetalFrameState().renderEncoder->RasterizedDrawCount(), 1) << log.Text();
        // Ends the pass so that its result can be read from the texture. These rows already start
        // at the top and need no flip.
        EndCurrentMetalRenderPass();
        pixels = ReadMetalTexturePixels(*target.texture);
    }
    device.DeleteVBO(vbo);
    return pixels;
}
} // namespace

TEST(MetalReadbackComparisonGLES3, VertexColouredGeometryMatchesOpenGLES3)
{
    for (const ColoredGeometry& geometry : kComparedGeometry)
    {
        SCOPED_TRACE(geometry.name);
        LogCapture log;
        const std::vector<uint8_t> gles = DrawThroughGLES3(geometry);
        // Fatal, because the probes below index into this buffer.
        ASSERT_EQ(gles.size(), size_t(kCompareSize) * kCompareSize * 4) << log.Text();
        // For the triangle, (15 * 16 + 0) * 4 = 960; for the quad, (0 * 16 + 15) * 4 = 60.
        const size_t probe = size_t(geometry.probeY * kCompareSize + geometry.probeX) * 4;
        for (int c = 0; c < 3; ++c)
            EXPECT_GE(gles[probe + c], geometry.probeAtLeast[c]) << "reference channel " << c;
        // Only the triangle leaves this corner uncovered, as its long edge runs from the top left
        // to the bottom right. In the quad the same pixel is nearly white.
        if (geometry.vertices == kTriangle)
        {
            EXPECT_EQ(gles[size_t(kCompareSize - 1) * 4], 0) << "the top right stays clear";
        }
        // The reference device is already gone and the global state restored by the time the Metal
        // device is created.
        ExpectSamePixels(DrawThroughMetal(geometry), gles);
    }
}

TEST(MetalReadbackComparisonGLES3, TheFragmentPositionCountsRowsFromTheTop)
{
    // Red on the top half, green on the left quarter, from the position.
    static const char kPositionFragment[] = R"(metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 gl_FragCoord [[position]];
  half4 xlv_COLOR;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _Color;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o._glesFragData_0 = half4(half(_mtl_i.gl_FragCoord.y < 8.0), half(_mtl_i.gl_FragCoord.x < 4.0), 0.0h, 1.0h);
  return _mtl_o;
}
)";
    // Entry 1 is the quad. It covers the whole target, so the fragment program decides every
    // pixel; with the triangle, half of them would keep the clear colour.
    const std::vector<uint8_t> pixels = DrawThroughMetal(kComparedGeometry[1], kPositionFragment);
    ASSERT_EQ(pixels.size(), size_t(kCompareSize) * kCompareSize * 4);
    for (int y = 0; y < kCompareSize; ++y)
        for (int x = 0; x < kCompareSize; ++x)
        {
            const uint8_t* p = &pixels[size_t(y * kCompareSize + x) * 4];
            // Positions lie at pixel centres: row 7 is at 7.5 and passes the test against 8.0, row
            // 8 is at 8.5 and fails. Counted from the bottom, row 0 would be at 15.5 and lose its
            // red.
            EXPECT_EQ(p[0], y < 8 ? 255 : 0) << "red at " << x << "," << y;
            // In the same way column 3 is at 3.5 and still green, and column 4 at 4.5 is not.
            EXPECT_EQ(p[1], x < 4 ? 255 : 0) << "green at " << x << "," << y;
        }
}
