// One draw on a warm pipeline cache (PrepareMetalDraw with its built-in
// constants, the encoded draw) side by side with its baseline: an
// ordered-map lookup of a key the size of a pipeline key plus a 64-byte
// copy. Two variants add the mesh's own work (stream binding and the
// vertex-descriptor lookup of DrawSubMesh) and the stand-in's call log. The
// stand-in only records (no rasterising).
#include "Platform/Metal/MetalCallLog.h"
#include "Platform/Metal/MetalStandIn.h"
#include "Platform/Metal/MetalRenderCommandEncoder.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/Metal/MetalFrameState.h"
#include "Runtime/GfxDevice/Metal/MetalVBO.h"
#include "Runtime/GfxDevice/Metal/Testing/MetalDeviceTestScope.h"
#include "Runtime/GfxDevice/Metal/Testing/MetalProgramPair.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <map>

namespace
{
enum class DrawVariant
{
    kPreparedDraw,   // PrepareMetalDraw and the encoded draw
    kMeshDraw,       // the whole DrawSubMesh
    kMeshDrawLogged, // the same with the call log on
};

void DrawOnAWarmPipeline(benchmark::State& state, DrawVariant variant)
{
    MetalDeviceTestScope scope;
    SetMetalRasterizationEnabled(false);
    GfxDeviceMetal& device = scope.device();
    scope.StartFrame(1);
    device.BeginFrame();
    RenderSurfaceBase* colors[1] = {&scope.NewColorSurface(16, 16)};
    device.SetRenderTargets(1, colors, &scope.NewDepthSurface(16, 16), 0, 0);
    device.SetDepthState(device.CreateDepthState(DepthStateDesc{}));
    device.SetRasterState(device.CreateRasterState(RasterStateDesc{}));
    MetalProgramPair programs;
    programs.Bind(device);
    ChannelAssigns channels;
    channels.Bind(kChannelVertex, 1);
    channels.Bind(kChannelColor, kColorInput);
    VBO* vbo = device.CreateVBO();
    const float vertices[4][4] = {};
    SourceVertexData data;
    data.channels[kChannelVertex] = {0, 0, 0, 3};
    data.channels[kChannelColor] = {0, 12, 2, 4};
    data.streams[0] = {kVertexMask | kColorMask, 0, 16, 0, 0};
    data.data = reinterpret_cast<const uint8_t*>(vertices);
    data.vertexCount = 4;
    vbo->UploadVertexData(data);
    const uint16_t indices[6] = {0, 1, 2, 2, 3, 0};
    SourceIndexData indexData;
    indexData.indices = indices;
    indexData.count = 6;
    vbo->UploadIndexData(indexData);
    vbo->DrawSubMesh(channels, 0, 6, kPrimitiveTriangles, 0, 4); // warms the caches
    const bool callLog = variant == DrawVariant::kMeshDrawLogged;
    SetMetalCallLogEnabled(callLog);
    const MetalVertexDescriptorEntry entry = device.GetVertexDescriptorCache().GetVertexDescriptorForChannels(
        channels, data.channels, 16, device.GetTexGenMasks());
    MTLRenderCommandEncoder* encoder = GetMetalFrameState().renderEncoder;
    MTLBuffer* indexBuffer = static_cast<MetalVBO*>(vbo)->GetIndexBuffer();
    int draws = 0;
    for (auto _ : state)
    {
        if (variant == DrawVariant::kPreparedDraw)
        {
            if (device.PrepareMetalDraw(&entry, channels))
                encoder->drawIndexedPrimitives(MTLPrimitiveTypeTriangle, 6, MTLIndexTypeUInt16, indexBuffer, 0);
        }
        else
            vbo->DrawSubMesh(channels, 0, 6, kPrimitiveTriangles, 0, 4);
        if (callLog && ++draws % 1024 == 0)
        {
            // A new run of the stand-in: the record starts empty, so it stays bounded.
            SetMetalStandInEnabled(false);
            SetMetalStandInEnabled(true);
        }
    }
    SetMetalCallLogEnabled(true);
    state.counters["draws/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    device.DeleteVBO(vbo);
}

void MetalDrawOnAWarmPipeline(benchmark::State& state) { DrawOnAWarmPipeline(state, DrawVariant::kPreparedDraw); }
void MetalMeshDrawOnAWarmPipeline(benchmark::State& state) { DrawOnAWarmPipeline(state, DrawVariant::kMeshDraw); }
void MetalMeshDrawWithCallLog(benchmark::State& state) { DrawOnAWarmPipeline(state, DrawVariant::kMeshDrawLogged); }

// A key of the pipeline key's size; a scene's worth of pipelines.
using PipelineSizedKey = std::array<uint8_t, 72>;
constexpr int kPipelines = 32;

void OrderedMapLookupAndCopy(benchmark::State& state)
{
    std::map<PipelineSizedKey, std::array<uint8_t, 64>> map;
    std::array<PipelineSizedKey, kPipelines> keys{};
    for (int i = 0; i < kPipelines; ++i)
    {
        keys[i].fill(0);
        keys[i][8 * (i % 4)] = uint8_t(i);
        keys[i][40] = uint8_t(i * 7);
        map[keys[i]].fill(uint8_t(i));
    }
    uint8_t block[64];
    int next = 0;
    for (auto _ : state)
    {
        const auto it = map.find(keys[next]);
        std::memcpy(block, it->second.data(), sizeof(block));
        benchmark::DoNotOptimize(block);
        benchmark::ClobberMemory();
        next = (next + 1) % kPipelines;
    }
}
} // namespace

BENCHMARK(MetalDrawOnAWarmPipeline);
BENCHMARK(MetalMeshDrawOnAWarmPipeline);
BENCHMARK(MetalMeshDrawWithCallLog);
BENCHMARK(OrderedMapLookupAndCopy);
