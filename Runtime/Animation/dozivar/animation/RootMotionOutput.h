#pragma once
// The root motion of one evaluation: the delta, the motion transforms at
// the current time and at the clip's start and stop, the previous root and
// feet, the target and the gravity weight. A constructed record has
// identity transforms and gravity weight 0.
#include "Runtime/Animation/dozivar/math/Xform.h"
#include "Runtime/Animation/dozivar/memory/BlobTransfer.h"

#include <cstddef>

namespace dozivar
{
struct alignas(16) RootMotionOutput
{
    xform m_DX;
    xform m_MotionX;
    xform m_MotionStartX;
    xform m_MotionStopX;
    xform m_PrevRootX;
    xform m_PrevLeftFootX;
    xform m_PrevRightFootX;
    xform m_TargetX;
    float m_GravityWeight = 0;

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_DX, "m_DX");
        transfer.Transfer(m_MotionX, "m_MotionX");
        transfer.Transfer(m_MotionStartX, "m_MotionStartX");
        transfer.Transfer(m_MotionStopX, "m_MotionStopX");
        transfer.Transfer(m_PrevRootX, "m_PrevRootX");
        transfer.Transfer(m_PrevLeftFootX, "m_PrevLeftFootX");
        transfer.Transfer(m_PrevRightFootX, "m_PrevRightFootX");
        transfer.Transfer(m_TargetX, "m_TargetX");
        transfer.Transfer(m_GravityWeight, "m_GravityWeight");
    }
    static const char* GetTypeString() { return "RootMotionOutput"; }
};

static_assert(offsetof(RootMotionOutput, m_TargetX) == 336 && offsetof(RootMotionOutput, m_GravityWeight) == 384);
static_assert(sizeof(RootMotionOutput) == 400 && alignof(RootMotionOutput) == 16);

// Eight identity transforms and gravity weight 0.
inline void InitRootMotionOutput(RootMotionOutput& output) { output = RootMotionOutput(); }
} // namespace dozivar
