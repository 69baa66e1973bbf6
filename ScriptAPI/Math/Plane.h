#pragma once
// DivivUvozev.Plane: the points p with Dot(m_Normal, p) + m_Distance = 0.
#include "ScriptAPI/Math/Ray.h"

namespace DivivUvozev
{
struct Plane
{
    Vector3 m_Normal;
    float m_Distance = 0;

    constexpr Plane() = default;
    Plane(Vector3 inNormal, Vector3 inPoint)
        : m_Normal(Vector3::Normalize(inNormal)), m_Distance(-Vector3::Dot(m_Normal, inPoint)) {}

    Vector3 normal() const { return m_Normal; }
    float distance() const { return m_Distance; }
    // True when the ray meets the plane ahead of its origin; enter is the
    // distance along it (0 for a ray parallel to the plane).
    bool Raycast(Ray ray, float& enter) const;
};
} // namespace DivivUvozev
