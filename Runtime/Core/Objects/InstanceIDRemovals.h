#pragma once
// How many objects have left the instance-ID table so far. A caller that
// keeps object pointers beside their instance IDs compares two readings: when
// they are equal, every ID still names the object it named before.
#include <atomic>
#include <cstdint>

namespace InstanceIDTableDetail
{
extern std::atomic<std::uint64_t> gRemovals;
}

// Inline: renderers ask it once per object per frame.
inline std::uint64_t GetInstanceIDRemovalCount()
{
    return InstanceIDTableDetail::gRemovals.load(std::memory_order_relaxed);
}
