// The player with --metal: the default bundle's classroom drawn by the Metal
// device on the stand-in, its frames written through CaptureScreenshot, and
// compared with the OpenGL ES 3 device's frame of the same run. The
// comparison is of the work the two devices ask for; the stand-in
// rasterises both on the same GL.
#include "Platform/Application/Testing/TempFolder.h"
#include "Tools/BundleBuilder/Testing/PlayerFrames.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr int kMetalClassroomWidth = 192;
constexpr int kMetalClassroomHeight = 256;
constexpr int kMetalClassroomFrames = 60;
// Every channel within 2 steps on 99% of the pixels.
constexpr int kMetalChannelSteps = 2;
constexpr double kMetalDifferingShare = 0.01;

// Fails listing the pixels (x, y from the top) beyond the steps when more
// than the share of them differ.
testing::AssertionResult FramesAgree(const PlayerFrame& metal, const PlayerFrame& gles)
{
    if (metal.width != gles.width || metal.height != gles.height)
        return testing::AssertionFailure() << "sizes " << metal.width << "x" << metal.height << " and " << gles.width
                                           << "x" << gles.height;
    std::ostringstream listed;
    int differing = 0;
    for (int y = 0; y < metal.height; ++y)
        for (int x = 0; x < metal.width; ++x)
        {
            const std::size_t at = (std::size_t(y) * std::size_t(metal.width) + std::size_t(x)) * 4;
            bool beyond = false;
            for (std::size_t c = 0; c < 4; ++c)
                beyond = beyond || std::abs(int(metal.rgba[at + c]) - int(gles.rgba[at + c])) > kMetalChannelSteps;
            if (!beyond)
                continue;
            if (++differing <= 20)
                listed << " (" << x << "," << y << ") metal " << int(metal.rgba[at]) << "/" << int(metal.rgba[at + 1])
                       << "/" << int(metal.rgba[at + 2]) << " gles " << int(gles.rgba[at]) << "/"
                       << int(gles.rgba[at + 1]) << "/" << int(gles.rgba[at + 2]);
        }
    const double share = double(differing) / double(metal.width * metal.height);
    testing::AssertionResult result = share <= kMetalDifferingShare ? testing::AssertionSuccess()
                                                                    : testing::AssertionFailure();
    return result << differing << " pixels beyond " << kMetalChannelSteps << " steps (" << share * 100 << "%):"
                  << listed.str();
}

std::string ReadMetalRunLog(const std::string& path)
{
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

class MetalPlayerFrames : public testing::Test
{
protected:
    // The player program's run into the folder `name` (a process of its own,
    // so nothing of one run's devices is left for the next); its exit status,
    // its output in m_Log.
    int Play(const std::string& name, bool metal, int frames = kMetalClassroomFrames)
    {
        std::ofstream(m_Folder / "device.json") << "{\"screenWidth\": " << m_Width
                                                 << ", \"screenHeight\": " << m_Height << ", \"reachabilityFlags\": 0}\n";
        const std::string output = m_Folder / (name + ".log");
        const std::string command = "RUVOV_HOME='" + m_Folder.Path() + "' '" RUVOV_PLAYER_PROGRAM "' --data '" +
                                    RUVOV_DEFAULT_BUNDLE "' -batchmode --frames " + std::to_string(frames) +
                                    " --write-frames '" + (m_Folder / name) + "'" + (metal ? " --metal" : "") +
                                    " > '" + output + "' 2>&1";
        const int status = std::system(command.c_str());
        m_Log = ReadMetalRunLog(output);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The last frame of a Metal run and of an OpenGL ES 3 run agree.
    void ExpectLastFramesAgree(const std::string& name)
    {
        ASSERT_EQ(Play(name + "-metal", true), 0) << m_Log;
        EXPECT_NE(m_Log.find("Initializing Metal device caps"), std::string::npos) << m_Log;
        for (const char* bad : {"Unsupported", "Error:", "An exception escaped", "does not support", "Don't call"})
            EXPECT_EQ(m_Log.find(bad), std::string::npos) << bad << "\n" << m_Log;
        ASSERT_EQ(Play(name + "-gles", false), 0) << m_Log;
        EXPECT_NE(m_Log.find("Creating OpenGL ES 3.0 graphics device"), std::string::npos) << m_Log;
        char last[32];
        std::snprintf(last, sizeof last, "/frame-%05d.png", kMetalClassroomFrames - 1);
        PlayerFrame metal, gles;
        ASSERT_TRUE(ReadPlayerFrame(m_Folder / (name + "-metal") + last, metal));
        ASSERT_TRUE(ReadPlayerFrame(m_Folder / (name + "-gles") + last, gles));
        EXPECT_EQ(metal.width, m_Width) << "frames are written at the screen's size";
        EXPECT_EQ(metal.height, m_Height) << "frames are written at the screen's size";
        EXPECT_TRUE(FramesAgree(metal, gles)) << name;
    }

    // The player's preferences choose the quality level.
    void ChooseQualityLevel(int level)
    {
        std::filesystem::create_directories(m_Folder / "Library/Preferences");
        std::ofstream(m_Folder / "Library/Preferences/ruvov.player.plist")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
            << "<key>RuvovGraphicsQuality</key><integer>" << level << "</integer></dict></plist>\n";
    }
    PlayerFrame LastFrame(const std::string& name)
    {
        char last[32];
        std::snprintf(last, sizeof last, "/frame-%05d.png", kMetalClassroomFrames - 1);
        PlayerFrame image;
        EXPECT_TRUE(ReadPlayerFrame(m_Folder / name + last, image)) << name;
        return image;
    }

    TempFolder m_Folder;
    std::string m_Log;
    int m_Width = kMetalClassroomWidth, m_Height = kMetalClassroomHeight;
};

using MetalPlayerFramesGLES3 = MetalPlayerFrames;

TEST_F(MetalPlayerFramesGLES3, ClassroomLastFrameAgreesWithTheGLES3Device)
{
    ExpectLastFramesAgree("native");
}

// A landscape screen wider than the classroom's own size: the canvas scales
// and the camera's viewport changes, on both devices alike.
TEST_F(MetalPlayerFramesGLES3, ClassroomAtAnotherScreenSizeAgreesWithTheGLES3Device)
{
    m_Width = 480;
    m_Height = 300;
    ExpectLastFramesAgree("scaled");
}

// "Beautiful" (level 4) asks for 2 samples: both devices draw into a
// multisampled target and resolve it alike, and the frame is not the
// single-sampled one.
TEST_F(MetalPlayerFramesGLES3, MultisampledClassroomAgreesWithTheGLES3Device)
{
    ChooseQualityLevel(4);
    ExpectLastFramesAgree("msaa");
    ChooseQualityLevel(3);
    ASSERT_EQ(Play("single-metal", true), 0) << m_Log;
    EXPECT_NE(LastFrame("msaa-metal").rgba, LastFrame("single-metal").rgba) << "the edges are resolved from 2 samples";
}

// The stand-in makes its device on an OpenGL ES 3 context; this process's
// GL offers 2.0 only, so --metal finds no device and says so.
TEST_F(MetalPlayerFrames, WithoutAMetalDeviceTheRunStopsInsteadOfFallingBack)
{
    EXPECT_EQ(Play("none", true, 2), 1);
    EXPECT_NE(m_Log.find("player: --metal: no Metal device"), std::string::npos) << m_Log;
    EXPECT_EQ(m_Log.find("graphics device"), std::string::npos) << "no OpenGL ES device instead:\n" << m_Log;
}
} // namespace
