/*
 * Builds, multiplies and inverts 3x3 matrices and converts rotations between matrix, quaternion,
 * Euler angle, axis-angle and direction forms. Vectors are columns, so in a product the right
 * factor acts first. Inversion is passed on to the 4x4 code, and the Euler to matrix conversion
 * goes through a quaternion. The rotation builders taking an axis or two directions expect unit
 * vectors and do not normalize them.
 */
#include "Runtime/Core/Math/Matrix3x3.h"

#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/QuaternionRotation.h"

#include <cmath>
#include <utility>

Matrix3x3f::Matrix3x3f(const Matrix4x4f& m)
{
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            Get(r, c) = m.Get(r, c);
}

Matrix3x3f& Matrix3x3f::SetIdentity()
{
    *this = Matrix3x3f();
    return *this;
}

Matrix3x3f& Matrix3x3f::SetZero()
{
    for (float& v : m_Data)
        v = 0;
    return *this;
}

Matrix3x3f& Matrix3x3f::SetOrthoNormalBasisInverse(const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    for (int i = 0; i < 3; ++i)
    {
        Get(0, i) = a[i];
        Get(1, i) = b[i];
        Get(2, i) = c[i];
    }
    return *this;
}

Matrix3x3f& Matrix3x3f::SetScale(const Vector3f& s)
{
    SetZero();
    Get(0, 0) = s.x;
    Get(1, 1) = s.y;
    Get(2, 2) = s.z;
    return *this;
}

Matrix3x3f& Matrix3x3f::SetAxisAngle(const Vector3f& axis, float radians)
{
    AxisAngleToMatrix(axis, radians, this);
    return *this;
}

Matrix3x3f& Matrix3x3f::SetFromToRotation(const Vector3f& from, const Vector3f& to)
{
    float mtx[3][3];
    FromToRotation(&from.x, &to.x, mtx);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            Get(r, c) = mtx[r][c];
    return *this;
}

Matrix3x3f& Matrix3x3f::operator*=(const Matrix3x3f& b)
{
    for (int r = 0; r < 3; ++r)
    {
        // The row is copied first because its entries are overwritten while the later columns
        // still need them.
        float row[3] = {Get(r, 0), Get(r, 1), Get(r, 2)};
        for (int c = 0; c < 3; ++c)
            Get(r, c) = row[0] * b.Get(0, c) + row[1] * b.Get(1, c) + row[2] * b.Get(2, c);
    }
    return *this;
}

bool Matrix3x3f::Invert()
{
    // Widening puts 1 in the corner and 0 beside it, so the 4x4 inverse holds the 3x3 inverse in
    // its upper left and fails for the same matrices. On failure the zeros written there are
    // copied back.
    Matrix4x4f wide(*this);
    Matrix4x4f inverse;
    bool ok = InvertMatrix4x4Full(wide.GetPtr(), inverse.GetPtr());
    *this = Matrix3x3f(inverse);
    return ok;
}

bool Matrix3x3f::InvertTranspose()
{
    bool ok = Invert();
    Transpose();
    return ok;
}

Matrix3x3f& Matrix3x3f::Transpose()
{
    std::swap(Get(0, 1), Get(1, 0));
    std::swap(Get(0, 2), Get(2, 0));
    std::swap(Get(1, 2), Get(2, 1));
    return *this;
}

Vector3f Matrix3x3f::MultiplyPoint3(const Vector3f& v) const
{
    return {m_Data[0] * v.x + m_Data[3] * v.y + m_Data[6] * v.z, m_Data[1] * v.x + m_Data[4] * v.y + m_Data[7] * v.z,
            m_Data[2] * v.x + m_Data[5] * v.y + m_Data[8] * v.z};
}

// Rodrigues' formula: a quarter turn about (0, 0, 1) has s = 1, c = 0, t = 1, so (1, 0) becomes 1
// and (0, 1) becomes -1, turning x into y.
void AxisAngleToMatrix(const Vector3f& n, float radians, Matrix3x3f* m)
{
    float s = std::sin(radians), c = std::cos(radians), t = 1.0f - c;
    float x = n.x, y = n.y, z = n.z;
    m->Get(0, 0) = c + t * x * x;
    m->Get(1, 0) = t * x * y + s * z;
    m->Get(2, 0) = t * x * z - s * y;
    m->Get(0, 1) = t * x * y - s * z;
    m->Get(1, 1) = c + t * y * y;
    m->Get(2, 1) = t * y * z + s * x;
    m->Get(0, 2) = t * x * z + s * y;
    m->Get(1, 2) = t * y * z - s * x;
    m->Get(2, 2) = c + t * z * z;
}

void FromToRotation(const float* from, const float* to, float mtx[3][3])
{
    Vector3f f(from[0], from[1], from[2]), t(to[0], to[1], to[2]);
    float e = Dot(f, t);
    // Nearly equal directions have a cross product close to zero, and the division by its squared
    // length below would break down.
    if (double(e) > 0.999999)
    {
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                mtx[r][c] = r == c ? 1.0f : 0.0f;
        return;
    }
    if (double(e) < -0.999999)
    {
        // Opposite directions leave the axis open, so any perpendicular will do. If f lies along x
        // this first choice vanishes and the second is used. The result is a half turn about up: f
        // = (0, 0, 1) gives left = (0, 1, 0), up = (1, 0, 0) and the diagonal 1, -1, -1.
        Vector3f left(0, f.z, -f.y);
        if (double(Dot(left, left)) < 1e-06)
            left = Vector3f(-f.z, 0, f.x);
        left = Normalize(left);
        Vector3f up = Cross(left, f);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                mtx[r][c] = -f[r] * f[c] + up[r] * up[c] - left[r] * left[c];
        return;
    }
    Vector3f v = Cross(f, t);
    // For unit vectors this equals 1 / (1 + e), as the squared length of v is 1 - e * e.
    float h = (1.0f - e) / Dot(v, v);
    float cross[3][3] = {{0, -v.z, v.y}, {v.z, 0, -v.x}, {-v.y, v.x, 0}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            mtx[r][c] = (r == c ? e : 0.0f) + h * v[r] * v[c] + cross[r][c];
}

void QuaternionToMatrix(const Quaternionf& q, Matrix3x3f& m) { WriteQuaternionRotation(q, m); }

void MatrixToQuaternion(const Matrix3x3f& m, Quaternionf& q)
{
    float trace = m.Get(0, 0) + m.Get(1, 1) + m.Get(2, 2);
    if (trace > 0.0f)
    {
        // Here r is twice w: the identity has trace 3, so r = 2, f = 0.25 and w = 1.
        float r = std::sqrt(trace + 1.0f);
        float f = 0.5f / r;
        q = Quaternionf((m.Get(2, 1) - m.Get(1, 2)) * f, (m.Get(0, 2) - m.Get(2, 0)) * f,
                        (m.Get(1, 0) - m.Get(0, 1)) * f, r * 0.5f);
    }
    else
    {
        static const int next[3] = {1, 2, 0};
        // Without a positive trace w may be near zero, so the largest diagonal entry picks the
        // component to divide by. A half turn about x has the diagonal 1, -1, -1, so i = 0, r = 2
        // and x = 1.
        int i = 0;
        if (m.Get(1, 1) > m.Get(0, 0))
            i = 1;
        if (m.Get(2, 2) > m.Get(i, i))
            i = 2;
        int j = next[i], k = next[j];
        float r = std::sqrt(m.Get(i, i) - m.Get(j, j) - m.Get(k, k) + 1.0f);
        float f = 0.5f / r;
        q[i] = r * 0.5f;
        q.w = (m.Get(k, j) - m.Get(j, k)) * f;
        q[j] = (m.Get(j, i) + m.Get(i, j)) * f;
        q[k] = (m.Get(k, i) + m.Get(i, k)) * f;
    }
    q = q / Magnitude(q);
}

namespace
{
// Brings an angle from one turn either side into about 0 to 2 pi; the small margins let values
// just below zero stay as they are instead of jumping to a full turn.
float WrapAngle(float a)
{
    if (a < -0.0001f)
        return a + 6.2831855f;
    if (a > 6.2830853f)
        return a - 6.2831855f;
    return a;
}
} // namespace

bool MatrixToEuler(const Matrix3x3f& m, Vector3f& v)
{
    // This entry is minus the sine of the x angle. Near plus or minus 1 the y and z angles turn
    // about the same axis, so the branches below put the whole turn into y and set z to 0.
    float s = m.Get(1, 2);
    bool ok;
    if (s < 0.999f && s > -0.999f)
    {
        v = Vector3f(std::asin(-s), std::atan2(m.Get(0, 2), m.Get(2, 2)), std::atan2(m.Get(1, 0), m.Get(1, 1)));
        ok = true;
    }
    else if (s <= -0.999f)
    {
        v = Vector3f(1.5707964f, std::atan2(m.Get(0, 1), m.Get(0, 0)), 0);
        ok = false;
    }
    else
    {
        v = Vector3f(-1.5707964f, std::atan2(-m.Get(0, 1), m.Get(0, 0)), 0);
        ok = false;
    }
    for (int i = 0; i < 3; ++i)
        v[i] = WrapAngle(v[i]);
    return ok;
}

void EulerToMatrix(const Vector3f& euler, Matrix3x3f& m) { QuaternionToMatrix(EulerToQuaternion(euler), m); }

bool LookRotationToMatrix(const Vector3f& view, const Vector3f& up, Matrix3x3f* m)
{
    Vector3f z = view;
    float lengthZ = Magnitude(z);
    // Written as a negated comparison so that a NaN length also takes this exit.
    if (!(lengthZ >= Vector3f::epsilon))
    {
        m->SetIdentity();
        return false;
    }
    z = z / lengthZ;
    Vector3f x = Cross(up, z);
    float lengthX = Magnitude(x);
    if (!(lengthX >= Vector3f::epsilon))
    {
        m->SetIdentity();
        return false;
    }
    x = x / lengthX;
    // Both factors are unit length and perpendicular, so y needs no normalizing; the test below
    // confirms it before m is written.
    Vector3f y = Cross(z, x);
    if (!(std::fabs(Dot(y, y) - 1.0f) < 1e-06f))
        return false;
    for (int i = 0; i < 3; ++i)
    {
        m->Get(i, 0) = x[i];
        m->Get(i, 1) = y[i];
        m->Get(i, 2) = z[i];
    }
    return true;
}
