/*
 * Carries one evaluation's result into the next. A repeated frame advances from the previous times
 * and durations stored here, then writes the new times back for the frame after it. Transfer
 * passes the weight array with its count, then the other fields in declaration order.
 */
#pragma once
// What a state machine keeps between evaluations for one animator: the
// current and next state, the transition in progress and its timing, and
// the weight of each motion set after the last evaluation.
#include "Runtime/Animation/dozivar/memory/BlobTransfer.h"
#include "Runtime/Animation/dozivar/memory/OffsetPtr.h"

#include <cstdint>

namespace dozivar
{
// A static_assert in StateMachineRecords.cpp holds this to 64 bytes, so an added field can stop
// the build.
struct StateMachineMemory
{
    std::uint32_t m_MotionSetCount = 0;
    // Holds m_MotionSetCount floats; null when the machine has no motion sets.
    OffsetPtr<float> m_MotionSetAutoWeightArray;
    std::uint32_t m_CurrentStateIndex = 0;
    std::uint32_t m_NextStateIndex = 0;
    std::uint32_t m_TransitionId = 0;
    float m_CurrentStatePreviousTime = 0;
    float m_NextStatePreviousTime = 0;
    // Effective duration in seconds: a 0.5 s frame at duration 2 adds 0.25 to the state time,
    // while duration 0 steps in seconds.
    float m_CurrentStateDuration = 0;
    float m_NextStateDuration = 0;
    float m_ExitStateDuration = 0;
    float m_TransitionTime = 0;
    // Divides the current state's step: a step of 0.1 over 0.25 adds 0.4 to m_TransitionTime, and
    // 0 gives a progress of 1 at once.
    float m_TransitionDuration = 0;
    float m_TransitionOffset = 0;
    bool m_InInterruptedTransition = false;
    bool m_InTransition = false;
    bool m_ActiveGotoState = false;

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(transfer, m_MotionSetCount, m_MotionSetAutoWeightArray, "m_MotionSetAutoWeightArray");
        transfer.Transfer(m_CurrentStateIndex, "m_CurrentStateIndex");
        transfer.Transfer(m_NextStateIndex, "m_NextStateIndex");
        transfer.Transfer(m_TransitionId, "m_TransitionId");
        transfer.Transfer(m_CurrentStatePreviousTime, "m_CurrentStatePreviousTime");
        transfer.Transfer(m_NextStatePreviousTime, "m_NextStatePreviousTime");
        transfer.Transfer(m_CurrentStateDuration, "m_CurrentStateDuration");
        transfer.Transfer(m_NextStateDuration, "m_NextStateDuration");
        transfer.Transfer(m_ExitStateDuration, "m_ExitStateDuration");
        transfer.Transfer(m_TransitionTime, "m_TransitionTime");
        transfer.Transfer(m_TransitionDuration, "m_TransitionDuration");
        transfer.Transfer(m_TransitionOffset, "m_TransitionOffset");
        transfer.Transfer(m_InInterruptedTransition, "m_InInterruptedTransition");
        transfer.Transfer(m_InTransition, "m_InTransition");
        transfer.Transfer(m_ActiveGotoState, "m_ActiveGotoState");
        AlignBlobFlags(transfer);
    }
    static const char* GetTypeString() { return "StateMachineMemory"; }
};
} // namespace dozivar
