#pragma once
// The shell's display layer as the engine's OpenGL ES devices see it: the
// main display's rendering and context, presentation, and the hooks that
// install it all. It stands on the display manager and the engine's entry
// points, and reaches the application only through its host.

// Computes the rendering size, requests it, initialises the main display's
// rendering and makes its context current.
void RuvovInitMainDisplayRendering(int& width, int& height);

// The engine's platform functions for the OpenGL ES devices.
bool PlatformInitGLESContext();
bool PlatformMakeGLESContextCurrent();
void PlatformPresentFrame();

// Installs the shell's display layer (the device's platform hooks, the
// surfaces' engine side, the OpenGL ES and Metal back ends, the screen
// manager's rotation attempt).
void InstallShellDisplay();
void UninstallShellDisplay();

// The Metal part of the above: the shell's Metal objects (ShellMetal.h) and
// the engine services the back end reads, into the Metal back end, with its
// device factory. Uninstalling drops the back end's hooks and frame state
// and releases the shell's Metal objects.
void InstallShellMetal();
void UninstallShellMetal();
