#pragma once
// The labelled entry points every engine module allocates through. Each one
// forwards to the process-wide MemoryManager.
#include "Runtime/Core/Memory/MemoryLabels.h"

#include <cstddef>

// Allocation options: bit 0 answers null on failure instead of reporting.
enum AllocateOptions
{
    kAllocateOptionNone = 0,
    kAllocateOptionReturnNullIfOutOfMemory = 1,
};

constexpr int kDefaultMemoryAlignment = 16;

void* MallocInternal(size_t size, int alignment, MemoryLabel label, int options, const char* file, int line);
void FreeInternal(void* p, MemoryLabel label);
void* ReallocInternal(void* p, size_t size, int alignment, MemoryLabel label, int options, const char* file, int line);

// Labelled placement new used by engine object constructors. It is noexcept,
// so a failed allocation makes the new-expression yield null instead of
// constructing into null.
void* operator new(size_t size, MemoryLabel label, bool, int alignment, const char* file, int line) noexcept;
void operator delete(void* p, MemoryLabel label, bool, int, const char*, int) noexcept;

// Destroys an object made with the labelled new and releases its memory.
template <class T>
void DeleteWithLabel(T* object, MemoryLabel label)
{
    if (object == nullptr)
        return;
    object->~T();
    FreeInternal(const_cast<void*>(static_cast<const volatile void*>(object)), label);
}
