/*
 * Implements the vector operations that need care with degenerate input: zero length, parallel or
 * opposite directions, and extreme magnitudes. Each picks a fallback before dividing by a length
 * that could vanish.
 */
#include "Runtime/Core/Math/Vector3.h"

#include "Runtime/Core/Math/Matrix3x3.h"

#include <cmath>

// For unit n, the branch picks two components whose squares sum to at least about 0.5, which keeps
// the root away from zero.
Vector3f OrthoNormalVectorFast(const Vector3f& n)
{
    if (std::fabs(n.z) > 0.70710677f)
    {
        float k = 1.0f / std::sqrt(n.y * n.y + n.z * n.z);
        return {0, -n.z * k, n.y * k};
    }
    float k = 1.0f / std::sqrt(n.x * n.x + n.y * n.y);
    return {-n.y * k, n.x * k, 0};
}

void OrthoNormalize(Vector3f& u, Vector3f& v)
{
    float lengthU = Magnitude(u);
    u = lengthU > Vector3f::epsilon ? u / lengthU : Vector3f(1, 0, 0);
    // Needs u already at unit length; otherwise the projection would be scaled wrongly.
    v = v - Dot(u, v) * u;
    float lengthV = Magnitude(v);
    v = lengthV < Vector3f::epsilon ? OrthoNormalVectorFast(u) : v / lengthV;
}

Vector3f NormalizeRobust(const Vector3f& a, float& lengthFactor, float& divisor)
{
    float value[3], magnitude[3];
    for (int i = 0; i < 3; ++i)
    {
        magnitude[i] = std::fabs(a[i]);
        // Components under 1e-05 count as zero; if all three do, the result is (0, 1, 0).
        value[i] = magnitude[i] < 1e-05f ? 0.0f : a[i];
        if (value[i] == 0.0f)
            magnitude[i] = 0.0f;
    }
    int chosen;
    if (magnitude[1] > magnitude[0])
        chosen = magnitude[2] > magnitude[1] ? 2 : 1;
    else if (magnitude[2] > magnitude[0])
        chosen = 2;
    else if (magnitude[0] > 0.0f)
        chosen = 0;
    else
    {
        lengthFactor = 0.0f;
        divisor = 1.0f;
        return {0, 1, 0};
    }
    int p = (chosen + 1) % 3, q = (chosen + 2) % 3;
    float m = magnitude[chosen];
    // Dividing by the largest magnitude keeps both ratios within -1 to 1, so their squares can't
    // overflow.
    float dp = value[p] / m, dq = value[q] / m;
    float l = float(1.0 / std::sqrt(double(dp * dp + dq * dq + 1.0f)));
    Vector3f result;
    result[p] = dp * l;
    result[q] = dq * l;
    result[chosen] = value[chosen] < 0.0f ? -l : l;
    lengthFactor = l;
    divisor = m;
    return result;
}

Vector3f NormalizeRobust(const Vector3f& a, float& inverseLength)
{
    float l, d;
    Vector3f result = NormalizeRobust(a, l, d);
    // The zero fallback gives 0 / 1 = 0.
    inverseLength = l / d;
    return result;
}

Vector3f Slerp(const Vector3f& a, const Vector3f& b, float t)
{
    float la = Magnitude(a), lb = Magnitude(b);
    if (la < Vector3f::epsilon || lb < Vector3f::epsilon)
        return Lerp(a, b, t);
    float d = Dot(a, b) / (la * lb);
    float length = (1.0f - t) * la + t * lb;
    if (d > 0.99999f)
        return Lerp(a, b, t);
    Vector3f axis;
    float angle;
    // Opposite vectors have a cross product near zero, so it can't supply the axis.
    if (d < -0.99999f)
    {
        axis = OrthoNormalVectorFast(a / la);
        angle = 3.14159265358979f * t;
    }
    else
    {
        axis = Normalize(Cross(a, b));
        angle = std::acos(d) * t;
    }
    Matrix3x3f m;
    m.SetAxisAngle(axis, angle);
    return m.MultiplyPoint3(a / la) * length;
}
