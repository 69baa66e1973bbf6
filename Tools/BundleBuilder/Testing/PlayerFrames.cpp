/*
 * Runs the player program through the shell with its settings, output and frames all kept under
 * one home folder, and decodes the written frames for pixel checks. A run comes first, then
 * PlayerFramePath names a frame, and one of the two readers loads it in the wanted row order.
 */
#include "Tools/BundleBuilder/Testing/PlayerFrames.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

PlayerRun RunPlayerOnBundle(const std::string& bundleFolder, const std::string& homeFolder, int width, int height,
                            int frames, const std::string& extraArguments)
{
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the player starts.
    std::ofstream(homeFolder + "/device.json") << "{\"screenWidth\": " << width << ", \"screenHeight\": " << height
                                                << "}\n";
    const std::string command = "RUVOV_HOME='" + homeFolder + "' '" RUVOV_PLAYER_PROGRAM "' --data '" + bundleFolder +
                                "' -batchmode --frames " + std::to_string(frames) + " --write-frames '" + homeFolder +
                                "/frames' " + extraArguments + " > '" + homeFolder + "/out.txt' 2>&1";
    const int status = std::system(command.c_str());
    PlayerRun run;
    // std::system answers a raw wait status, from which the exit code has to be extracted.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::stringstream out;
    out << std::ifstream(homeFolder + "/out.txt").rdbuf();
    run.out = out.str();
    return run;
}

std::string PlayerFramePath(const std::string& homeFolder, int frame)
{
    // Numbers are padded to five digits, so frame 7 is "frame-00007.png". Even the longest int
    // fits in the 32 characters.
    char name[32];
    std::snprintf(name, sizeof name, "/frames/frame-%05d.png", frame);
    return homeFolder + name;
}

namespace
{
// A file that cannot be opened as a PNG leaves the frame untouched, while a fault during decoding
// comes after its size and buffer are set. The frame is therefore meaningful only when this
// returns true.
bool ReadFrame(const std::string& path, PlayerFrame& frame, bool bottomFirst)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return false;
    // Set between the two libpng calls, this makes it convert whatever the file holds to four
    // bytes a pixel, which the buffer size and At rely on.
    png.format = PNG_FORMAT_RGBA;
    frame.width = int(png.width);
    frame.height = int(png.height);
    frame.bottomFirst = bottomFirst;
    frame.rgba.assign(std::size_t(png.width) * png.height * 4, 0);
    // A negative stride stores the last row first.
    const png_int_32 stride = bottomFirst ? -png_int_32(png.width) * 4 : 0;
    return png_image_finish_read(&png, nullptr, frame.rgba.data(), stride, nullptr) != 0;
}
} // namespace

bool ReadPlayerFrame(const std::string& path, PlayerFrame& frame) { return ReadFrame(path, frame, false); }

bool ReadPlayerFrameBottomFirst(const std::string& path, PlayerFrame& frame) { return ReadFrame(path, frame, true); }
