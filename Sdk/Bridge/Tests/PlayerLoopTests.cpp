// The SDK in the player loop: a small bundle whose script object
// "ZoltEventSystem" sets the SDK up, registers its direct callback, asks for
// the resume and sends an event, all through the internal calls by name as
// the script side does; the application then resigns, spends 400 s in the
// background and comes back. The log shows what the scripts heard, frame by
// frame, and the same run gives the same lines.
#include "Classes/AppControllerRegistry.h"
#include "Classes/PlayerMain.h"
#include "Classes/PlayerRun.h"
#include "Platform/Application/Application.h"
#include "Platform/Application/ManualTimeSinceStartup.h"
#include "Platform/Application/RunLoop.h"
#include "Platform/Application/UserDefaults.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/String.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/PersistentManager/PathNamePersistentManager.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Player/PlayerScriptingHooks.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "Sdk/Bridge/Testing/ZoltBridgeFixture.h"
#include "Sdk/Bridge/ZQUZoltRuvovAppController.h"
#include "Sdk/Bridge/ZoltBridgeInternalCalls.h"
#include "Sdk/Bridge/ZoltSdkStartup.h"
#include "Sdk/Vendors/AnalyticsClient.h"
#include "Sdk/ZoltkitCore/ZOLTAppLifeCycleMgr.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"
#include "Tools/BundleBuilder/BundleBuilder.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

#include <cstdlib>
#include <fstream>

namespace
{
int gShownFrames = 0;

void Probe(const std::string& line) { LogPrintf("probe: frame %d: %s\n", gShownFrames, line.c_str()); }

// The native entry by its bare name with the signature the script side declares.
template <class F>
F* Native(const char* name)
{
    ScriptRuntime::AnyFunction found = nullptr;
    const std::string why = ScriptRuntime::ResolveInternalCall(name, typeid(F*), found);
    if (!found)
        Probe("cannot bind " + why);
    return reinterpret_cast<F*>(found);
}

constexpr const char* kProbeConfiguration = R"({
  "global": {"language": "en", "orientation": "landscape", "appId": "probe-app", "sessionTime": "300"},
  "analytics": {"enabled": "YES", "flurryKey": "probe-key"},
  "configurationFetcher": {"enabled": "no"}
})";

void ProbeDirectCallback(const char* method, const char* param)
{
    Probe(std::string("direct ") + method + "(" + param + ")");
    if (std::string(method) == "applicationWillResignActive")
    {
        Native<void()>("zoltAlmApplicationWillResignActive")();
        Native<void()>("zoltAlmOnPaused")();
    }
}

// A test-only script class standing in for the SDK's script side.
class ZoltProbe : public DivivUvozev::MonoBehaviour
{
public:
    void Start()
    {
        Native<int32_t()>("zoltSetupLocationsManager")();
        Native<int32_t()>("zoltSetupRewardedAds")();
        Probe("zoltSetup " + std::to_string(Native<int32_t(const char*, const char*)>("zoltSetup")(kProbeConfiguration, nullptr)));
        Native<void(void (*)(const char*, const char*))>("RegisterSendDirectMessageToRuvovCallback")(&ProbeDirectCallback);
        Probe("resume " + std::to_string(Native<int32_t()>("zoltAlmOnResume")()));
        Native<void(const char*, const char*, int32_t)>("zoltAnalyticsLogEvent")("Probe Started", R"({"where": "Start"})", 0);
        char* version = Native<char*()>("zoltUtilsGetBundleVersion")();
        Probe(std::string("bundle version ") + (version ? version : "(null)"));
        std::free(version);
    }
    void OnConfigurationReady(Ref<System::String>) { Probe("message OnConfigurationReady"); }
    void OnZOLTReady(Ref<System::String>)
    {
        Probe("message OnZOLTReady");
        Native<void()>("zoltAlmAppIsReady")();
    }
    void didFinishLaunchingWithOptions(Ref<System::String>) { Probe("message didFinishLaunchingWithOptions"); }
    void applicationWillEnterForeground(Ref<System::String>) { Probe("message applicationWillEnterForeground"); }
    void applicationDidBecomeActive(Ref<System::String>)
    {
        Probe("message applicationDidBecomeActive");
        Probe("resume " + std::to_string(Native<int32_t()>("zoltAlmOnResume")()));
    }
};

void RegisterProbeImage(ScriptRuntime::Image&)
{
    ScriptRuntime::Image& image = ScriptRuntime::CreateImage("ZoltBridgeTests.dll");
    ScriptRuntime::ClassBuilder<ZoltProbe>(image)
        .Name("ZoltBridgeTests", "ZoltProbe")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&ZoltProbe::Start>("Start")
        .Method<&ZoltProbe::OnConfigurationReady>("OnConfigurationReady")
        .Method<&ZoltProbe::OnZOLTReady>("OnZOLTReady")
        .Method<&ZoltProbe::didFinishLaunchingWithOptions>("didFinishLaunchingWithOptions")
        .Method<&ZoltProbe::applicationWillEnterForeground>("applicationWillEnterForeground")
        .Method<&ZoltProbe::applicationDidBecomeActive>("applicationDidBecomeActive");
}

// At frame 6 the application resigns and goes to the background, 400 s
// pass, and it comes back; the events arrive between turns, as the host's do.
void LifeCycleAtFrames(int shownFrames)
{
    gShownFrames = shownFrames;
    if (shownFrames != 6)
        return;
    GetMainRunLoop().Post([] {
        SendApplicationEvent(ApplicationEvent::WillResignActive);
        SendApplicationEvent(ApplicationEvent::DidEnterBackground);
        AdvanceManualTimeSinceStartup(400.0);
        SendApplicationEvent(ApplicationEvent::WillEnterForeground);
        SendApplicationEvent(ApplicationEvent::DidBecomeActive);
    });
}

class SdkPlayerLoopTest : public ZoltBridgeTest
{
protected:
    void SetUp() override
    {
        ZoltBridgeTest::SetUp();
        GetAppShellPlayerFunctions() = m_SavedPlayerFunctions; // the real engine
        DivivUvozev::AddEngineImageRegistration(&RegisterProbeImage);
        AddInternalCallArea({&RegisterZoltBridgeInternalCalls, &CheckZoltBridgeInternalCalls});
        m_SavedClassName = AppControllerClassName;
        RegisterZoltAppControllerClass();
        BuildProbeBundle();
    }

    void TearDown() override
    {
        AppControllerClassName = m_SavedClassName;
        SetPlayerFrameHook(nullptr);
        ZoltBridgeTest::TearDown();
    }

    void BuildProbeBundle()
    {
        const std::string content = m_Folder / "Content";
        WriteTestContent(content, R"([
            {"class": "GameObject", "name": "Main Camera", "tag": "MainCamera", "components": [{"class": "Camera"}]},
            {"class": "GameObject", "name": "ZoltEventSystem",
             "components": [{"class": "MonoBehaviour", "script": "ZoltBridgeTests.ZoltProbe"}]}])");
        std::ifstream in(content + "/ProjectSettings/Managers.json");
        std::string managers((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string assemblies = R"("DivivUvozev.UI.dll"])";
        managers.replace(managers.find(assemblies), assemblies.size(), R"("DivivUvozev.UI.dll", "ZoltBridgeTests.dll"])");
        WriteContentFile(content, "ProjectSettings/Managers.json", managers);
        WriteContentFile(content, "Info.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>CFBundleVersion</key><string>3.1</string></dict></plist>)");
        RuntimeInitialize();
        InstallPlayerScriptingHooks();
        InitializeEngine();
        BuildBundle(content, m_Folder / "Bundle");
        CleanupEngine();
        CleanupPersistentManager();
    }

    // The player program's run over the bundle; the probe's and the SDK's lines.
    std::vector<std::string> PlayBundle()
    {
        // A fresh launch: the SDK's globals through their start-up place, no stored launch.
        StopZoltSdk();
        StartZoltSdk();
        for (const char* key : {kZoltBackgroundTimeKey, kZoltLaunchSentKey, kZoltAppLaunchSentKey})
            UserDefaults::Standard().RemoveObject(key);
        gShownFrames = 0;
        SetPlayerFrameHook(&LifeCycleAtFrames);
        const std::string bundle = m_Folder / "Bundle";
        const std::string logPath = m_Folder / "run.log";
        static std::vector<std::string> arguments;
        arguments = {"player", "--data", bundle, "--frames", "14", "--log", logPath, "-batchmode"};
        static std::vector<const char*> argv;
        argv.clear();
        for (const std::string& argument : arguments)
            argv.push_back(argument.c_str());
        m_Status = RunPlayer(int(argv.size()), argv.data());
        std::ifstream log(logPath);
        std::vector<std::string> lines;
        for (std::string line; std::getline(log, line);)
            if (line.rfind("probe: ", 0) == 0 || line.rfind("ZQUZolt", 0) == 0 || line.rfind("ZOLTAnalyticsImpl", 0) == 0)
                lines.push_back(line);
        return lines;
    }

    TempFolder m_Folder;
    const char* m_SavedClassName = nullptr;
    int m_Status = -1;
};

TEST_F(SdkPlayerLoopTest, TheScriptsSetUpResumeAndHearTheSdkFrameByFrame)
{
    const std::vector<std::string> lines = PlayBundle();
    ASSERT_EQ(m_Status, 0);
    const std::vector<std::string> expected = {
        // Launch: the records wait for the callback, which the script registers after set-up.
        "ZQUZoltRuvovAppController willFinishLaunchingWithOptions",
        "ZQUZoltRuvovAppController didFinishLaunchingWithOptions",
        "ZQUZoltRuvovAppController applicationDidBecomeActive",
        "probe: frame 0: zoltSetup 1",
        "probe: frame 0: direct willFinishLaunchingWithOptions()",
        "probe: frame 0: direct didFinishLaunchingWithOptions()",
        "probe: frame 0: resume 3",
        "probe: frame 0: bundle version 3.1",
        // Plug-in messages arrive at the end of the frame; the second resume answers 0.
        "probe: frame 0: message didFinishLaunchingWithOptions",
        "probe: frame 0: message applicationDidBecomeActive",
        "probe: frame 0: resume 0",
        // The turn's work settles before the next turn: the gate, the event, then ready on the main thread.
        "ZQUZoltStartupDelegate::onConfigurationReady",
        "ZOLTAnalyticsImpl logEvent: Probe Started, where: Start, timed: NO",
        "ZQUZoltStartupDelegate::onZOLTReady",
        "probe: frame 1: message OnConfigurationReady",
        "probe: frame 1: message OnZOLTReady",
        "ZOLTAnalyticsImpl logEvent: Application Launch Time, ZOLT launch - first: 1-5, timed: NO",
        "ZOLTAnalyticsImpl logEvent: Application Launch Time, App launch - first: 1-5, timed: NO",
        // 400 s in the background: a new session, which only reports ready.
        "ZQUZoltRuvovAppController applicationWillResignActive",
        "probe: frame 6: direct applicationWillResignActive()",
        "ZQUZoltRuvovAppController applicationDidEnterBackground",
        "probe: frame 6: direct applicationDidEnterBackground()",
        "ZQUZoltRuvovAppController applicationWillEnterForeground",
        "ZQUZoltRuvovAppController applicationDidBecomeActive",
        "probe: frame 7: message applicationWillEnterForeground",
        "probe: frame 7: message applicationDidBecomeActive",
        "probe: frame 7: resume 2",
        "ZQUZoltStartupDelegate::onZOLTReady",
        "probe: frame 8: message OnZOLTReady",
        "ZOLTAnalyticsImpl logEvent: Application Launch Time, ZOLT on return from BG: 1-5, timed: NO",
        "ZOLTAnalyticsImpl logEvent: Application Launch Time, App returns from BG: 1-5, timed: NO",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(UserDefaults::Standard().GetKind(kZoltBackgroundTimeKey), DefaultsValueKind::kDate);
    EXPECT_EQ(UserDefaults::Standard().GetInteger(kZoltLaunchSentKey), 1);
    EXPECT_EQ(PlayBundle(), lines) << "the same bundle and events give the same lines";
}
} // namespace
