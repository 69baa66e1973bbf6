#include "Runtime/Physics2D/KeptBoxShape2D.h"

#include <cstring>

#include "Runtime/Physics2D/Collider2D.h"

const b2PolygonShape* KeptBoxShape2D::ShapeOf(const Vector2f (&corners)[4])
{
    // Bytes, not values: -0 and 0 (and NaNs) give the hull different inputs.
    if (m_Filled && std::memcmp(m_Corners, corners, sizeof(m_Corners)) == 0)
        return m_Valid ? &m_Shape : nullptr;
    std::memcpy(m_Corners, corners, sizeof(m_Corners));
    m_Filled = true;
    m_Valid = IsValidPolygon2D(corners, 4);
    if (m_Valid)
    {
        b2Vec2 vertices[4];
        for (int i = 0; i < 4; ++i)
            vertices[i] = b2Vec2(corners[i].x, corners[i].y);
        m_Shape.Set(vertices, 4); // count, vertices, normals, centroid; type and skin stay the constructor's
    }
    return m_Valid ? &m_Shape : nullptr;
}
