// The outline records a tile keeps must give exactly what a walk over the
// polygon's corners gives, and the search's estimates must be exactly the
// distance to the closest point, whichever way they are found.
#include "Runtime/Navigation/Core/NavGeometry.h"
#include "Runtime/Navigation/Core/Testing/NavTestMeshes.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

using namespace navtest;

namespace
{
uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

void ExpectSameBits(const float* a, const float* b)
{
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(Bits(a[k]), Bits(b[k])) << "coordinate " << k << ": " << a[k] << " against " << b[k];
}

// The closest outline point by the plain walk over the corners: the point
// itself inside (crossing rule), else the nearest point of the first
// nearest edge.
void CornerWalk(const dtMeshTile* tile, const dtPolygon& poly, const float* point, float* closest)
{
    const int n = poly.vertCount;
    bool inside = false;
    int best = 0;
    float bestDist = 0.0f, bestT = 0.0f;
    for (int j = 0; j < n; ++j)
    {
        const float* a = dtPolyVertex(tile, poly, j);
        const float* b = dtPolyVertex(tile, poly, (j + 1) % n);
        if (((b[2] > point[2]) != (a[2] > point[2])) &&
            (point[0] < (a[0] - b[0]) * (point[2] - b[2]) / (a[2] - b[2]) + b[0]))
            inside = !inside;
        float t;
        const float d = distanceToSegmentSq2D(point, a, b, t);
        if (j == 0 || d < bestDist)
            best = j, bestDist = d, bestT = t;
    }
    if (inside)
        return dtCopy(closest, point);
    dtLerp(closest, dtPolyVertex(tile, poly, best), dtPolyVertex(tile, poly, (best + 1) % n), bestT);
}

// A 3 x 3 grid whose cells are a third of the tile wide (corners that are
// not exact in binary), with the inner corners pushed off the grid, sloped,
// and every other cell cut into two triangles.
NavBuildTile SkewedTile(const dtNavMeshSetup& setup, float slope)
{
    NavBuildTile tile = GridTile(setup, 0, 0, 3);
    for (size_t i = 0; i < tile.verts.size(); i += 3)
    {
        float* v = &tile.verts[i];
        const bool inner = v[0] > 0.0f && v[0] < 10.0f && v[2] > 0.0f && v[2] < 10.0f;
        if (inner)
            v[0] += 0.37f * (v[2] - 5.0f) / 5.0f, v[2] -= 0.29f * (v[0] - 5.0f) / 5.0f;
        v[1] = slope * (0.3f * v[0] - 0.7f * v[2]);
    }
    std::vector<NavBuildPolygon> polys;
    for (size_t i = 0; i < tile.polys.size(); ++i)
    {
        const NavBuildPolygon& q = tile.polys[i];
        if (i % 2 == 0)
        {
            polys.push_back(q);
            continue;
        }
        NavBuildPolygon a = q, b = q;
        a.vertCount = b.vertCount = 3;
        b.verts[1] = q.verts[2], b.verts[2] = q.verts[3];
        polys.push_back(a), polys.push_back(b);
    }
    tile.polys = polys;
    return tile;
}

// Points that meet every case of the walk: the corners themselves, points on
// the corners' z rows (where the crossing test starts and stops), edge
// middles, points just off the edges, and points far off in every direction.
std::vector<float> ProbePoints(const dtMeshTile* tile, const dtPolygon& poly)
{
    std::vector<float> points;
    const auto add = [&points](float x, float y, float z) { points.insert(points.end(), {x, y, z}); };
    for (int j = 0; j < poly.vertCount; ++j)
    {
        const float* a = dtPolyVertex(tile, poly, j);
        const float* b = dtPolyVertex(tile, poly, (j + 1) % poly.vertCount);
        add(a[0], 0.5f, a[2]);
        for (const float dx : {-3.0f, -0.01f, 0.01f, 3.0f})
            add(a[0] + dx, 0.5f, a[2]);
        const float mx = 0.5f * (a[0] + b[0]), mz = 0.5f * (a[2] + b[2]);
        add(mx, 0.5f, mz);
        add(mx + 1e-3f * (b[2] - a[2]), 0.5f, mz - 1e-3f * (b[0] - a[0]));
        add(mx - 1e-3f * (b[2] - a[2]), 0.5f, mz + 1e-3f * (b[0] - a[0]));
    }
    for (const float x : {-40.0f, 1.7f, 5.1f, 47.0f})
        for (const float z : {-35.0f, 2.3f, 6.6f, 52.0f})
            add(x, -1.0f, z);
    return points;
}

std::vector<dtPolyRef> GroundPolys(const dtNavMesh& mesh)
{
    std::vector<dtPolyRef> refs;
    const dtMeshTile* tile = mesh.tileAt(0);
    for (int i = 0; i < tile->header->offMeshBase; ++i)
        refs.push_back(mesh.encodePolyId(tile->salt, 0, uint32_t(i)));
    return refs;
}

class TiltedHeight final : public dtHeightQuery
{
public:
    dtStatusCode getHeight(const dtMeshTile*, const dtPolygon*, const float* point, float* height) const override
    {
        *height = 0.125f * point[0] - 0.0625f * point[2];
        return kDtSuccess;
    }
};
} // namespace

TEST(NavPolyOutline, ClosestOutlinePointIsTheCornerWalksPointBitForBit)
{
    const dtNavMeshSetup setup = StandardSetup();
    for (const float slope : {0.0f, 0.35f})
    {
        MeshPtr mesh = LoadMesh(setup, {SkewedTile(setup, slope)});
        QueryPtr query(dtNavMeshQuery::create(mesh.get(), 16));
        const dtMeshTile* tile = mesh->tileAt(0);
        for (const dtPolyRef ref : GroundPolys(*mesh))
        {
            const dtPolygon& poly = tile->polys[mesh->decodePolyIdPoly(ref)];
            const std::vector<float> points = ProbePoints(tile, poly);
            for (size_t i = 0; i < points.size(); i += 3)
            {
                float expected[3], got[3];
                CornerWalk(tile, poly, &points[i], expected);
                ASSERT_EQ(query->closestPointOnPolyOutline(ref, &points[i], got), kDtSuccess);
                SCOPED_TRACE(testing::Message() << "polygon " << ref << " point " << points[i] << ", "
                                                << points[i + 2]);
                ExpectSameBits(got, expected);
            }
        }
    }
}

// Every node's estimate is dtDist(end, closest point) * 0.999 with the
// closest point the query gives: on level ground (also at -0), on a slope,
// and with a height hook, which the flat-ground shortcut must not bypass.
TEST(NavPolyOutline, SearchEstimatesAreTheDistanceToTheClosestPoint)
{
    const dtNavMeshSetup setup = StandardSetup();
    struct Case
    {
        const char* name;
        NavBuildTile tile;
        bool hook;
    };
    NavBuildTile negativeZero = GridTile(setup, 0, 0, 6);
    for (size_t i = 1; i < negativeZero.verts.size(); i += 3)
        negativeZero.verts[i] = -0.0f;
    const Case cases[] = {
        {"level", GridTile(setup, 0, 0, 6, 0.25f), false},
        {"at -0", negativeZero, false},
        {"skewed slope", SkewedTile(setup, 0.35f), false},
        {"level with a height hook", GridTile(setup, 0, 0, 6, 0.25f), true},
    };
    const TiltedHeight hook;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MeshPtr mesh = LoadMesh(setup, {c.tile});
        QueryPtr query(dtNavMeshQuery::create(mesh.get(), 256));
        if (c.hook)
            query->setHeightQuery(&hook);
        dtQueryFilter filter;
        const float extents[3] = {1, 4, 1};
        // The end lies inside a polygon's z range, and above the ground.
        const float start[3] = {0.4f, 0, 0.6f}, end[3] = {8.9f, 0.7f, 7.3f};
        dtPolyRef startRef = 0, endRef = 0;
        query->findNearestPoly(start, extents, &filter, &startRef, nullptr);
        query->findNearestPoly(end, extents, &filter, &endRef, nullptr);
        ASSERT_NE(startRef, 0u);
        ASSERT_NE(endRef, 0u);
        ASSERT_EQ(query->beginPathSearch(startRef, endRef, start, end, &filter), kDtInProgress);
        ASSERT_EQ(query->continuePathSearch(1000, nullptr), kDtSuccess);
        const dtSearchNodePool* pool = query->nodePool();
        ASSERT_GT(pool->nodeCount(), 10);
        for (int i = 1; i <= pool->nodeCount(); ++i)
        {
            const dtSearchNode* node = pool->nodeAt(uint32_t(i));
            float closest[3];
            ASSERT_EQ(query->closestPointOnPolyByRef(node->id, end, closest), kDtSuccess);
            const float expected = node->id == endRef ? 0.0f : dtDist(end, closest) * 0.999f;
            EXPECT_EQ(Bits(node->heuristic), Bits(expected)) << "polygon " << node->id;
        }
    }
}

// A slot that is erased and given a different tile measures the new tile's
// polygons, not the outlines the old one left.
TEST(NavPolyOutline, AReusedSlotMeasuresTheNewTile)
{
    const dtNavMeshSetup setup = StandardSetup();
    MeshPtr mesh = LoadMesh(setup, {GridTile(setup, 0, 0, 2)});
    QueryPtr query(dtNavMeshQuery::create(mesh.get(), 16));
    ASSERT_EQ(mesh->eraseTile(mesh->tileRefOf(mesh->tileAt(0)), nullptr, nullptr), kDtSuccess);
    std::vector<uint8_t> data = NavMeshTileBuilder(setup).buildTile(GridTile(setup, 0, 0, 1, 2.0f));
    dtPolyRef tileRef = 0;
    ASSERT_EQ(mesh->insertTile(data.data(), int(data.size()), 0, 0, &tileRef), kDtSuccess);
    const dtPolyRef ref = tileRef | mesh->encodePolyId(0, 0, 0);
    const float east[3] = {15, 0, 5}, north[3] = {3, 0, 14};
    float out[3];
    ASSERT_EQ(query->closestPointOnPolyByRef(ref, east, out), kDtSuccess);
    const float onEast[3] = {10, 2, 5};
    ExpectSameBits(out, onEast);
    ASSERT_EQ(query->closestPointOnPolyOutline(ref, north, out), kDtSuccess);
    const float onNorth[3] = {3, 2, 10};
    ExpectSameBits(out, onNorth);
    ASSERT_EQ(mesh->eraseTile(tileRef, nullptr, nullptr), kDtSuccess);
}
