/*
 * Passes a stored body to a disk-cache writer piece by piece. The first piece yields the directory
 * and reserves room for the whole body; Finish then commits the entry, and Cleanup removes a
 * committed one.
 */
#include "Runtime/WebStream/UncompressedFileStreamDiskCache.h"

#include <algorithm>

UncompressedFileStreamDiskCache::UncompressedFileStreamDiskCache(const std::string& cacheURL, int cacheVersion)
    : m_Writer(cacheURL, cacheVersion)
{
}

bool UncompressedFileStreamDiskCache::AddFile(const std::string& name, uint32_t start, uint32_t end)
{
    if (!DiskCacheEntryWriter::AcceptsEntry(m_Entries, name, start))
        return false;
    // The block pointer is null because the bytes go to disk.
    m_Entries.push_back({name, end, nullptr, start});
    return true;
}

void UncompressedFileStreamDiskCache::Process(const uint8_t* data, uint32_t length)
{
    // The piece that crosses the expected size is still written in full;
    // the length check at the end fails the stream.
    if (GetProcessedSize() > m_ExpectedSize || length == 0 || HasError())
        return;
    std::string error;
    while (length > 0)
    {
        // 600000 bytes are split into 262144, 262144 and 75712.
        const uint32_t piece = std::min(length, kPieceSize);
        const uint32_t position = GetProcessedSize();
        // The directory must lie within the first piece after the header.
        if (!m_DirectoryRead)
        {
            // Comes before any write, as the writer needs the entries to place the bytes.
            if (!ReadDirectory(data, piece))
                return;
            if (!m_Writer.ReserveSpace(m_ExpectedSize, error))
            {
                SetError(error);
                return;
            }
            m_DirectoryRead = true;
        }
        if (!m_Writer.WritePiece(m_Entries, position, data, piece, error))
            SetError(error);
        // Added in 64 bits and clamped: 0xFFFFFFF0 plus 0x20 becomes 0xFFFFFFFF instead of
        // wrapping to 0x10.
        m_ProcessedCount.store(static_cast<uint32_t>(std::min<uint64_t>(uint64_t(position) + piece, 0xFFFFFFFFu)),
                               std::memory_order_release);
        data += piece;
        length -= piece;
    }
}

void UncompressedFileStreamDiskCache::Finish()
{
    std::string error;
    // After an error nothing is committed.
    if (!HasError() && !m_Writer.Commit(m_Entries, error))
        SetError(error);
}

void UncompressedFileStreamDiskCache::Cleanup()
{
    std::string error;
    if (!m_Writer.RemoveCommittedEntry(error))
        SetError(error);
}
