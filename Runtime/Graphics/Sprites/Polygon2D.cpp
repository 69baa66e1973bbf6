/*
 * Edits the path list in place: it restores the default square, resizes the list, replaces single
 * paths or refills it from a sprite's outline.
 */
#include "Runtime/Graphics/Sprites/Polygon2D.h"

#include "Runtime/Base/Log.h"
#include <algorithm>
#include "Runtime/Graphics/Sprites/Sprite.h"

void Polygon2D::Reset()
{
    m_Paths.resize(1);
    Path& square = m_Paths[0];
    square.clear();
    square.reserve(4);
    for (Vector2f corner : {Vector2f{-1, -1}, Vector2f{-1, 1}, Vector2f{1, 1}, Vector2f{1, -1}})
        square.push_back(corner);
}

// Shrinking drops paths from the end and keeps the first ones; a negative count empties the list.
void Polygon2D::SetPathCount(int count) { m_Paths.resize(size_t(std::max(count, 0))); }

void Polygon2D::SetPath(int index, const Path& points)
{
    if (index == 0 && m_Paths.empty())
        m_Paths.resize(1);
    if (index < 0 || size_t(index) >= m_Paths.size())
    {
        ErrorString("Failed setting path. Index is out of bounds.");
        return;
    }
    m_Paths[size_t(index)] = points;
}

void Polygon2D::GenerateFromSprite(const Sprite& sprite, Vector2f offset, float detail, unsigned alphaTolerance,
                                   bool holeDetection)
{
    // The old paths go even if the sprite yields no outline.
    m_Paths.clear();
    sprite.GenerateOutline(detail, alphaTolerance, holeDetection, m_Paths, 0);
    // The outline is already in place, so a zero offset needs no pass over the points.
    if (offset.x == 0 && offset.y == 0)
        return;
    for (Path& path : m_Paths)
        for (Vector2f& point : path)
            point = Vector2f{point.x + offset.x, point.y + offset.y};
}
