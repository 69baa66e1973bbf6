#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GfxDeviceFactory.h"

#include "Platform/Application/SystemInfo.h"
#include "Runtime/Base/CommandLine.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDevicePlatformHooks.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/GraphicsServices.h"

#include <thread>

namespace
{
// 0 automatic, 1 force a render thread, 2 forbid it; the player has no setting for it.
constexpr int kRenderingThreadPreference = 0;

constexpr int kCreateRealDeviceDirectly = 4;
constexpr int kCreateThreaded = 1;

GfxDeviceSet& Devices() { return GetGraphicsServices().devices; }

RealGfxDeviceFactory* FactorySlot(int renderer)
{
    GfxDeviceBackEnds& backEnds = GetGraphicsServices().backEnds;
    switch (renderer)
    {
    case kGfxRendererOpenGLES20:
        return &backEnds.gles20;
    case kGfxRendererOpenGLES30:
        return &backEnds.gles30;
    case kGfxRendererMetal:
        return &backEnds.metal;
    default:
        return nullptr;
    }
}

int RendererFromRenderingAPI(int api)
{
    switch (api)
    {
    case 2:
        return kGfxRendererOpenGLES20;
    case 3:
        return kGfxRendererOpenGLES30;
    case 4:
        return kGfxRendererMetal;
    default:
        return kGfxRendererNull;
    }
}
} // namespace

// GetGfxDevice, GetUncheckedGfxDevice and GetRealGfxDevice: GraphicsServices.cpp.
GfxDevice* GetUncheckedRealGfxDevice() { return GetRealGfxDevice(); }
bool IsGfxDeviceCreated() { return GetGfxDevice() != nullptr; }

void SetGfxDevice(GfxDevice* device)
{
    Devices().main = device;
    // Property sheets answer built-in names from the main device's store.
    SetBuiltinShaderValueTables(device ? &device->GetBuiltinParamValues().GetTables() : nullptr);
}

void SetRealGfxDevice(GfxDevice* device)
{
    Devices().real = device;
    SetRealGfxDeviceThreadOwnership();
}

void SetRealGfxDeviceThreadOwnership() { Devices().realOwner = std::this_thread::get_id(); }
bool IsRealGfxDeviceThreadOwner() { return Devices().realOwner == std::this_thread::get_id(); }

void DestroyRealGfxDevice()
{
    GfxDeviceSet& devices = Devices();
    if (!devices.real)
        return;
    DeleteWithLabel(devices.real, kMemGfxDevice);
    devices.real = nullptr;
}

void SetGfxThreadingMode(int mode) { Devices().threadingMode = mode; }
int GetGfxThreadingMode() { return Devices().threadingMode; }

namespace
{
// The main device when it is a client whose render thread drives a separate real device.
GfxDevice* ThreadedClientDevice()
{
    const GfxDeviceSet& devices = Devices();
    return devices.threadingMode == 1 && devices.real && devices.main != devices.real ? devices.main : nullptr;
}
} // namespace

GfxDeviceThreadOwnershipScope::GfxDeviceThreadOwnershipScope()
    : m_Device(ThreadedClientDevice())
{
    if (m_Device)
        m_Device->AcquireThreadOwnership();
}

GfxDeviceThreadOwnershipScope::~GfxDeviceThreadOwnershipScope()
{
    if (m_Device)
        m_Device->ReleaseThreadOwnership();
}

bool SetRealGfxDeviceFactory(int renderer, RealGfxDeviceFactory factory)
{
    RealGfxDeviceFactory* slot = FactorySlot(renderer);
    if (!slot)
        return false;
    *slot = factory;
    return true;
}

bool HasRealGfxDeviceFactory(int renderer)
{
    RealGfxDeviceFactory* slot = FactorySlot(renderer);
    return slot && *slot;
}

GfxDevice* CreateRealGfxDevice(int renderer)
{
    RealGfxDeviceFactory* slot = FactorySlot(renderer);
    if (!slot || !*slot)
        return nullptr;
    // The back end fills the record for its own device: nothing an earlier
    // device of another back end found stays in it.
    GetGraphicsCaps() = GraphicsCaps();
    return (*slot)();
}

bool InitializeGfxDevice()
{
    const int processors = SystemInfo::GetProcessorCount();
    const bool interactive = IsInteractiveMode();
    const bool threaded = kRenderingThreadPreference == 1 ||
                          (processors > 1 && interactive && kRenderingThreadPreference != 2);
    // The real device is always created directly on this thread; the threaded
    // bit changes nothing about the device built.
    const int flags = kCreateRealDeviceDirectly | (threaded ? kCreateThreaded : 0);
    Devices().creationFlags = flags;
    return InitializeGfxDeviceWithFlags(uint32_t(flags));
}

bool InitializeGfxDeviceWithFlags(uint32_t flags)
{
    const GfxDevicePlatformHooks& hooks = GetGfxDevicePlatformHooks();
    const int api = hooks.getSelectedRenderingAPI ? hooks.getSelectedRenderingAPI() : 0;
    GfxDevice* device = CreateGfxDevice(RendererFromRenderingAPI(api), flags, 0, nullptr);
    SetGfxDevice(device);

    if (hooks.initDeferredLightingSupport)
        hooks.initDeferredLightingSupport();
    return device != nullptr;
}

int GetGfxDeviceCreationFlags() { return Devices().creationFlags; }
