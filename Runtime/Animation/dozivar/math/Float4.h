#pragma once
// Four 32-bit floats, 16-byte aligned: positions and scales use x, y, z (w
// carried along), a quaternion is (x, y, z, w) with w the real part. The
// quaternion operations use Hamilton products: a * b applies b first.
// Normalisation is exact (one square root), not a refined estimate.
#include <cmath>
#include <emmintrin.h>

namespace dozivar
{
struct alignas(16) float4
{
    float x = 0, y = 0, z = 0, w = 0;

    constexpr float4() = default;
    constexpr float4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr float4 Splat(float v) { return float4(v, v, v, v); }
    static constexpr float4 QuaternionIdentity() { return float4(0, 0, 0, 1); }

    bool operator==(const float4&) const = default;
};

static_assert(sizeof(float4) == 16 && alignof(float4) == 16);

// The quaternion products in SSE lanes; each lane does its scalar formula's
// IEEE operations in the same order, so the bits are the same.
namespace float4_lanes
{
inline __m128 Load(const float4& v) { return _mm_load_ps(&v.x); }
inline float4 Store(__m128 v)
{
    float4 out;
    _mm_store_ps(&out.x, v);
    return out;
}
template<int X, int Y, int Z, int W> inline __m128 Swizzle(__m128 v) { return _mm_shuffle_ps(v, v, _MM_SHUFFLE(W, Z, Y, X)); }
// x, y and z of a, w of b.
inline __m128 XyzOfAWOfB(__m128 a, __m128 b)
{
    const __m128 zw = _mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 3, 2, 2));
    return _mm_shuffle_ps(a, zw, _MM_SHUFFLE(2, 0, 1, 0));
}

inline __m128 SignsXyz() { return _mm_castsi128_ps(_mm_set_epi32(0, int(0x80000000u), int(0x80000000u), int(0x80000000u))); }
inline __m128 MaskXyz() { return _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1)); }

// The Hamilton product, each lane the scalar formula's operations in its
// order: w*b, then the three further products added (x, y, z) or
// subtracted (w), the last subtracted in every lane.
inline __m128 QuaternionMul(__m128 a, __m128 b)
{
    const __m128 p0 = _mm_mul_ps(Swizzle<3, 3, 3, 3>(a), b);
    const __m128 p1 = _mm_mul_ps(Swizzle<0, 1, 2, 0>(a), Swizzle<3, 3, 3, 0>(b));
    const __m128 s1 = XyzOfAWOfB(_mm_add_ps(p0, p1), _mm_sub_ps(p0, p1));
    const __m128 p2 = _mm_mul_ps(Swizzle<1, 2, 0, 1>(a), Swizzle<2, 0, 1, 1>(b));
    const __m128 s2 = XyzOfAWOfB(_mm_add_ps(s1, p2), _mm_sub_ps(s1, p2));
    const __m128 p3 = _mm_mul_ps(Swizzle<2, 0, 1, 2>(a), Swizzle<1, 2, 0, 2>(b));
    return _mm_sub_ps(s2, p3);
}
} // namespace float4_lanes

inline float4 operator+(const float4& a, const float4& b) { return float4(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w); }
inline float4 operator-(const float4& a, const float4& b) { return float4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w); }
inline float4 operator-(const float4& a) { return float4(-a.x, -a.y, -a.z, -a.w); }
inline float4 operator*(const float4& a, const float4& b) { return float4(a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w); }
inline float4 operator*(const float4& a, float s) { return float4(a.x * s, a.y * s, a.z * s, a.w * s); }
inline float4 operator*(float s, const float4& a) { return a * s; }
inline float4& operator+=(float4& a, const float4& b) { return a = a + b; }
inline float4& operator-=(float4& a, const float4& b) { return a = a - b; }

inline float Dot(const float4& a, const float4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

// The three-component forms used for positions and axes; w is ignored and
// comes out 0.
inline float Dot3(const float4& a, const float4& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline float4 Cross3(const float4& a, const float4& b)
{
    return float4(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0);
}
// Exactly 0 when the squared length is exactly 0.
inline float Length3(const float4& v) { return std::sqrt(Dot3(v, v)); }
// |a| * |b| as the square root of the product of the squared lengths.
inline float LengthProduct3(const float4& a, const float4& b) { return std::sqrt(Dot3(a, a) * Dot3(b, b)); }
// The shortest rotation taking u onto v, not normalised; zero when u and v
// point opposite ways or one of them is zero.
inline float4 ShortestArc3(const float4& u, const float4& v)
{
    const float4 c = Cross3(u, v);
    return float4(c.x, c.y, c.z, Dot3(u, v) + LengthProduct3(u, v));
}

// The four-float operations of the blends; out is written last, so it may
// be one of the inputs.
inline void Float4Zero(float4& out) { out = float4(); }
inline void Float4MulAdd(float4& out, const float4& a, const float4& b, const float4& c) { out = a + b * c; }
inline void Float4Sub(float4& out, const float4& a, const float4& b) { out = a - b; }
inline void Float4AddScaledDifference(float4& out, const float4& a, const float4& b, const float4& c, const float4& d)
{
    out = a + (b - c) * d;
}
inline void Float4Lerp(float4& out, const float4& a, const float4& b, const float4& t) { out = a + (b - a) * t; }

// a * b: b's rotation first, then a's.
inline float4 QuaternionMul(const float4& a, const float4& b)
{
    return float4_lanes::Store(float4_lanes::QuaternionMul(float4_lanes::Load(a), float4_lanes::Load(b)));
}

// x, y and z negated: their sign bits flipped, as the scalar negation does.
inline float4 QuaternionConjugate(const float4& q)
{
    return float4_lanes::Store(_mm_xor_ps(float4_lanes::Load(q), float4_lanes::SignsXyz()));
}

// q scaled by 1 / sqrt(d), d its squared length. At d exactly 1 the scale
// is exactly 1 and leaves every lane as it is, so the root and division are
// skipped.
inline float4 ScaleToUnitLength(const float4& q, float d) { return d == 1.0f ? q : q * (1.0f / std::sqrt(d)); }

// No guard against a zero quaternion: callers that may meet one test first.
inline float4 QuaternionNormalize(const float4& q) { return ScaleToUnitLength(q, Dot(q, q)); }

// As QuaternionNormalize, but a zero (or non-finite) quaternion gives the
// identity, so a degenerate input never spreads NaN into a pose.
inline float4 QuaternionNormalizeOrIdentity(const float4& q)
{
    const float d = Dot(q, q);
    if (!(d > 0) || !std::isfinite(d))
        return float4::QuaternionIdentity();
    return ScaleToUnitLength(q, d);
}

// The xyz of q * (v, 0) * conjugate(q).
inline float4 QuaternionRotate(const float4& q, const float4& v)
{
    using namespace float4_lanes;
    const __m128 lanes = Load(q);
    const __m128 conjugate = _mm_xor_ps(lanes, SignsXyz());
    const __m128 r = QuaternionMul(QuaternionMul(lanes, _mm_and_ps(Load(v), MaskXyz())), conjugate);
    return Store(_mm_and_ps(r, MaskXyz()));
}

// A part of q's rotation: weight 0 gives identity, 1 gives q. A half turn
// (w 0) at weight 0 would leave nothing to normalise: identity too.
inline float4 WeightQuaternion(const float4& q, float weight)
{
    return QuaternionNormalizeOrIdentity(float4(q.x * weight, q.y * weight, q.z * weight, q.w));
}

// +1 when a and b lie in one hemisphere (dot >= 0), else -1.
inline float QuaternionSign(const float4& a, const float4& b) { return Dot(a, b) >= 0 ? 1.0f : -1.0f; }
} // namespace dozivar
