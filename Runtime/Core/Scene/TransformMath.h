#pragma once
// The transform's own numeric conventions: rotation normalisation with its
// threshold, safe inverse scale, and how scale kinds combine along a chain.
#include <cmath>
#include <cstdint>

#include "Runtime/Core/Math/Matrix3x3.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Scene/TransformTypes.h"

namespace TransformMath
{
constexpr float kDeg2Rad = 0.017453294f;
constexpr float kRad2Deg = 57.295776f;

inline float QuaternionDistanceSq(const Quaternionf& a, const Quaternionf& b)
{
    float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z, dw = a.w - b.w;
    return dx * dx + dy * dy + dz * dz + dw * dw;
}

// Rotations shorter than 1e-5 (zero, denormal, never set) become the identity.
inline Quaternionf NormalizeRotation(const Quaternionf& q)
{
    float m = std::sqrt(Dot(q, q));
    if (!(m >= 1e-5f))
        return Quaternionf(0.0f, 0.0f, 0.0f, 1.0f);
    return Quaternionf(q.x / m, q.y / m, q.z / m, q.w / m);
}

inline float InverseScaleComponent(float s) { return std::fabs(s) > 1e-5f ? 1.0f / s : 0.0f; }

inline Vector3f InverseScale(const Vector3f& s)
{
    return Vector3f(InverseScaleComponent(s.x), InverseScaleComponent(s.y), InverseScaleComponent(s.z));
}

// a·b.
inline Matrix3x3f Multiply(const Matrix3x3f& a, const Matrix3x3f& b)
{
    Matrix3x3f product = a;
    product *= b;
    return product;
}

inline Matrix3x3f RotationMatrix(const Quaternionf& q)
{
    Matrix3x3f m;
    QuaternionToMatrix(q, m);
    return m;
}

inline Matrix3x3f ScaleMatrix3(const Vector3f& s)
{
    Matrix3x3f m;
    m.SetScale(s);
    return m;
}

// OR the kinds; the mirror flag becomes the parity of both mirror flags.
inline uint8_t CombineWithParity(uint8_t accumulated, uint8_t kind)
{
    uint8_t parity = (accumulated ^ kind) & ScaleKind::OddNegative;
    return uint8_t(((accumulated | kind) & ~ScaleKind::OddNegative) | parity);
}

// Non-uniform wins over uniform.
inline uint8_t FinishScaleKind(uint8_t kind)
{
    if (kind & ScaleKind::NonUniform)
        kind &= ~ScaleKind::Uniform;
    return kind;
}
} // namespace TransformMath
