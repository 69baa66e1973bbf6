// The built-in sprite shader's Metal programs drawing a textured, tinted,
// alpha-blended sprite through the Metal device on the stand-in, and what
// happens to a draw the stand-in cannot rasterise.
#include "Platform/Console/PlatformConsole.h"
#include "Platform/GLES/MainDisplayGLES.h"
#include "Platform/Metal/MetalRenderCommandEncoder.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/Metal/MetalFrameState.h"
#include "Runtime/GfxDevice/Metal/MetalRenderPass.h"
#include "Runtime/GfxDevice/Metal/Testing/MetalBuiltinPrograms.h"
#include "Runtime/GfxDevice/Metal/Testing/MetalDeviceTestScope.h"
#include "Runtime/GfxDevice/Metal/Testing/MetalProgramPair.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Shaders/PreparedTexture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

namespace
{
// The 2x2 texture stretched over 8x8 pixels gives each texel a 4x4 block, so pixels at 1 and 6 lie
// well inside a block, away from the texel edges.
constexpr int kSpriteTarget = 8;
// Only the alpha differs from one, so the texture's colours pass through unchanged and the blend
// weighs them by one half. Both devices receive these same 16 bytes.
const float kSpriteTint[4] = {1.0f, 1.0f, 1.0f, 0.5f};
// Texels red, green / blue, white, first row first.
const uint8_t kSpriteTexels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};

// The layout is 12 bytes of position, 4 of colour and 8 of texture coordinates, 24 in all with no
// padding. UploadSpriteQuad repeats these offsets by hand, so a change to the fields has to be
// made there too.
struct SpriteVertex
{
    float position[3];
    uint8_t color[4];
    float uv[2];
};

// A quad over the whole target; the texture's first row at the top.
void UploadSpriteQuad(VBO& vbo)
{
    static const SpriteVertex quad[4] = {
        {{-1, 1, 0}, {255, 255, 255, 255}, {0, 0}},
        {{1, 1, 0}, {255, 255, 255, 255}, {1, 0}},
        {{1, -1, 0}, {255, 255, 255, 255}, {1, 1}},
        {{-1, -1, 0}, {255, 255, 255, 255}, {0, 1}},
    };
    SourceVertexData data;
    // The second number of each channel is its byte offset in SpriteVertex (0, 12 and 16) and the
    // last is its component count.
    data.channels[kChannelVertex] = {0, 0, 0, 3};
    data.channels[kChannelColor] = {0, 12, 2, 4};
    data.channels[kChannelTexCoord0] = {0, 16, 0, 2};
    // The mask has to name the same three channels as the entries above, and the stride is the
    // whole 24-byte vertex.
    data.streams[0] = {kVertexMask | kColorMask | kTexCoord0Mask, 0, sizeof(SpriteVertex), 0, 0};
    data.data = reinterpret_cast<const uint8_t*>(quad);
    data.dataSize = sizeof(quad);
    data.vertexCount = 4;
    vbo.UploadVertexData(data);
    // Two triangles share the diagonal from corner 0 to corner 2. The indices stay within 0 to 3,
    // which matches the vertex range of 0 and 4 that the draws pass.
    static const uint16_t indices[6] = {0, 1, 2, 2, 3, 0};
    SourceIndexData indexData;
    indexData.indices = indices;
    indexData.count = 6;
    vbo.UploadIndexData(indexData);
}

// Both devices draw with this one mapping, so a difference between their pictures cannot come from
// differently bound vertex channels.
ChannelAssigns SpriteChannels()
{
    ChannelAssigns channels;
    channels.Bind(kChannelVertex, 1);
    channels.Bind(kChannelColor, kColorInput);
    channels.Bind(kChannelTexCoord0, 5);
    return channels;
}

// With the tint's alpha of 0.5 a channel becomes half source plus half target: red 255 over 0
// gives 127.5, and blue 0 over 255 gives 127.5 as well.
BlendStateDesc SpriteBlend()
{
    BlendStateDesc alphaBlend;
    alphaBlend.srcBlend = alphaBlend.srcBlendAlpha = 5;  // source alpha
    alphaBlend.dstBlend = alphaBlend.dstBlendAlpha = 10; // one minus source alpha
    return alphaBlend;
}

// The sprite shader's OpenGL ES 3.0 program text (after its prefix).
std::string SpriteGLES3Program()
{
    // A file that cannot be opened leaves the text empty; neither search then finds anything and
    // the result is an empty string.
    std::ifstream in(RUVOV_CONTENT_DIR "/BuiltinResources/Shaders/Sprites-Default.shader");
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    // The search starts at the opening quote, and the program runs up to the next quote, so its
    // text must not contain one. If the marker is absent, npos is passed on as it is, because npos
    // + 1 would wrap to 0 and find an unrelated quote.
    const size_t open = source.find("\"!!GLES3\n");
    const size_t close = open == std::string::npos ? open : source.find('"', open + 1);
    // The quote and !!GLES3 take 8 characters, so the result begins with the newline after them
    // and ends just before the closing quote.
    return close == std::string::npos ? std::string() : source.substr(open + 8, close - open - 8);
}

// The OpenGL ES 3.0 program's prepared values as the device reads them: its
// one vector (_Color) as 16 bytes, then the sprite texture for its one
// texture slot.
std::vector<uint8_t> SpriteValuesGLES3(const GpuProgramParameters& params, TextureID texture)
{
    std::vector<uint8_t> values(size_t(params.GetValuesSize()));
    // The copies below rely on exactly this layout, 16 bytes of vector followed by one
    // PreparedTexture. Any other shape is reported and returned as zeros, which keeps the copies
    // from writing past the buffer.
    if (params.GetValueParams().size() != 1 || !params.GetConstantBuffers().empty() ||
        params.GetTextureParams().size() != 1 || values.size() != sizeof(kSpriteTint) + sizeof(PreparedTexture))
    {
        ADD_FAILURE() << "the sprite program's parameters changed: " << values.size() << " value bytes";
        return values;
    }
    std::memcpy(values.data(), kSpriteTint, sizeof(kSpriteTint));
    PreparedTexture prepared;
    prepared.textureID = texture;
    // The flag and the matrix set below have to agree: both say that the texture coordinates are
    // used untransformed.
    prepared.flags = uint16_t(2 | PreparedTexture::kIdentityMatrix);
    prepared.matrix.SetIdentity();
    std::memcpy(values.data() + sizeof(kSpriteTint), &prepared, sizeof(prepared));
    return values;
}

// The same sprite through the OpenGL ES 3.0 device: rows from the top.
std::vector<uint8_t> DrawSpriteThroughGLES3()
{
    // This is a copy, not a reference, so line for line whatever the reference device changes in
    // the shared capabilities can be put back before the Metal part of the test goes on.
    const GraphicsCaps savedCaps = GetGraphicsCaps();
    SetSelectedRenderingAPI(kRenderingAPIGLES3);
    SetMainDisplayRenderingSize(kSpriteTarget, kSpriteTarget);
    auto* device = static_cast<GfxDeviceGLES30*>(CreateGfxDeviceGLES30());
    std::vector<uint8_t> rows;
    // If no device can be made, the rows stay empty while the clean-up after this block still
    // runs; the caller notices by the size of the result.
    if (device)
    {
        SetGfxDevice(device);
        device->SetProjectionMatrix(Matrix4x4f());
        device->SetViewMatrix(Matrix4x4f());
        RasterStateDesc noCull;
        noCull.cull = 0;
        device->SetRasterState(device->CreateRasterState(noCull));
        DepthStateDesc always;
        always.zTest = 8;
        always.zWrite = 0;
        device->SetDepthState(device->CreateDepthState(always));
        device->SetBlendState(device->CreateBlendState(SpriteBlend()), 0.0f);
        const TextureID texture = 31;
        device->UploadTexture2D(texture, 2, kSpriteTexels, sizeof(kSpriteTexels), 2, 2, kTexFormatRGBA32, 1, 0, 0,
                                0, 0);
        // Filter 0 is nearest and wrap 1 is clamp, so each pixel shows one whole texel. Linear
        // filtering would mix neighbours and make the expected colours depend on the exact sample
        // position.
        device->SetTextureParams(texture, 2, 0, 1, 1, false, 0);
        CreateGpuProgramOutput output;
        GlslGpuProgramGLES program(SpriteGLES3Program(), output);
        if (program.IsSupported() && output.params)
        {
            // The parameters are made ready before SpriteValuesGLES3 takes the size of its buffer
            // from them.
            output.params->MakeReady();
            // The prepared values: _Color and the sprite texture.
            GpuProgram* programs[kShaderTypeCount] = {nullptr, &program};
            // The GLSL program fills a single slot, with the tint and the texture in one value
            // stream. The Metal draw fills two slots, one for each stage.
            const GpuProgramParameters* params[kShaderTypeCount] = {nullptr, output.params};
            const std::vector<uint8_t> values = SpriteValuesGLES3(*output.params, texture);
            const uint8_t* valueStreams[kShaderTypeCount] = {nullptr, values.data()};
            device->BeginFrame();
            device->SetViewport(0, 0, kSpriteTarget, kSpriteTarget);
            device->Clear(kGfxClearColor, {0, 0, 1, 1}, 1.0f, 0);
            device->SetShadersPrepared(nullptr, programs, params, valueStreams);
            device->SetTexture(kShaderFragment, 0, 0, texture, 2, 0.0f);
            VBO* vbo = device->CreateVBO();
            UploadSpriteQuad(*vbo);
            vbo->DrawSubMesh(SpriteChannels(), 0, 6, kPrimitiveTriangles, 0, 4);
            std::vector<uint8_t> bottomUp(size_t(kSpriteTarget) * kSpriteTarget * 4);
            // The capture is taken after the draw and before EndFrame, while the frame is still
            // open.
            device->CaptureScreenshot(0, 0, kSpriteTarget, kSpriteTarget, bottomUp.data());
            device->EndFrame();
            device->DeleteVBO(vbo);
            // The capture starts with the bottom row, so rows are appended from the last to the
            // first: row 7, bytes 224 to 255, becomes row 0. This matches the order in which the
            // Metal pixels are compared.
            for (int row = kSpriteTarget - 1; row >= 0; --row)
                rows.insert(rows.end(), bottomUp.begin() + row * kSpriteTarget * 4,
                            bottomUp.begin() + (row + 1) * kSpriteTarget * 4);
        }
        device->DeleteTexture(texture);
        // The global pointer is cleared before the device is destroyed, so it never points to a
        // dead device. The texture goes first, while its device still exists.
        SetGfxDevice(nullptr);
        DeleteWithLabel(device, kMemGfxDevice);
    }
    ShutdownMainDisplay();
    SetSelectedRenderingAPI(0);
    // The capabilities are restored last, so that no earlier clean-up step can change them again.
    GetGraphicsCaps() = savedCaps;
    return rows;
}

class MetalSpriteDrawGLES3 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body, but TearDown still runs; it then finds no
        // vertex buffers and does not touch the device.
        ASSERT_TRUE(scope.hasDevice());
        scope.StartFrame(1);
        device().BeginFrame();
        RenderSurfaceBase* colors[1] = {&target};
        // The target has no depth surface, so only colour matters to the draws. The clear uses the
        // same blue as the OpenGL ES reference, as the blended results depend on it.
        device().SetRenderTargets(1, colors, nullptr, 0, 0);
        device().Clear(kGfxClearColor, {0, 0, 1, 1}, 1.0f, 0);
        device().SetProjectionMatrix(Matrix4x4f());
        device().SetViewMatrix(Matrix4x4f());
        device().SetDepthState(device().CreateDepthState(DepthStateDesc{}));
        RasterStateDesc noCull;
        noCull.cull = 0;
        device().SetRasterState(device().CreateRasterState(noCull));
    }
    GfxDeviceMetal& device() { return scope.device(); }

    // The fixture keeps the buffer and deletes it in TearDown, so tests must not delete it
    // themselves; the reference stays good until the test ends.
    VBO& NewSpriteQuad()
    {
        VBO* vbo = device().CreateVBO();
        vbos.push_back(vbo);
        UploadSpriteQuad(*vbo);
        return *vbo;
    }
    void TearDown() override
    {
        // TearDown runs before the members are destroyed, so the device in the scope is still
        // there to delete its buffers.
        for (VBO* vbo : vbos)
            device().DeleteVBO(vbo);
    }

    // The scope has to be declared before the target: members are initialised in this order, and
    // the target is made by the scope.
    MetalDeviceTestScope scope;
    MetalRenderSurface& target = scope.NewColorSurface(kSpriteTarget, kSpriteTarget);
    std::vector<VBO*> vbos;
};

// The caller owns the program. The parameters reported in output are not passed on, so a caller
// that needs them fills them in itself.
std::unique_ptr<GpuProgramMetal> CompileSpriteProgram(const std::string& source)
{
    CreateGpuProgramOutput output;
    return std::unique_ptr<GpuProgramMetal>(static_cast<GpuProgramMetal*>(CreateGpuProgramMetal(source, output)));
}
} // namespace

TEST_F(MetalSpriteDrawGLES3, TheSpriteShaderDrawsItsTintedTextureBlendedOverTheTarget)
{
    LogCapture log;
    const std::vector<uint8_t> gles = DrawSpriteThroughGLES3();
    // The reference must hold all 256 bytes, because the comparison at the end indexes it by the
    // Metal pixels' positions.
    ASSERT_EQ(gles.size(), size_t(kSpriteTarget) * kSpriteTarget * 4) << log.Text();
    SetGfxDevice(&device()); // the reference made its own device current
    ASSERT_TRUE(scope.hasDevice());
    const MetalBuiltinPrograms sprite =
        ReadMetalBuiltinPrograms(RUVOV_CONTENT_DIR "/BuiltinResources/Shaders/Sprites-Default.shader");
    ASSERT_EQ(sprite.vertex.size(), 1u);
    ASSERT_EQ(sprite.fragment.size(), 1u);
    auto vertex = CompileSpriteProgram(sprite.vertex[0]);
    auto fragment = CompileSpriteProgram(sprite.fragment[0]);
    // The parameters the sub-programs' bindings give.
    GpuProgramParameters vertexParams, fragmentParams;
    // The buffer's 80 bytes are a 4x4 float matrix at offset 0, which takes 64, and the 16-byte
    // _Color at offset 64.
    vertexParams.GetConstantBuffers().resize(1);
    vertexParams.GetConstantBuffers()[0].size = 80;
    vertexParams.AddMatrixParam(0, 0, "glstate_matrix_mvp", 4, 4, 0, nullptr);
    vertexParams.AddVectorParam(64, 0, 4, "_Color", 0, nullptr);
    vertexParams.MakeReady();
    GpuProgram* programs[kShaderTypeCount] = {nullptr, vertex.get(), fragment.get()};
    const GpuProgramParameters* params[kShaderTypeCount] = {nullptr, &vertexParams, &fragmentParams};
    // The vertex stream holds just the tint. The matrix is not in it, so it has to come from the
    // matrices SetUp gave the device. The fragment program has no parameters here and gets no
    // values.
    const uint8_t* values[kShaderTypeCount] = {nullptr, reinterpret_cast<const uint8_t*>(kSpriteTint), nullptr};
    device().SetBlendState(device().CreateBlendState(SpriteBlend()), 0.0f);
    device().SetShadersPrepared(nullptr, programs, params, values);

    const TextureID texture = 31;
    device().UploadTexture2D(texture, 2, kSpriteTexels, sizeof(kSpriteTexels), 2, 2, kTexFormatRGBA32, 1, 0, 0, 0, 0);
    device().SetTextureParams(texture, 2, 0, 1, 1, false, 0);
    device().SetTexture(kShaderFragment, 0, 0, texture, 2, 0.0f);
    ASSERT_NE(GetMetalFrameState().renderEncoder, nullptr);

    NewSpriteQuad().DrawSubMesh(SpriteChannels(), 0, 6, kPrimitiveTriangles, 0, 4);
    // A draw can be recorded without being rasterised, which would leave the target plain blue, so
    // this count is checked before the pixels.
    EXPECT_EQ(GetMetalFrameState().renderEncoder->RasterizedDrawCount(), 1) << log.Text();
    // The pass is ended before its target is read back.
    EndCurrentMetalRenderPass();
    const std::vector<uint8_t> pixels = ReadMetalTexturePixels(*target.texture);
    // Half the texel over the blue background.
    const struct
    {
        int x, y;
        int rgb[3];
    } expected[] = {{1, 1, {128, 0, 128}}, {6, 1, {0, 128, 128}}, {1, 6, {0, 0, 255}}, {6, 6, {128, 128, 255}}};
    for (const auto& e : expected)
        for (int c = 0; c < 3; ++c)
            EXPECT_LE(std::abs(int(pixels[size_t(e.y * kSpriteTarget + e.x) * 4 + c]) - e.rgb[c]), 1)
                << "pixel " << e.x << "," << e.y << " channel " << c;
    // Each mismatch is counted, but only the first eight are printed, so a wholly wrong picture
    // does not flood the output. Alpha is compared here too, unlike in the spot checks above.
    int differing = 0;
    for (size_t i = 0; i < pixels.size(); ++i)
        if (std::abs(int(pixels[i]) - int(gles[i])) > 1 && ++differing <= 8)
            ADD_FAILURE() << "pixel " << (i / 4) % kSpriteTarget << "," << (i / 4) / kSpriteTarget << " channel "
                          << i % 4 << ": Metal " << int(pixels[i]) << ", GLES 3 " << int(gles[i]);
    EXPECT_EQ(differing, 0) << "the same sprite through the OpenGL ES 3.0 device";
    device().DeleteTexture(texture);
}

TEST_F(MetalSpriteDrawGLES3, ADrawOutsideTheSubsetIsRecordedAndWhatItLacksNamedOnce)
{
    struct LineSink final : PlatformConsoleSink
    {
        // The text is copied into a string, so the lines do not depend on the caller's buffer
        // after the write returns.
        void Write(PlatformConsoleStream, const char* text) override { lines.push_back(text); }
        std::vector<std::string> lines;
    } sink;
    SetPlatformConsoleSink(&sink);
    MetalProgramPair programs;
    programs.Bind(device());
    ChannelAssigns channels;
    channels.Bind(kChannelVertex, 1);
    channels.Bind(kChannelColor, kColorInput);
    VBO& quad = NewSpriteQuad();
    device().SetWireframe(true);
    quad.DrawSubMesh(channels, 0, 6, kPrimitiveTriangles, 0, 4);
    quad.DrawSubMesh(channels, 0, 6, kPrimitiveTriangles, 0, 4);
    // The sink is a local object, so it is unregistered before the first assertion that could
    // leave the test early.
    SetPlatformConsoleSink(nullptr);
    MTLRenderCommandEncoder* encoder = GetMetalFrameState().renderEncoder;
    ASSERT_NE(encoder, nullptr);
    EXPECT_EQ(encoder->DrawCount(), 2) << "both draws are recorded";
    EXPECT_EQ(encoder->RasterizedDrawCount(), 0);
    size_t named = 0;
    // Each exact match, newline included, adds one; other console lines are ignored and do not
    // disturb the count.
    for (const std::string& line : sink.lines)
        named += line == "Metal stand-in: draws needing wireframe fill are recorded, not rasterised\n";
    EXPECT_EQ(named, 1u);
}
