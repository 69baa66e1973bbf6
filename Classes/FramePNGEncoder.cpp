/*
 * Compresses one RGBA frame into PNG bytes in a vector through libpng. EncodeFramePNG owns the
 * vectors and the libpng structs, while EncodeRows makes the calls that may jump out on error, so
 * cleanup happens in one place on success and failure alike.
 */
#include "Classes/FramePNGEncoder.h"

#include "Runtime/Base/Assert.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>

const FramePNGSettings kFramePNGSettings = {1, Z_DEFAULT_STRATEGY, PNG_FILTER_NONE};

namespace
{
// libpng calls this repeatedly with pieces of the file; the vector comes back through the pointer
// given to png_set_write_fn.
void AppendPNGBytes(png_structp png, png_bytep data, size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Passed explicitly because libpng would replace a null flush function with one that expects a
// stdio file.
void NoFlush(png_structp) {}

// libpng reports errors by longjmp; only plain data lives in this frame.
bool EncodeRows(png_structp png, png_infop info, png_bytepp rows, int width, int height,
                const FramePNGSettings& settings, std::vector<uint8_t>* out)
{
    // Must precede the libpng calls below: an error in one of them returns here a second time,
    // with a nonzero value.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, out, &AppendPNGBytes, &NoFlush);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
    png_set_compression_level(png, settings.zlibLevel);
    png_set_compression_strategy(png, settings.zlibStrategy);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, settings.rowFilters);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    return true;
}
} // namespace

bool EncodeFramePNG(const uint8_t* rgba, int width, int height, std::vector<uint8_t>& png,
                    const FramePNGSettings& settings)
{
    RUVOV_ASSERT(rgba && width > 0 && height > 0);
    png.clear();
    // Bottom-up rows in, top-down rows out.
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    const size_t stride = size_t(width) * 4;
    // With height 3, output row 0 points at input row 2. Just pointers are reversed, no pixels.
    for (int y = 0; y < height; ++y)
        rows[size_t(y)] = const_cast<png_bytep>(rgba + stride * size_t(height - 1 - y));
    png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = writer ? png_create_info_struct(writer) : nullptr;
    const bool encoded = info && EncodeRows(writer, info, rows.data(), width, height, settings, &png);
    // Also reached when either struct could not be created.
    png_destroy_write_struct(&writer, &info);
    if (!encoded)
        png.clear();
    return encoded;
}
