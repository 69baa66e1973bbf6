/*
 * Builds, combines, inverts and applies column-major 4x4 matrices, where element (r, c) lies at r
 * + 4c and the translation fills the last column. Points are column vectors, so a matrix
 * multiplied on the right acts first. Some routines handle any 4x4 matrix, while the affine ones
 * take the bottom row as 0, 0, 0, 1 and do not read it. The product and Translate each have an SSE
 * and a plain form that must keep the same order of additions. Failed inversions write zeros and
 * return false.
 */
#include "Runtime/Core/Math/Matrix4x4.h"

#include "Runtime/Core/Math/Matrix3x3.h"
#include "Runtime/Core/Math/QuaternionRotation.h"
#include "Runtime/Base/Assert.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

Matrix4x4f::Matrix4x4f(const float data[16]) { CopyMatrix(m_Data, data); }

// Embeds the 3x3 part with no translation and a corner of 1, so that products and inverses of such
// matrices keep the 3x3 result in their upper left.
Matrix4x4f::Matrix4x4f(const Matrix3x3f& m)
{
    for (int c = 0; c < 3; ++c)
    {
        for (int r = 0; r < 3; ++r)
            Get(r, c) = m.Get(r, c);
        Get(3, c) = 0;
        Get(c, 3) = 0;
    }
    Get(3, 3) = 1;
}

// The two blocks of sixteen floats must not overlap, as memcpy requires.
void CopyMatrix(float* destination, const float* source) { std::memcpy(destination, source, 16 * sizeof(float)); }

Matrix4x4f& Matrix4x4f::SetIdentity()
{
    *this = Matrix4x4f();
    return *this;
}

Matrix4x4f& Matrix4x4f::SetZero()
{
    std::fill(std::begin(m_Data), std::end(m_Data), 0.0f);
    return *this;
}

Matrix4x4f& Matrix4x4f::SetScale(const Vector3f& s)
{
    SetIdentity();
    Get(0, 0) = s.x;
    Get(1, 1) = s.y;
    Get(2, 2) = s.z;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTranslate(const Vector3f& t)
{
    SetIdentity();
    Get(0, 3) = t.x;
    Get(1, 3) = t.y;
    Get(2, 3) = t.z;
    return *this;
}

Matrix4x4f& Matrix4x4f::Scale(const Vector3f& s)
{
    // Scaling columns multiplies a scale matrix on the right, so points are scaled before the old
    // transform acts. All four rows take part, which keeps this right for projections too; the
    // translation column stays as it was.
    for (int r = 0; r < 4; ++r)
    {
        Get(r, 0) *= s.x;
        Get(r, 1) *= s.y;
        Get(r, 2) *= s.z;
    }
    return *this;
}

// Each row: (x * t.x + y * t.y) + z * t.z added to its last entry; the SSE
// form runs the four rows' sums in that order at once, for the same bits.
Matrix4x4f& Matrix4x4f::Translate(const Vector3f& t)
{
#if defined(__SSE2__)
    const __m128 c0 = _mm_loadu_ps(m_Data), c1 = _mm_loadu_ps(m_Data + 4), c2 = _mm_loadu_ps(m_Data + 8);
    __m128 offset = _mm_add_ps(_mm_mul_ps(c0, _mm_set1_ps(t.x)), _mm_mul_ps(c1, _mm_set1_ps(t.y)));
    offset = _mm_add_ps(offset, _mm_mul_ps(c2, _mm_set1_ps(t.z)));
    // Only the last column changes, giving this matrix times a translation: points are moved by t
    // first and then go through the old matrix.
    _mm_storeu_ps(m_Data + 12, _mm_add_ps(_mm_loadu_ps(m_Data + 12), offset));
#else
    for (int r = 0; r < 4; ++r)
        Get(r, 3) += Get(r, 0) * t.x + Get(r, 1) * t.y + Get(r, 2) * t.z;
#endif
    return *this;
}

// The axes become rows, which inverts the basis only if they are unit length and perpendicular to
// each other.
Matrix4x4f& Matrix4x4f::SetOrthoNormalBasisInverse(const Vector3f& x, const Vector3f& y, const Vector3f& z)
{
    SetIdentity();
    for (int i = 0; i < 3; ++i)
    {
        Get(0, i) = x[i];
        Get(1, i) = y[i];
        Get(2, i) = z[i];
    }
    return *this;
}

Matrix4x4f& Matrix4x4f::SetPositionAndOrthoNormalBasis(const Vector3f& position, const Vector3f& x, const Vector3f& y,
                                                       const Vector3f& z)
{
    const Vector3f* columns[4] = {&x, &y, &z, &position};
    for (int c = 0; c < 4; ++c)
    {
        for (int r = 0; r < 3; ++r)
            Get(r, c) = (*columns[c])[r];
        Get(3, c) = c == 3 ? 1.0f : 0.0f;
    }
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTR(const Vector3f& position, const Quaternionf& q)
{
    // This must come before the position is stored, because it clears the last column.
    QuaternionToMatrix(q, *this);
    Get(0, 3) = position.x;
    Get(1, 3) = position.y;
    Get(2, 3) = position.z;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTRS(const Vector3f& position, const Quaternionf& q, const Vector3f& scale)
{
    // The rotation's columns, each scaled as it is copied in.
    Matrix3x3f rotation;
    QuaternionToMatrix(q, rotation);
    const float columnScale[3] = {scale.x, scale.y, scale.z};
    for (int c = 0; c < 3; ++c)
    {
        // Scaling the columns of the rotation makes the scale act first, then the rotation, then
        // the translation. With scale (2, 1, 1) only the image of the x axis doubles in length,
        // whatever the rotation.
        for (int r = 0; r < 3; ++r)
            Get(r, c) = rotation.Get(r, c) * columnScale[c];
        Get(3, c) = 0;
    }
    Get(0, 3) = position.x;
    Get(1, 3) = position.y;
    Get(2, 3) = position.z;
    Get(3, 3) = 1;
    return *this;
}

// The conjugate undoes the rotation of a unit quaternion. The translation is then applied on the
// right, so a point is first moved by -position and then turned back.
Matrix4x4f& Matrix4x4f::SetTRInverse(const Vector3f& position, const Quaternionf& q)
{
    QuaternionToMatrix(Quaternionf(-q.x, -q.y, -q.z, q.w), *this);
    return SetTRInverseTranslation(position);
}

Matrix4x4f& Matrix4x4f::SetTRInverseTranslation(const Vector3f& position)
{
    // The upper 3x3 must already hold the inverse rotation. The bottom row has to be zero there
    // because Translate adds to all four rows and would otherwise disturb the corner 1. With an
    // identity rotation, position (1, 2, 3) gives the last column (-1, -2, -3, 1).
    RUVOV_ASSERT(Get(3, 0) == 0 && Get(3, 1) == 0 && Get(3, 2) == 0);
    Get(0, 3) = Get(1, 3) = Get(2, 3) = 0;
    Get(3, 3) = 1;
    return Translate(-position);
}

Matrix4x4f& Matrix4x4f::SetPerspective(float fovDegrees, float aspect, float zNear, float zFar)
{
    // Half the vertical angle in radians: 60 degrees gives about 0.5236 and a cotangent of about
    // 1.732. With an aspect of 1.5 the x scale then becomes about 1.155.
    float h = fovDegrees * 0.5f / 360.0f * 2.0f * 3.14159265358979f;
    float cotangent = std::cos(h) / std::sin(h);
    SetPerspectiveCotan(cotangent, zNear, zFar);
    // Has to follow the call above, which clears the matrix and sets the x scale without the
    // aspect.
    Get(0, 0) = cotangent / aspect;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetPerspectiveCotan(float cotangent, float zNear, float zFar)
{
    SetZero();
    float deltaZ = zNear - zFar;
    Get(0, 0) = cotangent;
    Get(1, 1) = cotangent;
    // The view looks down -z and w becomes -z. With planes at 0.1 and 100 the two depth entries
    // are about -1.002 and -0.2002, so z = -0.1 maps to -0.1 / 0.1 = -1 and z = -100 to 100 / 100
    // = 1. The planes must differ, or deltaZ is zero.
    Get(2, 2) = (zNear + zFar) / deltaZ;
    Get(2, 3) = 2.0f * zNear * zFar / deltaZ;
    Get(3, 2) = -1.0f;
    return *this;
}

// Maps the box linearly to -1..1 on each axis and leaves w at 1. For left 0 and right 10 the scale
// is 0.2 and the offset -1, so x = 0 goes to -1 and x = 10 to 1. Depth -zNear goes to -1 and -zFar
// to 1. Each pair of bounds must differ.
Matrix4x4f& Matrix4x4f::SetOrtho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    SetZero();
    Get(0, 0) = 2.0f / (right - left);
    Get(0, 3) = -(left + right) / (right - left);
    Get(1, 1) = 2.0f / (top - bottom);
    Get(1, 3) = -(bottom + top) / (top - bottom);
    Get(2, 2) = -2.0f / (zFar - zNear);
    Get(2, 3) = -(zNear + zFar) / (zFar - zNear);
    Get(3, 3) = 1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetFrustum(float left, float right, float bottom, float top, float zNear, float zFar)
{
    SetZero();
    Get(0, 0) = 2.0f * zNear / (right - left);
    Get(0, 2) = (left + right) / (right - left);
    Get(1, 1) = 2.0f * zNear / (bottom - top);
    Get(1, 2) = (bottom + top) / (bottom - top);
    Get(2, 2) = -(zNear + zFar) / (zFar - zNear);
    Get(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
    Get(3, 2) = -1.0f;
    return *this;
}

// Column c of the product is a's columns weighted by b's column c; the sums
// run in the same order in both forms, so they give the same bits.
namespace
{
#if defined(__SSE2__)
// Keeps the left factor's four columns in registers, so that a whole product loads them once.
struct ProductColumns
{
    __m128 a0, a1, a2, a3;
    explicit ProductColumns(const float* l)
        : a0(_mm_loadu_ps(l)), a1(_mm_loadu_ps(l + 4)), a2(_mm_loadu_ps(l + 8)), a3(_mm_loadu_ps(l + 12))
    {
    }
    void Column(const float* rc, float* oc) const
    {
        // One load of b's column, its entries spread by shuffles.
        const __m128 bc = _mm_loadu_ps(rc);
        __m128 sum = _mm_mul_ps(a0, _mm_shuffle_ps(bc, bc, _MM_SHUFFLE(0, 0, 0, 0)));
        sum = _mm_add_ps(sum, _mm_mul_ps(a1, _mm_shuffle_ps(bc, bc, _MM_SHUFFLE(1, 1, 1, 1))));
        sum = _mm_add_ps(sum, _mm_mul_ps(a2, _mm_shuffle_ps(bc, bc, _MM_SHUFFLE(2, 2, 2, 2))));
        sum = _mm_add_ps(sum, _mm_mul_ps(a3, _mm_shuffle_ps(bc, bc, _MM_SHUFFLE(3, 3, 3, 3))));
        _mm_storeu_ps(oc, sum);
    }
};
#else
// Keeps only a pointer, so the left matrix must stay unchanged until the last column is done.
struct ProductColumns
{
    const float* l;
    explicit ProductColumns(const float* left) : l(left) {}
    void Column(const float* rc, float* oc) const
    {
        // The sums are gathered here first, so that oc may be the same column as rc.
        float sum[4];
        for (int row = 0; row < 4; ++row)
            sum[row] = l[row] * rc[0] + l[row + 4] * rc[1] + l[row + 8] * rc[2] + l[row + 12] * rc[3];
        std::copy(sum, sum + 4, oc);
    }
};
#endif
} // namespace

// Give out a matrix other than a, since the plain form reads a again for each column. It may be b,
// because each column of b is read in full before the same column of out is written.
void MultiplyMatrices4x4(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out)
{
    const ProductColumns left(a->m_Data);
    for (int c = 0; c < 4; ++c)
        left.Column(b->m_Data + c * 4, out->m_Data + c * 4);
}

// Writes just the chosen column of out and leaves the other three alone, for callers that need
// only part of a product.
void MultiplyMatrices4x4Column(const Matrix4x4f& a, const Matrix4x4f& b, int column, Matrix4x4f& out)
{
    RUVOV_ASSERT(column >= 0 && column < 4);
    ProductColumns(a.m_Data).Column(b.m_Data + column * 4, out.m_Data + column * 4);
}

Matrix4x4f& Matrix4x4f::operator*=(const Matrix4x4f& b)
{
    // The product needs its own storage because this matrix is the left factor.
    Matrix4x4f product;
    MultiplyMatrices4x4(this, &b, &product);
    *this = product;
    return *this;
}

// Product of two affine matrices: both bottom rows are taken as 0, 0, 0, 1, so a's translation is
// added in the last column only. The result is built apart, so out may be a or b.
void MultiplyMatrices3x4(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out)
{
    Matrix4x4f result;
    for (int c = 0; c < 4; ++c)
    {
        for (int r = 0; r < 3; ++r)
        {
            float v = a.Get(r, 0) * b.Get(0, c) + a.Get(r, 1) * b.Get(1, c) + a.Get(r, 2) * b.Get(2, c);
            result.Get(r, c) = c == 3 ? v + a.Get(r, 3) : v;
        }
        result.Get(3, c) = c == 3 ? 1.0f : 0.0f;
    }
    out = result;
}

Matrix4x4f& Matrix4x4f::Transpose()
{
    for (int r = 0; r < 4; ++r)
        for (int c = r + 1; c < 4; ++c)
            std::swap(Get(r, c), Get(c, r));
    return *this;
}

double Matrix4x4f::GetDeterminant() const
{
    auto m = [this](int r, int c) { return double(Get(r, c)); };
    auto minor3 = [&](int r0, int r1, int r2, int c0, int c1, int c2) {
        return m(r0, c0) * (m(r1, c1) * m(r2, c2) - m(r1, c2) * m(r2, c1)) -
               m(r0, c1) * (m(r1, c0) * m(r2, c2) - m(r1, c2) * m(r2, c0)) +
               m(r0, c2) * (m(r1, c0) * m(r2, c1) - m(r1, c1) * m(r2, c0));
    };
    // Expands along the first row with alternating signs, in double so that the products of float
    // entries lose less when they nearly cancel.
    return m(0, 0) * minor3(1, 2, 3, 1, 2, 3) - m(0, 1) * minor3(1, 2, 3, 0, 2, 3) +
           m(0, 2) * minor3(1, 2, 3, 0, 1, 3) - m(0, 3) * minor3(1, 2, 3, 0, 1, 2);
}

bool Matrix4x4f::IsIdentity(float threshold) const { return CompareApproximately(*this, Matrix4x4f(), threshold); }

bool Matrix4x4f::PerspectiveMultiplyPoint3(const Vector3f& v, Vector3f& out) const
{
    Vector3f p = MultiplyPoint3(v);
    float w = m_Data[3] * v.x + m_Data[7] * v.y + m_Data[11] * v.z + m_Data[15];
    // Dividing by a w this small would blow up. In a matrix from SetPerspective w is -z, so a
    // point with z = 0 ends here.
    if (std::fabs(w) <= 1.0e-7f)
    {
        out = Vector3f::zero();
        return false;
    }
    out = p / w;
    return true;
}

bool CompareApproximately(const Matrix4x4f& a, const Matrix4x4f& b, float distance)
{
    // The negated test makes a NaN entry count as a difference. It is also strict, so a distance
    // of 0 rejects even equal matrices.
    for (int i = 0; i < 16; ++i)
        if (!(std::fabs(a[i] - b[i]) < distance))
            return false;
    return true;
}

// Gauss-Jordan elimination on the matrix beside an identity, which turns into the inverse as the
// left half is reduced. The input is copied before out is written, so both may be the same array.
bool InvertMatrix4x4Full(const float* in, float* out)
{
    // Rows of [M | I]; element (r, c) of the column-major input is in[r + 4c].
    float rows[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
        {
            rows[r][c] = in[r + 4 * c];
            rows[r][c + 4] = r == c ? 1.0f : 0.0f;
        }
    // Rows are exchanged by swapping these pointers, so the result must be read through order and
    // not through rows.
    float* order[4] = {rows[0], rows[1], rows[2], rows[3]};
    for (int column = 0; column < 4; ++column)
    {
        // Taking the largest entry left in the column as pivot keeps the factors at 1 or below in
        // size, which limits rounding error.
        int pivot = column;
        for (int r = column + 1; r < 4; ++r)
            if (std::fabs(order[r][column]) > std::fabs(order[pivot][column]))
                pivot = r;
        // Only an exact zero counts as singular, so nearly singular matrices are still inverted,
        // with large entries.
        if (order[pivot][column] == 0.0f || std::isnan(order[pivot][column]))
        {
            std::fill(out, out + 16, 0.0f);
            return false;
        }
        std::swap(order[column], order[pivot]);
        for (int r = column + 1; r < 4; ++r)
        {
            float factor = order[r][column] / order[column][column];
            if (factor == 0.0f)
                continue;
            for (int c = column; c < 8; ++c)
                order[r][c] -= factor * order[column][c];
        }
    }
    // Works upwards from the last column: each pivot row is scaled to a pivot of 1, then its
    // column is cleared in the rows above.
    for (int column = 3; column >= 0; --column)
    {
        float scale = 1.0f / order[column][column];
        for (int c = 0; c < 8; ++c)
            order[column][c] *= scale;
        for (int r = 0; r < column; ++r)
        {
            float factor = order[r][column];
            if (factor == 0.0f)
                continue;
            for (int c = 0; c < 8; ++c)
                order[r][c] -= factor * order[column][c];
        }
    }
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out[r + 4 * c] = order[r][c + 4];
    return true;
}

// Inverts the 3x3 part by cofactors and derives the translation from it. The bottom row of in is
// not read.
bool InvertAffineMatrix(const Matrix4x4f& in, Matrix4x4f& out)
{
    auto m = [&in](int r, int c) { return in.Get(r, c); };
    float products[6] = {m(0, 0) * m(1, 1) * m(2, 2),  m(1, 0) * m(2, 1) * m(0, 2),  m(2, 0) * m(0, 1) * m(1, 2),
                         -m(2, 0) * m(1, 1) * m(0, 2), -m(1, 0) * m(0, 1) * m(2, 2), -m(0, 0) * m(2, 1) * m(1, 2)};
    // Positive and negative terms are summed apart, so that cancellation happens in one final
    // addition.
    float positive = 0.0f, negative = 0.0f;
    for (float p : products)
        (p >= 0.0f ? positive : negative) += p;
    float det = positive + negative;
    // The limit on the determinant's size is about 3.2e-13. A uniform scale of 0.0001 has
    // determinant 1e-12 and passes, while 0.00005 has 1.25e-13 and is refused. The negated test
    // refuses NaN as well.
    if (!(double(det) * double(det) >= 1e-25))
    {
        out.SetZero();
        return false;
    }
    float inv = 1.0f / det;
    Matrix4x4f result;
    result.Get(0, 0) = (m(1, 1) * m(2, 2) - m(2, 1) * m(1, 2)) * inv;
    result.Get(0, 1) = -(m(0, 1) * m(2, 2) - m(2, 1) * m(0, 2)) * inv;
    result.Get(0, 2) = (m(0, 1) * m(1, 2) - m(1, 1) * m(0, 2)) * inv;
    result.Get(1, 0) = -(m(1, 0) * m(2, 2) - m(2, 0) * m(1, 2)) * inv;
    result.Get(1, 1) = (m(0, 0) * m(2, 2) - m(2, 0) * m(0, 2)) * inv;
    result.Get(1, 2) = -(m(0, 0) * m(1, 2) - m(1, 0) * m(0, 2)) * inv;
    result.Get(2, 0) = (m(1, 0) * m(2, 1) - m(2, 0) * m(1, 1)) * inv;
    result.Get(2, 1) = -(m(0, 0) * m(2, 1) - m(2, 0) * m(0, 1)) * inv;
    result.Get(2, 2) = (m(0, 0) * m(1, 1) - m(1, 0) * m(0, 1)) * inv;
    Vector3f t = in.GetPosition();
    // The old translation has to be undone in the inverted space: a scale of 2 with translation
    // (4, 0, 0) gives 0.5 and a new translation of -2 in x.
    for (int r = 0; r < 3; ++r)
        result.Get(r, 3) = -(result.Get(r, 0) * t.x + result.Get(r, 1) * t.y + result.Get(r, 2) * t.z);
    result.Get(3, 0) = result.Get(3, 1) = result.Get(3, 2) = 0.0f;
    result.Get(3, 3) = 1.0f;
    out = result;
    return true;
}

// Classifies a matrix by the lengths of its three axes alone, so shear and mirroring do not affect
// the answer. Lengths 2, 2, 2 are uniform with uniformScale 2; lengths 1, 1, 2 are non-uniform and
// uniformScale stays 1.
TransformType ComputeTransformType(const Matrix4x4f& m, float& uniformScale, float epsilon)
{
    float lengths[3] = {Magnitude(m.GetAxisX()), Magnitude(m.GetAxisY()), Magnitude(m.GetAxisZ())};
    float minimum = *std::min_element(lengths, lengths + 3);
    float maximum = *std::max_element(lengths, lengths + 3);
    uniformScale = 1.0f;
    if (double(minimum) >= 1.0 - double(epsilon) && double(maximum) <= 1.0 + double(epsilon))
        return kNoScaleTransform;
    // The zero test comes first to keep a collapsed axis out of the division.
    if (minimum != 0.0f && double(maximum / minimum) < 1.0 + double(epsilon))
    {
        uniformScale = minimum;
        return kUniformScaleTransform;
    }
    return kNonUniformScaleTransform;
}

// Written in place: no 3x3 in between (a camera makes its view from this on every turn).
void QuaternionToMatrix(const Quaternionf& q, Matrix4x4f& m)
{
    WriteQuaternionRotation(q, m);
    // The rotation covers only the upper 3x3, so the other seven entries are set here and nothing
    // of m's former content remains.
    m.Get(3, 0) = m.Get(3, 1) = m.Get(3, 2) = 0;
    m.Get(0, 3) = m.Get(1, 3) = m.Get(2, 3) = 0;
    m.Get(3, 3) = 1;
}

// Leaves the translation out, as directions need; TransformPoints3x4 is the form for positions.
// Elements are handled one by one, so out may equal in.
void TransformPoints3x3(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, int count)
{
    for (int i = 0; i < count; ++i)
        out[i] = m.MultiplyVector3(in[i]);
}

void TransformPoints3x4(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, int count)
{
    for (int i = 0; i < count; ++i)
        out[i] = m.MultiplyPoint3(in[i]);
}

namespace
{
// Strides are in bytes, so vectors can be picked out of interleaved records, and the bytes between
// them in the output are untouched. Each vector is read in full before it is written, which allows
// working in place with equal strides. A count of zero or less does nothing.
template <class F>
void TransformStrided(const void* in, size_t inStride, void* out, size_t outStride, int count, F transform)
{
    const char* source = static_cast<const char*>(in);
    char* destination = static_cast<char*>(out);
    for (int i = 0; i < count; ++i, source += inStride, destination += outStride)
    {
        Vector3f v;
        // Copying by bytes lets the vectors lie at addresses that are not aligned for float.
        std::memcpy(&v, source, sizeof(v));
        v = transform(v);
        std::memcpy(destination, &v, sizeof(v));
    }
}
} // namespace

void TransformPointsStrided3x3(const Matrix4x4f& m, const void* in, size_t inStride, void* out, size_t outStride,
                               int count)
{
    TransformStrided(in, inStride, out, outStride, count, [&m](const Vector3f& v) { return m.MultiplyVector3(v); });
}

void TransformPointsStrided3x4(const Matrix4x4f& m, const void* in, size_t inStride, void* out, size_t outStride,
                               int count)
{
    TransformStrided(in, inStride, out, outStride, count, [&m](const Vector3f& v) { return m.MultiplyPoint3(v); });
}
