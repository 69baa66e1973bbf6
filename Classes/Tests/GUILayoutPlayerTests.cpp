// Automatic layout in the player: a debug panel laid out with GUILayout (a
// row of toggles, a slider with its value, and a scroll view of 40 labels
// whose height is capped) drawn with the built-in skin. A recorded touch
// file flips a toggle and drags the scroll view's thumb; the log shows the
// changes in their frames and the frames match reviewed references.
#include "Classes/PlayerMain.h"
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/Testing/LogLines.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/Base/Log.h"
#include "Runtime/PersistentManager/PathNamePersistentManager.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Renderers/Sprites/Testing/ReferenceImage.h"
#include "Runtime/ScriptBindings/Player/PlayerScriptingHooks.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/IMGUI/GUILayout.h"
#include "Tools/BundleBuilder/BundleBuilder.h"
#include "Tools/BundleBuilder/Testing/PlayerFrames.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
namespace S = DivivUvozev;

constexpr int kPanelScreenWidth = 240;
constexpr int kPanelScreenHeight = 320;

void LayoutProbeLine(const std::string& line) { LogPrintf("layoutprobe: frame %d: %s\n", S::Time::frameCount(), line.c_str()); }

Ref<System::String> PanelText(const std::string& text) { return System::String::New(text); }

class DebugPanel : public S::MonoBehaviour
{
public:
    void OnGUI()
    {
        using S::GUILayout;
        GUILayout::BeginVertical(S::GUIContent::none(), S::GUI::skin()->box(), GUILayout::Options({GUILayout::Width(200)}));
        GUILayout::BeginHorizontal();
        Flag(m_Grid, "Grid");
        Flag(m_Paths, "Paths");
        Flag(m_Fps, "FPS");
        GUILayout::EndHorizontal();
        m_Speed = GUILayout::HorizontalSlider(m_Speed, 0, 10);
        GUILayout::Label(PanelText("Speed " + std::to_string(std::lround(m_Speed))));
        const S::Vector2 scroll = GUILayout::BeginScrollView(m_Scroll, GUILayout::Options({GUILayout::MaxHeight(150)}));
        for (int i = 1; i <= 40; ++i)
            GUILayout::Label(PanelText("Student " + std::to_string(i)));
        GUILayout::EndScrollView();
        GUILayout::EndVertical();
        if (std::lround(scroll.y) != std::lround(m_Scroll.y))
            LayoutProbeLine("scrolled to " + std::to_string(std::lround(scroll.y)));
        m_Scroll = scroll;
    }

    void Flag(bool& value, const char* name)
    {
        const bool now = S::GUILayout::Toggle(value, PanelText(name));
        if (now != value)
            LayoutProbeLine(std::string(name) + (now ? " on" : " off"));
        value = now;
    }

    bool m_Grid = true, m_Paths = false, m_Fps = false;
    float m_Speed = 4;
    S::Vector2 m_Scroll{0, 0};
};

void RegisterLayoutProbeImage(ScriptRuntime::Image&)
{
    ScriptRuntime::Image& image = ScriptRuntime::CreateImage("GUILayoutPlayerTests.dll");
    ScriptRuntime::ClassBuilder<DebugPanel>(image)
        .Name("GUILayoutPlayerTests", "DebugPanel")
        .Base<S::MonoBehaviour>()
        .Method<&DebugPanel::OnGUI>("OnGUI");
}

std::string PanelTouchLine(int frame, const char* phase, int x, int y)
{
    return "touch " + std::to_string(frame) + " 0 " + phase + " " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

class GUILayoutPlayer : public testing::Test
{
protected:
    void SetUp() override
    {
        DivivUvozev::AddEngineImageRegistration(&RegisterLayoutProbeImage);
        m_SavedProfile = GetDeviceProfile();
        DeviceProfile small = m_SavedProfile;
        small.screenWidth = kPanelScreenWidth;
        small.screenHeight = kPanelScreenHeight;
        SetDeviceProfile(small);
        const std::string content = m_Folder / "Content";
        WriteTestContent(content, R"([
            {"class": "GameObject", "name": "Main Camera", "tag": "MainCamera",
             "components": [{"class": "Camera", "fields": {"m_ClearFlags": 2, "m_BackGroundColor": {"r": 0.2, "g": 0.25, "b": 0.2, "a": 1}}}]},
            {"class": "GameObject", "name": "Debug",
             "components": [{"class": "MonoBehaviour", "script": "GUILayoutPlayerTests.DebugPanel"}]}])");
        std::ifstream in(content + "/ProjectSettings/Managers.json");
        std::string managers((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string assemblies = R"("DivivUvozev.UI.dll"])";
        managers.replace(managers.find(assemblies), assemblies.size(), R"("DivivUvozev.UI.dll", "GUILayoutPlayerTests.dll"])");
        WriteContentFile(content, "ProjectSettings/Managers.json", managers);
        std::filesystem::copy(RUVOV_CONTENT_DIR "/BuiltinResources", content + "/BuiltinResources",
                              std::filesystem::copy_options::recursive);
        RuntimeInitialize();
        InstallPlayerScriptingHooks();
        InitializeEngine();
        BuildBundle(content, m_Folder / "Bundle");
        CleanupEngine();
        CleanupPersistentManager();
        WriteContentFile(m_Folder.Path(), "touches.txt", kTouches);
    }

    void TearDown() override { SetDeviceProfile(m_SavedProfile); }

    std::vector<std::string> Play(int frames, const std::string& framesFolder)
    {
        const std::string logPath = m_Folder / "run.log";
        m_Status = RunPlayer({"player", "--data", m_Folder / "Bundle", "--frames", std::to_string(frames), "--log", logPath,
                              "--touches", m_Folder / "touches.txt", "--write-frames", framesFolder, "-batchmode"});
        std::stringstream log;
        log << std::ifstream(logPath).rdbuf();
        m_Log = log.str();
        return LogLinesStartingWith(logPath, {"layoutprobe: "});
    }

    void ExpectFramesMatch(const std::string& version)
    {
        const std::vector<std::string> lines = Play(20, m_Folder / "frames");
        ASSERT_EQ(m_Status, 0) << m_Log;
        EXPECT_EQ(lines, kExpectedLines) << m_Log;
        for (int frame : kCheckedFrames)
        {
            PlayerFrame image;
            ASSERT_TRUE(ReadPlayerFrame(PlayerFramePath(m_Folder.Path(), frame), image)) << frame;
            std::vector<uint8_t> bottomFirst(image.rgba.size());
            const std::size_t row = std::size_t(image.width) * 4;
            for (int y = 0; y < image.height; ++y)
                std::copy_n(&image.rgba[std::size_t(image.height - 1 - y) * row], row, &bottomFirst[std::size_t(y) * row]);
            EXPECT_TRUE(MatchesReferenceImage(RUVOV_FRAME_REFERENCES, RUVOV_FRAME_OUTPUT "/" + version,
                                              "GUILayoutPanel_frame" + std::to_string(frame), bottomFirst, image.width, image.height,
                                              {8, 0.01}));
        }
    }

    static inline const std::string kTouches = "# a toggle tapped, then the list's thumb dragged down\n" + PanelTouchLine(4, "began", 70, 16) +
                                               PanelTouchLine(6, "ended", 70, 16) + PanelTouchLine(10, "began", 187, 85) +
                                               PanelTouchLine(11, "moved", 187, 105) + PanelTouchLine(12, "moved", 187, 125) +
                                               PanelTouchLine(13, "ended", 187, 125);
    // The touches land two frames after their lines; the thumb's moves of 20
    // pixels each scroll the 40 labels by about 151 a step.
    static inline const std::vector<std::string> kExpectedLines{"layoutprobe: frame 8: Paths on", "layoutprobe: frame 13: scrolled to 151",
                                                                "layoutprobe: frame 14: scrolled to 302"};
    static constexpr int kCheckedFrames[] = {2, 19};

    TempFolder m_Folder;
    DeviceProfile m_SavedProfile;
    int m_Status = -1;
    std::string m_Log;
};

using GUILayoutPlayerGLES3 = GUILayoutPlayer;

TEST_F(GUILayoutPlayer, APanelLaidOutAutomaticallyScrollsByADragAndMatchesOnES2) { ExpectFramesMatch("GLES2"); }
TEST_F(GUILayoutPlayerGLES3, APanelLaidOutAutomaticallyScrollsByADragAndMatchesOnES3) { ExpectFramesMatch("GLES3"); }
} // namespace
