/*
 * Runs real WebStream objects, each with its own worker thread, against containers built in
 * memory. The usual path is to build a container, feed it in chunks, wait for the worker, then
 * compare error, level count and file bytes. Feeding only queues bytes, so a state expected in
 * mid-download has to be polled with WaitUntil. The level count moves only when
 * UpdateAllWebStreams or WaitForProcessing runs. Tests that use a disk cache declare it before the
 * stream, so that it is still installed while the stream is torn down.
 */
#include "Runtime/WebStream/WebStream.h"

#include "Runtime/WebStream/DownloadBlockPool.h"
#include "Runtime/WebStream/FileStream.h"
#include "Runtime/WebStream/Tests/WebStreamTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

namespace fs = std::filesystem;
using BundleWriter::BuildContainer;
using BundleWriter::BuildPayload;
using BundleWriter::ContainerOptions;
using BundleFile = BundleWriter::File;

namespace
{
const char* const kURL = "http://example.invalid/level.ruvov3d";

// Owns one reference, as the download does.
class StreamHandle
{
public:
    // With a crc of 0, IsDone follows readiness alone; any other value makes it wait for the
    // worker to finish as well.
    explicit StreamHandle(const std::string& cacheURL = "", uint32_t crc = 0, int version = 1)
        : stream(new WebStream(cacheURL, version, crc))
    {
        // A new stream starts with no references, so this one makes the handle the owner and the
        // Release in the destructor deletes the stream.
        stream->Retain();
    }
    ~StreamHandle() { stream->Release(); }
    WebStream* operator->() const { return stream; }

    WebStream* stream;
};

// Tests the condition before the deadline, so one that already holds succeeds even with no time
// left. The condition runs on the calling thread and may do work itself, such as updating the
// streams.
bool WaitUntil(const std::function<bool()>& condition, double seconds = 10)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void Feed(WebStream* stream, const Bytes& bytes, size_t chunk, bool last = true)
{
    for (size_t at = 0; at < bytes.size(); at += chunk)
    {
        const uint32_t count = static_cast<uint32_t>(std::min(chunk, bytes.size() - at));
        // Only the call that reaches the end carries the flag: 250 bytes in chunks of 100 set it
        // on the third call. With last false the download stays open for another Feed.
        stream->FeedData(bytes.data() + at, count, last && at + count == bytes.size());
    }
    // The loop makes no call for empty input, so the end of the download has to be signalled
    // separately.
    if (bytes.empty() && last)
        stream->FeedData(nullptr, 0, true);
}

Bytes Container(bool compressed, const std::vector<BundleFile>& files, ContainerOptions options = {})
{
    // The flag overrides whatever the options held; they are a copy, so the caller's stay as they
    // were.
    options.compressed = compressed;
    return BuildContainer(options, files);
}

void ExpectMemoryEntries(WebStream* stream, const std::vector<BundleFile>& files)
{
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_NE(stream->GetFileStream(), nullptr);
    const std::vector<FileStreamEntry> entries = stream->GetFileStream()->GetEntries();
    ASSERT_EQ(entries.size(), files.size());
    for (size_t i = 0; i < files.size(); ++i)
    {
        EXPECT_EQ(entries[i].name, files[i].name);
        EXPECT_EQ(EntryBytes(entries[i]), files[i].data);
    }
}

// Two files, the first small and the second large; stored bodies make the
// processed size follow the fed bytes exactly.
std::vector<BundleFile> TwoLevelFiles()
{
    return {{"CAB-level0", RandomBytes(100000, 11)}, {"CAB-level1", RandomBytes(700000, 12)}};
}
} // namespace

TEST(WebStream, DecodesContainersFedInAnyChunkSize)
{
    const std::vector<BundleFile> files = SampleFiles();
    for (bool compressed : {true, false})
    {
        const Bytes container = Container(compressed, files);
        for (size_t chunk : {size_t(1000), size_t(131072), size_t(200001), container.size()})
        {
            StreamHandle stream("", CRCOfFiles(files));
            Feed(stream.stream, container, chunk);
            // Joins the worker and then updates the stream, so the level count below is final
            // without a call to UpdateAllWebStreams.
            stream->WaitForProcessing();
            EXPECT_EQ(stream->GetError(), "") << compressed << " " << chunk;
            EXPECT_TRUE(stream->IsFinished());
            EXPECT_TRUE(stream->IsDone());
            EXPECT_TRUE(stream->IsReady());
            EXPECT_EQ(stream->GetLevelsReady(), 1);
            EXPECT_EQ(stream->GetHeader().completeFileSize, container.size());
            EXPECT_EQ(stream->GetFileStream()->GetStreamType(), compressed ? kCompressedToMemory : kStoredToMemory);
            ExpectMemoryEntries(stream.stream, files);
        }
    }
}

TEST(WebStream, ReportsContainersThatCannotBeProcessed)
{
    const std::vector<BundleFile> files = SampleFiles();
    ContainerOptions hugeHeader;
    hugeHeader.headerPadding = 140000;
    ContainerOptions moreLevelsThanExist;
    moreLevelsThanExist.levelsToDownload = 2;
    Bytes storedTooLong = Container(false, files);
    // The header still states the old length, so these 1000 zero bytes lie beyond the expected
    // end.
    storedTooLong.resize(storedTooLong.size() + 1000, 0);
    // The download ends before the coded data does.
    Bytes lzmaTooShort = Container(true, files);
    lzmaTooShort.resize(lzmaTooShort.size() * 4 / 5);
    Bytes shortLzmaHeader = BundleWriter::BuildHeader({}, 0, 5);
    // Five bytes of body are fewer than the 13 of an LZMA header, which holds 5 bytes of
    // properties and 8 of size.
    shortLzmaHeader.resize(shortLzmaHeader.size() + 5, 0x5d);

    struct Case
    {
        const char* name;
        Bytes container;
        std::string error;
    };
    const Case cases[] = {
        {"header past the first block", Container(true, files, hugeHeader), "Invalid Ruvov Web File (Can't parse header)."},
        {"not a container", Bytes(300000, 'x'), "Invalid Ruvov Web File (Can't parse header)."},
        {"more levels than exist", Container(true, files, moreLevelsThanExist), "Invalid Ruvov Web File (Can't parse header)."},
        {"stored body too long", storedTooLong, "Bad file length."},
        {"lzma data cut short", lzmaTooShort, "Bad file length."},
        {"lzma header of 5 bytes", shortLzmaHeader, "Invalid Ruvov Web File (LZMA header to short, got 5, needed 13)."},
        {"no bytes at all", Bytes(), "Bad file length."},
    };
    for (const Case& c : cases)
    {
        StreamHandle stream;
        // The worker may fail while this is still feeding; FeedData then returns early instead of
        // waiting for room.
        Feed(stream.stream, c.container, 65536);
        stream->WaitForProcessing();
        EXPECT_EQ(stream->GetError(), c.error) << c.name;
        EXPECT_TRUE(stream->IsFailed()) << c.name;
        // A failed stream counts as done, so being done says nothing about success; IsReady stays
        // false.
        EXPECT_TRUE(stream->IsDone()) << c.name;
        EXPECT_FALSE(stream->IsReady()) << c.name;
    }
}

TEST(WebStream, WithACRCIsDoneOnlyOnceProcessingHasFinished)
{
    const std::vector<BundleFile> files = TwoLevelFiles();
    ContainerOptions options;
    options.compressed = false;
    const Bytes payload = BuildPayload(files);
    // The directory precedes the files in the payload, so taking off the second file's size gives
    // the end of the first.
    const uint32_t level0End = static_cast<uint32_t>(payload.size() - files[1].data.size());
    // Update compares the second number of each pair with the processed size. With a directory of
    // d bytes, the levels end at d + 100000 and d + 800000.
    options.levelEnds = {{0, level0End}, {0, static_cast<uint32_t>(payload.size())}};
    const Bytes container = BuildContainer(options, payload);
    const Bytes firstPart(container.begin(), container.begin() + 3 * WebStream::kBlockSize);

    for (uint32_t crc : {0u, CRCOfFiles(files)})
    {
        StreamHandle stream("", crc);
        Feed(stream.stream, firstPart, 50000, false);
        ASSERT_TRUE(WaitUntil([&] {
            // The update belongs inside the polled condition: nothing else moves the level count
            // while the worker runs.
            UpdateAllWebStreams();
            return stream->GetLevelsReady() == 1;
        }));
        EXPECT_TRUE(stream->IsReady());
        // One level is enough to be ready. Without a CRC that is also done; with one, the rest of
        // the data must be processed first.
        EXPECT_EQ(stream->IsDone(), crc == 0) << crc;
        // Only the complete first file is listed so far.
        ASSERT_EQ(stream->GetFileStream()->GetEntries().size(), 1u);

        // Resumes at the exact byte where the first part stopped, this time marking the end of the
        // download.
        Feed(stream.stream, Bytes(container.begin() + firstPart.size(), container.end()), 50000);
        stream->WaitForProcessing();
        EXPECT_EQ(stream->GetError(), "");
        EXPECT_TRUE(stream->IsDone());
        EXPECT_EQ(stream->GetLevelsReady(), 2);
        ExpectMemoryEntries(stream.stream, files);
    }
}

TEST(WebStream, CountsLevelsInOrderOnly)
{
    const std::vector<BundleFile> files = TwoLevelFiles();
    ContainerOptions options;
    options.compressed = false;
    options.levelsToDownload = 2;
    const Bytes payload = BuildPayload(files);
    // Level 0 ends at the very end, level 1 early: level 1 is complete long
    // before level 0 but is not counted ahead of it.
    options.levelEnds = {{0, static_cast<uint32_t>(payload.size())}, {0, 100}};
    const Bytes container = BuildContainer(options, payload);

    StreamHandle stream;
    Feed(stream.stream, Bytes(container.begin(), container.begin() + 4 * WebStream::kBlockSize), 70000, false);
    // The file stream does not exist until the worker has created it, hence the null test first.
    // 300000 bytes are far past the end of level 1 at 100, yet well short of level 0's end beyond
    // 800000.
    ASSERT_TRUE(WaitUntil([&] { return stream->GetFileStream() != nullptr && stream->GetFileStream()->GetProcessedSize() > 300000; }));
    // Update stops counting at the first level that is incomplete, so level 0 holds back level 1.
    // Without this call the zero below would prove nothing.
    UpdateAllWebStreams();
    EXPECT_EQ(stream->GetLevelsReady(), 0);
    EXPECT_FALSE(stream->IsReady());

    Feed(stream.stream, Bytes(container.begin() + 4 * WebStream::kBlockSize, container.end()), 70000);
    stream->WaitForProcessing();
    EXPECT_EQ(stream->GetLevelsReady(), 2);
    EXPECT_TRUE(stream->IsDone());
}

TEST(WebStream, StopsTakingBytesOnceFailed)
{
    StreamHandle stream;
    const Bytes garbage(WebStream::kBlockSize, 'x');
    stream->FeedData(garbage.data(), static_cast<uint32_t>(garbage.size()), false);
    // The failure is raised on the worker thread, so it has to be awaited before more bytes are
    // fed.
    ASSERT_TRUE(WaitUntil([&] { return stream->IsFailed(); }));
    // Far more than the in-flight limit: without the failure test this
    // would wait for a worker that has ended.
    const Bytes more(30 * WebStream::kBlockSize, 'y');
    stream->FeedData(more.data(), static_cast<uint32_t>(more.size()), true);
    // AcquireBlock looks at the failure only once the limit is reached, so a failed stream may
    // still queue blocks up to that limit. The attempt that goes over it is undone before FeedData
    // returns.
    EXPECT_LE(stream->GetBlocksInFlight(), WebStream::kMaxBlocksInFlight);
    // Fail keeps the first error, so later trouble cannot replace the message.
    EXPECT_EQ(stream->GetError(), "Invalid Ruvov Web File (Can't parse header).");
}

TEST(WebStream, HoldsAtMostNineBlocksAndThePoolKeepsFour)
{
    TempFolder scratch;
    TestStreamCache cache(scratch.Path());
    ScopedStreamCache installed(&cache);
    // The cache looks full, so the worker asks it for room and stalls there.
    cache.occupied = cache.maximum.load();
    // Must come before the stream exists, or the worker could get through FreeSpace first.
    cache.BlockFreeSpace();

    // The body alone fills 20 blocks, more than may be in flight, so feeding cannot end while the
    // worker is stalled.
    const std::vector<BundleFile> files = {{"CAB-big", RandomBytes(20 * WebStream::kBlockSize, 21)}};
    const Bytes container = Container(false, files);
    StreamHandle stream(kURL);
    std::atomic<bool> fed{false};
    // Feeding needs a thread of its own because FeedData blocks at the limit, and the test thread
    // has to lift the stall.
    std::thread download([&] {
        Feed(stream.stream, container, 40000);
        fed = true;
    });
    ASSERT_TRUE(WaitUntil([&] { return stream->GetBlocksInFlight() == WebStream::kMaxBlocksInFlight; }));
    // Gives the feeder time to go beyond the limit if nothing held it back.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(stream->GetBlocksInFlight(), WebStream::kMaxBlocksInFlight);
    EXPECT_FALSE(fed.load());

    // Has to precede the join: the feeder waits for the worker to release blocks, and the worker
    // waits in FreeSpace.
    cache.Unblock();
    download.join();
    stream->WaitForProcessing();
    EXPECT_EQ(stream->GetError(), "");
    EXPECT_EQ(stream->GetBlocksInFlight(), 0);
    // More blocks were in flight than the pool retains, so it ends up exactly at its limit and the
    // surplus is freed.
    EXPECT_EQ(GetDownloadBlockPool().GetFreeCount(), DownloadBlockPool::kMaxFreeBlocks);
    EXPECT_EQ(stream->GetFileStream()->GetStreamType(), kStoredToDiskCache);
    // Finds the entry by the same name and folder calls that the cache offers the stream; 1 is the
    // version StreamHandle uses by default.
    EXPECT_EQ(ReadWholeFile(cache.GetFolder(cache.GetEntryNameForURL(kURL, 1), false) + "/CAB-big"), files[0].data);
}

TEST(WebStream, DiskCacheLevelsAreReadyOnlyOnceFinished)
{
    TempFolder scratch;
    TestStreamCache cache(scratch.Path());
    ScopedStreamCache installed(&cache);
    const std::vector<BundleFile> files = TwoLevelFiles();
    ContainerOptions options;
    options.compressed = false;
    const Bytes container = BuildContainer(options, files);

    StreamHandle stream(kURL);
    Feed(stream.stream, Bytes(container.begin(), container.begin() + 5 * WebStream::kBlockSize), 70000, false);
    ASSERT_TRUE(WaitUntil([&] { return stream->GetFileStream() != nullptr && stream->GetFileStream()->GetProcessedSize() > 500000; }));
    // For a disk-cache stream, Update leaves the count alone until the worker has finished,
    // however many bytes are processed.
    UpdateAllWebStreams();
    EXPECT_EQ(stream->GetLevelsReady(), 0);

    Feed(stream.stream, Bytes(container.begin() + 5 * WebStream::kBlockSize, container.end()), 70000);
    stream->WaitForProcessing();
    EXPECT_EQ(stream->GetError(), "");
    EXPECT_EQ(stream->GetLevelsReady(), 1);
    EXPECT_TRUE(stream->IsDone());
    // The URL is still set because the data reached the cache; falling back to memory would have
    // cleared it.
    EXPECT_EQ(stream->GetCacheURL(), kURL);
}

TEST(WebStream, FallsBackToMemoryWhenTheCacheFailsOnTheFirstPiece)
{
    const std::vector<BundleFile> files = SampleFiles();
    struct Case
    {
        const char* name;
        bool installCache;
        bool unwritableFolder;
        bool noRoom;
    };
    const Case cases[] = {
        {"no cache installed", false, false, false},
        {"unwritable temporary folder", true, true, false},
        {"no room", true, false, true},
    };
    for (const Case& c : cases)
    {
        for (bool compressed : {true, false})
        {
            TempFolder scratch;
            TestStreamCache cache(scratch.Path());
            ScopedStreamCache installed(c.installCache ? &cache : nullptr);
            const std::string entry = cache.GetFolder(cache.GetEntryNameForURL(kURL, 1), false);
            // Plants an entry as if from an earlier download. It must vanish when a cache is
            // installed and survive when none is.
            fs::create_directories(entry);
            if (c.unwritableFolder)
            {
                // Temporary folders get made where a plain file stands.
                fs::remove_all(scratch.Path() + "/Temp");
                std::ofstream(scratch.Path() + "/Temp") << "in the way";
            }
            if (c.noRoom)
            {
                cache.occupied = cache.maximum.load();
                // Being full makes the stream ask for room, and this makes the request fail.
                cache.freeSpaceSucceeds = false;
            }

            StreamHandle stream(kURL);
            Feed(stream.stream, Container(compressed, files), 100000);
            stream->WaitForProcessing();
            // Losing the cache is not an error for the download; the cleared URL below is the
            // visible sign that nothing was cached.
            EXPECT_EQ(stream->GetError(), "") << c.name;
            EXPECT_TRUE(stream->IsDone()) << c.name;
            EXPECT_EQ(stream->GetCacheURL(), "") << c.name;
            EXPECT_EQ(stream->GetFileStream()->GetStreamType(), compressed ? kCompressedToMemory : kStoredToMemory);
            // The whole contents must match, so the piece on which the cache failed may not be
            // lost in the switch to memory.
            ExpectMemoryEntries(stream.stream, files);
            // The earlier entry for this URL and version is gone.
            EXPECT_EQ(fs::exists(entry), !c.installCache) << c.name;
        }
    }
}

TEST(WebStream, ReleaseDestroysAtTheLastReference)
{
    WebStream* stream = new WebStream("", 0, 0);
    stream->Retain();
    stream->Retain();
    // Two references after two calls show that construction itself takes none.
    EXPECT_EQ(stream->GetReferenceCount(), 2);
    stream->Release();
    EXPECT_EQ(stream->GetReferenceCount(), 1);
    // Destroyed with a download still in progress: the worker is stopped.
    const Bytes container = Container(false, SampleFiles());
    stream->FeedData(container.data(), static_cast<uint32_t>(container.size() / 2), false);
    // Deletes the stream: its destructor raises the abort flag, joins the worker and hands queued
    // blocks back to the pool. The test passes if this returns.
    stream->Release();
}

TEST(WebStream, ShutdownStopsTheWorkersOfActiveStreams)
{
    TempFolder scratch;
    TestStreamCache cache(scratch.Path());
    ScopedStreamCache installed(&cache);
    const std::string entry = cache.GetFolder(cache.GetEntryNameForURL(kURL, 1), false);
    fs::create_directories(entry);

    StreamHandle stream(kURL);
    const Bytes container = Container(false, TwoLevelFiles());
    Feed(stream.stream, Bytes(container.begin(), container.begin() + 2 * WebStream::kBlockSize), 70000, false);
    // Some bytes must be processed first, so that the shutdown interrupts a download already being
    // written to the cache.
    ASSERT_TRUE(WaitUntil([&] { return stream->GetFileStream() != nullptr && stream->GetFileStream()->GetProcessedSize() > 0; }));

    // Stops and joins the workers but deletes no stream, so the handle stays valid and still
    // releases its reference later.
    CleanupWebStreams();
    EXPECT_FALSE(stream->GetThread().IsRunning());
    // A stopped worker is not a finished one: the end of the data was never fed.
    EXPECT_FALSE(stream->IsFinished());
    // The abandoned download took the earlier cache entry with it.
    EXPECT_FALSE(fs::exists(entry));
}
