#include "Runtime/Physics2D/ShapeOverlap2D.h"

#include <algorithm>
#include <cmath>

namespace
{
enum class Verdict
{
    Apart,
    Overlapping,
    Unsure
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

// A four-cornered polygon as the parallelogram on its corners 0, 1 and 3:
// centre, two half sides, and how far corner 2 lies from that shape's.
struct Parallelogram
{
    b2Vec2 centre, halfA, halfB;
    float deviation; // |x| + |y| of corner 2's offset: the shapes differ by no more
};

inline Parallelogram ParallelogramOf(const b2PolygonShape& polygon)
{
    const b2Vec2* v = polygon.m_vertices;
    const b2Vec2 off = (v[0] + v[2]) - (v[1] + v[3]);
    return {0.5f * (v[1] + v[3]), 0.5f * (v[1] - v[0]), 0.5f * (v[3] - v[0]), L1(off)};
}

// Two boxes (or other near-parallelograms) by the separating axes of the
// parallelograms, which lie within their deviations of the polygons.
Verdict ParallelogramVerdict(const b2PolygonShape& a, const b2Transform& xfA, const b2PolygonShape& b,
                             const b2Transform& xfB)
{
    const Parallelogram pa = ParallelogramOf(a), pb = ParallelogramOf(b);
    const b2Transform bInA = b2MulT(xfA, xfB);
    const b2Vec2 d = b2Mul(bInA, pb.centre) - pa.centre;
    const b2Vec2 ha = pa.halfA, hb = pa.halfB;
    const b2Vec2 ka = b2Mul(bInA.q, pb.halfA), kb = b2Mul(bInA.q, pb.halfB);
    // The parallelograms' sides are edges 0 and 3 of each polygon.
    const b2Vec2 axes[4] = {a.m_normals[0], a.m_normals[3], b2Mul(bInA.q, b.m_normals[0]), b2Mul(bInA.q, b.m_normals[3])};
    float gap = -b2_maxFloat;
    float sum = d.x + d.y;
    for (const b2Vec2& n : axes)
    {
        const float g = std::fabs(b2Dot(n, d)) - (std::fabs(b2Dot(n, ha)) + std::fabs(b2Dot(n, hb))) -
                        (std::fabs(b2Dot(n, ka)) + std::fabs(b2Dot(n, kb)));
        gap = std::max(gap, g);
        sum += g;
    }
    const float scale = 1.0f + L1(xfA.p) + L1(xfB.p) + L1(pa.centre) + L1(pa.halfA) + L1(pa.halfB) + L1(pb.centre) +
                        L1(pb.halfA) + L1(pb.halfB);
    if (!std::isfinite(sum + scale))
        return Verdict::Unsure;
    const float margin = MarginFor(scale);
    if (pa.deviation + pb.deviation > 0.25f * margin)
        return PolygonVerdict(a, xfA, b, xfB);
    // What the parallelograms' gap says of the polygons', with room for the deviations.
    const float slack = pa.deviation + pb.deviation;
    if (gap - slack > a.m_radius + b.m_radius + margin)
        return Verdict::Apart;
    return gap + slack < -margin ? Verdict::Overlapping : Verdict::Unsure;
}

bool PolygonsOverlap(const b2PolygonShape& a, const b2Transform& xfA, const b2PolygonShape& b, const b2Transform& xfB)
{
    const Verdict verdict = a.m_count == 4 && b.m_count == 4 ? ParallelogramVerdict(a, xfA, b, xfB)
                                                             : PolygonVerdict(a, xfA, b, xfB);
    if (verdict != Verdict::Unsure)
        return verdict == Verdict::Overlapping;
    return b2TestOverlap(&a, 0, &b, 0, xfA, xfB);
}
} // namespace

bool ShapesOverlap(const b2Shape& a, const b2Transform& xfA, const b2Shape& b, const b2Transform& xfB)
{
    if (a.GetType() == b2Shape::e_polygon && b.GetType() == b2Shape::e_polygon) // one child each
        return PolygonsOverlap(static_cast<const b2PolygonShape&>(a), xfA, static_cast<const b2PolygonShape&>(b), xfB);
    const int childrenA = a.GetChildCount(), childrenB = b.GetChildCount();
    for (int i = 0; i < childrenA; ++i)
        for (int j = 0; j < childrenB; ++j)
            if (b2TestOverlap(&a, i, &b, j, xfA, xfB))
                return true;
    return false;
}
