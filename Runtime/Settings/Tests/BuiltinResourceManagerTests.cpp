#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/PersistentManager/PathNamePersistentManager.h"
#include "Runtime/Scripting/ScriptingClasses.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingRuntime.h"
#include "Runtime/Scripting/ScriptingWrappers.h"
#include "Runtime/Settings/BuiltinResourceManager.h"
#include "Runtime/Settings/ScriptingBuiltinResource.h"
#include "Runtime/Settings/Tests/SettingsTestClasses.h"
#include "Runtime/Settings/Tests/SettingsTestSupport.h"
#include "ScriptAPI/EngineImage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>

namespace
{
constexpr int kTexture = 27;
constexpr int kShader = 48;
constexpr int kMonoBehaviour = 114;
constexpr int kMonoScript = 115;

class BuiltinResourcesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        InitPathNamePersistentManager();
        CreateBuiltinResourceManagers();
        m_Source = std::make_unique<FakeObjectSource>();
    }
    void TearDown() override
    {
        m_Source.reset();
        DestroyBuiltinResourceManagers();
        CleanupPersistentManager();
    }

    BuiltinResourceManager& Manager() { return GetBuiltinResourceManager(); }
    const BuiltinResourceManager::Resource& Row(const char* name, int classID)
    {
        for (const BuiltinResourceManager::Resource& row : Manager().GetResources())
            if (std::strcmp(row.name, name) == 0 && row.classID == classID)
                return row;
        ADD_FAILURE() << name;
        return Manager().GetResources().front();
    }
    // The file holds an object of this class at the row's local identifier.
    void Store(const char* name, int rowClassID, int storedClassID)
    {
        m_Source->Provide(Row(name, rowClassID).instanceID, storedClassID);
    }

    std::unique_ptr<FakeObjectSource> m_Source;
};
} // namespace

TEST_F(BuiltinResourcesTest, TableIsSortedByNameThenClass)
{
    EXPECT_TRUE(Manager().GetResources().empty());
    EXPECT_EQ(Manager().GetResource(kShader, "Internal-ErrorShader.shader"), nullptr);
    Manager().InitializeResources();
    const std::vector<BuiltinResourceManager::Resource>& rows = Manager().GetResources();
    ASSERT_EQ(rows.size(), 70u);
    for (std::size_t i = 1; i < rows.size(); ++i)
    {
        int byName = std::strcmp(rows[i - 1].name, rows[i].name);
        EXPECT_TRUE(byName < 0 || (byName == 0 && rows[i - 1].classID < rows[i].classID)) << rows[i].name;
    }
    // The three rows of one name, in class order.
    auto arial = std::find_if(rows.begin(), rows.end(), [](const auto& row) { return std::strcmp(row.name, "Arial.ttf") == 0; });
    ASSERT_NE(arial, rows.end());
    EXPECT_EQ(arial[0].classID, TestMaterial::kClassID);
    EXPECT_EQ(arial[0].localIdentifier, 10100);
    EXPECT_EQ(arial[1].classID, TestTexture2D::kClassID);
    EXPECT_EQ(arial[1].localIdentifier, 10103);
    EXPECT_EQ(arial[2].classID, TestFont::kClassID);
    EXPECT_EQ(arial[2].localIdentifier, 10102);

    struct Case
    {
        const char* name;
        int classID;
        std::int32_t localIdentifier;
    };
    for (Case c : {Case{"Internal-ErrorShader.shader", kShader, 17}, {"Soft.psd", TestTexture2D::kClassID, 10001},
                   {"VazuDave/VazuDave.guiskin", kMonoBehaviour, 11000}, {"VazuDave/box.png", TestTexture2D::kClassID, 11001},
                   {"VazuDave/textfield hover.png", TestTexture2D::kClassID, 11026}, {"GUISkin", kMonoScript, 12001},
                   {"pyramid.fbx", TestMesh::kClassID, 10213}, {"Sprites-Default.mat", TestMaterial::kClassID, 10754}})
        EXPECT_EQ(Row(c.name, c.classID).localIdentifier, c.localIdentifier) << c.name;

    // Every row has the persistent manager's identity for its place in the resource file.
    std::set<int> ids;
    for (const BuiltinResourceManager::Resource& row : rows)
    {
        EXPECT_EQ(row.instanceID, GetPersistentManager()->GetInstanceIDFromPathAndFileID(
                                      "library/ruvov default resources", row.localIdentifier));
        ids.insert(row.instanceID);
    }
    EXPECT_EQ(ids.size(), 70u);
    EXPECT_EQ(Manager().GetResourcePath(), "Library/ruvov default resources");
}

TEST_F(BuiltinResourcesTest, AClassTheBuildLacksGetsMinusOne)
{
    Manager().RegisterResource(5, "Missing", "NoSuchClass");
    ASSERT_EQ(Manager().GetResources().size(), 1u);
    EXPECT_EQ(Manager().GetResources()[0].classID, -1);
}

TEST_F(BuiltinResourcesTest, OneNameAskedAsThreeClassesGivesThreeObjects)
{
    Manager().InitializeResources();
    Store("Arial.ttf", TestFont::kClassID, TestFont::kClassID);
    Store("Arial.ttf", TestMaterial::kClassID, TestMaterial::kClassID);
    Store("Arial.ttf", TestTexture2D::kClassID, TestTexture2D::kClassID);
    LogCapture log;
    Object* font = Manager().GetResource(TestFont::kClassID, "Arial.ttf");
    Object* material = Manager().GetResource(TestMaterial::kClassID, "Arial.ttf");
    Object* texture = Manager().GetResource(TestTexture2D::kClassID, "Arial.ttf");
    ASSERT_NE(font, nullptr);
    ASSERT_NE(material, nullptr);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(font->GetClassID(), TestFont::kClassID);
    EXPECT_EQ(material->GetClassID(), TestMaterial::kClassID);
    EXPECT_EQ(texture->GetClassID(), TestTexture2D::kClassID);
    // Loaded once, on first request.
    EXPECT_EQ(m_Source->reads.size(), 3u);
    EXPECT_EQ(Manager().GetResource(TestFont::kClassID, "Arial.ttf"), font);
    EXPECT_EQ(m_Source->reads.size(), 3u);

    // Unknown pairs answer null without a message or a load.
    EXPECT_EQ(Manager().GetResource(TestMesh::kClassID, "Arial.ttf"), nullptr);
    EXPECT_EQ(Manager().GetResource(TestFont::kClassID, "arial.ttf"), nullptr);
    EXPECT_EQ(Manager().GetResource(TestFont::kClassID, "Arial"), nullptr);
    EXPECT_EQ(Manager().GetResource(TestFont::kClassID, ""), nullptr);
    EXPECT_EQ(m_Source->reads.size(), 3u);
    EXPECT_TRUE(log.Empty());
}

TEST_F(BuiltinResourcesTest, TheSearchKeyIncludesTheExactClass)
{
    Manager().InitializeResources();
    Store("Soft.psd", TestTexture2D::kClassID, TestTexture2D::kClassID);
    EXPECT_EQ(Manager().GetResource(kTexture, "Soft.psd"), nullptr);
    EXPECT_NE(Manager().GetResource(TestTexture2D::kClassID, "Soft.psd"), nullptr);
}

TEST_F(BuiltinResourcesTest, WrongClassOrNothingInTheFileIsAnError)
{
    Manager().InitializeResources();
    Store("Soft.psd", TestTexture2D::kClassID, TestMesh::kClassID);
    for (const char* name : {"Soft.psd", "Cube.fbx"})
    {
        LogCapture log;
        int classID = std::strcmp(name, "Soft.psd") == 0 ? TestTexture2D::kClassID : TestMesh::kClassID;
        EXPECT_EQ(Manager().GetResource(classID, name), nullptr);
        EXPECT_EQ(log.CountContaining("The resource " + std::string(name) + " could not be loaded from the resource file!"), 1u);
    }
}

TEST_F(BuiltinResourcesTest, ScriptsAskByTypeAndPath)
{
    static bool started = [] {
        InitializeScriptingRuntime();
        DivivUvozev::RegisterEngineImage();
        return true;
    }();
    static_cast<void>(started);
    auto* mono = NewManager<MonoManager>();
    mono->GetAssemblyNames() = {"DivivUvozev.dll"};
    mono->AwakeFromLoad(kDefaultAwakeFromLoad);

    Manager().InitializeResources();
    Store("Arial.ttf", TestFont::kClassID, TestFont::kClassID);
    Store("Cube.fbx", TestMesh::kClassID, TestMesh::kClassID);
    auto typeOf = [](const char* name) { return ScriptingClassGetSystemTypeObject(GetBuiltinScriptingClass(name)); };

    ScriptingObjectPtr font = GetScriptingBuiltinResource(typeOf("Font"), "Arial.ttf");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(ScriptingWrapperGetCachedPtr(font), Manager().GetResource(TestFont::kClassID, "Arial.ttf"));
    EXPECT_NE(GetScriptingBuiltinResource(typeOf("Mesh"), "Cube.fbx"), nullptr);
    EXPECT_EQ(GetScriptingBuiltinResource(typeOf("Mesh"), "Arial.ttf"), nullptr);
    // The type's class is Texture, for which no row exists.
    EXPECT_EQ(GetScriptingBuiltinResource(typeOf("Texture"), "Soft.psd"), nullptr);

    try
    {
        GetScriptingBuiltinResource(typeOf("Font"), "");
        ADD_FAILURE() << "an empty path must raise";
    }
    catch (const ScriptRuntime::ScriptException& exception)
    {
        EXPECT_NE(std::string(exception.what()).find("ArgumentException"), std::string::npos) << exception.what();
        EXPECT_NE(std::string(exception.what()).find("Invalid path"), std::string::npos) << exception.what();
    }
}
