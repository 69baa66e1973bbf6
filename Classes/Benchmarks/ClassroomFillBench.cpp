// What the classroom in play costs to fill at the phone's 1536x2048, against
// its floor: the same frame's final pixels drawn as one opaque full-screen
// textured quad on the engine's ES 3 device on the same Mesa. Both sides
// count wall and CPU time (the rasteriser's threads too) per frame; set
// LP_NUM_THREADS on the command line to give both the same rasteriser (the
// player program inherits it). The overdraw (fragments drawn per screen
// pixel, clears apart) is counted with the stencil buffer in a player run in
// this process, which has no services SDK: its classroom plays differently
// (a dimming overlay over the room, no classmates), so the figure is of that
// frame, not of the one timed.
#include "Classes/AppShell.h"
#include "Classes/PlayerMain.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/GLES/DisplaySurfaceGLES.h"
#include "Platform/GLES/GLESDispatch.h"
#include "Platform/GLES/MainDisplayGLES.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/GLES/DepthStencilDeferralGLES.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/Testing/FrameClockStamp.h"
#include "Tools/BundleBuilder/Testing/PlayerFrames.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{
constexpr int kWidth = 1536, kHeight = 2048;
// The classroom in play (FirstLevel.txt): the hero walking to the table, the
// teacher at the board, the clock running. Frames before the first timed one
// are start-up, menus and warm-up.
constexpr int kFirstTimedFrame = 300;
constexpr int kTimedFrames = 180;
constexpr int kFloorFrame = 320;

struct FillQuietConsole
{
    int saved = dup(STDOUT_FILENO);
    FillQuietConsole()
    {
        std::fflush(stdout);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        close(null);
    }
    ~FillQuietConsole()
    {
        std::fflush(stdout);
        dup2(saved, STDOUT_FILENO);
        close(saved);
    }
};

struct FillClocks
{
    timespec cpu{}, wall{};
};

FillClocks ReadFillClocks()
{
    FillClocks clocks;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &clocks.cpu);
    clock_gettime(CLOCK_MONOTONIC, &clocks.wall);
    return clocks;
}

std::vector<std::string> ClassroomArguments(int frames)
{
    return {"player", "--data", RUVOV_CLASSROOM_BUNDLE, "-batchmode", "--frames", std::to_string(frames),
            "--touches", RUVOV_CONTENT_DIR "/Touches/FirstLevel.txt"};
}

void WriteScreenProfile(const TempFolder& home)
{
    std::ofstream(home / "device.json") << "{\"screenWidth\": " << kWidth << ", \"screenHeight\": " << kHeight
                                        << ", \"reachabilityFlags\": 0}\n";
}

// Runs the player in this process with `stamp` called at the end of every
// frame; false when it failed.
bool RunClassroom(int frames, void (*stamp)())
{
    TempFolder home;
    WriteScreenProfile(home);
    // The home as the player program takes it from its environment.
    setenv("RUVOV_HOME", home.Path().c_str(), 1);
    SetApplicationHomePath(home.Path());
    GetPlayerFrameServices().frameStatsComplete = stamp;
    int status = 0;
    {
        FillQuietConsole quiet;
        status = RunPlayer(ClassroomArguments(frames), {}, MakeRealAppShellPlayerFunctions());
    }
    GetPlayerFrameServices().frameStatsComplete = nullptr;
    unsetenv("RUVOV_HOME");
    return status == 0;
}

void ReportPerFrame(benchmark::State& state, double wallSeconds, double cpuSeconds, int frames)
{
    state.counters["wallMsPerFrame"] = wallSeconds / frames * 1e3;
    state.counters["cpuMsPerFrame"] = cpuSeconds / frames * 1e3;
}

// The player program on the classroom, as it runs on its own (the services
// SDK installed), for `frames` frames: its wall time and its CPU time (all
// its threads).
struct PlayerProgramRun
{
    double wall = 0, cpu = 0;
    bool ok = false;
};

PlayerProgramRun RunClassroomProgram(int frames)
{
    TempFolder home;
    rusage before{}, after{};
    getrusage(RUSAGE_CHILDREN, &before);
    const FillClocks from = ReadFillClocks();
    WriteScreenProfile(home);
    // No frames written: reading them back and encoding them is not drawing.
    const std::string command = "RUVOV_HOME='" + home.Path() + "' '" RUVOV_PLAYER_PROGRAM "' --data '" RUVOV_CLASSROOM_BUNDLE
                                "' -batchmode --frames " + std::to_string(frames) +
                                " --touches '" RUVOV_CONTENT_DIR "/Touches/FirstLevel.txt' > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    const FillClocks to = ReadFillClocks();
    getrusage(RUSAGE_CHILDREN, &after);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    PlayerProgramRun result;
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    result.wall = SecondsBetween(from.wall, to.wall);
    result.cpu = seconds(after.ru_utime) + seconds(after.ru_stime) - seconds(before.ru_utime) - seconds(before.ru_stime);
    return result;
}

// The classroom in play, per frame: the player program run to the end of the
// timed frames less the same run stopped before them (start-up, menus and
// the level's first frames cancel out).
void BM_ClassroomFrameFill(benchmark::State& state)
{
    double wall = 0, cpu = 0;
    int frames = 0;
    for (auto _ : state)
    {
        const PlayerProgramRun shorter = RunClassroomProgram(kFirstTimedFrame);
        const PlayerProgramRun longer = RunClassroomProgram(kFirstTimedFrame + kTimedFrames);
        if (!shorter.ok || !longer.ok)
        {
            state.SkipWithError("the classroom did not play");
            return;
        }
        state.SetIterationTime(std::max(longer.wall - shorter.wall, 0.0) / kTimedFrames);
        wall += longer.wall - shorter.wall;
        cpu += longer.cpu - shorter.cpu;
        frames += kTimedFrames;
    }
    ReportPerFrame(state, wall, cpu, frames);
}
BENCHMARK(BM_ClassroomFrameFill)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

// The frame's final pixels, rows bottom first as a texture takes them.
const std::vector<uint8_t>& FinalClassroomPixels()
{
    static const std::vector<uint8_t> pixels = [] {
        TempFolder home;
        const PlayerRun run = RunPlayerOnBundle(RUVOV_CLASSROOM_BUNDLE, home.Path(), kWidth, kHeight, kFloorFrame + 1,
                                                "--touches '" RUVOV_CONTENT_DIR "/Touches/FirstLevel.txt'");
        PlayerFrame frame;
        if (run.status != 0 || !ReadPlayerFrameBottomFirst(PlayerFramePath(home.Path(), kFloorFrame), frame) ||
            frame.width != kWidth || frame.height != kHeight)
            return std::vector<uint8_t>();
        return std::move(frame.rgba);
    }();
    return pixels;
}

// The floor: the final pixels as one texture stretched over the back buffer
// of the engine's ES 3 device, with no blending and no depth test, and the
// frame finished each time.
void BM_ClassroomFrameFillFloor(benchmark::State& state)
{
    const std::vector<uint8_t>& pixels = FinalClassroomPixels();
    if (pixels.empty())
    {
        state.SkipWithError("no classroom frame");
        return;
    }
    LogCapture log;
    SetSelectedRenderingAPI(kRenderingAPIGLES3);
    SetMainDisplayRenderingSize(kWidth, kHeight);
    GfxDevice* device = CreateGfxDeviceGLES30();
    if (device == nullptr)
    {
        state.SkipWithError("no ES 3 device");
        return;
    }
    SetGfxDevice(device);
    GLuint texture = 0;
    gGL->GenTextures(1, &texture);
    gGL->BindTexture(GL_TEXTURE_2D, texture);
    gGL->TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Bilinear, as the frame's own sprites sample; at one texel per pixel it
    // reads back exactly the pixels.
    gGL->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gGL->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gGL->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gGL->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gGL->BindFramebuffer(GL_FRAMEBUFFER, GetMainDisplayBackBuffer().framebuffer);
    StretchProgramGLES stretch;
    StretchTextureToFramebufferGLES(stretch, texture, kWidth, kHeight);
    gGL->Finish();
    double wall = 0, cpu = 0;
    int frames = 0;
    for (auto _ : state)
    {
        const FillClocks from = ReadFillClocks();
        StretchTextureToFramebufferGLES(stretch, texture, kWidth, kHeight);
        gGL->Finish();
        const FillClocks to = ReadFillClocks();
        state.SetIterationTime(SecondsBetween(from.wall, to.wall));
        wall += SecondsBetween(from.wall, to.wall);
        cpu += SecondsBetween(from.cpu, to.cpu);
        ++frames;
    }
    ReportPerFrame(state, wall, cpu, frames);
    ReleaseStretchProgramGLES(stretch);
    gGL->DeleteTextures(1, &texture);
    SetGfxDevice(nullptr);
    DeleteWithLabel(device, kMemGfxDevice);
    ShutdownMainDisplay();
}
BENCHMARK(BM_ClassroomFrameFillFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.5);

// Overdraw over ten of the timed frames: while a frame is counted every draw
// increments the stencil of each pixel it shades; at the frame's end the
// stencil is read back level by level. Colour clears are counted apart: each
// writes every pixel once.
struct OverdrawCount
{
    int frame = 0;
    bool counting = false;
    double fragments = 0;
    int clears = 0;
    int draws = 0;
    GLuint program = 0;
};
OverdrawCount gOverdraw;
GLESDispatch gCountingGL;

void CountedDraw()
{
    gGL->Enable(GL_STENCIL_TEST);
    gGL->StencilFunc(GL_ALWAYS, 0, 0xFF);
    gGL->StencilOp(GL_INCR, GL_INCR, GL_INCR);
    gGL->StencilMask(0xFF);
    ++gOverdraw.draws;
}

void CountingDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
{
    if (gOverdraw.counting)
        CountedDraw();
    GetRealGLESDispatch().DrawElements(mode, count, type, indices);
    if (gOverdraw.counting)
        gGL->Disable(GL_STENCIL_TEST);
}

void CountingDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    if (gOverdraw.counting)
        CountedDraw();
    GetRealGLESDispatch().DrawArrays(mode, first, count);
    if (gOverdraw.counting)
        gGL->Disable(GL_STENCIL_TEST);
}

void CountingClear(GLbitfield mask)
{
    if (gOverdraw.counting && (mask & GL_COLOR_BUFFER_BIT))
        ++gOverdraw.clears;
    GetRealGLESDispatch().Clear(mask);
}

GLuint WhiteProgram()
{
    const char* vertex = "attribute vec2 p;\nvoid main() { gl_Position = vec4(p, 0.0, 1.0); }\n";
    const char* fragment = "precision mediump float;\nvoid main() { gl_FragColor = vec4(1.0); }\n";
    const GLuint program = gGL->CreateProgram();
    for (auto [kind, source] : {std::pair{GLenum(GL_VERTEX_SHADER), vertex}, {GLenum(GL_FRAGMENT_SHADER), fragment}})
    {
        const GLuint shader = gGL->CreateShader(kind);
        gGL->ShaderSource(shader, 1, &source, nullptr);
        gGL->CompileShader(shader);
        gGL->AttachShader(program, shader);
        gGL->DeleteShader(shader);
    }
    gGL->BindAttribLocation(program, 0, "p");
    gGL->LinkProgram(program);
    return program;
}

// Pixels whose stencil is at least `level`, for level 1, 2, ... until none.
double ReadStencilFragments()
{
    GLint bits = 0;
    gGL->GetIntegerv(GL_STENCIL_BITS, &bits);
    if (bits == 0)
        return -1;
    gGL->Disable(GL_BLEND);
    gGL->Disable(GL_DEPTH_TEST);
    gGL->Disable(GL_SCISSOR_TEST);
    gGL->ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gGL->StencilMask(0);
    gGL->Viewport(0, 0, kWidth, kHeight);
    gGL->BindBuffer(GL_ARRAY_BUFFER, 0);
    gGL->UseProgram(gOverdraw.program);
    const float quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    gGL->VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, quad);
    gGL->EnableVertexAttribArray(0);
    std::vector<uint8_t> pixels(size_t(kWidth) * kHeight * 4);
    double fragments = 0;
    for (int level = 1; level < 256; ++level)
    {
        gGL->Disable(GL_STENCIL_TEST);
        gGL->ClearColor(0, 0, 0, 0);
        GetRealGLESDispatch().Clear(GL_COLOR_BUFFER_BIT);
        gGL->Enable(GL_STENCIL_TEST);
        gGL->StencilFunc(GL_LEQUAL, level, 0xFF); // passes where level <= stencil
        GetRealGLESDispatch().DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        gGL->ReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        long covered = 0;
        for (size_t i = 0; i < pixels.size(); i += 4)
            covered += pixels[i] != 0 ? 1 : 0;
        if (covered == 0)
            break;
        fragments += double(covered);
    }
    gGL->Disable(GL_STENCIL_TEST);
    gGL->StencilMask(0xFF); // the next frame's clear must reach the stencil
    return fragments;
}

constexpr int kCountedFrames = 10;

// Each counted frame's stencil is read at its end; the frame before the
// first counted one switches counting on.
void CountOverdrawFrame()
{
    ++gOverdraw.frame;
    if (gOverdraw.counting)
    {
        gOverdraw.counting = false;
        gOverdraw.program = WhiteProgram();
        const double fragments = ReadStencilFragments();
        gGL->DeleteProgram(gOverdraw.program);
        gOverdraw.fragments = fragments < 0 || gOverdraw.fragments < 0 ? -1 : gOverdraw.fragments + fragments;
    }
    gOverdraw.counting = gOverdraw.frame >= kFirstTimedFrame - 1 && gOverdraw.frame < kFirstTimedFrame - 1 + kCountedFrames;
}

void BM_ClassroomFrameOverdraw(benchmark::State& state)
{
    for (auto _ : state)
    {
        gOverdraw = OverdrawCount();
        gCountingGL = GetRealGLESDispatch();
        gCountingGL.DrawElements = &CountingDrawElements;
        gCountingGL.DrawArrays = &CountingDrawArrays;
        gCountingGL.Clear = &CountingClear;
        const GLESDispatch* previous = SetActiveGLESDispatch(&gCountingGL);
        // The count needs the stencil buffer attached all along.
        SetDepthStencilDeferralEnabledGLES(false);
        const bool played = RunClassroom(kFirstTimedFrame + kCountedFrames + 1, &CountOverdrawFrame);
        SetDepthStencilDeferralEnabledGLES(true);
        SetActiveGLESDispatch(previous);
        if (!played || gOverdraw.fragments < 0)
        {
            state.SkipWithError(played ? "no stencil buffer" : "the classroom did not play");
            return;
        }
    }
    state.counters["fragmentsPerPixel"] = gOverdraw.fragments / (double(kWidth) * kHeight * kCountedFrames);
    state.counters["colorClearsPerFrame"] = double(gOverdraw.clears) / kCountedFrames;
    state.counters["drawsPerFrame"] = double(gOverdraw.draws) / kCountedFrames;
}
BENCHMARK(BM_ClassroomFrameOverdraw)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace
