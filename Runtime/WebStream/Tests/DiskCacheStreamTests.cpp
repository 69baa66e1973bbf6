/*
 * Runs both disk-cache streams and DiskCacheEntryWriter against a test cache in a scratch folder,
 * and judges them mostly by the files left on disk. A download writes into a temporary folder of
 * its own; Finish then commits it as the entry for the URL and version, or reports an error and
 * leaves an earlier entry alone. The fixture installs the test cache before a stream is made, and
 * cache.tempFolders.back() is the folder of the newest stream. The last tests drive the writer
 * directly, where piece boundaries can be chosen exactly.
 */
#include "Runtime/WebStream/CompressedFileStreamDiskCache.h"
#include "Runtime/WebStream/SHA1ToHexString.h"
#include "Runtime/WebStream/Tests/WebStreamTestSupport.h"
#include "Runtime/WebStream/UncompressedFileStreamDiskCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;
using BundleWriter::BuildContainer;
using BundleWriter::BuildDirectory;
using BundleWriter::BuildPayload;
using BundleWriter::ContainerOptions;
using BundleWriter::DirectoryEntry;
using BundleFile = BundleWriter::File;

namespace
{
// Only the last path part, level.ruvov3d, enters the entry name; the folder before it and the
// query after it must drop out.
const char* const kCachedURL = "http://example.invalid/bundles/level.ruvov3d?session=42";

class DiskCacheStreams : public ::testing::Test
{
protected:
    // The order of these members matters. The cache needs the scratch path and the installer needs
    // the cache's address, and destruction in reverse order ends each one before the thing it
    // depends on.
    TempFolder scratch;
    TestStreamCache cache{scratch.Path()};
    ScopedStreamCache installed{&cache};

    // With create false this only works out the path, so tests can ask whether an entry exists
    // without making its folder themselves.
    std::string EntryFolder(int version = 3) { return cache.GetFolder(cache.GetEntryNameForURL(kCachedURL, version), false); }

    // A disk-cache stream of the given kind, fed a whole container body.
    std::unique_ptr<FileStream> MakeStream(bool compressed, const std::vector<BundleFile>& files, int version = 3)
    {
        if (compressed)
            return std::make_unique<CompressedFileStreamDiskCache>(kCachedURL, version);
        auto stored = std::make_unique<UncompressedFileStreamDiskCache>(kCachedURL, version);
        // A compressed body states its unpacked size in the LZMA header. A stored one does not, so
        // its total has to be set before the first piece arrives.
        stored->SetExpectedSize(static_cast<uint32_t>(BuildPayload(files).size()));
        return stored;
    }

    // The streams take the bytes that follow the container header, so a compressed body begins
    // with the 13-byte LZMA header.
    static Bytes Body(bool compressed, const std::vector<BundleFile>& files)
    {
        ContainerOptions options;
        options.compressed = compressed;
        return ContainerBody(BuildContainer(options, files));
    }
};

void ExpectFolderHoldsFiles(const std::string& folder, const std::vector<BundleFile>& files)
{
    for (const BundleFile& file : files)
        EXPECT_EQ(ReadWholeFile(folder + "/" + file.name), file.data) << file.name;
}
} // namespace

TEST_F(DiskCacheStreams, WriteIntoALockedTemporaryFolderThenCommitByRename)
{
    const std::vector<BundleFile> files = SampleFiles();
    // Both kinds use the same URL and version, so the second pass also commits over the entry left
    // by the first.
    for (bool compressed : {true, false})
    {
        cache.addedEntries.clear();
        std::unique_ptr<FileStream> stream = MakeStream(compressed, files);
        const std::string temporary = cache.tempFolders.back();
        EXPECT_TRUE(fs::exists(temporary + "/__lock"));

        const Bytes body = Body(compressed, files);
        // The first half must already be enough to read the directory and open the first file,
        // before the body is complete.
        const size_t half = body.size() / 2;
        stream->Process(body.data(), static_cast<uint32_t>(half));
        EXPECT_TRUE(fs::exists(temporary + "/CAB-first"));
        stream->Process(body.data() + half, static_cast<uint32_t>(body.size() - half));
        EXPECT_EQ(stream->GetProcessedSize(), stream->GetTotalSize());
        ASSERT_EQ(stream->GetEntries().size(), files.size());
        // The data is on disk, so entries carry no memory blocks.
        EXPECT_EQ(stream->GetEntries()[0].blocks, nullptr);

        // Capture starts only now because the "cached to" line is expected from Finish.
        LogCapture console;
        stream->Finish();
        ASSERT_EQ(stream->GetError(), "") << compressed;
        const std::string entry = EntryFolder();
        ExpectFolderHoldsFiles(entry, files);
        EXPECT_TRUE(fs::exists(entry + "/__info"));
        EXPECT_FALSE(fs::exists(entry + "/__lock"));
        // The stream is still alive here, so the folder is gone because it became the entry, not
        // because a destructor removed it.
        EXPECT_FALSE(fs::exists(temporary));
        EXPECT_NE(console.Text().find(std::string(kCachedURL) + " cached to " + entry + "\n"), std::string::npos);

        uint64_t fileBytes = 0;
        for (const BundleFile& file : files)
            fileBytes += file.data.size();
        ASSERT_EQ(cache.addedEntries.size(), 1u);
        EXPECT_EQ(cache.addedEntries[0].first, entry);
        // The size charged to the cache is the file data plus the info file; the container's
        // directory is not counted.
        EXPECT_EQ(cache.addedEntries[0].second, fileBytes + fs::file_size(entry + "/__info"));
        // The excluded path is the final one inside the entry, not the temporary path the file was
        // written under.
        EXPECT_EQ(cache.backupExcluded.back(), entry + "/CAB-third");
    }
}

TEST_F(DiskCacheStreams, ReplaceAnEarlierEntryOnSuccessAndRemoveItOnCleanup)
{
    // An entry from an earlier download, with a file the new one does not contain. It must be
    // replaced as a whole, not merged with.
    fs::create_directories(EntryFolder());
    { std::ofstream(EntryFolder() + "/stale") << "old"; }

    const std::vector<BundleFile> files = SampleFiles();
    std::unique_ptr<FileStream> stream = MakeStream(true, files);
    ProcessInPieces(*stream, Body(true, files), 100000);
    stream->Finish();
    ASSERT_EQ(stream->GetError(), "");
    EXPECT_FALSE(fs::exists(EntryFolder() + "/stale"));
    ExpectFolderHoldsFiles(EntryFolder(), files);

    // A later download of the same URL and version that stops early takes
    // the committed entry with it; other versions stay.
    fs::create_directories(EntryFolder(4));
    std::unique_ptr<FileStream> again = MakeStream(false, files);
    const std::string temporary = cache.tempFolders.back();
    // Only 1000 bytes arrive, so this download stays unfinished. The temporary body lives until
    // the end of the statement, which covers the call that reads it.
    again->Process(Body(false, files).data(), 1000);
    again->Cleanup();
    EXPECT_FALSE(fs::exists(EntryFolder()));
    EXPECT_TRUE(fs::exists(EntryFolder(4)));
    // The temporary folder is checked only after the stream is destroyed; Cleanup is held to
    // account just for the committed entry.
    again.reset();
    EXPECT_FALSE(fs::exists(temporary));
}

TEST_F(DiskCacheStreams, VersionZeroNamesTheEntryWithoutAVersion)
{
    const std::vector<BundleFile> files = SampleFiles();
    std::unique_ptr<FileStream> stream = MakeStream(false, files, 0);
    ProcessInPieces(*stream, Body(false, files), 50000);
    stream->Finish();
    ASSERT_EQ(stream->GetError(), "");
    std::string expected;
    // 13 is the length of "level.ruvov3d". With version 0 the hash covers the bare name and
    // nothing else.
    SHA1ToHexString(expected, "level.ruvov3d", 13);
    EXPECT_TRUE(fs::exists(scratch.Path() + "/Shared/" + expected + "/CAB-first"));
}

TEST_F(DiskCacheStreams, ReportTheCacheFailures)
{
    const std::vector<BundleFile> files = SampleFiles();
    struct Case
    {
        const char* name;
        bool compressed;
        bool noRoom;
        bool infoFails;
        std::string error;
    };
    const Case cases[] = {
        {"no room, compressed", true, true, false, "Not enough space in cache to write file."},
        {"no room, stored", false, true, false, "Not enough space in cache to write file."},
        {"info file", true, false, true, "Couldn't write cache header file."},
        {"info file, stored", false, false, true, "Couldn't write cache header file."},
    };
    for (const Case& c : cases)
    {
        // Occupied equal to maximum leaves no free byte, and the failing FreeSpace below means
        // eviction cannot help. All three switches are set for each case, so nothing carries over
        // from the one before.
        cache.occupied = c.noRoom ? cache.maximum.load() : 0;
        cache.freeSpaceSucceeds = !c.noRoom;
        cache.infoFileFails = c.infoFails;
        fs::create_directories(EntryFolder());
        {
            // The inner scope destroys the stream before the check that its temporary folder is
            // gone.
            std::unique_ptr<FileStream> stream = MakeStream(c.compressed, files);
            ProcessInPieces(*stream, Body(c.compressed, files), 100000);
            stream->Finish();
            EXPECT_EQ(stream->GetError(), c.error) << c.name;
            // Nothing was committed: the earlier entry is untouched.
            EXPECT_TRUE(fs::exists(EntryFolder())) << c.name;
            EXPECT_TRUE(cache.addedEntries.empty()) << c.name;
        }
        EXPECT_FALSE(fs::exists(cache.tempFolders.back())) << c.name;
    }
}

TEST_F(DiskCacheStreams, RefuseDirectoriesThatCannotBecomeCacheFiles)
{
    struct Case
    {
        const char* name;
        std::vector<DirectoryEntry> entries;
    };
    // Each entry is name, offset, size. In "overlapping", CAB-a covers 100 to 150 while CAB-b
    // starts at 120; in "out of order", CAB-b starts at 100, before the end of CAB-a at 250. The
    // reserved names would overwrite the cache's own files.
    const Case cases[] = {
        {"parent folder", {{"..", 100, 10}}},
        {"path up", {{"../escaped", 100, 10}}},
        {"sub folder", {{"CAB-a/b", 100, 10}}},
        {"absolute", {{"/tmp/escaped", 100, 10}}},
        {"empty name", {{"", 100, 10}}},
        {"the lock file", {{"__lock", 100, 10}}},
        {"the info file", {{"__info", 100, 10}}},
        {"overlapping", {{"CAB-a", 100, 50}, {"CAB-b", 120, 50}}},
        {"out of order", {{"CAB-a", 200, 50}, {"CAB-b", 100, 50}}},
    };
    for (const Case& c : cases)
    {
        for (bool compressed : {true, false})
        {
            Bytes payload = BuildDirectory(c.entries);
            // Padding to 400 bytes puts every offset and size in the table inside the payload, so
            // the refusal cannot come from missing data.
            payload.resize(400, 7);
            ContainerOptions options;
            options.compressed = compressed;
            const Bytes body = ContainerBody(BuildContainer(options, payload));

            // The file list only satisfies the helper; a stored stream then gets its real expected
            // size of 400 below.
            std::unique_ptr<FileStream> stream = MakeStream(compressed, {{"x", Bytes(400 - 13, 0)}});
            if (!compressed)
                static_cast<UncompressedFileStreamDiskCache*>(stream.get())->SetExpectedSize(400);
            const std::string temporary = cache.tempFolders.back();
            stream->Process(body.data(), static_cast<uint32_t>(body.size()));
            EXPECT_EQ(stream->GetError(), "Invalid Ruvov Web File (Can't read Directory).") << c.name;
            EXPECT_TRUE(stream->GetEntries().empty()) << c.name;
            // Only the lock file was ever written.
            size_t count = 0;
            // The whole scratch tree is counted, not just the temporary folder, to catch a file
            // that landed elsewhere. A count of one also shows that streams of earlier rounds took
            // their lock files with them.
            for (const auto& item : fs::recursive_directory_iterator(scratch.Path()))
                count += item.is_regular_file() ? 1 : 0;
            EXPECT_EQ(count, 1u) << c.name;
            EXPECT_TRUE(fs::exists(temporary + "/__lock"));
        }
    }
    // "../escaped" could also climb out of the scratch folder, where the count above would not see
    // it.
    EXPECT_FALSE(fs::exists(fs::path(scratch.Path()).parent_path() / "escaped"));
}

TEST_F(DiskCacheStreams, StoredBodyLongerThanExpectedWritesTheCrossingPieceOnly)
{
    const std::vector<BundleFile> files = SampleFiles();
    const Bytes payload = BuildPayload(files);
    UncompressedFileStreamDiskCache stream(kCachedURL, 3);
    // The expected size ends 100 bytes before the payload does, so a single piece starts inside it
    // and runs past it.
    stream.SetExpectedSize(static_cast<uint32_t>(payload.size() - 100));
    stream.Process(payload.data(), static_cast<uint32_t>(payload.size()));
    EXPECT_EQ(stream.GetProcessedSize(), payload.size());
    // The stream is already past its expected size, so these 10 bytes are dropped and not even
    // counted. The in-memory stored stream does count them.
    stream.Process(payload.data(), 10);
    EXPECT_EQ(stream.GetProcessedSize(), payload.size());
    EXPECT_EQ(ReadWholeFile(cache.tempFolders.back() + "/CAB-third"), files[2].data);
}

// Piece-by-piece writing, through the writer itself.
class DiskCacheWriterPieces : public DiskCacheStreams
{
};

TEST_F(DiskCacheWriterPieces, FilesFollowTheirBytesAcrossPieceBoundaries)
{
    // In the entries below, the first number is the end offset and the last the start. A is 10 to
    // 20, B is 20 to 50 and C is 50 to 300.
    const Bytes data = RandomBytes(300, 5);
    // A starts exactly where the first piece ends; A and B close in one
    // piece; C spans several pieces.
    const std::vector<FileStreamEntry> entries = {
        {"A", 20, nullptr, 10}, {"B", 50, nullptr, 20}, {"C", 300, nullptr, 50}};
    DiskCacheEntryWriter writer(kCachedURL, 1);
    const std::string folder = writer.GetTemporaryFolder();
    std::string error;

    ASSERT_TRUE(writer.WritePiece(entries, 0, data.data(), 10, error));
    EXPECT_TRUE(fs::exists(folder + "/A"));
    // The piece covers 0 to 10 and A starts at 10, so A is created but has no bytes yet.
    EXPECT_EQ(fs::file_size(folder + "/A"), 0u);
    // This piece covers 10 to 60. It fills A and B completely and gives C its first 10 bytes.
    ASSERT_TRUE(writer.WritePiece(entries, 10, data.data() + 10, 50, error));
    EXPECT_EQ(ReadWholeFile(folder + "/A"), Bytes(data.begin() + 10, data.begin() + 20));
    EXPECT_EQ(ReadWholeFile(folder + "/B"), Bytes(data.begin() + 20, data.begin() + 50));
    // The rest of C comes in pieces at 60, 130, 200 and 270, the last one only 30 bytes long.
    for (uint32_t at = 60; at < 300; at += 70)
        ASSERT_TRUE(writer.WritePiece(entries, at, data.data() + at, std::min(70u, 300 - at), error));
    EXPECT_EQ(ReadWholeFile(folder + "/C"), Bytes(data.begin() + 50, data.end()));
    // 10 + 30 + 250 bytes; the first 10 bytes of the data belong to no file and are not counted.
    EXPECT_EQ(writer.GetBytesWritten(), 290u);
    EXPECT_EQ(error, "");
}

TEST_F(DiskCacheWriterPieces, AnUnwritableFolderReportsTheFile)
{
    const std::vector<FileStreamEntry> entries = {{"A", 20, nullptr, 10}};
    DiskCacheEntryWriter writer(kCachedURL, 1);
    // A plain file where the folder was: nothing can be created in it, even
    // by a user whom permissions do not stop.
    fs::remove_all(writer.GetTemporaryFolder());
    { std::ofstream(writer.GetTemporaryFolder()) << "in the way"; }
    const Bytes data(30, 1);
    std::string error;
    // The piece holds all of A, so the failure comes from creating the file, not from missing
    // data.
    EXPECT_FALSE(writer.WritePiece(entries, 0, data.data(), 30, error));
    EXPECT_EQ(error, "Couldn't write to cache file!");
}
