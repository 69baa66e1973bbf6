#include "Runtime/Physics2D/ShapeOverlap2D.h"

#include <algorithm>
#include <cmath>

#include <immintrin.h>

namespace
{
enum class Verdict
{
    Apart,
    Overlapping,
    Unsure,
    Bent // too far from a parallelogram for its test
};

// The largest gap between the cores of `a` and `b` along the normals of
// `a`'s edges (negative: they overlap along all of them), in `a`'s frame,
// and the largest |x| + |y| of `b`'s corners; neither is finite when an
// input is not.
struct Separation
{
    float gap;
    float extentB;
};

// Counts known at compile time (boxes: 4 and 4) unroll the loops fully.
template<int kCountA, int kCountB>
Separation MaxSeparationOf(const b2PolygonShape& a, const b2PolygonShape& b, const b2Transform& bInA, int countA,
                           int countB)
{
    if constexpr (kCountA > 0)
        countA = kCountA;
    if constexpr (kCountB > 0)
        countB = kCountB;
    float xs[b2_maxPolygonVertices], ys[b2_maxPolygonVertices];
    const float c = bInA.q.c, s = bInA.q.s, px = bInA.p.x, py = bInA.p.y;
    float extent = 0.0f, sum = 0.0f; // min and max drop NaNs, so a sum carries them
    for (int j = 0; j < countB; ++j)
    {
        const float vx = b.m_vertices[j].x, vy = b.m_vertices[j].y;
        xs[j] = (c * vx - s * vy) + px;
        ys[j] = (s * vx + c * vy) + py;
        extent = std::max(extent, std::fabs(vx) + std::fabs(vy));
        sum += xs[j] + ys[j];
    }
    float gap = -b2_maxFloat;
    for (int i = 0; i < countA; ++i)
    {
        const float nx = a.m_normals[i].x, ny = a.m_normals[i].y;
        const float offset = nx * a.m_vertices[i].x + ny * a.m_vertices[i].y;
        float deepest = nx * xs[0] + ny * ys[0];
        for (int j = 1; j < countB; ++j)
            deepest = std::min(deepest, nx * xs[j] + ny * ys[j]);
        gap = std::max(gap, deepest - offset);
        sum += offset;
    }
    return std::isfinite(sum) ? Separation{gap, extent} : Separation{sum, sum};
}

Separation MaxSeparation(const b2PolygonShape& a, const b2PolygonShape& b, const b2Transform& bInA)
{
    if (a.m_count == 4 && b.m_count == 4)
        return MaxSeparationOf<4, 4>(a, b, bInA, 4, 4);
    return MaxSeparationOf<0, 0>(a, b, bInA, a.m_count, b.m_count);
}

// Separating axes decide only with a margin well beyond the rounding of the
// exact test's distance, which works in world coordinates; what falls
// inside the margin is left to that test.
float MarginFor(float scale) { return 1e-3f + 1e-4f * scale; }

// |x| + |y|.
float L1(const b2Vec2& v) { return std::fabs(v.x) + std::fabs(v.y); }

// Two polygons by the separating axes of both's edges.
Verdict PolygonVerdict(const b2PolygonShape& a, const b2Transform& xfA, const b2PolygonShape& b,
                       const b2Transform& xfB)
{
    const Separation ab = MaxSeparation(a, b, b2MulT(xfA, xfB));
    const Separation ba = MaxSeparation(b, a, b2MulT(xfB, xfA));
    const float scale = 1.0f + std::fabs(xfA.p.x) + std::fabs(xfA.p.y) + std::fabs(xfB.p.x) + std::fabs(xfB.p.y) +
                        ab.extentB + ba.extentB;
    if (!std::isfinite(scale + ab.gap + ba.gap))
        return Verdict::Unsure;
    const float margin = MarginFor(scale);
    const float gap = std::max(ab.gap, ba.gap);
    if (gap > a.m_radius + b.m_radius + margin)
        return Verdict::Apart;
    return gap < -margin ? Verdict::Overlapping : Verdict::Unsure;
}

// Two boxes (or other near-parallelograms) by the separating axes of the
// parallelograms, which lie within their deviations of the polygons.
Verdict ParallelogramVerdict(const PlacedShape2D& a, const PlacedShape2D& b)
{
    // Four axes at once: edges 0 and 3 of a, then of b, each against the
    // other's half sides; each lane works as the one-axis formula would.
    const b2Vec2 d = b.centre - a.centre;
    const __m128 normalsA = _mm_loadu_ps(&a.normal[0].x), normalsB = _mm_loadu_ps(&b.normal[0].x);
    const __m128 halvesA = _mm_loadu_ps(&a.half[0].x), halvesB = _mm_loadu_ps(&b.half[0].x);
    const __m128 nx = _mm_shuffle_ps(normalsA, normalsB, _MM_SHUFFLE(2, 0, 2, 0));
    const __m128 ny = _mm_shuffle_ps(normalsA, normalsB, _MM_SHUFFLE(3, 1, 3, 1));
    const __m128 ownReach = _mm_setr_ps(a.reach[0], a.reach[1], b.reach[0], b.reach[1]);
    auto absolute = [](__m128 v) { return _mm_andnot_ps(_mm_set1_ps(-0.0f), v); };
    auto dot = [&](__m128 x, __m128 y) { return _mm_add_ps(_mm_mul_ps(nx, x), _mm_mul_ps(ny, y)); };
    const __m128 toOther = absolute(dot(_mm_set1_ps(d.x), _mm_set1_ps(d.y)));
    const __m128 otherReach =
        _mm_add_ps(absolute(dot(_mm_shuffle_ps(halvesB, halvesA, _MM_SHUFFLE(0, 0, 0, 0)),
                                _mm_shuffle_ps(halvesB, halvesA, _MM_SHUFFLE(1, 1, 1, 1)))),
                   absolute(dot(_mm_shuffle_ps(halvesB, halvesA, _MM_SHUFFLE(2, 2, 2, 2)),
                                _mm_shuffle_ps(halvesB, halvesA, _MM_SHUFFLE(3, 3, 3, 3)))));
    alignas(16) float g[4];
    _mm_store_ps(g, _mm_sub_ps(_mm_sub_ps(toOther, ownReach), otherReach));
    const float gap = std::max(std::max(g[0], g[1]), std::max(g[2], g[3]));
    const float sum = d.x + d.y + g[0] + g[1] + g[2] + g[3]; // max drops NaNs, so a sum carries them
    const float scale = 1.0f + a.size + b.size;
    if (!std::isfinite(sum + scale))
        return Verdict::Unsure;
    const float margin = MarginFor(scale);
    const float slack = a.deviation + b.deviation;
    if (slack > 0.25f * margin)
        return Verdict::Bent;
    // What the parallelograms' gap says of the polygons', with room for the deviations.
    if (gap - slack > a.shape->m_radius + b.shape->m_radius + margin)
        return Verdict::Apart;
    return gap + slack < -margin ? Verdict::Overlapping : Verdict::Unsure;
}

bool Decide(Verdict verdict, const b2Shape& a, const b2Transform& xfA, const b2Shape& b, const b2Transform& xfB)
{
    if (verdict != Verdict::Unsure)
        return verdict == Verdict::Overlapping;
    return b2TestOverlap(&a, 0, &b, 0, xfA, xfB);
}

// Two four-cornered polygons, placed.
bool BoxesOverlap(const PlacedShape2D& a, const PlacedShape2D& b)
{
    Verdict verdict = ParallelogramVerdict(a, b);
    if (verdict == Verdict::Bent)
        verdict = PolygonVerdict(static_cast<const b2PolygonShape&>(*a.shape), a.xf,
                                 static_cast<const b2PolygonShape&>(*b.shape), b.xf);
    return Decide(verdict, *a.shape, a.xf, *b.shape, b.xf);
}

bool AnyChildrenOverlap(const b2Shape& a, const b2Transform& xfA, const b2Shape& b, const b2Transform& xfB)
{
    const int childrenA = a.GetChildCount(), childrenB = b.GetChildCount();
    for (int i = 0; i < childrenA; ++i)
        for (int j = 0; j < childrenB; ++j)
            if (b2TestOverlap(&a, i, &b, j, xfA, xfB))
                return true;
    return false;
}
} // namespace

PlacedShape2D PlaceShape(const b2Shape& shape, const b2Transform& xf)
{
    PlacedShape2D placed;
    placed.shape = &shape;
    placed.xf = xf;
    if (shape.GetType() != b2Shape::e_polygon || static_cast<const b2PolygonShape&>(shape).m_count != 4)
        return placed;
    const b2PolygonShape& polygon = static_cast<const b2PolygonShape&>(shape);
    // The corners as the library places them, so the bounds are its own.
    b2Vec2 w[4];
    for (int i = 0; i < 4; ++i)
        w[i] = b2Mul(xf, polygon.m_vertices[i]);
    b2Vec2 lower = w[0], upper = w[0];
    for (int i = 1; i < 4; ++i)
    {
        lower = b2Min(lower, w[i]);
        upper = b2Max(upper, w[i]);
    }
    const b2Vec2 r(polygon.m_radius, polygon.m_radius);
    placed.bounds.lowerBound = lower - r;
    placed.bounds.upperBound = upper + r;
    // The parallelogram on corners 0, 1 and 3; its sides are edges 0 and 3.
    placed.box = true;
    placed.centre = 0.5f * (w[1] + w[3]);
    placed.half[0] = 0.5f * (w[1] - w[0]);
    placed.half[1] = 0.5f * (w[3] - w[0]);
    placed.normal[0] = b2Mul(xf.q, polygon.m_normals[0]);
    placed.normal[1] = b2Mul(xf.q, polygon.m_normals[3]);
    for (int k = 0; k < 2; ++k)
        placed.reach[k] =
            std::fabs(b2Dot(placed.normal[k], placed.half[0])) + std::fabs(b2Dot(placed.normal[k], placed.half[1]));
    placed.deviation = L1((w[0] + w[2]) - (w[1] + w[3]));
    placed.size = L1(xf.p) + L1(placed.centre) + L1(placed.half[0]) + L1(placed.half[1]);
    return placed;
}

bool ShapesOverlap(const PlacedShape2D& a, const PlacedShape2D& b)
{
    if (a.box && b.box)
        return BoxesOverlap(a, b);
    return ShapesOverlap(*a.shape, a.xf, *b.shape, b.xf);
}

bool ShapesOverlap(const b2Shape& a, const b2Transform& xfA, const b2Shape& b, const b2Transform& xfB)
{
    if (a.GetType() != b2Shape::e_polygon || b.GetType() != b2Shape::e_polygon)
        return AnyChildrenOverlap(a, xfA, b, xfB);
    const auto& polygonA = static_cast<const b2PolygonShape&>(a);
    const auto& polygonB = static_cast<const b2PolygonShape&>(b);
    if (polygonA.m_count == 4 && polygonB.m_count == 4)
        return BoxesOverlap(PlaceShape(a, xfA), PlaceShape(b, xfB));
    return Decide(PolygonVerdict(polygonA, xfA, polygonB, xfB), a, xfA, b, xfB); // one child each
}
