#pragma once
// The runtime's state generation (Runtime.h's StateGeneration) read in line,
// for caches that check it on every use.
#include <atomic>
#include <cstdint>

namespace ScriptRuntime
{
extern std::atomic<uint64_t> g_StateGeneration; // moved by each state made

inline uint64_t CurrentStateGeneration() { return g_StateGeneration.load(std::memory_order_acquire); }
} // namespace ScriptRuntime
