/*
 * Compares a rendered RGBA frame with a stored PNG pixel by pixel, and passes when the share of
 * differing pixels stays within the tolerance. The frame is flipped to top-first rows before
 * anything else, so the comparison and the written files share the PNG's orientation. On failure
 * the frame goes to the output folder, with a difference picture if a reference of the same size
 * was read.
 */
#include "Runtime/Renderers/Sprites/Testing/ReferenceImage.h"

#include <png.h>

#include <cstdlib>
#include <filesystem>

namespace
{
// PNG rows run top first: the frame is flipped on the way in and out.
std::vector<uint8_t> FlipRows(const std::vector<uint8_t>& rgba, int width, int height)
{
    std::vector<uint8_t> flipped(rgba.size());
    const size_t row = size_t(width) * 4;
    // With a height of 3, row 0 lands at row 2 and row 1 keeps its place.
    for (int y = 0; y < height; ++y)
        std::copy_n(rgba.begin() + long(y * row), row, flipped.begin() + long((height - 1 - y) * row));
    return flipped;
}

bool WritePNG(const std::string& path, const std::vector<uint8_t>& topFirst, int width, int height)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path.c_str(), 0, topFirst.data(), 0, nullptr) != 0;
}

bool ReadPNG(const std::string& path, std::vector<uint8_t>& topFirst, int& width, int& height)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    // Set between the two read calls: libpng converts what the file holds to 8-bit RGBA, and
    // PNG_IMAGE_SIZE depends on this format.
    image.format = PNG_FORMAT_RGBA;
    topFirst.resize(PNG_IMAGE_SIZE(image));
    width = int(image.width);
    height = int(image.height);
    return png_image_finish_read(&image, nullptr, topFirst.data(), 0, nullptr) != 0;
}
} // namespace

::testing::AssertionResult MatchesReferenceImage(const std::string& referenceFolder, const std::string& outputFolder,
                                                 const std::string& name, const std::vector<uint8_t>& rgba, int width,
                                                 int height, ReferenceImageTolerance tolerance)
{
    const std::vector<uint8_t> actual = FlipRows(rgba, width, height);
    std::vector<uint8_t> expected;
    int expectedWidth = 0;
    int expectedHeight = 0;
    const std::string referencePath = referenceFolder + "/" + name + ".png";
    // A file of another size counts as no reference, so the loop below can index both buffers
    // alike.
    const bool haveReference = ReadPNG(referencePath, expected, expectedWidth, expectedHeight) &&
                               expectedWidth == width && expectedHeight == height;
    std::vector<uint8_t> difference(actual.size(), 0);
    size_t differing = 0;
    int largest = 0;
    if (haveReference)
        for (size_t pixel = 0; pixel < actual.size() / 4; ++pixel)
        {
            // A pixel is judged by its worst channel, alpha included: differences of 1, 0, 5 and 0
            // give 5, which counts the pixel once at a tolerance of 4.
            int worst = 0;
            for (size_t c = 0; c < 4; ++c)
                worst = std::max(worst, std::abs(int(actual[pixel * 4 + c]) - int(expected[pixel * 4 + c])));
            largest = std::max(largest, worst);
            if (worst > tolerance.channelTolerance)
            {
                ++differing;
                difference[pixel * 4] = 255;
            }
            // Opaque for every pixel, so matching ones show black and differing ones red.
            difference[pixel * 4 + 3] = 255;
        }
    // Ten differing pixels in a 100 by 50 frame give 0.002; a share equal to the limit still
    // passes.
    const double share = double(differing) / double(width * height);
    if (haveReference && share <= tolerance.differingShare)
        return ::testing::AssertionSuccess();

    std::filesystem::create_directories(outputFolder);
    const std::string actualPath = outputFolder + "/" + name + ".actual.png";
    const std::string differencePath = outputFolder + "/" + name + ".difference.png";
    WritePNG(actualPath, actual, width, height);
    if (haveReference)
        WritePNG(differencePath, difference, width, height);
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    if (!haveReference)
        failure << "no " << width << "x" << height << " reference " << referencePath << "; the frame is in "
                << actualPath;
    else
        failure << name << ": " << differing << " pixels differ by more than " << tolerance.channelTolerance
                << " (largest " << largest << "); the frame is in " << actualPath << ", the difference in "
                << differencePath;
    return failure;
}
