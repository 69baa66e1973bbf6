// A 1280 x 720 camera frame: copied to memory bottom-up beside a plain
// memcpy of the same bytes, and turned into a texture beside a bare
// glTexImage2D of the same pixels, on an OpenGL ES context of its own. The
// texture runs once with the camera's padded rows and once with tight rows;
// MESA_GLES_VERSION_OVERRIDE=2.0 measures the OpenGL ES 2 paths.
#include "Classes/CameraCaptureController.h"
#include "Platform/GLES/GLESDispatch.h"
#include "Platform/GLES/HeadlessContextGLES.h"

#include <benchmark/benchmark.h>

#include <GLES2/gl2ext.h>

#include <cstring>

namespace
{
constexpr int kWidth = 1280, kHeight = 720;

// Fills the buffer with a pattern instead of a constant: byte 37 holds 259 cut to eight bits,
// which is 3. As 7 is odd, the values repeat only after 256 bytes.
SampleBuffer CameraFrame(std::size_t rowBytes)
{
    SampleBuffer sample;
    sample.image = CreatePixelBuffer(kWidth, kHeight, rowBytes);
    for (std::size_t i = 0; i < sample.image->bytes.size(); ++i)
        sample.image->bytes[i] = std::uint8_t(i * 7);
    return sample;
}

HeadlessContextGLES* BenchContext()
{
    // Created on first use and shared by the benchmarks here. A failed attempt is kept as null, so
    // the later benchmarks skip too instead of trying again. The context is made current only on
    // the thread that creates it.
    static std::unique_ptr<HeadlessContextGLES> context = [] {
        std::string error;
        std::unique_ptr<HeadlessContextGLES> made = HeadlessContextGLES::Create(2, error); // the newest version Mesa allows
        if (made)
            made->MakeCurrent(error);
        return made;
    }();
    return context.get();
}

void BM_RuvovCameraCaptureReadToMemory(benchmark::State& state)
{
    if (!BenchContext())
        return state.SkipWithError("no OpenGL ES context");
    CameraCaptureController controller;
    CMVideoSamplingInit(controller.m_CMVideoSampling);
    // The frame is captured once before the loop, so only the copy out of it is timed.
    controller.CaptureOutput(CameraFrame(kWidth * 4 + 32));
    // Tightly packed: 1280 * 720 * 4 = 3686400 bytes. The source rows are 5152 bytes long, so the
    // copy has to leave out 32 bytes of padding in each.
    std::vector<std::uint8_t> destination(std::size_t(kWidth) * kHeight * 4);
    for (auto _ : state)
    {
        RuvovCameraCaptureReadToMemory(&controller, destination.data(), kWidth, kHeight);
        benchmark::DoNotOptimize(destination.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(destination.size()));
}
BENCHMARK(BM_RuvovCameraCaptureReadToMemory);

void BM_MemcpyOfTheFrame(benchmark::State& state)
{
    const SampleBuffer frame = CameraFrame(kWidth * 4 + 32);
    std::vector<std::uint8_t> destination(std::size_t(kWidth) * kHeight * 4);
    for (auto _ : state)
    {
        // Copies the same number of bytes straight through, padding included and rows unflipped.
        // It is a yardstick for speed and does not produce a usable picture.
        std::memcpy(destination.data(), frame.image->bytes.data(), destination.size());
        benchmark::DoNotOptimize(destination.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(destination.size()));
}
BENCHMARK(BM_MemcpyOfTheFrame);

void BM_CMVideoSamplingTakeFrame(benchmark::State& state)
{
    if (!BenchContext())
        return state.SkipWithError("no OpenGL ES context");
    const SampleBuffer frame = CameraFrame(std::size_t(state.range(0)));
    CMVideoSampling sampling;
    CMVideoSamplingInit(sampling);
    int width = 0, height = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(CMVideoSamplingTakeFrame(sampling, frame, width, height));
        // GL may queue the upload and return early. Waiting for it here puts its cost inside the
        // iteration that caused it.
        gGL->Finish();
    }
    const char* const labels[] = {"BGRA upload", "repacked BGRA upload", "converting upload"};
    // The upload path's numeric value picks the label, so the labels must stay in the order of
    // that enumeration. The cache is read here, before the release below.
    state.SetLabel(labels[int(RuvovCVUploadPathFor(*sampling.cvTextureCache, *frame.image))]);
    CMVideoSamplingRelease(sampling);
}
// Row lengths of 5152 bytes, padded, and 5120 bytes, tight.
BENCHMARK(BM_CMVideoSamplingTakeFrame)->Arg(kWidth * 4 + 32)->Arg(kWidth * 4);

void BM_BareTexImage2D(benchmark::State& state)
{
    if (!BenchContext())
        return state.SkipWithError("no OpenGL ES context");
    // Tight rows, because the plain call below is given no row length and reads the rows as
    // adjacent.
    const SampleBuffer frame = CameraFrame(kWidth * 4);
    GLuint texture = 0;
    gGL->GenTextures(1, &texture);
    gGL->BindTexture(GL_TEXTURE_2D, texture);
    for (auto _ : state)
    {
        // Specifies the whole image anew in each iteration, so the figure includes any storage the
        // driver sets up for it.
        gGL->TexImage2D(GL_TEXTURE_2D, 0, GL_BGRA_EXT, kWidth, kHeight, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE,
                        frame.image->bytes.data());
        gGL->Finish();
    }
    gGL->DeleteTextures(1, &texture);
}
BENCHMARK(BM_BareTexImage2D);
} // namespace
