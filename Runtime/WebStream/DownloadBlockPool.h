#pragma once
// Process-wide pool of the 128 KiB blocks that carry downloaded bytes to the
// web-stream workers. Keeps at most kMaxFreeBlocks returned blocks for reuse.
#include "Runtime/Base/Mutex.h"

#include <cstdint>
#include <vector>

class DownloadBlockPool
{
public:
    static constexpr uint32_t kBlockSize = 131072;
    static constexpr int kMaxFreeBlocks = 4;

    DownloadBlockPool() = default;
    ~DownloadBlockPool() { FreeAll(); }
    DownloadBlockPool(const DownloadBlockPool&) = delete;
    DownloadBlockPool& operator=(const DownloadBlockPool&) = delete;

    // The most recently returned block, or a new one (null when memory is out).
    uint8_t* Take();
    // Keeps the block while fewer than kMaxFreeBlocks are kept, else frees it.
    void Give(uint8_t* block);
    void FreeAll();
    int GetFreeCount();

private:
    Mutex m_Mutex;
    std::vector<uint8_t*> m_Free;
};

DownloadBlockPool& GetDownloadBlockPool();
// Engine shutdown: frees the blocks the pool keeps.
void CleanupDownloadBlockPool();
