#include "Runtime/GfxDevice/Threaded/GfxDeviceClientBuilder.h"

#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/GfxDeviceFactory.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GfxThreadableDevice.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"

void InstallGfxDeviceClientBuilder()
{
    SetGfxDeviceClientBuilder(&BuildGfxDeviceClient);
    if (!GetGfxDeviceWorkerFactory())
        GfxDeviceWorker::InstallFactory();
}

GfxDevice* BuildGfxDeviceClient(int renderer, uint32_t flags, uint32_t streamSize, void* externalBuffer)
{
    const bool threaded = (flags & kGfxDeviceCreateThreaded) != 0;
    const bool noWorker = (flags & kGfxDeviceCreateNoWorker) != 0;
    auto* client = new (kMemGfxDevice, true, 16, __FILE__, __LINE__)
        GfxDeviceClient(threaded, noWorker, streamSize, externalBuffer);
    if (!client)
        return nullptr;
    if (noWorker)
    {
        client->TakeRemoteDeviceValues();
        client->ReadbackGraphicsCaps();
        return client;
    }
    // The OpenGL ES 3.0 device looks up the current device while it starts.
    if (renderer == kGfxRendererOpenGLES30)
        SetGfxDevice(client);
    GfxDeviceWorkerLink* worker = client->GetWorker();
    const bool startThread = threaded && (flags & kGfxDeviceCreateNoWorkerThread) == 0;
    GfxDevice* real = worker ? worker->CreateRealDevice(renderer, startThread) : CreateRealGfxDevice(renderer);
    if (!real)
    {
        if (GetGfxDevice() == client)
            SetGfxDevice(nullptr);
        SetGfxThreadingMode(0);
        DeleteWithLabel(client, kMemGfxDevice);
        return nullptr;
    }
    client->SetRealDevice(real);
    if (!worker)
        SetRealGfxDevice(real);
    // Waits for a render thread to have taken the device.
    client->AcquireThreadOwnership();
    if (real->IsThreadable())
        static_cast<GfxThreadableDevice*>(real)->SetOnRenderThread(false);
    client->ReleaseThreadOwnership();
    return client;
}
