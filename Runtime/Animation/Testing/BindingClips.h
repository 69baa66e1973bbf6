#pragma once
// Test support: generic clips made from their bindings, a key stream that
// holds each streamed curve at a value, and constants; and a controller
// constant kept for the test's length.
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/dozivar/animation/ControllerConstant.h"
#include "Runtime/Animation/dozivar/memory/ChainedAllocator.h"

#include <cstdint>
#include <vector>

namespace animation_testing
{
GenericBinding TransformBindingOf(std::uint32_t path, std::int32_t channel);
GenericBinding FieldBindingOf(std::uint32_t path, int classID, const char* attribute);
GenericBinding SpriteBindingOf(std::uint32_t path);

// Streamed curve i holds streamed[i] from time 0; constants follow them.
AnimationClip* MakeBindingClip(const std::vector<GenericBinding>& bindings, const std::vector<float>& streamed,
                               const std::vector<float>& constants);

// The test controller of the runtime's builders (one layer, float
// parameter ID 5 defaulting to 0.5), with an optional skeleton mask.
struct TestController
{
    dozivar::memory::ChainedAllocator allocator;
    dozivar::ControllerConstant* constant = nullptr;

    TestController();
    void SetSkeletonMask(const std::vector<dozivar::SkeletonMaskElement>& elements);
};
} // namespace animation_testing
