// Lit scenes on the OpenGL ES device on Mesa, compared with reviewed
// reference frames. The first: a wall and three panels lit by a shadowless
// directional main light, an important red point light and an important green
// spot light with a cookie (each one additional pass under its scissor), four
// dim vertex lights in the corners, ambient through the harmonics, and a halo.
// The second: hard shadows from a directional, a spot and a point light, read
// from the maps the forward loop renders (depth, comparison and cube maps).
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderLoops/Testing/FrameQuadRenderer.h"
#include "Runtime/Camera/RenderLoops/Testing/ReferenceFrameCompare.h"
#include "Runtime/Camera/RenderLoops/Testing/ReferenceFrameScene.h"
#include "Runtime/Camera/RenderManager.h"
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
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/GLTextureSettings.h"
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
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
// One vertex program per keyword set, for both back ends; `keywords` is a
// space-separated list and the body is made for each back end.
using ProgramBody = std::function<std::string(bool es3)>;
// Writes the "vp" block with one SubProgram for each pair of back end and keyword set, all the
// gles ones first, so three variants give six SubPrograms. Each body holds both stages, split by
// #ifdef VERTEX and #ifdef FRAGMENT. It is placed between double quotes, so a body must not
// contain a double quote itself.
std::string ApiVariants(const std::vector<std::pair<std::string, ProgramBody>>& variants)
{
    std::string text = "Program \"vp\" {\n";
    for (const bool es3 : {false, true})
        for (const auto& [keywords, body] : variants)
        {
            text += std::string("SubProgram \"") + (es3 ? "gles3 " : "gles ") + "\" {\n";
            // An empty set writes no Keywords line, which makes the variant for no keywords. "SPOT
            // SHADOWS_DEPTH" is split at the space and becomes Keywords { "SPOT" "SHADOWS_DEPTH"
            // }.
            if (!keywords.empty())
            {
                text += "Keywords {";
                std::istringstream words(keywords);
                for (std::string word; words >> word;)
                    text += " \"" + word + "\"";
                text += " }\n";
            }
            text += std::string("Bind \"vertex\" Vertex\n\"") + (es3 ? "!!GLES3" : "!!GLES") + "\n" + body(es3) +
                    "\"\n}\n";
        }
    // The fragment stage already sits in the vertex program's text, so the "fp" block holds only
    // an empty entry for each back end.
    text += "}\nProgram \"fp\" {\nSubProgram \"gles \" {\n\"!!GLES\"\n}\nSubProgram \"gles3 \" {\n\"!!GLES3\"\n}\n}\n";
    return text;
}

// For bodies that are the same on both back ends: each text is wrapped in a function that ignores
// the flag. Such text keeps to attribute, varying and gl_FragColor and has no #version line, which
// makes it GLSL ES 1.00, a language that ES 3 contexts accept too.
std::string Variants(const std::vector<std::pair<std::string, std::string>>& variants)
{
    std::vector<std::pair<std::string, ProgramBody>> bodies;
    for (const auto& [keyword, body] : variants)
        bodies.emplace_back(keyword, [body](bool) { return body; });
    return ApiVariants(bodies);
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
    // The four lights are worked out together, one per vector component, so dx.x, dy.x and dz.x
    // belong to light 0. A light that faces the surface at squared distance 4 with an attenuation
    // factor of 0.25 gives 1 / (1 + 4 * 0.25) = 0.5 of its colour.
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
    // Each branch must declare `atten`, which the shared main below reads. The kind is turned into
    // a std::string because comparing two const char pointers with == would compare addresses, not
    // text.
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
    // Falloff starts to fade where 1 - x drops under 0.36, at x = 0.64 or 80 percent of the range;
    // at x = 0.82 it gives 0.5 / 21.5 = 0.023. In the spot branch the test on lc.z removes the
    // mirrored cone that the division by w would create behind the light, and adding 0.5 moves the
    // cone's -0.5 to 0.5 into texture coordinates. With a w of 0, _WorldSpaceLightPos0 is used as
    // a direction and the world position drops out.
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

// The base pass lays down depth, ambient and main light; the additive pass draws the same quads
// again for one light at a time and sums the result. Both compute gl_Position with the same
// expression, so the second pass meets equal depths, which LEqual lets through. It leaves depth
// writing off because the base pass has already stored it.
std::string LitShader()
{
    return "Shader \"Test/Lit\" { Properties { _Color (\"c\", Color) = (1,1,1,1) } SubShader { Tags { \"Queue\"=\"Geometry\" }\n"
           "Pass { Tags { \"LightMode\"=\"ForwardBase\" } ZWrite On ZTest LEqual Cull Off\n" +
           Variants({{"", BaseBody(false)}, {"VERTEXLIGHT_ON", BaseBody(true)}}) +
           "}\nPass { Tags { \"LightMode\"=\"ForwardAdd\" } ZWrite Off ZTest LEqual Cull Off Blend One One\n" +
           Variants({{"POINT", AddBody("POINT")}, {"SPOT", AddBody("SPOT")}, {"DIRECTIONAL", AddBody("DIRECTIONAL")}}) +
           "}\n} Fallback Off }";
}

// The shadowed scene's shader: the same lighting, with the main light's and
// each additional light's shadow looked up from the map the loop rendered.
enum class ShadowLookup
{
    // Shadow() returns 1, so the light is left at full strength.
    kNone,
    kDepth,  // depth texture, compared here
    kNative, // comparison sampler
    kCube,   // distance to the light packed into RGBA
};

// Shared text: the GLSL version, and names that differ between the two versions.
std::string Prelude(bool es3, ShadowLookup lookup)
{
    // A #version line must come before everything else in a GLSL text, so callers put this prelude
    // first. Comparison samplers are built into GLSL ES 3.00, while 1.00 needs the extension, and
    // only for the native lookup.
    if (es3)
        return "#version 300 es\n";
    return lookup == ShadowLookup::kNative ? "#extension GL_EXT_shadow_samplers : require\n" : "";
}
// GLSL ES 3.00 dropped `attribute` and `varying`, so the macros turn them into in and out for the
// vertex stage. They must precede kCommonVertex, which already uses `attribute`.
std::string VertexPrelude(bool es3)
{
    return es3 ? "#define attribute in\n#define varying out\n" : "";
}
// In this stage `varying` becomes an input, the opposite of the vertex stage. GLSL ES 3.00 has no
// gl_FragColor, so the bodies write fragColor, which is a declared output there and an alias of
// gl_FragColor in 1.00.
std::string FragmentPrelude(bool es3)
{
    return es3 ? "#define varying in\n#define texture2D texture\n#define textureCube texture\n"
                 "out mediump vec4 fragColor;\n"
               : "#define fragColor gl_FragColor\n";
}

// Shadow(coord) for map lookups, ShadowCube(world) for point lights; the
// shadowed fraction keeps 1 - strength of the light.
std::string ShadowFunction(bool es3, ShadowLookup lookup)
{
    const std::string fade = "uniform highp vec4 _LightShadowData;\n"
                             "lowp float Fade(bool lit) { return lit ? 1.0 : _LightShadowData.x; }\n";
    switch (lookup)
    {
    case ShadowLookup::kNone:
        return "lowp float Shadow(highp vec4 coord) { return 1.0; }\n";
    // The coordinate is divided by w by hand, and a point counts as lit when it is no farther away
    // than the stored depth.
    case ShadowLookup::kDepth:
        return fade + "uniform highp sampler2D _ShadowMapTexture;\n"
                      "lowp float Shadow(highp vec4 coord) {\n"
                      "  highp vec3 p = coord.xyz / coord.w;\n"
                      "  return Fade(p.z <= texture2D(_ShadowMapTexture, p.xy).r);\n}\n";
    // The sampler does the comparison and the projective lookup does the division by w. Its result
    // may be a filtered value between 0 and 1, hence a mix here and not the yes-or-no Fade.
    case ShadowLookup::kNative:
        return fade + "uniform lowp sampler2DShadow _ShadowMapTexture;\n"
                      "lowp float Shadow(highp vec4 coord) {\n" +
               (es3 ? "  lowp float lit = textureProj(_ShadowMapTexture, coord);\n"
                    : "  lowp float lit = shadow2DProjEXT(_ShadowMapTexture, coord);\n") +
               "  return mix(_LightShadowData.x, 1.0, lit);\n}\n";
    // This case defines ShadowCube and no Shadow, so the calling body must use the matching name.
    // The weights 1, 1/255, 1/255^2 and 1/255^3 undo the packing in CasterBody. The factor 0.97
    // keeps a surface from shadowing itself: at half the range it is compared as 0.485 against its
    // own stored 0.5 and stays lit.
    case ShadowLookup::kCube:
        return fade + "uniform highp samplerCube _ShadowMapTexture;\n"
                      "uniform highp vec4 _LightPositionRange;\n"
                      "lowp float ShadowCube(highp vec3 world) {\n"
                      "  highp vec3 v = world - _LightPositionRange.xyz;\n"
                      "  highp float stored = dot(textureCube(_ShadowMapTexture, v),\n"
                      "                           vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));\n"
                      "  return Fade(length(v) * _LightPositionRange.w * 0.97 <= stored);\n}\n";
    }
    return "";
}

// Ambient and direct light travel in separate varyings because only the direct part may be
// darkened by the shadow. The body calls Shadow(), so it must not be given kCube, for which
// ShadowFunction defines only ShadowCube().
std::string ShadowedBaseBody(bool es3, ShadowLookup lookup)
{
    return Prelude(es3, lookup) + "#ifdef VERTEX\n" + VertexPrelude(es3) + kCommonVertex +
           R"(uniform highp mat4 _World2Shadow;
uniform mediump vec4 ruvov_SHAr;
uniform mediump vec4 ruvov_SHAg;
uniform mediump vec4 ruvov_SHAb;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform lowp vec4 _Color;
varying lowp vec3 ambient;
varying lowp vec3 direct;
varying highp vec4 shadowCoord;
void main() {
  highp vec3 n = normalize((_Object2World * vec4(0.0, 0.0, -1.0, 0.0)).xyz);
  highp vec4 world = _Object2World * _glesVertex;
  highp vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(ruvov_SHAr, n1), dot(ruvov_SHAg, n1), dot(ruvov_SHAb, n1)) * _Color.rgb;
  direct = _LightColor0.rgb * _Color.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  shadowCoord = _World2Shadow * world;
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
)" + FragmentPrelude(es3) +
           ShadowFunction(es3, lookup) + R"(varying lowp vec3 ambient;
varying lowp vec3 direct;
varying highp vec4 shadowCoord;
void main() { fragColor = vec4(ambient + direct * Shadow(shadowCoord), 1.0); }
#endif)";
}

// Any kind other than "POINT" is handled as a spot light; there is no directional branch. The
// shadow factor is multiplied into `atten`, so it joins the falloff and the cookie before the
// colour is worked out.
std::string ShadowedAddBody(bool es3, const char* kind, ShadowLookup lookup)
{
    std::string attenuation;
    if (std::string(kind) == "POINT")
        attenuation = "  highp vec3 lc = (_LightMatrix0 * vec4(world, 1.0)).xyz;\n"
                      "  lowp float atten = Falloff(dot(lc, lc));\n";
    else
        attenuation = "  highp vec4 lc = _LightMatrix0 * vec4(world, 1.0);\n"
                      "  lowp float atten = float(lc.z > 0.0) * texture2D(_LightTexture0, lc.xy / lc.w + 0.5).a *\n"
                      "                     Falloff(dot(lc.xyz, lc.xyz));\n";
    // The cube lookup needs the world position, since it measures the distance to the light
    // itself; the map lookups use the coordinate projected by the vertex stage.
    if (lookup == ShadowLookup::kCube)
        attenuation += "  atten *= ShadowCube(world);\n";
    else
        attenuation += "  atten *= Shadow(shadowCoord);\n";
    return Prelude(es3, lookup) + "#ifdef VERTEX\n" + VertexPrelude(es3) + kCommonVertex +
           R"(uniform highp mat4 _World2Shadow;
varying highp vec3 world;
varying highp vec3 normal;
varying highp vec4 shadowCoord;
void main() {
  normal = normalize((_Object2World * vec4(0.0, 0.0, -1.0, 0.0)).xyz);
  world = (_Object2World * _glesVertex).xyz;
  shadowCoord = _World2Shadow * vec4(world, 1.0);
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
)" + FragmentPrelude(es3) +
           ShadowFunction(es3, lookup) + R"(uniform highp vec4 _WorldSpaceLightPos0;
uniform lowp vec4 _LightColor0;
uniform lowp vec4 _Color;
uniform highp mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
varying highp vec3 world;
varying highp vec3 normal;
varying highp vec4 shadowCoord;
lowp float Falloff(highp float x) { return clamp((1.0 - x) / 0.36, 0.0, 1.0) / (1.0 + 25.0 * x); }
void main() {
  highp vec3 toLight = _WorldSpaceLightPos0.xyz - world * _WorldSpaceLightPos0.w;
)" + attenuation + R"(  lowp float ndotl = max(0.0, dot(normalize(normal), normalize(toLight)));
  fragColor = vec4(_LightColor0.rgb * _Color.rgb * (ndotl * atten), 1.0);
}
#endif)";
}

// Casters write depth pushed away from the light by the bias; into a cube
// map they write their distance to the light over its range, packed.
std::string CasterBody(bool es3, bool cube)
{
    // Casters sample no shadow map, so the prelude is asked for kNone. The bias is multiplied by w
    // so that it is a constant shift in depth after the perspective division; the cube variant has
    // none, as its lookup applies 0.97 instead. Packed distance is capped at 0.999 because
    // fract(1.0) is 0 and would make the farthest casters the nearest. Subtracting the next
    // channel over 255 leaves whole steps of 1/255 in the first three channels: for d = 0.5 the
    // first is 0.5 - 0.5 / 255 = 127 / 255.
    return Prelude(es3, ShadowLookup::kNone) + "#ifdef VERTEX\n" + VertexPrelude(es3) + kCommonVertex +
           R"(uniform highp vec4 ruvov_LightShadowBias;
varying highp vec3 world;
void main() {
  world = (_Object2World * _glesVertex).xyz;
  gl_Position = glstate_matrix_mvp * _glesVertex;
)" + (cube ? "" : "  gl_Position.z += ruvov_LightShadowBias.x * gl_Position.w;\n") +
           R"(}
#endif
#ifdef FRAGMENT
)" + FragmentPrelude(es3) +
           R"(uniform highp vec4 _LightPositionRange;
varying highp vec3 world;
void main() {
)" + (cube ? R"(  highp float d = min(length(world - _LightPositionRange.xyz) * _LightPositionRange.w, 0.999);
  highp vec4 bytes = fract(vec4(1.0, 255.0, 65025.0, 16581375.0) * d);
  fragColor = bytes - bytes.yzww * vec4(1.0 / 255.0, 1.0 / 255.0, 1.0 / 255.0, 0.0);
)"
                      : "  fragColor = vec4(0.0);\n") +
           "}\n#endif";
}

// Each lit pass keeps a variant without shadow keywords, so a light that has no map still finds a
// program. Point shadows pair with the cube lookup, while spot and main light shadows use the
// sampled depth texture, or the comparison sampler when SHADOWS_NATIVE is on as well.
std::string ShadowedShader()
{
    using L = ShadowLookup;
    // The lookup is captured by value because the inner function runs later, inside ApiVariants,
    // when the outer call has already returned. The kind in `add` is captured as a pointer, which
    // holds because the callers pass string literals.
    auto base = [](L lookup) { return [lookup](bool es3) { return ShadowedBaseBody(es3, lookup); }; };
    auto add = [](const char* kind, L lookup)
    { return [kind, lookup](bool es3) { return ShadowedAddBody(es3, kind, lookup); }; };
    return "Shader \"Test/Shadowed\" { Properties { _Color (\"c\", Color) = (1,1,1,1) } SubShader { Tags { \"Queue\"=\"Geometry\" }\n"
           "Pass { Tags { \"LightMode\"=\"ForwardBase\" } ZWrite On ZTest LEqual Cull Off\n" +
           ApiVariants({{"", base(L::kNone)},
                        {"SHADOWS_SCREEN", base(L::kDepth)},
                        {"SHADOWS_SCREEN SHADOWS_NATIVE", base(L::kNative)}}) +
           "}\nPass { Tags { \"LightMode\"=\"ForwardAdd\" } ZWrite Off ZTest LEqual Cull Off Blend One One\n" +
           ApiVariants({{"POINT", add("POINT", L::kNone)},
                        {"POINT SHADOWS_CUBE", add("POINT", L::kCube)},
                        {"SPOT", add("SPOT", L::kNone)},
                        {"SPOT SHADOWS_DEPTH", add("SPOT", L::kDepth)},
                        {"SPOT SHADOWS_DEPTH SHADOWS_NATIVE", add("SPOT", L::kNative)}}) +
           "}\nPass { Tags { \"LightMode\"=\"ShadowCaster\" } ZWrite On ZTest LEqual Cull Off\n" +
           ApiVariants({{"", [](bool es3) { return CasterBody(es3, false); }},
                        {"SHADOWS_CUBE", [](bool es3) { return CasterBody(es3, true); }}}) +
           "}\n} Fallback Off }";
}

// Builds a scene, renders it and compares frames. The order is fixed: StartScene brings up the
// device and managers, UseShader sets m_Lit, Panel and AddLight fill the scene, and only then is a
// frame taken. Game objects are recorded in m_Objects, and everything made through Produce, plus
// the panel materials, in m_Assets; TearDown destroys both lists, so tests delete nothing
// themselves.
class LitSceneFrame : public ::testing::Test
{
protected:
    // The cast is unchecked, so classID must be the class ID of T.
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
    // UseShader must have run, because the material is created from m_Lit. Each panel gets its own
    // material, so setting _Color on one does not tint the others.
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
    // A 16 x 16 cookie, opaque where lit(x, y).
    Texture2D* MakeCookie(const std::function<bool(int, int)>& lit)
    {
        // The colour is white everywhere and the pattern is only in alpha, the channel the spot
        // shaders read. The texture is recorded in m_Assets and so outlives the light that uses
        // it.
        auto* cookie = Produce<Texture2D>(Texture2D::kClassID, kMemTexture);
        EXPECT_TRUE(cookie->InitTexture(16, 16, kTexFormatRGBA32, 0));
        std::vector<ColorRGBA32> pixels(256);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                pixels[std::size_t(y * 16 + x)] = ColorRGBA32{255, 255, 255, std::uint8_t(lit(x, y) ? 255 : 0)};
        cookie->SetPixels32(0, pixels.data(), 256);
        cookie->Apply(false, false);
        return cookie;
    }
    // The derived values are computed here for the settings passed in. A caller that then changes
    // intensity, angle, cookie, shadows or rotation calls UpdateDerivedValues again, as the scenes
    // below do.
    Light& AddLight(const char* name, int type, const Vector3f& position, const ColorRGBAf& color, float range,
                    int renderMode)
    {
        Light& light = *Make(name, {"Transform", "Light"}, position)->QueryComponent<Light>();
        light.SetType(type);
        light.SetColor(color);
        light.SetRange(range);
        light.SetRenderMode(renderMode);
        light.UpdateDerivedValues();
        return light;
    }

    // The managers both scenes need: the halo shader through the script
    // mapper, ambient and attenuation textures, and the halo manager.
    void StartScene(int renderingAPI)
    {
        // A failed ASSERT leaves only this function, not the test, so callers check
        // HasFatalFailure before they go on.
        ASSERT_TRUE(m_Scene.Start(renderingAPI)) << m_Scene.LogText();
        auto* mapper = Produce<ScriptMapper>(ScriptMapper::kClassID, kMemBaseObject);
        SetManagerPtrInContext(ManagerContext::kScriptMapper, mapper);
        auto* haloShader = Produce<Shader>(Shader::kClassID, kMemShader);
        ASSERT_TRUE(haloShader->SetScriptText(
            EngineString(ShaderAssetTesting::ReadBuiltinShaderText("Internal-Halo.shader").c_str()), false));
        // The shader is registered under its name so that it can be looked up through the mapper.
        mapper->AddShader(haloShader, EngineString("Hidden/Internal-Halo"));
        // Ambient, the halo falloff and the light attenuation textures.
        m_Settings = Produce<RenderSettings>(RenderSettings::kClassID, kMemBaseObject);
        m_Settings->Reset();
        // The ambient colour is set after Reset, which would overwrite it, and before
        // AwakeFromLoad, which then works from the final value.
        m_Settings->m_AmbientLight = ColorRGBAf{0.15f, 0.15f, 0.2f, 1};
        SetManagerPtrInContext(ManagerContext::kRenderSettings, m_Settings);
        m_Settings->AwakeFromLoad(kDefaultAwakeFromLoad);
        m_Halos = Produce<HaloManager>(HaloManager::kClassID, kMemBaseObject);
        SetManagerPtrInContext(ManagerContext::kHaloManager, m_Halos);
        m_Halos->AwakeFromLoad(kDefaultAwakeFromLoad);
    }
    // Must come after StartScene and before the first Panel.
    void UseShader(const std::string& text)
    {
        m_Lit = Produce<Shader>(Shader::kClassID, kMemShader);
        ASSERT_TRUE(m_Lit->SetScriptText(EngineString(text.c_str()), false)) << m_Scene.LogText();
    }
    void Capture(const char* reference)
    {
        ReferenceFrame frame = m_Scene.RenderFrame();
        // Without a captured image the checks below would have nothing to compare, so this one
        // ends the function. The frame must also leave no GL error and no "(Filename:" text in the
        // log before it is held against the reference.
        ASSERT_TRUE(frame.captured);
        EXPECT_EQ(frame.glError, 0u);
        EXPECT_EQ(m_Scene.LogText().find("(Filename:"), std::string::npos) << m_Scene.LogText();
        ExpectFrameMatchesReference(frame.rgba, ReferenceFrameScene::kFrameSide, REFERENCE_FRAMES_DIR, ACTUAL_FRAMES_DIR,
                                    reference);
    }

    void Render(int renderingAPI, const char* reference)
    {
        StartScene(renderingAPI);
        if (HasFatalFailure())
            return;
        UseShader(LitShader());
        if (HasFatalFailure())
            return;

        Panel("wall", {0, 0, 12}, 12, ColorRGBAf{0.8f, 0.8f, 0.8f, 1});
        Panel("left panel", {-2.2f, 0.8f, 9}, 2.5f, ColorRGBAf{1, 1, 1, 1});
        Panel("right panel", {2.0f, -1.0f, 8}, 3, ColorRGBAf{1, 1, 1, 1});
        Panel("small panel", {0.3f, 1.8f, 7}, 1.2f, ColorRGBAf{1, 0.9f, 0.5f, 1});

        Light& sun = AddLight("sun", kLightDirectional, {0, 0, 0}, ColorRGBAf{1.0f, 0.95f, 0.8f, 1}, 10,
                              kLightRenderModeAuto);
        sun.SetIntensity(0.5f);
        sun.GetGameObjectPtr()->GetTransform()->SetRotation(EulerToQuaternion(Vector3f(0.6f, -0.4f, 0)));
        sun.UpdateDerivedValues();
        // On the wall directly behind it, 4 units away, the squared ratio is 16 / 20.25 = 0.79,
        // already in the fading part: 0.583 / 20.75 leaves about 0.028 of the light. The left
        // panel, 1 unit away, gets about 0.45.
        AddLight("red point", kLightPoint, {-2.0f, 1.0f, 8.0f}, ColorRGBAf{1, 0.15f, 0.1f, 1}, 4.5f,
                 kLightRenderModeImportant);

        // A cross of light through the cone.
        Texture2D* cookie = MakeCookie([](int x, int y)
                                       {
                                           // Two bars four texels wide, 6 to 9, cross in the
                                           // middle. The outermost texels stay dark, so (7, 1) is
                                           // lit and (7, 0) is not.
                                           const bool lit = (x >= 6 && x < 10) || (y >= 6 && y < 10);
                                           return lit && x >= 1 && x < 15 && y >= 1 && y < 15;
                                       });
        Light& spot = AddLight("green spot", kLightSpot, {2.0f, -1.0f, 3.0f}, ColorRGBAf{0.2f, 1, 0.3f, 1}, 12,
                               kLightRenderModeImportant);
        spot.SetSpotAngle(50);
        spot.SetIntensity(1.5f);
        spot.SetCookie(cookie);
        spot.UpdateDerivedValues();

        // The lights hang half a unit in front of the wall. Four of them fill the four slots that
        // BaseBody evaluates together, and NotImportant keeps them out of the additive passes.
        const Vector3f corners[4] = {{-5.5f, 5.5f, 11.5f}, {5.5f, 5.5f, 11.5f}, {-5.5f, -5.5f, 11.5f}, {5.5f, -5.5f, 11.5f}};
        const ColorRGBAf tints[4] = {{0.3f, 0.3f, 1, 1}, {1, 0.3f, 1, 1}, {0.3f, 1, 1, 1}, {1, 1, 0.3f, 1}};
        for (int i = 0; i < 4; ++i)
            AddLight("corner", kLightPoint, corners[i], tints[i], 4, kLightRenderModeNotImportant);

        Halo& halo = *Make("halo", {"Transform", "Halo"}, {-1.5f, 2.2f, 6})->QueryComponent<Halo>();
        halo.m_Color = ColorRGBA32{255, 220, 120, 255};
        halo.m_Size = 0.8f;
        // Colour and size are written straight into fields, so TransformChanged is called once
        // both hold their final values.
        halo.TransformChanged();
        Capture(reference);
    }

    // Hard shadows from all three light types: a panel between the sun and
    // the wall, a small one in the spot's cone, and one beside the point
    // light, each casting onto the wall behind it. The wall casts nothing.
    void RenderShadows(int renderingAPI, const char* reference)
    {
        ShadowScene(renderingAPI);
        if (HasFatalFailure())
            return;
        Capture(reference);
    }
    // Builds the scene without rendering it, so that the reference test, the memory test and the
    // list test can each take their own frames from the same setup.
    void ShadowScene(int renderingAPI)
    {
        StartScene(renderingAPI);
        if (HasFatalFailure())
            return;
        // QualityLevel() reads through m_Quality, so the object must exist and be reset before the
        // level is edited. A shadow distance of 40 reaches well past the wall at z = 12.
        m_Quality = Produce<QualitySettings>(QualitySettings::kClassID, kMemBaseObject);
        m_Quality->Reset();
        QualitySetting& level = QualityLevel();
        level.shadows = 1;
        level.shadowProjection = 0;
        level.shadowDistance = 40.0f;
        SetManagerPtrInContext(ManagerContext::kQualitySettings, m_Quality);
        UseShader(ShadowedShader());
        if (HasFatalFailure())
            return;

        Panel("wall", {0, 0, 12}, 12, ColorRGBAf{0.8f, 0.8f, 0.8f, 1});
        // m_Objects.back() is the wall only while this line directly follows the wall's Panel
        // call.
        m_Objects.back()->QueryComponent<FrameQuadRenderer>()->SetCastShadows(false);
        Panel("sun blocker", {-2.0f, 2.0f, 9}, 2, ColorRGBAf{0.9f, 0.9f, 1, 1});
        // It sits 4 units in front of the spot light, where the 40 degree cone has a radius of 4 *
        // tan 20 = 1.46; its centre is 0.63 off the axis, so it lies inside the cone.
        Panel("spot blocker", {2.2f, -1.6f, 7}, 0.8f, ColorRGBAf{1, 1, 1, 1});
        Panel("point blocker", {-2.3f, -2.2f, 11.2f}, 1.0f, ColorRGBAf{1, 0.9f, 0.6f, 1});

        Light& sun = AddLight("sun", kLightDirectional, {0, 0, 0}, ColorRGBAf{1.0f, 0.95f, 0.8f, 1}, 10,
                              kLightRenderModeAuto);
        sun.SetIntensity(0.6f);
        // The settings are edited in a local copy, so nothing reaches the light until SetShadows.
        // With a strength of 0.8 the shadowed wall keeps 1 - 0.8 = 0.2 of the sun's light, plus
        // the ambient.
        ShadowSettings sunShadows = sun.GetShadows();
        sunShadows.m_Type = 1;
        sunShadows.m_Strength = 0.8f;
        sunShadows.m_Bias = 0.15f;
        sun.SetShadows(sunShadows);
        sun.GetGameObjectPtr()->GetTransform()->SetRotation(EulerToQuaternion(Vector3f(0.5f, -0.5f, 0)));
        sun.UpdateDerivedValues();
        Light& spot = AddLight("green spot", kLightSpot, {2.0f, -1.0f, 3.0f}, ColorRGBAf{0.2f, 1, 0.3f, 1}, 12,
                               kLightRenderModeImportant);
        spot.SetSpotAngle(40);
        spot.SetIntensity(1.5f);
        ShadowSettings spotShadows = spot.GetShadows();
        spotShadows.m_Type = 1;
        spot.SetShadows(spotShadows);
        // The disc has a radius of 7 texels around the centre at 7.5: texel (1, 7) gives 42.5 and
        // is lit, (0, 7) gives 56.5 and is dark. The whole border is therefore transparent, and
        // clamping repeats it outward, so nothing outside the cone is lit.
        Texture2D* round = MakeCookie([](int x, int y) { return (x - 7.5f) * (x - 7.5f) + (y - 7.5f) * (y - 7.5f) < 49; });
        round->SetWrapMode(kTexWrapClamp);
        spot.SetCookie(round);
        spot.UpdateDerivedValues();
        Light& point = AddLight("red point", kLightPoint, {-1.5f, -1.5f, 10.5f}, ColorRGBAf{1, 0.2f, 0.1f, 1}, 8,
                                kLightRenderModeImportant);
        point.SetIntensity(2.0f);
        ShadowSettings pointShadows = point.GetShadows();
        pointShadows.m_Type = 1;
        point.SetShadows(pointShadows);
        point.UpdateDerivedValues();
    }
    // Returns a reference into the current level, so a write takes effect from the next cull or
    // frame. Only ShadowScene creates m_Quality; calling this before it would go through a null
    // pointer.
    QualitySetting& QualityLevel() { return m_Quality->m_QualitySettings[std::size_t(m_Quality->m_CurrentQuality)]; }

    // With no memory for any map, the frame is the frame without shadows,
    // and no render texture is left behind.
    void MapsThatCannotBeHadCastNoShadow(int renderingAPI)
    {
        ShadowScene(renderingAPI);
        if (HasFatalFailure())
            return;
        // The capabilities are global, and an ASSERT below can leave the function early. The
        // destructor puts the value back on every way out.
        struct RestoreVideoMemory
        {
            decltype(GraphicsCaps::videoMemoryMB) saved = GetGraphicsCaps().videoMemoryMB;
            ~RestoreVideoMemory() { GetGraphicsCaps().videoMemoryMB = saved; }
        } restore;
        GetGraphicsCaps().videoMemoryMB = 0;
        const std::int64_t before = RenderTexture::GetRenderTextureMemoryTotal();
        ReferenceFrame starved = m_Scene.RenderFrame();
        EXPECT_EQ(RenderTexture::GetRenderTextureMemoryTotal(), before);
        // The baseline is the same scene with shadows turned off in the quality level, taken while
        // video memory is still 0.
        QualityLevel().shadows = 0;
        ReferenceFrame shadowless = m_Scene.RenderFrame();
        // Both frames must be captured first, since two empty images would compare equal and prove
        // nothing.
        ASSERT_TRUE(starved.captured && shadowless.captured);
        EXPECT_EQ(starved.glError, 0u);
        EXPECT_TRUE(starved.rgba == shadowless.rgba);
        EXPECT_EQ(m_Scene.LogText().find("(Filename:"), std::string::npos) << m_Scene.LogText();
    }
    // The cull lists the three shadowed lights, each record pointing at its
    // entry; with shadows off in the quality level, out of the shadow range or
    // without a shadow type a light is not listed and the loops draw it
    // unshadowed, as if no light had a shadow type.
    void ShadowLightList(int renderingAPI)
    {
        ShadowScene(renderingAPI);
        if (HasFatalFailure())
            return;
        // Culls the scene outside a frame and checks the links in both directions: shadowLights[e]
        // is an index into the active lights, and that light must name e as its entry. If
        // shadowLights held 2 and 0, light 2 would need entry 0 and light 0 entry 1. Every other
        // light must have -1. The names are sorted because the order of the list is not being
        // tested.
        auto listed = [&] {
            RenderManager::UpdateAllRenderers();
            VisibleSet visible;
            m_Scene.GetCamera().CullDefault(visible);
            std::vector<std::string> names;
            for (std::size_t e = 0; e < visible.shadowLights.size(); ++e)
            {
                const ActiveLight& record = visible.activeLights.lights[std::size_t(visible.shadowLights[e])];
                EXPECT_EQ(record.shadowEntry, int(e));
                names.push_back(record.light->GetGameObjectPtr()->GetName());
            }
            for (const ActiveLight& record : visible.activeLights.lights)
            {
                // Lights are told apart by name, so the names in the scene must be unique.
                if (std::find(names.begin(), names.end(), record.light->GetGameObjectPtr()->GetName()) == names.end())
                {
                    EXPECT_EQ(record.shadowEntry, -1);
                }
            }
            std::sort(names.begin(), names.end());
            return names;
        };
        EXPECT_EQ(listed(), (std::vector<std::string>{"green spot", "red point", "sun"}));
        const ReferenceFrame shadowed = m_Scene.RenderFrame();

        std::vector<Light*> lights;
        for (Ruvov::GameObject* object : m_Objects)
            if (Light* light = object->QueryComponent<Light>())
                lights.push_back(light);
        auto setShadowType = [](Light& light, int type) {
            ShadowSettings shadows = light.GetShadows();
            shadows.m_Type = type;
            light.SetShadows(shadows);
        };
        // Sets every light's shadow type to 0, takes a frame, and puts the types back; kept[i]
        // belongs to lights[i]. Later steps depend on this restoring.
        auto withoutShadowTypes = [&] {
            std::vector<int> kept;
            for (Light* light : lights)
            {
                kept.push_back(light->GetShadows().m_Type);
                setShadowType(*light, 0);
            }
            ReferenceFrame frame = m_Scene.RenderFrame();
            for (std::size_t i = 0; i < lights.size(); ++i)
                setShadowType(*lights[i], kept[i]);
            return frame;
        };
        const ReferenceFrame unshadowed = withoutShadowTypes();
        ASSERT_TRUE(shadowed.captured && unshadowed.captured);
        // If the two frames were equal, the comparisons that follow would pass without any shadow
        // ever being drawn.
        EXPECT_FALSE(shadowed.rgba == unshadowed.rgba);

        QualityLevel().shadows = 0;
        EXPECT_TRUE(listed().empty());
        EXPECT_TRUE(m_Scene.RenderFrame().rgba == unshadowed.rgba);
        QualityLevel().shadows = 1;

        // A shadow range that ends before the spot and the point light: they
        // leave the list, while the sun's shadow is kept (a directional light
        // is always in range) and is the frame's only shadow.
        QualityLevel().shadowDistance = 1.0f;
        EXPECT_EQ(listed(), (std::vector<std::string>{"sun"}));
        const ReferenceFrame nearRange = m_Scene.RenderFrame();
        // The distance stays at 1 and the sun keeps its type, so the two frames may differ only
        // through the spot and point lights. Equality shows that these were already drawn
        // unshadowed when out of range. The types are not restored, as this is the last step.
        for (Light* light : lights)
            if (light->GetType() != kLightDirectional)
                setShadowType(*light, 0);
        const ReferenceFrame sunOnly = m_Scene.RenderFrame();
        EXPECT_TRUE(nearRange.rgba == sunOnly.rgba);
        EXPECT_EQ(m_Scene.LogText().find("(Filename:"), std::string::npos) << m_Scene.LogText();
    }
    // The order matters. Game objects go first, since renderers and lights refer to materials and
    // cookies in m_Assets. The context pointers are cleared before the managers behind them are
    // destroyed, and the halo material goes before its shader. The scene, which the rest was
    // created under, closes last.
    void TearDown() override
    {
        for (Ruvov::GameObject* object : m_Objects)
            DestroyObjectHighLevel(object);
        m_Objects.clear();
        SetManagerPtrInContext(ManagerContext::kQualitySettings, nullptr);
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
    // Not owned here: like the manager pointers below, it points at an object that m_Assets
    // releases.
    Shader* m_Lit = nullptr;
    HaloManager* m_Halos = nullptr;
    QualitySettings* m_Quality = nullptr;
    RenderSettings* m_Settings = nullptr;
    // Kept in order of creation; ShadowScene relies on this to reach the wall.
    std::vector<Ruvov::GameObject*> m_Objects;
    std::vector<Object*> m_Assets;
};
using LitSceneFrameGLES2 = LitSceneFrame;
using LitSceneFrameGLES3 = LitSceneFrame;

// The two fixture names are aliases of one class; they give each API its own test suite, so the
// same test name can be used in both.
TEST_F(LitSceneFrameGLES2, PixelVertexAndAmbientLightsWithAHalo) { Render(kRenderingAPIGLES2, "lit-scene-gles2"); }
TEST_F(LitSceneFrameGLES3, PixelVertexAndAmbientLightsWithAHalo) { Render(kRenderingAPIGLES3, "lit-scene-gles3"); }
} // namespace

namespace
{
// Each API is held against its own reference frame, so the two are not required to match each
// other pixel for pixel.
TEST_F(LitSceneFrameGLES2, HardShadowsFromDirectionalSpotAndPointLights)
{
    RenderShadows(kRenderingAPIGLES2, "shadow-scene-gles2");
}
TEST_F(LitSceneFrameGLES3, HardShadowsFromDirectionalSpotAndPointLights)
{
    RenderShadows(kRenderingAPIGLES3, "shadow-scene-gles3");
}
// These tests need no stored reference: they compare frames rendered in the same run, and so can
// ask for exact equality.
TEST_F(LitSceneFrameGLES2, OnlyListedShadowLightsDrawShadows) { ShadowLightList(kRenderingAPIGLES2); }
TEST_F(LitSceneFrameGLES3, OnlyListedShadowLightsDrawShadows) { ShadowLightList(kRenderingAPIGLES3); }
TEST_F(LitSceneFrameGLES2, LightsWhoseMapsCannotBeHadCastNoShadow) { MapsThatCannotBeHadCastNoShadow(kRenderingAPIGLES2); }
TEST_F(LitSceneFrameGLES3, LightsWhoseMapsCannotBeHadCastNoShadow) { MapsThatCannotBeHadCastNoShadow(kRenderingAPIGLES3); }
} // namespace
