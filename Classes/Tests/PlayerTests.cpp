/*
 * Runs the player from its command line to its exit status and checks what it prints, writes and
 * leaves behind. The run tests call RunPlayer in this process through RunWith, which captures both
 * standard streams; one test starts the built program instead. Bundle tests write a tiny bundle
 * and watch the game through the frame hook or a callback slot of the player loop, which record
 * into lists read after the run. Those lists, the callbacks, the home path and the device profile
 * are shared by the process, so tests reset them around their runs.
 */
#include "Platform/Application/Testing/TempFolder.h"
#include "Classes/PlayerMain.h"
#include "Classes/PlayerOptions.h"
#include "Classes/PlayerRun.h"
#include "Platform/Application/PlatformServices.h"
#include "Platform/Application/TouchTable.h"
#include "Platform/Metal/MetalObject.h"
#include "Platform/Application/DeviceProfile.h"
#include "Platform/AudioKit/Testing/ToneFiles.h"
#include "Platform/Application/ContentOrientation.h"
#include "Runtime/Graphics/Screen/ScreenManager.h"
#include "Runtime/Input/InputEventQueue.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerLoopCallbacks.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/Testing/TestPlayer.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Runtime/Base/CommandLine.h"
#include "Runtime/Time/TimeManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <sys/wait.h>
#include <vector>

namespace
{
// Puts the program's name in front, since a command line starts with it. The arguments are taken
// by value, so the caller's list stays as it was.
bool Parse(std::vector<const char*> args, PlayerOptions& options, std::string& error)
{
    args.insert(args.begin(), "player");
    return ParsePlayerOptions(static_cast<int>(args.size()), args.data(), options, error);
}

TEST(PlayerOptions, ReadsEveryOption)
{
    PlayerOptions options;
    std::string error;
    // Kept apart from `options`, so that the later check of writeFramesEvery against 1 sees the
    // default and not the 25 read here.
    PlayerOptions every;
    ASSERT_TRUE(Parse({"--write-frames-every", "25", "--frames", "7"}, every, error)) << error;
    EXPECT_EQ(every.writeFramesEvery, 25);
    EXPECT_EQ(every.frames, 7);
    // The switches with one dash belong to the engine and are accepted in mixed case. The player's
    // own options are not: "--DATA" is refused in the test below.
    ASSERT_TRUE(Parse({"--data", "bundle", "--frames", "12", "--write-frames", "out", "--touches", "t.txt", "--log",
                       "run.log", "-BatchMode", "-fmoddebuglevel", "3", "-automated"},
                      options, error))
        << error;
    EXPECT_EQ(options.dataFolder, "bundle");
    EXPECT_EQ(options.frames, 12);
    EXPECT_EQ(options.writeFramesFolder, "out");
    EXPECT_EQ(options.writeFramesEvery, 1);
    EXPECT_EQ(options.touchesFile, "t.txt");
    EXPECT_EQ(options.logFile, "run.log");
    EXPECT_FALSE(options.help);

    PlayerOptions defaults;
    // With no arguments, frames is -1, which means a run without a limit. It has to differ from 0,
    // which is a valid count.
    ASSERT_TRUE(Parse({}, defaults, error));
    EXPECT_EQ(defaults.frames, -1);
    EXPECT_TRUE(defaults.dataFolder.empty());
    ASSERT_TRUE(Parse({"--frames", "0", "--help"}, defaults, error));
    EXPECT_EQ(defaults.frames, 0);
    EXPECT_TRUE(defaults.help);
}

TEST(PlayerOptions, BadCommandLines)
{
    struct Case
    {
        std::vector<const char*> args;
        const char* error;
    };
    // The numbers cover a sign, trailing text and a value too large for an int. The smallest
    // allowed value depends on the option: 0 for --frames, 1 for --write-frames-every. An empty
    // value counts as a missing one.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--DATA", "d"}, "unknown option '--DATA'"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--data"}, "option '--data' needs a value"},
        {{"--log", ""}, "option '--log' needs a value"},
        {{"--frames", "-1"}, "option '--frames' needs a whole number of at least 0, not '-1'"},
        {{"--frames", "3x"}, "option '--frames' needs a whole number of at least 0, not '3x'"},
        {{"--frames", "99999999999"}, "option '--frames' needs a whole number of at least 0, not '99999999999'"},
        {{"--write-frames-every", "0"}, "option '--write-frames-every' needs a whole number of at least 1, not '0'"},
        {{"-fmoddebuglevel"}, "option '-fmoddebuglevel' needs a value"},
    };
    for (const Case& c : cases)
    {
        PlayerOptions options;
        std::string error;
        EXPECT_FALSE(Parse(c.args, options, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

// What one run left: its exit status and everything it wrote on each standard stream.
struct RunResult
{
    int status;
    std::string out;
    std::string err;
};

// Runs the player in this process and collects its output. gtest allows one capture of a stream at
// a time, so calls can't be nested, and a frame hook that prints would add to the captured text.
RunResult RunWith(std::vector<const char*> args, PlayerFrameHook frameHook = {})
{
    std::vector<std::string> arguments{"player"};
    arguments.insert(arguments.end(), args.begin(), args.end());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int status = RunPlayer(arguments, std::move(frameHook));
    std::string out = testing::internal::GetCapturedStdout();
    return {status, out, testing::internal::GetCapturedStderr()};
}

TEST(Player, HelpListsTheOptions)
{
    RunResult result = RunWith({"--help"});
    EXPECT_EQ(result.status, 0);
    for (const char* option : {"--data DIR", "--frames N", "--write-frames DIR", "--touches FILE", "--log FILE",
                               "--write-audio FILE", "--help"})
        EXPECT_NE(result.out.find(option), std::string::npos) << option;
    EXPECT_EQ(result.err, "");
}

TEST(Player, BadCommandLineExitsWithStatusTwo)
{
    RunResult result = RunWith({"--frames", "10", "--nope"});
    // Status 2 stands for a command line that can't be read, status 1 for a run that could not
    // start or failed.
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "player: unknown option '--nope'\nTry 'player --help'.\n");
    EXPECT_EQ(result.out, "");
}

TEST(Player, MissingDataFolderFailsStartUp)
{
    RunResult result = RunWith({"--data", "/nonexistent/bundle"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "player: --data: no folder at '/nonexistent/bundle'\n");
}

TEST(Player, ReportsVersionAndFoldersAndCopiesTheLog)
{
    TempFolder bundle;
    TempFolder home;
    // The documents and caches folders are derived from the home path, so setting it makes their
    // printed paths predictable.
    SetApplicationHomePath(home.Path());
    std::string logPath = home.Path() + "/run.log";
    // The trailing slash must be gone from the paths the player prints, which are compared below
    // without it.
    std::string dataArgument = bundle.Path() + "/";
    RunResult result = RunWith({"--data", dataArgument.c_str(), "--log", logPath.c_str(), "-batchmode"});
    EXPECT_EQ(result.status, 1) << "the bundle has no data";
    EXPECT_EQ(result.err, "");
    // Searching backwards from position 0 can only match at the start, so this checks that the
    // output begins with the version.
    EXPECT_EQ(result.out.rfind("player 0.1\n", 0), 0u);
    EXPECT_NE(result.out.find("bundle: " + bundle.Path() + "\n"), std::string::npos);
    EXPECT_NE(result.out.find("data: " + bundle.Path() + "/Data\n"), std::string::npos);
    EXPECT_NE(result.out.find("documents: " + home.Path() + "/Documents\n"), std::string::npos);
    EXPECT_NE(result.out.find("caches: " + home.Path() + "/Library/Caches\n"), std::string::npos);
    EXPECT_NE(result.out.find("No mainData file was found, quitting player!\n"), std::string::npos);
    EXPECT_EQ(result.out.find("Initialize engine version"), std::string::npos) << "nothing of the engine started";
    EXPECT_FALSE(IsInteractiveMode()); // the engine saw -batchmode

    std::ifstream log(logPath);
    std::string logged((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    // The log must equal the console output byte for byte. Nothing was written on standard error
    // in this run, so `out` is all of it.
    EXPECT_EQ(logged, result.out);

    // A log file that can't be opened stops the run instead of being ignored.
    EXPECT_EQ(RunWith({"--log", "/nonexistent/dir/run.log"}).status, 1);
}

// Counts the places where `part` occurs. The tests compare with 1 instead of just searching, so a
// line printed twice fails as well.
size_t CountOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Gives each test a fresh home folder and a small bundle that boots, and resets the player loop's
// callbacks afterwards.
class PlayerBundleRun : public testing::Test
{
protected:
    void SetUp() override
    {
        SetApplicationHomePath(m_Home.Path());
        ASSERT_TRUE(WriteTestBundle(m_Bundle.Path(), {{}, {"Main Camera"}}));
    }
    // The callbacks outlive the test, so one left in place would run in the next test's player.
    void TearDown() override { GetPlayerLoopCallbacks() = PlayerLoopCallbacks(); }

    // Puts the bundle's folder and -batchmode before the test's own arguments.
    RunResult Run(std::vector<const char*> extra, PlayerFrameHook frameHook = {})
    {
        std::vector<const char*> args = {"--data", m_Bundle.Path().c_str(), "-batchmode"};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunWith(args, std::move(frameHook));
    }
    void ExpectEveryPresentedFrameWritten(const char* device);

    TempFolder m_Home;
    TempFolder m_Bundle;
};

TEST_F(PlayerBundleRun, BootsRunsTheFramesAndShutsDown)
{
    // A run of 0 frames still starts the engine and shuts it down. Going round twice also shows
    // that the engine can start again in the same process.
    for (const char* frames : {"0", "5"})
    {
        RunResult result = Run({"--frames", frames});
        EXPECT_EQ(result.status, 0) << result.out;
        EXPECT_EQ(CountOf(result.out, "Initialize engine version: 4.6.5f1 (c2bb1d7d067c)\n"), 1u) << result.out;
        EXPECT_EQ(CountOf(result.out, std::string("player: ") + frames + " frames\n"), 1u) << result.out;
        EXPECT_EQ(CountOf(result.out, "PlayerInitEngine"), 0u) << result.out;
    }
}

// What the frame hook found at one call: the player's count of shown frames, the engine's own
// frame count, and whether the engine was running.
struct FrameHookRecord
{
    int shownFrames;
    int engineFrame;
    bool engineRunning;
};
std::vector<FrameHookRecord> gFrameHookRecords;

void RecordPlayerFrame(int shownFrames)
{
    gFrameHookRecords.push_back({shownFrames, GetTimeManager().GetFrameCount(), IsEngineInitialized()});
}

// A test reads the running game between shown frames, in frame order, while
// the engine runs.
TEST_F(PlayerBundleRun, TheFrameHookSeesTheRunningGameBetweenShownFrames)
{
    gFrameHookRecords.clear();
    RunResult result = Run({"--frames", "6"}, &RecordPlayerFrame);
    ASSERT_EQ(result.status, 0) << result.out;
    // The number of calls is not fixed, only a minimum. The loop then requires counts without
    // gaps, and the last must be 5 for a run of 6 frames.
    ASSERT_GE(gFrameHookRecords.size(), 4u);
    for (size_t i = 0; i < gFrameHookRecords.size(); ++i)
    {
        const FrameHookRecord& record = gFrameHookRecords[i];
        EXPECT_TRUE(record.engineRunning) << i;
        EXPECT_LT(record.shownFrames, 6) << "no hook after the last frame";
        if (i > 0)
        {
            EXPECT_EQ(record.shownFrames, gFrameHookRecords[i - 1].shownFrames + 1) << i;
            // The engine's count only has to grow; it need not equal the shown count or rise by
            // exactly one.
            EXPECT_GT(record.engineFrame, gFrameHookRecords[i - 1].engineFrame) << i;
        }
    }
    EXPECT_EQ(gFrameHookRecords.back().shownFrames, 5);
    // Removed, it is not called again.
    gFrameHookRecords.clear();
    // This run is given no hook, so a record here would mean that the earlier one had been kept.
    EXPECT_EQ(Run({"--frames", "3"}).status, 0);
    EXPECT_TRUE(gFrameHookRecords.empty());
}

TEST_F(PlayerBundleRun, AMissingPreloadedManagerFailsStartUp)
{
    // Written over the bundle from SetUp, this time without the build settings manager.
    ASSERT_TRUE(WriteTestBundle(m_Bundle.Path(), {{BuildSettings::kClassID}, {}}));
    RunResult result = Run({"--frames", "3"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(CountOf(result.out, "PlayerInitEngineNoGraphics settings: Could..... not preload global game manager #10   i=2\n"), 1u)
        << result.out;
    // The closing line with the frame count ends in this text, so its absence shows that the run
    // never got as far as its frames.
    EXPECT_EQ(CountOf(result.out, " frames\n"), 0u) << "no frame ran";
}

TEST_F(PlayerBundleRun, AFrameThatThrowsEndsTheRunCleanlyWithStatusOne)
{
    GetPlayerLoopCallbacks().reserved = [] { throw std::runtime_error("broken hook"); };
    RunResult result = Run({"--frames", "10"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(CountOf(result.out, "An exception escaped the frame: broken hook"), 1u) << result.out;
    // The first frame of the player loop is the game view's unseen one, which counts for none.
    EXPECT_EQ(CountOf(result.out, "player: 0 frames\n"), 1u) << result.out;
    // The exception leaves the loop halfway, so the flag must still be cleared. Otherwise the next
    // run in this process would seem to be inside a frame already.
    EXPECT_FALSE(GetPlayerFrameState().insidePlayerLoop);
    EXPECT_FALSE(IsEngineInitialized()) << "shut down after the failed frame";
}

TEST_F(PlayerBundleRun, WithoutAFrameCountItRunsUntilTheQuitFlag)
{
    // Static, so that the lambda can use it without a capture. It is set to 0 again because it
    // keeps its value if the test is repeated.
    static int frames = 0;
    frames = 0;
    // The frame-start slot: the UI module fills its own slots when its classes start.
    GetPlayerLoopCallbacks().reserved = [] {
        if (++frames == 3)
            GetInputManager().SetQuitRequested(true);
    };
    RunResult result = Run({});
    EXPECT_EQ(result.status, 0) << result.out;
    // Three frames of the player loop: the unseen one and two shown.
    EXPECT_EQ(CountOf(result.out, "player: 2 frames\n"), 1u) << result.out;
}

TEST_F(PlayerBundleRun, TheProgramExitsWithItsStatus)
{
    const std::string program = RUVOV_PLAYER_PROGRAM;
    // The child process knows nothing of SetApplicationHomePath, so it gets its home folder
    // through the environment. The quotes keep paths with spaces whole.
    const std::string prefix = "RUVOV_HOME='" + m_Home.Path() + "' '" + program + "' ";
    const std::string quiet = " > '" + m_Home.Path() + "/out.txt' 2>&1";
    struct Case
    {
        std::string arguments;
        int status;
    };
    const Case cases[] = {
        {"--data '" + m_Bundle.Path() + "' --frames 3 -batchmode", 0},
        {"--data '" + m_Bundle.Path() + "' --frames 0 -batchmode", 0},
        {"--data '" + m_Home.Path() + "' --frames 3 -batchmode", 1}, // no Data/mainData
        {"--frames three", 2},
    };
    for (const Case& c : cases)
    {
        const int status = std::system((prefix + c.arguments + quiet).c_str());
        // The value from std::system is a wait status, not the exit code. It is first checked that
        // the program ended by itself and not by a signal, then the code is taken out.
        ASSERT_TRUE(WIFEXITED(status)) << c.arguments;
        EXPECT_EQ(WEXITSTATUS(status), c.status) << c.arguments;
    }
}

// This process's OpenGL ES version comes from its environment (one process
// per version); the frames come out the same way on both devices.
void PlayerBundleRun::ExpectEveryPresentedFrameWritten(const char* device)
{
    // Neither folder level exists yet, so the player has to create both.
    const std::string frames = m_Home / "frames/nested";
    RunResult result = Run({"--frames", "4", "--write-frames", frames.c_str()});
    ASSERT_EQ(result.status, 0) << result.out << result.err;
    // Shows that the run really used the device this test is about.
    EXPECT_EQ(CountOf(result.out, device), 1u) << result.out;
    EXPECT_EQ(CountOf(result.out, "OpenGLES error"), 0u) << result.out;
    EXPECT_EQ(CountOf(result.out, "Unsupported"), 0u) << result.out;
    for (int frame = 0; frame < 4; ++frame)
    {
        // File numbers have five digits. The fixed zeros work here because the frame is a single
        // digit.
        const std::string path = frames + "/frame-0000" + std::to_string(frame) + ".png";
        std::ifstream file(path, std::ios::binary);
        ASSERT_TRUE(file) << path;
        char signature[8] = {};
        file.read(signature, 8);
        // The first eight bytes of every PNG file. The length is given so that all eight are
        // compared.
        EXPECT_EQ(std::string(signature, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << path;
    }
    // Files 0 to 3 are the four frames, so a fifth would mean that one frame too many was written.
    EXPECT_FALSE(std::filesystem::exists(frames + "/frame-00004.png"));
    EXPECT_EQ(CountOf(result.out, "-> applicationWillTerminate()\n"), 1u) << "the frame count ends through termination";
}

TEST_F(PlayerBundleRun, EveryPresentedFrameIsWrittenAsAPNGFile)
{
    ExpectEveryPresentedFrameWritten("Creating OpenGLES2.0 graphics device\n");
}

using PlayerBundleRunGLES3 = PlayerBundleRun;

TEST_F(PlayerBundleRunGLES3, EveryPresentedFrameIsWrittenAsAPNGFile)
{
    ExpectEveryPresentedFrameWritten("Creating OpenGL ES 3.0 graphics device\n");
}

// Each frame's command buffer, encoders and drawable are autoreleased; a
// frame lets them go, so a Metal run holds as many framework objects at its
// last frame as a few frames in, and none once it ends.
TEST_F(PlayerBundleRunGLES3, AMetalRunHoldsNoMoreFrameworkObjectsFrameAfterFrame)
{
    // The count covers the whole process, so the run is measured against what was alive before it.
    const int liveBefore = GetLiveMetalObjectCount();
    std::vector<int> liveAtFrame;
    // The hook runs between shown frames, so each count is taken when a frame has let go of its
    // objects.
    RunResult result = Run({"--frames", "12", "--metal"}, [&liveAtFrame](int) {
        liveAtFrame.push_back(GetLiveMetalObjectCount());
    });
    ASSERT_EQ(result.status, 0) << result.out;
    ASSERT_GE(liveAtFrame.size(), 10u) << result.out;
    // The first frames may still create lasting objects, so the fourth count is the measure. Every
    // later one must equal it, which catches even one object kept per frame.
    for (std::size_t frame = 4; frame < liveAtFrame.size(); ++frame)
        EXPECT_EQ(liveAtFrame[frame], liveAtFrame[3]) << "frame " << frame;
    EXPECT_EQ(GetLiveMetalObjectCount(), liveBefore) << "the run's framework objects are all released";
}

TEST_F(PlayerBundleRun, AnUnwritableFrameFolderStopsTheRunBeforeAnyFrame)
{
    // A folder can't be created below an ordinary file, whatever rights the user has, so this
    // fails on any machine.
    const std::string file = m_Home / "a-file";
    std::ofstream(file) << "not a folder";
    RunResult result = Run({"--frames", "3", "--write-frames", (file + "/frames").c_str()});
    EXPECT_EQ(result.status, 1);
    // Only the start of the message is compared; the reason after it is left open.
    EXPECT_EQ(result.err.rfind("player: --write-frames: ", 0), 0u) << result.err;
    EXPECT_EQ(CountOf(result.out, "Initialize engine version"), 0u) << "the engine never started";
}

// What scripts and GUI code saw of the touches in each frame.
struct TouchFrameSeen
{
    std::vector<std::pair<int32_t, int32_t>> touches;  // finger, phase
    bool mouseHeld = false;
    std::vector<int32_t> events;
    float eventX = 0, eventY = 0;  // of the first event  // GUI event types queued for the frame
};

std::vector<TouchFrameSeen> gTouchFramesSeen;

// Runs in the callback slot at the start of each frame and stores what is visible then. It empties
// the event queue as it goes, so an event is counted in one frame only.
void RecordTouchFrame()
{
    TouchFrameSeen seen;
    const TouchTable& table = GetTouchTable();
    TouchRecord touch;
    for (int i = 0; i < table.GetActiveTouchCount(); ++i)
        if (table.GetActiveTouch(i, touch))
            seen.touches.emplace_back(touch.fingerId, touch.phase);
    seen.mouseHeld = GetInputManager().GetMouseButton(0);
    InputEvent event;
    while (GetInputEventQueue().Pop(event))
    {
        // Only the first event's position is kept, which is enough to check where it lands on the
        // screen.
        if (seen.events.empty())
        {
            seen.eventX = event.mousePosition.x;
            seen.eventY = event.mousePosition.y;
        }
        seen.events.push_back(event.type);
    }
    gTouchFramesSeen.push_back(seen);
}

TEST_F(PlayerBundleRun, ARecordedFileDrivesTouchesAndTheEmulatedMouseFrameByFrame)
{
    const std::string file = m_Home / "touches.txt";
    // Each line gives the frame, the finger, the phase and the point. Frame 3 has no line, so the
    // finger rests there.
    std::ofstream(file) << "# one finger taps, drags and lifts\n"
                           "touch 1 0 began 10 20\n"
                           "touch 2 0 moved 30 20\n"
                           "touch 4 0 ended 30 20\n";
    // Cleared first, so that touches or events left by an earlier test are not recorded as this
    // run's.
    StopPlatformServices();
    GetInputEventQueue().Clear();
    gTouchFramesSeen.clear();
    GetPlayerLoopCallbacks().reserved = &RecordTouchFrame;
    RunResult result = Run({"--frames", "6", "--touches", file.c_str()});
    ASSERT_EQ(result.status, 0) << result.out << result.err;
    // The game view's unseen frame takes none of the file; six shown frames follow.
    ASSERT_EQ(gTouchFramesSeen.size(), 7u);
    EXPECT_TRUE(gTouchFramesSeen.front().touches.empty());
    EXPECT_TRUE(gTouchFramesSeen.front().events.empty());
    // With the unseen frame gone, an index into the list is the frame number used in the file.
    gTouchFramesSeen.erase(gTouchFramesSeen.begin());

    using Touches = std::vector<std::pair<int32_t, int32_t>>;
    // Phase 0 is began, 1 moved, 2 resting and 3 ended. The finger is still listed in the frame
    // where it lifts and is gone in the next.
    const Touches expected[] = {{}, {{0, 0}}, {{0, 1}}, {{0, 2}}, {{0, 3}}, {}};
    // The emulated button is already up in frame 4, although the ended touch can still be seen
    // there.
    const bool held[] = {false, true, true, true, false, false};
    for (size_t frame = 0; frame < 6; ++frame)
    {
        SCOPED_TRACE(frame);
        EXPECT_EQ(gTouchFramesSeen[frame].touches, expected[frame]);
        EXPECT_EQ(gTouchFramesSeen[frame].mouseHeld, held[frame]);
    }
    // The view is the screen, so GUI events land on the file's points.
    EXPECT_FLOAT_EQ(gTouchFramesSeen[2].eventX, 30);
    EXPECT_FLOAT_EQ(gTouchFramesSeen[2].eventY, 20);
    using Events = std::vector<int32_t>;
    // A tap first moves the mouse to the point and then presses. A resting finger in frame 3 gives
    // no event, and the lift in frame 4 gives two mouse-up events.
    EXPECT_EQ(gTouchFramesSeen[1].events, (Events{InputEvent::kMouseMove, InputEvent::kMouseDown}));
    EXPECT_EQ(gTouchFramesSeen[2].events, Events{InputEvent::kMouseDrag});
    EXPECT_EQ(gTouchFramesSeen[3].events, Events{});
    EXPECT_EQ(gTouchFramesSeen[4].events, (Events{InputEvent::kMouseUp, InputEvent::kMouseUp}));
    StopPlatformServices();
}

// The content orientation and the engine's screen in each frame of the loop.
struct OrientationFrameSeen
{
    int orientation, width, height;
};
std::vector<OrientationFrameSeen> gOrientationFramesSeen;

TEST_F(PlayerBundleRun, ARecordedRotationTurnsTheViewOnceTheGameAllowsIt)
{
    const std::string file = m_Home / "turns.txt";
    // Each line gives the frame and the orientation to turn to: 4 at frame 1, then 3 at frame 5. A
    // comment may follow on the same line.
    std::ofstream(file) << "rotate 1 4   # refused while the game allows only portrait\n"
                           "rotate 5 3\n";
    gOrientationFramesSeen.clear();
    // The bundle auto-rotates; the game allows only portrait at first, and
    // every orientation from its fourth frame.
    GetPlayerLoopCallbacks().reserved = [] {
        ScreenManager& screen = GetScreenManager();
        // One expression serves both calls. In the first the list is empty, so orientations 2 to 4
        // are forbidden; in the fourth it holds three entries, so they are allowed.
        if (gOrientationFramesSeen.empty() || gOrientationFramesSeen.size() == 3)
            for (int o = 2; o <= 4; ++o)
                screen.SetAllowedOrientation(OrientationBit(o), !gOrientationFramesSeen.empty());
        gOrientationFramesSeen.push_back({RuvovCurrentOrientation(), screen.GetWidth(), screen.GetHeight()});
    };
    RunResult result = Run({"--frames", "8", "--touches", file.c_str()});
    ASSERT_EQ(result.status, 0) << result.out << result.err;
    EXPECT_EQ(CountOf(result.out, "player: 8 frames\n"), 1u) << result.out;
    ASSERT_GE(gOrientationFramesSeen.size(), 9u);
    // The refused turn waits for the game to allow it, then the second turn follows.
    std::vector<int> orientations;
    size_t firstTurned = 0;
    for (size_t i = 0; i < gOrientationFramesSeen.size(); ++i)
    {
        const OrientationFrameSeen& seen = gOrientationFramesSeen[i];
        // Keeps only the changes: a run seen as 1, 1, 1, 1, 4, 4, 3 becomes 1, 4, 3.
        if (orientations.empty() || orientations.back() != seen.orientation)
            orientations.push_back(seen.orientation);
        if (seen.orientation != 1 && firstTurned == 0)
            firstTurned = i;
        // The screen must be wider than high in every orientation except 1, so the size has to
        // turn in the same frame as the orientation.
        EXPECT_EQ(seen.width > seen.height, seen.orientation != 1) << i << ": " << seen.width << "x" << seen.height;
    }
    EXPECT_EQ(orientations, (std::vector<int>{1, 4, 3}));
    // The permission comes in the frame with index 3, so index 4 is the earliest that may show the
    // turn.
    EXPECT_GE(firstTurned, 4u) << "not before the game allowed it, nor inside that frame";
    GetPlayerLoopCallbacks() = PlayerLoopCallbacks();
}

TEST_F(PlayerBundleRun, ABadRecordedFileStopsTheRunBeforeAnyFrame)
{
    const std::string file = m_Home / "touches.txt";
    std::ofstream(file) << "touch 1 0 began 10 20\ntouch 2 1 moved 30 20\n";
    const std::string unknownKind = m_Home / "kinds.txt";
    // Comments and blank lines still count, which puts the bad line at number 3.
    std::ofstream(unknownKind) << "# taps\n\ntap 1 0 began 1 1\n";
    struct Case
    {
        std::string path;
        std::string err;
    };
    const Case cases[] = {
        {file, "player: --touches " + file + ":2: PHASE: moved before began for finger 1\n"},
        {m_Home / "none.txt", "player: --touches " + (m_Home / "none.txt") + ": cannot read the file\n"},
        // The README's form for a line of an unknown kind: no field before the reason.
        {unknownKind,
         "player: --touches " + unknownKind + ":3: unknown kind 'tap' (touch, accel, rotate, key, network or display)\n"},
    };
    for (const Case& c : cases)
    {
        RunResult result = Run({"--frames", "3", "--touches", c.path.c_str()});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(CountOf(result.out, "Initialize engine version"), 0u) << "the engine never started";
        EXPECT_EQ(CountOf(result.out, " frames\n"), 0u);
    }
}

// What the player writes on standard error reaches the --log file too, in
// its place among the console lines.
TEST_F(PlayerBundleRun, TheLogFileKeepsTheLinesWrittenOnStandardError)
{
    const std::string touches = m_Home / "none.txt";
    const std::string logPath = m_Home / "run.log";
    RunResult result = Run({"--frames", "3", "--touches", touches.c_str(), "--log", logPath.c_str()});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "player: --touches " + touches + ": cannot read the file\n");
    std::ifstream log(logPath);
    const std::string logged((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    // Joining the two streams gives the right order only because the error is the last thing this
    // run writes.
    EXPECT_EQ(logged, result.out + result.err);
}

TEST(PlayerPacing, TheTargetFrameRateIsClampedToThirtyToSixty)
{
    // A rate of 0 or below means that none was asked for and gives 30. Positive rates up to 60
    // stay as they are, so 1 stays 1, and 120 comes down to 60.
    const int cases[][2] = {{-1, 30}, {0, 30}, {1, 1}, {45, 45}, {60, 60}, {120, 60}};
    for (const auto& c : cases)
        EXPECT_EQ(GetPacedFrameRate(c[0]), c[1]) << c[0];
}
// The mix of a run goes to the WAV file through the host's one driver, in
// the device profile's speaker mode; the same run writes the same bytes.
TEST_F(PlayerBundleRun, WriteAudioMakesTheDriverAWavWriter)
{
    struct Case
    {
        int profileSpeakerMode;
        int channels;
    };
    // The profile's speaker mode has to decide the number of channels in the file: mode 2 gives
    // two, mode 1 gives one.
    for (const Case& c : {Case{2, 2}, Case{1, 1}})
    {
        DeviceProfile profile;
        profile.audioSpeakerMode = c.profileSpeakerMode;
        SetDeviceProfile(profile);
        std::vector<std::vector<std::uint8_t>> runs;
        for (const char* name : {"/first.wav", "/second.wav"})
        {
            const std::string path = m_Home.Path() + name;
            RunResult result = Run({"--frames", "20", "--write-audio", path.c_str()});
            ASSERT_EQ(result.status, 0) << result.out;
            const AudioKitTesting::WavContents wav = AudioKitTesting::ReadWav(path);
            EXPECT_EQ(wav.channels, c.channels);
            EXPECT_EQ(wav.rate, 44100);
            // Without this check, an empty file would pass the loop below, which then has no
            // sample to look at.
            EXPECT_GT(wav.samples.size(), 0u);
            for (std::int16_t sample : wav.samples)
                ASSERT_EQ(sample, 0); // nothing plays in this bundle
            runs.push_back(AudioKitTesting::ReadBytes(path));
        }
        // The files are compared whole, header included, so anything that changes from run to run,
        // such as the time, would fail here.
        EXPECT_EQ(runs[0], runs[1]);
    }
    // Puts the default profile back, so that later tests don't play with this one's speaker mode.
    SetDeviceProfile(DeviceProfile());
}

TEST_F(PlayerBundleRun, AnUnwritableAudioFileEndsTheRunBeforeAnyFrame)
{
    RunResult result = Run({"--frames", "5", "--write-audio", "/nonexistent/dir/mix.wav"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "player: --write-audio: cannot write '/nonexistent/dir/mix.wav'\n");
    // The output file is opened before the engine starts, so a bad path is reported at once and
    // not after the frames.
    EXPECT_EQ(result.out.find("Initialize engine version"), std::string::npos) << result.out;
}

} // namespace
