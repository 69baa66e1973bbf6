/*
 * Finds where a ray crosses the plane by solving Dot(origin + enter * direction, m_Normal) +
 * m_Distance = 0 for enter.
 */
#include "ScriptAPI/Math/Plane.h"
#include "ScriptAPI/Math/Mathf.h"

namespace DivivUvozev
{
bool Plane::Raycast(Ray ray, float& enter) const
{
    float vdot = Vector3::Dot(ray.direction(), m_Normal);
    float ndot = -Vector3::Dot(ray.origin(), m_Normal) - m_Distance;
    if (Mathf::Approximately(vdot, 0.0f))
    {
        enter = 0;
        return false;
    }
    // With normal (0,1,0), distance 0, origin (0,5,0) and direction (0,-1,0) this is -5 / -1 = 5;
    // a plane behind the origin leaves enter negative and returns false.
    enter = ndot / vdot;
    return enter > 0;
}
} // namespace DivivUvozev
