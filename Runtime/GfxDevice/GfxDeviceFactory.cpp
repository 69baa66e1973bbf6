/*
 * Chooses between building a real device at once and asking the installed builder for a client,
 * whose threading mode is recorded globally and falls back to 0 on failure.
 */
#include "Runtime/GfxDevice/GfxDeviceFactory.h"

#include "Runtime/Base/Log.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GraphicsServices.h"

void SetGfxDeviceClientBuilder(GfxDeviceClientBuilder builder) { GetGraphicsServices().backEnds.clientBuilder = builder; }

GfxDevice* CreateGfxDevice(int renderer, uint32_t flags, uint32_t streamSize, void* externalBuffer)
{
    // Tested first, so flags 5 (4 + 1) still give a real device and leave the threading mode
    // untouched.
    if (flags & kGfxDeviceCreateRealDirectly)
        return CreateRealGfxDevice(renderer);
    const bool threaded = (flags & kGfxDeviceCreateThreaded) != 0;
    PrintConsoleLog("GfxDevice: creating device client; threaded=%i\n", threaded ? 1 : 0);
    SetGfxThreadingMode(threaded ? 1 : 2);
    const GfxDeviceClientBuilder builder = GetGraphicsServices().backEnds.clientBuilder;
    GfxDevice* device = builder ? builder(renderer, flags, streamSize, externalBuffer) : nullptr;
    if (!device)
        SetGfxThreadingMode(0);
    return device;
}
