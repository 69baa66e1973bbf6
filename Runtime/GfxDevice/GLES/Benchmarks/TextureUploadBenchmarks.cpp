// A 1024 x 1024 ARGB32 upload (converted to RGBA32 on the CPU) side by side
// with the native RGBA32 upload of the same size, on Mesa OpenGL ES 2.0.
#include "Platform/GLES/GLESDispatch.h"
#include "Platform/GLES/HeadlessContextGLES.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Memory/ExternalGfxAllocations.h"
#include "Runtime/GfxDevice/GLES/DeviceCapsGLES.h"
#include "Runtime/GfxDevice/GLES/TextureUploadGLES.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/Image/TextureFormat.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kSide = 1024;

// The context comes first, so it is destroyed last, after the other members.
struct UploadFixture
{
    std::unique_ptr<HeadlessContextGLES> context;
    LogCapture log;
    RecordingGfxDevice device;
    std::vector<uint8_t> pixels = std::vector<uint8_t>(size_t(kSide) * kSide * 4, 0x5A);
};

// The flag is set before the context is created, so a failed attempt is not repeated: the error is
// printed once and later callers just get null. Caps are filled in after creation because they are
// queried from the live context.
UploadFixture* Upload()
{
    static UploadFixture fixture;
    static bool started = false;
    if (!started)
    {
        started = true;
        std::string error;
        fixture.context = HeadlessContextGLES::Create(2, error);
        if (!fixture.context)
            std::fprintf(stderr, "%s\n", error.c_str());
        else
            InitDeviceCapsGLES20(GetGraphicsCaps());
    }
    return fixture.context ? &fixture : nullptr;
}

void UploadOne(benchmark::State& state, int format)
{
    UploadFixture* f = Upload();
    if (!f)
    {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    for (auto _ : state)
    {
        // Allocation key 1 is reused on each pass, and unregistered once after the loop.
        UploadTexture2DGLES2(f->device, 1, 2, f->pixels.data(), kSide, kSide, format, 1, 0, 0);
        // GL may queue an upload and return early; finishing inside the timed loop charges the
        // whole transfer to its own iteration.
        gGL->Finish();
    }
    UnregisterExternalGfxAllocation(1);
    // Both formats count 1024 * 1024 * 4 = 4,194,304 bytes per iteration, so their throughput
    // figures compare directly.
    state.SetBytesProcessed(state.iterations() * int64_t(f->pixels.size()));
}

void BM_UploadARGB32Converted(benchmark::State& state) { UploadOne(state, kTexFormatARGB32); }
BENCHMARK(BM_UploadARGB32Converted);
void BM_BaselineUploadRGBA32Native(benchmark::State& state) { UploadOne(state, kTexFormatRGBA32); }
BENCHMARK(BM_BaselineUploadRGBA32Native);
} // namespace
