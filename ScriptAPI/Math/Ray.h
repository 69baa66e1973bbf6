#pragma once
// DivivUvozev.Ray: an origin and a unit direction (zero for a direction of
// length 1e-5 or less).
#include "ScriptAPI/Math/Vector3.h"

namespace DivivUvozev
{
struct Ray
{
    Vector3 m_Origin, m_Direction;

    constexpr Ray() = default;
    Ray(Vector3 origin, Vector3 direction) : m_Origin(origin), m_Direction(Vector3::Normalize(direction)) {}

    Vector3 origin() const { return m_Origin; }
    Vector3 direction() const { return m_Direction; }
    Vector3 GetPoint(float distance) const { return m_Origin + m_Direction * distance; }
    Ref<System::String> ToString() const;
};
} // namespace DivivUvozev
