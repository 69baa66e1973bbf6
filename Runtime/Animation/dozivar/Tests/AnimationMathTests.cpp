#include "Runtime/Animation/dozivar/Testing/Float4Expect.h"
#include "Runtime/Animation/dozivar/math/Fraction.h"
#include "Runtime/Animation/dozivar/math/Xform.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

using namespace dozivar;
using dozivar::testing::Near;

namespace
{
const float kMathHalf = std::sqrt(0.5f);
const float4 kQuarterX(kMathHalf, 0, 0, kMathHalf); // 90 degrees about x
const float4 kQuarterY(0, kMathHalf, 0, kMathHalf);
const float4 kQuarterZ(0, 0, kMathHalf, kMathHalf);
} // namespace

TEST(AnimationMath, HamiltonProductAppliesTheRightOperandFirst)
{
    struct Case
    {
        float4 a, b, product;
    };
    const Case cases[] = {
        {float4(1, 0, 0, 0), float4(0, 1, 0, 0), float4(0, 0, 1, 0)},  // i j = k
        {float4(0, 1, 0, 0), float4(1, 0, 0, 0), float4(0, 0, -1, 0)}, // j i = -k
        {float4(1, 2, 3, 4), float4(5, 6, 7, 8), float4(24, 48, 48, -6)},
        {float4::QuaternionIdentity(), kQuarterY, kQuarterY},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(QuaternionMul(c.a, c.b), c.product)) << c.a << " * " << c.b;

    // x then z: the x axis goes to y under z, then stays; under z * x it goes to y.
    const float4 xThenZ = QuaternionMul(kQuarterZ, kQuarterX);
    EXPECT_TRUE(Near(QuaternionRotate(xThenZ, float4(1, 0, 0, 0)), float4(0, 1, 0, 0)));
    EXPECT_TRUE(Near(QuaternionRotate(xThenZ, float4(0, 1, 0, 0)), float4(0, 0, 1, 0)));
    EXPECT_EQ(QuaternionConjugate(float4(1, 2, 3, 4)), float4(-1, -2, -3, 4));
}

TEST(AnimationMath, WeightQuaternionRunsFromIdentityToTheRotation)
{
    const float4 rotations[] = {kQuarterX, kQuarterY, QuaternionNormalize(float4(1, 2, 3, 4)), float4(0, 0, 0, 1)};
    for (const float4& q : rotations)
    {
        EXPECT_TRUE(Near(WeightQuaternion(q, 0), float4::QuaternionIdentity())) << q;
        EXPECT_TRUE(Near(WeightQuaternion(q, 1), q)) << q;
    }
    // The axis part is scaled, the real part kept: (h / 2, 0, 0, h) normalised.
    EXPECT_TRUE(Near(WeightQuaternion(kQuarterX, 0.5f), float4(1 / std::sqrt(5.0f), 0, 0, 2 / std::sqrt(5.0f))));
    EXPECT_TRUE(Near(QuaternionNormalize(float4(0, 0, 0, 3)), float4::QuaternionIdentity()));
}

TEST(AnimationMath, XformMulComposesAndIdentityChangesNothing)
{
    xform a;
    a.t = float4(1, 2, 3, 0);
    a.q = kQuarterZ;
    a.s = float4(2, 2, 2, 1);
    xform b;
    b.t = float4(1, 0, 0, 0);
    b.q = kQuarterX;
    b.s = float4(3, 1, 1, 1);

    const xform ab = XformMul(a, b);
    // b's origin scaled by 2, turned from x to y about z, moved by a.t.
    EXPECT_TRUE(Near(ab.t, float4(1, 4, 3, 0)));
    EXPECT_TRUE(Near(ab.q, QuaternionMul(kQuarterZ, kQuarterX)));
    EXPECT_TRUE(Near(ab.s, float4(6, 2, 2, 1)));

    const xform identity;
    EXPECT_TRUE(Near(XformMul(identity, b), b));
    EXPECT_TRUE(Near(XformMul(a, identity), a));
}

TEST(AnimationMath, XformBlendTakesTheShortWayRound)
{
    xform a;
    a.q = kQuarterY;
    xform b = a;
    b.q = -kQuarterY; // the same rotation
    b.t = float4(4, 0, 0, 0);
    b.s = float4(3, 3, 3, 1);
    const xform half = XformBlend(a, b, float4::Splat(0.5f));
    EXPECT_TRUE(Near(half.q, kQuarterY));
    EXPECT_TRUE(Near(half.t, float4(2, 0, 0, 0)));
    EXPECT_TRUE(Near(half.s, float4(2, 2, 2, 1)));
    EXPECT_TRUE(Near(XformBlend(a, b, float4::Splat(1)).q, kQuarterY));
}

TEST(AnimationMath, XformWeightResetsTheScale)
{
    xform x;
    x.t = float4(2, 4, 6, 0);
    x.q = kQuarterX;
    x.s = float4(2, 2, 2, 1);
    for (float weight : {0.0f, 0.5f, 1.0f})
    {
        const xform weighted = XformWeight(x, weight);
        EXPECT_EQ(weighted.s, float4(1, 1, 1, 1)) << weight;
        EXPECT_TRUE(Near(weighted.t, x.t * weight)) << weight;
        EXPECT_TRUE(Near(weighted.q, WeightQuaternion(x.q, weight))) << weight;
    }
}

TEST(AnimationMath, Float4OperationsAreComponentWise)
{
    const float4 a(1, 2, 3, 4), b(5, 6, 7, 8), c(2, 2, 2, 2), d(0.5f, 0.5f, 0.5f, 0.5f);
    float4 out(9, 9, 9, 9);
    Float4Zero(out);
    EXPECT_EQ(out, float4(0, 0, 0, 0));
    Float4MulAdd(out, a, b, c);
    EXPECT_EQ(out, float4(11, 14, 17, 20));
    Float4Sub(out, b, a);
    EXPECT_EQ(out, float4(4, 4, 4, 4));
    Float4AddScaledDifference(out, a, b, c, d);
    EXPECT_EQ(out, float4(2.5f, 4, 5.5f, 7));
    out = a;
    Float4Lerp(out, out, b, d); // out may be an input
    EXPECT_EQ(out, float4(3, 4, 5, 6));
}

TEST(AnimationMath, FractionsMatchTheLibraryBitForBit)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float values[] = {0.0f, -0.0f, 0.25f, -0.25f, 1.0f, -1.0f, 3.0f, -3.0f, 2.75f, -2.75f,
                            0.99999994f, -0.99999994f, 1e-42f, -1e-42f, 8388607.5f, -8388607.5f, 8388608.0f,
                            -8388608.0f, 16777217.0f, 3e38f, -3e38f, inf, -inf, nan, -nan};
    const auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
    for (const float x : values)
    {
        float libraryWhole = 0;
        const float libraryFraction = std::modf(x, &libraryWhole);
        float whole = 0;
        const float fraction = SplitFraction(x, whole);
        EXPECT_EQ(bits(fraction), bits(libraryFraction)) << x;
        EXPECT_EQ(bits(whole), bits(libraryWhole)) << x;
        EXPECT_EQ(bits(FractionOfOne(x)), bits(std::fmod(x, 1.0f))) << x;
    }
}

namespace
{
// The products as plain scalar formulas, the operations in source order.
float4 ScalarQuaternionMul(const float4& a, const float4& b)
{
    return float4(a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                  a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z);
}

float4 ScalarQuaternionRotate(const float4& q, const float4& v)
{
    const float4 r = ScalarQuaternionMul(ScalarQuaternionMul(q, float4(v.x, v.y, v.z, 0)), float4(-q.x, -q.y, -q.z, q.w));
    return float4(r.x, r.y, r.z, 0);
}

std::array<std::uint32_t, 4> LaneBits(const float4& v)
{
    return {std::bit_cast<std::uint32_t>(v.x), std::bit_cast<std::uint32_t>(v.y), std::bit_cast<std::uint32_t>(v.z),
            std::bit_cast<std::uint32_t>(v.w)};
}

std::array<bool, 4> NanLanes(const float4& v) { return {std::isnan(v.x), std::isnan(v.y), std::isnan(v.z), std::isnan(v.w)}; }

void ExpectProductsMatchTheScalarFormulas(const float4& a, const float4& b)
{
    EXPECT_EQ(LaneBits(QuaternionMul(a, b)), LaneBits(ScalarQuaternionMul(a, b))) << a << " * " << b;
    EXPECT_EQ(LaneBits(QuaternionRotate(a, b)), LaneBits(ScalarQuaternionRotate(a, b))) << a << " rotates " << b;
    EXPECT_EQ(LaneBits(QuaternionConjugate(a)), LaneBits(float4(-a.x, -a.y, -a.z, a.w))) << a;
}

// A NaN rotation meets its own negation in the second product, and which
// of two NaNs an operation passes on follows the compiler's operand order:
// only where the NaNs come out is fixed.
void ExpectRotationByANanMatchesTheScalarFormula(const float4& q, const float4& v)
{
    EXPECT_EQ(NanLanes(QuaternionRotate(q, v)), NanLanes(ScalarQuaternionRotate(q, v))) << q << " rotates " << v;
}
} // namespace

// The lane-parallel products and conjugate must give every lane the bits of
// its scalar formula: signed zeros, denormals, overflow, infinities and a
// NaN (met only with finite lanes, so that no two NaNs meet in one
// operation).
TEST(AnimationMath, QuaternionProductsMatchTheScalarFormulasBitForBit)
{
    const float tiny = std::numeric_limits<float>::denorm_min();
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<float4> finite = {
        float4(0, 0, 0, 1),         float4(-0.0f, -0.0f, -0.0f, 1), float4(-0.0f, 0, -0.0f, -0.0f),
        float4(tiny, -tiny, 0, 1),  float4(0.5f, -0.5f, 0.5f, 0.5f), float4(0.1f, 0.2f, 0.3f, 0.9f),
        float4(-3, 7.25f, 1e-3f, 2), float4(3e38f, -3e38f, 3e38f, 1), float4(1e-30f, 1e-20f, -1e-25f, 1e-19f),
    };
    std::vector<float4> all = finite;
    all.push_back(float4(inf, 0, 0, 1));
    all.push_back(float4(0, -inf, 0, inf));
    for (const float4& a : all)
        for (const float4& b : all)
            ExpectProductsMatchTheScalarFormulas(a, b);
    const float4 withNan[] = {float4(nan, 0.5f, 0, 1), float4(0.25f, 0, -nan, -0.0f), float4(0, 0, 0, nan)};
    for (const float4& n : withNan)
    {
        EXPECT_EQ(LaneBits(QuaternionConjugate(n)), LaneBits(float4(-n.x, -n.y, -n.z, n.w))) << n;
        for (const float4& f : finite)
        {
            EXPECT_EQ(LaneBits(QuaternionMul(n, f)), LaneBits(ScalarQuaternionMul(n, f))) << n << " * " << f;
            ExpectRotationByANanMatchesTheScalarFormula(n, f);
            ExpectProductsMatchTheScalarFormulas(f, n);
        }
    }
}

// Normalising skips the root and division at a squared length of exactly 1;
// every quaternion must still come out as the full formula gives it, signed
// zeros and denormal lanes included, and one off unit length by an ulp must
// still be scaled.
TEST(AnimationMath, NormalisationsMatchTheFullFormulaBitForBit)
{
    const float tiny = std::numeric_limits<float>::denorm_min();
    const float4 quaternions[] = {
        float4(0, 0, 0, 1),          float4(-0.0f, -0.0f, -0.0f, 1), float4(0, 0, 0, -1),
        float4(tiny, 0, -tiny, 1),   float4(0.5f, -0.5f, 0.5f, 0.5f), float4(0.6f, 0, 0, 0.8f),
        float4(0, 0, 0, 1.0000001f), float4(0, 0.99999994f, 0, 0),    float4(0.1f, 0.2f, 0.3f, 0.9f),
        float4(3, 0, 4, 0),          float4(1e-3f, 0, 0, 1),
    };
    const auto bits = [](const float4& v) {
        return std::array<std::uint32_t, 4>{std::bit_cast<std::uint32_t>(v.x), std::bit_cast<std::uint32_t>(v.y),
                                            std::bit_cast<std::uint32_t>(v.z), std::bit_cast<std::uint32_t>(v.w)};
    };
    for (const float4& q : quaternions)
    {
        const float4 full = q * (1.0f / std::sqrt(Dot(q, q)));
        EXPECT_EQ(bits(QuaternionNormalize(q)), bits(full)) << q;
        EXPECT_EQ(bits(QuaternionNormalizeOrIdentity(q)), bits(full)) << q;
    }
}
