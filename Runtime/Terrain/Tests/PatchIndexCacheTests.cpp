/*
 * Checks the triangle strips that draw a terrain patch of 17 x 17 vertices, one strip per 4-bit
 * mask of its sides. The helpers turn strip indices back into points on the patch, and from these
 * the tests verify that triangles cover every quad once, wind one way and touch the right edge
 * vertices.
 */
#include "Runtime/Meshes/TriangleStrips.h"
#include "Runtime/Terrain/PatchIndexCache.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace
{
struct PatchPoint
{
    double i, j;
};

// Vertices are numbered i * 17 + j, so index 18 is the point (1, 1).
PatchPoint VertexPoint(int index) { return {double(index / 17), double(index % 17)}; }

// Twice the signed area of abc. The winding wanted here is negative: (0, 0), (0, 1), (1, 1) gives
// 0 * 1 - 1 * 1 = -1.
double Cross(PatchPoint a, PatchPoint b, PatchPoint c) { return (b.i - a.i) * (c.j - a.j) - (b.j - a.j) * (c.i - a.i); }

bool StrictlyInside(PatchPoint p, PatchPoint a, PatchPoint b, PatchPoint c)
{
    // Three equal signs mean inside, for either winding. A triangle without area gives no hit, so
    // degenerate ones do not count as cover.
    const double d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
    return (d1 < 0 && d2 < 0 && d3 < 0) || (d1 > 0 && d2 > 0 && d3 > 0);
}

// Every quad probed at two points off all the lines the triangles use.
int PointsNotCoveredOnce(const std::vector<uint32_t>& triangles)
{
    int faults = 0;
    for (int i = 0; i < 16; ++i)
        for (int j = 0; j < 16; ++j)
            for (PatchPoint offset : {PatchPoint{0.31, 0.57}, PatchPoint{0.73, 0.19}})
            {
                const PatchPoint p{i + offset.i, j + offset.j};
                int hits = 0;
                for (size_t t = 0; t < triangles.size(); t += 3)
                    hits += StrictlyInside(p, VertexPoint(int(triangles[t])), VertexPoint(int(triangles[t + 1])),
                                           VertexPoint(int(triangles[t + 2])));
                // No hit is a gap, two or more an overlap; both count as one fault. The two probes
                // lie on opposite sides of the quad's i = j diagonal.
                faults += hits != 1;
            }
    return faults;
}

// Which edge vertices the triangles use: 17 per side, in the order -x, +x, +z, -z.
std::vector<int> UsedEdgeVertices(const std::vector<uint32_t>& triangles, int side)
{
    std::vector<int> used;
    for (int k = 0; k < 17; ++k)
    {
        // The side fixes one coordinate and k walks the other. Corners belong to two sides, so k =
        // 0 and 16 turn up for both.
        const int i = side == 0 ? 0 : side == 1 ? 16 : k;
        const int j = side == 2 ? 16 : side == 3 ? 0 : k;
        for (uint32_t index : triangles)
            if (int(index) == i * 17 + j)
            {
                used.push_back(k);
                break;
            }
    }
    return used;
}
} // namespace

TEST(PatchIndexCacheTest, EveryMaskMakesOneStripCoveringThePatchOnceWithOneWinding)
{
    PatchIndexCache cache;
    for (int mask = 0; mask < 16; ++mask)
    {
        const std::vector<uint16_t>& strip = cache.GetIndices(mask);
        ASSERT_FALSE(strip.empty()) << "mask " << mask;
        std::vector<uint32_t> triangles;
        DestripifyToInts(strip.data(), uint32_t(strip.size()), triangles);
        // Equal counts show that the joins inside the strip neither lose triangles nor leave
        // degenerate ones in the list.
        EXPECT_EQ(triangles.size(), PatchIndexCache::BuildTriangles(mask).size()) << "mask " << mask;
        EXPECT_EQ(PointsNotCoveredOnce(triangles), 0) << "mask " << mask;
        for (size_t t = 0; t < triangles.size(); t += 3)
            ASSERT_LT(Cross(VertexPoint(int(triangles[t])), VertexPoint(int(triangles[t + 1])),
                            VertexPoint(int(triangles[t + 2]))),
                      0.0)
                << "mask " << mask << " triangle " << t / 3 << " winds like (v(i,j), v(i,j+1), v(i+1,j+1))";
        for (int side = 0; side < 4; ++side)
        {
            const std::vector<int> used = UsedEdgeVertices(triangles, side);
            // A set bit keeps all 17 vertices of that side. A clear bit skips the odd ones, so the
            // edge meets one with half as many quads without cracks.
            if (mask & (1 << side))
            {
                EXPECT_EQ(used.size(), 17u) << "mask " << mask << " side " << side;
            }
            else
            {
                EXPECT_EQ(used, (std::vector<int>{0, 2, 4, 6, 8, 10, 12, 14, 16})) << "mask " << mask << " side " << side;
            }
        }
    }
}

TEST(PatchIndexCacheTest, TriangleCountsOfTheFullAndTheCoarsestMask)
{
    struct Case
    {
        int mask;
        size_t triangles;
    };
    // 16 * 16 quads make 512 triangles. Each coarse side drops 8 vertices and with them 8
    // triangles: 512 - 4 * 8 = 480.
    for (const Case& c : {Case{15, 512}, Case{0, 480}, Case{31, 512}})
    {
        // A new cache per case makes mask 31 build its own strip instead of finding the one made
        // for 15.
        PatchIndexCache cache;
        const std::vector<uint16_t>& strip = cache.GetIndices(c.mask);
        EXPECT_EQ(size_t(CountTrianglesInStrip(strip.data(), uint32_t(strip.size()))), c.triangles) << c.mask;
        EXPECT_EQ(PatchIndexCache::BuildTriangles(c.mask).size(), c.triangles * 3) << c.mask;
    }
    PatchIndexCache cache;
    EXPECT_EQ(&cache.GetIndices(15), &cache.GetIndices(31)) << "the mask is taken modulo 16";
}
