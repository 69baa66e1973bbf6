#include "Runtime/Core/Serialize/BlockMemoryCacheWriter.h"

#include <algorithm>
#include <new>

namespace
{
constexpr std::align_val_t kBlockAlignment{16};

unsigned char* AllocateBlock()
{
    return static_cast<unsigned char*>(::operator new(BlockMemoryCacheWriter::kBlockSize, kBlockAlignment));
}

void FreeBlock(unsigned char* block)
{
    ::operator delete(block, kBlockAlignment);
}
} // namespace

BlockMemoryCacheWriter::BlockMemoryCacheWriter()
{
    m_Blocks.reserve(256);
}

BlockMemoryCacheWriter::~BlockMemoryCacheWriter()
{
    ResizeBlocks(0);
}

bool BlockMemoryCacheWriter::CompleteWriting(std::size_t size)
{
    m_FileLength = std::uint32_t(size);
    ResizeBlocks(size / kBlockSize + 1);
    return true;
}

int BlockMemoryCacheWriter::LockCacheBlock(int block, unsigned char** start, unsigned char** end)
{
    ResizeBlocks(std::max(m_Blocks.size(), std::size_t(block) + 1));
    *start = m_Blocks[block];
    *end = *start + kBlockSize;
    return ++m_LockCount;
}

void BlockMemoryCacheWriter::UnlockCacheBlock(int)
{
    --m_LockCount;
}

void BlockMemoryCacheWriter::ResizeBlocks(std::size_t count)
{
    while (m_Blocks.size() > count)
    {
        FreeBlock(m_Blocks.back());
        m_Blocks.pop_back();
    }
    if (m_Blocks.capacity() < count)
        m_Blocks.reserve(std::max(count, m_Blocks.capacity() * 2));
    while (m_Blocks.size() < count)
        m_Blocks.push_back(AllocateBlock());
}
