// The SDK's start in the player on a small built bundle: the service manager
// sets up over recording native fakes, reading its configuration, versions
// and build data from the bundle; the level data "Info" comes from the
// bundle's raw streaming assets; the services hear the start before the
// resume is raised.
#include "Game/Services/Testing/ServicesPlayerTest.h"
#include "Sdk/Scripts/Testing/SdkTestClasses.h"
#include "Sdk/Scripts/ZOLTMgr.h"

namespace
{
using namespace Brenvik::Plugins::ZOLT;
using Strings = std::vector<std::string>;

using ZoltSdkStartTest = ServicesPlayerTest;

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
