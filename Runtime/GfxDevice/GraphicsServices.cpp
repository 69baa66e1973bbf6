#include "Runtime/GfxDevice/GraphicsServices.h"

#include "Runtime/Base/MadeOnFirstUse.h"

namespace
{
// Readable without a lock: the device accessors load it on every draw.
// Never destroyed (see GraphicsServices.h).
constinit std::atomic<GraphicsServices*> gRunning{nullptr};
} // namespace

GraphicsServices& GetGraphicsServices() { return MadeOnFirstUse(gRunning); }

// Here rather than beside the rest of the device set's accessors: asked for
// on paths that run every draw, they load the pointer in place.
GfxDevice* GetGfxDevice() { return MadeOnFirstUse(gRunning).devices.main; }
GfxDevice* GetUncheckedGfxDevice() { return MadeOnFirstUse(gRunning).devices.main; }
GfxDevice* GetRealGfxDevice()
{
    const GfxDeviceSet& devices = MadeOnFirstUse(gRunning).devices;
    return devices.real ? devices.real : devices.main;
}
GraphicsCaps& GetGraphicsCaps() { return MadeOnFirstUse(gRunning).caps; }
