// A lit scene on the OpenGL ES device on Mesa, compared with a reviewed
// reference frame: a wall and three panels lit by a shadowless directional
// main light, an important red point light and an important green spot light
// with a cookie (each one additional pass under its scissor), four dim
// vertex lights in the corners, ambient through the harmonics, and a halo.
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
#include "Runtime/Effects/Halo.h"
#include "Runtime/Effects/HaloManager.h"
#include "Runtime/Effects/Light.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/ScriptMapper.h"
#include "Runtime/Materials/Shader.h"
#include "Runtime/Materials/Testing/ShaderAssetFixture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace
{
// One vertex program per keyword set, for both back ends.
std::string Variants(const std::vector<std::pair<std::string, std::string>>& variants)
{
    std::string text = "Program \"vp\" {\n";
    for (const char* api : {"gles ", "gles3 "})
        for (const auto& [keyword, body] : variants)
        {
            text += std::string("SubProgram \"") + api + "\" {\n";
            if (!keyword.empty())
                text += "Keywords { \"" + keyword + "\" }\n";
            text += std::string("Bind \"vertex\" Vertex\n\"") + (api[4] == '3' ? "!!GLES3" : "!!GLES") + "\n" + body +
                    "\"\n}\n";
        }
    text += "}\nProgram \"fp\" {\nSubProgram \"gles \" {\n\"!!GLES\"\n}\nSubProgram \"gles3 \" {\n\"!!GLES3\"\n}\n}\n";
    return text;
}

// The quad's normal faces the camera: (0, 0, -1) in object space.
const char* const kCommonVertex = R"(attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
)";

std::string BaseBody(bool vertexLights)
{
    std::string body = std::string("#ifdef VERTEX\n") + kCommonVertex + R"(uniform mediump vec4 ruvov_SHAr;
uniform mediump vec4 ruvov_SHAg;
uniform mediump vec4 ruvov_SHAb;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform lowp vec4 _Color;
uniform highp vec4 ruvov_4LightPosX0;
uniform highp vec4 ruvov_4LightPosY0;
uniform highp vec4 ruvov_4LightPosZ0;
uniform highp vec4 ruvov_4LightAtten0;
uniform lowp vec4 ruvov_LightColor0;
uniform lowp vec4 ruvov_LightColor1;
uniform lowp vec4 ruvov_LightColor2;
uniform lowp vec4 ruvov_LightColor3;
varying lowp vec4 color;
void main() {
  highp vec3 n = normalize((_Object2World * vec4(0.0, 0.0, -1.0, 0.0)).xyz);
  highp vec3 world = (_Object2World * _glesVertex).xyz;
  highp vec4 n1 = vec4(n, 1.0);
  mediump vec3 light = vec3(dot(ruvov_SHAr, n1), dot(ruvov_SHAg, n1), dot(ruvov_SHAb, n1));
  light += _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
)";
    if (vertexLights)
        body += R"(  highp vec4 dx = ruvov_4LightPosX0 - world.x;
  highp vec4 dy = ruvov_4LightPosY0 - world.y;
  highp vec4 dz = ruvov_4LightPosZ0 - world.z;
  highp vec4 lengthSq = dx * dx + dy * dy + dz * dz;
  highp vec4 ndotl = max(vec4(0.0), (dx * n.x + dy * n.y + dz * n.z) * inversesqrt(lengthSq));
  highp vec4 atten = ndotl / (1.0 + lengthSq * ruvov_4LightAtten0);
  light += ruvov_LightColor0.rgb * atten.x + ruvov_LightColor1.rgb * atten.y + ruvov_LightColor2.rgb * atten.z +
           ruvov_LightColor3.rgb * atten.w;
)";
    body += R"(  color = vec4(light * _Color.rgb, 1.0);
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
varying lowp vec4 color;
void main() { gl_FragColor = color; }
#endif)";
    return body;
}

// Per pixel: the light from _WorldSpaceLightPos0, attenuated by the engine's
// falloff of the squared distance over the squared range (computed here
// rather than read from the attenuation texture), and by the spot cookie.
std::string AddBody(const char* kind)
{
    std::string attenuation;
    if (std::string(kind) == "POINT")
        attenuation = "  highp vec3 lc = (_LightMatrix0 * vec4(world, 1.0)).xyz;\n"
                      "  lowp float atten = Falloff(dot(lc, lc));\n";
    else if (std::string(kind) == "SPOT")
        attenuation = "  highp vec4 lc = _LightMatrix0 * vec4(world, 1.0);\n"
                      "  lowp float atten = float(lc.z > 0.0) * texture2D(_LightTexture0, lc.xy / lc.w + 0.5).a *\n"
                      "                     Falloff(dot(lc.xyz, lc.xyz));\n";
    else
        attenuation = "  lowp float atten = 1.0;\n";
    return std::string("#ifdef VERTEX\n") + kCommonVertex + R"(varying highp vec3 world;
varying highp vec3 normal;
void main() {
  normal = normalize((_Object2World * vec4(0.0, 0.0, -1.0, 0.0)).xyz);
  world = (_Object2World * _glesVertex).xyz;
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform highp vec4 _WorldSpaceLightPos0;
uniform lowp vec4 _LightColor0;
uniform lowp vec4 _Color;
uniform highp mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
varying highp vec3 world;
varying highp vec3 normal;
lowp float Falloff(highp float x) { return clamp((1.0 - x) / 0.36, 0.0, 1.0) / (1.0 + 25.0 * x); }
void main() {
  highp vec3 toLight = _WorldSpaceLightPos0.xyz - world * _WorldSpaceLightPos0.w;
)" + attenuation + R"(  lowp float ndotl = max(0.0, dot(normalize(normal), normalize(toLight)));
  gl_FragColor = vec4(_LightColor0.rgb * _Color.rgb * (ndotl * atten), 1.0);
}
#endif)";
}

std::string LitShader()
{
    return "Shader \"Test/Lit\" { Properties { _Color (\"c\", Color) = (1,1,1,1) } SubShader { Tags { \"Queue\"=\"Geometry\" }\n"
           "Pass { Tags { \"LightMode\"=\"ForwardBase\" } ZWrite On ZTest LEqual Cull Off\n" +
           Variants({{"", BaseBody(false)}, {"VERTEXLIGHT_ON", BaseBody(true)}}) +
           "}\nPass { Tags { \"LightMode\"=\"ForwardAdd\" } ZWrite Off ZTest LEqual Cull Off Blend One One\n" +
           Variants({{"POINT", AddBody("POINT")}, {"SPOT", AddBody("SPOT")}, {"DIRECTIONAL", AddBody("DIRECTIONAL")}}) +
           "}\n} Fallback Off }";
}

class LitSceneFrame : public ::testing::Test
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
    void Panel(const char* name, const Vector3f& position, float size, const ColorRGBAf& color)
    {
        Ruvov::GameObject* object = Make(name, {"Transform", "FrameQuadRenderer"}, position);
        object->GetTransform()->SetLocalScale({size, size, size});
        Ruvov::Material* material = Ruvov::Material::CreateWithShader(m_Lit, 0);
        m_Assets.push_back(material);
        material->SetColor(FastPropertyName("_Color"), color);
        auto* renderer = object->QueryComponent<FrameQuadRenderer>();
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(material, 0);
    }
    Light& AddLight(const char* name, int type, const Vector3f& position, const ColorRGBAf& color, float range,
                    int renderMode)
    {
        Light& light = *Make(name, {"Transform", "Light"}, position)->QueryComponent<Light>();
        light.m_Type = type;
        light.m_Color = color;
        light.m_Range = range;
        light.m_RenderMode = renderMode;
        light.UpdateDerivedValues();
        return light;
    }

    void Render(int renderingAPI, const char* reference)
    {
        ASSERT_TRUE(m_Scene.Start(renderingAPI)) << m_Scene.LogText();
        auto* mapper = Produce<ScriptMapper>(ScriptMapper::kClassID, kMemBaseObject);
        SetManagerPtrInContext(ManagerContext::kScriptMapper, mapper);
        auto* haloShader = Produce<Shader>(Shader::kClassID, kMemShader);
        ASSERT_TRUE(haloShader->SetScriptText(
            EngineString(ShaderAssetTesting::ReadBuiltinShaderText("Internal-Halo.shader").c_str()), false));
        mapper->AddShader(haloShader, EngineString("Hidden/Internal-Halo"));
        // Ambient, the halo falloff and the light attenuation textures.
        m_Settings = Produce<RenderSettings>(RenderSettings::kClassID, kMemBaseObject);
        m_Settings->Reset();
        m_Settings->m_AmbientLight = ColorRGBAf{0.15f, 0.15f, 0.2f, 1};
        SetManagerPtrInContext(ManagerContext::kRenderSettings, m_Settings);
        m_Settings->AwakeFromLoad(kDefaultAwakeFromLoad);
        m_Halos = Produce<HaloManager>(HaloManager::kClassID, kMemBaseObject);
        SetManagerPtrInContext(ManagerContext::kHaloManager, m_Halos);
        m_Halos->AwakeFromLoad(kDefaultAwakeFromLoad);
        m_Lit = Produce<Shader>(Shader::kClassID, kMemShader);
        ASSERT_TRUE(m_Lit->SetScriptText(EngineString(LitShader().c_str()), false)) << m_Scene.LogText();

        Panel("wall", {0, 0, 12}, 12, ColorRGBAf{0.8f, 0.8f, 0.8f, 1});
        Panel("left panel", {-2.2f, 0.8f, 9}, 2.5f, ColorRGBAf{1, 1, 1, 1});
        Panel("right panel", {2.0f, -1.0f, 8}, 3, ColorRGBAf{1, 1, 1, 1});
        Panel("small panel", {0.3f, 1.8f, 7}, 1.2f, ColorRGBAf{1, 0.9f, 0.5f, 1});

        Light& sun = AddLight("sun", kLightDirectional, {0, 0, 0}, ColorRGBAf{1.0f, 0.95f, 0.8f, 1}, 10,
                              kLightRenderModeAuto);
        sun.m_Intensity = 0.5f;
        sun.GetGameObjectPtr()->GetTransform()->SetRotation(EulerToQuaternion(Vector3f(0.6f, -0.4f, 0)));
        sun.UpdateDerivedValues();
        AddLight("red point", kLightPoint, {-2.0f, 1.0f, 8.0f}, ColorRGBAf{1, 0.15f, 0.1f, 1}, 4.5f,
                 kLightRenderModeImportant);

        // A 16 x 16 cookie: a cross of light through the cone.
        auto* cookie = Produce<Texture2D>(Texture2D::kClassID, kMemTexture);
        ASSERT_TRUE(cookie->InitTexture(16, 16, kTexFormatRGBA32, 0));
        std::vector<ColorRGBA32> pixels(256);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
            {
                const bool lit = (x >= 6 && x < 10) || (y >= 6 && y < 10);
                const bool inside = x >= 1 && x < 15 && y >= 1 && y < 15;
                pixels[std::size_t(y * 16 + x)] = ColorRGBA32{255, 255, 255, std::uint8_t(lit && inside ? 255 : 0)};
            }
        cookie->SetPixels32(0, pixels.data(), 256);
        cookie->Apply(false, false);
        Light& spot = AddLight("green spot", kLightSpot, {2.0f, -1.0f, 3.0f}, ColorRGBAf{0.2f, 1, 0.3f, 1}, 12,
                               kLightRenderModeImportant);
        spot.m_SpotAngle = 50;
        spot.m_Intensity = 1.5f;
        spot.m_Cookie = cookie;
        spot.UpdateDerivedValues();

        const Vector3f corners[4] = {{-5.5f, 5.5f, 11.5f}, {5.5f, 5.5f, 11.5f}, {-5.5f, -5.5f, 11.5f}, {5.5f, -5.5f, 11.5f}};
        const ColorRGBAf tints[4] = {{0.3f, 0.3f, 1, 1}, {1, 0.3f, 1, 1}, {0.3f, 1, 1, 1}, {1, 1, 0.3f, 1}};
        for (int i = 0; i < 4; ++i)
            AddLight("corner", kLightPoint, corners[i], tints[i], 4, kLightRenderModeNotImportant);

        Halo& halo = *Make("halo", {"Transform", "Halo"}, {-1.5f, 2.2f, 6})->QueryComponent<Halo>();
        halo.m_Color = ColorRGBA32{255, 220, 120, 255};
        halo.m_Size = 0.8f;
        halo.TransformChanged();

        ReferenceFrame frame = m_Scene.RenderFrame();
        ASSERT_TRUE(frame.captured);
        EXPECT_EQ(frame.glError, 0u);
        EXPECT_EQ(m_Scene.LogText().find("(Filename:"), std::string::npos) << m_Scene.LogText();
        ExpectFrameMatchesReference(frame.rgba, ReferenceFrameScene::kFrameSide, REFERENCE_FRAMES_DIR, ACTUAL_FRAMES_DIR,
                                    reference);
    }
    void TearDown() override
    {
        for (Ruvov::GameObject* object : m_Objects)
            DestroyObjectHighLevel(object);
        m_Objects.clear();
        SetManagerPtrInContext(ManagerContext::kHaloManager, nullptr);
        SetManagerPtrInContext(ManagerContext::kRenderSettings, nullptr);
        SetManagerPtrInContext(ManagerContext::kScriptMapper, nullptr);
        DestroyHaloMaterial();
        for (Object* object : m_Assets)
            DestroySingleObject(object);
        m_Assets.clear();
        m_Scene.Close();
    }

    ReferenceFrameScene m_Scene;
    Shader* m_Lit = nullptr;
    HaloManager* m_Halos = nullptr;
    RenderSettings* m_Settings = nullptr;
    std::vector<Ruvov::GameObject*> m_Objects;
    std::vector<Object*> m_Assets;
};
using LitSceneFrameGLES2 = LitSceneFrame;
using LitSceneFrameGLES3 = LitSceneFrame;

TEST_F(LitSceneFrameGLES2, PixelVertexAndAmbientLightsWithAHalo) { Render(kRenderingAPIGLES2, "lit-scene-gles2"); }
TEST_F(LitSceneFrameGLES3, PixelVertexAndAmbientLightsWithAHalo) { Render(kRenderingAPIGLES3, "lit-scene-gles3"); }
} // namespace
