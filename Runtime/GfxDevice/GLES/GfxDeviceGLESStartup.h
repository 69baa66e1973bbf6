#pragma once
// Installs the OpenGL ES back end into the device interface: the GLSL
// program kind, and the hooks to the display layer and the capability
// record. Run once at start-up, before the device is created.
void InstallGfxDeviceGLES();
