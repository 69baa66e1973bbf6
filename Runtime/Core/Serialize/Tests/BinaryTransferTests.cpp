/*
 * Checks the binary format from both sides: objects are written and compared with literal bytes,
 * and literal bytes are read back and compared with objects. Small local types each isolate one
 * feature, such as untyped data, string vectors or arrays kept in a resource image. Further tests
 * feed truncated or oversized input and check both the values left in the object and the reported
 * errors. File pointers depend on the global remapper, which a test installs only for its own
 * scope.
 */
#include "Runtime/Core/Serialize/PPtrFileRemapper.h"
#include "Runtime/Core/Serialize/Tests/LogCapture.h"
#include "Runtime/Core/Serialize/Tests/TransferFixtures.h"
#include "Runtime/Core/Serialize/TransferStringVector.h"

#include <gtest/gtest.h>

namespace
{
// Instance ID 42 is {file 1, path 7} in the file being read or written.
class FakeFileRemapper : public PPtrFileRemapper
{
public:
    void InstanceIDToLocalSerializedObjectIdentifier(int instanceID, LocalSerializedObjectIdentifier& identifier,
                                                      TransferInstructionFlags flags) override
    {
        // Kept so that a test can check that the visitor passes on its complete flags.
        seenFlags = flags;
        identifier = instanceID == 42 ? LocalSerializedObjectIdentifier{1, 7} : LocalSerializedObjectIdentifier{0, 0};
    }
    int LocalSerializedObjectIdentifierToInstanceID(const LocalSerializedObjectIdentifier& identifier,
                                                    TransferInstructionFlags flags) override
    {
        seenFlags = flags;
        return identifier.localSerializedFileIndex == 1 && identifier.localIdentifierInFile == 7 ? 42 : 0;
    }
    TransferInstructionFlags seenFlags = 0;
};

// Leaves the global remapper null rather than restoring an earlier one, so these scopes must not
// be nested. The remapper has to be declared before the scope, so that it is still alive when the
// pointer is cleared.
struct ScopedRemapper
{
    explicit ScopedRemapper(PPtrFileRemapper& remapper) { SetPPtrFileRemapper(&remapper); }
    ~ScopedRemapper() { SetPPtrFileRemapper(nullptr); }
};

// Replaces the last 8 bytes, where the sample object's material pointer lies, with file index 1
// and path 7 as little-endian 32-bit values. The input must hold at least 8 bytes.
Bytes WithFilePointer(Bytes bytes)
{
    const unsigned char pointer[8] = {1, 0, 0, 0, 7, 0, 0, 0};
    std::copy(pointer, pointer + 8, bytes.end() - 8);
    return bytes;
}

// A bare vector of 4-byte elements, so the stream is nothing but a count and its values.
struct IntVector
{
    std::vector<std::int32_t> values;
    static const char* GetTypeString() { return "IntVector"; }
    template<class T> void Transfer(T& transfer) { transfer.Transfer(values, "values"); }
};

// The integer after the text shows where the reader stands once the string is done.
struct StringThenInt
{
    std::string text;
    std::int32_t after = 0;
    static const char* GetTypeString() { return "StringThenInt"; }
    template<class T> void Transfer(T& transfer)
    {
        transfer.Transfer(text, "text");
        transfer.Transfer(after, "after");
    }
};

// Untyped data between two single bytes, which make any padding before or after it visible.
struct Blob
{
    std::uint8_t lead = 0x11;
    Bytes data;
    std::uint8_t tail = 0x22;
    static const char* GetTypeString() { return "Blob"; }
    template<class T> void Transfer(T& transfer)
    {
        transfer.Transfer(lead, "lead");
        transfer.Align();
        // Works in both directions: when writing it carries the length out, when reading it is
        // overwritten with the stored length.
        std::uint32_t size = std::uint32_t(data.size());
        transfer.TransferTypeless(size, "data");
        // The resize must come before the call below, which takes data.data() and fills that many
        // bytes.
        if constexpr (T::IsReading())
            data.resize(size);
        transfer.TransferTypelessData(size, data.data());
        transfer.Transfer(tail, "tail");
    }
};

struct Tags
{
    std::vector<std::string> tags;
    static const char* GetTypeString() { return "Tags"; }
    template<class T> void Transfer(T& transfer) { TransferStringVector(transfer, tags, "tags", 0x800); }
};

// An array that is stored in a resource image when read; the integer behind it shows how much of
// the main stream was used up.
struct Pixels
{
    std::vector<std::uint8_t> pixels;
    std::int32_t after = 0;
    static const char* GetTypeString() { return "Pixels"; }
    template<class T> void Transfer(T& transfer)
    {
        // Must come right before the array: the choice of image applies to the next array only and
        // is cleared by reading it.
        if constexpr (T::IsReading())
            transfer.GetCachedReader().SetActiveResourceImage(kResourceImageRes);
        transfer.Transfer(pixels, "pixels");
        transfer.Transfer(after, "after");
    }
};
} // namespace

TEST(BinaryWriteTransfer, SampleObjectGoldenBytes)
{
    SampleObject object = MakeSampleObject();
    EXPECT_EQ(WriteToBytes(object), kSampleObjectBytes);
}

TEST(BinaryReadTransfer, SampleObjectGoldenBytesReadBack)
{
    LogCapture log;
    SampleObject object;
    // The returned end position equals the full size, so no byte is left over or read twice.
    EXPECT_EQ(ReadFromBytes(object, kSampleObjectBytes), kSampleObjectBytes.size());
    EXPECT_EQ(object, MakeSampleObject());
    EXPECT_TRUE(log.errors().empty());
}

TEST(BinaryReadTransfer, ReadsTheSameAcrossEveryBlockSize)
{
    // With blocks of 4 bytes, whatever is longer than that has to be put together from several
    // blocks; with 256 the reader has far fewer boundaries to cross.
    for (int blockSize : {4, 8, 12, 16, 20, 28, 256})
    {
        SampleObject object;
        ReadFromBytes(object, kSampleObjectBytes, 0, blockSize);
        EXPECT_EQ(object, MakeSampleObject()) << "block size " << blockSize;
    }
}

TEST(BinaryTransfer, FilePointersGoThroughTheRemapper)
{
    FakeFileRemapper remapper;
    ScopedRemapper scoped(remapper);
    // The second flag has no part in choosing the remapper; it is there to show that the flags
    // arrive unreduced.
    const TransferInstructionFlags flags = kTransferSerializedFile | kTransferLoadingThread;

    SampleObject object = MakeSampleObject();
    EXPECT_EQ(WriteToBytes(object, flags), WithFilePointer(kSampleObjectBytes));
    EXPECT_EQ(remapper.seenFlags, flags);

    SampleObject read;
    ReadFromBytes(read, WithFilePointer(kSampleObjectBytes), flags);
    EXPECT_EQ(read.m_Material.m_InstanceID, 42);
}

TEST(BinaryTransfer, FilePointerWithoutRemapperIsReportedAndNull)
{
    LogCapture log;
    SampleObject object = MakeSampleObject();
    Bytes bytes = WriteToBytes(object, kTransferSerializedFile);
    EXPECT_TRUE(std::equal(bytes.end() - 8, bytes.end(), Bytes(8, 0).begin()));
    SampleObject read;
    ReadFromBytes(read, kSampleObjectBytes, kTransferSerializedFile);
    EXPECT_EQ(read.m_Material.m_InstanceID, 0);
    // The write and the read each meet the missing remapper once.
    EXPECT_EQ(log.errors().size(), 2u);
}

TEST(BinaryTransfer, EmptyBlobIsItsLengthAndNoFurtherBytes)
{
    Blob blob;
    // The lead byte, three bytes of padding from Align, four bytes of zero length, then the tail
    // at once.
    const Bytes expected = {0x11, 0, 0, 0, 0, 0, 0, 0, 0x22};
    EXPECT_EQ(WriteToBytes(blob), expected);

    // A zero length is followed directly by the next field, not by padding.
    const Bytes unpadded = {0x11, 0, 0, 0, 0, 0, 0, 0, 0x33};
    Blob read;
    EXPECT_EQ(ReadFromBytes(read, unpadded), unpadded.size());
    EXPECT_EQ(read.tail, 0x33);
}

TEST(BinaryTransfer, StringVectorBytes)
{
    Tags object{{"Enemy", ""}};
    // Count 2; length 5, the text and three bytes of padding; then a zero length, which needs no
    // padding. That makes 4 + 4 + 5 + 3 + 4 = 20 bytes.
    const Bytes expected = {2, 0, 0, 0, 5, 0, 0, 0, 'E', 'n', 'e', 'm', 'y', 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(WriteToBytes(object), expected);
    Tags read;
    ReadFromBytes(read, expected);
    EXPECT_EQ(read.tags, object.tags);
}

TEST(BinaryReadTransfer, TruncatedStreamReportsOnceAndReadsZeros)
{
    LogCapture log;
    // The cut comes after the name, so the integer and the name survive while the blob and the
    // material pointer come out empty.
    Bytes truncated(kSampleObjectBytes.begin(), kSampleObjectBytes.begin() + 30);
    SampleObject object;
    ReadFromBytes(object, truncated);
    EXPECT_EQ(object.m_Int, 0x01020304);
    EXPECT_EQ(object.m_Name, "abcde");
    EXPECT_TRUE(object.m_Blob.empty());
    EXPECT_EQ(object.m_Material.m_InstanceID, 0);
    ASSERT_FALSE(log.errors().empty());
    EXPECT_NE(log.errors().front().find("The file 'bytes' is corrupted! Remove it and launch ruvov again!\n"
                                        "[Position out of bounds! "),
              std::string::npos);
}

TEST(BinaryReadTransfer, HugeCountsAreBoundedByTheBytesLeft)
{
    struct Case
    {
        const char* what;
        Bytes bytes;
        std::size_t expectedCount;
        std::string reportTail;
    };
    // The position in a report is the end the array would have had: 4 bytes of count plus
    // 0x7FFFFFFF * 4 gives 8589934592. For the negative count, 0xFFFFFFFE * 4 + 4 gives
    // 17179869180. The element count expected is what fits in the bytes left, (12 - 4) / 4 = 2 and
    // (8 - 4) / 4 = 1.
    const Case cases[] = {
        // 0x7FFFFFFF ints claimed, 8 bytes present.
        {"count", {0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 0, 0, 2, 0, 0, 0}, 2, "8589934592 > 12]"},
        // A negative count is a huge unsigned one.
        {"negative count", {0xFE, 0xFF, 0xFF, 0xFF, 9, 0, 0, 0}, 1, "17179869180 > 8]"},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        IntVector object;
        ReadFromBytes(object, c.bytes);
        EXPECT_EQ(object.values.size(), c.expectedCount) << c.what;
        ASSERT_EQ(log.errors().size(), 2u) << c.what;   // past the file and past the window
        const std::string report = log.errors().back();
        // Only the tail is compared, as it holds the two numbers that differ between the cases.
        EXPECT_EQ(report.substr(report.size() - c.reportTail.size()), c.reportTail) << c.what;
    }
}

TEST(BinaryReadTransfer, StringLengthPastTheWindow)
{
    LogCapture log;
    const Bytes bytes = {0x00, 0x00, 0x00, 0x10, 'a', 'b', 'c', 0};   // 256 MiB claimed
    StringThenInt object;
    ReadFromBytes(object, bytes);
    // Four bytes follow the length, so the text can't grow beyond them in spite of the claim.
    EXPECT_LE(object.text.size(), 4u);
    EXPECT_EQ(object.after, 0);
    EXPECT_FALSE(log.errors().empty());
}

TEST(BinaryReadTransfer, ResourceImageArrayReadsCountAndOffset)
{
    ResourceImage image;
    image.size = 8;
    image.data = AllocateResourceImageData(8);
    // Each byte equals its own offset, so the values read show directly where they came from.
    for (unsigned char i = 0; i < 8; ++i)
        image.data[i] = i;
    image.path = "file.res";

    struct Case
    {
        const char* what;
        bool withImage;
        Bytes bytes;
        std::vector<std::uint8_t> expected;
        std::string error;
    };
    // The main stream holds a count, an offset into the image and the integer that follows. Three
    // bytes at offset 4 give 4, 5, 6; three at offset 6 would end at 9, past the 8 held, and
    // nothing is read.
    const Case cases[] = {
        {"inside", true, {3, 0, 0, 0, 4, 0, 0, 0, 9, 0, 0, 0}, {4, 5, 6}, ""},
        {"missing image", false, {3, 0, 0, 0, 4, 0, 0, 0, 9, 0, 0, 0}, {}, "Resource image for 'bytes' couldn't be loaded!"},
        {"past the image", true, {3, 0, 0, 0, 6, 0, 0, 0, 9, 0, 0, 0}, {},
         "Resource image 'file.res' is too short: 3 bytes at offset 6 requested, 8 held"},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        ByteSource cacher(c.bytes, 256);
        BinaryReadTransfer transfer;
        ResourceImageGroup group;
        // The group only points at the image, which has to outlive the reader's use of it.
        if (c.withImage)
            group.images[kResourceImageRes] = &image;
        transfer.GetCachedReader().SetResourceImageGroup(group);
        transfer.GetCachedReader().InitRead(cacher, 0, c.bytes.size());
        Pixels object;
        transfer.Transfer(object, "Base");
        EXPECT_EQ(transfer.GetCachedReader().End(), c.bytes.size()) << c.what;
        EXPECT_EQ(object.pixels, c.expected) << c.what;
        // Count and offset are consumed even when the image can't deliver, so the next field is
        // still read from the right place.
        EXPECT_EQ(object.after, 9) << c.what;
        // The choice of image is dropped after a failure too; otherwise a later array would be
        // taken for an image reference.
        EXPECT_FALSE(transfer.GetCachedReader().HasActiveResourceImage()) << c.what;
        if (c.error.empty())
            EXPECT_TRUE(log.errors().empty()) << c.what;
        else
            EXPECT_EQ(log.errors(), std::vector<std::string>{c.error}) << c.what;
    }
}

namespace
{
// A field list replayed without a class: node descriptions plus values.
template<class Visitor> void ReplayFlagField(Visitor& transfer, std::uint8_t& flag)
{
    // The calls a field would otherwise cause through SerializeTraits, made by hand with the type
    // given as text.
    transfer.BeginTransfer("m_Flag", "UInt8", &flag, 0x900);
    transfer.TransferBasicData(flag);
    transfer.SetByteSize(1);
    transfer.EndTransfer();
    transfer.Align();
}
} // namespace

TEST(BinaryTransfer, ReplayedFieldsUseTheSameCallsOnEveryVisitor)
{
    std::uint8_t flag = 1;
    BlockMemoryCacheWriter memory;
    BinaryWriteTransfer write;
    write.GetCachedWriter().InitWrite(memory);
    ReplayFlagField(write, flag);
    write.GetCachedWriter().CompleteWriting();
    // Of all the calls, only the flag byte and the padding from Align leave a trace in the binary
    // stream.
    EXPECT_EQ(CopyWrittenBytes(memory), (Bytes{1, 0, 0, 0}));

    std::uint8_t read = 0;
    ByteSource cacher({1, 0, 0, 0}, 256);
    BinaryReadTransfer reader;
    reader.GetCachedReader().InitRead(cacher, 0, 4);
    ReplayFlagField(reader, read);
    // The end is at 4 and not 1 because Align steps over the padding when reading as well.
    EXPECT_EQ(reader.GetCachedReader().End(), 4u);
    EXPECT_EQ(read, 1);
}
