/*
 * Checks how property names turn into integer values: ordinary names get rising non-negative
 * numbers on first use, while built-in names carry a kind tag in the top bits and a table index
 * below it. The name table is shared by the whole process, so the tests use names of their own and
 * compare values with each other instead of expecting fixed numbers. A cleanup empties the table,
 * after which ordinary names get new values, while built-in and engine names keep theirs.
 */
#include "Runtime/Shaders/BuiltinShaderParamNames.h"
#include "Runtime/Shaders/CachedPropertyName.h"
#include "Runtime/Shaders/EnginePropertyNames.h"
#include "Runtime/Shaders/FastPropertyName.h"

#include "Runtime/Base/RuntimeInitializeAndCleanup.h"

#include <gtest/gtest.h>

#include <string>

TEST(FastPropertyNameTest, OrdinaryNamesCountUpInOrderOfFirstUse)
{
    FastPropertyName first("_OrdinaryFirst");
    FastPropertyName second("_OrdinarySecond");
    ASSERT_GE(first.index, 0);
    // Holds only while both names are new to the table and nothing else is interned between the
    // two constructions.
    EXPECT_EQ(second.index, first.index + 1);
    EXPECT_EQ(FastPropertyName("_OrdinaryFirst"), first);
    EXPECT_FALSE(first.IsBuiltin());
    EXPECT_STREQ(first.GetName(), "_OrdinaryFirst");
}

TEST(FastPropertyNameTest, BuiltinNamesCarryTheirTagAndIndex)
{
    struct Case
    {
        const char* name;
        uint32_t value;
        const char* canonical;
    };
    // The top two bits give the kind: 0x4 for vectors, 0x8 for matrices, 0xC for textures. The
    // rest is the index, so 0x8000000E is matrix 14. Two spellings may share a value, as
    // glstate_light3_diffuse and ruvov_LightColor3 do at vector 3; GetName then answers the
    // canonical spelling, not the one passed in.
    const Case cases[] = {
        {"ruvov_LightColor3", 0x40000003, "ruvov_LightColor3"},
        {"glstate_light3_diffuse", 0x40000003, "ruvov_LightColor3"},
        {"glstate_light2_spotDirection", 0x40000012, "ruvov_SpotDirection2"},
        {"glstate_light3_attenuation", 0x4000001B, "ruvov_LightAtten3"},
        {"white_TexelSize", 0x40000055, "white_TexelSize"},
        {"_glesFogParams", 0x40000075, "_glesFogParams"},
        {"ruvov_MatrixV", 0x80000000, "ruvov_MatrixV"},
        {"_World2Shadow", 0x80000005, "_World2Shadow"},
        {"ruvov_World2Shadow0", 0x80000005, "_World2Shadow"},
        {"_LightMatrix0", 0x8000000E, "_LightMatrix0"},
        {"white", 0xC0000000, "white"},
        {"bump", 0xC0000007, "bump"},
        {"lightmap", 0xC0000008, "lightmap"},
        {"ruvov_RandomRotation16", 0xC000000D, "ruvov_RandomRotation16"},
    };
    for (const Case& c : cases)
    {
        FastPropertyName name(c.name);
        EXPECT_EQ(static_cast<uint32_t>(name.index), c.value) << c.name;
        EXPECT_TRUE(name.IsBuiltin()) << c.name;
        EXPECT_STREQ(name.GetName(), c.canonical) << c.name;
    }
}

TEST(FastPropertyNameTest, NamesTheTablesDoNotHoldAreOrdinary)
{
    // Per-draw matrices and the scale are recognised by the program code, not here;
    // built-in names differ from these only in case.
    for (const char* text : {"glstate_matrix_mvp", "ruvov_Scale", "Lightmap", "Bump", "RUVOV_MATRIXV"})
    {
        FastPropertyName name(text);
        EXPECT_FALSE(name.IsBuiltin()) << text;
        EXPECT_GE(name.index, 0) << text;
        EXPECT_STREQ(name.GetName(), text);
    }
}

TEST(FastPropertyNameTest, NamesDifferingOnlyInCaseStayApart)
{
    FastPropertyName lower("_maintexcase");
    FastPropertyName mixed("_MainTexCase");
    EXPECT_NE(lower, mixed);
    EXPECT_STREQ(lower.GetName(), "_maintexcase");
    EXPECT_STREQ(mixed.GetName(), "_MainTexCase");
}

TEST(FastPropertyNameTest, EmptyAndNullNames)
{
    // The empty string is a name like others, with an entry that is found again, whereas a null
    // pointer gives index -1 and no name.
    FastPropertyName empty("");
    EXPECT_TRUE(empty.IsValid());
    EXPECT_EQ(FastPropertyName(""), empty);
    EXPECT_STREQ(empty.GetName(), "");

    FastPropertyName none(nullptr);
    EXPECT_EQ(none.index, -1);
    EXPECT_STREQ(none.GetName(), "<noninit>");
}

TEST(FastPropertyNameTest, ValuesWithoutANameReadAsNoninit)
{
    // The first value is -1, the unset index. The second has no tag and lies far beyond the
    // ordinary names interned. The other three are one past the last vector (0x75), matrix (0x0E)
    // and texture (0x0D), so they probe the upper bound of each table.
    for (uint32_t value : {0xFFFFFFFFu, 0x3FFFFFFFu, 0x40000076u, 0x8000000Fu, 0xC000000Eu})
    {
        FastPropertyName name;
        name.index = static_cast<int>(value);
        EXPECT_STREQ(name.GetName(), "<noninit>") << std::hex << value;
    }
}

TEST(FastPropertyNameTest, HashIsCrc32WithTopFourBitsCleared)
{
    // With the top four bits cleared the first hex digit is 0, which leaves 28 bits. Different
    // names can therefore share a hash.
    EXPECT_EQ(ComputePropertyNameHash("_MainTex"), 0x0D6A83C9u);
    EXPECT_EQ(ComputePropertyNameHash(""), 0u);
    EXPECT_EQ(ComputePropertyNameHash("_Prop3985819"), 0x0FC87D9Au);
}

TEST(FastPropertyNameTest, FindByHashPrefersTheLastNameInNameOrder)
{
    FastPropertyName mainTex("_MainTex");
    EXPECT_EQ(FindPropertyNameByHash(ComputePropertyNameHash("_MainTex")), mainTex.index);
    EXPECT_EQ(FindPropertyNameByHash(ComputePropertyNameHash("_NeverInterned")), -1);

    // These two texts share one 28-bit hash.
    FastPropertyName later("_Prop4420602");
    // Interned second although it sorts first. A rule that the newest name wins would answer this
    // one, so the check below tells name order from that rule.
    FastPropertyName earlier("_Prop3985819");
    ASSERT_EQ(ComputePropertyNameHash("_Prop4420602"), ComputePropertyNameHash("_Prop3985819"));
    EXPECT_EQ(FindPropertyNameByHash(0x0FC87D9A), later.index);
    (void)earlier;
}

TEST(FastPropertyNameTest, CleanupForgetsNamesButNeverReusesValues)
{
    FastPropertyName before("_BeforeCleanup");
    CleanupFastPropertyNames();
    EXPECT_EQ(FindPropertyNameByHash(ComputePropertyNameHash("_BeforeCleanup")), -1);
    EXPECT_STREQ(before.GetName(), "<noninit>");

    FastPropertyName after("_AfterCleanup");
    // Numbering goes on after a cleanup instead of starting again. An ordinary value kept from
    // before thus reads as having no name, and cannot silently come to mean another property.
    EXPECT_GT(after.index, before.index);
    EXPECT_EQ(static_cast<uint32_t>(FastPropertyName("bump").index), 0xC0000007u);
    EXPECT_NE(FastPropertyName("_BeforeCleanup"), before);
}

TEST(FastPropertyNameTest, ACachedNameFollowsTheTableAcrossCleanups)
{
    // Static, so it outlives the cleanups below. It has to notice that the table was emptied and
    // intern its text again, because the value it held no longer names anything.
    static const CachedPropertyName cached("_CachedAcrossCleanup");
    const FastPropertyName first = cached;
    EXPECT_EQ(first, FastPropertyName("_CachedAcrossCleanup"));
    EXPECT_EQ(cached.Get(), first) << "kept while the table stays";
    // The second round checks that a value which was already refreshed once is refreshed again.
    for (int cleanup = 0; cleanup < 2; ++cleanup)
    {
        const FastPropertyName before = cached;
        CleanupFastPropertyNames();
        const FastPropertyName after = cached;
        EXPECT_NE(after, before);
        EXPECT_EQ(after, FastPropertyName("_CachedAcrossCleanup"));
        EXPECT_STREQ(after.GetName(), "_CachedAcrossCleanup");
    }
    // A built-in value does not depend on the table, so a cleanup must leave it as it was.
    static const CachedPropertyName builtin("white");
    CleanupFastPropertyNames();
    EXPECT_EQ(static_cast<uint32_t>(builtin.Get().index), 0xC0000000u);
}

TEST(FastPropertyNameTest, EngineNamesKeepTheirFixedValuesAcrossCleanups)
{
    // The second pass sees the table after a cleanup, so the engine names have to be back at their
    // fixed places by then.
    for (int cleanup = 0; cleanup < 2; ++cleanup)
    {
        for (int i = 0; i < EnginePropertyNames::kCount; ++i)
        {
            const std::string text(EnginePropertyNames::kTexts[i]);
            EXPECT_STREQ(FastPropertyName::FromIndex(i).GetName(), text.c_str());
            // The position in kTexts must equal the name's value. A text that is also in a
            // built-in table would get a tagged value instead of i.
            EXPECT_FALSE(FindBuiltinVectorParamIndex(text.c_str(), nullptr) ||
                         GetBuiltinMatrixParamIndex(text.c_str(), nullptr) ||
                         GetBuiltinTexEnvParamIndex(text.c_str(), nullptr))
                << text << " is a built-in name";
            EXPECT_EQ(FastPropertyName(text.c_str()).index, i) << text;
            EXPECT_EQ(FindPropertyNameByHash(ComputePropertyNameHash(text.c_str())), i) << text;
        }
        // Ordinary names start after the engine names, so they cannot take one of the fixed
        // values.
        EXPECT_GE(FastPropertyName("_NotAnEngineName").index, EnginePropertyNames::kCount);
        CleanupFastPropertyNames();
    }
    EXPECT_EQ(EnginePropertyNames::kMainTex, FastPropertyName("_MainTex"));
    EXPECT_EQ(EnginePropertyNames::kGUIClipTextureMatrix, FastPropertyName("_GUIClipTextureMatrix"));
}

TEST(FastPropertyNameTest, EngineShutdownFreesTheTable)
{
    FastPropertyName name("_BeforeShutdown");
    ASSERT_EQ(FindPropertyNameByHash(ComputePropertyNameHash("_BeforeShutdown")), name.index);
    // The table has to go with the general runtime cleanups, without a direct call to
    // CleanupFastPropertyNames.
    ExecuteRuntimeCleanups();
    EXPECT_EQ(FindPropertyNameByHash(ComputePropertyNameHash("_BeforeShutdown")), -1);
}
