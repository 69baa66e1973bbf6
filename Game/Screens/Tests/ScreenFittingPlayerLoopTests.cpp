// The classroom drawn for the game's 3:4 screen, played on other screens: the
// built classroom bundle in the player's own loop, its camera letterboxed to
// the room. The recorded win, its touches carried from the 1536 x 2048
// screen into the picture the screen shows, wins on every screen with the
// HUD's score line counting the score; and a
// device with a tiny, huge or odd screen boots the room with a camera
// rect that keeps the room's aspect inside the screen.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Classroom/Testing/ScaledTouches.h"
#include "Game/Classroom/GameController.h"
#include "Game/Classroom/ProgressBarFront.h"
#include "Game/Classroom/Testing/BundleRunScope.h"
#include "Game/Kit/KitText.h"
#include "Game/Kit/Testing/CapturedPlayerRun.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/PlayerPrefs.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Rendering/TextMesh.h"

namespace
{
namespace fs = std::filesystem;
using LevelState = GameController::GameStateEnum;

// The room's design: the 1536 x 2048 screen of the game's 3:4.
constexpr float kDesignWidth = 1536, kDesignHeight = 2048;
// The recorded win's run to its completed popup.
constexpr int kWinFrames = 600;

// Where a point of the design screen shows on a screen of another size: the
// room letterboxed, centred, at the largest scale that fits.
struct Picture
{
    float left = 0, top = 0, scale = 1;
};
Picture LetterboxedPicture(int width, int height)
{
    const float scale = std::min(width / kDesignWidth, height / kDesignHeight);
    return {(width - kDesignWidth * scale) / 2, (height - kDesignHeight * scale) / 2, scale};
}

// A recorded touch file with every touch's point carried into the picture.
std::string TouchesOnScreen(const std::string& designTouches, int width, int height)
{
    const Picture picture = LetterboxedPicture(width, height);
    return MapTouchPoints(designTouches, [&picture](double& x, double& y) {
        x = std::lround(picture.left + x * picture.scale);
        y = std::lround(picture.top + y * picture.scale);
    });
}

struct FittingFrame
{
    LevelState state = LevelState::countdown;
    std::string grade;
    std::string scoreLine, score;  // the HUD's score line and the score keeper's score
    DivivUvozev::Rect cameraRect;
    bool seen = false;
};
FittingFrame gLast;
std::vector<LevelState> gStates;
std::vector<std::string> gScoreLines;  // each text the score line showed, in turn

void WatchFitting(int)
{
    if (Ref<DivivUvozev::Camera> camera = DivivUvozev::Camera::main(); camera.Get())
    {
        gLast.cameraRect = camera->rect();
        gLast.seen = true;
    }
    Ref<GameController> controller = GameController::GetInstance();
    if (!controller.Get())
        return;
    gLast.state = controller->GetGameState();
    if (gStates.empty() || gStates.back() != gLast.state)
        gStates.push_back(gLast.state);
    if (Ref<DivivUvozev::GameObject> bar = DivivUvozev::GameObject::FindWithTag(System::String::New("ProgBarFront"));
        bar.Get())
        if (Ref<ProgressBarFront> front = bar->GetComponent<ProgressBarFront>(); front.Get())
            gLast.grade = KitText::Of(front->GetGradeSymbol());
    gLast.score = KitText::Of(controller->GetCurrentScore());
    if (Ref<DivivUvozev::GameObject> line = DivivUvozev::GameObject::Find(System::String::New("ScoreLine")); line.Get())
        if (Ref<DivivUvozev::TextMesh> text = line->GetComponent<DivivUvozev::TextMesh>(); text.Get())
        {
            gLast.scoreLine = KitText::Of(text->text());
            if (gScoreLines.empty() || gScoreLines.back() != gLast.scoreLine)
                gScoreLines.push_back(gLast.scoreLine);
        }
}

class ScreenFitting : public testing::Test
{
protected:
    void Play(int width, int height, const std::string& variant, int frames, const std::string& touches)
    {
        m_Scope.UseScreen(width, height);
        const std::string run = m_Runs.Path() + "/" + std::to_string(width) + "x" + std::to_string(height);
        fs::create_directories(run + "/home");
        std::ofstream(run + "/home/device.json") << "{\"screenWidth\": " << width << ", \"screenHeight\": " << height
                                                 << ", \"calendarTime\": \"2026-01-05T09:00:00Z\", "
                                                    "\"reachabilityFlags\": 0}\n";
        SetApplicationHomePath(run + "/home");
        ::PlayerPrefs::DeleteAll();
        fs::copy(RUVOV_CLASSROOM_BUNDLE, run + "/bundle", fs::copy_options::recursive);
        fs::copy_file(std::string(RUVOV_CONTENT_DIR "/Fixtures/ClassroomLevels/") + variant + ".plist",
                      run + "/bundle/Data/Raw/Info.plist", fs::copy_options::overwrite_existing);
        SetApplicationBundlePath(run + "/bundle");
        std::ofstream(run + "/touches.txt") << touches;
        gLast = {};
        gStates.clear();
        gScoreLines.clear();
        m_Status = RunPlayerEngineCapturingConsole(run + "/bundle", frames, run + "/touches.txt", m_Out, &WatchFitting);
    }

    TempFolder m_Runs;
    BundleRunScope m_Scope{384, 512};
    std::string m_Out;
    int m_Status = -1;
};

std::string ReadText(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ScreenFittingTouches, APointOfTheRoomLandsWhereTheLetterboxedRoomShowsIt)
{
    struct Case
    {
        int width, height;
        const char* expected;  // the design screen's (780, 1328)
    };
    const Case cases[] = {
        {1536, 2048, "touch 270 0 began 780 1328\n"},
        {384, 512, "touch 270 0 began 195 332\n"},
        // 640 wide: the room is 853 high, 141 from the top.
        {640, 1136, "touch 270 0 began 325 695\n"},
        // 3000 wide, 100 high: the room is 75 wide, 1462 from the left.
        {3000, 100, "touch 270 0 began 1501 65\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TouchesOnScreen("touch 270 0 began 780 1328\n", c.width, c.height), c.expected)
            << c.width << "x" << c.height;
    EXPECT_EQ(TouchesOnScreen("# a comment\n", 640, 1136), "# a comment\n");
}

// The recorded win on the README's default screen, the small 3:4 one and the
// game's own: the finger on the geek copies until the bar is full.
class ScreenFittingWin : public ScreenFitting, public testing::WithParamInterface<std::pair<int, int>>
{
};

TEST_P(ScreenFittingWin, TheRecordedWinWins)
{
    const auto [width, height] = GetParam();
    Play(width, height, "Win", kWinFrames, TouchesOnScreen(ReadText(RUVOV_CONTENT_DIR "/Touches/Win.txt"), width, height));
    ASSERT_EQ(m_Status, 0) << m_Out;
    EXPECT_EQ(gStates, (std::vector<LevelState>{LevelState::countdown, LevelState::playing, LevelState::notPlaying,
                                                 LevelState::completed}));
    EXPECT_EQ(gLast.grade, "A+");
    // The HUD's score line counts with the score: the level's one chunk scores 50.
    EXPECT_EQ(gScoreLines, (std::vector<std::string>{"Your score: 0", "Your score: 50"}));
    EXPECT_EQ(gLast.scoreLine, "Your score: " + gLast.score);
    // The camera shows the whole room at its own aspect.
    ASSERT_TRUE(gLast.seen);
    const DivivUvozev::Rect r = gLast.cameraRect;
    EXPECT_NEAR(r.width() * width / (r.height() * height), kDesignWidth / kDesignHeight, 1e-3);
    EXPECT_TRUE(m_Out.find("Level_Pass_A+") != std::string::npos) << m_Out;
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenFittingWin,
                         testing::Values(std::pair{640, 1136}, std::pair{384, 512}, std::pair{1536, 2048}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

// Screens no device has: the room still boots, its camera rect is finite,
// inside the screen and of the room's aspect, and the level counts in.
TEST_F(ScreenFitting, TinyHugeAndOddScreensKeepTheRoomsAspect)
{
    struct Case
    {
        int width, height;
    };
    for (const Case c : {Case{1, 1}, Case{3000, 100}, Case{8192, 8192}})
    {
        Play(c.width, c.height, "Win", 3, "");
        ASSERT_EQ(m_Status, 0) << c.width << "x" << c.height << "\n" << m_Out;
        ASSERT_TRUE(gLast.seen) << c.width << "x" << c.height;
        const DivivUvozev::Rect r = gLast.cameraRect;
        for (float v : {r.x(), r.y(), r.width(), r.height()})
            ASSERT_TRUE(std::isfinite(v)) << c.width << "x" << c.height;
        EXPECT_GE(r.x(), 0.0f);
        EXPECT_GE(r.y(), 0.0f);
        EXPECT_LE(r.x() + r.width(), 1.0f + 1e-6f);
        EXPECT_LE(r.y() + r.height(), 1.0f + 1e-6f);
        EXPECT_NEAR(r.width() * c.width / (r.height() * c.height), kDesignWidth / kDesignHeight, 1e-3)
            << c.width << "x" << c.height;
        EXPECT_EQ(gLast.state, LevelState::countdown);
    }
}

}  // namespace
