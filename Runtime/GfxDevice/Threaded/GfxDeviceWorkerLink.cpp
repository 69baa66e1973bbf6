#include "Runtime/GfxDevice/Threaded/GfxDeviceWorkerLink.h"

static GfxDeviceWorkerFactory gGfxDeviceWorkerFactory = nullptr;

void SetGfxDeviceWorkerFactory(GfxDeviceWorkerFactory factory) { gGfxDeviceWorkerFactory = factory; }
GfxDeviceWorkerFactory GetGfxDeviceWorkerFactory() { return gGfxDeviceWorkerFactory; }
