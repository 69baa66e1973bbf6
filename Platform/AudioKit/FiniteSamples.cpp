/*
 * Copies float samples by their raw bits, so that infinities and NaNs come out as 0 and everything
 * else passes unchanged, without any floating-point comparison. The widest loop the processor
 * supports goes first, and each narrower one takes up at the index where the last stopped, down to
 * a scalar loop for the rest. Each loop loads its samples before it stores to the same indices,
 * which is what lets ClearNonFinite pass one pointer as source and destination.
 */
#include "Platform/AudioKit/FiniteSamples.h"

#include <cstdint>
#include <cstring>
#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace AudioKit
{
namespace
{
constexpr std::uint32_t kExponent = 0x7F800000u;

void CopyClearingFrom(float* dst, const float* src, std::size_t i, std::size_t count)
{
    for (; i < count; ++i)
    {
        std::uint32_t bits;
        std::memcpy(&bits, src + i, 4);
        // Infinity (0x7F800000) has all eight exponent bits set and is zeroed; 1.0 (0x3F800000)
        // has not and is copied bit for bit.
        if ((bits & kExponent) == kExponent)
            bits = 0;
        std::memcpy(dst + i, &bits, 4);
    }
}

#if defined(__x86_64__)
bool HasAvx2()
{
    // Asked on the first call only. AVX2 code may run only after this says yes, since the build
    // itself may target plain x86-64.
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

[[gnu::target("avx2"), gnu::always_inline]] inline __m256i Cleared8(const float* src, __m256i exponent)
{
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src));
    // A lane to clear compares as all ones, and andnot keeps v only where that mask is zero.
    return _mm256_andnot_si256(_mm256_cmpeq_epi32(_mm256_and_si256(v, exponent), exponent), v);
}

// Sixteen samples a step; returns how many were copied.
[[gnu::target("avx2")]] std::size_t CopyClearingAvx2(float* dst, const float* src, std::size_t count)
{
    const __m256i exponent = _mm256_set1_epi32(int(kExponent));
    std::size_t i = 0;
    for (; i + 16 <= count; i += 16)
    {
        const __m256i a = Cleared8(src + i, exponent);
        const __m256i b = Cleared8(src + i + 8, exponent);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), a);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i + 8), b);
    }
    return i;
}
#endif

#if defined(__SSE2__)
std::size_t CopyClearingSse2(float* dst, const float* src, std::size_t count)
{
    const __m128i exponent = _mm_set1_epi32(int(kExponent));
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4)
    {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i bad = _mm_cmpeq_epi32(_mm_and_si128(v, exponent), exponent);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_andnot_si128(bad, v));
    }
    return i;
}
#endif
} // namespace

void CopyClearingNonFinite(float* dst, const float* src, std::size_t count)
{
    std::size_t i = 0;
#if defined(__x86_64__)
    if (HasAvx2())
        i = CopyClearingAvx2(dst, src, count);
#endif
#if defined(__SSE2__)
    // Of 23 samples with AVX2, 16 are done by now, this copies 4 and the scalar loop the last 3.
    i += CopyClearingSse2(dst + i, src + i, count - i);
#endif
    CopyClearingFrom(dst, src, i, count);
}

void ClearNonFinite(float* samples, std::size_t count)
{
    CopyClearingNonFinite(samples, samples, count);
}
} // namespace AudioKit
