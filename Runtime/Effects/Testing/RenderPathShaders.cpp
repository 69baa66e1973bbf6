/*
 * Builds ShaderLab texts as plain strings. A GLSL body is written once, wrapped by Programs or
 * KeywordPrograms into a gles and a gles3 subprogram, and pasted into the passes of a shader. Each
 * body holds both stages between VERTEX and FRAGMENT guards, so the whole source sits in the "vp"
 * block. The vertex stages start from a shared head, and the lit ones may add the ambient
 * function. Nothing is cached: each call builds its text anew.
 */
#include "Runtime/Effects/Testing/RenderPathShaders.h"

#include <string>

namespace RenderPathShaders
{
namespace
{
// Appends the parts in order (operator+ chains trip a false array-bounds warning).
template <class... Parts> std::string Join(const Parts&... parts)
{
    // The fold over the comma operator appends from left to right, so the text comes out in
    // argument order.
    std::string out;
    (out.append(parts), ...);
    return out;
}

// One pass's programs for both back ends, each body in GLSL ES 1.00.
std::string Programs(const std::string& body, const char* binds = "Bind \"vertex\" Vertex\n")
{
    // The body is placed between double quotes, so it must not contain one itself.
    std::string text = "Program \"vp\" {\n";
    // The trailing space is part of the name and of the comparison below; without it in either
    // place, gles would get the !!GLES3 header.
    for (const char* api : {"gles ", "gles3 "})
        text += Join(std::string("SubProgram \""), api, "\" {\n", binds, "\"",
                (std::string(api) == "gles " ? "!!GLES" : "!!GLES3"), "\n", body, "\"\n}\n");
    // The "fp" subprograms hold just the version header, because the fragment stage is already in
    // the body given to "vp".
    return Join(text, "}\nProgram \"fp\" {\nSubProgram \"gles \" {\n\"!!GLES\"\n}\nSubProgram \"gles3 \" {\n\"!!GLES3\"\n}\n}\n");
}

// As Programs, with a second variant chosen by `keyword`.
std::string KeywordPrograms(const std::string& plain, const char* keyword, const std::string& keyed)
{
    std::string text = "Program \"vp\" {\n";
    // Each API gets two subprograms, the plain one first and then the one with a Keywords line, so
    // the plain body serves while the keyword is off.
    for (const char* api : {"gles ", "gles3 "})
    {
        const char* version = std::string(api) == "gles " ? "!!GLES" : "!!GLES3";
        text += Join(std::string("SubProgram \""), api, "\" {\nBind \"vertex\" Vertex\n\"", version, "\n", plain, "\"\n}\n");
        text += Join(std::string("SubProgram \""), api, "\" {\nKeywords { \"", keyword, "\" }\nBind \"vertex\" Vertex\n\"",
                     version, "\n", keyed, "\"\n}\n");
    }
    return Join(text, "}\nProgram \"fp\" {\nSubProgram \"gles \" {\n\"!!GLES\"\n}\nSubProgram \"gles3 \" {\n\"!!GLES3\"\n}\n}\n");
}

// Has to come after #ifdef VERTEX, since a fragment stage may not declare attributes. Fragment
// stages that need _Color declare it again, also as lowp: GLSL ES wants one precision for a
// uniform used by both stages.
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

} // namespace

// The base pass writes the world normal; the final pass multiplies the
// colour by the light buffer (2^-light in LDR) plus ambient.
std::string PrePassShader()
{
    // The normal is a fixed (0, 0, -1) in object space, and its w of 0 keeps the object's
    // translation out of it. Scaling by 0.5 and adding 0.5 brings -1..1 into the 0..1 range of a
    // colour: an unrotated object writes (0.5, 0.5, 0).
    const std::string base = Join(std::string("#ifdef VERTEX\n"), kVertexHead, R"(varying mediump vec3 normal;
void main() {
  normal = normalize((_Object2World * vec4(0.0, 0.0, -1.0, 0.0)).xyz);
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
varying mediump vec3 normal;
void main() { gl_FragColor = vec4(normal * 0.5 + 0.5, 0.0); }
#endif)");
    // LIGHT is not defined in this text; each variant puts its own #define in front, ahead of the
    // stage guards, so that the fragment stage sees it. The screen value becomes 0..1 after
    // division by w: x = -w gives 0, x = 0 gives 0.5 and x = w gives 1. The division waits for the
    // fragment stage, because interpolating an already divided value would be wrong in
    // perspective.
    const std::string final = Join(std::string("#ifdef VERTEX\n"), kVertexHead, kAmbient, R"(varying highp vec4 screen;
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
  mediump vec3 light = LIGHT(texture2D(_LightBuffer, screen.xy / screen.w).rgb);
  gl_FragColor = vec4(_Color.rgb * (light + ambient), 1.0);
}
#endif)");
    // LDR buffers hold 2^-light; HDR ones the light itself.
    const std::string finalLDR = Join(std::string("#define LIGHT(c) (-log2(c))\n"), final);
    // A buffer value of 0.25 is light 2 in the LDR variant, as -log2(0.25) = 2, but light 0.25 in
    // this one.
    const std::string finalHDR = Join(std::string("#define LIGHT(c) (c)\n"), final);
    // The forward pass of devices without the pre-pass: ambient and the main light.
    const std::string forward = Join(std::string("#ifdef VERTEX\n"), kVertexHead, kAmbient, R"(uniform lowp vec4 _LightColor0;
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
#endif)");
    // Additional point lights of the forward path, per pixel.
    const std::string add = Join(std::string("#ifdef VERTEX\n"), kVertexHead, R"(varying highp vec3 world;
varying mediump vec3 normal;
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
varying highp vec3 world;
varying mediump vec3 normal;
void main() {
  highp vec3 lc = (_LightMatrix0 * vec4(world, 1.0)).xyz;
  highp float x = dot(lc, lc);
  lowp float atten = clamp((1.0 - x) / 0.36, 0.0, 1.0) / (1.0 + 25.0 * x);
  highp vec3 toLight = _WorldSpaceLightPos0.xyz - world * _WorldSpaceLightPos0.w;
  gl_FragColor = vec4(_LightColor0.rgb * _Color.rgb * (max(0.0, dot(normalize(normal), normalize(toLight))) * atten), 1.0);
}
#endif)");
    // Casters write depth pushed away from the light by the bias.
    const std::string caster = Join(std::string("#ifdef VERTEX\n"), kVertexHead, R"(uniform highp vec4 ruvov_LightShadowBias;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  gl_Position.z += ruvov_LightShadowBias.x * gl_Position.w;
}
#endif
#ifdef FRAGMENT
void main() { gl_FragColor = vec4(0.0); }
#endif)");
    // The final pass can leave ZWrite off because the base pass has written the depth, which
    // LEqual lets the same surface match again; ForwardAdd relies on ForwardBase in the same way
    // and sums its lights with Blend One One. In the add text, x is the squared length of the
    // light-space position. The clamp holds 1 up to length 0.8 (x = 0.64, attenuation 1 / 17) and
    // falls to 0 at length 1, so a light ends without a hard edge. A light position with w = 0 is
    // taken as a direction.
    return Join("Shader \"Test/PrePassLit\" { Properties { _Color (\"c\", Color) = (1,1,1,1) }\n"
           "SubShader { Tags { \"Queue\"=\"Geometry\" }\n"
           "Pass { Tags { \"LightMode\"=\"PrePassBase\" } ZWrite On ZTest LEqual Cull Off\n", Programs(base),
           "}\nPass { Tags { \"LightMode\"=\"ShadowCaster\" } ZWrite On ZTest LEqual Cull Off\n", Programs(caster),
           "}\nPass { Tags { \"LightMode\"=\"PrePassFinal\" } ZWrite Off ZTest LEqual Cull Off\n", KeywordPrograms(finalLDR, "HDR_LIGHT_PREPASS_ON", finalHDR),
           "}\n}\nSubShader { Tags { \"Queue\"=\"Geometry\" }\n"
           "Pass { Tags { \"LightMode\"=\"ForwardBase\" } ZWrite On ZTest LEqual Cull Off\n", Programs(forward),
           "}\nPass { Tags { \"LightMode\"=\"ForwardAdd\" } ZWrite Off ZTest LEqual Cull Off Blend One One\n",
           Programs(add), "}\n}\nFallback Off }");
}

// Four fixed-function lights in view space, each attenuated by its
// quadratic term; spot lights are lit like point lights here.
std::string VertexLitShader()
{
    // The lights are unrolled into the text: i = 2 declares ruvov_LightPosition2,
    // ruvov_LightColor2 and ruvov_LightAtten2. The names must stay the same as those in the second
    // loop.
    std::string lights;
    for (int i = 0; i < 4; ++i)
    {
        const std::string k = std::to_string(i);
        lights += Join("uniform highp vec4 ruvov_LightPosition", k, ";\nuniform lowp vec4 ruvov_LightColor", k,
                  ";\nuniform highp vec4 ruvov_LightAtten", k, ";\n");
    }
    // These lines use light, eye and n, so they can only be pasted into main after all three are
    // declared.
    std::string sum;
    for (int i = 0; i < 4; ++i)
    {
        const std::string k = std::to_string(i);
        sum += Join("  light += Lit(ruvov_LightPosition", k, ", ruvov_LightColor", k, ", ruvov_LightAtten", k,
               ", eye, n);\n");
    }
    // Lighting is worked out per vertex. In Lit, w = 0 makes the position a direction with no
    // attenuation. Otherwise atten.w is the squared distance where the light stops and atten.z
    // scales the falloff: with z = 0.25 and w = 100, a squared distance of 4 gives 1 / (1 + 1) =
    // 0.5, and 100 gives 0 because the comparison is strict.
    const std::string body = Join(std::string("#ifdef VERTEX\n"), kVertexHead, lights,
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
)", sum, R"(  color = vec4(_Color.rgb * light, 1.0);
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
varying lowp vec4 color;
void main() { gl_FragColor = color; }
#endif)");
    return Join("Shader \"Test/VertexLit\" { Properties { _Color (\"c\", Color) = (1,1,1,1) }\n"
           "SubShader { Tags { \"Queue\"=\"Geometry\" }\n"
           "Pass { Tags { \"LightMode\"=\"Vertex\" } ZWrite On ZTest LEqual Cull Off\n", Programs(body),
           "}\n}\nFallback Off }");
}

// Both arguments must be non-null C strings. The tags follow Queue in the same block, so they have
// to be written as quoted key and value pairs; an empty string leaves Queue as the one tag.
std::string FlatShader(const char* name, const char* tags)
{
    const std::string body = Join(std::string("#ifdef VERTEX\n"), kVertexHead, R"(void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
void main() { gl_FragColor = _Color; }
#endif)");
    return Join(std::string("Shader \""), name, "\" { Properties { _Color (\"c\", Color) = (1,1,1,1) }\n"
           "SubShader { Tags { \"Queue\"=\"Geometry\" ", tags, " }\n"
           "Pass { Tags { \"LightMode\"=\"Always\" } ZWrite On ZTest LEqual Cull Off\n", Programs(body),
           "}\n}\nFallback Off }");
}

// Multiplies the receiver by the texture where it lies in the projector's
// frustum (between its planes and in front of it).
std::string ProjectorShader()
{
    // The clip value is 0 at the near plane and 1 at the far one, and coord.w > 0 rejects points
    // behind the projector, where the divide would mirror the image. The sides are not tested, so
    // beyond them the texture's wrap mode decides what is read. Rejected pixels give white, which
    // changes nothing when multiplied; a black texel with alpha 0.5 gives 0.5 and halves the
    // receiver.
    const std::string body = Join(std::string("#ifdef VERTEX\n"), kVertexHead, R"(uniform highp mat4 _Projector;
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
#endif)");
    // Blend DstColor Zero multiplies the frame by the output. The receiver is drawn a second time
    // over its own depth, so the offset pulls it slightly towards the camera to pass LEqual, and
    // ZWrite stays off to keep the receiver's depth.
    return Join("Shader \"Test/Projector\" { Properties { _ShadowTex (\"t\", 2D) = \"white\" {} }\n"
           "SubShader { Tags { \"Queue\"=\"Transparent\" }\n"
           "Pass { ZWrite Off ZTest LEqual Cull Off Blend DstColor Zero Offset -1, -1\n", Programs(body),
           "}\n}\nFallback Off }");
}

} // namespace RenderPathShaders
