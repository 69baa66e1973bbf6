/*
 * Builds PNG and JPEG files in memory by driving libpng and libjpeg with samples from a callback,
 * and stores decoded pictures for tests to inspect. For a PNG, the rows are packed first, then
 * written through a callback that appends to a byte vector. For a JPEG, one row at a time goes
 * into a buffer that libjpeg allocates and that is copied out at the end.
 */
#include "Runtime/Image/Testing/CodecTestFiles.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <png.h>

namespace
{
void AppendBytes(png_structp png, png_bytep data, png_size_t count)
{
    // The pointer is the vector that MakeTestPNG registered with png_set_write_fn, so it must
    // outlive the write calls.
    auto* out = static_cast<CodecBytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + count);
}
void FlushNothing(png_structp) {}

int ChannelCount(int colorType)
{
    switch (colorType)
    {
    case PNG_COLOR_TYPE_GRAY: return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB: return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
    default: return 1; // palette index
    }
}

// Packs one row of samples at the bit depth, big-endian as PNG stores them.
std::vector<uint8_t> PackRow(const TestPNGPicture& picture, int y)
{
    const int channels = ChannelCount(picture.colorType);
    // The row is rounded up to whole bytes: 5 grey pixels of 2 bits are 10 bits, hence 2 bytes.
    const size_t bits = size_t(picture.width) * channels * picture.bitDepth;
    std::vector<uint8_t> row((bits + 7) / 8, 0);
    size_t bit = 0;
    for (int x = 0; x < picture.width; ++x)
        for (int c = 0; c < channels; ++c, bit += size_t(picture.bitDepth))
        {
            // Samples under 8 bits fill a byte from its top bits down. At depth 2, pixel 1 starts
            // at bit 2, so value 3 is shifted left by 8 - 2 - 2 = 4 and sets 0x30. The OR keeps
            // the neighbours already packed, which is why the row starts zeroed.
            const unsigned v = unsigned(picture.sample(x, y, c));
            if (picture.bitDepth == 16)
            {
                row[bit / 8] = uint8_t(v >> 8);
                row[bit / 8 + 1] = uint8_t(v);
            }
            else if (picture.bitDepth == 8)
                row[bit / 8] = uint8_t(v);
            else
                row[bit / 8] |= uint8_t((v & ((1u << picture.bitDepth) - 1)) << (8 - picture.bitDepth - bit % 8));
        }
    return row;
}
} // namespace

CodecBytes MakeTestPNG(const TestPNGPicture& picture)
{
    CodecBytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point, and the caller then gets an empty
    // vector.
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, &AppendBytes, &FlushNothing);
    png_set_IHDR(png, info, png_uint_32(picture.width), png_uint_32(picture.height), picture.bitDepth, picture.colorType,
                 picture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    // Takes whole triples; one or two leftover bytes at the end are ignored.
    for (size_t i = 0; i + 2 < picture.palette.size(); i += 3)
        palette.push_back({picture.palette[i], picture.palette[i + 1], picture.palette[i + 2]});
    if (!palette.empty())
        png_set_PLTE(png, info, palette.data(), int(palette.size()));
    if (!picture.trns.empty())
        png_set_tRNS(png, info, picture.trns.data(), int(picture.trns.size()), nullptr);
    if (picture.gamma > 0)
        png_set_gAMA(png, info, picture.gamma);
    png_write_info(png, info);
    // png_write_image wants the whole picture at once, because Adam7 interlacing passes over the
    // rows several times.
    std::vector<std::vector<uint8_t>> rows;
    std::vector<png_bytep> pointers;
    for (int y = 0; y < picture.height; ++y)
        rows.push_back(PackRow(picture, y));
    for (auto& row : rows)
        pointers.push_back(row.data());
    png_write_image(png, pointers.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

CodecBytes MakeTestJPEG(int width, int height, int components, int quality,
                        const std::function<int(int x, int y, int c)>& sample, bool progressive)
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = components;
    // Must be set before jpeg_set_defaults, which derives the file's colour space from it. A count
    // other than 1 or 3 is taken as CMYK.
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(size_t(width) * components);
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < components; ++c)
                row[size_t(x) * components + c] = uint8_t(sample(x, y, c));
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&info, &pointer, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // jpeg_mem_dest leaves its malloc'd buffer to the caller, so the bytes are copied before it is
    // freed.
    CodecBytes out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

bool ImageDecodeCapture::Prepare(int width, int height, int format, ImageReference& pixels)
{
    // Recorded before the refusal, so a test can read the asked format either way.
    textureFormat = format;
    if (refuse)
        return false;
    // DXT pictures are kept as plain RGBA32, so tests can read their pixels while textureFormat
    // still says DXT.
    const bool compressed = format == kTexFormatDXT1 || format == kTexFormatDXT5;
    image.ReallocateImage(width, height, compressed ? kTexFormatRGBA32 : format);
    pixels = image;
    return true;
}
