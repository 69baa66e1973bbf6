#pragma once
// Fuzz body of the polygon decomposition: bytes become up to four paths of
// up to 63 points (small grid coordinates, or raw floats that may be
// non-finite or huge); every piece that comes out must be one the library
// accepts. False when a piece is not.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Runtime/Physics2D/PolygonCollider2D.h"

inline bool FuzzPolygonDecomposition(const std::uint8_t* data, std::size_t size)
{
    std::size_t at = 0;
    auto byte = [&]() -> std::uint8_t { return at < size ? data[at++] : 0; };
    auto coordinate = [&](bool raw) {
        if (!raw)
            return float(std::int8_t(byte())) / 8.0f;
        std::uint8_t bytes[4] = {byte(), byte(), byte(), byte()};
        float value;
        std::memcpy(&value, bytes, 4);
        return value;
    };
    const std::uint8_t header = byte();
    const bool raw = (header & 0x80) != 0;
    Polygon2D polygon;
    polygon.SetPathCount(1 + (header & 3));
    for (int path = 0; path < polygon.GetPathCount(); ++path)
    {
        Polygon2D::Path points(byte() & 63);
        for (Vector2f& point : points)
        {
            point.x = coordinate(raw);
            point.y = coordinate(raw);
        }
        polygon.SetPath(path, points);
    }
    Matrix4x4f matrix;
    matrix.SetIdentity();
    std::vector<std::vector<Vector2f>> pieces;
    PolygonTriangulation2D triangulation;
    DecomposePolygon(polygon, matrix, pieces, triangulation);
    for (const std::vector<Vector2f>& piece : pieces)
        if (piece.size() < 3 || piece.size() > 8 || !IsValidPolygon2D(piece.data(), int(piece.size())))
            return false;
    return true;
}
