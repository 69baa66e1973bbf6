/*
 * Checks how a gradient is stored and repaired, and how it is turned into a sampling table. The
 * storage tests build the expected bytes by hand and compare them with what the serializer writes,
 * or feed it odd bytes and look at the gradient that results. The table tests fill a gradient's
 * fields directly, which skips the repair done on reading, and so also reach Build with states
 * that a read would have corrected.
 */
#include "Runtime/Core/Math/Gradient.h"
#include "Runtime/Core/Math/OptimizedGradient.h"
#include "Runtime/Core/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Core/Serialize/Tests/TransferFixtures.h"
#include "Runtime/Core/Serialize/Tests/TypeTreeText.h"

#include <gtest/gtest.h>

namespace
{
// Stores the low byte first: 0x1234 becomes 0x34, 0x12.
void Le16(Bytes& b, std::uint16_t v)
{
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}

// The 68 stored bytes: eight rgba keys, eight colour times, eight alpha
// times, the two counts, two bytes of padding.
Bytes GradientBytes(const ColorRGBA32 (&keys)[8], const std::uint16_t (&ctimes)[8], const std::uint16_t (&atimes)[8],
                    std::uint8_t colorCount, std::uint8_t alphaCount)
{
    // Goes field by field, independent of the struct's memory layout. The sizes add up to 32 + 16
    // + 16 + 2 + 2 = 68, with the colour count at offset 64 and the alpha count at 65.
    Bytes b;
    for (const ColorRGBA32& key : keys)
        b.insert(b.end(), {key.r, key.g, key.b, key.a});
    for (std::uint16_t t : ctimes)
        Le16(b, t);
    for (std::uint16_t t : atimes)
        Le16(b, t);
    b.insert(b.end(), {colorCount, alphaCount, 0, 0});
    return b;
}

// Red takes the lowest byte, so Pack(126, 126, 126, 0) is 0x007E7E7E.
std::uint32_t Pack(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
{
    return std::uint32_t(r) | std::uint32_t(g) << 8 | std::uint32_t(b) << 16 | std::uint32_t(a) << 24;
}

GradientNEW ReadGradient(const Bytes& bytes)
{
    // The check on the consumed size is non-fatal: a mismatch marks the test as failed, and the
    // caller still gets the gradient.
    GradientNEW gradient;
    EXPECT_EQ(ReadFromBytes(gradient, bytes), bytes.size());
    return gradient;
}
} // namespace

TEST(Gradient, DefaultWritesItsStoredForm)
{
    GradientNEW gradient;
    const ColorRGBA32 white{255, 255, 255, 255};
    // Slots and times not listed are zero, so this also demands that a default gradient writes
    // zeros in the six unused slots.
    const Bytes expected = GradientBytes({white, white, {}, {}, {}, {}, {}, {}}, {0, 65535}, {0, 65535}, 2, 2);
    EXPECT_EQ(expected.size(), 68u);
    EXPECT_EQ(WriteToBytes(gradient), expected);

    // A gradient with every slot in use is still 68 bytes and reads back equal.
    GradientNEW full;
    for (int i = 0; i < 8; ++i)
    {
        // Each slot gets its own numbers, so swapped or skipped slots break the equality. The
        // largest time is 7 * 9001 = 63007, which still fits 16 bits.
        full.m_Keys[i] = {std::uint8_t(i), std::uint8_t(i * 2), std::uint8_t(i * 3), std::uint8_t(200 + i)};
        full.m_ColorTimes[i] = std::uint16_t(i * 9000);
        full.m_AlphaTimes[i] = std::uint16_t(i * 9001);
    }
    full.m_NumColorKeys = full.m_NumAlphaKeys = 8;
    const Bytes bytes = WriteToBytes(full);
    EXPECT_EQ(bytes.size(), 68u);
    EXPECT_EQ(ReadGradient(bytes), full);
}

TEST(Gradient, TypeTree)
{
    GradientNEW gradient;
    // The stored size is 68 bytes; the node counts the 66 before the padding.
    std::string expected = "GradientNEW Base 66 meta 0x8000\n";
    for (int i = 0; i < 8; ++i)
        expected += "  ColorRGBA key" + std::to_string(i) + " 4 meta 0x1\n    unsigned int rgba 4 meta 0x1\n";
    for (const char* prefix : {"ctime", "atime"})
        for (int i = 0; i < 8; ++i)
            expected += "  UInt16 " + std::string(prefix) + std::to_string(i) + " 2 meta 0x1\n";
    expected += "  UInt8 m_NumColorKeys 1 meta 0x1\n  UInt8 m_NumAlphaKeys 1 meta 0x4001\n";
    EXPECT_EQ(TypeTreeTextOf(gradient), expected);
}

TEST(Gradient, RemapVisitorLeavesTheGradientAlone)
{
    GradientNEW gradient;
    // A count of 1 is what a read would raise to 2, as the next test shows, so a count still at 1
    // proves that the remap pass neither rewrites nor repairs the gradient.
    gradient.m_NumColorKeys = 1;
    PPtrRemapTransfer remap(kNoTransferInstructionFlags, true);
    remap.Transfer(gradient, "Base");
    EXPECT_EQ(gradient.m_NumColorKeys, 1);
}

TEST(Gradient, ReadRepairsCounts)
{
    const ColorRGBA32 red{200, 10, 20, 30};
    const ColorRGBA32 other{1, 2, 3, 99};
    struct Case
    {
        std::uint8_t colorCount, alphaCount;
        std::uint8_t expectColor, expectAlpha;
        bool constantColor, constantAlpha;
    };
    // A count of 0 or 1 is raised to 2 by spreading the first key over the whole range, and a
    // count above 8 is cut to 8. The two lists are repaired separately, so the cases pair a bad
    // count with a good one both ways.
    for (Case c : {Case{1, 3, 2, 3, true, false}, Case{0, 0, 2, 2, true, true}, Case{3, 1, 3, 2, false, true},
                   Case{9, 255, 8, 8, false, false}, Case{8, 2, 8, 2, false, false}})
    {
        // Labels a failure with both counts: colour 1 and alpha 3 print as 1003.
        SCOPED_TRACE(int(c.colorCount) * 1000 + c.alphaCount);
        const GradientNEW g = ReadGradient(GradientBytes({red, other, {}, {}, {}, {}, {}, {}}, {100, 200, 300},
                                                         {400, 500, 600}, c.colorCount, c.alphaCount));
        EXPECT_EQ(g.m_NumColorKeys, c.expectColor);
        EXPECT_EQ(g.m_NumAlphaKeys, c.expectAlpha);
        if (c.constantColor)
        {
            // Key 1 now repeats key 0's colour, and the two times move to the ends of the range,
            // which makes the colour constant.
            EXPECT_EQ(g.m_Keys[1].r, 200);
            EXPECT_EQ(g.m_Keys[1].g, 10);
            EXPECT_EQ(g.m_Keys[1].b, 20);
            EXPECT_EQ(g.m_ColorTimes[0], 0);
            EXPECT_EQ(g.m_ColorTimes[1], 65535);
        }
        else
        {
            EXPECT_EQ(g.m_Keys[1].r, 1);
            EXPECT_EQ(g.m_ColorTimes[0], 100);
            EXPECT_EQ(g.m_ColorTimes[1], 200);
        }
        if (c.constantAlpha)
        {
            EXPECT_EQ(g.m_Keys[1].a, 30);
            EXPECT_EQ(g.m_AlphaTimes[0], 0);
            EXPECT_EQ(g.m_AlphaTimes[1], 65535);
        }
        else
        {
            EXPECT_EQ(g.m_Keys[1].a, 99);
            EXPECT_EQ(g.m_AlphaTimes[1], 500);
        }
        // The alpha repair never touches key 1's colour, nor the colour repair its alpha.
        if (c.constantColor != c.constantAlpha)
        {
            EXPECT_EQ(c.constantColor ? g.m_Keys[1].a : g.m_Keys[1].r, c.constantColor ? 99 : 1);
        }
    }
}

TEST(Gradient, TruncatedReadKeepsAUsableGradient)
{
    GradientNEW source;
    const Bytes complete = WriteToBytes(source);
    // Cuts the data at each possible length, including 65, where the colour count has arrived but
    // the alpha count has not.
    for (std::size_t length = 0; length < complete.size(); ++length)
    {
        GradientNEW gradient;
        ReadFromBytes(gradient, Bytes(complete.begin(), complete.begin() + length));
        EXPECT_GE(gradient.m_NumColorKeys, 2);
        EXPECT_LE(gradient.m_NumColorKeys, 8);
        EXPECT_GE(gradient.m_NumAlphaKeys, 2);
        EXPECT_LE(gradient.m_NumAlphaKeys, 8);
    }
}

TEST(OptimizedGradient, DefaultHasTwoWhiteEntries)
{
    OptimizedGradient table;
    table.Build(GradientNEW());
    ASSERT_EQ(table.keyCount, 2);
    EXPECT_EQ(table.times[0], 0u);
    EXPECT_EQ(table.times[1], 65535u);
    EXPECT_EQ(table.colors[0], 0xFFFFFFFFu);
    EXPECT_EQ(table.colors[1], 0xFFFFFFFFu);
    // The reciprocal is 2^24 / 65535, which is 256 in whole numbers, plus 1.
    EXPECT_EQ(table.invSpans[1], 257u);
}

TEST(OptimizedGradient, SamplesEveryKeyTimeOfBothLists)
{
    GradientNEW g;
    g.m_Keys[0] = {0, 0, 0, 255};
    // A slot's rgb belongs to the colour time of the same index and its alpha to the alpha time.
    // This slot therefore means white at 65535 but transparent at 32767.
    g.m_Keys[1] = {255, 255, 255, 0};
    g.m_Keys[2] = {0, 0, 0, 255};
    g.m_ColorTimes[0] = 0;
    g.m_ColorTimes[1] = 65535;
    g.m_NumColorKeys = 2;
    g.m_AlphaTimes[0] = 0;
    g.m_AlphaTimes[1] = 32767;
    g.m_AlphaTimes[2] = 65535;
    g.m_NumAlphaKeys = 3;

    OptimizedGradient table;
    table.Build(g);
    ASSERT_EQ(table.keyCount, 3);
    EXPECT_EQ(table.times[1], 32767u);
    // f = ((32767 * 65536) / 65535) >> 8 = 127; 255 * 127 / 256 = 126.
    EXPECT_EQ(table.colors[0], Pack(0, 0, 0, 255));
    EXPECT_EQ(table.colors[1], Pack(126, 126, 126, 0));
    EXPECT_EQ(table.colors[2], Pack(255, 255, 255, 255));
    // The spans are 32767 and 32768, and both come out as 512 + 1 = 513. Entry i holds the span
    // that ends at time i.
    EXPECT_EQ(table.invSpans[1], (1u << 24) / 32767 + 1);
    EXPECT_EQ(table.invSpans[2], (1u << 24) / 32768 + 1);
}

TEST(OptimizedGradient, FallingChannelsRoundDown)
{
    // White to black, with an alpha key in the middle adding an entry there.
    GradientNEW g;
    g.m_Keys[0] = {255, 255, 255, 255};
    g.m_Keys[1] = {0, 0, 0, 255};
    g.m_Keys[2] = {0, 0, 0, 255};
    // The colour list keeps its two default keys, at 0 and 65535, so the middle entry exists only
    // because of the alpha key and its colour has to be interpolated.
    g.m_NumAlphaKeys = 3;
    g.m_AlphaTimes[1] = 32767;
    g.m_AlphaTimes[2] = 65535;

    OptimizedGradient table;
    table.Build(g);
    ASSERT_EQ(table.keyCount, 3);
    // 255 + floor(-255 * 127 / 256) = 255 - 127 = 128.
    EXPECT_EQ(table.colors[1], Pack(128, 128, 128, 255));
}

TEST(OptimizedGradient, SharedTimesMakeOneEntry)
{
    GradientNEW g;
    g.m_NumColorKeys = 3;
    g.m_ColorTimes[0] = 0;
    g.m_ColorTimes[1] = 30000;
    g.m_ColorTimes[2] = 65535;
    g.m_NumAlphaKeys = 3;
    g.m_AlphaTimes[0] = 0;
    g.m_AlphaTimes[1] = 30000;
    g.m_AlphaTimes[2] = 65535;
    OptimizedGradient table;
    table.Build(g);
    // Six keys fall on three distinct times, and a time found in both lists gives a single entry.
    ASSERT_EQ(table.keyCount, 3);
    EXPECT_EQ(table.times[0], 0u);
    EXPECT_EQ(table.times[1], 30000u);
    EXPECT_EQ(table.times[2], 65535u);
}

TEST(OptimizedGradient, OddInputsStayInRange)
{
    // Unsorted times, counts past the slots, and no keys at all.
    GradientNEW unsorted;
    unsorted.m_NumColorKeys = 4;
    const std::uint16_t times[] = {60000, 100, 40000, 5};
    for (int i = 0; i < 4; ++i)
    {
        unsorted.m_ColorTimes[i] = times[i];
        // Red takes 0, 60, 120 and 180, so an interpolated red above 180 would mean a blend that
        // ran outside its two keys.
        unsorted.m_Keys[i] = {std::uint8_t(i * 60), 0, 0, 255};
    }
    GradientNEW tooMany;
    tooMany.m_NumColorKeys = 200;
    tooMany.m_NumAlphaKeys = 9;
    GradientNEW none;
    none.m_NumColorKeys = 0;
    none.m_NumAlphaKeys = 0;
    for (const GradientNEW* g : {&unsorted, &tooMany, &none})
    {
        OptimizedGradient table;
        table.Build(*g);
        EXPECT_LE(table.keyCount, OptimizedGradient::kMaxEntries);
        // Strictly rising times leave no span of zero length, whatever order the keys came in.
        for (int i = 1; i < table.keyCount; ++i)
            EXPECT_LT(table.times[i - 1], table.times[i]);
        if (g == &unsorted)
        {
            for (int i = 0; i < table.keyCount; ++i)
                EXPECT_LE(table.colors[i] & 0xFF, 180u);
        }
    }
    OptimizedGradient table;
    table.Build(none);
    EXPECT_EQ(table.keyCount, 0);
}
