// The blitter and the decoders on 1024 x 1024 images, each beside its
// baseline: memcpy of the rows, a straightforward per-pixel loop, the DXT
// decoder. Compare the times of neighbouring pairs.
#include "Runtime/Image/CompressedTextureDecoding.h"
#include "Runtime/Image/ImageBlitter.h"
#include "Runtime/Image/ImageSizes.h"
#include "Runtime/Image/TextureFormat.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

namespace
{
// Buffer sizes and row strides all derive from this. It is a multiple of 4, so block formats have
// no partial blocks at the edges.
constexpr int kSide = 1024;

std::vector<uint8_t> RandomBytes(size_t size)
{
    std::vector<uint8_t> bytes(size);
    // The fixed seed restarts the same sequence on each call. Runs stay comparable, and a blit and
    // its loop work on identical bytes.
    std::mt19937 rng(1);
    for (uint8_t& b : bytes)
        b = uint8_t(rng());
    return bytes;
}

void SetPixels(benchmark::State& state)
{
    // Counts pixels and not bytes, so rates compare across formats. It is called after the timed
    // loop, when the iteration count is final. That count is 64 bits wide and comes first in the
    // product, which keeps it from overflowing: 2048 iterations already make 2^31 pixels.
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

void BM_SameFormatBlit(benchmark::State& state)
{
    // Allocated and filled outside the loop, so only the blit is timed.
    std::vector<uint8_t> src = RandomBytes(kSide * kSide * 4), dst(kSide * kSide * 4);
    const PixelFormat f = TextureFormatToPixelFormat(kTexFormatRGBA32);
    for (auto _ : state)
    {
        BlitPixels(PixelImage(kSide, kSide, kSide * 4, f, dst.data()), PixelImage(kSide, kSide, kSide * 4, f, src.data()), kBlitCopy);
        // Makes the compiler treat the written pixels as observed; otherwise it could drop stores
        // that nothing reads.
        benchmark::ClobberMemory();
    }
    SetPixels(state);
}
// Benchmarks run in the order of registration, which puts each blit next to its baseline in the
// output.
BENCHMARK(BM_SameFormatBlit);

void BM_SameFormatMemcpyRows(benchmark::State& state)
{
    std::vector<uint8_t> src = RandomBytes(kSide * kSide * 4), dst(kSide * kSide * 4);
    for (auto _ : state)
    {
        // One memcpy for each row of 4096 bytes, not one for the whole image, so the baseline has
        // the same row structure as an image with strides.
        for (int y = 0; y < kSide; ++y)
            std::memcpy(dst.data() + y * kSide * 4, src.data() + y * kSide * 4, kSide * 4);
        benchmark::ClobberMemory();
    }
    SetPixels(state);
}
BENCHMARK(BM_SameFormatMemcpyRows);

void BM_RGBA32ToRGB565Blit(benchmark::State& state)
{
    std::vector<uint8_t> src = RandomBytes(kSide * kSide * 4), dst(kSide * kSide * 2);
    // The views hold bare pointers into the vectors, which must therefore keep their storage until
    // the loop ends.
    const PixelImage s(kSide, kSide, kSide * 4, TextureFormatToPixelFormat(kTexFormatRGBA32), src.data());
    const PixelImage d(kSide, kSide, kSide * 2, TextureFormatToPixelFormat(kTexFormatRGB565), dst.data());
    for (auto _ : state)
    {
        BlitPixels(d, s, kBlitCopy);
        benchmark::ClobberMemory();
    }
    SetPixels(state);
}
BENCHMARK(BM_RGBA32ToRGB565Blit);

void BM_RGBA32ToRGB565Loop(benchmark::State& state)
{
    std::vector<uint8_t> src = RandomBytes(kSide * kSide * 4), dst(kSide * kSide * 2);
    for (auto _ : state)
    {
        for (int y = 0; y < kSide; ++y)
        {
            const uint8_t* s = src.data() + y * kSide * 4;
            uint8_t* d = dst.data() + y * kSide * 2;
            for (int x = 0; x < kSide; ++x, s += 4, d += 2)
            {
                // Drops the low bits without rounding. The bytes 255, 128, 64 give 31 << 11 | 32
                // << 5 | 8, which is 0xFC08.
                const uint16_t p = uint16_t((s[0] >> 3) << 11 | (s[1] >> 2) << 5 | s[2] >> 3);
                // Copying the two bytes avoids writing through a cast pointer, with its alignment
                // and aliasing rules; compilers turn it into a plain store.
                std::memcpy(d, &p, 2);
            }
        }
        benchmark::ClobberMemory();
    }
    SetPixels(state);
}
BENCHMARK(BM_RGBA32ToRGB565Loop);

void BM_ARGB4444ToRGBA32Blit(benchmark::State& state)
{
    // Here the source is the smaller side: 2048 bytes a row in, 4096 out.
    std::vector<uint8_t> src = RandomBytes(kSide * kSide * 2), dst(kSide * kSide * 4);
    const PixelImage s(kSide, kSide, kSide * 2, TextureFormatToPixelFormat(kTexFormatARGB4444), src.data());
    const PixelImage d(kSide, kSide, kSide * 4, TextureFormatToPixelFormat(kTexFormatRGBA32), dst.data());
    for (auto _ : state)
    {
        BlitPixels(d, s, kBlitCopy);
        benchmark::ClobberMemory();
    }
    SetPixels(state);
}
BENCHMARK(BM_ARGB4444ToRGBA32Blit);

void BM_ARGB4444ToRGBA32Loop(benchmark::State& state)
{
    std::vector<uint8_t> src = RandomBytes(kSide * kSide * 2), dst(kSide * kSide * 4);
    for (auto _ : state)
    {
        for (int y = 0; y < kSide; ++y)
        {
            const uint8_t* s = src.data() + y * kSide * 2;
            uint8_t* d = dst.data() + y * kSide * 4;
            for (int x = 0; x < kSide; ++x, s += 2, d += 4)
            {
                // Puts the pixel together low byte first, independent of the machine's byte order.
                const uint32_t p = uint32_t(s[0]) | uint32_t(s[1]) << 8;
                // The bytes 0x34, 0x12 make p = 0x1234, with alpha 1 on top, and the output is
                // 0x20, 0x30, 0x40, 0x10. The shift leaves the low four bits zero, so 0xF becomes
                // 0xF0.
                d[0] = uint8_t((p >> 8 & 0xF) << 4);
                d[1] = uint8_t((p >> 4 & 0xF) << 4);
                d[2] = uint8_t((p & 0xF) << 4);
                d[3] = uint8_t((p >> 12) << 4);
            }
        }
        benchmark::ClobberMemory();
    }
    SetPixels(state);
}
BENCHMARK(BM_ARGB4444ToRGBA32Loop);

void Decode(benchmark::State& state, int format)
{
    // The compressed size depends on the format, while the output below takes four bytes a pixel
    // for each of them. Random blocks mix the block modes, so the times are not those of a typical
    // picture.
    const std::vector<uint8_t> src = RandomBytes(size_t(CalculateImageSize(kSide, kSide, format)));
    std::vector<uint8_t> dst(kSide * kSide * 4);
    for (auto _ : state)
    {
        // Source and destination have the same size, so no block is clipped. DoNotOptimize keeps
        // the call's result in use.
        benchmark::DoNotOptimize(DecompressNativeTextureFormat(format, kSide, kSide, src.data(), kSide, kSide, dst.data()));
        benchmark::ClobberMemory();
    }
    SetPixels(state);
}

// The DXT decoders come first as the baseline for the others.
void BM_DecodeDXT1(benchmark::State& state) { Decode(state, kTexFormatDXT1); }
void BM_DecodeDXT5(benchmark::State& state) { Decode(state, kTexFormatDXT5); }
void BM_DecodeETC2RGB(benchmark::State& state) { Decode(state, kTexFormatETC2_RGB); }
void BM_DecodeETC2RGBA1(benchmark::State& state) { Decode(state, kTexFormatETC2_RGBA1); }
void BM_DecodeETC2RGBA8(benchmark::State& state) { Decode(state, kTexFormatETC2_RGBA8); }
void BM_DecodePVRTC4(benchmark::State& state) { Decode(state, kTexFormatPVRTC_RGBA4); }
void BM_DecodePVRTC2(benchmark::State& state) { Decode(state, kTexFormatPVRTC_RGBA2); }
BENCHMARK(BM_DecodeDXT1);
BENCHMARK(BM_DecodeDXT5);
BENCHMARK(BM_DecodeETC2RGB);
BENCHMARK(BM_DecodeETC2RGBA1);
BENCHMARK(BM_DecodeETC2RGBA8);
BENCHMARK(BM_DecodePVRTC4);
BENCHMARK(BM_DecodePVRTC2);
} // namespace
