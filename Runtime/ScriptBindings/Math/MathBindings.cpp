// Natives of the script math types: the vector slerp, the quaternion and
// matrix calls and the three box queries, registered in this order.
#include "Runtime/ScriptBindings/Math/MathBindings.h"
#include <cmath>
#include <cstddef>
#include <bit>
#include <type_traits>
#include "Runtime/Base/Log.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Matrix3x3.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "ScriptAPI/Math/Bounds.h"
#include "ScriptAPI/Math/Matrix4x4.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Math/Rect.h"

namespace
{
namespace S = DivivUvozev;

// The script types cross by address and are read as the engine's.
template <class A, class B>
constexpr bool kSameLayout = sizeof(A) == sizeof(B) && alignof(A) == alignof(B) && std::is_trivially_copyable_v<A> &&
                             std::is_trivially_copyable_v<B>;
// Equal size and alignment would not notice reordered members, so the offset of a late member is
// compared too.
static_assert(kSameLayout<S::Vector3, Vector3f> && offsetof(S::Vector3, z) == offsetof(Vector3f, z));
static_assert(kSameLayout<S::Quaternion, Quaternionf> && offsetof(S::Quaternion, w) == offsetof(Quaternionf, w));
// Placing m33 at the sixteenth float leaves no room for padding between the elements before it.
static_assert(kSameLayout<S::Matrix4x4, Matrix4x4f> && offsetof(S::Matrix4x4, m33) == 15 * sizeof(float));
static_assert(kSameLayout<S::Rect, Rectf> && offsetof(S::Rect, m_Height) == offsetof(Rectf, height));
static_assert(kSameLayout<S::Bounds, AABB> && offsetof(S::Bounds, m_Extents) == offsetof(AABB, m_Extent));
static_assert(kSameLayout<S::Ray, ::Ray> && offsetof(S::Ray, m_Direction) == offsetof(::Ray, direction));

template <class To, class From>
To As(const From& value)
{
    // Copies the bits into a new object, so the engine works on its own value and the script's
    // memory is not aliased under another type.
    return std::bit_cast<To>(value);
}

// NaN fails both comparisons and comes out as 1.
float ClampUnit(float t) { return t < 0 ? 0.0f : (t < 1 ? t : 1.0f); }

S::Vector3 Vector3Slerp(S::Vector3* a, S::Vector3* b, float t)
{
    // The factor is clamped before the engine sees it, so 1.5 gives the same result as 1 and -2
    // the same as 0.
    return As<S::Vector3>(Slerp(As<Vector3f>(*a), As<Vector3f>(*b), ClampUnit(t)));
}

S::Quaternion AngleAxis(float angle, S::Vector3* axis)
{
    Vector3f v = As<Vector3f>(*axis);
    float l = Magnitude(v);
    // Written as a negation so that a NaN length also ends in the identity, as a zero axis does,
    // before anything is divided by it.
    if (!(l > 1e-6f))
        return S::Quaternion::identity();
    // Degrees to half the angle in radians: 180 gives 0.5, then 1, then pi, then pi / 2. MathTests
    // compares the resulting w bit for bit, so regrouping the factors may break it through
    // rounding.
    float half = ((angle / 360.0f) * 2.0f) * 3.14159274f * 0.5f;
    // Dividing the sine by the length normalises the axis in the same step: for (0, 0, 2) at 180
    // degrees s is 0.5 and z becomes 1.
    float s = std::sin(half) / l;
    return {v.x * s, v.y * s, v.z * s, std::cos(half)};
}

S::Quaternion LookRotation(S::Vector3* forward, S::Vector3* up)
{
    Quaternionf q = Quaternionf::identity();
    if (LookRotationOrShortestArc(As<Vector3f>(*forward), As<Vector3f>(*up), q))
        return As<S::Quaternion>(q);
    // A forward too short to give a direction is reported as a log message, not raised, and the
    // script goes on with the identity.
    LogMessage("Look rotation viewing vector is zero", 0, __FILE__, 70, kLogModeLog, 0, 0);
    return S::Quaternion::identity();
}

S::Quaternion QuaternionSlerp(S::Quaternion* a, S::Quaternion* b, float t)
{
    return As<S::Quaternion>(Slerp(As<Quaternionf>(*a), As<Quaternionf>(*b), ClampUnit(t)));
}

// The conjugate, not divided by the squared length.
S::Quaternion QuaternionInverse(S::Quaternion* q) { return As<S::Quaternion>(Conjugate(As<Quaternionf>(*q))); }

S::Vector3 ToEulerRad(S::Quaternion* q)
{
    Quaternionf r = As<Quaternionf>(*q);
    // Scripts may pass a quaternion of any length, so it is brought to unit length before the
    // angles are read. One shorter than 1e-5 counts as no rotation, which also avoids dividing by
    // zero.
    float l = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
    r = l < 1e-5f ? Quaternionf::identity() : Quaternionf(r.x / l, r.y / l, r.z / l, r.w / l);
    return As<S::Vector3>(QuaternionToEuler(r));
}

S::Quaternion FromEulerRad(S::Vector3* euler) { return As<S::Quaternion>(EulerToQuaternion(As<Vector3f>(*euler))); }

S::Matrix4x4 MatrixInverse(S::Matrix4x4* m)
{
    S::Matrix4x4 out = *m;
    // The success flag is dropped here; a caller who needs it uses MatrixInvert. A zero matrix
    // comes back as zero.
    InvertMatrix4x4Full(m->Data(), out.Data());
    return out;
}

S::Matrix4x4 MatrixTranspose(S::Matrix4x4* m)
{
    Matrix4x4f out = As<Matrix4x4f>(*m);
    out.Transpose();
    return As<S::Matrix4x4>(out);
}

bool MatrixInvert(S::Matrix4x4* in, S::Matrix4x4* dest)
{
    S::Matrix4x4 source = *in;  // dest may be the same matrix
    // The destination is written on failure too: inverting the zero matrix leaves zeros there
    // along with the false result.
    return InvertMatrix4x4Full(source.Data(), dest->Data());
}

// The tolerance lets small rounding errors pass: an element off by 0.000009 is accepted, one off
// by 0.00001 is not.
bool MatrixIsIdentity(S::Matrix4x4* m) { return As<Matrix4x4f>(*m).IsIdentity(1e-5f); }

S::Matrix4x4 MatrixTRS(S::Vector3* pos, S::Quaternion* q, S::Vector3* s)
{
    Matrix4x4f out;
    out.SetTRS(As<Vector3f>(*pos), As<Quaternionf>(*q), As<Vector3f>(*s));
    return As<S::Matrix4x4>(out);
}

S::Matrix4x4 MatrixOrtho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    Matrix4x4f out;
    out.SetOrtho(left, right, bottom, top, zNear, zFar);
    return As<S::Matrix4x4>(out);
}

S::Matrix4x4 MatrixPerspective(float fov, float aspect, float zNear, float zFar)
{
    Matrix4x4f out;
    // The field of view is in degrees: 90 with aspect 1 gives a scale of 1 on both axes.
    out.SetPerspective(fov, aspect, zNear, zFar);
    return As<S::Matrix4x4>(out);
}

bool BoundsContains(S::Bounds* box, S::Vector3* point) { return As<AABB>(*box).IsInside(As<Vector3f>(*point)); }

float BoundsSqrDistance(S::Bounds* box, S::Vector3* point)
{
    // The script passes the box first, the engine function takes the point first.
    return CalculateSqrDistance(As<Vector3f>(*point), As<AABB>(*box));
}

bool BoundsIntersectRay(S::Ray* ray, S::Bounds* box, float* distance)
{
    // The callee writes the distance straight into the script's variable. It is negative when the
    // ray starts inside the box.
    return IntersectRayAABB(As<::Ray>(*ray), As<AABB>(*box), *distance);
}
} // namespace

bool LookRotationOrShortestArc(const Vector3f& forward, const Vector3f& up, Quaternionf& q)
{
    // Covers the cases where forward and up fix a full orientation. When they do not, up is
    // ignored below and the direction alone decides.
    if (LookRotationToQuaternion(forward, up, &q))
        return true;
    float length = Magnitude(forward);
    // Rejects a zero forward, and a NaN length through the negation, before the division below; q
    // has not been written by this function at that point.
    if (!(length > Vector3f::epsilon))
        return false;
    Matrix3x3f m;
    // Both directions have length 1 here, so the matrix is a pure rotation without scale.
    m.SetFromToRotation(Vector3f(0, 0, 1), forward / length);
    MatrixToQuaternion(m, q);
    return true;
}

void RegisterMathBindings()
{
    // Vectors, quaternions, matrices and boxes arrive by pointer, scalars by value. The entry
    // stores that exact type, so it has to agree with the script side's declaration.
    const InternalCallEntry calls[] = {
        {"DivivUvozev.Vector3::INTERNAL_CALL_Slerp", &Vector3Slerp},
        {"DivivUvozev.Quaternion::INTERNAL_CALL_AngleAxis", &AngleAxis},
        {"DivivUvozev.Quaternion::INTERNAL_CALL_LookRotation", &LookRotation},
        {"DivivUvozev.Quaternion::INTERNAL_CALL_Slerp", &QuaternionSlerp},
        {"DivivUvozev.Quaternion::INTERNAL_CALL_Inverse", &QuaternionInverse},
        {"DivivUvozev.Quaternion::INTERNAL_CALL_Internal_ToEulerRad", &ToEulerRad},
        {"DivivUvozev.Quaternion::INTERNAL_CALL_Internal_FromEulerRad", &FromEulerRad},
        {"DivivUvozev.Matrix4x4::INTERNAL_CALL_Inverse", &MatrixInverse},
        {"DivivUvozev.Matrix4x4::INTERNAL_CALL_Transpose", &MatrixTranspose},
        {"DivivUvozev.Matrix4x4::INTERNAL_CALL_Invert", &MatrixInvert},
        {"DivivUvozev.Matrix4x4::get_isIdentity", &MatrixIsIdentity},
        {"DivivUvozev.Matrix4x4::INTERNAL_CALL_TRS", &MatrixTRS},
        {"DivivUvozev.Matrix4x4::Ortho", &MatrixOrtho},
        {"DivivUvozev.Matrix4x4::Perspective", &MatrixPerspective},
        {"DivivUvozev.Bounds::INTERNAL_CALL_Internal_Contains", &BoundsContains},
        {"DivivUvozev.Bounds::INTERNAL_CALL_Internal_SqrDistance", &BoundsSqrDistance},
        {"DivivUvozev.Bounds::INTERNAL_CALL_Internal_IntersectRay", &BoundsIntersectRay},
    };
    RegisterInternalCalls(calls);
    // Random is registered from here, so installing this one function, as MathTests does, brings
    // those natives too.
    RegisterRandomBindings();
}
