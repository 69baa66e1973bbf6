// The content's effect prefab in the real player loop: a small bundle whose
// script loads "Effects/Sparkle" from the resources and places it ahead of
// the camera; the frames written show its particles drawn through the
// built-in particle shaders, against a reviewed reference.
#include "Classes/PlayerMain.h"
#include "Classes/Testing/SparkleEffectBundle.h"
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/Testing/LogLines.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/Renderers/Sprites/Testing/ReferenceImage.h"
#include "Tools/BundleBuilder/Testing/PlayerFrames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace
{
// The size of every written frame and of the reference image. Changing it makes the reference
// useless.
constexpr int kEffectScreenWidth = 96;
constexpr int kEffectScreenHeight = 128;
// Files are numbered from 0, so the last of 40 frames is frame-00039.png.
constexpr int kEffectFrames = 40;

class ParticleEffectPlayerLoop : public testing::Test
{
protected:
    void SetUp() override
    {
        // The profile is shared by the whole process. The test changes only the screen size in a
        // copy, and TearDown puts the original back.
        m_SavedProfile = GetDeviceProfile();
        DeviceProfile small = m_SavedProfile;
        small.screenWidth = kEffectScreenWidth;
        small.screenHeight = kEffectScreenHeight;
        SetDeviceProfile(small);
        BuildSparkleEffectBundle(m_Folder.Path(), m_Folder / "Bundle", kEffectFrames);
    }
    void TearDown() override { SetDeviceProfile(m_SavedProfile); }

    // Runs the bundle and writes its frames as images. The status and the full log stay in members
    // for the checks and failure messages, and only the script's own lines are returned.
    std::vector<std::string> Play()
    {
        const std::string logPath = m_Folder / "run.log";
        m_Status = RunPlayer({"player", "--data", m_Folder / "Bundle", "--frames", std::to_string(kEffectFrames), "--log",
                              logPath, "--write-frames", m_Folder / "frames", "-batchmode"});
        std::stringstream log;
        log << std::ifstream(logPath).rdbuf();
        m_Log = log.str();
        return LogLinesStartingWith(logPath, {"sparkle: "});
    }

    // Frame 40 of a run shows the effect; the same reference for both devices.
    void ExpectTheEffectDrawn()
    {
        const std::vector<std::string> lines = Play();
        ASSERT_EQ(m_Status, 0) << m_Log;
        const std::vector<std::string> expected = {"sparkle: prefab loaded", "sparkle: placed",
                                                   "sparkle: playing with particles"};
        EXPECT_EQ(lines, expected) << m_Log;
        // Drawing errors don't change the exit status, so they are looked for in the log.
        for (const char* bad : {"OpenGLES error", "Unsupported", "An exception escaped"})
            EXPECT_EQ(m_Log.find(bad), std::string::npos) << bad << "\n" << m_Log;

        PlayerFrame image;
        ASSERT_TRUE(ReadPlayerFrame(m_Folder / "frames/frame-00039.png", image));
        ASSERT_EQ(image.width, kEffectScreenWidth);
        ASSERT_EQ(image.height, kEffectScreenHeight);
        // The warm dots light pixels above the background's blue; the corners stay clear.
        int warm = 0;
        // Red is 13 in the background, so a value above 60 can only come from a particle. Each
        // comparison adds 0 or 1 to the count.
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                warm += image.At(x, y)[0] > 60;
        EXPECT_GT(warm, 20);
        // The exact background colour in the top corners shows that the particles did not spread
        // over the whole screen.
        EXPECT_TRUE(image.Is(0, 0, 13, 13, 26)) << int(image.At(0, 0)[0]);
        EXPECT_TRUE(image.Is(image.width - 1, 0, 13, 13, 26));

        // The frame file has its top row first and the comparison wants the bottom row first. Row
        // 0 is therefore copied from row 127, each row being 96 * 4 = 384 bytes.
        std::vector<std::uint8_t> bottomFirst(image.rgba.size());
        const std::size_t row = std::size_t(image.width) * 4;
        for (int y = 0; y < image.height; ++y)
            std::copy_n(&image.rgba[std::size_t(image.height - 1 - y) * row], row, &bottomFirst[std::size_t(y) * row]);
        EXPECT_TRUE(MatchesReferenceImage(RUVOV_FRAME_REFERENCES, RUVOV_FRAME_OUTPUT, "Sparkle_frame40", bottomFirst,
                                          image.width, image.height, {8, 0.01}));
    }

    TempFolder m_Folder;
    DeviceProfile m_SavedProfile;
    // Stays -1 until a run has returned, so it can't be taken for a success.
    int m_Status = -1;
    std::string m_Log;
};
using ParticleEffectPlayerLoopGLES3 = ParticleEffectPlayerLoop;
} // namespace

TEST_F(ParticleEffectPlayerLoop, TheSparklePrefabIsLoadedPlayedAndDrawn) { ExpectTheEffectDrawn(); }
// The alias is the same fixture under a second name. The suite is named after the word written
// here, so a process set up for the other device can pick this test alone.
TEST_F(ParticleEffectPlayerLoopGLES3, TheSparklePrefabIsLoadedPlayedAndDrawn) { ExpectTheEffectDrawn(); }
