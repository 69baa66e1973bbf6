#include "Runtime/Core/Serialize/Tests/LogCapture.h"
#include "Runtime/Files/FileCacherRead.h"
#include "Runtime/Core/Serialize/ReadFileCache.h"
#include "Runtime/Files/Tests/FilesTestSupport.h"

#include <gtest/gtest.h>

TEST(FileCacherRead, LastBlockHoldsOnlyTheFileTail)
{
    ScratchFolder folder;
    const auto bytes = PatternBytes(10000);
    FileCacherRead cacher(folder.Write("data", bytes), 7168, 2);
    EXPECT_EQ(cacher.GetFileLength(), 10000u);
    EXPECT_EQ(cacher.GetCacheSize(), 7168);

    unsigned char* start;
    unsigned char* end;
    cacher.LockCacheBlock(0, &start, &end);
    EXPECT_EQ(end - start, 7168);
    EXPECT_TRUE(std::equal(start, end, bytes.begin()));
    cacher.UnlockCacheBlock(0);

    cacher.LockCacheBlock(1, &start, &end);
    EXPECT_EQ(end - start, 2832);
    EXPECT_TRUE(std::equal(start, end, bytes.begin() + 7168));
    cacher.UnlockCacheBlock(1);
}

TEST(FileCacherRead, EvictsTheLeastRecentlyUsedUnlockedBlock)
{
    ScratchFolder folder;
    const std::string path = folder.Write("data", PatternBytes(4 * 7168));
    unsigned char* start;
    unsigned char* end;

    // All three locked: the cache grows past its count, then shrinks on unlock.
    {
        FileCacherRead cacher(path, 7168, 2);
        for (int block : {0, 1, 2})
            cacher.LockCacheBlock(block, &start, &end);
        EXPECT_EQ(cacher.GetHeldBlockCount(), 3u);
        cacher.UnlockCacheBlock(0);
        EXPECT_EQ(cacher.GetHeldBlockCount(), 2u);
        EXPECT_FALSE(cacher.IsBlockHeld(0));
        cacher.UnlockCacheBlock(1);
        cacher.UnlockCacheBlock(2);
        EXPECT_EQ(cacher.GetHeldBlockCount(), 2u);
    }
    // Each unlocked after use: block 0 goes when block 2 arrives.
    {
        FileCacherRead cacher(path, 7168, 2);
        for (int block : {0, 1, 2})
        {
            cacher.LockCacheBlock(block, &start, &end);
            cacher.UnlockCacheBlock(block);
        }
        EXPECT_EQ(cacher.GetHeldBlockCount(), 2u);
        EXPECT_FALSE(cacher.IsBlockHeld(0));
        EXPECT_TRUE(cacher.IsBlockHeld(1));
        EXPECT_TRUE(cacher.IsBlockHeld(2));

        // Touching block 1 again makes block 2 the oldest.
        cacher.LockCacheBlock(1, &start, &end);
        cacher.UnlockCacheBlock(1);
        cacher.LockCacheBlock(3, &start, &end);
        cacher.UnlockCacheBlock(3);
        EXPECT_TRUE(cacher.IsBlockHeld(1));
        EXPECT_FALSE(cacher.IsBlockHeld(2));
    }
}

TEST(FileCacherRead, MissingFileReadsAsEmptyAndReports)
{
    ScratchFolder folder;
    LogCapture log;
    const std::string path = folder.Path("absent");
    FileCacherRead cacher(path, 7168, 2);
    EXPECT_EQ(log.errors(), std::vector<std::string>{"Could not open file " + path + " for read"});
    EXPECT_EQ(cacher.GetFileLength(), 0u);

    unsigned char* start;
    unsigned char* end;
    cacher.LockCacheBlock(0, &start, &end);
    EXPECT_EQ(start, end);
    cacher.UnlockCacheBlock(0);

    LogCapture direct;
    unsigned char buffer[4] = {9, 9, 9, 9};
    cacher.DirectRead(buffer, 0, 4);
    EXPECT_EQ(direct.errors(), (std::vector<std::string>{"m_FileSize - position < size",
                                                          "Reading failed because the file was not opened"}));
}

TEST(FileCacherRead, DirectReadPastTheEndReportsAndDeliversWhatExists)
{
    ScratchFolder folder;
    const auto bytes = PatternBytes(100);
    FileCacherRead cacher(folder.Write("data", bytes), 64, 2);
    LogCapture log;
    std::vector<unsigned char> buffer(20, 0xEE);
    cacher.DirectRead(buffer.data(), 90, 20);
    EXPECT_EQ(log.errors(), std::vector<std::string>{"m_FileSize - position < size"});
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.begin() + 10, bytes.begin() + 90));
}

TEST(FileCacherRead, BlocksPastTheEndAreEmpty)
{
    ScratchFolder folder;
    FileCacherRead cacher(folder.Write("data", PatternBytes(100)), 64, 2);
    unsigned char* start;
    unsigned char* end;
    cacher.LockCacheBlock(5, &start, &end);
    EXPECT_EQ(start, end);
    cacher.UnlockCacheBlock(5);
}

TEST(FileCacherRead, DoesNotExposeItsMemory)
{
    ScratchFolder folder;
    FileCacherRead cacher(folder.Write("data", PatternBytes(10)), 64, 2);
    LogCapture log;
    EXPECT_EQ(cacher.GetAddressOfMemory(), nullptr);
    EXPECT_EQ(log.errors(), std::vector<std::string>{"GetAddressOfMemory called on CacheReaderBase which does not support it"});
}

TEST(ReadFileCache, CopiesAcrossBlocksAndLeavesBytesPastTheFile)
{
    ScratchFolder folder;
    const auto bytes = PatternBytes(10000);
    FileCacherRead cacher(folder.Write("data", bytes), 7168, 2);

    unsigned char three[3] = {};
    ReadFileCache(cacher, three, 7167, 3);
    EXPECT_TRUE(std::equal(three, three + 3, bytes.begin() + 7167));
    EXPECT_TRUE(cacher.IsBlockHeld(0));
    EXPECT_TRUE(cacher.IsBlockHeld(1));

    std::vector<unsigned char> tail(10, 0xEE);
    ReadFileCache(cacher, tail.data(), 9995, tail.size());
    EXPECT_TRUE(std::equal(tail.begin(), tail.begin() + 5, bytes.begin() + 9995));
    EXPECT_EQ(std::vector<unsigned char>(tail.begin() + 5, tail.end()), std::vector<unsigned char>(5, 0xEE));

    unsigned char untouched = 0x42;
    ReadFileCache(cacher, &untouched, 100, 0);
    EXPECT_EQ(untouched, 0x42);
}
