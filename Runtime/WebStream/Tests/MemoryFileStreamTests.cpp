/*
 * Feeds container bodies to the two in-memory streams and compares the listed entries with the
 * files they were built from. Process takes the body in pieces, ReadDirectoryDuringDownload may
 * list finished files early, and Finish settles the final error and entries. The tests cover piece
 * sizes, failing allocations, broken LZMA data, CRC checks, unreadable directories and surplus
 * input. Compressed streams learn their total size from the LZMA header, while stored ones need
 * SetExpectedSize first.
 */
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Memory/Testing/FailingAllocations.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/WebStream/CompressedFileStreamMemory.h"
#include "Runtime/WebStream/LzmaAllocator.h"
#include "Runtime/WebStream/Tests/WebStreamTestSupport.h"
#include "Runtime/WebStream/UncompressedFileStream.h"

#include <gtest/gtest.h>

using namespace BundleWriter;

namespace
{
// The default dictionary is 8 MiB, which the header stores as the bytes 00 00 80 00. The
// broken-properties case below expects them in its error text.
Bytes CompressedBody(const std::vector<BundleWriter::File>& files, uint32_t dictionary = 1u << 23, bool endMarker = false)
{
    ContainerOptions options;
    options.dictionarySize = dictionary;
    options.lzmaEndMarker = endMarker;
    return ContainerBody(BuildContainer(options, files));
}

void ExpectEntriesMatch(const FileStream& stream, const std::vector<BundleWriter::File>& files)
{
    const std::vector<FileStreamEntry> entries = stream.GetEntries();
    ASSERT_EQ(entries.size(), files.size());
    for (size_t i = 0; i < files.size(); ++i)
    {
        EXPECT_EQ(entries[i].name, files[i].name);
        // Blocks must be present because these streams keep the data in memory.
        ASSERT_NE(entries[i].blocks, nullptr);
        EXPECT_EQ(EntryBytes(entries[i]), files[i].data) << files[i].name;
    }
}
} // namespace

TEST(CompressedFileStreamMemory, DecodesAnyPieceSizeIntoTheDirectoryFiles)
{
    const std::vector<BundleWriter::File> files = SampleFiles();
    const Bytes body = CompressedBody(files);
    // 13 bytes is the smallest usable first piece, since the LZMA header must arrive whole in it.
    // The last size feeds the body in one call.
    for (size_t piece : {size_t(13), size_t(4096), size_t(131072), body.size()})
    {
        CompressedFileStreamMemory stream;
        ProcessInPieces(stream, body, piece);
        stream.Finish();
        EXPECT_EQ(stream.GetError(), "") << piece;
        EXPECT_EQ(stream.GetProcessedSize(), stream.GetTotalSize());
        EXPECT_EQ(stream.GetTotalSize(), BuildPayload(files).size());
        ExpectEntriesMatch(stream, files);
    }
}

TEST(CompressedFileStreamMemory, EveryFailingAllocationEndsInAnErrorOrTheWholeDirectory)
{
    const std::vector<BundleWriter::File> files = SampleFiles();
    const Bytes body = CompressedBody(files);
    LogCapture log; // out-of-memory reports stay off the console
    // Files, body and log exist before this count, so any difference later belongs to the stream.
    const size_t before = LiveEngineAllocations();
    int failures = ForEachFailingAllocation([&](int n) {
        log.Clear();
        {
            // The inner scope destroys the stream before live allocations are counted again, so a
            // block kept after a failed allocation shows up as a difference.
            CompressedFileStreamMemory stream;
            ProcessInPieces(stream, body, 4096);
            stream.Finish();
            if (!stream.HasError())
                ExpectEntriesMatch(stream, files);
        }
        EXPECT_EQ(LiveEngineAllocations(), before) << "failing allocation " << n;
    });
    // Guards against a run in which no allocation was made to fail and the checks above proved
    // nothing.
    EXPECT_GT(failures, 0);
}

TEST(CompressedFileStreamMemory, AcceptsABodyWithAnEndMarker)
{
    const std::vector<BundleWriter::File> files = SampleFiles();
    CompressedFileStreamMemory stream;
    ProcessInPieces(stream, CompressedBody(files, 1u << 20, true), 5000);
    stream.Finish();
    EXPECT_EQ(stream.GetError(), "");
    ExpectEntriesMatch(stream, files);
}

TEST(CompressedFileStreamMemory, ListsAFileOnlyOnceItsDataIsComplete)
{
    const std::vector<BundleWriter::File> files = {{"CAB-first", RandomBytes(150000, 1)}, {"CAB-second", RandomBytes(200000, 2)}, {"CAB-third", RandomBytes(100, 3)}};
    const Bytes payload = BuildPayload(files);
    const Bytes body = CompressedBody(files);
    CompressedFileStreamMemory stream;
    // Before any data, having nothing to list is not a failure: the call succeeds with no entries.
    EXPECT_TRUE(stream.ReadDirectoryDuringDownload());
    EXPECT_TRUE(stream.GetEntries().empty());

    // Feed until the first file is complete but the second is not.
    const uint32_t firstEnd = static_cast<uint32_t>(payload.size() - files[2].data.size() - files[1].data.size());
    size_t fed = 0;
    // Random bytes hardly compress, so 64 bytes of input yield about as much output. The loop
    // therefore stops just past the first file, far from the end of the 200000-byte second one.
    while (stream.GetProcessedSize() < firstEnd)
    {
        stream.Process(body.data() + fed, 64);
        fed += 64;
    }
    ASSERT_LT(stream.GetProcessedSize(), firstEnd + files[1].data.size());
    ASSERT_TRUE(stream.ReadDirectoryDuringDownload());
    std::vector<FileStreamEntry> entries = stream.GetEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "CAB-first");
    EXPECT_EQ(EntryBytes(entries[0]), files[0].data);

    stream.Process(body.data() + fed, static_cast<uint32_t>(body.size() - fed));
    ASSERT_TRUE(stream.ReadDirectoryDuringDownload());
    EXPECT_EQ(stream.GetEntries().size(), 3u);
}

TEST(CompressedFileStreamMemory, UsesTheCachedDictionaryWhileDecoding)
{
    CompressedFileStreamMemory stream;
    const Bytes body = CompressedBody(SampleFiles(), LzmaAllocator::kCachedBufferSize);
    // 1000 bytes hold the header and some data, enough for the decoder to start and borrow the
    // dictionary. A body using another dictionary size would not get the cached buffer.
    stream.Process(body.data(), 1000);
    EXPECT_TRUE(GetLzmaAllocator().IsCachedBufferInUse());
    stream.Process(body.data() + 1000, static_cast<uint32_t>(body.size() - 1000));
    stream.Finish();
    EXPECT_FALSE(GetLzmaAllocator().IsCachedBufferInUse());
}

TEST(CompressedFileStreamMemory, ReportsBrokenLzmaData)
{
    const Bytes body = CompressedBody(SampleFiles());
    Bytes badProperties = body;
    badProperties[0] = 225; // lc/lp/pb byte past 9 * 5 * 5
    Bytes badRangeCoder = body;
    badRangeCoder[13] = 0x80; // the range coder's first byte must be 0
    Bytes garbage = body;
    // The 13 header bytes and the range coder's first byte stay valid, so the failure has to come
    // from the data itself. The filler is the low byte of i * 37, for example 6 at i = 14.
    for (size_t i = 14; i < 2000; ++i)
        garbage[i] = static_cast<uint8_t>(i * 37);

    struct Case
    {
        const char* name;
        Bytes bytes;
        std::string errorStart;
    };
    // The properties text is the first five header bytes in hexadecimal: e1 is 225, one past the
    // highest valid value 224, and 00008000 is the dictionary size.
    const Case cases[] = {
        {"header of 12 bytes", Bytes(body.begin(), body.begin() + 12),
         "Invalid Ruvov Web File (LZMA header to short, got 12, needed 13)."},
        {"empty piece", Bytes(), "Invalid Ruvov Web File (LZMA header to short, got 0, needed 13)."},
        {"bad properties", badProperties, "Invalid Ruvov Web File (Couldn't Decode LZMA Header, Error 8, props: e100008000)"},
        {"bad range coder", badRangeCoder, "Invalid Ruvov Web File (Decompression Failure)."},
        {"garbage data", garbage, "Invalid Ruvov Web File (Decompression Failure)."},
    };
    for (const Case& c : cases)
    {
        CompressedFileStreamMemory stream;
        stream.Process(c.bytes.data(), static_cast<uint32_t>(c.bytes.size()));
        EXPECT_EQ(stream.GetError(), c.errorStart) << c.name;
        // Only the first error counts: further pieces change nothing.
        stream.Process(body.data(), static_cast<uint32_t>(body.size()));
        EXPECT_EQ(stream.GetError(), c.errorStart) << c.name;
    }
}

TEST(MemoryFileStreams, CheckTheCRCOfTheListedFilesOnly)
{
    const std::vector<BundleWriter::File> files = SampleFiles();
    const uint32_t crc = CRCOfFiles(files);
    struct Case
    {
        uint32_t expected;
        std::string error;
    };
    // An expected CRC of 0 turns the check off. Flipping the lowest bit of the right value gives a
    // sure mismatch.
    const Case cases[] = {
        {0, ""},
        {crc, ""},
        {crc ^ 1, Format("CRC Mismatch. Provided %x, calculated %x from downloaded data. Will not load AssetBundle", crc ^ 1, crc)},
    };
    for (const Case& c : cases)
    {
        CompressedFileStreamMemory compressed;
        compressed.SetExpectedCRC(c.expected);
        ProcessInPieces(compressed, CompressedBody(files), 70000);
        compressed.Finish();
        EXPECT_EQ(compressed.GetError(), c.error);

        UncompressedFileStream stored;
        const Bytes payload = BuildPayload(files);
        stored.SetExpectedSize(static_cast<uint32_t>(payload.size()));
        stored.SetExpectedCRC(c.expected);
        ProcessInPieces(stored, payload, 70000);
        stored.Finish();
        EXPECT_EQ(stored.GetError(), c.error);
        // The entries are compared in the mismatch case too, so a CRC error does not empty the
        // list.
        ExpectEntriesMatch(stored, files);
    }
}

TEST(MemoryFileStreams, ADirectoryLargerThanOneBlockCannotBeRead)
{
    std::vector<BundleWriter::File> files;
    for (int i = 0; i < 2000; ++i)
        files.push_back({Format("CAB-%060d", i), Bytes(1, static_cast<uint8_t>(i))});
    // Each file holds one byte, so subtracting the file count leaves the directory. The
    // 64-character names alone take 128000 bytes, more than one block.
    ASSERT_GT(BuildPayload(files).size() - files.size(), 102400u);

    CompressedFileStreamMemory stream;
    ProcessInPieces(stream, CompressedBody(files), 65536);
    // During the download an unreadable directory is only a false result, with no error set;
    // Finish is what turns it into one.
    EXPECT_FALSE(stream.ReadDirectoryDuringDownload());
    EXPECT_EQ(stream.GetError(), "");
    stream.Finish();
    EXPECT_EQ(stream.GetError(), "Invalid Ruvov Web File (Can't read Directory).");
    EXPECT_TRUE(stream.GetEntries().empty());
}

TEST(MemoryFileStreams, RefuseAnEntryEndingPastFourGigabytes)
{
    // 0xFFFFFFF0 + 0x20 is 0x100000010, which would wrap to 0x10 in 32 bits and look like an end
    // inside the payload.
    Bytes payload = BuildDirectory({{"CAB-a", 30, 4}, {"CAB-b", 0xFFFFFFF0u, 0x20}});
    payload.resize(64, 1);
    UncompressedFileStream stream;
    stream.SetExpectedSize(static_cast<uint32_t>(payload.size()));
    stream.Process(payload.data(), static_cast<uint32_t>(payload.size()));
    stream.Finish();
    EXPECT_EQ(stream.GetError(), "Invalid Ruvov Web File (Can't read Directory).");
}

TEST(UncompressedFileStream, DropsThePieceThatRunsPastTheExpectedSize)
{
    const std::vector<BundleWriter::File> files = SampleFiles();
    const Bytes payload = BuildPayload(files);
    UncompressedFileStream stream;
    stream.SetExpectedSize(static_cast<uint32_t>(payload.size()));
    LogCapture console;
    stream.Process(payload.data(), static_cast<uint32_t>(payload.size()));
    // The expected size is already reached, so these 10 bytes are not stored, yet they are added
    // to the processed size.
    stream.Process(payload.data(), 10);
    EXPECT_NE(console.Text().find(Format("Processing more than expected, %d < %d", int(payload.size() + 10), int(payload.size()))),
              std::string::npos);
    EXPECT_EQ(stream.GetProcessedSize(), payload.size() + 10);
    stream.Finish();
    // The surplus piece repeats the start of the payload; matching entries show that it overwrote
    // nothing.
    ExpectEntriesMatch(stream, files);
}
