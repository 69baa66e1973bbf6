// The load-time check of controller constants: a sound controller passes,
// and each damaged index or count is refused with the first fault named.
#include "Runtime/Animation/dozivar/Testing/ControllerBuilder.h"
#include "Runtime/Animation/dozivar/animation/ControllerValidation.h"
#include "Runtime/Animation/dozivar/memory/ChainedAllocator.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace dozivar;
using namespace dozivar_testing;

namespace
{
// The three helpers hand back references into the built controller, so an edit made through them
// changes the very data that is validated next. They follow the pointers without a check, so use
// them before an edit nulls the array they pass through.
StateMachineConstant& Machine(ControllerConstant& c) { return *c.m_StateMachineArray[0]; }
StateConstant& State(ControllerConstant& c, int s) { return *Machine(c).m_StateConstantArray[std::size_t(s)]; }
// The tree is taken from state 0 because state 1 has none: its blend tree index 0 is refused as "0
// of 0".
BlendTreeConstant& Tree(ControllerConstant& c) { return *State(c, 0).m_BlendTreeConstantArray[0]; }

// Turns the leaf of state 0's tree into a one-dimensional blend of two
// new leaves with thresholds 0 and 1.
void MakeTwoChildBlend(ControllerConstant& c, memory::Allocator& alloc)
{
    BlendTreeConstant& tree = Tree(c);
    // The count has to match the array built below, one root and two leaves. It is set before the
    // array is attached, so nothing may validate or walk the tree until the last line of this
    // function.
    tree.m_NodeCount = 3;
    OffsetPtr<BlendTreeNodeConstant>* nodes = NewRecords<OffsetPtr<BlendTreeNodeConstant>>(alloc, 3);
    BlendTreeNodeConstant* root = NewRecord<BlendTreeNodeConstant>(alloc);
    root->m_BlendEventID = 5;
    root->m_ChildCount = 2;
    // Children are named by their place in the node array. Both must be larger than the root's own
    // index 0, since a child has to come after its parent.
    root->m_ChildIndices = NewRecords<std::uint32_t>(alloc, 2);
    root->m_ChildIndices[0] = 1;
    root->m_ChildIndices[1] = 2;
    Blend1dDataConstant* data = NewRecord<Blend1dDataConstant>(alloc);
    // The blend data carries its own child count, which has to agree with the one in the node; the
    // "thresholds" case below breaks just this.
    data->m_ChildCount = 2;
    data->m_ChildThresholdArray = NewRecords<float>(alloc, 2);
    // Only the second threshold is written. The first keeps the value NewRecords gave it, which
    // the pair 0 and 1 relies on.
    data->m_ChildThresholdArray[1] = 1;
    root->m_Blend1dData = data;
    nodes[0] = root;
    // Slot 0 holds the root, so the leaves fill slots 1 and 2, the two indices the root names.
    for (int i = 1; i < 3; ++i)
    {
        BlendTreeNodeConstant* leaf = NewRecord<BlendTreeNodeConstant>(alloc);
        leaf->m_ClipID = 77;
        nodes[i] = leaf;
    }
    tree.m_NodeArray = nodes;
}

// One way to break a sound controller, with the answer it must get. The label only shows up in the
// output of a failed expectation.
struct Damage
{
    const char* what;
    // The allocator is passed along because the blend cases have to build new records before they
    // can damage them.
    std::function<void(ControllerConstant&, memory::Allocator&)> apply;
    // Compared as a whole, so the path in front (machine, state, tree, node) and the numbers must
    // be right as well.
    const char* fault;
};
} // namespace

// The second call shows that MakeTwoChildBlend alone yields a valid tree. The blend cases in the
// next test rest on this: what is refused there is their one further edit.
TEST(ControllerValidation, AcceptsTheSoundControllerAndItsBlend)
{
    memory::ChainedAllocator alloc;
    ControllerConstant* controller = BuildController(alloc);
    std::string fault;
    EXPECT_TRUE(ValidateControllerConstant(*controller, fault)) << fault;
    MakeTwoChildBlend(*controller, alloc);
    EXPECT_TRUE(ValidateControllerConstant(*controller, fault)) << fault;
}

TEST(ControllerValidation, NamesTheFirstFault)
{
    // In a text such as "2 of 2" the first number is the index found and the second the count.
    // Such cases use an index equal to the count, the smallest one out of range, so a comparison
    // that let the count itself pass would show.
    const Damage cases[] = {
        {"layer machine", [](ControllerConstant& c, memory::Allocator&) { c.m_LayerArray[0]->m_StateMachineIndex = 1; },
         "layer 0 runs state machine 1 of 1"},
        {"layer motion set",
         [](ControllerConstant& c, memory::Allocator&) { c.m_LayerArray[0]->m_StateMachineMotionSetIndex = 1; },
         "layer 0 uses motion set 1 of 1"},
        {"missing layer", [](ControllerConstant& c, memory::Allocator&) { c.m_LayerArray[0] = nullptr; }, "a layer is missing"},
        {"default state", [](ControllerConstant& c, memory::Allocator&) { Machine(c).m_DefaultState = 2; },
         "state machine 0: the default state is 2 of 2"},
        {"destination",
         [](ControllerConstant& c, memory::Allocator&) { State(c, 0).m_TransitionConstantArray[0]->m_DestinationState = 2; },
         "state machine 0: state 0: transition 0 leads to state 2 of 2"},
        {"missing condition",
         [](ControllerConstant& c, memory::Allocator&) {
             // Only the pointer goes, the count stays, so the fault is found only by looking at
             // each element.
             State(c, 0).m_TransitionConstantArray[0]->m_ConditionConstantArray[0] = nullptr;
         },
         "state machine 0: state 0: transition 0 has a missing condition"},
        {"state count beyond array",
         [](ControllerConstant& c, memory::Allocator&) { Machine(c).m_StateConstantArray = nullptr; },
         "state machine 0: a state is missing"},
        {"blend tree index",
         [](ControllerConstant& c, memory::Allocator&) { State(c, 1).m_BlendTreeConstantIndexArray[0] = 0; },
         "state machine 0: state 1: motion set 0 plays blend tree 0 of 0"},
        {"fewer motion sets than the machine",
         [](ControllerConstant& c, memory::Allocator&) { State(c, 1).m_MotionSetCount = 0; },
         "state machine 0: state 1 has 0 motion sets, the machine 1"},
        {"more motion sets than layers, in a machine without states",
         [](ControllerConstant& c, memory::Allocator&) {
             // Without states the comparison of each state's motion set count with the machine's
             // never runs. The machine's own count must therefore be held against the number of
             // layers.
             Machine(c).m_StateCount = 0;
             Machine(c).m_MotionSetCount = 1u << 30;
         },
         "state machine 0 has 1073741824 motion sets for 1 layers"},
        {"parameter index",
         [](ControllerConstant& c, memory::Allocator&) { c.m_Values->m_ValueArray[0].m_Index = 1; },
         "parameter 0 (type 1) has value index 1 of 1"},
        {"parameter type without values",
         [](ControllerConstant& c, memory::Allocator&) { c.m_Values->m_ValueArray[0].m_Type = kInt32Type; },
         "parameter 0 (type 3) has value index 0 of 0"},
        {"no defaults", [](ControllerConstant& c, memory::Allocator&) { c.m_DefaultValues = nullptr; },
         "the controller has no parameters or no default values"},
        {"child index",
         [](ControllerConstant& c, memory::Allocator& alloc) {
             MakeTwoChildBlend(c, alloc);
             // The tree has nodes 0 to 2, so 3 is the first index beyond it.
             Tree(c).m_NodeArray[0]->m_ChildIndices[1] = 3;
         },
         "state machine 0: state 0: blend tree 0: blend tree node 0: child 1 is node 3 of 3"},
        {"child before its parent",
         [](ControllerConstant& c, memory::Allocator& alloc) {
             MakeTwoChildBlend(c, alloc);
             // Index 0 is within the three nodes, so a range check lets it pass. It is the root
             // itself, though, and a walk from parent to child would come back to the root again
             // and again.
             Tree(c).m_NodeArray[0]->m_ChildIndices[0] = 0;
         },
         "state machine 0: state 0: blend tree 0: blend tree node 0: child 0 (node 0) does not come after it"},
        {"thresholds",
         [](ControllerConstant& c, memory::Allocator& alloc) {
             MakeTwoChildBlend(c, alloc);
             // The array still has two thresholds. The mismatch lies between the two counts, 2 in
             // the node and 1 in the data.
             Tree(c).m_NodeArray[0]->m_Blend1dData->m_ChildCount = 1;
         },
         "state machine 0: state 0: blend tree 0: blend tree node 0 has no threshold for each of its 2 children"},
        {"2d data missing",
         [](ControllerConstant& c, memory::Allocator& alloc) {
             MakeTwoChildBlend(c, alloc);
             // The node still has its one-dimensional data, but the blend type decides which data
             // is required, and there is no two-dimensional record.
             Tree(c).m_NodeArray[0]->m_BlendType = kFreeformCartesian2D;
         },
         "state machine 0: state 0: blend tree 0: blend tree node 0 has no position for each of its 2 children"},
        {"blend type",
         [](ControllerConstant& c, memory::Allocator& alloc) {
             MakeTwoChildBlend(c, alloc);
             Tree(c).m_NodeArray[0]->m_BlendType = 4;
         },
         "state machine 0: state 0: blend tree 0: blend tree node 0 has blend type 4"},
    };
    for (const Damage& damage : cases)
    {
        // A new allocator and controller for each case keep the damages from adding up; with two
        // faults present only the first would be named.
        memory::ChainedAllocator alloc;
        ControllerConstant* controller = BuildController(alloc);
        damage.apply(*controller, alloc);
        std::string fault;
        EXPECT_FALSE(ValidateControllerConstant(*controller, fault)) << damage.what;
        EXPECT_EQ(fault, damage.fault) << damage.what;
    }
}

TEST(ControllerValidation, ChecksFreeformNeighbourLists)
{
    memory::ChainedAllocator alloc;
    ControllerConstant* controller = BuildController(alloc);
    MakeTwoChildBlend(*controller, alloc);
    // The reference stays good for the whole test, as the later steps fill in this node and never
    // replace the node array.
    BlendTreeNodeConstant& root = *Tree(*controller).m_NodeArray[0];
    root.m_BlendType = kFreeformCartesian2D;
    Blend2dDataConstant* data = NewRecord<Blend2dDataConstant>(alloc);
    data->m_ChildPositionCount = 2;
    data->m_ChildPositionArray = NewRecords<float2>(alloc, 2);
    // Pair data is kept for each ordered pair of children: 2 * 2 = 4 entries, in both pair arrays.
    data->m_ChildPairVectorCount = 4;
    data->m_ChildPairVectorArray = NewRecords<float2>(alloc, 4);
    data->m_ChildPairAvgMagInvCount = 4;
    data->m_ChildPairAvgMagInvArray = NewRecords<float>(alloc, 4);
    data->m_ChildNeighborListCount = 2;
    data->m_ChildNeighborListArray = NewRecords<MotionNeighborList>(alloc, 2);
    for (std::uint32_t i = 0; i < 2; ++i)
    {
        MotionNeighborList& list = data->m_ChildNeighborListArray[i];
        list.m_Count = 1;
        list.m_NeighborArray = NewRecords<std::uint32_t>(alloc, 1);
        // Each child gets the other as its only neighbour: 1 - 0 = 1 for child 0 and 1 - 1 = 0 for
        // child 1.
        list.m_NeighborArray[0] = 1 - i;
    }
    root.m_Blend2dData = data;
    std::string fault;
    EXPECT_TRUE(ValidateControllerConstant(*controller, fault)) << fault;

    // Neighbours are child numbers, here 0 or 1, not node indices, so 2 is already out of range
    // although the tree has a node 2.
    data->m_ChildNeighborListArray[1].m_NeighborArray[0] = 2;
    EXPECT_FALSE(ValidateControllerConstant(*controller, fault));
    EXPECT_EQ(fault, "state machine 0: state 0: blend tree 0: blend tree node 0: neighbour 0 of child 1 is child 2 of 2");
    // The first damage is undone before the second is made, so the next fault can only come from
    // the pair count.
    data->m_ChildNeighborListArray[1].m_NeighborArray[0] = 0;
    // Two entries would be enough for one per child, but not for the four pairs.
    data->m_ChildPairVectorCount = 2;
    EXPECT_FALSE(ValidateControllerConstant(*controller, fault));
    EXPECT_EQ(fault, "state machine 0: state 0: blend tree 0: blend tree node 0 has freeform data that does not fit its 2 children");
}
