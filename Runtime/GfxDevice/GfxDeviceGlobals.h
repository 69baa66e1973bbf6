#pragma once
// The process's graphics devices. The main device serves the main thread;
// the real device, set only while it is a separate object (a render thread
// drives it), talks to the graphics API. The pointers are plain words,
// written at start-up and shutdown only; the accessors never create a device.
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

// The back ends live in their own modules and install their constructors at
// start-up. A factory allocates with the labelled new under kMemGfxDevice,
// 16-byte aligned.
using RealGfxDeviceFactory = GfxDevice* (*)();
// Accepted for renderers 8, 11 and 16 only.
bool SetRealGfxDeviceFactory(int renderer, RealGfxDeviceFactory factory);
bool HasRealGfxDeviceFactory(int renderer);

// A new device for renderer 8 (OpenGL ES 2.0), 11 (OpenGL ES 3.0) or 16
// (Metal); null for any other code or when that back end is not installed.
GfxDevice* CreateRealGfxDevice(int renderer);

// The engine's graphics start-up: picks the renderer from the shell's
// rendering API (2, 3, 4 -> 8, 11, 16; anything else: no device), creates the
// device on this thread and lets the capability record derive its combined
// flag. True when a device was created.
bool InitializeGfxDevice();
// The device-creation flags start-up computed last: 4 (create directly),
// with 1 when rendering would be threaded.
int GetGfxDeviceCreationFlags();
