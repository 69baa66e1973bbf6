// The vertex-lit and light pre-pass paths and a projector on the OpenGL ES
// device on Mesa, compared with reviewed reference frames: a wall and
// panels lit by a shadowed directional light, two point lights and a spot.
#include "Platform/GLES/MainDisplayGLES.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderLoops/Testing/FrameQuadRenderer.h"
#include "Runtime/Camera/RenderLoops/Testing/ReferenceFrameCompare.h"
#include "Runtime/Camera/RenderLoops/Testing/ReferenceFrameScene.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Effects/CameraImageFilters.h"
#include "Runtime/Effects/Light.h"
#include "Runtime/Effects/Projector.h"
#include "Runtime/Effects/Testing/RenderPathShaders.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/GLTextureSettings.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/ScriptMapper.h"
#include "Runtime/Materials/Shader.h"
#include "Runtime/Materials/Testing/ShaderAssetFixture.h"
#include "Runtime/Settings/QualitySettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

namespace
{
using namespace RenderPathShaders;

// Builds a small scene on a real device and checks the frames it renders. A test calls StartScene
// first, adds panels and lights through the helpers, chooses the camera's path and then renders.
// Everything the helpers create is recorded in m_Objects or m_Assets, which TearDown empties, so
// tests never destroy anything themselves.
class RenderPathFrame : public ::testing::Test
{
protected:
    // The object is recorded at once, so it is destroyed even if the test stops early. The cast is
    // unchecked: classID must be the class ID of T.
    template<class T> T* Produce(int classID, MemoryLabel label)
    {
        auto* object = static_cast<T*>(Object::Produce(classID, 0, label, kCreateObjectDefault));
        m_Assets.push_back(object);
        return object;
    }
    // m_Objects keeps creation order, and one test picks a panel by its index.
    Ruvov::GameObject* Make(const char* name, std::initializer_list<const char*> components, const Vector3f& position)
    {
        Ruvov::GameObject* object = CreateGameObject(name, components);
        m_Objects.push_back(object);
        object->GetTransform()->SetPosition(position);
        return object;
    }
    // Text that does not parse fails the test without stopping it, since ASSERT cannot be used in
    // a function that returns a value. The log is printed to show the reason.
    Shader* NewShader(const std::string& text)
    {
        auto* shader = Produce<Shader>(Shader::kClassID, kMemShader);
        EXPECT_TRUE(shader->SetScriptText(EngineString(text.c_str()), false)) << m_Scene.LogText();
        return shader;
    }
    Ruvov::Material* NewMaterial(Shader* shader, const ColorRGBAf& color)
    {
        Ruvov::Material* material = Ruvov::Material::CreateWithShader(shader, 0);
        m_Assets.push_back(material);
        material->SetColor(FastPropertyName("_Color"), color);
        return material;
    }
    FrameQuadRenderer& Panel(const char* name, const Vector3f& position, float size, Ruvov::Material* material)
    {
        Ruvov::GameObject* object = Make(name, {"Transform", "FrameQuadRenderer"}, position);
        object->GetTransform()->SetLocalScale({size, size, size});
        auto* renderer = object->QueryComponent<FrameQuadRenderer>();
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(material, 0);
        return *renderer;
    }
    // The derived values are refreshed after type, colour and range are set. LitScene refreshes
    // them again for the sun and the spot, which it changes further.
    Light& AddLight(const char* name, int type, const Vector3f& position, const ColorRGBAf& color, float range)
    {
        Light& light = *Make(name, {"Transform", "Light"}, position)->QueryComponent<Light>();
        light.SetType(type);
        light.SetColor(color);
        light.SetRange(range);
        light.UpdateDerivedValues();
        return light;
    }
    // Registers the shader under the given name, so m_Mapper must already exist.
    void AddBuiltinShader(const char* file, const char* name)
    {
        Shader* shader = NewShader(ShaderAssetTesting::ReadBuiltinShaderText(file));
        m_Mapper->AddShader(shader, EngineString(name));
    }
    // A failed ASSERT here returns only from this function, not from the test. That is why each
    // caller checks HasFatalFailure before it goes on; without the check it would build a scene on
    // a device that did not start.
    void StartScene(int renderingAPI)
    {
        ASSERT_TRUE(m_Scene.Start(renderingAPI, true)) << m_Scene.LogText();
        // The pre-pass path draws into an intermediate texture copied to the screen at the end.
        InstallImageFilters();
        m_Mapper = Produce<ScriptMapper>(ScriptMapper::kClassID, kMemBaseObject);
        SetManagerPtrInContext(ManagerContext::kScriptMapper, m_Mapper);
        // The render loops look these shaders up by name through the mapper, so a name changed
        // here is a shader not found there.
        AddBuiltinShader("Internal-PrePassLighting.shader", "Hidden/Internal-PrePassLighting");
        AddBuiltinShader("Internal-PrePassCollectShadows.shader", "Hidden/Internal-PrePassCollectShadows");
        AddBuiltinShader("Internal-CombineDepthNormals.shader", "Hidden/Internal-CombineDepthNormals");
        AddBuiltinShader("Camera-DepthTexture.shader", "Hidden/Camera-DepthTexture");
        AddBuiltinShader("Internal-BlitCopy.shader", "Hidden/BlitCopy");
        AddBuiltinShader("Diffuse.shader", "Diffuse");
        m_Settings = Produce<RenderSettings>(RenderSettings::kClassID, kMemBaseObject);
        m_Settings->Reset();
        // The tests without lights compute their expected pixels from this colour, and the
        // reference frames contain it too.
        m_Settings->m_AmbientLight = ColorRGBAf{0.15f, 0.15f, 0.2f, 1};
        SetManagerPtrInContext(ManagerContext::kRenderSettings, m_Settings);
        m_Settings->AwakeFromLoad(kDefaultAwakeFromLoad);
        m_Quality = Produce<QualitySettings>(QualitySettings::kClassID, kMemBaseObject);
        m_Quality->Reset();
        // A reference, so the writes below change the active quality level itself. They replace
        // whatever shadow settings Reset chose, and the distance of 40 reaches well past the wall
        // at z 12.
        QualitySetting& level = m_Quality->m_QualitySettings[std::size_t(m_Quality->m_CurrentQuality)];
        level.shadows = 1;
        level.shadowProjection = 0;
        level.shadowDistance = 40.0f;
        SetManagerPtrInContext(ManagerContext::kQualitySettings, m_Quality);
    }

    // The wall and three panels, a shadowed sun, two point lights and a spot.
    void LitScene(Shader* shader)
    {
        // The wall is the backdrop that receives shadows and casts none. The order of the four
        // panels matters: "small panel" has to stay at index 3 of m_Objects.
        Panel("wall", {0, 0, 12}, 12, NewMaterial(shader, {0.8f, 0.8f, 0.8f, 1})).SetCastShadows(false);
        Panel("left panel", {-2.2f, 1.2f, 9}, 2.5f, NewMaterial(shader, {1, 1, 1, 1}));
        Panel("right panel", {2.0f, -1.0f, 8}, 3, NewMaterial(shader, {1, 1, 1, 1}));
        Panel("small panel", {0.3f, 1.8f, 7}, 1.2f, NewMaterial(shader, {1, 0.9f, 0.5f, 1}));
        Light& sun = AddLight("sun", kLightDirectional, {0, 0, 0}, {1.0f, 0.95f, 0.8f, 1}, 10);
        sun.SetIntensity(0.3f);
        // This is a local copy: the edits reach the light only through SetShadows.
        ShadowSettings sunShadows = sun.GetShadows();
        sunShadows.m_Type = 1;
        sunShadows.m_Strength = 0.8f;
        sunShadows.m_Bias = 0.15f;
        sun.SetShadows(sunShadows);
        sun.GetGameObjectPtr()->GetTransform()->SetRotation(EulerToQuaternion(Vector3f(0.5f, -0.5f, 0)));
        // Needed again because the rotation, intensity and shadows were set after AddLight had
        // refreshed the derived values.
        sun.UpdateDerivedValues();
        // Both point lights sit just in front of the wall at z 12, 1.5 and 1 units away, so their
        // pools of light fall on it well within their ranges.
        AddLight("red point", kLightPoint, {-2.5f, -2.0f, 10.5f}, {1, 0.2f, 0.1f, 1}, 4.5f).SetIntensity(1.5f);
        AddLight("blue point", kLightPoint, {3.0f, 3.0f, 11.0f}, {0.2f, 0.3f, 1, 1}, 5.0f).SetIntensity(1.5f);
        // Has the same x and y as the right panel and is not rotated, so it shines straight along
        // +z onto the panel 5 units away, within its range of 12.
        Light& spot = AddLight("green spot", kLightSpot, {2.0f, -1.0f, 3.0f}, {0.2f, 1, 0.3f, 1}, 12);
        spot.SetSpotAngle(40);
        spot.SetIntensity(1.2f);
        spot.UpdateDerivedValues();
    }

    // Renders one frame and compares it with the stored reference of that name. The checks before
    // the comparison catch a GL error or a logged message even where the pixels come out right. A
    // missing capture stops here, as there would be no pixels to compare.
    void Capture(const char* reference)
    {
        ReferenceFrame frame = m_Scene.RenderFrame();
        ASSERT_TRUE(frame.captured);
        EXPECT_EQ(frame.glError, 0u);
        EXPECT_EQ(m_Scene.LogText().find("(Filename:"), std::string::npos) << m_Scene.LogText();
        ExpectFrameMatchesReference(frame.rgba, ReferenceFrameScene::kFrameSide, REFERENCE_FRAMES_DIR, ACTUAL_FRAMES_DIR,
                                    reference);
    }

    // The order matters. Scene objects go before the materials and shaders they use, and the
    // manager pointers are cleared before m_Assets is destroyed, because the mapper and both
    // settings objects are in that list and the context would be left pointing at dead objects.
    // The scene closes last, after everything created in it. This also runs when StartScene
    // failed, with the lists possibly empty.
    void TearDown() override
    {
        UninstallImageFilters();
        for (Ruvov::GameObject* object : m_Objects)
            DestroyObjectHighLevel(object);
        m_Objects.clear();
        SetManagerPtrInContext(ManagerContext::kQualitySettings, nullptr);
        SetManagerPtrInContext(ManagerContext::kRenderSettings, nullptr);
        SetManagerPtrInContext(ManagerContext::kScriptMapper, nullptr);
        for (Object* object : m_Assets)
            DestroySingleObject(object);
        m_Assets.clear();
        m_Scene.Close();
    }

    ReferenceFrameScene m_Scene;
    // This pointer and the two below do not own their objects; m_Assets does.
    ScriptMapper* m_Mapper = nullptr;
    RenderSettings* m_Settings = nullptr;
    QualitySettings* m_Quality = nullptr;
    std::vector<Ruvov::GameObject*> m_Objects;
    std::vector<Object*> m_Assets;
};
using RenderPathFrameGLES2 = RenderPathFrame;
using RenderPathFrameGLES3 = RenderPathFrame;
} // namespace

TEST_F(RenderPathFrameGLES3, PrePassLightsAShadowedSunTwoPointsAndASpot)
{
    StartScene(kRenderingAPIGLES3);
    if (HasFatalFailure())
        return;
    // Without this capability the camera falls back to path 1, and a forward frame would be
    // compared with the pre-pass reference.
    ASSERT_TRUE(GetGraphicsCaps().hasDeferredLighting);
    LitScene(NewShader(PrePassShader()));
    // The path numbers used in these tests are 0 for vertex-lit, 1 for forward and 2 for pre-pass.
    m_Scene.GetCamera().m_RenderingPath = 2;
    ASSERT_EQ(m_Scene.GetCamera().GetRenderingPath(), 2);
    Capture("prepass-scene-gles3");
}

// A panel whose shader has no pre-pass subshader is handed to the forward
// loop and drawn over the pre-pass result, depth-tested against it.
TEST_F(RenderPathFrameGLES3, ItemsWithoutAPrePassSubShaderAreDrawnForward)
{
    StartScene(kRenderingAPIGLES3);
    if (HasFatalFailure())
        return;
    LitScene(NewShader(PrePassShader()));
    // LitScene creates the wall, left, right and small panels in that order, so index 3 is the
    // small one. The name check below makes a reordering fail here rather than in the pixel
    // values.
    FrameQuadRenderer& small = *m_Objects[3]->QueryComponent<FrameQuadRenderer>();
    ASSERT_EQ(m_Objects[3]->GetName(), std::string("small panel"));
    small.SetMaterial(NewMaterial(NewShader(FlatShader("Test/ForwardOnly", "")), {1, 0.9f, 0.5f, 1}), 0);
    m_Scene.GetCamera().m_RenderingPath = 2;
    ReferenceFrame frame = m_Scene.RenderFrame();
    ASSERT_TRUE(frame.captured);
    EXPECT_EQ(frame.glError, 0u);
    // The panel's centre, (0.3, 1.8, 7) seen through 60 degrees: about pixel (34, 46).
    const std::size_t at = std::size_t((46 * ReferenceFrameScene::kFrameSide + 34) * 4);
    // The flat shader is unlit, so the material colour arrives unchanged: 0.9 x 255 = 229.5,
    // stored as 230, and 0.5 x 255 = 127.5, stored as 128. The row follows from 1.8 / (7 x tan 30)
    // = 0.445, times 32 is about 14, plus the middle row 32 gives 46; rows count upwards from the
    // bottom.
    EXPECT_EQ(frame.rgba[at], 255);
    EXPECT_EQ(frame.rgba[at + 1], 230);
    EXPECT_EQ(frame.rgba[at + 2], 128);
}

TEST_F(RenderPathFrameGLES3, PrePassFramesHandEveryTemporaryBack)
{
    StartScene(kRenderingAPIGLES3);
    if (HasFatalFailure())
        return;
    LitScene(NewShader(PrePassShader()));
    m_Scene.GetCamera().m_RenderingPath = 2;
    // Mode 3 combines modes 1 and 2, which other tests ask for singly, so the frame needs the
    // temporaries of both.
    m_Scene.GetCamera().SetDepthTextureMode(3);
    ReferenceFrame first = m_Scene.RenderFrame();
    // Measured after a first frame because the pool keeps released textures. A total that then
    // stays the same shows that later frames reuse them, while the taken count shows that none is
    // still held.
    const std::int64_t memory = RenderTexture::GetRenderTextureMemoryTotal();
    EXPECT_EQ(GetRenderBufferManager().GetTakenCount(), 0u);
    for (int frame = 0; frame < 3; ++frame)
        m_Scene.RenderFrame();
    EXPECT_EQ(RenderTexture::GetRenderTextureMemoryTotal(), memory);
    EXPECT_EQ(GetRenderBufferManager().GetTakenCount(), 0u);
    EXPECT_EQ(first.glError, 0u);
    // Every pooled texture gone between frames, the camera's target with
    // them: the next frame takes its textures anew and draws the same.
    GetRenderBufferManager().Cleanup();
    ReferenceFrame again = m_Scene.RenderFrame();
    // Exact equality is fair here: same scene, same device, only the textures are new.
    EXPECT_TRUE(again.rgba == first.rgba);
    EXPECT_EQ(GetRenderBufferManager().GetTakenCount(), 0u);
}

// Forward-drawn and transparent items are drawn once more each into the
// pre-pass depth texture when the camera asks for depth, and the camera's
// target is active again afterwards: the frame does not change.
TEST_F(RenderPathFrameGLES3, ForwardAndTransparentItemsJoinThePrePassDepthTexture)
{
    StartScene(kRenderingAPIGLES3);
    if (HasFatalFailure())
        return;
    // With a native depth texture the pre-pass depth can be used directly. Without one, the base
    // passes are drawn again for depth, and the count of extra draws below would differ.
    ASSERT_TRUE(GetGraphicsCaps().hasNativeDepthTexture);
    Shader* lit = NewShader(PrePassShader());
    Shader* flat = NewShader(FlatShader("Test/ForwardOpaque", "\"RenderType\"=\"Opaque\""));
    Panel("wall", {0, 0, 12}, 12, NewMaterial(lit, {0.8f, 0.8f, 0.8f, 1}));
    Panel("forward panel", {-1.5f, 0, 9}, 2, NewMaterial(flat, {1, 0.9f, 0.5f, 1}));
    Ruvov::Material* glass = NewMaterial(flat, {0.2f, 0.4f, 1, 1});
    // Queue 3000 makes this panel a transparent item although it shares its shader with the opaque
    // forward panel.
    glass->SetCustomRenderQueue(3000);
    Panel("glass panel", {1.5f, 0, 8}, 2, glass);
    AddLight("point", kLightPoint, {0, 0, 9}, {1, 1, 1, 1}, 8);
    Camera& camera = m_Scene.GetCamera();
    camera.m_RenderingPath = 2;
    // Resets the counters just before rendering, so the returned count covers that one frame, and
    // hands the frame back through the parameter.
    auto draws = [&](int depthMode, ReferenceFrame& frame) {
        camera.SetDepthTextureMode(depthMode);
        GetGfxDevice()->GetFrameStats().ResetCounters();
        frame = m_Scene.RenderFrame();
        return GetGfxDevice()->GetFrameStats().counters.drawCalls;
    };
    ReferenceFrame plain, withDepth;
    const int without = draws(0, plain);
    const int with = draws(1, withDepth);
    ASSERT_TRUE(plain.captured && withDepth.captured);
    EXPECT_EQ(withDepth.glError, 0u);
    // One extra draw for the forward panel and one for the glass. The wall adds none, because the
    // pre-pass has already written its depth.
    EXPECT_EQ(with - without, 2);
    EXPECT_TRUE(plain.rgba == withDepth.rgba);
    EXPECT_EQ(GetRenderBufferManager().GetTakenCount(), 0u);
}

// Without a light the light buffer is a small white texture in LDR: the
// panels show their colour times the ambient light alone.
TEST_F(RenderPathFrameGLES3, WithoutLightsThePrePassShowsAmbientOnly)
{
    StartScene(kRenderingAPIGLES3);
    if (HasFatalFailure())
        return;
    Panel("wall", {0, 0, 12}, 12, NewMaterial(NewShader(PrePassShader()), {0.8f, 0.8f, 0.8f, 1}));
    m_Scene.GetCamera().m_RenderingPath = 2;
    ReferenceFrame frame = m_Scene.RenderFrame();
    ASSERT_TRUE(frame.captured);
    EXPECT_EQ(frame.glError, 0u);
    EXPECT_EQ(GetRenderBufferManager().GetTakenCount(), 0u);
    // 0.8 x ambient (0.15, 0.15, 0.2) at the centre.
    const std::size_t at = std::size_t((32 * ReferenceFrameScene::kFrameSide + 32) * 4);
    // 0.8 x 0.15 x 255 = 30.6 and 0.8 x 0.2 x 255 = 40.8, hence 31 and 41; the tolerance of 2
    // leaves room for rounding in the 8-bit buffers.
    EXPECT_NEAR(frame.rgba[at], 31, 2);
    EXPECT_NEAR(frame.rgba[at + 1], 31, 2);
    EXPECT_NEAR(frame.rgba[at + 2], 41, 2);
}

// In HDR the light buffer holds light as is, so the empty one is black and
// the panels show the same ambient colour.
TEST_F(RenderPathFrameGLES3, WithoutLightsAnHDRPrePassShowsAmbientOnly)
{
    StartScene(kRenderingAPIGLES3);
    if (HasFatalFailure())
        return;
    Panel("wall", {0, 0, 12}, 12, NewMaterial(NewShader(PrePassShader()), {0.8f, 0.8f, 0.8f, 1}));
    Camera& camera = m_Scene.GetCamera();
    camera.m_RenderingPath = 2;
    camera.m_HDR = true;
    // Asking for HDR does not guarantee it. Without this check a device lacking HDR targets would
    // repeat the LDR test and pass.
    if (!camera.UsesHDR())
        GTEST_SKIP() << "no HDR targets on this device";
    ReferenceFrame frame = m_Scene.RenderFrame();
    ASSERT_TRUE(frame.captured);
    EXPECT_EQ(frame.glError, 0u);
    EXPECT_EQ(m_Scene.LogText().find("(Filename:"), std::string::npos) << m_Scene.LogText();
    EXPECT_EQ(GetRenderBufferManager().GetTakenCount(), 0u);
    const std::size_t at = std::size_t((32 * ReferenceFrameScene::kFrameSide + 32) * 4);
    EXPECT_NEAR(frame.rgba[at], 31, 2);
    EXPECT_NEAR(frame.rgba[at + 1], 31, 2);
    EXPECT_NEAR(frame.rgba[at + 2], 41, 2);
}

// HDR lights add into a float light buffer instead of multiplying 2^-light
// into an 8-bit one: the lit scene comes out the same within rounding.
TEST_F(RenderPathFrameGLES3, HDRPrePassLightsTheSceneAsLDRDoes)
{
    StartScene(kRenderingAPIGLES3);
    if (HasFatalFailure())
        return;
    LitScene(NewShader(PrePassShader()));
    Camera& camera = m_Scene.GetCamera();
    camera.m_RenderingPath = 2;
    // Both frames come from one scene and one camera, so HDR is the only difference between them.
    ReferenceFrame ldr = m_Scene.RenderFrame();
    camera.m_HDR = true;
    if (!camera.UsesHDR())
        GTEST_SKIP() << "no HDR targets on this device";
    ReferenceFrame hdr = m_Scene.RenderFrame();
    ASSERT_TRUE(ldr.captured && hdr.captured);
    EXPECT_EQ(hdr.glError, 0u);
    EXPECT_EQ(m_Scene.LogText().find("(Filename:"), std::string::npos) << m_Scene.LogText();
    int largest = 0;
    for (std::size_t i = 0; i < ldr.rgba.size(); ++i)
        largest = std::max(largest, std::abs(int(ldr.rgba[i]) - int(hdr.rgba[i])));
    // In LDR, lights of 1 and 2 multiply to 0.5 x 0.25 = 0.125, which is 2^-3, the encoding of
    // their sum. The stored value has only 8 bits: around a light of 1, one step shifts the
    // decoded light by almost 3 / 255, so a few levels of difference are expected.
    EXPECT_LE(largest, 6);
    EXPECT_EQ(GetRenderBufferManager().GetTakenCount(), 0u);
}

TEST_F(RenderPathFrameGLES3, MissingLightingShadersLeaveTheFrameGoingSilently)
{
    StartScene(kRenderingAPIGLES3);
    if (HasFatalFailure())
        return;
    // Only the context's pointer is cleared, so shader lookups find no mapper; the mapper itself
    // stays in m_Assets and is destroyed in TearDown.
    SetManagerPtrInContext(ManagerContext::kScriptMapper, nullptr);
    LitScene(NewShader(PrePassShader()));
    m_Scene.GetCamera().m_RenderingPath = 2;
    // Mode 2 adds a texture that also needs one of the named shaders, so that lookup fails in this
    // frame as well. The test asks for a captured frame, no GL error and no buffer left taken; it
    // makes no claim about the pixels.
    m_Scene.GetCamera().SetDepthTextureMode(2);
    ReferenceFrame frame = m_Scene.RenderFrame();
    ASSERT_TRUE(frame.captured);
    EXPECT_EQ(frame.glError, 0u);
    EXPECT_EQ(GetRenderBufferManager().GetTakenCount(), 0u);
}

// The OpenGL ES 2.0 device has the pre-pass when its caps say so; its
// depth comes from drawing the base passes again into a depth texture.
TEST_F(RenderPathFrameGLES2, PrePassFollowsTheDeviceCaps)
{
    StartScene(kRenderingAPIGLES2);
    if (HasFatalFailure())
        return;
    LitScene(NewShader(PrePassShader()));
    m_Scene.GetCamera().m_RenderingPath = 2;
    const bool deferred = GetGraphicsCaps().hasDeferredLighting;
    // Either outcome passes as long as the path agrees with the capability. The reference is
    // compared only for the pre-pass, since a forward frame would not match it.
    EXPECT_EQ(m_Scene.GetCamera().GetRenderingPath(), deferred ? 2 : 1);
    if (deferred)
        Capture("prepass-scene-gles2");
}

namespace
{
// Turns the capability off, renders once asking for the pre-pass and once asking for forward, and
// expects identical pixels. The scene must already be started and filled.
void ExpectForwardWithoutDeferredLighting(ReferenceFrameScene& scene)
{
    // The capabilities are global, so a change left behind would reach later tests. The old value
    // is saved when this object is constructed, before the assignment below, and the destructor
    // restores it even when the ASSERT further down returns early.
    struct RestoreCaps
    {
        bool saved = GetGraphicsCaps().hasDeferredLighting;
        ~RestoreCaps() { GetGraphicsCaps().hasDeferredLighting = saved; }
    } restore;
    GetGraphicsCaps().hasDeferredLighting = false;
    Camera& camera = scene.GetCamera();
    camera.m_RenderingPath = 2;
    EXPECT_EQ(camera.GetRenderingPath(), 1);
    ReferenceFrame asked = scene.RenderFrame();
    camera.m_RenderingPath = 1;
    ReferenceFrame forward = scene.RenderFrame();
    ASSERT_TRUE(asked.captured && forward.captured);
    EXPECT_EQ(asked.glError, 0u);
    EXPECT_TRUE(asked.rgba == forward.rgba);
    EXPECT_EQ(scene.LogText().find("(Filename:"), std::string::npos) << scene.LogText();
}
} // namespace

TEST_F(RenderPathFrameGLES2, WithoutDeferredLightingThePrePassFallsBackToForward)
{
    StartScene(kRenderingAPIGLES2);
    if (HasFatalFailure())
        return;
    LitScene(NewShader(PrePassShader()));
    ExpectForwardWithoutDeferredLighting(m_Scene);
}
TEST_F(RenderPathFrameGLES3, WithoutDeferredLightingThePrePassFallsBackToForward)
{
    StartScene(kRenderingAPIGLES3);
    if (HasFatalFailure())
        return;
    LitScene(NewShader(PrePassShader()));
    ExpectForwardWithoutDeferredLighting(m_Scene);
}

// The vertex-lit path: the same scene through fixed-function vertex lights.
TEST_F(RenderPathFrameGLES2, VertexLitPathLightsByVertexLights)
{
    StartScene(kRenderingAPIGLES2);
    if (HasFatalFailure())
        return;
    LitScene(NewShader(VertexLitShader()));
    // Path 0 selects the vertex-lit loop; each API has its own reference frame.
    m_Scene.GetCamera().m_RenderingPath = 0;
    Capture("vertex-lit-gles2");
}
TEST_F(RenderPathFrameGLES3, VertexLitPathLightsByVertexLights)
{
    StartScene(kRenderingAPIGLES3);
    if (HasFatalFailure())
        return;
    LitScene(NewShader(VertexLitShader()));
    m_Scene.GetCamera().m_RenderingPath = 0;
    Capture("vertex-lit-gles3");
}

namespace
{
// A checker texture projected from above-left onto three panels: the right
// one is in an ignored layer, the small one's shader declines projectors.
Texture2D* MakeChecker()
{
    {
        // Nothing here records the texture: the caller has to add it to m_Assets.
        auto* texture = static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
        EXPECT_TRUE(texture->InitTexture(8, 8, kTexFormatRGBA32, 0));
        std::vector<ColorRGBA32> pixels(64);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                pixels[std::size_t(y * 8 + x)] =
                    (x + y) % 2 == 0 ? ColorRGBA32{40, 40, 160, 255} : ColorRGBA32{255, 200, 60, 255};
        texture->SetPixels32(0, pixels.data(), 64);
        texture->Apply(false, false);
        // Clamping repeats the edge texels outside the 0 to 1 range, where wrapping would tile the
        // checker.
        texture->SetWrapMode(kTexWrapClamp);
        texture->SetFilterMode(0);
        return texture;
    }
}
} // namespace

class ProjectorFrame : public RenderPathFrame
{
protected:
    // Holds the whole test, so the two APIs differ only in the device and the reference frame.
    void Render(int api, const char* reference)
    {
        StartScene(api);
        if (HasFatalFailure())
            return;
        Shader* flat = NewShader(FlatShader("Test/Flat", ""));
        Shader* declining = NewShader(FlatShader("Test/NoProjector", "\"IgnoreProjector\"=\"true\""));
        Panel("wall", {0, 0, 12}, 12, NewMaterial(flat, {0.8f, 0.8f, 0.8f, 1}));
        Panel("left panel", {-2.2f, 1.2f, 9}, 2.5f, NewMaterial(flat, {1, 1, 1, 1}));
        // Layer 5 is the one masked out by the projector's 1u << 5 below; the two must change
        // together.
        Panel("right panel", {2.0f, -1.0f, 8}, 3, NewMaterial(flat, {1, 1, 1, 1}))
            .GetGameObjectPtr()->SetLayer(5);
        Panel("small panel", {0.3f, 1.8f, 7}, 1.2f, NewMaterial(declining, {1, 0.9f, 0.5f, 1}));
        Texture2D* checker = MakeChecker();
        m_Assets.push_back(checker);
        Ruvov::Material* material = NewMaterial(NewShader(ProjectorShader()), {1, 1, 1, 1});
        material->SetTexture(FastPropertyName("_ShadowTex"), checker);
        Ruvov::GameObject* object = Make("projector", {"Transform", "Projector"}, {-1.0f, 1.0f, 2.0f});
        object->GetTransform()->SetRotation(EulerToQuaternion(Vector3f(0.1f, 0.1f, 0)));
        Projector& projector = *object->QueryComponent<Projector>();
        projector.m_FieldOfView = 40;
        projector.m_NearClipPlane = 1;
        projector.m_FarClipPlane = 30;
        projector.m_IgnoreLayers.m_Bits = 1u << 5;
        projector.m_Material = material;
        // The projector registered when it was created, before it had a material, and its queue is
        // taken only at that moment. Switching it off and on registers it again with the material
        // set above.
        projector.SetEnabled(false);
        projector.SetEnabled(true);
        Capture(reference);
    }
};
using ProjectorFrameGLES2 = ProjectorFrame;
using ProjectorFrameGLES3 = ProjectorFrame;

// Both fixture names are aliases of one class; they only give each API its own test suite name.
TEST_F(ProjectorFrameGLES2, ProjectsOntoReceiversItDoesNotIgnore) { Render(kRenderingAPIGLES2, "projector-gles2"); }
TEST_F(ProjectorFrameGLES3, ProjectsOntoReceiversItDoesNotIgnore) { Render(kRenderingAPIGLES3, "projector-gles3"); }
