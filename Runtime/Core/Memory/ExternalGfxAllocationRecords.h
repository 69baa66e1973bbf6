#pragma once
// The memory manager's records of external graphics allocations, by handle
// (ExternalGfxAllocations.h); any thread, under the mutex.
#include "Runtime/Base/Mutex.h"
#include "Runtime/Core/Memory/StlAllocator.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>

struct ExternalGfxAllocation
{
    size_t size;
    const void* owner;
    const char* file;
    int line;
};

struct ExternalGfxAllocationRecords
{
    Mutex mutex;
    // Nodes under label 48, as the records were before the manager kept them.
    std::map<uint32_t, ExternalGfxAllocation, std::less<uint32_t>,
             StlAllocator<std::pair<const uint32_t, ExternalGfxAllocation>, kMemMemoryProfiler>>
        byKey;
};
