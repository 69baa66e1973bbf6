/*
 * Feeds decoded LZMA pieces to a disk-cache writer. The first piece reserves room for the whole
 * body and fills the entry list, and later pieces are sorted into files by that list. Finish
 * commits only a stream without errors.
 */
#include "Runtime/WebStream/CompressedFileStreamDiskCache.h"

#include <algorithm>

CompressedFileStreamDiskCache::CompressedFileStreamDiskCache(const std::string& cacheURL, int cacheVersion)
    : m_Writer(cacheURL, cacheVersion)
{
}

bool CompressedFileStreamDiskCache::AddFile(const std::string& name, uint32_t start, uint32_t end)
{
    if (!DiskCacheEntryWriter::AcceptsEntry(m_Entries, name, start))
        return false;
    m_Entries.push_back({name, end, nullptr, start});
    return true;
}

void CompressedFileStreamDiskCache::WriteDecompressed(uint32_t length)
{
    const uint32_t position = GetProcessedSize();
    std::string error;
    // The directory must lie within the first decoded piece.
    if (position == 0)
    {
        if (!m_Writer.ReserveSpace(GetTotalSize(), error))
        {
            SetError(error);
            return;
        }
        if (!ReadDirectory(GetOutputBuffer(), length))
            return;
    }
    // Once an error is recorded no further piece is written, as Finish will not commit such a
    // stream.
    if (HasError())
        return;
    // Cuts off output beyond the total: with a total of 300000 and position 262144, at most 37856
    // bytes are passed on.
    length = std::min(length, GetTotalSize() - position);
    if (!m_Writer.WritePiece(m_Entries, position, GetOutputBuffer(), length, error))
        SetError(error);
}

void CompressedFileStreamDiskCache::Finish()
{
    std::string error;
    if (!HasError() && !m_Writer.Commit(m_Entries, error))
        SetError(error);
    ReleaseDecoder();
}

void CompressedFileStreamDiskCache::Cleanup()
{
    std::string error;
    if (!m_Writer.RemoveCommittedEntry(error))
        SetError(error);
    ReleaseDecoder();
}
