#pragma once
// Packs of blended slots held in SSE registers: eight float slots, one
// float4 slot, or four rotations split into x, y, z and w registers. Every
// lane sees the scalar operations in the scalar order (each product
// rounded, then added), so a pack gives the bits one-slot-at-a-time code
// gives.
#include <xmmintrin.h>

#include <cstdint>

namespace dozivar::lanes
{
// a where m is set, else b.
inline __m128 Select(__m128 m, __m128 a, __m128 b) { return _mm_or_ps(_mm_and_ps(m, a), _mm_andnot_ps(m, b)); }

inline __m128 MulAdd(__m128 sum, __m128 value, __m128 weight) { return _mm_add_ps(sum, _mm_mul_ps(value, weight)); }

// Eight consecutive floats.
struct Floats8
{
    static constexpr std::uint32_t kSlots = 8;
    static constexpr std::uint32_t kFloats = 8;
    __m128 lo, hi;

    static Floats8 Zero() { return {_mm_setzero_ps(), _mm_setzero_ps()}; }
    static Floats8 Load(const float* p) { return {_mm_loadu_ps(p), _mm_loadu_ps(p + 4)}; }
    // Stores the slots whose mask entry is set.
    void Store(float* p, const bool* mask) const
    {
        alignas(16) float values[kFloats];
        _mm_store_ps(values, lo);
        _mm_store_ps(values + 4, hi);
        for (std::uint32_t k = 0; k < kFloats; ++k)
            if (mask[k])
                p[k] = values[k];
    }
    void StoreAll(float* p) const
    {
        _mm_storeu_ps(p, lo);
        _mm_storeu_ps(p + 4, hi);
    }
};
inline Floats8 MulAdd(const Floats8& sum, const Floats8& value, __m128 weight)
{
    return {MulAdd(sum.lo, value.lo, weight), MulAdd(sum.hi, value.hi, weight)};
}

// One float4 slot (a position or a scale).
struct Float4x1
{
    static constexpr std::uint32_t kSlots = 1;
    static constexpr std::uint32_t kFloats = 4;
    __m128 v;

    static Float4x1 Zero() { return {_mm_setzero_ps()}; }
    static Float4x1 Load(const float* p) { return {_mm_loadu_ps(p)}; }
    void Store(float* p, const bool*) const { StoreAll(p); }
    void StoreAll(float* p) const { _mm_storeu_ps(p, v); }
};
inline Float4x1 MulAdd(const Float4x1& sum, const Float4x1& value, __m128 weight)
{
    return {MulAdd(sum.v, value.v, weight)};
}

// Four consecutive rotations, one register per component.
struct Rotations4
{
    static constexpr std::uint32_t kSlots = 4;
    static constexpr std::uint32_t kFloats = 16;
    __m128 x, y, z, w;

    static Rotations4 Zero() { return {_mm_setzero_ps(), _mm_setzero_ps(), _mm_setzero_ps(), _mm_setzero_ps()}; }
    static Rotations4 Load(const float* p)
    {
        Rotations4 r{_mm_loadu_ps(p), _mm_loadu_ps(p + 4), _mm_loadu_ps(p + 8), _mm_loadu_ps(p + 12)};
        _MM_TRANSPOSE4_PS(r.x, r.y, r.z, r.w);
        return r;
    }
    void Store(float* p, const bool* mask) const
    {
        Rotations4 r = *this;
        _MM_TRANSPOSE4_PS(r.x, r.y, r.z, r.w);
        const __m128 rows[] = {r.x, r.y, r.z, r.w};
        for (std::uint32_t k = 0; k < kSlots; ++k)
            if (mask[k])
                _mm_storeu_ps(p + 4 * k, rows[k]);
    }
    void StoreAll(float* p) const
    {
        static constexpr bool kAll[kSlots] = {true, true, true, true};
        Store(p, kAll);
    }
};
inline Rotations4 MulAdd(const Rotations4& sum, const Rotations4& value, __m128 weight)
{
    return {MulAdd(sum.x, value.x, weight), MulAdd(sum.y, value.y, weight), MulAdd(sum.z, value.z, weight),
            MulAdd(sum.w, value.w, weight)};
}

// Per rotation, ((x + y) + z) + w of the products.
inline __m128 Dot(const Rotations4& a, const Rotations4& b)
{
    __m128 d = _mm_add_ps(_mm_mul_ps(a.x, b.x), _mm_mul_ps(a.y, b.y));
    d = _mm_add_ps(d, _mm_mul_ps(a.z, b.z));
    return _mm_add_ps(d, _mm_mul_ps(a.w, b.w));
}

// weight * q added in each sum's hemisphere: subtracted where Dot(sum, q) < 0.
inline Rotations4 AddRotations(const Rotations4& sum, const Rotations4& q, __m128 weight)
{
    const __m128 opposite = _mm_cmplt_ps(Dot(sum, q), _mm_setzero_ps());
    const auto add = [&](__m128 s, __m128 v) {
        const __m128 scaled = _mm_mul_ps(v, weight);
        return Select(opposite, _mm_sub_ps(s, scaled), _mm_add_ps(s, scaled));
    };
    return {add(sum.x, q.x), add(sum.y, q.y), add(sum.z, q.z), add(sum.w, q.w)};
}

// Each sum times 1 / its length; the identity where the sum has no length.
inline Rotations4 NormalizeRotations(const Rotations4& sum)
{
    const __m128 length2 = Dot(sum, sum);
    const __m128 positive = _mm_cmpgt_ps(length2, _mm_setzero_ps());
    const __m128 inverse = _mm_div_ps(_mm_set1_ps(1.0f), _mm_sqrt_ps(length2));
    const __m128 zero = _mm_setzero_ps();
    return {Select(positive, _mm_mul_ps(sum.x, inverse), zero), Select(positive, _mm_mul_ps(sum.y, inverse), zero),
            Select(positive, _mm_mul_ps(sum.z, inverse), zero),
            Select(positive, _mm_mul_ps(sum.w, inverse), _mm_set1_ps(1.0f))};
}
} // namespace dozivar::lanes
