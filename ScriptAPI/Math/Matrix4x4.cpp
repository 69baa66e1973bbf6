/*
 * Implements the parts of Matrix4x4 that need range tests, engine calls or boxing. Row and column
 * access goes through operator[], which holds the one range test. Inverse, transpose, TRS and the
 * projections go out through the slots, while scaling and point transforms are worked out here.
 * Equality and hashing go by column, but the text forms read the same storage row by row through
 * kRowOrder.
 */
#include "ScriptAPI/Math/Matrix4x4.h"
#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Math/MathInternalCalls.h"
#include "ScriptAPI/Math/MathText.h"
#include "ScriptAPI/Math/ValueHash.h"

namespace DivivUvozev
{
namespace
{
InternalCall<Matrix4x4(Matrix4x4*)> s_Inverse{"DivivUvozev.Matrix4x4::INTERNAL_CALL_Inverse(DivivUvozev.Matrix4x4&)"};
InternalCall<Matrix4x4(Matrix4x4*)> s_Transpose{"DivivUvozev.Matrix4x4::INTERNAL_CALL_Transpose(DivivUvozev.Matrix4x4&)"};
InternalCall<bool(Matrix4x4*, Matrix4x4*)> s_Invert{
    "DivivUvozev.Matrix4x4::INTERNAL_CALL_Invert(DivivUvozev.Matrix4x4&,DivivUvozev.Matrix4x4&)"};
// An instance method: the matrix is the first C++ argument, but it does not appear in the lookup
// string's parameter list.
InternalCall<bool(Matrix4x4*)> s_GetIsIdentity{"DivivUvozev.Matrix4x4::get_isIdentity()"};
InternalCall<Matrix4x4(Vector3*, Quaternion*, Vector3*)> s_TRS{
    "DivivUvozev.Matrix4x4::INTERNAL_CALL_TRS(DivivUvozev.Vector3&,DivivUvozev.Quaternion&,DivivUvozev.Vector3&)"};
// The floats pass by value, so this call has no INTERNAL_CALL_ form with references.
InternalCall<Matrix4x4(float, float, float, float, float, float)> s_Ortho{
    "DivivUvozev.Matrix4x4::Ortho(System.Single,System.Single,System.Single,System.Single,System.Single,System.Single)"};
InternalCall<Matrix4x4(float, float, float, float)> s_Perspective{
    "DivivUvozev.Matrix4x4::Perspective(System.Single,System.Single,System.Single,System.Single)"};

// Row by row, as the text forms list the elements.
const int kRowOrder[16] = {0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15};
} // namespace

float& Matrix4x4::operator[](int index)
{
    // The test covers the flat index alone. Row 5 of column 0 is index 5, so it reaches m11
    // without an error.
    if (index < 0 || index > 15)
        ScriptRuntime::Raise<System::IndexOutOfRangeException>("Invalid matrix index!");
    // Data() points at m00 and is indexed across all sixteen floats, so the members must stay
    // adjacent and in their declared order.
    return Data()[index];
}

// A bad column fails on the first read: column 4 starts at index 16 and column -1 at -4.
Vector4 Matrix4x4::GetColumn(int i) const
{
    return {(*this)[4 * i], (*this)[4 * i + 1], (*this)[4 * i + 2], (*this)[4 * i + 3]};
}

// Steps by 4 to stay in one row. Row 4 reads indices 4, 8 and 12 and raises at 16.
Vector4 Matrix4x4::GetRow(int i) const { return {(*this)[i], (*this)[i + 4], (*this)[i + 8], (*this)[i + 12]}; }

// A column outside 0 to 3 raises on the first write, so the matrix is left unchanged.
void Matrix4x4::SetColumn(int i, Vector4 v)
{
    (*this)[4 * i] = v.x;
    (*this)[4 * i + 1] = v.y;
    (*this)[4 * i + 2] = v.z;
    (*this)[4 * i + 3] = v.w;
}

// Row 4 overwrites m01, m02 and m03 before index 16 raises, so a caller that catches the error may
// hold a changed matrix.
void Matrix4x4::SetRow(int i, Vector4 v)
{
    (*this)[i] = v.x;
    (*this)[i + 4] = v.y;
    (*this)[i + 8] = v.z;
    (*this)[i + 12] = v.w;
}

Matrix4x4 Matrix4x4::identity()
{
    Matrix4x4 m;
    // The other elements are already zero from their member initialisers.
    m.m00 = m.m11 = m.m22 = m.m33 = 1;
    return m;
}

Matrix4x4 Matrix4x4::Scale(Vector3 v)
{
    Matrix4x4 m;
    m.m00 = v.x;
    m.m11 = v.y;
    m.m22 = v.z;
    // Keeps w at 1 for points; with 0 here, MultiplyPoint would divide by zero.
    m.m33 = 1;
    return m;
}

bool Matrix4x4::isIdentity() const
{
    // The slot takes a non-const pointer, so this const method hands it a copy.
    Matrix4x4 copy = *this;
    return s_GetIsIdentity(&copy);
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    return s_Ortho(left, right, bottom, top, zNear, zFar);
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar)
{
    return s_Perspective(fov, aspect, zNear, zFar);
}

// Applies the full projective transform, with the point's own w taken as 1. When the bottom row is
// 0, 0, 0, 1 the divisor is 1 and the result equals MultiplyPoint3x4, which skips this work.
Vector3 Matrix4x4::MultiplyPoint(Vector3 v) const
{
    Vector3 r{m00 * v.x + m01 * v.y + m02 * v.z + m03, m10 * v.x + m11 * v.y + m12 * v.z + m13,
              m20 * v.x + m21 * v.y + m22 * v.z + m23};
    float w = m30 * v.x + m31 * v.y + m32 * v.z + m33;
    // A transformed point (4, 6, 8) with w = 2 becomes (2, 3, 4). A w of zero is not tested for
    // and gives infinities or NaN.
    w = 1.0f / w;
    return {r.x * w, r.y * w, r.z * w};
}

Matrix4x4 Matrix4x4::INTERNAL_CALL_Inverse(Matrix4x4& m) { return s_Inverse(&m); }
Matrix4x4 Matrix4x4::INTERNAL_CALL_Transpose(Matrix4x4& m) { return s_Transpose(&m); }
bool Matrix4x4::INTERNAL_CALL_Invert(Matrix4x4& inMatrix, Matrix4x4& dest) { return s_Invert(&inMatrix, &dest); }
Matrix4x4 Matrix4x4::INTERNAL_CALL_TRS(Vector3& pos, Quaternion& q, Vector3& s) { return s_TRS(&pos, &q, &s); }

// Compares by Vector4's ==, whereas Equals below uses Vector4::Equals, so each follows the rule of
// its own vector test.
bool operator==(const Matrix4x4& lhs, const Matrix4x4& rhs)
{
    for (int i = 0; i < 4; ++i)
        if (!(lhs.GetColumn(i) == rhs.GetColumn(i)))
            return false;
    return true;
}

bool Matrix4x4::Equals(System::Object* other) const
{
    const Matrix4x4* o = ScriptRuntime::Unbox<Matrix4x4>(other);
    if (!o)
        return false;
    for (int i = 0; i < 4; ++i)
    {
        // Vector4::Equals takes an object, so the other matrix's column is boxed; the Ref holds
        // the box until the comparison is done.
        Ref<System::Object> column = ScriptRuntime::Box(o->GetColumn(i));
        if (!GetColumn(i).Equals(column.Get()))
            return false;
    }
    return true;
}

int32_t Matrix4x4::GetHashCode() const
{
    // Each column hash is shifted differently, so exchanging two columns usually changes the
    // result. Built from the same columns that Equals compares.
    return GetColumn(0).GetHashCode() ^ HashShl(GetColumn(1).GetHashCode(), 2) ^ HashShr(GetColumn(2).GetHashCode(), 2) ^
           HashShr(GetColumn(3).GetHashCode(), 1);
}

Ref<System::String> Matrix4x4::ToString() const
{
    // Item {1} prints d[kRowOrder[1]], which is index 4, or m01. Every row ends in a newline, the
    // last one included.
    const float* d = Data();
    return FormatFloats("{0:F5}\t{1:F5}\t{2:F5}\t{3:F5}\n{4:F5}\t{5:F5}\t{6:F5}\t{7:F5}\n"
                        "{8:F5}\t{9:F5}\t{10:F5}\t{11:F5}\n{12:F5}\t{13:F5}\t{14:F5}\t{15:F5}\n",
                        {d[kRowOrder[0]], d[kRowOrder[1]], d[kRowOrder[2]], d[kRowOrder[3]], d[kRowOrder[4]],
                         d[kRowOrder[5]], d[kRowOrder[6]], d[kRowOrder[7]], d[kRowOrder[8]], d[kRowOrder[9]],
                         d[kRowOrder[10]], d[kRowOrder[11]], d[kRowOrder[12]], d[kRowOrder[13]], d[kRowOrder[14]],
                         d[kRowOrder[15]]});
}

Ref<System::String> Matrix4x4::ToString(System::String* format) const
{
    const float* d = Data();
    // The items are bare because FormatFloatsEach has already applied the caller's format to each
    // element.
    return FormatFloatsEach("{0}\t{1}\t{2}\t{3}\n{4}\t{5}\t{6}\t{7}\n{8}\t{9}\t{10}\t{11}\n{12}\t{13}\t{14}\t{15}\n", format,
                            {d[kRowOrder[0]], d[kRowOrder[1]], d[kRowOrder[2]], d[kRowOrder[3]], d[kRowOrder[4]],
                             d[kRowOrder[5]], d[kRowOrder[6]], d[kRowOrder[7]], d[kRowOrder[8]], d[kRowOrder[9]],
                             d[kRowOrder[10]], d[kRowOrder[11]], d[kRowOrder[12]], d[kRowOrder[13]], d[kRowOrder[14]],
                             d[kRowOrder[15]]});
}

namespace
{
// Lists the slots for the self-test; a slot left out still works in calls but is not checked by
// it.
InternalCallSlot* const kMatrix4x4Slots[] = {&s_Inverse, &s_Transpose, &s_Invert, &s_GetIsIdentity, &s_TRS, &s_Ortho,
                                             &s_Perspective};
} // namespace

// The span refers to a static array, so it stays valid after the return.
InternalCallList MatrixInternalCalls() { return kMatrix4x4Slots; }
} // namespace DivivUvozev
