#include "Runtime/Core/Serialize/CachedReader.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Serialize/CacheReaderBase.h"

#include <algorithm>

void CachedReader::InitRead(CacheReaderBase& cacher, std::size_t position, std::size_t size)
{
    if (m_Cacher && m_Block != -1)
        m_Cacher->UnlockCacheBlock(m_Block);   // a previous pass that never ended

    m_Cacher = &cacher;
    m_CacheSize = cacher.GetCacheSize();
    m_MinimumPosition = position;
    m_MaximumPosition = position + size;
    m_Contiguous = cacher.GetContiguousBytes();
    m_FileLength = cacher.GetFileLength();
    m_ReadableEnd = std::min(m_MaximumPosition, m_FileLength);
    LockBlock(int(position / m_CacheSize));

    // Only the first block is cut at the window end; later blocks are used to their own end.
    std::size_t blockEnd = BlockFilePosition() + std::size_t(m_CacheEnd - m_CacheStart);
    if (m_MaximumPosition < blockEnd)
        m_CacheEnd = m_CacheStart + (m_MaximumPosition - BlockFilePosition());

    // Valid even when an earlier pass left the reader out of bounds.
    m_CachePosition = m_CacheStart + (position - BlockFilePosition());
    SetPosition(position);
}

std::size_t CachedReader::End()
{
    if (m_Block == -1)
        return 0;
    std::size_t position = GetPosition();
    OutOfBoundsError(position, 0);
    m_Cacher->UnlockCacheBlock(m_Block);
    m_Block = -1;
    return position;
}

void CachedReader::LockBlock(int block)
{
    m_Block = block;
    m_Cacher->LockCacheBlock(block, &m_CacheStart, &m_CacheEnd);
}

void CachedReader::SetPosition(std::size_t position)
{
    OutOfBoundsError(position, 0);
    if (m_OutOfBoundsRead)
        return;
    int block = int(position / m_CacheSize);
    if (block != m_Block)
    {
        m_Cacher->UnlockCacheBlock(m_Block);
        LockBlock(block);
    }
    m_CachePosition = m_CacheStart + (position - BlockFilePosition());
}

const unsigned char* CachedReader::GetReadableRun(std::size_t& available) const
{
    available = 0;
    if (m_Contiguous == nullptr || m_Block == -1 || !CanReadInBounds(1))
        return nullptr;
    const std::size_t position = GetPosition();
    available = m_ReadableEnd - position;
    return m_Contiguous + position;
}

void CachedReader::MovePastParsed(std::size_t lastReadEnd, std::size_t end)
{
    // The run's blocks are its own bytes: the reader steps onto the block
    // it would have locked without asking the source (one lock stays held).
    const int block = int((lastReadEnd - 1) / std::size_t(m_CacheSize));
    if (block != m_Block)
    {
        m_Block = block;
        const std::size_t start = BlockFilePosition();
        m_CacheStart = const_cast<unsigned char*>(m_Contiguous) + start;
        m_CacheEnd = m_CacheStart + std::min(std::size_t(m_CacheSize), m_FileLength - start);
    }
    m_CachePosition = m_CacheStart + (end - BlockFilePosition());
}

void CachedReader::ReadSlow(void* data, std::size_t size)
{
    std::size_t position = GetPosition();
    OutOfBoundsError(position, size);
    if (m_OutOfBoundsRead)
    {
        std::memset(data, 0, size);
        return;
    }

    // The whole range is inside the file and the window, so every block it
    // touches holds its bytes: copy block by block without checking again.
    unsigned char* destination = static_cast<unsigned char*>(data);
    const std::size_t blockSize = std::size_t(m_CacheSize);
    while (size != 0)
    {
        const std::size_t offset = position % blockSize;
        if (offset == 0 && size >= blockSize)
        {
            // Whole blocks bypass the block cache in one direct read.
            const std::size_t whole = size / blockSize * blockSize;
            m_Cacher->DirectRead(destination, position, whole);
            m_CachePosition += whole;
            destination += whole;
            position += whole;
            size -= whole;
            continue;
        }
        const int block = int(position / blockSize);
        if (block != m_Block)
        {
            m_Cacher->UnlockCacheBlock(m_Block);
            LockBlock(block);
        }
        const std::size_t piece = std::min(size, blockSize - offset);
        m_CachePosition = m_CacheStart + offset;
        std::memcpy(destination, m_CachePosition, piece);
        m_CachePosition += piece;
        destination += piece;
        position += piece;
        size -= piece;
    }
}

void CachedReader::UpdateReadCache(void* data, std::size_t size)
{
    std::size_t position = GetPosition();
    OutOfBoundsError(position, size);
    if (m_OutOfBoundsRead)
    {
        std::memset(data, 0, size);
        return;
    }

    unsigned char* destination = static_cast<unsigned char*>(data);
    SetPosition(position);
    std::size_t available = m_CacheEnd > m_CachePosition ? std::size_t(m_CacheEnd - m_CachePosition) : 0;
    std::size_t inBlock = std::min(size, available);
    std::memcpy(destination, m_CachePosition, inBlock);
    if (inBlock == size)
    {
        m_CachePosition += size;
        return;
    }

    // The rest starts at the beginning of the next block.
    SetPosition(position + size);
    std::size_t restStart = position + inBlock;
    std::size_t rest = size - inBlock;
    std::size_t copied = 0;
    if (restStart >= BlockFilePosition())
    {
        unsigned char* source = m_CacheStart + (restStart - BlockFilePosition());
        if (source < m_CacheEnd)
            copied = std::min(rest, std::size_t(m_CacheEnd - source));
        std::memcpy(destination + inBlock, source, copied);
    }
    std::memset(destination + inBlock + copied, 0, rest - copied);
}

void CachedReader::Skip(std::size_t size)
{
    if (m_CacheEnd - m_CachePosition < std::ptrdiff_t(size))
        SetPosition(GetPosition() + size);
    else
        m_CachePosition += size;
}

void CachedReader::Align()
{
    // Counted from the window's start, as the writer padded the object: a
    // file that begins at any offset of its stream (the files inside a
    // downloaded bundle) reads the same fields as one read from its own file.
    const std::size_t offset = GetPosition() - m_MinimumPosition;
    m_CachePosition += ((offset + 3) & ~std::size_t(3)) - offset;
}

void CachedReader::OutOfBoundsError(std::size_t position, std::size_t size)
{
    if (m_OutOfBoundsRead)
        return;

    const std::size_t end = position + size;
    const std::size_t fileLength = m_Cacher->GetFileLength();
    if (end <= fileLength && end <= m_MaximumPosition && position >= m_MinimumPosition)
        return; // the common case: no message, so no path to fetch

    const char* kMessage = "The file '%s' is corrupted! Remove it and launch ruvov again!\n[Position out of bounds! %zu %s %zu]";
    const std::string path = m_Cacher->GetPathName();
    if (end > fileLength)
        ErrorString(Format(kMessage, path.c_str(), end, ">", fileLength));
    if (end > m_MaximumPosition)
        ErrorString(Format(kMessage, path.c_str(), end, ">", m_MaximumPosition));
    if (position < m_MinimumPosition)
        ErrorString(Format(kMessage, path.c_str(), position, "<", m_MinimumPosition));
    m_OutOfBoundsRead = true;
}

void CachedReader::SetActiveResourceImage(ResourceImageKind kind)
{
    m_ResourceImagePending = true;
    m_ActiveResourceImage = m_ResourceImageGroup.images[kind];
}

void CachedReader::ClearActiveResourceImage()
{
    m_ResourceImagePending = false;
    m_ActiveResourceImage = nullptr;
}

namespace
{
void ReportMissingResourceImage(const CacheReaderBase* cacher)
{
    std::string path = cacher ? cacher->GetPathName() : std::string();
    ErrorString("Resource image for '" + path + "' couldn't be loaded!");
}
} // namespace

const void* CachedReader::FetchResourceImageData(std::size_t offset, std::size_t size)
{
    const ResourceImage* image = m_ActiveResourceImage;
    if (!image || !image->data)
    {
        ReportMissingResourceImage(m_Cacher);
        return nullptr;
    }
    // Offsets come from the file: never hand out bytes beyond the image.
    if (offset > image->size || size > image->size - offset)
    {
        ErrorString(Format("Resource image '%s' is too short: %zu bytes at offset %zu requested, %zu held",
                           image->path.c_str(), size, offset, image->size));
        return nullptr;
    }
    return image->data.get() + offset;
}

void CachedReader::GetResourceImageStreamingInfo(std::size_t offset, std::size_t size, StreamingInfo& info) const
{
    info.offset = offset;
    info.size = size;
    if (m_ActiveResourceImage)
        info.path = m_ActiveResourceImage->path;
    else
    {
        info.path.clear();
        ReportMissingResourceImage(m_Cacher);
    }
}

bool CachedReader::ReadStreamedResourceInfo(std::size_t size, std::size_t offset, StreamingInfo& out) const
{
    const ResourceImage* companion = GetStreamedResourceImage();
    if (companion == nullptr)
    {
        out = StreamingInfo{};
        return false;
    }
    out.offset = offset;
    out.size = size;
    out.path = companion->path;
    return true;
}
