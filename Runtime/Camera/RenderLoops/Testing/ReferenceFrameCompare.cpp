/*
 * Compares a rendered square frame with a stored PNG and raises a test failure when too many
 * pixels differ. The reference is decoded through PixelTarget into RGBA bytes in the frame's own
 * layout, so that the two can be compared index by index. A passing frame writes nothing; a
 * failing one leaves its image, and a difference image if a reference was read, in the output
 * directory.
 */
#include "Runtime/Camera/RenderLoops/Testing/ReferenceFrameCompare.h"

#include "Runtime/Image/ImageDecoding.h"
#include "Runtime/Image/ImageEncoding.h"
#include "Runtime/Image/TextureFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace
{
// A pixel differs when a channel is more than this apart; a frame matches
// while at most this share of its pixels differ.
constexpr int kChannelTolerance = 8;
constexpr double kDifferingShare = 0.01;

class PixelTarget : public ImageDecodeTarget
{
public:
    bool Prepare(int width, int height, int textureFormat, ImageReference& pixels) override
    {
        // Only four-byte formats are accepted, since the buffer size and row stride below assume
        // them.
        if (textureFormat != kTexFormatARGB32 && textureFormat != kTexFormatRGBA32)
            return false;
        format = textureFormat;
        this->width = width;
        this->height = height;
        bytes.assign(std::size_t(width * height * 4), 0);
        // The decoder writes straight into bytes through this pointer, so the vector must not be
        // resized while decoding.
        pixels = ImageReference(width, height, width * 4, textureFormat, bytes.data());
        return true;
    }
    // RGBA, bottom row first.
    std::vector<std::uint8_t> Rgba() const
    {
        std::vector<std::uint8_t> out(bytes);
        if (format == kTexFormatARGB32)
            for (std::size_t i = 0; i < out.size(); i += 4)
                out[i] = bytes[i + 1], out[i + 1] = bytes[i + 2], out[i + 2] = bytes[i + 3], out[i + 3] = bytes[i];
        return out;
    }
    int format = 0, width = 0, height = 0;
    std::vector<std::uint8_t> bytes;
};

bool ReadReference(const std::string& path, int side, std::vector<std::uint8_t>& rgba)
{
    std::ifstream file(path, std::ios::binary);
    const std::vector<char> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    PixelTarget target;
    // A reference of another size counts as missing, because the comparison indexes both buffers
    // with the same offsets.
    if (data.empty() || !DecodePNGImage(data.data(), data.size(), false, target) || target.width != side ||
        target.height != side)
        return false;
    rgba = target.Rgba();
    return true;
}

// Takes the pixels by value, so forcing alpha to 255 leaves the caller's frame alone.
void WritePng(std::vector<std::uint8_t> rgba, int side, const std::string& path)
{
    // Only colour is compared; the file shows it opaque.
    for (std::size_t p = 3; p < rgba.size(); p += 4)
        rgba[p] = 255;
    WriteImageToPNGFile(ImageReference(side, side, side * 4, kTexFormatRGBA32, rgba.data()), path);
}

} // namespace

// The frame must hold side x side RGBA pixels, bottom row first.
void ExpectFrameMatchesReference(const std::vector<std::uint8_t>& actual, int side, const std::string& referenceDir,
                                 const std::string& actualDir, const std::string& name)
{
    const std::string reference = referenceDir + "/" + name + ".png";
    const std::string actualPath = actualDir + "/" + name + "-actual.png";
    const std::string differencePath = actualDir + "/" + name + "-difference.png";
    std::vector<std::uint8_t> expected;
    const bool found = ReadReference(reference, side, expected);
    std::vector<std::uint8_t> difference(actual.size(), 255);
    int differing = 0;
    if (found)
        for (std::size_t p = 0; p < actual.size(); p += 4)
        {
            int worst = 0;
            for (int c = 0; c < 3; ++c)
            {
                const int d = std::abs(int(actual[p + c]) - int(expected[p + c]));
                worst = std::max(worst, d);
                // Four times the difference makes small errors visible: 8 shows as 32, and 64 or
                // more as full 255.
                difference[p + c] = std::uint8_t(std::min(255, d * 4));
            }
            differing += worst > kChannelTolerance;
        }
    // For a side of 256 the limit is 655 pixels, the whole part of 655.36.
    const bool matches = found && differing <= int(kDifferingShare * side * side);
    if (matches)
        return;
    WritePng(actual, side, actualPath);
    if (found)
        WritePng(difference, side, differencePath);
    // The failure is not fatal, so the calling test goes on and can compare further frames.
    ADD_FAILURE() << (found ? std::to_string(differing) + " pixels differ from " : std::string("no reference ")) << reference
                  << "; the frame is in " << actualPath << (found ? " and the difference in " + differencePath : "");
}
