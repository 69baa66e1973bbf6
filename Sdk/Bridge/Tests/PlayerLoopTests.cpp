// The SDK in the player loop: a small bundle whose script object
// "ZoltEventSystem" sets the SDK up, registers its direct callback, asks for
// the resume and sends an event, all through the internal calls by name as
// the script side does; the application then resigns, spends 400 s in the
// background and comes back. The log shows what the scripts heard, frame by
// frame, and the same run gives the same lines. A second run's restart
// fetches the server configuration and a level-data bundle from loopback
// servers before the start-up gate opens, and the scripts read the data.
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
#include "Sdk/Vendors/AdNetworkClient.h"
#include "Sdk/Vendors/AnalyticsClient.h"
#include "Sdk/AppShelf/Testing/ShelfTestServer.h"
#include "Platform/Application/StoreProductView.h"
#include "Platform/Application/Testing/LogLines.h"
#include "Platform/Application/Views/HostWebView.h"
#include "Platform/Application/Views/HostWindow.h"
#include "Sdk/ZoltkitCore/Testing/ZipWriter.h"
#include "Sdk/ZoltkitCore/Testing/ZoltTestServer.h"
#include "Sdk/ZoltkitCore/ZOLTAppLifeCycleMgr.h"
#include "Sdk/ZoltkitCore/ZOLTServiceManager.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Tools/BundleBuilder/BundleBuilder.h"
#include "Tools/BundleBuilder/Testing/BuildPlayerBundle.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

#include <algorithm>
#include <utility>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <regex>
#include <sstream>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
// Each frame hook stores its frame number here before anything else, and Probe stamps it on the
// line. PlayBundle puts it back to 0, so what the scripts hear before the hook's first call is
// logged as frame 0.
int gShownFrames = 0;

// The "probe: " prefix is what PlayBundle selects from the log, so a line written here reaches the
// tests. One call should give one line: text after a line break would no longer start with the
// prefix.
void Probe(const std::string& line) { LogPrintf("probe: frame %d: %s\n", gShownFrames, line.c_str()); }

// The native entry by its bare name with the signature the script side declares.
template <class F>
F* Native(const char* name)
{
    ScriptRuntime::AnyFunction found = nullptr;
    // The type of the declared signature goes along with the name, so the lookup has both to judge
    // by.
    const std::string why = ScriptRuntime::ResolveInternalCall(name, typeid(F*), found);
    // The reason for a failed lookup goes into the log as a probe line, and the null pointer is
    // returned as it is. Callers use the result at once, so the names they pass must be among
    // those SetUp registers.
    if (!found)
        Probe("cannot bind " + why);
    // A function pointer may only be called through the type it really has, so F must match the
    // native function exactly, down to the int32_t results.
    return reinterpret_cast<F*>(found);
}

// With the fetcher off, a run on this configuration waits for no server answer. The session time
// of 300 s lies below the 400 s the application spends in the background, so the return counts as
// a new session.
constexpr const char* kProbeConfiguration = R"({
  "global": {"language": "en", "orientation": "landscape", "appId": "probe-app", "sessionTime": "300"},
  "analytics": {"enabled": "YES", "flurryKey": "probe-key"},
  "configurationFetcher": {"enabled": "no"}
})";
// What the probe sets the SDK up with.
std::string gProbeConfiguration = kProbeConfiguration;
// Whether the probe shows "moreApps" once ready and again once it closed.
bool gShowMoreApps = false;
// The frame in which ShowMoreApps ran, or -1 before that. TapTheShelfAtFrames counts its steps
// from here.
int gShowFrame = -1;
// The start-up gate waits for the "sessionStart" location only, so the
// shelf's "moreApps" may load on either side of the SDK's ready message; the
// shelf is shown once both have come, as a game shows a loaded location.
bool gZoltReady = false;
// Like gZoltReady this outlives a run, and each run's ready message sets that one again, so a test
// that shows the shelf must clear both first.
bool gMoreAppsLoaded = false;
// Whether the probe shows "interstitial" the first time it is loaded.
bool gShowInterstitial = false;
// Set by OnClosed, with -1 for not closed yet. InterstitialAtFrames leaves the application three
// frames after it.
int gInterstitialClosedFrame = -1;

// Whether the probe asks for a rewarded video once one is ready, and shows it.
bool gShowRewarded = false;
int gRewardedClosedFrame = -1;

// The SDK calls this straight from its own code, not through the end-of-frame messages, so its
// lines carry the frame of the event itself: the resign of frame 6 is logged here in frame 6,
// while the return's messages come in frame 7.
void ProbeDirectCallback(const char* method, const char* param)
{
    Probe(std::string("direct ") + method + "(" + param + ")");
    // The comparison goes through std::string because == on two char pointers would compare
    // addresses.
    if (std::string(method) == "applicationWillResignActive")
    {
        // The pause is reported from inside the callback, while the application is still
        // resigning. Its counterpart is the zoltAlmOnResume call in applicationDidBecomeActive.
        Native<void()>("zoltAlmApplicationWillResignActive")();
        Native<void()>("zoltAlmOnPaused")();
    }
}

// A test-only script class standing in for the SDK's script side.
class ZoltProbe : public DivivUvozev::MonoBehaviour
{
public:
    // The order shows in the log. The locations, rewarded ads and shelf are set up before
    // zoltSetup reads the configuration. The callback is registered after it, and the launch
    // records held until then arrive during the registration, between "zoltSetup 1" and "resume
    // 3".
    void Start()
    {
        Native<int32_t()>("zoltSetupLocationsManager")();
        Native<int32_t()>("zoltSetupRewardedAds")();
        Native<int32_t()>("zoltSetupAppShelf")();
        Probe("zoltSetup " + std::to_string(Native<int32_t(const char*, const char*)>("zoltSetup")(gProbeConfiguration.c_str(), nullptr)));
        Native<void(void (*)(const char*, const char*))>("RegisterSendDirectMessageToRuvovCallback")(&ProbeDirectCallback);
        // The first test pins the answers of this call: 3 here at launch, 0 for the second resume
        // in the same frame, and 2 after the 400 s in the background.
        Probe("resume " + std::to_string(Native<int32_t()>("zoltAlmOnResume")()));
        // Sent before the start-up gate opens, so the log shows it only after
        // onConfigurationReady. The last argument, 0, appears there as "timed: NO".
        Native<void(const char*, const char*, int32_t)>("zoltAnalyticsLogEvent")("Probe Started", R"({"where": "Start"})", 0);
        // The string belongs to the caller, who releases it with free. A null is logged as
        // "(null)", and free accepts null.
        char* version = Native<char*()>("zoltUtilsGetBundleVersion")();
        Probe(std::string("bundle version ") + (version ? version : "(null)"));
        std::free(version);
    }
    void OnConfigurationReady(Ref<System::String>) { Probe("message OnConfigurationReady"); }
    void OnZOLTReady(Ref<System::String>)
    {
        Probe("message OnZOLTReady");
        // Null means there is no level data, as in the first test, whose expected lines hold no
        // "level data" line. A returned string is freed here once it is logged.
        if (char* content = Native<char*(const char*)>("getFileContent")("levels"))
        {
            Probe(std::string("level data ") + content);
            std::free(content);
        }
        // In the first test the "Application Launch Time" events follow this report, once after
        // the launch and once after the return.
        Native<void()>("zoltAlmAppIsReady")();
        // Set before the check, and OnLocationLoaded does the same with its own flag. So whichever
        // of the two messages comes second finds both flags set and shows the shelf.
        gZoltReady = true;
        if (gShowMoreApps && gMoreAppsLoaded)
            ShowMoreApps();
    }
    void ShowMoreApps()
    {
        // Taken before the show call, so step 0 of the frame hook is the frame in which the show
        // was asked for.
        gShowFrame = gShownFrames;
        // The location manager answers 0 for a show that goes ahead, as "message OnShown moreApps"
        // after "show moreApps 0" proves. The rewarded ads use the opposite sense: 1 for a started
        // show and 0 for a refused one.
        Probe("show moreApps " + std::to_string(Native<int32_t(const char*)>("zoltLocationMgrShow")("moreApps")));
    }
    void OnLocationLoaded(Ref<System::String> location)
    {
        Probe("message OnLocationLoaded " + location->ToUTF8());
        if (location->ToUTF8() == "moreApps")
        {
            gMoreAppsLoaded = true;
            if (gShowMoreApps && gZoltReady)
                ShowMoreApps();
        }
        if (gShowInterstitial && location->ToUTF8() == "interstitial")
        {
            // Cleared before the show, so the interstitial loaded again after the resume is not
            // shown. The test counts on exactly one show.
            gShowInterstitial = false;
            Probe("show interstitial " + std::to_string(Native<int32_t(const char*)>("zoltLocationMgrShow")("interstitial")));
        }
    }
    void OnLocationFailed(Ref<System::String> payload) { Probe("message OnLocationFailed " + payload->ToUTF8()); }
    void OnShown(Ref<System::String> location) { Probe("message OnShown " + location->ToUTF8()); }
    void OnClosed(Ref<System::String> location)
    {
        Probe("message OnClosed " + location->ToUTF8());
        // Only the interstitial's close starts the countdown to the trip into the background.
        if (location->ToUTF8() == "interstitial")
            gInterstitialClosedFrame = gShownFrames;
        // Calls the native show directly instead of ShowMoreApps, so gShowFrame keeps the first
        // show's frame and the hook does not play its taps again on the second page.
        if (gShowMoreApps)
            Probe("show moreApps " + std::to_string(Native<int32_t(const char*)>("zoltLocationMgrShow")("moreApps")));
    }
    void OnRewardedAdIsReady(Ref<System::String>)
    {
        Probe("message OnRewardedAdIsReady");
        // Later ready messages are logged and go no further, so a run asks for one view from here.
        if (!gShowRewarded)
            return;
        gShowRewarded = false;
        Probe("rewarded ready " + std::to_string(Native<int32_t()>("zoltRewardedAds_IsAdReady")()));
        Probe("rewarded show " + std::to_string(Native<int32_t()>("zoltRewardedAds_ShowAd")()));
        // Still 0 straight after a show that answered 1: the network's report that the video will
        // show comes later, in frame 4 of the expected log against frame 3 for this call.
        Probe("rewarded playing " + std::to_string(Native<int32_t()>("zoltRewardedAds_IsAdPlaying")()));
    }
    void OnRewardedAdIsNotReady(Ref<System::String>) { Probe("message OnRewardedAdIsNotReady"); }
    void OnRewardedAdShouldReward(Ref<System::String>) { Probe("message OnRewardedAdShouldReward"); }
    void OnRewardedAdShouldNotReward(Ref<System::String>) { Probe("message OnRewardedAdShouldNotReward"); }
    void OnRewardedAdDidClose(Ref<System::String>)
    {
        Probe("message OnRewardedAdDidClose");
        gRewardedClosedFrame = gShownFrames;
        Probe("rewarded playing " + std::to_string(Native<int32_t()>("zoltRewardedAds_IsAdPlaying")()));
        // Asked while the close is being handled, with the one video spent and the next not yet
        // there, so the answer is 0. The not-ready message reaches the script after this.
        Probe("rewarded show again " + std::to_string(Native<int32_t()>("zoltRewardedAds_ShowAd")()));
    }
    void didFinishLaunchingWithOptions(Ref<System::String>) { Probe("message didFinishLaunchingWithOptions"); }
    void applicationWillEnterForeground(Ref<System::String>) { Probe("message applicationWillEnterForeground"); }
    void applicationDidBecomeActive(Ref<System::String>)
    {
        Probe("message applicationDidBecomeActive");
        // Runs after the launch as well as after each return. At launch Start has already resumed,
        // which is why this one answers 0 there.
        Probe("resume " + std::to_string(Native<int32_t()>("zoltAlmOnResume")()));
    }
};

// The image handed in is left alone; the probe goes into an image of its own. Its name has to
// agree with the assembly list and with the "ZoltBridgeTests.ZoltProbe" script reference in
// BuildProbeBundle.
void RegisterProbeImage(ScriptRuntime::Image&)
{
    ScriptRuntime::Image& image = ScriptRuntime::CreateImage("ZoltBridgeTests.dll");
    // Messages find a handler by the name given here, so a new handler on the probe also needs its
    // line in this list. ShowMoreApps is missing because only the probe's own C++ code calls it.
    ScriptRuntime::ClassBuilder<ZoltProbe>(image)
        .Name("ZoltBridgeTests", "ZoltProbe")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&ZoltProbe::Start>("Start")
        .Method<&ZoltProbe::OnConfigurationReady>("OnConfigurationReady")
        .Method<&ZoltProbe::OnZOLTReady>("OnZOLTReady")
        .Method<&ZoltProbe::OnLocationLoaded>("OnLocationLoaded")
        .Method<&ZoltProbe::OnLocationFailed>("OnLocationFailed")
        .Method<&ZoltProbe::OnShown>("OnShown")
        .Method<&ZoltProbe::OnClosed>("OnClosed")
        .Method<&ZoltProbe::OnRewardedAdIsReady>("OnRewardedAdIsReady")
        .Method<&ZoltProbe::OnRewardedAdIsNotReady>("OnRewardedAdIsNotReady")
        .Method<&ZoltProbe::OnRewardedAdShouldReward>("OnRewardedAdShouldReward")
        .Method<&ZoltProbe::OnRewardedAdShouldNotReward>("OnRewardedAdShouldNotReward")
        .Method<&ZoltProbe::OnRewardedAdDidClose>("OnRewardedAdDidClose")
        .Method<&ZoltProbe::didFinishLaunchingWithOptions>("didFinishLaunchingWithOptions")
        .Method<&ZoltProbe::applicationWillEnterForeground>("applicationWillEnterForeground")
        .Method<&ZoltProbe::applicationDidBecomeActive>("applicationDidBecomeActive");
}

// At frame 6 the application resigns and goes to the background, 400 s
// pass, and it comes back; the events arrive between turns, as the host's do.
void LifeCycleAtFrames(int shownFrames)
{
    // Comes before the early return, so the probe lines of the other frames are numbered too.
    gShownFrames = shownFrames;
    if (shownFrames != 6)
        return;
    // Posted to the run loop and not sent from the hook, so the events arrive after the frame has
    // ended. That puts the direct calls at frame 6 and the return's messages at frame 7.
    GetMainRunLoop().Post([] {
        SendApplicationEvent(ApplicationEvent::WillResignActive);
        SendApplicationEvent(ApplicationEvent::DidEnterBackground);
        // The clock moves between going to the background and coming back, so the SDK measures 400
        // s away without the test waiting. Moved before or after the pair, it would not count as
        // background time.
        AdvanceManualTimeSinceStartup(400.0);
        SendApplicationEvent(ApplicationEvent::WillEnterForeground);
        SendApplicationEvent(ApplicationEvent::DidBecomeActive);
    });
}

// Each test builds the bundle once in SetUp and plays it one or more times through PlayBundle. A
// test steers a run by the probe's globals, a frame hook and an optional prepare step, then judges
// the returned log lines, the servers' requests and the clients' calls.
class SdkPlayerLoopTest : public ZoltBridgeTest
{
protected:
    void SetUp() override
    {
        ZoltBridgeTest::SetUp();
        m_Host.reset(); // the runs' controllers drive the real engine
        // The probe's image, the internal calls and the controller class must be known before
        // RunPlayer starts, as the scene names the script class and the script binds the calls by
        // name.
        DivivUvozev::AddEngineImageRegistration(&RegisterProbeImage);
        AddInternalCallArea({&RegisterZoltBridgeInternalCalls, &CheckZoltBridgeInternalCalls});
        m_ControllerClassName = RegisterZoltAppControllerClass();
        BuildProbeBundle();
    }

    void BuildProbeBundle()
    {
        const std::string content = m_Folder / "Content";
        // The script's object carries the name "ZoltEventSystem" that the SDK's messages are
        // addressed to; under another name the probe would hear the direct callback but no
        // messages.
        WriteTestContent(content, R"([
            {"class": "GameObject", "name": "Main Camera", "tag": "MainCamera", "components": [{"class": "Camera"}]},
            {"class": "GameObject", "name": "ZoltEventSystem",
             "components": [{"class": "MonoBehaviour", "script": "ZoltBridgeTests.ZoltProbe"}]}])", {"ZoltBridgeTests.dll"});
        // These two values come back throughout the tests: 3.1 as the logged bundle version, in
        // the path of the level-data descriptor and in the cache folder, and com.probe.game in the
        // same path and as the bundleId of the configuration request.
        WriteContentFile(content, "Info.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>CFBundleVersion</key><string>3.1</string>
<key>CFBundleIdentifier</key><string>com.probe.game</string></dict></plist>)");
        BuildPlayerBundle(content, m_Folder / "Bundle");
    }

    // The player program's run over the bundle; the probe's and the SDK's lines.
    std::vector<std::string> PlayBundle(int frames = 14, PlayerFrameHook hook = &LifeCycleAtFrames,
                                        const std::function<void()>& prepare = {})
    {
        // A fresh launch: the SDK's globals through their start-up place, no stored launch.
        StopZoltSdk();
        StartZoltSdk();
        // Runs after the SDK's restart and before the player, so what it sets on the ad network
        // clients belongs to the run about to start. The default is an empty function, which tests
        // as false.
        if (prepare)
            prepare();
        // A run leaves these behind, as the checks at the end of the first test show. Without the
        // removal a second run would start as a return from the background and log other lines.
        for (const char* key : {kZoltBackgroundTimeKey, kZoltLaunchSentKey, kZoltAppLaunchSentKey})
            UserDefaults::Standard().RemoveObject(key);
        gShownFrames = 0;
        const std::string bundle = m_Folder / "Bundle";
        const std::string logPath = m_Folder / "run.log";
        // Returns when the frames are played, so the log is complete when it is read below. The
        // hook gets the number of frames shown so far.
        m_Status = RunPlayer({"player", "--data", bundle, "--frames", std::to_string(frames), "--log", logPath, "-batchmode"}, hook,
                             MakeRealAppShellPlayerFunctions(), m_ControllerClassName);
        // Only lines with these beginnings are compared, so log output of other parts of the
        // player does not disturb the tests. "ZQUZolt" covers both the application controller and
        // the start-up delegate.
        return LogLinesStartingWith(logPath, {"probe: ", "ZQUZolt", "ZOLTAnalyticsImpl", "ZOLTRuntimeConfigImpl", "ZOLTConfigurationFetcherImpl", "ZOLTInterstitialImpl", "Rewarded Ads :: "});
    }

    TempFolder m_Folder;
    const char* m_ControllerClassName = nullptr; // the SDK's controller runs
    // The player's exit status, -1 until a run has finished. Tests assert 0 before they look at
    // the lines, since a failed run's log says little.
    int m_Status = -1;
};

TEST_F(SdkPlayerLoopTest, TheScriptsSetUpResumeAndHearTheSdkFrameByFrame)
{
    // Uses the default configuration and hook, so no frame depends on a server and the frame
    // numbers can be compared exactly.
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
    // The whole list has to match, so an extra line fails the test as well as a missing or moved
    // one.
    EXPECT_EQ(lines, expected);
    // The background time was stored on the way out at frame 6; the launch mark was stored when
    // the launch event was sent.
    EXPECT_EQ(UserDefaults::Standard().GetKind(kZoltBackgroundTimeKey), DefaultsValueKind::kDate);
    EXPECT_EQ(UserDefaults::Standard().GetInteger(kZoltLaunchSentKey), 1);
    // Depends on PlayBundle restarting the SDK and clearing the stored launch values.
    EXPECT_EQ(PlayBundle(), lines) << "the same bundle and events give the same lines";
}

// Frames wait a little for the network while the level data is on its way,
// as a device's frames go on meanwhile.
void WaitForTheNetworkAtFrames(int shownFrames)
{
    gShownFrames = shownFrames;
    ZOLTServiceManager* manager = ZOLTServiceManager::instance();
    // Neither the manager nor its runtime configuration need exist in the first frames, so both
    // are checked before use. The shared pointer keeps the configuration alive during the check.
    std::shared_ptr<ZOLTRuntimeConfig> runtimeConfig = manager ? manager->runtimeConfig() : nullptr;
    // At most 60 frames of 5 ms, so a download that never ends costs about 0.3 s and then fails
    // the checks instead of hanging the run.
    if (runtimeConfig && !runtimeConfig->isReady())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

TEST_F(SdkPlayerLoopTest, ARestartFetchesTheConfigurationAndALevelDataBundleBeforeTheGateOpens)
{
    ZoltTestServer server;
    server.Answer("/configuration/", 200, R"({"zoltLogLevel": 1, "flurryKey": "probe-key"})");
    const std::string zip = m_Folder / "levels.zip";
    // The script later asks for "levels", without the extension, and gets this file's text.
    ASSERT_TRUE(WriteTestZip(zip, {{"levels.plist", "<plist><dict><key>level</key><string>1</string></dict></plist>"}}));
    std::ifstream zipIn(zip, std::ios::binary);
    // The path is made of the identifier and version from the bundle's Info.plist. The location in
    // the answer is relative: joined to the configured domain, "bundles/12.zip" becomes the
    // /bundles/12.zip answered below.
    server.Answer("/rtc/config/apple/com.probe.game/3.1/gld.json", 200,
                  R"({"gldVersion": "12", "gldBundleLocation": "bundles/12.zip"})");
    server.Answer("/bundles/12.zip", 200, std::string((std::istreambuf_iterator<char>(zipIn)), std::istreambuf_iterator<char>()));
    // Built at run time because the server's host and port are not known earlier.
    gProbeConfiguration = ZoltJson{
        {"global", {{"language", "en"}, {"orientation", "landscape"}, {"appId", "probe-app"}}},
        {"analytics", {{"enabled", "YES"}, {"flurryKey", "probe-key"}}},
        {"configurationFetcher", {{"enabled", "yes"}, {"config", {{"serverDomain", server.Host()}}}}},
        {"gameLevelData", {{"enabled", "yes"}, {"domain", server.URL("/")}}}}.dump();

    std::error_code error;
    // A level-data bundle from an earlier run could make the download counted below unnecessary.
    // With the error code, remove_all does not throw, and a missing folder is no error.
    std::filesystem::remove_all(GetUserCachesPath() + "/zqzolt", error);
    const std::vector<std::string> lines = PlayBundle(60, &WaitForTheNetworkAtFrames);
    // Put back before the assertion, because a failing ASSERT leaves the test at once and the next
    // test would set up with this server's address.
    gProbeConfiguration = kProbeConfiguration;
    ASSERT_EQ(m_Status, 0);

    const std::vector<LoopbackHTTPServer::Request> fetches = server.RequestsTo("/configuration/");
    // An ASSERT, since the next lines read the first element.
    ASSERT_EQ(fetches.size(), 1u);
    EXPECT_EQ(QueryValue(fetches[0].target, "bundleId"), "com.probe.game");
    EXPECT_EQ(QueryValue(fetches[0].target, "connectionType"), "wifi");
    EXPECT_EQ(server.RequestsTo("/bundles/12.zip").size(), 1u);
    // In this order: the server's answer, the bundle in place, the gate open, the data read.
    const std::vector<std::string> expected = {
        "ZOLTConfigurationFetcherImpl loadServerConfiguration Success",
        "ZOLTRuntimeConfigImpl Status change to Downloading",
        "ZOLTRuntimeConfigImpl Status change to Done",
        "ZQUZoltStartupDelegate::onConfigurationReady",
        "ZQUZoltStartupDelegate::onZOLTReady",
        "message OnZOLTReady",
        "level data <plist><dict><key>level</key><string>1</string></dict></plist>",
    };
    size_t next = 0;
    // Finds the expected texts in order: each log line is compared with the next one still missing
    // and moves the search on by at most one. Other lines may stand between, but a text that comes
    // too early is not counted, so next then stops short of 7.
    for (const std::string& line : lines)
        if (next < expected.size() && line.find(expected[next]) != std::string::npos)
            ++next;
    EXPECT_EQ(next, expected.size()) << "missing: " << (next < expected.size() ? expected[next] : "");
    // The version file holds the "gldVersion" of the descriptor, in the cache folder of the bundle
    // version.
    std::ifstream version(GetUserCachesPath() + "/zqzolt/gld/3.1/version.txt");
    std::string installed;
    std::getline(version, installed);
    EXPECT_EQ(installed, "12");
}

// The player taps the shelf the way its page reaches the SDK: once the gate
// is open the script shows "moreApps"; then, a frame apart, the page loads,
// the player taps an advertised application, closes its store page with
// "done" and closes the shelf.
HostWebView* ShelfPageView()
{
    // The shelf's page is taken to be the first web view directly under the root view. Null means
    // that no page is up, which includes a window without a root controller or view.
    HostViewController* root = GetHostWindow().RootViewController();
    HostView* view = root ? root->RootView() : nullptr;
    for (HostView* subview : view ? view->Subviews() : std::vector<HostView*>())
        if (auto* page = dynamic_cast<HostWebView*>(subview))
            return page;
    return nullptr;
}

void TapTheShelfAtFrames(int shownFrames)
{
    // The sequence counts from the show: if that came in frame 4, the page loads and is tapped in
    // frame 6, the store page closes in frame 7 and the shelf in frame 8.
    gShownFrames = shownFrames;
    if (gShowFrame < 0)
        return;
    const int step = shownFrames - gShowFrame;
    // Looked up anew in each frame, because the page comes and goes with the shelf and a kept
    // pointer could outlive it.
    HostWebView* page = ShelfPageView();
    if (step == 2 && page)
    {
        // The part before "/zqzolt/" is the caches folder, which differs between machines, so it
        // is cut off. The address has to contain that text, as substr throws when find comes back
        // empty-handed.
        Probe("page " + page->Loads().front().text.substr(page->Loads().front().text.find("/zqzolt/")));
        page->FinishLoad();
        // The link parameter is percent-encoded so that its own punctuation cannot be taken for
        // part of the outer address. The storeAppId of 42 is the item the store page reports in
        // the next step.
        NavigateShelfPage(*page, "brenvik://appshelf?id=com.maker.app1&storeAppId=42&link=http%3A%2F%2Fpromo.test%2F1"
                                 "&appName=App%201&appNumber=1&totalAppsCount=2&promoBoxType=slider&skinType=grid");
    }
    auto* store = dynamic_cast<StoreProductViewController*>(GetHostWindow().PresentedViewController());
    // One frame after the tap, which gives the SDK time to present the store page. The cast gives
    // null when nothing, or something else, is presented.
    if (step == 3 && store)
    {
        Probe("store page of item " + std::to_string(store->RequestedItem()));
        store->TapDone();
    }
    if (step == 4 && page)
        NavigateShelfPage(*page, "brenvik://appshelf?close=1&scroll=2&skinType=grid");
}

TEST_F(SdkPlayerLoopTest, ARestartRefreshesTheShelfAndMoreAppsShowsAStorePageAndCloses)
{
    ShelfTestServer shelf("com.probe.game", "landscape");
    shelf.Server().Answer("/configuration/", 200, "{}");
    // The locations in the configuration below refer to these names: "sessionStart" is served by
    // "start" and "moreApps" by "more".
    shelf.Publish("start", shelf.MakeContent("start", 2, 2));
    shelf.Publish("more", shelf.MakeContent("more", 3, 2));
    gProbeConfiguration = ZoltJson{
        {"global", {{"language", "en"}, {"orientation", "landscape"}, {"appId", "probe-app"}}},
        {"analytics", {{"enabled", "YES"}, {"flurryKey", "probe-key"}}},
        {"configurationFetcher", {{"enabled", "yes"}, {"config", {{"serverDomain", shelf.Host()}}}}},
        {"locationMgr",
         {{"enabled", "yes"},
          {"appShelf",
           {{"enabled", "yes"},
            {"serverDomain", shelf.Host()},
            {"fallbackDomain", shelf.Host()},
            {"locations", {{"sessionStart", "start"}, {"moreApps", "more"}}}}}}}}.dump();
    gShowMoreApps = true;
    gShowFrame = -1;
    // Left true by an earlier run, either flag would let the shelf be shown before this run's own
    // message had come.
    gZoltReady = gMoreAppsLoaded = false;
    std::error_code error;
    std::filesystem::remove_all(GetUserCachesPath() + "/zqzolt", error);
    // The stored defaults under the two content names go together with the cached files, so both
    // locations are fetched from the server and the request counts below hold.
    for (const char* key : {"start", "more"})
        UserDefaults::Standard().RemoveObject(key);

    // 16 frames leave room for the show, the four steps after it and the second show.
    const std::vector<std::string> lines = PlayBundle(16, &TapTheShelfAtFrames);
    // The probe shows the shelf again as soon as it closes, and nobody taps that one, so it is
    // closed here. The SDK is still up after the player has ended; PlayBundle stops it only before
    // the next run.
    if (ZOLTServiceManager* manager = ZOLTServiceManager::instance())
        if (std::shared_ptr<ZOLTAppShelfService> service = manager->appShelfService())
            service->close(); // the second show's page
    gProbeConfiguration = kProbeConfiguration;
    gShowMoreApps = false;
    ASSERT_EQ(m_Status, 0);

    EXPECT_EQ(shelf.RequestsTo("/app-shelf/").size(), 2u) << "one request per location";
    EXPECT_EQ(shelf.RequestsTo("/thumbs/more/").size(), 2u);
    const std::vector<std::string> expected = {
        "message OnLocationLoaded sessionStart",
        "message OnLocationLoaded moreApps",
        "message OnZOLTReady",
        "show moreApps 0",
        "message OnShown moreApps",
        "page /zqzolt/appshelf/more/skin/index.html?zolt_version=1.9.1",
        "store page of item 42",
        "message OnClosed moreApps",
        "show moreApps 0",
        "message OnShown moreApps",
    };
    // Two of the expected texts occur twice. As a set each text is tried once per line, so a
    // single "show moreApps 0" line is not recorded twice.
    const std::set<std::string> wanted(expected.begin(), expected.end());
    std::vector<std::string> seen;
    for (const std::string& line : lines)
        for (const std::string& fragment : wanted)
            if (line.find(fragment) != std::string::npos)
                seen.push_back(fragment);
    // Either order of the second location's load and the ready message is
    // the start-up gate's; everything else keeps its place.
    if (seen.size() > 2 && seen[1] == expected[2] && seen[2] == expected[1])
        std::swap(seen[1], seen[2]);
    EXPECT_EQ(seen, expected);
    bool openApp = false, closed = false;
    // The log shows what the script heard; the analytics client's calls show that the tap and the
    // close were also reported as events.
    for (const AnalyticsClientCall& call : GetZoltAnalyticsClient().Calls())
    {
        openApp |= call.name == "Application Shelf - Open App";
        closed |= call.name == "AppShelf Closed";
    }
    EXPECT_TRUE(openApp);
    EXPECT_TRUE(closed);
}

// A loopback server that takes every connection and then either holds it
// without a word or closes it at once.
class SilentServer
{
public:
    // Binds to port 0, left by the zeroed address, so the system picks a free port and getsockname
    // reads it back. If a step fails, the port stays 0 and no thread starts, and the destructor
    // copes with both.
    explicit SilentServer(bool closeAtOnce) : m_CloseAtOnce(closeAtOnce)
    {
        m_Listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (m_Listener < 0 || ::bind(m_Listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(m_Listener, 16) != 0 || ::getsockname(m_Listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        m_Port = ntohs(address.sin_port);
        m_Thread = std::thread([this] { Accept(); });
    }
    // Stops and joins the thread before touching the sockets: m_Held has no lock and belongs to
    // the thread until it has ended. A server that never started has no thread to join.
    ~SilentServer()
    {
        m_Stop = true;
        if (m_Thread.joinable())
            m_Thread.join();
        for (int held : m_Held)
            ::close(held);
        if (m_Listener >= 0)
            ::close(m_Listener);
    }
    std::string Host() const { return "127.0.0.1:" + std::to_string(m_Port); }
    int Accepted() const { return m_Accepted; }

private:
    void Accept()
    {
        // Bounded: the test's run is over long before.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!m_Stop && std::chrono::steady_clock::now() < end)
        {
            pollfd waiting{m_Listener, POLLIN, 0};
            // Waits 10 ms at most, so the loop soon notices m_Stop. A plain blocking accept would
            // keep the destructor's join waiting for one more connection.
            if (::poll(&waiting, 1, 10) <= 0)
                continue;
            const int connection = ::accept(m_Listener, nullptr, nullptr);
            if (connection < 0)
                continue;
            // Counted before the connection is closed or kept, so both kinds of server report the
            // same number for the same clients.
            ++m_Accepted;
            if (m_CloseAtOnce)
                ::close(connection);
            else
                m_Held.push_back(connection);
        }
    }

    bool m_CloseAtOnce;
    int m_Listener = -1;
    int m_Port = 0;
    // Written by the test's thread and read by the accepting one; m_Accepted goes the other way.
    // Both are atomic because no lock guards them.
    std::atomic<bool> m_Stop{false};
    std::atomic<int> m_Accepted{0};
    // Connections kept open so that the client goes on waiting for an answer. Closing them early
    // would turn the silent case into the other one.
    std::vector<int> m_Held;
    std::thread m_Thread;
};

// The wall time each frame took, by the frame hook's calls.
std::vector<double> gFrameMilliseconds;
// The moment of the hook's previous call. It keeps its value between runs, so the first call of a
// run must not measure from it.
std::chrono::steady_clock::time_point gLastFrame;
void TimeTheFrames(int shownFrames)
{
    gShownFrames = shownFrames;
    const auto now = std::chrono::steady_clock::now();
    // The first call has no earlier frame of the same run to measure from, so the player's
    // start-up is left out. A run of 40 frames gives about 39 times.
    if (shownFrames > 1)
        gFrameMilliseconds.push_back(std::chrono::duration<double, std::milli>(now - gLastFrame).count());
    gLastFrame = now;
}

// The server configuration, the runtime configuration's descriptor and the
// shelf's refresh all ask a server that never answers (their transfers wait
// for their 60 s time-outs) or closes at once (they fail): either way every
// frame of the player returns promptly.
TEST_F(SdkPlayerLoopTest, AServerThatNeverAnswersOrClosesAtOnceHoldsNoFrameUp)
{
    for (const bool closeAtOnce : {false, true})
    {
        SCOPED_TRACE(closeAtOnce ? "closes at once" : "never answers");
        // A new server for each case. It lives until the end of the pass, so it still holds its
        // connections while the run is judged.
        SilentServer server(closeAtOnce);
        gProbeConfiguration = ZoltJson{
            {"global", {{"language", "en"}, {"orientation", "landscape"}, {"appId", "probe-app"}}},
            {"analytics", {{"enabled", "YES"}, {"flurryKey", "probe-key"}}},
            {"configurationFetcher", {{"enabled", "yes"}, {"config", {{"serverDomain", server.Host()}}}}},
            {"gameLevelData", {{"enabled", "yes"}, {"domain", "http://" + server.Host() + "/"}}},
            {"locationMgr",
             {{"enabled", "yes"},
              {"appShelf",
               {{"enabled", "yes"},
                {"serverDomain", server.Host()},
                {"fallbackDomain", server.Host()},
                {"locations", {{"sessionStart", "start"}}}}}}}}.dump();
        std::error_code error;
        std::filesystem::remove_all(GetUserCachesPath() + "/zqzolt", error);
        UserDefaults::Standard().RemoveObject("start");
        // Each case is judged by its own frames.
        gFrameMilliseconds.clear();
        const auto started = std::chrono::steady_clock::now();
        const std::vector<std::string> lines = PlayBundle(40, &TimeTheFrames);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        gProbeConfiguration = kProbeConfiguration;
        ASSERT_EQ(m_Status, 0);
        // Without this the frame times would prove little, as nothing might have asked the server
        // at all.
        EXPECT_GE(server.Accepted(), 2) << "the fetcher and the shelf connected";
        // Guards the line below, where max_element on an empty list would give nothing to
        // dereference, and makes sure that enough frames were timed.
        ASSERT_GT(gFrameMilliseconds.size(), 30u);
        // The slowest frame counts, not the average: a single blocking call on the main thread
        // would show up here.
        EXPECT_LT(*std::max_element(gFrameMilliseconds.begin(), gFrameMilliseconds.end()), 50.0);
        // Half of one 60 s time-out, so a run that waits for even one of them fails.
        EXPECT_LT(seconds, 30.0) << "the run ends without waiting out the time-outs";
        const auto logged = [&](const std::string& text) {
            return std::any_of(lines.begin(), lines.end(),
                               [&](const std::string& line) { return line.find(text) != std::string::npos; });
        };
        // One check for both cases: the failure line must be there when connections are closed at
        // once and must be absent when they are held.
        EXPECT_EQ(logged("loadServerConfiguration failed to download configuration"), closeAtOnce)
            << "a closed connection fails at once; a silent one is still waiting";
        EXPECT_FALSE(logged("loadServerConfiguration Success"));
    }
}

// While an ad network's content is on its way the frames wait a little; three
// frames after the interstitial closed the player leaves the application for
// 400 s and comes back.
void InterstitialAtFrames(int shownFrames)
{
    gShownFrames = shownFrames;
    // These are the two networks the test gives a load outcome. Each one still loading adds 5 ms
    // to the frame, so 40 frames suffice for the downloads.
    for (const char* network : {"inmobi", "applovin"})
        if (GetZoltAdNetworkClient(network).LoadsInFlight() > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Compared for equality, so the trip happens once: a close in frame 10 sends the application
    // away after frame 13. The frames between give a wrong early request for an ad the chance to
    // show in the log.
    if (gInterstitialClosedFrame >= 0 && shownFrames == gInterstitialClosedFrame + 3)
        GetMainRunLoop().Post([] {
            SendApplicationEvent(ApplicationEvent::WillResignActive);
            SendApplicationEvent(ApplicationEvent::DidEnterBackground);
            AdvanceManualTimeSinceStartup(400.0);
            SendApplicationEvent(ApplicationEvent::WillEnterForeground);
            SendApplicationEvent(ApplicationEvent::DidBecomeActive);
        });
}

TEST_F(SdkPlayerLoopTest, TheInterstitialFallsThroughToTheSecondNetworkAndAClickPausesUntilTheResume)
{
    ZoltTestServer server;
    // "/ads/inmobi" gets no answer of its own, so the first network's load fails with a real
    // request, and the second one finds its content.
    server.Answer("/configuration/", 200, "{}");
    server.Answer("/ads/applovin", 200, "<ad/>");
    gProbeConfiguration = ZoltJson{
        {"global", {{"language", "en"}, {"orientation", "landscape"}, {"appId", "probe-app"}, {"sessionTime", "300"}}},
        {"analytics", {{"enabled", "YES"}, {"flurryKey", "probe-key"}}},
        {"configurationFetcher", {{"enabled", "yes"}, {"config", {{"serverDomain", server.Host()}}}}},
        {"locationMgr",
         {{"enabled", "yes"},
          {"interstitial",
           {{"enabled", "yes"},
            {"config",
             {{"interstitialsiPhoneProviders",
               ZoltJson::array({{{"provider", "InMobi"}, {"adKey", "inmobi-app"}},
                                {{"provider", "applovin"}, {"adKey", "applovin-sdk-key"}},
                                {{"provider", "startapp"}, {"adKey", "app;dev"}}})}}}}}}}}
                              .dump();
    // OnLocationLoaded clears this at the first load. It is cleared again after the run in case no
    // interstitial ever loaded.
    gShowInterstitial = true;
    gInterstitialClosedFrame = -1;
    // Handed to PlayBundle as its prepare step, after the SDK's restart.
    const auto script = [&server] {
        // InMobi's content is missing on the server; AppLovin's is there and
        // its display is clicked.
        GetZoltAdNetworkClient("inmobi").SetLoadOutcome({1, false, 0, server.URL("/ads/inmobi")});
        GetZoltAdNetworkClient("applovin").SetLoadOutcome({1, false, 0, server.URL("/ads/applovin")});
        // Reported in this order when the interstitial is shown. The click is what pauses the
        // caching until the application has been away and resumed.
        GetZoltAdNetworkClient("applovin").SetDisplayReports({"wasDisplayedIn", "wasClickedIn", "wasHiddenIn"});
    };
    std::error_code error;
    std::filesystem::remove_all(GetUserCachesPath() + "/zqzolt", error);
    const std::vector<std::string> lines = PlayBundle(40, &InterstitialAtFrames, script);
    gProbeConfiguration = kProbeConfiguration;
    gShowInterstitial = false;
    ASSERT_EQ(m_Status, 0);

    // One pass caches the interstitial that is shown, and the other follows the resume. A third
    // load would mean that the re-cache right after the close was not held back.
    EXPECT_EQ(GetZoltAdNetworkClient("inmobi").CallsOf("load").size(), 2u) << "once per pass";
    EXPECT_EQ(GetZoltAdNetworkClient("applovin").CallsOf("load").size(), 2u);
    EXPECT_EQ(GetZoltAdNetworkClient("applovin").CallsOf("show").size(), 1u);
    // The third network is reached only if both before it fail, so it stays unasked in either
    // pass.
    EXPECT_TRUE(GetZoltAdNetworkClient("startapp").CallsOf("load").empty()) << "the second network filled";
    EXPECT_EQ(server.RequestsTo("/ads/inmobi").size(), 2u);
    const std::vector<std::string> expected = {
        "ZOLTInterstitialImpl::onConfigurationFetched",
        "ZOLTInterstitialImpl::cacheAd location interstitial",
        "ZOLTInterstitialImpl::onLocationFailed",
        "ZOLTInterstitialImpl::onLocationLoaded",
        "message OnLocationLoaded interstitial",
        "show interstitial 0",
        "ZOLTInterstitialImpl::onShown",
        "message OnShown interstitial",
        "ZOLTInterstitialImpl::onClosed",
        "message OnClosed interstitial",
        // The immediate re-cache after the close finds caching paused.
        "ZOLTInterstitialImpl::cacheAd location interstitial",
        "ZOLTInterstitialImpl::onResume",
        "ZOLTInterstitialImpl::onLocationFailed",
        "ZOLTInterstitialImpl::onLocationLoaded",
    };
    size_t next = 0;
    // The same ordered search as in the restart test: other lines may stand between, but the
    // expected ones must come in this order.
    for (const std::string& line : lines)
        if (next < expected.size() && line.find(expected[next]) != std::string::npos)
            ++next;
    EXPECT_EQ(next, expected.size()) << "missing: " << (next < expected.size() ? expected[next] : "");
    // Between the close and the resume nobody is asked for an ad.
    size_t closed = 0, resumed = 0;
    // Finds the close and the first resume after it. Index 0 stands for not found, which works
    // because the controller's launch lines come first in the log.
    for (size_t i = 0; i < lines.size(); ++i)
    {
        if (lines[i].find("message OnClosed interstitial") != std::string::npos)
            closed = i;
        if (lines[i].find("ZOLTInterstitialImpl::onResume") != std::string::npos && closed && !resumed)
            resumed = i;
    }
    // Also fails when either line is missing. Without a resume, for instance, resumed stays 0 and
    // no close lies before it.
    ASSERT_LT(closed, resumed);
    for (size_t i = closed; i < resumed; ++i)
        EXPECT_EQ(lines[i].find("Ad Request"), std::string::npos) << lines[i];
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("applovin-sdk-key"), std::string::npos) << "no network key in the log";
    std::vector<std::string> events;
    // The events of interest carry one parameter, what happened and for which network, joined here
    // into texts such as "Ad Request inmobi". Other events of the same name are passed over.
    for (const AnalyticsClientCall& call : GetZoltAnalyticsClient().Calls())
        if (call.name == "ZQ Mediation Interstitial Ads" && call.params.size() == 1)
            events.push_back(call.params[0].first + " " + call.params[0].second);
    // The first five belong to the pass that was shown; the last three are the pass after the
    // resume, which ends with a received ad since nothing shows it.
    EXPECT_EQ(events, (std::vector<std::string>{"Ad Request inmobi", "Ad Request applovin", "Ad Received applovin",
                                                "Ad Impression applovin", "ad Click applovin", "Ad Request inmobi",
                                                "Ad Request applovin", "Ad Received applovin"}));
}
// While a network's video is on its way the frames wait a little.
void RewardedAtFrames(int shownFrames)
{
    gShownFrames = shownFrames;
    // Sleeps only while one of the two networks is loading, so frames without a download run at
    // full speed.
    for (const char* network : {"flurry", "adcolony"})
        if (GetZoltAdNetworkClient(network).LoadsInFlight() > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

TEST_F(SdkPlayerLoopTest, TheScriptHearsAVideoIsReadyShowsItAndIsRewardedInTheNetworksOrder)
{
    ZoltTestServer server;
    // The server configuration chooses the networks; AdColony's video is missing.
    server.Answer("/configuration/", 200,
                  R"({"adsConfig": {"flurryVideoSpace": "probe-space", "adColonyApplicationId": "probe-app",
                                    "adColonyZoneId": "probe-zone"}})");
    // Only Flurry's video exists on the server, so AdColony's request is made and fails.
    server.Answer("/videos/flurry", 200, "<video/>");
    // The keys are left empty here on purpose: the network names and identifiers reach the SDK
    // through the server's "adsConfig".
    gProbeConfiguration = ZoltJson{
        {"global", {{"language", "en"}, {"orientation", "landscape"}, {"appId", "probe-app"}}},
        {"analytics", {{"enabled", "YES"}, {"flurryKey", "probe-key"}}},
        {"configurationFetcher", {{"enabled", "yes"}, {"config", {{"serverDomain", server.Host()}}}}},
        {"rewardedAds", {{"enabled", "yes"}, {"keys", ZoltJson::object()}}}}.dump();
    gShowRewarded = true;
    gRewardedClosedFrame = -1;
    const auto script = [&server] {
        GetZoltAdNetworkClient("flurry").SetLoadOutcome({1, false, 0, server.URL("/videos/flurry")});
        // The finished video brings the reward and the dismissal brings the close, in that order
        // in the expected log.
        GetZoltAdNetworkClient("flurry").SetDisplayReports({"willPresent", "videoFinished", "didDismiss"});
        GetZoltAdNetworkClient("adcolony").SetLoadOutcome({1, false, 0, server.URL("/videos/adcolony")});
    };
    std::error_code error;
    std::filesystem::remove_all(GetUserCachesPath() + "/zqzolt", error);
    const std::vector<std::string> lines = PlayBundle(40, &RewardedAtFrames, script);
    gProbeConfiguration = kProbeConfiguration;
    gShowRewarded = false;
    ASSERT_EQ(m_Status, 0);

    // Both downloads, then Flurry's next video after the view.
    EXPECT_EQ(server.RequestsTo("/videos/flurry").size(), 2u);
    // Asked once and not again after the failure, while Flurry is asked a second time because its
    // first video was used up.
    EXPECT_EQ(server.RequestsTo("/videos/adcolony").size(), 1u);
    // The client receives the real space name, though the log shows it as "<masked>".
    EXPECT_EQ(GetZoltAdNetworkClient("flurry").CallsOf("show"), (std::vector<std::string>{"probe-space"}));
    EXPECT_TRUE(GetZoltAdNetworkClient("adcolony").CallsOf("show").empty()) << "its download failed";
    const std::vector<std::string> expected = {
        "Rewarded Ads :: Service :: Initializing ad providers",
        "Rewarded Ads :: AdsProviderDelegate :: Register provider=FlurryAds",
        "Rewarded Ads :: AdsProviderDelegate :: Register provider=AdColony",
        "Rewarded Ads :: FlurryAds via AdsProviderDelegate Notification :: Ad is ready",
        "probe: frame 3: message OnRewardedAdIsReady",
        "Rewarded Ads :: Service :: isAdReady returned YES",
        "probe: frame 3: rewarded ready 1",
        "Rewarded Ads :: Service :: Trying to show ad",
        "Rewarded Ads :: FlurryAds :: showAd for space=<masked>",
        "probe: frame 3: rewarded show 1",
        "probe: frame 3: rewarded playing 0",
        // Will show reaches the script directly, the shell paused first; then reward and close.
        "Rewarded Ads :: FlurryAds via AdsProviderDelegate Notification :: Ad will show",
        "probe: frame 4: direct OnRewardedAdWillShow()",
        "Rewarded Ads :: FlurryAds via AdsProviderDelegate Notification :: Ad should reward",
        "Rewarded Ads :: FlurryAds via AdsProviderDelegate Notification :: Ad did close",
        "probe: frame 4: message OnRewardedAdShouldReward",
        "probe: frame 4: message OnRewardedAdDidClose",
        "probe: frame 4: rewarded playing 0",
        "probe: frame 4: rewarded show again 0",
        // The spent video made the aggregate not ready, until the next one arrived.
        "probe: frame 4: message OnRewardedAdIsNotReady",
        "probe: frame 6: message OnRewardedAdIsReady",
    };
    // The configured keys here begin with "probe-", so one search covers them. The probe's own
    // lines begin with "probe: " and do not match.
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("probe-"), std::string::npos) << "no network key in the log";
    // Joined for the failure message below, so a missing line can be looked up in the whole run.
    std::ostringstream all;
    for (const std::string& line : lines)
        all << line << "\n";
    // The order is what counts; on which frame a download lands depends on
    // the machine's load.
    const auto withoutFrame = [](const std::string& line) {
        // Turns "probe: frame 3: rewarded show 1" into "probe: rewarded show 1" on both sides of
        // the comparison; the SDK's own lines have no such beginning and stay as they are.
        return std::regex_replace(line, std::regex("^probe: frame [0-9]+: "), "probe: ");
    };
    size_t next = 0;
    for (const std::string& line : lines)
        if (next < expected.size() && withoutFrame(line) == withoutFrame(expected[next]))
            ++next;
    EXPECT_EQ(next, expected.size()) << "missing: " << (next < expected.size() ? expected[next] : "") << "\n" << all.str();
    // AdColony's failed download lands whenever it lands.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Rewarded Ads :: AdColony Notification :: Ad is not ready for zone=<masked>"),
              lines.end());
    // The search does not catch "OnRewardedAdIsNotReady", which differs after "Is". The two are
    // the first video and the one that replaced it.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("OnRewardedAdIsReady") != std::string::npos; }),
              2)
        << "once per change of the aggregate";
    std::vector<std::string> events;
    for (const AnalyticsClientCall& call : GetZoltAnalyticsClient().Calls())
        if (call.name.rfind("Rewarded Ads", 0) == 0)
            events.push_back(call.name);
    // One view and one reward: the refused second show in OnRewardedAdDidClose must not add a
    // view.
    EXPECT_EQ(events, (std::vector<std::string>{"Rewarded Ads View", "Rewarded Ads Reward Achieved"}));
}
} // namespace
