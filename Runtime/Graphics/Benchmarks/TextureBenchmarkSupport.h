/*
 * Sets up one process-wide object environment and a device whose texture upload costs a single
 * memory copy, so that the benchmarks measure engine work rather than a driver.
 * StartTextureBenchmarks has to run before a benchmark produces textures or asks for the device;
 * repeated calls return at once.
 */
#pragma once
// The engine objects and a quiet device shared by the texture benchmarks.
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureClasses.h"

#include <benchmark/benchmark.h>

#include <vector>

// Copies uploads into its own memory, as a driver does, without recording.
class QuietDevice : public RecordingGfxDevice
{
public:
    std::vector<uint8_t> storage;
    void UploadTexture2D(TextureID, int, const uint8_t* data, int dataSize, int, int, int, int, uint32_t, int, int,
                         int) override
    {
        // The vector keeps its capacity, so after the first upload of a given size later ones copy
        // without allocating.
        storage.assign(data, data + dataSize);
        benchmark::DoNotOptimize(storage.data());
    }
    void SetTextureParams(TextureID, int, int, int, int, bool, int) override {}
};

inline void StartTextureBenchmarks()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    // Static because SetGfxDevice is given its address and the device is used long after this
    // function returns.
    static QuietDevice device;
    SetGfxDevice(&device);
    GetGraphicsCaps().hasRenderToTexture = true;
    GetGraphicsCaps().npotTextures = kNPOTFull;
    ObjectTestStartup startup;
    startup.classes = {MakeClassImplementation<Texture2D>(), GetRenderTextureClassImplementation()};
    StartObjectTestEnvironment(startup);
}
