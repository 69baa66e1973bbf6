/*
 * Creates the Metal device on demand: InstallGfxDeviceMetal registers the factory, and the factory
 * has the shell's hooks set up the display and supply the Metal device, returning null if there is
 * none.
 */
#include "Platform/Metal/MetalDevice.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Metal/GpuProgramMetal.h"
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/Metal/MetalCaps.h"
#include "Runtime/GfxDevice/Metal/MetalShellHooks.h"

GfxDevice* CreateGfxDeviceMetal()
{
    const MetalShellHooks& shell = GetMetalShellHooks();
    // Both stay 0 when the shell has no display hook.
    int width = 0, height = 0;
    if (shell.initMainDisplayRendering)
        shell.initMainDisplayRendering(width, height);
    MTLDevice* metalDevice = shell.getMetalDevice ? shell.getMetalDevice() : nullptr;
    LogPrintf("Init: screen size %ix%i\n", width, height);
    if (shell.setRenderWindowRect)
        shell.setRenderWindowRect(width, height);
    if (!metalDevice)
        return nullptr;
    // The capabilities are filled in before the device object is constructed.
    InitMetalCaps(GetGraphicsCaps(), metalDevice->name());
    return new (kMemGfxDevice, true, 16, __FILE__, __LINE__) GfxDeviceMetal(metalDevice);
}

void InstallGfxDeviceMetal()
{
    SetRealGfxDeviceFactory(kGfxRendererMetal, &CreateGfxDeviceMetal);
}
