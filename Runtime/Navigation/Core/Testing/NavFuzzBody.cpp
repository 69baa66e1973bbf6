/*
 * Loads arbitrary bytes as a tile set and runs the main queries on each tile that ends up in the
 * mesh. Query results are not compared with expected values; they only feed later calls, so the
 * nearest polygons start the ray casts and the path search, and the found path goes on to the
 * straight path. The seeds come from the tile builder and give well-formed input to start from.
 */
#include "Runtime/Navigation/Core/Testing/NavFuzzBody.h"

#include "Runtime/Navigation/Core/NavMeshQuery.h"
#include "Runtime/Navigation/Core/NavMeshTileBuilder.h"
#include "Runtime/Navigation/Core/Testing/NavTestMeshes.h"

#include <cstring>

namespace navtest
{
namespace
{
void FuzzQueries(const dtNavMesh& mesh, const dtMeshTile& tile)
{
    QueryPtr query(dtNavMeshQuery::create(&mesh, 256));
    if (!query)
        return;
    dtQueryFilter filter;
    const float* lo = tile.header->bmin;
    const float* hi = tile.header->bmax;
    // On a tile spanning 0 to 10 in x and z, a is at (1, 2) and b at (9, 8), both at mid height.
    const float a[3] = {lo[0] + (hi[0] - lo[0]) * 0.1f, (lo[1] + hi[1]) * 0.5f, lo[2] + (hi[2] - lo[2]) * 0.2f};
    const float b[3] = {lo[0] + (hi[0] - lo[0]) * 0.9f, (lo[1] + hi[1]) * 0.5f, lo[2] + (hi[2] - lo[2]) * 0.8f};
    const float extents[3] = {2, 4, 2};
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    query->findNearestPoly(a, extents, &filter, &startRef, start);
    query->findNearestPoly(b, extents, &filter, &endRef, end);
    if (startRef == 0)
        return;
    float segments[6 * 16];
    dtPolyRef neighbours[16];
    int count = 0;
    query->collectWallSegments(startRef, &filter, segments, neighbours, &count, 16);
    float t, hit[3], normal[3], cost, height;
    dtPolyRef path[64];
    // Aims at b itself, so the casts and the slide run even when no polygon was found near b.
    query->castRay(startRef, start, b, &filter, &t, hit, normal, path, &count, 64);
    uint32_t flags;
    query->castRayWithCost(startRef, start, b, &filter, &t, normal, &flags, &cost, &height);
    query->slideAlongSurface(startRef, start, b, &filter, hit, path, &count, 64);
    if (endRef == 0)
        return;
    dtStatusCode status = query->beginPathSearch(startRef, endRef, start, end, &filter);
    // At most 64 rounds of 16, so a search that stays in progress cannot hold up the run.
    for (int i = 0; i < 64 && dtStatusInProgress(status); ++i)
        status = query->continuePathSearch(16, nullptr);
    if (dtStatusFailed(query->finishPathSearch(path, &count, 64)))
        return;
    float corners[3 * 16];
    uint8_t cornerFlags[16];
    dtPolyRef cornerRefs[16];
    int corners_count = 0;
    query->buildStraightPath(start, end, path, count, corners, cornerFlags, cornerRefs, &corners_count, 16);
}
} // namespace

void FuzzTileSetInput(const uint8_t* data, size_t size)
{
    // The 16 MiB cap also keeps the later cast of size to int lossless.
    if (size > (1u << 24))
        return;
    // Tiles are read in place, so they need the alignment of their records.
    std::vector<uint32_t> aligned((size + 3) / 4);
    // An empty input may come with a null pointer, which memcpy must not receive.
    if (size > 0)
        std::memcpy(aligned.data(), data, size);
    MeshPtr mesh(dtNavMesh::create());
    // The status is not read; slots with a header afterwards are queried, others skipped.
    mesh->loadTileSet(reinterpret_cast<const uint8_t*>(aligned.data()), int(size));
    for (int i = 0; i < mesh->maxTiles(); ++i)
        if (mesh->tileAt(i)->header != nullptr)
            FuzzQueries(*mesh, *mesh->tileAt(i));
}

std::vector<std::vector<uint8_t>> TileSetFuzzSeeds()
{
    const dtNavMeshSetup setup = StandardSetup();
    const NavMeshTileBuilder builder(setup);
    // Cell counts differ between neighbours, so border edges overlap only in part: 3 cells here
    // against 2 or 4 in the tile beside it.
    NavBuildTile flat = GridTile(setup, 1, 0, 3);
    flat.boundsTree = false;
    NavBuildTile raised = GridTile(setup, 0, 1, 2, 0.4f);
    NavBuildOffMeshLink jump;
    jump.start[0] = 1, jump.start[2] = 11, jump.end[0] = 9, jump.end[2] = 19;
    raised.offMeshLinks = {jump};
    return {
        builder.buildTileSet({WallTile(setup, true)}),
        builder.buildTileSet({GridTile(setup, 0, 0, 2), flat}),
        builder.buildTileSet({GridTile(setup, 0, 0, 4), flat, raised}),
    };
}
} // namespace navtest
