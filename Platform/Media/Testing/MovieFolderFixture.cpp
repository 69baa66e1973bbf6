/*
 * Builds movie folders on disk for tests. The general form takes the JSON text and the frame sizes
 * separately, so the two can disagree on purpose, while the short form derives both from one
 * description to give a matching set.
 */
#include "Platform/Media/Testing/MovieFolderFixture.h"

#include "Platform/Media/MovieAsset.h"

#include <png.h>

#include <filesystem>
#include <fstream>

// Blue depends on the frame, green on x and red on y, each wrapping at 256: frame 1 at (2, 3) has
// blue 50, green 60 and red 90, giving 0xFF5A3C32. In memory the bytes run B, G, R, A on a
// little-endian machine.
std::uint32_t MovieFixturePixel(int frame, int x, int y)
{
    return std::uint32_t(frame * 50 & 0xFF) | std::uint32_t(x * 30 & 0xFF) << 8 | std::uint32_t(y * 30 & 0xFF) << 16 |
           0xFFu << 24;
}

std::string MovieFixtureJSON(int width, int height, double frameRate, double duration)
{
    // std::to_string writes doubles with six decimals, so a rate of 29.97 becomes 29.970000.
    return "{\"width\": " + std::to_string(width) + ", \"height\": " + std::to_string(height) +
           ", \"frameRate\": " + std::to_string(frameRate) + ", \"duration\": " + std::to_string(duration) + "}";
}

void WriteMovieFolder(const std::string& folder, const std::string& movieJSON,
                      const std::vector<std::pair<int, int>>& frameSizes)
{
    // An existing folder is not emptied, so frames from an earlier, longer movie stay in it.
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/movie.json") << movieJSON;
    for (std::size_t i = 0; i < frameSizes.size(); ++i)
    {
        const auto [width, height] = frameSizes[i];
        std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] = MovieFixturePixel(int(i), x, y);
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = png_uint_32(width);
        image.height = png_uint_32(height);
        image.format = PNG_FORMAT_BGRA;
        const std::string path = folder + "/" + MovieFrameFileName(int(i));
        // A stride of 0 tells libpng the rows are tightly packed, as pixels is.
        png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr);
    }
}

void WriteMovieFolder(const std::string& folder, int width, int height, double frameRate, double duration)
{
    MovieDescription description{width, height, frameRate, duration};
    WriteMovieFolder(folder, MovieFixtureJSON(width, height, frameRate, duration),
                     std::vector<std::pair<int, int>>(std::size_t(MovieFrameCount(description)), {width, height}));
}
