// The immediate-mode GUI in the player: a small bundle with a panel of
// controls drawn with the built-in skin under a rotated and scaled GUI
// matrix, a menu button at depth -1 in front of it, and a slider and a
// scroll view beside it. A recorded touch file presses the menu, the
// panel's button and its toggle, then drags the slider's and the scroll
// view's thumbs; the log shows each click and value in its frame, and the
// frames match reviewed references.
#include "Classes/Tests/GUIPlayerScene.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/Base/Log.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/IMGUI/GUI.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
namespace S = DivivUvozev;

constexpr int kScreenWidth = 240;
constexpr int kScreenHeight = 320;

void GUIProbeLine(const std::string& line) { LogPrintf("guiprobe: frame %d: %s\n", S::Time::frameCount(), line.c_str()); }

Ref<System::String> Text(const char* text) { return System::String::New(text); }

// The panel: a box of a label, a button, a toggle and a texture, scaled by
// 1.25 and turned by 8 degrees about its middle.
class GUIPanel : public S::MonoBehaviour
{
public:
    void OnGUI()
    {
        S::GUI::set_matrix(S::Matrix4x4::Scale(S::Vector3(1.25f, 1.25f, 1)));
        S::GUIUtility::RotateAroundPivot(8, S::Vector2(96, 128));
        S::GUI::Box(S::Rect{16, 40, 160, 176}, Text("Panel"));
        S::GUI::Label(S::Rect{28, 64, 136, 22}, Text("Score 12"));
        if (S::GUI::Button(S::Rect{28, 92, 136, 30}, Text("Play")))
            GUIProbeLine("Play clicked");
        const bool sound = S::GUI::Toggle(S::Rect{28, 130, 136, 24}, m_Sound, Text("Sound"));
        if (sound != m_Sound)
            GUIProbeLine(sound ? "Sound on" : "Sound off");
        m_Sound = sound;
        S::GUI::DrawTexture(S::Rect{28, 162, 48, 40}, S::GUI::skin()->button()->normal()->background());
        S::GUI::DrawTexture(S::Rect{84, 162, 80, 40}, S::GUI::skin()->toggle()->onNormal()->background(),
                            S::ScaleMode::ScaleToFit, true, 0);
    }
    bool m_Sound = true;
};

// In front of the panel (depth -1): a button over the panel's top edge.
class GUIMenu : public S::MonoBehaviour
{
public:
    void OnGUI()
    {
        S::GUI::set_depth(-1);
        if (S::GUI::Button(S::Rect{150, 24, 80, 36}, Text("Menu")))
            GUIProbeLine("Menu clicked");
    }
};

// Unturned, beside the panel: a volume slider along the bottom and a row of
// levels in a scroll view at the top that shows a third of it.
class GUIValues : public S::MonoBehaviour
{
public:
    void OnGUI()
    {
        const float volume = S::GUI::HorizontalSlider(S::Rect{12, 296, 216, 12}, m_Volume, 0, 100);
        if (std::lround(volume) != std::lround(m_Volume))
            GUIProbeLine("volume " + std::to_string(std::lround(volume)));
        m_Volume = volume;
        const S::Vector2 scroll = S::GUI::BeginScrollView(S::Rect{4, 2, 140, 40}, m_Scroll, S::Rect{0, 0, 400, 22});
        for (int level = 0; level < 5; ++level)
            S::GUI::Label(S::Rect{float(level * 80), 0, 76, 22}, Text(("Level " + std::to_string(level + 1)).c_str()));
        S::GUI::EndScrollView();
        if (std::lround(scroll.x) != std::lround(m_Scroll.x))
            GUIProbeLine("scrolled to " + std::to_string(std::lround(scroll.x)));
        m_Scroll = scroll;
    }
    float m_Volume = 50;
    S::Vector2 m_Scroll{0, 0};
};

void RegisterGUIProbeImage(ScriptRuntime::Image&)
{
    ScriptRuntime::Image& image = ScriptRuntime::CreateImage("GUIPlayerTests.dll");
    ScriptRuntime::ClassBuilder<GUIPanel>(image)
        .Name("GUIPlayerTests", "GUIPanel")
        .Base<S::MonoBehaviour>()
        .Method<&GUIPanel::OnGUI>("OnGUI");
    ScriptRuntime::ClassBuilder<GUIMenu>(image)
        .Name("GUIPlayerTests", "GUIMenu")
        .Base<S::MonoBehaviour>()
        .Method<&GUIMenu::OnGUI>("OnGUI");
    ScriptRuntime::ClassBuilder<GUIValues>(image)
        .Name("GUIPlayerTests", "GUIValues")
        .Base<S::MonoBehaviour>()
        .Method<&GUIValues::OnGUI>("OnGUI");
}

// A press at (x, y), a move by dx over two frames, and the release there.
std::string Drag(int frame, int x, int y, int dx)
{
    auto line = [](int at, const char* phase, int px, int py) {
        return "touch " + std::to_string(at) + " 0 " + phase + " " + std::to_string(px) + " " + std::to_string(py) + "\n";
    };
    return line(frame, "began", x, y) + line(frame + 1, "moved", x + dx / 2, y) + line(frame + 2, "moved", x + dx, y) +
           line(frame + 3, "ended", x + dx, y);
}

std::string Tap(int frame, int x, int y)
{
    const std::string at = " " + std::to_string(x) + " " + std::to_string(y) + "\n";
    return "touch " + std::to_string(frame) + " 0 began" + at + "touch " + std::to_string(frame + 2) + " 0 ended" + at;
}

class GUIPlayer : public GUIPlayerScene
{
protected:
    void SetUp() override
    {
        DivivUvozev::AddEngineImageRegistration(&RegisterGUIProbeImage);
        // Menu over the panel's edge, the menu alone, the panel's button, the
        // toggle; then the slider's thumb and the scroll view's thumb dragged.
        BuildScene(kScreenWidth, kScreenHeight, R"([
            {"class": "GameObject", "name": "Main Camera", "tag": "MainCamera",
             "components": [{"class": "Camera", "fields": {"m_ClearFlags": 2, "m_BackGroundColor": {"r": 0.1, "g": 0.2, "b": 0.3, "a": 1}}}]},
            {"class": "GameObject", "name": "Panel",
             "components": [{"class": "MonoBehaviour", "script": "GUIPlayerTests.GUIPanel"}]},
            {"class": "GameObject", "name": "Menu",
             "components": [{"class": "MonoBehaviour", "script": "GUIPlayerTests.GUIMenu"}]},
            {"class": "GameObject", "name": "Values",
             "components": [{"class": "MonoBehaviour", "script": "GUIPlayerTests.GUIValues"}]}])",
                   "GUIPlayerTests.dll", "# taps and drags\n" + Tap(4, 200, 52) + Tap(10, 60, 140) + Tap(16, 118, 181) + Drag(22, 120, 302, 52) +
                             Drag(28, 30, 34, 64));
    }

    void ExpectFramesMatch(const std::string& version)
    {
        const std::vector<std::string> lines = Play(36, m_Folder / "frames", "guiprobe: ");
        ASSERT_EQ(m_Status, 0) << m_Log;
        // The drags' moves land one per frame: half way, then the whole way.
        EXPECT_EQ(lines, (std::vector<std::string>{"guiprobe: frame 8: Menu clicked", "guiprobe: frame 14: Play clicked",
                                                   "guiprobe: frame 20: Sound off", "guiprobe: frame 25: volume 63",
                                                   "guiprobe: frame 26: volume 75", "guiprobe: frame 31: scrolled to 100",
                                                   "guiprobe: frame 32: scrolled to 200"}))
            << m_Log;
        for (int frame : {2, 11, 23, 35})
            EXPECT_TRUE(FrameMatches(frame, "GUIPanel", version));
    }
};

using GUIPlayerGLES3 = GUIPlayer;

TEST_F(GUIPlayer, ClicksReachTheFrontControlFirstAndTheFramesMatchOnES2) { ExpectFramesMatch("GLES2"); }
TEST_F(GUIPlayerGLES3, ClicksReachTheFrontControlFirstAndTheFramesMatchOnES3) { ExpectFramesMatch("GLES3"); }

TEST_F(GUIPlayerGLES3, TwoRunsWriteTheSameFrames)
{
    Play(20, m_Folder / "first", "guiprobe: ");
    ASSERT_EQ(m_Status, 0) << m_Log;
    Play(20, m_Folder / "second", "guiprobe: ");
    ASSERT_EQ(m_Status, 0) << m_Log;
    std::stringstream first, second;
    first << std::ifstream(m_Folder / "first/frame-00019.png", std::ios::binary).rdbuf();
    second << std::ifstream(m_Folder / "second/frame-00019.png", std::ios::binary).rdbuf();
    EXPECT_FALSE(first.str().empty());
    EXPECT_TRUE(first.str() == second.str());
}
} // namespace
