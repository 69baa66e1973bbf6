#include "Runtime/Terrain/PatchIndexCache.h"

#include "Runtime/Meshes/TriangleStrips.h"

#include <utility>

namespace
{
constexpr int kPatchSide = 17;
constexpr int kLast = kPatchSide - 1;

enum PatchEdgeBit
{
    kEdgeMinusX = 1,
    kEdgePlusX = 2,
    kEdgePlusZ = 4,
    kEdgeMinusZ = 8,
};

struct PatchCoord
{
    int i, j;
};

// Maps the coordinates of the first edge or corner onto the others.
struct PatchMirror
{
    bool flipI = false; // i -> 16 - i
    bool flipJ = false; // j -> 16 - j
    bool swap = false;  // (i, j) -> (j, i), applied first
    PatchCoord Apply(PatchCoord c) const
    {
        if (swap)
            std::swap(c.i, c.j);
        return {flipI ? kLast - c.i : c.i, flipJ ? kLast - c.j : c.j};
    }
};

// Appends one triangle winding like (v(i, j), v(i, j + 1), v(i + 1, j + 1)):
// a mirrored triangle has its order turned back.
void AddPatchTriangle(std::vector<int>& out, const PatchMirror& mirror, PatchCoord a, PatchCoord b, PatchCoord c)
{
    a = mirror.Apply(a);
    b = mirror.Apply(b);
    c = mirror.Apply(c);
    const int cross = (b.i - a.i) * (c.j - a.j) - (b.j - a.j) * (c.i - a.i);
    if (cross > 0)
        std::swap(a, b);
    for (const PatchCoord& p : {a, b, c})
        out.push_back(p.i * kPatchSide + p.j);
}

// Six fans of three triangles along the x = 0 edge, vertices 2 .. 14.
void AddPatchEdge(std::vector<int>& out, const PatchMirror& mirror)
{
    for (int k = 0; k < 6; ++k)
    {
        const int a = 2 + 2 * k;
        AddPatchTriangle(out, mirror, {1, a}, {0, a}, {1, a + 1});
        AddPatchTriangle(out, mirror, {0, a}, {0, a + 2}, {1, a + 1});
        AddPatchTriangle(out, mirror, {0, a + 2}, {1, a + 2}, {1, a + 1});
    }
}

// The block around v(1, 15) of the (x 0, z 16) corner; xSet and zSet say
// whether the corner's x and z edges use all their vertices.
void AddPatchCorner(std::vector<int>& out, const PatchMirror& mirror, bool xSet, bool zSet)
{
    if (!xSet && !zSet)
    {
        AddPatchTriangle(out, mirror, {0, 14}, {1, 15}, {1, 14});
        AddPatchTriangle(out, mirror, {1, 15}, {2, 16}, {2, 15});
        AddPatchTriangle(out, mirror, {0, 16}, {1, 15}, {0, 14});
        AddPatchTriangle(out, mirror, {2, 16}, {1, 15}, {0, 16});
    }
    else if (xSet)
    {
        AddPatchTriangle(out, mirror, {0, 16}, {1, 15}, {0, 15});
        AddPatchTriangle(out, mirror, {1, 15}, {2, 16}, {2, 15});
        AddPatchTriangle(out, mirror, {2, 16}, {1, 15}, {0, 16});
    }
    else
    {
        AddPatchTriangle(out, mirror, {1, 15}, {1, 14}, {0, 14});
        AddPatchTriangle(out, mirror, {0, 16}, {1, 15}, {0, 14});
        AddPatchTriangle(out, mirror, {1, 15}, {0, 16}, {1, 16});
    }
}
} // namespace

std::vector<int> PatchIndexCache::BuildTriangles(int edgeMask)
{
    const int mask = edgeMask & (kMasks - 1);
    std::vector<int> triangles;
    // Edges in the order x = 0, x = 16, z = 16, z = 0.
    const struct
    {
        int bit;
        PatchMirror mirror;
    } edges[] = {{kEdgeMinusX, {}},
                 {kEdgePlusX, {true, false, false}},
                 {kEdgePlusZ, {false, true, true}},
                 {kEdgeMinusZ, {false, false, true}}};
    for (const auto& edge : edges)
        if (!(mask & edge.bit))
            AddPatchEdge(triangles, edge.mirror);

    // Corners in the order (x 0, z 16), (x 16, z 16), (x 0, z 0), (x 16, z 0).
    const struct
    {
        int xBit, zBit;
        PatchMirror mirror;
    } corners[] = {{kEdgeMinusX, kEdgePlusZ, {}},
                   {kEdgePlusX, kEdgePlusZ, {true, false, false}},
                   {kEdgeMinusX, kEdgeMinusZ, {false, true, false}},
                   {kEdgePlusX, kEdgeMinusZ, {true, true, false}}};
    for (const auto& corner : corners)
    {
        const bool xSet = (mask & corner.xBit) != 0, zSet = (mask & corner.zBit) != 0;
        if (!(xSet && zSet))
            AddPatchCorner(triangles, corner.mirror, xSet, zSet);
    }

    const PatchMirror none;
    const int firstI = (mask & kEdgeMinusX) ? 0 : 1, lastI = (mask & kEdgePlusX) ? 15 : 14;
    const int firstJ = (mask & kEdgeMinusZ) ? 0 : 1, lastJ = (mask & kEdgePlusZ) ? 15 : 14;
    for (int i = firstI; i <= lastI; ++i)
        for (int j = firstJ; j <= lastJ; ++j)
        {
            AddPatchTriangle(triangles, none, {i, j}, {i, j + 1}, {i + 1, j + 1});
            AddPatchTriangle(triangles, none, {i, j}, {i + 1, j + 1}, {i + 1, j});
        }
    return triangles;
}

const std::vector<uint16_t>& PatchIndexCache::GetIndices(int edgeMask)
{
    const int mask = edgeMask & (kMasks - 1);
    if (!m_Built[size_t(mask)])
    {
        const std::vector<int> triangles = BuildTriangles(mask);
        std::vector<int> strip;
        if (Stripify(triangles.data(), int(triangles.size()), strip))
            m_Strips[size_t(mask)].assign(strip.begin(), strip.end());
        m_Built[size_t(mask)] = true;
    }
    return m_Strips[size_t(mask)];
}
