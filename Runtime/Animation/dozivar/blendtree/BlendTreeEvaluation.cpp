/*
 * Turns a stored blend tree and the current parameter values into a list of weighted clips and one
 * duration. EvaluateBlendTree gives the root weight 1 and goes through the nodes in order,
 * multiplying each blending node's weight into its children, so a parent's weight is final before
 * its children are reached. The workspace holds the node weights of the whole pass and the child
 * weights of the node at hand. GetBlendTreeLeafCapacity gives a size for the output's leaf list,
 * and a tree of a single clip can take the shorter EvaluateOneLeafTree.
 */
#include "Runtime/Animation/dozivar/blendtree/BlendTreeEvaluation.h"

#include "Runtime/Animation/dozivar/blendtree/BlendTreeWeights.h"
#include "Runtime/Base/Assert.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace dozivar
{
namespace
{
// A clip ID outranks children. A node with neither is still handled as a leaf, so it takes up a
// clip table entry and keeps the numbering of the leaves after it.
bool IsInnerBlendNode(const BlendTreeNodeConstant& node)
{
    return node.m_ClipID == 0xFFFFFFFF && node.m_ChildCount != 0;
}

// The float parameter with this ID; false when the controller has none.
bool ReadBlendParameter(const BlendTreeInput& input, std::uint32_t id, float& value)
{
    // The ID leads to an entry of the constant, and that entry's m_Index to the place among the
    // float values. The two are different numbers.
    const std::int32_t index = FindValueIndex(input.m_ValueArrayConstant, id);
    if (index < 0 || input.m_Values == nullptr)
        return false;
    const std::uint32_t slot = input.m_ValueArrayConstant->m_ValueArray[std::uint32_t(index)].m_Index;
    if (slot >= input.m_Values->m_FloatCount)
        return false;
    value = input.m_Values->m_FloatValues[slot];
    return true;
}

// Writes into the shared m_ChildWeights, which the next blending node overwrites, so the caller
// must use the result first. On false nothing has been written there.
bool ComputeNodeWeights(const BlendTreeNodeConstant& node, const BlendTreeInput& input, BlendTreeWorkspace& workspace)
{
    float x = 0, y = 0;
    if (!ReadBlendParameter(input, node.m_BlendEventID, x))
        return false;
    // A one-dimensional node never looks up its second parameter, so a missing one does not take
    // its children's weight away.
    if (node.m_BlendType != kSimple1D && !ReadBlendParameter(input, node.m_BlendEventYID, y))
        return false;
    ComputeBlendChildWeights(node, workspace, workspace.m_ChildWeights, x, y);
    return true;
}

float ClipLength(const ClipTable& clips, std::uint32_t slot)
{
    if (slot >= clips.m_Count || clips.m_Bindings[slot].m_ClipConstant == nullptr)
        return 0;
    const ClipMuscleConstant& clip = *clips.m_Bindings[slot].m_ClipConstant;
    return clip.m_StopTime - clip.m_StartTime;
}

// The value initialization zeroes the floats and applies the member defaults of the structures. No
// destructor is run when the array is freed, so T must not need one.
template<class T> T* NewBlendArray(std::uint32_t count, memory::Allocator& alloc)
{
    T* elements = alloc.AllocateArray<T>(count, std::max<std::size_t>(alignof(T), 4));
    if (elements != nullptr)
        for (std::uint32_t i = 0; i < count; ++i)
            new (elements + i) T();
    return elements;
}

void FreeBlendArray(void* elements, memory::Allocator& alloc)
{
    if (elements != nullptr)
        alloc.Deallocate(elements);
}
} // namespace

BlendTreeInput* CreateBlendTreeInput(memory::Allocator& alloc)
{
    BlendTreeInput* input = alloc.Allocate<BlendTreeInput>();
    return input ? new (input) BlendTreeInput() : nullptr;
}

void DestroyBlendTreeInput(BlendTreeInput* input, memory::Allocator& alloc)
{
    FreeBlendArray(input, alloc);
}

BlendTreeOutput* CreateBlendTreeOutput(std::uint32_t maxLeafCount, memory::Allocator& alloc)
{
    BlendTreeOutput* output = alloc.Allocate<BlendTreeOutput>();
    if (output == nullptr)
        return nullptr;
    new (output) BlendTreeOutput();
    if (maxLeafCount == 0)
        return output;
    output->m_Leaves = NewBlendArray<BlendTreeLeaf>(maxLeafCount, alloc);
    // A failed leaf array also gives up the output itself, so the caller gets either a complete
    // record or null.
    if (output->m_Leaves == nullptr)
    {
        alloc.Deallocate(output);
        return nullptr;
    }
    output->m_LeafCount = maxLeafCount;
    return output;
}

void DestroyBlendTreeOutput(BlendTreeOutput* output, memory::Allocator& alloc)
{
    if (output == nullptr)
        return;
    FreeBlendArray(output->m_Leaves, alloc);
    alloc.Deallocate(output);
}

BlendTreeWorkspace* CreateBlendTreeWorkspace(std::uint32_t nodeCount, memory::Allocator& alloc)
{
    BlendTreeWorkspace* workspace = alloc.Allocate<BlendTreeWorkspace>();
    if (workspace == nullptr)
        return nullptr;
    new (workspace) BlendTreeWorkspace();
    if (nodeCount == 0)
        return workspace;
    workspace->m_NodeWeights = NewBlendArray<float>(nodeCount, alloc);
    workspace->m_ChildWeights = NewBlendArray<float>(nodeCount, alloc);
    workspace->m_NodeMarks = NewBlendArray<std::int32_t>(nodeCount, alloc);
    workspace->m_ChildOffsets = NewBlendArray<float2>(nodeCount, alloc);
    workspace->m_NodeCount = nodeCount;
    // The four results are checked together. The members start as null and freeing null does
    // nothing, so the destroy function copes with any mix of made and failed arrays.
    if (!workspace->m_NodeWeights || !workspace->m_ChildWeights || !workspace->m_NodeMarks || !workspace->m_ChildOffsets)
    {
        DestroyBlendTreeWorkspace(workspace, alloc);
        return nullptr;
    }
    return workspace;
}

void DestroyBlendTreeWorkspace(BlendTreeWorkspace* workspace, memory::Allocator& alloc)
{
    if (workspace == nullptr)
        return;
    FreeBlendArray(workspace->m_NodeWeights, alloc);
    FreeBlendArray(workspace->m_ChildWeights, alloc);
    FreeBlendArray(workspace->m_NodeMarks, alloc);
    FreeBlendArray(workspace->m_ChildOffsets, alloc);
    alloc.Deallocate(workspace);
}

std::uint32_t EvaluateBlendTree(const BlendTreeConstant& tree, const BlendTreeInput& input, BlendTreeOutput& output,
                                BlendTreeWorkspace& workspace, const ClipTable& clips, std::uint32_t leafOffset)
{
    // Marks the whole list as ended first, so whatever follows the last written leaf acts as the
    // end. A completely full list has no end mark; its reader must stop at m_LeafCount.
    for (std::uint32_t i = 0; i < output.m_LeafCount; ++i)
        output.m_Leaves[i].m_ClipID = 0xFFFFFFFF;
    output.m_Duration = 0;
    if (tree.m_NodeCount == 0)
    {
        output.m_Duration = 1;
        return 0;
    }
    RUVOV_ASSERT(tree.m_NodeCount <= workspace.m_NodeCount);
    float* nodeWeights = workspace.m_NodeWeights;
    std::fill(nodeWeights, nodeWeights + tree.m_NodeCount, 0.0f);
    nodeWeights[0] = 1;
    std::uint32_t written = 0;
    std::uint32_t leaves = 0;
    for (std::uint32_t k = 0; k < tree.m_NodeCount; ++k)
    {
        const BlendTreeNodeConstant& node = *tree.m_NodeArray[k];
        if (IsInnerBlendNode(node))
        {
            // Without its parameter the node passes on zeros. Its leaves are then left out of the
            // output but still counted below.
            if (!ComputeNodeWeights(node, input, workspace))
                std::fill(workspace.m_ChildWeights, workspace.m_ChildWeights + node.m_ChildCount, 0.0f);
            // A node of weight 0.5 whose child weighs 0.4 gives that child 0.2. The value is
            // assigned, not added, which relies on each node having one parent.
            for (std::uint32_t j = 0; j < node.m_ChildCount; ++j)
                nodeWeights[node.m_ChildIndices[j]] = workspace.m_ChildWeights[j] * nodeWeights[k];
            continue;
        }
        const float weight = nodeWeights[k];
        // Counted before the weight test, so a leaf's clip table entry depends on its place in the
        // tree and not on which leaves weigh this frame.
        const std::uint32_t slot = leafOffset + leaves++;
        // Written as a negation so that a NaN weight is dropped as well. Once the list is full,
        // further leaves add nothing to the duration either.
        if (!(weight > 0) || written == output.m_LeafCount)
            continue;
        const float duration = ClipLength(clips, slot) * node.m_Duration;
        output.m_Leaves[written++] = BlendTreeLeaf{weight, node.m_ClipID, duration < 0, node.m_Mirror, node.m_CycleOffset};
        // Weights 0.25 and 0.75 on lengths 2 and 4 add up to 3.5. The absolute value keeps a
        // reversed clip from shortening the sum.
        output.m_Duration += std::fabs(duration) * weight;
    }
    if (written == 0)
        output.m_Duration = 1;
    return written;
}

bool EvaluateOneLeafTree(const BlendTreeConstant& tree, const ClipTable& clips, std::uint32_t leafOffset,
                         BlendTreeLeaf& leaf, float& duration)
{
    if (tree.m_NodeCount != 1)
        return false;
    const BlendTreeNodeConstant& node = *tree.m_NodeArray[0];
    if (node.m_ClipID == 0xFFFFFFFF)
        return false;
    // The only leaf uses the first entry, leafOffset itself, and the root's weight of 1 makes its
    // length the whole duration.
    const float length = ClipLength(clips, leafOffset) * node.m_Duration;
    leaf = BlendTreeLeaf{1.0f, node.m_ClipID, length < 0, node.m_Mirror, node.m_CycleOffset};
    duration = std::fabs(length);
    return true;
}

std::uint32_t GetBlendTreeLeafCapacity(const BlendTreeConstant& tree)
{
    if (tree.m_NodeCount == 0)
        return 0;
    // Children come after their parents, so counting from the back finds
    // every child's count ready.
    std::vector<std::uint32_t> counts(tree.m_NodeCount, 0);
    for (std::uint32_t k = tree.m_NodeCount; k-- > 0;)
    {
        const BlendTreeNodeConstant& node = *tree.m_NodeArray[k];
        if (!IsInnerBlendNode(node))
        {
            counts[k] = 1;
            continue;
        }
        // Any child of a two-dimensional node may weigh, so their counts add up. In one dimension
        // two adjacent children weigh at most, so the largest neighbouring pair counts: children
        // with 1, 3 and 2 leaves give 5 instead of 6.
        std::uint32_t count = 0;
        for (std::uint32_t j = 0; j < node.m_ChildCount; ++j)
        {
            const std::uint32_t child = counts[node.m_ChildIndices[j]];
            if (node.m_BlendType != kSimple1D)
                count += child;
            else
                count = std::max(count, child + (j == 0 ? 0 : counts[node.m_ChildIndices[j - 1]]));
        }
        counts[k] = count;
    }
    return counts[0];
}
} // namespace dozivar
