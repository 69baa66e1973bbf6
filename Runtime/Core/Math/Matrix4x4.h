#pragma once
// Column-major 4x4 matrix: element (r, c) at index r + 4c, translation in
// elements 12-14. Points are column vectors: p' = M·p.
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"

class Matrix3x3f;

class Matrix4x4f
{
public:
    float m_Data[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    Matrix4x4f() = default;
    explicit Matrix4x4f(const float data[16]);
    explicit Matrix4x4f(const Matrix3x3f& m);

    float& Get(int row, int column) { return m_Data[row + column * 4]; }
    float Get(int row, int column) const { return m_Data[row + column * 4]; }
    float& operator[](int index) { return m_Data[index]; }
    float operator[](int index) const { return m_Data[index]; }
    float* GetPtr() { return m_Data; }
    const float* GetPtr() const { return m_Data; }

    Vector3f GetPosition() const { return {m_Data[12], m_Data[13], m_Data[14]}; }
    Vector3f GetAxisX() const { return {m_Data[0], m_Data[1], m_Data[2]}; }
    Vector3f GetAxisY() const { return {m_Data[4], m_Data[5], m_Data[6]}; }
    Vector3f GetAxisZ() const { return {m_Data[8], m_Data[9], m_Data[10]}; }

    Matrix4x4f& SetIdentity();
    Matrix4x4f& SetZero();
    Matrix4x4f& SetScale(const Vector3f& s);
    Matrix4x4f& SetTranslate(const Vector3f& t);
    // this = this·Scale(s) and this = this·Translate(t).
    Matrix4x4f& Scale(const Vector3f& s);
    Matrix4x4f& Translate(const Vector3f& t);
    Matrix4x4f& SetOrthoNormalBasisInverse(const Vector3f& x, const Vector3f& y, const Vector3f& z);
    Matrix4x4f& SetPositionAndOrthoNormalBasis(const Vector3f& position, const Vector3f& x, const Vector3f& y,
                                               const Vector3f& z);
    Matrix4x4f& SetTR(const Vector3f& position, const Quaternionf& q);
    Matrix4x4f& SetTRS(const Vector3f& position, const Quaternionf& q, const Vector3f& scale);
    Matrix4x4f& SetTRInverse(const Vector3f& position, const Quaternionf& q);
    // The translation SetTRInverse gives over the rotation block already in
    // this matrix: what a move that keeps the rotation changes.
    Matrix4x4f& SetTRInverseTranslation(const Vector3f& position);
    Matrix4x4f& SetPerspective(float fovDegrees, float aspect, float zNear, float zFar);
    Matrix4x4f& SetPerspectiveCotan(float cotangent, float zNear, float zFar);
    Matrix4x4f& SetOrtho(float left, float right, float bottom, float top, float zNear, float zFar);
    Matrix4x4f& SetFrustum(float left, float right, float bottom, float top, float zNear, float zFar);
    Matrix4x4f& operator*=(const Matrix4x4f& b);
    Matrix4x4f& Transpose();

    double GetDeterminant() const;
    bool IsIdentity(float threshold = Vector3f::epsilon) const;

    // Inline: raycasts, batching and bounds transform points by the thousand.
    Vector3f MultiplyPoint3(const Vector3f& v) const { return MultiplyVector3(v) + GetPosition(); }
    Vector3f MultiplyVector3(const Vector3f& v) const
    {
        return {m_Data[0] * v.x + m_Data[4] * v.y + m_Data[8] * v.z, m_Data[1] * v.x + m_Data[5] * v.y + m_Data[9] * v.z,
                m_Data[2] * v.x + m_Data[6] * v.y + m_Data[10] * v.z};
    }
    // Full projective transform: divides by w.
    bool PerspectiveMultiplyPoint3(const Vector3f& v, Vector3f& out) const;

    // Serialized row by row, "e00" to "e33", from the column-major storage.
    static const char* GetTypeString() { return "Matrix4x4f"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        static const char* const kNames[16] = {"e00", "e01", "e02", "e03", "e10", "e11", "e12", "e13",
                                               "e20", "e21", "e22", "e23", "e30", "e31", "e32", "e33"};
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                transfer.Transfer(Get(row, column), kNames[row * 4 + column]);
    }
};

void CopyMatrix(float* destination, const float* source);
// out = a·b; out must not alias a or b.
void MultiplyMatrices4x4(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out);
// Column `column` of out = a·b alone, the same bits MultiplyMatrices4x4 gives
// it (a column of the product reads only that column of b).
void MultiplyMatrices4x4Column(const Matrix4x4f& a, const Matrix4x4f& b, int column, Matrix4x4f& out);
// out = a·b for affine a and b; bottom row (0, 0, 0, 1).
void MultiplyMatrices3x4(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out);
bool CompareApproximately(const Matrix4x4f& a, const Matrix4x4f& b, float distance = Vector3f::epsilon);
// Both answer false and write zeros for a singular input.
bool InvertMatrix4x4Full(const float* in, float* out);
bool InvertAffineMatrix(const Matrix4x4f& in, Matrix4x4f& out);

enum TransformType
{
    kNoScaleTransform = 0,
    kUniformScaleTransform = 1,
    kNonUniformScaleTransform = 2,
};
TransformType ComputeTransformType(const Matrix4x4f& m, float& uniformScale, float epsilon = Vector3f::epsilon);

void QuaternionToMatrix(const Quaternionf& q, Matrix4x4f& m);

void TransformPoints3x3(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, int count);
void TransformPoints3x4(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, int count);
void TransformPointsStrided3x3(const Matrix4x4f& m, const void* in, size_t inStride, void* out, size_t outStride,
                               int count);
void TransformPointsStrided3x4(const Matrix4x4f& m, const void* in, size_t inStride, void* out, size_t outStride,
                               int count);
