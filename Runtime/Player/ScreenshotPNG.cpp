#include "Runtime/Player/Screenshot.h"

#include <png.h>

#include <cstring>
#include <limits>

bool ConvertImageToPNGFile(const ScreenshotImage& image, const std::string& path)
{
    if (image.pixels == nullptr || image.bytesPerPixel != 3 || image.width > std::numeric_limits<int>::max() / 3)
        return false;
    png_image png;
    std::memset(&png, 0, sizeof(png));
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(image.width);
    png.height = png_uint_32(image.height);
    png.format = PNG_FORMAT_RGB;
    // The image holds its rows bottom first, as the device reads them back and as
    // the engine's images keep them; a negative stride writes them top-down.
    const bool written =
        png_image_write_to_file(&png, path.c_str(), 0, image.pixels, -png_int_32(image.width) * 3, nullptr) != 0;
    png_image_free(&png);
    return written;
}
