/*
 * Answers a fixture's placed shape, reusing a stored one when a four-vertex polygon and its pose
 * are unchanged and calling PlaceShape otherwise. Each entry keeps a copy of the inputs it was
 * built from to compare against. The reference handed out holds only until a later call, which may
 * refill m_Other or move the table.
 */
#include "Runtime/Physics2D/PlacedShapeCache2D.h"

#include <cstring>

namespace
{
// The differing bits of two blocks, eight bytes at a time (`size` is a multiple of 8).
template<size_t size> uint64_t DifferingBits(const void* a, const void* b)
{
    uint64_t differ = 0;
    for (size_t i = 0; i < size; i += 8)
    {
        uint64_t x, y;
        std::memcpy(&x, static_cast<const char*>(a) + i, 8);
        std::memcpy(&y, static_cast<const char*>(b) + i, 8);
        // XOR leaves the bits that differ and OR gathers them, so one test against zero covers the
        // whole block.
        differ |= x ^ y;
    }
    return differ;
}
} // namespace

const PlacedShape2D& PlacedShapeCache2D::Of(b2Fixture* fixture, int32_t proxyId)
{
    const b2Shape& shape = *fixture->GetShape();
    const b2Transform& xf = fixture->GetBody()->GetTransform();
    if (proxyId < 0 || shape.GetType() != b2Shape::e_polygon || static_cast<const b2PolygonShape&>(shape).m_count != 4)
        return m_Other = PlaceShape(shape, xf);
    const auto& polygon = static_cast<const b2PolygonShape&>(shape);
    if (size_t(proxyId) >= m_Entries.size())
        m_Entries.resize(size_t(proxyId) + 1);
    // A new entry's null fixture fails the first test below, so its unfilled arrays are not
    // compared.
    Entry& entry = m_Entries[size_t(proxyId)];
    // Shapes are compared by content: a new fixture may take a gone one's address.
    if (entry.fixture == fixture && entry.placed.shape == &shape &&
        (DifferingBits<sizeof xf>(&entry.placed.xf, &xf) |
         DifferingBits<sizeof entry.vertices>(entry.vertices, polygon.m_vertices) |
         DifferingBits<sizeof entry.normals>(entry.normals, polygon.m_normals)) == 0 &&
        std::memcmp(&entry.radius, &polygon.m_radius, sizeof entry.radius) == 0)
        return entry.placed;
    entry.fixture = fixture;
    std::memcpy(entry.vertices, polygon.m_vertices, sizeof entry.vertices);
    std::memcpy(entry.normals, polygon.m_normals, sizeof entry.normals);
    entry.radius = polygon.m_radius;
    entry.placed = PlaceShape(shape, xf);
    return entry.placed;
}
