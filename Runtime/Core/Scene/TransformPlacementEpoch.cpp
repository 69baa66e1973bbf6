#include "Runtime/Core/Scene/TransformPlacementEpoch.h"

#include <atomic>

namespace
{
// Atomic: reading objects on the loading thread moves it too.
std::atomic<uint32_t> s_TransformPlacementEpoch{0};
}

uint32_t GetTransformPlacementEpoch() { return s_TransformPlacementEpoch.load(std::memory_order_relaxed); }
void AdvanceTransformPlacementEpoch() { s_TransformPlacementEpoch.fetch_add(1, std::memory_order_relaxed); }
