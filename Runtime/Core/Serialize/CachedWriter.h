#pragma once
// Byte stream into the blocks of a CacheWriterBase, which creates blocks as
// the writer moves on.
#include <cstddef>
#include <cstring>

class CacheWriterBase;

class CachedWriter
{
public:
    CachedWriter() = default;
    CachedWriter(const CachedWriter&) = delete;
    CachedWriter& operator=(const CachedWriter&) = delete;

    // Locks block 0 and starts writing at its first byte.
    void InitWrite(CacheWriterBase& cacher);
    // Unlocks the block and hands the final length to the sink.
    bool CompleteWriting();

    std::size_t GetPosition() const { return m_CachePosition - m_CacheStart + std::size_t(m_Block) * m_CacheSize; }

    template<class T> void Write(const T& data) { Write(&data, sizeof(T)); }
    void Write(const void* data, std::size_t size)
    {
        // Strictly less: a write that fills the block moves on to the next one.
        // Before the first block both pointers are null and nothing fits.
        if (size < std::size_t(m_CacheEnd - m_CachePosition))
        {
            std::memcpy(m_CachePosition, data, size);
            m_CachePosition += size;
        }
        else
            WriteSlow(data, size);
    }
    // Slow path of one write of at most one block.
    void UpdateWriteCache(const void* data, std::size_t size);
    // Writes zero bytes up to the next multiple of 4 of the file position.
    void Align();

private:
    void WriteSlow(const void* data, std::size_t size);
    void LockBlock(int block);

    unsigned char* m_CachePosition = nullptr;
    unsigned char* m_CacheStart = nullptr;
    unsigned char* m_CacheEnd = nullptr;
    int m_Block = -1;
    int m_CacheSize = 0;
    CacheWriterBase* m_Cacher = nullptr;
};
