#pragma once
// A transform of translation t, rotation quaternion q and scale s. Each
// operation reads all its inputs before writing, so the result may replace
// one of them; a rotation that comes out of zero length is the identity.
#include "Runtime/Animation/dozivar/math/Float4.h"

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

// b expressed in a's space.
inline xform XformMul(const xform& a, const xform& b)
{
    xform out;
    out.t = a.t + QuaternionRotate(a.q, a.s * b.t);
    out.q = QuaternionNormalizeOrIdentity(QuaternionMul(a.q, b.q));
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
} // namespace dozivar
