#pragma once
// Axis-aligned box by centre and half extents.
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"

struct AABB
{
    Vector3f m_Center;
    Vector3f m_Extent;
    bool operator==(const AABB&) const = default;

    static const char* GetTypeString() { return "AABB"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Center, "m_Center");
        transfer.Transfer(m_Extent, "m_Extent");
    }
};

// True when the boxes overlap or touch on all three axes.
inline bool IntersectAABBAABBInclusive(const AABB& a, const AABB& b)
{
    for (int i = 0; i < 3; ++i)
        if (std::fabs(a.m_Center[i] - b.m_Center[i]) > a.m_Extent[i] + b.m_Extent[i])
            return false;
    return true;
}

// The box through an affine matrix: the centre through the matrix, the
// extents through the absolute values of its 3x3 part.
inline AABB TransformAABB(const AABB& box, const Matrix4x4f& m)
{
    AABB out;
    out.m_Center = m.MultiplyPoint3(box.m_Center);
    for (int r = 0; r < 3; ++r)
        out.m_Extent[r] = std::fabs(m.Get(r, 0)) * box.m_Extent.x + std::fabs(m.Get(r, 1)) * box.m_Extent.y +
                          std::fabs(m.Get(r, 2)) * box.m_Extent.z;
    return out;
}
