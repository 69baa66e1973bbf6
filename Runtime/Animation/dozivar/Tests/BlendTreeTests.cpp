// Blend tree weights for each node type, weights carried from the root to
// the leaves with their records and the weighted duration, and the leaf
// capacity that sizes the outputs.
#include "Runtime/Animation/dozivar/Testing/ControllerBuilder.h"
#include "Runtime/Animation/dozivar/blendtree/BlendTreeEvaluation.h"
#include "Runtime/Animation/dozivar/blendtree/BlendTreeWeights.h"
#include "Runtime/Animation/dozivar/memory/ChainedAllocator.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

using namespace dozivar;
using namespace dozivar_testing;

namespace
{
// Weight functions are tested first on bare arrays, then whole trees are evaluated, and last the
// capacity that sizes an output is counted. An evaluation looks up the root's parameter in the
// input, spreads the weight over the children with the workspace as scratch space, and writes a
// record for each leaf that has weight. The output and the workspace therefore have to exist
// beforehand, sized by the leaf capacity and the node count. Clips matter just for the duration
// and come from a table in which the tree's leaves occupy consecutive entries.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The size check has to stop the helper, because the loop indexes actual by the size of expected.
// ASSERT_EQ returns from this helper alone, so the calling test carries on after a mismatch.
void ExpectWeights(const std::vector<float>& actual, const std::vector<float>& expected, const char* what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-6f) << what << " child " << i;
}

// The sign of the duration gives the playing direction and its magnitude scales the clip's length,
// so the default of 1 means forwards at the clip's own length.
BlendTreeNodeConstant* NewLeaf(memory::Allocator& alloc, std::uint32_t clipID, float duration = 1)
{
    BlendTreeNodeConstant* leaf = NewRecord<BlendTreeNodeConstant>(alloc);
    leaf->m_ClipID = clipID;
    leaf->m_Duration = duration;
    return leaf;
}

// A root of the given type over leaves 1..n (clip IDs 10, 11, ...), the
// one-dimensional thresholds 0, 1, 2, ... and every child at the origin.
BlendTreeConstant* NewBlendTree(memory::Allocator& alloc, std::uint32_t type, std::uint32_t leafCount, std::uint32_t parameterID)
{
    BlendTreeNodeConstant* root = NewRecord<BlendTreeNodeConstant>(alloc);
    root->m_BlendType = type;
    root->m_BlendEventID = parameterID;
    // Both axes read the same parameter, so a two-dimensional tree evaluated through its input can
    // only be sampled where x equals y.
    root->m_BlendEventYID = parameterID;
    root->m_ChildCount = leafCount;
    root->m_ChildIndices = NewRecords<std::uint32_t>(alloc, leafCount);
    // The one- and two-dimensional data are both filled in whatever the type, so one builder
    // serves all blend types.
    Blend1dDataConstant* data = NewRecord<Blend1dDataConstant>(alloc);
    data->m_ChildCount = leafCount;
    data->m_ChildThresholdArray = NewRecords<float>(alloc, leafCount);
    Blend2dDataConstant* data2 = NewRecord<Blend2dDataConstant>(alloc);
    data2->m_ChildPositionCount = leafCount;
    data2->m_ChildPositionArray = NewRecords<float2>(alloc, leafCount);
    BlendTreeConstant* tree = NewRecord<BlendTreeConstant>(alloc);
    // The root takes node 0 and the leaves follow it, hence one node more than there are leaves.
    tree->m_NodeCount = leafCount + 1;
    tree->m_NodeArray = NewRecords<OffsetPtr<BlendTreeNodeConstant>>(alloc, leafCount + 1);
    tree->m_NodeArray[0] = root;
    for (std::uint32_t i = 0; i < leafCount; ++i)
    {
        // Child indices refer to the tree's node array, where the root holds 0: leaf 0 is node 1,
        // with threshold 0 and clip ID 10.
        root->m_ChildIndices[i] = i + 1;
        data->m_ChildThresholdArray[i] = float(i);
        tree->m_NodeArray[i + 1] = NewLeaf(alloc, 10 + i);
    }
    root->m_Blend1dData = data;
    root->m_Blend2dData = data2;
    return tree;
}

// Float parameter 5 at float slot 0.
struct BlendParameters
{
    explicit BlendParameters(memory::Allocator& alloc)
    {
        constant = CreateValueArrayConstant(kFloatType, 1, alloc);
        // Trees find the parameter by this ID and not by its slot, so a tree built with another ID
        // finds nothing.
        constant->m_ValueArray[0].m_ID = 5;
        values = CreateValueArray(constant, alloc);
        input.m_ValueArrayConstant = constant;
        input.m_Values = values;
    }
    // The input refers to this same array, so a value set after construction is seen by the next
    // evaluation.
    void Set(float x) { values->m_FloatValues[0] = x; }
    ValueArrayConstant* constant;
    ValueArray* values;
    BlendTreeInput input;
};

ClipMuscleConstant* NewClipOfLength(memory::Allocator& alloc, float length)
{
    ClipMuscleConstant* clip = NewRecord<ClipMuscleConstant>(alloc);
    // Starting at 1 rather than 0 tells the length apart from the stop time: a length of 2 runs
    // from 1 to 3, and code that took the stop time for the length would get 3.
    clip->m_StartTime = 1;
    clip->m_StopTime = 1 + length;
    return clip;
}
} // namespace

// The weight falls off linearly between the thresholds on either side of x: at 0.25 between 0 and
// 1 the children get 0.75 and 0.25. Beyond either end the outermost child gets everything, so the
// weights add up to 1 in each case.
TEST(BlendTreeWeights, OneDimensionalWeightsTheTwoNeighbours)
{
    struct Case
    {
        std::vector<float> thresholds;
        float x;
        std::vector<float> weights;
    };
    const Case cases[] = {
        {{0, 1, 2}, 1.5f, {0, 0.5f, 0.5f}},
        {{0, 1, 2}, -3, {1, 0, 0}},
        {{0, 1, 2}, 7, {0, 0, 1}},
        {{0, 1, 2}, 1, {0, 1, 0}},
        {{0, 1, 2}, 0.25f, {0.75f, 0.25f, 0}},
        {{4}, 9, {1}},
        // Equal thresholds: the later child takes the weight.
        {{0, 1, 1, 2}, 1, {0, 0, 1, 0}},
        {{0, 2, 2}, 2, {0, 0, 1}},
    };
    for (const Case& c : cases)
    {
        // Starting from -1, which no case expects, exposes a child whose weight was never written;
        // a start of 0 would hide it.
        std::vector<float> weights(c.thresholds.size(), -1);
        GetWeightsSimple1d(c.thresholds.data(), std::uint32_t(c.thresholds.size()), c.x, weights.data());
        ExpectWeights(weights, c.weights, "1d");
    }
}

TEST(BlendTreeWeights, SimpleDirectionalBlendsTheTwoNearestDirectionsAndTheCentre)
{
    // The centre is the child at the origin. It takes what the two chosen directions leave over,
    // which is why the same samples give other weights in the set without it.
    const std::vector<float2> withCentre = {{0, 0}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    const std::vector<float2> withoutCentre = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    struct Case
    {
        const std::vector<float2>* positions;
        float x, y;
        std::vector<float> weights;
    };
    // The sample is split along the two nearest children: (0.25, 0.25) is 0.25 of (1, 0) plus 0.25
    // of (0, 1), which leaves 0.5 for the centre. Without a centre that 0.5 is shared among four
    // children, 0.125 each, so the chosen two end at 0.375. For (2, 2) the shares 2 and 2 are
    // scaled down to 0.5 each.
    const Case cases[] = {
        {&withCentre, 0.25f, 0.25f, {0.5f, 0.25f, 0.25f, 0, 0}},
        {&withCentre, 0.5f, 0.5f, {0, 0.5f, 0.5f, 0, 0}},
        {&withCentre, 0, 0, {1, 0, 0, 0, 0}},
        {&withCentre, -2, 0, {0, 0, 0, 1, 0}},
        // Outside the hull of the two chosen children: their weights are
        // normalised and the others get nothing.
        {&withoutCentre, 2, 2, {0.5f, 0.5f, 0, 0}},
        // Inside it: the missing centre's share goes to every child.
        {&withoutCentre, 0.25f, 0.25f, {0.375f, 0.375f, 0.125f, 0.125f}},
        {&withoutCentre, 0, 0, {0.25f, 0.25f, 0.25f, 0.25f}},
    };
    for (const Case& c : cases)
    {
        std::vector<float> weights(c.positions->size(), -1);
        GetWeightsSimpleDirectional(c.positions->data(), std::uint32_t(weights.size()), c.x, c.y, weights.data());
        ExpectWeights(weights, c.weights, "directional");
    }
}

TEST(BlendTreeWeights, FreeformBandsNormaliseAndFallBackToEqualShares)
{
    memory::ChainedAllocator alloc;
    // Room for four children although two are used: the workspace may be larger than the set.
    BlendTreeWorkspace* workspace = CreateBlendTreeWorkspace(4, alloc);
    ASSERT_NE(workspace, nullptr);
    Blend2dDataConstant data;
    float2 positions[2] = {{1, 0}, {0, 1}};
    float magnitudes[2] = {1, 1};
    // One entry for each ordered pair of children, so 2 * 2 = 4; the diagonal pairs a child with
    // itself and stays zero.
    float2 pairVectors[4] = {{0, 0}, {1, 0}, {1, 0}, {0, 0}};
    float pairInverse[4] = {0, 10, 10, 0};
    std::uint32_t other[2] = {1, 0};
    MotionNeighborList lists[2];
    data.m_ChildPositionCount = 2;
    data.m_ChildPositionArray = positions;
    data.m_ChildMagnitudeCount = 2;
    data.m_ChildMagnitudeArray = magnitudes;
    data.m_ChildPairVectorCount = 4;
    data.m_ChildPairVectorArray = pairVectors;
    data.m_ChildPairAvgMagInvCount = 4;
    data.m_ChildPairAvgMagInvArray = pairInverse;
    data.m_ChildNeighborListCount = 2;
    data.m_ChildNeighborListArray = lists;

    // Directional, no neighbours: 1 - |angle| / pi, normalised.
    std::vector<float> weights(2);
    // The sample (1, 0) lies on child 0, which scores 1. Child 1 is a quarter turn away and scores
    // 1 - (pi / 2) / pi = 0.5. Divided by the sum of 1.5 that makes 2/3 and 1/3.
    GetWeightsFreeformDirectional(data, 2, 1, 0, *workspace, weights.data());
    ExpectWeights(weights, {2.0f / 3, 1.0f / 3}, "directional bands");
    // The offsets left in the workspace show the sign of the angle: it runs from the child to the
    // sample, so from (0, 1) to (1, 0) it is negative.
    EXPECT_NEAR(workspace->m_ChildOffsets[1].x, -std::numbers::pi_v<float> / 2, 1e-6f);

    // Cartesian, each child cut to zero by its neighbour: equal shares.
    for (std::uint32_t i = 0; i < 2; ++i)
    {
        // Filled in only now, because the directional case above relies on empty lists. The data
        // already points at these lists, so it needs no update.
        lists[i].m_Count = 1;
        lists[i].m_NeighborArray = &other[i];
    }
    // With both children at zero the sum is zero too, and dividing by it would give NaN; each of
    // the two gets 1/2 instead.
    GetWeightsFreeformCartesian(data, 2, 5, 0, *workspace, weights.data());
    ExpectWeights(weights, {0.5f, 0.5f}, "cartesian all cut");
    DestroyBlendTreeWorkspace(workspace, alloc);
}

TEST(BlendTreeEvaluation, ReportsWeightedLeavesWithDirectionAndWeightedDuration)
{
    memory::ChainedAllocator alloc;
    BlendTreeConstant* tree = NewBlendTree(alloc, kSimple1D, 3, 5);
    // Node 2 is leaf 1 and node 3 is leaf 2, the two on either side of the sample 1.5; leaf 0 gets
    // no weight.
    tree->m_NodeArray[2]->m_Mirror = true;
    tree->m_NodeArray[3]->m_Duration = -0.5f;
    tree->m_NodeArray[3]->m_CycleOffset = 0.25f;
    BlendParameters parameters(alloc);
    parameters.Set(1.5f);
    // Entry 0 stays without a clip. The tree's leaves start at entry 1, so an evaluation that
    // ignored the starting entry would pick the wrong lengths.
    ClipBinding bindings[4];
    bindings[1].m_ClipConstant = NewClipOfLength(alloc, 2);
    bindings[2].m_ClipConstant = NewClipOfLength(alloc, 4);
    bindings[3].m_ClipConstant = NewClipOfLength(alloc, 8);
    BlendTreeOutput* output = CreateBlendTreeOutput(GetBlendTreeLeafCapacity(*tree), alloc);
    BlendTreeWorkspace* workspace = CreateBlendTreeWorkspace(tree->m_NodeCount, alloc);
    // Two records for three leaves, since a one-dimensional root never gives weight to more than
    // two children.
    ASSERT_EQ(output->m_LeafCount, 2u);

    // Leaves 0, 1, 2 use clip table entries 1, 2, 3.
    const std::uint32_t written = EvaluateBlendTree(*tree, parameters.input, *output, *workspace, ClipTable{bindings, 4}, 1);
    ASSERT_EQ(written, 2u);
    // Leaf 0 weighs nothing and gets no record, so the records start with leaf 1 and its clip ID
    // 11.
    const BlendTreeLeaf& first = output->m_Leaves[0];
    const BlendTreeLeaf& second = output->m_Leaves[1];
    EXPECT_EQ(first.m_ClipID, 11u);
    EXPECT_FLOAT_EQ(first.m_Weight, 0.5f);
    EXPECT_FALSE(first.m_Reverse);
    EXPECT_TRUE(first.m_Mirror);
    EXPECT_EQ(second.m_ClipID, 12u);
    EXPECT_TRUE(second.m_Reverse);
    EXPECT_FLOAT_EQ(second.m_CycleOffset, 0.25f);
    // Leaf 1 adds 0.5 * 4 * 1 = 2. Leaf 2 adds 0.5 * 8 * 0.5 = 2, its duration of -0.5 counting by
    // magnitude, for a total of 4.
    EXPECT_FLOAT_EQ(output->m_Duration, 0.5f * 4 + 0.5f * 4);

    // A leaf past the clip table has no length.
    EvaluateBlendTree(*tree, parameters.input, *output, *workspace, ClipTable{bindings, 3}, 1);
    // With three entries, leaf 2 would need entry 3 and adds nothing. Its weight is not handed to
    // leaf 1, so the total drops to 2.
    EXPECT_FLOAT_EQ(output->m_Duration, 0.5f * 4);
}

TEST(BlendTreeEvaluation, WithoutAWeightedLeafReportsNothingAndDurationOne)
{
    struct Case
    {
        const char* what;
        std::uint32_t parameterID;
        float value;
        std::uint32_t expectedRecords;
        // Read only when a record is expected; the 0 in the first case is never compared.
        std::uint32_t firstClip;
    };
    const Case cases[] = {
        {"unknown parameter", 6, 1, 0, 0},
        // A NaN parameter gives the first child everything.
        {"NaN parameter", 5, kNaN, 1, 10},
    };
    for (const Case& c : cases)
    {
        memory::ChainedAllocator alloc;
        BlendTreeConstant* tree = NewBlendTree(alloc, kSimple1D, 3, c.parameterID);
        BlendParameters parameters(alloc);
        parameters.Set(c.value);
        BlendTreeOutput* output = CreateBlendTreeOutput(2, alloc);
        BlendTreeWorkspace* workspace = CreateBlendTreeWorkspace(tree->m_NodeCount, alloc);
        // The clip table is empty here, which must not keep a weighted leaf from being reported.
        EXPECT_EQ(EvaluateBlendTree(*tree, parameters.input, *output, *workspace, ClipTable{}, 0), c.expectedRecords)
            << c.what;
        if (c.expectedRecords == 0)
        {
            // All bits set is the clip ID that stands for no clip, so a reader of the first record
            // can tell that nothing was written.
            EXPECT_EQ(output->m_Leaves[0].m_ClipID, 0xFFFFFFFFu) << c.what;
            // The duration falls back to 1 and not to 0 when no leaf has weight.
            EXPECT_EQ(output->m_Duration, 1.0f) << c.what;
        }
        else
        {
            EXPECT_EQ(output->m_Leaves[0].m_ClipID, c.firstClip) << c.what;
            EXPECT_EQ(output->m_Leaves[0].m_Weight, 1.0f) << c.what;
        }
    }
    // A tree without nodes.
    memory::ChainedAllocator alloc;
    BlendTreeConstant empty;
    BlendTreeOutput* output = CreateBlendTreeOutput(1, alloc);
    BlendParameters parameters(alloc);
    // A workspace for no nodes can be created as well, and the evaluation has to return before it
    // looks for a root.
    BlendTreeWorkspace* workspace = CreateBlendTreeWorkspace(0, alloc);
    EXPECT_EQ(EvaluateBlendTree(empty, parameters.input, *output, *workspace, ClipTable{}, 0), 0u);
    EXPECT_EQ(output->m_Duration, 1.0f);
}

// The one-leaf shortcut reports what the full evaluation of the same tree
// reports, bit for bit; trees it does not cover are refused.
TEST(BlendTreeEvaluation, OneLeafShortcutMatchesTheFullEvaluation)
{
    struct Case
    {
        const char* what;
        // Scales the clip's length and, when negative, reverses the leaf: -0.5 with a clip of
        // length 4 means 2, played backwards.
        float nodeDuration;
        bool mirror;
        float cycleOffset;
        std::uint32_t tableCount; // entries of the clip table; the leaf uses entry 1
        float clipLength;
    };
    const Case cases[] = {
        {"forward", 1, false, 0, 2, 2},
        {"reversed by a negative duration", -0.5f, false, 0.25f, 2, 4},
        {"mirrored", 2, true, -0.75f, 2, 3},
        {"past the clip table", -1, false, 0, 1, 5},
        {"zero-length clip", -1, false, 0, 2, 0},
        {"NaN duration", kNaN, true, 0, 2, 1},
    };
    // Floats are compared by their bits because a NaN never equals itself, and because an ordinary
    // comparison would let 0 pass for -0.
    const auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
    for (const Case& c : cases)
    {
        memory::ChainedAllocator alloc;
        BlendTreeNodeConstant* leaf = NewLeaf(alloc, 42, c.nodeDuration);
        leaf->m_Mirror = c.mirror;
        leaf->m_CycleOffset = c.cycleOffset;
        BlendTreeConstant* tree = NewRecord<BlendTreeConstant>(alloc);
        tree->m_NodeCount = 1;
        tree->m_NodeArray = NewRecords<OffsetPtr<BlendTreeNodeConstant>>(alloc, 1);
        tree->m_NodeArray[0] = leaf;
        ClipBinding bindings[2];
        bindings[1].m_ClipConstant = NewClipOfLength(alloc, c.clipLength);
        // Both bindings exist in every case; a count of 1 merely puts the leaf's entry 1 outside
        // the table.
        const ClipTable clips{bindings, c.tableCount};
        BlendParameters parameters(alloc);
        BlendTreeOutput* output = CreateBlendTreeOutput(1, alloc);
        BlendTreeWorkspace* workspace = CreateBlendTreeWorkspace(1, alloc);
        // The full evaluation has to run first, since its record and duration are what the
        // shortcut is measured against.
        ASSERT_EQ(EvaluateBlendTree(*tree, parameters.input, *output, *workspace, clips, 1), 1u) << c.what;

        BlendTreeLeaf shortcut;
        float duration = 0;
        // The result says whether the shortcut covers the tree; a caller that gets false has to
        // run the full evaluation.
        ASSERT_TRUE(EvaluateOneLeafTree(*tree, clips, 1, shortcut, duration)) << c.what;
        const BlendTreeLeaf& full = output->m_Leaves[0];
        EXPECT_EQ(bits(shortcut.m_Weight), bits(full.m_Weight)) << c.what;
        EXPECT_EQ(shortcut.m_ClipID, full.m_ClipID) << c.what;
        EXPECT_EQ(shortcut.m_Reverse, full.m_Reverse) << c.what;
        EXPECT_EQ(shortcut.m_Mirror, full.m_Mirror) << c.what;
        EXPECT_EQ(bits(shortcut.m_CycleOffset), bits(full.m_CycleOffset)) << c.what;
        EXPECT_EQ(bits(duration), bits(output->m_Duration)) << c.what;
    }
    // Not one leaf with a clip: an inner node over a leaf, a leaf without a clip ID.
    memory::ChainedAllocator alloc;
    BlendTreeLeaf leaf;
    float duration = 0;
    // One leaf is not enough: with a root above it the tree has two nodes, and the leaf's weight
    // would depend on a parameter.
    EXPECT_FALSE(EvaluateOneLeafTree(*NewBlendTree(alloc, kSimple1D, 1, 5), ClipTable{}, 0, leaf, duration));
    BlendTreeConstant* noClip = NewRecord<BlendTreeConstant>(alloc);
    noClip->m_NodeCount = 1;
    noClip->m_NodeArray = NewRecords<OffsetPtr<BlendTreeNodeConstant>>(alloc, 1);
    // A single node, so the missing clip ID is the one reason left for refusing this tree.
    noClip->m_NodeArray[0] = NewLeaf(alloc, 0xFFFFFFFF);
    EXPECT_FALSE(EvaluateOneLeafTree(*noClip, ClipTable{}, 0, leaf, duration));
}

TEST(BlendTreeEvaluation, NaNInTwoDimensionsGivesTheFirstChildEverything)
{
    for (std::uint32_t type : {kSimpleDirectional2D, kFreeformCartesian2D})
    {
        memory::ChainedAllocator alloc;
        BlendTreeConstant* tree = NewBlendTree(alloc, type, 3, 5);
        BlendTreeWorkspace* workspace = CreateBlendTreeWorkspace(tree->m_NodeCount, alloc);
        std::vector<float> weights(3, -1);
        // The coordinates are passed directly, because the built tree reads one parameter for both
        // axes and could not combine a valid x with a NaN y. One NaN coordinate is enough to hand
        // everything to the first child.
        ComputeBlendChildWeights(*tree->m_NodeArray[0], *workspace, weights.data(), 0.5f, kNaN);
        ExpectWeights(weights, {1, 0, 0}, "NaN y");
    }
}

TEST(BlendTreeLeafCapacity, CountsTheLeavesThatCanWeighAtOnce)
{
    memory::ChainedAllocator alloc;
    EXPECT_EQ(GetBlendTreeLeafCapacity(BlendTreeConstant{}), 0u);
    EXPECT_EQ(GetBlendTreeLeafCapacity(*NewBlendTree(alloc, kSimple1D, 3, 5)), 2u);
    EXPECT_EQ(GetBlendTreeLeafCapacity(*NewBlendTree(alloc, kSimpleDirectional2D, 3, 5)), 3u);
    // The limit of two for a one-dimensional node is itself limited by its number of children.
    EXPECT_EQ(GetBlendTreeLeafCapacity(*NewBlendTree(alloc, kSimple1D, 1, 5)), 1u);

    // A one-dimensional root over a leaf and a two-dimensional node of
    // three leaves: the two neighbours weigh 1 + 3.
    BlendTreeConstant* inner = NewBlendTree(alloc, kFreeformCartesian2D, 3, 5);
    BlendTreeConstant* nested = NewBlendTree(alloc, kSimple1D, 2, 5);
    // Six nodes: the outer root, its first leaf, the inner root and the inner root's three leaves.
    nested->m_NodeCount = 6;
    OffsetPtr<BlendTreeNodeConstant>* nodes = NewRecords<OffsetPtr<BlendTreeNodeConstant>>(alloc, 6);
    nodes[0] = nested->m_NodeArray[0].Get();
    nodes[1] = nested->m_NodeArray[1].Get();
    // The inner root takes the place of the outer root's second leaf, so the outer child indices 1
    // and 2 stay valid as they are.
    nodes[2] = inner->m_NodeArray[0].Get();
    for (std::uint32_t i = 0; i < 3; ++i)
    {
        nodes[3 + i] = inner->m_NodeArray[1 + i].Get();
        // The inner indices counted within the inner tree, 1 to 3; in the joined array those
        // leaves are nodes 3 to 5.
        inner->m_NodeArray[0]->m_ChildIndices[i] = 3 + i;
    }
    // Swapped in last, because the first two nodes are read from the old array above.
    nested->m_NodeArray = nodes;
    EXPECT_EQ(GetBlendTreeLeafCapacity(*nested), 4u);
}

TEST(BlendTreeRecords, DestroyingNullDoesNothing)
{
    memory::ChainedAllocator alloc;
    DestroyBlendTreeInput(nullptr, alloc);
    DestroyBlendTreeOutput(nullptr, alloc);
    DestroyBlendTreeWorkspace(nullptr, alloc);
    // An output without leaves is still a record of its own, with a null leaf array, which the
    // destroy has to cope with; null as a result would mean that the create failed.
    BlendTreeOutput* empty = CreateBlendTreeOutput(0, alloc);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->m_Leaves, nullptr);
    DestroyBlendTreeOutput(empty, alloc);
}
