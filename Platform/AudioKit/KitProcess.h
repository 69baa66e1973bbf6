#pragma once
// What the kit keeps for the whole process, apart from any system: the
// memory callbacks the host installs, the debug level, and the host's
// driver list. Systems come and go; this outlives them all. It is
// constant-initialised, so it is there before any static constructor runs
// and a reader reaches a field at a fixed address, without a guard.
#include "Platform/AudioKit/AudioKitTypes.h"
#include "Platform/AudioKit/HostAudioDrivers.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace AudioKit
{
struct MemoryCallbacks
{
    MemoryAllocCallback alloc = nullptr;
    MemoryReallocCallback realloc = nullptr;
    MemoryFreeCallback free = nullptr;
    unsigned typeMask = 0;
};

struct KitProcess
{
    // Installed once before any system exists; read from every kit thread.
    // Two slots: a callback set being replaced may still be read by a
    // thread that loaded it just before.
    std::atomic<const MemoryCallbacks*> callbacks{nullptr};
    MemoryCallbacks callbackSlots[2];
    int nextCallbackSlot = 0;

    std::atomic<int> debugLevel{0};

    std::mutex driversLock; // guards drivers
    std::vector<HostAudioDriver> drivers;
    std::atomic<unsigned> driversGeneration{0};
};

extern constinit KitProcess gKitProcess;
} // namespace AudioKit
