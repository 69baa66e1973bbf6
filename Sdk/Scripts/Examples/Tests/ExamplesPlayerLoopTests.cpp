// The SDK's examples as a developer meets them: the player's own loop on a
// bundle with one example scene (the six example behaviours and the example
// wrapper), the SDK's recording native stand-in between frames, and a
// recorded touch file that presses the shelf button with two fingers and
// taps the rewarded-video button. The stand-in reports the SDK ready twice.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/PlayerRun.h"
#include "Classes/Ruvov/PluginMessageQueue.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"
#include "Sdk/Scripts/Examples/SdkExamplesImage.h"
#include "Sdk/Scripts/SdkScriptsImage.h"
#include "Sdk/Scripts/Testing/SdkPlayerTest.h"
#include "Tools/BundleBuilder/BundleBuilder.h"
#include "Tools/BundleBuilder/BundleBuilderEngine.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

namespace
{
using Strings = std::vector<std::string>;

std::vector<std::string> NoExampleFakeFailures() { return {}; }

std::string gNativeBundleVersion;

// The recording native side, answering the bundle version the test chose.
void InstallExampleFakes()
{
    InstallZoltNativeFakes();
    ZoltNativeFake().bundleVersion = gNativeBundleVersion;
}

void ExamplesProbeLine(const std::string& text) { DivivUvozev::Debug::Log(System::String::New("examplesprobe: " + text)); }

// Between frames: the SDK's ready notice twice, and the shelf button's
// scale where the touches have settled.
void ExamplesStandIn(int shownFrames)
{
    if (shownFrames == 2 || shownFrames == 4)
        SendMessageToGameObject("ZoltEventSystem", "OnZOLTReady", "");
    if (shownFrames == 13 || shownFrames == 17 || shownFrames == 25 || shownFrames == 28)
    {
        const float scale = DivivUvozev::GameObject::Find(System::String::New("Shelf"))->transform()->localScale().x;
        ExamplesProbeLine("frame " + std::to_string(shownFrames) + ": shelf scale " + std::to_string(scale).substr(0, 4));
    }
}

// A 240x320 screen and an orthographic camera of size 5: 32 pixels a unit.
// The shelf button spans x 104..136, y 64..96; the rewarded one y 224..256.
const char* kExampleScene = R"([
  {"class": "GameObject", "name": "Main Camera", "tag": "MainCamera", "components": [
    {"class": "Transform", "fields": {"m_LocalPosition": {"x": 0, "y": 0, "z": -10}}},
    {"class": "Camera", "fields": {"orthographic": true, "orthographic size": 5}}]},
  {"class": "GameObject", "name": "Gld", "components": [{"class": "MonoBehaviour", "script": "DemoZoltGldScript"}]},
  {"class": "GameObject", "name": "AppsFlyer", "components": [{"class": "MonoBehaviour", "script": "AppsFlyerDemoScript"}]},
  {"class": "GameObject", "name": "Shelf", "components": [
    {"class": "Transform", "fields": {"m_LocalPosition": {"x": 0, "y": 2.5, "z": 0}}},
    {"class": "BoxCollider2D"},
    {"class": "MonoBehaviour", "script": "DemoAppShelf"}]},
  {"class": "GameObject", "name": "Analytics", "components": [{"class": "MonoBehaviour", "script": "ZOLTAnalyticsDemo"}]},
  {"class": "GameObject", "name": "Demo", "components": [{"class": "MonoBehaviour", "script": "DemoZoltScript"}]},
  {"class": "GameObject", "name": "Rewarded", "components": [
    {"class": "Transform", "fields": {"m_LocalPosition": {"x": 0, "y": -2.5, "z": 0}}},
    {"class": "BoxCollider2D"},
    {"class": "MonoBehaviour", "script": "DemoRewardedAds"}]},
  {"class": "GameObject", "name": "Wrapper", "components": [{"class": "MonoBehaviour", "script": "ZOLTWrapperExample"}]}
])";

constexpr const char* kDictInfo = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>levelNames</key><string>level1</string></dict></plist>
)";
constexpr const char* kArrayInfo = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><array><string>level1</string></array></plist>
)";

std::string ExampleTouch(int frame, int finger, const char* phase, int x, int y)
{
    return "touch " + std::to_string(frame) + " " + std::to_string(finger) + " " + phase + " " + std::to_string(x) + " " +
           std::to_string(y) + "\n";
}

class ExamplesPlayerLoop : public testing::Test
{
protected:
    void SetUp() override
    {
        m_SavedProfile = GetDeviceProfile();
        DeviceProfile profile = m_SavedProfile;
        profile.screenWidth = 240;
        profile.screenHeight = 320;
        SetDeviceProfile(profile);
        m_PreviousBundlePath = GetApplicationBundlePath();
        SetApplicationHomePath(m_Home.Path());
        std::ofstream(m_Home / "device.json") << "{\"screenWidth\": 240, \"screenHeight\": 320}\n";
        DivivUvozev::AddEngineImageRegistration(&Brenvik::Plugins::ZOLT::Examples::RegisterSdkExamplesImage);
        gNativeBundleVersion.clear();
        AddInternalCallArea({&InstallExampleFakes, &NoExampleFakeFailures});
    }
    void TearDown() override
    {
        SetDeviceProfile(m_SavedProfile);
        SetApplicationBundlePath(m_PreviousBundlePath);
        Brenvik::Plugins::ZOLT::ResetSdkScriptsStatics();
    }

    std::string Play(bool debugBuild, const char* info)
    {
        const std::string content = m_Work / "Content";
        const std::string bundle = m_Work / "Bundle";
        WriteTestContent(content, kExampleScene, {"Brenvik.Plugins.ZOLT.dll", "Brenvik.Plugins.ZOLT.Examples.dll"});
        std::ifstream in(content + "/ProjectSettings/Managers.json");
        std::string managers((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string levels = R"("levels": ["Scenes/Test.json"])";
        managers.replace(managers.find(levels), levels.size(),
                         std::string(levels) + (debugBuild ? R"(, "isDebugBuild": true)" : R"(, "isDebugBuild": false)"));
        WriteContentFile(content, "ProjectSettings/Managers.json", managers);
        WriteContentFile(content, "ProjectSettings/AudioManager.json",
                         R"({"objects": [{"class": "AudioManager", "id": "audio"}]})");
        WriteContentFile(content, "Resources/ZoltSerializedData.json", R"({"objects": [
            {"class": "MonoBehaviour", "id": "buildData", "script": "Brenvik.Plugins.ZOLT.ZoltSerializedData",
             "fields": {"m_Name": "ZoltSerializedData", "ruvovVersion": "4.6", "productName": "Examples",
                        "bundleIdentifier": "com.brenvik.examples", "bundleVersion": "1.0", "androidBundleVersionCode": "1",
                        "zoltVersion": "1.0", "buildTime": "now", "ruvovScriptingBackend": "native"}}]})");
        WriteContentFile(content, "StreamingAssets/zolt_ios.json", R"({"global": {"debug": "no"}})");
        WriteContentFile(content, "StreamingAssets/zolt/versions/versions.txt", "ZOLTGameLevelData 1.0");
        WriteContentFile(content, "StreamingAssets/Info.plist", info);
        StartBundleBuilderEngine();
        BuildBundle(content, bundle);
        StopBundleBuilderEngine();
        SetApplicationBundlePath(bundle);

        // Two fingers on the shelf button, the first lifted while the second
        // stays; a tap on the rewarded-video button; one finger on the shelf.
        const std::string touches = m_Work / "touches.txt";
        std::ofstream(touches) << ExampleTouch(8, 0, "began", 120, 80) << ExampleTouch(9, 1, "began", 20, 300)
                               << ExampleTouch(11, 0, "ended", 120, 80) << ExampleTouch(15, 1, "ended", 20, 300)
                               << ExampleTouch(18, 0, "began", 120, 240) << ExampleTouch(20, 0, "ended", 120, 240)
                               << ExampleTouch(24, 0, "began", 120, 80) << ExampleTouch(26, 0, "ended", 120, 80);
        // The fakes stay installed from an earlier run in this process.
        ZoltNativeFake().calls.clear();
        ZoltNativeFake().bundleVersion = gNativeBundleVersion;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        m_Status = RunPlayerEngine(bundle, 90, touches, {}, &ExamplesStandIn);
        return testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    }

    // The first line of each print that begins with one of the prefixes.
    static Strings Lines(const std::string& out, const Strings& prefixes)
    {
        Strings lines;
        std::istringstream text(out);
        for (std::string line; std::getline(text, line);)
            for (const std::string& prefix : prefixes)
                if (line.rfind(prefix, 0) == 0)
                    lines.push_back(line);
        return lines;
    }
    static size_t CountOf(const std::string& out, const std::string& line)
    {
        const Strings lines = Lines(out, {line});
        return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
    }
    static Strings Calls(const std::string& entry)
    {
        Strings calls;
        for (const std::string& call : ZoltNativeFake().calls)
            if (call.rfind(entry, 0) == 0)
                calls.push_back(call);
        return calls;
    }

    TempFolder m_Home;
    TempFolder m_Work;
    DeviceProfile m_SavedProfile;
    std::string m_PreviousBundlePath;
    int m_Status = -1;
};

TEST_F(ExamplesPlayerLoop, EachExampleUsesItsServiceAndTheWrapperLogsItsEventsOnce)
{
    gNativeBundleVersion = "1.0.0";
    const std::string out = Play(true, kDictInfo);
    ASSERT_EQ(m_Status, 0) << out;
    EXPECT_EQ(Lines(out, {"GLD "}), (Strings{"GLD File Contents:", "GLD Key: levelNames, GLD Value: level1"})) << out;
    EXPECT_EQ(Calls("zoltAppsFlyerReportPurchase"), Strings{"zoltAppsFlyerReportPurchase(555,USD)"});
    EXPECT_EQ(CountOf(out, "Got bundle version = 1.0.0"), 2u) << out;
    EXPECT_EQ(CountOf(out, "Wrapper RegisterListners"), 1u) << out;
    EXPECT_EQ(CountOf(out, "ZOLTWrpper started !"), 1u) << out;
    EXPECT_EQ(CountOf(out, "Wrapper UnregisterListners"), 1u) << "on the shutdown's destruction\n" << out;
    // The second ready notice reaches neither the demo nor the wrapper.
    EXPECT_EQ(CountOf(out, "ZOLT Ready !!"), 1u) << out;
    EXPECT_EQ(CountOf(out, "zoltReady !"), 1u) << out;
    // The analytics demo, once per ready notice: two events at once, the
    // timed one ended two seconds later.
    EXPECT_EQ(Calls("zoltAnalytics"),
              (Strings{R"(zoltAnalyticsLogEvent(firstNoneTimedEvent,{"firstParam" : "firstValue","secondParam" : "secondValue"},0))",
                       R"(zoltAnalyticsLogEvent(timedEvent,{"waiting" : "2 seconds","secondParam" : "secondValue"},1))",
                       R"(zoltAnalyticsLogEvent(firstNoneTimedEvent,{"firstParam" : "firstValue","secondParam" : "secondValue"},0))",
                       R"(zoltAnalyticsLogEvent(timedEvent,{"waiting" : "2 seconds","secondParam" : "secondValue"},1))",
                       R"(zoltAnalyticsEndLogEvent(timedEvent,{"waited" : "2 seconds","secondParam" : "secondValue"}))",
                       R"(zoltAnalyticsEndLogEvent(timedEvent,{"waited" : "2 seconds","secondParam" : "secondValue"}))"}))
        << out;
    // Each press shows the shelf's location. The shrunken scale stays while
    // a second finger is down and comes back with the last release; with
    // one finger it comes back at once.
    EXPECT_EQ(Calls("zoltLocationMgrShow"), (Strings{"zoltLocationMgrShow(moreApps)", "zoltLocationMgrShow(moreApps)"}));
    EXPECT_EQ(Lines(out, {"examplesprobe: "}),
              (Strings{"examplesprobe: frame 13: shelf scale 0.90", "examplesprobe: frame 17: shelf scale 1.00",
                       "examplesprobe: frame 25: shelf scale 0.90", "examplesprobe: frame 28: shelf scale 1.00"}))
        << out;
    // No video is ready: the playing state, then the refusal with its two blanks.
    EXPECT_EQ(Lines(out, {"1) Is Rewarded", "RewardedAd "}),
              (Strings{"1) Is Rewarded Ad playing before show : False", "RewardedAd  not ready !!"}))
        << out;
}

TEST_F(ExamplesPlayerLoop, AReleaseBuildWritesNoHandlerLinesAndALevelDataArrayIsRefused)
{
    const std::string out = Play(false, kArrayInfo);
    ASSERT_EQ(m_Status, 0) << out;
    EXPECT_EQ(Lines(out, {"GLD "}), Strings{"GLD plist is null."}) << out;
    EXPECT_EQ(CountOf(out, "Got bundle version = NULL"), 2u) << out;
    EXPECT_EQ(CountOf(out, "ZOLT Ready !!"), 1u) << out;
    EXPECT_EQ(CountOf(out, "zoltReady !"), 0u) << out;
    EXPECT_TRUE(Lines(out, {"zolt resumed with state: "}).empty()) << out;
    EXPECT_EQ(CountOf(out, "Wrapper RegisterListners"), 1u) << out;
}
} // namespace
