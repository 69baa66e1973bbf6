// Hand-built blocks for each decoder: the test chooses a mode's parameters,
// packs them into the block by the format's bit layout and computes the
// expected pixels from the parameters.
#include "Runtime/Image/CompressedTextureDecoding.h"
#include "Runtime/Image/DXTDecoding.h"
#include "Runtime/Image/ETC2Decoding.h"
#include "Runtime/Image/ImageSizes.h"
#include "Runtime/Image/PVRTCDecoding.h"
#include "Runtime/Image/TextureFormat.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

namespace
{
// A 64-bit block addressed the way the format tables do it: bit 63 is the most significant, and a
// field is named by its top bit and its width.
struct Bits64
{
    uint64_t value = 0;
    // count bits ending at bit top
    Bits64& Set(int top, int count, uint64_t v)
    {
        // The field covers bits top down to low. Set(63, 5, 20) gives low = 59, so 20 lands in
        // bits 59-63. Old contents of the field are cleared first, so a test can set the same
        // field again. count must stay below 64, because a shift by 64 is undefined; the widest
        // use here is 48.
        const int low = top - count + 1;
        const uint64_t mask = ((uint64_t(1) << count) - 1) << low;
        value = (value & ~mask) | ((v << low) & mask);
        return *this;
    }
    int Get(int top, int count) const { return int((value >> (top - count + 1)) & ((uint64_t(1) << count) - 1)); }
};

// Pixel indices (0-3) of pixel (x, y), stored column by column: msb in
// bits 16-31, lsb in bits 0-15.
void SetIndices(Bits64& b, const std::array<int, 16>& rowMajor)
{
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            // The input is row by row but the block counts down the columns, so pixel (1, 0) has p
            // = 4. An index of 3 there sets bits 20 and 4.
            const int p = x * 4 + y, index = rowMajor[size_t(y * 4 + x)];
            b.Set(16 + p, 1, uint64_t(index >> 1)).Set(p, 1, uint64_t(index & 1));
        }
}

// Rows come out as 0 3 2 1, 1 0 3 2, 2 1 0 3 and 3 2 1 0. Every row and column holds all four
// indices, so both sub-blocks meet each modifier whichever way the block is split. The pattern is
// not symmetric, so swapping x and y in a decoder changes the result.
std::array<int, 16> SomeIndices()
{
    std::array<int, 16> indices;
    for (int i = 0; i < 16; ++i)
        indices[size_t(i)] = (i * 7 + i / 4) % 4;
    return indices;
}

int Clamp(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }
// Reads three bits as two's complement: 3 stays 3, 4 becomes -4 and 7 becomes -1.
int Signed3(int v) { return v >= 4 ? v - 8 : v; }

// The modes told apart by overflow of the colour differentials. Individual mode is not among them,
// since it is chosen by bit 33 and not by an overflow.
enum class Mode
{
    Differential,
    T,
    H,
    Planar
};

// Fills the bits that the chosen mode leaves free so that the red, green
// and blue differentials overflow (or not) as the mode needs.
Mode ModeOf(const Bits64& b)
{
    // A 5-bit base ends at top and its signed 3-bit difference sits directly below. The sum
    // overflows when it leaves 0-31: base 30 with difference 3 gives 33.
    auto overflow = [&](int top) {
        const int v = b.Get(top, 5) + Signed3(b.Get(top - 5, 3));
        return v < 0 || v > 31;
    };
    // The order of the checks is part of the format. The first channel to overflow decides, so H
    // needs red in range, and planar needs both red and green in range.
    if (overflow(63))
        return Mode::T;
    if (overflow(55))
        return Mode::H;
    if (overflow(47))
        return Mode::Planar;
    return Mode::Differential;
}

// Tries every setting of the free bits and leaves the first one that yields the mode in the block.
// Call it after the colour fields are packed, because they share the tested channels with the free
// bits. List only bits that carry no parameter, or the search overwrites one. On failure it
// returns false with all free bits set, so the tests assert the result.
bool ForceMode(Bits64& b, Mode mode, std::initializer_list<int> freeBits)
{
    const std::vector<int> bits(freeBits);
    for (uint32_t combo = 0; combo < (1u << bits.size()); ++combo)
    {
        for (size_t i = 0; i < bits.size(); ++i)
            b.Set(bits[i], 1, (combo >> i) & 1);
        if (ModeOf(b) == mode)
            return true;
    }
    return false;
}

using Pixels = std::array<std::array<int, 4>, 16>; // row-major RGBA

// Joins the decoder's separate outputs, three bytes of colour and one of alpha per pixel, into one
// RGBA array that can be compared pixel by pixel.
Pixels DecodeRGB(uint64_t block, bool punchThrough)
{
    uint8_t rgb[48], alpha[16];
    DecodeETC2Block(block, rgb, alpha, punchThrough);
    Pixels out;
    for (int i = 0; i < 16; ++i)
        out[size_t(i)] = {rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2], alpha[i]};
    return out;
}

// Small and large modifier of each table. The tests expand a row to +small, +large, -small, -large
// for indices 0 to 3.
constexpr int kModifiers[8][2] = {{2, 8}, {5, 17}, {9, 29}, {13, 42}, {18, 60}, {24, 80}, {33, 106}, {47, 183}};
// Paint colour offsets for the T and H modes, looked up by a 3-bit distance index.
constexpr int kDistances[8] = {3, 6, 11, 16, 23, 32, 41, 64};
} // namespace

TEST(ETC2, IndividualMode)
{
    Bits64 b;
    const int base0[3] = {8, 4, 2}, base1[3] = {1, 2, 15};
    // Each channel stores the two 4-bit bases next to each other, first sub-block then second, in
    // the order red, green, blue.
    b.Set(63, 4, 8).Set(59, 4, 1).Set(55, 4, 4).Set(51, 4, 2).Set(47, 4, 2).Set(43, 4, 15);
    // Table 0 has the smallest modifiers and table 7 the largest. With table 7 the sums leave
    // 0-255 at both ends: red 17 - 47 must clamp to 0 and blue 255 + 47 to 255. Bit 33 clear
    // selects individual mode.
    b.Set(39, 3, 0).Set(36, 3, 7).Set(33, 1, 0).Set(32, 1, 0); // side by side
    const auto indices = SomeIndices();
    SetIndices(b, indices);
    const Pixels out = DecodeRGB(b.value, false);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            const int sub = x >= 2, table = sub ? 7 : 0, index = indices[size_t(y * 4 + x)];
            const int mod[4] = {kModifiers[table][0], kModifiers[table][1], -kModifiers[table][0], -kModifiers[table][1]};
            for (int c = 0; c < 3; ++c)
            {
                // Multiplying by 17 repeats the nibble, so 8 becomes 0x88 = 136. Pixel (0, 0) has
                // index 0 in table 0, which makes its red 138.
                const int base = (sub ? base1 : base0)[c] * 17;
                EXPECT_EQ(out[size_t(y * 4 + x)][c], Clamp(base + mod[index])) << x << "," << y << " channel " << c;
            }
            EXPECT_EQ(out[size_t(y * 4 + x)][3], 255);
        }
}

TEST(ETC2, DifferentialModeFlippedAndPunchThrough)
{
    Bits64 b;
    // Red 20 - 4, green 10 + 3, blue 31 - 1; sub-blocks stacked.
    b.Set(63, 5, 20).Set(58, 3, 4).Set(55, 5, 10).Set(50, 3, 3).Set(47, 5, 31).Set(42, 3, 7);
    // Tables 3 and 5. Bit 33 reads as the differential flag in a plain block and as the opaque
    // flag in a punch-through one, so with the bit set both decodings must agree. Bit 32 stacks
    // the sub-blocks.
    b.Set(39, 3, 3).Set(36, 3, 5).Set(33, 1, 1).Set(32, 1, 1);
    const auto indices = SomeIndices();
    SetIndices(b, indices);
    // Widens 5 bits to 8 by repeating the top bits below: 20 gives 160 + 5 = 165.
    auto ext5 = [](int v) { return v << 3 | v >> 2; };
    // The second base is added up in 5 bits before widening: 20 - 4 = 16 becomes 132. All three
    // sums stay within 0-31, which keeps the block out of the T, H and planar modes.
    const int base0[3] = {ext5(20), ext5(10), ext5(31)}, base1[3] = {ext5(16), ext5(13), ext5(30)};
    for (bool punch : {false, true})
    {
        const Pixels out = DecodeRGB(b.value, punch);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
            {
                const int sub = y >= 2, table = sub ? 5 : 3, index = indices[size_t(y * 4 + x)];
                const int mod[4] = {kModifiers[table][0], kModifiers[table][1], -kModifiers[table][0], -kModifiers[table][1]};
                for (int c = 0; c < 3; ++c)
                    EXPECT_EQ(out[size_t(y * 4 + x)][c], Clamp((sub ? base1 : base0)[c] + mod[index]));
                EXPECT_EQ(out[size_t(y * 4 + x)][3], 255); // the opaque bit is set
            }
    }
    // Opaque bit clear: index 2 transparent black, the small modifiers 0.
    b.Set(33, 1, 0);
    // Decoded only as punch-through: in a plain block a clear bit 33 would mean individual mode
    // and the same bits would be read as 4-bit bases.
    const Pixels out = DecodeRGB(b.value, true);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            const int sub = y >= 2, table = sub ? 5 : 3, index = indices[size_t(y * 4 + x)];
            // Index 0 now yields the base itself. The entry for index 2 is never used, since those
            // pixels are checked and skipped first.
            const int mod[4] = {0, kModifiers[table][1], 0, -kModifiers[table][1]};
            const auto& p = out[size_t(y * 4 + x)];
            if (index == 2)
            {
                EXPECT_EQ(p, (std::array<int, 4>{0, 0, 0, 0}));
                continue;
            }
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(p[c], Clamp((sub ? base1 : base0)[c] + mod[index]));
            EXPECT_EQ(p[3], 255);
        }
}

TEST(ETC2, TMode)
{
    Bits64 b;
    const int c1[3] = {0xB, 0x3, 0xE}, c2[3] = {0x2, 0x9, 0x5}, distance = 6;
    // The first colour's red is split around bit 58: 0xB = 1011 puts 10 in bits 60-59 and 11 in
    // bits 57-56.
    b.Set(60, 2, c1[0] >> 2).Set(57, 2, c1[0] & 3).Set(55, 4, c1[1]).Set(51, 4, c1[2]);
    // The distance index is split too: 6 = 110 puts 11 in bits 35-34 and 0 in bit 32, on either
    // side of bit 33.
    b.Set(47, 4, c2[0]).Set(43, 4, c2[1]).Set(39, 4, c2[2]).Set(35, 2, distance >> 1).Set(32, 1, distance & 1).Set(33, 1, 1);
    const auto indices = SomeIndices();
    SetIndices(b, indices);
    // Red must overflow. Its fixed bits allow a base of up to 30 and a difference of 3, so the
    // search stops with bits 63-61 set and bit 58 clear: 30 + 3 = 33.
    ASSERT_TRUE(ForceMode(b, Mode::T, {63, 62, 61, 58}));
    const int d = kDistances[distance];
    for (bool punch : {false, true})
        for (int opaque : {1, 0})
        {
            // A plain block with bit 33 clear would be in individual mode, so this pairing has no
            // T-mode result to check.
            if (!punch && !opaque)
                continue;
            // Changing bit 33 cannot disturb the forced mode, because the overflow tests read only
            // bits 40 to 63.
            b.Set(33, 1, uint64_t(opaque));
            const Pixels out = DecodeRGB(b.value, punch);
            for (int i = 0; i < 16; ++i)
            {
                const int index = indices[size_t(i)];
                // Without the opaque bit, index 2 stops meaning the plain second colour and
                // becomes transparent black.
                if (!opaque && index == 2)
                {
                    EXPECT_EQ(out[size_t(i)], (std::array<int, 4>{0, 0, 0, 0}));
                    continue;
                }
                for (int c = 0; c < 3; ++c)
                {
                    const int a = c1[c] * 17, bb = c2[c] * 17;
                    // Only the second colour is spread by the distance, which is 41 here. For red
                    // the four paints are 187, 75, 34 and 0, the last one clamped from 34 - 41.
                    const int paint[4] = {a, Clamp(bb + d), bb, Clamp(bb - d)};
                    EXPECT_EQ(out[size_t(i)][c], paint[index]) << i << " channel " << c;
                }
                EXPECT_EQ(out[size_t(i)][3], 255);
            }
        }
}

// H mode stores only two of the three distance bits. The third follows from which colour is larger
// when red, green and blue are read as one number, so the test packs the same pair in both orders,
// 0x271 and 0xC5A.
TEST(ETC2, HModeWithBothOrderings)
{
    for (bool firstLarger : {false, true})
    {
        Bits64 b;
        const int lo[3] = {0x2, 0x7, 0x1}, hi[3] = {0xC, 0x5, 0xA};
        const int* c1 = firstLarger ? hi : lo;
        const int* c2 = firstLarger ? lo : hi;
        const int distanceHigh = 1; // bits da, db; the ordering gives the lowest bit
        // Green and blue of the first colour are broken up: green's low bit moves to bit 52 and
        // blue's high bit to bit 51, which leaves gaps for the bits that force the mode.
        b.Set(62, 4, c1[0]).Set(58, 3, c1[1] >> 1).Set(52, 1, c1[1] & 1).Set(51, 1, c1[2] >> 3).Set(49, 3, c1[2] & 7);
        b.Set(46, 4, c2[0]).Set(42, 4, c2[1]).Set(38, 4, c2[2]).Set(34, 1, distanceHigh >> 1).Set(32, 1, distanceHigh & 1).Set(33, 1, 1);
        const auto indices = SomeIndices();
        SetIndices(b, indices);
        // Green has to overflow while red does not, so bit 63 is free as well as the bits around
        // green.
        ASSERT_TRUE(ForceMode(b, Mode::H, {63, 55, 54, 53, 50}));
        // The stored bits stay 0 and 1 in both runs, so the index is 2 (distance 11) or 3
        // (distance 16) depending only on the order.
        const int d = kDistances[distanceHigh << 1 | (firstLarger ? 1 : 0)];
        const Pixels out = DecodeRGB(b.value, false);
        for (int i = 0; i < 16; ++i)
            for (int c = 0; c < 3; ++c)
            {
                const int a = c1[c] * 17, bb = c2[c] * 17;
                // Here both colours are spread by the distance, unlike T mode, where the first one
                // is used as it is.
                const int paint[4] = {Clamp(a + d), Clamp(a - d), Clamp(bb + d), Clamp(bb - d)};
                EXPECT_EQ(out[size_t(i)][c], paint[indices[size_t(i)]]) << firstLarger << " pixel " << i;
            }
    }
}

// Planar mode has no indices: three colours, at the origin and four pixels to the right and below,
// define a gradient. Red and blue have 6 bits, green 7.
TEST(ETC2, PlanarMode)
{
    Bits64 b;
    const int o[3] = {50, 100, 10}, h[3] = {63, 3, 40}, v[3] = {0, 127, 33};
    // The origin's green and blue are scattered around the bits that force the mode, blue in three
    // pieces. The colours that follow are packed almost without gaps.
    b.Set(62, 6, o[0]).Set(56, 1, o[1] >> 6).Set(54, 6, o[1] & 63).Set(48, 1, o[2] >> 5).Set(44, 2, (o[2] >> 3) & 3).Set(41, 3, o[2] & 7);
    b.Set(38, 5, h[0] >> 1).Set(32, 1, h[0] & 1).Set(31, 7, h[1]).Set(24, 6, h[2]);
    b.Set(18, 6, v[0]).Set(12, 7, v[1]).Set(5, 6, v[2]).Set(33, 1, 1);
    // Red and green must stay in range while blue overflows, so each channel contributes free
    // bits.
    ASSERT_TRUE(ForceMode(b, Mode::Planar, {63, 55, 47, 46, 45, 42}));
    // Repeats the top bits below: 50 in 6 bits becomes 203, 100 in 7 bits becomes 201.
    auto ext = [](int value, int bits) { return bits == 6 ? (value << 2 | value >> 4) : (value << 1 | value >> 6); };
    for (bool punch : {false, true})
    {
        b.Set(33, 1, punch ? 0 : 1); // planar blocks are opaque whatever the opaque bit
        const Pixels out = DecodeRGB(b.value, punch);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                for (int c = 0; c < 3; ++c)
                {
                    const int bits = c == 1 ? 7 : 6;
                    const int O = ext(o[c], bits), H = ext(h[c], bits), V = ext(v[c], bits);
                    // The slopes are per four pixels, hence 4 * O, and the 2 rounds before the
                    // shift. Red at (3, 0): O = 203 and H = 255 give 156 + 812 + 2 = 970, and 970
                    // >> 2 = 242.
                    const int expected = Clamp((x * (H - O) + y * (V - O) + 4 * O + 2) >> 2);
                    EXPECT_EQ(out[size_t(y * 4 + x)][c], expected) << x << "," << y << " channel " << c;
                    EXPECT_EQ(out[size_t(y * 4 + x)][3], 255);
                }
    }
}

TEST(ETC2, EACAlpha)
{
    constexpr int kTable[8] = {-3, -5, -7, -9, 2, 4, 6, 8}; // table 15
    Bits64 b;
    // Base 200, multiplier 9, table 15, followed by sixteen 3-bit codes from bit 47 downwards.
    b.Set(63, 8, 200).Set(55, 4, 9).Set(51, 4, 15);
    for (int p = 0; p < 16; ++p)
        b.Set(47 - 3 * p, 3, uint64_t(p % 8));
    uint8_t alpha[16];
    DecodeEACAlphaBlock(b.value, alpha);
    // Codes run down the columns like the colour indices. Pixel (1, 0) has code 4 and gets 200 + 2
    // * 9 = 218; code 7 gives 272 and must clamp to 255.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(alpha[y * 4 + x], Clamp(200 + kTable[(x * 4 + y) % 8] * 9)) << x << "," << y;

    Bits64 flat;
    // With a multiplier of 0 the codes have no effect, so arbitrary code bits must still give the
    // base value everywhere.
    flat.Set(63, 8, 255).Set(55, 4, 0).Set(51, 4, 3).Set(47, 48, 0x123456789ABCull);
    DecodeEACAlphaBlock(flat.value, alpha);
    EXPECT_TRUE(std::all_of(alpha, alpha + 16, [](uint8_t a) { return a == 255; }));
}

namespace
{
// The ETC2 image decoder reads blocks with the most significant byte first, so bits 56-63 go to
// p[0].
void PutBigEndian(uint8_t* p, uint64_t v)
{
    for (int i = 7; i >= 0; --i, v >>= 8)
        p[i] = uint8_t(v);
}
} // namespace

TEST(ETC2, ImagesClipToTheDestination)
{
    // 6 x 6: 2 x 2 blocks, each a different flat colour (individual mode,
    // table 0, every index 0: base + 2).
    std::vector<uint8_t> source(4 * 8);
    for (int i = 0; i < 4; ++i)
    {
        Bits64 b;
        b.Set(63, 4, uint64_t(i)).Set(59, 4, uint64_t(i)).Set(55, 4, 0).Set(51, 4, 0).Set(47, 4, 0).Set(43, 4, 0);
        PutBigEndian(source.data() + i * 8, b.value);
    }
    // The buffer is exactly 6 x 6, so a block written at its full width would spill into the next
    // row and one written at its full height would run past the end.
    std::vector<uint8_t> dest(6 * 6 * 4, 0xEE);
    DecompressETC2RGB(dest.data(), source.data(), 6, 6, 6, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
        {
            // Blocks lie row by row, two across. Pixel (5, 4) belongs to block 3 and has red 3 *
            // 17 + 2 = 53.
            const int block = (y / 4) * 2 + x / 4;
            const uint8_t* p = &dest[size_t((y * 6 + x) * 4)];
            EXPECT_EQ(p[0], block * 17 + 2) << x << "," << y;
            EXPECT_EQ(p[1], 2);
            EXPECT_EQ(p[3], 255);
        }

    // Through the entry, the source holds what the size rule gives a 6 x 6
    // image (18 bytes): the blocks beyond it are not read.
    ASSERT_EQ(CalculateImageSize(6, 6, kTexFormatETC2_RGB), 18);
    // 18 bytes hold two whole blocks and a fragment of the third. The copy ends there, so the
    // bottom row of blocks has no complete data.
    std::vector<uint8_t> exact(source.begin(), source.begin() + 18);
    std::fill(dest.begin(), dest.end(), 0xEE);
    ASSERT_TRUE(DecompressNativeTextureFormat(kTexFormatETC2_RGB, 6, 6, exact.data(), 6, 6, dest.data()));
    // Both pixels come from block 1, the last complete one in the top row; row 4 must keep its
    // fill value.
    EXPECT_EQ(dest[size_t((0 * 6 + 5) * 4)], 1 * 17 + 2);
    EXPECT_EQ(dest[size_t((3 * 6 + 5) * 4)], 1 * 17 + 2);
    EXPECT_EQ(dest[size_t((4 * 6 + 0) * 4)], 0xEE);

    // RGBA8: the alpha block first.
    std::vector<uint8_t> rgba8(16);
    Bits64 alpha;
    // Multiplier 0 again, so all sixteen pixels get alpha 77, the first and the last included.
    alpha.Set(63, 8, 77).Set(55, 4, 0);
    PutBigEndian(rgba8.data(), alpha.value);
    std::memcpy(rgba8.data() + 8, source.data(), 8);
    std::vector<uint8_t> out(16 * 4);
    ASSERT_TRUE(DecompressNativeTextureFormat(kTexFormatETC2_RGBA8, 4, 4, rgba8.data(), 4, 4, out.data()));
    EXPECT_EQ(out[3], 77);
    EXPECT_EQ(out[63], 77);
    EXPECT_EQ(out[0], 2);
}

namespace
{
// Both colours and the index word are stored low byte first. Pixel 0 takes the lowest two bits of
// the index word.
std::array<uint8_t, 8> DXTColorBlock(uint16_t c0, uint16_t c1, uint32_t indices)
{
    return {uint8_t(c0), uint8_t(c0 >> 8), uint8_t(c1), uint8_t(c1 >> 8),
            uint8_t(indices), uint8_t(indices >> 8), uint8_t(indices >> 16), uint8_t(indices >> 24)};
}

// Index i of pixel i (row by row), cycling 0-3.
constexpr uint32_t kCyclingIndices = 0xE4E4E4E4;
} // namespace

TEST(DXT, ColorBlocksInBothModes)
{
    uint8_t rgba[64];
    // Red over blue: four colours, thirds with 8-bit weights 85 and 170.
    auto block = DXTColorBlock(0xF800, 0x001F, kCyclingIndices);
    DecodeDXT1Block(block.data(), rgba);
    // The blends are truncated and do not add up to 255: 255 * 171 >> 8 = 170 and 255 * 85 >> 8 =
    // 84. Exact thirds would give 85 instead of 84.
    const uint8_t four[4][4] = {{255, 0, 0, 255}, {0, 0, 255, 255}, {170, 0, 84, 255}, {85, 0, 169, 255}};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(0, std::memcmp(rgba + i * 4, four[i % 4], 4)) << i;
    // c0 <= c1: the mean rounded up, then opaque black.
    block = DXTColorBlock(0x001F, 0xF800, kCyclingIndices);
    DecodeDXT1Block(block.data(), rgba);
    const uint8_t three[4][4] = {{0, 0, 255, 255}, {255, 0, 0, 255}, {128, 0, 128, 255}, {0, 0, 0, 255}};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(0, std::memcmp(rgba + i * 4, three[i % 4], 4)) << i;
    // Green widens with its own 6 bits: 0x07E0 -> 255, 0x0400 -> 130.
    block = DXTColorBlock(0x07E0, 0x0400, 0);
    DecodeDXT1Block(block.data(), rgba);
    // Index 0 picks c0 in either mode, so swapping the two colours brings each green in turn to
    // pixel 0. Treating 0x0400 as a 5-bit green would give 132, not 130.
    EXPECT_EQ(rgba[1], 255);
    block = DXTColorBlock(0x0400, 0x07E0, 0);
    DecodeDXT1Block(block.data(), rgba);
    EXPECT_EQ(rgba[1], 130);
}

TEST(DXT, ExplicitAndInterpolatedAlpha)
{
    uint8_t block[16], rgba[64];
    // DXT3: nibble i is pixel i's alpha; the colour block is always four-colour.
    for (int i = 0; i < 8; ++i)
        block[i] = uint8_t((2 * i) | (2 * i + 1) << 4);
    // c0 is below c1 and every index is 3, which a DXT1 block would decode as black. The red check
    // below therefore shows whether the order of the colours is ignored.
    const auto color = DXTColorBlock(0x001F, 0xF800, 0xFFFFFFFF);
    std::memcpy(block + 8, color.data(), 8);
    DecodeDXT3Block(block, rgba);
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ(rgba[i * 4 + 3], i * 17) << i;
        EXPECT_EQ(rgba[i * 4 + 0], 169); // two thirds of the way to red, not black
    }

    // DXT5 with a0 > a1: eight values; with a0 <= a1: six, then 0 and 255.
    for (bool eight : {true, false})
    {
        // Only the alpha half changes; the colour half stays from the DXT3 part and is not checked
        // here.
        block[0] = eight ? 200 : 10;
        block[1] = eight ? 10 : 200;
        uint64_t indices = 0;
        // The codes are 3 bits each, pixel 0 lowest, and some straddle bytes. They are gathered in
        // one 48-bit number and then stored low byte first in bytes 2-7.
        for (int i = 0; i < 16; ++i)
            indices |= uint64_t(i % 8) << (3 * i);
        for (int k = 0; k < 6; ++k)
            block[2 + k] = uint8_t(indices >> (8 * k));
        DecodeDXT5Block(block, rgba);
        // A fixed check beside the formula below: (200 * 220 + 10 * 36) >> 8 = 173, and (10 * 205
        // + 200 * 51) >> 8 = 47.
        EXPECT_EQ(rgba[2 * 4 + 3], eight ? 173 : 47); // code 2: weights 36 and 51 of 256
        const int a0 = block[0], a1 = block[1];
        // Codes 0 and 1 are the end values themselves. The product is divided by 7 after the
        // multiplication, so code 3 weighs 510 / 7 = 72 and not twice 36.
        for (int i = 0; i < 16; ++i)
        {
            const int code = i % 8;
            int expected;
            if (code == 0)
                expected = a0;
            else if (code == 1)
                expected = a1;
            else if (eight)
                expected = (a0 * (256 - (code - 1) * 255 / 7) + a1 * ((code - 1) * 255 / 7)) >> 8;
            else
                expected = code == 6 ? 0 : code == 7 ? 255 : (a0 * (256 - (code - 1) * 51) + a1 * ((code - 1) * 51)) >> 8;
            EXPECT_EQ(rgba[i * 4 + 3], expected) << eight << " pixel " << i;
        }
    }
}

namespace
{
// A PVRTC block: modulation word, then colour word (B high, A low).
void PutBlock(std::vector<uint8_t>& data, size_t index, uint32_t modulation, uint32_t color)
{
    // Both words are stored low byte first, the modulation in bytes 0-3 and the colour in bytes
    // 4-7.
    for (int i = 0; i < 4; ++i)
    {
        data[index * 8 + size_t(i)] = uint8_t(modulation >> (8 * i));
        data[index * 8 + 4 + size_t(i)] = uint8_t(color >> (8 * i));
    }
}

// Bit 15 marks colour A as opaque and bit 31 does the same for colour B. Bit 0 of the word belongs
// to neither colour: it switches the modulation mode, and tests add it with | 1.
constexpr uint32_t kOpaqueRedA = 0x8000 | 31 << 10;        // colour A: red 31, green 0, blue 0
constexpr uint32_t kOpaqueBlueB = 0x80000000u | 31u << 16; // colour B: blue 31
constexpr uint32_t kOpaqueBlackA = 0x8000;
constexpr uint32_t kOpaqueWhiteB = 0x80000000u | 0x7FFFu << 16;

// Decodes into a buffer prefilled with 0xEE, so pixels that were not written can be recognised. A
// rowPixels of 0 means rows as long as the width.
std::vector<uint8_t> Decode(int format, int w, int h, const std::vector<uint8_t>& source, int rowPixels = 0)
{
    rowPixels = rowPixels ? rowPixels : w;
    std::vector<uint8_t> out(size_t(rowPixels * h * 4), 0xEE);
    EXPECT_TRUE(DecompressNativeTextureFormat(format, w, h, source.data(), rowPixels, h, out.data()));
    return out;
}

std::array<int, 4> At(const std::vector<uint8_t>& image, int rowPixels, int x, int y)
{
    const uint8_t* p = &image[size_t((y * rowPixels + x) * 4)];
    return {p[0], p[1], p[2], p[3]};
}
} // namespace

TEST(PVRTC, TwiddledBlockOrder)
{
    // The arguments are the size in blocks, then x and y. y supplies the lowest bit and x the
    // next, so (1, 2) in a 4 x 4 grid gives 2 from x and 4 from y, 6 in all.
    EXPECT_EQ(PVRTCTwiddle(2, 2, 1, 0), 2u);
    EXPECT_EQ(PVRTCTwiddle(2, 2, 0, 1), 1u);
    EXPECT_EQ(PVRTCTwiddle(4, 4, 1, 2), 6u);
    EXPECT_EQ(PVRTCTwiddle(4, 4, 3, 3), 15u);
    // Wider than tall: x's upper bits above the interleaved ones.
    EXPECT_EQ(PVRTCTwiddle(4, 2, 3, 1), 7u);
    EXPECT_EQ(PVRTCTwiddle(4, 2, 2, 0), 4u);
    // Taller than wide, it is y that has bits left over: y = 5 gives 1 from its low bit and 2 << 2
    // = 8 from the rest, so with 2 from x the index is 11.
    EXPECT_EQ(PVRTCTwiddle(2, 8, 1, 5), 2u | 1u | 4u << 0 << 1);
}

TEST(PVRTC, FourBitModulationWeights)
{
    // 8 x 8 uses 2 x 2 identical blocks: interpolation gives the block colours.
    const struct
    {
        // The 2-bit modulation value given to every pixel. Values 0 to 3 weigh colour B by 0, 3, 5
        // and 8 eighths; in punch-through mode 1 and 2 both weigh 4, and 2 also clears alpha.
        uint32_t value;
        bool punch;
        std::array<int, 4> pixel;
    } cases[] = {
        {0, false, {255, 0, 0, 255}}, {1, false, {159, 0, 95, 255}}, {2, false, {95, 0, 159, 255}},
        {3, false, {0, 0, 255, 255}}, {1, true, {127, 0, 127, 255}}, {2, true, {127, 0, 127, 0}},
    };
    for (const auto& c : cases)
    {
        std::vector<uint8_t> source(32);
        uint32_t modulation = 0;
        for (int i = 0; i < 16; ++i)
            modulation |= c.value << (2 * i);
        for (size_t b = 0; b < 4; ++b)
            PutBlock(source, b, modulation, kOpaqueRedA | kOpaqueBlueB | (c.punch ? 1 : 0));
        // Both formats must give the same pixels, including alpha 0 for the punch-through value.
        for (int format : {kTexFormatPVRTC_RGB4, kTexFormatPVRTC_RGBA4})
        {
            const std::vector<uint8_t> out = Decode(format, 8, 8, source);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    ASSERT_EQ(At(out, 8, x, y), c.pixel) << c.value << " punch " << c.punch << " at " << x << "," << y;
        }
    }
}

TEST(PVRTC, ColoursInterpolateBetweenBlockCentres)
{
    // Only block (0, 0) has red 31 in colour A; weight 0 everywhere.
    std::vector<uint8_t> source(32);
    for (uint32_t b = 0; b < 4; ++b)
        PutBlock(source, b, 0, b == 0 ? kOpaqueRedA : kOpaqueBlackA);
    const std::vector<uint8_t> out = Decode(kTexFormatPVRTC_RGB4, 8, 8, source);
    // A block's colour is reached in full only at its centre, pixel (2, 2) of the 4 x 4 block, and
    // fades to nothing four pixels away.
    EXPECT_EQ(At(out, 8, 2, 2)[0], 255); // block (0, 0)'s centre
    EXPECT_EQ(At(out, 8, 3, 2)[0], 191); // 3/4 of it: 31 x 12 = 372 -> 5 + 186
    EXPECT_EQ(At(out, 8, 6, 2)[0], 0);   // block (1, 0)'s centre
    // Two pixels from the centre both ways gives 1/2 * 1/2, or 4 of 16 parts: 31 * 4 = 124,
    // widened as 1 + 62 = 63. The other parts come from blocks across the image's edges.
    EXPECT_EQ(At(out, 8, 0, 0)[0], 63);  // wraps: a quarter of block (0, 0)
    EXPECT_EQ(At(out, 8, 4, 4)[0], 63);
    EXPECT_EQ(At(out, 8, 2, 2)[3], 255);
}

TEST(PVRTC, TranslucentColours)
{
    // Colour A translucent: alpha 7 (of 3 bits), red 15, green 0, blue 7.
    std::vector<uint8_t> source(32);
    for (size_t b = 0; b < 4; ++b)
        PutBlock(source, b, 0, 7u << 12 | 15u << 8 | 7u << 1);
    const std::vector<uint8_t> out = Decode(kTexFormatPVRTC_RGBA4, 8, 8, source);
    // The 3-bit alpha is first widened to 4 bits with a zero below, so 7 becomes 14 and then 14 *
    // 17 = 238; even the highest translucent alpha stays under 255.
    EXPECT_EQ(At(out, 8, 5, 3), (std::array<int, 4>{255, 0, 255, 238}));
}

TEST(PVRTC, TwoBitModulationModes)
{
    const struct
    {
        const char* name;
        uint32_t modulation;
        bool checkerboard;
        // With the checkerboard, half the pixels are stored and the others average their
        // neighbours, in eighths. Pixel (1, 0) has 8 on its left and 5 on the other three sides:
        // (8 + 5 + 5 + 5 + 2) / 4 = 6 with four neighbours, (8 + 5 + 1) / 2 = 7 horizontally and 5
        // vertically. Bit 0 of the word picks four neighbours or two, and bit 20 picks the
        // direction.
        std::vector<std::pair<std::pair<int, int>, int>> weights; // (x, y) -> weight in eighths
    } cases[] = {
        {"one bit a pixel", 0x0000FFFF, false, {{{0, 0}, 8}, {{7, 1}, 8}, {{0, 2}, 0}, {{7, 3}, 0}}},
        {"four neighbours", 0xAAAAAAAA, true, {{{0, 0}, 8}, {{1, 0}, 6}, {{2, 0}, 5}, {{3, 0}, 5}, {{3, 1}, 5}}},
        {"horizontal", 0xAAAAAAAB, true, {{{0, 0}, 8}, {{1, 0}, 7}, {{3, 0}, 5}, {{4, 2}, 8}, {{3, 2}, 7}, {{5, 2}, 7}}},
        {"vertical", 0xAABAAAAB, true, {{{4, 1}, 7}, {{4, 3}, 7}, {{3, 0}, 5}, {{1, 0}, 5}}},
    };
    for (const auto& c : cases)
    {
        std::vector<uint8_t> source(32);
        for (size_t b = 0; b < 4; ++b)
            PutBlock(source, b, c.modulation, kOpaqueBlackA | kOpaqueWhiteB | (c.checkerboard ? 1 : 0));
        for (int format : {kTexFormatPVRTC_RGB2, kTexFormatPVRTC_RGBA2})
        {
            const std::vector<uint8_t> out = Decode(format, 16, 8, source);
            for (const auto& [xy, weight] : c.weights)
                for (int repeat : {0, 8})
                {
                    // Blocks are 8 x 4 here, so the second pass looks at the same place in the
                    // diagonally next block, which holds the same data.
                    const std::array<int, 4> pixel = At(out, 16, xy.first + repeat, xy.second + 4 * (repeat / 8));
                    // Colour A is black and B white, so a pixel's grey level shows its weight
                    // directly: 5 eighths gives 159.
                    const int v = (255 * weight) >> 3;
                    EXPECT_EQ(pixel, (std::array<int, 4>{v, v, v, 255})) << c.name << " at " << xy.first << "," << xy.second;
                }
        }
    }
}

TEST(PVRTC, SizesAndRowPitch)
{
    // Sized for 16 x 16, more than the smaller images decoded from it below.
    std::vector<uint8_t> source(size_t(CalculateImageSize(16, 16, kTexFormatPVRTC_RGB4)));
    for (size_t b = 0; b < source.size() / 8; ++b)
        PutBlock(source, b, 0, kOpaqueRedA | kOpaqueBlueB);
    // A row pitch beyond the width leaves the gap alone.
    const std::vector<uint8_t> out = Decode(kTexFormatPVRTC_RGB4, 4, 4, source, 6);
    EXPECT_EQ(At(out, 6, 3, 3), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(At(out, 6, 4, 0), (std::array<int, 4>{0xEE, 0xEE, 0xEE, 0xEE}));
    EXPECT_EQ(At(out, 6, 5, 2), (std::array<int, 4>{0xEE, 0xEE, 0xEE, 0xEE}));
    // Sides that are not powers of two are refused; nothing is written.
    std::vector<uint8_t> dest(12 * 8 * 4, 0xEE);
    // 12 x 8 and 16 x 6 both come to 96 pixels, so one buffer fits either call. The first has a
    // bad width, the second a bad height.
    EXPECT_FALSE(DecompressNativeTextureFormat(kTexFormatPVRTC_RGB4, 12, 8, source.data(), 12, 8, dest.data()));
    EXPECT_FALSE(DecompressNativeTextureFormat(kTexFormatPVRTC_RGBA2, 16, 6, source.data(), 16, 6, dest.data()));
    EXPECT_TRUE(std::all_of(dest.begin(), dest.end(), [](uint8_t b) { return b == 0xEE; }));
}

TEST(DecompressNativeTextureFormat, RefusesWhatItCannotDecode)
{
    std::vector<uint8_t> source(64, 0x5A), dest(8 * 8 * 4, 0xEE);
    for (int format : {0, 4, int(kTexFormatETC_RGB4), int(kTexFormatATC_RGB4), int(kTexFormatEAC_R), int(kTexFormatASTC_RGB_4x4), 60, -1})
        EXPECT_FALSE(DecompressNativeTextureFormat(format, 4, 4, source.data(), 4, 4, dest.data())) << format;
    // A destination smaller than the image, empty sizes and null pointers.
    EXPECT_FALSE(DecompressNativeTextureFormat(kTexFormatDXT1, 8, 8, source.data(), 4, 8, dest.data()));
    EXPECT_FALSE(DecompressNativeTextureFormat(kTexFormatETC2_RGB, 8, 8, source.data(), 8, 4, dest.data()));
    EXPECT_FALSE(DecompressNativeTextureFormat(kTexFormatDXT5, 0, 4, source.data(), 4, 4, dest.data()));
    EXPECT_FALSE(DecompressNativeTextureFormat(kTexFormatDXT5, 4, 4, nullptr, 4, 4, dest.data()));
    // Covers all the refused calls above at once; the null destination comes last because it
    // leaves nothing to compare.
    EXPECT_TRUE(std::all_of(dest.begin(), dest.end(), [](uint8_t b) { return b == 0xEE; }));
    EXPECT_FALSE(DecompressNativeTextureFormat(kTexFormatDXT5, 4, 4, source.data(), 4, 4, nullptr));
}

TEST(DecompressNativeTextureFormat, BlockFormatsHonourThePitchAndTheRowBound)
{
    // 6 x 6 DXT1 into a destination of 8 pixels a row and 6 rows: every block
    // is written whole across, the bottom blocks only for rows 4 and 5.
    std::vector<uint8_t> source(4 * 8);
    for (int b = 0; b < 4; ++b)
    {
        // All indices are 0, so each block is flat in its first colour. Only the last block is
        // white, which tells the bottom right one from its neighbours.
        const auto block = DXTColorBlock(uint16_t(b == 3 ? 0xFFFF : 0xF800), 0, 0);
        std::memcpy(source.data() + b * 8, block.data(), 8);
    }
    // One row more than the call is told about, to catch writes below the bound.
    std::vector<uint8_t> dest(8 * 7 * 4, 0xEE);
    ASSERT_TRUE(DecompressNativeTextureFormat(kTexFormatDXT1, 6, 6, 0, source.data(), 8, 6, dest.data()));
    // Column 7 is outside the 6-pixel image but inside the pitch, so it gets the rest of its
    // block.
    EXPECT_EQ(At(dest, 8, 7, 3), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(At(dest, 8, 7, 5), (std::array<int, 4>{255, 255, 255, 255}));
    EXPECT_EQ(At(dest, 8, 0, 6), (std::array<int, 4>{0xEE, 0xEE, 0xEE, 0xEE}));

    // ETC2 4 x 4: sixteen opaque pixels.
    std::vector<uint8_t> etc(8, 0), out(64, 0);
    // An all-zero block is a valid one in individual mode with black bases, and alpha must be set
    // to 255 over the zeroed output.
    ASSERT_TRUE(DecompressNativeTextureFormat(kTexFormatETC2_RGB, 4, 4, etc.data(), 4, 4, out.data()));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(out[size_t(i * 4 + 3)], 255);
}
