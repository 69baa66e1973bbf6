#pragma once
// One collider a 3D query met; the script struct shares this layout with
// the collider as its wrapper.
#include <cstdint>

#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector3.h"

class Collider;

struct RaycastHit
{
    Vector3f m_Point{0.0f, 0.0f, 0.0f};
    Vector3f m_Normal{0.0f, 0.0f, 0.0f};
    uint32_t m_FaceID = 0; // the hit triangle of a mesh
    float m_Distance = 0.0f;
    Vector2f m_UV{0.0f, 0.0f}; // barycentric coordinates in that triangle
    Collider* m_Collider = nullptr;
};
