/*
 * Turns a fixed-function state key into GLSL ES source for a matching vertex and fragment shader.
 * The key is evaluated while the text is written, so a shader holds just the declarations and
 * steps its state needs. The vertex side writes position, texture coordinates, fog and lighting
 * into one stream; the fragment side runs the combiners in unit order, then fog, then the alpha
 * test. Both generators need the same key and GLSL version, or their varyings disagree and the
 * program does not link. Attribute and sampler names must match those used at linking.
 */
#include "Runtime/GfxDevice/GLES/FixedFunctionShaderGLES.h"

#include "Runtime/Base/Log.h"
#include "Runtime/GfxDevice/GLES/FixedFunctionStateGLES.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

#include <algorithm>
#include <string>

namespace
{
// Point lights have no enumerator: any other type value falls to the default case in
// WriteVertexLighting.
enum LightType
{
    kSpot = 0,
    kDirectional = 1,
};

// Values below 100 come straight from bits 8-14 of a combiner. 5 has no entry and ends in the
// unsupported case of EmitCombinerGLES.
enum CombinerOperation
{
    kReplace = 0,
    kModulate = 1,
    kAdd = 2,
    kAddSigned = 3,
    kSubtract = 4,
    kDot3 = 6,
    kDot3RGBA = 7,
    kLerp = 100, // the three-argument forms, decoded from bits 13-14
    kMultiplyAdd = 101,
    kMultiplySubtract = 102,
};

const char* const kMvp = "glstate_matrix_mvp";
const char* const kModelView = "glstate_matrix_modelview0";
const char* const kInvTransModelView = "glstate_matrix_invtrans_modelview0";

// Decides whether main() declares eyePosition and the model-view matrix. It has to cover each user
// of eyePosition: spot and point lights, and texgen modes 1 and 4. If kAllLightsDirectional were
// set while a light is a spot or point light, the shader would name an undeclared variable.
bool NeedsEyePosition(const FixedFunctionState& key)
{
    if ((key.flags & FixedFunctionState::kLighting) && key.lightCount > 0 &&
        !(key.flags & FixedFunctionState::kAllLightsDirectional))
        return true;
    for (int unit = 0; unit < key.unitCount; ++unit)
        if (key.texGen[unit] == 1 || key.texGen[unit] == 4)
            return true;
    return false;
}

bool HasSphereMap(const FixedFunctionState& key)
{
    for (int unit = 0; unit < key.unitCount; ++unit)
        if (key.texGen[unit] == 1)
            return true;
    return false;
}

std::string TextureMatrix(int unit)
{
    return "glstate_matrix_texture" + std::to_string(unit);
}

// Writes the light uniforms and the GLSL helpers that WriteVertexLighting calls. The text refers
// to _glesFrontMaterial, so the material uniform must already be in the stream, because GLSL needs
// a declaration before its use.
void WriteLightingFunctions(std::ostringstream& out, const FixedFunctionState& key)
{
    // The diffuse source is picked while generating; vertexColor here is the parameter of
    // computeLighting, not the local of main().
    const char* diffuse =
        (key.flags & FixedFunctionState::kColorMaterialAmbientDiffuse) ? "vertexColor" : "_glesFrontMaterial.diffuse";
    out << "struct LightSourceParameters {\n"
        << "    vec4 diffuse;\n"
        << "    vec4 position;\n"
        << "    vec3 spotDirection;\n"
        << "    vec4 atten;\n"
        << "};\n";
    out << "uniform vec4 glstate_lightmodel_ambient;\n";
    for (int light = 0; light < 4; ++light)
    {
        out << "uniform vec4 ruvov_LightColor" << light << ";\n";
        out << "uniform vec4 ruvov_LightPosition" << light << ";\n";
        out << "uniform vec4 ruvov_SpotDirection" << light << ";\n";
        out << "uniform vec4 ruvov_LightAtten" << light << ";\n";
    }
    out << "uniform mat3 _glesNormalMatrix;\n";
    // Scaling by both w values handles points and directions alike. From (1,2,3,1) to (4,6,3,1)
    // gives (3,4,0); a target with w = 0 gives its own xyz when from.w is 1.
    out << "\nvec3 direction(vec4 from, vec4 to)\n"
        << "{\n"
        << "    return (to.xyz * from.w - from.xyz * to.w);\n"
        << "}\n";
    out << "\nvec3 computeLighting(LightSourceParameters light, vec3 dirToLight, vec3 eyeNormal, vec4 vertexColor)\n"
        << "{\n"
        << "    float NdotL = max(dot(eyeNormal, dirToLight), 0.0);\n"
        << "    vec3 color = NdotL * " << diffuse << ".rgb * light.diffuse.rgb;\n";
    // The half vector uses a constant view direction of +z in eye space, so specular does not
    // depend on where the vertex lies. The NdotL test keeps highlights off faces turned away from
    // the light.
    if (key.flags & FixedFunctionState::kSeparateSpecular)
        out << "    if (NdotL > 0.0)\n"
            << "    {\n"
            << "        vec3 h = normalize(dirToLight + vec3(0.0, 0.0, 1.0));\n"
            << "\t\tfloat HdotN = max(dot(eyeNormal, h), 0.0);\n"
            << "        color += pow(HdotN, _glesFrontMaterial.shininess) * _glesFrontMaterial.specular.rgb * "
               "light.diffuse.rgb;\n"
            << "    }\n";
    out << "    return color;\n"
        << "}\n";
    // The position serves as the direction to the light and is not normalized here, so it has to
    // arrive with unit length.
    out << "\nvec3 computeDirLight(LightSourceParameters light, vec3 eyeNormal, vec4 vertexColor)\n"
        << "{\n"
        << "    vec3 dirToLight = light.position.xyz;\n"
        << "    return clamp(computeLighting(light, dirToLight, eyeNormal, vertexColor), 0.0, 1.0);\n"
        << "}\n";
    // Shared by point and spot lights. The squared distance is taken before dirToLight is
    // normalized, as both the attenuation and the normalization need it. For (3,4,0) distSqr is
    // 25; with atten.z = 0.04 att is 1 / (1 + 1) = 0.5, and the direction becomes (0.6, 0.8, 0).
    const char* pointBody = "    vec3 dirToLight = direction(eyePosition, light.position);\n"
                            "    float distSqr = dot(dirToLight, dirToLight);\n"
                            "    float att = 1.0 / (1.0 + light.atten.z * distSqr);\n"
                            "    dirToLight *= inversesqrt(distSqr);\n";
    out << "\nvec3 computePointLight(LightSourceParameters light, vec4 eyePosition, vec3 eyeNormal, vec4 vertexColor)\n"
        << "{\n"
        << pointBody
        << "    return clamp(att * computeLighting(light, dirToLight, eyeNormal, vertexColor), 0.0, 1.0);\n"
        << "}\n";
    // rho is largest when spotDirection points the same way as dirToLight, that is, from the
    // surface towards the light. atten.x is the cosine where the cone ends and atten.y the slope
    // inside it: with 0.5 and 4, rho = 0.6 gives 0.4, and 0.75 or more gives 1.
    out << "\nvec3 computeSpotLight(LightSourceParameters light, vec4 eyePosition, vec3 eyeNormal, vec4 vertexColor)\n"
        << "{\n"
        << pointBody
        << "    float rho = max(dot(dirToLight, light.spotDirection), 0.0);\n"
        << "    float spotAtt = (rho - light.atten.x) * light.atten.y;\n"
        << "    spotAtt = clamp(spotAtt, 0.0, 1.0);\n"
        << "    return clamp(att * spotAtt * computeLighting(light, dirToLight, eyeNormal, vertexColor), 0.0, 1.0);\n"
        << "}\n";
}

// Writes one coordinate per unit, into the varying that the generator declared for the same case.
// Texgen 1 and 2 on a 2D unit name the texture matrix without asking UsesMatrix, so the key must
// have the matrix bit for them. Texgen 1 treats the incoming coordinate as a normal: with the view
// along (0,0,-1) and normal (0,0,1), refl is (0,0,2), m is 0.25 and the result is the map's
// centre, (0.5, 0.5).
void WriteVertexTexCoords(std::ostringstream& out, const FixedFunctionState& key)
{
    for (int unit = 0; unit < key.unitCount; ++unit)
    {
        const std::string tm = TextureMatrix(unit);
        const int texGen = key.texGen[unit];
        if (key.IsCube(unit))
        {
            // Without a matrix bit no texture matrix is declared: the
            // coordinates go through as they are.
            if (key.UsesMatrix(unit))
                out << "    v_texCoord" << unit << " = vec3(" << tm << " * _glesMultiTexCoord" << unit << ");\n";
            else
                out << "    v_texCoord" << unit << " = vec3(_glesMultiTexCoord" << unit << ");\n";
            // The coordinate just written serves as the normal and is then replaced by the
            // reflected eye vector. The braces keep n local, so several units can each declare it.
            if (texGen == 4)
                out << "{\n"
                    << "    vec3 n = v_texCoord" << unit << ".xyz;\n"
                    << "    v_texCoord" << unit << " = reflect(eyePosition.xyz * eyePosition.w, n);\n"
                    << "}\n";
        }
        else if (texGen == 1)
            out << "{\n"
                << "    vec3 n = vec3(" << kInvTransModelView << " * _glesMultiTexCoord" << unit << ");\n"
                << "    vec3 refl = reflect(normalize(eyePosition.xyz), normalize(n)) + vec3(0,0,1);\n"
                << "    float m = 1.0 / (2.0 * sqrt(dot(refl, refl)));\n"
                << "    vec2 texCoord = refl.xy * m + vec2(0.5, 0.5);\n"
                << "    v_texCoord" << unit << " = vec2(" << tm << " * vec4(texCoord, 0,0));\n"
                << "}\n";
        else if (texGen == 2)
            out << "    v_texGenObjCoord" << unit << " = (" << tm << " * _glesMultiTexCoord" << unit << ").xyzw;\n";
        else if (key.UsesMatrix(unit))
        {
            // The projective divide happens per vertex here, whereas texgen 2 passes all four
            // components on and divides per fragment.
            out << "    vec4 tmpTexCoord" << unit << " = (" << tm << " * _glesMultiTexCoord" << unit << ").xyzw;\n";
            if (key.IsProjected(unit))
                out << "    v_texCoord" << unit << " = tmpTexCoord" << unit << ".xy / tmpTexCoord" << unit << ".w;\n";
            else
                out << "    v_texCoord" << unit << " = tmpTexCoord" << unit << ".xy;\n";
        }
        else
            out << "    v_texCoord" << unit << " = _glesMultiTexCoord" << unit << ".xy;\n";
    }
}

// Reads gl_Position.z, so main() must have written gl_Position by then. _glesFogVar is the share
// of the surface colour that remains, and _glesFogColorPreMul is the fog's part, ready to be
// added.
void WriteVertexFog(std::ostringstream& out, int fogMode)
{
    // Setting the factor's alpha to 1 makes the premultiplied fog alpha 0, so the fragment
    // shader's multiply and add leave alpha unchanged.
    const char* fogVar = "    _glesFogVar = vec4(clamp (exp2(-_patchFog), 0.0, 1.0)); _glesFogVar.a = 1.0;\n";
    const char* preMul = "    _glesFogColorPreMul = _glesFogColor * (vec4(1.0)-_glesFogVar);\n";
    switch (fogMode)
    {
    // Squared exponential: with _glesFogParams.x = 0.5 and z = 4 the product 2 is squared to 4,
    // and exp2(-4) leaves 0.0625 of the colour. Mode 2 skips the squaring, so the same product
    // leaves 0.25.
    case 3:
        out << "    float _patchFog = _glesFogParams.x * gl_Position.z;\n"
            << "    _patchFog = _patchFog * _patchFog;\n"
            << fogVar << preMul;
        break;
    case 2: out << "    float _patchFog = _glesFogParams.y * gl_Position.z;\n" << fogVar << preMul; break;
    case 1:
        out << "    _glesFogVar = vec4(clamp (_glesFogParams.z * gl_Position.z + _glesFogParams.w, 0.0, 1.0)); "
               "_glesFogVar.a = 1.0;\n"
            << preMul;
        break;
    default: break;
    }
}

// Sums emission, ambient and up to four lights into v_color. Alpha comes from the diffuse source
// alone, so lights do not change it.
void WriteVertexLighting(std::ostringstream& out, const FixedFunctionState& key)
{
    if (!(key.flags & FixedFunctionState::kLighting))
    {
        out << "    v_color = vertexColor;\n";
        return;
    }
    const bool ambientDiffuse = key.flags & FixedFunctionState::kColorMaterialAmbientDiffuse;
    const char* emission =
        (key.flags & FixedFunctionState::kColorMaterialEmission) ? "vertexColor" : "_glesFrontMaterial.emission";
    const char* ambient = ambientDiffuse ? "vertexColor" : "_glesFrontMaterial.ambient";
    const char* diffuse = ambientDiffuse ? "vertexColor" : "_glesFrontMaterial.diffuse";
    out << "    vec3 color        = " << emission << ".rgb + " << ambient << ".rgb * _glesLightModel.ambient.rgb;\n";
    if (key.lightCount > 0)
    {
        out << "    vec3 eyeNormal    = normalize(_glesNormalMatrix * _glesNormal);\n";
        // Four is the number of light uniform sets WriteLightingFunctions declares; a higher count
        // in the key would otherwise name undeclared uniforms.
        for (int light = 0; light < std::min<int>(key.lightCount, 4); ++light)
        {
            out << "    LightSourceParameters light" << light << ";\n"
                << "    light" << light << ".diffuse = ruvov_LightColor" << light << ";\n"
                << "    light" << light << ".position = ruvov_LightPosition" << light << ";\n"
                << "    light" << light << ".spotDirection = ruvov_SpotDirection" << light << ".xyz;\n"
                << "    light" << light << ".atten = ruvov_LightAtten" << light << ";\n";
            switch (key.LightType(light))
            {
            case kSpot:
                out << "    color += computeSpotLight(light" << light << ", eyePosition, eyeNormal, vertexColor);\n";
                break;
            case kDirectional:
                out << "    color += computeDirLight(light" << light << ", eyeNormal, vertexColor);\n";
                break;
            default:
                out << "    color += computePointLight(light" << light << ", eyePosition, eyeNormal, vertexColor);\n";
                break;
            }
        }
    }
    out << "    float alpha = " << diffuse << ".a;\n"
        << "    v_color = vec4(color, alpha);\n";
}

// Gives the opposite of the alpha comparison, because the shader discards what fails. Function 2
// passes on "less", so it returns ">=". Values without a comparison return null.
const char* AlphaTestFailing(int function)
{
    switch (function)
    {
    case 2: return ">=";
    case 3: return "!=";
    case 4: return ">";
    case 5: return "<=";
    case 6: return "==";
    case 7: return "<";
    default: return nullptr;
    }
}

// The format must take exactly one int. Longer text is cut to fit the buffer.
void LogErrorNumber(const char* format, int value)
{
    char text[128];
    std::snprintf(text, sizeof(text), format, value);
    ErrorString(text);
}
} // namespace

// Builds the text in the order GLSL demands: declarations, helper functions, then main(). Uniform
// blocks need GLSL ES 3.00, so where hasUniformBuffers is set glslVersion has to be 300 or more.
std::string GenerateFixedFunctionVertexProgramGLES(const FixedFunctionState& key, int glslVersion)
{
    const bool modern = glslVersion >= 300;
    const bool uniformBuffers = GetGraphicsCaps().gles.hasUniformBuffers;
    const char* attr = modern ? "in " : "attribute ";
    const char* outVarying = modern ? "out " : "varying ";
    const char* uni = uniformBuffers ? " " : "uniform ";
    const bool eyePosition = NeedsEyePosition(key);
    const bool lighting = key.flags & FixedFunctionState::kLighting;

    std::ostringstream out;
    // The version directive must come before any other code. Without it the source counts as GLSL
    // ES 1.00.
    if (modern)
        out << "#version " << glslVersion << " es\n";
    // The block has no instance name, so its members stay visible under their plain names and
    // main() reads the same with or without uniform buffers. Inside it the "uniform" qualifier is
    // dropped through uni.
    if (uniformBuffers)
        out << "uniform _ffTransform {\n";
    out << "    " << uni << "highp mat4 " << kMvp << ";\n";
    if (eyePosition)
        out << "    " << uni << "highp mat4 " << kModelView << ";\n";
    if (HasSphereMap(key))
        out << "    " << uni << "highp mat4 " << kInvTransModelView << ";\n";
    if (uniformBuffers)
        out << "};\n";
    out << attr << "highp vec4 _glesVertex;\n" << attr << "mediump vec3 _glesNormal;\n";
    if (key.flags & FixedFunctionState::kNoVertexColor)
        out << "uniform lowp vec4 _glesFFColor;\n";
    else
        out << attr << "lowp vec4 _glesColor;\n";
    out << outVarying << "lowp vec4 v_color;\n";
    if (key.fogMode > 0)
        out << "uniform highp vec4 _glesFogParams;\n"
            << "uniform lowp vec4 _glesFogColor;\n"
            << outVarying << "lowp vec4 _glesFogColorPreMul;\n"
            << outVarying << "lowp vec4 _glesFogVar;\n";
    bool anyMatrix = false;
    for (int unit = 0; unit < key.unitCount; ++unit)
    {
        anyMatrix = anyMatrix || key.UsesMatrix(unit);
        out << attr << (key.UsesMatrix(unit) ? "highp" : "mediump") << " vec4 _glesMultiTexCoord" << unit << ";\n";
        if (key.IsCube(unit))
            out << outVarying << "highp vec3 v_texCoord" << unit << ";\n";
        else if (key.texGen[unit] == 2)
            out << outVarying << "highp vec4 v_texGenObjCoord" << unit << ";\n";
        else
            out << outVarying << "mediump vec2 v_texCoord" << unit << ";\n";
    }
    // Written only when a unit uses a matrix, since GLSL does not accept a block without members.
    if (anyMatrix)
    {
        if (uniformBuffers)
            out << "uniform _ffUVTransform {\n";
        for (int unit = 0; unit < key.unitCount; ++unit)
            if (key.UsesMatrix(unit))
                out << uni << "highp mat4 " << TextureMatrix(unit) << ";\n";
        if (uniformBuffers)
            out << "};\n";
    }
    if (lighting)
    {
        out << "struct LightModelParameters {\n"
            << "    vec4 ambient;\n"
            << "};\n"
            << "struct MaterialParameters {\n"
            << "    vec4 emission;\n"
            << "    vec4 ambient;\n"
            << "    vec4 diffuse;\n"
            << "    vec4 specular;\n"
            << "    float shininess;\n"
            << "};\n"
            << "uniform LightModelParameters _glesLightModel;\n"
            << "uniform MaterialParameters _glesFrontMaterial;\n";
        // Comes after the material uniforms, which the helpers read. With no lights the helpers,
        // the normal matrix and the light structure are left out, and WriteVertexLighting names
        // none of them.
        if (key.lightCount > 0)
            WriteLightingFunctions(out, key);
    }

    out << "\nvoid main()\n"
        << "{\n"
        << "    gl_Position = " << kMvp << " * _glesVertex;\n";
    // Point size is undefined when points are drawn and the shader does not write it.
    if (key.flags & FixedFunctionState::kPoints)
        out << "    gl_PointSize = 1.0;\n";
    if (key.flags & FixedFunctionState::kNoVertexColor)
        out << "    vec4 vertexColor = _glesFFColor;\n";
    else
        out << "    vec4 vertexColor = _glesColor;\n";
    // Must precede the texture coordinate and lighting steps, both of which may read eyePosition.
    if (eyePosition)
        out << "    highp vec4 eyePosition  = " << kModelView << " * _glesVertex;\n";
    WriteVertexTexCoords(out, key);
    WriteVertexFog(out, key.fogMode);
    WriteVertexLighting(out, key);
    out << "}\n";
    return out.str();
}

// Fragment GLSL ES has no default float precision, so each float variable written here states its
// own.
std::string GenerateFixedFunctionFragmentProgramGLES(const FixedFunctionState& key, int glslVersion)
{
    const bool modern = glslVersion >= 300;
    const char* in = modern ? "in " : "varying ";
    const char* output = modern ? "_glesFragColor" : "gl_FragColor";
    // 0 and 8 stand for no test: neither the reference uniform nor a discard is written, while
    // function 1 discards every fragment.
    const bool alphaTest = key.alphaTestFunction != 0 && key.alphaTestFunction != 8;

    std::ostringstream out;
    if (modern)
        out << "#version " << glslVersion << " es\n";
    out << in << "lowp vec4 v_color;\n";
    if (alphaTest)
        out << "uniform lowp float _glesAlphaTestReference;\n";
    if (key.fogMode > 0)
        out << in << "lowp vec4 _glesFogColorPreMul;\n" << in << "lowp vec4 _glesFogVar;\n";
    for (int unit = 0; unit < key.unitCount; ++unit)
    {
        if (key.IsCube(unit))
            out << in << "highp vec3 v_texCoord" << unit << ";\n"
                << "uniform samplerCube u_sampler" << unit << ";\n";
        else
        {
            if (key.texGen[unit] == 2)
                out << in << "highp vec4 v_texGenObjCoord" << unit << ";\n";
            else
                out << in << "mediump vec2 v_texCoord" << unit << ";\n";
            out << "uniform sampler2D u_sampler" << unit << ";\n";
        }
        out << "uniform lowp vec4 _glesTextureEnvColor" << unit << ";\n";
    }
    if (modern)
        out << "out lowp vec4 _glesFragColor;\n";
    out << "\nvoid main()\n"
        << "{\n"
        << "    lowp vec4 color = v_color;\n";
    // Gives texgen 2 units a local with the usual v_texCoord name, so the sampling line below
    // needs no special case.
    for (int unit = 0; unit < key.unitCount; ++unit)
        if (!key.IsCube(unit) && key.texGen[unit] == 2)
            out << "\thighp vec2 v_texCoord" << unit << " = v_texGenObjCoord" << unit << ".xy / v_texGenObjCoord"
                << unit << ".w;\n";
    // Each unit gets its own block, so "texture" and "prev" can be declared again. In GLSL ES 3.00
    // the variable hides the texture() function until the block ends; its own initializer can
    // still call it.
    for (int unit = 0; unit < key.unitCount; ++unit)
    {
        const char* sample = modern ? "texture" : (key.IsCube(unit) ? "textureCube" : "texture2D");
        out << "    {\n        /* Combiner " << unit << " */\n"
            << "        lowp vec4 texture = " << sample << "(u_sampler" << unit << ", v_texCoord" << unit << ");\n"
            << "        lowp vec4 prev = " << (unit == 0 ? "v_color" : "color") << ";\n";
        // Equal combiners need one vec4 statement. Otherwise colour and alpha are written in turn,
        // and the alpha step still sees the previous stage's result because it reads the copy in
        // prev, not the colour just changed.
        if (key.colorCombiners[unit] == key.alphaCombiners[unit])
            EmitCombinerGLES(out, unit, key.colorCombiners[unit], 0);
        else
        {
            EmitCombinerGLES(out, unit, key.colorCombiners[unit], 1);
            EmitCombinerGLES(out, unit, key.alphaCombiners[unit], 2);
        }
        out << "    }\n";
    }
    if (key.fogMode == 0)
        out << "    " << output << " = color;\n";
    else
        out << "    " << output << " = color * _glesFogVar + _glesFogColorPreMul;\n";
    // Tests the combined colour's alpha. For function 5 the text is "if (color.a
    // <=_glesAlphaTestReference)" followed by the discard, so with a reference of 0.5 an alpha of
    // 0.5 is dropped and 0.6 kept.
    if (alphaTest)
    {
        // For function 1 no condition is written, which leaves the discard below unconditional.
        if (key.alphaTestFunction != 1)
            if (const char* failing = AlphaTestFailing(key.alphaTestFunction))
                out << "    if (color.a " << failing << "_glesAlphaTestReference)\n";
        out << "        discard;\n";
    }
    out << "}\n";
    return out.str();
}

// Writes one operand as a bracketed vec4 followed by a swizzle. Modifiers 1 and 3 read alpha, and
// 2 and 3 take one minus the value. Mode sets the width: modifier 3, source 1, mode 1 gives
// "(vec4(1.0) - texture).aaa". The brackets make the swizzle apply to the whole difference.
void EmitCombinerArgumentGLES(std::ostringstream& out, int unit, int mode, int modifier, int source)
{
    out << "(";
    if (modifier == 2 || modifier == 3)
        out << "vec4(1.0) - ";
    switch (source)
    {
    case 0: out << "prev"; break;
    case 1: out << "texture"; break;
    case 2: out << "_glesTextureEnvColor" << unit; break;
    case 3: out << "v_color"; break;
    // EmitCombinerGLES masks sources to two bits, so its calls do not get here.
    default:
        LogPrintf("Error: Unsupported combiner source %d\n", source);
        out << "vec4(1.0)";
        break;
    }
    out << ")";
    static const char* const kAlpha[] = {".aaaa", ".aaa", ".a"};
    static const char* const kColor[] = {".rgba", ".rgb", ".a"};
    if (modifier == 1 || modifier == 3)
        out << kAlpha[mode];
    else if (modifier == 0 || modifier == 2)
        out << kColor[mode];
}

// Writes one assignment to color. Mode 0 sets all four components, 1 just rgb and 2 just alpha.
// For example, 0x01010100 decodes to scale 1, source A texture, operation modulate and source B
// prev, and in mode 0 gives "color = (texture).rgba * (prev).rgba;".
void EmitCombinerGLES(std::ostringstream& out, int unit, uint32_t combiner, int mode)
{
    const int sourceB = combiner & 3;
    const int modifierB = (combiner >> 2) & 63;
    const int sourceA = (combiner >> 16) & 3;
    const int modifierA = (combiner >> 18) & 63;
    const int scale = (combiner >> 24) & 255;
    int operation;
    int sourceC = 0, modifierC = 0;
    // Bit 15 marks the three-argument form, where bits 8-14 hold source C, its modifier and the
    // operation instead of one operation number.
    if (combiner & 0x8000)
    {
        sourceC = (combiner >> 8) & 3;
        // Maps to odd modifiers, so 0 becomes 1 (alpha) and 1 becomes 3 (one minus alpha).
        modifierC = ((combiner >> 11) & 3) * 2 + 1;
        switch ((combiner >> 13) & 3)
        {
        case 0: operation = kLerp; break;
        case 1: operation = kMultiplyAdd; break;
        case 3: operation = kMultiplySubtract; break;
        default:
            ErrorString("Combiner function not supported by OpenGLES, defaulting to LERP!");
            operation = kLerp;
            break;
        }
    }
    else
        operation = (combiner >> 8) & 127;

    // A dot product yields the whole vec4, so it is written in the colour pass and skipped in the
    // alpha pass. When colour and alpha differ, a following alpha combiner of another kind still
    // overwrites the alpha.
    if (operation == kDot3 || operation == kDot3RGBA)
    {
        if (mode == 2)
            return;
        mode = 0;
    }
    static const char* const kSuffix[] = {"", ".rgb", ".a"};
    static const char* const kType[] = {"vec4", "vec3", "float"};
    auto a = [&](int m) { EmitCombinerArgumentGLES(out, unit, m, modifierA, sourceA); };
    auto b = [&](int m) { EmitCombinerArgumentGLES(out, unit, m, modifierB, sourceB); };
    auto c = [&](int m) { EmitCombinerArgumentGLES(out, unit, m, modifierC, sourceC); };

    out << "        color" << kSuffix[mode] << " = ";
    switch (operation)
    {
    // Sums and differences are bracketed so that the scale appended at the end applies to the
    // whole result.
    case kReplace: a(mode); break;
    case kModulate: a(mode); out << " * "; b(mode); break;
    case kAdd: out << "("; a(mode); out << " + "; b(mode); out << ")"; break;
    case kAddSigned: out << "("; a(mode); out << " + "; b(mode); out << " - " << kType[mode] << "(0.5))"; break;
    case kSubtract: out << "("; a(mode); out << " - "; b(mode); out << ")"; break;
    // The factor is a single alpha in each mode: 0 yields argument B and 1 yields argument A.
    case kLerp: out << "mix("; b(mode); out << ", "; a(mode); out << ", "; c(2); out << ")"; break;
    case kMultiplyAdd: out << "("; a(mode); out << " * "; c(mode); out << " + "; b(mode); out << ")"; break;
    case kMultiplySubtract: out << "("; a(mode); out << " * "; c(mode); out << " - "; b(mode); out << ")"; break;
    // Expands both arguments from 0..1 to signed values; the factor 4 makes up for the two halved
    // ranges. With both at (1.0, 0.5, 0.5) the dot is 0.25 and the result 1. Alpha comes from
    // argument A.
    case kDot3:
        out << "vec4(vec3(4.0 * dot(";
        a(1);
        out << " - vec3(0.5), ";
        b(1);
        out << " - vec3(0.5))), ";
        a(2);
        out << ")";
        break;
    case kDot3RGBA:
        out << "vec4(4.0 * dot(";
        a(1);
        out << " - vec3(0.5), ";
        b(1);
        out << " - vec3(0.5)))";
        break;
    default:
        LogErrorNumber("Error: Unsupported combiner operation %d\n", operation);
        out << kType[mode] << "(1.0)";
        break;
    }
    // The scale is the top byte as it stands, so an unscaled combiner must carry 1; 0 would
    // multiply the result by zero.
    if (scale != 1)
        out << " * float(" << scale << ".0)";
    out << ";\n";
}
