#pragma once
// Memory the graphics device holds outside the manager (buffers, textures),
// recorded by handle so that it can be accounted for.
#include <cstddef>
#include <cstdint>

// A handle registered twice is reported and keeps its first entry; a null
// owner records the handle itself as owner.
void RegisterExternalGfxAllocation(uint32_t key, size_t size, const void* owner, const char* file, int line);
void UnregisterExternalGfxAllocation(uint32_t key);
// Looks a registered handle up (size and owner); false when absent.
bool FindExternalGfxAllocation(uint32_t key, size_t* size, const void** owner);
