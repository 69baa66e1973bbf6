#pragma once
// A counter that moves whenever the answer of a search by tag or path may
// change: a game object joins or leaves the active lists (activated,
// deactivated, woken, destroyed, or its tag changed). Caches of such searches keep the
// value they were filled at and search again when it differs. Main thread
// only.
#include <cstdint>

uint32_t GetActiveGameObjectListsEpoch();
void AdvanceActiveGameObjectListsEpoch();
