/*
 * Decides whether a few points can form a Box2D polygon, before the library is given them.
 * IsValidPolygon2D rejects bad counts and non-finite values, Weld drops near-duplicates, Hull
 * wraps the rest, and the hull's area must exceed a small minimum. The caller's points are left
 * unchanged, and a concave outline can pass because only its hull is judged.
 */
#include <cmath>

#include "Runtime/Physics2D/Collider2D.h"

namespace
{
constexpr int kMaxVertices = 8;
constexpr float kWeldDistanceSquared = 0.0025f;
constexpr float kMinEdgeLengthSquared = 1.4210855e-14f;
constexpr float kMinArea = 1.1920929e-7f;

float Cross(const Vector2f& a, const Vector2f& b) { return a.x * b.y - a.y * b.x; }
Vector2f Sub(const Vector2f& a, const Vector2f& b) { return Vector2f(a.x - b.x, a.y - b.y); }
float LengthSquared(const Vector2f& v) { return v.x * v.x + v.y * v.y; }

// Each point is compared with the points kept so far, so the first of a close group wins. Points
// 0.04 apart (0.0016 squared) merge; points 0.06 apart (0.0036) both stay.
int Weld(const Vector2f* points, int count, Vector2f* kept)
{
    int keptCount = 0;
    for (int i = 0; i < count; ++i)
    {
        bool unique = true;
        for (int j = 0; j < keptCount && unique; ++j)
            unique = LengthSquared(Sub(points[i], kept[j])) >= kWeldDistanceSquared;
        if (unique)
            kept[keptCount++] = points[i];
    }
    return keptCount;
}

// Gift wrapping from the right-most point (lowest on a tie).
int Hull(const Vector2f* points, int count, int* hull)
{
    int start = 0;
    for (int i = 1; i < count; ++i)
        if (points[i].x > points[start].x || (points[i].x == points[start].x && points[i].y < points[start].y))
            start = i;
    int hullCount = 0;
    int current = start;
    for (;;)
    {
        // Stops a walk that never gets back to the start, which would otherwise write past `hull`.
        // A true eight-point hull returns at the bottom of the loop before reaching this.
        if (hullCount == kMaxVertices)
            return 0;
        hull[hullCount++] = current;
        int chosen = 0;
        for (int candidate = 1; candidate < count; ++candidate)
        {
            if (chosen == current)
            {
                chosen = candidate;
                continue;
            }
            Vector2f r = Sub(points[chosen], points[current]);
            Vector2f v = Sub(points[candidate], points[current]);
            float c = Cross(r, v);
            // A negative cross product puts the candidate clockwise of the chosen edge, so the
            // finished hull runs counter-clockwise. On a tie the farther point wins, which leaves
            // out points in the middle of a straight side.
            if (c < 0.0f || (c == 0.0f && LengthSquared(v) > LengthSquared(r)))
                chosen = candidate;
        }
        current = chosen;
        if (current == start)
            return hullCount;
    }
}
} // namespace

bool IsValidPolygon2D(const Vector2f* points, int count)
{
    if (points == nullptr || count < 3 || count > kMaxVertices)
        return false;
    for (int i = 0; i < count; ++i)
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y))
            return false;
    Vector2f kept[kMaxVertices];
    const int keptCount = Weld(points, count, kept);
    if (keptCount < 3)
        return false;
    int hull[kMaxVertices];
    const int hullCount = Hull(kept, keptCount, hull);
    if (hullCount < 3)
        return false;
    float twiceArea = 0.0f;
    for (int i = 0; i < hullCount; ++i)
    {
        const Vector2f& a = kept[hull[i]];
        const Vector2f& b = kept[hull[(i + 1) % hullCount]];
        if (LengthSquared(Sub(b, a)) <= kMinEdgeLengthSquared)
            return false;
        twiceArea += Cross(a, b);
    }
    // The unit square sums to 2 and gives area 1. Finite but huge coordinates can still overflow
    // the sum, hence the second finite check.
    const float area = 0.5f * twiceArea;
    return std::isfinite(area) && area > kMinArea;
}
