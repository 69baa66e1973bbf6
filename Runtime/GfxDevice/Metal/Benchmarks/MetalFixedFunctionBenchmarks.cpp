// A fixed-function draw set-up with a known key (key fill, both program
// lookups, the constant blocks and built-ins) side by side with its
// baseline: two ordered-map lookups plus the key fill. The stand-in only
// records.
#include "Platform/Metal/MetalCallLog.h"
#include "Platform/Metal/MetalStandIn.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/Metal/MetalFixedFunctionState.h"
#include "Runtime/GfxDevice/Metal/MetalFrames.h"
#include "Runtime/GfxDevice/Metal/Testing/MetalDeviceTestScope.h"
#include "Runtime/GfxDevice/VBO.h"

#include <benchmark/benchmark.h>

#include <map>

namespace
{
constexpr int kDrawsPerFrame = 256;

ChannelAssigns PositionOnlyChannels()
{
    ChannelAssigns channels;
    channels.Bind(kChannelVertex, 1);
    return channels;
}

void MetalFixedFunctionDrawWithAKnownKey(benchmark::State& state)
{
    MetalDeviceTestScope scope;
    SetMetalRasterizationEnabled(false);
    GfxDeviceMetal& device = scope.device();
    scope.StartFrame(1);
    device.BeginFrame();
    RenderSurfaceBase* colors[1] = {&scope.NewColorSurface(16, 16)};
    device.SetRenderTargets(1, colors, nullptr, 0, 0);
    device.SetDepthState(device.CreateDepthState(DepthStateDesc{}));
    device.SetRasterState(device.CreateRasterState(RasterStateDesc{}));
    device.SetBlendState(device.CreateBlendState(BlendStateDesc{}), 0.0f);
    const ChannelAssigns channels = PositionOnlyChannels();
    const MetalVertexDescriptorEntry entry =
        device.GetVertexDescriptorCache().GetImmediateVertexDescriptor(0, channels.GetSourceMap(), device.GetTexGenMasks());
    device.PrepareMetalDraw(&entry, channels); // generates the programs
    SetMetalCallLogEnabled(false);
    // Frames of 256 draws, each finished two frames later, as a game's are:
    // the constant ring reuses its buffers instead of making new ones.
    int frame = 1, draws = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(device.PrepareMetalDraw(&entry, channels));
        if (++draws % kDrawsPerFrame == 0)
        {
            ++frame;
            SetMetalFrameValue(frame - 2);
            device.SetMetalFrameNumber(frame);
        }
    }
    SetMetalCallLogEnabled(true);
    SetMetalRasterizationEnabled(true);
}

void TwoMapLookupsAndTheKeyFill(benchmark::State& state)
{
    MetalFixedFunctionDeviceState ff;
    const ChannelAssigns channels = PositionOnlyChannels();
    std::map<FixedFunctionState, int, FixedFunctionStateCompareVertex> vertex;
    std::map<FixedFunctionState, int, FixedFunctionStateCompareFragment> fragment;
    FixedFunctionState key;
    for (int units = 0; units < 8; ++units)
    {
        ff.unitCount = units;
        FillMetalFixedFunctionState(ff, false, channels, 0, 0, key);
        vertex[key] = fragment[key] = units;
    }
    ff.unitCount = 0;
    for (auto _ : state)
    {
        FillMetalFixedFunctionState(ff, false, channels, 0, 0, key);
        benchmark::DoNotOptimize(vertex.find(key)->second + fragment.find(key)->second);
    }
}
} // namespace

BENCHMARK(MetalFixedFunctionDrawWithAKnownKey);
BENCHMARK(TwoMapLookupsAndTheKeyFill);
