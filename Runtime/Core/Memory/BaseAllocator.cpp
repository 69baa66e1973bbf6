/*
 * Default for allocators without reallocation of their own: answers null and leaves the block
 * alone.
 */
#include "Runtime/Core/Memory/BaseAllocator.h"

void* BaseAllocator::Reallocate(void*, size_t, int) { return nullptr; }
