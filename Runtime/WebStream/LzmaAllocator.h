#pragma once
// Allocator handed to the LZMA decoder. It keeps one 8 MiB buffer for the
// usual dictionary size and lends it to one decoder at a time; every other
// request (and a second 8 MiB one) is an ordinary 16-byte aligned allocation.
#include "Runtime/Base/Mutex.h"

#include <cstddef>
#include <lzma.h>

class LzmaAllocator
{
public:
    static constexpr size_t kCachedBufferSize = 8388608;

    LzmaAllocator();
    LzmaAllocator(const LzmaAllocator&) = delete;
    LzmaAllocator& operator=(const LzmaAllocator&) = delete;

    void* Allocate(size_t size);
    void Free(void* pointer);
    // Frees the cached buffer (engine shutdown); it must not be lent out.
    void ReleaseCachedBuffer();

    bool IsCachedBufferInUse();
    bool IsCachedBuffer(const void* pointer);

    // The allocator table the decoder library calls.
    const lzma_allocator* GetLzmaAllocator() const { return &m_Table; }

private:
    lzma_allocator m_Table;
    Mutex m_Mutex;
    void* m_CachedBuffer = nullptr;
    bool m_CachedBufferInUse = false;
};

// The process-wide allocator of every container decoder.
LzmaAllocator& GetLzmaAllocator();
// Engine shutdown: frees the cached dictionary buffer.
void CleanupLzmaAllocator();
