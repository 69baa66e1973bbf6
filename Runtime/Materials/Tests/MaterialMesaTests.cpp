// The first frame drawn through a material on the OpenGL ES 2.0 and 3.0
// devices on Mesa: a shader from its text, a material with a texture and a
// colour, its pass set and a quad drawn into the back buffer, then read back;
// the same with the pass's fog, drawn through the program's fog variant.
#include "Platform/GLES/GLESDispatch.h"
#include "Platform/GLES/MainDisplayGLES.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLESStartup.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/Testing/ShaderAssetFixture.h"
#include "Runtime/Shaders/PropertySheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Small enough to read back whole: 16 * 16 * 4 = 1024 bytes.
constexpr int kFrameSize = 16;

// One GLSL text serves both stages, split by VERTEX and FRAGMENT, so the "fp" program holds only
// its header. The functions below edit this text by exact match, including spaces and line breaks;
// a change here must be carried over to their search strings.
const char* const kTexturedTintShader = R"(Shader "Test/TexturedTint" {
Properties {
 _MainTex ("Base", 2D) = "white" {}
 _Color ("Tint", Color) = (1,1,1,1)
}
SubShader {
 Pass {
  ZTest Always ZWrite Off Cull Off
Program "vp" {
SubProgram "gles " {
Bind "vertex" Vertex
Bind "texcoord" TexCoord0
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
varying mediump vec2 uv;
void main() {
  uv = _glesMultiTexCoord0.xy;
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
varying mediump vec2 uv;
void main() {
  gl_FragColor = texture2D(_MainTex, uv) * _Color;
}
#endif"
}
}
Program "fp" {
SubProgram "gles " {
"!!GLES"
}
}
 }
}
Fallback Off
})";

// The same shader for the OpenGL ES 3.0 device, in GLSL ES 3.00.
std::string TexturedTintShaderGLES3()
{
    std::string text = kTexturedTintShader;
    // The search resumes behind the inserted text, so a replacement that contains its own search
    // string cannot loop forever.
    const auto replace = [&text](const std::string& from, const std::string& to) {
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    };
    replace("SubProgram \"gles \"", "SubProgram \"gles3 \"");
    // The version line has to come before any other GLSL, so it goes directly behind the header.
    // This pattern matches the header that code follows; the next one matches the bare header of
    // the "fp" program.
    replace("\"!!GLES\n", "\"!!GLES3\n#version 300 es\n");
    replace("\"!!GLES\"", "\"!!GLES3\"");
    replace("attribute ", "in ");
    // Both stages declare uv with the same line, but it is an output in one and an input in the
    // other. The vertex stage is recognised by the body that follows, and must be replaced first;
    // the shorter pattern below would otherwise turn both into inputs.
    replace("varying mediump vec2 uv;\nvoid main() {\n  uv", "out mediump vec2 uv;\nvoid main() {\n  uv");
    replace("varying mediump vec2 uv;", "in mediump vec2 uv;\nout lowp vec4 _glesFragColor;");
    replace("gl_FragColor = texture2D", "_glesFragColor = texture");
    return text;
}

// The tint shader whose pass blends towards green with linear fog over 0..1
// of clip depth.
std::string FoggedTexturedTintShader(std::string text = kTexturedTintShader)
{
    const std::string cull = "Cull Off";
    // The text is a copy, so the shared constant stays unchanged. Fog goes in among the pass's
    // render states, before its programs.
    text.insert(text.find(cull) + cull.size(), " Fog { Mode Linear Color (0,1,0,1) Range 0, 1 }");
    return text;
}

class MaterialMesaBase : public ::testing::Test
{
protected:
    explicit MaterialMesaBase(bool es3) : m_ES3(es3) {}
    void SetUp() override
    {
        InstallGfxDeviceGLES();
        SetSelectedRenderingAPI(m_ES3 ? kRenderingAPIGLES3 : kRenderingAPIGLES2);
        SetMainDisplayRenderingSize(kFrameSize, kFrameSize);
        // Both devices are held through the ES 2.0 type, so the drawing code below is the same for
        // either.
        device = static_cast<GfxDeviceGLES20*>(m_ES3 ? CreateGfxDeviceGLES30() : CreateGfxDeviceGLES20());
        ASSERT_TRUE(device) << log.Text();
        SetGfxDevice(device);
        // With these matrices the quad's positions act as clip coordinates: corners at -1 and 1
        // reach the target's edges, and z is the clip depth the fog tests rely on.
        device->SetProjectionMatrix(Matrix4x4f());
        device->SetViewMatrix(Matrix4x4f());
        ZudadoDor::StartUp();
    }
    void TearDown() override
    {
        // The material goes before the shader and texture it uses, and all of them before the
        // device. A pointer may be null when a test stopped early, did not need the object or
        // destroyed it itself.
        if (material)
            DestroySingleObject(material);
        if (shader)
            DestroySingleObject(shader);
        if (texture)
            DestroySingleObject(texture);
        ZudadoDor::ShutDown();
        // The global pointer is cleared first, so it does not refer to a deleted device.
        SetGfxDevice(nullptr);
        DeleteWithLabel(device, kMemGfxDevice);
        ShutdownMainDisplay();
        SetSelectedRenderingAPI(0);
    }

    // A quad over the whole target with texture coordinates 0..1, its
    // triangles wound clockwise (front facing here).
    VBO* MakeQuad(float z = 0)
    {
        // Each vertex is five floats, three of position and two of texture coordinates, which
        // gives the stride of 20 bytes. The corners run bottom left, bottom right, top left, top
        // right. The caller must give the buffer back with DeleteVBO.
        const float kVertices[4 * 5] = {-1, -1, z, 0, 0, 1, -1, z, 1, 0, -1, 1, z, 0, 1, 1, 1, z, 1, 1};
        SourceVertexData data;
        // Channel 0 is the position at byte 0 with three components; channel 3 is the texture
        // coordinate at byte 12, behind those three floats, with two. The stream's mask 1 | 8 sets
        // bits 0 and 3 to match.
        data.channels[0] = {0, 0, 0, 3};
        data.channels[3] = {0, 12, 0, 2};
        data.streams[0].channelMask = 1 | 8;
        data.streams[0].stride = 20;
        data.data = reinterpret_cast<const uint8_t*>(kVertices);
        data.dataSize = sizeof(kVertices);
        data.vertexCount = 4;
        VBO* vbo = device->CreateVBO();
        vbo->UploadVertexData(data);
        static const uint16_t kIndices[6] = {0, 2, 1, 2, 3, 1};
        SourceIndexData indices;
        indices.indices = kIndices;
        indices.count = 6;
        vbo->UploadIndexData(indices);
        return vbo;
    }

    // A material of the text with a 2x2 texture of one colour and a tint
    // halving red, drawn over the whole target; the pixel at its centre.
    std::vector<uint8_t> DrawTexturedTintedQuad(const std::string& text, float z = 0)
    {
        shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
        EXPECT_TRUE(shader->SetScriptText(EngineString(text.c_str()), false)) << log.Text();
        texture = static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
        EXPECT_TRUE(texture->InitTexture(2, 2, kTexFormatRGBA32, 0, 1, 0));
        // All texels are equal, so filtering and orientation cannot change the result. The tint
        // makes it (200 * 0.5, 100 * 1, 50 * 1) = (100, 100, 50).
        const ColorRGBA32 pixels[4] = {{200, 100, 50, 255}, {200, 100, 50, 255}, {200, 100, 50, 255},
                                       {200, 100, 50, 255}};
        texture->SetPixels32(0, pixels, 4);
        texture->Apply(false, false);
        material = Ruvov::Material::CreateWithShader(shader, 0);
        material->SetTexture(FastPropertyName("_MainTex"), texture);
        material->SetColor(FastPropertyName("_Color"), ColorRGBAf(0.5f, 1, 1, 1));

        std::vector<uint8_t> read(kFrameSize * kFrameSize * 4);
        device->BeginFrame();
        device->SetViewport(0, 0, kFrameSize, kFrameSize);
        device->Clear(kGfxClearColor | kGfxClearDepth, {0, 0, 0, 1}, 1.0f, 0);
        const ChannelAssigns* channels = material->SetPass(0);
        // A fatal assertion cannot be used in a function that returns a value, so failure is
        // reported here and an empty vector returned, which ExpectPixel rejects by its size.
        EXPECT_NE(channels, nullptr) << log.Text();
        if (!channels)
            return {};
        VBO* quad = MakeQuad(z);
        quad->DrawSubMesh(*channels, 0, 6, kPrimitiveTriangles, 0, 4);
        // Read before EndFrame, while the back buffer still holds this drawing.
        EXPECT_TRUE(device->CaptureScreenshot(0, 0, kFrameSize, kFrameSize, read.data()));
        EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), gGL->GetError());
        device->EndFrame();
        device->DeleteVBO(quad);
        return read;
    }

    LogCapture log;
    GfxDeviceGLES20* device = nullptr;
    Shader* shader = nullptr;
    Texture2D* texture = nullptr;
    Ruvov::Material* material = nullptr;

private:
    bool m_ES3;
};

// The test framework constructs fixtures without arguments, so each API has a class of its own
// that passes the flag.
class MaterialGLES2Mesa : public MaterialMesaBase
{
protected:
    MaterialGLES2Mesa() : MaterialMesaBase(false) {}
};

class MaterialGLES3Mesa : public MaterialMesaBase
{
protected:
    MaterialGLES3Mesa() : MaterialMesaBase(true) {}
};

// The position is a pixel index, row * kFrameSize + column, with four bytes to a pixel. The size
// check ends only this function, not the calling test. Alpha is not compared.
void ExpectPixel(const std::vector<uint8_t>& read, int at, int r, int g, int b, int tolerance)
{
    ASSERT_GE(read.size(), static_cast<size_t>(at + 1) * 4);
    const uint8_t* p = &read[static_cast<size_t>(at) * 4];
    EXPECT_NEAR(p[0], r, tolerance) << at;
    EXPECT_NEAR(p[1], g, tolerance) << at;
    EXPECT_NEAR(p[2], b, tolerance) << at;
}
} // namespace

TEST_F(MaterialGLES2Mesa, TexturedTintedQuadReadsBack)
{
    const std::vector<uint8_t> read = DrawTexturedTintedQuad(kTexturedTintShader);
    // The first and last pixels are opposite corners and show that the quad covers the target; 8 *
    // 16 + 8 = 136 is the centre, near the edge the two triangles share.
    for (int at : {0, 8 * kFrameSize + 8, kFrameSize * kFrameSize - 1})
        ExpectPixel(read, at, 100, 100, 50, 1);
}

TEST_F(MaterialGLES3Mesa, TexturedTintedQuadReadsBack)
{
    // The expected colours equal those of the ES 2.0 test, so the translated text must keep the
    // shader's meaning.
    const std::vector<uint8_t> read = DrawTexturedTintedQuad(TexturedTintShaderGLES3());
    for (int at : {0, 8 * kFrameSize + 8, kFrameSize * kFrameSize - 1})
        ExpectPixel(read, at, 100, 100, 50, 1);
}

// At clip depth 0.5 linear fog over 0..1 leaves half the colour: halfway
// from (100, 100, 50) to green. Without the fog variant the quad is unfogged.
TEST_F(MaterialGLES2Mesa, FoggedPassDrawsThroughTheFogVariant)
{
    const std::vector<uint8_t> read = DrawTexturedTintedQuad(FoggedTexturedTintShader(), 0.5f);
    // The fog factor is (1 - 0.5) / (1 - 0) = 0.5. Red is 100 * 0.5 = 50, green 100 * 0.5 + 255 *
    // 0.5 = 177.5, and blue 50 * 0.5 = 25; the tolerance takes up rounding.
    ExpectPixel(read, 8 * kFrameSize + 8, 50, 178, 25, 2);
    EXPECT_EQ(log.CountContaining("failed to patch fog"), 0u) << log.Text();
}

TEST_F(MaterialGLES3Mesa, FoggedPassDrawsThroughTheFogVariant)
{
    // Fog is added after the translation, which leaves the "Cull Off" it is placed behind
    // untouched.
    const std::vector<uint8_t> read = DrawTexturedTintedQuad(FoggedTexturedTintShader(TexturedTintShaderGLES3()), 0.5f);
    ExpectPixel(read, 8 * kFrameSize + 8, 50, 178, 25, 2);
}

TEST_F(MaterialGLES2Mesa, MaterialWithoutAShaderDrawsWithTheBuiltinErrorShader)
{
    shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
    const std::string text = ShaderAssetTesting::ReadBuiltinShaderText("Internal-ErrorShader.shader");
    ASSERT_TRUE(shader->SetScriptText(EngineString(text.c_str()), false)) << log.Text();
    // The default has to be in place before the pass is set, since the material has no shader of
    // its own and draws with this one.
    Shader::SetDefault(shader);
    material = Ruvov::Material::CreateWithShader(nullptr, 0);

    device->BeginFrame();
    device->SetViewport(0, 0, kFrameSize, kFrameSize);
    device->Clear(kGfxClearColor | kGfxClearDepth, {0, 0, 0, 1}, 1.0f, 0);
    const ChannelAssigns* channels = material->SetPass(0);
    ASSERT_NE(channels, nullptr) << log.Text();
    VBO* quad = MakeQuad();
    quad->DrawSubMesh(*channels, 0, 6, kPrimitiveTriangles, 0, 4);
    std::vector<uint8_t> read(kFrameSize * kFrameSize * 4);
    ASSERT_TRUE(device->CaptureScreenshot(0, 0, kFrameSize, kFrameSize, read.data()));
    const uint8_t* p = &read[(8 * kFrameSize + 8) * 4];
    // The error shader's magenta is compared exactly: full red and blue, no green.
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[1], 0);
    EXPECT_EQ(p[2], 255);
    device->EndFrame();
    device->DeleteVBO(quad);
    // The fixture does not know about the default installed here, so the test removes it: first
    // the material that draws with it, then the default parsed form, then the pointer to the error
    // shader. The shader object itself is left to TearDown, and the null keeps TearDown from
    // destroying the material a second time.
    DestroySingleObject(material);
    material = nullptr;
    Shader::DeleteDefaultParsedShader();
    Shader::SetDefault(nullptr);
}
