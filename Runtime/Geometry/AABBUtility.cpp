/*
 * Merges min/max boxes and moves center/extent boxes between frames. Min/max boxes grow point by
 * point, starting from an empty box. The center/extent transforms, apart from the slow
 * corner-based one, move the center and sum absolute matrix terms for each new extent. The two
 * rotation functions share RotateBox and differ in when the position is applied.
 */
#include "Runtime/Geometry/AABBUtility.h"

#include "Runtime/Core/Math/Matrix3x3.h"

#include <cmath>
#include <limits>

namespace
{
constexpr float kInfinity = std::numeric_limits<float>::infinity();

bool IsEmpty(const MinMaxAABB& box)
{
    return box.m_Min == Vector3f(kInfinity, kInfinity, kInfinity) ||
           box.m_Max == Vector3f(-kInfinity, -kInfinity, -kInfinity);
}

void GrowBy(MinMaxAABB& box, const Vector3f& p)
{
    for (int i = 0; i < 3; ++i)
    {
        if (p[i] < box.m_Min[i])
            box.m_Min[i] = p[i];
        if (p[i] > box.m_Max[i])
            box.m_Max[i] = p[i];
    }
}

void RotateBox(const AABB& box, const Matrix3x3f& r, const Vector3f& center, AABB& out)
{
    const Vector3f e = box.m_Extent;
    out.m_Center = r.MultiplyPoint3(center);
    for (int i = 0; i < 3; ++i)
        out.m_Extent[i] = std::fabs(r.Get(i, 0) * e.x) + std::fabs(r.Get(i, 1) * e.y) + std::fabs(r.Get(i, 2) * e.z);
}
} // namespace

void CombineMinMaxAABBs(const MinMaxAABB& a, const MinMaxAABB& b, MinMaxAABB& out)
{
    MinMaxAABB result;
    if (!IsEmpty(a))
        result = a;
    // Growing by an empty box would take in its infinities: a maximum of -infinity would drag the
    // result's minimum down to -infinity.
    if (!IsEmpty(b))
    {
        GrowBy(result, b.m_Max);
        GrowBy(result, b.m_Min);
    }
    out = result;
}

void TransformAABB(const AABB& box, const Matrix4x4f& m, AABB& out)
{
    const Vector3f c = box.m_Center, e = box.m_Extent;
    for (int i = 0; i < 3; ++i)
    {
        out.m_Center[i] = m.Get(i, 0) * c.x + m.Get(i, 1) * c.y + m.Get(i, 2) * c.z + m.Get(i, 3);
        // The absolute values select the corner that reaches farthest along each output axis. A
        // quarter turn about z turns extents (1, 2, 3) into (2, 1, 3).
        out.m_Extent[i] = std::fabs(m.Get(i, 0) * e.x) + std::fabs(m.Get(i, 1) * e.y) + std::fabs(m.Get(i, 2) * e.z);
    }
}

void TransformAABBSlow(const AABB& box, const Matrix4x4f& m, AABB& out)
{
    Vector3f corners[8];
    box.GetVertices(corners);
    MinMaxAABB bounds;
    for (const Vector3f& corner : corners)
        GrowBy(bounds, m.MultiplyPoint3(corner));
    out = ToAABB(bounds);
}

void TransformAABBWithRotation(const AABB& box, const Vector3f& position, const Quaternionf& rotation, AABB& out)
{
    Matrix3x3f r;
    QuaternionToMatrix(rotation, r);
    RotateBox(box, r, box.m_Center, out);
    out.m_Center += position;
}

void InverseTransformAABB(const AABB& box, const Vector3f& position, const Quaternionf& rotation, AABB& out)
{
    Matrix3x3f r;
    QuaternionToMatrix(Conjugate(rotation), r);
    // Undoes the placement in reverse order: subtract position, then turn back, the conjugate
    // being the inverse of a unit rotation.
    RotateBox(box, r, box.m_Center - position, out);
}
