#pragma once
// The shell's Metal objects and the entries the engine's Metal back end
// reads: the framework bundle and the system's default device, found by
// the Metal probe, and the main display's command queue. The shell's
// services hold them (ShellServices.h) until the display layer's uninstall
// releases them. Without a Metal device (always, unless the framework
// stand-in is switched on) the probe fails and the shell stays on OpenGL ES.
#include <atomic>
#include <cstdint>
#include <memory>

class MTLCommandQueue;
class MTLDevice;
class NSBundle;

// The shell's frame number (increased once a frame) and the last one whose
// command buffer completed. Shared with the completion handlers, which may
// run on the queue's thread after the services stop.
struct MetalShellFrames
{
    std::atomic<int32_t> started{0};
    std::atomic<int32_t> completed{0};
};

struct ShellMetalObjects
{
    NSBundle* bundle = nullptr;
    MTLDevice* device = nullptr;
    MTLCommandQueue* queue = nullptr;
    std::shared_ptr<MetalShellFrames> frames = std::make_shared<MetalShellFrames>(); // one start's count
};
ShellMetalObjects& GetShellMetalObjects();

// The Metal probe: the framework bundle loaded and its default device made.
// On failure the bundle is unloaded again.
bool ProbeMetalRenderingAPI();

NSBundle* RuvovGetMetalBundle();
MTLDevice* RuvovGetMetalDevice();
// The main display's queue, made from the device on first use.
MTLCommandQueue* RuvovGetMetalCommandQueue();
// Releases the objects above (the display layer's uninstall, ShellDisplay.h).
void ReleaseShellMetalObjects();
