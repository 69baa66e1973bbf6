#pragma once
// A counter that moves whenever a transform's cached world matrix is dropped
// or a rect transform's rectangle changes, so whenever where anything is
// placed may change. Caches of placement (screen rectangles of graphics)
// keep the value they were filled at and refill when it differs. Main thread.
#include <cstdint>

uint32_t GetTransformPlacementEpoch();
void AdvanceTransformPlacementEpoch();
