#pragma once
// The shell's Metal objects and the entries the engine's Metal back end
// reads: the framework bundle and the system's default device, found by
// the Metal probe and owned for the life of the process, and the main
// display's command queue. Without a Metal device (always, unless the
// framework stand-in is switched on) the probe fails and the shell stays on
// OpenGL ES.
class MTLCommandQueue;
class MTLDevice;
class NSBundle;

// The Metal probe: the framework bundle loaded and its default device made.
// On failure the bundle is unloaded again.
bool ProbeMetalRenderingAPI();

NSBundle* RuvovGetMetalBundle();
MTLDevice* RuvovGetMetalDevice();
// The main display's queue, made from the device on first use.
MTLCommandQueue* RuvovGetMetalCommandQueue();
// Tells the display manager that a frame starts.
void RuvovStartFrameRendering();

// Installs the entries above (and the engine services the back end reads)
// into the Metal back end, and its device factory.
void InstallShellMetal();
// Drops the back end's hooks and frame state and the shell's Metal objects.
void UninstallShellMetal();
