#pragma once
// A plane as normal and distance: a point p is in front when
// dot(normal, p) + distance >= 0 and behind when it is < 0. Sign tests do not
// need a unit normal.
#include "Runtime/Core/Math/Vector3.h"

struct Plane
{
    Vector3f normal;
    float distance = 0;

    float GetDistanceToPoint(const Vector3f& p) const { return Dot(normal, p) + distance; }
};
