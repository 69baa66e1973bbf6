#pragma once
// Writes "DNAV" tiles and "MSET" tile sets from convex polygons given per
// tile: neighbours inside the tile and on its borders, detail fans, a bounds
// tree and off-mesh connections. Polygons wind so that dtTriArea2D of their
// first three corners is positive.
#include "Runtime/Navigation/Core/NavMeshData.h"

#include <cstdint>
#include <vector>

struct NavBuildPolygon
{
    uint8_t vertCount = 0;
    uint16_t verts[kDtMaxPolyVerts] = {};
    uint8_t area = 0;
    uint32_t flags = 1;
};

struct NavBuildOffMeshLink
{
    float start[3] = {};
    float end[3] = {};
    float radius = 0.5f;
    float costOverride = -1.0f;
    bool bidirectional = true;
    uint8_t side = kDtInsideTile; // direction of the tile holding the landing point
    uint8_t area = 0;
    uint32_t flags = 1;
    int32_t userId = 0;
};

struct NavBuildTile
{
    int x = 0, y = 0, layer = 0;
    std::vector<float> verts; // x, y, z per vertex
    std::vector<NavBuildPolygon> polys;
    std::vector<NavBuildOffMeshLink> offMeshLinks;
    float walkableHeight = 2.0f;
    float walkableRadius = 0.5f;
    float walkableClimb = 0.5f;
    bool heightMesh = false;
    bool boundsTree = true;
};

class NavMeshTileBuilder
{
public:
    explicit NavMeshTileBuilder(const dtNavMeshSetup& setup) : m_setup(setup) {}

    std::vector<uint8_t> buildTile(const NavBuildTile& tile) const;
    // Tile i goes to slot i with salt 1.
    std::vector<uint8_t> buildTileSet(const std::vector<NavBuildTile>& tiles) const;

private:
    dtNavMeshSetup m_setup;
};
