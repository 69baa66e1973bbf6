#pragma once
// Byte stream over the blocks of a CacheReaderBase, confined to a window of
// the file (one object's data). The first read outside the window or the file
// is reported once; from then on slow-path reads answer zeros.
#include "Runtime/Core/Serialize/ResourceImage.h"

#include <cstddef>
#include <cstring>

class CacheReaderBase;

class CachedReader
{
public:
    CachedReader() = default;
    CachedReader(const CachedReader&) = delete;
    CachedReader& operator=(const CachedReader&) = delete;

    // Starts a pass over the window [position, position + size).
    void InitRead(CacheReaderBase& cacher, std::size_t position, std::size_t size);
    // Ends the pass, unlocking the block; answers the final file position.
    std::size_t End();

    void SetPosition(std::size_t position);
    std::size_t GetPosition() const { return m_CachePosition - m_CacheStart + std::size_t(m_Block) * m_CacheSize; }
    // Bytes between the position and the window end (0 when at or past it).
    std::size_t GetBytesLeftInWindow() const
    {
        const std::size_t position = GetPosition();
        return position < m_MaximumPosition ? m_MaximumPosition - position : 0;
    }
    bool IsOutOfBounds() const { return m_OutOfBoundsRead; }
    // Whether the next size bytes lie inside both the window and the file
    // and no read has failed: reading them as one block or piece by piece
    // then gives the same bytes and reports nothing.
    bool CanReadInBounds(std::size_t size) const
    {
        const std::size_t position = GetPosition();
        return !m_OutOfBoundsRead && position >= m_MinimumPosition && position <= m_ReadableEnd &&
               size <= m_ReadableEnd - position;
    }

    // One value: a bounds test against the block and a typed load. The typed
    // (not byte-wise) load lets the compiler keep the position in a register.
    template<class T> void Read(T& data)
    {
        if (sizeof(T) <= BytesLeftInBlock())
        {
            using Unaligned __attribute__((aligned(1))) = T;
            data = *reinterpret_cast<const Unaligned*>(m_CachePosition);
            m_CachePosition += sizeof(T);
        }
        else
            UpdateReadCache(&data, sizeof(T));
    }
    void Read(void* data, std::size_t size)
    {
        if (size <= BytesLeftInBlock())
        {
            std::memcpy(data, m_CachePosition, size);
            m_CachePosition += size;
        }
        else
            ReadSlow(data, size);
    }
    // Slow path of one read of at most one block, across at most one boundary.
    void UpdateReadCache(void* data, std::size_t size);
    void Skip(std::size_t size);
    // Moves to the next multiple of 4 counted from the window's start.
    void Align();

    // Parsing in place, for sources that hold the file as one run of bytes:
    // the bytes from the position to the window's end (or the file's, when
    // that comes first), with their count; null when the source is not one
    // run, the position is outside them or a read has already failed.
    const unsigned char* GetReadableRun(std::size_t& available) const;
    // After fields were parsed from that run up to end, the last of them
    // ending at lastReadEnd (end is past it by padding only): the reader
    // stands where reading those fields one by one leaves it, on the block
    // of their last byte.
    void MovePastParsed(std::size_t lastReadEnd, std::size_t end);
    std::size_t GetWindowStart() const { return m_MinimumPosition; }

    // Checks [position, position + size) against the file and the window and
    // reports the first violation of this reader.
    void OutOfBoundsError(std::size_t position, std::size_t size);

    void SetResourceImageGroup(const ResourceImageGroup& group) { m_ResourceImageGroup = group; }
    // Class functions name the image their next array lives in; the array
    // then reads a count and an offset instead of inline elements.
    void SetActiveResourceImage(ResourceImageKind kind);
    void ClearActiveResourceImage();
    bool HasActiveResourceImage() const { return m_ResourceImagePending; }
    // The bytes [offset, offset + size) of the active image, or null with an error.
    const void* FetchResourceImageData(std::size_t offset, std::size_t size);
    void GetResourceImageStreamingInfo(std::size_t offset, std::size_t size, StreamingInfo& info) const;
    // The streamed companion ("resS") of the file being read; null when it has none.
    const ResourceImage* GetStreamedResourceImage() const { return m_ResourceImageGroup.images[kResourceImageStream]; }
    // Records where data of the companion lies: its offset, size and path.
    // False, with the record emptied, for a file without a companion; the
    // range is checked by whoever opens the companion.
    bool ReadStreamedResourceInfo(std::size_t size, std::size_t offset, StreamingInfo& out) const;

private:
    // Bytes of the locked block from the position on: 0 past its end, and
    // before any block is locked (no arithmetic on a null position).
    std::size_t BytesLeftInBlock() const
    {
        return m_CacheEnd > m_CachePosition ? std::size_t(m_CacheEnd - m_CachePosition) : 0;
    }
    void ReadSlow(void* data, std::size_t size);
    void LockBlock(int block);
    std::size_t BlockFilePosition() const { return std::size_t(m_Block) * m_CacheSize; }

    unsigned char* m_CachePosition = nullptr;
    unsigned char* m_CacheStart = nullptr;
    unsigned char* m_CacheEnd = nullptr;
    CacheReaderBase* m_Cacher = nullptr;
    const unsigned char* m_Contiguous = nullptr;
    std::size_t m_FileLength = 0;
    std::size_t m_ReadableEnd = 0;
    int m_Block = -1;
    int m_CacheSize = 0;
    std::size_t m_MinimumPosition = 0;
    std::size_t m_MaximumPosition = 0;
    bool m_OutOfBoundsRead = false;
    bool m_ResourceImagePending = false;
    ResourceImage* m_ActiveResourceImage = nullptr;
    ResourceImageGroup m_ResourceImageGroup;
};
