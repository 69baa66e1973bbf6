/*
 * Reads objects back through the cached binary reader where values cross block borders or the data
 * runs out. The file test starts from known bytes. The memory tests first write into a
 * BlockMemoryCacheWriter, complete the writing, and only then hand its blocks and length to a
 * MemoryCacherReadBlocks for reading.
 */
#include "Runtime/Core/Serialize/Tests/LogCapture.h"
#include "Runtime/Core/Serialize/Tests/TransferFixtures.h"
#include "Runtime/Files/FileCacherRead.h"
#include "Runtime/Core/Serialize/MemoryCacherReadBlocks.h"
#include "Runtime/Files/Tests/FilesTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Serialized form longer than one 256-byte block.
struct LargeObject
{
    std::vector<std::int32_t> numbers;
    std::string text;
    std::int32_t tail = 0;
    static const char* GetTypeString() { return "LargeObject"; }
    template<class T> void Transfer(T& transfer)
    {
        transfer.Transfer(numbers, "numbers");
        transfer.Transfer(text, "text");
        transfer.Transfer(tail, "tail");
    }
    // Compares all three fields, so a value lost or shifted at a block border fails the test.
    bool operator==(const LargeObject&) const = default;
};
} // namespace

TEST(StreamRoundTrip, ObjectStraddlingFileBlocksReadsThroughTheFileCacher)
{
    ScratchFolder folder;
    // The object sits at 7160, so its fields cross the first 7168-byte boundary.
    std::vector<unsigned char> file(7160 + kSampleObjectBytes.size() + 16, 0xCD);
    // The rest of the file keeps the 0xCD filler, so a read from a wrong offset shows up as wrong
    // values.
    std::copy(kSampleObjectBytes.begin(), kSampleObjectBytes.end(), file.begin() + 7160);
    FileCacherRead cacher(folder.Write("level0", file), FileCacherRead::kSerializedFileBlockSize,
                          FileCacherRead::kSerializedFileCacheBlockCount);

    LogCapture log;
    BinaryReadTransfer transfer;
    transfer.GetCachedReader().InitRead(cacher, 7160, kSampleObjectBytes.size());
    SampleObject object;
    transfer.Transfer(object, "Base");
    // End gives a position in the file, not a count of bytes, so the start offset is part of the
    // expected value.
    EXPECT_EQ(transfer.GetCachedReader().End(), 7160 + kSampleObjectBytes.size());
    EXPECT_EQ(object, MakeSampleObject());
    EXPECT_TRUE(log.errors().empty());
}

TEST(StreamRoundTrip, MemoryStreamCopiesOneObjectAfterAnother)
{
    LargeObject large;
    // 100 numbers of four bytes take 400 bytes, which alone is more than one 256-byte block.
    for (int i = 0; i < 100; ++i)
        large.numbers.push_back(i * 1000 + 7);
    large.text = std::string(70, 'x');
    large.tail = -5;
    SampleObject small = MakeSampleObject();

    // One stream serves both copies, each written again from position 0.
    BlockMemoryCacheWriter memory(kMemTempAlloc);
    // Returns the position where reading ended. For a complete read from position 0 this equals
    // the length written.
    auto copy = [&memory](auto& source, auto& destination) {
        BinaryWriteTransfer write(kTransferForCloning);
        write.GetCachedWriter().InitWrite(memory);
        write.Transfer(source, "Base");
        write.GetCachedWriter().CompleteWriting();

        MemoryCacherReadBlocks cacher(memory.GetBlocks(), memory.GetFileLength(), BlockMemoryCacheWriter::kBlockSize);
        BinaryReadTransfer read(kTransferForCloning);
        read.GetCachedReader().InitRead(cacher, 0, memory.GetFileLength());
        read.Transfer(destination, "Base");
        return read.GetCachedReader().End();
    };

    LargeObject largeCopy;
    std::size_t readEnd = copy(large, largeCopy);
    EXPECT_EQ(readEnd, memory.GetFileLength());
    EXPECT_GT(memory.GetFileLength(), 256u);
    EXPECT_EQ(largeCopy, large);

    SampleObject smallCopy;
    copy(small, smallCopy);
    EXPECT_EQ(smallCopy, small);
    // The large object filled more than one block before this; the count must cover the second
    // write only.
    EXPECT_EQ(memory.GetBlockCount(), 1u);
}

TEST(StreamRoundTrip, ReadingMoreThanWasWrittenGivesZeros)
{
    LogCapture log;
    SampleObject small = MakeSampleObject();
    BlockMemoryCacheWriter memory;
    BinaryWriteTransfer write(0);
    write.GetCachedWriter().InitWrite(memory);
    // Only one field is written, while the read below asks for a whole SampleObject.
    write.Transfer(small.m_Int, "m_Int");
    write.GetCachedWriter().CompleteWriting();

    MemoryCacherReadBlocks cacher(memory.GetBlocks(), memory.GetFileLength(), BlockMemoryCacheWriter::kBlockSize);
    BinaryReadTransfer read(0);
    read.GetCachedReader().InitRead(cacher, 0, memory.GetFileLength());
    SampleObject copy;
    read.Transfer(copy, "Base");
    read.GetCachedReader().End();
    // m_Int is read from position 0 and has bytes behind it; the name and the material reference
    // have none and must come back empty and 0.
    EXPECT_EQ(copy.m_Int, small.m_Int);
    EXPECT_TRUE(copy.m_Name.empty());
    EXPECT_EQ(copy.m_Material.m_InstanceID, 0);
    EXPECT_EQ(log.errors().size(), 2u);   // past the file and past the window, once
}
