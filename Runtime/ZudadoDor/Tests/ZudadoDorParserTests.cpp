/*
 * Feeds shader text to ParseShaderSource and checks the tree, the error list and the global
 * gCurrentShaderName that result. Parse keeps tree and errors together, InSubShader and InPass
 * wrap a fragment into a whole shader, and FirstPass and the Expect helpers read the outcome back.
 * The tests go from syntax errors and render state through scopes, tags, combiners, properties and
 * programs to limits on nesting and memory. A replay test also pushes saved, mutated and random
 * inputs through FuzzShaderSourceInput.
 */
#include "Runtime/Core/Memory/Testing/FailingAllocations.h"
#include "Runtime/Shaders/ShaderErrors.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/ZudadoDor/ParseShaderSource.h"
#include "Runtime/ZudadoDor/Testing/SpriteShaderSource.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace ZudadoDor;

namespace
{
// The renderer number decides which sub-programs are kept. With this one, those marked glesdesktop
// are skipped, while 11 and 16 keep them.
constexpr int kGLES20 = 8;

// A null shader means the parse failed, but a set shader does not mean there were no errors: some
// are reported while the tree is still built. Tests therefore check shader before they read from
// it and look at errors separately.
struct Parsed
{
    ParserShaderPtr shader;
    ShaderErrors errors;
};

Parsed Parse(const std::string& text, int renderer = kGLES20)
{
    Parsed parsed;
    parsed.shader = ParseShaderSource(text.data(), text.size(), renderer, parsed.errors);
    return parsed;
}

// Wraps passes in a shader and a subshader.
std::string InSubShader(const std::string& body) { return "Shader \"T\" { SubShader { " + body + " } }"; }
// The wrappers add no line breaks, so an expected error line counts just the breaks inside the
// body, starting from 1.
std::string InPass(const std::string& body) { return InSubShader("Pass { " + body + " }"); }

// The shader must not be null, and a missing subshader or pass makes at() throw. The cast is valid
// for kPass entries, which is why the kind is checked first. The reference points into parsed, so
// the Parsed object has to outlive it.
const ParserPass& FirstPass(const Parsed& parsed, size_t subShader = 0, size_t pass = 0)
{
    const ParserBasePass& base = *parsed.shader->subShaders.at(subShader)->passes.at(pass);
    EXPECT_EQ(base.kind, ParserBasePass::kPass);
    return static_cast<const ParserPass&>(base);
}

// Message and line must both match exactly. Warnings are passed over, so a warning with the same
// text does not count.
bool HasError(const ShaderErrors& errors, const std::string& message, int line)
{
    for (const ShaderError& e : errors.GetErrors())
        if (e.message == message && e.line == line && !e.warning)
            return true;
    return false;
}

// A ParserValue holds either a number or a property name. For a number the name index is -1;
// checking this as well catches a property that was left over from an earlier command.
void ExpectLiteral(const ParserValue& value, float literal, const char* what)
{
    EXPECT_EQ(value.name.index, -1) << what;
    EXPECT_EQ(value.value, literal) << what;
}

// With a property name the number is reset to 0, so a stale literal would show up here.
void ExpectNamed(const ParserValue& value, const char* name, const char* what)
{
    EXPECT_EQ(value.value, 0) << what;
    EXPECT_EQ(value.name, FastPropertyName(name)) << what;
}

// Find gives a negative result for a missing key, which becomes an empty string. A missing tag and
// a tag with empty text therefore look the same to the caller.
std::string TagValue(const ShaderTagMap& tags, const char* key)
{
    int value = tags.Find(GetShaderTagID(key));
    return value < 0 ? "" : GetShaderTagName(value);
}

TEST(ZudadoDorParser, SmallestShader)
{
    Parsed p = Parse("Shader \"Min\" { }");
    ASSERT_TRUE(p.shader);
    EXPECT_EQ(p.shader->name, "Min");
    EXPECT_TRUE(p.shader->properties.empty());
    EXPECT_TRUE(p.shader->subShaders.empty());
    // Having no Fallback command is different from Fallback Off: both leave the name empty, but
    // only the latter sets this flag.
    EXPECT_FALSE(p.shader->fallbackOff);
    EXPECT_TRUE(p.errors.empty());
    EXPECT_EQ(gCurrentShaderName, "Min");
}

// The line is where the parser meets the token that cannot follow, which may be later than the
// mistake itself.
struct SyntaxErrorCase
{
    std::string text;
    int line;
};

TEST(ZudadoDorParser, SyntaxErrorsAreReportedAtTheirLineAndGiveNoTree)
{
    const SyntaxErrorCase cases[] = {
        {"", 1},
        {"\xEF\xBB\xBF", 1},
        {"Sh", 1},
        {"Shader \"a\" {\n SubShader {\n }\n}", 3},                          // no pass
        {"Shader \"a\" { SubShader { Pass { }\n Cull Off\n } }", 3},          // state after the last pass
        {"Shader \"a\" { Fallback Off\n Properties { } }", 2},                // properties not first
        {"Shader \"a\" { Properties { } Properties { } }", 1},                // second properties block
        {"Shader \"a\" { Properties {\n _A (\"a\", 2D) = \"white\"\n _B (\"b\", Color) = (1,1,1,1) } }", 3},
        {"Shader \"a\" { }\n x", 2},                                          // text after the shader
        {"Shader \"a\" {\n\n ! }", 3},
        {"Shader \"a\" { SubShader { Pass { BindChannels { } } } }", 1},      // a binding block needs a binding
        {"Shader \"a\" { SubShader { Pass { SetTexture [_T] Cull Off } } }", 1},
        {"Shader \"a\" { SubShader { Pass { Lighting [_L] } } }", 1},         // no property for on/off
        {"Shader \"a\" { SubShader { Pass { Fog { Mode [_M] } } } }", 1},
        {"Shader \"a\" { SubShader { Pass { Program \"vp\" { SubProgram { SetTexture [_T] 2D Bind \"v\" Vertex } } } } }", 1},
        {"Shader \"a\" { SubShader { Pass {", 1},                            // end of input inside a pass
    };
    for (const SyntaxErrorCase& c : cases)
    {
        Parsed p = Parse(c.text);
        EXPECT_FALSE(p.shader) << c.text;
        EXPECT_TRUE(HasError(p.errors, "Parse error: syntax error", c.line)) << c.text;
        EXPECT_TRUE(p.errors.HasErrors()) << c.text;
    }
}

// A scanner error of the unclosed kind stops reading, and the parser then sees the end of input.
// Whether a tree comes back depends on what was complete by then.
TEST(ZudadoDorParser, ScannerErrorsEndTheInputEarly)
{
    Parsed comment = Parse("Shader \"a\" { /* open\n");
    EXPECT_FALSE(comment.shader);
    EXPECT_TRUE(HasError(comment.errors, "Parse error: Block comment not closed (EOF in comment)", 2));
    EXPECT_TRUE(HasError(comment.errors, "Parse error: syntax error", 2));

    // There is no line break after #error, so the directive itself is unfinished. The shader
    // before it was already complete and is kept.
    Parsed error = Parse("Shader \"a\" { }\n#error");
    EXPECT_TRUE(error.shader) << "end of input after a complete shader is fine";
    EXPECT_TRUE(HasError(error.errors, "Parse error: #error not terminated", 2));

    // A finished #error line is reported with its own text, without the parse error prefix, and
    // parsing goes on. The result has both a tree and an error.
    Parsed lineError = Parse("Shader \"a\" {\n#error bad shader\n}");
    ASSERT_TRUE(lineError.shader);
    EXPECT_TRUE(HasError(lineError.errors, "bad shader", 2));

    Parsed warning = Parse("Shader \"a\" {\n#warning careful\n}");
    ASSERT_TRUE(warning.shader);
    // The warning is in the list, so the size is 1, but HasErrors does not count it.
    EXPECT_FALSE(warning.errors.HasErrors());
    EXPECT_EQ(warning.errors.size(), 1u);
}

TEST(ZudadoDorParser, ByteOrderMarkIsSkipped)
{
    std::string text = "Shader \"B\" { SubShader { Pass { Cull Front } } }";
    Parsed plain = Parse(text);
    // The three marker bytes are put in front of the same text. If they reached the scanner, the
    // first keyword would not be recognised and no tree would come back.
    Parsed marked = Parse("\xEF\xBB\xBF" + text);
    ASSERT_TRUE(plain.shader && marked.shader);
    EXPECT_EQ(marked.shader->name, "B");
    ExpectLiteral(FirstPass(marked).state.cull, 1, "cull");
}

// One pass's state command and what it leaves in the render state.
struct StateCase
{
    std::string commands;
    std::function<void(const ParserRenderState&)> check;
};

TEST(ZudadoDorParser, StateCommands)
{
    // State values are stored as numbers, so each check names the number that a keyword turns
    // into. Cases with two commands show which parts of the state the second one overwrites.
    const StateCase cases[] = {
        {"Blend SrcAlpha OneMinusSrcAlpha", [](const ParserRenderState& s) {
             // Without a comma, the one pair of factors also applies to alpha.
             ExpectLiteral(s.srcBlend, 5, "src"); ExpectLiteral(s.dstBlend, 10, "dst");
             ExpectLiteral(s.srcBlendAlpha, 5, "srcA"); ExpectLiteral(s.dstBlendAlpha, 10, "dstA"); }},
        {"Blend SrcAlpha One Blend Off", [](const ParserRenderState& s) {
             // Blend Off writes factors 1 and 0 to colour and alpha, which replaces everything the
             // first command set.
             ExpectLiteral(s.srcBlend, 1, "src"); ExpectLiteral(s.dstBlend, 0, "dst");
             ExpectLiteral(s.srcBlendAlpha, 1, "srcA"); ExpectLiteral(s.dstBlendAlpha, 0, "dstA"); }},
        {"Blend [_S] DstColor, Zero [_D]", [](const ParserRenderState& s) {
             // The pair after the comma is for alpha alone. Properties and keywords can be mixed
             // freely within a pair.
             ExpectNamed(s.srcBlend, "_S", "src"); ExpectLiteral(s.dstBlend, 2, "dst");
             ExpectLiteral(s.srcBlendAlpha, 0, "srcA"); ExpectNamed(s.dstBlendAlpha, "_D", "dstA"); }},
        {"BlendOp RevSub", [](const ParserRenderState& s) {
             ExpectLiteral(s.blendOp, 2, "op"); ExpectLiteral(s.blendOpAlpha, 2, "opA"); }},
        {"BlendOp Min, Max", [](const ParserRenderState& s) {
             ExpectLiteral(s.blendOp, 3, "op"); ExpectLiteral(s.blendOpAlpha, 4, "opA"); }},
        {"ZTest On", [](const ParserRenderState& s) { ExpectLiteral(s.zTest, 4, "ztest"); }},
        {"ZTest Off", [](const ParserRenderState& s) { ExpectLiteral(s.zTest, 0, "ztest"); }},
        {"ZTest Greater", [](const ParserRenderState& s) { ExpectLiteral(s.zTest, 5, "ztest"); }},
        {"ZTest [_Z]", [](const ParserRenderState& s) { ExpectNamed(s.zTest, "_Z", "ztest"); }},
        {"AlphaTest Greater 0.5 AlphaTest Off", [](const ParserRenderState& s) {
             // Off changes the function but leaves the reference value of the earlier command in
             // place.
             ExpectLiteral(s.alphaTestFunc, 0, "func"); ExpectLiteral(s.alphaTestRef, 0.5f, "ref kept"); }},
        {"AlphaTest On [_Cutoff]", [](const ParserRenderState& s) {
             // On is stored as 4, the same number that ZTest On gives.
             ExpectLiteral(s.alphaTestFunc, 4, "func"); ExpectNamed(s.alphaTestRef, "_Cutoff", "ref"); }},
        {"Cull Front", [](const ParserRenderState& s) { ExpectLiteral(s.cull, 1, "cull"); }},
        {"Cull Off", [](const ParserRenderState& s) { ExpectLiteral(s.cull, 0, "cull"); }},
        {"ZWrite Off AlphaToMask True", [](const ParserRenderState& s) {
             ExpectLiteral(s.zWrite, 0, "zwrite"); ExpectLiteral(s.alphaToMask, 1, "a2m"); }},
        {"ColorMask RGB", [](const ParserRenderState& s) { ExpectLiteral(s.colorMask, 14, "mask"); }},
        {"ColorMask Off", [](const ParserRenderState& s) { ExpectLiteral(s.colorMask, 0, "mask"); }},
        {"Offset -1, [_Units]", [](const ParserRenderState& s) {
             ExpectLiteral(s.offsetFactor, -1, "factor"); ExpectNamed(s.offsetUnits, "_Units", "units"); }},
        {"Lighting On SeparateSpecular On ColorMaterial AmbientAndDiffuse GpuProgramID 7.9", [](const ParserRenderState& s) {
             // The program ID is read as a number and cut to an integer, so 7.9 becomes 7.
             EXPECT_TRUE(s.lighting); EXPECT_TRUE(s.separateSpecular);
             EXPECT_EQ(s.colorMaterial, 2); EXPECT_EQ(s.gpuProgramID, 7); }},
        {"Color (0.5, [_G], 0.25)", [](const ParserRenderState& s) {
             // A colour with three components gets 1 as its fourth. Each component may be its own
             // property; the name of the whole colour then stays unset.
             ExpectLiteral(s.color.x, 0.5f, "x"); ExpectNamed(s.color.y, "_G", "y");
             ExpectLiteral(s.color.w, 1, "w"); EXPECT_EQ(s.color.name.index, -1); }},
        {"Color [_Tint]", [](const ParserRenderState& s) {
             // One property for the whole colour is kept in color.name, and all components become
             // 0, including w, which does not get the 1 of a three-part literal.
             EXPECT_EQ(s.color.name, FastPropertyName("_Tint"));
             ExpectLiteral(s.color.x, 0, "x"); ExpectLiteral(s.color.w, 0, "w"); }},
        {"Material { Diffuse (1,0,0,1) Shininess [_Shin] }", [](const ParserRenderState& s) {
             // The block changes just the entries it lists, so ambient and emission keep their
             // defaults.
             ExpectLiteral(s.diffuse.x, 1, "diffuse"); ExpectNamed(s.shininess, "_Shin", "shininess");
             ExpectLiteral(s.ambient.w, 1, "ambient untouched"); ExpectLiteral(s.emission.x, 0, "emission"); }},
        {"Fog { Mode Linear Density 0.1 Range 1, [_End] Color (1,1,1,1) }", [](const ParserRenderState& s) {
             // Fog colour starts out as a built-in property, so a literal has to clear that name
             // as well as store the components.
             EXPECT_EQ(s.fogMode, 1); ExpectLiteral(s.fogDensity, 0.1f, "density");
             ExpectLiteral(s.fogStart, 1, "start"); ExpectNamed(s.fogEnd, "_End", "end");
             EXPECT_EQ(s.fogColor.name.index, -1); }},
        {"Fog { Mode Off }", [](const ParserRenderState& s) {
             // Switching the mode off does not touch the other fog values: density still refers to
             // its built-in property.
             EXPECT_EQ(s.fogMode, 0); ExpectNamed(s.fogDensity, "ruvov_FogDensity", "density stays"); }},
        {"Stencil { Ref 2 Comp Equal Pass Replace ZFailFront IncrWrap CompBack [_C] ReadMask 7 }",
         [](const ParserRenderState& s) {
             // Commands without a suffix write to stencilOps, and those ending in Front or Back
             // write to their own sets. The plain Comp Equal is not copied over, so the front
             // comparison keeps its default of 8, just as the write mask stays at 255.
             ExpectLiteral(s.stencilRef, 2, "ref"); ExpectLiteral(s.stencilOps.comp, 3, "comp");
             ExpectLiteral(s.stencilOps.pass, 2, "pass"); ExpectLiteral(s.stencilOpsFront.zFail, 6, "zfail front");
             ExpectNamed(s.stencilOpsBack.comp, "_C", "comp back"); ExpectLiteral(s.stencilReadMask, 7, "read");
             ExpectLiteral(s.stencilWriteMask, 255, "write"); ExpectLiteral(s.stencilOpsFront.comp, 8, "front comp"); }},
        {"BindChannels { Bind \"Vertex\", vertex Bind \"texcoord1\", TexCoord1 Bind \"tangent\", ATTR3 }",
         [](const ParserRenderState& s) {
             // The array is indexed by target and holds the source: binding texcoord1 to TexCoord1
             // stores source 4 at target 6. Each mask has one bit for every target or source in
             // use, and the two have to agree with the array.
             EXPECT_EQ(s.channels.sources[1], 0); EXPECT_EQ(s.channels.sources[6], 4);
             EXPECT_EQ(s.channels.sources[16], 5); EXPECT_EQ(s.channels.targetMask, (1u << 1) | (1u << 6) | (1u << 16));
             EXPECT_EQ(s.channels.sourceMask, (1u << 0) | (1u << 4) | (1u << 5)); }},
    };
    for (const StateCase& c : cases)
    {
        // The trace names the commands, since the helpers called from a check know just their own
        // short label.
        SCOPED_TRACE(c.commands);
        Parsed p = Parse(InPass(c.commands));
        ASSERT_TRUE(p.shader);
        EXPECT_TRUE(p.errors.empty());
        c.check(FirstPass(p).state);
    }
}

TEST(ZudadoDorParser, DefaultStateNamesTheFogBuiltins)
{
    Parsed p = Parse(InPass(""));
    ASSERT_TRUE(p.shader);
    const ParserRenderState& s = FirstPass(p).state;
    ExpectLiteral(s.zTest, 4, "ztest");
    ExpectLiteral(s.zWrite, 1, "zwrite");
    ExpectLiteral(s.cull, 2, "cull");
    // 15 means all four channels. ColorMask RGB gives 14, so alpha is the lowest bit.
    ExpectLiteral(s.colorMask, 15, "mask");
    ExpectLiteral(s.diffuse.w, 1, "diffuse w");
    ExpectLiteral(s.stencilOpsBack.comp, 8, "stencil comp");
    ExpectNamed(s.fogStart, "ruvov_FogStart", "fog start");
    ExpectNamed(s.fogEnd, "ruvov_FogEnd", "fog end");
    ExpectNamed(s.fogDensity, "ruvov_FogDensity", "fog density");
    EXPECT_EQ(s.fogColor.name, FastPropertyName("ruvov_FogColor"));
    // The built-in colour is one property for the whole value, so its components carry no names of
    // their own.
    EXPECT_EQ(s.fogColor.x.name.index, -1);
    // Here -1 means that no fog mode was given, which differs from 0 for Mode Off.
    EXPECT_EQ(s.fogMode, -1);
    EXPECT_EQ(s.gpuProgramID, -1);
    EXPECT_EQ(s.channels.targetMask, 0u);
    for (const auto& program : FirstPass(p).programs)
        EXPECT_FALSE(program);
}

// A pass starts from the state in force where it opens, and a closing brace brings back the state
// from before its scope. The passes are laid out so that a value leaking out of any scope would
// change a later check.
TEST(ZudadoDorParser, ScopesCarryStateIntoPassesAndEndAtTheirBrace)
{
    Parsed p = Parse("Shader \"S\" {\n"
                     " Category { Cull Front Name \"outer\"\n"
                     "  SubShader { ZWrite Off Pass { } Pass { Cull Back Name \"own\" } LOD 300 Pass { } }\n"
                     " }\n"
                     " SubShader { Pass { } }\n"
                     "}");
    ASSERT_TRUE(p.shader);
    ASSERT_EQ(p.shader->subShaders.size(), 2u);
    const ParserPass& first = FirstPass(p, 0, 0);
    ExpectLiteral(first.state.cull, 1, "category cull");
    ExpectLiteral(first.state.zWrite, 0, "subshader zwrite");
    // A name set in an outer scope is inherited by passes that have none, and pass names are
    // stored in upper case.
    EXPECT_EQ(first.name, "OUTER");
    const ParserPass& second = FirstPass(p, 0, 1);
    ExpectLiteral(second.state.cull, 2, "own cull");
    EXPECT_EQ(second.name, "OWN");
    const ParserPass& third = FirstPass(p, 0, 2);
    // The second pass set Cull Back for itself. After its brace the category's Cull Front, stored
    // as 1, applies again.
    ExpectLiteral(third.state.cull, 1, "the pass's own cull is gone");
    // LOD may stand between passes. It sets the subshader's value and is also inherited by the
    // pass that follows.
    EXPECT_EQ(third.lod, 300);
    EXPECT_EQ(p.shader->subShaders[0]->lod, 300);
    const ParserPass& outside = FirstPass(p, 1, 0);
    ExpectLiteral(outside.state.cull, 2, "category state ends at its brace");
    EXPECT_EQ(outside.name, "");
}

// Between scopes the outer value wins: the subshader gives A as 1, so the pass cannot change it to
// 2. Within one scope it is the other way round, and the second B replaces the first.
TEST(ZudadoDorParser, TagsKeepTheFirstValueAcrossScopes)
{
    Parsed p = Parse(InSubShader("Tags { \"A\"=\"1\" \"B\"=\"x\" \"B\"=\"y\" } "
                                 "Pass { Tags { \"A\"=\"2\" \"C\"=\"3\" } LOD 50 } "
                                 "GrabPass { Tags { Q = R } Name \"grab\" \"_Grabbed\" } UsePass \"Other/PASS\""));
    ASSERT_TRUE(p.shader);
    const ParserSubShader& sub = *p.shader->subShaders[0];
    EXPECT_EQ(TagValue(sub.tags, "A"), "1");
    EXPECT_EQ(TagValue(sub.tags, "B"), "y");
    EXPECT_EQ(TagValue(sub.tags, "C"), "") << "pass tags stay in the pass";
    EXPECT_EQ(sub.lod, 0) << "pass LOD stays in the pass";
    const ParserPass& pass = FirstPass(p);
    EXPECT_EQ(TagValue(pass.tags, "A"), "1");
    EXPECT_EQ(TagValue(pass.tags, "C"), "3");
    EXPECT_EQ(pass.lod, 50);
    ASSERT_EQ(sub.passes.size(), 3u);
    // Tags can be written without quotes. A grab pass's name is turned to upper case like that of
    // a normal pass, whereas the UsePass name keeps its case because it refers to another shader.
    const auto& grab = static_cast<const ParserGrabPass&>(*sub.passes[1]);
    EXPECT_EQ(grab.kind, ParserBasePass::kGrabPass);
    EXPECT_EQ(grab.name, "GRAB");
    EXPECT_EQ(grab.textureName, "_Grabbed");
    EXPECT_EQ(TagValue(grab.tags, "Q"), "R");
    EXPECT_EQ(sub.passes[2]->kind, ParserBasePass::kUsePass);
    EXPECT_EQ(sub.passes[2]->name, "Other/PASS");
}

// Both combiners are packed into one number each. A comma gives alpha its own; without one, alpha
// repeats the colour value.
struct CombineCase
{
    const char* stage;
    uint32_t color;
    uint32_t alpha;
};

TEST(ZudadoDorParser, TextureStagesAndCombiners)
{
    // In rows with two operands the top byte is the scale, then come the first operand, the
    // operator and the second operand. Previous + Texture Double is 0x02000201: 02 for Double, 00
    // for Previous, 02 for plus, 01 for Texture. A stage with empty braces gets the same defaults
    // as one with none.
    const CombineCase cases[] = {
        {"SetTexture [_T]", 0x01010000, 0x01050004},
        {"SetTexture [_T] { }", 0x01010000, 0x01050004},
        {"SetTexture [_T] { Combine Texture * Primary }", 0x01010103, 0x01010103},
        {"SetTexture [_T] { Combine Previous + Texture Double }", 0x02000201, 0x02000201},
        {"SetTexture [_T] { Combine Texture * Primary, Texture }", 0x01010103, 0x01050004},
        {"SetTexture [_T] { Combine Texture + - Previous Quad }", 0x04010300, 0x04010300},
        {"SetTexture [_T] { Combine One - Texture - Constant }", 0x01090402, 0x01090402},
        {"SetTexture [_T] { Combine Texture Dot3RGBA Primary }", 0x01010703, 0x01010703},
        {"SetTexture [_T] { Combine Texture Lerp(Constant Alpha) Previous }", 0x01018600, 0x01018600},
        {"SetTexture [_T] { Combine Texture * Constant + Previous }", 0x0101A200, 0x0101A200},
        {"SetTexture [_T] { Combine Texture * Constant + - Previous }", 0x0101C200, 0x0101C200},
        {"SetTexture [_T] { Combine Texture * One - Constant - Previous }", 0x0101EA00, 0x0101EA00},
    };
    for (const CombineCase& c : cases)
    {
        Parsed p = Parse(InPass(c.stage));
        ASSERT_TRUE(p.shader) << c.stage;
        ASSERT_EQ(FirstPass(p).textureStages.size(), 1u);
        const ParserTextureStage& stage = FirstPass(p).textureStages[0];
        EXPECT_EQ(stage.colorCombiner, c.color) << c.stage;
        EXPECT_EQ(stage.alphaCombiner, c.alpha) << c.stage;
        EXPECT_EQ(stage.texture, FastPropertyName("_T"));
    }

    // Constant colour and matrix belong to the stage that sets them. The second stage starts from
    // defaults again, with -1 for no matrix.
    Parsed p = Parse(InPass("SetTexture [_A] { ConstantColor [_C] Matrix [_M] } SetTexture [_B]"));
    ASSERT_TRUE(p.shader);
    const auto& stages = FirstPass(p).textureStages;
    ASSERT_EQ(stages.size(), 2u);
    EXPECT_TRUE(stages[0].hasConstantColor);
    EXPECT_EQ(stages[0].constantColor.name, FastPropertyName("_C"));
    EXPECT_EQ(stages[0].matrix, FastPropertyName("_M"));
    EXPECT_FALSE(stages[1].hasConstantColor);
    EXPECT_EQ(stages[1].matrix.index, -1);
}

TEST(ZudadoDorParser, PropertiesBlock)
{
    Parsed p = Parse("Shader \"P\" { Properties {\n"
                     " [HideInInspector] [perrendererdata] [Toggle] _Tint (\"Tint\", Color) = (1, 0.5, 0)\n"
                     " _V (\"V\", Float) = (1,2,3,4)\n"
                     " _F (\"F\", Int) = -2\n"
                     " _R (\"R\", Range (0, 1)) = 0.5\n"
                     " _Cube (\"C\", Cube) = \"white\" { TexGen CubeReflect Matrix [_Mat] LightmapMode 2D }\n"
                     " _Plain (\"P\", 3D) = \"\" {}\n"
                     "} }");
    ASSERT_TRUE(p.shader);
    const auto& props = p.shader->properties;
    ASSERT_EQ(props.size(), 6u);
    EXPECT_EQ(props[0].kind, ParserProperty::kColor);
    // The two known attributes become flag bits, whatever their case, giving 3 together. The
    // remaining one, Toggle, is kept as text.
    EXPECT_EQ(props[0].flags, 3);
    EXPECT_EQ(props[0].attributes, std::vector<std::string>{"Toggle"});
    // The default has three components, so alpha is filled in as 1.
    EXPECT_EQ(props[0].defaultValue[3], 1);
    // The form of the default decides the kind: four components make a vector even though the
    // property is declared as Float.
    EXPECT_EQ(props[1].kind, ParserProperty::kVector);
    EXPECT_EQ(props[1].defaultValue[3], 4);
    // Int has no kind of its own and is stored as a float.
    EXPECT_EQ(props[2].kind, ParserProperty::kFloat);
    EXPECT_EQ(props[2].defaultValue[0], -2);
    EXPECT_EQ(props[3].kind, ParserProperty::kRange);
    // The first slot holds the default and the third holds the upper limit of the range.
    EXPECT_EQ(props[3].defaultValue[0], 0.5f);
    EXPECT_EQ(props[3].defaultValue[2], 1);
    EXPECT_EQ(props[4].kind, ParserProperty::kTexture);
    EXPECT_EQ(props[4].textureOptions.dimension, 4) << "the declared dimension wins";
    EXPECT_EQ(props[4].textureOptions.texGen, 4);
    EXPECT_EQ(props[4].textureOptions.matrixName, "_Mat");
    EXPECT_EQ(props[4].textureOptions.defaultTexture, "white");
    EXPECT_EQ(props[5].textureOptions.dimension, 3);
    // A property that is not a texture still has texture options, with 5 as their dimension.
    EXPECT_EQ(props[2].textureOptions.dimension, 5);
}

TEST(ZudadoDorParser, FallbackDependenciesAndEditor)
{
    Parsed p = Parse("Shader \"F\" { Fallback \"A\", 2 CustomEditor \"E1\" Dependency \"D\" = \"S\" "
                     "Fallback \"B\" CustomEditor \"E2\" }");
    ASSERT_TRUE(p.shader);
    // Fallback and CustomEditor may be repeated, and the last one counts. The number after the
    // first fallback is accepted by the grammar.
    EXPECT_EQ(p.shader->fallback, "B");
    EXPECT_EQ(p.shader->customEditor, "E2");
    ASSERT_EQ(p.shader->dependencies.size(), 1u);
    EXPECT_EQ(p.shader->dependencies[0], std::make_pair(std::string("D"), std::string("S")));
    EXPECT_FALSE(p.shader->fallbackOff);
    Parsed off = Parse("Shader \"F\" { Fallback Off }");
    ASSERT_TRUE(off.shader);
    EXPECT_TRUE(off.shader->fallbackOff);
    EXPECT_EQ(off.shader->fallback, "");
}

TEST(ZudadoDorParser, LodTruncatesTowardZero)
{
    // The fraction is dropped, so -1.5 gives -1 and not -2. A value too large for an int stops at
    // its maximum, 2147483647.
    for (auto [text, lod] : {std::pair{"200.9", 200}, {"-1.5", -1}, {"99999999999", 2147483647}})
    {
        Parsed p = Parse(InSubShader(std::string("LOD ") + text + " Pass { }"));
        ASSERT_TRUE(p.shader);
        EXPECT_EQ(p.shader->subShaders[0]->lod, lod) << text;
    }
}

TEST(ZudadoDorParser, ProgramsAndSubPrograms)
{
    Parsed p = Parse(InPass("Program \"vp\" { SubProgram \"gles \" { \"first\" } }\n"
                            "Program \"vp\" {\n"
                            " SubProgram \"gles \" { Keywords { \"A_ON\" \"A_ON\" } Bind \"normal\" Normal \"text\" }\n"
                            " SubProgram \"glesdesktop \" { Vector 3 [_X] \"desktop\" }\n"
                            " SubProgram { \"any\" }\n"
                            "}\n"
                            "Program \"xx\" { }\n"
                            "Program \"fp\" { SubProgram \"d3d9 gles \" { \"both\" } }"));
    ASSERT_TRUE(p.shader);
    EXPECT_TRUE(HasError(p.errors, "Shader program of type 'vp' already exists", 6));
    EXPECT_TRUE(HasError(p.errors, "Shader program had errors", 7));
    const ParserPass& pass = FirstPass(p);
    ASSERT_TRUE(pass.programs[1]);
    const auto& subs = pass.programs[1]->subPrograms;
    ASSERT_EQ(subs.size(), 2u) << "the desktop sub-program is skipped";
    EXPECT_EQ(subs[0]->text, "text");
    // Create gives the same index for the same name, so this finds the bit that the parser used.
    // Listing the keyword twice still sets a single bit.
    int keyword = ShaderKeywords::Create("A_ON");
    EXPECT_EQ(subs[0]->keywordMask, uint64_t(1) << keyword);
    EXPECT_EQ(subs[0]->channels.sources[3], 1);
    // A sub-program that names no platform is kept for every renderer tried here.
    EXPECT_EQ(subs[1]->text, "any");
    ASSERT_TRUE(pass.programs[2]);
    // The platform string is a list, and one matching name in it is enough.
    EXPECT_EQ(pass.programs[2]->subPrograms.size(), 1u);
    EXPECT_FALSE(pass.programs[0]);
    EXPECT_FALSE(pass.programs[3]);

    for (int renderer : {11, 16})
    {
        Parsed other = Parse(InPass("Program \"vp\" { SubProgram \"gles \" { } SubProgram \"glesdesktop \" { } }"), renderer);
        ASSERT_TRUE(other.shader);
        EXPECT_EQ(FirstPass(other).programs[1]->subPrograms.size(), 2u) << renderer;
    }
}

TEST(ZudadoDorParser, SubProgramParameters)
{
    Parsed p = Parse(InPass("Program \"vp\" { SubProgram {\n"
                            " Vector 0 [_A] Float 1 [_B] VectorHalf 2 [_C] 3 Matrix 0 [_M] MatrixHalf 1 [_N] 3\n"
                            " ConstBuffer \"$Globals\" 64 Vector 4 [_InCB] ConstBuffer \"Second\" 32 ScalarInt 5 [_I]\n"
                            " Matrix 6 [_MC] BindCB \"$Globals\" 1 SetBuffer 2 [_Buf]\n"
                            " SetTexture 3 [_T0] 2D 7 SetTexture 4 [_T1] Cube SetTexture [_T2] 3D\n"
                            "} }"));
    ASSERT_TRUE(p.shader);
    const ParserSubProgram& sub = *FirstPass(p).programs[1]->subPrograms.at(0);
    // Parameters placed after a ConstBuffer line go into that buffer and not into these lists.
    // That is why _InCB is missing here, and why the second buffer collects both _I and _MC.
    ASSERT_EQ(sub.vectorParams.size(), 3u);
    // The count comes from the type, 4 for Vector and 1 for Float, unless a number after the name
    // replaces it, as the 3 does for VectorHalf.
    EXPECT_EQ(sub.vectorParams[0].count, 4);
    EXPECT_EQ(sub.vectorParams[1].count, 1);
    EXPECT_EQ(sub.vectorParams[2].type, 3);
    EXPECT_EQ(sub.vectorParams[2].count, 3);
    ASSERT_EQ(sub.matrixParams.size(), 2u);
    EXPECT_EQ(sub.matrixParams[0].count, 4);
    EXPECT_EQ(sub.matrixParams[1].type, 3);
    ASSERT_EQ(sub.constantBuffers.size(), 2u);
    EXPECT_EQ(sub.constantBuffers[0].name, "$Globals");
    EXPECT_EQ(sub.constantBuffers[0].size, 64);
    EXPECT_EQ(sub.constantBuffers[0].vectorParams.size(), 1u);
    ASSERT_EQ(sub.constantBuffers[1].vectorParams.size(), 1u);
    EXPECT_EQ(sub.constantBuffers[1].vectorParams[0].name, "_I");
    EXPECT_EQ(sub.constantBuffers[1].matrixParams.size(), 1u);
    ASSERT_EQ(sub.constantBufferBindings.size(), 1u);
    EXPECT_EQ(sub.constantBufferBindings[0].index, 1);
    ASSERT_EQ(sub.bufferParams.size(), 1u);
    EXPECT_EQ(sub.bufferParams[0].name, "_Buf");
    ASSERT_EQ(sub.textureParams.size(), 3u);
    // The number after the dimension is the sampler. When it is left out, the sampler equals the
    // texture index, so _T1 uses 4 for both.
    EXPECT_EQ(sub.textureParams[0].samplerIndex, 7);
    EXPECT_EQ(sub.textureParams[1].samplerIndex, 4);
    EXPECT_EQ(sub.textureParams[1].dimension, 4);
    // No index is written for the third texture. It gets 2, the number of textures before it, and
    // the same value as its sampler.
    EXPECT_EQ(sub.textureParams[2].index, 2);
    EXPECT_EQ(sub.textureParams[2].samplerIndex, 2);
}

// Render state set in a subshader reaches its passes, but a program does not. The text is still
// valid and gives a tree.
TEST(ZudadoDorParser, ProgramOutsideAPassIsDiscarded)
{
    Parsed p = Parse(InSubShader("Program \"vp\" { SubProgram { } } Pass { }"));
    ASSERT_TRUE(p.shader);
    EXPECT_FALSE(FirstPass(p).programs[1]);
}

TEST(ZudadoDorParser, InvalidPassBindingsAreReportedAndDropped)
{
    Parsed p = Parse(InPass("BindChannels { Bind \"color\", Normal Bind \"nothing\", TexCoord0 Bind \"color\", Color }"));
    ASSERT_TRUE(p.shader);
    EXPECT_TRUE(HasError(p.errors, "Invalid channel binding (2 to 3)", 0));
    EXPECT_TRUE(HasError(p.errors, "Invalid channel binding (-1 to 5)", 0));
    const ParserChannelBindings& channels = FirstPass(p).state.channels;
    EXPECT_EQ(channels.sources[3], -1);
    EXPECT_EQ(channels.sources[5], -1);
    EXPECT_EQ(channels.sources[2], 2);
    EXPECT_EQ(channels.targetMask, 1u << 2);
}

TEST(ZudadoDorParser, FailedParseLeavesNothingBehind)
{
    // The text breaks off inside a pass with changed state at two levels. If any of it survived
    // the failure, the next parse would start with the wrong cull or depth write value.
    Parsed failed = Parse("Shader \"Broken\" { SubShader { Cull Front Pass { Cull Off ZWrite Off !");
    EXPECT_FALSE(failed.shader);
    EXPECT_EQ(gCurrentShaderName, "Broken");
    Parsed next = Parse(InPass(""));
    ASSERT_TRUE(next.shader);
    ExpectLiteral(FirstPass(next).state.cull, 2, "cull");
    ExpectLiteral(FirstPass(next).state.zWrite, 1, "zwrite");
    EXPECT_EQ(gCurrentShaderName, "T");
    // This parse is made for its effect on the global. The name is published as soon as it is
    // read, so Broken stayed visible after the failure above; a shader without a name has to clear
    // the old one.
    Parsed nameless = Parse("Shader");
    EXPECT_EQ(gCurrentShaderName, "");
}

// Every open Category takes up space on the parser's stack. A thousand levels must fit, and five
// thousand must end in a reported error instead of growing without limit.
TEST(ZudadoDorParser, DeepNestingIsBoundedLikeTheParseStack)
{
    auto nested = [](int depth) {
        std::string text = "Shader \"D\" {";
        for (int i = 0; i < depth; ++i)
            text += " Category {";
        text += " SubShader { Pass { } }";
        for (int i = 0; i < depth; ++i)
            text += " }";
        return text + " }";
    };
    Parsed fine = Parse(nested(1000));
    ASSERT_TRUE(fine.shader);
    EXPECT_EQ(fine.shader->subShaders.size(), 1u);

    Parsed deep = Parse(nested(5000));
    EXPECT_FALSE(deep.shader);
    EXPECT_TRUE(HasError(deep.errors, "Parse error: memory exhausted", 1));
}

TEST(ZudadoDorParser, SpriteShader)
{
    // A complete shader covers in one go what the other tests check in pieces, and it must parse
    // without even a warning.
    Parsed p = Parse(kSpriteShaderSource);
    ASSERT_TRUE(p.shader);
    EXPECT_TRUE(p.errors.empty());
    const ParserShader& shader = *p.shader;
    EXPECT_EQ(shader.name, "Sprites/Default");
    EXPECT_TRUE(shader.fallbackOff);
    ASSERT_EQ(shader.properties.size(), 3u);
    EXPECT_EQ(shader.properties[0].name, "_MainTex");
    // The attribute is turned into a flag, and comparing for equality also shows that no other
    // flag is set.
    EXPECT_EQ(shader.properties[0].flags, ParserProperty::kPerRendererData);
    EXPECT_EQ(shader.properties[0].textureOptions.dimension, 2);
    EXPECT_EQ(shader.properties[2].attributes, std::vector<std::string>{"MaterialToggle"});
    ASSERT_EQ(shader.subShaders.size(), 1u);
    EXPECT_EQ(TagValue(shader.subShaders[0]->tags, "Queue"), "Transparent");
    const ParserPass& pass = FirstPass(p);
    ExpectLiteral(pass.state.cull, 0, "cull");
    ExpectLiteral(pass.state.zWrite, 0, "zwrite");
    ExpectLiteral(pass.state.srcBlend, 1, "src");
    ExpectLiteral(pass.state.dstBlend, 10, "dst");
    EXPECT_EQ(pass.state.fogMode, 0);
    EXPECT_FALSE(pass.state.lighting);
    ASSERT_TRUE(pass.programs[1] && pass.programs[2]);
    ASSERT_EQ(pass.programs[1]->subPrograms.size(), 1u) << "only the gles sub-program";
    const ParserSubProgram& vp = *pass.programs[1]->subPrograms[0];
    // Searching backwards from position 0 can match at the start alone, so this checks what the
    // program text begins with.
    EXPECT_EQ(vp.text.rfind("!!GLES\n#ifdef VERTEX", 0), 0u);
    EXPECT_EQ(vp.channels.sources[1], 0);
    EXPECT_EQ(vp.channels.sources[2], 2);
    EXPECT_EQ(vp.channels.sources[5], 3);
    ASSERT_EQ(vp.vectorParams.size(), 1u);
    EXPECT_EQ(vp.vectorParams[0].name, "_Color");
    EXPECT_EQ(vp.vectorParams[0].index, 5);
    const ParserSubProgram& fp = *pass.programs[2]->subPrograms.at(0);
    ASSERT_EQ(fp.textureParams.size(), 1u);
    EXPECT_EQ(fp.textureParams[0].name, "_MainTex");
    EXPECT_EQ(fp.textureParams[0].dimension, 2);
}
} // namespace

#include "Runtime/ZudadoDor/Fuzz/ShaderSourceFuzzBody.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace
{
// Saved fuzz findings and mutations of a real shader: no crash, and every
// failed parse leaves an error (the body aborts otherwise).
TEST(ZudadoDorFuzzReplay, SavedAndMutatedInputsRunCleanly)
{
    // The path comes from the build. If the directory does not exist, the replay of saved inputs
    // is skipped and the generated inputs still run.
    std::filesystem::path crashes = FUZZ_CRASHES_DIR;
    if (std::filesystem::exists(crashes))
        for (const auto& entry : std::filesystem::directory_iterator(crashes))
        {
            // Binary mode keeps line endings and other control bytes as they were saved, since a
            // finding may depend on them.
            std::ifstream file(entry.path(), std::ios::binary);
            std::string input((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            FuzzShaderSourceInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
        }

    // The fixed seed gives the same sequence of inputs on each run, so a failure can be repeated.
    std::mt19937 random(44);
    const std::string base = ZudadoDor::kSpriteShaderSource;
    // The characters are mostly ones with a meaning in the syntax. The list also contains a zero
    // byte, so its length is taken with sizeof, minus one for the terminator; strlen would stop
    // too early.
    const char alphabet[] = "{}()[],=*+-./\"#\r\n\t 0123456789abAB_\x00\xEF";
    const char* configured = std::getenv("ZUDADODOR_FUZZ_ROUNDS");
    // Text that is not a number makes atol return 0, and then both loops below are skipped.
    const long rounds = configured ? std::atol(configured) : 3000;
    for (long round = 0; round < rounds; ++round)
    {
        // Adding one to the size allows every cut, from the empty string to the whole shader.
        std::string input = base.substr(0, random() % (base.size() + 1));
        // Up to five characters are replaced. The check for an empty string must come first,
        // because the size is used as a divisor below.
        for (int edits = int(random() % 6); edits > 0 && !input.empty(); --edits)
            input[random() % input.size()] = alphabet[random() % (sizeof(alphabet) - 1)];
        FuzzShaderSourceInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    }
    // Purely random bytes, up to 63 of them, get a sixth of the rounds, which is 500 by default.
    for (long round = 0; round < rounds / 6; ++round)
    {
        std::string input(random() % 64, '\0');
        for (char& c : input)
            c = char(random());
        FuzzShaderSourceInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    }
}
} // namespace

namespace
{
TEST(ZudadoDorParser, NoMemoryForTheScannerBufferFailsWithAnError)
{
    // Each engine allocation of a parse fails once in turn: every run ends in
    // a shader or an error, and the run without a scanner buffer says so.
    const std::string text = "Shader \"a\" { }";
    bool scannerFailed = false;
    // The loop has no upper limit. It ends at the first n beyond the number of allocations a parse
    // makes, because then nothing fails.
    for (int n = 1;; ++n)
    {
        // A new counter is made for every round and goes away at the end of it, so a failure
        // cannot carry over into the next parse.
        FailingAllocations failing(n, FailingAllocations::kOnlyThatOne);
        Parsed p = Parse(text);
        if (!failing.Failed())
        {
            EXPECT_TRUE(p.shader) << "no failure: the parse succeeds";
            break;
        }
        EXPECT_TRUE(p.shader || p.errors.HasErrors()) << "allocation " << n;
        if (HasError(p.errors, "Parse error: out of dynamic memory in yy_scan_bytes()", 1))
        {
            scannerFailed = true;
            EXPECT_FALSE(p.shader);
        }
    }
    // Without this check the test would also pass if the scanner's buffer were never among the
    // failed allocations.
    EXPECT_TRUE(scannerFailed);
}

TEST(ZudadoDorParser, StateInsideColorMaskAndCompareContexts)
{
    // A colour mask given by property keeps the mask context: "SetTexture"
    // is then no keyword.
    EXPECT_FALSE(Parse(InPass("ColorMask [_M] SetTexture [_T]")).shader);
    // Cull is still recognised after the same mask, so the shader parses.
    Parsed p = Parse(InPass("ColorMask [_M] Cull Off"));
    ASSERT_TRUE(p.shader);
    ExpectNamed(FirstPass(p).state.colorMask, "_M", "mask");
    // The texture block after a texture property without braces.
    Parsed props = Parse("Shader \"a\" { Properties { _A (\"a\", 2D) = \"white\" _B (\"b\", Float) = 1 } }");
    ASSERT_TRUE(props.shader);
    EXPECT_EQ(props.shader->properties.size(), 2u);
}
} // namespace
