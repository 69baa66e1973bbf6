/*
 * Adds fog to a pair of GLSL sources by text search and insertion, without parsing them. The entry
 * point picks a pair of declaration blocks by fog kind and language version, inserts each below
 * its source's directives, then adds the vertex statements and the fragment blend. The two shaders
 * meet only through the names spelled in these strings, so a varying renamed in one place must be
 * renamed in the tables and the closing text alike.
 */
#include "Runtime/GfxDevice/GLSLFogPatch.h"

#include "Runtime/GfxDevice/GLSLUtilities.h"

namespace
{
// Versions above this use "out"/"in" instead of "varying".
constexpr int kLastVaryingVersion = 149;

// Both halves of a pair must declare the same varyings with the same types, or the program fails
// to link.
struct FogDeclarations
{
    const char* vertex;
    const char* fragment;
};

// [per-vertex][modern spelling]
const FogDeclarations kDeclarations[2][2] = {
    {
        {"uniform highp vec4 _ruvov_FogParams;\nvarying lowp float _ruvov_FogVar;\n",
         "uniform lowp vec4 _ruvov_FogColor;\nvarying lowp float _ruvov_FogVar;\n"},
        {"uniform highp vec4 _ruvov_FogParams;\nout lowp float _ruvov_FogVar;\n",
         "uniform lowp vec4 _ruvov_FogColor;\nin lowp float _ruvov_FogVar;\n"},
    },
    {
        {"uniform highp vec4 _ruvov_FogParams;\nuniform lowp vec4 _ruvov_FogColor;\nvarying lowp vec4 "
         "_ruvov_FogColorPreMul;\nvarying lowp vec4 _ruvov_FogVar;\n",
         "varying lowp vec4 _ruvov_FogColorPreMul;\nvarying lowp vec4 _ruvov_FogVar;\n"},
        {"uniform highp vec4 _ruvov_FogParams;\nuniform lowp vec4 _ruvov_FogColor;\nout lowp vec4 "
         "_ruvov_FogColorPreMul;\nout lowp vec4 _ruvov_FogVar;\n",
         "in lowp vec4 _ruvov_FogColorPreMul;\nin lowp vec4 _ruvov_FogVar;\n"},
    },
};

// [per-vertex][fog mode - 1]
const char* const kVertexStatements[2][3] = {
    {
        "  _ruvov_FogVar = clamp (_ruvov_FogParams.z * gl_Position.z + _ruvov_FogParams.w, 0.0, 1.0);\n",
        "  float _patchFog = _ruvov_FogParams.y * gl_Position.z;\n"
        "  _ruvov_FogVar = clamp (exp2(-_patchFog), 0.0, 1.0);\n",
        "  float _patchFog = _ruvov_FogParams.x * gl_Position.z;\n  _patchFog = _patchFog * _patchFog;\n"
        "  _ruvov_FogVar = clamp (exp2(-_patchFog), 0.0, 1.0);\n",
    },
    {
        "  _ruvov_FogVar = vec4(clamp (_ruvov_FogParams.z * gl_Position.z + _ruvov_FogParams.w, 0.0, 1.0)); "
        "_ruvov_FogVar.a = 1.0;\n  _ruvov_FogColorPreMul = _ruvov_FogColor * (vec4(1.0)-_ruvov_FogVar);\n",
        "  float _patchFog = _ruvov_FogParams.y * gl_Position.z;\n"
        "  _ruvov_FogVar = vec4(clamp (exp2(-_patchFog), 0.0, 1.0)); _ruvov_FogVar.a = 1.0;\n"
        "  _ruvov_FogColorPreMul = _ruvov_FogColor * (vec4(1.0)-_ruvov_FogVar);\n",
        "  float _patchFog = _ruvov_FogParams.x * gl_Position.z;\n  _patchFog = _patchFog * _patchFog;\n"
        "  _ruvov_FogVar = vec4(clamp (exp2(-_patchFog), 0.0, 1.0)); _ruvov_FogVar.a = 1.0;\n"
        "  _ruvov_FogColorPreMul = _ruvov_FogColor * (vec4(1.0)-_ruvov_FogVar);\n",
    },
};

const char* const kFragmentOutputs[] = {"gl_FragData[0]", "gl_FragColor", "_glesFragData[0]", "_glesFragColor"};
const char kFragmentTemporary[] = "_patchFragColor";

std::string ClosingText(const std::string& output, bool perVertex)
{
    // With factor 0.75 the result is 0.75 of the shader's colour plus a premultiplied quarter of
    // the fog colour. The factor's alpha is 1, which makes the premultiplied alpha 0, so the
    // shader's alpha passes through.
    if (perVertex)
        return "\n  " + output + " = _patchFragColor * _ruvov_FogVar + _ruvov_FogColorPreMul;\n";
    // Factor 1 keeps the shader's colour and 0 gives pure fog; mixing rgb alone leaves alpha as it
    // was.
    return "\n  _patchFragColor.rgb = mix (_ruvov_FogColor.rgb, _patchFragColor.rgb, _ruvov_FogVar); " + output +
           " = _patchFragColor;\n";
}

// The order of the table decides, not the order in the shader: the first entry found anywhere
// wins. Null means that no known output is mentioned.
const char* FindFragmentOutput(const std::string& fragmentSource)
{
    for (const char* output : kFragmentOutputs)
        if (fragmentSource.find(output) != std::string::npos)
            return output;
    return nullptr;
}

bool AddVertexFog(std::string& vertexSource, int fogMode, bool perVertex)
{
    size_t position = vertexSource.find("gl_Position");
    // The fog statements read gl_Position.z, so they must follow the whole assignment, past its
    // semicolon.
    if (position == std::string::npos || !SkipToNextGLSLStatement(vertexSource, position))
        return false;
    vertexSource.insert(position, kVertexStatements[perVertex][fogMode - 1]);
    return true;
}

bool AddFragmentFog(std::string& fragmentSource, bool perVertex)
{
    const char* found = FindFragmentOutput(fragmentSource);
    size_t main = fragmentSource.find("main");
    size_t brace = main == std::string::npos ? main : fragmentSource.find('{', main);
    if (!found || brace == std::string::npos)
        return false;
    const std::string output = found;
    fragmentSource.insert(brace + 1, "\nlowp vec4 _patchFragColor;\n");
    // Declarations and defines before the body keep the real output name.
    ReplaceAllFrom(fragmentSource, output, kFragmentTemporary, brace + 1);
    // Searched after the replacement because that shifts the text: "gl_FragData[0]" has 14
    // characters, the temporary 15. The last closing brace is taken as the end of main, so main
    // must be the last block.
    size_t last = fragmentSource.rfind('}');
    if (last == std::string::npos || last <= brace + 1)
        return false;
    fragmentSource.insert(last - 1, ClosingText(output, perVertex));
    return true;
}
} // namespace

bool PatchGLSLShaderForFog(std::string& vertexSource, std::string& fragmentSource, int fogMode, bool perVertex)
{
    // Tested before any edit, because fogMode - 1 indexes a table of three columns.
    if (fogMode < kGLSLFogLinear || fogMode > kGLSLFogExp2)
        return false;
    // GLSL requires #version ahead of any declaration, so the insertion points lie below the
    // leading directives.
    size_t vertexInsert = SkipGLSLPreprocessorLines(vertexSource, 0);
    size_t fragmentInsert = SkipGLSLPreprocessorLines(fragmentSource, 0);
    // One source decides the spelling for both stages. "#version 300 es" gives 300 and selects
    // out/in; a source without the directive gives 0 and selects varying.
    int version = GetGLSLVersion(perVertex ? vertexSource : fragmentSource, 0);
    const FogDeclarations& declarations = kDeclarations[perVertex][version > kLastVaryingVersion];
    vertexSource.insert(vertexInsert, declarations.vertex);
    fragmentSource.insert(fragmentInsert, declarations.fragment);
    return AddVertexFog(vertexSource, fogMode, perVertex) && AddFragmentFog(fragmentSource, perVertex);
}

bool CanUsePerVertexFog(const std::string& vertexSource, int maxVaryingVectors)
{
    int varyings = 0;
    for (size_t found = vertexSource.find("varying "); found != std::string::npos;
         found = vertexSource.find("varying ", found + 7))
        ++varyings;
    // With a limit of 8, six varyings pass (8 >= 6 + 2) and seven do not. Pass the unpatched
    // source, or varyings added by the patch are counted too.
    return maxVaryingVectors >= varyings + 2;
}
