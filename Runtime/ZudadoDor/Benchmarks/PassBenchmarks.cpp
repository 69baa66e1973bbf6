// Applying a warm pass on the recording device against issuing the same
// device calls directly (target: under 2x), with the call log on and off
// (formatting the log lines dominates when on), and a cached variant lookup
// against the first scan over 64 variants.
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderErrors.h"
#include "Runtime/ZudadoDor/Pass.h"
#include "Runtime/ZudadoDor/Program.h"
#include "Runtime/ZudadoDor/SubProgram.h"
#include "Runtime/ZudadoDor/Testing/ShaderTestDevice.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace ZudadoDor;

namespace
{
// A pass with a vertex and a fragment program, already applied once. The device is a member, so it
// exists before StartUp runs and outlives ShutDown.
struct PassFixture
{
    PassFixture()
    {
        StartUp();
        GetGraphicsCaps().hasFixedFunction = true;
        // Sets _Vec0 to _Vec3; _Vec2, for example, becomes (2, 1, 2, 3).
        for (int i = 0; i < 4; ++i)
            sheet.SetVector(FastPropertyName(("_Vec" + std::to_string(i)).c_str()), {float(i), 1, 2, 3});
        pass = new Pass(Pass::kNormalPass);
        for (int kind : {kProgramVertex, kProgramFragment})
        {
            Program* program = new Program(1, kind);
            ShaderErrors errors;
            program->AddSubProgram(new SubProgram("uv vec:4", errors), 0, 0);
            pass->state.SetProgram(kind, program);
            // Gives up the reference from new; the pass state keeps the program in use from here
            // on.
            program->Release();
        }
        // IssueDirectly reads stateObjects[0], so the state objects must be prepared even where
        // ApplyPass is not the thing measured.
        pass->state.PrepareStateObjects(0, &sheet);
        pass->IsSupported(&sheet);
        pass->ApplyPass(0, &sheet, nullptr); // warm the variant caches
        // Drops the lines logged during setup, so the first timed iteration starts with an empty
        // log.
        device.log.Clear();
    }
    ~PassFixture()
    {
        pass->Release();
        ShutDown();
    }

    ShaderTestDevice device;
    PropertySheet sheet;
    Pass* pass = nullptr;
};

// The same calls a warm ApplyPass makes, with values prepared the same way.
void IssueDirectly(PassFixture& f)
{
    GfxDevice& device = f.device;
    const ShaderState& state = f.pass->state;
    device.DisableFog();
    // Only the vertex and fragment slots are filled below; the other shader types stay null.
    GpuProgram* programs[kShaderTypeCount] = {};
    const GpuProgramParameters* params[kShaderTypeCount] = {};
    uint8_t* values[kShaderTypeCount] = {};
    // 64 bytes per shader type have room for four vectors of four floats (4 x 16). The buffers
    // live on the stack, so the pointers in values end with this call.
    alignas(16) uint8_t buffers[kShaderTypeCount][64];
    for (int kind : {kProgramVertex, kProgramFragment})
    {
        SubProgram* subProgram = state.GetProgram(kind)->GetSubProgram(0);
        programs[kind] = subProgram->GetGpuProgram();
        params[kind] = &subProgram->GetParams(0);
        values[kind] = buffers[kind];
        subProgram->GetParams(0).PrepareValues(&f.sheet, values[kind], values[kind], nullptr, nullptr);
    }
    f.device.SetShadersPrepared(nullptr, programs, params, values);
    device.SetFFLighting(false, false, 0);
    device.SetMaterial({}, {}, {}, {}, 0);
    device.SetColor({0, 0, 0, 1});
    const DeviceStateSet& set = state.stateObjects[0];
    device.SetBlendState(set.blend, 0);
    device.SetDepthState(set.depth);
    device.SetRasterState(set.raster);
    device.SetStencilState(set.stencil, 0);
    device.SetTextureCombiners(f.pass->GetTextureCombiners(), &f.sheet);
}
} // namespace

static void BM_ApplyPassWarm(benchmark::State& state)
{
    PassFixture fixture;
    // The benchmark argument switches the log: 1 is on, 0 is off.
    fixture.device.log.enabled = state.range(0) != 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(fixture.pass->ApplyPass(0, &fixture.sheet, nullptr));
        // Clearing in each iteration keeps the log from growing over the run. The direct benchmark
        // does the same, so both carry this cost.
        fixture.device.log.Clear();
    }
}
BENCHMARK(BM_ApplyPassWarm)->Arg(1)->Arg(0);

static void BM_DeviceCallsDirect(benchmark::State& state)
{
    PassFixture fixture;
    fixture.device.log.enabled = state.range(0) != 0;
    for (auto _ : state)
    {
        IssueDirectly(fixture);
        fixture.device.log.Clear();
    }
}
BENCHMARK(BM_DeviceCallsDirect)->Arg(1)->Arg(0);

namespace
{
// 64 variants, variant i compiled for keyword i % 19 and (i / 19) + 19.
struct VariantFixture
{
    // Variant 22 gets keywords 22 % 19 = 3 and 19 + 22 / 19 = 20, exactly the pair enabled in
    // keywords below. The second keyword runs from 19 to 22 and never meets the first range of 0
    // to 18, so no two variants share a pair.
    VariantFixture() : program(new Program(64, kProgramVertex))
    {
        for (int i = 0; i < 64; ++i)
        {
            ShaderKeywordSet set;
            set.Enable(i % 19);
            set.Enable(19 + i / 19);
            ShaderErrors errors;
            program->AddSubProgram(new SubProgram("v", errors), set.words[0], set.words[1]);
        }
        keywords.Enable(3);
        keywords.Enable(20);
    }
    ~VariantFixture() { program->Release(); }

    // Declared before program, so the device is constructed first and is still alive when the
    // destructor releases the program.
    ShaderTestDevice device{kGfxRendererNull};
    Program* program;
    ShaderKeywordSet keywords;
};
} // namespace

static void BM_MatchingSubProgramCached(benchmark::State& state)
{
    VariantFixture fixture;
    int status;
    // This untimed call does the first lookup; the timed calls repeat it with the same keywords.
    fixture.program->GetMatchingSubProgram(fixture.keywords, status);
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture.program->GetMatchingSubProgram(fixture.keywords, status));
}
BENCHMARK(BM_MatchingSubProgramCached);

// The first lookup of a keyword set: the scan over every variant.
static void BM_MatchingSubProgramFirstScan(benchmark::State& state)
{
    VariantFixture fixture;
    // The masks are copied out beforehand, so the timed loop holds only the scoring and the
    // comparison.
    std::vector<uint64_t> masks(fixture.program->GetSubProgramCount());
    for (size_t i = 0; i < masks.size(); ++i)
        masks[i] = fixture.program->GetKeywordMask(i);
    const uint64_t enabled = fixture.keywords.GetMask();
    for (auto _ : state)
    {
        // Any score above -1073741824 replaces the start value. The strict comparison below keeps
        // the lower index when two variants score the same.
        int best = -1, bestScore = -1 << 30;
        for (size_t i = 0; i < masks.size(); ++i)
        {
            const int score = ScoreKeywordVariant(masks[i], enabled);
            if (score > bestScore)
            {
                bestScore = score;
                best = static_cast<int>(i);
            }
        }
        benchmark::DoNotOptimize(best);
    }
}
BENCHMARK(BM_MatchingSubProgramFirstScan);


