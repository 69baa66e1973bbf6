/*
 * Lends out 256-byte windows of a growing array for writing, then trims the array to the written
 * length in CompleteWriting. Growing may move the storage, so pointers from one lock must not be
 * used after a later lock has grown the array.
 */
#include "Runtime/SerializedFile/MemoryCacheWriter.h"

#include "Runtime/Base/Log.h"

#include <algorithm>

bool MemoryCacheWriter::CompleteWriting(std::size_t size)
{
    if (!m_Data->resize(size))
        return false;
    // Give back the growth slack of storage the array owns.
    if (m_Data->owns_data() && m_Data->capacity() != size)
    {
        DynamicArray<std::uint8_t> exact(m_Data->get_memory_label());
        if (!exact.reserve(size) || !exact.assign(m_Data->begin(), m_Data->end()))
            return false;
        *m_Data = std::move(exact);
    }
    return true;
}

int MemoryCacheWriter::LockCacheBlock(int block, unsigned char** start, unsigned char** end)
{
    // Block 2 needs 2 * 256 + 256 = 768 bytes; from a capacity of 512 the array reserves max(1024,
    // 768) = 1024, while its size becomes 768.
    const std::size_t needed = std::size_t(block) * kBlockSize + kBlockSize;
    ++m_LockCount;
    if (needed > m_Data->size())
    {
        const std::size_t capacity = m_Data->capacity();
        if (needed > capacity && !m_Data->reserve(std::max(capacity * 2, needed)))
        {
            // Out of memory (reported by the allocator): nothing more can be written.
            *start = m_DiscardBlock;
            *end = m_DiscardBlock + kBlockSize;
            return m_LockCount;
        }
        m_Data->resize(needed);
    }
    *start = m_Data->data() + std::size_t(block) * kBlockSize;
    *end = *start + kBlockSize;
    return m_LockCount;
}
