/*
 * Turns closed 2D paths into convex Box2D shapes for a body. Create gets the body and matrix, has
 * DecomposePolygon make the pieces and passes one shape per piece to FinalizeCreate. A lone plain
 * convex outline becomes a piece directly; other input is tessellated, indexed into shared points,
 * merged across common edges and welded. These steps hand their data on through one
 * PolygonTriangulation2D, whose buffers are reused from call to call. The remaining code stores
 * the paths and supplies default outlines.
 */
#include "Runtime/Physics2D/PolygonCollider2D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Graphics/Sprites/PolygonTessellator.h"
#include "Runtime/Interfaces/EngineHooks.h"
#include "Runtime/Physics2D/Box2DAdapter.h"
#include "Runtime/Physics2D/ColliderTransfer.h"
#include "Runtime/Physics2D/Physics2DManager.h"

namespace
{
// The squares of 0.005 and, below, of 1e6: distances are compared squared, which needs no root.
constexpr float kWeldDistanceSquared = 2.5e-5f;
constexpr float kMaxDistanceSquared = 1e12f;
constexpr int kMaxPieceVertices = kMaxPolygonPieceVertices;

float DistanceSquared(const Vector2f& a, const Vector2f& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// Twice the signed area of the triangle o, a, b, positive when it runs counter-clockwise. For
// (0,0), (1,0), (0,1) it is 1; with the last two swapped it is -1.
float Cross(const Vector2f& o, const Vector2f& a, const Vector2f& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Packs the raw bits of both coordinates, so equality is exact: 0.0 and -0.0 give different keys,
// and points one rounding step apart stay distinct.
uint64_t PointKey(const Vector2f& p)
{
    uint32_t x, y;
    std::memcpy(&x, &p.x, 4);
    std::memcpy(&y, &p.y, 4);
    return (uint64_t(x) << 32) | y;
}

// Direction counts: 3 -> 5 and 5 -> 3 are different keys. Two counter-clockwise triangles on
// either side of a shared edge run it in opposite directions, which is how MergeConvex finds
// neighbours.
uint64_t EdgeKey(uint32_t from, uint32_t to) { return (uint64_t(from) << 32) | to; }

// An open-addressed table of 1-based entries, at least twice as many slots
// as it will hold, all empty.
void ClearSlots(std::vector<uint32_t>& slots, size_t entries)
{
    // The size stays a power of two so that size - 1 works as a mask; 20 entries get 64 slots. At
    // least half the slots remain empty, so a probe for an absent key always ends.
    size_t size = 16;
    while (size < 2 * entries)
        size *= 2;
    slots.assign(size, 0);
}

// The product's low bits depend only on the key's low bits, which are often alike for round
// coordinates, so the slot is taken from bit 40 upwards. That leaves 24 bits, enough to reach
// 16777216 slots.
size_t SlotOf(uint64_t key, size_t mask) { return size_t((key * 0x9E3779B97F4A7C15ull) >> 40) & mask; }

// Numbers the corners' distinct points in the order they first appear
// (equal bits are one point) and keeps the triangles that have an area,
// turned counter-clockwise.
void Index(PolygonTriangulation2D& result)
{
    const std::vector<Vector2f>& corners = result.corners;
    result.points.clear();
    result.pieces.clear();
    std::vector<uint32_t>& slots = result.slots;
    ClearSlots(slots, corners.size());
    const size_t mask = slots.size() - 1;
    std::vector<uint32_t>& indexOf = result.indexOf;
    indexOf.resize(corners.size());
    for (size_t i = 0; i < corners.size(); ++i)
    {
        const uint64_t key = PointKey(corners[i]);
        size_t slot = SlotOf(key, mask);
        // Steps on past other points until it meets the same bits or an empty slot. Comparing full
        // keys keeps two points that hash alike from becoming one.
        while (slots[slot] != 0 && PointKey(result.points[slots[slot] - 1]) != key)
            slot = (slot + 1) & mask;
        if (slots[slot] == 0)
        {
            result.points.push_back(corners[i]);
            slots[slot] = uint32_t(result.points.size());
        }
        indexOf[i] = slots[slot] - 1;
    }
    for (size_t i = 0; i + 2 < corners.size(); i += 3)
    {
        PolygonPiece2D triangle;
        triangle.count = 3;
        triangle.vertices[0] = indexOf[i];
        triangle.vertices[1] = indexOf[i + 1];
        triangle.vertices[2] = indexOf[i + 2];
        const Vector2f* p = result.points.data();
        const float area = Cross(p[triangle.vertices[0]], p[triangle.vertices[1]], p[triangle.vertices[2]]);
        // A triangle with two equal corners lands here as well, so no edge from a point to itself
        // gets into the edge table.
        if (area == 0.0f)
            continue;
        // Swapping two vertices reverses the winding. IsConvex and the reversed-edge lookup both
        // rely on every piece being counter-clockwise.
        if (area < 0.0f)
            std::swap(triangle.vertices[1], triangle.vertices[2]);
        result.pieces.push_back(triangle);
    }
}

uint64_t TriangleEdgeKey(const PolygonPiece2D& triangle, int e)
{
    return EdgeKey(triangle.vertices[e], triangle.vertices[(e + 1) % 3]);
}

// Each directed triangle edge once, held by the first triangle that has it:
// slot entries are 1 + triangle * 3 + edge.
void TableEdges(PolygonTriangulation2D& t)
{
    // Takes over the slots that Index used for points; the triangles carry point numbers by now,
    // so the old contents are no longer needed.
    std::vector<uint32_t>& slots = t.slots;
    ClearSlots(slots, t.triangles.size() * 3);
    const size_t mask = slots.size() - 1;
    for (uint32_t i = 0; i < t.triangles.size(); ++i)
        for (int e = 0; e < 3; ++e)
        {
            const uint64_t key = TriangleEdgeKey(t.triangles[i], e);
            size_t slot = SlotOf(key, mask);
            while (slots[slot] != 0)
            {
                const uint32_t entry = slots[slot] - 1;
                if (TriangleEdgeKey(t.triangles[entry / 3], int(entry % 3)) == key)
                    break;
                slot = (slot + 1) & mask;
            }
            // Edge 1 of triangle 2 is stored as 1 + 2 * 3 + 1 = 8. A reader takes 1 off and gets
            // 7, then 7 / 3 = 2 for the triangle and 7 % 3 = 1 for the edge.
            if (slots[slot] == 0)
                slots[slot] = 1 + i * 3 + uint32_t(e);
        }
}

// The first triangle with the edge from -> to, or -1.
int64_t TriangleWithEdge(const PolygonTriangulation2D& t, uint32_t from, uint32_t to)
{
    // Needs the table that TableEdges built from the same t.triangles; a change to either one
    // afterwards would make the entries point at wrong edges.
    const uint64_t key = EdgeKey(from, to);
    const size_t mask = t.slots.size() - 1;
    for (size_t slot = SlotOf(key, mask); t.slots[slot] != 0; slot = (slot + 1) & mask)
    {
        const uint32_t entry = t.slots[slot] - 1;
        if (TriangleEdgeKey(t.triangles[entry / 3], int(entry % 3)) == key)
            return entry / 3;
    }
    return -1;
}

// Tests the turn at each corner of a counter-clockwise piece. A turn of zero passes, so corners on
// a straight side do not prevent a join.
bool IsConvex(const PolygonPiece2D& piece, const std::vector<Vector2f>& points)
{
    const int n = piece.count;
    for (int i = 0; i < n; ++i)
        if (Cross(points[piece.vertices[i]], points[piece.vertices[(i + 1) % n]], points[piece.vertices[(i + 2) % n]]) < 0.0f)
            return false;
    return true;
}

// p's edge at k (p[k] -> p[k+1]) is q's edge at m reversed: p from p[k+1]
// round to p[k], then q's vertices strictly between q[m+1] and q[m].
PolygonPiece2D Joined(const PolygonPiece2D& p, int k, const PolygonPiece2D& q, int m)
{
    // With p = 0,1,2 and k = 1, q = 2,1,3 and m = 0, the shared edge is 1 -> 2: p gives 2,0,1 and
    // q adds 3, making 2,0,1,3. The caller checks beforehand that the two counts less 2 fit the
    // vertex array.
    PolygonPiece2D joined;
    for (int i = 0; i < p.count; ++i)
        joined.vertices[joined.count++] = p.vertices[(k + 1 + i) % p.count];
    for (int i = 2; i < q.count; ++i)
        joined.vertices[joined.count++] = q.vertices[(m + i) % q.count];
    return joined;
}

// Greedily joins neighbouring pieces, across each triangle edge in turn,
// while the join stays convex and within the vertex limit.
void MergeConvex(PolygonTriangulation2D& t)
{
    const size_t n = t.pieces.size();
    // The triangles are copied because pieces change during the loop, while the edge table goes on
    // referring to the unmerged triangles by number.
    t.triangles = t.pieces;
    TableEdges(t);
    // A piece that points to itself still stands; an absorbed one points towards the piece that
    // took it in.
    std::vector<uint32_t>& joinedInto = t.joinedInto;
    joinedInto.resize(n);
    for (size_t i = 0; i < n; ++i)
        joinedInto[i] = uint32_t(i);
    // Follows the links to the standing piece and halves the chain on the way, so later lookups
    // are shorter.
    auto current = [&](uint32_t piece) {
        while (joinedInto[piece] != piece)
            piece = joinedInto[piece] = joinedInto[joinedInto[piece]];
        return piece;
    };
    // The position of from in the piece when to comes right after it, wrapping at the end, or -1.
    auto find = [](const PolygonPiece2D& piece, uint32_t from, uint32_t to) {
        for (int k = 0; k < piece.count; ++k)
            if (piece.vertices[k] == from && piece.vertices[(k + 1) % piece.count] == to)
                return k;
        return -1;
    };
    for (uint32_t triangle = 0; triangle < n; ++triangle)
        for (int e = 0; e < 3; ++e)
        {
            const uint32_t a = t.triangles[triangle].vertices[e], b = t.triangles[triangle].vertices[(e + 1) % 3];
            // The neighbour runs the same edge backwards. A negative answer means no triangle
            // does, as on the outer boundary.
            const int64_t neighbour = TriangleWithEdge(t, b, a);
            if (neighbour < 0)
                continue;
            const uint32_t i = current(triangle), j = current(uint32_t(neighbour));
            // Equal numbers mean the two are already one piece. A join drops the two vertices
            // counted twice: two triangles make 3 + 3 - 2 = 4, while pieces of 7 and 4 would make
            // 9 and are left apart.
            if (i == j || t.pieces[i].count + t.pieces[j].count - 2 > kMaxPieceVertices)
                continue;
            // When several triangles have the same directed edge, an earlier join may have used up
            // the one looked for; the pair is then skipped.
            const int k = find(t.pieces[i], a, b), m = find(t.pieces[j], b, a);
            if (k < 0 || m < 0)
                continue;
            const PolygonPiece2D joined = Joined(t.pieces[i], k, t.pieces[j], m);
            if (!IsConvex(joined, t.points))
                continue;
            // Piece i keeps its place and takes the joined outline. The outline stored at j is
            // stale from here on and is left out below.
            joinedInto[j] = i;
            t.pieces[i] = joined;
        }
    // Moves the standing pieces to the front in place; kept never passes i, so none is overwritten
    // before it is read.
    size_t kept = 0;
    for (uint32_t i = 0; i < n; ++i)
        if (current(i) == i)
            t.pieces[kept++] = t.pieces[i];
    t.pieces.resize(kept);
}

// Corners this far apart are welded by no step of a rebuild (0.05 is the
// widest weld, the validity check's); turns this clear keep every triangle
// and join of the tessellated outline non-degenerate in floats.
constexpr float kPlainCornerDistanceSquared = 0.01f;
constexpr float kPlainTurnSine = 1e-3f;

int SignOf(float value) { return (value > 0.0f) - (value < 0.0f); }

// How often the sign of a coordinate's step changes going once round.
int StepSignChanges(const std::vector<Vector2f>& points, float Vector2f::*axis)
{
    const size_t n = points.size();
    int changes = 0, last = 0, first = 0;
    for (size_t i = 0; i < n; ++i)
    {
        const int sign = SignOf(points[(i + 1) % n].*axis - points[i].*axis);
        if (sign == 0)
            continue;
        if (first == 0)
            first = sign;
        else if (sign != last)
            ++changes;
        last = sign;
    }
    // Adds the change between the last step and the first, which the loop does not see. The x
    // steps of a unit square are +1, 0, -1, 0: the loop counts one change and this adds the
    // second.
    return changes + (last != 0 && last != first);
}

// One simple convex outline of 3 to 8 corners, all well apart, each
// turning clearly the same way, once round (each coordinate's steps change
// sign at most twice, which a star's do not).
bool IsPlainConvexOutline(const std::vector<Vector2f>& points)
{
    const size_t n = points.size();
    if (n < 3 || n > size_t(kMaxPieceVertices))
        return false;
    float extent = 0.0f;
    for (const Vector2f& p : points)
        extent = std::max({extent, std::fabs(p.x), std::fabs(p.y)});
    // The gap asked for grows with the coordinates, as float spacing does. Up to an extent of 100
    // the fixed 0.1 applies; at 1000 the corners must lie more than 1 apart.
    const float apart = std::max(kPlainCornerDistanceSquared, 1e-6f * extent * extent);
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            if (!(DistanceSquared(points[i], points[j]) > apart))
                return false;
    // Either winding is accepted as long as all corners agree; 0 means that no corner has set the
    // direction yet.
    int turn = 0;
    for (size_t i = 0; i < n; ++i)
    {
        const Vector2f& a = points[i];
        const Vector2f& b = points[(i + 1) % n];
        const Vector2f& c = points[(i + 2) % n];
        const float cross = Cross(a, b, c);
        // The cross product is both side lengths times the sine of the turn, so this asks for a
        // sine above 0.001 whatever the size of the outline.
        const float clear = kPlainTurnSine * std::sqrt(DistanceSquared(a, b) * DistanceSquared(b, c));
        if (!(std::fabs(cross) > clear) || (turn != 0 && SignOf(cross) != turn))
            return false;
        turn = SignOf(cross);
    }
    // A regular five-pointed star turns the same way at every corner but goes round twice, giving
    // four sign changes on an axis, so it is refused here.
    return StepSignChanges(points, &Vector2f::x) <= 2 && StepSignChanges(points, &Vector2f::y) <= 2;
}

// The one path of 3 or more points, or null when there are more or none.
const Polygon2D::Path* OnlyPath(const Polygon2D& polygon)
{
    const Polygon2D::Path* only = nullptr;
    for (const Polygon2D::Path& path : polygon.GetPaths())
    {
        // The tessellating route skips such paths too, so a triangle next to a two-point path
        // still counts as the only one.
        if (path.size() < 3)
            continue;
        if (only != nullptr)
            return nullptr;
        only = &path;
    }
    return only;
}
} // namespace

int TransformPath2D(const Polygon2D::Path& path, const Matrix4x4f& matrix, std::vector<Vector2f>& out)
{
    // The buffer may already hold points. Remembering where this path begins lets a refusal remove
    // its own points alone and keeps the weld from comparing with an earlier path.
    const size_t start = out.size();
    for (const Vector2f& point : path)
    {
        const Vector3f p = matrix.MultiplyPoint3(Vector3f(point.x, point.y, 0.0f));
        // One bad point refuses the whole path. The distance includes z, although z is dropped
        // from the result.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) ||
            p.x * p.x + p.y * p.y + p.z * p.z > kMaxDistanceSquared)
        {
            out.resize(start);
            return 0;
        }
        const Vector2f kept(p.x, p.y);
        // Compares with the last point kept, not the last one read, so a run of tiny steps still
        // yields a point whenever it has moved far enough.
        if (out.size() > start && DistanceSquared(kept, out.back()) <= kWeldDistanceSquared)
            continue;
        out.push_back(kept);
    }
    return int(out.size() - start);
}

bool DecomposePolygon(const Polygon2D& polygon, const Matrix4x4f& matrix, std::vector<std::vector<Vector2f>>& pieces,
                      PolygonTriangulation2D& triangulation)
{
    if (const Polygon2D::Path* path = OnlyPath(polygon))
    {
        std::vector<Vector2f>& points = triangulation.pathPoints;
        points.clear();
        TransformPath2D(*path, matrix, points);
        if (IsPlainConvexOutline(points))
        {
            pieces.resize(1);
            pieces[0].assign(points.begin(), points.end());
            if (IsValidPolygon2D(points.data(), int(points.size())))
                return true;
            // An outline that fails the check ends here with no pieces; the tessellator is not
            // tried, as it would give the same corners.
            pieces.clear();
            return false;
        }
    }
    return DecomposePolygonByTessellation(polygon, matrix, pieces, triangulation);
}

bool DecomposePolygonByTessellation(const Polygon2D& polygon, const Matrix4x4f& matrix,
                                    std::vector<std::vector<Vector2f>>& pieces, PolygonTriangulation2D& triangulation)
{
    // The number of accepted pieces, and the index of the buffer being filled. A candidate that
    // fails leaves it unchanged, so the next one overwrites that buffer, and finish cuts off what
    // lies beyond.
    size_t used = 0;
    // The caller's piece buffers are refilled in place.
    auto finish = [&] {
        pieces.resize(used);
        return used > 0;
    };
    PolygonTessellator tessellator;
    std::vector<Vector2f>& points = triangulation.pathPoints;
    bool anyPath = false;
    for (const Polygon2D::Path& path : polygon.GetPaths())
    {
        if (path.size() < 3)
            continue;
        anyPath = true;
        points.clear();
        const int count = TransformPath2D(path, matrix, points);
        // A refused path gives a count of 0 and adds no contour, while the other paths still take
        // part.
        if (count > 0)
            tessellator.AddContour(&points[0].x, count, sizeof(Vector2f));
    }
    std::vector<Vector2f>& corners = triangulation.corners;
    corners.clear();
    if (!anyPath || !tessellator.TessellateOdd(corners) || corners.empty())
        return finish();

    // Indexing has to come first: the merge finds shared edges by vertex number, which works only
    // once equal points have one number.
    Index(triangulation);
    MergeConvex(triangulation);
    for (const PolygonPiece2D& piece : triangulation.pieces)
    {
        if (used == pieces.size())
            pieces.emplace_back();
        std::vector<Vector2f>& vertices = pieces[used];
        vertices.clear();
        for (int v = 0; v < piece.count; ++v)
        {
            const Vector2f& p = triangulation.points[piece.vertices[v]];
            // Near points are welded only now, after merging, so that the merge works on exact
            // shared edges.
            if (vertices.empty() || DistanceSquared(p, vertices.back()) > kWeldDistanceSquared)
                vertices.push_back(p);
        }
        // Welding can leave a sliver with two vertices or fewer, which is not a polygon. The piece
        // is kept only by advancing used.
        if (vertices.size() > 2 && IsValidPolygon2D(vertices.data(), int(vertices.size())))
            ++used;
    }
    return finish();
}

void CreateRegularPolygon2D(int sides, Vector2f scale, Vector2f offset, Polygon2D& out)
{
    Polygon2D::Path points;
    float angle = 0.0f;
    for (int k = 0; k < sides; ++k)
    {
        // Sine for x and cosine for y start at the top and go clockwise. Four sides with scale 1
        // and no offset give, up to rounding, (0,1), (1,0), (0,-1), (-1,0). With 0 sides the loop
        // and its division do not run, and out gets one empty path.
        points.push_back(Vector2f(offset.x + scale.x * std::sin(angle), offset.y + scale.y * std::cos(angle)));
        angle += 6.2831855f / float(sides);
    }
    out.SetPathCount(1);
    out.SetPath(0, points);
}

void PolygonColliderBase2D::RegisterClass()
{
    RegisterObjectClass<PolygonColliderBase2D>("PolygonColliderBase2D", true);
}

void PolygonColliderBase2D::Create(Rigidbody2D* ignore)
{
    if (!IsGameObjectActive())
        return;
    const Polygon2D& polygon = GetPolygon();
    if (polygon.GetPathCount() == 0 || polygon.GetPath(0).size() < 3)
        return;
    Matrix4x4f matrix;
    b2Body* body = GetAttachedBody(matrix, ignore);
    // Without the module there is no body to take the shapes.
    Physics2DManager* manager = GetPhysics2DManager();
    if (body == nullptr || manager == nullptr)
        return;
    // The manager's buffers: a rebuild every frame allocates nothing. Making
    // the fixtures calls no other collider's rebuild.
    PolygonTriangulation2D& work = manager->GetPolygonTriangulation();
    std::vector<std::vector<Vector2f>>& pieces = work.outlinePieces;
    if (!DecomposePolygon(polygon, matrix, pieces, work))
        return;
    std::vector<b2PolygonShape>& shapes = work.shapes;
    // Sized in full before the loop takes addresses into it; growing it there could move the
    // shapes and leave the earlier pointers dangling.
    shapes.assign(pieces.size(), b2PolygonShape());
    std::vector<const b2Shape*>& pointers = work.shapePointers;
    pointers.clear();
    for (size_t i = 0; i < pieces.size(); ++i)
    {
        b2Vec2 vertices[kMaxPieceVertices];
        for (size_t v = 0; v < pieces[i].size(); ++v)
            vertices[v] = b2Vec2(pieces[i][v].x, pieces[i][v].y);
        shapes[i].Set(vertices, int32(pieces[i].size()));
        // Box2D's constructor gives the shape its default polygon radius; the collider's own skin
        // radius replaces it.
        shapes[i].m_radius = GetShapeSkinRadius();
        pointers.push_back(&shapes[i]);
    }
    b2FixtureDef definition;
    FinalizeCreate(definition, body, pointers.data(), int(pointers.size()));
}

void PolygonCollider2D::RegisterClass() { RegisterObjectClass<PolygonCollider2D>("PolygonCollider2D", false); }

template<class TransferFunction> void PolygonCollider2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // Only the paths are stored; Create works out the convex pieces from them again.
    transfer.Transfer(m_Poly, "m_Poly");
}

void PolygonCollider2D::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void PolygonCollider2D::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void PolygonCollider2D::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void PolygonCollider2D::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void PolygonCollider2D::Reset()
{
    Super::Reset();
    CreateRegularPolygon2D(5, Vector2f(1.0f, 1.0f), Vector2f(0.0f, 0.0f), m_Poly);
}

void PolygonCollider2D::ResetToDefaultSetup()
{
    // Without a game object there is nothing to measure, and m_Poly keeps what it held.
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr)
        return;
    // The sprite beside the collider gives its outline; else the bounds fallback applies.
    auto spriteOutline = GetEngineHooks().spriteOutline;
    // The hook may be absent, and its success counts only if it left at least one path; otherwise
    // m_Poly is replaced below.
    if (spriteOutline != nullptr && spriteOutline(*gameObject, m_Poly) && m_Poly.GetPathCount() > 0)
        return;
    LocalBounds2D bounds;
    if (GetRendererOrMeshBounds(*gameObject, bounds))
    {
        // The larger extent serves both axes, so the pentagon stays regular: extents of 2 and 0.5
        // give a radius of 2. Bounds of no size get a radius of 1, since a zero radius would put
        // all five points in one place.
        float radius = std::max(bounds.extent.x, bounds.extent.y);
        if (radius <= 0.0f)
            radius = 1.0f;
        CreateRegularPolygon2D(5, Vector2f(radius, radius), Vector2f(bounds.center.x, bounds.center.y), m_Poly);
        return;
    }
    CreateRegularPolygon2D(5, Vector2f(1.0f, 1.0f), Vector2f(0.0f, 0.0f), m_Poly);
}
