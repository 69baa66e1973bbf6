/*
 * Streams bytes into a sink's blocks while holding one block locked at a time. InitWrite must come
 * first; writes that reach a block's end take the slow path, which locks the next block, and
 * CompleteWriting ends the pass.
 */
#include "Runtime/Core/Serialize/CachedWriter.h"

#include "Runtime/Core/Serialize/CacheWriterBase.h"

#include <algorithm>

void CachedWriter::InitWrite(CacheWriterBase& cacher)
{
    m_Cacher = &cacher;
    m_CacheSize = cacher.GetCacheSize();
    LockBlock(0);
    m_CachePosition = m_CacheStart;
}

bool CachedWriter::CompleteWriting()
{
    // Taken before m_Block is reset, since GetPosition computes from it.
    std::size_t position = GetPosition();
    m_Cacher->UnlockCacheBlock(m_Block);
    m_Block = -1;
    return m_Cacher->CompleteWriting(position);
}

void CachedWriter::LockBlock(int block)
{
    m_Block = block;
    m_Cacher->LockCacheBlock(block, &m_CacheStart, &m_CacheEnd);
}

void CachedWriter::WriteSlow(const void* data, std::size_t size)
{
    const unsigned char* source = static_cast<const unsigned char*>(data);
    while (size > 0)
    {
        // Pieces of at most one block cross at most one boundary, as UpdateWriteCache requires.
        std::size_t piece = std::min(std::size_t(m_CacheSize), size);
        UpdateWriteCache(source, piece);
        source += piece;
        size -= piece;
    }
}

void CachedWriter::UpdateWriteCache(const void* data, std::size_t size)
{
    const unsigned char* source = static_cast<const unsigned char*>(data);
    std::size_t position = GetPosition();
    std::size_t inBlock = std::min(size, std::size_t(m_CacheEnd - m_CachePosition));
    // Must be copied before the block is unlocked below. With 256-byte blocks, 10 bytes at
    // position 250 put 6 here and 4 at the start of block 1, leaving the position at 260.
    std::memcpy(m_CachePosition, source, inBlock);

    std::size_t target = position + size;
    int block = int(target / m_CacheSize);
    if (block != m_Block)
    {
        m_Cacher->UnlockCacheBlock(m_Block);
        LockBlock(block);
    }
    m_CachePosition = m_CacheStart + (target - std::size_t(m_Block) * m_CacheSize);
    std::memcpy(m_CacheStart, source + inBlock, size - inBlock);
}

void CachedWriter::Align()
{
    static const unsigned char kZero = 0;
    std::size_t padding = (4 - GetPosition() % 4) % 4;
    for (std::size_t i = 0; i < padding; ++i)
        Write(kZero);
}
