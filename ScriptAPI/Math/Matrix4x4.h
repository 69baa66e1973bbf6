#pragma once
// DivivUvozev.Matrix4x4: sixteen floats in column-major order (element of row
// r and column c at index r + 4c), the layout of the engine's Matrix4x4f.
// Products and transforms are computed here; inverse, TRS and projections
// are internal calls.
#include <cstdint>
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Math/Vector4.h"

namespace DivivUvozev
{
struct Matrix4x4
{
    float m00 = 0, m10 = 0, m20 = 0, m30 = 0;
    float m01 = 0, m11 = 0, m21 = 0, m31 = 0;
    float m02 = 0, m12 = 0, m22 = 0, m32 = 0;
    float m03 = 0, m13 = 0, m23 = 0, m33 = 0;

    // Raises IndexOutOfRangeException "Invalid matrix index!" outside 0 to 15.
    float& operator[](int index);
    float operator[](int index) const { return const_cast<Matrix4x4&>(*this)[index]; }
    // The two-dimensional indexer: [row + column * 4], not range-tested on its own.
    float& operator()(int row, int column) { return (*this)[row + column * 4]; }
    float operator()(int row, int column) const { return (*this)[row + column * 4]; }

    Vector4 GetColumn(int i) const;
    Vector4 GetRow(int i) const;
    // Write in x, y, z, w order; a bad index keeps the elements written before it.
    void SetColumn(int i, Vector4 v);
    void SetRow(int i, Vector4 v);

    static Matrix4x4 zero() { return {}; }
    static Matrix4x4 identity();
    static Matrix4x4 Scale(Vector3 v);
    static Matrix4x4 TRS(Vector3 pos, Quaternion q, Vector3 s) { return INTERNAL_CALL_TRS(pos, q, s); }
    void SetTRS(Vector3 pos, Quaternion q, Vector3 s) { *this = TRS(pos, q, s); }
    static Matrix4x4 Inverse(Matrix4x4 m) { return INTERNAL_CALL_Inverse(m); }
    Matrix4x4 inverse() const { return Inverse(*this); }
    static Matrix4x4 Transpose(Matrix4x4 m) { return INTERNAL_CALL_Transpose(m); }
    Matrix4x4 transpose() const { return Transpose(*this); }
    static bool Invert(Matrix4x4 inMatrix, Matrix4x4& dest) { return INTERNAL_CALL_Invert(inMatrix, dest); }
    bool isIdentity() const;
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);

    Vector3 MultiplyPoint(Vector3 v) const;
    Vector3 MultiplyPoint3x4(Vector3 v) const
    {
        return {m00 * v.x + m01 * v.y + m02 * v.z + m03, m10 * v.x + m11 * v.y + m12 * v.z + m13,
                m20 * v.x + m21 * v.y + m22 * v.z + m23};
    }
    Vector3 MultiplyVector(Vector3 v) const
    {
        return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z, m20 * v.x + m21 * v.y + m22 * v.z};
    }

    static Matrix4x4 INTERNAL_CALL_Inverse(Matrix4x4& m);
    static Matrix4x4 INTERNAL_CALL_Transpose(Matrix4x4& m);
    static bool INTERNAL_CALL_Invert(Matrix4x4& inMatrix, Matrix4x4& dest);
    static Matrix4x4 INTERNAL_CALL_TRS(Vector3& pos, Quaternion& q, Vector3& s);

    bool Equals(System::Object* other) const;
    int32_t GetHashCode() const;
    Ref<System::String> ToString() const;
    Ref<System::String> ToString(System::String* format) const;

    const float* Data() const { return &m00; }
    float* Data() { return &m00; }
};

// Element [r, c] = sum over k of lhs[r, k] * rhs[k, c], k in order.
inline Matrix4x4 operator*(const Matrix4x4& lhs, const Matrix4x4& rhs)
{
    Matrix4x4 out;
    const float* a = lhs.Data();
    const float* b = rhs.Data();
    float* o = out.Data();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            o[r + 4 * c] = a[r] * b[4 * c] + a[r + 4] * b[4 * c + 1] + a[r + 8] * b[4 * c + 2] + a[r + 12] * b[4 * c + 3];
    return out;
}

inline Vector4 operator*(const Matrix4x4& m, Vector4 v)
{
    return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w, m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
            m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w, m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
}

bool operator==(const Matrix4x4& lhs, const Matrix4x4& rhs);
inline bool operator!=(const Matrix4x4& lhs, const Matrix4x4& rhs) { return !(lhs == rhs); }
} // namespace DivivUvozev
