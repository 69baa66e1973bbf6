/*
 * Holds the single hook table, which each install replaces as a whole.
 */
#include "Runtime/GfxDevice/Metal/MetalShellHooks.h"

namespace
{
MetalShellHooks gMetalShellHooks;
}

void SetMetalShellHooks(const MetalShellHooks& hooks) { gMetalShellHooks = hooks; }
const MetalShellHooks& GetMetalShellHooks() { return gMetalShellHooks; }
