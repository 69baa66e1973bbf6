// A pass with a GLSL program and an alpha blend applied on each OpenGL
// ES device on Mesa: one triangle drawn over a cleared target and read back.
#include "Platform/GLES/GLESDispatch.h"
#include "Platform/GLES/MainDisplayGLES.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLESStartup.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderErrors.h"
#include "Runtime/ZudadoDor/Pass.h"
#include "Runtime/ZudadoDor/Program.h"
#include "Runtime/ZudadoDor/SubProgram.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using namespace ZudadoDor;

namespace
{
// A small target is enough for two sample points; at four bytes a pixel the readback takes 16 * 16
// * 4 = 1024 bytes.
constexpr int kMesaSize = 16;

// One text carries both stages, and the VERTEX and FRAGMENT macros select the part to compile. The
// fragment stage writes _Color unchanged, so any mixing with the background comes from the blend
// state.
const char* const kTintProgram =
    "!!GLES\n#ifdef VERTEX\nattribute vec4 _glesVertex;\nuniform highp mat4 glstate_matrix_mvp;\n"
    "void main() {\n    gl_Position = glstate_matrix_mvp * _glesVertex;\n}\n#endif\n"
    "#ifdef FRAGMENT\nuniform lowp vec4 _Color;\nvoid main() {\n    gl_FragColor = _Color;\n}\n#endif\n";
// The same program in GLSL ES 3.00: only the OpenGL ES 3.0 device takes "!!GLES3" texts.
const char* const kTintProgramGLES3 =
    "!!GLES3\n#version 300 es\n#ifdef VERTEX\nin vec4 _glesVertex;\nuniform highp mat4 glstate_matrix_mvp;\n"
    "void main() {\n    gl_Position = glstate_matrix_mvp * _glesVertex;\n}\n#endif\n"
    "#ifdef FRAGMENT\nuniform lowp vec4 _Color;\nout lowp vec4 _glesFragColor;\n"
    "void main() {\n    _glesFragColor = _Color;\n}\n#endif\n";

// Runs the same test body on the device chosen by the test parameter. The fixture owns the device
// and its display, and the log text is attached to failures so that driver or compile messages can
// be seen.
class PassMesa : public ::testing::TestWithParam<RenderingAPI>
{
protected:
    void SetUp() override
    {
        InstallGfxDeviceGLES();
        SetSelectedRenderingAPI(GetParam());
        SetMainDisplayRenderingSize(kMesaSize, kMesaSize);
        // One pointer type serves both devices, so the test body need not know which version it
        // draws with.
        device = static_cast<GfxDeviceGLES20*>(GetParam() == kRenderingAPIGLES3 ? CreateGfxDeviceGLES30()
                                                                                  : CreateGfxDeviceGLES20());
        // A fatal failure in SetUp keeps the test body from running, so the body may use device
        // without checking it.
        ASSERT_TRUE(device) << log.Text();
        SetGfxDevice(device);
        // With identity projection and view matrices the triangle's positions are already clip
        // coordinates.
        device->SetProjectionMatrix(Matrix4x4f());
        device->SetViewMatrix(Matrix4x4f());
        StartUp();
    }
    void TearDown() override
    {
        // Shutdown runs while the device is still installed. The global pointer is then cleared
        // before the device is deleted, so it never points at freed memory, and the display goes
        // last.
        ShutDown();
        SetGfxDevice(nullptr);
        DeleteWithLabel(device, kMemGfxDevice);
        ShutdownMainDisplay();
        SetSelectedRenderingAPI(0);
    }

    // A triangle covering the left half of the target, positions only.
    VBO* MakeTriangle()
    {
        // The corners fall on pixel positions (0, 0), (8, 0) and (0, 16). At the centre of row 2
        // the slanted edge is at x = 8 * (1 - 2.5 / 16) = 6.75, so pixel (2, 2) lies inside.
        static const float kPositions[9] = {-1, -1, 0, 0, -1, 0, -1, 1, 0};
        SourceVertexData data;
        data.channels[0] = {0, 0, 0, 3};
        data.streams[0].channelMask = 1;
        // Three floats of four bytes make the stride 12, and three vertices make the 36 bytes of
        // kPositions. A change to the position layout must keep the stride, the component count
        // above and vertexCount in step.
        data.streams[0].stride = 12;
        data.data = reinterpret_cast<const uint8_t*>(kPositions);
        data.dataSize = sizeof(kPositions);
        data.vertexCount = 3;
        VBO* vbo = device->CreateVBO();
        vbo->UploadVertexData(data);
        static const uint16_t kIndices[3] = {0, 1, 2};
        SourceIndexData indices;
        indices.indices = kIndices;
        indices.count = 3;
        vbo->UploadIndexData(indices);
        // The caller owns the buffer and has to give it back through the device's DeleteVBO.
        return vbo;
    }

    const char* TintProgram() const { return GetParam() == kRenderingAPIGLES3 ? kTintProgramGLES3 : kTintProgram; }
    // Rows follow each other without padding, four bytes a pixel: (2, 2) starts at byte (2 * 16 +
    // 2) * 4 = 136. There is no range check, so x and y must stay below kMesaSize.
    const uint8_t* PixelAt(const std::vector<uint8_t>& pixels, int x, int y) { return &pixels[(y * kMesaSize + x) * 4]; }

    LogCapture log;
    GfxDeviceGLES20* device = nullptr;
};
} // namespace

TEST_P(PassMesa, GlslPassWithAlphaBlendDrawsATriangle)
{
    PropertySheet sheet;
    sheet.SetVector(FastPropertyName("_Color"), {0, 0, 1, 0.5f});

    Pass* pass = new Pass(Pass::kNormalPass);
    pass->name = "TINT";
    Program* vertex = new Program(1, kProgramVertex);
    ShaderErrors errors;
    SubProgram* variant = new SubProgram(TintProgram(), errors);
    // Stops here if the text did not compile, before the variant's parameters are used.
    ASSERT_NE(variant->GetGpuProgram(), nullptr) << log.Text();
    variant->GetParams(0).MakeReady(); // as the builder does
    vertex->AddSubProgram(variant, 0, 0);
    pass->state.SetProgram(kProgramVertex, vertex);
    // The pass's state holds its own reference after SetProgram, so the creator's reference is
    // dropped and the program lives as long as the pass uses it.
    vertex->Release();
    // The GLSL text holds both stages; the fragment slot names a program
    // without variants.
    Program* fragment = new Program(0, kProgramFragment);
    fragment->SetGpuProgramID(0);
    // A vertex program with an empty fragment slot makes a pass unsupported where fixed function
    // is missing, so the slot is filled.
    pass->state.SetProgram(kProgramFragment, fragment);
    fragment->Release();
    // With a source alpha of 0.5, each channel becomes half source plus half background: blue over
    // red gives (0.5, 0, 0.5), or about 128 in red and blue.
    pass->state.srcBlend = pass->state.srcBlendAlpha = {5, {}};  // SrcAlpha
    pass->state.dstBlend = pass->state.dstBlendAlpha = {10, {}}; // OneMinusSrcAlpha
    pass->state.colorMask = {15, {}};
    pass->state.zTest = {8, {}}; // always
    // State objects, the support check and the channels are all prepared before ApplyPass, which
    // is called inside the frame.
    pass->state.PrepareStateObjects(0, &sheet);
    ASSERT_TRUE(pass->IsSupported(&sheet)) << log.Text();
    pass->PrepareChannels(&sheet);

    device->BeginFrame();
    device->SetViewport(0, 0, kMesaSize, kMesaSize);
    device->Clear(kGfxClearColor | kGfxClearDepth, {1, 0, 0, 1}, 1.0f, 0);
    // The returned channels tell the draw call which vertex data the program reads; null would
    // mean that nothing was applied.
    const ChannelAssigns* channels = pass->ApplyPass(0, &sheet, nullptr);
    ASSERT_NE(channels, nullptr);
    VBO* triangle = MakeTriangle();
    triangle->DrawSubMesh(*channels, 0, 3, kPrimitiveTriangles, 0, 3);

    std::vector<uint8_t> pixels(kMesaSize * kMesaSize * 4);
    // The pixels are read before EndFrame, while the drawn image is still the current target.
    ASSERT_TRUE(device->CaptureScreenshot(0, 0, kMesaSize, kMesaSize, pixels.data()));
    const uint8_t* inside = PixelAt(pixels, 2, 2);
    // Half of 255 is 127.5, and the tolerance of 2 leaves room for rounding of the low-precision
    // colour and of the blend.
    EXPECT_NEAR(inside[0], 128, 2) << "half the red background";
    EXPECT_NEAR(inside[1], 0, 1);
    EXPECT_NEAR(inside[2], 128, 2) << "half the blue tint";
    // This pixel's centre is at clip x = 14.5 / 8 - 1 = 0.81, right of the triangle, so it keeps
    // the exact clear colour and needs no tolerance.
    const uint8_t* outside = PixelAt(pixels, 14, 14);
    EXPECT_EQ(outside[0], 255);
    EXPECT_EQ(outside[2], 0);
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), gGL->GetError());
    device->EndFrame();
    // The buffer has to go while the device exists, as TearDown deletes the device.
    device->DeleteVBO(triangle);
    pass->Release();
}

// One process per OpenGL ES version runs its own instantiation.
INSTANTIATE_TEST_SUITE_P(GLES2, PassMesa, ::testing::Values(kRenderingAPIGLES2));
INSTANTIATE_TEST_SUITE_P(GLES3, PassMesa, ::testing::Values(kRenderingAPIGLES3));
