#include "Sdk/Scripts/Testing/SdkPlayerTest.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "Platform/Application/ApplicationFolders.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "Runtime/Base/StandardFolders.h"
#include "Runtime/Core/Objects/ObjectTypes.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Settings/ResourceManager.h"
#include "ScriptAPI/Core/ScriptableObject.h"
#include "Sdk/Scripts/ZoltSerializedData.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Player/PlayerScriptingHooks.h"
#include "Sdk/Scripts/SdkScriptsImage.h"
#include "Sdk/Scripts/Testing/SdkTestClasses.h"

namespace
{
char* NativeCopy(const std::string& text)
{
    if (text.empty())
        return nullptr;
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

char* FakeBundleVersion()
{
    ++ZoltNativeFake().bundleVersionAsked;
    return NativeCopy(ZoltNativeFake().bundleVersion);
}
char* FakeBundleIdentifier() { return NativeCopy(ZoltNativeFake().bundleIdentifier); }
char* FakeCacheDir() { return NativeCopy(ZoltNativeFake().cacheDir); }
int32_t FakeUnzip(const char* archive, const char* destination)
{
    const std::string path = archive ? archive : "";
    ZoltNativeFake().unzips.push_back({path, destination ? destination : "", std::filesystem::exists(path)});
    return 1;
}
void FakeNativeLog(const char* line) { ZoltNativeFake().nativeLog.push_back(line ? line : "(null)"); }

std::string FakeText(const char* text) { return text ? text : "(null)"; }
void FakeCall(const std::string& call) { ZoltNativeFake().calls.push_back(call); }

int32_t FakeSetup(const char* config, const char* language)
{
    FakeCall("zoltSetup(" + FakeText(config) + "," + FakeText(language) + ")");
    return ZoltNativeFake().setupAnswer;
}
void FakeSetLanguage(const char* language) { FakeCall("zoltSetLanguage(" + FakeText(language) + ")"); }
char* FakeGetAppID()
{
    FakeCall("zoltServiceManager_getAppID()");
    return NativeCopy(ZoltNativeFake().appId);
}
int32_t FakeOnResume()
{
    FakeCall("zoltAlmOnResume()");
    return ZoltNativeFake().resumeAnswer;
}
void FakeSetConfigParams(int64_t session, int64_t restart)
{
    FakeCall("zoltSetConfigParams(" + std::to_string(session) + "," + std::to_string(restart) + ")");
}
void FakeSetupLevelData() { FakeCall("setupRuvovGameLevelData()"); }
char* FakeFileContent(const char* name)
{
    FakeCall("getFileContent(" + FakeText(name) + ")");
    return NativeCopy(ZoltNativeFake().fileContent);
}
void FakeReportPurchase(const char* price, const char* currency)
{
    FakeCall("zoltAppsFlyerReportPurchase(" + FakeText(price) + "," + FakeText(currency) + ")");
}
void FakeRegisterDirectCallback(void (*callback)(const char*, const char*))
{
    FakeCall("RegisterSendDirectMessageToRuvovCallback()");
    ZoltNativeFake().directCallback = callback;
}

int32_t FakeLocationShow(const char* location)
{
    FakeCall("zoltLocationMgrShow(" + FakeText(location) + ")");
    return ZoltNativeFake().locationShowAnswer;
}
void FakeShelfShow(const char* location) { FakeCall("asShow(" + FakeText(location) + ")"); }
int32_t FakeShelfReady(const char* location)
{
    FakeCall("asIsLocationReady(" + FakeText(location) + ")");
    return ZoltNativeFake().shelfReadyAnswer;
}
void FakeAnalyticsLog(const char* name, const char* json, int32_t timed)
{
    FakeCall("zoltAnalyticsLogEvent(" + FakeText(name) + "," + FakeText(json) + "," + std::to_string(timed) + ")");
}
void FakeAnalyticsEnd(const char* name, const char* json)
{
    FakeCall("zoltAnalyticsEndLogEvent(" + FakeText(name) + "," + FakeText(json) + ")");
}

// The entries without arguments that answer a number, each recording its own name.
template <const char* Name, int32_t FakeZoltNative::*Answer>
int32_t FakeQuery()
{
    std::string call(Name);
    call.append("()");
    FakeCall(call);
    return ZoltNativeFake().*Answer;
}
constexpr char kSetupLocations[] = "zoltSetupLocationsManager";
constexpr char kSetupShelf[] = "zoltSetupAppShelf";
constexpr char kSetupRewarded[] = "zoltSetupRewardedAds";
constexpr char kRewardedShow[] = "zoltRewardedAds_ShowAd";
constexpr char kRewardedReady[] = "zoltRewardedAds_IsAdReady";
constexpr char kRewardedPlaying[] = "zoltRewardedAds_IsAdPlaying";

// The life-cycle notices without arguments, each recording its own name.
template <const char* Name>
void FakeNotice()
{
    std::string call(Name);
    call.append("()");
    FakeCall(call);
}
constexpr char kOnPaused[] = "zoltAlmOnPaused";
constexpr char kAppIsReady[] = "zoltAlmAppIsReady";
constexpr char kOnStart[] = "zoltAlmOnStart";
constexpr char kOnStop[] = "zoltAlmOnStop";
constexpr char kOnDestroy[] = "zoltAlmOnDestroy";
constexpr char kWillResignActive[] = "zoltAlmApplicationWillResignActive";
constexpr char kDidFinishLaunchingWithOptions[] = "zoltAlmDidFinishLaunchingWithOptions";
constexpr char kDidEnterBackground[] = "zoltAlmApplicationDidEnterBackground";
constexpr char kWillEnterForeground[] = "zoltAlmApplicationWillEnterForeground";
constexpr char kDidFinishLaunching[] = "zoltAlmApplicationDidFinishLaunching";
constexpr char kWillFinishLaunchingWithOptions[] = "zoltAlmWillFinishLaunchingWithOptions";
constexpr char kDidBecomeActive[] = "zoltAlmApplicationDidBecomeActive";
constexpr char kShelfClose[] = "asClose";

template <class F>
void RegisterFake(const char* name, F* function)
{
    ScriptRuntime::RegisterInternalCall(name, reinterpret_cast<ScriptRuntime::AnyFunction>(function), &typeid(F*));
}
} // namespace

void InstallZoltNativeFakes()
{
    RegisterFake("zoltUtilsGetBundleVersion", &FakeBundleVersion);
    RegisterFake("zoltUtilsGetBundleIdentifier", &FakeBundleIdentifier);
    RegisterFake("zoltUtilsGetCacheDir", &FakeCacheDir);
    RegisterFake("zoltUtilsNativeLog", &FakeNativeLog);
    RegisterFake("zoltRuvovUnzip", &FakeUnzip);
    RegisterFake("zoltSetup", &FakeSetup);
    RegisterFake("zoltSetLanguage", &FakeSetLanguage);
    RegisterFake("zoltServiceManager_getAppID", &FakeGetAppID);
    RegisterFake("zoltAlmOnResume", &FakeOnResume);
    RegisterFake("zoltSetConfigParams", &FakeSetConfigParams);
    RegisterFake("setupRuvovGameLevelData", &FakeSetupLevelData);
    RegisterFake("getFileContent", &FakeFileContent);
    RegisterFake("zoltAppsFlyerReportPurchase", &FakeReportPurchase);
    RegisterFake("RegisterSendDirectMessageToRuvovCallback", &FakeRegisterDirectCallback);
    RegisterFake(kOnPaused, &FakeNotice<kOnPaused>);
    RegisterFake(kAppIsReady, &FakeNotice<kAppIsReady>);
    RegisterFake(kOnStart, &FakeNotice<kOnStart>);
    RegisterFake(kOnStop, &FakeNotice<kOnStop>);
    RegisterFake(kOnDestroy, &FakeNotice<kOnDestroy>);
    RegisterFake(kWillResignActive, &FakeNotice<kWillResignActive>);
    RegisterFake(kDidFinishLaunchingWithOptions, &FakeNotice<kDidFinishLaunchingWithOptions>);
    RegisterFake(kDidEnterBackground, &FakeNotice<kDidEnterBackground>);
    RegisterFake(kWillEnterForeground, &FakeNotice<kWillEnterForeground>);
    RegisterFake(kDidFinishLaunching, &FakeNotice<kDidFinishLaunching>);
    RegisterFake(kWillFinishLaunchingWithOptions, &FakeNotice<kWillFinishLaunchingWithOptions>);
    RegisterFake(kDidBecomeActive, &FakeNotice<kDidBecomeActive>);
    RegisterFake(kShelfClose, &FakeNotice<kShelfClose>);
    RegisterFake("zoltLocationMgrShow", &FakeLocationShow);
    RegisterFake("asShow", &FakeShelfShow);
    RegisterFake("asIsLocationReady", &FakeShelfReady);
    RegisterFake("zoltAnalyticsLogEvent", &FakeAnalyticsLog);
    RegisterFake("zoltAnalyticsEndLogEvent", &FakeAnalyticsEnd);
    RegisterFake(kSetupLocations, &FakeQuery<kSetupLocations, &FakeZoltNative::serviceSetupAnswer>);
    RegisterFake(kSetupShelf, &FakeQuery<kSetupShelf, &FakeZoltNative::serviceSetupAnswer>);
    RegisterFake(kSetupRewarded, &FakeQuery<kSetupRewarded, &FakeZoltNative::serviceSetupAnswer>);
    RegisterFake(kRewardedShow, &FakeQuery<kRewardedShow, &FakeZoltNative::rewardedShowAnswer>);
    RegisterFake(kRewardedReady, &FakeQuery<kRewardedReady, &FakeZoltNative::rewardedReadyAnswer>);
    RegisterFake(kRewardedPlaying, &FakeQuery<kRewardedPlaying, &FakeZoltNative::rewardedPlayingAnswer>);
    ZoltNativeFake() = {};
}

FakeZoltNative& ZoltNativeFake()
{
    static FakeZoltNative fake;
    return fake;
}

namespace
{
// The fakes' calls need nothing of the engine, so their area never fails.
std::vector<std::string> NoZoltFakeFailures() { return {}; }
} // namespace

void UseZoltNativeFakesInPlayerRuns() { AddInternalCallArea({&InstallZoltNativeFakes, &NoZoltFakeFailures}); }

void SdkPlayerTest::SetUp()
{
    SetApplicationHomePath(m_Home.Path());
    SetApplicationBundlePath(m_Bundle.Path());
    InstallPlayerScriptingHooks(&Brenvik::Plugins::ZOLT::RegisterSdkScriptsImage);
    ASSERT_TRUE(WriteTestBundle(m_Bundle.Path()));
    ASSERT_TRUE(m_Player.BootBundle(m_Bundle.Path()));
    SdkTests::RegisterSdkTestImage();
    MonoManager& mono = GetMonoManager();
    mono.GetAssemblyNames() = {"DivivUvozev.dll", "Brenvik.Plugins.ZOLT.dll", "SdkScriptsTests.dll"};
    mono.AwakeFromLoad(kDefaultAwakeFromLoad);
    InstallZoltNativeFakes();
    SetReportedRuntimePlatform(kRuntimePlatformIPhonePlayer);
    ZoltNativeFake() = {};
    Brenvik::Plugins::ZOLT::ResetSdkScriptsStatics();
    std::filesystem::create_directories(StreamingAssets());
    m_Log = std::make_unique<LogCapture>();
}

void SdkPlayerTest::TearDown()
{
    m_Log.reset();
    m_BuildData = nullptr;
    Brenvik::Plugins::ZOLT::ResetSdkScriptsStatics();
}

SdkPlayerTest::~SdkPlayerTest()
{
    // Every script object a run made goes with the player's stop.
    EXPECT_EQ(m_Player.ShutdownHeldWarning(), "");
    SetReportedRuntimePlatform(kRuntimePlatformIPhonePlayer);
}

void SdkPlayerTest::SetPlatform(int platform) { SetReportedRuntimePlatform(platform); }

void SdkPlayerTest::InstallBuildData()
{
    using Brenvik::Plugins::ZOLT::ZoltSerializedData;
    Ref<ZoltSerializedData> data = DivivUvozev::ScriptableObject::CreateInstance<ZoltSerializedData>();
    Ref<System::String>* const fields[] = {&data->ruvovVersion, &data->productName, &data->bundleIdentifier,
                                           &data->bundleVersion, &data->androidBundleVersionCode, &data->zoltVersion,
                                           &data->buildTime, &data->ruvovScriptingBackend};
    int index = 0;
    for (Ref<System::String>* field : fields)
        *field = System::String::New("v" + std::to_string(++index));
    DivivUvozev::Object::DontDestroyOnLoad(data);
    GetResourceManager().AddEntry("zoltserializeddata", PPtr<Object>(data->GetInstanceID()));
    m_BuildData = data;
}

std::string SdkPlayerTest::StreamingAssets() const { return GetStreamingAssetsPath(); }

void SdkPlayerTest::WriteStreamingAsset(const std::string& relativePath, const std::string& contents) const
{
    const std::filesystem::path path = StreamingAssets() + "/" + relativePath;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}

std::string LoggedMessage(const std::string& print)
{
    // Script messages go on with their stack trace, engine ones with the
    // console's " \n(Filename: ...".
    const size_t tail = print.find('\n');
    if (tail == std::string::npos)
        return print;
    const bool consoleTail = tail > 0 && print[tail - 1] == ' ' && print.compare(tail + 1, 10, "(Filename:") == 0;
    return print.substr(0, consoleTail ? tail - 1 : tail);
}

std::vector<std::string> SdkPlayerTest::Messages() const
{
    std::vector<std::string> messages;
    for (const std::string& line : m_Log->Lines())
        messages.push_back(LoggedMessage(line));
    return messages;
}

void SdkPlayerTest::ClearLog()
{
    m_Log.reset();  // one capture at a time: the old one unhooks before the new one hooks
    m_Log = std::make_unique<LogCapture>();
}
