// The still classroom's sound as the player program writes it, on a bundle
// of the content whose one level is that classroom: the main camera
// listens, the music starts on the first frame and loops, and the same run
// writes the same bytes.
#include "Platform/Application/Testing/TempFolder.h"
#include "Tools/BundleBuilder/BundleBuilder.h"
#include "Tools/BundleBuilder/BundleBuilderEngine.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"
#include "Platform/AudioKit/Testing/ToneFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace
{
// 2.5 s at 30 frames a second: past the end of the 2 s music.
constexpr int kAudioRunFrames = 75;
constexpr int kMixRate = 44100;

// The largest left-channel magnitude over frames [from, to), as a fraction of full scale.
float ClassroomPeak(const AudioKitTesting::WavContents& wav, int from, int to)
{
    int peak = 0;
    for (int i = from; i < to && std::size_t(i) * 2 + 1 < wav.samples.size(); ++i)
        peak = std::max(peak, std::abs(int(wav.samples[std::size_t(i) * 2])));
    return float(peak) / 32767.0f;
}

class ClassroomAudio : public testing::Test
{
protected:
    // The content with the still classroom as its one level.
    void SetUp() override
    {
        const std::string content = m_Work / "Content";
        std::filesystem::copy(RUVOV_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
        WriteContentFile(content, "ProjectSettings/BuildSettings.json", R"({"objects": [
        {"class": "BuildSettings", "id": "BuildSettings", "fields": {"levels": ["Scenes/Main.json"], "m_Version": "1.0"}}]})");
        StartBundleBuilderEngine();
        BuildBundle(content, m_Work / "Bundle");
        StopBundleBuilderEngine();
    }

    std::string RunWithAudio(const char* name)
    {
        const std::string wav = m_Home / name;
        const std::string command = "RUVOV_HOME='" + m_Home.Path() + "' '" RUVOV_PLAYER_PROGRAM "' --data '" +
                                    (m_Work / "Bundle") + "' -batchmode --frames " + std::to_string(kAudioRunFrames) +
                                    " --write-audio '" + wav + "' > '" + (m_Home / "out.txt") + "' 2>&1";
        const int status = std::system(command.c_str());
        std::stringstream log;
        log << std::ifstream(m_Home / "out.txt").rdbuf();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log.str();
        return wav;
    }

    TempFolder m_Home;
    TempFolder m_Work;
};
} // namespace

TEST_F(ClassroomAudio, TheMusicPlaysFromTheFirstFrameLoopsAndWritesTheSameBytesEachRun)
{
    const std::string first = RunWithAudio("first.wav");
    const std::string second = RunWithAudio("second.wav");
    EXPECT_EQ(AudioKitTesting::ReadBytes(first), AudioKitTesting::ReadBytes(second));
    const AudioKitTesting::WavContents wav = AudioKitTesting::ReadWav(first);
    ASSERT_EQ(wav.channels, 2);
    const int frames = int(wav.samples.size() / 2);
    ASSERT_GE(frames, 2 * kMixRate + kMixRate / 4);
    // Three partials of 0.2, 0.12 and 0.08 at the source's volume 0.5: at most 0.2.
    const float opening = ClassroomPeak(wav, 0, kMixRate / 10);
    EXPECT_GT(opening, 0.1f);
    EXPECT_LE(opening, 0.201f);
    // Past the music's 2 s it plays on from its start.
    EXPECT_NEAR(ClassroomPeak(wav, 2 * kMixRate + kMixRate / 20, 2 * kMixRate + kMixRate / 5), opening, 0.02f);
    // Both speakers alike: a 2D sound at pan 0.
    for (int i = 0; i < frames; i += 997)
        ASSERT_EQ(wav.samples[std::size_t(i) * 2], wav.samples[std::size_t(i) * 2 + 1]) << i;
}
