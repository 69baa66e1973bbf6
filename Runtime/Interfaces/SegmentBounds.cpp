/*
 * Reduces ray segments to axis-aligned boxes, for cheap tests that ignore where the segment runs
 * inside its box.
 */
#include "Runtime/Interfaces/SegmentBounds.h"

#include "Runtime/Geometry/Intersection.h"

MinMaxAABB CalculateSegmentBounds(const DynamicArray<RaycastSegment>& segments)
{
    MinMaxAABB bounds;
    for (const RaycastSegment& segment : segments)
    {
        bounds.Encapsulate(segment.start);
        bounds.Encapsulate(segment.end);
    }
    return bounds;
}

bool SegmentBoundsIntersectAny(const RaycastSegment& segment, const AABB* boxes, std::uint32_t count)
{
    // Signed: from 2 to 0 it is -1, which puts the centre at 1; the extents need fabs to stay
    // non-negative.
    const Vector3f half = (segment.end - segment.start) * 0.5f;
    const AABB spanned{segment.start + half, Vector3f(std::fabs(half.x), std::fabs(half.y), std::fabs(half.z))};
    for (std::uint32_t i = 0; i < count; ++i)
        if (IntersectAABBAABBInclusive(spanned, boxes[i]))
            return true;
    return false;
}
