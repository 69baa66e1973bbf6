#pragma once
// Blend tree evaluation: weights flow from the root to the leaves and every
// weighted leaf is reported with its clip, direction, mirror and cycle
// offset, plus the tree's weighted duration. The records below are made per
// motion set of a state machine and live as long as its memory.
#include "Runtime/Animation/dozivar/animation/ClipBinding.h"
#include "Runtime/Animation/dozivar/blendtree/BlendTreeConstant.h"
#include "Runtime/Animation/dozivar/generic/ValueArray.h"
#include "Runtime/Animation/dozivar/memory/Allocator.h"

#include <cstdint>

namespace dozivar
{
struct BlendTreeInput
{
    const ValueArrayConstant* m_ValueArrayConstant = nullptr;
    const ValueArray* m_Values = nullptr;
};

struct BlendTreeLeaf
{
    float m_Weight = 0;
    std::uint32_t m_ClipID = 0; // 0xFFFFFFFF ends the list
    bool m_Reverse = false;
    bool m_Mirror = false;
    float m_CycleOffset = 0;
};

struct BlendTreeOutput
{
    BlendTreeLeaf* m_Leaves = nullptr;
    std::uint32_t m_LeafCount = 0; // capacity
    float m_Duration = 0;
};

struct BlendTreeWorkspace
{
    float* m_NodeWeights = nullptr;
    float* m_ChildWeights = nullptr;
    std::int32_t* m_NodeMarks = nullptr; // kept for the record's shape; not read
    float2* m_ChildOffsets = nullptr;
    std::uint32_t m_NodeCount = 0;
};

// Create answers null when the allocator has no memory; Destroy of null does nothing.
BlendTreeInput* CreateBlendTreeInput(memory::Allocator& alloc);
void DestroyBlendTreeInput(BlendTreeInput* input, memory::Allocator& alloc);
BlendTreeOutput* CreateBlendTreeOutput(std::uint32_t maxLeafCount, memory::Allocator& alloc);
void DestroyBlendTreeOutput(BlendTreeOutput* output, memory::Allocator& alloc);
BlendTreeWorkspace* CreateBlendTreeWorkspace(std::uint32_t nodeCount, memory::Allocator& alloc);
void DestroyBlendTreeWorkspace(BlendTreeWorkspace* workspace, memory::Allocator& alloc);

// Fills output for a validated tree whose node count fits the workspace.
// Leaf k (in node order) uses clip table entry leafOffset + k; an entry
// past the table or without a clip has length 0. Answers the number of
// records written. A parameter missing from the input gives its node's
// children no weight.
std::uint32_t EvaluateBlendTree(const BlendTreeConstant& tree, const BlendTreeInput& input, BlendTreeOutput& output,
                                BlendTreeWorkspace& workspace, const ClipTable& clips, std::uint32_t leafOffset);

// A tree of one leaf node with a clip ID: that leaf at full weight and the
// tree's duration, as EvaluateBlendTree reports them, without its records.
// False (nothing written) for any other tree.
bool EvaluateOneLeafTree(const BlendTreeConstant& tree, const ClipTable& clips, std::uint32_t leafOffset,
                         BlendTreeLeaf& leaf, float& duration);

// The largest number of leaves that can weigh at once; 0 without nodes.
std::uint32_t GetBlendTreeLeafCapacity(const BlendTreeConstant& tree);
} // namespace dozivar
