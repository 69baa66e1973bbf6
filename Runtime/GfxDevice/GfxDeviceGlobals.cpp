#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GfxDeviceFactory.h"

#include "Platform/Application/SystemInfo.h"
#include "Runtime/Base/CommandLine.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDevicePlatformHooks.h"

#include <thread>

namespace
{
GfxDevice* gMainDevice = nullptr;
GfxDevice* gRealDevice = nullptr;
std::thread::id gRealDeviceOwner;
int gThreadingMode = 0;
// 0 automatic, 1 force a render thread, 2 forbid it; the player has no setting for it.
constexpr int kRenderingThreadPreference = 0;
int gCreationFlags = 0;

constexpr int kCreateRealDeviceDirectly = 4;
constexpr int kCreateThreaded = 1;

RealGfxDeviceFactory gFactoryGLES20 = nullptr;
RealGfxDeviceFactory gFactoryGLES30 = nullptr;
RealGfxDeviceFactory gFactoryMetal = nullptr;

RealGfxDeviceFactory* FactorySlot(int renderer)
{
    switch (renderer)
    {
    case kGfxRendererOpenGLES20:
        return &gFactoryGLES20;
    case kGfxRendererOpenGLES30:
        return &gFactoryGLES30;
    case kGfxRendererMetal:
        return &gFactoryMetal;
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

GfxDevice* GetGfxDevice() { return gMainDevice; }
GfxDevice* GetUncheckedGfxDevice() { return gMainDevice; }
GfxDevice* GetRealGfxDevice() { return gRealDevice ? gRealDevice : gMainDevice; }
GfxDevice* GetUncheckedRealGfxDevice() { return GetRealGfxDevice(); }
bool IsGfxDeviceCreated() { return gMainDevice != nullptr; }

void SetGfxDevice(GfxDevice* device)
{
    gMainDevice = device;
    // Property sheets answer built-in names from the main device's store.
    SetBuiltinShaderValueTables(device ? &device->GetBuiltinParamValues().GetTables() : nullptr);
}

void SetRealGfxDevice(GfxDevice* device)
{
    gRealDevice = device;
    SetRealGfxDeviceThreadOwnership();
}

void SetRealGfxDeviceThreadOwnership() { gRealDeviceOwner = std::this_thread::get_id(); }
bool IsRealGfxDeviceThreadOwner() { return gRealDeviceOwner == std::this_thread::get_id(); }

void DestroyRealGfxDevice()
{
    if (!gRealDevice)
        return;
    DeleteWithLabel(gRealDevice, kMemGfxDevice);
    gRealDevice = nullptr;
}

void SetGfxThreadingMode(int mode) { gThreadingMode = mode; }
int GetGfxThreadingMode() { return gThreadingMode; }

GfxDeviceThreadOwnershipScope::GfxDeviceThreadOwnershipScope()
    : m_Device(gThreadingMode == 1 && gRealDevice && gMainDevice != gRealDevice ? gMainDevice : nullptr)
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
    return slot && *slot ? (*slot)() : nullptr;
}

bool InitializeGfxDevice()
{
    const int processors = SystemInfo::GetProcessorCount();
    const bool interactive = IsInteractiveMode();
    const bool threaded = kRenderingThreadPreference == 1 ||
                          (processors > 1 && interactive && kRenderingThreadPreference != 2);
    // The real device is always created directly on this thread; the threaded
    // bit changes nothing about the device built.
    gCreationFlags = kCreateRealDeviceDirectly | (threaded ? kCreateThreaded : 0);
    return InitializeGfxDeviceWithFlags(uint32_t(gCreationFlags));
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

int GetGfxDeviceCreationFlags() { return gCreationFlags; }
