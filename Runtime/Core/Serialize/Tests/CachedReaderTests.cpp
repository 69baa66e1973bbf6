/*
 * Drives CachedReader directly over a ByteSource, with file, window and block sizes chosen so that
 * their boundaries fall in different places. A pass runs from InitRead, which sets the window,
 * through reads and moves to End, which returns the position and gives up the locked block. The
 * tests compare the bytes with a known pattern, and the errors with exact texts. They also check
 * the source's records of direct reads and of blocks still locked.
 */
#include "Runtime/Core/Serialize/CachedReader.h"
#include "Runtime/Core/Serialize/Tests/LogCapture.h"
#include "Runtime/Core/Serialize/Tests/TransferFixtures.h"

#include <gtest/gtest.h>

#include <numeric>

namespace
{
// The step of 7 is odd, so the values repeat only after 256 bytes and a read shifted by less than
// that shows up as wrong data.
Bytes Sequence(std::size_t size)
{
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<unsigned char>(i * 7 + 3);
    return bytes;
}

// Builds the whole expected message, so a test fixes both numbers and the direction of the
// comparison.
std::string Report(std::size_t a, const char* op, std::size_t b)
{
    return "The file 'bytes' is corrupted! Remove it and launch ruvov again!\n[Position out of bounds! " +
           std::to_string(a) + " " + op + " " + std::to_string(b) + "]";
}
} // namespace

TEST(CachedReader, WindowEndReportsOnceThenZeros)
{
    LogCapture log;
    const Bytes bytes = Sequence(300);
    ByteSource cacher(bytes, 256);
    CachedReader reader;
    // The window is [100, 108), inside both the file and its first block, so only the window can
    // stop the reader.
    reader.InitRead(cacher, 100, 8);

    unsigned char inside[8];
    reader.Read(inside, 8);
    EXPECT_TRUE(std::equal(inside, inside + 8, bytes.begin() + 100));
    EXPECT_TRUE(log.errors().empty());

    unsigned char ninth = 0xEE;
    reader.Read(ninth);
    EXPECT_EQ(ninth, 0);
    // One byte read at 108 would end at 109.
    EXPECT_EQ(log.errors(), std::vector<std::string>{Report(109, ">", 108)});

    std::uint32_t next = 0xFFFFFFFF;
    reader.Read(next);
    EXPECT_EQ(next, 0u);
    // Later reads past the end still give zeros but add no second report.
    EXPECT_EQ(log.errors().size(), 1u);
    reader.End();
    EXPECT_EQ(cacher.lockedBlocks, 0);
}

TEST(CachedReader, SetPositionAcceptsTheWindowEndButNotOneFurther)
{
    LogCapture log;
    ByteSource cacher(Sequence(300), 256);
    CachedReader reader;
    reader.InitRead(cacher, 100, 8);
    // The end itself is a valid position, as it is where a reader stands after using up the
    // window.
    reader.SetPosition(108);
    EXPECT_FALSE(reader.IsOutOfBounds());
    reader.SetPosition(109);
    EXPECT_TRUE(reader.IsOutOfBounds());
    EXPECT_EQ(log.errors(), std::vector<std::string>{Report(109, ">", 108)});
}

TEST(CachedReader, PositionBeforeTheWindowAndPastTheFileAreReported)
{
    LogCapture log;
    ByteSource cacher(Sequence(20), 8);
    CachedReader reader;
    // The window is [4, 34) while the file ends at 20, so the two limits can be told apart.
    reader.InitRead(cacher, 4, 30);   // the window claims more than the file holds
    reader.SetPosition(2);
    EXPECT_EQ(log.errors(), std::vector<std::string>{Report(2, "<", 4)});

    LogCapture second;
    CachedReader other;
    other.InitRead(cacher, 4, 30);
    unsigned char buffer[20];
    other.Read(buffer, 20);
    // The read would end at 4 + 20 = 24, which is inside the window but past the file, so the
    // limit named is 20.
    EXPECT_EQ(second.errors(), std::vector<std::string>{Report(24, ">", 20)});
    // The file does hold the byte at 4, but a read that fails is zeroed from its first byte on.
    EXPECT_EQ(buffer[0], 0);
}

TEST(CachedReader, LongReadsGoDirectForWholeBlocks)
{
    const Bytes bytes = Sequence(2000);
    ByteSource cacher(bytes, 256);
    CachedReader reader;
    reader.InitRead(cacher, 0, bytes.size());
    reader.SetPosition(246);
    Bytes out(1000);
    reader.Read(out.data(), out.size());
    EXPECT_TRUE(std::equal(out.begin(), out.end(), bytes.begin() + 246));
    ASSERT_EQ(cacher.directReads.size(), 1u);
    // The read covers [246, 1246). Its first 10 bytes come from block 0, the three whole blocks
    // [256, 1024) go direct in a single call, and the last 222 bytes come from block 4.
    EXPECT_EQ(cacher.directReads[0], (std::pair<std::size_t, std::size_t>{256, 768}));
    EXPECT_EQ(reader.GetPosition(), 1246u);

    unsigned char afterwards = 0;
    reader.Read(afterwards);
    // After a direct read the reader must be back on a cached block at the right offset; this byte
    // would show a stale one.
    EXPECT_EQ(afterwards, bytes[1246]);
    EXPECT_EQ(reader.End(), 1247u);
    EXPECT_EQ(cacher.lockedBlocks, 0);
}

TEST(CachedReader, ValuesStraddlingBlockBoundaries)
{
    const Bytes bytes = Sequence(64);
    // The value at 4, for example, takes two bytes from block 0 and two from block 1.
    ByteSource cacher(bytes, 6);   // 4-byte values cross every other boundary
    CachedReader reader;
    reader.InitRead(cacher, 0, bytes.size());
    for (std::size_t position = 0; position + 4 <= bytes.size(); position += 4)
    {
        std::uint32_t value = 0, expected = 0;
        reader.Read(value);
        std::memcpy(&expected, bytes.data() + position, 4);
        ASSERT_EQ(value, expected) << "at " << position;
    }
    // Four bytes can never cover a whole block of six, so nothing may bypass the cache.
    EXPECT_TRUE(cacher.directReads.empty());
}

// Every read length from every start inside a window that begins and ends
// mid-block: the bytes, the position after the read and the block locks.
TEST(CachedReader, ReadsOfAnyLengthFromAnyStartInsideAWindow)
{
    const Bytes bytes = Sequence(100);
    // The window [5, 85) starts and ends inside a block of 8, so the loops cover reads within one
    // block, across several, and up to the very end.
    const std::size_t windowStart = 5, windowSize = 80;
    for (std::size_t start = windowStart; start < windowStart + windowSize; ++start)
        for (std::size_t length = 1; start + length <= windowStart + windowSize; ++length)
        {
            // A new source for each case, so a lock left behind is blamed on the read that caused
            // it.
            ByteSource cacher(bytes, 8);
            CachedReader reader;
            reader.InitRead(cacher, windowStart, windowSize);
            reader.SetPosition(start);
            Bytes out(length);
            reader.Read(out.data(), length);
            ASSERT_TRUE(std::equal(out.begin(), out.end(), bytes.begin() + std::ptrdiff_t(start)))
                << "from " << start << ", " << length << " bytes";
            ASSERT_EQ(reader.GetPosition(), start + length);
            unsigned char next = 0;
            // At the end of the window there is no next byte, and trying to read one would set the
            // out-of-bounds state checked below.
            if (start + length < windowStart + windowSize)
            {
                reader.Read(next);
                ASSERT_EQ(next, bytes[start + length]) << "after " << start << ", " << length << " bytes";
            }
            // The reader may hold a block until End, so the locks are counted only afterwards.
            reader.End();
            ASSERT_FALSE(reader.IsOutOfBounds());
            ASSERT_EQ(cacher.lockedBlocks, 0);
        }
}

TEST(CachedReader, SkipAndAlignFollowTheFilePosition)
{
    const Bytes bytes = Sequence(64);
    ByteSource cacher(bytes, 16);
    CachedReader reader;
    reader.InitRead(cacher, 0, bytes.size());
    reader.Skip(13);
    // 13 is rounded up to 16; the second call finds the position aligned and must not move it.
    reader.Align();
    EXPECT_EQ(reader.GetPosition(), 16u);
    reader.Align();
    EXPECT_EQ(reader.GetPosition(), 16u);
    // Goes from 16 to 37, from block 1 into block 2, without reading in between; the next read has
    // to fetch the new block.
    reader.Skip(21);
    EXPECT_EQ(reader.GetPosition(), 37u);
    unsigned char value = 0;
    reader.Read(value);
    EXPECT_EQ(value, bytes[37]);
}

TEST(CachedReader, AlignCountsFromTheWindowStartNotTheBlock)
{
    const Bytes bytes = Sequence(64);
    ByteSource cacher(bytes, 16);
    CachedReader reader;
    // From 5, one byte leads to 6 and Align to 9, where counting from the file start would give 8.
    // From 14 it goes from 15 to 18, across the block boundary at 16. From 16 both ways of
    // counting agree.
    for (std::size_t start : {std::size_t(5), std::size_t(14), std::size_t(16)})
    {
        SCOPED_TRACE(start);
        reader.InitRead(cacher, start, bytes.size() - start);
        reader.Skip(1);
        reader.Align();
        EXPECT_EQ(reader.GetPosition(), start + 4);
        reader.Align();
        EXPECT_EQ(reader.GetPosition(), start + 4);
        unsigned char value = 0;
        reader.Read(value);
        EXPECT_EQ(value, bytes[start + 4]);
    }
}

TEST(CachedReader, NewPassAfterAnOutOfBoundsPassStaysUsable)
{
    LogCapture log;
    const Bytes bytes = Sequence(40);
    ByteSource cacher(bytes, 16);
    CachedReader reader;
    // The window holds 4 bytes, so the 8-byte read below fails.
    reader.InitRead(cacher, 0, 4);
    std::uint64_t tooLong = 0;
    reader.Read(tooLong);
    reader.End();

    // The report stays set; the new pass reads real bytes from its locked block.
    reader.InitRead(cacher, 20, 4);
    unsigned char value = 0;
    reader.Read(value);
    EXPECT_EQ(value, bytes[20]);
    reader.End();
    // The single report belongs to the first pass; the second one adds none.
    EXPECT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(cacher.lockedBlocks, 0);
}

TEST(CachedReader, FetchWithoutActiveImageNamesTheFile)
{
    LogCapture log;
    ByteSource cacher(Sequence(8), 8);
    CachedReader reader;
    reader.InitRead(cacher, 0, 8);
    // The caller gets null rather than a pointer to zeros, so it has to check the result.
    EXPECT_EQ(reader.FetchResourceImageData(0, 4), nullptr);
    EXPECT_EQ(log.errors(), std::vector<std::string>{"Resource image for 'bytes' couldn't be loaded!"});
}

TEST(CachedReader, StreamingInfoNamesTheActiveImage)
{
    // No bytes are set, because a streamed image needs only its path.
    ResourceImage streamed;
    streamed.path = "level0.resS";
    ResourceImageGroup group;
    group.images[kResourceImageStream] = &streamed;
    ByteSource cacher(Sequence(8), 8);
    CachedReader reader;
    reader.SetResourceImageGroup(group);
    reader.InitRead(cacher, 0, 8);
    reader.SetActiveResourceImage(kResourceImageStream);
    StreamingInfo info;
    reader.GetResourceImageStreamingInfo(64, 1024, info);
    EXPECT_EQ(info.offset, 64u);
    EXPECT_EQ(info.size, 1024u);
    EXPECT_EQ(info.path, "level0.resS");
}

TEST(CachedReader, StreamedResourceInfoNamesTheCompanionOrNothing)
{
    ByteSource cacher(Sequence(8), 8);
    CachedReader reader;
    reader.InitRead(cacher, 0, 8);
    // Filled with old values to show that a failed call clears the path and size instead of
    // leaving them.
    StreamingInfo info{5, 6, "stale"};
    EXPECT_EQ(reader.GetStreamedResourceImage(), nullptr);
    EXPECT_FALSE(reader.ReadStreamedResourceInfo(100, 20, info));
    EXPECT_EQ(info.path, "");
    EXPECT_EQ(info.size, 0u);

    ResourceImage streamed;
    streamed.path = "Data/level0.resS";
    ResourceImageGroup group;
    group.images[kResourceImageStream] = &streamed;
    // The group can also be set after InitRead, and the streamed image is found without being made
    // active first.
    reader.SetResourceImageGroup(group);
    EXPECT_EQ(reader.GetStreamedResourceImage(), &streamed);
    // The size comes first and the offset second here, the reverse of
    // GetResourceImageStreamingInfo.
    ASSERT_TRUE(reader.ReadStreamedResourceInfo(100, 20, info));
    EXPECT_EQ(info.offset, 20u);
    EXPECT_EQ(info.size, 100u);
    EXPECT_EQ(info.path, "Data/level0.resS");
}
