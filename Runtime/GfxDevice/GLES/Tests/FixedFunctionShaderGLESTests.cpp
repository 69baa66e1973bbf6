// Fixed-function keys, their orderings, the generated texts and the program
// caches (shader sharing seen as calls not made, on the fake GL).
#include "Runtime/GfxDevice/GLES/DrawCallPreparationGLES.h"
#include "Runtime/GfxDevice/GLES/FixedFunctionShaderGLES.h"
#include "Runtime/GfxDevice/GLES/FixedFunctionStateGLES.h"
#include "Runtime/GfxDevice/GLES/StateCacheGLES20.h"

#include "Platform/GLES/Testing/FakeGL.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

#include "Runtime/GfxDevice/GLES/Tests/FixedFunctionTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace
{

// Packs to 0x01010100: scale 1 in the top byte, source A 1 (texture) from bit 16, operation 1
// (modulate) from bit 8, source B 0 (previous) in the lowest bits.
const uint32_t kModulateTexturePrevious = Combiner(1, 1, 0, 0, 0);
// Packs to 0x01010000. Operation 0 writes argument A alone, so source B has no effect on the text.
const uint32_t kReplaceTexture = Combiner(0, 1, 0, 0, 0);

// AddUnit writes at index activeTextureUnitCount, so the count has to be 0 here for the first
// added unit to land in slot 0. The other fields keep the defaults of the state cache, which ask
// for no alpha test.
StateCacheGLES20 PlainState()
{
    StateCacheGLES20 state;
    state.lightingOn = 0;
    state.activeTextureUnitCount = 0;
    return state;
}

// The fog mode is passed beside the state because the key builder takes it as a separate argument;
// 0 produces programs without fog code.
FixedFunctionState KeyOf(const StateCacheGLES20& state, int fogMode = 0)
{
    FixedFunctionState key;
    BuildFixedFunctionStateGLES(state, fogMode, key);
    return key;
}

// The result includes the newline, so expected strings must end in one too. A missing start gives
// an empty string, which makes the comparison fail with a readable message instead of an exception
// from substr.
std::string Line(const std::string& text, const std::string& start)
{
    const size_t at = text.find(start);
    return at == std::string::npos ? "" : text.substr(at, text.find('\n', at) - at + 1);
}

// The search resumes one character after the last hit, so overlapping matches count as well: "aa"
// occurs twice in "aaa".
int Count(const std::string& text, const std::string& part)
{
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}
} // namespace

TEST(FixedFunctionStateGLES, BuiltFromTheDeviceState)
{
    StateCacheGLES20 state = PlainState();
    state.lightingOn = 1;
    state.lightCount = 2;
    state.lightTypes[0] = 1;
    state.lightTypes[1] = 2;
    state.separateSpecular = 1;
    state.colorMaterial = 2;
    state.vertexColorBound = 0;
    state.alphaFunction = 5;
    state.topology = 5;
    // Dimension 4 marks the unit as a cube map, which sets bit 0 of the cube mask for unit 0. The
    // second unit keeps the defaults of AddUnit: no tex-gen, dimension 2, identity matrix.
    AddUnit(state, kModulateTexturePrevious, kReplaceTexture, 3, 4);
    state.textureUnits[0].projected = 1;
    AddUnit(state, kReplaceTexture, kReplaceTexture);

    // A fog mode of -1 is stored as 0 in the key, so it selects the same program as no fog.
    const FixedFunctionState key = KeyOf(state, -1);
    // One hexadecimal digit per light, lowest first: light 0 has type 1, light 1 has type 2, and
    // the six unused places are filled with F. The fixed filler keeps stale types of disabled
    // lights from splitting otherwise equal keys.
    EXPECT_EQ(0xFFFFFF21u, key.lightTypes);
    EXPECT_EQ(FixedFunctionState::kLighting | FixedFunctionState::kSeparateSpecular |
                  FixedFunctionState::kColorMaterialAmbientDiffuse | FixedFunctionState::kNoVertexColor |
                  FixedFunctionState::kPoints,
              key.flags);
    EXPECT_EQ(2, key.lightCount);
    EXPECT_EQ(2, key.unitCount);
    EXPECT_EQ(1, key.cubeMask);
    EXPECT_EQ(3u, key.unitMatrixBits); // unit 0: tex-gen and projected; unit 1: identity
    EXPECT_EQ(3, key.texGen[0]);
    EXPECT_EQ(0, key.texGen[7]);
    // With two units in use, slot 5 holds the filler for unused combiners, so leftovers of
    // disabled units do not reach the key.
    EXPECT_EQ(0xFFFFFFFFu, key.colorCombiners[5]);
    EXPECT_EQ(0, key.fogMode);
    EXPECT_EQ(5, key.alphaTestFunction);

    // Lighting off drops the lighting fields; "always" and the hardware
    // alpha test need no test in the program.
    state.lightingOn = 0;
    state.alphaFunction = 8;
    const FixedFunctionState unlit = KeyOf(state);
    EXPECT_EQ(0, unlit.lightCount);
    EXPECT_EQ(0xFFFFFFFFu, unlit.lightTypes);
    EXPECT_EQ(0, unlit.alphaTestFunction);
    state.alphaFunction = 5;
    // The capabilities are global. The flag has to go back to false, or keys built by later tests
    // in this process would lose their alpha test.
    GetGraphicsCaps().gles.hasAlphaTestQCOM = true;
    EXPECT_EQ(0, KeyOf(state).alphaTestFunction);
    GetGraphicsCaps().gles.hasAlphaTestQCOM = false;

    LogCapture log;
    // Lighting goes back on because an unlit key drops the lighting fields. Mode 7 is outside the
    // known modes, and what counts here is the single log line, not the returned key.
    state.lightingOn = 1;
    state.colorMaterial = 7;
    KeyOf(state);
    EXPECT_EQ(1u, log.CountContaining("Unsupported color material mode"));
}

// Shaders can be shared between keys only if the ordering of a stage ignores the fields which that
// stage does not read. Alpha testing belongs to the fragment stage and lighting to the vertex
// stage, so each change must separate keys in one partial ordering and leave them equal in the
// other.
TEST(FixedFunctionStateGLES, OrderingsIgnoreWhatTheirStageDoesNotRead)
{
    StateCacheGLES20 state = PlainState();
    AddUnit(state, kModulateTexturePrevious, kModulateTexturePrevious);
    const FixedFunctionState base = KeyOf(state);
    state.alphaFunction = 2;
    const FixedFunctionState alphaTested = KeyOf(state);
    // 255 must mean no alpha test, as in the untouched state; otherwise base and lit would differ
    // in the fragment ordering below.
    state.alphaFunction = 255;
    state.lightingOn = 1;
    state.lightCount = 1;
    state.lightTypes[0] = 2;
    const FixedFunctionState lit = KeyOf(state);

    FixedFunctionStateCompareFull full;
    FixedFunctionStateCompareVertex vertex;
    FixedFunctionStateCompareFragment fragment;
    // Two keys are equivalent when neither sorts before the other, the rule by which ordered
    // containers decide that a key is already present.
    auto equal = [](auto less, const FixedFunctionState& a, const FixedFunctionState& b) {
        return !less(a, b) && !less(b, a);
    };
    EXPECT_FALSE(equal(full, base, alphaTested));
    EXPECT_TRUE(equal(vertex, base, alphaTested));
    EXPECT_FALSE(equal(fragment, base, alphaTested));
    EXPECT_FALSE(equal(vertex, base, lit));
    EXPECT_TRUE(equal(fragment, base, lit));
    // PlainState has no active units, so the condition is false and the lambda supplies the state.
    // It repeats the steps that led to base, which shows that two keys built separately from equal
    // states compare equal and not merely copies of one key.
    EXPECT_TRUE(equal(full, base, KeyOf(PlainState().activeTextureUnitCount ? state : [] {
                          StateCacheGLES20 s = PlainState();
                          AddUnit(s, kModulateTexturePrevious, kModulateTexturePrevious);
                          return s;
                      }())));
    // Tex-gen modes compare signed: -1 sorts before 0.
    FixedFunctionState negative = base, zero = base;
    // Read as an unsigned value, -1 would be the largest one and the order would turn round.
    negative.texGen[0] = -1;
    zero.texGen[0] = 0;
    EXPECT_TRUE(full(negative, zero));
}

TEST(FixedFunctionShaderGLES, PlainKeyTextsVersion200)
{
    const FixedFunctionState key = KeyOf(PlainState());
    // The whole text is compared, so a change of spacing or declaration order in the generator
    // shows up here. Version 200 has no #version line and uses attribute, varying and
    // gl_FragColor. The normal is declared although the body does not read it.
    EXPECT_EQ("    uniform highp mat4 glstate_matrix_mvp;\n"
              "attribute highp vec4 _glesVertex;\n"
              "attribute mediump vec3 _glesNormal;\n"
              "attribute lowp vec4 _glesColor;\n"
              "varying lowp vec4 v_color;\n"
              "\nvoid main()\n"
              "{\n"
              "    gl_Position = glstate_matrix_mvp * _glesVertex;\n"
              "    vec4 vertexColor = _glesColor;\n"
              "    v_color = vertexColor;\n"
              "}\n",
              GenerateFixedFunctionVertexProgramGLES(key, 200));
    EXPECT_EQ("varying lowp vec4 v_color;\n"
              "\nvoid main()\n"
              "{\n"
              "    lowp vec4 color = v_color;\n"
              "    gl_FragColor = color;\n"
              "}\n",
              GenerateFixedFunctionFragmentProgramGLES(key, 200));
}

TEST(FixedFunctionShaderGLES, OneTexturedUnitVersion300WithFogAndAlphaTest)
{
    StateCacheGLES20 state = PlainState();
    AddUnit(state, kModulateTexturePrevious, kModulateTexturePrevious);
    state.alphaFunction = 5; // greater: fails when less or equal
    const FixedFunctionState key = KeyOf(state, 2);
    // The alpha test reads the local color, not the fogged output. Fog leaves alpha alone in any
    // case: the vertex program sets _glesFogVar.a to 1, so the output alpha is color.a * 1 plus
    // fog alpha * 0.
    EXPECT_EQ("#version 300 es\n"
              "in lowp vec4 v_color;\n"
              "uniform lowp float _glesAlphaTestReference;\n"
              "in lowp vec4 _glesFogColorPreMul;\n"
              "in lowp vec4 _glesFogVar;\n"
              "in mediump vec2 v_texCoord0;\n"
              "uniform sampler2D u_sampler0;\n"
              "uniform lowp vec4 _glesTextureEnvColor0;\n"
              "out lowp vec4 _glesFragColor;\n"
              "\nvoid main()\n"
              "{\n"
              "    lowp vec4 color = v_color;\n"
              "    {\n        /* Combiner 0 */\n"
              "        lowp vec4 texture = texture(u_sampler0, v_texCoord0);\n"
              "        lowp vec4 prev = v_color;\n"
              "        color = (texture).rgba * (prev).rgba;\n"
              "    }\n"
              "    _glesFragColor = color * _glesFogVar + _glesFogColorPreMul;\n"
              "    if (color.a <=_glesAlphaTestReference)\n"
              "        discard;\n"
              "}\n",
              GenerateFixedFunctionFragmentProgramGLES(key, 300));
    const std::string vertex = GenerateFixedFunctionVertexProgramGLES(key, 300);
    // GLSL ES 3.00 accepts the #version directive only at the very start of the source, so the
    // position must be 0 and not merely found.
    EXPECT_EQ(0u, vertex.find("#version 300 es\n"));
    // The attribute has four components, but a unit without projection or tex-gen passes just the
    // first two on, which keeps the varying small.
    EXPECT_NE(std::string::npos, vertex.find("in mediump vec4 _glesMultiTexCoord0;\nout mediump vec2 v_texCoord0;\n"));
    EXPECT_NE(std::string::npos, vertex.find("    v_texCoord0 = _glesMultiTexCoord0.xy;\n"));
    EXPECT_NE(std::string::npos, vertex.find("    float _patchFog = _glesFogParams.y * gl_Position.z;\n"
                                             "    _glesFogVar = vec4(clamp (exp2(-_patchFog), 0.0, 1.0)); "
                                             "_glesFogVar.a = 1.0;\n"
                                             "    _glesFogColorPreMul = _glesFogColor * (vec4(1.0)-_glesFogVar);\n"));
}

TEST(FixedFunctionShaderGLES, AlphaFunctionsNeverAndAlways)
{
    StateCacheGLES20 state = PlainState();
    state.alphaFunction = 1;
    const std::string never = GenerateFixedFunctionFragmentProgramGLES(KeyOf(state), 200);
    // "Never" drops the condition and leaves a bare discard, still indented as if it stood below
    // an if. Matching through the closing brace shows that no condition stands between the colour
    // write and the discard.
    EXPECT_NE(std::string::npos, never.find("    gl_FragColor = color;\n        discard;\n}\n"));
    state.alphaFunction = 8;
    const std::string always = GenerateFixedFunctionFragmentProgramGLES(KeyOf(state), 200);
    EXPECT_EQ(std::string::npos, always.find("discard"));
    // "Always" must also drop the reference uniform, since no line would read it.
    EXPECT_EQ(std::string::npos, always.find("_glesAlphaTestReference"));
}

TEST(FixedFunctionShaderGLES, LightingWritesAtMostFourLights)
{
    StateCacheGLES20 state = PlainState();
    state.lightingOn = 1;
    state.lightCount = 2;
    // The light types are left at their defaults, which the generator writes as directional
    // lights. Those need no eye-space position, so neither the modelview matrix nor eyePosition
    // may appear.
    const std::string directional = GenerateFixedFunctionVertexProgramGLES(KeyOf(state), 200);
    EXPECT_EQ(std::string::npos, directional.find("glstate_matrix_modelview0"));
    EXPECT_EQ(std::string::npos, directional.find("eyePosition  ="));
    // The uniforms are declared up to light index 3 even though two lights are on.
    EXPECT_EQ(1, Count(directional, "uniform vec4 ruvov_LightAtten3;\n"));
    EXPECT_EQ(2, Count(directional, "    color += computeDirLight(light"));
    EXPECT_EQ("    vec3 color        = _glesFrontMaterial.emission.rgb + _glesFrontMaterial.ambient.rgb * "
              "_glesLightModel.ambient.rgb;\n",
              Line(directional, "    vec3 color        ="));

    // Six lights are requested and four are written: light 0 of type 0 as a spot light, light 1 of
    // type 2 as a point light, lights 2 and 3 as directional. Lights 4 and 5 are dropped, hence no
    // "light4" in the text.
    state.lightCount = 6;
    state.lightTypes[0] = 0;
    state.lightTypes[1] = 2;
    state.colorMaterial = 1;
    const std::string mixed = GenerateFixedFunctionVertexProgramGLES(KeyOf(state), 200);
    // Spot and point lights depend on the distance to the vertex, so one of them is enough to
    // bring the eye position back.
    EXPECT_NE(std::string::npos, mixed.find("    highp vec4 eyePosition  = glstate_matrix_modelview0 * _glesVertex;\n"));
    EXPECT_EQ(1, Count(mixed, "computeSpotLight(light0"));
    EXPECT_EQ(1, Count(mixed, "computePointLight(light1"));
    EXPECT_EQ(2, Count(mixed, "computeDirLight(light"));
    EXPECT_EQ(0, Count(mixed, "light4"));
    // Color material mode 1 puts the vertex colour where the material emission stood in the first
    // text.
    EXPECT_NE(std::string::npos, mixed.find("    vec3 color        = vertexColor.rgb + "));
}

namespace
{
// Holds one pair of packed words and the text they must produce. Equal words merge into one
// assignment to color; different words are written as separate color.rgb and color.a lines, apart
// from the dot3 forms.
struct CombinerCase
{
    const char* label;
    uint32_t color;
    uint32_t alpha;
    const char* expected; // the lines inside the combiner block
};

// Sources read as 0 previous, 1 texture, 2 environment colour, 3 vertex colour; modifiers as 0
// plain, 1 alpha, 2 one minus, 3 one minus alpha. So Combiner(2, 1, 1, 3, 3) adds the texture's
// alpha to one minus the vertex colour's alpha. A scale of 2 appends the float(2.0) factor. In the
// three-argument lerp, B comes first inside mix, so C gives the weight of A. The unsupported
// operation falls back to white.
const CombinerCase kCombinerCases[] = {
    {"replace", kReplaceTexture, kReplaceTexture, "        color = (texture).rgba;\n"},
    {"modulate split", kModulateTexturePrevious, kReplaceTexture,
     "        color.rgb = (texture).rgb * (prev).rgb;\n        color.a = (texture).a;\n"},
    {"add with alpha modifiers", Combiner(2, 1, 1, 3, 3), Combiner(2, 1, 1, 3, 3),
     "        color = ((texture).aaaa + (vec4(1.0) - v_color).aaaa);\n"},
    {"add signed", Combiner(3, 1, 0, 2, 2), Combiner(3, 1, 0, 2, 2),
     "        color = ((texture).rgba + (vec4(1.0) - _glesTextureEnvColor0).rgba - vec4(0.5));\n"},
    {"subtract scaled", Combiner(4, 1, 0, 0, 0, 2), Combiner(4, 1, 0, 0, 0, 2),
     "        color = ((texture).rgba - (prev).rgba) * float(2.0);\n"},
    // A dot3 word in the alpha slot writes nothing; the colour word's line
    // carries the alpha.
    {"dot3 writes no alpha line", Combiner(6, 1, 0, 0, 0), Combiner(6, 1, 0, 0, 0, 2),
     "        color = vec4(vec3(4.0 * dot((texture).rgb - vec3(0.5), (prev).rgb - vec3(0.5))), (texture).a);\n"},
    {"dot3 then an alpha line", Combiner(6, 1, 0, 0, 0), kReplaceTexture,
     "        color = vec4(vec3(4.0 * dot((texture).rgb - vec3(0.5), (prev).rgb - vec3(0.5))), (texture).a);\n"
     "        color.a = (texture).a;\n"},
    {"dot3 rgba", Combiner(7, 1, 0, 0, 0), Combiner(7, 1, 0, 0, 0),
     "        color = vec4(4.0 * dot((texture).rgb - vec3(0.5), (prev).rgb - vec3(0.5)));\n"},
    {"lerp by one minus alpha", Combiner3(0, 1, 0, 2, 1), Combiner3(0, 1, 0, 2, 1),
     "        color = mix((prev).rgba, (texture).rgba, (vec4(1.0) - _glesTextureEnvColor0).a);\n"},
    {"multiply add", Combiner3(1, 1, 0, 3, 0), Combiner3(1, 1, 0, 3, 0),
     "        color = ((texture).rgba * (v_color).aaaa + (prev).rgba);\n"},
    {"multiply subtract", Combiner3(3, 1, 0, 3, 0), Combiner3(3, 1, 0, 3, 0),
     "        color = ((texture).rgba * (v_color).aaaa - (prev).rgba);\n"},
    {"unsupported operation", Combiner(5, 1, 0, 0, 0), Combiner(5, 1, 0, 0, 0), "        color = vec4(1.0);\n"},
};

class CombinerText : public ::testing::TestWithParam<CombinerCase>
{
};
} // namespace

TEST_P(CombinerText, WritesTheCombinerLines)
{
    const CombinerCase& c = GetParam();
    StateCacheGLES20 state = PlainState();
    AddUnit(state, c.color, c.alpha);
    // Captures the message of the unsupported operation; the wording is checked in a separate
    // test.
    LogCapture log;
    const std::string text = GenerateFixedFunctionFragmentProgramGLES(KeyOf(state), 200);
    // The declaration of prev is the last fixed line before the combiner output, and unit 0 takes
    // v_color as its previous value. The cut ends at the closing brace of the block, so the
    // declarations and the final colour write do not have to be repeated in each case.
    const std::string open = "        lowp vec4 prev = v_color;\n";
    const size_t start = text.find(open) + open.size();
    EXPECT_EQ(c.expected, text.substr(start, text.find("    }\n", start) - start));
}

// GoogleTest allows just letters, digits and underscores in parameter names, so "add signed"
// becomes "add_signed". A label with other punctuation needs more replacements here, and labels
// must stay unique.
INSTANTIATE_TEST_SUITE_P(Words, CombinerText, ::testing::ValuesIn(kCombinerCases), [](const auto& info) {
    std::string name = info.param.label;
    for (char& c : name)
        if (c == ' ')
            c = '_';
    return name;
});

TEST(FixedFunctionShaderGLES, UnsupportedCombinerPartsAreLoggedAndReplaced)
{
    LogCapture log;
    std::ostringstream out;
    // Operation 2 is none of the three known ones (0, 1 and 3) and is written as a lerp. The last
    // argument 0 selects a line for the whole colour.
    EmitCombinerGLES(out, 0, Combiner3(2, 1, 0, 0, 0), 0);
    EXPECT_EQ("        color = mix((prev).rgba, (texture).rgba, (prev).a);\n", out.str());
    EXPECT_EQ(1u, log.CountContaining("Combiner function not supported by OpenGLES, defaulting to LERP!"));
    std::ostringstream operation;
    // The last argument 2 restricts the output to alpha, so the fallback value is a float and not
    // a vec4.
    EmitCombinerGLES(operation, 0, Combiner(9, 1, 0, 0, 0), 2);
    EXPECT_EQ("        color.a = float(1.0);\n", operation.str());
    EXPECT_EQ(1u, log.CountContaining("Error: Unsupported combiner operation 9"));
    // Modifiers above 3 add neither the one-minus nor a swizzle.
    std::ostringstream argument;
    EmitCombinerArgumentGLES(argument, 3, 1, 4, 2);
    EXPECT_EQ("(_glesTextureEnvColor3)", argument.str());
}

TEST(FixedFunctionShaderGLES, TexGenAndCubeUnits)
{
    StateCacheGLES20 state = PlainState();
    AddUnit(state, kReplaceTexture, kReplaceTexture, 1);     // sphere map
    AddUnit(state, kReplaceTexture, kReplaceTexture, 2);     // object coordinates
    AddUnit(state, kReplaceTexture, kReplaceTexture, 4, 4);  // cube reflection
    // An ordinary 2D unit with a real matrix and projection, as a contrast to the generated
    // coordinates of the first three units.
    AddUnit(state, kReplaceTexture, kReplaceTexture, 0, 2, false);
    state.textureUnits[3].matrix.Get(0, 3) = 1.0f;
    state.textureUnits[3].projected = 1;
    const FixedFunctionState key = KeyOf(state);
    const std::string vertex = GenerateFixedFunctionVertexProgramGLES(key, 200);
    // Lighting is off, so the need for this matrix comes from the generated coordinates alone.
    EXPECT_NE(std::string::npos, vertex.find("    uniform highp mat4 glstate_matrix_invtrans_modelview0;\n"));
    EXPECT_NE(std::string::npos, vertex.find("uniform highp mat4 glstate_matrix_texture3;\n"));
    // The texture matrix is applied although the unit is marked as identity. All four components
    // are passed on, because for object coordinates the division by w happens in the fragment
    // program.
    EXPECT_NE(std::string::npos, vertex.find("    v_texGenObjCoord1 = (glstate_matrix_texture1 * _glesMultiTexCoord1).xyzw;\n"));
    EXPECT_NE(std::string::npos, vertex.find("    v_texCoord2 = reflect(eyePosition.xyz * eyePosition.w, n);\n"));
    // Unit 3 is projected without tex-gen, so here the division by w is done per vertex and two
    // components are enough.
    EXPECT_NE(std::string::npos, vertex.find("    v_texCoord3 = tmpTexCoord3.xy / tmpTexCoord3.w;\n"));
    const std::string fragment = GenerateFixedFunctionFragmentProgramGLES(key, 200);
    EXPECT_NE(std::string::npos, fragment.find("\thighp vec2 v_texCoord1 = v_texGenObjCoord1.xy / v_texGenObjCoord1.w;\n"));
    EXPECT_NE(std::string::npos, fragment.find("uniform samplerCube u_sampler2;\n"));
    // Version 200 needs the separate textureCube function; the version 300 text samples through
    // the overloaded texture function.
    EXPECT_NE(std::string::npos, fragment.find("textureCube(u_sampler2, v_texCoord2)"));
}

namespace
{
class FixedFunctionCachesGLESFake : public ::testing::Test
{
protected:
    // Clearing deletes GL objects through the fake, so it must happen while the fake is still
    // alive; TearDown runs before the members are destroyed. A test that has cleared the caches
    // itself causes a second call on empty ones.
    void TearDown() override { ClearFixedFunctionCachesGLES(caches); }
    FakeGL fake;
    LogCapture log;
    FixedFunctionCachesGLES caches;
    uint32_t currentProgram = 0xFFFFFFFF;
};
} // namespace

// Requests four keys in turn and reads the sharing from the GL calls each one causes. The record
// is emptied between requests so that a count covers one request.
TEST_F(FixedFunctionCachesGLESFake, KeysDifferingInAlphaTestShareTheVertexShader)
{
    StateCacheGLES20 state = PlainState();
    AddUnit(state, kModulateTexturePrevious, kModulateTexturePrevious);
    const FixedFunctionState plain = KeyOf(state);
    state.alphaFunction = 2;
    const FixedFunctionState tested = KeyOf(state);
    state.alphaFunction = 255;
    state.lightingOn = 1;
    state.lightCount = 1;
    const FixedFunctionState lit = KeyOf(state);

    FindOrCreateFixedFunctionProgramGLES(caches, plain, 200, currentProgram);
    EXPECT_EQ(2, fake.CountCalls("glCreateShader"));
    EXPECT_EQ(1, fake.CountCalls("glCreateProgram"));
    fake.ClearCalls();
    FindOrCreateFixedFunctionProgramGLES(caches, tested, 200, currentProgram);
    EXPECT_EQ(1, fake.CountCalls("glCreateShader")); // the fragment shader only
    EXPECT_EQ(1, fake.CountCalls("glCreateProgram"));
    fake.ClearCalls();
    FindOrCreateFixedFunctionProgramGLES(caches, lit, 200, currentProgram);
    EXPECT_EQ(1, fake.CountCalls("glCreateShader")); // the vertex shader only
    fake.ClearCalls();
    FindOrCreateFixedFunctionProgramGLES(caches, plain, 200, currentProgram);
    // A key seen before must cause no GL call at all, not even a query.
    EXPECT_EQ(0u, fake.Calls().size());
    // Three programs are linked from two vertex and two fragment shaders: plain with plain, plain
    // with tested, lit with plain. The lit and tested pair was not requested, so it does not
    // exist.
    EXPECT_EQ(3u, caches.programs.size());
    EXPECT_EQ(2u, caches.vertexShaders.size());
    EXPECT_EQ(2u, caches.fragmentShaders.size());

    ClearFixedFunctionCachesGLES(caches);
    // Two vertex and two fragment shaders make four deletions. Shared shaders are deleted once,
    // not once per program.
    EXPECT_EQ(4, fake.CountCalls("glDeleteShader"));
    EXPECT_TRUE(caches.programs.empty());
}
