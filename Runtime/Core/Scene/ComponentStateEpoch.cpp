/*
 * Holds one process-wide count that starts at zero; each advance is an atomic add, so simultaneous
 * advances are not lost.
 */
#include "Runtime/Core/Scene/ComponentStateEpoch.h"

#include <atomic>

namespace ComponentStateEpochDetail
{
std::atomic<uint32_t> gCounter{0};
} // namespace ComponentStateEpochDetail

const std::atomic<uint32_t>& GetComponentStateEpochCounter() { return ComponentStateEpochDetail::gCounter; }
void AdvanceComponentStateEpoch() { ComponentStateEpochDetail::gCounter.fetch_add(1, std::memory_order_relaxed); }
