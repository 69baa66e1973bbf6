// Records the first-gate run's touches: plays the bundle as the player
// program does, on a fresh home of the 384 x 512 device, with the gate
// bot at the finger, and writes every touch it made as a recorded input
// file with a comment per block.
//
//   first_gate_recorder BUNDLE OUT.txt [LAST_LEVEL]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Classes/PlayerMain.h"
#include "Classes/RecordedInputDriver.h"
#include "Game/Screens/Testing/FirstGateBot.h"
#include "Platform/Application/Application.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Sdk/Bridge/ZoltSdkStartup.h"

namespace
{
// Frames the map is shown after the last win; and the most the run may take.
constexpr int kTailFrames = 30;
constexpr int kMostFrames = 60000;

const char* const kHeader =
    "# A fresh install on a 384 x 512 view, offline, from boot through the\n"
    "# story and the hero choice (Duvur) to the map past the first gate: each\n"
    "# level won by copying while the teacher looks away. Written by\n"
    "# first_gate_recorder (Game/Screens/Testing/Recorder), which plays the game with a\n"
    "# bot at the finger; record it again rather than edit it by hand.\n"
    "# Each tap is a finger down on one frame and up on the next.\n";
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: %s BUNDLE OUT.txt [LAST_LEVEL]\n", argv[0]);
        return 2;
    }
    const std::string bundle = argv[1], out = argv[2];
    const int lastLevel = argc > 3 ? std::atoi(argv[3]) : 11;
    TempFolder home;
    std::ofstream(home / "device.json")
        << "{\"screenWidth\": 384, \"screenHeight\": 512, \"calendarTime\": \"2026-01-05T09:00:00Z\", "
           "\"reachabilityFlags\": 0}\n";
    std::ofstream(home / "none.txt") << "# no recorded touches: the bot's come as the run goes\n";
    setenv("RUVOV_HOME", home.Path().c_str(), 1);

    FirstGateBot bot(lastLevel);
    RecordedInputDriver::SetTouchSource(
        [&bot](uint32_t frame, std::vector<RecordedInputEvent>& touches) { bot.OnInput(frame, touches); });
    int doneAt = -1, frames = 0;
    auto hook = [&](int shown) {
        frames = shown;
        if (bot.Done() && doneAt < 0)
            doneAt = shown;
        if ((doneAt >= 0 && shown >= doneAt + kTailFrames) || !bot.Stuck().empty())
            RequestApplicationTerminate();
    };
    InstallZoltSdk();
    const int status = RunPlayer({"player", "--data", bundle, "--frames", std::to_string(kMostFrames), "--touches",
                                  home / "none.txt"},
                                 hook, MakeRealAppShellPlayerFunctions());
    StopZoltSdk();
    RecordedInputDriver::SetTouchSource(nullptr);
    std::ofstream file(out);
    file << kHeader << "# Played for " << frames << " frames.\n" << bot.File();
    std::fprintf(stderr, "first_gate_recorder: %d frames, status %d%s%s\n", frames, status,
                 bot.Done() ? ", the last level won" : ", NOT done", bot.Stuck().empty() ? "" : (": " + bot.Stuck()).c_str());
    return status == 0 && bot.Done() ? 0 : 1;
}
