/*
 * Checks PatchGLSLShaderForFog, which rewrites a vertex and a fragment source in place, against
 * text assembled from the same pieces as the unpatched sources. Each ShaderPair holds its sources
 * cut at the insertion points: joined directly, the pieces give the input, and joined with fog
 * declarations and statements in between, they give the expected output. A table crosses fog modes
 * 1 to 3 with the per-vertex flag and both dialects. Further tests cover a fragment written out
 * literally, mixed versions, the choice of output variable, refused sources and the varying budget
 * behind CanUsePerVertexFog.
 */
#include "Runtime/GfxDevice/GLSLFogPatch.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Sources in two dialects, split where the patch inserts: [head | body | tail].
struct ShaderPair
{
    // Declarations are expected after vertexHead and fog statements after vertexBody. The latter
    // has to end behind the gl_Position statement, because the fog statements read gl_Position.z.
    std::string vertexHead, vertexBody, vertexTail;
    // fragmentBodyPatched already names _patchFragColor, so it is expected text, and
    // OriginalFragment turns it back into input. fragmentOpen stops right at the opening brace,
    // and fragmentEnd starts with the line feed before the closing one.
    std::string fragmentHead, fragmentOpen, fragmentBodyPatched, fragmentEnd;
    std::string Vertex() const { return vertexHead + vertexBody + vertexTail; }
};

// The #define below #version belongs to the head, so declarations placed directly after the
// version line would fail the comparison.
const ShaderPair kLegacy = {
    "#version 100\n#define SHADOWS_OFF 1\n",
    "attribute vec4 _glesVertex;\nuniform highp mat4 glstate_matrix_mvp;\nvoid main ()\n{\n"
    "  gl_Position = (glstate_matrix_mvp * _glesVertex);\n",
    "  gl_PointSize = 1.0;\n}\n",
    "#version 100\n",
    "precision mediump float;\nvoid main ()\n{",
    "\n  _patchFragColor = vec4(1.0, 0.5, 0.25, 1.0);",
    "\n}\n",
};

// The position statement ends in a carriage return and a line feed here, so the fog statements
// must follow both characters, not split them.
const ShaderPair kModern = {
    "#version 300 es\n",
    "in vec4 _glesVertex;\nuniform highp mat4 glstate_matrix_mvp;\nvoid main ()\n{\n"
    "  gl_Position = (glstate_matrix_mvp * _glesVertex);\r\n",
    "  gl_PointSize = 1.0;\n}\n",
    "#version 300 es\n",
    "out lowp vec4 _glesFragColor;\nvoid main ()\n{",
    "\n  _patchFragColor = vec4(1.0, 0.5, 0.25, 1.0);",
    "\n}\n",
};

std::string OriginalFragment(const ShaderPair& pair, const std::string& output)
{
    std::string body = pair.fragmentBodyPatched;
    // 15 is the length of _patchFragColor. The body must contain that name: find would otherwise
    // return npos and replace would throw std::out_of_range.
    body.replace(body.find("_patchFragColor"), 15, output);
    return pair.fragmentHead + pair.fragmentOpen + body + pair.fragmentEnd;
}

// The factor is the share of the fragment's own color that remains: 1 means no fog, 0 means fog
// color alone. With params z = -0.01 and w = 1, a position z of 25 gives 0.75.
const char kLinear[] = "  _ruvov_FogVar = clamp (_ruvov_FogParams.z * gl_Position.z + _ruvov_FogParams.w, 0.0, 1.0);\n";
const char kExp[] = "  float _patchFog = _ruvov_FogParams.y * gl_Position.z;\n"
                    "  _ruvov_FogVar = clamp (exp2(-_patchFog), 0.0, 1.0);\n";
// With params x = 0.5 and a position z of 4 the product is 2, its square 4, and exp2(-4) gives
// 0.0625. Without the squaring line it would be 0.25.
const char kExp2[] = "  float _patchFog = _ruvov_FogParams.x * gl_Position.z;\n"
                     "  _patchFog = _patchFog * _patchFog;\n"
                     "  _ruvov_FogVar = clamp (exp2(-_patchFog), 0.0, 1.0);\n";
// Setting alpha to 1 must come before the premultiplied color is computed: fog alpha is then
// scaled by 1 - 1 = 0, and the closing formula leaves the fragment's alpha as it was.
const char kLinearPerVertex[] =
    "  _ruvov_FogVar = vec4(clamp (_ruvov_FogParams.z * gl_Position.z + _ruvov_FogParams.w, 0.0, 1.0)); "
    "_ruvov_FogVar.a = 1.0;\n"
    "  _ruvov_FogColorPreMul = _ruvov_FogColor * (vec4(1.0)-_ruvov_FogVar);\n";
const char kExpPerVertex[] = "  float _patchFog = _ruvov_FogParams.y * gl_Position.z;\n"
                             "  _ruvov_FogVar = vec4(clamp (exp2(-_patchFog), 0.0, 1.0)); _ruvov_FogVar.a = 1.0;\n"
                             "  _ruvov_FogColorPreMul = _ruvov_FogColor * (vec4(1.0)-_ruvov_FogVar);\n";
const char kExp2PerVertex[] = "  float _patchFog = _ruvov_FogParams.x * gl_Position.z;\n"
                              "  _patchFog = _patchFog * _patchFog;\n"
                              "  _ruvov_FogVar = vec4(clamp (exp2(-_patchFog), 0.0, 1.0)); _ruvov_FogVar.a = 1.0;\n"
                              "  _ruvov_FogColorPreMul = _ruvov_FogColor * (vec4(1.0)-_ruvov_FogVar);\n";

// The factor's type has to agree between the two stages: float for per-pixel mixing, vec4 for
// per-vertex fog. The dialects differ in the qualifier, with varying on both sides in one and out
// paired with in in the other.
const char kVertexDeclLegacy[] = "uniform highp vec4 _ruvov_FogParams;\nvarying lowp float _ruvov_FogVar;\n";
const char kVertexDeclModern[] = "uniform highp vec4 _ruvov_FogParams;\nout lowp float _ruvov_FogVar;\n";
// The vertex stage multiplies by the fog color itself in this variant, so the uniform is declared
// here and is absent from the per-vertex fragment declarations.
const char kVertexDeclLegacyPerVertex[] = "uniform highp vec4 _ruvov_FogParams;\nuniform lowp vec4 _ruvov_FogColor;\n"
                                          "varying lowp vec4 _ruvov_FogColorPreMul;\nvarying lowp vec4 _ruvov_FogVar;\n";
const char kVertexDeclModernPerVertex[] = "uniform highp vec4 _ruvov_FogParams;\nuniform lowp vec4 _ruvov_FogColor;\n"
                                          "out lowp vec4 _ruvov_FogColorPreMul;\nout lowp vec4 _ruvov_FogVar;\n";
const char kFragmentDeclLegacy[] = "uniform lowp vec4 _ruvov_FogColor;\nvarying lowp float _ruvov_FogVar;\n";
const char kFragmentDeclModern[] = "uniform lowp vec4 _ruvov_FogColor;\nin lowp float _ruvov_FogVar;\n";
const char kFragmentDeclLegacyPerVertex[] = "varying lowp vec4 _ruvov_FogColorPreMul;\nvarying lowp vec4 _ruvov_FogVar;\n";
const char kFragmentDeclModernPerVertex[] = "in lowp vec4 _ruvov_FogColorPreMul;\nin lowp vec4 _ruvov_FogVar;\n";

std::string Closing(const std::string& output, bool perVertex)
{
    // Both forms give the same rgb for the same factor. With factor 0.75, fog 0.4 and fragment
    // 0.8, mix yields 0.4 * 0.25 + 0.8 * 0.75 = 0.7, while the per-vertex form adds the
    // premultiplied 0.1 to 0.6. The mix is limited to rgb so that alpha survives.
    return perVertex ? "\n  " + output + " = _patchFragColor * _ruvov_FogVar + _ruvov_FogColorPreMul;\n"
                     : "\n  _patchFragColor.rgb = mix (_ruvov_FogColor.rgb, _patchFragColor.rgb, _ruvov_FogVar); " +
                           output + " = _patchFragColor;\n";
}

struct FogCase
{
    int mode;
    bool perVertex;
    const ShaderPair* pair;
    // Serves twice: OriginalFragment writes it into the input, and Closing assigns to it in the
    // expected text.
    const char* output;
    const char* vertexDecl;
    const char* fragmentDecl;
    const char* statements;
};

// 3 modes * 2 flags * 2 dialects = 12 rows. Statements depend on mode and flag, declarations on
// dialect and flag, so a new mode needs new statement texts but no new declarations.
const FogCase kCases[] = {
    {1, false, &kLegacy, "gl_FragColor", kVertexDeclLegacy, kFragmentDeclLegacy, kLinear},
    {2, false, &kLegacy, "gl_FragColor", kVertexDeclLegacy, kFragmentDeclLegacy, kExp},
    {3, false, &kLegacy, "gl_FragColor", kVertexDeclLegacy, kFragmentDeclLegacy, kExp2},
    {1, true, &kLegacy, "gl_FragColor", kVertexDeclLegacyPerVertex, kFragmentDeclLegacyPerVertex, kLinearPerVertex},
    {2, true, &kLegacy, "gl_FragColor", kVertexDeclLegacyPerVertex, kFragmentDeclLegacyPerVertex, kExpPerVertex},
    {3, true, &kLegacy, "gl_FragColor", kVertexDeclLegacyPerVertex, kFragmentDeclLegacyPerVertex, kExp2PerVertex},
    {1, false, &kModern, "_glesFragColor", kVertexDeclModern, kFragmentDeclModern, kLinear},
    {2, false, &kModern, "_glesFragColor", kVertexDeclModern, kFragmentDeclModern, kExp},
    {3, false, &kModern, "_glesFragColor", kVertexDeclModern, kFragmentDeclModern, kExp2},
    {1, true, &kModern, "_glesFragColor", kVertexDeclModernPerVertex, kFragmentDeclModernPerVertex, kLinearPerVertex},
    {2, true, &kModern, "_glesFragColor", kVertexDeclModernPerVertex, kFragmentDeclModernPerVertex, kExpPerVertex},
    {3, true, &kModern, "_glesFragColor", kVertexDeclModernPerVertex, kFragmentDeclModernPerVertex, kExp2PerVertex},
};
} // namespace

TEST(GLSLFogPatchTest, EveryModeFlagAndDialectPatchesByteExactly)
{
    for (const FogCase& c : kCases)
    {
        const ShaderPair& pair = *c.pair;
        std::string vertex = pair.Vertex();
        std::string fragment = OriginalFragment(pair, c.output);
        // A refused row ends the whole test here, because comparing unpatched text would add
        // nothing; the mismatches below let the remaining rows run.
        ASSERT_TRUE(PatchGLSLShaderForFog(vertex, fragment, c.mode, c.perVertex)) << c.mode << c.perVertex;

        std::string expectedVertex = pair.vertexHead + c.vertexDecl + pair.vertexBody + c.statements + pair.vertexTail;
        // The closing text goes before the line feed that precedes the final brace.
        std::string expectedFragment = pair.fragmentHead + c.fragmentDecl + pair.fragmentOpen +
                                       "\nlowp vec4 _patchFragColor;\n" + pair.fragmentBodyPatched +
                                       Closing(c.output, c.perVertex) + pair.fragmentEnd;
        EXPECT_EQ(vertex, expectedVertex) << "mode " << c.mode << " per-vertex " << c.perVertex << " " << c.output;
        EXPECT_EQ(fragment, expectedFragment) << "mode " << c.mode << " per-vertex " << c.perVertex << " " << c.output;
    }
}

// The expected text uses neither Closing nor the ShaderPair pieces, so a mistake in those helpers
// is not repeated here.
TEST(GLSLFogPatchTest, OneFragmentWrittenOutInFull)
{
    std::string vertex = kLegacy.Vertex();
    std::string fragment = "#version 100\n"
                           "precision mediump float;\n"
                           "void main ()\n"
                           "{\n"
                           "  gl_FragColor = vec4(1.0);\n"
                           "}\n";
    ASSERT_TRUE(PatchGLSLShaderForFog(vertex, fragment, 1, false));
    // The empty lines are part of the contract. The local declaration brings its own line feeds
    // and is followed by the one that stood after the brace; the closing text likewise ends in a
    // line feed just before the original one.
    EXPECT_EQ(fragment, "#version 100\n"
                        "uniform lowp vec4 _ruvov_FogColor;\n"
                        "varying lowp float _ruvov_FogVar;\n"
                        "precision mediump float;\n"
                        "void main ()\n"
                        "{\n"
                        "lowp vec4 _patchFragColor;\n"
                        "\n"
                        "  _patchFragColor = vec4(1.0);\n"
                        "  _patchFragColor.rgb = mix (_ruvov_FogColor.rgb, _patchFragColor.rgb, _ruvov_FogVar); "
                        "gl_FragColor = _patchFragColor;\n"
                        "\n"
                        "}\n");
}

TEST(GLSLFogPatchTest, VersionComesFromTheVertexSourceOnlyForPerVertexFog)
{
    // Vertex says 300, fragment 100.
    std::string fragment100 = OriginalFragment(kLegacy, "gl_FragColor");
    std::string vertex = kModern.Vertex();
    std::string fragment = fragment100;
    // The vertex source's 300 decides for both stages, so the version 100 fragment receives in
    // declarations.
    ASSERT_TRUE(PatchGLSLShaderForFog(vertex, fragment, 1, true));
    EXPECT_NE(vertex.find(kVertexDeclModernPerVertex), std::string::npos);
    EXPECT_NE(fragment.find(kFragmentDeclModernPerVertex), std::string::npos);

    // The first call changed both strings, so they are set up again. Without the flag, the same
    // pair gets varying in both stages, even in the version 300 vertex source.
    vertex = kModern.Vertex();
    fragment = fragment100;
    ASSERT_TRUE(PatchGLSLShaderForFog(vertex, fragment, 1, false));
    EXPECT_NE(vertex.find(kVertexDeclLegacy), std::string::npos);
    EXPECT_NE(fragment.find(kFragmentDeclLegacy), std::string::npos);
}

TEST(GLSLFogPatchTest, FirstOutputNameOfTheListWinsAndEarlierMentionsStay)
{
    std::string vertex = kLegacy.Vertex();
    // gl_FragColor appears first in the text, yet gl_FragData[0] is the output that gets
    // redirected. The mentions above main must stay untouched, and so must the later gl_FragColor
    // assignment. With no #version line, the legacy qualifiers are expected.
    std::string fragment = "#define COLOR gl_FragColor\n"
                           "uniform vec4 gl_FragData_unused;\n"
                           "void main ()\n{\n  gl_FragData[0] = vec4(0.0);\n  gl_FragColor = vec4(1.0);\n}\n";
    ASSERT_TRUE(PatchGLSLShaderForFog(vertex, fragment, 2, true));
    EXPECT_EQ(fragment, "#define COLOR gl_FragColor\n"
                        "varying lowp vec4 _ruvov_FogColorPreMul;\nvarying lowp vec4 _ruvov_FogVar;\n"
                        "uniform vec4 gl_FragData_unused;\n"
                        "void main ()\n{\nlowp vec4 _patchFragColor;\n\n"
                        "  _patchFragColor = vec4(0.0);\n  gl_FragColor = vec4(1.0);"
                        "\n  gl_FragData[0] = _patchFragColor * _ruvov_FogVar + _ruvov_FogColorPreMul;\n"
                        "\n}\n");
}

TEST(GLSLFogPatchTest, SourcesItCannotPatchAreRefused)
{
    const std::string goodVertex = kLegacy.Vertex();
    const std::string goodFragment = OriginalFragment(kLegacy, "gl_FragColor");
    struct Case
    {
        const char* what;
        std::string vertex;
        std::string fragment;
        int mode;
    };
    // Each row spoils one input and keeps the others good, so a refusal can be traced to that
    // input. Modes 0 and 4 lie just outside the accepted range of 1 to 3.
    const Case cases[] = {
        {"no gl_Position", "void main () { gl_PointSize = 1.0; }\n", goodFragment, 1},
        {"nothing after the position statement", "void main () { gl_Position = vec4(0.0);", goodFragment, 1},
        {"position statement never ends", "void main () { gl_Position = vec4(0.0)", goodFragment, 1},
        {"no fragment output", goodVertex, "void main () { discard; }\n", 1},
        {"no main", goodVertex, "gl_FragColor = vec4(1.0);\n", 1},
        {"no closing brace", goodVertex, "void main () { gl_FragColor = vec4(1.0);\n", 1},
        {"fog mode 0", goodVertex, goodFragment, 0},
        {"fog mode 4", goodVertex, goodFragment, 4},
    };
    for (const Case& c : cases)
    {
        // The patch function takes strings it can modify, while the table is const, hence the
        // copies. Their content after a refusal is not checked.
        std::string vertex = c.vertex;
        std::string fragment = c.fragment;
        EXPECT_FALSE(PatchGLSLShaderForFog(vertex, fragment, c.mode, false)) << c.what;
    }
}

TEST(GLSLFogPatchTest, PerVertexFogNeedsTwoFreeVaryings)
{
    const std::string vertex = "varying vec2 uv;\nvarying lowp vec4 color;\nvarying  vec3 n;\nvaryingvec4 x;\n";
    // Three counted: "varying " twice, "varying  " once; "varyingvec4" is no varying.
    struct Case
    {
        int limit;
        bool perVertex;
    };
    // With three varyings in use, a limit of 4 leaves one free, too few for _ruvov_FogVar and
    // _ruvov_FogColorPreMul; 5 leaves exactly two.
    for (Case c : {Case{0, false}, Case{4, false}, Case{5, true}, Case{8, true}})
        EXPECT_EQ(CanUsePerVertexFog(vertex, c.limit), c.perVertex) << c.limit;
    EXPECT_TRUE(CanUsePerVertexFog("", 2));
    EXPECT_FALSE(CanUsePerVertexFog("", 1));
}
