#pragma once
// Installs the OpenGL ES back end into the device interface: the factories
// of the OpenGL ES 2.0 device (renderer 8) and
// the OpenGL ES 3.0 device (renderer 11), and the hooks to the display
// layer and the capability record. InitializeGfxDevice then creates the
// device of the display's selected rendering API (2 -> 8, 3 -> 11). Run
// once at start-up, before the device is created.
void InstallGfxDeviceGLES();
