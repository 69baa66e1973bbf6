/*
 * Pins down how shader tags, keywords and property names are numbered, looked up and forgotten,
 * and how parsed property declarations are stored. The registries are process-wide state, so the
 * fixture empties them around each of its tests, and the calls inside a test must keep their
 * order, since IDs are handed out on first use. The declaration tests fill a local list and need
 * no fixture.
 */
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderPropertyDeclarations.h"
#include "Runtime/Shaders/ShaderTags.h"

#include <gtest/gtest.h>

#include <string>

using namespace ZudadoDor;

namespace
{
// Without the reset, IDs left by an earlier test would shift the exact numbers expected here.
class ShaderNameRegistriesTest : public ::testing::Test
{
protected:
    void SetUp() override { CleanupShaderNameRegistries(); }
    void TearDown() override { CleanupShaderNameRegistries(); }
};
} // namespace

TEST_F(ShaderNameRegistriesTest, TagIDsAreDenseCaseInsensitiveAndKeepTheFirstSpelling)
{
    EXPECT_EQ(GetShaderTagID("Queue"), 0);
    // Another case finds the existing entry and uses up no ID, so "true" still gets 1 after three
    // calls.
    EXPECT_EQ(GetShaderTagID("QUEUE"), 0);
    EXPECT_EQ(GetShaderTagID("queue"), 0);
    EXPECT_EQ(GetShaderTagID("true"), 1);
    EXPECT_EQ(GetShaderTagID(""), 2);
    EXPECT_EQ(GetShaderTagID("Transparent"), 3);
    EXPECT_EQ(GetShaderTagName(GetShaderTagID("QUEUE")), "Queue");
    EXPECT_EQ(GetShaderTagName(2), "");
}

TEST_F(ShaderNameRegistriesTest, TagNamesOfIDsNeverHandedOutAreUnknown)
{
    GetShaderTagID("LIGHTMODE");
    // Only ID 0 exists here, so 1 is the first unused ID, next to a negative and a far one.
    for (int id : {-1, 1, 1000})
        EXPECT_EQ(GetShaderTagName(id), "<unknown tag>") << id;
}

TEST_F(ShaderNameRegistriesTest, TagOrderFoldsLettersOnlyAndTreatsHighBytesAsNegative)
{
    // "[" and "{" differ; the byte 0xC0 sorts before every ASCII text.
    const int bracket = GetShaderTagID("[");
    // "[" is 0x5B and "{" is 0x7B, the same 0x20 apart as "A" and "a", so folding by that bit
    // alone would merge them.
    const int brace = GetShaderTagID("{");
    const int high = GetShaderTagID("\xC0");
    EXPECT_NE(bracket, brace);
    EXPECT_NE(high, bracket);
    EXPECT_EQ(GetShaderTagID("A"), GetShaderTagID("a"));
    EXPECT_EQ(GetShaderTagName(high), "\xC0");
}

TEST_F(ShaderNameRegistriesTest, TagMapSetReplacesAndInsertMissingKeepsPresentKeys)
{
    ShaderTagMap pass;
    pass.Set(1, 10);
    pass.Set(1, 11);
    EXPECT_EQ(pass.Find(1), 11);
    EXPECT_EQ(pass.Find(2), -1);

    ShaderTagMap subShader;
    subShader.Set(1, 20);
    subShader.Set(2, 21);
    // Key 1 is in both maps and keeps 11 over 20; key 2 is only in subShader and arrives with 21.
    pass.InsertMissing(subShader);
    EXPECT_EQ(pass.Find(1), 11);
    EXPECT_EQ(pass.Find(2), 21);
    EXPECT_EQ(pass.size(), 2u);
}

TEST_F(ShaderNameRegistriesTest, BuiltinKeywordsComeFirstInTableOrder)
{
    EXPECT_EQ(ShaderKeywords::Create("SPOT"), 0);
    // One Create call registers the whole built-in table, not just the name asked for.
    EXPECT_EQ(ShaderKeywords::GetRegisteredCount(), 19);
    // Order matters: MY_KEYWORD takes 19, the first index after the built-ins, "spot" differs from
    // "SPOT" by case and takes 20, and the repeated MY_KEYWORD finds 19 again.
    const struct
    {
        const char* name;
        int index;
    } cases[] = {{"DIRECTIONAL", 1}, {"POINT_COOKIE", 4}, {"SHADOWS_NATIVE", 11}, {"LIGHTMAP_ON", 13},
                 {"HDR_LIGHT_PREPASS_ON", 18}, {"MY_KEYWORD", 19}, {"spot", 20}, {"MY_KEYWORD", 19}};
    for (const auto& c : cases)
        EXPECT_EQ(ShaderKeywords::Create(c.name), c.index) << c.name;
}

TEST_F(ShaderNameRegistriesTest, KeywordsBeyondTheCapAreNotRegisteredAndSetNoBit)
{
    for (int i = kShaderKeywordBuiltinCount; i < kMaxShaderKeywords; ++i)
        ASSERT_EQ(ShaderKeywords::Create("K" + std::to_string(i)), i);
    EXPECT_EQ(ShaderKeywords::Create("ONE_TOO_MANY"), 64);
    // The repeat shows that the refused name was not stored; 64 is one past the last valid index.
    EXPECT_EQ(ShaderKeywords::Create("ONE_TOO_MANY"), 64);
    EXPECT_EQ(ShaderKeywords::GetRegisteredCount(), 64);

    ShaderKeywordSet set;
    set.Enable(64);
    set.Enable(-1);
    EXPECT_EQ(set.GetMask(), 0u);
    set.Enable(63);
    set.Enable(0);
    EXPECT_EQ(set.words[0], 1u);
    // Index 63 is word 63 / 32 = 1, bit 63 % 32 = 31.
    EXPECT_EQ(set.words[1], 0x80000000u);
    EXPECT_TRUE(set.IsEnabled(63));
    EXPECT_FALSE(set.IsEnabled(64));
}

TEST_F(ShaderNameRegistriesTest, CleanupForgetsTagsKeywordsAndNamesAndMayRunTwice)
{
    GetShaderTagID("RenderType");
    GetShaderTagID("Opaque");
    ShaderKeywords::Create("FIRST");
    ShaderKeywords::Create("SECOND");
    const FastPropertyName before("_CleanupProbe");

    CleanupShaderNameRegistries();
    CleanupShaderNameRegistries();

    EXPECT_EQ(GetShaderTagName(0), "<unknown tag>");
    EXPECT_EQ(GetShaderTagID("Opaque"), 0);
    EXPECT_EQ(ShaderKeywords::GetRegisteredCount(), 0);
    // SECOND had index 20 before the cleanup; now it is asked for first and gets 19.
    EXPECT_EQ(ShaderKeywords::Create("SECOND"), 19);
    EXPECT_EQ(ShaderKeywords::Create("FIRST"), 20);
    // A FastPropertyName may outlive the cleanup, but its name then reads as a placeholder.
    EXPECT_STREQ(before.GetName(), "<noninit>");
}

TEST(ShaderPropertyDeclarations, FlagAttributesAnyCaseBecomeFlagsOthersAreKeptInOrder)
{
    ParserPropertyList list;
    AddFloatProperty(list, "_A", "A", {"hideininspector", "Header(x)", "PERRENDERERDATA", "NoScaleOffset"}, 2);
    AddFloatProperty(list, "_B", "", {"PerRendererData"}, 0);
    ASSERT_EQ(list.size(), 2u);
    // 1 for hideininspector plus 2 for PERRENDERERDATA; the second entry shows the 2 alone.
    EXPECT_EQ(list[0].flags, 3);
    EXPECT_EQ(list[0].attributes, (std::vector<std::string>{"Header(x)", "NoScaleOffset"}));
    EXPECT_EQ(list[1].flags, 2);
    EXPECT_TRUE(list[1].attributes.empty());
}

TEST(ShaderPropertyDeclarations, AddOperationsStoreKindDefaultsAndTextureOptions)
{
    ParserPropertyList list;
    AddColorProperty(list, "_Color", "Main Color", {}, 1, 0.5f, 0, 1);
    AddVectorProperty(list, "_V", "V", {}, 1, 2, 3, 4);
    AddRangeProperty(list, "_Shininess", "Shininess", {}, 0.5f, 0, 1);
    ParserTextureOptions cube;
    cube.dimension = 4;
    cube.defaultTexture = "white";
    AddTextureProperty(list, "_Cube", "Cube", {}, cube);
    // A repeated name is appended, not merged, so the list holds five entries.
    AddFloatProperty(list, "_Color", "twice", {}, 7);

    ASSERT_EQ(list.size(), 5u);
    const struct
    {
        int kind;
        float defaults[4];
    } expected[] = {{0, {1, 0.5f, 0, 1}}, {1, {1, 2, 3, 4}}, {3, {0.5f, 0, 1, 0}}, {4, {0, 0, 0, 0}}, {2, {7, 0, 0, 0}}};
    for (size_t i = 0; i < list.size(); ++i)
    {
        EXPECT_EQ(list[i].kind, expected[i].kind) << i;
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(list[i].defaultValue[c], expected[i].defaults[c]) << i << "," << c;
    }
    EXPECT_EQ(list[3].textureOptions.dimension, 4);
    EXPECT_EQ(list[3].textureOptions.texGen, 0);
    EXPECT_EQ(list[3].textureOptions.matrixName, "");
    EXPECT_EQ(list[3].textureOptions.defaultTexture, "white");
    EXPECT_EQ(list[0].textureOptions.dimension, 5);
    EXPECT_EQ(list[4].description, "twice");
}
