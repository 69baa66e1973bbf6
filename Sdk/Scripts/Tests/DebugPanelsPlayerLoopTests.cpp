// The two debug panels as a player meets them: the player's own loop on a
// 960-pixel-wide screen, so both panels draw at scale 2, with a probe that
// opens both panels and listens to the SDK's services. A recorded touch file
// clears the location panel's ready toggle, presses its "Close", then the
// rewarded panel's "Should Reward" and "Close", then both "X" buttons, and
// last presses where "Close" was on the hidden location panel.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/PlayerRun.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "Sdk/Scripts/SdkScriptsImage.h"
#include "Sdk/Scripts/Testing/SdkPlayerTest.h"
#include "Sdk/Scripts/ZoltEventSystem.h"
#include "Sdk/Scripts/ZoltLocationDebugButtons.h"
#include "Sdk/Scripts/ZoltLocationListnerService.h"
#include "Sdk/Scripts/ZoltRewardedAdsButtons.h"
#include "Sdk/Scripts/ZoltRewardedAdsListnerService.h"
#include "Tools/BundleBuilder/BundleBuilder.h"
#include "Tools/BundleBuilder/BundleBuilderEngine.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

namespace
{
using namespace Brenvik::Plugins::ZOLT;
using Strings = std::vector<std::string>;

void PanelLine(const std::string& text) { DivivUvozev::Debug::Log(System::String::New("panelprobe: " + text)); }

// Opens both panels at its start and notes what the services raise.
class PanelProbe : public DivivUvozev::MonoBehaviour
{
public:
    void Start()
    {
        Ref<System::Object> self(this);
        Ref<ZoltLocationListnerService> locations = ZoltLocationListnerService::Instance();
        locations->onShownEvent += ZoltTextNotice::New<&PanelProbe::Shown>(self);
        locations->onClosedEvent += ZoltTextNotice::New<&PanelProbe::Closed>(self);
        Ref<ZoltRewardedAdsListnerService> rewarded = ZoltRewardedAdsListnerService::Instance();
        rewarded->adDidClosedWithResultEvent += ZoltBoolNotice::New<&PanelProbe::Result>(self);
        ZoltLocationDebugButtons::Instance()->Show(System::String::New("moreApps"));
        ZoltRewardedAdsButtons::Instance()->Show();
    }
    void Shown(Ref<System::String> location) { PanelLine("shown " + location->ToUTF8()); }
    void Closed(Ref<System::String> location) { PanelLine("closed " + location->ToUTF8()); }
    void Result(bool rewarded) { PanelLine(std::string("rewarded ") + (rewarded ? "true" : "false")); }
};

void RegisterPanelImage(ScriptRuntime::Image&)
{
    ScriptRuntime::Image& image = ScriptRuntime::CreateImage("SdkPanelTests.dll");
    ScriptRuntime::ClassBuilder<PanelProbe>(image)
        .Name("SdkPanelTests", "PanelProbe")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&PanelProbe::Start>("Start")
        .Method<&PanelProbe::Shown>("Shown")
        .Method<&PanelProbe::Closed>("Closed")
        .Method<&PanelProbe::Result>("Result");
}

constexpr int kPanelWidth = 960;
constexpr int kPanelHeight = 640;

// Between frames: the panels' state where a tap has just ended.
void PanelStateAtFrame(int shownFrames)
{
    if (shownFrames % 6 != 5 || shownFrames < 11)
        return;
    Ref<ZoltLocationDebugButtons> location = ZoltLocationDebugButtons::Instance();
    Ref<ZoltRewardedAdsButtons> rewarded = ZoltRewardedAdsButtons::Instance();
    PanelLine(std::string("location ") + (location->_visible ? "shown" : "hidden") +
              (location->_adIsReady ? " ready" : " not ready") + ", rewarded " + (rewarded->_visible ? "shown" : "hidden") +
              (rewarded->AdIsPlaying() ? " playing" : " stopped"));
}

// A tap at (x, y) pixels from the top left: down in `frame`, up two frames later.
std::string PanelTap(int frame, int x, int y)
{
    const std::string at = " " + std::to_string(x) + " " + std::to_string(y) + "\n";
    return "touch " + std::to_string(frame) + " 0 began" + at + "touch " + std::to_string(frame + 2) + " 0 ended" + at;
}

class DebugPanelsPlayerLoop : public testing::Test
{
protected:
    void SetUp() override
    {
        m_SavedProfile = GetDeviceProfile();
        DeviceProfile profile = m_SavedProfile;
        profile.screenWidth = kPanelWidth;
        profile.screenHeight = kPanelHeight;
        SetDeviceProfile(profile);
        SetApplicationHomePath(m_Home.Path());
        std::ofstream(m_Home / "device.json") << "{\"screenWidth\": " << kPanelWidth << ", \"screenHeight\": " << kPanelHeight
                                               << "}\n";
        DivivUvozev::AddEngineImageRegistration(&RegisterPanelImage);
        UseZoltNativeFakesInPlayerRuns();
    }
    void TearDown() override
    {
        SetDeviceProfile(m_SavedProfile);
        Brenvik::Plugins::ZOLT::ResetSdkScriptsStatics();
    }

    std::string Play(const std::string& touchLines, int frames)
    {
        const std::string content = m_Work / "Content";
        const std::string bundle = m_Work / "Bundle";
        WriteTestContent(content, R"([
          {"class": "GameObject", "name": "Main Camera", "tag": "MainCamera", "components": [
            {"class": "Transform", "fields": {"m_LocalPosition": {"x": 0, "y": 0, "z": -10}}},
            {"class": "Camera"}]},
          {"class": "GameObject", "name": "Probe", "components": [
            {"class": "MonoBehaviour", "script": "SdkPanelTests.PanelProbe"}]}])", {"Brenvik.Plugins.ZOLT.dll", "SdkPanelTests.dll"});
        // The font and the built-in skin the panels draw with.
        std::filesystem::copy(RUVOV_CONTENT_DIR "/BuiltinResources", content + "/BuiltinResources",
                              std::filesystem::copy_options::recursive);
        StartBundleBuilderEngine();
        BuildBundle(content, bundle);
        StopBundleBuilderEngine();

        const std::string touches = m_Work / "touches.txt";
        std::ofstream(touches) << "# the panels' controls at scale 2\n" << touchLines;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        m_Status = RunPlayerEngine(bundle, frames, touches, {}, &PanelStateAtFrame);
        return testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    }

    static Strings PanelLines(const std::string& out)
    {
        Strings lines;
        for (size_t at = out.find("panelprobe: "); at != std::string::npos; at = out.find("panelprobe: ", at))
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

TEST_F(DebugPanelsPlayerLoop, ThePanelsButtonsSendTheNativeNotificationsAtScaleTwo)
{
    // Each tap ends at frame 6k + 2; the state is read three frames later.
    const std::string touches = PanelTap(6, 380, 40) +    // location toggle (150..230, 10..30)
                                PanelTap(12, 900, 160) +  // location "Close" (400..470, 60..100)
                                PanelTap(18, 320, 160) +  // rewarded "Should Reward" (110..210, 60..100)
                                PanelTap(24, 770, 160) +  // rewarded "Close" (350..420, 60..100)
                                PanelTap(30, 620, 40) +   // location "X" (300..320, 10..30)
                                PanelTap(36, 900, 40) +   // rewarded "X" (440..460, 10..30)
                                PanelTap(42, 900, 160);   // where the hidden location panel's "Close" was
    const std::string out = Play(touches, 48);
    ASSERT_EQ(m_Status, 0) << out;
    EXPECT_EQ(PanelLines(out), (Strings{
                                   "panelprobe: shown moreApps",
                                   "panelprobe: location shown not ready, rewarded shown playing",
                                   "panelprobe: closed moreApps",
                                   "panelprobe: location shown not ready, rewarded shown playing",
                                   "panelprobe: location shown not ready, rewarded shown playing",
                                   "panelprobe: rewarded true",
                                   "panelprobe: location shown not ready, rewarded shown stopped",
                                   "panelprobe: closed moreApps",
                                   "panelprobe: location hidden not ready, rewarded shown stopped",
                                   "panelprobe: location hidden not ready, rewarded hidden stopped",
                                   "panelprobe: location hidden not ready, rewarded hidden stopped",
                               }))
        << out;
}

TEST_F(DebugPanelsPlayerLoop, TapsAtTheUnscaledPlacesOfTheButtonsMissThem)
{
    // The rewarded "Will Show", the location "Close" and the rewarded "Close"
    // where a 480-pixel screen would have them.
    const std::string out = Play(PanelTap(6, 55, 80) + PanelTap(12, 435, 80) + PanelTap(18, 385, 80), 24);
    ASSERT_EQ(m_Status, 0) << out;
    EXPECT_EQ(PanelLines(out), (Strings{
                                   "panelprobe: shown moreApps",
                                   "panelprobe: location shown ready, rewarded shown playing",
                                   "panelprobe: location shown ready, rewarded shown playing",
                                   "panelprobe: location shown ready, rewarded shown playing",
                               }))
        << out;
}
} // namespace
