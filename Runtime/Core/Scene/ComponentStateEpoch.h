#pragma once
// A counter that moves whenever the answer of a component query may change:
// a component joins or leaves a game object, a behaviour is switched on or
// off or joins or leaves its managers, a game object becomes active or
// inactive in the hierarchy, or a behaviour's script class or instance
// changes. Caches of per-object queries keep the value they were
// filled at and refill when it differs. Read on the main thread; advanced
// from any thread, since a game object read on the loading thread advances
// it.
#include <atomic>
#include <cstdint>

namespace ComponentStateEpochDetail
{
// Relaxed: the counter orders nothing itself; objects read on the loading
// thread reach the main thread through the persistent manager's locks.
extern std::atomic<uint32_t> gCounter;
} // namespace ComponentStateEpochDetail

inline uint32_t GetComponentStateEpoch() { return ComponentStateEpochDetail::gCounter.load(std::memory_order_relaxed); }
// The counter itself, at a fixed address for as long as the process runs,
// so the script side can read it in place instead of calling for it.
const std::atomic<uint32_t>& GetComponentStateEpochCounter();
void AdvanceComponentStateEpoch();
