// The cost of writing a frame's device calls as commands: the serializing
// client recording into a growing queue against the same calls made on the
// recording device directly; and how fast the stream plays back.
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandPlayer.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
// A classroom frame's shape: the frame set-up, then one textured, blended
// sprite draw per object with its own matrix, colour and program values.
constexpr int kFrameObjects = 120;

// One scripted frame, played unchanged on the plain device and on the client so that their timings
// compare. Parameters and values are built once in the constructor, which keeps that set-up out of
// the timed loops.
struct FrameCalls
{
    GpuProgramParameters params;
    uint8_t values[64] = {};
    FrameCalls()
    {
        for (int i = 0; i < 16; ++i)
            params.AddBufferParam(i, ("_BenchValue" + std::to_string(i)).c_str(), nullptr);
    }

    // The device must really be a GfxThreadableDevice, because the cast for SetShadersPrepared is
    // unchecked.
    void Play(GfxDevice& device)
    {
        device.BeginFrame();
        device.SetViewport(0, 0, 1024, 768);
        device.Clear(kGfxClearColor | kGfxClearDepth, ColorRGBAf(0.2f, 0.3f, 0.4f, 1), 1.0f, 0);
        Matrix4x4f view, projection;
        device.SetViewMatrix(view);
        device.SetProjectionMatrix(projection);
        // The states are created once per frame and shared by all objects, so their creation is
        // part of each timing.
        DeviceBlendState* blend = device.CreateBlendState(BlendStateDesc());
        DeviceDepthState* depth = device.CreateDepthState(DepthStateDesc());
        DeviceRasterState* raster = device.CreateRasterState(RasterStateDesc());
        GpuProgram* programs[kShaderTypeCount] = {};
        // The first shader type gets neither parameters nor values; the other two share one set.
        const GpuProgramParameters* sets[kShaderTypeCount] = {nullptr, &params, &params};
        const uint8_t* buffers[kShaderTypeCount] = {nullptr, values, values};
        for (int object = 0; object < kFrameObjects; ++object)
        {
            Matrix4x4f world;
            world[12] = float(object);
            device.SetWorldMatrix(world);
            device.SetBlendState(blend, 0.5f);
            device.SetDepthState(depth);
            device.SetRasterState(raster);
            // Cycles through the eight IDs 11 to 18, so neighbouring objects differ in texture.
            device.SetTexture(kShaderFragment, 0, 0, TextureID(11 + object % 8), 2, 0.0f);
            device.SetColor(ColorRGBAf(1, 1, 1, float(object) / kFrameObjects));
            static_cast<GfxThreadableDevice&>(device).SetShadersPrepared(nullptr, programs, sets, buffers);
            device.ImmediateBegin(kPrimitiveTriangleStrip);
            for (int corner = 0; corner < 4; ++corner)
            {
                // Bit 0 of the corner is x and bit 1 is y: (0, 0), (1, 0), (0, 1), (1, 1), the
                // order a strip needs to form a quad.
                device.ImmediateTexCoord(0, float(corner & 1), float(corner >> 1), 0);
                device.ImmediateVertex(float(corner & 1), float(corner >> 1), 0);
            }
            device.ImmediateEnd();
        }
        device.EndFrame();
        device.PresentFrame();
    }
};

void BM_FrameOnRecordingDevice(benchmark::State& state)
{
    RecordingGfxDevice device;
    // With the log off, the timing leaves out the cost of noting down each call.
    device.log.enabled = false;
    FrameCalls frame;
    for (auto _ : state)
        frame.Play(device);
}
BENCHMARK(BM_FrameOnRecordingDevice);

void BM_FrameThroughSerializingClient(benchmark::State& state)
{
    RecordingGfxDevice device;
    device.log.enabled = false;
    GfxDeviceClient client(false, true, 0, nullptr);
    client.SetRealDevice(&device);
    FrameCalls frame;
    uint64_t bytes = 0;
    for (auto _ : state)
    {
        client.BeginRecording();
        frame.Play(client);
        // The size is read while the recording is still open, before EndRecording takes over the
        // queue.
        bytes += client.GetCurrentQueue().GetCurrentSize();
        client.EndRecording(nullptr);
    }
    state.SetBytesProcessed(int64_t(bytes));
}
BENCHMARK(BM_FrameThroughSerializingClient);

// Records one frame outside the timed loop, then measures only its playback from a private copy of
// the bytes.
void BM_DecodeFrame(benchmark::State& state)
{
    RecordingGfxDevice device;
    device.log.enabled = false;
    GfxDeviceClient client(false, true, 0, nullptr);
    client.SetRealDevice(&device);
    FrameCalls frame;
    client.BeginRecording();
    frame.Play(client);
    ThreadedStreamBuffer& recorded = client.GetCurrentQueue();
    // Copied before EndRecording because the reference is to the client's own queue. The vector
    // must outlive every playback buffer made over it.
    std::vector<uint8_t> bytes(recorded.GetBuffer(), recorded.GetBuffer() + recorded.GetCurrentSize());
    client.EndRecording(nullptr);

    // How many commands the frame holds: play until the data ends.
    int commands = 0;
    {
        LogCapture quiet;
        ThreadedStreamBuffer playback;
        playback.CreateReadOnly(bytes.data(), uint32_t(bytes.size()));
        GfxCommandPlayer counter(device);
        // PlayOne returns false when it finds no further command. Counting once here lets the
        // timed loop play exactly that many and never run into the end.
        while (counter.PlayOne(playback))
            ++commands;
    }
    for (auto _ : state)
    {
        // Playing moves the buffer's read position, so each iteration starts with a fresh buffer
        // and player over the same bytes; making them is part of the measured time.
        ThreadedStreamBuffer playback;
        playback.CreateReadOnly(bytes.data(), uint32_t(bytes.size()));
        GfxCommandPlayer player(device);
        for (int i = 0; i < commands; ++i)
            player.PlayOne(playback);
    }
    // Every iteration decodes the same bytes, so the total is a plain product, unlike the client
    // benchmark, which adds up each frame's size.
    state.SetBytesProcessed(int64_t(state.iterations() * bytes.size()));
    state.counters["commands"] = commands;
}
BENCHMARK(BM_DecodeFrame);
} // namespace
