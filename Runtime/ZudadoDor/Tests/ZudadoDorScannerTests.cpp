/*
 * Feeds short shader texts to the scanner and checks the tokens, the final line, the final context
 * and the reported errors. Scan runs a fresh scanner over one text up to its end token and turns
 * the tokens into short strings through Describe. The expected lists in the tables are built with
 * the same string helpers, so both sides share one format and a mismatch prints readably. Most
 * tests walk a table of cases, while the keyword test calls the lookup directly and bypasses the
 * scanner. Scan also checks that the end token repeats and that the string allocator is empty
 * afterwards.
 */
#include "Runtime/Core/Memory/StackAllocator.h"
#include "Runtime/Shaders/ShaderErrors.h"
#include "Runtime/ZudadoDor/ZudadoDorKeywords.h"
#include "Runtime/ZudadoDor/ZudadoDorScanner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace ZudadoDor;

namespace
{
// The code is part of the string and defaults to 0, so a row that writes K(kTokShader) also
// demands that the scanner gave code 0.
std::string K(int token, int code = 0) { return "K" + std::to_string(token) + ":" + std::to_string(code); }
std::string I(const char* text) { return std::string("I:") + text; }
std::string S(const char* text) { return std::string("S:") + text; }
std::string P(const char* text) { return std::string("P:") + text; }
std::string C(char c) { return std::string(1, c); }
std::string N(float value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "N%g", value);
    return text;
}

// Kinds below kTokFirstKeyword that have no case of their own are single characters, whose kind is
// the character code itself. From kTokFirstKeyword on, a token is shown by its number and code,
// and value.text is not read.
std::string Describe(int kind, const TokenValue& value)
{
    switch (kind)
    {
    case kTokNumber: return N(value.number);
    case kTokIdentifier: return I(value.text);
    case kTokString: return S(value.text);
    case kTokPropertyRef: return P(value.text);
    default: return kind < kTokFirstKeyword ? C(char(kind)) : K(kind, value.code);
    }
}

// Holds copies only, because the allocator and scanner behind the token texts are gone when Scan
// returns.
struct ScanResult
{
    std::vector<std::string> tokens;
    int line;
    ScanContext context;
    ShaderErrors errors;
};

ScanResult Scan(const std::string& text)
{
    ScanResult result;
    // The 40000-character identifier in the last test must stay longer than this block, or that
    // test no longer takes the heap path.
    StackAllocator strings(32768, "ALLOC_TEMP_STRINGS");
    Scanner scanner;
    scanner.BeginScanning(text.data(), text.size(), result.errors, strings);
    TokenValue value;
    // The end token stops the loop before it is recorded, so the expected lists do not mention it.
    for (int kind; (kind = scanner.LexNextToken(value)) != kTokEnd;)
    {
        // The text must be copied before FreeText gives it back. The loop frees after every token,
        // whatever its kind.
        result.tokens.push_back(Describe(kind, value));
        scanner.FreeText(value.text);
    }
    EXPECT_EQ(scanner.LexNextToken(value), kTokEnd) << "the end of input repeats";
    // Line and context are read after the end token, so they describe the end of the input and not
    // the place of the last token.
    result.line = scanner.GetLine();
    result.context = scanner.GetContext();
    scanner.EndScanning();
    // Token texts were given back in the loop, so memory still in use here was kept by the scanner
    // itself.
    EXPECT_TRUE(strings.IsEmpty());
    return result;
}

struct TokenCase
{
    const char* text;
    std::vector<std::string> tokens;
    int line;
};

const TokenCase kTokenCases[] = {
    // Keywords ignore case; a further word character makes an identifier.
    {"Shader SHADER shader Shader_ Shader1", {K(kTokShader), K(kTokShader), K(kTokShader), I("Shader_"), I("Shader1")}, 1},
    {"Blend SrcAlpha OneMinusSrcAlpha", {K(kTokBlend), K(kTokBlendFactor, 5), K(kTokBlendFactor, 10)}, 1},
    {"oneminusconstantalpha ConstantColor", {K(kTokBlendFactor, 0), K(kTokBlendFactor, 1)}, 1},
    {"True On False Off Front Back", {K(kTokOn, 1), K(kTokOn, 1), K(kTokOff), K(kTokOff), K(kTokCullMode, 1), K(kTokCullMode, 2)}, 1},
    {"LogicalOrInverted RevSub", {K(kTokBlendOpValue, 20), K(kTokBlendOpValue, 2)}, 1},
    {"Int Float Less", {K(kTokFloat), K(kTokFloat), I("Less")}, 1},
    // Property references.
    {"[_Main Tex (RGB), x.y]", {P("_Main Tex (RGB), x.y")}, 1},
    {"[1x] []", {C('['), N(1), I("x"), C(']'), C('['), C(']')}, 1},
    {"[a\tb]", {C('['), I("a"), I("b"), C(']')}, 1},
    // Numbers: sign and point, no exponent, no leading plus.
    {"-.5 3. 1e5 +2 x-1", {N(-0.5f), N(3), N(1), I("e5"), C('+'), N(2), I("x"), N(-1)}, 1},
    {"- . / \"", {C('-'), C('.'), C('/'), C('"')}, 1},
    // Dimension words and the texture block that follows them.
    {"2D 12D 3d Cube", {K(kTokDimensionWord, 2), N(12), I("D"), K(kTokDimensionWord, 3), K(kTokDimensionWord, 4)}, 1},
    // Strings span lines; each LF counts.
    {"\"a\nb\nc\" x", {S("a\nb\nc"), I("x")}, 3},
    // Line breaks: CR LF, LF CR, CR and LF each one line.
    {"a\r\nb\n\rc\rd\ne", {I("a"), I("b"), I("c"), I("d"), I("e")}, 5},
    {"a\n\nb\r\rc", {I("a"), I("b"), I("c")}, 5},
    // Comments: line comments and nested block comments.
    {"a // b \n c", {I("a"), I("c")}, 2},
    {"a /* b /* c */ d \n */ e", {I("a"), I("e")}, 2},
    {"a /* x **/ b", {I("a"), I("b")}, 1},
    {"a /* \r\n */ b", {I("a"), I("b")}, 2},
    // "#line": digits with blanks between, ended by the first other character.
    {"#line 40\nx", {I("x")}, 40},
    {"#line 40\r\nx", {I("x")}, 41},
    {"#line 1 2\nx", {I("x")}, 12},
    {"#line\nx", {I("x")}, 0},
    {"#linex #line2", {I("#linex"), I("#line2")}, 1},
    {"#line 99999999999999999999\nx", {I("x")}, 2147483647},
    // Fog block: "Off" is the fog mode, "}" returns to Main.
    {"Fog { Mode Off Mode Global Color Range } Off", {K(kTokFog), C('{'), K(kTokMode), K(kTokFogModeValue, 0), K(kTokMode),
                                                      K(kTokFogModeValue, -1), K(kTokColor), K(kTokRange), C('}'), K(kTokOff)}, 1},
    // Stencil block: "Pass" is the stencil word.
    {"Stencil { Pass Replace Comp Less ZFailBack Zero } Pass", {K(kTokStencil), C('{'), K(kTokStencilPass), K(kTokStencilOpValue, 2),
                                                                K(kTokComp), K(kTokCompareFunc, 2), K(kTokZFailBack),
                                                                K(kTokStencilOpValue, 1), C('}'), K(kTokPass)}, 1},
    // Compare context persists until a comparison name.
    {"ZTest [_Z] Less Less", {K(kTokZTest), P("_Z"), K(kTokCompareFunc, 2), I("Less")}, 1},
    // Colour mask context: mask words, "0" is a mask, other texts as usual.
    {"ColorMask RGBA ColorMask 0 ColorMask rgb", {K(kTokColorMask), K(kTokColorMaskValue, 15), K(kTokColorMask),
                                                  K(kTokColorMaskValue, 0), K(kTokColorMask), K(kTokColorMaskValue, 14)}, 1},
    {"ColorMask Off SetTexture RGB", {K(kTokColorMask), K(kTokOff), I("SetTexture"), K(kTokColorMaskValue, 14)}, 1},
    {"ColorMask 0.5 AR", {K(kTokColorMask), N(0.5f), K(kTokColorMaskValue, 9)}, 1},
    // Colour material context skips everything but its two words.
    {"ColorMaterial [_Emission] x", {K(kTokColorMaterial), K(kTokColorMaterialMode, 1), C(']'), I("x")}, 1},
    {"ColorMaterial \n\r\n AmbientAndDiffuse", {K(kTokColorMaterial), K(kTokColorMaterialMode, 2)}, 3},
    // Bind context: channel names, then back to Main.
    {"Bind \"v\", Color0 Bind \"n\", texcoord Bind \"t\", TexCoord0 Bind ATTR15",
     {K(kTokBind), S("v"), C(','), K(kTokChannel, 2), K(kTokBind), S("n"), C(','), K(kTokChannel, 4), K(kTokBind), S("t"),
      C(','), K(kTokChannel, 5), K(kTokBind), K(kTokChannel, 28)}, 1},
    {"Bind Tangent Color", {K(kTokBind), I("Tangent"), K(kTokChannel, 2)}, 1},
    // Texture block words and combine sources with their alpha forms.
    {"SetTexture [_T] { combine previous alpha * Texture  Alpha, One - Primary Double } One",
     {K(kTokSetTexture), P("_T"), C('{'), K(kTokCombine), K(kTokCombineSource, 4), C('*'), K(kTokCombineSource, 1),
      I("Alpha"), C(','), K(kTokOne), C('-'), K(kTokCombineSource, 3), K(kTokDouble), C('}'), K(kTokBlendFactor, 1)}, 1},
    {"SetTexture Bind Vertex TexGen CubeNormal Color", {K(kTokSetTexture), K(kTokBind), I("Vertex"), K(kTokTexGen),
                                                        K(kTokTexGenMode, 5), I("Color")}, 1},
    // Other characters come back one by one.
    {"! $ \x01", {C('!'), C('$'), C('\x01')}, 1},
};

TEST(ZudadoDorScanner, TokenTable)
{
    for (const TokenCase& c : kTokenCases)
    {
        ScanResult result = Scan(c.text);
        EXPECT_EQ(result.tokens, c.tokens) << c.text;
        EXPECT_EQ(result.line, c.line) << c.text;
        // Rows of this table must scan without an error or a warning; a text that reports
        // something belongs in kErrorCases.
        EXPECT_TRUE(result.errors.empty()) << c.text;
    }
}

// The keyword table is sorted and merged at compile time: one row per word,
// carrying its entry of every group; words near the table's ends and words
// that only share a prefix are where a search goes wrong.
TEST(ZudadoDorScanner, KeywordLookupFindsEachGroupsEntryOfAWord)
{
    struct Case
    {
        const char* word;
        KeywordGroup group;
        int token, code;
    };
    const Case found[] = {
        {"2d", kGroupTextureProgram, kTokDimensionWord, 2},
        {"zwrite", kGroupMain, kTokZWrite, 0},
        {"color", kGroupMain, kTokColor, 0},
        {"color", kGroupFog, kTokColor, 0},
        {"color", kGroupChannel, kTokChannel, 2},
        {"zero", kGroupMain, kTokBlendFactor, 0},
        {"zero", kGroupStencil, kTokStencilOpValue, 1},
        {"texcoord7", kGroupChannel, kTokChannel, 12},
        {"attr15", kGroupChannel, kTokChannel, 28},
    };
    for (const Case& c : found)
    {
        const KeywordEntries* entries = FindKeyword(c.word);
        // Stops the test on a miss, since the next checks dereference the pointer.
        ASSERT_NE(entries, nullptr) << c.word;
        EXPECT_EQ(entries->group[c.group].token, c.token) << c.word;
        EXPECT_EQ(entries->group[c.group].code, c.code) << c.word;
    }
    // Token 0 marks a group in which the word has no entry, so no keyword token may have the
    // number 0.
    EXPECT_EQ(FindKeyword("color")->group[kGroupStencil].token, 0) << "not a stencil word";
    // Covers the empty word, a cut-off and an extended keyword, and numbers one past texcoord7 and
    // attr15. "Shader" must miss because the lookup wants lower case, so a caller has to fold the
    // word first. "0" is not in the table either, although the colour mask context accepts it as a
    // mask.
    for (const char* word : {"", "shad", "shaders", "texcoord8", "attr16", "Shader", "zzz", "0"})
        EXPECT_EQ(FindKeyword(word), nullptr) << word;
}

TEST(ZudadoDorScanner, ContextPersistsAcrossTokensThatDoNotLeaveIt)
{
    EXPECT_EQ(Scan("SetTexture [a] {").context, ScanContext::TextureBlock);
    EXPECT_EQ(Scan("SetTexture [a] { }").context, ScanContext::Main);
    // The dimension word opens the texture block context before any brace is seen, and neither the
    // string nor the type word after it closes it.
    EXPECT_EQ(Scan("Cube \"white\" Float").context, ScanContext::TextureBlock);
    EXPECT_EQ(Scan("ZTest [a] [b] 1").context, ScanContext::CompareContext);
}

struct ErrorCase
{
    const char* text;
    std::vector<std::string> tokens;
    const char* message;
    int line;
    bool warning;
};

const ErrorCase kErrorCases[] = {
    {"a /* b \n /* c */ d", {I("a")}, "Parse error: Block comment not closed (EOF in comment)", 2, false},
    {"a #warning  hot stuff \nb", {I("a"), I("b")}, "hot stuff ", 1, true},
    {"a\n#error broken\r\nb", {I("a"), I("b")}, "broken", 2, false},
    {"#error\nb", {}, "Parse error: #error not terminated", 1, false},
    {"#warning  \t", {}, "Parse error: #warning not terminated", 1, false},
    {"#error at the end", {}, "Parse error: #error not terminated", 1, false},
};

TEST(ZudadoDorScanner, DirectivesAndUnterminatedInput)
{
    for (const ErrorCase& c : kErrorCases)
    {
        ScanResult result = Scan(c.text);
        EXPECT_EQ(result.tokens, c.tokens) << c.text;
        if (c.message == nullptr)
        {
            EXPECT_TRUE(result.errors.empty());
            continue;
        }
        // Must stop the row when the list is empty, because the next line dereferences its first
        // element.
        ASSERT_EQ(result.errors.size(), 1u) << c.text;
        const ShaderError& e = *result.errors.GetErrors().begin();
        EXPECT_EQ(e.message, c.message);
        EXPECT_EQ(e.line, c.line) << c.text;
        EXPECT_EQ(e.warning, c.warning) << c.text;
    }
}

TEST(ZudadoDorScanner, NulInsideTheTextEndsTheInput)
{
    // The explicit length of 11 is 6 for "Shader", 1 for the NUL and 4 for "Pass". Without it the
    // string would end at the NUL and the test would prove nothing.
    std::string text("Shader\0Pass", 11);
    ScanResult result = Scan(text);
    EXPECT_EQ(result.tokens, std::vector<std::string>{K(kTokShader)});
}

TEST(ZudadoDorScanner, UnterminatedStringAndLongIdentifiers)
{
    // A quote with no partner comes back as a plain character, and scanning resumes right behind
    // it, so abc is an ordinary identifier.
    EXPECT_EQ(Scan("\"abc").tokens, (std::vector<std::string>{C('"'), I("abc")}));
    // Beyond the string allocator's block the text comes from the heap.
    std::string longName(40000, 'x');
    ScanResult result = Scan(longName + " y");
    ASSERT_EQ(result.tokens.size(), 2u);
    EXPECT_EQ(result.tokens[0], "I:" + longName);
    EXPECT_EQ(result.tokens[1], I("y"));
}
} // namespace
