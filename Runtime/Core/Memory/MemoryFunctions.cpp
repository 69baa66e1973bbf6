/*
 * Forwards the labelled calls unchanged to the one memory manager, which does the work.
 */
#include "Runtime/Core/Memory/MemoryFunctions.h"

#include "Runtime/Core/Memory/MemoryManager.h"

void* MallocInternal(size_t size, int alignment, MemoryLabel label, int options, const char* file, int line)
{
    return GetMemoryManager().Allocate(size, alignment, label, options, file, line);
}

void FreeInternal(void* p, MemoryLabel label) { GetMemoryManager().Deallocate(p, label); }

void* ReallocInternal(void* p, size_t size, int alignment, MemoryLabel label, int options, const char* file, int line)
{
    return GetMemoryManager().Reallocate(p, size, alignment, label, options, file, line);
}

// Options of 0 leave the manager to report a failure; null then skips the constructor.
void* operator new(size_t size, MemoryLabel label, bool, int alignment, const char* file, int line) noexcept
{
    return GetMemoryManager().Allocate(size, alignment, label, 0, file, line);
}

// The language calls this form only when a constructor throws after the matching new.
void operator delete(void* p, MemoryLabel label, bool, int, const char*, int) noexcept
{
    GetMemoryManager().Deallocate(p, label);
}
