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

#include <initializer_list>
#include <string>
#include <vector>

namespace
{
// One pass's programs for both back ends, each body in GLSL ES 1.00.
std::string Programs(const std::string& body, const char* binds = "Bind \"vertex\" Vertex\n")
{
    std::string text = "Program \"vp\" {\n";
    for (const char* api : {"gles ", "gles3 "})
        text += std::string("SubProgram \"") + api + "\" {\n" + binds + "\"" +
                (std::string(api) == "gles " ? "!!GLES" : "!!GLES3") + "\n" + body + "\"\n}\n";
    return text + "}\nProgram \"fp\" {\nSubProgram \"gles \" {\n\"!!GLES\"\n}\nSubProgram \"gles3 \" {\n\"!!GLES3\"\n}\n}\n";
}

const char* const kVertexHead = R"(attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform lowp vec4 _Color;
)";

// Ambient from the harmonics' constant term for a normal facing the camera.
const char* const kAmbient = R"(uniform mediump vec4 ruvov_SHAr;
uniform mediump vec4 ruvov_SHAg;
uniform mediump vec4 ruvov_SHAb;
mediump vec3 Ambient(highp vec3 n) {
  highp vec4 n1 = vec4(n, 1.0);
  return vec3(dot(ruvov_SHAr, n1), dot(ruvov_SHAg, n1), dot(ruvov_SHAb, n1));
}
)";

// The base pass writes the world normal; the final pass multiplies the
// colour by the light buffer (2^-light in LDR) plus ambient.
std::string PrePassShader()
{
    const std::string base = std::string("#ifdef VERTEX\n") + kVertexHead + R"(varying mediump vec3 normal;
void main() {
  normal = normalize((_Object2World * vec4(0.0, 0.0, -1.0, 0.0)).xyz);
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
varying mediump vec3 normal;
void main() { gl_FragColor = vec4(normal * 0.5 + 0.5, 0.0); }
#endif)";
    const std::string final = std::string("#ifdef VERTEX\n") + kVertexHead + kAmbient + R"(varying highp vec4 screen;
varying mediump vec3 ambient;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  screen = vec4((gl_Position.xy + gl_Position.w) * 0.5, 0.0, gl_Position.w);
  ambient = Ambient(normalize((_Object2World * vec4(0.0, 0.0, -1.0, 0.0)).xyz));
}
#endif
#ifdef FRAGMENT
uniform sampler2D _LightBuffer;
uniform lowp vec4 _Color;
varying highp vec4 screen;
varying mediump vec3 ambient;
void main() {
  mediump vec3 light = -log2(texture2D(_LightBuffer, screen.xy / screen.w).rgb);
  gl_FragColor = vec4(_Color.rgb * (light + ambient), 1.0);
}
#endif)";
    // The forward pass of devices without the pre-pass: ambient and the main light.
    const std::string forward = std::string("#ifdef VERTEX\n") + kVertexHead + kAmbient + R"(uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
varying lowp vec4 color;
void main() {
  highp vec3 n = normalize((_Object2World * vec4(0.0, 0.0, -1.0, 0.0)).xyz);
  color = vec4(_Color.rgb * (Ambient(n) + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz))), 1.0);
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
varying lowp vec4 color;
void main() { gl_FragColor = color; }
#endif)";
    // Casters write depth pushed away from the light by the bias.
    const std::string caster = std::string("#ifdef VERTEX\n") + kVertexHead + R"(uniform highp vec4 ruvov_LightShadowBias;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  gl_Position.z += ruvov_LightShadowBias.x * gl_Position.w;
}
#endif
#ifdef FRAGMENT
void main() { gl_FragColor = vec4(0.0); }
#endif)";
    return "Shader \"Test/PrePassLit\" { Properties { _Color (\"c\", Color) = (1,1,1,1) }\n"
           "SubShader { Tags { \"Queue\"=\"Geometry\" }\n"
           "Pass { Tags { \"LightMode\"=\"PrePassBase\" } ZWrite On ZTest LEqual Cull Off\n" + Programs(base) +
           "}\nPass { Tags { \"LightMode\"=\"ShadowCaster\" } ZWrite On ZTest LEqual Cull Off\n" + Programs(caster) +
           "}\nPass { Tags { \"LightMode\"=\"PrePassFinal\" } ZWrite Off ZTest LEqual Cull Off\n" + Programs(final) +
           "}\n}\nSubShader { Tags { \"Queue\"=\"Geometry\" }\n"
           "Pass { Tags { \"LightMode\"=\"ForwardBase\" } ZWrite On ZTest LEqual Cull Off\n" + Programs(forward) +
           "}\n}\nFallback Off }";
}

// Four fixed-function lights in view space, each attenuated by its
// quadratic term; spot lights are lit like point lights here.
std::string VertexLitShader()
{
    std::string lights;
    for (int i = 0; i < 4; ++i)
    {
        const std::string k = std::to_string(i);
        lights += "uniform highp vec4 ruvov_LightPosition" + k + ";\nuniform lowp vec4 ruvov_LightColor" + k +
                  ";\nuniform highp vec4 ruvov_LightAtten" + k + ";\n";
    }
    std::string sum;
    for (int i = 0; i < 4; ++i)
    {
        const std::string k = std::to_string(i);
        sum += "  light += Lit(ruvov_LightPosition" + k + ", ruvov_LightColor" + k + ", ruvov_LightAtten" + k +
               ", eye, n);\n";
    }
    const std::string body = std::string("#ifdef VERTEX\n") + kVertexHead + lights +
                             R"(uniform highp mat4 glstate_matrix_modelview0;
uniform lowp vec4 glstate_lightmodel_ambient;
varying lowp vec4 color;
mediump vec3 Lit(highp vec4 position, lowp vec4 c, highp vec4 atten, highp vec3 eye, highp vec3 n) {
  highp vec3 l = position.xyz - eye * position.w;
  highp float d2 = dot(l, l);
  highp float a = position.w == 0.0 ? 1.0 : float(d2 < atten.w) / (1.0 + atten.z * d2);
  return c.rgb * max(0.0, dot(n, normalize(l))) * a;
}
void main() {
  highp vec3 eye = (glstate_matrix_modelview0 * _glesVertex).xyz;
  highp vec3 n = normalize((glstate_matrix_modelview0 * vec4(0.0, 0.0, -1.0, 0.0)).xyz);
  mediump vec3 light = glstate_lightmodel_ambient.rgb * 2.0;
)" + sum + R"(  color = vec4(_Color.rgb * light, 1.0);
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
varying lowp vec4 color;
void main() { gl_FragColor = color; }
#endif)";
    return "Shader \"Test/VertexLit\" { Properties { _Color (\"c\", Color) = (1,1,1,1) }\n"
           "SubShader { Tags { \"Queue\"=\"Geometry\" }\n"
           "Pass { Tags { \"LightMode\"=\"Vertex\" } ZWrite On ZTest LEqual Cull Off\n" + Programs(body) +
           "}\n}\nFallback Off }";
}

std::string FlatShader(const char* name, const char* tags)
{
    const std::string body = std::string("#ifdef VERTEX\n") + kVertexHead + R"(void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
void main() { gl_FragColor = _Color; }
#endif)";
    return std::string("Shader \"") + name + "\" { Properties { _Color (\"c\", Color) = (1,1,1,1) }\n"
           "SubShader { Tags { \"Queue\"=\"Geometry\" " + tags + " }\n"
           "Pass { Tags { \"LightMode\"=\"Always\" } ZWrite On ZTest LEqual Cull Off\n" + Programs(body) +
           "}\n}\nFallback Off }";
}

// Multiplies the receiver by the texture where it lies in the projector's
// frustum (between its planes and in front of it).
std::string ProjectorShader()
{
    const std::string body = std::string("#ifdef VERTEX\n") + kVertexHead + R"(uniform highp mat4 _Projector;
uniform highp mat4 _ProjectorClip;
varying highp vec4 coord;
varying highp float clip;
void main() {
  coord = _Projector * _glesVertex;
  clip = (_ProjectorClip * _glesVertex).x;
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _ShadowTex;
varying highp vec4 coord;
varying highp float clip;
void main() {
  lowp vec4 t = texture2D(_ShadowTex, coord.xy / coord.w);
  lowp float inside = float(clip >= 0.0 && clip <= 1.0 && coord.w > 0.0);
  gl_FragColor = mix(vec4(1.0), t, inside * t.a);
}
#endif)";
    return "Shader \"Test/Projector\" { Properties { _ShadowTex (\"t\", 2D) = \"white\" {} }\n"
           "SubShader { Tags { \"Queue\"=\"Transparent\" }\n"
           "Pass { ZWrite Off ZTest LEqual Cull Off Blend DstColor Zero Offset -1, -1\n" + Programs(body) +
           "}\n}\nFallback Off }";
}

class RenderPathFrame : public ::testing::Test
{
protected:
    template<class T> T* Produce(int classID, MemoryLabel label)
    {
        auto* object = static_cast<T*>(Object::Produce(classID, 0, label, kCreateObjectDefault));
        m_Assets.push_back(object);
        return object;
    }
    Ruvov::GameObject* Make(const char* name, std::initializer_list<const char*> components, const Vector3f& position)
    {
        Ruvov::GameObject* object = CreateGameObject(name, components);
        m_Objects.push_back(object);
        object->GetTransform()->SetPosition(position);
        return object;
    }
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
    Light& AddLight(const char* name, int type, const Vector3f& position, const ColorRGBAf& color, float range)
    {
        Light& light = *Make(name, {"Transform", "Light"}, position)->QueryComponent<Light>();
        light.m_Type = type;
        light.m_Color = color;
        light.m_Range = range;
        light.UpdateDerivedValues();
        return light;
    }
    void AddBuiltinShader(const char* file, const char* name)
    {
        Shader* shader = NewShader(ShaderAssetTesting::ReadBuiltinShaderText(file));
        m_Mapper->AddShader(shader, EngineString(name));
    }
    void StartScene(int renderingAPI)
    {
        ASSERT_TRUE(m_Scene.Start(renderingAPI, true)) << m_Scene.LogText();
        // The pre-pass path draws into an intermediate texture copied to the screen at the end.
        InstallImageFilters();
        m_Mapper = Produce<ScriptMapper>(ScriptMapper::kClassID, kMemBaseObject);
        SetManagerPtrInContext(ManagerContext::kScriptMapper, m_Mapper);
        AddBuiltinShader("Internal-PrePassLighting.shader", "Hidden/Internal-PrePassLighting");
        AddBuiltinShader("Internal-PrePassCollectShadows.shader", "Hidden/Internal-PrePassCollectShadows");
        AddBuiltinShader("Internal-CombineDepthNormals.shader", "Hidden/Internal-CombineDepthNormals");
        AddBuiltinShader("Camera-DepthTexture.shader", "Hidden/Camera-DepthTexture");
        AddBuiltinShader("Internal-BlitCopy.shader", "Hidden/BlitCopy");
        AddBuiltinShader("Diffuse.shader", "Diffuse");
        m_Settings = Produce<RenderSettings>(RenderSettings::kClassID, kMemBaseObject);
        m_Settings->Reset();
        m_Settings->m_AmbientLight = ColorRGBAf{0.15f, 0.15f, 0.2f, 1};
        SetManagerPtrInContext(ManagerContext::kRenderSettings, m_Settings);
        m_Settings->AwakeFromLoad(kDefaultAwakeFromLoad);
        m_Quality = Produce<QualitySettings>(QualitySettings::kClassID, kMemBaseObject);
        m_Quality->Reset();
        QualitySetting& level = m_Quality->m_QualitySettings[std::size_t(m_Quality->m_CurrentQuality)];
        level.shadows = 1;
        level.shadowProjection = 0;
        level.shadowDistance = 40.0f;
        SetManagerPtrInContext(ManagerContext::kQualitySettings, m_Quality);
    }

    // The wall and three panels, a shadowed sun, two point lights and a spot.
    void LitScene(Shader* shader)
    {
        Panel("wall", {0, 0, 12}, 12, NewMaterial(shader, {0.8f, 0.8f, 0.8f, 1})).SetCastShadows(false);
        Panel("left panel", {-2.2f, 1.2f, 9}, 2.5f, NewMaterial(shader, {1, 1, 1, 1}));
        Panel("right panel", {2.0f, -1.0f, 8}, 3, NewMaterial(shader, {1, 1, 1, 1}));
        Panel("small panel", {0.3f, 1.8f, 7}, 1.2f, NewMaterial(shader, {1, 0.9f, 0.5f, 1}));
        Light& sun = AddLight("sun", kLightDirectional, {0, 0, 0}, {1.0f, 0.95f, 0.8f, 1}, 10);
        sun.m_Intensity = 0.3f;
        sun.m_Shadows.m_Type = 1;
        sun.m_Shadows.m_Strength = 0.8f;
        sun.m_Shadows.m_Bias = 0.15f;
        sun.GetGameObjectPtr()->GetTransform()->SetRotation(EulerToQuaternion(Vector3f(0.5f, -0.5f, 0)));
        sun.UpdateDerivedValues();
        AddLight("red point", kLightPoint, {-2.5f, -2.0f, 10.5f}, {1, 0.2f, 0.1f, 1}, 4.5f).m_Intensity = 1.5f;
        AddLight("blue point", kLightPoint, {3.0f, 3.0f, 11.0f}, {0.2f, 0.3f, 1, 1}, 5.0f).m_Intensity = 1.5f;
        Light& spot = AddLight("green spot", kLightSpot, {2.0f, -1.0f, 3.0f}, {0.2f, 1, 0.3f, 1}, 12);
        spot.m_SpotAngle = 40;
        spot.m_Intensity = 1.2f;
        spot.UpdateDerivedValues();
    }

    void Capture(const char* reference)
    {
        ReferenceFrame frame = m_Scene.RenderFrame();
        ASSERT_TRUE(frame.captured);
        EXPECT_EQ(frame.glError, 0u);
        EXPECT_EQ(m_Scene.LogText().find("(Filename:"), std::string::npos) << m_Scene.LogText();
        ExpectFrameMatchesReference(frame.rgba, ReferenceFrameScene::kFrameSide, REFERENCE_FRAMES_DIR, ACTUAL_FRAMES_DIR,
                                    reference);
    }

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
    ASSERT_TRUE(GetGraphicsCaps().hasDeferredLighting);
    LitScene(NewShader(PrePassShader()));
    m_Scene.GetCamera().m_RenderingPath = 2;
    ASSERT_EQ(m_Scene.GetCamera().GetRenderingPath(), 2);
    Capture("prepass-scene-gles3");
}

TEST_F(RenderPathFrameGLES3, PrePassFramesHandEveryTemporaryBack)
{
    StartScene(kRenderingAPIGLES3);
    if (HasFatalFailure())
        return;
    LitScene(NewShader(PrePassShader()));
    m_Scene.GetCamera().m_RenderingPath = 2;
    m_Scene.GetCamera().SetDepthTextureMode(3);
    ReferenceFrame first = m_Scene.RenderFrame();
    const std::int64_t memory = RenderTexture::GetRenderTextureMemoryTotal();
    EXPECT_EQ(GetRenderBufferManager().GetTakenCount(), 0u);
    for (int frame = 0; frame < 3; ++frame)
        m_Scene.RenderFrame();
    EXPECT_EQ(RenderTexture::GetRenderTextureMemoryTotal(), memory);
    EXPECT_EQ(GetRenderBufferManager().GetTakenCount(), 0u);
    EXPECT_EQ(first.glError, 0u);
}

TEST_F(RenderPathFrameGLES3, MissingLightingShadersLeaveTheFrameGoingSilently)
{
    StartScene(kRenderingAPIGLES3);
    if (HasFatalFailure())
        return;
    SetManagerPtrInContext(ManagerContext::kScriptMapper, nullptr);
    LitScene(NewShader(PrePassShader()));
    m_Scene.GetCamera().m_RenderingPath = 2;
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
    EXPECT_EQ(m_Scene.GetCamera().GetRenderingPath(), deferred ? 2 : 1);
    if (deferred)
        Capture("prepass-scene-gles2");
}

namespace
{
void ExpectForwardWithoutDeferredLighting(ReferenceFrameScene& scene)
{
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
        auto* texture = static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
        EXPECT_TRUE(texture->InitTexture(8, 8, kTexFormatRGBA32, 0));
        std::vector<ColorRGBA32> pixels(64);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                pixels[std::size_t(y * 8 + x)] =
                    (x + y) % 2 == 0 ? ColorRGBA32{40, 40, 160, 255} : ColorRGBA32{255, 200, 60, 255};
        texture->SetPixels32(0, pixels.data(), 64);
        texture->Apply(false, false);
        texture->SetWrapMode(kTexWrapClamp);
        texture->SetFilterMode(0);
        return texture;
    }
}
} // namespace

class ProjectorFrame : public RenderPathFrame
{
protected:
    void Render(int api, const char* reference)
    {
        StartScene(api);
        if (HasFatalFailure())
            return;
        Shader* flat = NewShader(FlatShader("Test/Flat", ""));
        Shader* declining = NewShader(FlatShader("Test/NoProjector", "\"IgnoreProjector\"=\"true\""));
        Panel("wall", {0, 0, 12}, 12, NewMaterial(flat, {0.8f, 0.8f, 0.8f, 1}));
        Panel("left panel", {-2.2f, 1.2f, 9}, 2.5f, NewMaterial(flat, {1, 1, 1, 1}));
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
        projector.SetEnabled(false);
        projector.SetEnabled(true);
        Capture(reference);
    }
};
using ProjectorFrameGLES2 = ProjectorFrame;
using ProjectorFrameGLES3 = ProjectorFrame;

TEST_F(ProjectorFrameGLES2, ProjectsOntoReceiversItDoesNotIgnore) { Render(kRenderingAPIGLES2, "projector-gles2"); }
TEST_F(ProjectorFrameGLES3, ProjectsOntoReceiversItDoesNotIgnore) { Render(kRenderingAPIGLES3, "projector-gles3"); }
