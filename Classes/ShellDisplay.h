#pragma once
// The shell's display layer as the engine's OpenGL ES devices see it: the
// main display's rendering and context, presentation, and the hooks that
// install it all. It stands on the display manager and the engine's entry
// points, and reaches the application only through its host.
struct MainDisplayHooksGLES;
struct MetalShellHooks;

// Computes the rendering size, requests it, initialises the main display's
// rendering and makes its context current.
void RuvovInitMainDisplayRendering(int& width, int& height);

// The engine's platform functions for the OpenGL ES devices.
bool PlatformInitGLESContext();
bool PlatformMakeGLESContextCurrent();
void PlatformPresentFrame();

// Installs the shell's display layer (the surfaces' engine side, the OpenGL
// ES and Metal back ends' device factories).
void InstallShellDisplay();
void UninstallShellDisplay();

// The Metal part of the above: the back end's device factory. Uninstalling
// drops the back end's frame state and releases the shell's Metal objects.
void InstallShellMetal();
void UninstallShellMetal();

// What the engine's devices call into the display layer, for the record the
// shell hands the engine (ShellEngineServices.h): the OpenGL ES devices'
// main display, and the shell's Metal objects (ShellMetal.h) with the
// engine services the Metal back end reads.
MainDisplayHooksGLES MakeMainDisplayHooksGLES();
MetalShellHooks MakeShellMetalHooks();
