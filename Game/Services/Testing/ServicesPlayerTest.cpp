/*
 * Prepares a small game bundle with the SDK's data files and a player environment for tests of the
 * services. WriteServicesBundle writes the scenes, managers and assets as content and builds them;
 * WriteBundle does so for the fixture's own first scene and points the application at the result.
 * SetUp adds the SDK's test image and native fakes to the kit's fixture, and TearDown puts the
 * former bundle path back.
 */
#include "Game/Services/Testing/ServicesPlayerTest.h"

#include <fstream>
#include <sstream>

#include "Game/Kit/Testing/KitBundles.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Runtime/Core/Objects/ObjectTypes.h"
#include "Runtime/Mono/MonoManager.h"
#include "Sdk/Scripts/Testing/SdkTestClasses.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

namespace
{
// The smallest level list these tests start with: one level, "level1", with a 60 second timer and
// empty global defaults.
constexpr const char* kStartInfo = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>levelNames</key><array><string>level1</string></array>
<key>level1</key><dict><key>levelTimer</key><real>60</real></dict>
<key>Defaults</key><dict><key>Global</key><dict/></dict>
</dict></plist>
)";
} // namespace

bool WriteServicesBundle(const std::string& content, const std::string& folder, const std::string& firstScene,
                         std::string& output, const std::vector<ServicesScene>& moreScenes)
{
    // The first scene is always Kit.json and heads the list; the extra scenes follow in the order
    // given.
    std::vector<std::string> levels{"Scenes/Kit.json"};
    for (const auto& [name, scene] : moreScenes)
    {
        levels.push_back("Scenes/" + name + ".json");
        WriteContentFile(content, levels.back(), scene);
    }
    // Has to run before the managers file is read back and changed below.
    WriteKitManagers(content, levels);
    // The SDK's image carries the build-data asset's class.
    std::stringstream managers;
    // The temporary stream closes at the end of this statement, before the same file is written
    // again.
    managers << std::ifstream(content + "/ProjectSettings/Managers.json").rdbuf();
    std::string text = managers.str();
    // 10 is the length of "Game.dll" with its two quotes. The text must be there: replace throws
    // when find does not succeed. The SDK's image goes before the game's, in the same order as in
    // SetUp.
    text.replace(text.find("\"Game.dll\""), 10, "\"Brenvik.Plugins.ZOLT.dll\", \"Game.dll\"");
    WriteContentFile(content, "ProjectSettings/Managers.json", text);
    WriteContentFile(content, "Scenes/Kit.json", firstScene);
    WriteContentFile(content, "Resources/ZoltSerializedData.json", R"({"objects": [
        {"class": "MonoBehaviour", "id": "buildData", "script": "Brenvik.Plugins.ZOLT.ZoltSerializedData",
         "fields": {"m_Name": "ZoltSerializedData", "ruvovVersion": "4.6", "productName": "Classroom",
                    "bundleIdentifier": "com.brenvik.classroom", "bundleVersion": "1.0.0",
                    "androidBundleVersionCode": "1", "zoltVersion": "1.0.0", "buildTime": "today",
                    "ruvovScriptingBackend": "native"}}]})");
    WriteContentFile(content, "StreamingAssets/zolt_ios.json", kServicesStartConfig);
    WriteContentFile(content, "StreamingAssets/zolt/versions/versions.txt", "ZOLTGameLevelData 1.0");
    WriteContentFile(content, "StreamingAssets/Info.plist", kStartInfo);
    return BuildKitBundle(content, folder, output);
}

bool ServicesPlayerTest::WriteBundle(const std::string& folder)
{
    // Saved before it is overwritten, for TearDown to restore.
    m_PreviousBundlePath = GetApplicationBundlePath();
    SetApplicationBundlePath(folder);  // the streaming assets are the bundle's Data/Raw
    std::string output;
    const bool built = WriteServicesBundle(m_Content.Path(), folder, FirstScene(), output);
    // A failed build reports the builder's output but does not stop the test by itself, so the
    // caller has to look at the result.
    EXPECT_TRUE(built) << output;
    return built;
}

void ServicesPlayerTest::SetUp()
{
    // The kit's set-up goes first; the lines below replace the assembly list and add to what it
    // has prepared.
    KitPlayerTest::SetUp();
    SdkTests::RegisterSdkTestImage();
    MonoManager& mono = GetMonoManager();
    mono.GetAssemblyNames() = {"DivivUvozev.dll", "Brenvik.Plugins.ZOLT.dll", "Game.dll", "SdkScriptsTests.dll"};
    // Run after the list has changed, so that the manager works with the new assembly names.
    mono.AwakeFromLoad(kDefaultAwakeFromLoad);
    InstallZoltNativeFakes();
    // Set after the fakes are installed, and equal to the bundleVersion in the build-data asset
    // above.
    ZoltNativeFake().bundleVersion = "1.0.0";
    // Removes what an earlier test may have left, so a test sees only its own entries.
    SdkTests::Heard().clear();
}

void ServicesPlayerTest::TearDown()
{
    // The kit is taken down while the path still points to the test's bundle; only then is the old
    // path restored.
    KitPlayerTest::TearDown();
    SetApplicationBundlePath(m_PreviousBundlePath);
}
