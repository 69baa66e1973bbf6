/*
 * Checks ThreadedStreamBuffer's byte layout, growth, wrapping, refusals and hand-over between
 * threads. Offsets and sizes are spelled out as numbers, so a change of grow step, state size or
 * padding shows up here. The layout cases record into a growing stream and mostly play it back
 * through a read-only one that borrows the same memory. The ring cases set one writer against one
 * reader: bytes become readable only after WriteSubmitData, and room comes back only after
 * ReadReleaseData, so the order of those calls is part of what is checked.
 */
#include "Runtime/Jobs/ThreadedStreamBuffer.h"

#include "Runtime/Base/Testing/ContractCheck.h"
#include "Runtime/Base/Testing/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

namespace
{
// Copies the bytes out, so offset need not be aligned and no uint32_t has to live there.
uint32_t WordAt(const uint8_t* bytes, uint32_t offset)
{
    uint32_t word;
    std::memcpy(&word, bytes + offset, 4);
    return word;
}

// The step of 7 is odd, so values repeat only after 256 bytes and a copy shifted by a few bytes is
// noticed. Seed 3 gives 3, 10, 17 and so on.
std::vector<uint8_t> Pattern(size_t size, uint8_t seed)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(seed + i * 7);
    return bytes;
}

// Returns a copy, so the result stays valid after the ring space is released. A refused read shows
// up as 0xDEADDEAD in the comparison instead of a null dereference.
uint32_t ReadWord(ThreadedStreamBuffer& stream)
{
    const uint32_t* value = stream.ReadValueType<uint32_t>();
    return value ? *value : 0xDEADDEAD;
}
} // namespace

TEST(ThreadedStreamBufferTest, GrowingBufferGrowsByStepOrByTheReservation)
{
    ThreadedStreamBuffer small;
    small.Create(ThreadedStreamBuffer::kModeGrowing, 0);
    ASSERT_TRUE(small.WriteValueType<uint32_t>(7));
    // Size 0 allocates nothing, so the first 4-byte write grows the buffer by max(4, 8192) = 8192.
    EXPECT_EQ(small.GetAllocatedSize(), 8192u);
    ASSERT_TRUE(small.WriteValueType<uint32_t>(8));
    // Counts the bytes written, not the 8192 allocated.
    EXPECT_EQ(small.GetCurrentSize(), 8u);

    ThreadedStreamBuffer large;
    large.Create(ThreadedStreamBuffer::kModeGrowing, 0);
    // More than one step is asked for, so the request itself becomes the growth: 0 + 20000.
    ASSERT_NE(large.GetWriteDataPointer(20000, 4), nullptr);
    EXPECT_EQ(large.GetAllocatedSize(), 20000u);
}

TEST(ThreadedStreamBufferTest, GrowingKeepsEarlierDataAndCoversAnAlignedStartPastTheEnd)
{
    ThreadedStreamBuffer stream;
    stream.Create(ThreadedStreamBuffer::kModeGrowing, 10);
    // Fills the buffer to its last byte, so the next reservation has to grow. The growth may move
    // the data, which makes head stale; later checks fetch GetBuffer() again.
    uint8_t* head = static_cast<uint8_t*>(stream.GetWriteDataPointer(10, 1));
    std::vector<uint8_t> pattern = Pattern(10, 3);
    std::memcpy(head, pattern.data(), 10);

    // Starts at 12, past the old end of 10: the step alone would stop at 20010.
    uint8_t* big = static_cast<uint8_t*>(stream.GetWriteDataPointer(20000, 4));
    ASSERT_NE(big, nullptr);
    // The start is 10 rounded up to 12, leaving bytes 10 and 11 as padding.
    EXPECT_EQ(big, stream.GetBuffer() + 12);
    EXPECT_GE(stream.GetAllocatedSize(), 20012u);
    std::memset(big, 0xAB, 20000); // stays inside the allocation (checked by sanitizers)
    EXPECT_EQ(std::memcmp(stream.GetBuffer(), pattern.data(), 10), 0);
}

TEST(ThreadedStreamBufferTest, GrowingPastCallerMemoryMovesToOwnedMemory)
{
    // The first 40 bytes hold the two states, which leaves 16 bytes of data, room for four words.
    // The stream keeps using those states after its data has moved, so the block is declared
    // outside the stream's scope.
    alignas(16) uint8_t block[40 + 16] = {};
    {
        ThreadedStreamBuffer stream;
        stream.CreateFromMemory(ThreadedStreamBuffer::kModeGrowing, sizeof block, block);
        // The fifth word needs bytes 16 to 20 and triggers the move.
        for (uint32_t i = 0; i < 5; ++i)
            ASSERT_TRUE(stream.WriteValueType<uint32_t>(i + 1));
        EXPECT_NE(stream.GetBuffer(), block + 40);
        EXPECT_EQ(stream.GetAllocatedSize(), 16u + 8192u);
        for (uint32_t i = 0; i < 5; ++i)
            EXPECT_EQ(WordAt(stream.GetBuffer(), 4 * i), i + 1);
    }
    // Growing copies the data out, and destruction clears just the 40 bytes of state, so the first
    // word is still readable here.
    EXPECT_EQ(WordAt(block, 40), 1u) << "the caller's block stays where it was";
}

TEST(ThreadedStreamBufferTest, RecordingPlaysBackThroughAReadOnlyBuffer)
{
    ThreadedStreamBuffer recording;
    recording.Create(ThreadedStreamBuffer::kModeGrowing, 0);
    int marker = 0;
    recording.WriteValueType<uint8_t>(0x11);
    recording.WriteValueType<double>(2.5);
    recording.WriteValueType<int*>(&marker);
    recording.WriteValueType<uint16_t>(0x2233);
    // A byte, padding to 8 for the double, the pointer, then two bytes.
    EXPECT_EQ(recording.GetCurrentSize(), 26u);

    ThreadedStreamBuffer playback;
    // Playback borrows the recording's memory, so the recording must neither grow nor be destroyed
    // while it is read.
    playback.CreateReadOnly(recording.GetBuffer(), recording.GetCurrentSize());
    EXPECT_EQ(*playback.ReadValueType<uint8_t>(), 0x11);
    EXPECT_EQ(*playback.ReadValueType<double>(), 2.5);
    EXPECT_EQ(*playback.ReadValueType<int*>(), &marker);
    EXPECT_EQ(*playback.ReadValueType<uint16_t>(), 0x2233);

    LogCapture capture;
    // The next word would take bytes 28 to 32, but the data ends at 26.
    EXPECT_EQ(playback.ReadValueType<uint32_t>(), nullptr);
    EXPECT_NE(capture.Text().find("past the end"), std::string::npos);
    // Cleared so that the text found below can only come from the refused write.
    capture.Clear();
    EXPECT_FALSE(playback.WriteValueType<uint32_t>(1));
    EXPECT_NE(capture.Text().find("past the end"), std::string::npos);
}

TEST(ThreadedStreamBufferTest, DestroyingAReadOnlyBufferLeavesTheCallersMemory)
{
    std::vector<uint8_t> block = Pattern(64, 9);
    {
        ThreadedStreamBuffer playback;
        playback.CreateReadOnly(block.data(), 64);
        // Destroyed by hand first, so the end of the scope then meets a stream that is already
        // empty.
        playback.Destroy();
        EXPECT_EQ(playback.GetBuffer(), nullptr);
        // Read-only is the mode a destroyed stream falls back to.
        EXPECT_EQ(playback.GetMode(), ThreadedStreamBuffer::kModeReadOnly);
    }
    EXPECT_EQ(block, Pattern(64, 9));
}

TEST(ThreadedStreamBufferTest, StreamingLayoutIsLengthThenChunksEachWithMarker)
{
    std::vector<uint8_t> data = Pattern(10000, 1);
    ThreadedStreamBuffer stream;
    stream.Create(ThreadedStreamBuffer::kModeGrowing, 0);
    // 10000 bytes split into chunks of 4096, 4096 and 1808.
    ASSERT_TRUE(stream.WriteStreamingData(data.data(), 10000, 4, 4096));

    const uint8_t* bytes = stream.GetBuffer();
    ASSERT_EQ(stream.GetCurrentSize(), 4u + 4096 + 4 + 4096 + 4 + 1808 + 4);
    // The offsets add up as 4 + 4096 = 4100 for the first marker, 4104 for the second chunk, 8200
    // for its marker, 8204 for the last chunk and 10012 for the final marker, 10016 bytes in all.
    EXPECT_EQ(WordAt(bytes, 0), 10000u);
    EXPECT_EQ(std::memcmp(bytes + 4, data.data(), 4096), 0);
    EXPECT_EQ(WordAt(bytes, 4100), 1234u);
    EXPECT_EQ(std::memcmp(bytes + 4104, data.data() + 4096, 4096), 0);
    EXPECT_EQ(WordAt(bytes, 8200), 1234u);
    EXPECT_EQ(std::memcmp(bytes + 8204, data.data() + 8192, 1808), 0);
    EXPECT_EQ(WordAt(bytes, 10012), 1234u);

    ThreadedStreamBuffer playback;
    playback.CreateReadOnly(bytes, stream.GetCurrentSize());
    std::vector<uint8_t> copy(10000);
    // Size, alignment and chunk size repeat the writer's, because the reader derives every offset
    // from them.
    ASSERT_TRUE(playback.ReadStreamingData(copy.data(), 10000, 4, 4096));
    EXPECT_EQ(copy, data);
}

TEST(ThreadedStreamBufferTest, StreamingRoundsEachChunkUpToTheAlignment)
{
    struct Case
    {
        uint32_t size;
        uint32_t alignment;
        uint32_t markerOffset; // 0: no chunk
        uint32_t total;
    };
    // Five bytes at alignment 4 take 4 to 12, so the marker sits at 12 and the total is 16. At
    // alignment 16 the chunk starts at 16 and ends at 32, for a total of 36. Eight bytes need no
    // rounding, and an empty transfer is the length word alone.
    for (Case c : {Case{0, 4, 0, 4}, Case{5, 4, 12, 16}, Case{5, 16, 32, 36}, Case{8, 4, 12, 16}})
    {
        std::vector<uint8_t> data = Pattern(c.size, 5);
        ThreadedStreamBuffer stream;
        stream.Create(ThreadedStreamBuffer::kModeGrowing, 0);
        ASSERT_TRUE(stream.WriteStreamingData(data.data(), c.size, c.alignment, 4096));
        EXPECT_EQ(stream.GetCurrentSize(), c.total) << c.size << " bytes at alignment " << c.alignment;
        EXPECT_EQ(WordAt(stream.GetBuffer(), 0), c.size);
        if (c.markerOffset)
        {
            EXPECT_EQ(WordAt(stream.GetBuffer(), c.markerOffset), 1234u);
        }

        ThreadedStreamBuffer playback;
        playback.CreateReadOnly(stream.GetBuffer(), stream.GetCurrentSize());
        EXPECT_TRUE(playback.ReadStreamingData(nullptr, c.size, c.alignment, 4096)); // skipped
        LogCapture capture;
        // A single byte is the smallest probe: if the skipping read had stopped even one byte
        // early, this read would succeed.
        EXPECT_EQ(playback.ReadValueType<uint8_t>(), nullptr) << "everything was consumed";
    }
}

TEST(ThreadedStreamBufferTest, ExternalBlockHoldsBothStatesBeforeTheData)
{
    // Two states of five words each make 40 bytes; the data area is the remaining 64.
    alignas(16) uint8_t block[40 + 64] = {};
    ThreadedStreamBuffer stream;
    stream.CreateFromMemory(ThreadedStreamBuffer::kModeExternal, sizeof block, block);
    EXPECT_EQ(stream.GetBuffer(), block + 40);
    // For an external block this is the whole data area, even though nothing has been written.
    EXPECT_EQ(stream.GetCurrentSize(), 64u);
    stream.WriteValueType<uint32_t>(0xA1);
    stream.WriteValueType<uint32_t>(0xB2);
    stream.WriteSubmitData();
    // Writer state at offset 20: position, end, lap, published position, published lap.
    const uint32_t writerState[5] = {8, 64, 0, 8, 0};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(WordAt(block, 20 + 4 * i), writerState[i]) << "word " << i;
    EXPECT_EQ(WordAt(block, 40), 0xA1u);

    // The reader's end is still 0, so this read first fetches the writer's published position, 8.
    EXPECT_EQ(ReadWord(stream), 0xA1u);
    EXPECT_EQ(ReadWord(stream), 0xB2u);
    LogCapture capture;
    // Bytes 8 to 12 lie past the published 8. An external stream returns null at once, where a
    // ring would sleep.
    EXPECT_EQ(stream.ReadValueType<uint32_t>(), nullptr); // never submitted
    // The writer stands at 8, and 8 + 60 = 68 exceeds 64.
    EXPECT_FALSE(stream.GetWriteDataPointer(60, 4));      // past the data area
    stream.Destroy();
    // Destroy clears the states inside the caller's block, so the writer's position reads 0 again.
    EXPECT_EQ(WordAt(block, 20), 0u);
}

TEST(ThreadedStreamBufferTest, ResetStartsRecordingAgainInTheSameMemory)
{
    ThreadedStreamBuffer stream;
    stream.Create(ThreadedStreamBuffer::kModeGrowing, 0);
    stream.WriteValueType<uint32_t>(1);
    uint8_t* memory = stream.GetBuffer();
    stream.Reset();
    EXPECT_EQ(stream.GetCurrentSize(), 0u);
    stream.WriteValueType<uint32_t>(2);
    // Reset keeps the 8192 bytes from the first write, so the second recording needs no growth and
    // overwrites the first from offset 0.
    EXPECT_EQ(stream.GetBuffer(), memory);
    EXPECT_EQ(WordAt(memory, 0), 2u);
}

TEST(ThreadedStreamBufferTest, RingWriterWrapsAndWaitsForTheReadersReleasedPosition)
{
    ThreadedStreamBuffer ring;
    ring.Create(ThreadedStreamBuffer::kModeRing, 64);
    // Fifteen words fill 60 of the 64 bytes. The writer may use the whole first lap, so none of
    // these writes waits.
    for (uint32_t i = 0; i < 15; ++i)
        ring.WriteValueType<uint32_t>(i);
    ring.WriteSubmitData();
    EXPECT_EQ(ReadWord(ring), 0u);
    EXPECT_EQ(ReadWord(ring), 1u);
    ring.ReadReleaseData(); // reader published 8 on lap 0

    // 8 bytes at offset 60 wrap to offset 0 of lap 1, which the reader has freed.
    void* wrapped = ring.GetWriteDataPointer(8, 4);
    // 60 + 8 = 68 does not fit in 64, so the last four bytes are left unused and the range becomes
    // 0 to 8. The reader has released exactly 8, which is just enough.
    EXPECT_EQ(wrapped, ring.GetBuffer());
    std::memset(wrapped, 0x5A, 8);

    // The next 4 bytes need the reader past 12: the writer sleeps until then.
    std::atomic<bool> written{false};
    std::thread writer([&] {
        ring.WriteValueType<uint32_t>(99);
        written.store(true);
        ring.WriteSubmitData();
    });
    // Gives the thread time to reach its wait. A slow start cannot fail the check below, since the
    // word cannot be written before the reader releases more.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(written.load());
    // Reading the third word takes the reader to 12, and the release below publishes that, which
    // is what the writer's range 8 to 12 needs.
    EXPECT_EQ(ReadWord(ring), 2u);
    ring.ReadReleaseData();
    writer.join();
    EXPECT_TRUE(written.load());
    // Looked at only after the join, when the writer thread no longer adds to it.
    EXPECT_GT(ring.GetWriterWaitTime(), 0.0);

    // These words are intact because the second lap has so far touched only bytes 0 to 12, which
    // the reader had given back.
    for (uint32_t i = 3; i < 15; ++i)
        EXPECT_EQ(ReadWord(ring), i);
    const uint8_t* tail = static_cast<const uint8_t*>(ring.GetReadDataPointer(8, 4)); // wraps like the writer
    EXPECT_EQ(tail, ring.GetBuffer());
    // These eight bytes were reserved on this thread but became visible with the writer thread's
    // submit, together with the 99 that follows them.
    EXPECT_EQ(tail[7], 0x5A);
    EXPECT_EQ(ReadWord(ring), 99u);
}

TEST(ThreadedStreamBufferTest, FirstReadOfAFreshRingSleepsUntilTheFirstSubmit)
{
    ThreadedStreamBuffer ring;
    ring.Create(ThreadedStreamBuffer::kModeRing, 256);
    // A ring also reports its whole capacity, not the bytes waiting in it.
    EXPECT_EQ(ring.GetCurrentSize(), 256u);
    std::atomic<uint32_t> received{0};
    std::thread reader([&] { received.store(ReadWord(ring)); });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The write goes into free space and wakes nobody; the reader sees it only once it is
    // published.
    ring.WriteValueType<uint32_t>(42);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(received.load(), 0u) << "written but not submitted";
    ring.WriteSubmitData();
    reader.join();
    EXPECT_EQ(received.load(), 42u);
    EXPECT_GT(ring.GetReaderWaitTime(), 0.0);
}

TEST(ThreadedStreamBufferTest, ReservationLargerThanTheRingIsRefusedWithoutWaiting)
{
    ThreadedStreamBuffer ring;
    // No second thread exists in this test, so a reservation that waited instead of being refused
    // would hang it.
    ring.Create(ThreadedStreamBuffer::kModeRing, 1024);
    LogCapture capture;
    EXPECT_EQ(ring.GetWriteDataPointer(1025, 4), nullptr);
    // A size close to 4 GB must be compared with the ring in full width, not after wrapping around
    // to something small.
    EXPECT_EQ(ring.GetWriteDataPointer(0xFFFFFFF0u, 4), nullptr);
    EXPECT_EQ(ring.GetReadDataPointer(4096, 4), nullptr);
    std::vector<uint8_t> data = Pattern(3000, 2);
    // The chunk is min(3000, 4096) = 3000 bytes, still more than 1024.
    EXPECT_FALSE(ring.WriteStreamingData(data.data(), 3000, 4, 4096)); // chunk of 3000 > ring
    // With a chunk size of 0 the offset would never advance, so this is refused before the length
    // word is written.
    EXPECT_FALSE(ring.WriteStreamingData(data.data(), 3000, 4, 0));
    // The capture also holds the other refusals' messages, so the text is searched for, not
    // compared.
    EXPECT_NE(capture.Text().find("can never fit in a ring of 1024 bytes"), std::string::npos);

    // Nothing was written: the stream is still in step.
    ring.WriteValueType<uint32_t>(77);
    ring.WriteSubmitData();
    EXPECT_EQ(ReadWord(ring), 77u);
    // The reading side refuses the same transfer up front instead of sleeping for data that cannot
    // come.
    EXPECT_FALSE(ring.ReadStreamingData(nullptr, 3000, 4, 4096));
}

TEST(ThreadedStreamBufferTest, TransferMuchLargerThanTheRingFlowsChunkByChunk)
{
    constexpr uint32_t kBlob = 100000;
    constexpr int kRounds = 30;
    ThreadedStreamBuffer ring;
    // About a twelfth of the blob fits at a time, so the writer can finish only while the reader
    // keeps releasing chunks.
    ring.Create(ThreadedStreamBuffer::kModeRing, 8192);
    std::vector<uint8_t> data = Pattern(kBlob, 11);

    std::thread writer([&] {
        for (int round = 0; round < kRounds; ++round)
        {
            ring.WriteValueType<uint32_t>(round);
            // The shift moves the round number above bit 32, so a value that lost its upper half
            // would read as 0.
            ring.WriteValueType<uint64_t>(uint64_t(round) << 33);
            ring.WriteSubmitData();
            // Three bytes fewer per round make the last chunk need rounding: round 1 sends 99997 =
            // 24 * 4096 + 1693, and the 1693 take 1696 bytes.
            ring.WriteStreamingData(data.data(), kBlob - round * 3, 4, 4096);
        }
    });
    std::vector<uint8_t> copy(kBlob);
    for (int round = 0; round < kRounds; ++round)
    {
        ASSERT_EQ(ReadWord(ring), uint32_t(round));
        const uint64_t* wide = ring.ReadValueType<uint64_t>();
        ASSERT_NE(wide, nullptr);
        // Compared before the release, because wide points into the ring and the writer may reuse
        // that space afterwards.
        ASSERT_EQ(*wide, uint64_t(round) << 33);
        ring.ReadReleaseData();
        uint32_t size = kBlob - round * 3;
        ASSERT_TRUE(ring.ReadStreamingData(copy.data(), size, 4, 4096));
        ASSERT_EQ(std::memcmp(copy.data(), data.data(), size), 0) << "round " << round;
    }
    writer.join();
}

TEST(ThreadedStreamBufferTest, SmallRingCarriesManyValuesBetweenTwoThreads)
{
    constexpr uint32_t kValues = 200000;
    // Left uninitialised on purpose of neither side: CreateFromMemory clears the 40 bytes of state
    // itself. The ring has 96 bytes, or 24 words.
    alignas(16) uint8_t block[40 + 96];
    ThreadedStreamBuffer ring;
    ring.CreateFromMemory(ThreadedStreamBuffer::kModeRing, sizeof block, block);
    std::thread writer([&] {
        for (uint32_t i = 0; i < kValues; ++i)
        {
            ring.WriteValueType<uint32_t>(i);
            // Submitting every fifth value while the reader releases every third keeps the two out
            // of step. At most four values are unsubmitted and two unreleased when a side asks for
            // more, well under the 24 that fit.
            if (i % 5 == 0)
                ring.WriteSubmitData();
        }
        // The last value submitted in the loop is 199995, so without this the reader would sleep
        // for the final four.
        ring.WriteSubmitData();
    });
    for (uint32_t i = 0; i < kValues; ++i)
    {
        uint32_t value = ReadWord(ring);
        if (value != i)
        {
            ADD_FAILURE() << "value " << i << " read as " << value;
            break;
        }
        if (i % 3 == 0)
            ring.ReadReleaseData();
    }
    ring.ReadReleaseData();
    writer.join();
}

TEST(ThreadedStreamBufferContract, AlignmentsArePowersOfTwo)
{
    if (!kAssertsEnabled)
        GTEST_SKIP() << kContractsUnchecked;
    using testing::HasSubstr;
    std::vector<uint8_t> data = Pattern(8, 1);
    // None of these has exactly one bit set; 12 is there because it is a multiple of 4 and still
    // not a power of two.
    for (uint32_t alignment : {0u, 3u, 12u})
    {
        SCOPED_TRACE(alignment);
        ThreadedStreamBuffer stream;
        stream.Create(ThreadedStreamBuffer::kModeGrowing, 0);
        EXPECT_THAT(BrokenContract([&] { stream.GetWriteDataPointer(4, alignment); }), HasSubstr("alignment"));
        EXPECT_THAT(BrokenContract([&] { stream.WriteStreamingData(data.data(), 8, alignment); }), HasSubstr("alignment"));
        ThreadedStreamBuffer playback;
        playback.CreateReadOnly(data.data(), 8);
        EXPECT_THAT(BrokenContract([&] { playback.GetReadDataPointer(4, alignment); }), HasSubstr("alignment"));
    }
}

namespace
{
// Twelve bytes that need only 4-byte alignment, so the value follows its word without padding.
struct TwelveBytes
{
    uint32_t a, b, c;
};
// Needs 2-byte alignment and ends halfway through a word, so the next word has to be padded.
struct SixBytes
{
    uint16_t a[3];
};
// The 64-bit member asks for 8-byte alignment, so padding can fall between a word and this value.
struct EightAligned
{
    uint64_t a;
    uint32_t b;
};

// The same words and values, written in pairs and one by one after `lead`
// single bytes, must sit at the same places (across the growing end too).
template <class T>
void ExpectPairsLaidOutAsSingleWrites(uint32_t lead, T value)
{
    ThreadedStreamBuffer pairs, singles;
    pairs.Create(ThreadedStreamBuffer::kModeGrowing, 0);
    singles.Create(ThreadedStreamBuffer::kModeGrowing, 0);
    for (uint32_t i = 0; i < lead; ++i)
    {
        pairs.WriteValueType<uint8_t>(uint8_t(i));
        singles.WriteValueType<uint8_t>(uint8_t(i));
    }
    // With lead 1 and TwelveBytes, pair 511 starts at 4 + 511 * 16 = 8180: its word still fits in
    // the first 8192 bytes while its value would end at 8196, so the growth falls inside a pair.
    for (uint32_t i = 0; i < 1000; ++i) // past the first grow step
    {
        EXPECT_TRUE(pairs.WriteWordAndValue(i, value));
        singles.WriteValueType(i);
        singles.WriteValueType(value);
    }
    // Equal totals are needed first; the loop below then compares each place.
    ASSERT_EQ(pairs.GetCurrentSize(), singles.GetCurrentSize());
    // Read back as the player reads: the same places, the same bytes.
    ThreadedStreamBuffer fromPairs, fromSingles;
    fromPairs.CreateReadOnly(pairs.GetBuffer(), pairs.GetCurrentSize());
    fromSingles.CreateReadOnly(singles.GetBuffer(), singles.GetCurrentSize());
    for (uint32_t i = 0; i < lead; ++i)
        ASSERT_EQ(*fromPairs.ReadValueType<uint8_t>(), *fromSingles.ReadValueType<uint8_t>());
    for (uint32_t i = 0; i < 1000; ++i)
    {
        const uint32_t* word = fromPairs.ReadValueType<uint32_t>();
        const T* read = fromPairs.ReadValueType<T>();
        ASSERT_TRUE(word && read);
        // The recordings lie at different addresses, so offsets from each start are compared.
        // Padding is never looked at, since the writes do not set it.
        ASSERT_EQ(reinterpret_cast<const uint8_t*>(word) - pairs.GetBuffer(),
                  reinterpret_cast<const uint8_t*>(fromSingles.ReadValueType<uint32_t>()) - singles.GetBuffer());
        ASSERT_EQ(reinterpret_cast<const uint8_t*>(read) - pairs.GetBuffer(),
                  reinterpret_cast<const uint8_t*>(fromSingles.ReadValueType<T>()) - singles.GetBuffer());
        ASSERT_EQ(*word, i);
        ASSERT_EQ(0, std::memcmp(read, &value, sizeof(T)));
    }
}
} // namespace

TEST(ThreadedStreamBufferTest, AWordAndValueLandWhereTwoWritesPutThem)
{
    // The first word lands at 0, 4, 4 and 8, so the 8-byte values meet it both with and without
    // padding in between.
    for (uint32_t lead : {0u, 1u, 3u, 5u})
    {
        SCOPED_TRACE(lead);
        ExpectPairsLaidOutAsSingleWrites(lead, TwelveBytes{1, 2, 3});
        ExpectPairsLaidOutAsSingleWrites(lead, EightAligned{0x1122334455667788ull, 9});
        // Sizes that are not a multiple of the value's 4-byte place.
        ExpectPairsLaidOutAsSingleWrites(lead, uint8_t(7));
        ExpectPairsLaidOutAsSingleWrites(lead, SixBytes{{1, 2, 3}});
    }
}

TEST(ThreadedStreamBufferTest, WordsAndValuesCrossTheRingEndAsSingleWritesDo)
{
    constexpr uint32_t kPairs = 20000;
    ThreadedStreamBuffer ring;
    // A word and its value take 24 bytes here, so four pairs end at 96. The fifth word fills 96 to
    // 100 and its value wraps to offset 0, which splits the pair across the end.
    ring.Create(ThreadedStreamBuffer::kModeRing, 100); // no whole number of pairs fits
    std::thread writer([&] {
        for (uint32_t i = 0; i < kPairs; ++i)
        {
            ring.WriteWordAndValue(i, EightAligned{i * 3ull, i});
            ring.WriteSubmitData();
        }
    });
    for (uint32_t i = 0; i < kPairs; ++i)
    {
        const uint32_t word = ReadWord(ring);
        const EightAligned* value = ring.ReadValueType<EightAligned>();
        if (word != i || !value || value->a != i * 3ull || value->b != i)
        {
            ADD_FAILURE() << "pair " << i << " read wrong";
            break;
        }
        // The release comes after the comparison because value points into the ring.
        ring.ReadReleaseData();
    }
    writer.join();
}

TEST(ThreadedStreamBufferTest, AWordAndTwoValuesLandWhereThreeWritesPutThem)
{
    // A pointer-sized value then a float, as a state set with its reference
    // value is written, after leads that leave every 4-byte offset in turn.
    const void* const pointer = reinterpret_cast<const void*>(uintptr_t(0x0102030405060708ull));
    for (uint32_t lead : {0u, 1u, 3u, 5u})
    {
        SCOPED_TRACE(lead);
        ThreadedStreamBuffer triples, singles;
        triples.Create(ThreadedStreamBuffer::kModeGrowing, 0);
        singles.Create(ThreadedStreamBuffer::kModeGrowing, 0);
        for (uint32_t i = 0; i < lead; ++i)
        {
            triples.WriteValueType<uint8_t>(uint8_t(i));
            singles.WriteValueType<uint8_t>(uint8_t(i));
        }
        for (uint32_t i = 0; i < 1000; ++i) // past the first grow step
        {
            // Half steps this small are exact in a float, so the values can be compared for
            // equality.
            EXPECT_TRUE(triples.WriteWordAndTwoValues(i, pointer, float(i) + 0.5f));
            singles.WriteValueType(i);
            singles.WriteValueType(pointer);
            singles.WriteValueType(float(i) + 0.5f);
        }
        ASSERT_EQ(triples.GetCurrentSize(), singles.GetCurrentSize());
        // Read back as the player reads: the same places, the same values.
        ThreadedStreamBuffer fromTriples;
        fromTriples.CreateReadOnly(triples.GetBuffer(), triples.GetCurrentSize());
        // The lead bytes must be consumed first, or each later read would be aligned from the
        // wrong position.
        for (uint32_t i = 0; i < lead; ++i)
            fromTriples.ReadValueType<uint8_t>();
        // Turns each pointer read back into an offset, which is then looked up in the recording
        // made of single writes.
        const uint8_t* const base = triples.GetBuffer();
        for (uint32_t i = 0; i < 1000; ++i)
        {
            const uint32_t* word = fromTriples.ReadValueType<uint32_t>();
            const void* const* first = fromTriples.ReadValueType<const void*>();
            const float* second = fromTriples.ReadValueType<float>();
            ASSERT_TRUE(word && first && second);
            ASSERT_EQ(*word, i);
            ASSERT_EQ(*first, pointer);
            ASSERT_EQ(*second, float(i) + 0.5f);
            // Three single writes put them at the same offsets.
            ASSERT_EQ(std::memcmp(singles.GetBuffer() + (reinterpret_cast<const uint8_t*>(word) - base), word, 4), 0);
            // Eight bytes cover the whole pointer, so a half-written one would differ.
            ASSERT_EQ(std::memcmp(singles.GetBuffer() + (reinterpret_cast<const uint8_t*>(first) - base), first, 8), 0);
            ASSERT_EQ(std::memcmp(singles.GetBuffer() + (reinterpret_cast<const uint8_t*>(second) - base), second, 4),
                      0);
        }
    }
}

TEST(ThreadedStreamBufferTest, WordsAndTwoValuesCrossTheRingEndAsSingleWritesDo)
{
    constexpr uint32_t kTriples = 20000;
    ThreadedStreamBuffer ring;
    ring.Create(ThreadedStreamBuffer::kModeRing, 100); // no whole number of triples fits
    std::thread writer([&] {
        for (uint32_t i = 0; i < kTriples; ++i)
        {
            // Integers up to 20000 are exact in a float, so the reader can compare with equality.
            ring.WriteWordAndTwoValues(i, uint64_t(i) * 3, float(i));
            ring.WriteSubmitData();
        }
    });
    for (uint32_t i = 0; i < kTriples; ++i)
    {
        const uint32_t word = ReadWord(ring);
        const uint64_t* first = ring.ReadValueType<uint64_t>();
        const float* second = ring.ReadValueType<float>();
        if (word != i || !first || *first != uint64_t(i) * 3 || !second || *second != float(i))
        {
            ADD_FAILURE() << "triple " << i << " read wrong";
            break;
        }
        // Released once per triple, after both pointers have been used, so that the writer can go
        // on.
        ring.ReadReleaseData();
    }
    writer.join();
}
