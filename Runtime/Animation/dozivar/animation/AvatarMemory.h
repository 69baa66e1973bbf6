/*
 * Gathers one avatar's running state in a 16-byte aligned record whose initializers describe an
 * avatar not yet evaluated, and hands the fields one by one to whatever transfer object the
 * Transfer template is given.
 */
#pragma once
// What an animator keeps between evaluations besides its controller's
// records: the avatar's world transform, the feet, the pivot and the
// evaluation flags.
#include "Runtime/Animation/dozivar/animation/ControllerMemory.h"
#include "Runtime/Animation/dozivar/math/Xform.h"
#include "Runtime/Animation/dozivar/memory/BlobTransfer.h"
#include "Runtime/Animation/dozivar/memory/OffsetPtr.h"

namespace dozivar
{
struct alignas(16) AvatarMemory
{
    OffsetPtr<ControllerMemory> m_ControllerMemory;
    xform m_AvatarX;
    xform m_LeftFootX;
    xform m_RightFootX;
    float4 m_Pivot = float4(0, 0, 0, 0);
    float m_PivotWeight = 0.5f;
    bool m_FirstEval = true;
    bool m_SkeletonPoseOutputReady = false;

    // The fields are visited in declaration order, so a new member needs its line here at the
    // matching place. The two bools stay last, with AlignBlobFlags directly after them.
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferOffsetPtr(transfer, m_ControllerMemory, "m_ControllerMemory");
        transfer.Transfer(m_AvatarX, "m_AvatarX");
        transfer.Transfer(m_LeftFootX, "m_LeftFootX");
        transfer.Transfer(m_RightFootX, "m_RightFootX");
        transfer.Transfer(m_Pivot, "m_Pivot");
        transfer.Transfer(m_PivotWeight, "m_PivotWeight");
        transfer.Transfer(m_FirstEval, "m_FirstEval");
        transfer.Transfer(m_SkeletonPoseOutputReady, "m_SkeletonPoseOutputReady");
        AlignBlobFlags(transfer);
    }
    static const char* GetTypeString() { return "AvatarMemory"; }
};

static_assert(alignof(AvatarMemory) == 16);
} // namespace dozivar
