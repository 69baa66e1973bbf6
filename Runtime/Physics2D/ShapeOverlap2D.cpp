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

Separation MaxSeparation(const b2PolygonShape& a, const b2PolygonShape& b, const b2Transform& bInA)
{
    float xs[b2_maxPolygonVertices], ys[b2_maxPolygonVertices];
    const float c = bInA.q.c, s = bInA.q.s, px = bInA.p.x, py = bInA.p.y;
    float extent = 0.0f, sum = 0.0f; // min and max drop NaNs, so a sum carries them
    const int countB = b.m_count;
    for (int j = 0; j < countB; ++j)
    {
        const float vx = b.m_vertices[j].x, vy = b.m_vertices[j].y;
        xs[j] = (c * vx - s * vy) + px;
        ys[j] = (s * vx + c * vy) + py;
        extent = std::max(extent, std::fabs(vx) + std::fabs(vy));
        sum += xs[j] + ys[j];
    }
    float gap = -b2_maxFloat;
    for (int i = 0; i < a.m_count; ++i)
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

// Separating axes decide only with a margin well beyond the rounding of the
// exact test's distance, which works in world coordinates; what falls
// inside the margin is left to that test.
Verdict PolygonVerdict(const b2PolygonShape& a, const b2Transform& xfA, const b2PolygonShape& b,
                       const b2Transform& xfB)
{
    const Separation ab = MaxSeparation(a, b, b2MulT(xfA, xfB));
    const Separation ba = MaxSeparation(b, a, b2MulT(xfB, xfA));
    const float scale = 1.0f + std::fabs(xfA.p.x) + std::fabs(xfA.p.y) + std::fabs(xfB.p.x) + std::fabs(xfB.p.y) +
                        ab.extentB + ba.extentB;
    if (!std::isfinite(scale + ab.gap + ba.gap))
        return Verdict::Unsure;
    const float margin = 1e-3f + 1e-4f * scale;
    const float gap = std::max(ab.gap, ba.gap);
    if (gap > a.m_radius + b.m_radius + margin)
        return Verdict::Apart;
    return gap < -margin ? Verdict::Overlapping : Verdict::Unsure;
}

bool ChildrenOverlap(const b2Shape& a, int i, const b2Transform& xfA, const b2Shape& b, int j, const b2Transform& xfB)
{
    if (a.GetType() == b2Shape::e_polygon && b.GetType() == b2Shape::e_polygon)
    {
        const Verdict verdict = PolygonVerdict(static_cast<const b2PolygonShape&>(a), xfA,
                                               static_cast<const b2PolygonShape&>(b), xfB);
        if (verdict != Verdict::Unsure)
            return verdict == Verdict::Overlapping;
    }
    return b2TestOverlap(&a, i, &b, j, xfA, xfB);
}
} // namespace

bool ShapesOverlap(const b2Shape& a, const b2Transform& xfA, const b2Shape& b, const b2Transform& xfB)
{
    for (int i = 0; i < a.GetChildCount(); ++i)
        for (int j = 0; j < b.GetChildCount(); ++j)
            if (ChildrenOverlap(a, i, xfA, b, j, xfB))
                return true;
    return false;
}
