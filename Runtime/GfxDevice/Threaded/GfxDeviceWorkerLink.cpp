/*
 * Keeps the worker factory in the shared graphics services, so a newly set one replaces the last.
 */
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorkerLink.h"

#include "Runtime/GfxDevice/GraphicsServices.h"

void SetGfxDeviceWorkerFactory(GfxDeviceWorkerFactory factory) { GetGraphicsServices().backEnds.workerFactory = factory; }
GfxDeviceWorkerFactory GetGfxDeviceWorkerFactory() { return GetGraphicsServices().backEnds.workerFactory; }
