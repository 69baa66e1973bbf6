#pragma once
// A recording device for the tests' textures while in scope, with textures of
// any size kept at their size so that sprite and texture uvs are exact.
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"

namespace UITesting
{
class TextureDeviceScope
{
public:
    TextureDeviceScope() : previous(GetUncheckedGfxDevice()), savedCaps(GetGraphicsCaps())
    {
        SetGfxDevice(&device);
        GetGraphicsCaps().npotTextures = kNPOTFull;
    }
    ~TextureDeviceScope()
    {
        GetGraphicsCaps() = savedCaps;
        SetGfxDevice(previous);
    }
    TextureDeviceScope(const TextureDeviceScope&) = delete;
    TextureDeviceScope& operator=(const TextureDeviceScope&) = delete;

private:
    RecordingGfxDevice device;
    GfxDevice* previous;
    GraphicsCaps savedCaps;
};
} // namespace UITesting
