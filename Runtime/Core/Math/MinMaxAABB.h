#pragma once
// Axis-aligned box by its two corners. The default box is empty: minimum
// +infinity and maximum -infinity on every axis, so any point grows it.
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Vector3.h"

#include <algorithm>
#include <limits>

struct MinMaxAABB
{
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    Vector3f m_Min{kInfinity, kInfinity, kInfinity};
    Vector3f m_Max{-kInfinity, -kInfinity, -kInfinity};

    void Encapsulate(const Vector3f& point)
    {
        m_Min = Vector3f(std::min(m_Min.x, point.x), std::min(m_Min.y, point.y), std::min(m_Min.z, point.z));
        m_Max = Vector3f(std::max(m_Max.x, point.x), std::max(m_Max.y, point.y), std::max(m_Max.z, point.z));
    }

    // The corners in frustum corner order: the minimum on an axis for a minus
    // sign of (-,-,-) (+,-,-) (+,+,-) (-,+,-) (-,-,+) (+,-,+) (+,+,+) (-,+,+).
    void GetVertices(Vector3f out[8]) const
    {
        static constexpr unsigned char kSigns[8] = {0, 1, 3, 2, 4, 5, 7, 6}; // bit 0 x, 1 y, 2 z
        for (int k = 0; k < 8; ++k)
            out[k] = {(kSigns[k] & 1) ? m_Max.x : m_Min.x, (kSigns[k] & 2) ? m_Max.y : m_Min.y,
                      (kSigns[k] & 4) ? m_Max.z : m_Min.z};
    }
};

// The same box by centre and half extents. The empty box has no centre (it
// comes out NaN): callers test for it first.
inline AABB ToAABB(const MinMaxAABB& box) { return {(box.m_Min + box.m_Max) * 0.5f, (box.m_Max - box.m_Min) * 0.5f}; }
