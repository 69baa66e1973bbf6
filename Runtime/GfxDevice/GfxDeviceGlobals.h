#pragma once
// The process's graphics devices, held by the graphics services
// (GraphicsServices.h). The main device serves the main thread; the real
// device, set only while it is a separate object (a render thread drives it),
// talks to the graphics API. The pointers are plain words, written at
// start-up and shutdown only; the accessors never create a device.
#include <cstdint>

class GfxDevice;

// The main device; null before start-up.
GfxDevice* GetGfxDevice();
GfxDevice* GetUncheckedGfxDevice();
// The real device when one is set, else the main device.
GfxDevice* GetRealGfxDevice();
GfxDevice* GetUncheckedRealGfxDevice();
bool IsGfxDeviceCreated();

void SetGfxDevice(GfxDevice* device);
// Also records the calling thread as the real device's owner.
void SetRealGfxDevice(GfxDevice* device);
void SetRealGfxDeviceThreadOwnership();
bool IsRealGfxDeviceThreadOwner();
// Destroys a separate real device (made with the labelled new under the
// device label) and clears it; nothing when none is set.
void DestroyRealGfxDevice();

// 0 no device or creation failed, 1 threaded client, 2 client without a render thread.
void SetGfxThreadingMode(int mode);
int GetGfxThreadingMode();

// While it lives, the calling thread owns the real device when a render
// thread drives it (threading mode 1), so it may call the graphics API
// itself; nothing happens otherwise. Scopes nest.
class GfxDeviceThreadOwnershipScope
{
public:
    GfxDeviceThreadOwnershipScope();
    ~GfxDeviceThreadOwnershipScope();
    GfxDeviceThreadOwnershipScope(const GfxDeviceThreadOwnershipScope&) = delete;
    GfxDeviceThreadOwnershipScope& operator=(const GfxDeviceThreadOwnershipScope&) = delete;

private:
    GfxDevice* m_Device;
};

// The back ends live in their own modules and install their constructors at
// start-up. A factory allocates with the labelled new under kMemGfxDevice,
// 16-byte aligned.
using RealGfxDeviceFactory = GfxDevice* (*)();
// Accepted for renderers 8, 11 and 16 only.
bool SetRealGfxDeviceFactory(int renderer, RealGfxDeviceFactory factory);
bool HasRealGfxDeviceFactory(int renderer);

// A new device for renderer 8 (OpenGL ES 2.0), 11 (OpenGL ES 3.0) or 16
// (Metal); null for any other code or when that back end is not installed.
// The capability record starts again from its defaults for the back end to fill.
GfxDevice* CreateRealGfxDevice(int renderer);

// The engine's graphics start-up: picks the renderer from the shell's
// rendering API (2, 3, 4 -> 8, 11, 16; anything else: no device), creates the
// device on this thread and lets the capability record derive its combined
// flag. True when a device was created.
bool InitializeGfxDevice();
// The same with the given CreateGfxDevice flags instead of the computed ones.
bool InitializeGfxDeviceWithFlags(uint32_t flags);
// The device-creation flags start-up computed last: 4 (create directly),
// with 1 when rendering would be threaded.
int GetGfxDeviceCreationFlags();
