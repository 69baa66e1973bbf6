/*
 * Cuts box-shaped obstacles out of one navigation tile and puts the carved tile in its place.
 * CarveTile turns each box into planes grown by the agent's size, loads the ground polygons into a
 * CarveMesh, subtracts the shapes, links what is left and writes a new tile block. The geometry in
 * between is relative to the tile's centre, with corners snapped to a grid so that separate cuts
 * can share vertices. LoadTile, Carve, CompactAndLink and BuildTileData must run in that order. A
 * bad point or too many vertices sets a flag while carving, and BuildTileData then returns null.
 */
#include "Runtime/Navigation/CarveMesh.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Navigation/Core/NavMemory.h"
#include "Runtime/Navigation/Core/NavMesh.h"
#include "Runtime/Navigation/Core/NavTileValidation.h"
#include "Runtime/Navigation/NavMeshCarving.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <utility>

namespace
{
constexpr float kCarveAxisAlignedCos = 0.9848077f; // within 10 degrees
// Compared with a squared length, so an axis shorter than 0.0001 is refused.
constexpr float kCarveMinAxisSqr = 1e-8f;
// In the units of CarveCornerValue, twice a triangle's area on the ground plane. Being above zero,
// it also refuses straight corners.
constexpr float kCarveMinCornerValue = 0.01f;
constexpr float kCarveBorderEpsilon = 0.01f;
constexpr float kCarveMaxPlaneOffset = 1e6f;

Vector3f CarveCross(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

// The test is for exactly zero, which coincident corners give; a thin sliver still counts as
// having area.
bool CarveZeroArea(const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    const Vector3f n = CarveCross(b - a, c - a);
    return Dot(n, n) == 0.0f;
}

// Positive for a corner that turns the way the tile's polygons wind.
float CarveCornerValue(const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    // Height is ignored. With (x, z) corners (0, 0), (0, 1), (1, 1) the value is 1 * 1 - 1 * 0 =
    // 1, so going along +z and then +x is the positive turn.
    return (c.x - a.x) * (b.z - a.z) - (c.z - a.z) * (b.x - a.x);
}

// How far the agent's box [-r, -h, -r]..[r, 0, r] reaches along m.
float CarveAgentSupport(const Vector3f& m, float r, float h)
{
    // The box hangs below the origin because the tested point is where the agent stands: an
    // obstacle overhead must block the ground up to h beneath it. With r = 0.5 and h = 2, straight
    // down gives 2, straight up 0 and sideways along x 0.5.
    return r * std::fabs(m.x) + r * std::fabs(m.z) + (m.y < 0.0f ? h * -m.y : 0.0f);
}

// The remainder of a negative number is negative in C++, so n is added before the second one: -1
// of 5 becomes 4.
int CarveWrap(int i, int n) { return (i % n + n) % n; }

// Joins two pieces that share an edge, if the result is convex and fits a polygon. The sum loses
// two corners because both ends of the shared edge occur in each piece: two triangles make 3 + 3 -
// 2 = 4. The contents of merged count only when this returns true.
bool CarveTryMerge(const CarvePiece& a, const CarvePiece& b, CarvePiece& merged)
{
    const int na = int(a.size()), nb = int(b.size());
    if (na <= 2 || nb <= 2 || na + nb - 2 > kDtMaxPolyVerts)
        return false;
    for (int i = 0; i < na; ++i)
        for (int j = 0; j < nb; ++j)
        {
            // Both pieces wind the same way, so the shared edge runs from i to i + 1 in a and from
            // j - 1 to j in b, that is, backwards.
            if (!(a[size_t(i)] == b[size_t(j)]) || !(a[size_t((i + 1) % na)] == b[size_t(CarveWrap(j - 1, nb))]))
                continue;
            merged.clear();
            // Starts behind the shared edge, at a's corner i + 1, and leaves out a's corner i; b
            // supplies that one as its corner j. Each shared corner is thus written once.
            for (int k = 1; k < na; ++k)
                merged.push_back(a[size_t((i + k) % na)]);
            for (int k = 0; k < nb - 1; ++k)
                merged.push_back(b[size_t((j + k) % nb)]);
            const int n = int(merged.size());
            bool convex = true;
            // The corners at the ends of the removed edge can turn inwards or become straight, so
            // the whole ring is checked. If it fails, the search goes on to another shared edge.
            for (int k = 0; k < n && convex; ++k)
                convex = CarveCornerValue(merged[size_t(CarveWrap(k - 1, n))], merged[size_t(k)],
                                          merged[size_t((k + 1) % n)]) > kCarveMinCornerValue;
            if (convex)
                return true;
        }
    return false;
}

// A source polygon's detail mesh; none when the tile has none for it.
dtDetailSubMesh SourceDetail(const dtMeshTile& tile, int polygon)
{
    return polygon < tile.header->detailMeshCount ? tile.detailMeshes[polygon] : dtDetailSubMesh{0, 0, 0, 0};
}

template<class T> T* CarveSection(uint8_t* data, int64_t offset) { return reinterpret_cast<T*>(data + offset); }
} // namespace

Vector3f CarveMesh::Snap(const Vector3f& v) const
{
    // Rounds to the nearest grid point, with halves going up. With a cell of 0.25, 0.3 becomes
    // 0.25 and -0.3 becomes -0.25.
    return Vector3f(std::floor(v.x / cellSize + 0.5f) * cellSize, std::floor(v.y / cellSize + 0.5f) * cellSize,
                    std::floor(v.z / cellSize + 0.5f) * cellSize);
}

// The grid index of a coordinate, kept inside 32 bits for far-off points.
static uint32_t CarveGridIndex(float v, float cellSize)
{
    const double q = std::floor(double(v) / double(cellSize) + 0.5);
    // Clamped before the cast because converting a double outside the integer's range is
    // undefined. Going through 64 bits lets negative indices wrap to large unsigned ones.
    return uint32_t(int64_t(std::clamp(q, -2147483648.0, 2147483647.0)));
}

// Expects a snapped point: only then do equal positions give equal indices and land in the same
// bucket. The mask can reach all the buckets only if their number is a power of two.
uint32_t CarveMesh::BucketOf(const Vector3f& snapped) const
{
    const uint32_t qx = CarveGridIndex(snapped.x, cellSize);
    const uint32_t qy = CarveGridIndex(snapped.y, cellSize);
    const uint32_t qz = CarveGridIndex(snapped.z, cellSize);
    return (qx * 0x8DA6B343u + qy * 0xD8163841u + qz * 0xCB1AB31Fu) & uint32_t(kHashBuckets - 1);
}

// Adds without looking for a duplicate. m_Chain runs parallel to vertices: the new entry points to
// the bucket's former head and then becomes the head. The index is taken before the push, so it is
// the new vertex's own.
void CarveMesh::AppendVertex(const Vector3f& snapped)
{
    const uint32_t bucket = BucketOf(snapped);
    m_Chain.push_back(m_Heads[bucket]);
    m_Heads[bucket] = uint16_t(vertices.size());
    vertices.push_back(snapped);
}

// Returns the index of the vertex at the snapped position, adding it if needed, or -1 with a flag
// set. The lookup comes before the limit, so a full mesh still finds the vertices it has.
int CarveMesh::AddVertex(const Vector3f& v)
{
    // A NaN equals nothing, not even itself, so the lookup below could never find such a point
    // again.
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
    {
        m_Invalid = true;
        return -1;
    }
    const Vector3f snapped = Snap(v);
    for (uint16_t i = m_Heads[BucketOf(snapped)]; i != kNoVertex; i = m_Chain[i])
        if (vertices[i] == snapped)
            return i;
    if (int(vertices.size()) >= kMaxVertices)
    {
        m_Overflowed = true;
        return -1;
    }
    AppendVertex(snapped);
    return int(vertices.size()) - 1;
}

void CarveMesh::LoadTile(const dtMeshTile& tile, const Vector3f& centre)
{
    const dtTileHeader& header = *tile.header;
    // Makes the cell about 1/16384 of the tile's width, adjusted so that a whole number of cells
    // fits one unit. A width of 16 gives exactly 1/1024; a width of 10 gives 1638.4, cut to 1638,
    // so the cell is 1/1638.
    cellSize = 1.0f / std::floor(1.0f / ((header.bmax[0] - header.bmin[0]) * (1.0f / 16384.0f)));
    // A width of zero ends in a cell of 0, and one above 16384 in a division by zero; both fall
    // back to a fixed cell.
    if (!std::isfinite(cellSize) || !(cellSize > 0.0f))
        cellSize = 1.0f / 16384.0f;
    std::fill(std::begin(m_Heads), std::end(m_Heads), kNoVertex);
    m_Chain.clear();
    vertices.clear();
    polygons.clear();
    sourcePolygons.clear();
    m_Overflowed = false;
    m_Invalid = false;
    // Vertices keep the tile's order and are not merged even if two snap to one place, because the
    // polygons copied below refer to them by the tile's own indices.
    for (int i = 0; i < header.vertCount && i < kMaxVertices; ++i)
    {
        const float* v = &tile.verts[i * 3];
        AppendVertex(Snap(Vector3f(v[0], v[1], v[2]) - centre));
    }
    for (int i = 0; i < header.polyCount; ++i)
    {
        const dtPolygon& poly = tile.polys[i];
        // Off-mesh connections are not carved; BuildTileData copies them from the source tile.
        if (poly.type() != kDtPolyTypeGround)
            continue;
        CarvePolygon carve;
        carve.vertexCount = poly.vertCount;
        std::copy(poly.verts, poly.verts + poly.vertCount, carve.vertices);
        polygons.push_back(carve);
        // Stays parallel to polygons through all later steps; area and detail mesh are looked up
        // through it.
        sourcePolygons.push_back(i);
    }
}

// Cuts the outline by one plane after another and returns the part inside all of them, empty when
// there is none. A vertex's tag names the line on which the edge arriving at it lies: a polygon
// edge, by the index of its end corner, or a shape plane, with kPlaneTag set. SubtractRegion
// depends on this to tell cut edges from old ones.
CarveOutline CarveMesh::ClipToShape(const CarveOutline& outline, const ConvexCarveShape& shape) const
{
    CarveOutline current = outline, next;
    std::vector<float> distance;
    for (size_t p = 0; p < shape.planes.size(); ++p)
    {
        const CarvePlane& plane = shape.planes[p];
        const uint8_t planeTag = uint8_t(kPlaneTag | p);
        const size_t n = current.size();
        distance.resize(n);
        float lowest = kDtFloatMax, highest = -kDtFloatMax;
        for (size_t i = 0; i < n; ++i)
        {
            float d = Dot(plane.normal, current[i].point) - plane.offset;
            // Anything within a cell of the plane counts as on it, which avoids cuts that snapping
            // would collapse.
            if (std::fabs(d) < cellSize)
                d = 0.0f;
            distance[i] = d;
            lowest = std::min(lowest, d);
            highest = std::max(highest, d);
        }
        if (highest < 0.0f)
            continue;
        if (lowest > 0.0f)
            return {};
        // A single point on the plane has no edge to cut and is kept.
        if (n == 1)
            continue;
        next.clear();
        for (size_t i = 0; i < n; ++i)
        {
            const size_t prev = (i + n - 1) % n;
            const float b = distance[prev], d = distance[i];
            // With distances 1, -1, -1, 1 around a square, the outline enters between corners 0
            // and 1 at 1 / (1 + 1) = 0.5 of the edge and leaves halfway between 2 and 3. The entry
            // point gets the plane's tag, since the edge arriving at it runs along the plane; the
            // exit point keeps the tag of corner 3.
            if ((d < 0.0f && 0.0f < b) || (b < 0.0f && 0.0f < d))
            {
                const Vector3f& from = current[prev].point;
                const Vector3f point = from + (current[i].point - from) * (b / (b - d));
                next.push_back({point, d < 0.0f ? planeTag : current[i].tag});
            }
            if (d <= 0.0f)
                next.push_back({current[i].point, d == 0.0f && b > 0.0f ? planeTag : current[i].tag});
        }
        current.swap(next);
        if (current.empty())
            return {};
    }
    return current;
}

// Covers the polygon outside the clipped outline with triangles. Each outline edge on a plane gets
// a triangle to the polygon corner farthest beyond that plane; the gaps between those triangles
// are then filled by fans around the outline's corners. A polygon wholly inside the shape has no
// plane edges and yields no pieces, so it vanishes.
std::vector<CarvePiece> CarveMesh::SubtractRegion(const CarvePiece& polygon, const CarveOutline& clipped,
                                                  const ConvexCarveShape& shape) const
{
    std::vector<CarvePiece> pieces;
    const int m = int(polygon.size()), nc = int(clipped.size());
    // Appends the triangle unless it has, or gets by snapping the corners
    // that come from the clipped outline, no area.
    auto emit = [&](Vector3f a, Vector3f b, const Vector3f& c, bool bFromClip) {
        if (CarveZeroArea(a, b, c))
            return false;
        // The polygon's own corners come from the vertex list and are on the grid already; only
        // points made by clipping need snapping.
        a = Snap(a);
        if (bFromClip)
            b = Snap(b);
        if (CarveZeroArea(a, b, c))
            return false;
        pieces.push_back({a, b, c});
        return true;
    };
    // Marks polygon edges by their end corner: one that still bounds the outline has nothing
    // outside it to fill.
    std::vector<uint8_t> used(size_t(m), 0);
    for (const CarveOutlineVertex& v : clipped)
        if (!(v.tag & kPlaneTag) && v.tag < m)
            used[v.tag] = 1;
    // The shape meets the polygon in one point, so the polygon is fanned around it. A square
    // touched at corner 0 gives triangles 0-1-2 and 0-2-3; those without area are dropped.
    if (nc == 1)
    {
        for (int i = 0; i < m; ++i)
            if (!used[size_t(i)])
                emit(clipped[0].point, polygon[size_t(i)], polygon[size_t((i + 1) % m)], false);
        return pieces;
    }
    // For an outline corner, first is the apex of the triangle on the edge arriving at it and last
    // the apex on the edge leaving it; -1 means that edge has no such triangle.
    std::vector<int> first(size_t(nc), -1), last(size_t(nc), -1);
    for (int k = 0; k < nc; ++k)
    {
        const uint8_t tag = clipped[size_t(k)].tag;
        if (!(tag & kPlaneTag) || size_t(tag & ~kPlaneTag) >= shape.planes.size())
            continue;
        const CarvePlane& plane = shape.planes[tag & ~kPlaneTag];
        int farthest = -1;
        float best = 0.0f;
        for (int i = 0; i < m; ++i)
        {
            const float d = Dot(plane.normal, polygon[size_t(i)]) - plane.offset;
            if (d > best)
            {
                best = d;
                farthest = i;
            }
        }
        // No corner lies beyond the plane, so there is nothing to cover on that side.
        if (farthest == -1)
            continue;
        const int prev = CarveWrap(k - 1, nc);
        first[size_t(k)] = farthest;
        last[size_t(prev)] = farthest;
        // The edge is passed from k back to prev, against the outline's direction, so that the
        // triangle outside it winds like the polygon.
        emit(clipped[size_t(k)].point, clipped[size_t(prev)].point, polygon[size_t(farthest)], true);
    }
    for (int k = 0; k < nc; ++k)
    {
        const Vector3f& corner = clipped[size_t(k)].point;
        const int f = first[size_t(k)], l = last[size_t(k)];
        // Fans forward from the arriving edge's apex. With four corners, first 1 and last 3, it
        // makes corner-1-2 and corner-2-3. Without a last it goes on until an edge is already
        // covered or a triangle has no area.
        if (f != -1 && f != l)
        {
            int v = f;
            for (int guard = 0; guard < m; ++guard)
            {
                const int w = (v + 1) % m;
                if (used[size_t(w)] || !emit(corner, polygon[size_t(v)], polygon[size_t(w)], false))
                    break;
                used[size_t(w)] = 1;
                v = w;
                if (w == l)
                    break;
            }
        }
        // Fans backward from the leaving edge's apex for what the forward walk did not cover. If
        // that walk reached last, its edge is marked and this loop ends at once.
        if (l != -1 && l != f)
        {
            int v = l;
            for (int guard = 0; guard < m; ++guard)
            {
                if (used[size_t(v)])
                    break;
                const int w = CarveWrap(v - 1, m);
                if (!emit(corner, polygon[size_t(w)], polygon[size_t(v)], false))
                    break;
                used[size_t(v)] = 1;
                v = w;
                if (w == f)
                    break;
            }
        }
    }
    return pieces;
}

// Greedily grows each piece with later ones. After a merge the search starts again, because the
// larger piece has new edges that may fit a piece refused before. The pieces come from one source
// polygon, so the result still has a single source.
void CarveMesh::MergePieces(std::vector<CarvePiece>& pieces)
{
    CarvePiece merged;
    for (size_t i = 0; i < pieces.size(); ++i)
    {
        bool again = true;
        while (again)
        {
            again = false;
            for (size_t j = pieces.size() - 1; j > i; --j)
                if (CarveTryMerge(pieces[i], pieces[j], merged))
                {
                    pieces[i] = merged;
                    pieces.erase(pieces.begin() + std::ptrdiff_t(j));
                    again = true;
                    break;
                }
        }
    }
}

// Adds a piece as a polygon that remembers its source. On failure no polygon is added; vertices
// already added stay behind unused.
bool CarveMesh::AppendPiece(const CarvePiece& piece, int source)
{
    CarvePolygon polygon;
    polygon.carved = 1;
    polygon.vertexCount = uint8_t(piece.size());
    for (size_t i = 0; i < piece.size(); ++i)
    {
        const int index = AddVertex(piece[i]);
        if (index < 0)
            return false;
        polygon.vertices[i] = uint16_t(index);
    }
    polygons.push_back(polygon);
    sourcePolygons.push_back(source);
    return true;
}

// Subtracts the shapes one at a time and returns whether a polygon was replaced. Later shapes also
// cut the pieces left by earlier ones. If a piece cannot be added it returns true at once with the
// list half done, relying on the flag set by AddVertex to make BuildTileData refuse.
bool CarveMesh::Carve(const std::vector<ConvexCarveShape>& shapes)
{
    bool changed = false;
    std::vector<uint8_t> removed;
    CarvePiece corners;
    CarveOutline outline;
    for (const ConvexCarveShape& shape : shapes)
    {
        // Only polygons present before this shape are tested; their pieces are appended behind n
        // and already lie outside it.
        const size_t n = polygons.size();
        removed.assign(n, 0);
        for (size_t k = 0; k < n; ++k)
        {
            const CarvePolygon polygon = polygons[k];
            corners.clear();
            outline.clear();
            for (int i = 0; i < polygon.vertexCount; ++i)
            {
                corners.push_back(vertices[polygon.vertices[i]]);
                outline.push_back({corners.back(), uint8_t(i)});
            }
            const CarveOutline inside = ClipToShape(outline, shape);
            if (inside.empty())
                continue;
            std::vector<CarvePiece> pieces = SubtractRegion(corners, inside, shape);
            MergePieces(pieces);
            // Set even if the shape only touches the polygon: it is then replaced by pieces that
            // cover it.
            removed[k] = 1;
            changed = true;
            for (const CarvePiece& piece : pieces)
                if (!AppendPiece(piece, sourcePolygons[k]))
                    return true;
        }
        // Closes the gaps in place, keeping both lists in step and in order. Entries from n on are
        // this shape's new pieces and have no removed flag.
        size_t kept = 0;
        for (size_t k = 0; k < polygons.size(); ++k)
            if (k >= n || !removed[k])
            {
                polygons[kept] = polygons[k];
                sourcePolygons[kept] = sourcePolygons[k];
                ++kept;
            }
        polygons.resize(kept);
        sourcePolygons.resize(kept);
    }
    return changed;
}

// Drops the vertices no polygon uses, renumbers the rest in order of first use, and finds
// neighbours by shared edges. Edges match by vertex index, not by position.
void CarveMesh::CompactAndLink()
{
    std::vector<int> remap(vertices.size(), -1);
    std::vector<Vector3f> compact;
    for (CarvePolygon& polygon : polygons)
        for (int i = 0; i < polygon.vertexCount; ++i)
        {
            int& target = remap[polygon.vertices[i]];
            if (target == -1)
            {
                target = int(compact.size());
                compact.push_back(vertices[polygon.vertices[i]]);
            }
            polygon.vertices[i] = uint16_t(target);
        }
    vertices.swap(compact);
    std::map<std::pair<uint16_t, uint16_t>, std::pair<int, int>> edges;
    for (size_t p = 0; p < polygons.size(); ++p)
    {
        CarvePolygon& polygon = polygons[p];
        std::fill(std::begin(polygon.neighbours), std::end(polygon.neighbours), uint16_t(0));
        // Edges are stored with their direction: neighbouring polygons run along a shared edge in
        // opposite directions, so a neighbour is found by looking up the reversed pair.
        for (int e = 0; e < polygon.vertexCount; ++e)
            edges[{polygon.vertices[e], polygon.vertices[(e + 1) % polygon.vertexCount]}] = {int(p), e};
    }
    for (size_t p = 0; p < polygons.size(); ++p)
    {
        CarvePolygon& polygon = polygons[p];
        for (int e = 0; e < polygon.vertexCount; ++e)
        {
            const auto other = edges.find({polygon.vertices[(e + 1) % polygon.vertexCount], polygon.vertices[e]});
            if (other == edges.end() || other->second.first == int(p))
                continue;
            // Neighbours are stored as index + 1, because 0 means none. If polygon 0 has edge 5-7
            // and polygon 3 has 7-5, polygon 0 stores 4 and polygon 3 stores 1.
            polygon.neighbours[e] = uint16_t(other->second.first + 1);
            polygons[size_t(other->second.first)].neighbours[other->second.second] = uint16_t(p + 1);
        }
    }
}

// Writes the carved polygons and the tile's off-mesh connections into one new block, which the
// caller owns. On refusal or failed allocation it returns null with size 0. It still reads the
// source tile, so that must not have been erased yet.
uint8_t* CarveMesh::BuildTileData(const dtMeshTile& tile, const Vector3f& centre, int& size) const
{
    size = 0;
    const dtTileHeader& source = *tile.header;
    const int carvedPolys = int(polygons.size());
    if (carvedPolys > kMaxPolygons)
    {
        ErrorString(Format("NavMesh carving failed. Too many polygons created (%i where maximum is %i)", carvedPolys,
                           kMaxPolygons));
        return nullptr;
    }
    if (m_Invalid)
        return nullptr; // a point off any grid: the tile stays as restored
    const int carvedVerts = int(vertices.size());
    const int offMesh = source.offMeshCount;
    // Each off-mesh connection brings two vertices of its own. After an overflow the true count is
    // unknown, so the message reports one above the limit.
    if (m_Overflowed || carvedVerts + 2 * offMesh > kMaxVertices)
    {
        ErrorString(Format("NavMesh carving failed. Too many vertices created (%i where maximum is %i)",
                           m_Overflowed ? kMaxVertices + 1 : carvedVerts + 2 * offMesh, kMaxVertices));
        return nullptr;
    }
    const bool heightMesh = (source.flags & kDtTileHeightMesh) != 0;
    // Starts as a copy, so bounds and agent sizes carry over; the counts below describe the new
    // contents.
    dtTileHeader header = source;
    header.polyCount = carvedPolys + offMesh;
    header.vertCount = carvedVerts + 2 * offMesh;
    header.maxLinkCount = 4 * offMesh;
    header.detailMeshCount = carvedPolys;
    header.detailVertCount = 0;
    header.detailTriCount = 0;
    // The new tile is written without a bounding volume tree.
    header.bvNodeCount = 0;
    header.offMeshBase = carvedPolys;
    for (int p = 0; p < carvedPolys; ++p)
    {
        const CarvePolygon& polygon = polygons[size_t(p)];
        const dtDetailSubMesh sub = SourceDetail(tile, sourcePolygons[size_t(p)]);
        header.maxLinkCount += polygon.vertexCount;
        // Must choose as the writing loop below does, since these sums size the sections it fills.
        // A carved polygon outside a height mesh needs only a fan, so five corners count 3
        // triangles.
        const bool copyDetail = heightMesh || !polygon.carved;
        header.detailVertCount += copyDetail ? sub.vertCount : 0;
        header.detailTriCount += copyDetail ? sub.triCount : polygon.vertexCount - 2;
    }
    // Offsets follow from the counts, so the header has to be final here.
    const dtTileSections sections = tileSectionsOf(header);
    size = int(sections.end);
    auto* data = static_cast<uint8_t*>(navAlloc(size_t(size)));
    if (data == nullptr)
    {
        size = 0;
        return nullptr;
    }
    std::memset(data, 0, size_t(size));
    std::memcpy(data, &header, sizeof(header));
    float* verts = CarveSection<float>(data, sections.verts);
    dtPolygon* polys = CarveSection<dtPolygon>(data, sections.polys);
    dtDetailSubMesh* details = CarveSection<dtDetailSubMesh>(data, sections.detailMeshes);
    float* detailVerts = CarveSection<float>(data, sections.detailVerts);
    dtDetailTriangle* detailTris = CarveSection<dtDetailTriangle>(data, sections.detailTris);
    auto* offMeshLinks = CarveSection<dtOffMeshLinkRecord>(data, sections.offMeshLinks);

    for (int v = 0; v < carvedVerts; ++v)
    {
        const Vector3f world = vertices[size_t(v)] + centre;
        verts[v * 3] = world.x, verts[v * 3 + 1] = world.y, verts[v * 3 + 2] = world.z;
    }
    uint32_t vertBase = 0, triBase = 0;
    for (int p = 0; p < carvedPolys; ++p)
    {
        const CarvePolygon& carve = polygons[size_t(p)];
        const int sourceIndex = sourcePolygons[size_t(p)];
        const dtPolygon& from = tile.polys[sourceIndex];
        dtPolygon& poly = polys[p];
        poly.firstLink = kDtNullLink;
        poly.vertCount = carve.vertexCount;
        // The area takes the low six bits and the type the two above them. The flags are derived
        // from the area again, not copied from the source polygon.
        poly.areaAndType = uint8_t(from.area() | (kDtPolyTypeGround << 6));
        poly.flags = dtAreaFlag(from.area());
        for (int e = 0; e < carve.vertexCount; ++e)
        {
            poly.verts[e] = carve.vertices[e];
            poly.neis[e] = carve.neighbours[e];
            if (poly.neis[e] != 0)
                continue;
            const float* a = &verts[carve.vertices[e] * 3];
            const float* b = &verts[carve.vertices[(e + 1) % carve.vertexCount] * 3];
            auto near = [](float x, float y) { return std::fabs(x - y) < kCarveBorderEpsilon; };
            // An edge without a neighbour that lies on the tile's border is marked as external,
            // with its side. The direction test accepts only edges with the tile's inside on the
            // proper hand: in a tile from 0 to 16, an edge from (16, 5) to (16, 3) is on side 0.
            // Other edges keep 0.
            if (b[2] < a[2] && near(a[0], source.bmax[0]) && near(b[0], source.bmax[0]))
                poly.neis[e] = kDtExternalLink | 0;
            else if (b[0] > a[0] && near(a[2], source.bmax[2]) && near(b[2], source.bmax[2]))
                poly.neis[e] = kDtExternalLink | 2;
            else if (b[2] > a[2] && near(a[0], source.bmin[0]) && near(b[0], source.bmin[0]))
                poly.neis[e] = kDtExternalLink | 4;
            else if (b[0] < a[0] && near(a[2], source.bmin[2]) && near(b[2], source.bmin[2]))
                poly.neis[e] = kDtExternalLink | 6;
        }
        const dtDetailSubMesh sub = SourceDetail(tile, sourceIndex);
        dtDetailSubMesh& out = details[p];
        out.vertBase = vertBase;
        out.triBase = triBase;
        if (!heightMesh && carve.carved)
        {
            out.vertCount = 0;
            out.triCount = uint16_t(carve.vertexCount - 2);
            for (int t = 0; t < out.triCount; ++t)
            {
                dtDetailTriangle& tri = detailTris[triBase + uint32_t(t)];
                tri.v[0] = 0, tri.v[1] = uint16_t(t + 1), tri.v[2] = uint16_t(t + 2);
                // Each triangle edge has two bits, set to 1 when it lies on the polygon's outline.
                // The middle edge does in each fan triangle, the first only at the start and the
                // last only at the end: a quad gets 4 + 1 = 5 and 4 + 16 = 20.
                tri.edgeFlags = uint16_t(4 | (t == 0 ? 1 : 0) | (t == out.triCount - 1 ? 16 : 0));
            }
        }
        else
        {
            out.vertCount = sub.vertCount;
            out.triCount = sub.triCount;
            std::memcpy(&detailVerts[vertBase * 3], &tile.detailVerts[sub.vertBase * 3], sizeof(float) * 3 * sub.vertCount);
            // Detail indices count the polygon's corners first and its detail vertices after them,
            // so a changed corner count moves the latter. From 4 corners to 6 the shift is 2, and
            // index 5 becomes 7.
            const int shift = heightMesh ? int(carve.vertexCount) - int(from.vertCount) : 0;
            for (int t = 0; t < sub.triCount; ++t)
            {
                dtDetailTriangle tri = tile.detailTris[sub.triBase + uint32_t(t)];
                if (heightMesh)
                {
                    for (uint16_t& v : tri.v)
                        v = uint16_t(std::max(0, int(v) + shift));
                    tri.edgeFlags = 0;
                }
                detailTris[triBase + uint32_t(t)] = tri;
            }
        }
        vertBase += out.vertCount;
        triBase += out.triCount;
    }
    // Connections go behind the ground polygons, and their end points are copied unsnapped from
    // the tile. With 100 carved vertices the second connection uses 102 and 103. The record's
    // polygon index is rewritten because the number of ground polygons before it has changed.
    for (int i = 0; i < offMesh; ++i)
    {
        const dtPolygon& from = tile.polys[source.offMeshBase + i];
        dtPolygon& poly = polys[carvedPolys + i];
        poly = from;
        poly.firstLink = kDtNullLink;
        for (int k = 0; k < 2; ++k)
        {
            const float* v = &tile.verts[from.verts[k] * 3];
            const int index = carvedVerts + 2 * i + k;
            std::memcpy(&verts[index * 3], v, sizeof(float) * 3);
            poly.verts[k] = uint16_t(index);
        }
        offMeshLinks[i] = tile.offMeshLinks[i];
        offMeshLinks[i].poly = uint16_t(carvedPolys + i);
    }
    return data;
}

// Describes the region where an agent's standing point would make its body touch the box, as
// planes with the inside at Dot(normal, p) <= offset. Returns false for a box that cannot be used;
// out may then hold some planes.
bool BuildConvexCarveShape(const float* m, const Vector3f& halfExtents, const Vector3f& boundsMin,
                           const Vector3f& boundsMax, const Vector3f& centre, float r, float h, ConvexCarveShape& out)
{
    out.planes.clear();
    const Vector3f axes[3] = {Vector3f(m[0], m[1], m[2]), Vector3f(m[4], m[5], m[6]), Vector3f(m[8], m[9], m[10])};
    // Written as a negated comparison so that a NaN axis is refused too.
    for (const Vector3f& u : axes)
        if (!(Dot(u, u) >= kCarveMinAxisSqr))
            return false;
    const Vector3f boxCentre = Vector3f(m[12], m[13], m[14]) - centre;
    bool aligned[3] = {false, false, false};
    for (int i = 0; i < 3; ++i)
    {
        const float length = std::sqrt(Dot(axes[i], axes[i]));
        const Vector3f n = axes[i] / length;
        // The axes may carry scale, so their length goes into the half extent while the normal is
        // made unit length.
        const float half = halfExtents[i] * length;
        for (const Vector3f& normal : {-n, n})
            out.planes.push_back({normal, Dot(normal, boxCentre) + half + CarveAgentSupport(normal, r, h)});
        for (int w = 0; w < 3; ++w)
            aligned[w] |= std::fabs(n[w]) > kCarveAxisAlignedCos;
    }
    // A turned box grown only along its own faces would reach too far at its corners, so the world
    // bounds, grown likewise, cut it off. Axes nearly parallel to a face need no such plane: a box
    // turned 45 degrees about y gets four more, ten in all.
    const Vector3f low = boundsMin - centre, high = boundsMax - centre;
    for (int w = 0; w < 3; ++w)
    {
        if (aligned[w])
            continue;
        Vector3f axis(0.0f, 0.0f, 0.0f);
        axis[w] = 1.0f;
        out.planes.push_back({-axis, -low[w] + CarveAgentSupport(-axis, r, h)});
        out.planes.push_back({axis, high[w] + CarveAgentSupport(axis, r, h)});
    }
    // Planes farther than any tile reaches (or not finite) make no region.
    for (const CarvePlane& plane : out.planes)
        if (!(std::fabs(plane.offset) < kCarveMaxPlaneOffset))
            return false;
    return true;
}

// The three arrays hold shapeCount entries each, and boxes that give no shape are skipped. If
// nothing is cut, the mesh is not touched.
void CarveTile(dtNavMesh& mesh, const dtMeshTile& tile, int shapeCount, const Matrix4x4f* transforms,
               const Vector3f* halfExtents, const CarveBounds* boxes)
{
    if (shapeCount <= 0 || tile.header == nullptr)
        return;
    const dtTileHeader& header = *tile.header;
    const Vector3f centre((header.bmin[0] + header.bmax[0]) * 0.5f, (header.bmin[1] + header.bmax[1]) * 0.5f,
                          (header.bmin[2] + header.bmax[2]) * 0.5f);
    std::vector<ConvexCarveShape> shapes;
    for (int i = 0; i < shapeCount; ++i)
    {
        ConvexCarveShape shape;
        if (BuildConvexCarveShape(transforms[i].m_Data, halfExtents[i], boxes[i].min, boxes[i].max, centre,
                                  header.walkableRadius, header.walkableHeight, shape))
            shapes.push_back(std::move(shape));
    }
    CarveMesh carve;
    carve.LoadTile(tile, centre);
    if (!carve.Carve(shapes))
        return;
    carve.CompactAndLink();
    int size = 0;
    if (int(carve.polygons.size()) + header.offMeshCount > (1 << mesh.polyBits()))
    {
        // More than the mesh's references can address: refused like the
        // polygon limit, the tile stays as restored.
        ErrorString(Format("NavMesh carving failed. Too many polygons created (%i where maximum is %i)",
                           int(carve.polygons.size()) + header.offMeshCount, 1 << mesh.polyBits()));
        return;
    }
    uint8_t* data = carve.BuildTileData(tile, centre, size);
    if (data == nullptr)
        return;
    // The reference is taken while the tile still exists, and the new block is complete before the
    // old tile goes. Inserting under the same reference puts the carved tile back in the old one's
    // slot. The mesh takes over the block only if the insertion succeeds; otherwise it is freed
    // here.
    const dtPolyRef ref = mesh.tileRefOf(&tile);
    mesh.eraseTile(ref, nullptr, nullptr);
    if (dtStatusFailed(mesh.insertTile(data, size, kDtTileFreeData, ref, nullptr)))
        navFree(data);
}
