// Pairs to compare side by side on a 1024 x 1024 picture: PNG and JPEG
// bytes loaded into a texture against the library's own decode of the same
// bytes into a plain buffer of the same pixel format (ARGB32 and RGB24), and
// PNG encoding against png_write_image of the same pixels at the same
// settings (compression level 1, default filters).
#include "Runtime/Graphics/Benchmarks/TextureBenchmarkSupport.h"
#include "Runtime/Image/ImageEncoding.h"
#include "Runtime/Image/Testing/CodecTestFiles.h"
#include "Runtime/Graphics/LoadMemoryBufferIntoTexture.h"

#include <benchmark/benchmark.h>

#include <csetjmp>
#include <cstdio>
#include <fcntl.h>
#include <jpeglib.h>
#include <png.h>
#include <unistd.h>
#include <vector>

namespace
{
constexpr int kPictureSide = 1024;

// A picture with smooth areas and noise, as photos and screenshots mix them.
int PictureSample(int x, int y, int c)
{
    // Hashes position and channel with unsigned arithmetic, where wrapping is well defined, and
    // keeps the top 6 bits: noise from 0 to 63 that is the same on every run.
    const uint32_t noise = (uint32_t(x) * 2654435761u ^ uint32_t(y) * 40503u ^ uint32_t(c) * 97u) >> 26;
    // A diagonal ramp, shifted by 60 per channel and wrapped to a byte. At x 400, y 200, channel 1
    // the ramp gives 200 + 60 = 260, which wraps to 4 plus the noise.
    return ((x + y * 2) / 4 + c * 60 + int(noise)) & 255;
}

// Both files are encoded on the first call, whichever is asked for, and kept for the whole
// process. Callers fetch the reference before their timed loop, so the encoding is not measured.
const CodecBytes& PictureFile(bool png)
{
    static const CodecBytes pngFile = [] {
        TestPNGPicture picture;
        picture.width = picture.height = kPictureSide;
        picture.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
        picture.sample = &PictureSample;
        return MakeTestPNG(picture);
    }();
    static const CodecBytes jpegFile = MakeTestJPEG(kPictureSide, kPictureSide, 3, 90, &PictureSample);
    return png ? pngFile : jpegFile;
}

// libjpeg prints why PNG bytes are no JPEG; keep that off the report.
struct QuietStderr
{
    // A member initialiser runs before the constructor body, so this duplicates the real stderr
    // before descriptor 2 is redirected.
    int saved = dup(2);
    QuietStderr()
    {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        // Descriptor 2 keeps /dev/null open by itself after dup2, so the extra descriptor can go.
        close(null);
    }
    ~QuietStderr()
    {
        // Puts the real stderr back on 2, which also drops /dev/null; the saved duplicate is then
        // no longer needed.
        dup2(saved, 2);
        close(saved);
    }
};

void LoadIntoTexture(benchmark::State& state, bool png)
{
    StartTextureBenchmarks();
    const CodecBytes& file = PictureFile(png);
    auto* texture = static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
    // Lives outside the loop, so the redirection is not timed, and stays in force until the
    // function returns.
    QuietStderr quiet;
    for (auto _ : state)
        LoadMemoryBufferIntoTexture(*texture, file.data(), file.size(), 0, false);
    // Counts decoded pixels rather than file bytes, so the rate compares with the library decode:
    // 4194304 bytes per pass for PNG and 3145728 for JPEG.
    state.SetBytesProcessed(state.iterations() * kPictureSide * kPictureSide * (png ? 4 : 3));
    DestroySingleObject(texture);
}

void PNGIntoTexture(benchmark::State& state) { LoadIntoTexture(state, true); }
BENCHMARK(PNGIntoTexture)->Unit(benchmark::kMillisecond);

void PNGLibraryDecode(benchmark::State& state)
{
    const CodecBytes& file = PictureFile(true);
    // Allocated once, so the loop measures decoding and not the allocation of the result.
    std::vector<uint8_t> pixels(size_t(kPictureSide) * kPictureSide * 4);
    for (auto _ : state)
    {
        png_image image{};
        // libpng's simplified interface wants a zeroed struct with the version set before the
        // first call.
        image.version = PNG_IMAGE_VERSION;
        png_image_begin_read_from_memory(&image, file.data(), file.size());
        // Has to come after the begin call, which stores the file's own format here, and before
        // the finish call, which converts to whatever is set.
        image.format = PNG_FORMAT_ARGB;
        // The negative row stride puts the last picture row first in the buffer, the same flip as
        // in the JPEG decode. The finish call also releases what the begin call allocated.
        png_image_finish_read(&image, nullptr, pixels.data(), -int(kPictureSide * 4), nullptr);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetBytesProcessed(state.iterations() * kPictureSide * kPictureSide * 4);
}
BENCHMARK(PNGLibraryDecode)->Unit(benchmark::kMillisecond);

void JPEGIntoTexture(benchmark::State& state) { LoadIntoTexture(state, false); }
BENCHMARK(JPEGIntoTexture)->Unit(benchmark::kMillisecond);

void JPEGLibraryDecode(benchmark::State& state)
{
    const CodecBytes& file = PictureFile(false);
    std::vector<uint8_t> pixels(size_t(kPictureSide) * kPictureSide * 3);
    for (auto _ : state)
    {
        jpeg_decompress_struct info;
        jpeg_error_mgr errors;
        // The error manager must be in place before jpeg_create_decompress, which may already
        // report through it.
        info.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, file.data(), file.size());
        jpeg_read_header(&info, TRUE);
        jpeg_start_decompress(&info);
        while (info.output_scanline < info.output_height)
        {
            // Worked out anew on every pass because jpeg_read_scanlines advances output_scanline.
            // Scanline 0 goes to row 1023, so the picture ends up bottom row first.
            JSAMPROW row = pixels.data() + size_t(kPictureSide - 1 - info.output_scanline) * kPictureSide * 3;
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
        // Frees the decoder's memory in every pass, so setting up and tearing down belong to the
        // measured time.
        jpeg_destroy_decompress(&info);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetBytesProcessed(state.iterations() * kPictureSide * kPictureSide * 3);
}
BENCHMARK(JPEGLibraryDecode)->Unit(benchmark::kMillisecond);

Image& PicturePixels()
{
    static Image image(kPictureSide, kPictureSide, kTexFormatRGBA32);
    // Limits the 1024 x 1024 x 4 sample calls to the first use; later calls return the same image.
    static bool filled = false;
    if (!filled)
        for (int y = 0; y < kPictureSide; ++y)
            for (int x = 0; x < kPictureSide; ++x)
                for (int c = 0; c < 4; ++c)
                    image.GetRowPtr(y)[x * 4 + c] = uint8_t(PictureSample(x, y, c));
    filled = true;
    return image;
}

void PNGEncode(benchmark::State& state)
{
    const Image& image = PicturePixels();
    for (auto _ : state)
    {
        // A fresh buffer per pass keeps the growth of the output in the measurement, as the
        // library version does with its vector.
        DynamicArray<uint8_t> out;
        ConvertImageToPNGBuffer(image, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * kPictureSide * kPictureSide * 4);
}
BENCHMARK(PNGEncode)->Unit(benchmark::kMillisecond);

// libpng delivers the file in pieces, so each one is appended. The io pointer is the vector given
// to png_set_write_fn.
void AppendToVector(png_structp png, png_bytep data, png_size_t count)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + count);
}
// A vector has nothing to flush. With a null function libpng would fall back on its stdio flush,
// which takes the io pointer for a FILE.
void FlushNowhere(png_structp) {}

void PNGLibraryWriteImage(benchmark::State& state)
{
    const Image& image = PicturePixels();
    std::vector<png_bytep> rows(kPictureSide);
    // Hands the rows over bottom up, so image row 1023 is written first. The table does not change
    // between passes and is built once.
    for (int y = 0; y < kPictureSide; ++y)
        rows[size_t(y)] = image.GetRowPtr(kPictureSide - 1 - y);
    for (auto _ : state)
    {
        std::vector<uint8_t> out;
        out.reserve(4096);
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        if (setjmp(png_jmpbuf(png)))
            state.SkipWithError("libpng failed");
        png_set_write_fn(png, &out, &AppendToVector, &FlushNowhere);
        png_set_compression_level(png, 1);
        // The header fields must be set before png_write_info, which writes them out.
        png_set_IHDR(png, info, kPictureSide, kPictureSide, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        png_write_image(png, rows.data());
        png_write_end(png, info);
        png_destroy_write_struct(&png, &info);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * kPictureSide * kPictureSide * 4);
}
BENCHMARK(PNGLibraryWriteImage)->Unit(benchmark::kMillisecond);
} // namespace
