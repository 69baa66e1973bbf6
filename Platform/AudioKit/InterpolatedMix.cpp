#include "Platform/AudioKit/InterpolatedMix.h"

#include <emmintrin.h>

namespace AudioKit
{
namespace
{
constexpr float kFraction = 1.0f / 4294967296.0f;

// Two neighbouring samples as the low half of a register.
__m128 LoadPair(const float* a) { return _mm_castsi128_ps(_mm_loadu_si64(a)); }

// A mono sound into stereo, four frames at a time: each lane does the
// one-frame loop's operations in its order, so every sum is that loop's bit
// for bit. The fraction's 32 bits (the position's low word, which grows by
// the step's low word modulo 2^32) become a float as float(x) makes it: the
// high and low halves convert exactly and their sum is rounded once.
std::uint64_t MixMonoToStereoFours(const float* samples, float left, float right, std::uint64_t position,
                                   std::uint64_t step, std::size_t fours, float* out)
{
    const __m128 leftGain = _mm_set1_ps(left);
    const __m128 rightGain = _mm_set1_ps(right);
    const __m128 fraction = _mm_set1_ps(kFraction);
    const __m128 halfScale = _mm_set1_ps(65536.0f);
    const __m128i lowHalf = _mm_set1_epi32(0xFFFF);
    const std::uint32_t lowStep = std::uint32_t(step);
    __m128i bits = _mm_setr_epi32(int(std::uint32_t(position)), int(std::uint32_t(position + step)),
                                  int(std::uint32_t(position + 2 * step)), int(std::uint32_t(position + 3 * step)));
    const __m128i bitsStep = _mm_set1_epi32(int(4 * lowStep));
    for (std::size_t k = 0; k < fours; ++k, out += 8)
    {
        const __m128 pair0 = LoadPair(samples + (position >> 32));
        const __m128 pair1 = LoadPair(samples + ((position + step) >> 32));
        const __m128 pair2 = LoadPair(samples + ((position + 2 * step) >> 32));
        const __m128 pair3 = LoadPair(samples + ((position + 3 * step) >> 32));
        position += 4 * step;
        const __m128 frames01 = _mm_unpacklo_ps(pair0, pair1); // a0[0] a1[0] a0[1] a1[1]
        const __m128 frames23 = _mm_unpacklo_ps(pair2, pair3);
        const __m128 first = _mm_movelh_ps(frames01, frames23);
        const __m128 second = _mm_movehl_ps(frames23, frames01);
        const __m128 high = _mm_mul_ps(_mm_cvtepi32_ps(_mm_srli_epi32(bits, 16)), halfScale);
        const __m128 low = _mm_cvtepi32_ps(_mm_and_si128(bits, lowHalf));
        bits = _mm_add_epi32(bits, bitsStep);
        const __m128 along = _mm_mul_ps(_mm_add_ps(high, low), fraction);
        const __m128 value = _mm_add_ps(first, _mm_mul_ps(along, _mm_sub_ps(second, first)));
        const __m128 l = _mm_mul_ps(leftGain, value);
        const __m128 r = _mm_mul_ps(rightGain, value);
        _mm_storeu_ps(out, _mm_add_ps(_mm_loadu_ps(out), _mm_unpacklo_ps(l, r)));
        _mm_storeu_ps(out + 4, _mm_add_ps(_mm_loadu_ps(out + 4), _mm_unpackhi_ps(l, r)));
    }
    return position;
}
// A mono sound into the first two of `stride` channels, one frame at a time.
std::uint64_t MixMonoByFrame(const float* samples, float left, float right, std::uint64_t position,
                             std::uint64_t step, std::size_t count, std::size_t stride, float* out)
{
    for (std::size_t i = 0; i < count; ++i, out += stride, position += step)
    {
        const float* a = samples + (position >> 32);
        const float value = a[0] + float(position & 0xFFFFFFFFu) * kFraction * (a[1] - a[0]);
        out[0] += left * value;
        out[1] += right * value;
    }
    return position;
}

// A mono sound at half the output rate from a whole frame on: the
// fractions alternate 0 and 1/2, so eight frames read five neighbouring
// samples with two loads, and each lane is still the one-frame formula.
std::uint64_t MixMonoToStereoHalfSteps(const float* samples, float left, float right, std::uint64_t position,
                                       std::size_t eights, float* out)
{
    const __m128 leftGain = _mm_set1_ps(left);
    const __m128 rightGain = _mm_set1_ps(right);
    const __m128 along = _mm_setr_ps(0.0f, 0.5f, 0.0f, 0.5f);
    const float* a = samples + (position >> 32);
    auto mixFour = [&](__m128 first, __m128 second, float* to) {
        const __m128 value = _mm_add_ps(first, _mm_mul_ps(along, _mm_sub_ps(second, first)));
        const __m128 l = _mm_mul_ps(leftGain, value);
        const __m128 r = _mm_mul_ps(rightGain, value);
        _mm_storeu_ps(to, _mm_add_ps(_mm_loadu_ps(to), _mm_unpacklo_ps(l, r)));
        _mm_storeu_ps(to + 4, _mm_add_ps(_mm_loadu_ps(to + 4), _mm_unpackhi_ps(l, r)));
    };
    for (std::size_t k = 0; k < eights; ++k, a += 4, out += 16)
    {
        const __m128 here = _mm_loadu_ps(a);     // a0 a1 a2 a3
        const __m128 next = _mm_loadu_ps(a + 1); // a1 a2 a3 a4
        mixFour(_mm_unpacklo_ps(here, here), _mm_unpacklo_ps(next, next), out);
        mixFour(_mm_unpackhi_ps(here, here), _mm_unpackhi_ps(next, next), out + 8);
    }
    return position + (std::uint64_t(4 * eights) << 32);
}
} // namespace

std::uint64_t MixInterpolatedFrames(const float* samples, int inputChannels, std::size_t outputChannels, float gain,
                                    float left, float right, std::uint64_t position, std::uint64_t step,
                                    std::size_t count, float* out)
{
    constexpr std::uint64_t kHalfStep = std::uint64_t(1) << 31;
    if (inputChannels == 1 && outputChannels == 2 && step == kHalfStep && count >= 8)
    {
        // From a half frame, one frame brings the position to a whole one.
        if ((position & 0xFFFFFFFFu) == kHalfStep)
        {
            position = MixMonoByFrame(samples, left, right, position, step, 1, 2, out);
            out += 2;
            --count;
        }
        if ((position & 0xFFFFFFFFu) == 0)
        {
            const std::size_t eights = count / 8;
            position = MixMonoToStereoHalfSteps(samples, left, right, position, eights, out);
            out += 16 * eights;
            count -= 8 * eights;
        }
    }
    if (inputChannels == 1 && outputChannels == 2 && count >= 4)
    {
        const std::size_t fours = count / 4;
        position = MixMonoToStereoFours(samples, left, right, position, step, fours, out);
        out += 8 * fours;
        count -= 4 * fours;
    }
    if (inputChannels == 1 && outputChannels >= 2)
        position = MixMonoByFrame(samples, left, right, position, step, count, outputChannels, out);
    else if (outputChannels >= 2)
        for (std::size_t i = 0; i < count; ++i, out += outputChannels, position += step)
        {
            const float* a = samples + 2 * (position >> 32);
            const float fraction = float(position & 0xFFFFFFFFu) * kFraction;
            out[0] += left * (a[0] + fraction * (a[2] - a[0]));
            out[1] += right * (a[1] + fraction * (a[3] - a[1]));
        }
    else
        for (std::size_t i = 0; i < count; ++i, out += outputChannels, position += step)
        {
            const std::size_t channels = std::size_t(inputChannels);
            const float* a = samples + channels * (position >> 32);
            const float fraction = float(position & 0xFFFFFFFFu) * kFraction;
            const float first = a[0] + fraction * (a[channels] - a[0]);
            const float second = channels == 2 ? a[1] + fraction * (a[3] - a[1]) : first;
            out[0] += gain * (channels == 2 ? 0.5f * (first + second) : first);
        }
    return position;
}
} // namespace AudioKit
