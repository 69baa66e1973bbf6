/*
 * Stores decoded LZMA output in a block table and rebuilds the file list from the first block as
 * the output grows.
 */
#include "Runtime/WebStream/CompressedFileStreamMemory.h"

#include "Runtime/Base/StringFormat.h"

#include <algorithm>

bool CompressedFileStreamMemory::AddFile(const std::string& name, uint32_t start, uint32_t end)
{
    // Only files whose data is complete are listed; the rest appear later.
    if (GetProcessedSize() >= end)
        m_Entries.push_back({name, end, m_Blocks.GetBlocks(), start});
    // True even for a skipped file, because false would refuse the whole directory.
    return true;
}

void CompressedFileStreamMemory::Finish()
{
    FinishMemoryStream();
    ReleaseDecoder();
}

void CompressedFileStreamMemory::WriteDecompressed(uint32_t length)
{
    // Waits for the first piece, when the total size is known.
    if (!m_Blocks.IsAllocated())
        m_Blocks.Allocate(GetTotalSize());
    if (!m_Blocks.Write(GetProcessedSize(), GetOutputBuffer(), length))
        SetError(Format("Could not allocate small decompress buffer block (size %d)", static_cast<int>(MemoryBlockTable::kBlockSize)));
}

bool CompressedFileStreamMemory::ReadStoredDirectory(bool keepError)
{
    const uint32_t produced = GetProcessedSize();
    // The table may not be allocated yet, so block 0 must not be asked for.
    if (produced == 0)
    {
        MutexLock lock(m_Mutex);
        m_Entries.clear();
        return true;
    }
    // The parser needs contiguous bytes, so the directory has to fit in block 0.
    const uint32_t length = std::min(produced, MemoryBlockTable::kBlockSize);
    return ReadDirectory(m_Blocks.GetBlock(0), length, keepError);
}
