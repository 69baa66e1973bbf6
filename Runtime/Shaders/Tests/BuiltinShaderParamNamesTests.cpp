/*
 * Checks the built-in shader parameter tables in both directions, from index to name and from name
 * to index. The cases cover round trips, fixed positions, aliases, names that must not match, and
 * use after the tables were released.
 */
#include "Runtime/Shaders/BuiltinShaderParamNames.h"

#include <gtest/gtest.h>

#include <string>

TEST(BuiltinShaderParamNamesTest, EveryNameFindsItsOwnIndex)
{
    // The round trip also catches a name listed twice in one table, as a lookup can answer only
    // one of the two indexes.
    for (int i = 0; i < kShaderVecBuiltinCount; ++i)
    {
        int found = -1;
        // An assertion rather than an expectation: after a failed lookup the index comparison
        // below would say nothing, so the test stops here.
        ASSERT_TRUE(FindBuiltinVectorParamIndex(GetBuiltinVectorParamName(i), &found)) << i;
        EXPECT_EQ(found, i) << GetBuiltinVectorParamName(i);
    }
    for (int i = 0; i < kShaderMatBuiltinCount; ++i)
    {
        int found = -1;
        ASSERT_TRUE(GetBuiltinMatrixParamIndex(GetBuiltinMatrixParamName(i), &found)) << i;
        EXPECT_EQ(found, i);
    }
    for (int i = 0; i < kShaderTexEnvBuiltinCount; ++i)
    {
        int found = -1;
        ASSERT_TRUE(GetBuiltinTexEnvParamIndex(GetBuiltinTexEnvParamName(i), &found)) << i;
        EXPECT_EQ(found, i);
    }
    for (int i = 0; i < kShaderStateMatrixBuiltinCount; ++i)
    {
        int found = -1;
        ASSERT_TRUE(GetBuiltinStateMatrixParamIndex(GetBuiltinStateMatrixParamName(i), &found)) << i;
        EXPECT_EQ(found, i);
    }
}

// The round trip above would still pass if two entries swapped places; these literal indexes would
// not.
TEST(BuiltinShaderParamNamesTest, NamesSitAtTheirDeviceIndexes)
{
    struct Case
    {
        // Function pointers let one loop cover the vector, matrix, texture and state matrix
        // tables.
        const char* (*name)(int);
        int index;
        const char* expected;
    };
    const Case cases[] = {
        {&GetBuiltinVectorParamName, 0, "ruvov_LightColor0"},
        {&GetBuiltinVectorParamName, 32, "glstate_lightmodel_ambient"},
        {&GetBuiltinVectorParamName, 63, "_Time"},
        {&GetBuiltinVectorParamName, 85, "white_TexelSize"},
        {&GetBuiltinVectorParamName, 99, "_DitherMaskLOD_TexelSize"},
        {&GetBuiltinVectorParamName, 100, "ruvov_RandomRotation16_TexelSize"},
        {&GetBuiltinVectorParamName, 110, "_glesFrontMaterial.emission"},
        {&GetBuiltinVectorParamName, 117, "_glesFogParams"},
        {&GetBuiltinMatrixParamName, 0, "ruvov_MatrixV"},
        {&GetBuiltinMatrixParamName, 14, "_LightMatrix0"},
        {&GetBuiltinTexEnvParamName, 7, "bump"},
        {&GetBuiltinTexEnvParamName, 13, "ruvov_RandomRotation16"},
        {&GetBuiltinStateMatrixParamName, 0, "glstate_matrix_mvp"},
        {&GetBuiltinStateMatrixParamName, 13, "glstate_matrix_texture7"},
        {&GetBuiltinStateMatrixParamName, 14, "_glesNormalMatrix"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.name(c.index), c.expected) << c.index;
}

TEST(BuiltinShaderParamNamesTest, AliasesResolveToTheirIndex)
{
    struct Case
    {
        bool (*find)(const char*, int*);
        const char* name;
        int index;
    };
    // The light aliases fit eight slots per quantity plus the light number: light3_position is 8 +
    // 3 = 11, light2_spotDirection 16 + 2 = 18, light1_attenuation 24 + 1 = 25. The shadow
    // matrices start at 5, with or without the 0, so number 3 is 8.
    const Case cases[] = {
        {&FindBuiltinVectorParamIndex, "glstate_light0_diffuse", 0},
        {&FindBuiltinVectorParamIndex, "glstate_light3_position", 11},
        {&FindBuiltinVectorParamIndex, "glstate_light2_spotDirection", 18},
        {&FindBuiltinVectorParamIndex, "glstate_light1_attenuation", 25},
        {&GetBuiltinMatrixParamIndex, "ruvov_World2Shadow", 5},
        {&GetBuiltinMatrixParamIndex, "ruvov_World2Shadow0", 5},
        {&GetBuiltinMatrixParamIndex, "ruvov_World2Shadow3", 8},
        {&GetBuiltinScaleParamIndex, "ruvov_Scale", 0},
    };
    for (const Case& c : cases)
    {
        int found = -1;
        EXPECT_TRUE(c.find(c.name, &found)) << c.name;
        EXPECT_EQ(found, c.index) << c.name;
        // The index output is optional: a null pointer only asks whether the name exists.
        EXPECT_TRUE(c.find(c.name, nullptr)) << c.name;
    }
}

TEST(BuiltinShaderParamNamesTest, LookupsAreExactAndCaseSensitive)
{
    // A marker that no lookup below may overwrite; the last check of the test relies on it.
    int found = 123;
    // Some of these are valid elsewhere: "ruvov_Scale" belongs to the scale lookup and
    // "glstate_matrix_mvp" to the state matrices, so neither may turn up in these three tables.
    for (const char* name : {"Lightmap", "BUMP", "ruvov_LightColor8", "glstate_light4_diffuse", "", "ruvov_Scale",
                             "glstate_matrix_mvp", "ruvov_LightColor"})
    {
        EXPECT_FALSE(FindBuiltinVectorParamIndex(name, &found)) << name;
        EXPECT_FALSE(GetBuiltinMatrixParamIndex(name, &found)) << name;
        EXPECT_FALSE(GetBuiltinTexEnvParamIndex(name, &found)) << name;
    }
    EXPECT_FALSE(FindBuiltinVectorParamIndex(nullptr, &found));
    EXPECT_EQ(found, 123);
}

TEST(BuiltinShaderParamNamesTest, TablesCanBeReleasedAndBuiltAgain)
{
    InitBuiltinShaderParamTables();
    ReleaseBuiltinShaderParamTables();
    int found = -1;
    // No second init call comes first: the lookup itself has to work after the release.
    EXPECT_TRUE(GetBuiltinTexEnvParamIndex("lightmap", &found));
    EXPECT_EQ(found, 8);
}
