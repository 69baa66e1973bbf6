/*
 * Writes and reads a package asset in its stored byte form and checks the linked data it keeps by
 * prototype name. The byte tests build the stream by hand and hold WriteObject and ReadObject to
 * that one layout. The last test leaves the stored form aside and works on the object in memory.
 */
#include "Runtime/SerializedFile/Testing/ObjectBytes.h"
#include "Runtime/Substance/Tests/SubstanceTestSupport.h"

#include <gtest/gtest.h>

namespace
{
TEST(SubstanceArchive, StoredFormIsNameThenPaddedPackageBytes)
{
    SubstanceArchive& archive = MakeArchive({1, 2, 3, 4, 5}, "Pkg");
    // The count does not include the padding: five bytes are followed by three more, which brings
    // the data to 8, a multiple of 4.
    const Bytes expected = StoredBytes().Str("Pkg").U32(5).U8(1).U8(2).U8(3).U8(4).U8(5).Pad(3).bytes;
    EXPECT_EQ(WriteObject(archive), expected);

    SubstanceArchive& read = ProduceSubstanceObject<SubstanceArchive>();
    const ReadResult result = ReadObject(read, expected);
    EXPECT_FALSE(result.outOfBounds);
    EXPECT_EQ(result.end, expected.size());
    EXPECT_EQ(read.GetName(), std::string("Pkg"));
    ASSERT_EQ(read.GetPackageDataSize(), 5u);
    EXPECT_EQ(read.GetPackageData()[4], 5);
}

TEST(SubstanceArchive, EmptyPackageIsAZeroCountWithoutPadding)
{
    const Bytes stored = StoredBytes().Str("E").U32(0).bytes;
    SubstanceArchive& read = ProduceSubstanceObject<SubstanceArchive>();
    // The two old bytes make the size check below meaningful: a read that skipped a zero count
    // would leave a size of 2.
    read.SetPackageData(std::vector<std::uint8_t>{9, 9}.data(), 2);
    EXPECT_EQ(ReadObject(read, stored).end, stored.size());
    EXPECT_EQ(read.GetPackageDataSize(), 0u);
    EXPECT_EQ(WriteObject(read), stored);
}

TEST(SubstanceArchive, ACountPastTheBytesIsRefusedWithoutReadingPastThem)
{
    const Bytes stored = StoredBytes().Str("X").U32(1000).U8(1).bytes;
    SubstanceArchive& read = ProduceSubstanceObject<SubstanceArchive>();
    EXPECT_TRUE(ReadObject(read, stored).outOfBounds);
    // Only one byte follows the count of 1000, so no more than one can have been taken.
    EXPECT_LE(read.GetPackageDataSize(), 1u);
}

TEST(SubstanceArchive, LinkedDataIsSavedOncePerPrototypeAndKeepsItsSize)
{
    SubstanceArchive& archive = MakeArchive({});
    const std::uint8_t first[3] = {1, 2, 3};
    const std::uint8_t second[5] = {7, 7, 7, 7, 7};
    LogCapture log;
    EXPECT_FALSE(archive.HasLinkedBinaryData("Brick"));
    ASSERT_TRUE(archive.SaveLinkedBinaryData("Brick", first, 3));
    EXPECT_TRUE(log.Empty());
    EXPECT_FALSE(archive.SaveLinkedBinaryData("Brick", second, 5));
    EXPECT_TRUE(LoggedText(log, "Trying to save linked substance data to a package that already has it"));

    const SubstanceArchive::LinkedBinary& stored = archive.GetLinkedBinaryData("Brick");
    ASSERT_EQ(stored.size, 3u);
    // The archive must hold its own copy, since the caller's array may go away.
    EXPECT_NE(stored.data, first);
    EXPECT_EQ(stored.data[2], 3);
    EXPECT_FALSE(archive.HasLinkedBinaryData("Stone"));
}
} // namespace
