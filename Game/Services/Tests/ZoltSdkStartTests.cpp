// The SDK's start in the player on a small built bundle: the service manager
// sets up over recording native fakes, reading its configuration, versions
// and build data from the bundle; the level data "Info" comes from the
// bundle's raw streaming assets; the services hear the start before the
// resume is raised.
#include <fstream>
#include <sstream>

#include "Game/Kit/Testing/KitBundles.h"
#include "Game/Kit/Testing/KitPlayerTest.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Runtime/Core/Objects/ObjectTypes.h"
#include "Runtime/Mono/MonoManager.h"
#include "Sdk/Scripts/Testing/SdkTestClasses.h"
#include "Sdk/Scripts/ZOLTMgr.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

namespace
{
using namespace Brenvik::Plugins::ZOLT;
using Strings = std::vector<std::string>;

constexpr const char* kStartConfig = R"({"global": {"debug": "no", "appId": "classroom"}})";
constexpr const char* kStartInfo = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>levelNames</key><array><string>level1</string></array>
<key>level1</key><dict><key>levelTimer</key><real>60</real></dict>
<key>Defaults</key><dict><key>Global</key><dict/></dict>
</dict></plist>
)";

class ZoltSdkStartTest : public KitPlayerTest
{
protected:
    bool WriteBundle(const std::string& folder) override
    {
        m_PreviousBundlePath = GetApplicationBundlePath();
        SetApplicationBundlePath(folder);  // the streaming assets are the bundle's Data/Raw
        const std::string content = m_Content.Path();
        WriteKitManagers(content, {"Scenes/Kit.json"});
        // The SDK's image carries the build-data asset's class.
        std::stringstream managers;
        managers << std::ifstream(content + "/ProjectSettings/Managers.json").rdbuf();
        std::string text = managers.str();
        text.replace(text.find("\"Game.dll\""), 10, "\"Brenvik.Plugins.ZOLT.dll\", \"Game.dll\"");
        WriteContentFile(content, "ProjectSettings/Managers.json", text);
        WriteContentFile(content, "Scenes/Kit.json", R"({"objects": []})");
        WriteContentFile(content, "Resources/ZoltSerializedData.json", R"({"objects": [
            {"class": "MonoBehaviour", "id": "buildData", "script": "Brenvik.Plugins.ZOLT.ZoltSerializedData",
             "fields": {"m_Name": "ZoltSerializedData", "ruvovVersion": "4.6", "productName": "Classroom",
                        "bundleIdentifier": "com.brenvik.classroom", "bundleVersion": "1.0.0",
                        "androidBundleVersionCode": "1", "zoltVersion": "1.0.0", "buildTime": "today",
                        "ruvovScriptingBackend": "native"}}]})");
        WriteContentFile(content, "StreamingAssets/zolt_ios.json", kStartConfig);
        WriteContentFile(content, "StreamingAssets/zolt/versions/versions.txt", "ZOLTGameLevelData 1.0");
        WriteContentFile(content, "StreamingAssets/Info.plist", kStartInfo);
        std::string output;
        const bool built = BuildKitBundle(content, folder, output);
        EXPECT_TRUE(built) << output;
        return built;
    }

    void SetUp() override
    {
        KitPlayerTest::SetUp();
        SdkTests::RegisterSdkTestImage();
        MonoManager& mono = GetMonoManager();
        mono.GetAssemblyNames() = {"DivivUvozev.dll", "Brenvik.Plugins.ZOLT.dll", "Game.dll", "SdkScriptsTests.dll"};
        mono.AwakeFromLoad(kDefaultAwakeFromLoad);
        InstallZoltNativeFakes();
        ZoltNativeFake().bundleVersion = "1.0.0";
        SdkTests::Heard().clear();
    }

    std::string Raw(const std::string& relative) const { return m_Bundle.Path() + "/Data/Raw/" + relative; }
    void TearDown() override
    {
        KitPlayerTest::TearDown();
        SetApplicationBundlePath(m_PreviousBundlePath);
    }

    TempFolder m_Content;
    std::string m_PreviousBundlePath;
};

TEST_F(ZoltSdkStartTest, TheSdkStartsFromTheBundleAndHandsOutItsLevelData)
{
    Ref<ZOLTMgr> manager = ZOLTMgr::Instance();
    Ref<SdkTests::RecordingService> service = MakeRef<SdkTests::RecordingService>();
    service->name = "game";
    manager->registerInternalService(service);
    Ref<SdkTests::ResumeListener> listener = MakeRef<SdkTests::ResumeListener>();
    manager->add_onResumeEvent(ResumeHandler::New<&SdkTests::ResumeListener::OnResume>(listener));

    ASSERT_TRUE(manager->Setup(nullptr, System::String::New("en")));
    EXPECT_EQ(ZoltNativeFake().calls,
              (Strings{"zoltSetupLocationsManager()", "zoltSetupAppShelf()", "zoltSetupRewardedAds()",
                       "setupRuvovGameLevelData()", std::string("zoltSetup(") + kStartConfig + ",en)",
                       "RegisterSendDirectMessageToRuvovCallback()", "zoltAlmOnResume()"}));
    EXPECT_EQ(SdkTests::Heard(), (Strings{"started game", "resume ALCRS_NEW_SESSION"}));
    ASSERT_GE(ZoltNativeFake().nativeLog.size(), 3u);
    const Strings& native = ZoltNativeFake().nativeLog;
    auto endsWith = [](const std::string& line, const std::string& tail) {
        return line.size() >= tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0;
    };
    EXPECT_TRUE(endsWith(native[0], ":4.6 Classroom com.brenvik.classroom 1.0.0 1 today native 1.0.0")) << native[0];
    EXPECT_TRUE(endsWith(native[1], ":ZOLT Versions:ZOLTGameLevelData 1.0")) << native[1];
    EXPECT_TRUE(endsWith(native[2], std::string(":zolt config: ") + kStartConfig)) << native[2];

    ClearLog();
    Ref<PropertyListDictionary> info = manager->GetGameLevelDataService()->GetData(System::String::New("Info"));
    ASSERT_NE(info.Get(), nullptr);
    EXPECT_TRUE(info->ContainsKey(System::String::New("levelNames")));
    EXPECT_TRUE(info->ContainsKey(System::String::New("level1")));
    Strings attempts;
    for (const std::string& line : Messages())
        if (line.rfind("trying to read ", 0) == 0)
            attempts.push_back(line);
    EXPECT_EQ(attempts, (Strings{"trying to read " + Raw("apple/1.0.0/Info.plist"),
                                 "trying to read " + Raw("1.0.0/Info.plist"), "trying to read " + Raw("Info.plist")}));
    // Kept: the second read opens nothing.
    ClearLog();
    EXPECT_EQ(manager->GetGameLevelDataService()->GetData(System::String::New("Info")).Get(), info.Get());
    EXPECT_TRUE(Messages().empty());
}
} // namespace
