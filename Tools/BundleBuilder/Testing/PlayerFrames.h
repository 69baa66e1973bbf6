#pragma once
// Test support: the player program run on a bundle at a given screen size,
// writing its frames as PNG files, and those frames read back.
#include <cstdint>
#include <string>
#include <vector>

struct PlayerFrame
{
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba; // rows top first as written, or bottom first as GL reads them
    bool bottomFirst = false;

    // The pixel x, y counted from the top left, either row order.
    const std::uint8_t* At(int x, int y) const
    {
        const int row = bottomFirst ? height - 1 - y : y;
        return &rgba[(std::size_t(row) * std::size_t(width) + std::size_t(x)) * 4];
    }
    bool Is(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) const
    {
        const std::uint8_t* p = At(x, y);
        return p[0] == r && p[1] == g && p[2] == b;
    }
};

struct PlayerRun
{
    int status = -1; // the exit status; -1 when the program did not exit
    std::string out; // standard output and error
};

// Runs the player on bundleFolder for the frames at width x height, its home
// (device.json, the frames folder "frames") in homeFolder; extraArguments
// (already quoted) go at the end of the command line.
PlayerRun RunPlayerOnBundle(const std::string& bundleFolder, const std::string& homeFolder, int width, int height,
                            int frames, const std::string& extraArguments = "");
// homeFolder/frames/frame-NNNNN.png, frame counted from 0.
std::string PlayerFramePath(const std::string& homeFolder, int frame);
bool ReadPlayerFrame(const std::string& path, PlayerFrame& frame);
// The same with the rows bottom first, as the device reads a frame back and
// the reference images keep them.
bool ReadPlayerFrameBottomFirst(const std::string& path, PlayerFrame& frame);
