#pragma once
// Four-lane float vectors through the compiler's vector extension: the
// host's SIMD registers (SSE here, NEON on the phone). Loads and stores go
// through memcpy, so any alignment is fine and nothing past the given bytes
// is read or written.
#include <cmath>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__SSE__)
#include <xmmintrin.h>
#endif

using float4 = float __attribute__((vector_size(16)));
using int4 = std::int32_t __attribute__((vector_size(16)));

inline float4 Load4(const float* p)
{
    float4 v;
    std::memcpy(&v, p, sizeof(v));
    return v;
}

inline float4 Load3(const float* p)
{
#if defined(__SSE2__)
    // Straight into the register (an 8-byte and a 4-byte load), not through
    // a stack copy whose 16-byte reload could not take its bytes from the
    // two smaller stores before it.
    const __m128 xy = _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
    return _mm_movelh_ps(xy, _mm_load_ss(p + 2));
#else
    float4 v = {0, 0, 0, 0};
    std::memcpy(&v, p, 3 * sizeof(float));
    return v;
#endif
}

// Correctly rounded in every lane, as the scalar square root is.
inline float4 Sqrt4(float4 v)
{
#if defined(__SSE__)
    return _mm_sqrt_ps(v);
#else
    return float4{std::sqrt(v[0]), std::sqrt(v[1]), std::sqrt(v[2]), std::sqrt(v[3])};
#endif
}

// a < b ? a : b and a > b ? a : b in every lane: the second operand when
// either is NaN, as the comparisons answer.
inline float4 Min4(float4 a, float4 b)
{
#if defined(__SSE__)
    return _mm_min_ps(a, b);
#else
    return a < b ? a : b;
#endif
}

inline float4 Max4(float4 a, float4 b)
{
#if defined(__SSE__)
    return _mm_max_ps(a, b);
#else
    return a > b ? a : b;
#endif
}

// Rows a, b, c, d in, columns out: out[k] = {a[k], b[k], c[k], d[k]}.
inline void Transpose4(float4 a, float4 b, float4 c, float4 d, float4 (&out)[4])
{
    const float4 ab01 = __builtin_shufflevector(a, b, 0, 4, 1, 5), ab23 = __builtin_shufflevector(a, b, 2, 6, 3, 7);
    const float4 cd01 = __builtin_shufflevector(c, d, 0, 4, 1, 5), cd23 = __builtin_shufflevector(c, d, 2, 6, 3, 7);
    out[0] = __builtin_shufflevector(ab01, cd01, 0, 1, 4, 5);
    out[1] = __builtin_shufflevector(ab01, cd01, 2, 3, 6, 7);
    out[2] = __builtin_shufflevector(ab23, cd23, 0, 1, 4, 5);
    out[3] = __builtin_shufflevector(ab23, cd23, 2, 3, 6, 7);
}

inline void Store4(float* p, float4 v) { std::memcpy(p, &v, sizeof(v)); }
inline void Store3(float* p, float4 v) { std::memcpy(p, &v, 3 * sizeof(float)); }

// The four columns of a column-major 4x4 matrix.
struct Columns4
{
    float4 c0, c1, c2, c3;

    static Columns4 Load(const float* m) { return {Load4(m), Load4(m + 4), Load4(m + 8), Load4(m + 12)}; }

    float4 TransformPoint(const float* p) const { return c3 + c0 * p[0] + c1 * p[1] + c2 * p[2]; }
    float4 TransformVector(const float* v) const { return c0 * v[0] + c1 * v[1] + c2 * v[2]; }
    // Summed left to right, as the scalar m[0] * x + m[4] * y + m[8] * z + m[12]
    // is, so every lane rounds exactly as that sum does.
    float4 TransformPointLeftToRight(const float* p) const { return c0 * p[0] + c1 * p[1] + c2 * p[2] + c3; }
};
