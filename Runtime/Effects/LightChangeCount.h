#pragma once
// How many changes lights have seen so far: a setting, a derived value, the
// transform cache or the light list. A caller that keeps a result worked out
// from lights compares two readings: when they are equal, no light input
// changed in between.
#include <atomic>
#include <cstdint>

namespace LightChangeDetail
{
extern std::atomic<std::uint64_t> gChanges;
}

inline std::uint64_t GetLightChangeCount() { return LightChangeDetail::gChanges.load(std::memory_order_relaxed); }

// Lights may be read in on the loading thread, hence atomic.
inline void NoteLightChanged() { LightChangeDetail::gChanges.fetch_add(1, std::memory_order_relaxed); }
