#pragma once
// Installs the OpenGL ES back end into the device interface: the GLSL
// program kind, the OpenGL ES 2.0 device factory, and the hooks to the
// display layer and the capability record. Run once at start-up, before the device is created.
void InstallGfxDeviceGLES();
