#pragma once
// Test support: skeletons built by hand in an allocator, with optional
// joint axes per node, and axes records with given limits.
#include "Runtime/Animation/dozivar/animation/Skeleton.h"
#include "Runtime/Animation/dozivar/memory/Allocator.h"

#include <cstdint>
#include <vector>

namespace dozivar_testing
{
using namespace dozivar;

// Node i has parent parents[i], ID i + 1 and axes axesOf[i] (-1 none; the
// list may be shorter than the node list).
Skeleton* BuildSkeleton(const std::vector<std::int32_t>& parents, const std::vector<Axes>& axes,
                        const std::vector<std::int32_t>& axesOf, memory::Allocator& alloc);

// Axes of the given type with the same limits (radians) on all three axes.
Axes MakeAxes(std::uint32_t type, float min, float max);

float Radians(float degrees);
} // namespace dozivar_testing
