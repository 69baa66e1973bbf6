/*
 * Stores the hooks by value in the graphics services; the getter returns a reference to that
 * stored copy.
 */
#include "Runtime/GfxDevice/GfxDevicePlatformHooks.h"

#include "Runtime/GfxDevice/GraphicsServices.h"

void SetGfxDevicePlatformHooks(const GfxDevicePlatformHooks& hooks) { GetGraphicsServices().backEnds.platformHooks = hooks; }
const GfxDevicePlatformHooks& GetGfxDevicePlatformHooks() { return GetGraphicsServices().backEnds.platformHooks; }
