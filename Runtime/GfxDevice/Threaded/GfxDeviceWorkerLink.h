#pragma once
// What the client device needs of the render side that plays its main
// queue: the done signal of synchronous commands, the present signal that
// paces frames, the count of fences passed and the copy of its statistics.
// The device worker implements it; it installs its factory at start-up.
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceFactory.h"

#include <memory>

class ThreadedStreamBuffer;

class GfxDeviceWorkerLink
{
public:
    virtual ~GfxDeviceWorkerLink() = default;
    virtual void WaitForDone() = 0;
    virtual void WaitForPresent(int index) = 0;
    // Returns once the render side has passed the fence.
    virtual void WaitForCPUFence(GfxFence fence) = 0;
    virtual void GetFrameStats(GfxDeviceStats& out) = 0;
    // Makes the real device of the renderer and, when threaded, a render
    // thread that takes it over; null (no thread) when there is no device.
    virtual GfxDevice* CreateRealDevice(int /*renderer*/, bool /*threaded*/) { return nullptr; }
    // True once the render side met a command it cannot read: nothing after
    // it is played and no wait blocks any more.
    virtual bool HasFailed() const { return false; }
};

// GfxDeviceWorkerFactory: GfxDeviceFactory.h.
void SetGfxDeviceWorkerFactory(GfxDeviceWorkerFactory factory);
GfxDeviceWorkerFactory GetGfxDeviceWorkerFactory();
