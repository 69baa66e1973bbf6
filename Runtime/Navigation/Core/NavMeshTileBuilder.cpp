/*
 * Turns lists of convex polygons and off-mesh links into the byte blobs of navigation tiles.
 * buildTile first works in memory: it gathers vertices, matches shared edges, marks edges on the
 * tile border, fans polygons into detail triangles and builds the bounds tree. Only then does it
 * copy out the header and the sections, since the header comes first and must already hold the
 * final counts. buildTileSet writes a set header, then each tile behind a record of its reference
 * and size. The methods share only the setup, which they read for the grid origin and tile size.
 */
#include "Runtime/Navigation/Core/NavMeshTileBuilder.h"

#include "Runtime/Navigation/Core/NavMesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// One polygon's bounds in quantised tile units. The index travels with the box because sorting
// takes the boxes out of polygon order.
struct BuilderBox
{
    uint16_t bmin[3], bmax[3];
    int poly;
};

// The write position in the packed stream need not suit T's alignment, so the value is copied as
// bytes. T must be trivially copyable.
template <class T>
void BuilderAppend(std::vector<uint8_t>& out, const T& value)
{
    const size_t at = out.size();
    out.resize(at + sizeof(T));
    std::memcpy(out.data() + at, &value, sizeof(T));
}

// Depth-first bounds tree: a leaf per polygon, an internal node's index is
// minus the size of its subtree.
void BuilderSubdivide(std::vector<BuilderBox>& boxes, int begin, int end, std::vector<dtBoundsNode>& nodes)
{
    // The range must hold at least one box; an empty one would split into itself without end. n
    // boxes give 2n - 1 nodes.
    const size_t at = nodes.size();
    nodes.push_back({});
    // Good only until the recursive calls below, whose push_back can move the array. That is why
    // the last line goes through nodes[at] instead.
    dtBoundsNode& node = nodes[at];
    if (end - begin == 1)
    {
        std::memcpy(node.bmin, boxes[begin].bmin, sizeof(node.bmin));
        std::memcpy(node.bmax, boxes[begin].bmax, sizeof(node.bmax));
        // Leaves hold an index of zero or more and internal nodes a negative one, so the sign
        // tells them apart.
        node.index = boxes[begin].poly;
        return;
    }
    uint16_t lo[3] = {0xFFFF, 0xFFFF, 0xFFFF}, hi[3] = {0, 0, 0};
    for (int i = begin; i < end; ++i)
        for (int k = 0; k < 3; ++k)
            lo[k] = std::min(lo[k], boxes[i].bmin[k]), hi[k] = std::max(hi[k], boxes[i].bmax[k]);
    std::memcpy(node.bmin, lo, sizeof(lo));
    std::memcpy(node.bmax, hi, sizeof(hi));
    // Only x and z compete for the split, x winning a tie; height is ignored.
    const int axis = (hi[0] - lo[0] >= hi[2] - lo[2]) ? 0 : 2;
    // The sum is twice the box centre, which orders the same as the centre. It is computed in int,
    // so two 16-bit values cannot wrap.
    std::sort(boxes.begin() + begin, boxes.begin() + end, [axis](const BuilderBox& a, const BuilderBox& b) {
        return a.bmin[axis] + a.bmax[axis] < b.bmin[axis] + b.bmax[axis];
    });
    const int mid = begin + (end - begin) / 2;
    BuilderSubdivide(boxes, begin, mid, nodes);
    BuilderSubdivide(boxes, mid, end, nodes);
    // Three boxes split 1 and 2: the root stores -5, the right child -3. Adding 5 to the root's
    // position lands just past its subtree.
    nodes[at].index = -int32_t(nodes.size() - at);
}

// Gives 0 for the +x side, 2 for +z, 4 for -x, 6 for -z, and -1 when the edge does not lie along a
// side. Both ends must be within eps of the same side.
int BuilderBorderDirection(const float* a, const float* b, const float* bmin, const float* bmax)
{
    const float eps = 1e-3f;
    const auto on = [eps](float u, float v, float line) { return std::fabs(u - line) < eps && std::fabs(v - line) < eps; };
    if (on(a[0], b[0], bmax[0]))
        return 0;
    if (on(a[2], b[2], bmax[2]))
        return 2;
    if (on(a[0], b[0], bmin[0]))
        return 4;
    if (on(a[2], b[2], bmin[2]))
        return 6;
    return -1;
}
} // namespace

std::vector<uint8_t> NavMeshTileBuilder::buildTile(const NavBuildTile& in) const
{
    const int groundCount = int(in.polys.size());
    const int offMeshCount = int(in.offMeshLinks.size());
    std::vector<float> verts = in.verts;
    for (const NavBuildOffMeshLink& link : in.offMeshLinks)
    {
        // Endpoints go behind the ground vertices, so the indices in the source polygons stay
        // valid.
        verts.insert(verts.end(), link.start, link.start + 3);
        verts.insert(verts.end(), link.end, link.end + 3);
    }
    const int vertCount = int(verts.size() / 3);

    dtTileHeader h{};
    h.magic = kDtTileMagic;
    h.version = kDtTileVersion;
    h.x = in.x, h.y = in.y, h.layer = in.layer;
    h.polyCount = groundCount + offMeshCount;
    h.vertCount = vertCount;
    h.offMeshCount = offMeshCount;
    h.offMeshBase = groundCount;
    h.flags = in.heightMesh ? kDtTileHeightMesh : 0;
    h.walkableHeight = in.walkableHeight, h.walkableRadius = in.walkableRadius, h.walkableClimb = in.walkableClimb;
    h.bmin[0] = m_setup.origin[0] + float(in.x) * m_setup.tileWidth;
    h.bmin[2] = m_setup.origin[2] + float(in.y) * m_setup.tileHeight;
    h.bmax[0] = h.bmin[0] + m_setup.tileWidth;
    h.bmax[2] = h.bmin[2] + m_setup.tileHeight;
    // The height range covers off-mesh endpoints too, as they are already in verts. A tile without
    // vertices gets 0 to 0.
    h.bmin[1] = vertCount ? verts[1] : 0.0f;
    h.bmax[1] = h.bmin[1];
    for (int i = 0; i < vertCount; ++i)
        h.bmin[1] = std::min(h.bmin[1], verts[i * 3 + 1]), h.bmax[1] = std::max(h.bmax[1], verts[i * 3 + 1]);
    const float extent = std::max({h.bmax[0] - h.bmin[0], h.bmax[1] - h.bmin[1], h.bmax[2] - h.bmin[2], 1e-3f});
    // Keeps quantised offsets within 16 bits: an extent of 1000 gives a factor of 65 and a largest
    // value of 65000, while an extent of 64 is capped at 100. The 1e-3 floor above rules out
    // division by zero.
    h.bvQuantFactor = std::min(100.0f, 65000.0f / extent);

    std::vector<dtPolygon> polys(static_cast<size_t>(h.polyCount));
    int linkCount = 16 + 4 * offMeshCount;
    for (int i = 0; i < groundCount; ++i)
    {
        const NavBuildPolygon& src = in.polys[i];
        dtPolygon& p = polys[i];
        p.firstLink = kDtNullLink;
        p.vertCount = src.vertCount;
        p.areaAndType = uint8_t(src.area & 0x3F);
        p.flags = src.flags;
        std::copy(src.verts, src.verts + src.vertCount, p.verts);
        for (int j = 0; j < src.vertCount; ++j)
        {
            const uint16_t a = src.verts[j], b = src.verts[(j + 1) % src.vertCount];
            // Polygons wind the same way, so a neighbour runs through the shared edge from b to a.
            // The stored number is the index plus one, because 0 means no neighbour; the search
            // ends at the first polygon that matches.
            for (int k = 0; k < groundCount && p.neis[j] == 0; ++k)
            {
                const NavBuildPolygon& other = in.polys[k];
                for (int m = 0; k != i && m < other.vertCount; ++m)
                    if (other.verts[m] == b && other.verts[(m + 1) % other.vertCount] == a)
                        p.neis[j] = uint16_t(k + 1);
            }
            if (p.neis[j] != 0)
            {
                linkCount += 1;
                continue;
            }
            // Only edges without an inner neighbour get here. Direction 0 is a valid side, hence
            // the test for d >= 0; an edge with -1 keeps 0 and counts no links.
            const int d = BuilderBorderDirection(&verts[a * 3], &verts[b * 3], h.bmin, h.bmax);
            if (d >= 0)
                p.neis[j] = uint16_t(kDtExternalLink | d), linkCount += 4;
        }
    }
    std::vector<dtOffMeshLinkRecord> records(static_cast<size_t>(offMeshCount));
    for (int i = 0; i < offMeshCount; ++i)
    {
        const NavBuildOffMeshLink& src = in.offMeshLinks[i];
        dtPolygon& p = polys[size_t(groundCount + i)];
        p.firstLink = kDtNullLink;
        p.vertCount = 2;
        // With 10 ground vertices, link 1 uses vertices 12 and 13, matching the order in which the
        // endpoints were appended.
        p.verts[0] = uint16_t(in.verts.size() / 3 + size_t(i) * 2);
        p.verts[1] = uint16_t(p.verts[0] + 1);
        // The area takes the low six bits and the type the two above, so an area of 70 would be
        // stored as 6.
        p.areaAndType = uint8_t((src.area & 0x3F) | (kDtPolyTypeOffMesh << 6));
        p.flags = src.flags;
        dtOffMeshLinkRecord& r = records[i];
        std::copy(src.start, src.start + 3, r.start);
        std::copy(src.end, src.end + 3, r.end);
        r.radius = src.radius, r.costOverride = src.costOverride;
        r.poly = uint16_t(groundCount + i);
        r.flags = src.bidirectional ? 1 : 0;
        r.side = src.side;
        r.userId = src.userId;
    }
    h.maxLinkCount = linkCount;

    std::vector<dtDetailSubMesh> detail(static_cast<size_t>(groundCount));
    std::vector<dtDetailTriangle> tris;
    for (int i = 0; i < groundCount; ++i)
    {
        detail[i].triBase = uint32_t(tris.size());
        // A polygon of five corners gives the fan (0,1,2), (0,2,3), (0,3,4). Corner numbers are
        // local to the polygon.
        for (int k = 1; k + 1 < polys[i].vertCount; ++k)
            tris.push_back({{0, uint16_t(k), uint16_t(k + 1)}, 0});
        detail[i].triCount = uint16_t(tris.size() - detail[i].triBase);
    }
    h.detailMeshCount = groundCount;
    h.detailTriCount = int(tris.size());

    std::vector<dtBoundsNode> nodes;
    if (in.boundsTree && groundCount > 0)
    {
        std::vector<BuilderBox> boxes(static_cast<size_t>(groundCount));
        for (int i = 0; i < groundCount; ++i)
        {
            boxes[i].poly = i;
            for (int k = 0; k < 3; ++k)
            {
                float lo = verts[polys[i].verts[0] * 3 + k], hi = lo;
                for (int j = 1; j < polys[i].vertCount; ++j)
                    lo = std::min(lo, verts[polys[i].verts[j] * 3 + k]), hi = std::max(hi, verts[polys[i].verts[j] * 3 + k]);
                // Rounding the low side down and the high side up keeps the box from shrinking:
                // 123.4 becomes 123 as a minimum and 124 as a maximum.
                boxes[i].bmin[k] = uint16_t(std::clamp(std::floor((lo - h.bmin[k]) * h.bvQuantFactor), 0.0f, 65535.0f));
                boxes[i].bmax[k] = uint16_t(std::clamp(std::ceil((hi - h.bmin[k]) * h.bvQuantFactor), 0.0f, 65535.0f));
            }
        }
        BuilderSubdivide(boxes, 0, groundCount, nodes);
    }
    h.bvNodeCount = int(nodes.size());

    std::vector<uint8_t> out;
    // The sections follow with no lengths between them, so their order and the header's counts are
    // all that locates them.
    BuilderAppend(out, h);
    for (float v : verts)
        BuilderAppend(out, v);
    for (const dtPolygon& p : polys)
        BuilderAppend(out, p);
    // Only zeroed room for links is written; each polygon's firstLink is still null at this point.
    out.resize(out.size() + size_t(linkCount) * sizeof(dtPolygonLink), 0);
    for (const dtDetailSubMesh& d : detail)
        BuilderAppend(out, d);
    for (const dtDetailTriangle& t : tris)
        BuilderAppend(out, t);
    for (const dtBoundsNode& n : nodes)
        BuilderAppend(out, n);
    for (const dtOffMeshLinkRecord& r : records)
        BuilderAppend(out, r);
    return out;
}

std::vector<uint8_t> NavMeshTileBuilder::buildTileSet(const std::vector<NavBuildTile>& tiles) const
{
    std::vector<uint8_t> out;
    BuilderAppend(out, dtTileSetHeader{kDtTileSetMagic, kDtTileSetVersion, int32_t(tiles.size()), m_setup});
    for (size_t i = 0; i < tiles.size(); ++i)
    {
        const std::vector<uint8_t> tile = buildTile(tiles[i]);
        BuilderAppend(out, dtTileSetRecord{dtTileRefFor(m_setup, uint32_t(i), 1), int32_t(tile.size())});
        out.insert(out.end(), tile.begin(), tile.end());
    }
    return out;
}
