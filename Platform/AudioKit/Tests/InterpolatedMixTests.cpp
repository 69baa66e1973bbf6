// The interpolated mix against the one-frame formula, bit for bit, for
// positions whose fraction bits reach the top bit, steps below, at and above
// one frame, and every count around the four-frame runs.
#include "Platform/AudioKit/InterpolatedMix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace
{
constexpr float kFraction = 1.0f / 4294967296.0f;

// The definition: one frame at a time.
std::uint64_t MonoToStereoByFrame(const float* samples, float left, float right, std::uint64_t position,
                                  std::uint64_t step, std::size_t count, float* out)
{
    for (std::size_t i = 0; i < count; ++i, out += 2, position += step)
    {
        const float* a = samples + (position >> 32);
        const float value = a[0] + float(position & 0xFFFFFFFFu) * kFraction * (a[1] - a[0]);
        out[0] += left * value;
        out[1] += right * value;
    }
    return position;
}

bool SameBits(const std::vector<float>& a, const std::vector<float>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}
} // namespace

TEST(InterpolatedMix, MonoIntoStereoIsTheOneFrameFormulaBitForBit)
{
    std::mt19937_64 random(20270101);
    std::uniform_real_distribution<float> level(-1.0f, 1.0f);
    std::vector<float> samples(4096);
    for (float& s : samples)
        s = level(random);
    samples[7] = 0.0f;
    samples[8] = -0.0f; // a signed zero between two frames
    const std::uint64_t steps[] = {std::uint64_t(1) << 31, 1ull << 32, (1ull << 32) + 1, 0x1FFFFFFFFull, 0x80000001ull,
                                   0xFFFFFFFFull, 12345, 3ull << 32};
    for (std::uint64_t step : steps)
        for (std::size_t count = 0; count <= 13; ++count)
            for (int trial = 0; trial < 20; ++trial)
            {
                // Fractions with the top bit set, all ones, and random.
                const std::uint64_t whole = random() % 1000;
                const std::uint32_t bits = trial == 0 ? 0xFFFFFFFFu : trial == 1 ? 0x80000000u : std::uint32_t(random());
                const std::uint64_t position = (whole << 32) | bits;
                const float left = level(random), right = trial == 2 ? 0.0f : level(random);
                std::vector<float> expected(2 * count + 2), mixed;
                for (float& o : expected)
                    o = level(random);
                mixed = expected;
                const std::uint64_t end = MonoToStereoByFrame(samples.data(), left, right, position, step, count,
                                                              expected.data());
                ASSERT_EQ(end, AudioKit::MixInterpolatedFrames(samples.data(), 1, 2, 0.5f, left, right, position, step,
                                                               count, mixed.data()));
                ASSERT_TRUE(SameBits(expected, mixed)) << "step " << step << " count " << count << " trial " << trial;
            }
}

// Half the output rate from whole and half frames: the eight-frame runs, the
// frame that brings a half position to a whole one, and the tails after them,
// over signed zeros, infinities and a NaN, reading no further than the frame
// after the last one used.
TEST(InterpolatedMix, HalfStepsAreTheOneFrameFormulaBitForBit)
{
    constexpr std::uint64_t kHalf = std::uint64_t(1) << 31;
    std::mt19937_64 random(20270102);
    std::uniform_real_distribution<float> level(-1.0f, 1.0f);
    for (std::size_t count = 0; count <= 40; ++count)
        for (std::uint32_t bits : {0u, std::uint32_t(kHalf)})
            for (int trial = 0; trial < 6; ++trial)
            {
                const std::uint64_t whole = random() % 50;
                const std::uint64_t position = (whole << 32) | bits;
                // The sound ends at the frame after the last one read.
                std::vector<float> samples(std::size_t((position + (count ? count - 1 : 0) * kHalf) >> 32) + 2);
                for (float& s : samples)
                    s = level(random);
                const float specials[] = {0.0f, -0.0f, INFINITY, -INFINITY, NAN};
                for (int i = 0; i < 4; ++i)
                    samples[random() % samples.size()] = specials[random() % 5];
                const float left = level(random), right = trial == 1 ? -0.0f : level(random);
                std::vector<float> expected(2 * count + 2), mixed;
                for (float& o : expected)
                    o = trial == 2 ? -0.0f : level(random);
                mixed = expected;
                const std::uint64_t end = MonoToStereoByFrame(samples.data(), left, right, position, kHalf, count,
                                                              expected.data());
                ASSERT_EQ(end, AudioKit::MixInterpolatedFrames(samples.data(), 1, 2, 0.5f, left, right, position, kHalf,
                                                               count, mixed.data()));
                ASSERT_TRUE(SameBits(expected, mixed)) << "count " << count << " bits " << bits << " trial " << trial;
            }
}
