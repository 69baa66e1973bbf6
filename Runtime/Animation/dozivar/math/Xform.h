#pragma once
// A transform of translation t, rotation quaternion q and scale s. Each
// operation reads all its inputs before writing, so the result may replace
// one of them; a rotation that comes out of zero length is the identity.
#include "Runtime/Animation/dozivar/math/Float4.h"

#include <cfloat>

namespace dozivar
{
struct alignas(16) xform
{
    float4 t = float4(0, 0, 0, 0);
    float4 q = float4(0, 0, 0, 1);
    float4 s = float4(1, 1, 1, 1);

    bool operator==(const xform&) const = default;
};

static_assert(sizeof(xform) == 48 && alignof(xform) == 16);

// The parts of XformMul(a, b), each from b's matching part alone.
inline float4 XformMulTranslation(const xform& a, const float4& t) { return a.t + QuaternionRotate(a.q, a.s * t); }
inline float4 XformMulRotation(const xform& a, const float4& q) { return QuaternionNormalizeOrIdentity(QuaternionMul(a.q, q)); }

// b expressed in a's space.
inline xform XformMul(const xform& a, const xform& b)
{
    xform out;
    out.t = XformMulTranslation(a, b.t);
    out.q = XformMulRotation(a, b.q);
    out.s = a.s * b.s;
    return out;
}

// A part of x: translation and rotation weighted, scale reset to one.
inline xform XformWeight(const xform& x, float weight)
{
    xform out;
    out.t = x.t * weight;
    out.q = WeightQuaternion(x.q, weight);
    out.s = float4(1, 1, 1, 1);
    return out;
}

// From a (w 0) to b (w 1); b's rotation is flipped into a's hemisphere first.
inline xform XformBlend(const xform& a, const xform& b, const float4& w)
{
    xform out;
    out.t = a.t + w * (b.t - a.t);
    out.q = QuaternionNormalizeOrIdentity(a.q + w * (QuaternionSign(a.q, b.q) * b.q - a.q));
    out.s = a.s + w * (b.s - a.s);
    return out;
}
// b seen from a: a's rotation and translation taken out, a's scale not
// divided out; b's scale kept.
inline xform XformRelative(const xform& a, const xform& b)
{
    const float4 inverse = QuaternionConjugate(a.q);
    xform out;
    out.t = QuaternionRotate(inverse, b.t - a.t);
    out.q = QuaternionNormalizeOrIdentity(QuaternionMul(inverse, b.q));
    out.s = b.s;
    return out;
}

// The reciprocal of each lane, a zero lane giving the largest finite float
// of its sign instead of infinity.
inline float4 Float4ReciprocalClamped(const float4& v)
{
    const auto one = [](float x) {
        const float r = 1.0f / x;
        return r > FLT_MAX ? FLT_MAX : (r < -FLT_MAX ? -FLT_MAX : r);
    };
    return float4(one(v.x), one(v.y), one(v.z), one(v.w));
}

inline xform XformInverse(const xform& a)
{
    xform out;
    out.q = QuaternionConjugate(a.q);
    out.s = Float4ReciprocalClamped(a.s);
    out.t = out.s * QuaternionRotate(out.q, -a.t);
    return out;
}

// b in a's space without a's scale; b's scale kept.
inline xform XformMulUnscaled(const xform& a, const xform& b)
{
    xform out;
    out.t = a.t + QuaternionRotate(a.q, b.t);
    out.q = QuaternionNormalizeOrIdentity(QuaternionMul(a.q, b.q));
    out.s = b.s;
    return out;
}

// Mirrored across the plane x = 0.
inline xform XformMirror(const xform& a)
{
    xform out;
    out.t = float4(-a.t.x, a.t.y, a.t.z, a.t.w);
    out.q = float4(a.q.x, -a.q.y, -a.q.z, a.q.w);
    out.s = a.s;
    return out;
}

inline xform XformUnitScale(xform x)
{
    x.s = float4(1, 1, 1, 1);
    return x;
}
} // namespace dozivar
