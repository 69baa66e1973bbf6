#include "Runtime/GfxDevice/GfxDevicePlatformHooks.h"

namespace
{
GfxDevicePlatformHooks gHooks;
}

void SetGfxDevicePlatformHooks(const GfxDevicePlatformHooks& hooks) { gHooks = hooks; }
const GfxDevicePlatformHooks& GetGfxDevicePlatformHooks() { return gHooks; }
