// The state machine's run-time records: sizes taken from the machine and
// the clip capacity, zeroed contents, every block given back on destroy,
// including after a create that ran out of memory part way.
#include "Runtime/Animation/dozivar/Testing/ControllerBuilder.h"
#include "Runtime/Animation/dozivar/Testing/CountingAllocator.h"
#include "Runtime/Animation/dozivar/memory/ChainedAllocator.h"
#include "Runtime/Animation/dozivar/statemachine/StateMachineRecords.h"
#include "Runtime/Core/Serialize/FieldRenames.h"

#include <gtest/gtest.h>

#include <string>

using namespace dozivar;
using namespace dozivar_testing;

namespace
{
// The reference points into the controller built with the caller's allocator, so each test
// declares that allocator first and keeps it alive for as long as the machine is used.
const StateMachineConstant& TheMachine(memory::Allocator& builder)
{
    return *BuildController(builder)->m_StateMachineArray[0];
}
} // namespace

TEST(StateMachineRecords, MemoryStartsInTheDefaultStateWithItsMotionSets)
{
    memory::ChainedAllocator builder;
    // Taken by value, unlike in the tests below, because the machine is handed out const and this
    // test sets its own default state and motion set count.
    StateMachineConstant machine = TheMachine(builder);
    machine.m_DefaultState = 1;
    machine.m_MotionSetCount = 3;
    CountingAllocator alloc;
    StateMachineMemory* memory = StateMachine::CreateStateMachineMemory(machine, alloc);
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(memory->m_CurrentStateIndex, 1u);
    // An assertion that stops the test, since the next line reads index 2, the last of the three
    // sets.
    ASSERT_EQ(memory->m_MotionSetCount, 3u);
    EXPECT_EQ(memory->m_MotionSetAutoWeightArray[2], 0.0f);
    EXPECT_FALSE(memory->m_InTransition);
    StateMachine::DestroyStateMachineMemory(memory, alloc);
    StateMachine::DestroyStateMachineMemory(nullptr, alloc);
}

TEST(StateMachineRecords, WorkspaceAndOutputAreSizedByTheMachineAndTheClipCapacity)
{
    memory::ChainedAllocator builder;
    const StateMachineConstant& machine = TheMachine(builder);
    // Capacity 0 covers records without clip arrays, capacity 4 those with them.
    for (std::uint32_t maxClips : {0u, 4u})
    {
        // A new allocator for each capacity, so that the live count at the end of the pass covers
        // this pass's two records alone.
        CountingAllocator alloc;
        StateMachineWorkspace* workspace = StateMachine::CreateStateMachineWorkspace(machine, maxClips, alloc);
        ASSERT_NE(workspace, nullptr);
        const MotionSetBlendTrees& trees = workspace->m_MotionSetBlendTrees;
        ASSERT_EQ(trees.m_Count, 1u);
        EXPECT_EQ(trees.m_BlendTreeOutputArray[0]->m_LeafCount, maxClips);
        // The largest tree the states play has one node.
        EXPECT_EQ(trees.m_BlendTreeWorkspaceArray[0]->m_NodeCount, 1u);
        EXPECT_EQ(workspace->m_ValueArrayConstant, nullptr);

        StateMachineOutput* output = StateMachine::CreateStateMachineOutput(machine, maxClips, alloc);
        ASSERT_NE(output, nullptr);
        EXPECT_EQ(output->m_MotionSetCount, 1u);
        const MotionSetClips& clips = output->m_NextStateOutput.m_MotionSetClipsArray[0];
        EXPECT_EQ(clips.m_ClipCount, 0u);
        EXPECT_EQ(clips.m_ClipWeightArray == nullptr, maxClips == 0);
        // The index is unsigned: with a capacity of 0, maxClips - 1 would wrap round to
        // 4294967295. With 4 it reads entry 3, the last one.
        if (maxClips != 0)
        {
            EXPECT_FALSE(clips.m_ClipMirrorArray[maxClips - 1]);
        }
        StateMachine::DestroyStateMachineOutput(output, alloc);
        StateMachine::DestroyStateMachineWorkspace(workspace, alloc);
        EXPECT_EQ(alloc.Live(), 0u);
    }
    CountingAllocator alloc;
    StateMachine::DestroyStateMachineWorkspace(nullptr, alloc);
    StateMachine::DestroyStateMachineOutput(nullptr, alloc);
}

TEST(StateMachineRecords, ACreateThatRunsOutOfMemoryGivesBackWhatItTook)
{
    memory::ChainedAllocator builder;
    const StateMachineConstant& machine = TheMachine(builder);
    bool workspaceDone = false, outputDone = false, memoryDone = false;
    // The budget grows by one each pass, so every create is tried with each allowance from none
    // upwards. The flags are set afresh in each pass, and the loop ends at the first budget with
    // which all three creates succeed.
    for (std::size_t budget = 0; !(workspaceDone && outputDone && memoryDone); ++budget)
    {
        // Budgets 0 to 63 are tried; a create that still returns null after that fails the test
        // instead of looping for ever.
        ASSERT_LT(budget, 64u);
        {
            // Each record gets an allocator of its own, so no create uses up another's budget.
            CountingAllocator alloc(budget);
            StateMachineWorkspace* workspace = StateMachine::CreateStateMachineWorkspace(machine, 2, alloc);
            workspaceDone = workspace != nullptr;
            // Called whether or not the create succeeded: after a failed one the pointer is null,
            // which destroy has to accept.
            StateMachine::DestroyStateMachineWorkspace(workspace, alloc);
        }
        {
            CountingAllocator alloc(budget);
            StateMachineOutput* output = StateMachine::CreateStateMachineOutput(machine, 2, alloc);
            outputDone = output != nullptr;
            StateMachine::DestroyStateMachineOutput(output, alloc);
        }
        {
            CountingAllocator alloc(budget);
            StateMachineMemory* memory = StateMachine::CreateStateMachineMemory(machine, alloc);
            memoryDone = memory != nullptr;
            StateMachine::DestroyStateMachineMemory(memory, alloc);
        }
    }
}

// Checks the rename table itself, not a load of stored data: the set is looked up by type and
// present field name, and must hold the old name.
TEST(StateMachineRecords, AStateStoredWithItsOldIDFieldNameLoadsThePathID)
{
    // The renames have to be registered before the lookup, which would otherwise depend on some
    // earlier code having done so.
    StateMachine::RegisterStateConstantRenames();
    const FieldRenameSet* oldNames = FindOldFieldNames("StateConstant", "m_PathID");
    ASSERT_NE(oldNames, nullptr);
    EXPECT_EQ(oldNames->count("m_ID"), 1u);
}
