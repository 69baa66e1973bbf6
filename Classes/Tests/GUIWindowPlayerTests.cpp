// GUI windows in the player: two windows drawn with the built-in skin, one
// with a button, the other laid out with GUILayout and draggable by its
// title. A recorded touch file presses the button, then drags the second
// window by 40 pixels; the log shows the click and the window's new place
// in their frames and the frames match reviewed references.
#include "Classes/Tests/GUIPlayerScene.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/Base/Log.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/IMGUI/GUILayout.h"
#include "ScriptAPI/IMGUI/WindowFunction.h"
#include "Runtime/Scripting/ScriptingRuntime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
namespace S = DivivUvozev;

constexpr int kWindowsScreenWidth = 240;
constexpr int kWindowsScreenHeight = 320;

void WindowProbeLine(const std::string& line) { LogPrintf("windowprobe: frame %d: %s\n", S::Time::frameCount(), line.c_str()); }

Ref<System::String> WindowText(const std::string& text) { return System::String::New(text); }

class TwoWindows : public S::MonoBehaviour
{
public:
    void OnGUI()
    {
        if (!m_Function.Get())
            m_Function = S::WindowFunction::New<&TwoWindows::DrawWindow>();
        m_Tools = S::GUI::Window(1, m_Tools, m_Function, WindowText("Tools"));
        const S::Rect before = m_Stats;
        m_Stats = S::GUI::Window(2, m_Stats, m_Function, WindowText("Stats"));
        if (before.x() != m_Stats.x() || before.y() != m_Stats.y())
            WindowProbeLine("stats at " + std::to_string(std::lround(m_Stats.x())) + ", " + std::to_string(std::lround(m_Stats.y())));
    }

    static void DrawWindow(int32_t id)
    {
        if (id == 1)
        {
            if (S::GUI::Button(S::Rect{10, 46, 90, 26}, WindowText("Reset")))
                WindowProbeLine("reset clicked");
            return;
        }
        S::GUILayout::Space(18);
        S::GUILayout::Label(WindowText("Score 42"));
        S::GUILayout::Label(WindowText("Time 1:05"));
        S::GUI::DragWindow(S::Rect{0, 0, 10000, 20});
    }

    // The behaviour's own: it goes with the behaviour, before the runtime stops.
    Ref<S::WindowFunction> m_Function;
    S::Rect m_Tools{10, 10, 110, 80};
    S::Rect m_Stats{20, 120, 140, 90};
};

void RegisterWindowProbeImage(ScriptRuntime::Image&)
{
    ScriptRuntime::Image& image = ScriptRuntime::CreateImage("GUIWindowPlayerTests.dll");
    ScriptRuntime::ClassBuilder<TwoWindows>(image)
        .Name("GUIWindowPlayerTests", "TwoWindows")
        .Base<S::MonoBehaviour>()
        .Method<&TwoWindows::OnGUI>("OnGUI")
        .Method<&TwoWindows::DrawWindow>("DrawWindow");
}

std::string WindowTouchLine(int frame, const char* phase, int x, int y)
{
    return "touch " + std::to_string(frame) + " 0 " + phase + " " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

class GUIWindowPlayer : public GUIPlayerScene
{
protected:
    void SetUp() override
    {
        DivivUvozev::AddEngineImageRegistration(&RegisterWindowProbeImage);
        BuildScene(kWindowsScreenWidth, kWindowsScreenHeight, R"([
            {"class": "GameObject", "name": "Main Camera", "tag": "MainCamera",
             "components": [{"class": "Camera", "fields": {"m_ClearFlags": 2, "m_BackGroundColor": {"r": 0.2, "g": 0.25, "b": 0.2, "a": 1}}}]},
            {"class": "GameObject", "name": "Windows",
             "components": [{"class": "MonoBehaviour", "script": "GUIWindowPlayerTests.TwoWindows"}]}])",
                   "GUIWindowPlayerTests.dll", kTouches);
    }

    void ExpectFramesMatch(const std::string& version)
    {
        const std::vector<std::string> lines = Play(20, m_Folder / "frames", "windowprobe: ");
        ASSERT_EQ(m_Status, 0) << m_Log;
        EXPECT_EQ(lines, kExpectedLines) << m_Log;
        for (int frame : kCheckedFrames)
            EXPECT_TRUE(FrameMatches(frame, "GUIWindows", version));
        // Every script object went with the player's stop.
        EXPECT_EQ(m_Log.find(kScriptObjectsStillHeld), std::string::npos) << m_Log;
    }

    static inline const std::string kTouches = "# the button pressed, then the second window dragged by its title\n" +
                                               WindowTouchLine(4, "began", 55, 69) + WindowTouchLine(6, "ended", 55, 69) +
                                               WindowTouchLine(10, "began", 60, 128) + WindowTouchLine(11, "moved", 80, 128) +
                                               WindowTouchLine(12, "moved", 100, 128) + WindowTouchLine(13, "ended", 100, 128);
    // The touches land two frames after their lines; each move of 20 pixels moves the window as far.
    static inline const std::vector<std::string> kExpectedLines{"windowprobe: frame 8: reset clicked", "windowprobe: frame 13: stats at 40, 120",
                                                                "windowprobe: frame 14: stats at 60, 120"};
    static constexpr int kCheckedFrames[] = {2, 19};

};

using GUIWindowPlayerGLES3 = GUIWindowPlayer;

TEST_F(GUIWindowPlayer, TwoWindowsOneDraggedMatchOnES2) { ExpectFramesMatch("GLES2"); }
TEST_F(GUIWindowPlayerGLES3, TwoWindowsOneDraggedMatchOnES3) { ExpectFramesMatch("GLES3"); }
} // namespace
