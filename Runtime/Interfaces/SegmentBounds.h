#pragma once
// Bounds of batched ray queries: the box around every segment, and whether
// one segment's box touches any of a list of boxes.
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/MinMaxAABB.h"
#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstdint>

struct RaycastSegment
{
    std::int32_t userData = 0; // not read here
    Vector3f start;
    Vector3f end;
};

// The smallest box holding both end points of every segment; empty for none.
MinMaxAABB CalculateSegmentBounds(const DynamicArray<RaycastSegment>& segments);
// True when the box spanned by the segment's end points overlaps or touches
// any of the first `count` boxes.
bool SegmentBoundsIntersectAny(const RaycastSegment& segment, const AABB* boxes, std::uint32_t count);
