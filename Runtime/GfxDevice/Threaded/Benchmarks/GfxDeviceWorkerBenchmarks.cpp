// The round trip of one synchronous command through the render thread
// against the same call made on the device directly.
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/GfxDeviceFactory.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClientBuilder.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorkerLink.h"

#include <benchmark/benchmark.h>

namespace
{
// Gives the client a real device whose log is off, so recording calls adds nothing to the measured
// time. It is allocated under kMemGfxDevice, the label the benchmark also deletes the client with.
GfxDevice* MakeSilentRecordingDevice()
{
    auto* device = new (kMemGfxDevice, true, 16, __FILE__, __LINE__) RecordingGfxDevice(kGfxRendererOpenGLES20);
    device->log.enabled = false;
    return device;
}

void BM_SyncCallDirect(benchmark::State& state)
{
    RecordingGfxDevice device;
    device.log.enabled = false;
    for (auto _ : state)
        device.FinishRendering();
}
BENCHMARK(BM_SyncCallDirect);

void BM_SyncCommandRoundTrip(benchmark::State& state)
{
    LogCapture quiet;
    // The factory and the client builder go in before CreateGfxDevice, which is asked for a
    // threaded device and depends on both.
    SetRealGfxDeviceFactory(kGfxRendererOpenGLES20, &MakeSilentRecordingDevice);
    InstallGfxDeviceClientBuilder();
    GfxDevice* client = CreateGfxDevice(kGfxRendererOpenGLES20, kGfxDeviceCreateThreaded, 0, nullptr);
    for (auto _ : state)
        client->FinishRendering();
    DeleteWithLabel(client, kMemGfxDevice);
    // The globals are cleared only after the client is deleted, so that nothing set here reaches a
    // benchmark that runs later in the same process.
    SetRealGfxDeviceFactory(kGfxRendererOpenGLES20, nullptr);
    SetGfxDeviceClientBuilder(nullptr);
    SetGfxDeviceWorkerFactory(nullptr);
    SetGfxDevice(nullptr);
    SetRealGfxDevice(nullptr);
    SetGfxThreadingMode(0);
}
BENCHMARK(BM_SyncCommandRoundTrip);
} // namespace
