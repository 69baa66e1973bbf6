/*
 * Boots a player, takes its live settings manager and pins the bytes of its shader list as a file
 * writer puts them out, first empty and then with two references. The type tree is generated from
 * the same object afterwards, so the stored bytes and the layout described for them are checked
 * side by side.
 */
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Serialize/TypeTree.h"
#include "Runtime/Player/GraphicsSettings.h"
#include "Runtime/Player/Testing/TestPlayer.h"
#include "Runtime/SerializedFile/TypeTreeQueries.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(GraphicsSettingsTest, StoresTheShaderListAsACountAndFileReferences)
{
    TestPlayer player;
    player.BootWithCodeManagers();
    auto* settings = static_cast<GraphicsSettings*>(GetGameManagerIfExists(ManagerContext::kGraphicsSettings));
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->GetClassID(), 30);
    EXPECT_TRUE(settings->m_AlwaysIncludedShaders.empty());

    SerializedFileWriter writer;
    const std::vector<uint8_t> empty = writer.SerializeObject(*settings, kTransferSerializedFile);
    EXPECT_EQ(empty, (std::vector<uint8_t>{0, 0, 0, 0}));

    // Instance ID -40 gets file index 1 and path ID 7 before the second write, while 0 stays
    // unmapped. A 4-byte count and two elements of 4 + 4 bytes make the 20 bytes compared below.
    writer.MapInstanceID(-40, 1, 7);
    settings->m_AlwaysIncludedShaders = {{-40}, {0}};
    const std::vector<uint8_t> two = writer.SerializeObject(*settings, kTransferSerializedFile);
    // The count, then {file index, path ID} per element; an unmapped one is {0, 0}.
    const uint8_t expected[] = {2, 0, 0, 0, 1, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    ASSERT_EQ(two.size(), sizeof(expected));
    EXPECT_EQ(std::memcmp(two.data(), expected, sizeof(expected)), 0);

    TypeTree tree;
    GenerateTypeTree(*settings, tree);
    EXPECT_EQ(tree.m_Type, "GraphicsSettings");
    EXPECT_EQ(tree.m_Version, 2);
    const TypeTree* data = FindTypeTreeByPath(tree, "m_AlwaysIncludedShaders.Array.data");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->m_Type, "PPtr<Shader>");
    EXPECT_NE(FindTypeTreeByPath(tree, "m_AlwaysIncludedShaders.Array.data.m_PathID"), nullptr);
}
