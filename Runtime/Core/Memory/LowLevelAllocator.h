#pragma once
// System-heap source of the heap allocators: every block carries a 16-byte
// prefix whose first word holds the requested size.
#include <cstddef>

struct LowLevelAllocator
{
    static constexpr size_t kPrefix = 16;

    static void* Malloc(size_t size);
    static void* Zeroed(size_t count, size_t elementSize);
    static void* Realloc(void* p, size_t size);
    static void Free(void* p);
    static size_t GetSize(const void* p) { return *reinterpret_cast<const size_t*>(static_cast<const char*>(p) - kPrefix); }

    // Sets the process's system heap to keep what is freed mapped (up to a
    // generous limit) instead of handing it back after each large release.
    // A thread that produces a batch of large blocks another thread frees
    // would otherwise fault every page of the next batch in again.
    static void KeepReleasedMemoryMapped();
};
