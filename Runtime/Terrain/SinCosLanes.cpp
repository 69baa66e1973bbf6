// With AVX2, the lanes are worked out in double precision, far more
// precisely than the C library's float functions round. A value keeps that
// rounding only where the double lies clear of the midpoints between floats
// by more than the library's own error before its last rounding: there
// both round to the same float. That error stays under 0.0607 of a float's
// spacing where the library sums the odd series (the sine of the rest after
// whole quarter turns) and under 0.001 where it sums the even one; the
// margins are 1/16 and 1/256. Values near a midpoint, and angles outside
// 0..3.9, ask the library. The test runs every angle the grass placement
// makes against the library.
#include "Runtime/Terrain/SinCosLanes.h"

#include "Runtime/Base/CpuFeatures.h"

#include <bit>
#include <cmath>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace
{
template<int N> void LibrarySinCos(const float* x, float* s, float* c)
{
    for (int k = 0; k < N; ++k)
    {
        s[k] = std::sin(x[k]);
        c[k] = std::cos(x[k]);
    }
}

#if defined(__x86_64__)
// pi/2 in two parts: the first has 33 bits, so 0, 1 or 2 times it is exact.
constexpr double kHalfPiHigh = 1.57079632673412561417e+00;
constexpr double kHalfPiLow = 6.07710050650619224932e-11;
constexpr double kLargestAngle = 3.9; // 0, 1 or 2 quarter turns and a rest of at most pi/4

[[gnu::target("avx2"), gnu::always_inline]] inline __m256d Set(double value) { return _mm256_set1_pd(value); }

// c0 + c1 z.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256d Pair(double c0, double c1, __m256d z)
{
    return _mm256_add_pd(Set(c0), _mm256_mul_pd(Set(c1), z));
}

// Whether the float nearest each lane of d is the float any value within
// the library's error of d rounds to: d - f must lie within `share` of the
// spacing to either neighbour (the margin short of the midpoint). Both
// differences are exact in double; a NaN neighbour fails the test.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256d ClearOfMidpoints(__m256d d, __m128 rounded, __m256d share)
{
    const __m128i bits = _mm_castps_si128(rounded);
    const __m256d f = _mm256_cvtps_pd(rounded);
    const __m256d up = _mm256_cvtps_pd(_mm_castsi128_ps(_mm_add_epi32(bits, _mm_set1_epi32(1))));
    const __m256d down = _mm256_cvtps_pd(_mm_castsi128_ps(_mm_sub_epi32(bits, _mm_set1_epi32(1))));
    const __m256d offset = _mm256_sub_pd(d, f);
    const __m256d towardUp = _mm256_sub_pd(offset, _mm256_mul_pd(_mm256_sub_pd(up, f), share));
    const __m256d towardDown = _mm256_sub_pd(offset, _mm256_mul_pd(_mm256_sub_pd(down, f), share));
    return _mm256_cmp_pd(_mm256_mul_pd(towardUp, towardDown), _mm256_setzero_pd(), _CMP_LT_OQ);
}

struct FourSinCos
{
    __m128 s, c;
    int sKept, cKept; // a bit per lane whose value stands
};

[[gnu::target("avx2"), gnu::always_inline]] inline FourSinCos Work4(const float* x)
{
    const __m256d a = _mm256_cvtps_pd(_mm_loadu_ps(x));
    const __m256d inRange =
        _mm256_and_pd(_mm256_cmp_pd(a, _mm256_setzero_pd(), _CMP_GE_OQ), _mm256_cmp_pd(a, Set(kLargestAngle), _CMP_LE_OQ));
    const __m256d n = _mm256_round_pd(_mm256_mul_pd(a, Set(0.63661977236758134308)),
                                      _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
    const __m256d r = _mm256_sub_pd(_mm256_sub_pd(a, _mm256_mul_pd(n, Set(kHalfPiHigh))), _mm256_mul_pd(n, Set(kHalfPiLow)));
    // Taylor series to r^11 and r^12 in Estrin's order: for |r| <= pi/4
    // their error is below 1e-11 of the value, inside the margin's slack.
    const __m256d z = _mm256_mul_pd(r, r), z2 = _mm256_mul_pd(z, z), z4 = _mm256_mul_pd(z2, z2);
    const __m256d sinPoly = _mm256_add_pd(
        _mm256_add_pd(Pair(1.0, -1.0 / 6, z), _mm256_mul_pd(z2, Pair(1.0 / 120, -1.0 / 5040, z))),
        _mm256_mul_pd(z4, Pair(1.0 / 362880, -1.0 / 39916800, z)));
    const __m256d cosPoly = _mm256_add_pd(
        _mm256_add_pd(Pair(1.0, -1.0 / 2, z), _mm256_mul_pd(z2, Pair(1.0 / 24, -1.0 / 720, z))),
        _mm256_mul_pd(z4, _mm256_add_pd(Pair(1.0 / 40320, -1.0 / 3628800, z), _mm256_mul_pd(z2, Set(1.0 / 479001600)))));
    const __m256d sinR = _mm256_mul_pd(r, sinPoly);
    // A quarter turn off swaps them; sin turns sign at two, cos at one and two.
    const __m256d odd = _mm256_cmp_pd(n, Set(1.0), _CMP_EQ_OQ);
    const __m256d sinNegative = _mm256_and_pd(_mm256_cmp_pd(n, Set(2.0), _CMP_EQ_OQ), Set(-0.0));
    const __m256d cosNegative = _mm256_and_pd(_mm256_cmp_pd(n, Set(1.0), _CMP_GE_OQ), Set(-0.0));
    const __m256d sinD = _mm256_xor_pd(_mm256_blendv_pd(sinR, cosPoly, odd), sinNegative);
    const __m256d cosD = _mm256_xor_pd(_mm256_blendv_pd(cosPoly, sinR, odd), cosNegative);
    FourSinCos out;
    out.s = _mm256_cvtpd_ps(sinD);
    out.c = _mm256_cvtpd_ps(cosD);
    // Half a spacing less the margin of the series each value comes from.
    const __m256d oddSeries = Set(0.5 - 1.0 / 16), evenSeries = Set(0.5 - 1.0 / 256);
    out.sKept = _mm256_movemask_pd(
        _mm256_and_pd(inRange, ClearOfMidpoints(sinD, out.s, _mm256_blendv_pd(oddSeries, evenSeries, odd))));
    out.cKept = _mm256_movemask_pd(
        _mm256_and_pd(inRange, ClearOfMidpoints(cosD, out.c, _mm256_blendv_pd(evenSeries, oddSeries, odd))));
    return out;
}

// Each group of four lanes worked out, then the values that do not stand
// asked of the library one by one.
template<int N> [[gnu::target("avx2")]] void SinCosAvx2(const float* x, float* s, float* c)
{
    unsigned sAsked = 0, cAsked = 0;
#pragma GCC unroll 2
    for (int group = 0; group < N / 4; ++group)
    {
        const FourSinCos four = Work4(x + 4 * group);
        _mm_storeu_ps(s + 4 * group, four.s);
        _mm_storeu_ps(c + 4 * group, four.c);
        sAsked |= unsigned(~four.sKept & 15) << (4 * group);
        cAsked |= unsigned(~four.cKept & 15) << (4 * group);
    }
    for (; sAsked != 0; sAsked &= sAsked - 1)
    {
        const int k = std::countr_zero(sAsked);
        s[k] = std::sin(x[k]);
    }
    for (; cAsked != 0; cAsked &= cAsked - 1)
    {
        const int k = std::countr_zero(cAsked);
        c[k] = std::cos(x[k]);
    }
}
#endif

template<int N> void SinCos(const float* x, float* s, float* c)
{
#if defined(__x86_64__)
    if (CpuHasAvx2())
    {
        SinCosAvx2<N>(x, s, c);
        return;
    }
#endif
    LibrarySinCos<N>(x, s, c);
}
} // namespace

void SinCos4(const float* x, float* s, float* c) { SinCos<4>(x, s, c); }

void SinCos8(const float* x, float* s, float* c) { SinCos<8>(x, s, c); }
