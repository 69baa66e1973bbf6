#include "Runtime/Navigation/Core/NavMemory.h"

#include "Runtime/Core/Memory/MemoryFunctions.h"

// Failures answer null so that callers report out of memory themselves.
void* navAlloc(size_t size)
{
    return MallocInternal(size, 16, kMemNavigation, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__);
}

void* navRealloc(void* p, size_t size)
{
    return ReallocInternal(p, size, 16, kMemNavigation, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__);
}

void navFree(void* p)
{
    if (p != nullptr)
        FreeInternal(p, kMemNavigation);
}
