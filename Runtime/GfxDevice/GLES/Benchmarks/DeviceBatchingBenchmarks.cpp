// 200 small meshes a frame through the device's dynamic batching side by
// side with the same meshes drawn one by one from their own vertex buffers,
// on both OpenGL ES devices on Mesa. The "draws" counter is per frame.
#include "Platform/GLES/GLESDispatch.h"
#include "Platform/GLES/MainDisplayGLES.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/VBO.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
constexpr int kBatchMeshes = 200;
constexpr int kBatchMeshVertices = 24;

struct BatchBenchVertex
{
    float position[3];
    uint8_t color[4];
};

struct BatchBench
{
    LogCapture log;
    int api = 0;
    GfxDevice* device = nullptr;
    ChannelAssigns channels;
    std::vector<BatchBenchVertex> vertices;
    std::vector<uint16_t> indices;
    SourceVertexData source;
    std::vector<VBO*> vbos;
    std::vector<Matrix4x4f> matrices;

    BatchBench()
    {
        channels.Bind(kChannelVertex, 1);
        channels.Bind(kChannelColor, 2);
        for (int v = 0; v < kBatchMeshVertices; ++v)
            vertices.push_back({{float(v % 4) * 0.01f, float(v / 4) * 0.01f, 0}, {255, 128, 0, 255}});
        for (uint16_t t = 0; t + 2 < kBatchMeshVertices; t += 3)
            indices.insert(indices.end(), {t, uint16_t(t + 1), uint16_t(t + 2)});
        source.channels[kChannelVertex] = {0, 0, 0, 3};
        source.channels[kChannelColor] = {0, 12, 2, 4};
        source.streams[0].channelMask = kVertexMask | kColorMask;
        source.streams[0].stride = sizeof(BatchBenchVertex);
        source.data = reinterpret_cast<const uint8_t*>(vertices.data());
        source.dataSize = uint32_t(vertices.size() * sizeof(BatchBenchVertex));
        source.vertexCount = kBatchMeshVertices;
        for (int m = 0; m < kBatchMeshes; ++m)
            matrices.emplace_back().SetTranslate(Vector3f(float(m % 20) / 10.0f - 1.0f, float(m / 20) / 5.0f - 1.0f, 0));
    }

    void Close()
    {
        if (!device)
            return;
        for (VBO* vbo : vbos)
            device->DeleteVBO(vbo);
        vbos.clear();
        SetGfxDevice(nullptr);
        DeleteWithLabel(device, kMemGfxDevice);
        device = nullptr;
        ShutdownMainDisplay();
    }

    bool Open(int wanted)
    {
        if (device && api == wanted)
            return true;
        Close();
        api = wanted;
        SetSelectedRenderingAPI(wanted);
        SetMainDisplayRenderingSize(256, 256);
        device = wanted == kRenderingAPIGLES3 ? CreateGfxDeviceGLES30() : CreateGfxDeviceGLES20();
        if (!device)
            return false;
        SetGfxDevice(device);
        device->SetProjectionMatrix(Matrix4x4f());
        device->SetViewMatrix(Matrix4x4f());
        device->SetFFLighting(false, false, 0);
        device->SetViewport(0, 0, 256, 256);
        SourceIndexData indexData;
        indexData.indices = indices.data();
        indexData.count = uint32_t(indices.size());
        for (int m = 0; m < kBatchMeshes; ++m)
        {
            VBO* vbo = vbos.emplace_back(device->CreateVBO());
            vbo->UploadVertexData(source);
            vbo->UploadIndexData(indexData);
        }
        return true;
    }

    int Frame(bool batched)
    {
        device->BeginFrame();
        device->BeginFrameStats();
        const uint32_t indexCount = uint32_t(indices.size());
        if (batched && device->BeginDynamicBatching(channels, kVertexMask | kColorMask,
                                                    kBatchMeshes * kBatchMeshVertices, kBatchMeshes * indexCount,
                                                    kPrimitiveTriangles))
        {
            for (const Matrix4x4f& matrix : matrices)
                device->DynamicBatchMesh(matrix, source, 0, kBatchMeshVertices, indices.data(), 0, indexCount);
            device->EndDynamicBatching(0);
        }
        else if (!batched)
            for (int m = 0; m < kBatchMeshes; ++m)
            {
                device->SetWorldMatrix(matrices[size_t(m)]);
                vbos[size_t(m)]->DrawSubMesh(channels, 0, indexCount, kPrimitiveTriangles, 0, kBatchMeshVertices);
            }
        const int draws = device->GetFrameStats().counters.drawCalls;
        device->EndFrame();
        gGL->Finish();
        return draws;
    }
};

BatchBench& Bench()
{
    static BatchBench bench;
    return bench;
}

void Run(benchmark::State& state, int api, bool batched)
{
    BatchBench& bench = Bench();
    if (!bench.Open(api))
    {
        state.SkipWithError("no OpenGL ES device");
        return;
    }
    int draws = 0;
    for (auto _ : state)
        draws = bench.Frame(batched);
    state.counters["draws"] = draws;
    state.SetItemsProcessed(state.iterations() * kBatchMeshes);
}

void BM_DynamicBatchOf200MeshesGLES2(benchmark::State& state) { Run(state, kRenderingAPIGLES2, true); }
BENCHMARK(BM_DynamicBatchOf200MeshesGLES2)->Unit(benchmark::kMicrosecond);
void BM_SeparateDrawsOf200MeshesGLES2(benchmark::State& state) { Run(state, kRenderingAPIGLES2, false); }
BENCHMARK(BM_SeparateDrawsOf200MeshesGLES2)->Unit(benchmark::kMicrosecond);
void BM_DynamicBatchOf200MeshesGLES3(benchmark::State& state) { Run(state, kRenderingAPIGLES3, true); }
BENCHMARK(BM_DynamicBatchOf200MeshesGLES3)->Unit(benchmark::kMicrosecond);
void BM_SeparateDrawsOf200MeshesGLES3(benchmark::State& state) { Run(state, kRenderingAPIGLES3, false); }
BENCHMARK(BM_SeparateDrawsOf200MeshesGLES3)->Unit(benchmark::kMicrosecond);
} // namespace
