#pragma once
// Rotation quaternion (x, y, z, w), Hamilton products.
#include "Runtime/Core/Math/Vector3.h"

#include <cmath>

struct Quaternionf
{
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternionf() = default;
    constexpr Quaternionf(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    float& operator[](int i) { return (&x)[i]; }
    const float& operator[](int i) const { return (&x)[i]; }
    bool operator==(const Quaternionf& q) const { return x == q.x && y == q.y && z == q.z && w == q.w; }
    bool operator!=(const Quaternionf& q) const { return !(*this == q); }

    static constexpr Quaternionf identity() { return {0, 0, 0, 1}; }

    static const char* GetTypeString() { return "Quaternionf"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        MarkVectorNode(transfer);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(w, "w");
    }
};

inline Quaternionf operator*(const Quaternionf& p, const Quaternionf& q)
{
    return {p.w * q.x + p.x * q.w + p.y * q.z - p.z * q.y, p.w * q.y - p.x * q.z + p.y * q.w + p.z * q.x,
            p.w * q.z + p.x * q.y - p.y * q.x + p.z * q.w, p.w * q.w - p.x * q.x - p.y * q.y - p.z * q.z};
}
inline Quaternionf operator+(const Quaternionf& a, const Quaternionf& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
inline Quaternionf operator-(const Quaternionf& a, const Quaternionf& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
inline Quaternionf operator-(const Quaternionf& a) { return {-a.x, -a.y, -a.z, -a.w}; }
inline Quaternionf operator*(const Quaternionf& a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
inline Quaternionf operator/(const Quaternionf& a, float s) { return {a.x / s, a.y / s, a.z / s, a.w / s}; }

inline float Dot(const Quaternionf& a, const Quaternionf& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
inline float Magnitude(const Quaternionf& q) { return std::sqrt(Dot(q, q)); }
// Unit quaternion; the zero quaternion, which has no direction, gives identity.
Quaternionf NormalizeSafe(const Quaternionf& q);
inline Quaternionf Conjugate(const Quaternionf& q) { return {-q.x, -q.y, -q.z, q.w}; }
// Inverse of a unit quaternion.
inline Quaternionf Inverse(const Quaternionf& q) { return Conjugate(q); }
// Turns v by the quaternion's rotation.
Vector3f RotateVectorByQuat(const Quaternionf& q, const Vector3f& v);
Quaternionf AxisAngleToQuaternion(const Vector3f& unitAxis, float radians);

// Euler angles (radians) stand for Ry(y)·Rx(x)·Rz(z).
Quaternionf EulerToQuaternion(const Vector3f& euler);
Vector3f QuaternionToEuler(const Quaternionf& q);
Quaternionf Slerp(const Quaternionf& q1, const Quaternionf& q2, float t);
// Angle between two rotations, in radians.
float AngularDistance(const Quaternionf& q1, const Quaternionf& q2);
// False (q untouched) for a zero view or a view parallel to up.
bool LookRotationToQuaternion(const Vector3f& view, const Vector3f& up, Quaternionf* q);
