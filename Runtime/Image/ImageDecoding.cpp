/*
 * Decodes JPEG and PNG data in the same sequence: check the signature, set up the library and its
 * error jump, read the header, ask the target for a view through Prepare, then fill that view from
 * its last row upwards. DecodeJPEGImage and DecodePNGImage own the library objects and release
 * them on success and failure alike, while ReadJPEG and ReadPNG may be left by a jump from inside
 * a library call. A decode can therefore fail after Prepare has succeeded and some rows have been
 * written.
 */
#include "Runtime/Image/ImageDecoding.h"

#include <csetjmp>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>
#include <jerror.h>
#include <png.h>

// libjpeg and libpng report errors by longjmp. The functions that call
// setjmp keep everything they must release in objects made before the
// setjmp (never changed afterwards as locals), and the code the jumps cross
// holds no object with a destructor.
namespace
{
// ---- JPEG ----

constexpr long kMaxJPEGWorkingMemory = 1L << 30;

// pub must stay first, because info->src is cast back to this type. The marker bytes live here
// since the library goes on reading them after the fill function has returned.
struct JPEGMemorySource
{
    jpeg_source_mgr pub;
    JOCTET endMarker[2];
};

void JPEGSourceNothing(j_decompress_ptr) {}

// All the data is handed over at once, so a request for more means it has run out. TRUE tells the
// library that bytes are available; FALSE would suspend the decode.
boolean FillJPEGInputWithEndMarker(j_decompress_ptr info)
{
    auto* source = reinterpret_cast<JPEGMemorySource*>(info->src);
    WARNMS(info, JWRN_JPEG_EOF);
    source->endMarker[0] = 0xFF;
    source->endMarker[1] = JPEG_EOI;
    source->pub.next_input_byte = source->endMarker;
    source->pub.bytes_in_buffer = 2;
    return TRUE;
}

void SkipJPEGInput(j_decompress_ptr info, long count)
{
    if (count <= 0)
        return;
    jpeg_source_mgr* source = info->src;
    // A skip may run past the end of the data, and each refill then supplies two bytes. With 10
    // bytes left and a count of 13, two refills follow and one marker byte remains unread.
    while (size_t(count) > source->bytes_in_buffer)
    {
        count -= long(source->bytes_in_buffer);
        FillJPEGInputWithEndMarker(info);
    }
    source->next_input_byte += count;
    source->bytes_in_buffer -= size_t(count);
}

// pub must stay first: JPEGErrorExit gets a pointer to it and casts that to the whole struct to
// find the jump.
struct JPEGErrorManager
{
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

// libjpeg does not expect this handler to return. The jump lands in DecodeJPEGImage, which
// destroys the decompressor.
[[noreturn]] void JPEGErrorExit(j_common_ptr info)
{
    (*info->err->output_message)(info);
    std::longjmp(reinterpret_cast<JPEGErrorManager*>(info->err)->jump, 1);
}

// Copies one decoded scanline (grey or RGB, red first) into a target row.
void WriteJPEGRow(const JSAMPLE* source, int components, int width, bool rgba, uint8_t* row)
{
    if (components == 3 && !rgba)
    {
        std::memcpy(row, source, size_t(width) * 3);
        return;
    }
    // A grey sample is repeated into red, green and blue. JPEG has no alpha, so RGBA rows are made
    // opaque.
    for (int x = 0; x < width; ++x, source += components)
    {
        const JSAMPLE r = source[0];
        const JSAMPLE g = components == 3 ? source[1] : r;
        const JSAMPLE b = components == 3 ? source[2] : r;
        *row++ = r;
        *row++ = g;
        *row++ = b;
        if (rgba)
            *row++ = 255;
    }
}

// The part of the decode after the error jump is set.
bool ReadJPEG(jpeg_decompress_struct& info, const void* data, size_t size, bool compress, ImageDecodeTarget& target)
{
    // Progressive pictures keep all coefficients in memory: a header that
    // claims more than this fails instead of reaching for gigabytes.
    info.mem->max_memory_to_use = kMaxJPEGWorkingMemory;
    SetJPEGMemorySource(&info, data, size);
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    const uint64_t stride = uint64_t(info.output_width) * uint64_t(info.output_components);
    // The stride is computed in 64 bits and must fit the 32-bit width passed to alloc_sarray.
    if (stride > UINT32_MAX)
        return false;
    // The scanline belongs to the decompressor's image pool, so it is released even when an error
    // jumps out of here.
    JSAMPARRAY scanline = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                    JDIMENSION(stride), 1);
    const int components = info.output_components;
    if (components != 1 && components != 3)
        return false;
    const int width = int(info.output_width);
    const int height = int(info.output_height);
    ImageReference pixels;
    const int textureFormat = compress ? kTexFormatDXT1 : kTexFormatRGB24;
    if (!target.Prepare(width, height, textureFormat, pixels))
        return false;
    const bool rgba = compress;
    // The rows below are written by the picture's size and pixel layout, so a view that differs in
    // either is refused before any write.
    if (pixels.GetWidth() != width || pixels.GetHeight() != height ||
        pixels.GetFormat() != (rgba ? kTexFormatRGBA32 : kTexFormatRGB24))
        return false;
    while (info.output_scanline < info.output_height)
    {
        // Taken before the read, because jpeg_read_scanlines advances output_scanline. A height of
        // 4 fills rows 3, 2, 1, 0.
        const int row = height - 1 - int(info.output_scanline);
        if (jpeg_read_scanlines(&info, scanline, 1) != 1)
            break;
        WriteJPEGRow(scanline[0], components, width, rgba, pixels.GetRowPtr(row));
    }
    jpeg_finish_decompress(&info);
    return true;
}

// ---- PNG ----

struct PNGCursor
{
    const uint8_t* next;
    size_t left;
};

void ReadPNGBytes(png_structp png, png_bytep out, png_size_t count)
{
    auto* cursor = static_cast<PNGCursor*>(png_get_io_ptr(png));
    // Running out is an error: a short read would leave stale bytes behind.
    if (count > cursor->left)
        png_error(png, "Read past the end of the PNG data");
    std::memcpy(out, cursor->next, count);
    cursor->next += count;
    cursor->left -= count;
}

void IgnorePNGWarning(png_structp, png_const_charp) {}

// Holds everything that must be released after an error. It lives in DecodePNGImage, so what
// ReadPNG stores here can still be found after a jump. rows is a plain malloc block because a jump
// runs no destructors.
struct PNGReadState
{
    png_structp png = nullptr;
    png_infop info = nullptr;
    PNGCursor cursor{};
    png_bytep* rows = nullptr;
};

// Brings every colour type to four 8-bit channels, the row size ReadPNG checks for. It must run
// after png_read_info, which supplies the header values, and before png_read_update_info, which
// applies the requests.
void SetPNGTransforms(png_structp png, png_infop info, int bitDepth, int colorType, bool compress)
{
    if (bitDepth == 16)
        png_set_strip_16(png);
    if (bitDepth < 8)
        png_set_packing(png);
    // Expansion turns palette indices into RGB, widens small grey samples to 8 bits and turns a
    // tRNS chunk into an alpha channel.
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_expand(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_expand(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    if (!compress)
        png_set_swap_alpha(png);
    // The filler stands where the alpha goes: in front for ARGB32, behind for RGBA32.
    png_set_filler(png, 0xFF, compress ? PNG_FILLER_AFTER : PNG_FILLER_BEFORE);
    double fileGamma = 0;
    // Only files that state a gamma are corrected, for a screen gamma of 2.0. A stated 0.5
    // multiplies to 1 and leaves the samples as they are.
    if (png_get_gAMA(png, info, &fileGamma))
        png_set_gamma(png, 2.0, fileGamma);
}

bool ReadPNG(PNGReadState& state, bool compress, ImageDecodeTarget& target)
{
    png_structp png = state.png;
    png_infop info = state.info;
    png_set_read_fn(png, &state.cursor, &ReadPNGBytes);
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, &interlace, nullptr, nullptr);
    SetPNGTransforms(png, info, bitDepth, colorType, compress);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The limits keep both sides within int for the casts below. The row size is meaningful only
    // after png_read_update_info and shows that the transforms really gave four bytes per pixel.
    if (height >= (1u << 30) || width >= (1u << 30) || png_get_rowbytes(png, info) != size_t(width) * 4)
        return false;

    ImageReference pixels;
    if (!target.Prepare(int(width), int(height), compress ? kTexFormatDXT5 : kTexFormatARGB32, pixels))
        return false;
    if (pixels.GetWidth() != int(width) || pixels.GetHeight() != int(height) ||
        pixels.GetFormat() != (compress ? kTexFormatRGBA32 : kTexFormatARGB32))
        return false;
    state.rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
    if (state.rows == nullptr)
        return false;
    // Reversed pointers do the vertical flip: with a height of 3, file row 0 goes to image row 2.
    for (png_uint_32 i = 0; i < height; ++i)
        state.rows[i] = pixels.GetRowPtr(int(height - 1 - i));
    // An interlaced picture takes several passes over the same rows, each adding pixels to those
    // already there, so the pointers and the rows' contents must be kept between passes.
    for (int pass = 0; pass < passes; ++pass)
        png_read_rows(png, state.rows, nullptr, height);
    // Reads on to the end chunk, so a file cut off after its pixels still fails, unlike a
    // truncated JPEG.
    png_read_end(png, info);
    return true;
}
} // namespace

// Call after jpeg_create_decompress, which sets up the memory manager used here. The source is
// allocated once, lasts until the decompressor is destroyed and is reused by later calls; a src
// that is already set must have been made here, since the fill function writes to its endMarker.
void SetJPEGMemorySource(jpeg_decompress_struct* info, const void* data, size_t size)
{
    if (info->src == nullptr)
        info->src = static_cast<jpeg_source_mgr*>((*info->mem->alloc_small)(
            reinterpret_cast<j_common_ptr>(info), JPOOL_PERMANENT, sizeof(JPEGMemorySource)));
    jpeg_source_mgr* source = info->src;
    source->init_source = &JPEGSourceNothing;
    source->fill_input_buffer = &FillJPEGInputWithEndMarker;
    source->skip_input_data = &SkipJPEGInput;
    source->resync_to_restart = &jpeg_resync_to_restart;
    source->term_source = &JPEGSourceNothing;
    source->next_input_byte = static_cast<const JOCTET*>(data);
    source->bytes_in_buffer = data ? size : 0;
}

bool DecodeJPEGImage(const void* data, size_t size, bool compress, ImageDecodeTarget& target)
{
    // Bytes without the start-of-image marker are no JPEG: answered without
    // the library, which would print its complaint for every PNG tried first.
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (bytes == nullptr || size < 2 || bytes[0] != 0xFF || bytes[1] != 0xD8)
        return false;
    jpeg_decompress_struct info;
    JPEGErrorManager errors;
    info.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = &JPEGErrorExit;
    // Armed before jpeg_create_decompress because that call can itself report an error. After a
    // jump setjmp returns 1 and control comes back here.
    if (setjmp(errors.jump))
    {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    const bool decoded = ReadJPEG(info, data, size, compress, target);
    jpeg_destroy_decompress(&info);
    return decoded;
}

bool DecodePNGImage(const void* data, size_t size, bool compress, ImageDecodeTarget& target)
{
    if (data == nullptr || size < 8 || png_sig_cmp(static_cast<png_const_bytep>(data), 0, 8) != 0)
        return false;
    PNGReadState state;
    state.cursor = {static_cast<const uint8_t*>(data), size};
    state.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, &IgnorePNGWarning);
    if (state.png == nullptr)
        return false;
    state.info = png_create_info_struct(state.png);
    // Set before setjmp and never changed, so its value is still defined after a jump.
    PNGReadState* const kept = &state;
    // A failed info allocation shares the cleanup without arming the jump; the null info and rows
    // are accepted by the release calls.
    if (state.info == nullptr || setjmp(png_jmpbuf(state.png)))
    {
        png_destroy_read_struct(&kept->png, &kept->info, nullptr);
        std::free(kept->rows);
        return false;
    }
    const bool decoded = ReadPNG(state, compress, target);
    png_destroy_read_struct(&state.png, &state.info, nullptr);
    std::free(state.rows);
    return decoded;
}
