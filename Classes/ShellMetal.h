#pragma once
// The shell's Metal objects and the entries the engine's Metal back end
// reads: the framework bundle and the system's default device, found by
// the Metal probe, and the main display's command queue. The shell's
// services hold them (ShellServices.h) until the display layer's uninstall
// releases them. Without a Metal device (always, unless the framework
// stand-in is switched on) the probe fails and the shell stays on OpenGL ES.
class MTLCommandQueue;
class MTLDevice;
class NSBundle;

struct ShellMetalObjects
{
    NSBundle* bundle = nullptr;
    MTLDevice* device = nullptr;
    MTLCommandQueue* queue = nullptr;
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
