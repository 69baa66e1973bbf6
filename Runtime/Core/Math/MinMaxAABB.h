#pragma once
// Axis-aligned box by its two corners. The default box is empty: minimum
// +infinity and maximum -infinity on every axis, so any point grows it.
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
};
