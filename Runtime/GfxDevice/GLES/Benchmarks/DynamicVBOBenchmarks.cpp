// A frame of 10 chunks of 1000 sprite quads through the device's dynamic
// buffer (acquire, write, commit, draw) side by side with 10 rounds of
// glBufferData and glDrawElements of the same bytes, on both OpenGL ES
// devices on Mesa. Both sides prepare each draw through the device.
#include "Platform/GLES/GLESDispatch.h"
#include "Platform/GLES/MainDisplayGLES.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GLES/DynamicGLES3VBO.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GLES/GLES2VBO.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace
{
constexpr int kChunks = 10;
constexpr int kQuads = 1000;

struct SpriteVertex
{
    float position[3];
    uint8_t color[4];
};

struct ChunkBench
{
    LogCapture log;
    int api = 0;
    GfxDeviceGLES20* device = nullptr;
    ChannelAssigns channels;
    std::vector<SpriteVertex> vertices;
    std::vector<uint16_t> quadIndices;
    GLuint vertexBuffer = 0, indexBuffer = 0;
    long refusedChunks = 0; // chunks the dynamic buffer could not give (skipped draws)

    ChunkBench()
    {
        channels.Bind(0, 1);
        channels.Bind(2, 2);
        vertices.resize(kQuads * 4);
        for (int q = 0; q < kQuads; ++q)
            for (int v = 0; v < 4; ++v)
            {
                const float x = float(q % 40) / 20.0f - 1.0f + (v == 1 || v == 2 ? 0.05f : 0.0f);
                const float y = float(q / 40) / 12.5f - 1.0f + (v >= 2 ? 0.08f : 0.0f);
                vertices[q * 4 + v] = {{x, y, 0}, {255, 128, 0, 255}};
            }
        quadIndices.resize(kQuads * 6);
        FillQuadIndicesGLES(quadIndices.data(), kQuads);
    }

    void Close()
    {
        if (!device)
            return;
        gGL->DeleteBuffers(1, &vertexBuffer);
        gGL->DeleteBuffers(1, &indexBuffer);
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
        device = static_cast<GfxDeviceGLES20*>(wanted == kRenderingAPIGLES3 ? CreateGfxDeviceGLES30()
                                                                           : CreateGfxDeviceGLES20());
        if (!device)
            return false;
        device->SetProjectionMatrix(Matrix4x4f());
        device->SetViewMatrix(Matrix4x4f());
        device->SetFFLighting(false, false, 0);
        device->SetViewport(0, 0, 256, 256);
        gGL->GenBuffers(1, &vertexBuffer);
        gGL->GenBuffers(1, &indexBuffer);
        gGL->BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        gGL->BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(quadIndices.size() * 2), quadIndices.data(),
                        GL_STATIC_DRAW);
        gGL->BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        return true;
    }

    void DeviceFrame()
    {
        device->BeginFrame();
        DynamicVBO& dynamic = device->GetDynamicVBO();
        for (int chunk = 0; chunk < kChunks; ++chunk)
        {
            void* out = nullptr;
            if (!dynamic.AcquireChunk(1 | 4, kQuads * 4, 0, 2, &out, nullptr))
            {
                ++refusedChunks;
                continue;
            }
            std::memcpy(out, vertices.data(), vertices.size() * sizeof(SpriteVertex));
            dynamic.CommitChunk(kQuads * 4, 0);
            dynamic.DrawCommittedChunk(channels);
        }
        device->EndFrame();
        gGL->Finish();
    }

    void BaselineFrame()
    {
        device->BeginFrame();
        for (int chunk = 0; chunk < kChunks; ++chunk)
        {
            device->SetTopology(kPrimitiveTriangles);
            device->BeforeDrawCall(false);
            gGL->BindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
            gGL->BufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(SpriteVertex)), vertices.data(),
                            GL_STREAM_DRAW);
            gGL->EnableVertexAttribArray(0);
            gGL->EnableVertexAttribArray(2);
            gGL->VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), nullptr);
            gGL->VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(SpriteVertex),
                                     reinterpret_cast<const void*>(12));
            gGL->BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
            gGL->DrawElements(GL_TRIANGLES, kQuads * 6, GL_UNSIGNED_SHORT, nullptr);
            gGL->BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
            gGL->BindBuffer(GL_ARRAY_BUFFER, 0);
        }
        // The device's attribute record no longer matches GL.
        ResetVertexAttributeCacheGLES20(device->GetState().enabledVertexAttributes);
        device->EndFrame();
        gGL->Finish();
    }
};

ChunkBench& Bench()
{
    static ChunkBench bench;
    return bench;
}

void Run(benchmark::State& state, int api, bool baseline)
{
    ChunkBench& bench = Bench();
    if (!bench.Open(api))
    {
        state.SkipWithError("no OpenGL ES device");
        return;
    }
    bench.refusedChunks = 0;
    for (auto _ : state)
    {
        if (baseline)
            bench.BaselineFrame();
        else
            bench.DeviceFrame();
    }
    state.SetItemsProcessed(state.iterations() * kChunks * kQuads);
    state.counters["refused chunks"] = double(bench.refusedChunks);
}

void BM_DynamicChunksGLES2(benchmark::State& state) { Run(state, kRenderingAPIGLES2, false); }
BENCHMARK(BM_DynamicChunksGLES2)->Unit(benchmark::kMillisecond);
void BM_BaselineBufferDataGLES2(benchmark::State& state) { Run(state, kRenderingAPIGLES2, true); }
BENCHMARK(BM_BaselineBufferDataGLES2)->Unit(benchmark::kMillisecond);
void BM_DynamicChunksGLES3(benchmark::State& state) { Run(state, kRenderingAPIGLES3, false); }
BENCHMARK(BM_DynamicChunksGLES3)->Unit(benchmark::kMillisecond);
void BM_BaselineBufferDataGLES3(benchmark::State& state) { Run(state, kRenderingAPIGLES3, true); }
BENCHMARK(BM_BaselineBufferDataGLES3)->Unit(benchmark::kMillisecond);
} // namespace
