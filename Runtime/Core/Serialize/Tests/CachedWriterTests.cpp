/*
 * Checks the cached writer together with the block memory behind it, by block counts, lock counts
 * and file length. Each case that writes calls InitWrite, writes, then CompleteWriting, and only
 * then reads the memory's length or bytes back. The expected counts follow from 256-byte blocks:
 * the next block is locked as soon as the one before it is full, and completing releases the lock.
 */
#include "Runtime/Core/Serialize/BlockMemoryCacheWriter.h"
#include "Runtime/Core/Serialize/CachedWriter.h"
#include "Runtime/Core/Serialize/Tests/LogCapture.h"
#include "Runtime/Core/Serialize/Tests/TransferFixtures.h"

#include <gtest/gtest.h>

TEST(CachedWriter, FillingTheBlockExactlyMovesToTheNextBlock)
{
    BlockMemoryCacheWriter memory;
    CachedWriter writer;
    writer.InitWrite(memory);
    Bytes first(250, 0x5A);
    writer.Write(first.data(), first.size());
    EXPECT_EQ(memory.GetBlockCount(), 1u);

    // 250 + 6 = 256, so this write ends exactly on the block boundary rather than inside a block.
    Bytes rest(6, 0x6B);
    writer.Write(rest.data(), rest.size());
    EXPECT_EQ(writer.GetPosition(), 256u);
    EXPECT_EQ(memory.GetBlockCount(), 2u);   // the next block is already locked
    EXPECT_EQ(memory.GetLockCount(), 1);
    EXPECT_TRUE(writer.CompleteWriting());
    EXPECT_EQ(memory.GetLockCount(), 0);
    EXPECT_EQ(memory.GetFileLength(), 256u);
    EXPECT_EQ(memory.GetBlockCount(), 2u);   // one empty block after a multiple of 256
}

TEST(CachedWriter, AlignWritesZerosToTheNextMultipleOfFour)
{
    BlockMemoryCacheWriter memory;
    CachedWriter writer;
    writer.InitWrite(memory);
    Bytes data(13, 0xFF);
    writer.Write(data.data(), data.size());
    // 13 rounds up to 16, so three zeros are added; at 16 the second call has nothing to add.
    writer.Align();
    EXPECT_EQ(writer.GetPosition(), 16u);
    writer.Align();
    EXPECT_EQ(writer.GetPosition(), 16u);
    writer.CompleteWriting();
    Bytes written = CopyWrittenBytes(memory);
    EXPECT_EQ(Bytes(written.begin() + 13, written.end()), Bytes(3, 0));
}

TEST(CachedWriter, LongWritesSpanBlocksAndReadBackThroughBlocks)
{
    Bytes data(1000);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<unsigned char>(i * 13);

    BlockMemoryCacheWriter memory;
    CachedWriter writer;
    writer.InitWrite(memory);
    // The lead byte shifts the data by one, so block edges fall at data indices 255, 511 and 767.
    // The total of 1001 bytes fills three blocks (768) and puts 233 bytes in a fourth.
    std::uint8_t lead = 0x77;
    writer.Write(lead);
    writer.Write(data.data(), data.size());
    writer.CompleteWriting();
    EXPECT_EQ(memory.GetFileLength(), 1001u);
    EXPECT_EQ(memory.GetBlockCount(), 4u);

    Bytes written = CopyWrittenBytes(memory);
    EXPECT_EQ(written[0], 0x77);
    EXPECT_TRUE(std::equal(data.begin(), data.end(), written.begin() + 1));
}

TEST(BlockMemoryCacheWriter, RewritingASmallerObjectReusesAndTrimsBlocks)
{
    BlockMemoryCacheWriter memory;
    {
        CachedWriter writer;
        writer.InitWrite(memory);
        Bytes big(700, 1);
        writer.Write(big.data(), big.size());
        writer.CompleteWriting();
    }
    // 700 bytes took three blocks. The address is kept to show that the second, 4-byte write
    // reuses the first block rather than a new one.
    unsigned char* firstBlock = memory.GetBlocks()[0];
    EXPECT_EQ(memory.GetBlockCount(), 3u);

    CachedWriter writer;
    writer.InitWrite(memory);
    std::uint32_t small = 0xDEADBEEF;
    writer.Write(small);
    writer.CompleteWriting();
    EXPECT_EQ(memory.GetFileLength(), 4u);
    EXPECT_EQ(memory.GetBlockCount(), 1u);
    EXPECT_EQ(memory.GetBlocks()[0], firstBlock);
}

TEST(BlockMemoryCacheWriter, DescribesItselfAsAMemoryStream)
{
    LogCapture log;
    BlockMemoryCacheWriter memory;
    EXPECT_EQ(memory.GetPathName(), "MemoryStream");
    EXPECT_EQ(memory.GetCacheSize(), 256);
    EXPECT_EQ(memory.GetAddressOfMemory(), nullptr);
    EXPECT_EQ(log.errors(), std::vector<std::string>{"GetAddressOfMemory called on CacheWriterBase which does not support it"});
}
