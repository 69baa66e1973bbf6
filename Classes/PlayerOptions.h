#pragma once
// The player program's own options ("--data DIR" and friends). The engine's
// single-dash options ("-batchmode", "-automated", "-fmodprofiler",
// "-fmoddebuglevel N") are let through for the engine's command line.
#include <string>

struct PlayerOptions
{
    std::string dataFolder;        // --data: the application bundle
    int frames = -1;               // --frames: stop after N frames; -1 runs on
    std::string writeFramesFolder; // --write-frames: PNG of every frame
    int writeFramesEvery = 1;      // --write-frames-every: only frames whose number is a multiple of N
    std::string touchesFile;       // --touches: recorded input file to play
    std::string logFile;           // --log: copy of the console log
    std::string writeAudioFile;    // --write-audio: the mix as a 16-bit WAV file
    bool metal = false;            // --metal: the Metal stand-in, so Metal is chosen
    bool help = false;             // --help
};

// False with a one-line reason in error for an unknown option, a missing
// value or a bad number.
bool ParsePlayerOptions(int argc, const char* const* argv, PlayerOptions& options, std::string& error);

// The text --help prints.
std::string PlayerUsage();
