#include "Runtime/Core/Serialize/MemoryCacherReadBlocks.h"
#include "Runtime/Files/Tests/FilesTestSupport.h"

#include <gtest/gtest.h>

namespace
{
struct BlockTable
{
    explicit BlockTable(const std::vector<unsigned char>& bytes, int blockSize)
    {
        for (std::size_t at = 0; at < bytes.size(); at += blockSize)
            storage.emplace_back(bytes.begin() + at, bytes.begin() + std::min(bytes.size(), at + blockSize));
        for (auto& block : storage)
        {
            block.resize(blockSize);
            table.push_back(block.data());
        }
    }
    std::vector<std::vector<unsigned char>> storage;
    std::vector<unsigned char*> table;
};
} // namespace

TEST(MemoryCacherReadBlocks, LastBlockIsCutAtTheFileLength)
{
    const auto bytes = PatternBytes(1000);
    BlockTable blocks(bytes, 256);
    MemoryCacherReadBlocks cacher(blocks.table.data(), bytes.size(), 256);
    unsigned char* start;
    unsigned char* end;
    cacher.LockCacheBlock(3, &start, &end);
    EXPECT_EQ(start, blocks.table[3]);
    EXPECT_EQ(end - start, 232);
    cacher.LockCacheBlock(4, &start, &end);
    EXPECT_EQ(start, end);
    EXPECT_EQ(cacher.GetPathName(), "none");
    EXPECT_EQ(cacher.GetAddressOfMemory(), blocks.table[0]);
}

TEST(MemoryCacherReadBlocks, DirectReadCopiesAcrossBlocks)
{
    const auto bytes = PatternBytes(1000);
    BlockTable blocks(bytes, 256);
    MemoryCacherReadBlocks cacher(blocks.table.data(), bytes.size(), 256);
    std::vector<unsigned char> out(600);
    cacher.DirectRead(out.data(), 200, out.size());
    EXPECT_TRUE(std::equal(out.begin(), out.end(), bytes.begin() + 200));
}

TEST(MemoryCacherReadBlocks, EmptyTableHasOnlyEmptyBlocks)
{
    MemoryCacherReadBlocks cacher(nullptr, 0, 256);
    unsigned char* start;
    unsigned char* end;
    cacher.LockCacheBlock(0, &start, &end);
    EXPECT_EQ(start, end);
    EXPECT_EQ(cacher.GetAddressOfMemory(), nullptr);
}
