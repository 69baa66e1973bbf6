/*
 * Turns the words of a shader description language into tokens, whatever case the table spells
 * them in. A hand-written list gives each word's meaning within a group, and the compiler folds
 * that list into one sorted table with a single row per lower-case word. A row carries one slot
 * per group, so a word such as "Color" can mean different things in different places while being
 * looked up once. FindKeyword does a binary search over the finished table and hands back all the
 * slots, leaving the choice of group to the caller. Building has to merge first and sort last, and
 * the search depends on that final order.
 */
#include "Runtime/ZudadoDor/ZudadoDorKeywords.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace ZudadoDor
{
namespace
{
// The casts let a ScanContext value and kKeepContext share the one int field, nextContext.
constexpr int kToMain = int(ScanContext::Main);
constexpr int kToTexture = int(ScanContext::TextureBlock);

// One meaning of one word in one group. A word that belongs to several groups takes several of
// these, which BuildKeywordTable merges into a single row.
struct KeywordDef
{
    // Used directly as the index of the slot in KeywordEntries, so it must stay within that array.
    KeywordGroup group;
    // Case is free here because the builder lowers it; the length may not exceed kLongestKeyword.
    std::string_view text;
    int token;
    // Tells apart words that share a token: "Front" and "Back" are both kTokCullMode, with 1 and
    // 2. Synonyms share both values, as "On" and "True" do. Zero can be a real value, as for
    // "Zero" or "Keep", so it can't be read as "no code".
    int code;
    // Either a ScanContext as int or kKeepContext. The table only stores it and hands it back with
    // the token.
    int nextContext;
};

// Rows need no particular order, since the builder sorts them; order counts only when the same
// word, ignoring case, is defined twice in one group. The same word in different groups is normal:
// "Pass" gives kTokPass in the main group and kTokStencilPass in the stencil group, and "Zero" is
// blend factor 0 in one but stencil operation 1 in the other.
constexpr KeywordDef kKeywords[] = {
    // Structure.
    {kGroupMain, "Shader", kTokShader, 0, kKeepContext},
    {kGroupMain, "Properties", kTokProperties, 0, kKeepContext},
    {kGroupMain, "Category", kTokCategory, 0, kKeepContext},
    {kGroupMain, "SubShader", kTokSubShader, 0, kKeepContext},
    {kGroupMain, "Pass", kTokPass, 0, kToMain},
    {kGroupMain, "UsePass", kTokUsePass, 0, kToMain},
    {kGroupMain, "GrabPass", kTokGrabPass, 0, kToMain},
    {kGroupMain, "Tags", kTokTags, 0, kKeepContext},
    {kGroupMain, "LOD", kTokLOD, 0, kKeepContext},
    {kGroupMain, "Name", kTokName, 0, kKeepContext},
    {kGroupMain, "Fallback", kTokFallback, 0, kKeepContext},
    {kGroupMain, "Dependency", kTokDependency, 0, kKeepContext},
    {kGroupMain, "CustomEditor", kTokCustomEditor, 0, kKeepContext},
    {kGroupMain, "Program", kTokProgram, 0, kToMain},
    {kGroupMain, "SubProgram", kTokSubProgram, 0, kToMain},
    {kGroupMain, "GpuProgramID", kTokGpuProgramID, 0, kKeepContext},
    {kGroupMain, "Range", kTokRange, 0, kKeepContext},
    {kGroupMain, "Color", kTokColor, 0, kKeepContext},
    {kGroupMain, "BindChannels", kTokBindChannels, 0, kKeepContext},
    {kGroupMain, "Bind", kTokBind, 0, int(ScanContext::BindContext)},
    // Render state.
    {kGroupMain, "Cull", kTokCull, 0, kKeepContext},
    {kGroupMain, "ZTest", kTokZTest, 0, int(ScanContext::CompareContext)},
    {kGroupMain, "ZWrite", kTokZWrite, 0, kKeepContext},
    {kGroupMain, "AlphaTest", kTokAlphaTest, 0, int(ScanContext::CompareContext)},
    {kGroupMain, "AlphaToMask", kTokAlphaToMask, 0, kKeepContext},
    {kGroupMain, "Blend", kTokBlend, 0, kToMain},
    {kGroupMain, "BlendOp", kTokBlendOp, 0, kToMain},
    {kGroupMain, "ColorMask", kTokColorMask, 0, int(ScanContext::ColorMaskContext)},
    {kGroupMain, "Offset", kTokOffset, 0, kKeepContext},
    {kGroupMain, "Stencil", kTokStencil, 0, int(ScanContext::StencilBlock)},
    {kGroupMain, "Fog", kTokFog, 0, int(ScanContext::FogBlock)},
    {kGroupMain, "Lighting", kTokLighting, 0, kKeepContext},
    {kGroupMain, "SeparateSpecular", kTokSeparateSpecular, 0, kKeepContext},
    {kGroupMain, "ColorMaterial", kTokColorMaterial, 0, int(ScanContext::ColorMaterialContext)},
    {kGroupMain, "Material", kTokMaterial, 0, kKeepContext},
    {kGroupMain, "Ambient", kTokAmbient, 0, kKeepContext},
    {kGroupMain, "Diffuse", kTokDiffuse, 0, kKeepContext},
    {kGroupMain, "Specular", kTokSpecular, 0, kKeepContext},
    {kGroupMain, "Emission", kTokEmission, 0, kKeepContext},
    {kGroupMain, "Shininess", kTokShininess, 0, kKeepContext},
    {kGroupMain, "On", kTokOn, 1, kKeepContext},
    {kGroupMain, "True", kTokOn, 1, kKeepContext},
    {kGroupMain, "Off", kTokOff, 0, kKeepContext},
    {kGroupMain, "False", kTokOff, 0, kKeepContext},
    {kGroupMain, "Front", kTokCullMode, 1, kKeepContext},
    {kGroupMain, "Back", kTokCullMode, 2, kKeepContext},
    {kGroupMain, "Zero", kTokBlendFactor, 0, kKeepContext},
    {kGroupMain, "One", kTokBlendFactor, 1, kKeepContext},
    {kGroupMain, "DstColor", kTokBlendFactor, 2, kKeepContext},
    {kGroupMain, "SrcColor", kTokBlendFactor, 3, kKeepContext},
    {kGroupMain, "OneMinusDstColor", kTokBlendFactor, 4, kKeepContext},
    {kGroupMain, "SrcAlpha", kTokBlendFactor, 5, kKeepContext},
    {kGroupMain, "OneMinusSrcColor", kTokBlendFactor, 6, kKeepContext},
    {kGroupMain, "DstAlpha", kTokBlendFactor, 7, kKeepContext},
    {kGroupMain, "OneMinusDstAlpha", kTokBlendFactor, 8, kKeepContext},
    {kGroupMain, "SrcAlphaSaturate", kTokBlendFactor, 9, kKeepContext},
    {kGroupMain, "OneMinusSrcAlpha", kTokBlendFactor, 10, kKeepContext},
    {kGroupMain, "ConstantColor", kTokBlendFactor, 1, kKeepContext},
    {kGroupMain, "ConstantAlpha", kTokBlendFactor, 1, kKeepContext},
    {kGroupMain, "OneMinusConstantColor", kTokBlendFactor, 0, kKeepContext},
    {kGroupMain, "OneMinusConstantAlpha", kTokBlendFactor, 0, kKeepContext},
    {kGroupMain, "Add", kTokBlendOpValue, 0, kKeepContext},
    {kGroupMain, "Sub", kTokBlendOpValue, 1, kKeepContext},
    {kGroupMain, "RevSub", kTokBlendOpValue, 2, kKeepContext},
    {kGroupMain, "Min", kTokBlendOpValue, 3, kKeepContext},
    {kGroupMain, "Max", kTokBlendOpValue, 4, kKeepContext},
    {kGroupMain, "LogicalClear", kTokBlendOpValue, 5, kKeepContext},
    {kGroupMain, "LogicalSet", kTokBlendOpValue, 6, kKeepContext},
    {kGroupMain, "LogicalCopy", kTokBlendOpValue, 7, kKeepContext},
    {kGroupMain, "LogicalCopyInverted", kTokBlendOpValue, 8, kKeepContext},
    {kGroupMain, "LogicalNoop", kTokBlendOpValue, 9, kKeepContext},
    {kGroupMain, "LogicalInvert", kTokBlendOpValue, 10, kKeepContext},
    {kGroupMain, "LogicalAnd", kTokBlendOpValue, 11, kKeepContext},
    {kGroupMain, "LogicalNand", kTokBlendOpValue, 12, kKeepContext},
    {kGroupMain, "LogicalOr", kTokBlendOpValue, 13, kKeepContext},
    {kGroupMain, "LogicalNor", kTokBlendOpValue, 14, kKeepContext},
    {kGroupMain, "LogicalXor", kTokBlendOpValue, 15, kKeepContext},
    {kGroupMain, "LogicalEquiv", kTokBlendOpValue, 16, kKeepContext},
    {kGroupMain, "LogicalAndReverse", kTokBlendOpValue, 17, kKeepContext},
    {kGroupMain, "LogicalAndInverted", kTokBlendOpValue, 18, kKeepContext},
    {kGroupMain, "LogicalOrReverse", kTokBlendOpValue, 19, kKeepContext},
    {kGroupMain, "LogicalOrInverted", kTokBlendOpValue, 20, kKeepContext},
    // Texture and program words.
    {kGroupTextureProgram, "SetTexture", kTokSetTexture, 0, kToTexture},
    {kGroupTextureProgram, "2D", kTokDimensionWord, 2, kToTexture},
    {kGroupTextureProgram, "Rect", kTokDimensionWord, 2, kToTexture},
    {kGroupTextureProgram, "3D", kTokDimensionWord, 3, kToTexture},
    {kGroupTextureProgram, "Cube", kTokDimensionWord, 4, kToTexture},
    {kGroupTextureProgram, "Any", kTokDimensionWord, 5, kToTexture},
    {kGroupTextureProgram, "Float", kTokFloat, 0, kKeepContext},
    {kGroupTextureProgram, "Int", kTokFloat, 0, kKeepContext},
    {kGroupTextureProgram, "Vector", kTokVector, 0, kKeepContext},
    {kGroupTextureProgram, "Matrix", kTokMatrix, 0, kKeepContext},
    {kGroupTextureProgram, "MatrixHalf", kTokMatrixHalf, 0, kKeepContext},
    {kGroupTextureProgram, "Keywords", kTokKeywords, 0, kKeepContext},
    {kGroupTextureProgram, "ConstBuffer", kTokConstBuffer, 0, kKeepContext},
    {kGroupTextureProgram, "BindCB", kTokBindCB, 0, kKeepContext},
    {kGroupTextureProgram, "SetBuffer", kTokSetBuffer, 0, kKeepContext},
    {kGroupTextureProgram, "VectorInt", kTokVectorInt, 0, kKeepContext},
    {kGroupTextureProgram, "ScalarInt", kTokScalarInt, 0, kKeepContext},
    {kGroupTextureProgram, "VectorBool", kTokVectorBool, 0, kKeepContext},
    {kGroupTextureProgram, "ScalarBool", kTokScalarBool, 0, kKeepContext},
    {kGroupTextureProgram, "VectorHalf", kTokVectorHalf, 0, kKeepContext},
    {kGroupTextureProgram, "ScalarHalf", kTokScalarHalf, 0, kKeepContext},
    {kGroupTextureProgram, "VectorShort", kTokVectorShort, 0, kKeepContext},
    {kGroupTextureProgram, "ScalarShort", kTokScalarShort, 0, kKeepContext},
    // Texture block words ("Previous Alpha" and the like are matched apart).
    {kGroupTextureBlock, "Bind", kTokBind, 0, kKeepContext},
    {kGroupTextureBlock, "ConstantColor", kTokConstantColor, 0, kKeepContext},
    {kGroupTextureBlock, "Combine", kTokCombine, 0, kKeepContext},
    {kGroupTextureBlock, "One", kTokOne, 0, kKeepContext},
    {kGroupTextureBlock, "Quad", kTokQuad, 0, kKeepContext},
    {kGroupTextureBlock, "Double", kTokDouble, 0, kKeepContext},
    {kGroupTextureBlock, "Lerp", kTokLerp, 0, kKeepContext},
    {kGroupTextureBlock, "Dot3", kTokDot3, 0, kKeepContext},
    {kGroupTextureBlock, "Dot3RGBA", kTokDot3RGBA, 0, kKeepContext},
    {kGroupTextureBlock, "LightmapMode", kTokLightmapMode, 0, kKeepContext},
    {kGroupTextureBlock, "TexGen", kTokTexGen, 0, int(ScanContext::TexGenContext)},
    {kGroupTextureBlock, "Previous", kTokCombineSource, 0, kKeepContext},
    {kGroupTextureBlock, "Texture", kTokCombineSource, 1, kKeepContext},
    {kGroupTextureBlock, "Constant", kTokCombineSource, 2, kKeepContext},
    {kGroupTextureBlock, "Primary", kTokCombineSource, 3, kKeepContext},
    // Fog words.
    {kGroupFog, "Color", kTokColor, 0, kKeepContext},
    {kGroupFog, "Mode", kTokMode, 0, kKeepContext},
    {kGroupFog, "Density", kTokDensity, 0, kKeepContext},
    {kGroupFog, "Range", kTokRange, 0, kKeepContext},
    {kGroupFog, "Off", kTokFogModeValue, 0, kKeepContext},
    {kGroupFog, "Linear", kTokFogModeValue, 1, kKeepContext},
    {kGroupFog, "Exp", kTokFogModeValue, 2, kKeepContext},
    {kGroupFog, "Exp2", kTokFogModeValue, 3, kKeepContext},
    {kGroupFog, "Global", kTokFogModeValue, -1, kKeepContext},
    // Stencil words.
    {kGroupStencil, "Ref", kTokRef, 0, kKeepContext},
    {kGroupStencil, "ReadMask", kTokReadMask, 0, kKeepContext},
    {kGroupStencil, "WriteMask", kTokWriteMask, 0, kKeepContext},
    {kGroupStencil, "Comp", kTokComp, 0, kKeepContext},
    {kGroupStencil, "CompFront", kTokCompFront, 0, kKeepContext},
    {kGroupStencil, "CompBack", kTokCompBack, 0, kKeepContext},
    {kGroupStencil, "Pass", kTokStencilPass, 0, kKeepContext},
    {kGroupStencil, "Fail", kTokFail, 0, kKeepContext},
    {kGroupStencil, "ZFail", kTokZFail, 0, kKeepContext},
    {kGroupStencil, "PassFront", kTokPassFront, 0, kKeepContext},
    {kGroupStencil, "FailFront", kTokFailFront, 0, kKeepContext},
    {kGroupStencil, "ZFailFront", kTokZFailFront, 0, kKeepContext},
    {kGroupStencil, "PassBack", kTokPassBack, 0, kKeepContext},
    {kGroupStencil, "FailBack", kTokFailBack, 0, kKeepContext},
    {kGroupStencil, "ZFailBack", kTokZFailBack, 0, kKeepContext},
    {kGroupStencil, "Keep", kTokStencilOpValue, 0, kKeepContext},
    {kGroupStencil, "Zero", kTokStencilOpValue, 1, kKeepContext},
    {kGroupStencil, "Replace", kTokStencilOpValue, 2, kKeepContext},
    {kGroupStencil, "IncrSat", kTokStencilOpValue, 3, kKeepContext},
    {kGroupStencil, "DecrSat", kTokStencilOpValue, 4, kKeepContext},
    {kGroupStencil, "Invert", kTokStencilOpValue, 5, kKeepContext},
    {kGroupStencil, "IncrWrap", kTokStencilOpValue, 6, kKeepContext},
    {kGroupStencil, "DecrWrap", kTokStencilOpValue, 7, kKeepContext},
    // Texgen modes.
    {kGroupTexGen, "SphereMap", kTokTexGenMode, 1, kToTexture},
    {kGroupTexGen, "ObjectLinear", kTokTexGenMode, 2, kToTexture},
    {kGroupTexGen, "EyeLinear", kTokTexGenMode, 3, kToTexture},
    {kGroupTexGen, "CubeReflect", kTokTexGenMode, 4, kToTexture},
    {kGroupTexGen, "CubeNormal", kTokTexGenMode, 5, kToTexture},
    // Compare functions (back to Main only from the compare context).
    {kGroupCompare, "Never", kTokCompareFunc, 1, kToMain},
    {kGroupCompare, "Less", kTokCompareFunc, 2, kToMain},
    {kGroupCompare, "Equal", kTokCompareFunc, 3, kToMain},
    {kGroupCompare, "LEqual", kTokCompareFunc, 4, kToMain},
    {kGroupCompare, "Greater", kTokCompareFunc, 5, kToMain},
    {kGroupCompare, "NotEqual", kTokCompareFunc, 6, kToMain},
    {kGroupCompare, "GEqual", kTokCompareFunc, 7, kToMain},
    {kGroupCompare, "Always", kTokCompareFunc, 8, kToMain},
    // Color material modes.
    {kGroupColorMaterial, "Emission", kTokColorMaterialMode, 1, kToMain},
    {kGroupColorMaterial, "AmbientAndDiffuse", kTokColorMaterialMode, 2, kToMain},
    // Channel names: "Vertex" 1, "Color"/"Color0" 2, "Normal" 3, "TexCoord" 4,
    // "TexCoord0"-"TexCoord7" 5-12, "ATTR0"-"ATTR15" 13-28.
    {kGroupChannel, "Vertex", kTokChannel, 1, kToMain},
    {kGroupChannel, "Color", kTokChannel, 2, kToMain},
    {kGroupChannel, "Color0", kTokChannel, 2, kToMain},
    {kGroupChannel, "Normal", kTokChannel, 3, kToMain},
    {kGroupChannel, "TexCoord", kTokChannel, 4, kToMain},
    {kGroupChannel, "TexCoord0", kTokChannel, 5, kToMain},
    {kGroupChannel, "TexCoord1", kTokChannel, 6, kToMain},
    {kGroupChannel, "TexCoord2", kTokChannel, 7, kToMain},
    {kGroupChannel, "TexCoord3", kTokChannel, 8, kToMain},
    {kGroupChannel, "TexCoord4", kTokChannel, 9, kToMain},
    {kGroupChannel, "TexCoord5", kTokChannel, 10, kToMain},
    {kGroupChannel, "TexCoord6", kTokChannel, 11, kToMain},
    {kGroupChannel, "TexCoord7", kTokChannel, 12, kToMain},
    {kGroupChannel, "ATTR0", kTokChannel, 13, kToMain},
    {kGroupChannel, "ATTR1", kTokChannel, 14, kToMain},
    {kGroupChannel, "ATTR2", kTokChannel, 15, kToMain},
    {kGroupChannel, "ATTR3", kTokChannel, 16, kToMain},
    {kGroupChannel, "ATTR4", kTokChannel, 17, kToMain},
    {kGroupChannel, "ATTR5", kTokChannel, 18, kToMain},
    {kGroupChannel, "ATTR6", kTokChannel, 19, kToMain},
    {kGroupChannel, "ATTR7", kTokChannel, 20, kToMain},
    {kGroupChannel, "ATTR8", kTokChannel, 21, kToMain},
    {kGroupChannel, "ATTR9", kTokChannel, 22, kToMain},
    {kGroupChannel, "ATTR10", kTokChannel, 23, kToMain},
    {kGroupChannel, "ATTR11", kTokChannel, 24, kToMain},
    {kGroupChannel, "ATTR12", kTokChannel, 25, kToMain},
    {kGroupChannel, "ATTR13", kTokChannel, 26, kToMain},
    {kGroupChannel, "ATTR14", kTokChannel, 27, kToMain},
    {kGroupChannel, "ATTR15", kTokChannel, 28, kToMain},
};

// Folds ASCII letters only and passes digits and everything else through, so "2D" becomes "2d".
// Written by hand because std::tolower depends on the locale and can't run in a constant
// expression.
constexpr char LowerChar(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// One word of the tables in lower case, with its entry in every group.
struct KeywordRow
{
    // Not zero-terminated when a word fills the array exactly, so read it through Word() and not
    // as a C string.
    char word[kLongestKeyword] = {};
    size_t length = 0;
    // Slots of groups that don't define the word keep their default contents, so finding a row
    // doesn't mean that the word has a meaning in the group being asked about.
    KeywordEntries entries;

    // The view points into this row, so it must not outlive the row or be kept across a sort that
    // moves rows.
    constexpr std::string_view Word() const { return {word, length}; }
};

// Folds only the text, so the row must already hold lower case. This lets the builder compare a
// definition as spelled, without making a lowered copy first.
constexpr bool SameLowerWord(const KeywordRow& row, std::string_view text)
{
    // Comparing lengths first tells "Exp" from "Exp2" and also keeps the loop inside the
    // characters that the row has really filled.
    if (row.length != text.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (row.word[i] != LowerChar(text[i]))
            return false;
    return true;
}

// The words sorted, each once; a later definition of a word in the same
// group replaces an earlier one.
struct KeywordTable
{
    // Sized for the case where no word repeats. Since words such as "Color" do repeat across
    // groups, some rows at the end stay empty.
    std::array<KeywordRow, std::size(kKeywords)> rows{};
    // Number of rows in use. Searching and sorting must stop here, not at rows.size().
    size_t count = 0;
};

// Takes the definitions one by one, finds or appends the row for each word, fills in that group's
// slot, and sorts at the end. The linear search per definition makes this quadratic, but the cost
// falls on the compiler and not on the running program.
constexpr KeywordTable BuildKeywordTable()
{
    KeywordTable table;
    for (const KeywordDef& def : kKeywords)
    {
        size_t at = 0;
        // Ends either on the row that already holds the word or at count, the next free row. That
        // index stays in bounds because each earlier definition added at most one row.
        while (at < table.count && !SameLowerWord(table.rows[at], def.text))
            ++at;
        KeywordRow& row = table.rows[at];
        // First sight of this word. For "Color" the main group's definition creates the row
        // "color", and the fog and channel definitions later land on that same row.
        if (at == table.count)
        {
            row.length = def.text.size();
            for (size_t k = 0; k < def.text.size(); ++k)
                row.word[k] = LowerChar(def.text[k]);
            ++table.count;
        }
        // Writes one slot and leaves the other groups' slots alone. The braces follow the member
        // order of the slot type, so reordering those members would mix up the three values.
        row.entries.group[def.group] = {def.token, def.code, def.nextContext};
    }
    // Only the used rows are sorted; the empty ones would otherwise move to the front and push
    // real words past count. Words are unique by now, so an unstable sort gives one fixed result.
    // The order is by character, not by number: "attr1", "attr10", "attr15", "attr2".
    std::sort(table.rows.begin(), table.rows.begin() + table.count,
              [](const KeywordRow& x, const KeywordRow& y) { return x.Word() < y.Word(); });
    return table;
}

// Checks the lengths against the fixed array in KeywordRow. A word of exactly kLongestKeyword
// characters passes, as no terminator is stored.
constexpr bool AllWordsFit()
{
    for (const KeywordDef& def : kKeywords)
        if (def.text.size() > kLongestKeyword)
            return false;
    return true;
}
// Placed ahead of the table so that an overlong new word stops the build at a clear condition,
// instead of as an out-of-bounds write deep inside BuildKeywordTable.
static_assert(AllWordsFit());

// Being constexpr, the table exists before any run-time initialization, so lookups work even from
// the constructors of static objects, and its constness lets threads read it without locking.
constexpr KeywordTable kKeywordTable = BuildKeywordTable();
} // namespace

// The argument must already be lower case: "Cull" finds nothing, while "cull" does. Returns null
// for an unknown or empty word. Otherwise the pointer leads into the static table, so it stays
// valid for the whole run and must not be freed.
const KeywordEntries* FindKeyword(std::string_view lowerWord)
{
    // Leaves out the unused rows, whose empty words would break the ascending order that the
    // search needs.
    const auto end = kKeywordTable.rows.begin() + kKeywordTable.count;
    // Must compare the same way as the sort in BuildKeywordTable; change one and the other has to
    // follow.
    const auto it = std::lower_bound(kKeywordTable.rows.begin(), end, lowerWord,
                                     [](const KeywordRow& row, std::string_view word) { return row.Word() < word; });
    // lower_bound gives the first row not less than the word, which need not be a match: "ex"
    // stops at "exp" and is rejected by the comparison. A word beyond the last row, such as "zz",
    // gives end, so that test has to come before the dereference.
    return it != end && it->Word() == lowerWord ? &it->entries : nullptr;
}
} // namespace ZudadoDor
