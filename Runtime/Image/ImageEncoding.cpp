/*
 * Encodes an image as PNG or JPEG in memory and appends the result to a byte array, which can then
 * be written to a file. Both paths first bring the pixels into a layout the library accepts, then
 * pass the rows to the library, which hands the compressed bytes back through callbacks. A library
 * error jumps back to the setjmp in the function that owns the library state; that function
 * releases the state and returns false. The row-writing helpers therefore must run after that jump
 * point is set.
 */
#include "Runtime/Image/ImageEncoding.h"

#include "Runtime/Base/FileSystem.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>
#include <png.h>

// Both libraries report errors by longjmp: see ImageDecoding.cpp for the
// rule the functions below keep.
namespace
{
constexpr size_t kPNGReserve = 4096;
constexpr size_t kJPEGBufferBytes = 65535;

// The image itself when it already is in the format, else a converted copy.
struct WorkingImage
{
    // Owns the pixels when a conversion was needed and stays empty otherwise. After a conversion
    // view points into it, so view must not be used once this object is gone.
    Image converted;
    ImageReference view;

    WorkingImage(const ImageReference& image, int format)
    {
        if (image.GetFormat() == format)
        {
            view = image;
            return;
        }
        converted.ReallocateImage(image.GetWidth(), image.GetHeight(), format);
        converted.BlitImage(image, 0);
        view = converted;
    }
};

int PNGWorkingFormat(int format)
{
    // BGR24 bytes are reordered: a PNG holds red first.
    if (format == kTexFormatRGB24 || format == kTexFormatRGB565 || format == kTexFormatBGR24)
        return kTexFormatRGB24;
    return kTexFormatRGBA32;
}

void AppendPNGBytes(png_structp png, png_bytep data, png_size_t count)
{
    // The array is the pointer that WritePNG registered with png_set_write_fn.
    auto* out = static_cast<DynamicArray<uint8_t>*>(png_get_io_ptr(png));
    if (out->insert(out->end(), data, data + count) == nullptr)
        png_error(png, "Out of memory for the PNG data");
}

void FlushNothing(png_structp) {}

struct PNGWriteState
{
    png_structp png = nullptr;
    png_infop info = nullptr;
};

// Needs the jump point of state.png to be set, since a failing libpng call leaves this function by
// longjmp. That skips destructors, so no local here may depend on one.
void WritePNG(PNGWriteState& state, const ImageReference& image, DynamicArray<uint8_t>& out)
{
    png_set_write_fn(state.png, &out, &AppendPNGBytes, &FlushNothing);
    png_set_compression_level(state.png, 1);
    const int colorType = image.GetFormat() == kTexFormatRGB24 ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA;
    png_set_IHDR(state.png, state.info, png_uint_32(image.GetWidth()), png_uint_32(image.GetHeight()), 8, colorType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(state.png, state.info);
    for (int y = image.GetHeight() - 1; y >= 0; --y)
        png_write_row(state.png, image.GetRowPtr(y));
    png_write_end(state.png, state.info);
}

bool EncodePNG(const ImageReference& image, DynamicArray<uint8_t>& out)
{
    PNGWriteState state;
    state.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (state.png == nullptr)
        return false;
    state.info = png_create_info_struct(state.png);
    // Set before setjmp and not changed afterwards, so its value is still defined when longjmp
    // comes back.
    PNGWriteState* const kept = &state;
    // setjmp returns 0 when first called and non-zero after png_error, so one block releases the
    // structs for both kinds of failure.
    if (state.info == nullptr || setjmp(png_jmpbuf(state.png)))
    {
        png_destroy_write_struct(&kept->png, &kept->info);
        return false;
    }
    WritePNG(state, image, out);
    png_destroy_write_struct(&state.png, &state.info);
    return true;
}

// JPEG destination: a 65535-byte buffer appended to the output whenever it fills.
struct JPEGMemoryDestination
{
    // Must stay the first member: libjpeg holds a pointer to it, and the callbacks cast that
    // pointer back to the whole struct.
    jpeg_destination_mgr pub;
    JOCTET* buffer;
    size_t bufferSize;
    size_t finalBytes;
    size_t* runningTotal;
    int fullBuffers;
    DynamicArray<uint8_t>* out;
    bool appendFailed;
};

void InitJPEGDestination(j_compress_ptr info)
{
    auto* dest = reinterpret_cast<JPEGMemoryDestination*>(info->dest);
    dest->pub.next_output_byte = dest->buffer;
    dest->pub.free_in_buffer = dest->bufferSize;
    dest->finalBytes = 0;
    dest->fullBuffers = 0;
}

// libjpeg calls this when the buffer is full and expects all of it to be taken, whatever
// free_in_buffer says. Resetting the two fields lets it go on from the start of the buffer.
boolean EmptyJPEGBuffer(j_compress_ptr info)
{
    auto* dest = reinterpret_cast<JPEGMemoryDestination*>(info->dest);
    if (dest->out->insert(dest->out->end(), dest->buffer, dest->buffer + dest->bufferSize) == nullptr)
        ERREXIT(info, JERR_OUT_OF_MEMORY);
    dest->pub.next_output_byte = dest->buffer;
    dest->pub.free_in_buffer = dest->bufferSize;
    ++dest->fullBuffers;
    return TRUE;
}

// Records how much of the last, partly filled buffer is in use; WriteJPEG appends those bytes
// after jpeg_finish_compress. A stream of 150000 bytes fills the buffer twice, 131070 bytes, and
// leaves finalBytes at 18930.
void TermJPEGDestination(j_compress_ptr info)
{
    auto* dest = reinterpret_cast<JPEGMemoryDestination*>(info->dest);
    dest->finalBytes = dest->bufferSize - dest->pub.free_in_buffer;
    if (dest->runningTotal)
        *dest->runningTotal += dest->finalBytes;
}

struct JPEGErrorJump
{
    // First member for the same reason as in the destination: the error exit casts info->err back
    // to this struct.
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

// Takes the place of libjpeg's default error exit, which ends the process. libjpeg relies on this
// function not returning.
[[noreturn]] void JPEGEncodeErrorExit(j_common_ptr info)
{
    (*info->err->output_message)(info);
    std::longjmp(reinterpret_cast<JPEGErrorJump*>(info->err)->jump, 1);
}

struct JPEGWriteState
{
    jpeg_compress_struct info;
    JPEGErrorJump errors;
    JOCTET* buffer = nullptr;
};

void WriteJPEG(JPEGWriteState& state, const ImageReference& image, DynamicArray<uint8_t>& out, int quality)
{
    jpeg_compress_struct& info = state.info;
    // Memory from the permanent pool survives jpeg_finish_compress, so dest can still be read for
    // the last append; jpeg_destroy_compress releases it.
    auto* dest = static_cast<JPEGMemoryDestination*>((*info.mem->alloc_small)(
        reinterpret_cast<j_common_ptr>(&info), JPOOL_PERMANENT, sizeof(JPEGMemoryDestination)));
    dest->pub.init_destination = &InitJPEGDestination;
    dest->pub.empty_output_buffer = &EmptyJPEGBuffer;
    dest->pub.term_destination = &TermJPEGDestination;
    dest->buffer = state.buffer;
    dest->bufferSize = kJPEGBufferBytes;
    dest->finalBytes = 0;
    dest->runningTotal = nullptr;
    dest->fullBuffers = 0;
    dest->out = &out;
    info.dest = &dest->pub;

    info.image_width = JDIMENSION(image.GetWidth());
    info.image_height = JDIMENSION(image.GetHeight());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults are derived from in_color_space, so that field has to be set first. They also
    // set quality tables, so jpeg_set_quality has to follow.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, FALSE);
    jpeg_start_compress(&info, TRUE);
    for (int y = image.GetHeight() - 1; y >= 0; --y)
    {
        JSAMPROW row = image.GetRowPtr(y);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    if (out.insert(out.end(), dest->buffer, dest->buffer + dest->finalBytes) == nullptr)
        ERREXIT(&info, JERR_OUT_OF_MEMORY);
}
} // namespace

bool ConvertImageToPNGBuffer(const ImageReference& image, DynamicArray<uint8_t>& out)
{
    if (image.GetImageData() == nullptr)
        return false;
    const size_t before = out.size();
    out.reserve(before + kPNGReserve);
    const WorkingImage working(image, PNGWorkingFormat(image.GetFormat()));
    // Bytes appended before a failure stay in out, so callers must go by the result and not by the
    // size.
    return EncodePNG(working.view, out) && out.size() > before;
}

bool ConvertImageToJPGBuffer(const ImageReference& image, DynamicArray<uint8_t>& out, int quality)
{
    if (image.GetImageData() == nullptr)
        return false;
    // Built before setjmp, so it is destroyed in the ordinary way on every return, including the
    // one after a longjmp.
    const WorkingImage working(image, kTexFormatRGB24);
    JPEGWriteState state;
    state.buffer = static_cast<JOCTET*>(MallocInternal(kJPEGBufferBytes, 16, kMemTempAlloc, 0, __FILE__, __LINE__));
    if (state.buffer == nullptr)
        return false;
    JPEGWriteState* const kept = &state;
    // The error handler and the jump point have to be in place before jpeg_create_compress, as
    // that call can already report an error.
    state.info.err = jpeg_std_error(&state.errors.pub);
    state.errors.pub.error_exit = &JPEGEncodeErrorExit;
    if (setjmp(state.errors.jump))
    {
        jpeg_destroy_compress(&kept->info);
        FreeInternal(kept->buffer, kMemTempAlloc);
        return false;
    }
    jpeg_create_compress(&state.info);
    WriteJPEG(state, working.view, out, quality);
    jpeg_destroy_compress(&state.info);
    FreeInternal(state.buffer, kMemTempAlloc);
    return true;
}

bool WriteImageToPNGFile(const ImageReference& image, const std::string& path)
{
    DynamicArray<uint8_t> bytes(kMemDynamicArray);
    if (!ConvertImageToPNGBuffer(image, bytes))
        return false;
    return WriteBytesToFile(bytes.data(), int(bytes.size()), path);
}
