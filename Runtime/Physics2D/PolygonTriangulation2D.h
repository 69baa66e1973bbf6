#pragma once
// The working buffers of one polygon decomposition: counter-clockwise
// triangles over welded corner points, then joined into convex pieces.
// The caller keeps one between decompositions so that a rebuild allocates
// little (the 2D manager holds the colliders' one).
#include <cstdint>
#include <vector>

#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Physics2D/Box2DAdapter.h"

inline constexpr int kMaxPolygonPieceVertices = 8;

struct PolygonPiece2D
{
    uint32_t vertices[kMaxPolygonPieceVertices];
    int count = 0;
};

struct PolygonTriangulation2D
{
    std::vector<Vector2f> pathPoints;
    std::vector<Vector2f> corners;
    std::vector<Vector2f> points;
    std::vector<PolygonPiece2D> pieces;
    std::vector<PolygonPiece2D> triangles;
    std::vector<uint32_t> slots; // hashed point and edge look-ups
    std::vector<uint32_t> indexOf;
    std::vector<uint32_t> joinedInto;
    // A collider's rebuild: its convex pieces and their library shapes.
    std::vector<std::vector<Vector2f>> outlinePieces;
    std::vector<b2PolygonShape> shapes;
    std::vector<const b2Shape*> shapePointers;
};
