/*
 * Stores a rectangle as corner and size and derives the maximum edges, centre and containment from
 * them on demand. Because the edges are not stored, changing the corner moves the rectangle and
 * changing the size moves its maximum edges.
 */
#pragma once
// DivivUvozev.Rect: minimum corner and size, laid out as the engine's Rectf.
// The size may be negative; == compares the four fields exactly.
#include <cstdint>
#include "ScriptAPI/Math/Vector3.h"

namespace DivivUvozev
{
struct Rect
{
    float m_XMin = 0, m_YMin = 0, m_Width = 0, m_Height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : m_XMin(x), m_YMin(y), m_Width(width), m_Height(height) {}
    // Edges 1, 2, 4, 6 give the corner (1, 2) and size 3 by 4. A maximum below its minimum is kept
    // as a negative size, and such a rectangle contains no point.
    static Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) { return {xmin, ymin, xmax - xmin, ymax - ymin}; }
    void Set(float x, float y, float width, float height) { *this = Rect(x, y, width, height); }

    float x() const { return m_XMin; }
    void set_x(float value) { m_XMin = value; }
    float y() const { return m_YMin; }
    void set_y(float value) { m_YMin = value; }
    float width() const { return m_Width; }
    void set_width(float value) { m_Width = value; }
    float height() const { return m_Height; }
    void set_height(float value) { m_Height = value; }
    float xMin() const { return m_XMin; }
    float yMin() const { return m_YMin; }
    float xMax() const { return m_XMin + m_Width; }
    float yMax() const { return m_YMin + m_Height; }
    Vector2 position() const { return {m_XMin, m_YMin}; }
    Vector2 size() const { return {m_Width, m_Height}; }
    Vector2 center() const { return {x() + width() * 0.5f, y() + height() * 0.5f}; }

    // Minimum edges inside, maximum edges outside; z is ignored.
    bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    // The explicit Vector2 selects the other overload; passing p itself would call this one again.
    bool Contains(Vector3 p) const { return Contains(Vector2(p)); }

    bool Equals(System::Object* other) const;
    int32_t GetHashCode() const;
    Ref<System::String> ToString() const;
};

// A NaN field makes this false even against itself, whereas Equals accepts a pair of NaNs.
inline bool operator==(const Rect& a, const Rect& b)
{
    return a.x() == b.x() && a.y() == b.y() && a.width() == b.width() && a.height() == b.height();
}
} // namespace DivivUvozev
