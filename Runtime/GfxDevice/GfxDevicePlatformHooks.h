#pragma once
// What the device layer reads from the display layer and the capability
// record, which sit in modules of their own: start-up installs these once
// both exist. A null hook answers as noted.
struct GfxDevicePlatformHooks
{
    // The shell's rendering API: 2 OpenGL ES 2.0, 3 OpenGL ES 3.0, 4 Metal.
    // Null: 0, which selects no device.
    int (*getSelectedRenderingAPI)() = nullptr;
    // The capability record derives its combined deferred-lighting flag.
    void (*initDeferredLightingSupport)() = nullptr;
    // The capability's maximum render-texture size. Null: 0, nothing fits.
    int (*getMaxRenderTextureSize)() = nullptr;
};

void SetGfxDevicePlatformHooks(const GfxDevicePlatformHooks& hooks);
const GfxDevicePlatformHooks& GetGfxDevicePlatformHooks();
