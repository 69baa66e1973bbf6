// Clearing non-finite samples: every sample's bits either kept or, when its
// exponent bits are all set, made +0, through the wide steps and the tail.
#include "Platform/AudioKit/FiniteSamples.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
// Slot i takes a special value when i + count is a multiple of 3 (7 leaves 1 modulo 3), so the
// special values move to other positions as count changes. With count 4, slot 2 gives 6 and takes
// special[6]. The other slots hold distinct finite values from 0.25 upward, so a sample copied to
// the wrong index shows up.
std::vector<std::uint32_t> MixedBits(std::size_t count)
{
    // Non-finite values beside the finite values nearest them.
    const std::uint32_t special[] = {0x7FC00000u, 0xFFC00000u, 0x7F800000u, 0xFF800000u, 0x7F800001u,
                                     0x7F7FFFFFu, 0xFF7FFFFFu, 0x80000000u, 0x00000001u, 0x3F000000u};
    std::vector<std::uint32_t> bits(count);
    for (std::size_t i = 0; i < count; ++i)
        bits[i] = (i * 7 + count) % 3 == 0 ? special[(i + count) % std::size(special)] : 0x3E800000u + std::uint32_t(i);
    return bits;
}

// The expected result for one sample. 0x7F800001 (a NaN) has all eight exponent bits set and
// becomes 0, while 0x7F7FFFFF, the largest finite float, lacks one and stays. Negative zero keeps
// its sign bit.
std::uint32_t Cleared(std::uint32_t bits)
{
    return (bits & 0x7F800000u) == 0x7F800000u ? 0u : bits;
}

std::vector<float> AsFloats(const std::vector<std::uint32_t>& bits)
{
    std::vector<float> out(bits.size());
    if (!bits.empty()) // an empty vector's data() may be null, which memcpy must not be given
        std::memcpy(out.data(), bits.data(), bits.size() * 4);
    return out;
}

// Compares bit patterns, because as floats a NaN differs from itself and -0 equals +0. The result
// may be longer than the source; the extra samples are not looked at.
void ExpectCleared(const std::vector<std::uint32_t>& source, const std::vector<float>& result)
{
    for (std::size_t i = 0; i < source.size(); ++i)
    {
        std::uint32_t got;
        std::memcpy(&got, &result[i], 4);
        ASSERT_EQ(got, Cleared(source[i])) << "sample " << i;
    }
}
} // namespace

TEST(FiniteSamples, CopyAndInPlaceClearOnlyNonFiniteSamples)
{
    // Lengths on and beside multiples of 4, 8 and 16, plus 2053 = 2048 + 5 for a long run with a
    // tail.
    for (std::size_t count : {0u, 1u, 3u, 4u, 7u, 8u, 15u, 16u, 17u, 31u, 33u, 2053u})
    {
        SCOPED_TRACE(count);
        const std::vector<std::uint32_t> bits = MixedBits(count);
        const std::vector<float> source = AsFloats(bits);

        std::vector<float> copy(count + 1, 9.0f);
        AudioKit::CopyClearingNonFinite(copy.data(), source.data(), count);
        ExpectCleared(bits, copy);
        EXPECT_EQ(copy[count], 9.0f) << "nothing written past the end";

        std::vector<float> inPlace = source;
        AudioKit::ClearNonFinite(inPlace.data(), count);
        ExpectCleared(bits, inPlace);
    }
}

TEST(FiniteSamples, UnalignedBlocksAreClearedToo)
{
    const std::vector<std::uint32_t> bits = MixedBits(70);
    const std::vector<float> source = AsFloats(bits);
    std::vector<float> out(71, 0.0f);
    // Starting one float in shifts both pointers by 4 bytes, off any 16-byte boundary the vectors'
    // storage starts on. 69 samples fill out[1] to out[69].
    AudioKit::CopyClearingNonFinite(out.data() + 1, source.data() + 1, 69);
    ExpectCleared(std::vector<std::uint32_t>(bits.begin() + 1, bits.end()),
                  std::vector<float>(out.begin() + 1, out.end()));
    EXPECT_EQ(out[0], 0.0f);
}
