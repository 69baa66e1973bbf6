/*
 * Checks ParseWebStreamHeader on a header written byte by byte, on headers from BundleWriter and
 * on damaged ones. The result has three outcomes: complete, need more data, or not a container.
 * Cut-off input must give the second, so that a download can go on and parse again with more
 * bytes. Tests that damage the header patch a copy of kHandHeader by byte offset, so a change to
 * its layout moves those offsets.
 */
#include "Runtime/WebStream/WebStreamHeader.h"
#include "Tools/BundleWriter/BundleWriter.h"

#include <gtest/gtest.h>

using BundleWriter::Bytes;

namespace
{
// Shows the parser only the first length bytes, which must not exceed the vector's size.
int Parse(WebStreamHeader& header, const Bytes& bytes, size_t length)
{
    return ParseWebStreamHeader(header, bytes.data(), bytes.data() + length);
}

// A version 3 "RuvovWeb" header written out by hand: two levels, header
// size 0x3d, complete size 0x1234.
const Bytes kHandHeader = {
    'R', 'u', 'v', 'o', 'v', 'W', 'e', 'b', 0,   // signature
    0, 0, 0, 3,                                  // stream version
    '3', '.', 'x', 0,                            // version text 1
    '4', '.', '5', 0,                            // version text 2
    0, 0, 0, 7,                                  // reserved size
    0, 0, 0, 0x3d,                               // header size
    0, 0, 0, 1,                                  // levels to download
    0, 0, 0, 2,                                  // level count
    0, 0, 0, 0x10, 0, 0, 0x01, 0x00,             // level 0
    0, 0, 0, 0x20, 0, 0, 0x02, 0x00,             // level 1
    0, 0, 0x12, 0x34,                            // complete file size
    0xde, 0xad, 0xbe, 0xef,                      // skipped word
};
} // namespace

TEST(WebStreamHeader, ReadsEveryFieldOfAHandWrittenHeader)
{
    // 0x3d is 61, the sum of all fields above; the header size field must agree with the real
    // length.
    ASSERT_EQ(kHandHeader.size(), 0x3du);
    WebStreamHeader header;
    ASSERT_EQ(Parse(header, kHandHeader, kHandHeader.size()), kWebStreamHeaderComplete);
    EXPECT_TRUE(header.headerComplete);
    EXPECT_TRUE(header.compressed);
    EXPECT_EQ(header.streamVersion, 3u);
    EXPECT_EQ(header.versionText1, "3.x");
    EXPECT_EQ(header.versionText2, "4.5");
    EXPECT_EQ(header.reservedSize, 7u);
    EXPECT_EQ(header.headerSize, 0x3du);
    EXPECT_EQ(header.levelsToDownload, 1u);
    ASSERT_EQ(header.levelEnds.size(), 2u);
    // Numbers are stored high byte first, so 0, 0, 1, 0 reads as 0x100.
    EXPECT_EQ(header.levelEnds[0], std::make_pair(0x10u, 0x100u));
    EXPECT_EQ(header.levelEnds[1], std::make_pair(0x20u, 0x200u));
    EXPECT_EQ(header.completeFileSize, 0x1234u);
}

TEST(WebStreamHeader, EveryPrefixNeedsMoreDataUntilTheHeaderIsComplete)
{
    // Covers lengths 0 to 60, so the cut falls inside and between all fields. Each round starts
    // from a fresh header, since a parse may fill some fields before it runs out.
    for (size_t length = 0; length < kHandHeader.size(); ++length)
    {
        WebStreamHeader header;
        EXPECT_EQ(Parse(header, kHandHeader, length), kWebStreamNeedMoreData) << length;
        EXPECT_FALSE(header.headerComplete);
    }
}

TEST(WebStreamHeader, WriterHeadersParseForEveryVersion)
{
    struct Case
    {
        uint32_t version;
        bool compressed;
        // Only zero or not zero matters: zero marks a version without the field, otherwise the
        // parsed value must be the header's own length plus 1000.
        uint32_t expectedCompleteSize;
    };
    // Version 1 has no complete size; 2 has it; 3 adds one more word.
    const Case cases[] = {{0, true, 0}, {1, false, 0}, {2, true, 1000}, {3, false, 1000}, {7, true, 1000}};
    for (const Case& c : cases)
    {
        BundleWriter::ContainerOptions options;
        options.streamVersion = c.version;
        options.compressed = c.compressed;
        const Bytes bytes = BundleWriter::BuildHeader(options, 500, 1000 - 0);
        WebStreamHeader header;
        ASSERT_EQ(Parse(header, bytes, bytes.size()), kWebStreamHeaderComplete) << c.version;
        EXPECT_EQ(header.compressed, c.compressed);
        EXPECT_EQ(header.headerSize, bytes.size());
        if (c.expectedCompleteSize != 0)
            EXPECT_EQ(header.completeFileSize, bytes.size() + 1000);
        else
            EXPECT_EQ(header.completeFileSize, 0u);
    }
}

TEST(WebStreamHeader, VersionThreeMissingOnlyItsLastWordIsIncomplete)
{
    // Header size counts only up to the complete size, so the size test
    // passes but the last word is cut off.
    Bytes bytes = kHandHeader;
    bytes.resize(bytes.size() - 4);
    // Offset 28 is the low byte of the header size. It becomes 57, that is 61 less the 4 bytes cut
    // off, so it matches the bytes at hand.
    bytes[28] = static_cast<uint8_t>(bytes.size());
    WebStreamHeader header;
    EXPECT_EQ(Parse(header, bytes, bytes.size()), kWebStreamNeedMoreData);
}

TEST(WebStreamHeader, RefusesWhatIsNotAContainer)
{
    struct Case
    {
        const char* name;
        Bytes bytes;
    };
    Bytes moreLevelsThanExist = kHandHeader;
    // Offset 32 is the low byte of the levels to download.
    moreLevelsThanExist[32] = 3; // levels to download 3 of 2
    const Case cases[] = {
        {"other signature", {'R', 'u', 'v', 'o', 'v', 'Z', 'i', 'p', 0, 0, 0, 0, 3}},
        {"empty signature", {0, 1, 2, 3}},
        {"lower case", {'r', 'u', 'v', 'o', 'v', 'w', 'e', 'b', 0}},
        {"more levels to download than exist", moreLevelsThanExist},
    };
    for (const Case& c : cases)
    {
        WebStreamHeader header;
        // Waiting for more bytes could not repair these inputs, so they must not be reported as
        // incomplete.
        EXPECT_EQ(Parse(header, c.bytes, c.bytes.size()), kWebStreamNotAContainer) << c.name;
    }
}

TEST(WebStreamHeader, GarbageWithoutAZeroByteNeedsMoreData)
{
    const Bytes garbage(64, 'x');
    WebStreamHeader header;
    // Without a zero byte the signature has not ended, so the parser keeps asking for data
    // although 64 bytes are more than any valid signature needs.
    EXPECT_EQ(Parse(header, garbage, garbage.size()), kWebStreamNeedMoreData);
}

TEST(WebStreamHeader, HugeLevelCountDoesNotSizeTheVectorFirst)
{
    // A level count the bytes cannot hold is cut off, not allocated.
    Bytes bytes = kHandHeader;
    // Offsets 33 to 36 hold the level count, now 0x7fffffff. At 8 bytes a level that would be
    // about 16 GiB, while the 24 bytes left hold three levels.
    bytes[33] = 0x7f;
    bytes[34] = 0xff;
    bytes[35] = 0xff;
    bytes[36] = 0xff;
    WebStreamHeader header;
    EXPECT_EQ(Parse(header, bytes, bytes.size()), kWebStreamNeedMoreData);
    // Capacity rather than size is tested, because memory reserved up front would not show in the
    // size.
    EXPECT_LT(header.levelEnds.capacity(), 1000u);
}
