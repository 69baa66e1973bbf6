/*
 * Builds Metal source text for a vertex and a fragment program that carry out the lighting,
 * texture, fog and alpha test settings of a FixedFunctionState. The Generate functions append a
 * header and then each program, where key fields decide which declarations and statements are
 * written. A declaration and the code that uses it must test the same fields, or the source fails
 * to compile. The uniform member lists drive both the struct text and the parameter offsets, which
 * keeps shader and parameter layout in step. All writers append to the caller's string and leave
 * its earlier content alone.
 */
#include "Runtime/GfxDevice/Metal/MetalFixedFunctionShaderGenerator.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/Shaders/TexEnv.h"

namespace
{
// Key flag for a normal channel that feeds an input. Without it no normal attribute is declared
// and the light loop is skipped.
constexpr uint16_t kFFNormals = 0x100;

// One member of a uniform block: its type and name in the shader struct, and the built-in
// parameter that fills it. The type is a bare pointer, so it must point at a string literal or
// other storage that outlives the list.
struct FFUniformMember
{
    const char* type;
    std::string name;
    std::string builtin;
};

// Lists the vertex block in memory order. Twelve matrices of 64 bytes take 768 bytes and 41
// vectors of 16 bytes take 656, which together make the 1424 of
// kFixedFunctionMetalVertexBlockBytes. A new, removed or moved member shifts the offsets behind
// it, and the constant must follow a change in size.
std::vector<FFUniformMember> FFVertexUniformMembers()
{
    std::vector<FFUniformMember> members = {
        {"float4x4", "mvp", "glstate_matrix_mvp"},
        {"float4x4", "mv", "glstate_matrix_modelview0"},
        {"float4x4", "mv_invt", "glstate_matrix_invtrans_modelview0"},
        {"float4x4", "normalMatrix", "_glesNormalMatrix"},
    };
    // The texture matrix of unit i sits at offset 256 + 64 * i, behind the four matrices above.
    for (int i = 0; i < 8; ++i)
        members.push_back({"float4x4", Format("matrix_texture%i", i), Format("glstate_matrix_texture%i", i)});
    const FFUniformMember vectors[] = {
        {"float4", "fogColor", "_glesFogColor"},
        {"float4", "fogParams", "_glesFogParams"},
        {"float4", "lightmodel_ambient", "glstate_lightmodel_ambient"},
        {"float4", "ff_color", "_glesFFColor"},
        {"float4", "mat_ambient", "_glesFrontMaterial.ambient"},
        {"float4", "mat_diffuse", "_glesFrontMaterial.diffuse"},
        {"float4", "mat_specular", "_glesFrontMaterial.specular"},
        {"float4", "mat_shininess", "_glesFrontMaterial.shininess"},
        {"float4", "mat_emission", "_glesFrontMaterial.emission"},
    };
    members.insert(members.end(), std::begin(vectors), std::end(vectors));
    const char* lightMembers[4][2] = {{"Diffuse", "ruvov_LightColor"},
                                      {"Position", "ruvov_LightPosition"},
                                      {"SpotDirection", "ruvov_SpotDirection"},
                                      {"Atten", "ruvov_LightAtten"}};
    // Grouped by member, not by light: the eight Diffuse vectors start at offset 912 and the eight
    // Position vectors at 1040. As an example, light3Atten lands at 912 + 3 * 128 + 3 * 16 = 1344.
    for (const auto& member : lightMembers)
        for (int i = 0; i < 8; ++i)
            members.push_back({"float4", Format("light%i%s", i, member[0]), Format("%s%i", member[1], i)});
    return members;
}

// Five vectors of 16 bytes make the 80 of kFixedFunctionMetalFragmentBlockBytes. The four
// environment colours are declared however many units a key uses, so the layout is the same for
// all keys.
std::vector<FFUniformMember> FFFragmentUniformMembers()
{
    std::vector<FFUniformMember> members;
    for (int i = 0; i < 4; ++i)
        members.push_back({"float4", Format("textureEnvColor%i", i), Format("_glesTextureEnvColor%i", i)});
    members.push_back({"float4", "alphaTestReference", "_glesAlphaTestReference"});
    return members;
}

// Writes the members in list order without padding. The offsets computed in AddFFBlock match this
// only while the types are float4x4 and float4, and while matrices come first or vectors keep to
// 16 bytes.
void WriteFFUniformStruct(std::string& out, const char* name, const std::vector<FFUniformMember>& members)
{
    out += Format("struct %s\n{\n", name);
    for (const FFUniformMember& member : members)
        out += Format("\t%s\t%s;\n", member.type, member.name.c_str());
    out += "};\n";
}

std::string FFNumber(int value) { return std::to_string(value); }

// True when lighting is off, or when the vertex colour replaces ambient and diffuse (0x20) or
// emission (0x40). Lit flags without either, such as 0x05, give 0x05 & 0x61 = 1 and so false.
// WriteFFColorCode relies on this covering each case in which it names vertexColor.
bool FFNeedsVertexColor(const FixedFunctionState& s) { return (s.flags & 0x61) != 1; }
// The byte is read as signed, so stored values from 128 up turn negative and count as no fog.
int FFFogMode(const FixedFunctionState& s) { return int(int8_t(s.fogMode)); }
int FFTexGen(const FixedFunctionState& s, int unit) { return s.texGen[unit]; }

// The texture coordinate member of the vertex output and fragment input.
void WriteFFTexCoordMembers(std::string& out, const FixedFunctionState& s)
{
    for (int u = 0; u < s.unitCount; ++u)
    {
        if (!FixedFunctionUnitNeedsTexCoord(s, u))
            continue;
        // Mode 2 keeps four components because the fragment shader divides by w itself.
        if (FFTexGen(s, u) == 2)
            out += "\tfloat4 texcoord";
        else if (s.IsCube(u))
            out += "\tfloat3 texcoord";
        else
            out += "\tfloat2 texcoord";
        out += FFNumber(u) + ";\n";
    }
}

// Attribute indices go in sequence to the members that are present, so they change with the key.
// With flags 0x105 and one sampled unit there is no colour, the normal takes index 1 and texcoord0
// takes index 2. The vertex layout used for drawing has to follow the same order.
void WriteFFVertexInput(std::string& out, const FixedFunctionState& s)
{
    out += "struct ffpMtlVProgInput\n{\n\tfloat4\tpos [[attribute(0)]];\n";
    int attribute = 1;
    // With flag 0x10 the colour comes from the ff_color uniform, so no attribute index is spent on
    // it.
    if (FFNeedsVertexColor(s) && !(s.flags & 0x10))
        out += "\tfloat4 color [[attribute(" + FFNumber(attribute++) + ")]];\n";
    if (s.flags & kFFNormals)
        out += "\tfloat3 normal [[attribute(" + FFNumber(attribute++) + ")]];\n";
    // The input has three components even for a 2D texture, since the generation modes read a
    // normal or a position from it.
    for (int u = 0; u < s.unitCount; ++u)
        if (FixedFunctionUnitNeedsTexCoord(s, u))
            out += "\tfloat3 texcoord" + FFNumber(u) + " [[attribute(" + FFNumber(attribute++) + ")]];\n";
    out += "};\n";
}

// The colour, texture coordinate and fog members must agree in name and type with
// ffpMtlFShaderInput, which receives them. A change here needs the same change there.
void WriteFFVertexOutput(std::string& out, const FixedFunctionState& s)
{
    out += "struct ffpMtlVProgOutput\n{\n\tfloat4\tscreen_pos [[position]];\n\tfloat4\tv_color;\n";
    WriteFFTexCoordMembers(out, s);
    if (FFFogMode(s) > 0)
        out += "    float4 fogColorPreMul;\n    float4 fogVar;\n";
    out += "\tfloat\tpoint_sz [[point_size]];\n};\n\n";
}

// Appends the lighting helpers that WriteFFColorCode calls. They work in eye space and take the
// two parameter structs, so those structs must already be in the text.
void WriteFFLightingFunctions(std::string& out, const FixedFunctionState& s)
{
    out += "float3 direction(float4 from, float4 to);\n"
           "float3 computeLighting(LightSourceParameters light, float3 dirToLight, float3 eyeNormal, "
           "MaterialParameters mat);\n"
           "float3 computeDirLight(LightSourceParameters light, float3 eyeNormal, MaterialParameters mat);\n"
           "float3 computePointLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, "
           "MaterialParameters mat);\n"
           "float3 computeSpotLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, "
           "MaterialParameters mat);\n";
    // Cross-multiplying by w handles both kinds of light position without a divide. When both w
    // are 1 the result is the plain difference; when to.w is 0 it is to.xyz scaled by from.w, a
    // pure direction. The result is not normalised.
    out += "float3 direction(float4 from, float4 to)\n{\n\treturn (to.xyz * from.w - from.xyz * to.w);\n}\n\n";
    out += "float3 computeLighting(LightSourceParameters light, float3 dirToLight, float3 eyeNormal, "
           "MaterialParameters mat)\n{\n"
           "\tfloat NdotL = max(dot(eyeNormal, dirToLight), 0.0);\n"
           "\tfloat3 color = NdotL * mat.diffuse.rgb * light.diffuse.rgb;\n";
    // Flag 0x02 adds the specular term. The half vector assumes a viewer along +z instead of using
    // the vertex position, so directional lights need no eye position.
    if (s.flags & 0x02)
        out += "\tif (NdotL > 0.0)\n\t{\n"
               "\t\tfloat3 h = normalize(dirToLight + float3(0.0, 0.0, 1.0));\n"
               "\t\tfloat HdotN = max(dot(eyeNormal, h), 0.0);\n"
               "\t\tcolor += pow(HdotN, mat.shininess) * mat.specular.rgb * light.diffuse.rgb;\n"
               "    }\n";
    out += "\treturn color;\n}\n\n";
    out += "float3 computeDirLight(LightSourceParameters light, float3 eyeNormal, MaterialParameters mat)\n{\n"
           "    float3 dirToLight = light.position.xyz;\n"
           "    return clamp(computeLighting(light, dirToLight, eyeNormal, mat), 0.0, 1.0);\n}\n\n";
    // Shared by point and spot lights. The squared distance must be taken before dirToLight is
    // normalised, because attenuation depends on it: with atten.z = 0.25 and a distance of 2, att
    // = 1 / (1 + 0.25 * 4) = 0.5.
    const char* pointBody = "    float3 dirToLight = direction(eyePosition, light.position);\n"
                            "    float distSqr = dot(dirToLight, dirToLight);\n"
                            "    float att = 1.0 / (1.0 + light.atten.z * distSqr);\n"
                            "    dirToLight *= rsqrt(distSqr);\n";
    out += "float3 computePointLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, "
           "MaterialParameters mat)\n{\n";
    out += pointBody;
    out += "    return clamp(att * computeLighting(light, dirToLight, eyeNormal, mat), 0.0, 1.0);\n}\n\n";
    out += "float3 computeSpotLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, "
           "MaterialParameters mat)\n{\n";
    out += pointBody;
    // The cone factor is linear in the cosine rho and clamped to 0..1. With atten.x = 0.5 and
    // atten.y = 4, a cosine of 0.625 gives 0.125 * 4 = 0.5, and cosines from 0.75 up give full
    // strength.
    out += "    float rho = max(dot(dirToLight, light.spotDirection), 0.0);\n"
           "    float spotAtt = (rho - light.atten.x) * light.atten.y;\n"
           "    spotAtt = clamp(spotAtt, 0.0, 1.0);\n"
           "    return clamp(att * spotAtt * computeLighting(light, dirToLight, eyeNormal, mat), 0.0, 1.0);\n}\n";
}

// Decides whether the vertex body declares eyePosition, so it must be true wherever later text
// names that variable. Point and spot lights read it, hence the exclusion of flag 0x04, which
// marks all lights as directional. Generation modes 1 and 4 read it for their reflections.
bool FFNeedsEyePosition(const FixedFunctionState& s)
{
    if ((s.flags & 0x01) && s.lightCount > 0 && !(s.flags & 0x04))
        return true;
    for (int u = 0; u < s.unitCount && u < 8; ++u)
        if (FFTexGen(s, u) == 1 || FFTexGen(s, u) == 4)
            return true;
    return false;
}

// Writes one unit's output coordinate; the order of the tests matters, as a cube unit takes the
// first branch whatever its generation mode. Mode 1 makes sphere-map coordinates from a normal
// held in the texcoord input. For an eye position of (0, 0, -5) and a normal of (0, 0, 1), the
// reflection plus (0, 0, 1) is (0, 0, 2), m is 0.25, and the coordinate is (0.5, 0.5), the middle
// of the texture.
void WriteFFTexCoordCode(std::string& out, const FixedFunctionState& s, int u)
{
    const std::string n = FFNumber(u);
    if (s.IsCube(u))
    {
        // The w of 0 keeps the matrix's translation out, since a cube lookup takes a direction.
        out += "\tmtl_o.texcoord" + n + " = (mtl_u.matrix_texture" + n + " * float4(mtl_i.texcoord" + n +
               ", 0)).xyz;\n";
        // Mode 4 uses the vector just transformed as the normal about which the eye vector is
        // reflected, so this line must follow the one above.
        if (FFTexGen(s, u) == 4)
            out += "\tmtl_o.texcoord" + n + " = reflect(eyePosition.xyz * eyePosition.w, mtl_o.texcoord" + n + ");\n";
    }
    else if (FFTexGen(s, u) == 1)
        out += "{\n    float3 n = float3(mtl_u.mv_invt * float4(mtl_i.texcoord" + n + ", 0));\n"
               "    float3 refl = reflect(normalize(eyePosition.xyz), normalize(n)) + float3(0,0,1);\n"
               "    float m = 1.0 / (2.0 * sqrt(dot(refl, refl)));\n"
               "    float2 texCoord = refl.xy * m + float2(0.5, 0.5);\n"
               "    mtl_o.texcoord" + n + " = (mtl_u.matrix_texture" + n + " * float4(texCoord, 0, 0)).xy;\n}\n";
    else if (FFTexGen(s, u) == 2)
        out += "    mtl_o.texcoord" + n + " = mtl_u.matrix_texture" + n + " * float4(mtl_i.texcoord" + n + ", 1);\n";
    else if (s.UsesMatrix(u))
    {
        // The full vector goes into a temporary because a projected unit still needs its w. This
        // divide happens per vertex, unlike the one for mode 2.
        out += "    float4 tmpTexCoord" + n + " = mtl_u.matrix_texture" + n + " * float4(mtl_i.texcoord" + n +
               ", 1);\n";
        out += "    mtl_o.texcoord" + n + " = tmpTexCoord" + n;
        out += s.IsProjected(u) ? ".xy / tmpTexCoord" + n + ".w;\n" : std::string(".xy;\n");
    }
    else
        out += "\tmtl_o.texcoord" + n + " = mtl_i.texcoord" + n + ".xy;\n";
}

// Writes v_color. Unlit programs pass the vertex colour through, while lit ones add emission,
// ambient and each light, and take alpha from the diffuse source. The helpers clamp each light's
// share, but the sum is not clamped here.
void WriteFFColorCode(std::string& out, const FixedFunctionState& s)
{
    if (FFNeedsVertexColor(s))
        out += (s.flags & 0x10) ? "\tfloat4 vertexColor = mtl_u.ff_color;\n" : "\tfloat4 vertexColor = mtl_i.color;\n";
    // Each of these three strings names vertexColor only under a flag that also makes
    // FFNeedsVertexColor true, so the variable declared above exists whenever it is used.
    const std::string E = (s.flags & 0x40) ? "vertexColor" : "mtl_u.mat_emission";
    const std::string A = (s.flags & 0x20) ? "vertexColor" : "mtl_u.mat_ambient";
    const std::string D = (s.flags & 0x20) ? "vertexColor" : "mtl_u.mat_diffuse";
    if (!(s.flags & 0x01))
    {
        out += "    mtl_o.v_color = vertexColor;\n";
        return;
    }
    out += "\tfloat3 color = " + E + ".rgb + " + A + ".rgb * mtl_u.lightmodel_ambient.rgb;\n";
    // Without normals the colour stays at emission plus ambient, and neither mat nor eyeNormal is
    // declared.
    if (s.lightCount > 0 && (s.flags & kFFNormals))
    {
        // The w of 0 keeps translation out of the normal. One normalised copy serves all the
        // lights.
        out += "\tMaterialParameters mat;\n\tmat.diffuse = " + D + ";\n"
               "\tmat.specular = mtl_u.mat_specular;\n"
               "\tmat.shininess = mtl_u.mat_shininess.x;\n"
               "\tfloat3 eyeNormal = normalize(mtl_u.normalMatrix * float4(mtl_i.normal, 0.0f)).xyz;\n";
        // The block stores a light's values in separate groups, so they are gathered into one
        // local struct for the helper call.
        for (int k = 0; k < s.lightCount; ++k)
        {
            const std::string l = "light" + FFNumber(k);
            out += "\tLightSourceParameters " + l + ";\n";
            out += "\t" + l + ".diffuse = mtl_u." + l + "Diffuse;\n";
            out += "\t" + l + ".position = mtl_u." + l + "Position;\n";
            out += "\t" + l + ".spotDirection = mtl_u." + l + "SpotDirection.xyz;\n";
            out += "\t" + l + ".atten = mtl_u." + l + "Atten;\n";
            // Types other than 0 and 1 are treated as point lights, so an unexpected value still
            // gives a valid call.
            switch (s.LightType(k))
            {
            case 0: out += "\tcolor += computeSpotLight(" + l + ", eyePosition, eyeNormal, mat);\n"; break;
            case 1: out += "\tcolor += computeDirLight(" + l + ", eyeNormal, mat);\n"; break;
            default: out += "\tcolor += computePointLight(" + l + ", eyePosition, eyeNormal, mat);\n"; break;
            }
        }
    }
    out += "    float alpha = " + D + ".a;\n    mtl_o.v_color = float4(color, alpha);\n";
}

// Writes the fog factor from screen_pos.z, which the body must have set before. Mode 1 is linear,
// mode 2 is exponential and mode 3 squares the scaled depth first. In mode 2, fogParams.y = 0.1 at
// a depth of 10 gives exp2(-1) = 0.5.
void WriteFFFogCode(std::string& out, const FixedFunctionState& s)
{
    const int mode = FFFogMode(s);
    const char* exp2Line = "\tmtl_o.fogVar = float4(clamp (exp2(-_patchFog), 0.0, 1.0));\n";
    if (mode == 3)
    {
        out += "\tfloat _patchFog = mtl_u.fogParams.x * mtl_o.screen_pos.z;\n\t_patchFog = _patchFog * _patchFog;\n";
        out += exp2Line;
    }
    else if (mode == 2)
    {
        out += "\tfloat _patchFog = mtl_u.fogParams.y * mtl_o.screen_pos.z;\n";
        out += exp2Line;
    }
    else if (mode == 1)
        out += "\tmtl_o.fogVar = float4(clamp (mtl_u.fogParams.z * mtl_o.screen_pos.z + mtl_u.fogParams.w, 0.0, "
               "1.0));\n";
    // A factor of 1 in alpha makes the alpha of fogColorPreMul 0, so fog leaves the fragment's
    // alpha unchanged. With a factor of 0.25 in rgb, the pixel gets 0.25 of its own colour plus
    // 0.75 of the fog colour.
    if (mode >= 1 && mode <= 3)
        out += "\tmtl_o.fogVar.a = 1.0;\n\tmtl_o.fogColorPreMul = mtl_u.fogColor * (float4(1.0)-mtl_o.fogVar);\n";
}

// The order follows from what each part names: structs come before the helpers that take them, and
// the uniform struct before the main function. Inside the body, screen_pos and eyePosition are set
// before the texture, lighting and fog code that reads them.
void WriteFixedFunctionMetalVertexProgram(std::string& out, const FixedFunctionState& s)
{
    WriteFFVertexInput(out, s);
    WriteFFVertexOutput(out, s);
    out += "struct LightSourceParameters\n{\n\tfloat4\tdiffuse;\n\tfloat4\tposition;\n\tfloat4\tatten;\n"
           "\tfloat3\tspotDirection;\n};\n"
           "struct MaterialParameters\n{\n\tfloat4\tdiffuse;\n\tfloat4\tspecular;\n\tfloat\tshininess;\n};\n\n";
    if (s.flags & 0x01)
        WriteFFLightingFunctions(out, s);
    WriteFFUniformStruct(out, "ffpMtlVProgUniform", FFVertexUniformMembers());
    out += "vertex ffpMtlVProgOutput ffpMtlVProgMain(ffpMtlVProgInput mtl_i [[stage_in]], constant "
           "ffpMtlVProgUniform& mtl_u [[buffer(0)]])\n{\n"
           "\tffpMtlVProgOutput mtl_o;\n"
           "\tmtl_o.screen_pos = mtl_u.mvp * mtl_i.pos;\n"
           "\tmtl_o.point_sz = 1.0f;\n";
    if (FFNeedsEyePosition(s))
        out += "    float4 eyePosition  = mtl_u.mv * mtl_i.pos;\n";
    for (int u = 0; u < s.unitCount; ++u)
        if (FixedFunctionUnitNeedsTexCoord(s, u))
            WriteFFTexCoordCode(out, s, u);
    WriteFFColorCode(out, s);
    WriteFFFogCode(out, s);
    out += "\treturn mtl_o;\n};\n";
}

// The type and the suffix for a mode must have the same number of components, as one builds the
// right side of an assignment and the other selects its target.
const char* FFTypeForMode(int mode) { return mode == kMetalCombinerRGBA ? "float4" : mode == kMetalCombinerRGB ? "float3" : "float"; }
const char* FFSuffixForMode(int mode) { return mode == kMetalCombinerRGBA ? "" : mode == kMetalCombinerRGB ? ".rgb" : ".a"; }

// Turns one combiner word into one assignment to color. In RGBA mode, operation 1 on texture and
// prev with a scale of 2 gives "color = (texture).rgba * (prev).rgba * float(2.0);".
void WriteCombinerLine(std::string& out, int unit, uint32_t word, int mode)
{
    const DecodedTextureCombiner c = DecodeTextureCombiner(word, false);
    const std::string type = FFTypeForMode(mode);
    auto operand = [&](int i, int operandMode) {
        std::string text;
        WriteMetalCombinerOperand(text, unit, operandMode, c.modifiers[i], c.sources[i]);
        return text;
    };
    // Shifts both operands by 0.5 to make them signed, so (0.5, 0.5, 1) with itself gives 4 * 0.25
    // = 1. The tail closes dot and the constructor around it; an outer constructor must be closed
    // by the caller.
    auto dot3 = [&](const char* head) {
        return std::string(head) + operand(0, kMetalCombinerRGB) + " - float3(0.5), " + operand(1, kMetalCombinerRGB) +
               " - float3(0.5)))";
    };
    std::string e;
    switch (c.operation)
    {
    case 0: e = operand(0, mode); break;
    case 1: e = operand(0, mode) + " * " + operand(1, mode); break;
    case 2: e = "(" + operand(0, mode) + " + " + operand(1, mode) + ")"; break;
    case 3: e = "(" + operand(0, mode) + " + " + operand(1, mode) + " - " + type + "(0.5)" + ")"; break;
    case 4: e = "(" + operand(0, mode) + " - " + operand(1, mode) + ")"; break;
    // Operand 1 goes first because mix returns its first argument at weight 0. With an alpha of
    // 0.25 in operand 2, the result is 0.25 of operand 0 plus 0.75 of operand 1.
    case 5: e = "mix(" + operand(1, mode) + ", " + operand(0, mode) + ", " + operand(2, kMetalCombinerAlpha) + ")"; break;
    case 6:
        // In RGBA mode operation 6 keeps the alpha of operand 0 beside the dot product, whereas
        // operation 7 puts the product in alpha too.
        if (mode == kMetalCombinerRGBA)
            e = "float4" + dot3("(float3(4.0 * dot(") + ", " + operand(0, kMetalCombinerAlpha) + ")";
        else
            e = type + dot3("(4.0* dot(");
        break;
    case 7: e = type + dot3("(4.0 * dot("); break;
    case 8: e = "(" + operand(0, mode) + " * " + operand(2, mode) + " + " + operand(1, mode) + ")"; break;
    case 9: e = "(" + operand(0, mode) + " * " + operand(2, mode) + " - " + operand(1, mode) + ")"; break;
    default:
        // A constant of the right width keeps the source valid after an unknown operation.
        e = type + "(1.0)";
        LogAt(Format("Error: Unknown combiner operation %d\n", c.operation), LogSite{649, ""});
        break;
    }
    out += std::string("        color") + FFSuffixForMode(mode) + " = " + e;
    // The sums above are in parentheses so that this factor applies to the whole expression.
    if (c.scale != 1)
        out += " * float(" + FFNumber(c.scale) + ".0)";
    out += ";\n";
}

// Writes a body that starts from the interpolated colour, runs the units in order, and then
// applies fog and the alpha test. With no units the vertex colour goes straight to those last
// steps.
void WriteFixedFunctionMetalFragmentShader(std::string& out, const FixedFunctionState& s)
{
    out += "struct ffpMtlFShaderInput\n{\n\tfloat4 v_color;\n";
    WriteFFTexCoordMembers(out, s);
    if (FFFogMode(s) > 0)
        out += "    float4 fogColorPreMul;\n    float4 fogVar;\n";
    out += "};\n";
    out += "struct ffpMtlFShaderOutput\n{\n\tfloat4 fragData0 [[color(0)]];\n};\n";
    WriteFFUniformStruct(out, "ffpMtlFShaderUniform", FFFragmentUniformMembers());
    out += "fragment ffpMtlFShaderOutput ffpMtlFShaderMain(\n\tffpMtlFShaderInput mtl_i [[stage_in]],\n";
    // Each unit gets a texture and a sampler at its own index even when it does not sample, so
    // binding indices equal unit numbers. The trailing comma is valid because the uniform buffer
    // argument follows.
    for (int u = 0; u < s.unitCount; ++u)
        out += std::string("\t") + (s.IsCube(u) ? "texturecube<float>" : "texture2d<float>") + " tex" + FFNumber(u) +
               " [[texture(" + FFNumber(u) + ")]], sampler smp" + FFNumber(u) + " [[sampler(" + FFNumber(u) + ")]],\n";
    out += "\tconstant ffpMtlFShaderUniform& mtl_u [[buffer(0)]]\n)\n{\n\tffpMtlFShaderOutput mtl_o;\n"
           "    float4 color = mtl_i.v_color;\n";
    for (int u = 0; u < s.unitCount; ++u)
    {
        const std::string n = FFNumber(u);
        // The braces limit texture and prev to one unit, so the next unit can declare the same
        // names again.
        out += "    {\n        /* Combiner " + n + " */\n";
        if (FixedFunctionUnitNeedsTexCoord(s, u))
        {
            // The divide by w is done per pixel, after interpolation, which keeps the projection
            // correct across a triangle.
            const bool projected = FFTexGen(s, u) == 2 && !s.IsCube(u);
            if (projected)
                out += "\tfloat2 texCoord" + n + " = mtl_i.texcoord" + n + ".xy / mtl_i.texcoord" + n + ".w;\n";
            out += "\t\tfloat4 texture = tex" + n + ".sample(smp" + n + ", " +
                   (projected ? "texCoord" : "mtl_i.texcoord") + n + "." + (s.IsCube(u) ? "xyz" : "xy") + ");\n";
        }
        // prev is a copy because separate colour and alpha lines must both read the previous
        // unit's result, and the first of them already changes color. The cast to void avoids an
        // unused-variable warning when no operand reads it.
        out += std::string("\t\tfloat4 prev = ") + (u == 0 ? "mtl_i.v_color" : "color") + ";\n\t\t(void)prev;\n";
        // Equal words need only one four-component line; otherwise rgb and alpha are assigned one
        // after the other.
        if (s.colorCombiners[u] == s.alphaCombiners[u])
            WriteCombinerLine(out, u, s.colorCombiners[u], kMetalCombinerRGBA);
        else
        {
            WriteCombinerLine(out, u, s.colorCombiners[u], kMetalCombinerRGB);
            WriteCombinerLine(out, u, s.alphaCombiners[u], kMetalCombinerAlpha);
        }
        out += "    }\n";
    }
    if (FFFogMode(s) > 0)
        out += "\tcolor = color * mtl_i.fogVar + mtl_i.fogColorPreMul;\n";
    // The table holds the opposite of each test, since it states when to discard. Function 7
    // passes alpha at or above the reference, so it discards on "<": 0.4 against 0.5 is dropped.
    // Function 1 discards each fragment, while 0 and values above 7 write no test.
    static const char* const kComparisons[8] = {"", "", " >= ", " != ", " > ", " <= ", " == ", " < "};
    const int test = s.alphaTestFunction;
    if (test == 1)
        out += "        discard_fragment();\n";
    else if (test >= 2 && test <= 7)
        out += std::string("    if(color.a") + kComparisons[test] + "mtl_u.alphaTestReference.a)\n"
               "        discard_fragment();\n";
    out += "\tmtl_o.fragData0 = color;\n\treturn mtl_o;\n};\n";
}

const char kFFHeader[] = "#include <metal_stdlib>\nusing namespace metal;\n";

// Adds one constant buffer and binds the members at running offsets, 64 bytes for a matrix and 16
// for a vector. The byte count passed in has to equal the offset reached at the end.
void AddFFBlock(GpuProgramParameters& params, const char* blockName, int bytes,
                const std::vector<FFUniformMember>& members)
{
    auto& buffers = params.GetConstantBuffers();
    buffers.emplace_back();
    buffers.back().name = FastPropertyName(blockName);
    // Matches the [[buffer(0)]] of mtl_u in both main functions.
    buffers.back().bindIndex = 0;
    buffers.back().size = bytes;
    int offset = 0;
    for (const FFUniformMember& member : members)
    {
        // Converted to std::string to compare the text, as comparing two char pointers would
        // compare addresses.
        if (std::string(member.type) == "float4x4")
        {
            params.AddMatrixParam(offset, 0, member.builtin.c_str(), 4, 4, 0, nullptr);
            offset += 64;
        }
        else
        {
            params.AddVectorParam(offset, 0, 4, member.builtin.c_str(), 0, nullptr);
            offset += 16;
        }
    }
    params.MakeReady();
}
} // namespace

// Checks all three sources, even ones the operation does not read, so a unit may be sampled
// needlessly but texture is declared whenever an operand names it. Operations from 10 up are
// written as a constant and do not count. Both stages ask this function, which keeps their members
// aligned.
bool FixedFunctionUnitNeedsTexCoord(const FixedFunctionState& state, int unit)
{
    if (unit < 0 || unit >= state.unitCount || unit >= 8)
        return false;
    for (uint32_t word : {state.colorCombiners[unit], state.alphaCombiners[unit]})
    {
        const DecodedTextureCombiner c = DecodeTextureCombiner(word, false);
        if (c.operation < 10 && (c.sources[0] == 1 || c.sources[1] == 1 || c.sources[2] == 1))
            return true;
    }
    return false;
}

// The parentheses make the swizzle apply to the complement as well: modifier 3 on source 1 in RGB
// mode gives "(float4(1.0) - texture).aaa". Modifiers 1 and 3 spread alpha over the components,
// and 2 and 3 take one minus the source.
void WriteMetalCombinerOperand(std::string& out, int unit, int mode, int modifier, int source)
{
    out += "(";
    if (modifier == 2 || modifier == 3)
        out += "float4(1.0) - ";
    switch (source)
    {
    case 0: out += "prev"; break;
    case 1: out += "texture"; break;
    case 2: out += "mtl_u.textureEnvColor" + FFNumber(unit); break;
    case 3: out += "mtl_i.v_color"; break;
    default:
        LogString(Format("Error: Unsupported combiner source %d\n", source));
        out += "float4(1.0)";
        break;
    }
    out += ")";
    if (modifier == 1 || modifier == 3)
        out += mode == kMetalCombinerRGBA ? ".aaaa" : mode == kMetalCombinerRGB ? ".aaa" : ".a";
    else if (modifier == 0 || modifier == 2)
        out += mode == kMetalCombinerRGBA ? ".rgba" : mode == kMetalCombinerRGB ? ".rgb" : ".a";
}

// The two programs use different struct and function names, so both can share one source and one
// library, with the header written once.
void GenerateFixedFunctionMetalSource(std::string& out, const FixedFunctionState& state)
{
    out += kFFHeader;
    out += "\n\n/* Vertex Program */\n\n";
    WriteFixedFunctionMetalVertexProgram(out, state);
    out += "\n\n/* Fragment Shader */\n\n";
    WriteFixedFunctionMetalFragmentShader(out, state);
}

void GenerateFixedFunctionMetalVertexSource(std::string& out, const FixedFunctionState& state)
{
    out += kFFHeader;
    WriteFixedFunctionMetalVertexProgram(out, state);
}

void GenerateFixedFunctionMetalFragmentSource(std::string& out, const FixedFunctionState& state)
{
    out += kFFHeader;
    WriteFixedFunctionMetalFragmentShader(out, state);
}

// The member lists do not depend on a key, so one call lays out the parameters for all generated
// programs.
void SetupFixedFunctionMetalParameters(GpuProgramParameters& vertex, GpuProgramParameters& fragment)
{
    AddFFBlock(vertex, "ffpMtlVProgUniform", kFixedFunctionMetalVertexBlockBytes, FFVertexUniformMembers());
    AddFFBlock(fragment, "ffpMtlFShaderUniform", kFixedFunctionMetalFragmentBlockBytes, FFFragmentUniformMembers());
}
