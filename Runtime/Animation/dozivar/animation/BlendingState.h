#pragma once
// What a layer keeps of an interrupted transition: the values and which of
// them were written, the root motion and the human pose it blends from, and
// the blend factor.
#include "Runtime/Animation/dozivar/animation/RootMotionOutput.h"
#include "Runtime/Animation/dozivar/generic/ValueArray.h"
#include "Runtime/Animation/dozivar/human/HumanPose.h"
#include "Runtime/Animation/dozivar/memory/BlobTransfer.h"
#include "Runtime/Animation/dozivar/memory/OffsetPtr.h"

namespace dozivar
{
struct BlendingState
{
    OffsetPtr<ValueArray> m_DynamicValuesBlending;
    OffsetPtr<ValueArrayMask> m_DynamicValuesBlendingMask;
    OffsetPtr<RootMotionOutput> m_MotionBlending;
    OffsetPtr<HumanPose> m_HumanPoseBlending;
    float m_BlendFactor = 0;

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferOffsetPtr(transfer, m_DynamicValuesBlending, "m_DynamicValuesBlending");
        TransferOffsetPtr(transfer, m_DynamicValuesBlendingMask, "m_DynamicValuesBlendingMask");
        TransferOffsetPtr(transfer, m_MotionBlending, "m_MotionBlending");
        TransferOffsetPtr(transfer, m_HumanPoseBlending, "m_HumanPoseBlending");
        transfer.Transfer(m_BlendFactor, "m_BlendFactor");
    }
    static const char* GetTypeString() { return "BlendingState"; }
};
} // namespace dozivar
