#pragma once
// Conversions between a skeleton pose and the animated values, through the
// bindings' {position, rotation, scale} value indices per node (-1 unbound).
#include "Runtime/Animation/dozivar/animation/Skeleton.h"
#include "Runtime/Animation/dozivar/generic/ValueArray.h"

#include <cstdint>

namespace dozivar
{
// Nodes from startNode on, except those whose skip entry is not -1: each
// part from the values where bound, else from the default pose.
void ValueArrayToSkeletonPose(const Skeleton& skeleton, const SkeletonPose& defaultPose, const ValueArray& values,
                              const std::int32_t* skeletonBindingIndices, SkeletonPose& pose,
                              const std::int32_t* skip, std::uint32_t startNode);
// Every bound part of every node into the values.
void SkeletonPoseToValueArray(const Skeleton& skeleton, const SkeletonPose& pose,
                              const std::int32_t* skeletonBindingIndices, ValueArray& values);
} // namespace dozivar
