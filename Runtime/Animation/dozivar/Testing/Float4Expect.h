/*
 * Compares vectors, transforms and rotations for gtest, returning an AssertionResult whose failure
 * message prints both operands through the stream operators defined first.
 */
#pragma once
// Test support: near-equality of float4 and xform values, with the
// operands printed on failure; turns about the x and y axes in degrees.
#include "Runtime/Animation/dozivar/math/Xform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace dozivar
{
// It stands in float4's own namespace so that argument-dependent lookup finds it from inside
// gtest.
inline std::ostream& operator<<(std::ostream& out, const float4& v)
{
    return out << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
inline std::ostream& operator<<(std::ostream& out, const xform& x)
{
    return out << "{t " << x.t << ", q " << x.q << ", s " << x.s << "}";
}
} // namespace dozivar

namespace dozivar::testing
{
inline ::testing::AssertionResult Near(const float4& actual, const float4& expected, float tolerance = 1e-5f)
{
    // The tolerance is absolute and applies to each lane. A NaN lane fails, since its comparison
    // is false.
    const float4 d = actual - expected;
    if (std::fabs(d.x) <= tolerance && std::fabs(d.y) <= tolerance && std::fabs(d.z) <= tolerance &&
        std::fabs(d.w) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not " << expected;
}

// Rotations are compared lane by lane, so q and -q do not match here.
inline ::testing::AssertionResult Near(const xform& actual, const xform& expected, float tolerance = 1e-5f)
{
    if (Near(actual.t, expected.t, tolerance) && Near(actual.q, expected.q, tolerance) &&
        Near(actual.s, expected.s, tolerance))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not " << expected;
}

// q and -q are one rotation.
inline ::testing::AssertionResult SameRotation(const float4& a, const float4& b, float tolerance = 1e-5f)
{
    // Expects unit quaternions. The dot product is the cosine of half the angle between them, so
    // 1e-5 still accepts about half a degree.
    if (std::fabs(std::fabs(Dot(a, b)) - 1) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " and " << b << " differ";
}

inline float4 TurnX(float degrees)
{
    // A quaternion holds half the angle: 90 degrees gives about (0.707, 0, 0, 0.707).
    const float half = degrees * 0.5f * 3.14159265f / 180.0f;
    return float4(std::sin(half), 0, 0, std::cos(half));
}

inline float4 TurnY(float degrees)
{
    const float half = degrees * 0.5f * 3.14159265f / 180.0f;
    return float4(0, std::sin(half), 0, std::cos(half));
}
} // namespace dozivar::testing
