/*
 * Parses the container's directory, holds the entries and the first error under m_Mutex, and
 * checks the CRC of memory streams. ReadDirectory validates the full set of records before it
 * offers them to the subclass's AddFile, which decides what enters m_Entries. A failed read during
 * download leaves the list empty until a later call succeeds.
 */
#include "Runtime/WebStream/FileStream.h"

#include "Runtime/Base/StringFormat.h"
#include "Runtime/Base/CRC32.h"
#include "Runtime/WebStream/MemoryBlockTable.h"

#include "Runtime/WebStream/BigEndianReader.h"

#include <cstring>

namespace
{
const char* const kCantReadDirectoryError = "Invalid Ruvov Web File (Can't read Directory).";
} // namespace

bool FileStream::ReadDirectory(const uint8_t* buffer, uint32_t length)
{
    return ReadDirectory(buffer, length, true);
}

bool FileStream::ReadDirectoryDuringDownload()
{
    return ReadStoredDirectory(false);
}

bool FileStream::ReadDirectory(const uint8_t* buffer, uint32_t length, bool keepError)
{
    // Held for the whole rebuild so that GetEntries never copies a half-filled list. SetError
    // locks it again below, so Mutex must let the same thread re-enter.
    MutexLock lock(m_Mutex);
    m_Entries.clear();

    // Without the block that holds it (its memory could not be had) the
    // directory cannot be read.
    if (buffer == nullptr)
        length = 0;
    BigEndianReader reader{buffer, buffer + length};
    uint32_t count = 0;
    bool readable = reader.ReadU32(count);
    std::vector<FileStreamEntry> parsed;
    // No memory is reserved from count; a count larger than the data supports ends at the first
    // failed read.
    for (uint32_t i = 0; readable && i < count; ++i)
    {
        FileStreamEntry entry;
        uint32_t offset = 0, size = 0;
        readable = reader.ReadText(entry.name) && reader.ReadU32(offset) && reader.ReadU32(size);
        // An end past 4 GiB cannot be a position in the data.
        readable = readable && uint64_t(offset) + size <= 0xFFFFFFFFu;
        entry.start = offset;
        // Offset 0xFFFFFFF0 with size 0x20 would wrap here, but the test above has already marked
        // it unreadable.
        entry.end = offset + size;
        parsed.push_back(std::move(entry));
    }
    for (size_t i = 0; readable && i < parsed.size(); ++i)
        readable = AddFile(parsed[i].name, parsed[i].start, parsed[i].end);

    if (!readable)
    {
        m_Entries.clear();
        if (keepError)
            SetError(kCantReadDirectoryError);
    }
    return readable;
}

std::vector<FileStreamEntry> FileStream::GetEntries() const
{
    MutexLock lock(m_Mutex);
    return m_Entries;
}

std::string FileStream::GetError() const
{
    MutexLock lock(m_Mutex);
    return m_Error;
}

bool FileStream::HasError() const
{
    MutexLock lock(m_Mutex);
    return !m_Error.empty();
}

void FileStream::SetError(const std::string& error)
{
    MutexLock lock(m_Mutex);
    if (m_Error.empty())
        m_Error = error;
}

void FileStream::FinishMemoryStream()
{
    // The CRC walks m_Entries, so the list is rebuilt first. If that fails, its error is already
    // set and a CRC mismatch cannot replace it.
    ReadStoredDirectory(true);
    CheckCRC();
}

void FileStream::CheckCRC()
{
    // An expected CRC of 0 turns the check off.
    if (m_ExpectedCRC == 0)
        return;
    uint32_t crc = CRC32Init();
    // Sums only the ranges of listed files, in directory order; the directory's own bytes are left
    // out.
    for (const FileStreamEntry& entry : GetEntries())
    {
        if (entry.blocks != nullptr)
            crc = CRC32UpdateBlocks(crc, entry.blocks, entry.start, entry.end);
    }
    crc = CRC32Finish(crc);
    if (crc != m_ExpectedCRC)
        SetError(Format("CRC Mismatch. Provided %x, calculated %x from downloaded data. Will not load AssetBundle", m_ExpectedCRC, crc));
}
