#pragma once
// The script runtime's cycle collector at the engine's safe points: on the
// main thread, with no script code running.
#include <cstddef>

// One full collection (unused-asset collection runs one before it marks).
// Returns the number of script objects freed.
std::size_t ScriptingCollectCycles();

// The end of a frame: a collection once the objects that can form cycles
// have grown by half since the last one, and by kFrameCollectionGrowth at
// least, and no other thread is in the runtime (a frame never waits for a
// loading thread). A steady frame reads one count and allocates nothing.
constexpr std::size_t kFrameCollectionGrowth = 4096;
void ScriptingCollectCyclesAtFrameEnd();
