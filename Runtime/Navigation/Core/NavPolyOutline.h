#pragma once
// The x-z outlines of a tile's polygons, ready for closest-point tests: each
// corner with the edge to the next corner and its squared length, made once
// when the tile is inserted. They hold the very values a walk over the
// corners computes, so tests that read them give the same bits.
#include "Runtime/Navigation/Core/NavMeshData.h"

#include <cstdint>

struct dtMeshTile;

struct dtOutlineEdge
{
    float x, z;     // corner j
    float dx, dz;   // corner j + 1 minus corner j
    float lengthSq; // dx * dx + dz * dz
};

struct dtPolyOutline
{
    uint32_t firstEdge; // the polygon's corners are edges firstEdge .. firstEdge + vertCount - 1
    // Every corner and detail vertex has one height, bit for bit, and it is not -0.
    uint32_t flatSurface;
};

// Fills tile.outlines and tile.outlineEdges from the tile's polygons, in one
// allocation; false when memory runs out.
bool dtBuildTileOutlines(dtMeshTile& tile);
void dtFreeTileOutlines(dtMeshTile& tile);
