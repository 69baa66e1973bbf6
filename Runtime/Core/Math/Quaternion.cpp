/*
 * Builds, converts, blends and compares rotations held as quaternions, going through a Matrix3x3f
 * to rotate a vector, read Euler angles or build a look rotation.
 */
#include "Runtime/Core/Math/Quaternion.h"

#include "Runtime/Core/Math/Matrix3x3.h"

#include <algorithm>
#include <cmath>

Quaternionf NormalizeSafe(const Quaternionf& q)
{
    float length = Magnitude(q);
    // Written as a negated test so that a NaN length also gives identity.
    if (!(length > 1e-30f))
        return Quaternionf::identity();
    return q / length;
}

Vector3f RotateVectorByQuat(const Quaternionf& q, const Vector3f& v)
{
    Matrix3x3f m;
    QuaternionToMatrix(q, m);
    return m.MultiplyPoint3(v);
}

Quaternionf AxisAngleToQuaternion(const Vector3f& axis, float radians)
{
    // The result has unit length only if the axis has.
    float s = std::sin(radians * 0.5f);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(radians * 0.5f)};
}

Quaternionf EulerToQuaternion(const Vector3f& euler)
{
    Quaternionf qx(std::sin(euler.x * 0.5f), 0, 0, std::cos(euler.x * 0.5f));
    Quaternionf qy(0, std::sin(euler.y * 0.5f), 0, std::cos(euler.y * 0.5f));
    Quaternionf qz(0, 0, std::sin(euler.z * 0.5f), std::cos(euler.z * 0.5f));
    // The rightmost factor acts first: z, then x, then y, angles in radians.
    return (qy * qx) * qz;
}

Vector3f QuaternionToEuler(const Quaternionf& q)
{
    Matrix3x3f m;
    QuaternionToMatrix(q, m);
    Vector3f euler;
    MatrixToEuler(m, euler);
    return euler;
}

Quaternionf Slerp(const Quaternionf& q1, const Quaternionf& q2In, float t)
{
    Quaternionf q2 = q2In;
    float d = Dot(q1, q2);
    if (d < 0.0f)
    {
        // q and -q are the same rotation; flipping one takes the shorter arc.
        q2 = -q2;
        d = -d;
    }
    // Near d = 1 the sine below nears 0 and its inverse blows up, so close rotations are blended
    // linearly and renormalized.
    if (d < 0.95f)
    {
        float angle = std::acos(d);
        float inverseSin = 1.0f / std::sin(angle);
        return (q1 * std::sin((1.0f - t) * angle) + q2 * std::sin(t * angle)) * inverseSin;
    }
    if (Dot(q1, q2) < 0.0f)
        q2 = -q2;
    Quaternionf result = q1 + (q2 - q1) * t;
    return result / Magnitude(result);
}

float AngularDistance(const Quaternionf& q1, const Quaternionf& q2)
{
    // The absolute value makes q and -q equal; the cap keeps rounding above 1 from giving NaN. A
    // dot of 0 gives pi.
    return 2.0f * std::acos(std::min(std::fabs(Dot(q1, q2)), 1.0f));
}

bool LookRotationToQuaternion(const Vector3f& view, const Vector3f& up, Quaternionf* q)
{
    Matrix3x3f m;
    // On failure *q is left unwritten.
    if (!LookRotationToMatrix(view, up, &m))
        return false;
    MatrixToQuaternion(m, *q);
    return true;
}
