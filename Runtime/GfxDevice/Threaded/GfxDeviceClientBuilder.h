#pragma once
// Makes CreateGfxDevice able to build the client device: installs the
// client builder and the device worker's factory.
#include <cstdint>

class GfxDevice;

void InstallGfxDeviceClientBuilder();

// The client of CreateGfxDevice once it has logged and set the threading
// mode: with bit 3 no real device in this process, else the worker makes the
// real device (and its thread exactly when bit 0 is set and bit 4 clear).
// Null, with the client freed, when there is no real device.
GfxDevice* BuildGfxDeviceClient(int renderer, uint32_t flags, uint32_t streamSize, void* externalBuffer);
