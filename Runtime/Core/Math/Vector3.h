/*
 * Defines a plain three-float vector with inline arithmetic, and declares the longer routines that
 * are built on it elsewhere. The inline helpers do no checking of their own: lengths,
 * interpolation factors and divisors are used as given. Routines that must cope with degenerate
 * vectors compare lengths with epsilon first. Transfer hands the components to any visitor in x,
 * y, z order.
 */
#pragma once
// Three-component single-precision vector.
#include "Runtime/Core/Math/VectorNodeFlag.h"

#include <cmath>

struct Vector3f
{
    float x = 0, y = 0, z = 0;

    // Shared threshold: the length below which OrthoNormalize and Slerp use a fallback, and the
    // default distance in CompareApproximately.
    static constexpr float epsilon = 1e-05f;

    constexpr Vector3f() = default;
    constexpr Vector3f(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    // Indexes from the address of x, so x, y and z must stay adjacent and in this order, and i
    // must be 0 to 2.
    float& operator[](int i) { return (&x)[i]; }
    const float& operator[](int i) const { return (&x)[i]; }

    Vector3f& operator+=(const Vector3f& v) { x += v.x; y += v.y; z += v.z; return *this; }
    Vector3f& operator-=(const Vector3f& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
    Vector3f& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    Vector3f& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
    // Exact comparison, so 0 equals -0 and a vector holding NaN differs from itself; use
    // CompareApproximately for computed values.
    bool operator==(const Vector3f& v) const { return x == v.x && y == v.y && z == v.z; }
    bool operator!=(const Vector3f& v) const { return !(*this == v); }

    static constexpr Vector3f zero() { return {0, 0, 0}; }
    static constexpr Vector3f one() { return {1, 1, 1}; }
    static constexpr Vector3f xAxis() { return {1, 0, 0}; }
    static constexpr Vector3f yAxis() { return {0, 1, 0}; }
    static constexpr Vector3f zAxis() { return {0, 0, 1}; }

    static const char* GetTypeString() { return "Vector3f"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        // Marks the node before its fields; the names and order below are part of the serialized
        // form.
        MarkVectorNode(transfer);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
    }
};

inline Vector3f operator+(const Vector3f& a, const Vector3f& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vector3f operator-(const Vector3f& a, const Vector3f& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vector3f operator-(const Vector3f& a) { return {-a.x, -a.y, -a.z}; }
inline Vector3f operator*(const Vector3f& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline Vector3f operator*(float s, const Vector3f& a) { return {a.x * s, a.y * s, a.z * s}; }
inline Vector3f operator/(const Vector3f& a, float s) { return {a.x / s, a.y / s, a.z / s}; }

inline float Dot(const Vector3f& a, const Vector3f& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Right-handed in component terms: xAxis cross yAxis gives zAxis, and swapping the arguments flips
// the sign.
inline Vector3f Cross(const Vector3f& a, const Vector3f& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float SqrMagnitude(const Vector3f& v) { return Dot(v, v); }
inline float Magnitude(const Vector3f& v) { return std::sqrt(Dot(v, v)); }
// Requires a nonzero v, as it divides by the length; NormalizeRobust accepts zero.
inline Vector3f Normalize(const Vector3f& v) { return v / Magnitude(v); }
inline Vector3f Scale(const Vector3f& a, const Vector3f& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
// t isn't clamped, so values outside 0 to 1 extrapolate: from 0 to 4 with t = 1.5 gives 6.
inline Vector3f Lerp(const Vector3f& a, const Vector3f& b, float t) { return (1.0f - t) * a + t * b; }

inline bool CompareApproximately(const Vector3f& a, const Vector3f& b, float distance = Vector3f::epsilon)
{
    // Compares squares to avoid a root. The test is strict, so a distance of 0 rejects even equal
    // vectors.
    return SqrMagnitude(a - b) < distance * distance;
}

// A unit vector perpendicular to the unit vector n.
Vector3f OrthoNormalVectorFast(const Vector3f& n);
// Makes u unit length and v unit length and perpendicular to u.
void OrthoNormalize(Vector3f& u, Vector3f& v);
// Unit vector of a without losing precision on tiny or huge inputs; outputs
// the length factor l and the divisor d (a / |a| == result, 1/|a| == l / d).
Vector3f NormalizeRobust(const Vector3f& a, float& lengthFactor, float& divisor);
// Returns the same vector with l / d already combined: (-3, 0, 4) has length 5 and gives 0.8 / 4 =
// 0.2.
Vector3f NormalizeRobust(const Vector3f& a, float& inverseLength);
// Spherical interpolation of direction and length.
Vector3f Slerp(const Vector3f& a, const Vector3f& b, float t);
