#pragma once
// Axis-aligned box by centre and half extents.
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"

struct AABB
{
    Vector3f m_Center;
    Vector3f m_Extent;
    bool operator==(const AABB&) const = default;

    static const AABB zero;

    // Corner k takes +extent on x, y, z when bit 0, 1, 2 of k is set.
    void GetVertices(Vector3f out[8]) const
    {
        for (int k = 0; k < 8; ++k)
            out[k] = {m_Center.x + ((k & 1) ? m_Extent.x : -m_Extent.x),
                      m_Center.y + ((k & 2) ? m_Extent.y : -m_Extent.y),
                      m_Center.z + ((k & 4) ? m_Extent.z : -m_Extent.z)};
    }
    // Points on the surface are inside; a NaN coordinate fails neither test.
    bool IsInside(const Vector3f& p) const
    {
        for (int i = 0; i < 3; ++i)
            if (p[i] < m_Center[i] - m_Extent[i] || p[i] > m_Center[i] + m_Extent[i])
                return false;
        return true;
    }
    void Encapsulate(const Vector3f& p)
    {
        Vector3f min = m_Center - m_Extent, max = m_Center + m_Extent;
        for (int i = 0; i < 3; ++i)
        {
            if (p[i] < min[i])
                min[i] = p[i];
            if (max[i] < p[i])
                max[i] = p[i];
        }
        m_Center = (max + min) * 0.5f;
        m_Extent = (max - min) * 0.5f;
    }

    static const char* GetTypeString() { return "AABB"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Center, "m_Center");
        transfer.Transfer(m_Extent, "m_Extent");
    }
};

inline const AABB AABB::zero{};
