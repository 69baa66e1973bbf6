// The default bundle's first frames as the player program writes them,
// offline: frames 1 and 60 (the boot scenes), shrunk four times, against the
// reviewed references in Frames/.
// The OpenGL ES version is this process's (one process per version), and
// both versions must match the same references.
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/Renderers/Sprites/Testing/ReferenceImage.h"
#include "Tools/BundleBuilder/Testing/PlayerFrames.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace
{
// The game's 3:4 portrait screen at a quarter of its 1536x2048 pixels.
constexpr int kClassroomScreenWidth = 384;
constexpr int kClassroomScreenHeight = 512;
constexpr int kClassroomShrink = 4;
// llvmpipe renders the same on every run; the slack covers filtering
// differences between the two devices and Mesa releases.
constexpr ReferenceImageTolerance kClassroomTolerance{8, 0.01};

// Averages blocks of factor x factor pixels.
PlayerFrame ShrinkClassroomFrame(const PlayerFrame& image, int factor)
{
    PlayerFrame small;
    small.bottomFirst = image.bottomFirst;
    small.width = image.width / factor;
    small.height = image.height / factor;
    small.rgba.resize(size_t(small.width) * size_t(small.height) * 4);
    for (int y = 0; y < small.height; ++y)
        for (int x = 0; x < small.width; ++x)
            for (int channel = 0; channel < 4; ++channel)
            {
                int sum = 0;
                for (int dy = 0; dy < factor; ++dy)
                    for (int dx = 0; dx < factor; ++dx)
                        sum += image.rgba[(size_t(y * factor + dy) * size_t(image.width) + size_t(x * factor + dx)) * 4 +
                                          size_t(channel)];
                small.rgba[(size_t(y) * size_t(small.width) + size_t(x)) * 4 + size_t(channel)] =
                    uint8_t((sum + factor * factor / 2) / (factor * factor));
            }
    return small;
}

class ClassroomFrames : public testing::Test
{
protected:
    // Runs the player program on the default bundle for 60 frames; its output in m_Log.
    void RunPlayer()
    {
        std::ofstream(m_Home / "device.json") << "{\"screenWidth\": " << kClassroomScreenWidth
                                               << ", \"screenHeight\": " << kClassroomScreenHeight
                                               << ", \"reachabilityFlags\": 0}\n";
        const std::string command = "RUVOV_HOME='" + m_Home.Path() + "' '" RUVOV_PLAYER_PROGRAM "' --data '" +
                                    RUVOV_DEFAULT_BUNDLE "' -batchmode --frames 60 --write-frames '" + (m_Home / "frames") +
                                    "' > '" + (m_Home / "out.txt") + "' 2>&1";
        const int status = std::system(command.c_str());
        std::stringstream log;
        log << std::ifstream(m_Home / "out.txt").rdbuf();
        m_Log = log.str();
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << m_Log;
    }

    // A failure's images go to a folder of this version's own.
    void ExpectFramesMatch(const char* device, const std::string& version)
    {
        RunPlayer();
        if (HasFatalFailure())
            return;
        EXPECT_NE(m_Log.find(device), std::string::npos) << m_Log;
        for (const char* bad : {"OpenGLES error", "Unsupported", "Could not free memory", "An exception escaped"})
            EXPECT_EQ(m_Log.find(bad), std::string::npos) << bad << "\n" << m_Log;
        // Frames are counted from 1 here and from 0 in the file names.
        for (int frame : {1, 60})
        {
            char name[32];
            std::snprintf(name, sizeof name, "frame-%05d.png", frame - 1);
            PlayerFrame image;
            ASSERT_TRUE(ReadPlayerFrameBottomFirst(m_Home / ("frames/" + std::string(name)), image)) << name;
            ASSERT_EQ(image.width, kClassroomScreenWidth);
            ASSERT_EQ(image.height, kClassroomScreenHeight);
            const PlayerFrame small = ShrinkClassroomFrame(image, kClassroomShrink);
            const std::string reference = "Classroom_frame" + std::to_string(frame);
            EXPECT_TRUE(MatchesReferenceImage(RUVOV_FRAME_REFERENCES, RUVOV_FRAME_OUTPUT "/" + version, reference, small.rgba,
                                              small.width, small.height, kClassroomTolerance));
        }
    }

    TempFolder m_Home;
    std::string m_Log;
};

using ClassroomFramesGLES3 = ClassroomFrames;

TEST_F(ClassroomFrames, FramesOneAndSixtyMatchTheReferences)
{
    ExpectFramesMatch("Creating OpenGLES2.0 graphics device", "GLES2");
}

TEST_F(ClassroomFramesGLES3, FramesOneAndSixtyMatchTheReferences)
{
    ExpectFramesMatch("Creating OpenGL ES 3.0 graphics device", "GLES3");
}

TEST_F(ClassroomFramesGLES3, TheSameRunWritesTheSameBytes)
{
    RunPlayer();
    ASSERT_FALSE(HasFatalFailure());
    std::stringstream first, second;
    first << std::ifstream(m_Home / "frames/frame-00059.png", std::ios::binary).rdbuf();
    RunPlayer();
    ASSERT_FALSE(HasFatalFailure());
    second << std::ifstream(m_Home / "frames/frame-00059.png", std::ios::binary).rdbuf();
    EXPECT_FALSE(first.str().empty());
    EXPECT_TRUE(first.str() == second.str()) << "frame 60 differs between two runs";
}
} // namespace
