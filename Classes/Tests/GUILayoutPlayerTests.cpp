// Automatic layout in the player: a debug panel laid out with GUILayout (a
// row of toggles, a slider with its value, and a scroll view of 40 labels
// whose height is capped) drawn with the built-in skin. A recorded touch
// file flips a toggle and drags the scroll view's thumb; the log shows the
// changes in their frames and the frames match reviewed references.
#include "Classes/Tests/GUIPlayerScene.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/Base/Log.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/IMGUI/GUILayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
namespace S = DivivUvozev;

// DebugPanel redraws itself from its own fields on every OnGUI call and logs a line when a flag or
// the scroll position changes. SetUp registers it and builds a scene around it; each test then
// replays kTouches through the player and compares the logged lines and two frames. Touch
// positions, expected lines and reference images all depend on this screen size and on the panel's
// layout, so changing either means redoing all three.
constexpr int kPanelScreenWidth = 240;
constexpr int kPanelScreenHeight = 320;

// Play filters the run's log by the "layoutprobe: " prefix, and kExpectedLines holds whole lines,
// so the format here must stay in step with both.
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
        // Shows the rounded value: 4 gives "Speed 4" and 4.6 would give "Speed 5".
        GUILayout::Label(PanelText("Speed " + std::to_string(std::lround(m_Speed))));
        // The new position goes into a local so that m_Scroll still holds the old one for the
        // comparison below.
        const S::Vector2 scroll = GUILayout::BeginScrollView(m_Scroll, GUILayout::Options({GUILayout::MaxHeight(150)}));
        for (int i = 1; i <= 40; ++i)
            GUILayout::Label(PanelText("Student " + std::to_string(i)));
        GUILayout::EndScrollView();
        GUILayout::EndVertical();
        // Compared after rounding, so a move within the same whole pixel, such as 151.2 to 151.4,
        // logs nothing.
        if (std::lround(scroll.y) != std::lround(m_Scroll.y))
            LayoutProbeLine("scrolled to " + std::to_string(std::lround(scroll.y)));
        m_Scroll = scroll;
    }

    // Draws one toggle and writes its state back through the reference. The name is both the label
    // and the logged text: a tap on "Paths", which starts false, logs "Paths on".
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

// The image name must equal the assembly name given to BuildScene, and the two parts of Name must
// match the scene's script entry "GUILayoutPlayerTests.DebugPanel".
void RegisterLayoutProbeImage(ScriptRuntime::Image&)
{
    ScriptRuntime::Image& image = ScriptRuntime::CreateImage("GUILayoutPlayerTests.dll");
    ScriptRuntime::ClassBuilder<DebugPanel>(image)
        .Name("GUILayoutPlayerTests", "DebugPanel")
        .Base<S::MonoBehaviour>()
        .Method<&DebugPanel::OnGUI>("OnGUI");
}

// PanelTouchLine(4, "began", 70, 16) gives "touch 4 0 began 70 16" and a line break.
std::string PanelTouchLine(int frame, const char* phase, int x, int y)
{
    return "touch " + std::to_string(frame) + " 0 " + phase + " " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

class GUILayoutPlayer : public GUIPlayerScene
{
protected:
    void SetUp() override
    {
        // Registered before BuildScene, because that call already starts the runtime once to build
        // the bundle.
        DivivUvozev::AddEngineImageRegistration(&RegisterLayoutProbeImage);
        BuildScene(kPanelScreenWidth, kPanelScreenHeight, R"([
            {"class": "GameObject", "name": "Main Camera", "tag": "MainCamera",
             "components": [{"class": "Camera", "fields": {"m_ClearFlags": 2, "m_BackGroundColor": {"r": 0.2, "g": 0.25, "b": 0.2, "a": 1}}}]},
            {"class": "GameObject", "name": "Debug",
             "components": [{"class": "MonoBehaviour", "script": "GUILayoutPlayerTests.DebugPanel"}]}])",
                   "GUILayoutPlayerTests.dll", kTouches);
    }

    // The run has to write into "frames", the folder FrameMatches reads from. A failed run returns
    // at the status check, so its lines and images are not compared.
    void ExpectFramesMatch(const std::string& version)
    {
        const std::vector<std::string> lines = Play(20, m_Folder / "frames", "layoutprobe: ");
        ASSERT_EQ(m_Status, 0) << m_Log;
        EXPECT_EQ(lines, kExpectedLines) << m_Log;
        for (int frame : kCheckedFrames)
            EXPECT_TRUE(FrameMatches(frame, "GUILayoutPanel", version));
    }

    // The tap logs one line, from its release at 6, and the drag logs two, from its moves at 11
    // and 12; its press and release change no value.
    static inline const std::string kTouches = "# a toggle tapped, then the list's thumb dragged down\n" + PanelTouchLine(4, "began", 70, 16) +
                                               PanelTouchLine(6, "ended", 70, 16) + PanelTouchLine(10, "began", 187, 85) +
                                               PanelTouchLine(11, "moved", 187, 105) + PanelTouchLine(12, "moved", 187, 125) +
                                               PanelTouchLine(13, "ended", 187, 125);
    // The touches land two frames after their lines; the thumb's moves of 20
    // pixels each scroll the 40 labels by about 151 a step.
    static inline const std::vector<std::string> kExpectedLines{"layoutprobe: frame 8: Paths on", "layoutprobe: frame 13: scrolled to 151",
                                                                "layoutprobe: frame 14: scrolled to 302"};
    // Frame 2 comes before the first touch and shows the starting state; 19 is the last of the 20
    // frames, after the drag has ended.
    static constexpr int kCheckedFrames[] = {2, 19};

};

using GUILayoutPlayerGLES3 = GUILayoutPlayer;

TEST_F(GUILayoutPlayer, APanelLaidOutAutomaticallyScrollsByADragAndMatchesOnES2) { ExpectFramesMatch("GLES2"); }
TEST_F(GUILayoutPlayerGLES3, APanelLaidOutAutomaticallyScrollsByADragAndMatchesOnES3) { ExpectFramesMatch("GLES3"); }
} // namespace
