#pragma once
// Column-major 3x3 matrix: element (row r, column c) at index r + 3c.
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"

class Matrix4x4f;

class Matrix3x3f
{
public:
    float m_Data[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

    Matrix3x3f() = default;
    explicit Matrix3x3f(const Matrix4x4f& m);

    float& Get(int row, int column) { return m_Data[row + column * 3]; }
    float Get(int row, int column) const { return m_Data[row + column * 3]; }
    float& operator[](int index) { return m_Data[index]; }
    float operator[](int index) const { return m_Data[index]; }

    Matrix3x3f& SetIdentity();
    Matrix3x3f& SetZero();
    // Rows are a, b, c: the inverse of the orthonormal basis with columns a, b, c.
    Matrix3x3f& SetOrthoNormalBasisInverse(const Vector3f& a, const Vector3f& b, const Vector3f& c);
    Matrix3x3f& SetScale(const Vector3f& s);
    Matrix3x3f& SetAxisAngle(const Vector3f& unitAxis, float radians);
    Matrix3x3f& SetFromToRotation(const Vector3f& from, const Vector3f& to);
    Matrix3x3f& operator*=(const Matrix3x3f& b);

    // False and all zeros for a singular matrix.
    bool Invert();
    bool InvertTranspose();
    Matrix3x3f& Transpose();

    Vector3f MultiplyPoint3(const Vector3f& v) const;
    Vector3f MultiplyVector3(const Vector3f& v) const { return MultiplyPoint3(v); }
};

void AxisAngleToMatrix(const Vector3f& unitAxis, float radians, Matrix3x3f* m);
// Rotation turning the unit direction from into to, row-major 3x3.
void FromToRotation(const float* from, const float* to, float mtx[3][3]);
void QuaternionToMatrix(const Quaternionf& q, Matrix3x3f& m);
void MatrixToQuaternion(const Matrix3x3f& m, Quaternionf& q);
// False at the poles (the angles found there are still written).
bool MatrixToEuler(const Matrix3x3f& m, Vector3f& euler);
void EulerToMatrix(const Vector3f& euler, Matrix3x3f& m);
// False with identity for a zero view or up parallel to view; false with m
// untouched when the basis found is not orthonormal.
bool LookRotationToMatrix(const Vector3f& view, const Vector3f& up, Matrix3x3f* m);
