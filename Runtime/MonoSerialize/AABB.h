#pragma once
// Axis-aligned box by centre and half extents.
#include "Runtime/Core/Math/Vector3.h"

struct AABB
{
    Vector3f m_Center;
    Vector3f m_Extent;
    bool operator==(const AABB&) const = default;
};
