#pragma once
// A counter that moves whenever a transform's local values, its parent or
// its cached world matrix change (silent, raw and deferred setters too), or
// a rect transform's rectangle or a GUI texture's pixel inset changes, so
// whenever where anything is placed may change. Caches of placement (screen rectangles of graphics) keep the
// value they were filled at and refill when it differs. Read on the main
// thread; advanced from any thread.
#include <cstdint>

uint32_t GetTransformPlacementEpoch();
void AdvanceTransformPlacementEpoch();
