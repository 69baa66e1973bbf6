// Draw preparation on a Mesa OpenGL ES 2.0 context, each side by side with
// its baseline:
// - BeforeDrawCallGLES for a GLSL program of 10 vector uniforms, no built-in
//   matrices, nothing changed, against the same 10 glUniform4fv calls;
// - a fixed-function draw with a warm cache against one after the caches
//   are cleared (key build and lookup against generation and linking).
#include "Platform/GLES/GLESDispatch.h"
#include "Platform/GLES/HeadlessContextGLES.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/GfxDevice/GLES/DeviceCapsGLES.h"
#include "Runtime/GfxDevice/GLES/DrawCallPreparationGLES.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/GLES/StateCacheGLES20.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/Shaders/PreparedTexture.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace
{
constexpr int kUniformCount = 10;

std::string TenUniformProgram()
{
    std::string fragment = "#ifdef FRAGMENT\n";
    std::string sum;
    for (int i = 0; i < kUniformCount; ++i)
    {
        fragment += "uniform vec4 _U" + std::to_string(i) + ";\n";
        sum += (i ? " + _U" : "_U") + std::to_string(i);
    }
    fragment += "void main() { gl_FragColor = " + sum + "; }\n#endif\n";
    return "#ifdef VERTEX\nattribute vec4 _glesVertex;\nvoid main() { gl_Position = _glesVertex; }\n#endif\n" +
           fragment;
}

struct Fixture
{
    std::unique_ptr<HeadlessContextGLES> context;
    LogCapture log;
    RecordingGfxDevice device;
    CreateGpuProgramOutput output;
    std::unique_ptr<GlslGpuProgramGLES> program;
    StateCacheGLES20 state;
    FixedFunctionCachesGLES caches;
    GLint locations[kUniformCount] = {};

    bool Ready() const { return program && program->IsSupported(); }
};

Fixture& Shared()
{
    static Fixture fixture;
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
    return fixture;
}

Fixture& WithProgram()
{
    Fixture& f = Shared();
    if (f.program || !f.context)
        return f;
    f.program = std::make_unique<GlslGpuProgramGLES>(TenUniformProgram(), f.output);
    if (!f.Ready())
        return f;
    f.output.params->MakeReady();
    f.state.activeProgram = f.program.get();
    f.state.activeProgramParams = f.output.params;
    f.state.activeProgramValues.resize(16 * kUniformCount);
    float* values = reinterpret_cast<float*>(f.state.activeProgramValues.data());
    for (int i = 0; i < 4 * kUniformCount; ++i)
        values[i] = 0.01f * i;
    for (int i = 0; i < kUniformCount; ++i)
        f.locations[i] = gGL->GetUniformLocation(f.program->GetGLProgram(0), ("_U" + std::to_string(i)).c_str());
    return f;
}

void BM_BeforeDrawCallGlslUnchanged(benchmark::State& run)
{
    Fixture& f = WithProgram();
    if (!f.Ready())
        return run.SkipWithError("no program");
    BeforeDrawCallGLES(f.device, f.state, f.caches, 200); // warm the uniform cache
    for (auto _ : run)
        benchmark::DoNotOptimize(BeforeDrawCallGLES(f.device, f.state, f.caches, 200));
}
BENCHMARK(BM_BeforeDrawCallGlslUnchanged);

void BM_BaselineTenUniform4fv(benchmark::State& run)
{
    Fixture& f = WithProgram();
    if (!f.Ready())
        return run.SkipWithError("no program");
    gGL->UseProgram(f.program->GetGLProgram(0));
    f.state.currentGLProgram = f.program->GetGLProgram(0);
    const float* values = reinterpret_cast<const float*>(f.state.activeProgramValues.data());
    for (auto _ : run)
        for (int i = 0; i < kUniformCount; ++i)
            gGL->Uniform4fv(f.locations[i], 1, values + 4 * i);
}
BENCHMARK(BM_BaselineTenUniform4fv);

StateCacheGLES20 TexturedFixedFunctionState()
{
    StateCacheGLES20 state;
    state.activeTextureUnitCount = 1;
    state.textureUnits[0].colorCombiner = state.textureUnits[0].alphaCombiner = 0x01010100;
    state.textureUnits[0].SetTexGen(0);
    state.textureUnits[0].dimension = 2;
    return state;
}

void BM_FixedFunctionWarmCache(benchmark::State& run)
{
    Fixture& f = Shared();
    if (!f.context)
        return run.SkipWithError("no context");
    StateCacheGLES20 state = TexturedFixedFunctionState();
    BeforeDrawCallGLES(f.device, state, f.caches, 200);
    for (auto _ : run)
        benchmark::DoNotOptimize(BeforeDrawCallGLES(f.device, state, f.caches, 200));
    ClearFixedFunctionCachesGLES(f.caches);
}
BENCHMARK(BM_FixedFunctionWarmCache);

void BM_FixedFunctionAfterCachesCleared(benchmark::State& run)
{
    Fixture& f = Shared();
    if (!f.context)
        return run.SkipWithError("no context");
    StateCacheGLES20 state = TexturedFixedFunctionState();
    for (auto _ : run)
    {
        benchmark::DoNotOptimize(BeforeDrawCallGLES(f.device, state, f.caches, 200));
        run.PauseTiming();
        ClearFixedFunctionCachesGLES(f.caches);
        state.currentGLProgram = 0xFFFFFFFF;
        run.ResumeTiming();
    }
}
BENCHMARK(BM_FixedFunctionAfterCachesCleared);
} // namespace

namespace
{
// 1000 draws each changing one of blend, depth, raster or texture: with the
// state cache, and with InvalidateState before every draw.
void ChangingStateDraws(benchmark::State& run, bool invalidate)
{
    Fixture& f = Shared();
    if (!f.context)
        return run.SkipWithError("no context");
    static GfxDeviceGLES20* device = new GfxDeviceGLES20();
    BlendStateDesc alpha;
    alpha.srcBlend = 5;
    alpha.dstBlend = 10;
    const DeviceBlendState* blends[2] = {device->CreateBlendState(BlendStateDesc()), device->CreateBlendState(alpha)};
    DepthStateDesc depth;
    const DeviceDepthState* depths[2] = {device->CreateDepthState(depth), nullptr};
    depth.zTest = 7;
    depths[1] = device->CreateDepthState(depth);
    RasterStateDesc raster;
    const DeviceRasterState* rasters[2] = {device->CreateRasterState(raster), nullptr};
    raster.cull = 0;
    rasters[1] = device->CreateRasterState(raster);
    device->SetTextureParams(60, 2, 1, 0, 1, false, 0);
    device->SetTextureParams(61, 2, 1, 0, 1, false, 0);
    for (auto _ : run)
    {
        for (int draw = 0; draw < 1000; ++draw)
        {
            if (invalidate)
                device->InvalidateState();
            const int which = (draw / 4) % 2;
            device->SetBlendState(blends[draw % 4 == 0 ? which : 0], 0.0f);
            device->SetDepthState(depths[draw % 4 == 1 ? which : 0]);
            device->SetRasterState(rasters[draw % 4 == 2 ? which : 0]);
            device->SetTexture(kShaderFragment, 0, 0, draw % 4 == 3 && which ? 61 : 60, 2, 0.0f);
        }
    }
}
void BM_ChangingStateCached(benchmark::State& run)
{
    ChangingStateDraws(run, false);
}
void BM_ChangingStateInvalidatedEveryDraw(benchmark::State& run)
{
    ChangingStateDraws(run, true);
}
BENCHMARK(BM_ChangingStateCached);
BENCHMARK(BM_ChangingStateInvalidatedEveryDraw);
} // namespace
