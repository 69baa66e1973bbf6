// Screenshots taken by the real player: a small bundle whose camera clears to
// a dark blue and whose OnGUI draws one box. A probe leaves a plain request in
// the pending slot in one frame and a super-sized one (factor 2) in a later
// frame; the present step captures each, and the PNG files show the box at
// the window's size and at twice that size. Every Repaint pass is logged, so
// the super-sized capture's four extra GUI passes show in its frame.
#include "Classes/Tests/GUIPlayerScene.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Player/Screenshot.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/IMGUI/GUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
namespace S = DivivUvozev;

constexpr int kScreenWidth = 120;
constexpr int kScreenHeight = 160;
constexpr int kPlainFrame = 3;
constexpr int kSuperFrame = 6;
const S::Rect kBox{30, 40, 50, 60};

struct Requests
{
    static inline std::string plainPath;
    static inline std::string superPath;
};

class ShotProbe : public S::MonoBehaviour
{
public:
    void Update()
    {
        const int frame = S::Time::frameCount();
        if (frame == kPlainFrame)
            Leave(Requests::plainPath, 1);
        if (frame == kSuperFrame)
            Leave(Requests::superPath, 2);
    }
    void OnGUI()
    {
        if (S::Event::current()->type() == S::EventType::Repaint)
            LogPrintf("shotprobe: frame %d: repaint\n", S::Time::frameCount());
        S::GUI::Box(kBox, System::String::New(""));
    }

private:
    static void Leave(const std::string& path, int superSize)
    {
        gCaptureScreenshotPath = strdup(path.c_str());
        gCaptureScreenshotSuperSize = superSize;
    }
};

void RegisterShotProbeImage(ScriptRuntime::Image&)
{
    ScriptRuntime::ClassBuilder<ShotProbe>(ScriptRuntime::CreateImage("ScreenshotPlayerTests.dll"))
        .Name("ScreenshotPlayerTests", "ShotProbe")
        .Base<S::MonoBehaviour>()
        .Method<&ShotProbe::Update>("Update")
        .Method<&ShotProbe::OnGUI>("OnGUI");
}

// The shot is stored upright, as the frame files are.
const uint8_t* Pixel(const PlayerFrame& shot, int x, int yFromTop, int scale)
{
    return shot.At(x, yFromTop * scale);
}

bool IsClearColour(const uint8_t* p) { return p[0] == 26 && p[1] == 51 && p[2] == 76; }

class ScreenshotPlayer : public GUIPlayerScene
{
protected:
    void SetUp() override
    {
        S::AddEngineImageRegistration(&RegisterShotProbeImage);
        BuildScene(kScreenWidth, kScreenHeight, R"([
            {"class": "GameObject", "name": "Main Camera", "tag": "MainCamera",
             "components": [{"class": "Camera", "fields": {"m_ClearFlags": 2, "m_BackGroundColor": {"r": 0.1, "g": 0.2, "b": 0.3, "a": 1}}}]},
            {"class": "GameObject", "name": "Probe",
             "components": [{"class": "MonoBehaviour", "script": "ScreenshotPlayerTests.ShotProbe"}]}])",
                   "ScreenshotPlayerTests.dll", "# no touches\n");
        Requests::plainPath = m_Folder / "plain.png";
        Requests::superPath = m_Folder / "super.png";
    }
    void TearDown() override
    {
        std::free(gCaptureScreenshotPath);
        gCaptureScreenshotPath = nullptr;
        GUIPlayerScene::TearDown();
    }

public:
    // The box's inside differs from the clear colour, the margin around it does not.
    static void ExpectBox(const PlayerFrame& shot, int scale)
    {
        const int s = scale;
        EXPECT_FALSE(IsClearColour(Pixel(shot, int(kBox.m_XMin + kBox.m_Width / 2) * s, int(kBox.m_YMin + kBox.m_Height / 2), s)));
        EXPECT_FALSE(IsClearColour(Pixel(shot, int(kBox.m_XMin + 4) * s, int(kBox.m_YMin + 4), s)));
        EXPECT_TRUE(IsClearColour(Pixel(shot, int(kBox.m_XMin - 4) * s, int(kBox.m_YMin + 4), s)));
        EXPECT_TRUE(IsClearColour(Pixel(shot, int(kBox.m_XMin + 4) * s, int(kBox.m_YMin - 4), s)));
        EXPECT_TRUE(IsClearColour(Pixel(shot, int(kBox.m_XMin + kBox.m_Width + 4) * s, int(kBox.m_YMin + 4), s)));
    }
};

using ScreenshotPlayerGLES3 = ScreenshotPlayer;

void ExpectCaptures(const std::vector<std::string>& lines, const std::string& log)
{
    auto repaintsIn = [&](int frame) {
        return std::count(lines.begin(), lines.end(), "shotprobe: frame " + std::to_string(frame) + ": repaint");
    };
    EXPECT_EQ(repaintsIn(kPlainFrame), 1) << log;
    EXPECT_EQ(repaintsIn(kSuperFrame), 5) << log; // the frame's own pass and one per tile
    EXPECT_EQ(repaintsIn(kSuperFrame + 1), 1) << log;
    EXPECT_EQ(log.find("Failed to capture screen shot"), std::string::npos) << log;

    PlayerFrame plain, super;
    ASSERT_TRUE(ReadPlayerFrame(Requests::plainPath, plain)) << Requests::plainPath;
    EXPECT_EQ(plain.width, kScreenWidth);
    EXPECT_EQ(plain.height, kScreenHeight);
    ScreenshotPlayer::ExpectBox(plain, 1);
    ASSERT_TRUE(ReadPlayerFrame(Requests::superPath, super)) << Requests::superPath;
    EXPECT_EQ(super.width, 2 * kScreenWidth);
    EXPECT_EQ(super.height, 2 * kScreenHeight);
    ScreenshotPlayer::ExpectBox(super, 2);
}

TEST_F(ScreenshotPlayer, PlainAndSuperSizedCapturesShowTheBoxAtTheirScaleOnES2)
{
    const std::vector<std::string> lines = Play(9, m_Folder / "frames", "shotprobe: ");
    ASSERT_EQ(m_Status, 0) << m_Log;
    ExpectCaptures(lines, m_Log);
}

TEST_F(ScreenshotPlayerGLES3, PlainAndSuperSizedCapturesShowTheBoxAtTheirScaleOnES3)
{
    const std::vector<std::string> lines = Play(9, m_Folder / "frames", "shotprobe: ");
    ASSERT_EQ(m_Status, 0) << m_Log;
    ExpectCaptures(lines, m_Log);
}

TEST_F(ScreenshotPlayer, AnUnwritablePathLogsAnErrorAndTheFramesGoOn)
{
    Requests::plainPath = m_Folder / "missing-folder/plain.png";
    const std::vector<std::string> lines = Play(9, m_Folder / "frames", "shotprobe: ");
    ASSERT_EQ(m_Status, 0) << m_Log;
    EXPECT_NE(m_Log.find("Failed to store screen shot"), std::string::npos) << m_Log;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "shotprobe: frame 8: repaint"), 1) << m_Log;
    PlayerFrame super;
    EXPECT_TRUE(ReadPlayerFrame(Requests::superPath, super));
}
} // namespace
