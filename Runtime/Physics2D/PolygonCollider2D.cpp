#include "Runtime/Physics2D/PolygonCollider2D.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Graphics/Sprites/PolygonTessellator.h"
#include "Runtime/Physics2D/Box2DAdapter.h"
#include "Runtime/Physics2D/ColliderTransfer.h"

namespace
{
constexpr float kWeldDistanceSquared = 2.5e-5f;
constexpr float kMaxDistanceSquared = 1e12f;
constexpr int kMaxPieceVertices = 8;

SpriteOutlineSource gSpriteOutlineSource = nullptr;

float DistanceSquared(const Vector2f& a, const Vector2f& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

float Cross(const Vector2f& o, const Vector2f& a, const Vector2f& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

uint64_t PointKey(const Vector2f& p)
{
    uint32_t x, y;
    std::memcpy(&x, &p.x, 4);
    std::memcpy(&y, &p.y, 4);
    return (uint64_t(x) << 32) | y;
}

uint64_t EdgeKey(uint32_t from, uint32_t to) { return (uint64_t(from) << 32) | to; }

// Triangles as counter-clockwise index triples over welded corner points.
struct Triangulation
{
    std::vector<Vector2f> points;
    std::vector<std::vector<uint32_t>> pieces;
};

Triangulation Index(const std::vector<Vector2f>& corners)
{
    Triangulation result;
    std::unordered_map<uint64_t, uint32_t> indices;
    auto indexOf = [&](const Vector2f& p) {
        auto [it, added] = indices.emplace(PointKey(p), uint32_t(result.points.size()));
        if (added)
            result.points.push_back(p);
        return it->second;
    };
    for (size_t i = 0; i + 2 < corners.size(); i += 3)
    {
        std::vector<uint32_t> triangle{indexOf(corners[i]), indexOf(corners[i + 1]), indexOf(corners[i + 2])};
        const float area = Cross(result.points[triangle[0]], result.points[triangle[1]], result.points[triangle[2]]);
        if (area == 0.0f)
            continue;
        if (area < 0.0f)
            std::swap(triangle[1], triangle[2]);
        result.pieces.push_back(std::move(triangle));
    }
    return result;
}

bool IsConvex(const std::vector<uint32_t>& piece, const std::vector<Vector2f>& points)
{
    const size_t n = piece.size();
    for (size_t i = 0; i < n; ++i)
        if (Cross(points[piece[i]], points[piece[(i + 1) % n]], points[piece[(i + 2) % n]]) < 0.0f)
            return false;
    return true;
}

// p's edge at k (p[k] -> p[k+1]) is q's edge at m reversed: p from p[k+1]
// round to p[k], then q's vertices strictly between q[m+1] and q[m].
std::vector<uint32_t> Joined(const std::vector<uint32_t>& p, size_t k, const std::vector<uint32_t>& q, size_t m)
{
    std::vector<uint32_t> joined;
    const size_t np = p.size(), nq = q.size();
    for (size_t i = 0; i < np; ++i)
        joined.push_back(p[(k + 1 + i) % np]);
    for (size_t i = 2; i < nq; ++i)
        joined.push_back(q[(m + i) % nq]);
    return joined;
}

// Greedily joins neighbouring pieces while the join stays convex and within
// the vertex limit.
void MergeConvex(Triangulation& t)
{
    std::unordered_map<uint64_t, size_t> owner;
    auto own = [&](size_t index) {
        const std::vector<uint32_t>& piece = t.pieces[index];
        for (size_t i = 0; i < piece.size(); ++i)
            owner[EdgeKey(piece[i], piece[(i + 1) % piece.size()])] = index;
    };
    for (size_t i = 0; i < t.pieces.size(); ++i)
        own(i);
    std::vector<bool> alive(t.pieces.size(), true);
    for (size_t i = 0; i < t.pieces.size(); ++i)
    {
        bool joinedAny = true;
        while (alive[i] && joinedAny)
        {
            joinedAny = false;
            const std::vector<uint32_t>& piece = t.pieces[i];
            for (size_t k = 0; k < piece.size() && !joinedAny; ++k)
            {
                const uint32_t a = piece[k], b = piece[(k + 1) % piece.size()];
                auto it = owner.find(EdgeKey(b, a));
                if (it == owner.end() || it->second == i || !alive[it->second])
                    continue;
                const size_t j = it->second;
                const std::vector<uint32_t>& other = t.pieces[j];
                if (piece.size() + other.size() - 2 > size_t(kMaxPieceVertices))
                    continue;
                size_t m = 0;
                while (m < other.size() && !(other[m] == b && other[(m + 1) % other.size()] == a))
                    ++m;
                if (m == other.size())
                    continue;
                std::vector<uint32_t> joined = Joined(piece, k, other, m);
                if (!IsConvex(joined, t.points))
                    continue;
                alive[j] = false;
                t.pieces[i] = std::move(joined);
                own(i);
                joinedAny = true;
            }
        }
    }
    std::vector<std::vector<uint32_t>> kept;
    for (size_t i = 0; i < t.pieces.size(); ++i)
        if (alive[i])
            kept.push_back(std::move(t.pieces[i]));
    t.pieces = std::move(kept);
}
} // namespace

void SetSpriteOutlineSource(SpriteOutlineSource source) { gSpriteOutlineSource = source; }

int TransformPath2D(const Polygon2D::Path& path, const Matrix4x4f& matrix, std::vector<Vector2f>& out)
{
    const size_t start = out.size();
    for (const Vector2f& point : path)
    {
        const Vector3f p = matrix.MultiplyPoint3(Vector3f(point.x, point.y, 0.0f));
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) ||
            p.x * p.x + p.y * p.y + p.z * p.z > kMaxDistanceSquared)
        {
            out.resize(start);
            return 0;
        }
        const Vector2f kept(p.x, p.y);
        if (out.size() > start && DistanceSquared(kept, out.back()) <= kWeldDistanceSquared)
            continue;
        out.push_back(kept);
    }
    return int(out.size() - start);
}

bool DecomposePolygon(const Polygon2D& polygon, const Matrix4x4f& matrix, std::vector<std::vector<Vector2f>>& pieces)
{
    pieces.clear();
    PolygonTessellator tessellator;
    std::vector<Vector2f> points;
    bool anyPath = false;
    for (const Polygon2D::Path& path : polygon.GetPaths())
    {
        if (path.size() < 3)
            continue;
        anyPath = true;
        points.clear();
        const int count = TransformPath2D(path, matrix, points);
        if (count > 0)
            tessellator.AddContour(&points[0].x, count, sizeof(Vector2f));
    }
    if (!anyPath)
        return false;
    std::vector<Vector2f> corners;
    if (!tessellator.TessellateOdd(corners) || corners.empty())
        return false;

    Triangulation triangulation = Index(corners);
    MergeConvex(triangulation);
    for (const std::vector<uint32_t>& piece : triangulation.pieces)
    {
        std::vector<Vector2f> vertices;
        for (uint32_t index : piece)
        {
            const Vector2f& p = triangulation.points[index];
            if (vertices.empty() || DistanceSquared(p, vertices.back()) > kWeldDistanceSquared)
                vertices.push_back(p);
        }
        if (vertices.size() <= 2 || !IsValidPolygon2D(vertices.data(), int(vertices.size())))
            continue;
        pieces.push_back(std::move(vertices));
    }
    return !pieces.empty();
}

void CreateRegularPolygon2D(int sides, Vector2f scale, Vector2f offset, Polygon2D& out)
{
    Polygon2D::Path points;
    float angle = 0.0f;
    for (int k = 0; k < sides; ++k)
    {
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
    std::vector<std::vector<Vector2f>> pieces;
    if (!DecomposePolygon(polygon, matrix, pieces))
        return;
    std::vector<b2PolygonShape> shapes(pieces.size());
    std::vector<const b2Shape*> pointers;
    for (size_t i = 0; i < pieces.size(); ++i)
    {
        b2Vec2 vertices[kMaxPieceVertices];
        for (size_t v = 0; v < pieces[i].size(); ++v)
            vertices[v] = b2Vec2(pieces[i][v].x, pieces[i][v].y);
        shapes[i].Set(vertices, int32(pieces[i].size()));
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
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr)
        return;
    if (gSpriteOutlineSource != nullptr && gSpriteOutlineSource(*gameObject, m_Poly) && m_Poly.GetPathCount() > 0)
        return;
    LocalBounds2D bounds;
    if (GetRendererOrMeshBounds(*gameObject, bounds))
    {
        float radius = std::max(bounds.extent.x, bounds.extent.y);
        if (radius <= 0.0f)
            radius = 1.0f;
        CreateRegularPolygon2D(5, Vector2f(radius, radius), Vector2f(bounds.center.x, bounds.center.y), m_Poly);
        return;
    }
    CreateRegularPolygon2D(5, Vector2f(1.0f, 1.0f), Vector2f(0.0f, 0.0f), m_Poly);
}
