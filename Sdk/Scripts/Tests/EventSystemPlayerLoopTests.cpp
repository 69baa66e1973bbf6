// The event system as a player meets it: the player's own loop on a small
// bundle (a canvas button, a box that hears mouse events, a probe script
// that sets the SDK up and listens to its services), driven by a recorded
// touch file, with a recording native stand-in between frames. The stand-in
// sends the native services' notifications through the shell's message
// queue, which delivers them in the next frame, and makes the rewarded
// video's direct call while the player is paused. A shown location blocks
// the button and the box; its close restores both.
#include <chrono>
#include <cstdint>
#include <thread>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/AppShell.h"
#include "Classes/PlayerRun.h"
#include "Classes/ShellHost.h"
#include "Classes/Ruvov/PluginMessageQueue.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "Sdk/Scripts/Testing/SdkPlayerTest.h"
#include "Sdk/Scripts/SdkScriptsImage.h"
#include "Sdk/Scripts/ZOLTMgr.h"
#include "Sdk/Scripts/ZoltAppShelfListnerService.h"
#include "Sdk/Scripts/ZoltLocationListnerService.h"
#include "Sdk/Scripts/ZoltRewardedAdsListnerService.h"
#include "Sdk/Scripts/ZoltStartupListnerService.h"
#include "Tools/BundleBuilder/BundleBuilder.h"
#include "Tools/BundleBuilder/BundleBuilderEngine.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

namespace
{
using namespace Brenvik::Plugins::ZOLT;
using Strings = std::vector<std::string>;

int gLoopFrame = 0;
bool gInStandIn = false;  // between frames, in the native stand-in
std::string gShelfSoundPath;
bool gSoundHeard = false;  // the first shelf sound has reached the probe
std::string gNotASoundPath;

void LoopLine(const std::string& text)
{
    DivivUvozev::Debug::Log(System::String::New(std::string("probe: ") + (gInStandIn ? "before frame " : "frame ") +
                                                std::to_string(gLoopFrame) + ": " + text));
}

// Sets the SDK up at its start and notes what the SDK's services raise.
class LoopProbe : public DivivUvozev::MonoBehaviour
{
public:
    void Start()
    {
        LoopLine(std::string("set-up ") +
                 (ZOLTMgr::Instance()->Setup(System::String::New(R"({"global": {"debug": "no"}})"), nullptr) ? "true"
                                                                                                               : "false"));
        Ref<System::Object> self(this);
        ZoltStartupListnerService::Instance()->onZoltReady += ZoltNotice::New<&LoopProbe::Ready>(self);
        Ref<ZoltLocationListnerService> locations = ZoltLocationListnerService::Instance();
        locations->onShownEvent += ZoltTextNotice::New<&LoopProbe::Shown>(self);
        locations->onClosedEvent += ZoltTextNotice::New<&LoopProbe::Closed>(self);
        Ref<ZoltRewardedAdsListnerService> rewarded = ZoltRewardedAdsListnerService::Instance();
        rewarded->adWillShowEvent += ZoltNotice::New<&LoopProbe::WillShow>(self);
        rewarded->adDidClosedWithResultEvent += ZoltBoolNotice::New<&LoopProbe::Result>(self);
        ZoltAppShelfListnerService::Instance()->onPlaySoundEvent += ZoltClipNotice::New<&LoopProbe::Sound>(self);
    }
    void Ready() { LoopLine("ready"); }
    void Shown(Ref<System::String> location) { LoopLine("shown " + location->ToUTF8()); }
    void Closed(Ref<System::String> location) { LoopLine("closed " + location->ToUTF8()); }
    void WillShow() { LoopLine(std::string("will show, paused: ") + (AppShellIsPaused(GetShellHost()) ? "yes" : "no")); }
    void Result(bool rewarded) { LoopLine(std::string("rewarded ") + (rewarded ? "true" : "false")); }
    void Sound(Ref<DivivUvozev::AudioClip> clip)
    {
        gSoundHeard = gSoundHeard || clip != nullptr;
        LoopLine(clip == nullptr ? "sound without clip" : "sound clip");
    }
    void Clicked() { LoopLine("button clicked"); }
};

// On the box: the camera's mouse events.
class MouseProbe : public DivivUvozev::MonoBehaviour
{
public:
    void OnMouseDown() { LoopLine("box mouse down"); }
};

void RegisterLoopImage(ScriptRuntime::Image&)
{
    ScriptRuntime::Image& image = ScriptRuntime::CreateImage("SdkLoopTests.dll");
    ScriptRuntime::ClassBuilder<LoopProbe>(image)
        .Name("SdkLoopTests", "LoopProbe")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&LoopProbe::Start>("Start")
        .Method<&LoopProbe::Ready>("Ready")
        .Method<&LoopProbe::Shown>("Shown")
        .Method<&LoopProbe::Closed>("Closed")
        .Method<&LoopProbe::WillShow>("WillShow")
        .Method<&LoopProbe::Result>("Result")
        .Method<&LoopProbe::Sound>("Sound")
        .Method<&LoopProbe::Clicked>("Clicked");
    ScriptRuntime::ClassBuilder<MouseProbe>(image)
        .Name("SdkLoopTests", "MouseProbe")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&MouseProbe::OnMouseDown>("OnMouseDown");
}

void SendToEventSystem(const char* method, const char* text = "")
{
    SendMessageToGameObject("ZoltEventSystem", method, text);
}

// The native services as the stand-in plays them, between shown frames:
// what it sends before frame N is delivered in frame N.
void NativeStandInAtFrame(int shownFrames)
{
    gLoopFrame = shownFrames;
    gInStandIn = true;
    // The frames run unpaced: give the shelf sound's background read time
    // to finish before frame 28, however busy the machine.
    if (shownFrames >= 23 && shownFrames <= 27 && !gSoundHeard)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    switch (shownFrames)
    {
    case 2: SendToEventSystem("OnZOLTReady"); break;
    case 4: SendToEventSystem("OnShown", "interstitial"); break;
    case 12: SendToEventSystem("OnClosed", "interstitial"); break;
    case 20:
        // The native side pauses the player for the video, then announces it directly.
        AppShellSetPause(GetShellHost(), true);
        ZoltNativeFake().directCallback("OnRewardedAdWillShow", "");
        LoopLine("direct call returned");
        AppShellSetPause(GetShellHost(), false);
        SendToEventSystem("OnRewardedAdShouldReward");
        SendToEventSystem("OnRewardedAdDidClose");
        break;
    case 22: SendToEventSystem("onPlaySound", gShelfSoundPath.c_str()); break;
    // A missing file and one that is no sound raise nothing and keep the cached sound.
    case 26: SendToEventSystem("onPlaySound", (gShelfSoundPath + ".missing").c_str()); break;
    case 27: SendToEventSystem("onPlaySound", gNotASoundPath.c_str()); break;
    case 30: SendToEventSystem("onPlaySound", gShelfSoundPath.c_str()); break;
    case 32: SendToEventSystem("OnShownFailed", "interstitial"); break;
    default: break;
    }
    gInStandIn = false;
}

// A 240x320 screen: the button spans x 60..180, y 190..250 from the top; the
// box (one unit of an orthographic camera of size 5, 32 pixels a unit) spans
// x 104..136, y 64..96.
constexpr int kLoopWidth = 240;
constexpr int kLoopHeight = 320;
constexpr int kLoopFrames = 36;

const char* kLoopScene = R"([
  {"class": "GameObject", "name": "Main Camera", "tag": "MainCamera", "components": [
    {"class": "Transform", "fields": {"m_LocalPosition": {"x": 0, "y": 0, "z": -10}}},
    {"class": "Camera", "fields": {"orthographic": true, "orthographic size": 5}}]},
  {"class": "GameObject", "name": "Box", "components": [
    {"class": "Transform", "fields": {"m_LocalPosition": {"x": 0, "y": 2.5, "z": 0}}},
    {"class": "SpriteRenderer"},
    {"class": "BoxCollider2D"},
    {"class": "MonoBehaviour", "script": "SdkLoopTests.MouseProbe"}]},
  {"class": "GameObject", "name": "Probe", "components": [
    {"class": "MonoBehaviour", "id": "loopProbe", "script": "SdkLoopTests.LoopProbe"}]},
  {"class": "GameObject", "name": "EventSystem", "components": [
    {"class": "MonoBehaviour", "script": "DivivUvozev.EventSystems.EventSystem"},
    {"class": "MonoBehaviour", "script": "DivivUvozev.EventSystems.TouchInputModule"}]},
  {"class": "GameObject", "name": "Canvas", "layer": 5, "components": [
    {"class": "RectTransform"},
    {"class": "Canvas", "fields": {"m_RenderMode": 0}},
    {"class": "MonoBehaviour", "script": "DivivUvozev.UI.GraphicRaycaster"}],
   "children": [
    {"class": "GameObject", "name": "Button", "layer": 5, "components": [
      {"class": "RectTransform", "fields": {"m_AnchoredPosition": {"x": 0, "y": -60}, "m_SizeDelta": {"x": 120, "y": 60}}},
      {"class": "CanvasRenderer"},
      {"class": "MonoBehaviour", "id": "buttonImage", "script": "DivivUvozev.UI.Image"},
      {"class": "MonoBehaviour", "script": "DivivUvozev.UI.Button", "fields": {
        "m_TargetGraphic": {"ref": "buttonImage"},
        "m_OnClick": {"m_PersistentCalls": {"m_Calls": [
          {"m_Target": {"ref": "loopProbe"}, "m_MethodName": "Clicked", "m_Mode": 1, "m_CallState": 2}]}}}}]}]}
])";

// A tap on the button, then one on the box, from `frame` on.
std::string TapBoth(int frame)
{
    auto tap = [](int at, int x, int y) {
        const std::string where = " " + std::to_string(x) + " " + std::to_string(y) + "\n";
        return "touch " + std::to_string(at) + " 0 began" + where + "touch " + std::to_string(at + 1) + " 0 ended" + where;
    };
    return tap(frame, 120, 220) + tap(frame + 3, 120, 80);
}

// A short mono 16-bit PCM sound file.
void WriteWav(const std::string& path)
{
    const uint32_t rate = 8000, samples = 800, bytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + bytes);
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(bytes);
    for (uint32_t i = 0; i < samples; ++i)
        u16(static_cast<uint16_t>((i % 40) < 20 ? 8000 : -8000));
}

class EventSystemPlayerLoop : public testing::Test
{
protected:
    void SetUp() override
    {
        m_SavedProfile = GetDeviceProfile();
        DeviceProfile profile = m_SavedProfile;
        profile.screenWidth = kLoopWidth;
        profile.screenHeight = kLoopHeight;
        SetDeviceProfile(profile);
        SetApplicationHomePath(m_Home.Path());
        std::ofstream(m_Home / "device.json") << "{\"screenWidth\": " << kLoopWidth
                                               << ", \"screenHeight\": " << kLoopHeight << "}\n";
        DivivUvozev::AddEngineImageRegistration(&RegisterLoopImage);
        UseZoltNativeFakesInPlayerRuns();
        gShelfSoundPath = m_Work / "shelf.wav";
        WriteWav(gShelfSoundPath);
        gNotASoundPath = m_Work / "notes.wav";
        std::ofstream(gNotASoundPath) << "not a sound";
    }
    void TearDown() override
    {
        SetDeviceProfile(m_SavedProfile);
        Brenvik::Plugins::ZOLT::ResetSdkScriptsStatics();
    }

    std::string Play()
    {
        const std::string content = m_Work / "Content";
        const std::string bundle = m_Work / "Bundle";
        WriteTestContent(content, kLoopScene, {"Brenvik.Plugins.ZOLT.dll", "SdkLoopTests.dll"});
        WriteContentFile(content, "ProjectSettings/AudioManager.json",
                         R"({"objects": [{"class": "AudioManager", "id": "audio"}]})");
        WriteContentFile(content, "Resources/ZoltSerializedData.json", R"({"objects": [
            {"class": "MonoBehaviour", "id": "buildData", "script": "Brenvik.Plugins.ZOLT.ZoltSerializedData",
             "fields": {"m_Name": "ZoltSerializedData", "ruvovVersion": "4.6", "productName": "Loop",
                        "bundleIdentifier": "com.brenvik.loop", "bundleVersion": "1.0", "androidBundleVersionCode": "1",
                        "zoltVersion": "1.0", "buildTime": "now", "ruvovScriptingBackend": "native"}}]})");
        StartBundleBuilderEngine();
        BuildBundle(content, bundle);
        StopBundleBuilderEngine();

        const std::string touches = m_Work / "touches.txt";
        std::ofstream(touches) << "# button and box while the location shows, then after it closed\n"
                               << TapBoth(6) << TapBoth(14);
        gLoopFrame = 0;
        gSoundHeard = false;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        m_Status = RunPlayerEngine(bundle, kLoopFrames, touches, {}, &NativeStandInAtFrame);
        return testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    }

    static Strings ProbeLines(const std::string& out)
    {
        Strings lines;
        size_t at = 0;
        while ((at = out.find("probe: ", at)) != std::string::npos)
        {
            const size_t end = out.find('\n', at);
            lines.push_back(out.substr(at, end - at));
            at = end;
        }
        return lines;
    }

    TempFolder m_Home;
    TempFolder m_Work;
    DeviceProfile m_SavedProfile;
    int m_Status = -1;
};

TEST_F(EventSystemPlayerLoop, NotificationsArriveTheNextFrameAShownLocationBlocksTouchesAndAPausedDirectCallIsHeardAtOnce)
{
    const std::string out = Play();
    ASSERT_EQ(m_Status, 0) << out;
    Strings lines = ProbeLines(out);
    // The first play of the shelf sound loads its file, one frame or more
    // after the message arrived in frame 22 (the read runs beside the frames).
    int loadedFrame = -1;
    for (auto it = lines.begin(); it != lines.end(); ++it)
    {
        if (it->find(": sound clip") != std::string::npos)
        {
            loadedFrame = std::stoi(it->substr(std::string("probe: frame ").size()));
            lines.erase(it);
            break;
        }
    }
    EXPECT_GT(loadedFrame, 22) << out;
    EXPECT_LT(loadedFrame, 30) << out;
    EXPECT_EQ(lines, (Strings{
                         "probe: frame 0: set-up true",
                         "probe: frame 2: ready",
                         "probe: frame 4: shown interstitial",
                         // The taps of frames 6 and 9 reach neither the button nor the box.
                         "probe: frame 12: closed interstitial",
                         "probe: frame 15: button clicked",
                         "probe: frame 17: box mouse down",
                         // Heard inside the native call, while paused.
                         "probe: before frame 20: will show, paused: yes",
                         "probe: before frame 20: direct call returned",
                         "probe: frame 20: rewarded true",
                         // The second play of the same sound comes from the cache, in the frame it arrives.
                         "probe: frame 30: sound clip",
                     }))
        << out;
    EXPECT_NE(out.find("SendMessage: object ZoltEventSystem does not have receiver for function OnShownFailed!"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("P/Invoke ZoltEventCallbackFromNative(OnRewardedAdWillShow,)"), std::string::npos);
}
} // namespace
