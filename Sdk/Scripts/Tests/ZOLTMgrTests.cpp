// The SDK's service manager on the booted engine over recording fakes of the
// native entries: the bundle configuration, the set-up steps and their lines
// in order, the facades made by class name, the start notification and the
// resume event, and what bad configuration does.
#include <algorithm>
#include <filesystem>

#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Sdk/Scripts/Testing/SdkPlayerTest.h"
#include "Sdk/Scripts/Testing/SdkTestClasses.h"
#include "Sdk/Scripts/ZOLTMgr.h"
#include "Sdk/Scripts/ZoltEventSystem.h"

namespace
{
using namespace Brenvik::Plugins::ZOLT;
using Strings = std::vector<std::string>;

// A null pointer becomes a null reference and not an empty string. The tests use both, as they are
// different inputs to Setup and isDebugMode.
Ref<System::String> MgrText(const char* text) { return text ? System::String::New(text) : nullptr; }

// This text is compared character by character with what the native side receives, so its blanks
// count. Debug is "no", which keeps the debug line out of the expected logs.
constexpr const char* kIosConfig = R"({"global": {"debug": "no", "appId": "classroom"}, "gameLevelData": {"enabled": "yes"}})";

class ZOLTMgrTest : public SdkPlayerTest
{
protected:
    // The base set-up goes first because the build data is installed into the player it prepares.
    // Without that data Setup raises a null reference, as the settings tests further down show.
    // What the listeners heard is kept outside the fixture and would otherwise carry over from the
    // previous test.
    void SetUp() override
    {
        SdkPlayerTest::SetUp();
        InstallBuildData();
        SdkTests::Heard().clear();
    }

    // The messages with the native log's "<seconds>:" prefix cut off.
    Strings Lines() const
    {
        Strings lines;
        for (std::string line : Messages())
        {
            // The prefix is cut only if there is something before the first colon and it consists
            // of digits, dots and commas. "12.5:Splash not initialized !" loses its "12.5:", while
            // "ZOLT Versions:core 1.0" stays whole because of its letters.
            const size_t colon = line.find(':');
            const bool timed = colon != std::string::npos && colon > 0 &&
                               std::all_of(line.begin(), line.begin() + colon,
                                           [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == ','; });
            lines.push_back(timed ? line.substr(colon + 1) : line);
        }
        return lines;
    }
    // The whole line has to match, not a part of it, so a changed ending counts as not logged.
    bool Logged(const std::string& line) const
    {
        const Strings lines = Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

// A service whose package is absent logs two lines: the failed lookup by class name and then the
// hint to import the package. The second differs from service to service, so the caller passes it
// in full.
Strings MissingService(const char* className, const char* line)
{
    return {std::string("ZOLTMgr::GettingServiceByReflection: ") + className +
                " type NULL ! assembly:Brenvik.Plugins.ZOLT, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null",
            line};
}

TEST_F(ZOLTMgrTest, SetupOnThePhoneRunsItsStepsInOrderAndStartsTheServices)
{
    // Both files are present so that the phone's own one has to win over zolt.json. The log line
    // about reading names zolt.json all the same, so the chosen file shows only in the
    // configuration text that follows.
    WriteStreamingAsset("zolt_ios.json", kIosConfig);
    WriteStreamingAsset("zolt.json", R"({"global": {}})");
    WriteStreamingAsset("zolt/versions/versions.txt", "core 1.0");
    Ref<ZOLTMgr> manager = ZOLTMgr::Instance();
    EXPECT_EQ(ZOLTMgr::Instance().Get(), manager.Get());
    Ref<SdkTests::ResumeListener> listener = MakeRef<SdkTests::ResumeListener>();
    // The handler has to be in place before Setup, because the event is raised during that call
    // and is not repeated for those who come later.
    manager->add_onResumeEvent(ResumeHandler::New<&SdkTests::ResumeListener::OnResume>(listener));

    // A null configuration sends Setup to the bundle files; a test that passes text sees no
    // reading line.
    EXPECT_TRUE(manager->Setup(nullptr, MgrText("en")));

    // The order is part of the check: the build data, the package versions, the configuration,
    // then the three absent services, and the resume state at the very end. Each absent service
    // gives its two lookup lines and one more saying it is not initialized.
    Strings expected = {"v1 v2 v3 v4 v5 v7 v8 v6", "ZOLT Versions:core 1.0",
                        "Reading zolt json configuration from steamingAssets/zolt.json file !",
                        std::string("zolt config: ") + kIosConfig};
    auto add = [&](const Strings& lines) { expected.insert(expected.end(), lines.begin(), lines.end()); };
    add(MissingService("ZoltYouTubeService", "Please import ZOLTYouTube.sdkpackage before SetupYouTube !"));
    add({"Video service not initialized !"});
    add(MissingService("ZoltSplashService", "Please import Splash.sdkpackage before SetupSplash !"));
    add({"Splash not initialized !"});
    add(MissingService("ZoltBannersService", "Please import ZOLTBanners.sdkpackage before Banners setup !"));
    add({"Banners not initialized !", "ZOLTMgr::Start resume state: ALCRS_NEW_SESSION"});
    EXPECT_EQ(Lines(), expected);
    // Four services are set up natively before zoltSetup itself, then the direct message callback
    // is registered, and only after that is the resume state asked for. The configuration arrives
    // unchanged, together with the language passed to Setup.
    EXPECT_EQ(ZoltNativeFake().calls,
              (Strings{"zoltSetupLocationsManager()", "zoltSetupAppShelf()", "zoltSetupRewardedAds()",
                       "setupRuvovGameLevelData()", std::string("zoltSetup(") + kIosConfig + ",en)",
                       "RegisterSendDirectMessageToRuvovCallback()", "zoltAlmOnResume()"}));
    EXPECT_NE(ZoltNativeFake().directCallback, nullptr);
    EXPECT_EQ(SdkTests::Heard(), Strings{"resume ALCRS_NEW_SESSION"});
    EXPECT_TRUE(manager->NativeZoltStarted());
    EXPECT_FALSE(manager->DebugMode());
    EXPECT_EQ(manager->ConfigJson()->ToUTF8(), kIosConfig);
    // The services registered in set-up order.
    ASSERT_EQ(manager->_registeredServices->Count(), 6);
    // The getters are called after Setup, so comparing addresses proves two things at once: the
    // order of registration, and that a getter hands out the registered object and not a fresh
    // one.
    const Ref<System::Object> registered[] = {
        manager->GetAppLifecycleManager().Object(), manager->GetAnalyticsService(false).Object(),
        manager->GetLocationManagerService().Object(), manager->GetAppShelf().Object(),
        manager->GetRewardedAdsService().Object(), manager->GetGameLevelDataService().Object()};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ((*manager->_registeredServices)[i].Get(), registered[i].Get()) << i;
    // The location events report to the analytics facade.
    EXPECT_EQ(ZoltEventSystem::Instance()->_analytics.Get(), registered[1].Get());
    // The event system and the start-up listener exist on their own objects.
    EXPECT_NE(DivivUvozev::GameObject::Find(MgrText("ZoltEventSystem")).Get(), nullptr);
    // The object is found by this exact name, spelling included.
    EXPECT_NE(DivivUvozev::GameObject::Find(MgrText("ZoltStartupListnerService")).Get(), nullptr);
    EXPECT_EQ(ZoltNativeFake().nativeLog.size(), 3u);

    // A second Setup does nothing.
    ClearLog();
    ZoltNativeFake().calls.clear();
    // The other configuration and the null language are ignored, yet the answer is still true, so
    // true does not mean that this call did any work.
    EXPECT_TRUE(manager->Setup(MgrText("{}"), nullptr));
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(ZoltNativeFake().calls.empty());
}

TEST_F(ZOLTMgrTest, ServicesHearTheStartInRegistrationOrderBeforeTheResumeAndAThrowingOneIsLogged)
{
    Ref<ZOLTMgr> manager = ZOLTMgr::Instance();
    // Services made here are registered before Setup, which puts them ahead of those Setup adds.
    // The name is what the recorder writes into the heard list, and throws makes it fail when told
    // of the start.
    auto service = [&](const char* name, bool throws) {
        Ref<SdkTests::RecordingService> s = MakeRef<SdkTests::RecordingService>();
        s->name = name;
        s->throws = throws;
        manager->registerInternalService(s);
    };
    service("first", false);
    service("broken", true);
    service("last", false);
    // A null service is accepted without an error and leaves no trace in what is heard later.
    manager->registerInternalService(nullptr);
    Ref<SdkTests::ResumeListener> listener = MakeRef<SdkTests::ResumeListener>();
    manager->add_onResumeEvent(ResumeHandler::New<&SdkTests::ResumeListener::OnResume>(listener));
    // The fake's answer 3 arrives as ALCRS_RESTART_APP, which tells this run apart from the new
    // session the first test sees.
    ZoltNativeFake().resumeAnswer = 3;
    EXPECT_TRUE(manager->Setup(MgrText(kIosConfig), nullptr));
    // "broken" is missing because it throws, but "last" is still told: one failing service does
    // not stop the round. The resume event comes after the whole round, so its listeners can rely
    // on services that have started.
    EXPECT_EQ(SdkTests::Heard(), (Strings{"started first", "started last", "resume ALCRS_RESTART_APP"}));
    EXPECT_FALSE(Logged("Reading zolt json configuration from steamingAssets/zolt.json file !"));
    const Strings lines = Lines();
    // Only part of the line is looked for, so the test does not depend on how the rest of the
    // message is worded.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("service broken failed") != std::string::npos; }));
}

TEST_F(ZOLTMgrTest, ANativeStartCountedAsNoResumeRaisesNoEvent)
{
    Ref<ZOLTMgr> manager = ZOLTMgr::Instance();
    Ref<SdkTests::ResumeListener> listener = MakeRef<SdkTests::ResumeListener>();
    Ref<ResumeHandler> handler = ResumeHandler::New<&SdkTests::ResumeListener::OnResume>(listener);
    manager->add_onResumeEvent(handler);
    // The state 0 is ALCRS_NONE. It is still logged, but the event is left out, so a handler never
    // has to deal with a state that means nothing happened.
    ZoltNativeFake().resumeAnswer = 0;
    EXPECT_TRUE(manager->Setup(MgrText(kIosConfig), nullptr));
    EXPECT_TRUE(Logged("ZOLTMgr::Start resume state: ALCRS_NONE"));
    EXPECT_TRUE(SdkTests::Heard().empty());
}

TEST_F(ZOLTMgrTest, AFailedNativeSetupMarksTheSdkStartedButStartsNoService)
{
    Ref<ZOLTMgr> manager = ZOLTMgr::Instance();
    Ref<SdkTests::RecordingService> service = MakeRef<SdkTests::RecordingService>();
    service->name = "one";
    manager->registerInternalService(service);
    EXPECT_EQ(manager->GetAppID().Get(), nullptr);  // before Setup: the native side is not asked
    // The answer 0 makes Setup return false. Even so the SDK counts as started and the callback is
    // registered; what is skipped is the start notice to the services and the question for the
    // resume state.
    ZoltNativeFake().setupAnswer = 0;
    EXPECT_FALSE(manager->Setup(MgrText(kIosConfig), nullptr));
    EXPECT_TRUE(manager->NativeZoltStarted());
    EXPECT_NE(ZoltNativeFake().directCallback, nullptr);
    EXPECT_TRUE(SdkTests::Heard().empty());
    EXPECT_EQ(std::count(ZoltNativeFake().calls.begin(), ZoltNativeFake().calls.end(), "zoltAlmOnResume()"), 0);
    // With the SDK marked as started, GetAppID does ask the native side, although its set-up
    // failed.
    ZoltNativeFake().appId = "app-7";
    EXPECT_EQ(manager->GetAppID()->ToUTF8(), "app-7");
    // The first Setup answered false and this one answers true without a second zoltSetup, as the
    // count of one below shows. A caller has to remember the first answer to know that the native
    // set-up failed. The "(null)" is how the fake writes the null language.
    EXPECT_TRUE(manager->Setup(MgrText(kIosConfig), nullptr));  // not retried
    EXPECT_EQ(std::count(ZoltNativeFake().calls.begin(), ZoltNativeFake().calls.end(),
                         std::string("zoltSetup(") + kIosConfig + ",(null))"),
              1);
}

TEST_F(ZOLTMgrTest, TheBundleFileIsTheFirstCandidateOfThePlatformThatReads)
{
    struct Case
    {
        int platform;
        Strings files;  // written with their own name as content
        const char* chosen;
        bool testWarning;
    };
    // Reading the rows together gives the order. Platform 8 tries zolt_ios.json, then zolt.json,
    // then zolt_ios_.json. Platform 0 prefers zolt_google.json to zolt_amazon.json, and takes the
    // latter before zolt.json. The names ending in an underscore are test configurations and log a
    // warning when chosen.
    const Case cases[] = {
        {8, {"zolt_ios.json", "zolt.json"}, "zolt_ios.json", false},
        {8, {"zolt.json", "zolt_ios_.json"}, "zolt.json", false},
        {8, {"zolt_ios_.json", "zolt_google.json"}, "zolt_ios_.json", true},
        {0, {"zolt_amazon.json", "zolt.json", "zolt_ios.json"}, "zolt_amazon.json", false},
        {0, {"zolt_google.json", "zolt_amazon.json"}, "zolt_google.json", false},
        {0, {"zolt_google_.json"}, "zolt_google_.json", true},
    };
    for (const Case& c : cases)
    {
        // Files left from the row before could come earlier in the order and be chosen in place of
        // this row's own.
        std::filesystem::remove_all(StreamingAssets());
        // Each file holds its own name in quotes, so the text that comes back tells which file was
        // read.
        for (const std::string& file : c.files)
            WriteStreamingAsset(file, "\"" + file + "\"");
        SetPlatform(c.platform);
        ClearLog();
        EXPECT_EQ(ZOLTMgr::ReadZoltConfigFromFile()->ToUTF8(), std::string("\"") + c.chosen + "\"") << c.chosen;
        EXPECT_EQ(Logged("ZOLT - You are using test json configuration file  !!"), c.testWarning) << c.chosen;
    }
}

TEST_F(ZOLTMgrTest, WithoutAnyConfigurationFileTheNativeSdkGetsAnEmptyObject)
{
    EXPECT_TRUE(ZOLTMgr::Instance()->Setup(nullptr, nullptr));
    EXPECT_TRUE(Logged("ZOLTMgr::ReadZoltConfigFromFile failed reading json file Assets/StreamingAssets/zolt.json !!"));
    // Index 4 is the fifth call: the four native service set-ups come first, as in the full run
    // above. With no file to read the configuration becomes an empty object, so the native side
    // still gets valid JSON and Setup succeeds.
    EXPECT_EQ(ZoltNativeFake().calls[4], "zoltSetup({},(null))");
}

TEST_F(ZOLTMgrTest, AnEmptyConfigurationFileFailsSetupOnceAndForAll)
{
    WriteStreamingAsset("zolt_ios.json", "");
    Ref<ZOLTMgr> manager = ZOLTMgr::Instance();
    // Unlike a missing file, an empty one is an error. Setup stops before its first native call
    // and does not mark the SDK as started.
    EXPECT_FALSE(manager->Setup(MgrText(""), nullptr));
    EXPECT_TRUE(Logged("Null or empty zolt configuration json, please put it in Assets/SteamingAssets/zolt.json !"));
    EXPECT_TRUE(ZoltNativeFake().calls.empty());
    EXPECT_FALSE(manager->NativeZoltStarted());
    WriteStreamingAsset("zolt_ios.json", kIosConfig);
    // The file is good by now, but the failed attempt already counts as the one Setup, so the
    // answer is true and nothing native is called.
    EXPECT_TRUE(manager->Setup(nullptr, nullptr));
    EXPECT_TRUE(ZoltNativeFake().calls.empty());
}

TEST_F(ZOLTMgrTest, DebugModeNeedsTheExactTextYes)
{
    struct Case
    {
        const char* config;
        bool debug;
        bool exceptionLogged;
    };
    // "Yes" with a capital and the boolean true both count as off. A missing section, a missing
    // key, an array, broken JSON and null are quietly off too. Only a "global" that is present but
    // not an object raises an exception inside, which is caught, logged and answered with false.
    const Case cases[] = {
        {R"({"global": {"debug": "yes"}})", true, false},
        {R"({"global": {"debug": "Yes"}})", false, false},
        {R"({"global": {"debug": true}})", false, false},
        {R"({"global": {}})", false, false},
        {R"({"other": 1})", false, false},
        {R"([1, 2])", false, false},
        {"not json", false, false},
        {nullptr, false, false},
        {R"({"global": "yes"})", false, true},
        {R"({"global": null})", false, true},
    };
    for (const Case& c : cases)
    {
        ClearLog();
        EXPECT_EQ(ZOLTMgr::isDebugMode(MgrText(c.config)), c.debug) << (c.config ? c.config : "(null)");
        EXPECT_EQ(Logged("ZOLT in debug mode !!"), c.debug);
        // Debug mode gives one line and a caught exception gives one line; every other row must be
        // silent.
        EXPECT_EQ(Messages().size(), (c.debug || c.exceptionLogged) ? 1u : 0u) << (c.config ? c.config : "(null)");
    }
}

TEST_F(ZOLTMgrTest, AnUnsupportedPlatformRefusesTheManagerAndKeepsNone)
{
    SetPlatform(11);
    try
    {
        ZOLTMgr::Instance();
        // This line is reached only if Instance did not throw; without it a manager made on a
        // refused platform would pass unnoticed.
        ADD_FAILURE() << "no error";
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        EXPECT_EQ(e.GetException()->Message()->ToUTF8(), "Platform not supported for ZOLTMgr.");
    }
    SetPlatform(8);
    // Had the refused manager been kept, or the failure remembered, this call could not succeed
    // once the platform is a supported one.
    EXPECT_NE(ZOLTMgr::Instance().Get(), nullptr);
}

TEST_F(ZOLTMgrTest, GettersAnswerNothingBeforeSetupAndTheAbsentServicesLogAtEveryCall)
{
    Ref<ZOLTMgr> manager = ZOLTMgr::Instance();
    // Before Setup the getters answer an empty reference without logging, so callers have to test
    // the result before using it.
    EXPECT_FALSE(manager->GetAppLifecycleManager());
    EXPECT_FALSE(manager->GetSplashService());
    EXPECT_FALSE(manager->GetAppsFlyerService());
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(manager->Setup(MgrText(kIosConfig), nullptr));
    ClearLog();
    EXPECT_FALSE(manager->GetSplashService());
    EXPECT_FALSE(manager->GetSplashService());
    EXPECT_FALSE(manager->GetBannersService());
    // Six lines for three calls: the second request for the splash service logs again, because a
    // failed lookup is not remembered.
    EXPECT_EQ(Lines().size(), 6u);
    // Found facades are kept: one object per service for the run, the same
    // through the platform facade.
    ClearLog();
    // Interface references are compared through their Object, since the question is whether both
    // lead to the same underlying object.
    InterfaceRef<IZoltAppsFlyer> attribution = manager->GetAppsFlyerService();
    ASSERT_TRUE(attribution);
    EXPECT_EQ(manager->GetAppsFlyerService().Object().Get(), attribution.Object().Get());
    EXPECT_EQ(manager->GetImplementation()->GetAppsFlyerService().Object().Get(), attribution.Object().Get());
    EXPECT_EQ(manager->GetImplementation()->GetGameLevelDataService().Object().Get(),
              manager->GetGameLevelDataService().Object().Get());
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(manager->GetStore()->ToUTF8(), "apple");
    attribution->ReportPurchase(MgrText("555"), MgrText("USD"));
    EXPECT_EQ(ZoltNativeFake().calls.back(), "zoltAppsFlyerReportPurchase(555,USD)");
}

TEST_F(ZOLTMgrTest, InTheEditorTheStubsLogAndTheLifeCycleCountsTheFirstStartAsARestart)
{
    // The platform is changed before the first Instance, as the manager looks at it while it is
    // being made.
    SetPlatform(0);
    Ref<ZOLTMgr> manager = ZOLTMgr::Instance();
    Ref<SdkTests::ResumeListener> listener = MakeRef<SdkTests::ResumeListener>();
    manager->add_onResumeEvent(ResumeHandler::New<&SdkTests::ResumeListener::OnResume>(listener));
    // Handlers of the facade's own event are never called.
    manager->GetImplementation()->add_onResumeEvent(ResumeHandler::New<&SdkTests::ResumeListener::OnResume>(listener));
    EXPECT_TRUE(manager->Setup(MgrText(kIosConfig), nullptr));
    EXPECT_TRUE(Logged("RuvovEditor::initializeZoltService stub"));
    EXPECT_TRUE(Logged("ZOLTMgr::Start resume state: ALCRS_RESTART_APP"));
    // The same listener was added to the manager and to the facade, so a single entry proves that
    // only the manager raised its event.
    EXPECT_EQ(SdkTests::Heard(), Strings{"resume ALCRS_RESTART_APP"});
    // In the editor the set-up steps end in the stubs, and registering the direct callback is the
    // one native entry still called.
    EXPECT_EQ(ZoltNativeFake().calls, Strings{"RegisterSendDirectMessageToRuvovCallback()"});
    EXPECT_EQ(manager->GetAppID().Get(), nullptr);
    EXPECT_EQ(manager->GetStore()->ToUTF8(), "apple");
    ClearLog();
    manager->GetAppsFlyerService()->ReportPurchase(MgrText("555"), MgrText("USD"));
    // The purchase ends as a log line here, where the phone run calls the native entry. The raw
    // messages are compared, so the line must carry no time prefix.
    EXPECT_EQ(Messages(), Strings{"Reporting purchase of 555 USD to the attribution service"});
}

TEST_F(ZOLTMgrTest, PreProcessingSwitchesOffTheSectionsOfAbsentPackages)
{
    // A package counts as installed when its version file lies in this folder. Only the game level
    // data has one in this test.
    WriteStreamingAsset("zolt/versions/ZOLTGameLevelData.sdkpackage.version.txt", "1");
    Ref<ZOLTMgr> manager = ZOLTMgr::Instance();
    // appsFlyer is on without its package and is changed to "no", with a line logged.
    // gameLevelData is installed and stays on. banners is already "no", so nothing is logged for
    // it. The number in splash is not text, which gives the "enabledValue null" line and leaves
    // the section alone. other belongs to no known package and is not touched.
    Ref<System::String> out = manager->preProcessConfigJsonAccordingToInstalledPkgs(MgrText(
        R"({"global": {"debug": "no"}, "appsFlyer": {"enabled": "yes", "key": 1}, "gameLevelData": {"enabled": "yes"},)"
        R"( "banners": {"enabled": "no"}, "splash": {"enabled": 1}, "other": {"enabled": "yes"}})"));
    ASSERT_NE(out.Get(), nullptr);
    // The text is written anew from the parsed tree: blanks between tokens disappear, while the
    // order of sections and the remaining keys, such as key in appsFlyer, are kept.
    EXPECT_EQ(out->ToUTF8(),
              R"({"global":{"debug":"no"},"appsFlyer":{"enabled":"no","key":1},"gameLevelData":{"enabled":"yes"},)"
              R"("banners":{"enabled":"no"},"splash":{"enabled":1},"other":{"enabled":"yes"}})");
    EXPECT_EQ(Messages(), (Strings{"Changed appsFlyer to no in json, cause its not installed !", "enabledValue null"}));
    ClearLog();
    // A document whose root is no object gives null and a log line, and null input gives null as
    // well, so the result has to be checked before use.
    EXPECT_EQ(manager->preProcessConfigJsonAccordingToInstalledPkgs(MgrText("[1]")).Get(), nullptr);
    EXPECT_EQ(Messages(), Strings{"ZOLTMgr::sisn't manage to read config json !"});
    EXPECT_EQ(manager->preProcessConfigJsonAccordingToInstalledPkgs(nullptr).Get(), nullptr);
}
} // namespace

#include "Sdk/Scripts/ZoltSerializedData.h"
#include "Sdk/Scripts/ZoltSettingsData.h"

namespace
{
// This fixture leaves out InstallBuildData on purpose, so each test decides whether the build data
// exists.
class ZoltSettingsAssetsTest : public SdkPlayerTest
{
};

TEST_F(ZoltSettingsAssetsTest, WithoutTheBuildDataSetupFailsWithTheNullReferenceAndIsNotRetried)
{
    // A missing settings asset is replaced by a fresh one; the build data is not.
    Ref<ZoltSettingsData> settings = ZoltSettingsData::Instance();
    ASSERT_NE(settings.Get(), nullptr);
    EXPECT_EQ(settings->ToString()->ToUTF8(), "universalBuild:False");
    // The fresh settings object is kept: asking again must give the same one, or changes made
    // through one reference would be lost to the next caller.
    EXPECT_EQ(ZoltSettingsData::Instance().Get(), settings.Get());
    EXPECT_EQ(ZoltSerializedData::Instance().Get(), nullptr);

    Ref<ZOLTMgr> manager = ZOLTMgr::Instance();
    EXPECT_THROW(manager->Setup(MgrText(kIosConfig), nullptr), ScriptRuntime::ScriptException);
    EXPECT_TRUE(ZoltNativeFake().calls.empty());
    // The exception leaves Setup marked as done. The next call answers true although no native
    // entry was ever called.
    EXPECT_TRUE(manager->Setup(MgrText(kIosConfig), nullptr));
    EXPECT_TRUE(ZoltNativeFake().calls.empty());
}

TEST_F(ZoltSettingsAssetsTest, TheBuildDataJoinsItsTextsWithTheSdkVersionLast)
{
    InstallBuildData();
    Ref<ZoltSerializedData> data = ZoltSerializedData::Instance();
    ASSERT_NE(data.Get(), nullptr);
    // The texts are joined with blanks in a fixed order in which v6 comes after v8. The first line
    // that Setup logs is this same text.
    EXPECT_EQ(data->ToString()->ToUTF8(), "v1 v2 v3 v4 v5 v7 v8 v6");
    data->productName = nullptr;
    // A null text is written as nothing but its separator stays, which is why two blanks follow
    // v1.
    EXPECT_EQ(data->ToString()->ToUTF8(), "v1  v3 v4 v5 v7 v8 v6");
}
} // namespace

namespace
{
TEST_F(ZOLTMgrTest, TheDirectCallbackLogsEachCallAndRefusesANullMethod)
{
    ASSERT_TRUE(ZOLTMgr::Instance()->Setup(MgrText(kIosConfig), nullptr));
    // The fake keeps the function pointer that Setup registered, so the test can call it just as
    // the native side would, with plain C strings.
    void (*callback)(const char*, const char*) = ZoltNativeFake().directCallback;
    ASSERT_NE(callback, nullptr);
    ClearLog();
    callback("applicationWillResignActive", nullptr);
    callback("OnRewardedAdWillShow", "x");
    callback(nullptr, "lost");
    // A null parameter is written as nothing, while a null method is written as " NULL " and goes
    // no further. The resign call gives a second line and the rewarded ad call does not, so being
    // logged on arrival does not mean that a method has a handler that logs too.
    EXPECT_EQ(Messages(), (Strings{"P/Invoke ZoltEventCallbackFromNative(applicationWillResignActive,)",
                                   "NATIVE CALL applicationWillResignActive",
                                   "P/Invoke ZoltEventCallbackFromNative(OnRewardedAdWillShow,x)",
                                   "P/Invoke ZoltEventCallbackFromNative( NULL ,lost)"}));
}
} // namespace
