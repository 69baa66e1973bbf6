/*
 * Lays out a state machine as plain structures that live inside one relocatable block. Lists are a
 * count followed by an OffsetPtr, and the larger elements are reached through a second OffsetPtr
 * per entry, so one entry can be null without disturbing its neighbours. Each structure's Transfer
 * hands its fields over in declaration order, so a field added, moved or resized has to change in
 * both places. The size and offset checks at the end stop the build when the layout shifts.
 */
#pragma once
// A state machine as stored in a controller: states with their outgoing
// transitions and blend trees, the transitions from any state, the default
// state and the number of motion sets each state's leaves are given for.
#include "Runtime/Animation/dozivar/blendtree/BlendTreeConstant.h"
#include "Runtime/Animation/dozivar/memory/BlobTransfer.h"
#include "Runtime/Animation/dozivar/memory/OffsetPtr.h"

#include <cstddef>
#include <cstdint>

namespace dozivar
{
struct ConditionConstant
{
    // The evaluator compares this with kConditionIf to find the conditions that can consume a
    // trigger; m_EventID is then looked up among the value IDs to reach the parameter.
    std::uint32_t m_ConditionMode = 0;
    std::uint32_t m_EventID = 0;
    float m_EventThreshold = 0;
    float m_ExitTime = 0;

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_ConditionMode, "m_ConditionMode");
        transfer.Transfer(m_EventID, "m_EventID");
        transfer.Transfer(m_EventThreshold, "m_EventThreshold");
        transfer.Transfer(m_ExitTime, "m_ExitTime");
    }
    static const char* GetTypeString() { return "ConditionConstant"; }
};

struct TransitionConstant
{
    std::uint32_t m_ConditionCount = 0;
    // Two hops: the first pointer reaches a row of pointers, and each of those is relative to its
    // own slot in the row, not to this structure.
    OffsetPtr<OffsetPtr<ConditionConstant>> m_ConditionConstantArray;
    // An index into the machine's m_StateConstantArray, not a name ID; it becomes m_NextStateIndex
    // when the transition starts.
    std::uint32_t m_DestinationState = 0;
    std::uint32_t m_ID = 0;
    std::uint32_t m_UserID = 0;
    float m_TransitionDuration = 0;
    float m_TransitionOffset = 0;
    // While an atomic transition is in progress, no other transition can interrupt it; a requested
    // state still can.
    bool m_Atomic = false;
    bool m_CanTransitionToSelf = false;

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(transfer, m_ConditionCount, m_ConditionConstantArray, "m_ConditionConstantArray");
        transfer.Transfer(m_DestinationState, "m_DestinationState");
        transfer.Transfer(m_ID, "m_ID");
        transfer.Transfer(m_UserID, "m_UserID");
        transfer.Transfer(m_TransitionDuration, "m_TransitionDuration");
        transfer.Transfer(m_TransitionOffset, "m_TransitionOffset");
        transfer.Transfer(m_Atomic, "m_Atomic");
        transfer.Transfer(m_CanTransitionToSelf, "m_CanTransitionToSelf");
        // The two flags fill bytes 32 and 33 of a 36-byte structure, which leaves two bytes of
        // tail padding.
        AlignBlobFlags(transfer);
    }
    static const char* GetTypeString() { return "TransitionConstant"; }
};

// The value IDs a motion set's leaves bind to, and where the set's leaves
// start in the state's leaf numbering.
struct LeafInfoConstant
{
    std::uint32_t m_Count = 0;
    OffsetPtr<std::uint32_t> m_IDArray;
    // Added to a clip's position in m_IDArray to get its clip index: offset 10 and a match at
    // position 2 give 12.
    std::uint32_t m_IndexOffset = 0;

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(transfer, m_Count, m_IDArray, "m_IDArray");
        transfer.Transfer(m_IndexOffset, "m_IndexOffset");
    }
    static const char* GetTypeString() { return "LeafInfoConstant"; }
};

struct StateConstant
{
    std::uint32_t m_TransitionCount = 0;
    OffsetPtr<OffsetPtr<TransitionConstant>> m_TransitionConstantArray;
    // One entry of each per motion set.
    std::uint32_t m_MotionSetCount = 0;
    // An entry of -1 means that the motion set has no tree; other values index
    // m_BlendTreeConstantArray, where the pointer found can still be null.
    OffsetPtr<std::int32_t> m_BlendTreeConstantIndexArray;
    OffsetPtr<LeafInfoConstant> m_LeafInfoArray;
    std::uint32_t m_BlendTreeCount = 0;
    OffsetPtr<OffsetPtr<BlendTreeConstant>> m_BlendTreeConstantArray;
    std::uint32_t m_NameID = 0;
    std::uint32_t m_PathID = 0;
    std::uint32_t m_TagID = 0;
    // The sign flips the playback direction of the clips and the magnitude divides the duration; 0
    // gives an infinite duration.
    float m_Speed = 1;
    float m_CycleOffset = 0;
    bool m_IKOnFeet = false;
    bool m_Loop = false;
    bool m_Mirror = false;

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(transfer, m_TransitionCount, m_TransitionConstantArray, "m_TransitionConstantArray");
        // Both arrays hang on the single m_MotionSetCount, so they go through one call and must
        // keep equal lengths.
        TransferSharedCountArrays(transfer, m_MotionSetCount, m_BlendTreeConstantIndexArray,
                                  "m_BlendTreeConstantIndexArray", m_LeafInfoArray, "m_LeafInfoArray");
        TransferBlobArray(transfer, m_BlendTreeCount, m_BlendTreeConstantArray, "m_BlendTreeConstantArray");
        transfer.Transfer(m_NameID, "m_NameID");
        transfer.Transfer(m_PathID, "m_PathID");
        transfer.Transfer(m_TagID, "m_TagID");
        transfer.Transfer(m_Speed, "m_Speed");
        transfer.Transfer(m_CycleOffset, "m_CycleOffset");
        transfer.Transfer(m_IKOnFeet, "m_IKOnFeet");
        transfer.Transfer(m_Loop, "m_Loop");
        transfer.Transfer(m_Mirror, "m_Mirror");
        AlignBlobFlags(transfer);
    }
    static const char* GetTypeString() { return "StateConstant"; }
};

struct StateMachineConstant
{
    std::uint32_t m_StateCount = 0;
    OffsetPtr<OffsetPtr<StateConstant>> m_StateConstantArray;
    std::uint32_t m_AnyStateTransitionCount = 0;
    // The position k in this array is part of the transition's runtime ID,
    // kAnyStateTransitionIdBase + k, and a lower k has priority.
    OffsetPtr<OffsetPtr<TransitionConstant>> m_AnyStateTransitionConstantArray;
    std::uint32_t m_DefaultState = 0;
    std::uint32_t m_MotionSetCount = 0;

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(transfer, m_StateCount, m_StateConstantArray, "m_StateConstantArray");
        TransferBlobArray(transfer, m_AnyStateTransitionCount, m_AnyStateTransitionConstantArray,
                          "m_AnyStateTransitionConstantArray");
        transfer.Transfer(m_DefaultState, "m_DefaultState");
        transfer.Transfer(m_MotionSetCount, "m_MotionSetCount");
    }
    static const char* GetTypeString() { return "StateMachineConstant"; }
};

static_assert(sizeof(ConditionConstant) == 16);
static_assert(sizeof(TransitionConstant) == 36 && alignof(TransitionConstant) == 4);
static_assert(offsetof(TransitionConstant, m_DestinationState) == 12 && offsetof(TransitionConstant, m_Atomic) == 32);
static_assert(sizeof(LeafInfoConstant) == 16);
static_assert(sizeof(StateConstant) == 68 && alignof(StateConstant) == 4);
// The four-byte alignment of OffsetPtr is what makes these offsets hold: 4 + 8 + 4 + 8 puts
// m_LeafInfoArray at 24 with no padding after the counts.
static_assert(offsetof(StateConstant, m_LeafInfoArray) == 24 && offsetof(StateConstant, m_NameID) == 44 &&
              offsetof(StateConstant, m_IKOnFeet) == 64);
static_assert(sizeof(StateMachineConstant) == 32);
} // namespace dozivar
