#include "Runtime/WebStream/DownloadBlockPool.h"

#include <new>

namespace
{
constexpr std::align_val_t kAlignment{16};
}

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
    return static_cast<uint8_t*>(::operator new(kBlockSize, kAlignment, std::nothrow));
}

void DownloadBlockPool::Give(uint8_t* block)
{
    if (block == nullptr)
        return;
    {
        MutexLock lock(m_Mutex);
        if (static_cast<int>(m_Free.size()) < kMaxFreeBlocks)
        {
            m_Free.push_back(block);
            return;
        }
    }
    ::operator delete(block, kAlignment);
}

void DownloadBlockPool::FreeAll()
{
    MutexLock lock(m_Mutex);
    for (uint8_t* block : m_Free)
        ::operator delete(block, kAlignment);
    m_Free.clear();
}

int DownloadBlockPool::GetFreeCount()
{
    MutexLock lock(m_Mutex);
    return static_cast<int>(m_Free.size());
}

DownloadBlockPool& GetDownloadBlockPool()
{
    static DownloadBlockPool pool;
    return pool;
}

void CleanupDownloadBlockPool()
{
    GetDownloadBlockPool().FreeAll();
}
