#pragma once
// The child weights of one blend node from its one or two parameters. Each
// function writes one weight per child; the weights sum to 1 except where
// noted.
#include "Runtime/Animation/dozivar/blendtree/BlendTreeConstant.h"

#include <cstdint>

namespace dozivar
{
struct BlendTreeWorkspace;

// Thresholds ascending. x is clamped to the first and last threshold; at
// most two neighbouring children weigh. Of children with equal thresholds
// the later one takes the weight.
void GetWeightsSimple1d(const float* thresholds, std::uint32_t count, float x, float* weights);

// Children by direction around an optional centre child at (0, 0).
void GetWeightsSimpleDirectional(const float2* positions, std::uint32_t count, float x, float y, float* weights);

// Gradient bands in polar space; offsets go to the workspace. All weights
// 0 gives 1/n each.
void GetWeightsFreeformDirectional(const Blend2dDataConstant& data, std::uint32_t count, float x, float y,
                                   BlendTreeWorkspace& workspace, float* weights);

// Gradient bands in cartesian space; offsets go to the workspace. All
// weights 0 gives 1/n each.
void GetWeightsFreeformCartesian(const Blend2dDataConstant& data, std::uint32_t count, float x, float y,
                                 BlendTreeWorkspace& workspace, float* weights);

// Dispatches on the node's blend type; other types leave the weights as
// they are. A NaN parameter gives the first child all the weight.
void ComputeBlendChildWeights(const BlendTreeNodeConstant& node, BlendTreeWorkspace& workspace, float* childWeights,
                              float x, float y);
} // namespace dozivar
