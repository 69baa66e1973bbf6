#pragma once
// Axis-aligned box by centre and half extents.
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
