// --write-frames where a player meets it: the player's run writing its
// frames, a disk that fills or a folder that goes away during the run, and
// a run ended by SIGTERM.
#include "Classes/PlayerMain.h"
#include "Classes/WholeFileWrite.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/Player/Testing/TestPlayer.h"
#include "Tools/BundleBuilder/Testing/PlayerFrames.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <functional>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace
{
struct WrittenRun
{
    int status;
    std::string out;
    std::string err;
};

size_t TimesIn(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

std::string FramePath(const std::string& folder, int frame)
{
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%05d.png", frame);
    return folder + name;
}

// How many frames the folder holds from frame 0 on, each a whole PNG file of
// the same size; fails the test on a frame missing in between.
int WholeFramesFrom0(const std::string& folder)
{
    int frames = 0;
    int width = 0, height = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        frames += entry.path().extension() == ".png";
    for (int i = 0; i < frames; ++i)
    {
        PlayerFrame frame;
        EXPECT_TRUE(ReadPlayerFrame(FramePath(folder, i), frame)) << "frame " << i << " of " << frames;
        if (i == 0)
            width = frame.width, height = frame.height;
        EXPECT_EQ(frame.width, width) << i;
        EXPECT_EQ(frame.height, height) << i;
    }
    return frames;
}

int PartialFramesIn(const std::string& folder)
{
    int partial = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        partial += entry.path().extension() == ".part";
    return partial;
}

int FramesRunIn(const std::string& out)
{
    const size_t at = out.rfind("player: ");
    int frames = -1;
    if (at != std::string::npos)
        std::sscanf(out.c_str() + at, "player: %d frames", &frames);
    return frames;
}

class FrameWriterRun : public testing::Test
{
protected:
    void SetUp() override
    {
        SetApplicationHomePath(m_Home.Path());
        ASSERT_TRUE(WriteTestBundle(m_Bundle.Path(), {{}, {"Main Camera"}}));
        std::filesystem::create_directories(m_Frames);
    }

    WrittenRun Run(const char* frames, std::function<void(int)> frameHook = {}, std::vector<std::string> more = {})
    {
        std::vector<std::string> arguments = {"player",   "--data",       m_Bundle.Path(), "-batchmode",
                                              "--frames", frames, "--write-frames", m_Frames};
        arguments.insert(arguments.end(), more.begin(), more.end());
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int status = RunPlayer(arguments, std::move(frameHook));
        std::string out = testing::internal::GetCapturedStdout();
        return {status, out, testing::internal::GetCapturedStderr()};
    }

    TempFolder m_Home;
    TempFolder m_Bundle;
    const std::string m_Frames = m_Home / "frames";
};

TEST_F(FrameWriterRun, EveryFrameIsOnDiskWholeWhenTheRunEnds)
{
    const WrittenRun run = Run("12");
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(WholeFramesFrom0(m_Frames), 12);
    EXPECT_EQ(PartialFramesIn(m_Frames), 0);
    EXPECT_EQ(run.err.find("--write-frames"), std::string::npos) << run.err;
}

// Only every fifth frame, named by its number; the next run writes every frame again.
TEST_F(FrameWriterRun, EveryNthFrameKeepsItsNumber)
{
    const WrittenRun run = Run("12", {}, {"--write-frames-every", "5"});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_Frames))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"frame-00000.png", "frame-00005.png", "frame-00010.png"}));
    std::filesystem::remove_all(m_Frames);
    ASSERT_EQ(Run("3").status, 0);
    EXPECT_EQ(WholeFramesFrom0(m_Frames), 3);
}

// The disk fills at frame 5: its partial name leads to /dev/full.
TEST_F(FrameWriterRun, AFullDiskStopsTheRunWithOneMessageAndStatusOne)
{
    ASSERT_EQ(symlink("/dev/full", PartialFilePath(FramePath(m_Frames, 5)).c_str()), 0);
    const WrittenRun run = Run("60");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "player: --write-frames: cannot write " + FramePath(m_Frames, 5) +
                           ": No space left on device\n");
    EXPECT_EQ(WholeFramesFrom0(m_Frames), 5) << "the frames before stay, none after";
    EXPECT_EQ(PartialFramesIn(m_Frames), 0);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(PartialFilePath(FramePath(m_Frames, 5)))));
    const int framesRun = FramesRunIn(run.out);
    EXPECT_GT(framesRun, 5) << run.out;
    EXPECT_LT(framesRun, 60) << "the run stopped soon after the failure\n" << run.out;
    EXPECT_EQ(TimesIn(run.out, "-> applicationWillTerminate()\n"), 1u) << "it ends through termination";
}

// The frames folder is moved away and a file takes its name mid-run: the
// frames written before are whole, in the folder's new place, with no gap.
TEST_F(FrameWriterRun, AFolderThatGoesAwayMidRunStopsTheRun)
{
    const std::string moved = m_Home / "frames-moved";
    const WrittenRun run = Run("60", [&](int shownFrames) {
        if (shownFrames != 4)
            return;
        // Once two frames are on disk; the frames in flight may fail.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!std::filesystem::exists(FramePath(m_Frames, 1)) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The file takes the folder's place in one step: between a rename
        // and a new file, a write would find no folder at all.
        const std::string file = m_Home / "not-a-folder";
        std::ofstream(file) << "not a folder";
        ASSERT_EQ(renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, m_Frames.c_str(), RENAME_EXCHANGE), 0);
        std::filesystem::rename(file, moved);
    });
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(TimesIn(run.err, "player: --write-frames: cannot write " + m_Frames + "/frame-"), 1u) << run.err;
    EXPECT_EQ(TimesIn(run.err, ".png: Not a directory\n"), 1u) << run.err;
    EXPECT_EQ(TimesIn(run.err, "\n"), 1u) << "one message\n" << run.err;
    const int written = WholeFramesFrom0(moved);
    EXPECT_GE(written, 2);
    EXPECT_LE(written, 5);
    EXPECT_LT(FramesRunIn(run.out), 60) << run.out;
}

// SIGTERM ends a run that has no frame count: the program exits 0 with
// every frame it ran on disk, whole, none partly written.
TEST_F(FrameWriterRun, SIGTERMEndsTheRunWithEveryFrameWritten)
{
    const std::string program = RUVOV_PLAYER_PROGRAM;
    const std::string out = m_Home / "out.txt";
    const std::string home = "RUVOV_HOME=" + m_Home.Path();
    std::vector<char*> environment;
    for (char** variable = environ; *variable; ++variable)
        environment.push_back(*variable);
    environment.push_back(const_cast<char*>(home.c_str()));
    environment.push_back(nullptr);
    const char* arguments[] = {program.c_str(), "--data", m_Bundle.Path().c_str(), "-batchmode",
                               "--write-frames", m_Frames.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, const_cast<char**>(arguments),
                          environment.data()),
              0);
    posix_spawn_file_actions_destroy(&actions);

    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::seconds(40);
    while (!std::filesystem::exists(FramePath(m_Frames, 8)) && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    int status = 0;
    pid_t ended = 0;
    while ((ended = waitpid(pid, &status, WNOHANG)) == 0 && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (ended == 0)
    {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        FAIL() << "the player did not end after SIGTERM";
    }
    std::ifstream log(out);
    const std::string text((std::istreambuf_iterator<char>(log)), {});
    ASSERT_TRUE(WIFEXITED(status)) << text;
    EXPECT_EQ(WEXITSTATUS(status), 0) << text;
    const int written = WholeFramesFrom0(m_Frames);
    EXPECT_GE(written, 9);
    EXPECT_EQ(PartialFramesIn(m_Frames), 0);
    // The frame drawn while resigning is presented too, uncounted.
    EXPECT_GE(written, FramesRunIn(text)) << "every frame run is written\n" << text;
}
} // namespace
