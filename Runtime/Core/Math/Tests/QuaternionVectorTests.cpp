/*
 * Checks quaternion, vector and clock arithmetic against known answers, or against a second route
 * to the same result, such as a matrix round trip. Each test builds its own values, so the tests
 * can run in any order. Exact equality is kept for fallback constants and integer tick conversion,
 * where no rounding occurs; computed floats get a tolerance.
 */
#include "Runtime/Core/Math/Matrix3x3.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Tests/MathExpectations.h"
#include "Runtime/Core/Math/Timebase.h"
#include "Runtime/Core/Math/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Quaternion, HamiltonProductAndMatrixAgree)
{
    Quaternionf a = AxisAngleToQuaternion(Vector3f(0, 1, 0), 0.5f);
    Quaternionf b = AxisAngleToQuaternion(Normalize(Vector3f(1, 1, 0)), 1.3f);
    Vector3f v(0.3f, -2, 5);
    // In a * b the right factor acts first: rotating by the product equals rotating by b, then by
    // a. The two axes differ, so a swapped order would show.
    ExpectNear(RotateVectorByQuat(a * b, v), RotateVectorByQuat(a, RotateVectorByQuat(b, v)));
    ExpectNear(a * Inverse(a), Quaternionf::identity());
}

TEST(Quaternion, MatrixRoundTrip)
{
    // The second input is a half turn with w = 0 and the third has a negative w, so the conversion
    // back can't rely on a large positive w.
    const Quaternionf inputs[] = {NormalizeSafe(Quaternionf(0.1f, 0.2f, 0.3f, 0.9f)), Quaternionf(1, 0, 0, 0),
                                  Quaternionf(0, 0.70710677f, 0, -0.70710677f), NormalizeSafe(Quaternionf(0.5f, -0.5f, 0.5f, 0.1f))};
    for (const Quaternionf& q : inputs)
    {
        Matrix3x3f m;
        QuaternionToMatrix(q, m);
        Quaternionf back;
        MatrixToQuaternion(m, back);
        // q and -q give the same matrix, so the sign is lost on the way; align it before comparing
        // components.
        if (Dot(back, q) < 0)
            back = -back;
        ExpectNear(back, q);
    }
}

TEST(Quaternion, SlerpEndsAndNearlyEqualInputs)
{
    Quaternionf q1 = AxisAngleToQuaternion(Vector3f(0, 0, 1), 0.2f);
    Quaternionf q2 = AxisAngleToQuaternion(Vector3f(0, 0, 1), 2.0f);
    ExpectNear(Slerp(q1, q2, 0), q1);
    ExpectNear(Slerp(q1, q2, 1), q2);
    ExpectNear(Slerp(q1, -q2, 1), q2); // the shorter way: q2 itself
    ExpectNear(Slerp(q1, q2, 0.5f), AxisAngleToQuaternion(Vector3f(0, 0, 1), 1.1f));
    // Only 0.05 radians from q1, where the sine that a slerp divides by gets small; the result
    // must still have unit length.
    Quaternionf close = AxisAngleToQuaternion(Vector3f(0, 0, 1), 0.25f);
    EXPECT_NEAR(Magnitude(Slerp(q1, close, 0.3f)), 1.0f, 1e-6f);
    // 2.0 - 0.2 about one axis: the full rotation angle, not the half angle stored in the
    // quaternion.
    EXPECT_NEAR(AngularDistance(q1, q2), 1.8f, 1e-5f);
}

TEST(Quaternion, ZeroQuaternionIsHandled)
{
    Quaternionf zero(0, 0, 0, 0);
    EXPECT_EQ(NormalizeSafe(zero), Quaternionf::identity());
    ExpectNear(QuaternionToEuler(zero), Vector3f(0, 0, 0));
    Quaternionf s = Slerp(zero, zero, 0.5f);
    EXPECT_FALSE(std::isnan(s.x) || std::isnan(s.w));
}

TEST(Vector3, NormalizeRobust)
{
    struct Case
    {
        Vector3f in, out;
        float l, d;
    };
    // Rows hold input, unit result, length factor and divisor. For (-3, 0, 4) the divisor is 4,
    // the scaled vector (-0.75, 0, 1) has length 1.25, and the factor is 1 / 1.25 = 0.8. In the
    // last row, squaring 1e30 directly would overflow a float.
    const Case cases[] = {{{0, 0, 0}, {0, 1, 0}, 0, 1},
                          {{-3, 0, 4}, {-0.6f, 0, 0.8f}, 0.8f, 4},
                          {{1e-6f, -1e-6f, 0}, {0, 1, 0}, 0, 1},
                          {{0, -5, 0}, {0, -1, 0}, 1, 5},
                          {{1e30f, 1e30f, 0}, {0.70710677f, 0.70710677f, 0}, 0.70710677f, 1e30f}};
    for (const Case& c : cases)
    {
        float l = -1, d = -1;
        ExpectNear(NormalizeRobust(c.in, l, d), c.out);
        EXPECT_NEAR(l, c.l, 1e-6f);
        EXPECT_FLOAT_EQ(d, c.d);
    }
    float inverse;
    NormalizeRobust(Vector3f(-3, 0, 4), inverse);
    EXPECT_FLOAT_EQ(inverse, 0.2f);
}

TEST(Vector3, OrthoNormalize)
{
    Vector3f u(0, 0, 0), v(0, 0, 0);
    OrthoNormalize(u, v);
    EXPECT_EQ(u, Vector3f(1, 0, 0));
    EXPECT_NEAR(Magnitude(v), 1.0f, 1e-6f);
    EXPECT_NEAR(Dot(u, v), 0.0f, 1e-6f);
    // Removing the projection leaves b at zero, so its direction must come from the perpendicular
    // fallback.
    Vector3f a(3, 0, 0), b(2, 0, 0); // parallel
    OrthoNormalize(a, b);
    EXPECT_NEAR(Dot(a, b), 0.0f, 1e-6f);
    EXPECT_NEAR(Magnitude(b), 1.0f, 1e-6f);
}

TEST(Vector3, Slerp)
{
    ExpectNear(Slerp(Vector3f(1, 0, 0), Vector3f(0, 2, 0), 0.5f),
               Vector3f(std::cos(0.78539816f), std::sin(0.78539816f), 0) * 1.5f);
    // Opposite directions turn about a perpendicular axis.
    Vector3f half = Slerp(Vector3f(1, 0, 0), Vector3f(-1, 0, 0), 0.5f);
    EXPECT_NEAR(Magnitude(half), 1.0f, 1e-5f);
    // Any perpendicular direction would be a valid halfway point, so just the length and x are
    // pinned.
    EXPECT_NEAR(half.x, 0.0f, 1e-5f);
    // A zero input falls back to the plain lerp.
    ExpectNear(Slerp(Vector3f(0, 0, 0), Vector3f(0, 4, 0), 0.25f), Vector3f(0, 1, 0));
}

TEST(Timebase, MonotonicNanoseconds)
{
    InitTimebase();
    uint64_t a = GetAbsoluteTimeTicks();
    uint64_t b = GetAbsoluteTimeTicks();
    EXPECT_GE(b, a);
    EXPECT_EQ(TicksToNanoseconds(1234567), 1234567u);
    EXPECT_EQ(TicksToNanoseconds(UINT64_MAX), UINT64_MAX);
}
