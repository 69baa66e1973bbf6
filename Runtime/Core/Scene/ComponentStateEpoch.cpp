#include "Runtime/Core/Scene/ComponentStateEpoch.h"

#include <atomic>

namespace
{
// Relaxed: the counter orders nothing itself; objects read on the loading
// thread reach the main thread through the persistent manager's locks.
std::atomic<uint32_t> s_ComponentStateEpoch{0};
}

const std::atomic<uint32_t>& GetComponentStateEpochCounter() { return s_ComponentStateEpoch; }
uint32_t GetComponentStateEpoch() { return s_ComponentStateEpoch.load(std::memory_order_relaxed); }
void AdvanceComponentStateEpoch() { s_ComponentStateEpoch.fetch_add(1, std::memory_order_relaxed); }
