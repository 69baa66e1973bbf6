// The shell's frame around an engine frame that only clears its buffer:
// back buffer, the clear, resolve/stretch and present, against the clear
// alone; at the native 640x1136 and with a 320x568 target stretched onto it.
// Then writing one such frame as a PNG file against libpng encoding the same
// pixels into memory.
#include "Classes/DisplayManager.h"
#include "Classes/EngineEntryPoints.h"
#include "Classes/FrameWriter.h"
#include "Classes/RuvovAppController.h"
#include "Classes/ShellDisplay.h"
#include "Platform/GLES/GLESDispatch.h"
#include "Platform/GLES/HeadlessContextGLES.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace
{
// Times the shell's per-frame GL work on a headless display, and separately the cost of turning a
// frame into PNG. The GL benchmarks each build a ShellScope, which owns the set-up and teardown of
// a 640x1136 test display, then issue commands through the global gGL against that display's
// surface. The PNG benchmarks need no display and share one synthetic picture from FramePixels.
struct ShellScope
{
    RuvovAppController controller;
    DisplayConnection* display = nullptr;

    explicit ShellScope(int renderWidth, int renderHeight)
    {
        InstallShellDisplay();
        controller.SelectRenderingAPI();
        DisplayManager::Destroy();
        DisplayManager::Initialize();
        display = DisplayManager::Instance().Display(ConnectTestScreen(640, 1136));
        display->InitRendering();
        std::string error;
        display->Context()->MakeCurrent(error);
        RenderingSurfaceParams params;
        params.renderWidth = renderWidth;
        params.renderHeight = renderHeight;
        display->RecreateSurface(params);
    }
    ~ShellScope()
    {
        // The displays go before the shell display they were made through is uninstalled, the
        // reverse of the constructor. The controller member is destroyed only after this body.
        DisplayManager::Destroy();
        UninstallShellDisplay();
    }

    void EngineFrame()
    {
        gGL->ClearColor(0.2f, 0.3f, 0.4f, 1.0f);
        gGL->Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
};

void RunFrameStep(benchmark::State& state, int renderWidth, int renderHeight)
{
    ShellScope shell(renderWidth, renderHeight);
    RuvovDisplaySurfaceGLES& surface = *shell.display->Surface();
    InitRenderingGLES(*surface.state, 2, nullptr); // no discard, whatever an earlier benchmark's context had
    for (auto _ : state)
    {
        // Bound anew each frame, before the clear, so that the clear lands in the surface's own
        // buffers whatever Present left bound.
        RuvovSetBackBufferGLES(surface.api, surface.renderColorBuffer, surface.renderDepthBuffer);
        shell.EngineFrame();
        shell.display->Present();
        // GL may queue commands and return early; waiting here puts the drawing itself inside the
        // measured time.
        gGL->Finish();
    }
}

void BM_EngineFrameAlone(benchmark::State& state)
{
    ShellScope shell(-1, -1);
    RuvovDisplaySurfaceGLES& surface = *shell.display->Surface();
    // Once is enough here, since nothing in the loop presents or binds another target.
    RuvovSetBackBufferGLES(surface.api, surface.renderColorBuffer, surface.renderDepthBuffer);
    for (auto _ : state)
    {
        shell.EngineFrame();
        gGL->Finish();
    }
}
BENCHMARK(BM_EngineFrameAlone)->Unit(benchmark::kMicrosecond);

void BM_FrameStepNative640x1136(benchmark::State& state) { RunFrameStep(state, -1, -1); }
BENCHMARK(BM_FrameStepNative640x1136)->Unit(benchmark::kMicrosecond);

void BM_FrameStepTarget320x568(benchmark::State& state) { RunFrameStep(state, 320, 568); }
BENCHMARK(BM_FrameStepTarget320x568)->Unit(benchmark::kMicrosecond);

// A frame with some structure, as GL reads it.
std::vector<uint8_t> FramePixels()
{
    std::vector<uint8_t> pixels(size_t(640) * 1136 * 4);
    for (size_t i = 0; i < pixels.size(); i += 4)
    {
        // Four bytes per pixel, 640 pixels per row: i = 2600 is pixel 650, so x = 10, y = 1.
        const size_t x = (i / 4) % 640, y = (i / 4) / 640;
        pixels[i] = uint8_t(x / 5);
        pixels[i + 1] = uint8_t(y / 9);
        // A checkerboard of 40-pixel tiles: (40, 0) sums to 1 and gives 200, (40, 40) sums to 2
        // and gives 40.
        pixels[i + 2] = uint8_t(((x / 40) + (y / 40)) % 2 ? 200 : 40);
        pixels[i + 3] = 255;
    }
    return pixels;
}

void BM_WriteFramePNG(benchmark::State& state)
{
    const std::vector<uint8_t> pixels = FramePixels();
    const std::string path = (std::filesystem::temp_directory_path() / "ruvov-frame-bench.png").string();
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteFramePNG(path, pixels.data(), 640, 1136));
    // Every iteration writes the same path, so one removal after the timed loop is enough.
    std::filesystem::remove(path);
}
BENCHMARK(BM_WriteFramePNG)->Unit(benchmark::kMillisecond);

void BM_LibpngEncodeToMemory(benchmark::State& state)
{
    const std::vector<uint8_t> pixels = FramePixels();
    std::vector<uint8_t> out(pixels.size() * 2);
    for (auto _ : state)
    {
        png_image png;
        std::memset(&png, 0, sizeof(png));
        png.version = PNG_IMAGE_VERSION;
        png.width = 640;
        png.height = 1136;
        png.format = PNG_FORMAT_RGBA;
        // Capacity going in, bytes written coming out, so it has to be set again for each encode.
        png_alloc_size_t size = out.size();
        // The negative stride tells libpng that the rows are stored bottom-up, as GL reads them.
        benchmark::DoNotOptimize(
            png_image_write_to_memory(&png, out.data(), &size, 0, pixels.data(), -640 * 4, nullptr));
        png_image_free(&png);
    }
}
BENCHMARK(BM_LibpngEncodeToMemory)->Unit(benchmark::kMillisecond);
} // namespace
