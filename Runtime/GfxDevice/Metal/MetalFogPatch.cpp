/*
 * Edits translated Metal source by plain text search, without parsing it. Both patches declare a
 * fog constant structure, add it as an argument ahead of the uniforms, add a fogVar member to the
 * structure passed between stages, and insert code before the return. The edits are chained with
 * &&, so the first missing anchor stops the rest.
 */
#include "Runtime/GfxDevice/Metal/MetalFogPatch.h"

#include <cstdio>

namespace
{
bool InsertBeforeAnchor(std::string& text, const char* anchor, const std::string& insertion)
{
    const size_t at = text.find(anchor);
    if (at == std::string::npos)
        return false;
    text.insert(at, insertion);
    return true;
}

// "  half fogVar;" goes before the first "};" after the structure's head.
bool AddFogMember(std::string& text, const char* structHead)
{
    const size_t head = text.find(structHead);
    if (head == std::string::npos)
        return false;
    const size_t end = text.find("};", head);
    if (end == std::string::npos)
        return false;
    text.insert(end, "  half fogVar;\n");
    return true;
}

// The trailing comma and space let the text sit directly in front of the uniform argument in the
// parameter list.
std::string FogArgument(int bufferIndex)
{
    char argument[96];
    std::snprintf(argument, sizeof(argument), "constant metalFogStruct& _mtl_fog [[buffer(%d)]], ", bufferIndex);
    return argument;
}

// The factor is 1 for no fog and 0 for full fog. In mode 2, y = 0.5 at depth 2 gives exp2(-1) =
// 0.5; in mode 3, x = 1 at depth 2 gives exp2(-4) = 0.0625. An empty result still counts as a
// successful insertion.
const char* VertexFogComputation(int fogMode)
{
    switch (fogMode)
    {
    case 1:
        return "  _mtl_o.fogVar = saturate (_mtl_fog.fogParams.z * _mtl_o.gl_Position.z + _mtl_fog.fogParams.w);\n";
    case 2:
        return "  float _patchFog = _mtl_fog.fogParams.y * _mtl_o.gl_Position.z;\n"
               "  _mtl_o.fogVar = saturate (exp2(-_patchFog));\n";
    case 3:
        return "  float _patchFog = _mtl_fog.fogParams.x * _mtl_o.gl_Position.z;\n"
               "  _patchFog = _patchFog * _patchFog;\n"
               "  _mtl_o.fogVar = saturate (exp2(-_patchFog));\n";
    default:
        return "";
    }
}

const char kUniformArgument[] = "constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]]";
const char kReturn[] = "return _mtl_o;";
} // namespace

bool PatchMetalVertexProgramFog(std::string& text, int fogMode)
{
    return InsertBeforeAnchor(text, "vertex xlatMtlShaderOutput", "struct metalFogStruct { float4 fogParams; };\n") &&
           InsertBeforeAnchor(text, kUniformArgument, FogArgument(kMetalFogParamsVertexBuffer)) &&
           AddFogMember(text, "struct xlatMtlShaderOutput {") &&
           text.find("float4 gl_Position [[position]]") != std::string::npos &&
           InsertBeforeAnchor(text, kReturn, VertexFogComputation(fogMode));
}

// mix keeps the shader's colour at fogVar 1 and gives pure fog colour at 0; alpha is untouched.
bool PatchMetalFragmentShaderFog(std::string& text)
{
    return InsertBeforeAnchor(text, "fragment xlatMtlShaderOutput", "struct metalFogStruct { half4 fogColor; };\n") &&
           InsertBeforeAnchor(text, kUniformArgument, FogArgument(kMetalFogColorFragmentBuffer)) &&
           AddFogMember(text, "struct xlatMtlShaderInput {") &&
           text.find("half4 _glesFragData_0 [[color(0)]]") != std::string::npos &&
           InsertBeforeAnchor(text, kReturn,
                              "  _mtl_o._glesFragData_0.rgb = mix (_mtl_fog.fogColor.rgb, "
                              "_mtl_o._glesFragData_0.rgb, _mtl_i.fogVar);\n");
}
