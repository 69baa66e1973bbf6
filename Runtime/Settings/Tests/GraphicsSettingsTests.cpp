#include "Runtime/Settings/GraphicsSettings.h"
#include "Runtime/Settings/Tests/SettingsTestSupport.h"

#include <gtest/gtest.h>

TEST(GraphicsSettings, AnEmptyListIsOneZeroCount)
{
    GraphicsSettings* settings = NewManager<GraphicsSettings>();
    const Bytes bytes = WriteObject(*settings);
    EXPECT_EQ(Bytes({0, 0, 0, 0}), bytes);
    settings->m_AlwaysIncludedShaders = {PPtr<Shader>(8)};
    const ReadResult result = ReadObject(*settings, bytes);
    EXPECT_EQ(4u, result.end);
    EXPECT_TRUE(settings->m_AlwaysIncludedShaders.empty());
}

TEST(GraphicsSettings, ShadersTravelAsTwoWordsEachAndRemap)
{
    GraphicsSettings* settings = NewManager<GraphicsSettings>();
    Bytes bytes;
    Le32(bytes, 2);
    Le32(bytes, 12), Le32(bytes, 0);
    Le32(bytes, 0), Le32(bytes, 0);
    const ReadResult result = ReadObject(*settings, bytes);
    EXPECT_EQ(bytes.size(), result.end);
    EXPECT_EQ((std::vector<PPtr<Shader>>{PPtr<Shader>(12), PPtr<Shader>()}), settings->m_AlwaysIncludedShaders);
    EXPECT_EQ(bytes, WriteObject(*settings));
    EXPECT_EQ(2, RemapObject(*settings, 100));
    EXPECT_EQ((std::vector<PPtr<Shader>>{PPtr<Shader>(112), PPtr<Shader>()}), settings->m_AlwaysIncludedShaders);
}

TEST(GraphicsSettings, TypeTreeIsVersionTwoWithAShaderVector)
{
    GraphicsSettings* settings = NewManager<GraphicsSettings>();
    const std::string expected =
        "GraphicsSettings Base -1 v 2\n"
        "  vector m_AlwaysIncludedShaders -1\n"
        "    Array Array -1\n"
        "      int size 4\n"
        "      PPtr<Shader> data 8\n"
        "        int m_FileID 4 meta 0x1\n"
        "        int m_PathID 4 meta 0x1\n";
    EXPECT_EQ(ObjectTypeTree(*settings), expected);
    EXPECT_EQ(GraphicsSettings::kClassID, Object::StringToClassID("GraphicsSettings"));
    EXPECT_TRUE(IsDerivedFromClassID(GraphicsSettings::kClassID, GlobalGameManager::kClassID));
}
