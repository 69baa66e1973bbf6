#pragma once
// The 2D pose of a transform: (x, y) of its world position and the twist
// 2 * atan2(q.z, q.w) of its world rotation about z.
#include <cmath>

#include "Runtime/Core/Math/Quaternion.h"

inline float Angle2D(const Quaternionf& q) { return 2.0f * std::atan2(q.z, q.w); }
inline Quaternionf RotationZ(float radians) { return {0.0f, 0.0f, std::sin(radians * 0.5f), std::cos(radians * 0.5f)}; }
// R with its twist about z replaced by `radians`; the tilt about x and y stays.
inline Quaternionf ReplaceTwistZ(const Quaternionf& rotation, float radians)
{
    return RotationZ(radians - Angle2D(rotation)) * rotation;
}
inline bool IsFinite2D(float x, float y, float angle)
{
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(angle);
}
