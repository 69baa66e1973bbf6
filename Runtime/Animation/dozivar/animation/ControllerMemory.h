#pragma once
// What a controller keeps between evaluations for one animator: one memory
// per state machine, per layer the interrupted-transition blending state
// and the weight, and the parameter values.
#include "Runtime/Animation/dozivar/animation/BlendingState.h"
#include "Runtime/Animation/dozivar/generic/ValueArray.h"
#include "Runtime/Animation/dozivar/memory/BlobTransfer.h"
#include "Runtime/Animation/dozivar/memory/OffsetPtr.h"
#include "Runtime/Animation/dozivar/statemachine/StateMachineMemory.h"

#include <cstdint>

namespace dozivar
{
struct ControllerMemory
{
    std::uint32_t m_StateMachineCount = 0;
    OffsetPtr<OffsetPtr<StateMachineMemory>> m_StateMachineMemory;
    // Shared by the blending states and the layer weights.
    std::uint32_t m_LayerCount = 0;
    OffsetPtr<BlendingState> m_InteruptedTransitionsBlendingStateArray;
    OffsetPtr<float> m_LayerWeights;
    OffsetPtr<ValueArray> m_Values;

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(transfer, m_StateMachineCount, m_StateMachineMemory, "m_StateMachineMemory");
        TransferSharedCountArrays(transfer, m_LayerCount, m_InteruptedTransitionsBlendingStateArray,
                                  "m_InteruptedTransitionsBlendingStateArray", m_LayerWeights, "m_LayerWeights");
        TransferOffsetPtr(transfer, m_Values, "m_Values");
    }
    static const char* GetTypeString() { return "ControllerMemory"; }
};
} // namespace dozivar
