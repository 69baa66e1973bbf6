#pragma once
// Two-level segregated-fit heap over caller-supplied memory: constant-time
// allocate and free, immediate coalescing, 8-byte aligned blocks.
// The control structure lives at the start of the memory it manages.
#include <cstddef>

using TlsfHeap = void*;
// Visits every block of the heap: the user pointer, its usable size, used or free.
using TlsfWalker = void (*)(void* block, size_t size, bool used, void* user);

// Builds a heap inside [memory, memory + bytes); null if the memory is too small.
TlsfHeap TlsfCreateWithPool(void* memory, size_t bytes);
void TlsfDestroy(TlsfHeap heap);
void* TlsfMalloc(TlsfHeap heap, size_t size);
void TlsfFree(TlsfHeap heap, void* block);
// Grows or shrinks in place when it can, else moves; null (block intact) on failure.
void* TlsfRealloc(TlsfHeap heap, void* block, size_t size);
// Usable size of a block the heap handed out.
size_t TlsfBlockSize(const void* block);
// Walks the whole pool; true when the heap's lists and blocks are consistent.
bool TlsfCheck(TlsfHeap heap);
void TlsfWalkPool(TlsfHeap heap, TlsfWalker walker, void* user);
// Bytes the control structure takes from the front of the memory.
size_t TlsfControlSize();
