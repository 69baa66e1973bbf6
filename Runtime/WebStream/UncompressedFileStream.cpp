#include "Runtime/WebStream/UncompressedFileStream.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"

#include <algorithm>

bool UncompressedFileStream::AddFile(const std::string& name, uint32_t start, uint32_t end)
{
    if (m_StoredCount.load(std::memory_order_acquire) >= end)
        m_Entries.push_back({name, end, m_Blocks.GetBlocks(), start});
    return true;
}

void UncompressedFileStream::Process(const uint8_t* data, uint32_t length)
{
    if (!m_Blocks.IsAllocated())
        m_Blocks.Allocate(m_ExpectedSize);

    const uint32_t position = GetProcessedSize();
    // The count keeps growing past the expected size so that the length
    // check at the end sees the overflow; the overflowing piece is dropped.
    const uint64_t newCount = uint64_t(position) + length;
    const uint32_t clampedCount = static_cast<uint32_t>(std::min<uint64_t>(newCount, 0xFFFFFFFFu));
    if (newCount > m_ExpectedSize)
    {
        m_ProcessedCount.store(clampedCount, std::memory_order_release);
        ErrorString(Format("Processing more than expected, %d < %d", static_cast<int>(newCount), static_cast<int>(m_ExpectedSize)));
        return;
    }
    if (!m_Blocks.Write(position, data, length))
        SetError(Format("Could not allocate small decompress buffer block (size %d)", static_cast<int>(MemoryBlockTable::kBlockSize)));
    // Published after the bytes are in place: readers trust the counts.
    m_StoredCount.store(clampedCount, std::memory_order_release);
    m_ProcessedCount.store(clampedCount, std::memory_order_release);
}

bool UncompressedFileStream::ReadStoredDirectory(bool keepError)
{
    const uint32_t produced = m_StoredCount.load(std::memory_order_acquire);
    if (produced == 0)
    {
        MutexLock lock(m_Mutex);
        m_Entries.clear();
        return true;
    }
    const uint32_t length = std::min(produced, MemoryBlockTable::kBlockSize);
    return ReadDirectory(m_Blocks.GetBlock(0), length, keepError);
}
