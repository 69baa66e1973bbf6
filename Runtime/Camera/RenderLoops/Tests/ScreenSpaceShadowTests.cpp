// The cascade parameters of screen-space shadow collection and the blur of
// the collected texture, on the OpenGL ES device on Mesa.
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderLoops/ScreenSpaceShadows.h"
#include "Runtime/Camera/RenderLoops/Testing/ReferenceFrameScene.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Materials/ScriptMapper.h"
#include "Runtime/Materials/Shader.h"
#include "Runtime/Materials/Testing/ShaderAssetFixture.h"
#include "Runtime/Shaders/BuiltinShaderParamNames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
// The scale is the window area divided by 640 x 480, held between 1 and 2. 800 x 600 gives 480000
// / 307200 = 1.5625, 1024 x 768 gives 2.56 and is cut to 2, and 320 x 240 gives 0.25 and is raised
// to 1.
TEST(ShadowBlurScreenScale, GrowsWithTheWindowAreaFromOneToTwo)
{
    struct Case
    {
        float width, height, scale;
    };
    const Case cases[] = {{1024, 768, 2.0f}, {320, 240, 1.0f}, {640, 480, 1.0f}, {800, 600, 1.5625f}, {4096, 4096, 2.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(ShadowBlurScreenScale(c.width, c.height), c.scale, 1e-4f) << c.width << " x " << c.height;
}

// The checks are member functions, so the GLES2 and GLES3 tests can run the same code. Each test
// calls Start itself, because SetUp could not be told which API to use.
class ScreenSpaceShadows : public ::testing::Test
{
protected:
    void Start(int renderingAPI)
    {
        ASSERT_TRUE(m_Scene.Start(renderingAPI)) << m_Scene.LogText();
        m_Mapper = static_cast<ScriptMapper*>(
            Object::Produce(ScriptMapper::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // The blur finds its shaders by name through this mapper. It starts empty, so a test
        // decides which of them exist.
        SetManagerPtrInContext(ManagerContext::kScriptMapper, m_Mapper);
        GetRenderManager().SetCurrentCamera(&m_Scene.GetCamera());
    }
    void AddBuiltinShader(const char* file, const char* name)
    {
        auto* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
        // Stored before the text is parsed, so TearDown destroys the shader even when the
        // assertion below leaves the function early.
        m_Shaders.push_back(shader);
        ASSERT_TRUE(shader->SetScriptText(EngineString(ShaderAssetTesting::ReadBuiltinShaderText(file).c_str()), false));
        m_Mapper->AddShader(shader, EngineString(name));
    }
    // A camera-sized collected texture: shadowed (r 0) on the left half,
    // lit on the right, all at the far distance.
    RenderTexture* Collected()
    {
        RenderTexture* collected = GetRenderBufferManager().GetTempBuffer(-1, -1, 0, kRTFormatARGB32, 0, 1, 1);
        if (collected == nullptr)
            return nullptr;
        GfxDevice& device = *GetGfxDevice();
        // The clears act on the active target, so the new texture must be made active first.
        RenderTexture::SetActive(collected, 0, -1);
        device.Clear(kGfxClearColor, ColorRGBAf{1, 0, 1, 0}, 1.0f, 0);
        // The whole texture has just been cleared as lit (red 1). The scissor keeps the second
        // clear, with red 0, to the left half, and must be off again or later drawing would be cut
        // to that half too.
        device.SetScissorRect(0, 0, kSide / 2, kSide);
        device.Clear(kGfxClearColor, ColorRGBAf{0, 0, 1, 0}, 1.0f, 0);
        device.DisableScissor();
        return collected;
    }
    std::vector<std::uint8_t> ReadBack()
    {
        // Four bytes per pixel. The capture reads the target that is active at the time, so this
        // has to run right after the drawing that is to be checked.
        std::vector<std::uint8_t> rgba(std::size_t(kSide * kSide * 4));
        EXPECT_TRUE(GetGfxDevice()->CaptureScreenshot(0, 0, kSide, kSide, rgba.data()));
        return rgba;
    }
    // Pixels lie row by row with red as the first byte: x 4 in row 1 starts at byte (kSide + 4) *
    // 4.
    static int Red(const std::vector<std::uint8_t>& rgba, int x, int y) { return rgba[std::size_t((y * kSide + x) * 4)]; }

    void TearDown() override
    {
        // Order matters here. The camera belongs to the scene, so the manager lets go of it first;
        // the blur materials go before the shaders they use; the mapper leaves the context before
        // it is destroyed; and the scene closes last.
        GetRenderManager().SetCurrentCamera(nullptr);
        DestroyShadowBlurMaterials();
        SetManagerPtrInContext(ManagerContext::kScriptMapper, nullptr);
        for (Shader* shader : m_Shaders)
            DestroySingleObject(shader);
        // Still null when the scene failed to start, since Start returns before making the mapper.
        if (m_Mapper != nullptr)
            DestroySingleObject(m_Mapper);
        m_Scene.Close();
    }

    static constexpr int kSide = ReferenceFrameScene::kFrameSide;
    ReferenceFrameScene m_Scene;
    ScriptMapper* m_Mapper = nullptr;
    std::vector<Shader*> m_Shaders;

    void SplitParamsReachTheDevice()
    {
        Matrix4x4f matrices[4];
        // Matrix i moves by i along x, so element (0, 3) tells which matrix arrived in which slot.
        for (int i = 0; i < 4; ++i)
            matrices[i].SetTranslate(Vector3f(float(i), 0, 0));
        // Five bounds describe four cascades. The near vector takes the first four and the far
        // vector the last four, so the third cascade runs from 12 to 30.
        const float splits[5] = {0.3f, 5, 12, 30, 60};
        // The fourth component is already a squared radius: it reaches both the sphere's own
        // vector and the vector of radii as it stands, without being squared again.
        const Vector4f spheres[4] = {{1, 2, 3, 4}, {5, 6, 7, 9}, {8, 9, 10, 16}, {11, 12, 13, 25}};
        SetShadowSplitParams(matrices, splits, spheres);
        const BuiltinShaderParamValues& values = GetGfxDevice()->GetBuiltinParamValues();
        int index = 0;
        ASSERT_TRUE(GetBuiltinMatrixParamIndex("_World2Shadow3", &index));
        EXPECT_FLOAT_EQ(values.GetMatrixParam(index).Get(0, 3), 3.0f);
        ASSERT_TRUE(GetBuiltinMatrixParamIndex("_World2Shadow1", &index));
        EXPECT_FLOAT_EQ(values.GetMatrixParam(index).Get(0, 3), 1.0f);
        // Shares index with the matrix lookups above; each lookup overwrites it before it is used.
        auto vector = [&](const char* name)
        {
            EXPECT_TRUE(FindBuiltinVectorParamIndex(name, &index)) << name;
            return values.GetVectorParam(index);
        };
        EXPECT_EQ(vector("_LightSplitsNear"), Vector4f(0.3f, 5, 12, 30));
        EXPECT_EQ(vector("_LightSplitsFar"), Vector4f(5, 12, 30, 60));
        EXPECT_EQ(vector("ruvov_ShadowSplitSpheres2"), Vector4f(8, 9, 10, 16));
        EXPECT_EQ(vector("ruvov_ShadowSplitSqRadii"), Vector4f(4, 9, 16, 25));
    }

    // The blur softens the edge between shadow and light, keeps both sides
    // away from it, and gives the collected texture back to the pool.
    void BlurSoftensTheEdge(bool rotated)
    {
        AddBuiltinShader("Shadow-ScreenBlur.shader", "Hidden/Shadow-ScreenBlur");
        // The blur call below is the same in both cases, so the rotated variant is chosen by its
        // shader being registered.
        if (rotated)
            AddBuiltinShader("Shadow-ScreenBlurRotated.shader", "Hidden/Shadow-ScreenBlurRotated");
        GetGfxDevice()->BeginFrame();
        RenderTexture* collected = Collected();
        ASSERT_NE(collected, nullptr);
        // Counted while the collected texture is taken, so one more free buffer afterwards means
        // that texture went back and the result is still held.
        const std::size_t freeBefore = GetRenderBufferManager().GetFreeCount();
        RenderTexture* blurred = BlurScreenSpaceShadows(collected, 2, 100.0f, 4.0f, 0.0f);
        ASSERT_NE(blurred, nullptr);
        EXPECT_NE(blurred, collected);
        EXPECT_EQ(GetRenderBufferManager().GetFreeCount(), freeBefore + 1);
        // Read before the frame ends, while the blurred texture is still the active target.
        const std::vector<std::uint8_t> rgba = ReadBack();
        GetGfxDevice()->EndFrame();
        // The caller owns the result and has to return it; the collected texture must not be
        // released here, as the blur has done that.
        GetRenderBufferManager().ReleaseTempBuffer(blurred);
        const int y = kSide / 2;
        // Columns 4 and kSide - 5 mirror each other far from the edge and must stay fully dark and
        // fully lit. Columns kSide / 2 - 1 and kSide / 2 touch the edge, so both must be mixed,
        // the shadowed one still being the darker.
        EXPECT_EQ(Red(rgba, 4, y), 0);
        EXPECT_EQ(Red(rgba, kSide - 5, y), 255);
        const int nearShadow = Red(rgba, kSide / 2 - 1, y), nearLight = Red(rgba, kSide / 2, y);
        EXPECT_GT(nearShadow, 0);
        EXPECT_LT(nearLight, 255);
        EXPECT_LT(nearShadow, nearLight);
        EXPECT_EQ(m_Scene.LogText().find("(Filename:"), std::string::npos) << m_Scene.LogText();
    }

    // With an empty mapper the input itself comes back, neither null nor released. In both
    // outcomes the caller therefore releases exactly the texture that was returned.
    void WithoutBlurShaderTheCollectedTextureStays()
    {
        GetGfxDevice()->BeginFrame();
        RenderTexture* collected = Collected();
        ASSERT_NE(collected, nullptr);
        EXPECT_EQ(BlurScreenSpaceShadows(collected, 2, 100.0f, 4.0f, 1.0f), collected);
        GetGfxDevice()->EndFrame();
        GetRenderBufferManager().ReleaseTempBuffer(collected);
    }
};
using ScreenSpaceShadowsGLES2 = ScreenSpaceShadows;
using ScreenSpaceShadowsGLES3 = ScreenSpaceShadows;

TEST_F(ScreenSpaceShadowsGLES2, SplitParamsReachTheDevice)
{
    Start(kRenderingAPIGLES2);
    SplitParamsReachTheDevice();
}
TEST_F(ScreenSpaceShadowsGLES2, PlainBlurSoftensTheEdge)
{
    Start(kRenderingAPIGLES2);
    BlurSoftensTheEdge(false);
}
TEST_F(ScreenSpaceShadowsGLES2, RotatedBlurSoftensTheEdge)
{
    Start(kRenderingAPIGLES2);
    BlurSoftensTheEdge(true);
}
TEST_F(ScreenSpaceShadowsGLES2, WithoutBlurShaderTheCollectedTextureStays)
{
    Start(kRenderingAPIGLES2);
    WithoutBlurShaderTheCollectedTextureStays();
}
TEST_F(ScreenSpaceShadowsGLES3, PlainBlurSoftensTheEdge)
{
    Start(kRenderingAPIGLES3);
    BlurSoftensTheEdge(false);
}
TEST_F(ScreenSpaceShadowsGLES3, RotatedBlurSoftensTheEdge)
{
    Start(kRenderingAPIGLES3);
    BlurSoftensTheEdge(true);
}
} // namespace
