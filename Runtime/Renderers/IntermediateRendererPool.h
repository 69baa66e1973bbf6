#pragma once
// Storage of the intermediate renderers, queued anew every frame (a canvas
// queues one per draw): a renderer's storage is kept when it is destroyed
// and handed to the next one made, so steady frames allocate none.
// CleanupIntermediateRendererPool frees what is kept; a renderer destroyed
// after it (a list emptied later) is kept again, for the next cleanup, so
// the order of shut-down steps never matters. Main thread only, as queueing is.
// The property blocks renderers copy their properties into are kept the same
// way, with their arrays' capacity, so a steady frame's copies allocate none.
#include <cstddef>

class MaterialPropertyBlock;

// Storage for a renderer of `size` bytes; every intermediate renderer's fits.
void* AllocateIntermediateRendererStorage(std::size_t size);
void ReleaseIntermediateRendererStorage(void* block, std::size_t size);

// An empty block, possibly one given back earlier with its capacity.
MaterialPropertyBlock* AcquireIntermediatePropertyBlock();
// Empties the block and keeps it; null is ignored.
void ReleaseIntermediatePropertyBlock(MaterialPropertyBlock* block);

// Frees the kept storage and blocks; the engine's cleanup runs it.
void CleanupIntermediateRendererPool();
int GetKeptIntermediateRendererCount();
int GetKeptIntermediatePropertyBlockCount();
