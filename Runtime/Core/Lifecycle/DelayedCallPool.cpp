/*
 * Creates a pool for blocks of the given size and registers it as static unless allocation failed.
 */
#include "Runtime/Core/Lifecycle/DelayedCallPool.h"

MemoryPool* DelayedCallPoolDetail::MakeStaticPool(int blockSize)
{
    auto* pool = new (kMemPoolAlloc, false, 16, __FILE__, __LINE__)
        MemoryPool(false, "mempoolalloc", blockSize, 32768, kMemPoolAlloc);
    if (pool != nullptr)
        RegisterStaticMemoryPool(pool);
    return pool;
}
