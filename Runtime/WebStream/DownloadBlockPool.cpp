/*
 * Recycles blocks through a mutex-guarded stack of free ones. Take pops from it or allocates, and
 * Give pushes back or frees. In between, the caller owns the block, and the pool keeps no record
 * of it.
 */
#include "Runtime/WebStream/DownloadBlockPool.h"

#include "Runtime/Core/Memory/MemoryFunctions.h"

uint8_t* DownloadBlockPool::Take()
{
    {
        MutexLock lock(m_Mutex);
        if (!m_Free.empty())
        {
            uint8_t* block = m_Free.back();
            m_Free.pop_back();
            return block;
        }
    }
    // Allocated outside the lock. The bytes are uninitialised, and a reused block still holds its
    // old data.
    return static_cast<uint8_t*>(
        MallocInternal(kBlockSize, kDefaultMemoryAlignment, kMemFile, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__));
}

void DownloadBlockPool::Give(uint8_t* block)
{
    if (block == nullptr)
        return;
    {
        MutexLock lock(m_Mutex);
        // Caps idle memory at 4 * 131072 = 524288 bytes.
        if (static_cast<int>(m_Free.size()) < kMaxFreeBlocks)
        {
            m_Free.push_back(block);
            return;
        }
    }
    FreeInternal(block, kMemFile);
}

// Blocks still held by callers are not touched and can be given back afterwards.
void DownloadBlockPool::FreeAll()
{
    MutexLock lock(m_Mutex);
    for (uint8_t* block : m_Free)
        FreeInternal(block, kMemFile);
    m_Free.clear();
}

int DownloadBlockPool::GetFreeCount()
{
    MutexLock lock(m_Mutex);
    return static_cast<int>(m_Free.size());
}

DownloadBlockPool& GetDownloadBlockPool()
{
    // Never destroyed: the runtime's cleanup at exit frees its blocks after
    // the statics made later than its registration are gone.
    static DownloadBlockPool* const pool = new DownloadBlockPool;
    return *pool;
}

void CleanupDownloadBlockPool()
{
    GetDownloadBlockPool().FreeAll();
}
