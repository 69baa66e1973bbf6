// The stand-in's translation of the project's Metal shading language to
// GLSL ES 3.00: interfaces, constant layouts, the framework's clip space,
// and naming what lies outside the subset.
#include "Platform/Metal/MetalShaderTranslator.h"

#include <gtest/gtest.h>

namespace
{
// Source shared by most tests, with a vertex and a fragment function over one uniform structure.
// Tests edit copies of it by searching for exact text, so changing a spelling or the spacing here
// can break them: a failed find makes std::string::replace throw. The order of the uniform members
// fixes the offsets checked below, and the C-style cast in the fragment function is there to be
// refused.
const char kSprite[] = R"(#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float4 _glesMultiTexCoord0 [[attribute(1)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float2 xlv_TEXCOORD0;
  float gl_PointSize [[point_size]];
};
struct xlatMtlShaderUniform {
  float _Cutoff;
  half4 _Tint;
  float4x4 glstate_matrix_mvp;
  float2 _Scale;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
  _mtl_o.xlv_TEXCOORD0 = _mtl_i._glesMultiTexCoord0.xy * _mtl_u._Scale;
  _mtl_o.gl_PointSize = 1.0h;
  return _mtl_o;
}
struct xlatMtlFragmentInput {
  float2 xlv_TEXCOORD0;
};
struct xlatMtlFragmentOutput {
  half4 _glesFragData_0 [[color(0)]];
};
fragment xlatMtlFragmentOutput spriteFragment (xlatMtlFragmentInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _MainTex [[texture(2)]], sampler _mtlsmp__MainTex [[sampler(2)]])
{
  xlatMtlFragmentOutput _mtl_o;
  half4 c = _MainTex.sample(_mtlsmp__MainTex, (float2)(_mtl_i.xlv_TEXCOORD0));
  if (c.w < _mtl_u._Cutoff) discard_fragment();
  _mtl_o._glesFragData_0 = saturate(c * _mtl_u._Tint) * rsqrt(4.0);
  return _mtl_o;
}
)";

// The match is exact, spaces included. Translated bodies come out with spaces between tokens,
// hence expected text such as "1.0 ;".
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
} // namespace

TEST(MetalShaderTranslator, AVertexFunctionKeepsTheFrameworksClipSpace)
{
    const MetalTranslatedFunction vertex = TranslateMetalFunction(kSprite, "xlatMtlMain");
    ASSERT_TRUE(vertex.translated) << vertex.missing;
    EXPECT_TRUE(vertex.vertex);
    EXPECT_TRUE(Contains(vertex.glsl, "#version 300 es")) << vertex.glsl;
    // The input's name is `_in_` followed by the member's name, and its location is the attribute
    // index.
    EXPECT_TRUE(Contains(vertex.glsl, "layout(location = 1) in highp vec4 _in__glesMultiTexCoord0;")) << vertex.glsl;
    // GLSL ES 3.00 links the stages by the names of their varyings, so the fragment function has
    // to declare this same `_v_` name.
    EXPECT_TRUE(Contains(vertex.glsl, "out highp vec2 _v_xlv_TEXCOORD0;")) << vertex.glsl;
    EXPECT_TRUE(Contains(vertex.glsl, "gl_PointSize = 1.0 ;")) << "the half suffix goes: " << vertex.glsl;
    // The framework and GL store rows in opposite vertical order, so the translation turns the
    // image over at the end of the vertex stage.
    EXPECT_TRUE(Contains(vertex.glsl, "gl_Position.y = -gl_Position.y;")) << vertex.glsl;
    // Metal clips depth to 0..w and GL to -w..w. With w = 1, a depth of 0 becomes -1, 0.5 becomes
    // 0 and 1 stays 1.
    EXPECT_TRUE(Contains(vertex.glsl, "gl_Position.z = 2.0 * gl_Position.z - gl_Position.w;")) << vertex.glsl;
    // The indices come from the [[attribute(n)]] marks of the input structure.
    EXPECT_EQ(vertex.attributes, (std::vector<int>{0, 1}));
}

TEST(MetalShaderTranslator, ConstantsGetTheFrameworksOffsets)
{
    const MetalTranslatedFunction vertex = TranslateMetalFunction(kSprite, "xlatMtlMain");
    // An ASSERT, because the next lines index the first element.
    ASSERT_EQ(vertex.buffers.size(), 1u);
    EXPECT_EQ(vertex.buffers[0].index, 0);
    const auto& constants = vertex.buffers[0].constants;
    ASSERT_EQ(constants.size(), 4u);
    // Names are `_vs_`, the argument's name, an underscore and the member's name. Offsets follow
    // Metal's alignment: the float ends at 4, the half4 moves up to 8 and ends at 16, the matrix
    // takes 64 bytes from there, and the float2 starts at 80.
    const struct
    {
        const char* uniform;
        MetalShaderValueType type;
        uint32_t offset;
    } expected[] = {
        {"_vs__mtl_u__Cutoff", MetalShaderValueType::kFloat, 0},
        {"_vs__mtl_u__Tint", MetalShaderValueType::kHalf4, 8}, // half4: 8 bytes, 8-aligned
        {"_vs__mtl_u_glstate_matrix_mvp", MetalShaderValueType::kFloat4x4, 16},
        {"_vs__mtl_u__Scale", MetalShaderValueType::kFloat2, 80},
    };
    // The size was asserted to be 4 above, which keeps `expected[i]` in range.
    for (size_t i = 0; i < constants.size(); ++i)
    {
        EXPECT_EQ(constants[i].uniform, expected[i].uniform);
        EXPECT_EQ(constants[i].type, expected[i].type) << expected[i].uniform;
        EXPECT_EQ(constants[i].offset, expected[i].offset) << expected[i].uniform;
    }
}

TEST(MetalShaderTranslator, FragmentFunctionsSampleDiscardAndWriteTheirColour)
{
    const MetalTranslatedFunction fragment = TranslateMetalFunction(kSprite, "spriteFragment");
    // As written, the fragment function is refused for its cast, although the vertex function in
    // the same source translates.
    ASSERT_FALSE(fragment.translated);
    EXPECT_EQ(fragment.missing, "C-style casts");

    std::string source = kSprite;
    // Takes the cast out so that the rest of the function can be checked; 30 is the length of the
    // text being replaced.
    source.replace(source.find("(float2)(_mtl_i.xlv_TEXCOORD0)"), 30, "_mtl_i.xlv_TEXCOORD0");
    const MetalTranslatedFunction translated = TranslateMetalFunction(source, "spriteFragment");
    ASSERT_TRUE(translated.translated) << translated.missing;
    EXPECT_FALSE(translated.vertex);
    // GLSL ES joins texture and sampler in one object, so the sampler argument disappears from the
    // call.
    EXPECT_TRUE(Contains(translated.glsl, "texture ( _fs__MainTex , _v_xlv_TEXCOORD0 )")) << translated.glsl;
    EXPECT_TRUE(Contains(translated.glsl, "discard ;")) << translated.glsl;
    // GLSL's name for Metal's rsqrt.
    EXPECT_TRUE(Contains(translated.glsl, "inversesqrt")) << translated.glsl;
    EXPECT_TRUE(Contains(translated.glsl, "layout(location = 0) out highp vec4 _out__glesFragData_0;")) << translated.glsl;
    EXPECT_TRUE(Contains(translated.glsl, "in highp vec2 _v_xlv_TEXCOORD0;")) << translated.glsl;
    ASSERT_EQ(translated.textures.size(), 1u);
    // The index is the one in [[texture(2)]], not the position in the list.
    EXPECT_EQ(translated.textures[0].index, 2);
    EXPECT_FALSE(translated.textures[0].cube);
}

TEST(MetalShaderTranslator, ConstructsOutsideTheSubsetAreNamed)
{
    // Each case swaps one piece of the sprite source for a construct that can't be translated, and
    // gives the exact words expected in `missing`.
    const struct
    {
        const char* from;
        const char* to;
        const char* missing;
    } cases[] = {
        {"using namespace metal;", "constant float kScale = 2.0;", "the declaration 'constant' at file scope"},
        {"  float2 _Scale;\n", "  float3x3 _Rotation;\n", "the constant type float3x3"},
        {"_mtl_o.gl_PointSize = 1.0h;", "device float* p;", "device inside a function"},
        {"[[stage_in]]", "[[buffer(3)]]", "the argument 'xlatMtlShaderInput _mtl_i'"},
    };
    for (const auto& c : cases)
    {
        std::string source = kSprite;
        // Only the first match is replaced. For [[stage_in]] that is the vertex function's
        // argument, the function translated below. In the float3x3 case the body still uses
        // _Scale, yet the report must name the type.
        source.replace(source.find(c.from), std::string(c.from).size(), c.to);
        const MetalTranslatedFunction result = TranslateMetalFunction(source, "xlatMtlMain");
        EXPECT_FALSE(result.translated) << c.to;
        EXPECT_EQ(result.missing, c.missing) << c.to;
    }
    // A name that the source does not define is reported in the same way.
    EXPECT_EQ(TranslateMetalFunction(kSprite, "absentMain").missing, "the function absentMain");
}

TEST(MetalShaderTranslator, HelperFunctionsAndPlainStructuresComeAlong)
{
    std::string source = kSprite;
    // The 22 characters replaced are the using line itself, which is put back in front of a
    // structure, a prototype, its definition and a stray semicolon. The vertex function uses none
    // of them, yet they are expected in the output.
    source.replace(source.find("using namespace metal;"), 22,
                   "using namespace metal;\nstruct Pair\n{\n\tfloat4 a;\n\tfloat3 b;\n};\n"
                   "float3 twice(float3 v);\nfloat3 twice(float3 v)\n{\n\treturn v * 2.0;\n}\n;\n");
    const MetalTranslatedFunction vertex = TranslateMetalFunction(source, "xlatMtlMain");
    ASSERT_TRUE(vertex.translated) << vertex.missing;
    EXPECT_TRUE(Contains(vertex.glsl, "struct Pair { highp vec4 a; highp vec3 b; };")) << vertex.glsl;
    // Parameters carry no precision here, while structure members get highp.
    EXPECT_TRUE(Contains(vertex.glsl, "vec3 twice ( vec3 v ) {")) << vertex.glsl;
    EXPECT_EQ(vertex.glsl.find("vec3 twice ( vec3 v ) ;"), std::string::npos) << "prototypes are dropped";
    // GLSL needs a function declared before its use, and with prototypes gone the definition has
    // to come before the main function.
    EXPECT_LT(vertex.glsl.find("vec3 twice"), vertex.glsl.find("void xlat_main"));
}

TEST(MetalShaderTranslator, DepthTexturesCompareThroughShadowSamplers)
{
    // The coordinate holds a parenthesised sum, so the translator has to find the end of the
    // sample_compare call past an inner closing parenthesis.
    const char* source = "#include <metal_stdlib>\nusing namespace metal;\n"
                         "struct In {\n  float2 uv;\n};\n"
                         "struct Out {\n  half4 color [[color(0)]];\n};\n"
                         "fragment Out shadowMain (In _mtl_i [[stage_in]], depth2d<float> map [[texture(3)]], "
                         "sampler smp [[sampler(3)]])\n{\n  Out _mtl_o;\n"
                         "  float lit = map.sample_compare(smp, _mtl_i.uv * (1.0 + 0.0), 0.5);\n"
                         "  _mtl_o.color = half4(lit);\n  return _mtl_o;\n}\n";
    const MetalTranslatedFunction fragment = TranslateMetalFunction(source, "shadowMain");
    ASSERT_TRUE(fragment.translated) << fragment.missing;
    // GLSL ES 3.00 gives shadow samplers no default precision, so the declaration must state one.
    EXPECT_TRUE(Contains(fragment.glsl, "uniform highp sampler2DShadow _fs_map;")) << fragment.glsl;
    // The value to compare with has no argument of its own in GLSL: it becomes the third component
    // of the coordinate.
    EXPECT_TRUE(Contains(fragment.glsl, "texture ( _fs_map , vec3 ( _v_uv * ( 1.0 + 0.0 ) , 0.5 ) )")) << fragment.glsl;
    ASSERT_EQ(fragment.textures.size(), 1u);
    EXPECT_TRUE(fragment.textures[0].shadow);
    EXPECT_EQ(fragment.textures[0].index, 3);
}
