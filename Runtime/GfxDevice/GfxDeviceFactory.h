#pragma once
// The one factory of the graphics device: the real device of a renderer, or
// a client device that turns every operation into a command for a render
// side. The client lives in a module above this one and installs its
// builder; without it only real devices can be made.
#include <cstdint>
#include <memory>

class GfxDevice;
class GfxDeviceWorkerLink;
class ThreadedStreamBuffer;

enum GfxDeviceCreateFlags : uint32_t
{
    kGfxDeviceCreateThreaded = 1,       // a worker thread plays the client's commands
    kGfxDeviceCreateRealOption = 2,     // passed on to the real device (ignored by every one here)
    kGfxDeviceCreateRealDirectly = 4,   // the real device itself; other bits but 2 ignored
    kGfxDeviceCreateNoWorker = 8,       // the client writes into the external buffer for a render side elsewhere
    kGfxDeviceCreateNoWorkerThread = 16 // with bit 0: a worker without its thread
};

// Builds the client for CreateGfxDevice after the log line and the threading
// mode; null when no real device could be made.
using GfxDeviceClientBuilder = GfxDevice* (*)(int renderer, uint32_t flags, uint32_t streamSize, void* externalBuffer);
void SetGfxDeviceClientBuilder(GfxDeviceClientBuilder builder);

// Builds the client's render side over its main queue (null: none). The
// device worker installs it (GfxDeviceWorkerLink.h).
using GfxDeviceWorkerFactory = std::unique_ptr<GfxDeviceWorkerLink> (*)(ThreadedStreamBuffer& mainQueue,
                                                                        int maxDisplayListDepth);

// Renderer 8, 11 or 16; a stream size of 0 means 8 MiB; the external buffer,
// when given, is the memory of the client's main queue. Null when no device
// can be made (threading mode 0 then).
GfxDevice* CreateGfxDevice(int renderer, uint32_t flags, uint32_t streamSize, void* externalBuffer);
