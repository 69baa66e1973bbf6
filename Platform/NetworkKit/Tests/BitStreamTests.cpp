/*
 * Pins down the bit layout of BitStream and the rules for reading it back. The first tests compare
 * written fields with literal bytes, so a change of wire order shows even if reader and writer
 * change together. Later ones shift the same reads over all positions within a byte, where the
 * paths for whole and split bytes differ. The rest cover failed reads, which must leave both the
 * value and the read position alone, and borrowed memory, which a stream may read but must not
 * write.
 */
#include "Platform/NetworkKit/BitStream.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
// Includes the last byte even when only partly used, so comparisons also check that its unused low
// bits are zero.
std::vector<std::uint8_t> Bytes(const BitStream& stream)
{
    return std::vector<std::uint8_t>(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
}

struct BitOrderCase
{
    const char* name;
    std::function<void(BitStream&)> write;
    std::vector<std::uint8_t> bytes;
    std::uint32_t bits;
};
} // namespace

TEST(BitStream, FieldsLandInTheKitsBitOrder)
{
    // Inverted this is 0xFEFFFF80, which a little-endian host holds as 80 FF FF FE, the bytes the
    // raw case expects.
    const std::uint32_t loopback = 0x0100007Fu; // 127.0.0.1 as held in memory (network order)
    // Raw fields send whole bytes in memory order, then the low bits of the last byte. For 0x2C5
    // in 10 bits, C5 goes first; the next byte is 02, whose low two bits, 10, land at the top of
    // the second output byte and give 0x80. In the mid-byte case a single 1 followed by eight more
    // fills FF and spills one bit into 0x80.
    const std::vector<BitOrderCase> cases = {
        {"typed int 1 is big-endian", [](BitStream& s) { s.Write(std::int32_t(1)); }, {0x00, 0x00, 0x00, 0x01}, 32},
        {"typed port", [](BitStream& s) { s.Write(std::uint16_t(0xC351)); }, {0xC3, 0x51}, 16},
        {"typed 64-bit", [](BitStream& s) { s.Write(std::uint64_t(0x0102030405060708ull)); },
         {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08}, 64},
        {"float bit pattern", [](BitStream& s) { s.Write(1.0f); }, {0x3F, 0x80, 0x00, 0x00}, 32},
        {"bools fill from the top bit", [](BitStream& s) { s.Write(true); s.Write(false); s.Write(true); }, {0xA0}, 3},
        {"a field may start mid-byte", [](BitStream& s) { s.Write(true); s.Write(std::uint8_t(0xFF)); }, {0xFF, 0x80}, 9},
        {"raw bytes keep memory order", [&](BitStream& s) { std::uint32_t inverted = ~loopback; s.WriteBits(reinterpret_cast<std::uint8_t*>(&inverted), 32); },
         {0x80, 0xFF, 0xFF, 0xFE}, 32},
        {"10-bit field: low byte, then its 2 top bits", [](BitStream& s) { std::uint32_t v = 0x2C5; s.WriteBits(reinterpret_cast<std::uint8_t*>(&v), 10); },
         {0xC5, 0x80}, 10},
        {"4-bit field gives the low nibble", [](BitStream& s) { std::uint8_t v = 0xAB; s.WriteBits(&v, 4); }, {0xB0}, 4},
    };
    for (const BitOrderCase& c : cases)
    {
        BitStream stream;
        c.write(stream);
        EXPECT_EQ(c.bytes, Bytes(stream)) << c.name;
        EXPECT_EQ(c.bits, stream.GetNumberOfBitsUsed()) << c.name;
    }
}

TEST(BitStream, ReadsBackWhatWasWrittenAcrossByteBoundaries)
{
    // The leading bool pushes the fields after it off the byte boundary: the integer starts at bit
    // 1, the 10-bit field at bit 33, the float at bit 43 and the wide value at bit 75.
    BitStream stream;
    stream.Write(true);
    stream.Write(std::int32_t(-123456));
    std::uint32_t tenBits = 0x3A7;
    stream.WriteBits(reinterpret_cast<std::uint8_t*>(&tenBits), 10);
    stream.Write(2.5f);
    stream.Write(std::uint64_t(1) << 40);

    bool flag = false;
    std::int32_t integer = 0;
    std::uint32_t field = 0;
    float real = 0;
    std::uint64_t wide = 0;
    ASSERT_TRUE(stream.Read(flag));
    ASSERT_TRUE(stream.Read(integer));
    ASSERT_TRUE(stream.ReadBits(reinterpret_cast<std::uint8_t*>(&field), 10));
    ASSERT_TRUE(stream.Read(real));
    ASSERT_TRUE(stream.Read(wide));
    EXPECT_TRUE(flag);
    EXPECT_EQ(-123456, integer);
    EXPECT_EQ(0x3A7u, field);
    EXPECT_EQ(2.5f, real);
    EXPECT_EQ(std::uint64_t(1) << 40, wide);
    // All 1 + 32 + 10 + 32 + 64 = 139 bits are consumed, with no padding between fields.
    EXPECT_EQ(0u, stream.GetNumberOfUnreadBits());
}

TEST(BitStream, AReadPastTheEndFailsAndChangesNothing)
{
    const std::uint8_t bytes[] = {0x12, 0x34, 0x56};
    BitStream stream(bytes, sizeof(bytes));
    // Leaves 23 of 24 bits, too few for a 32-bit value but enough for the 16-bit one read
    // afterwards. That read succeeds only if the failed one did not move the position.
    ASSERT_TRUE(stream.IgnoreBits(1));
    std::int32_t value = 77;
    EXPECT_FALSE(stream.Read(value));
    EXPECT_EQ(77, value);
    EXPECT_EQ(1u, stream.GetReadOffset());
    std::uint16_t port = 0;
    EXPECT_TRUE(stream.Read(port));
    // Only 7 bits remain, so skipping 8 is refused as a whole rather than moving to the end.
    EXPECT_FALSE(stream.IgnoreBits(8));
    EXPECT_EQ(7u, stream.GetNumberOfUnreadBits());
}

TEST(BitStream, SetBitsKeepsExactlyTheGivenBits)
{
    const std::uint8_t data[] = {0xAB, 0xFF};
    BitStream stream;
    // Eleven bits are all of 0xAB and the top three of 0xFF, which leaves 111 followed by five
    // zeros, 0xE0.
    stream.SetBits(data, 11);
    EXPECT_EQ(11u, stream.GetNumberOfBitsUsed());
    EXPECT_EQ((std::vector<std::uint8_t>{0xAB, 0xE0}), Bytes(stream)) << "bits past the count are cleared";
    std::uint8_t first = 0;
    EXPECT_TRUE(stream.Read(first));
    EXPECT_EQ(0xAB, first);
    EXPECT_EQ(3u, stream.GetNumberOfUnreadBits());
    EXPECT_FALSE(stream.Read(first)) << "no read past the last kept bit";
    stream.SetBits(data, 0);
    EXPECT_EQ(0u, stream.GetNumberOfBitsUsed());
}

// Any run of bits from any offset reads as the same bits taken one at a
// time: whole bytes first, a partial last byte right-aligned.
TEST(BitStream, ReadBitsMatchesBitByBitReadingAtEveryOffset)
{
    const std::uint8_t bytes[] = {0xA5, 0x3C, 0xF0, 0x0F, 0x96, 0x69, 0xFF, 0x01};
    for (std::uint32_t offset = 0; offset < 8; ++offset)
        for (std::uint32_t count = 0; offset + count <= 8 * sizeof(bytes); ++count)
        {
            BitStream whole(bytes, sizeof(bytes));
            BitStream single(bytes, sizeof(bytes));
            ASSERT_TRUE(whole.IgnoreBits(offset));
            ASSERT_TRUE(single.IgnoreBits(offset));
            std::uint8_t read[sizeof(bytes)] = {};
            ASSERT_TRUE(whole.ReadBits(read, count));
            std::uint8_t expected[sizeof(bytes)] = {};
            for (std::uint32_t i = 0; i < count; ++i)
            {
                bool bit = false;
                ASSERT_TRUE(single.ReadBit(bit));
                // Bits of a full byte fill from the top, those of a partial last byte from the top
                // of its own width. With count 11, bits 8 to 10 have width 3, so bit 8 gets the
                // value 4 and bit 10 the value 1.
                const std::uint32_t width = i / 8 < count / 8 ? 8 : count % 8;
                expected[i / 8] = std::uint8_t(expected[i / 8] | (bit ? 1u << (width - 1 - i % 8) : 0u));
            }
            // Rounding up takes in the partial byte; a count of 0 compares two empty vectors.
            ASSERT_EQ(std::vector<std::uint8_t>(read, read + (count + 7) / 8),
                      std::vector<std::uint8_t>(expected, expected + (count + 7) / 8))
                << "offset " << offset << ", " << count << " bits";
            ASSERT_EQ(whole.GetReadOffset(), offset + count);
        }
}

// Typed values read back from every bit offset, on and off byte
// boundaries, and a value one bit short of the end is refused.
TEST(BitStream, TypedValuesReadBackFromEveryOffset)
{
    for (std::uint32_t offset = 0; offset < 9; ++offset)
    {
        BitStream stream;
        for (std::uint32_t i = 0; i < offset; ++i)
            stream.Write(i % 2 == 0);
        stream.Write(std::uint16_t(0xBEEF));
        stream.Write(std::int32_t(-19088744));
        stream.Write(std::uint64_t(0x0123456789ABCDEFull));
        stream.Write(-0.75f);
        stream.Write(1e300);
        stream.Write(std::uint8_t(0x5A));

        // One bit short of the end, so the fields before the last byte are whole and that byte has
        // 7 of its 8 bits.
        BitStream borrowed = BitStream::Borrowing(stream.GetData(), stream.GetNumberOfBitsUsed() - 1);
        for (BitStream* reader : {&stream, &borrowed})
        {
            ASSERT_TRUE(reader->IgnoreBits(offset));
            std::uint16_t half = 0;
            std::int32_t word = 0;
            std::uint64_t wide = 0;
            float real = 0;
            double precise = 0;
            ASSERT_TRUE(reader->Read(half) && reader->Read(word) && reader->Read(wide));
            ASSERT_TRUE(reader->Read(real) && reader->Read(precise));
            EXPECT_EQ(half, 0xBEEF) << offset;
            EXPECT_EQ(word, -19088744) << offset;
            EXPECT_EQ(wide, 0x0123456789ABCDEFull) << offset;
            EXPECT_EQ(real, -0.75f) << offset;
            EXPECT_EQ(precise, 1e300) << offset;
            // A value that was not written, so an untouched variable can be told from a read one.
            std::uint8_t last = 0x11;
            if (reader == &stream)
            {
                ASSERT_TRUE(reader->Read(last));
                EXPECT_EQ(last, 0x5A) << offset;
            }
            else
            {
                EXPECT_FALSE(reader->Read(last)) << offset;
                EXPECT_EQ(last, 0x11) << offset;
                EXPECT_EQ(reader->GetNumberOfUnreadBits(), 7u) << offset;
            }
        }
    }
}

// A borrowing stream reads the lender's bytes where they lie; a write or a
// copy takes its own bytes and leaves the lender's as they were.
TEST(BitStream, ABorrowingStreamReadsInPlaceAndCopiesBeforeItChanges)
{
    std::uint8_t lent[] = {0xAB, 0xC0};
    // Eleven bits are 0xAB and the 110 at the top of 0xC0.
    BitStream borrowing = BitStream::Borrowing(lent, 11);
    EXPECT_EQ(lent, borrowing.GetData()) << "no copy to read";
    std::uint8_t first = 0;
    ASSERT_TRUE(borrowing.Read(first));
    EXPECT_EQ(0xAB, first);
    EXPECT_EQ(3u, borrowing.GetNumberOfUnreadBits());

    BitStream copy = borrowing;
    EXPECT_NE(lent, copy.GetData());
    EXPECT_EQ((std::vector<std::uint8_t>{0xAB, 0xC0}), Bytes(copy));
    EXPECT_EQ(8u, copy.GetReadOffset());

    // The twelfth bit follows 110, making 1101 and so 0xD0 in the stream's own bytes.
    borrowing.WriteBit(true);
    EXPECT_NE(lent, borrowing.GetData());
    EXPECT_EQ(12u, borrowing.GetNumberOfBitsUsed());
    EXPECT_EQ((std::vector<std::uint8_t>{0xAB, 0xD0}), Bytes(borrowing));
    EXPECT_EQ(8u, borrowing.GetReadOffset()) << "the copy keeps the read position";
    EXPECT_EQ(0xC0, lent[1]) << "the lender's bytes are left alone";
    // Changing the lent byte shows that neither stream still points at it, the copy through its
    // constructor and the other through its write.
    lent[0] = 0;
    std::uint8_t rest = 0;
    ASSERT_TRUE(copy.ReadBits(&rest, 3));
    // The remaining 110 comes back right-aligned, which is 6.
    EXPECT_EQ(0x6, rest);
    EXPECT_EQ(0xAB, Bytes(borrowing)[0]) << "an owning stream no longer sees the lender";
}
