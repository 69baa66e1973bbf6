#pragma once
// The graphics layer's process state, owned by one object: the device set,
// the back ends the shell installs, the current device's capability record
// and extension list, the texture ID map and the counters of device
// resource IDs. The shell installs the back ends before the engine starts and
// destroys the device after the engine's stop, and tools and tests make
// devices with no start-up at all, so it is made on first use and never
// destroyed, like the platform layer's services. Each part's accessor stays
// in its own file and reaches the state here.
#include "Runtime/GfxDevice/GfxDeviceFactory.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GfxDevicePlatformHooks.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Shaders/TextureID.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <sparsehash/dense_hash_map>
#include <string>
#include <thread>

class GfxDevice;

// The main device serves the main thread; the real device, set only while it
// is a separate object (a render thread drives it), talks to the graphics API.
struct GfxDeviceSet
{
    GfxDevice* main = nullptr;
    GfxDevice* real = nullptr;
    std::thread::id realOwner;
    // 0 no device or creation failed, 1 threaded client, 2 client without a render thread.
    int threadingMode = 0;
    // The CreateGfxDevice flags the engine's graphics start-up computed last.
    int creationFlags = 0;
};

// The back ends, which live in modules above this one.
struct GfxDeviceBackEnds
{
    RealGfxDeviceFactory gles20 = nullptr;
    RealGfxDeviceFactory gles30 = nullptr;
    RealGfxDeviceFactory metal = nullptr;
    GfxDeviceClientBuilder clientBuilder = nullptr;
    GfxDeviceWorkerFactory workerFactory = nullptr;
    GfxDevicePlatformHooks platformHooks;
};

// A copy of the current context's extension list: the driver's own text
// goes away with its context.
struct GLExtensionList
{
    bool fetched = false;
    std::string list;
};

// Texture IDs are small, dense integers: they hash to themselves.
struct TextureIDHash
{
    size_t operator()(TextureID id) const { return static_cast<size_t>(id); }
};
using TextureIDHandleMap = google::dense_hash_map<TextureID, TextureHandle, TextureIDHash>;

// The IDs device resources are known by. Textures and render surfaces keep
// theirs across a device's replacement (the client and the real device hand
// them out from one sequence, and the map outlives both), so the counters
// never restart: no ID is handed out twice in a process.
struct GfxResourceIDs
{
    std::atomic<int> lastTextureID{10};
    std::atomic<int> lastResourceID{0};
    // Made by the first graphics device.
    std::unique_ptr<TextureIDHandleMap> textureHandles;
};

struct GraphicsServices
{
    GfxDeviceSet devices;
    GfxDeviceBackEnds backEnds;
    GraphicsCaps caps;
    GLExtensionList glExtensions;
    GfxResourceIDs resourceIDs;
};

// Makes the services when they are not there yet.
GraphicsServices& GetGraphicsServices();
