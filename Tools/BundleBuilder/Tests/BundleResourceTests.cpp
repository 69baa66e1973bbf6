// The resource index the builder makes: keys are the resource files' paths
// below Resources/, lowered, without extension; a file with several objects
// gives one entry per object, in file order.
#include "Runtime/Assets/TextAsset.h"
#include "Runtime/Base/File.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/PersistentManager/ManagerLoading.h"
#include "Runtime/PersistentManager/PathNamePersistentManager.h"
#include "Runtime/Settings/ResourceManager.h"
#include "Tools/BundleBuilder/BundleBuilder.h"
#include "Tools/BundleBuilder/Testing/BundleDataReader.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

#include <gtest/gtest.h>

// Two authored files are added to the test content, built into a bundle and read back through the
// player's global-manager load. The index is then checked as a whole list and through a lookup by
// path. The content has to be written before the build, and the reader set up on the bundle's Data
// folder before the managers load.
TEST(BundleResources, KeysAreLowerCasePathsWithoutExtensionInFileOrder)
{
    TempFolder folder;
    const std::string content = folder / "Content";
    WriteTestContent(content);
    WriteContentFile(content, "Resources/UI/Title Screen.json", R"({"objects": [
        {"class": "TextAsset", "fields": {"m_Name": "first", "m_Script": "1"}},
        {"class": "TextAsset", "fields": {"m_Name": "second", "m_Script": "2"}}]})");
    WriteContentFile(content, "Resources/Zebra.txt.json", R"({"objects": [{"class": "TextAsset", "fields": {"m_Script": "z"}}]})");
    BuildBundle(content, folder / "Bundle");

    BundleDataReader reader(folder / "Bundle/Data");
    std::string error;
    PlayerLoadGlobalManagers(error, "mainData");
    auto* resources = static_cast<ResourceManager*>(GetManagerPtrFromContext(ManagerContext::kResourceManager));
    ASSERT_NE(nullptr, resources);
    std::vector<std::string> keys;
    for (const ResourceManager::Entry& entry : resources->GetAllEntries())
        keys.push_back(entry.first);
    // Comparing whole lists pins order and repeats: the two-object file gives its key twice, and
    // only the last extension goes, so "Zebra.txt.json" becomes "zebra.txt".
    EXPECT_EQ((std::vector<std::string>{"ui/title screen", "ui/title screen", "zebra.txt"}), keys);
    // The query keeps its capitals and still finds the lowered key. The range spans both equal
    // keys, first object first.
    ResourceManager::Range found = resources->FindPath("UI/Title Screen");
    ASSERT_EQ(2u, found.size());
    EXPECT_STREQ("first", static_cast<Object*>(found[0].second)->GetName());
    EXPECT_STREQ("second", static_cast<Object*>(found[1].second)->GetName());
}
