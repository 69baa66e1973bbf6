/*
 * Composes rotations and turns vectors inline, and sends the remaining rotation work through
 * by-value wrappers to the engine calls bound in the source file. Rotation results assume unit
 * quaternions; nothing here checks or restores the length.
 */
#pragma once
// DivivUvozev.Quaternion: laid out as the engine's Quaternionf. Products are
// computed here without normalising; everything with trigonometry is an
// internal call. Only != exists, true unless Dot exceeds 1 - kEpsilon.
#include <cstdint>
#include "ScriptAPI/Math/Vector3.h"

namespace DivivUvozev
{
struct Quaternion
{
    // The default is all zeros, not the identity: a product with it is zero, while applying it to
    // a vector returns the vector unchanged.
    float x = 0, y = 0, z = 0, w = 0;

    static constexpr float kEpsilon = 1e-6f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static Quaternion identity() { return {0, 0, 0, 1}; }
    static float Dot(Quaternion a, Quaternion b) { return ((a.x * b.x + a.y * b.y) + a.z * b.z) + a.w * b.w; }

    // The parameters are copies, and the reference parameters of the internal call bind to them,
    // so the caller's values are out of the engine's reach.
    static Quaternion AngleAxis(float angle, Vector3 axis) { return INTERNAL_CALL_AngleAxis(angle, axis); }
    static Quaternion LookRotation(Vector3 forward);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) { return INTERNAL_CALL_Slerp(a, b, t); }
    static Quaternion Inverse(Quaternion q) { return INTERNAL_CALL_Inverse(q); }
    Vector3 eulerAngles() const;
    static Quaternion Euler(Vector3 euler);
    static Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }
    static Vector3 Internal_ToEulerRad(Quaternion q) { return INTERNAL_CALL_Internal_ToEulerRad(q); }
    static Quaternion Internal_FromEulerRad(Vector3 euler) { return INTERNAL_CALL_Internal_FromEulerRad(euler); }

    static Quaternion INTERNAL_CALL_AngleAxis(float angle, Vector3& axis);
    static Quaternion INTERNAL_CALL_LookRotation(Vector3& forward, Vector3& up);
    static Quaternion INTERNAL_CALL_Slerp(Quaternion& a, Quaternion& b, float t);
    static Quaternion INTERNAL_CALL_Inverse(Quaternion& q);
    static Vector3 INTERNAL_CALL_Internal_ToEulerRad(Quaternion& q);
    static Quaternion INTERNAL_CALL_Internal_FromEulerRad(Vector3& euler);

    bool Equals(System::Object* other) const;
    int32_t GetHashCode() const;
    Ref<System::String> ToString() const;
};

// The order matters: for unit quaternions (l * r) * p equals l * (r * p), so r turns the vector
// first and l second.
inline Quaternion operator*(Quaternion l, Quaternion r)
{
    return {l.w * r.x + l.x * r.w + l.y * r.z - l.z * r.y, l.w * r.y + l.y * r.w + l.z * r.x - l.x * r.z,
            l.w * r.z + l.z * r.w + l.x * r.y - l.y * r.x, l.w * r.w - l.x * r.x - l.y * r.y - l.z * r.z};
}

// Expands the quaternion into a 3x3 rotation matrix and multiplies p by it. For q = (0, 0, 0.7071,
// 0.7071), zz and wz are both about 1, so (1, 0, 0) becomes (0, 1, 0).
inline Vector3 operator*(Quaternion q, Vector3 p)
{
    float x2 = q.x * 2, y2 = q.y * 2, z2 = q.z * 2;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    return {(1 - (yy + zz)) * p.x + (xy - wz) * p.y + (xz + wy) * p.z,
            (xy + wz) * p.x + (1 - (xx + zz)) * p.y + (yz - wx) * p.z,
            (xz - wy) * p.x + (yz + wx) * p.y + (1 - (xx + yy)) * p.z};
}

// The negated comparison makes a NaN dot product count as different. So do q and -q, whose dot is
// -1 at unit length, and a zero quaternion compared with itself, whose dot is 0.
inline bool operator!=(Quaternion a, Quaternion b) { return !(Quaternion::Dot(a, b) > 0.999998987f); }
} // namespace DivivUvozev
