#pragma once
// The muscle-space pose of a humanoid as data: body root, look-at, the four
// limb goals (left foot, right foot, left hand, right hand), both hands and
// the 52 body muscles. A constructed pose has identity transforms and every
// other value 0.
#include "Runtime/Animation/dozivar/math/Xform.h"
#include "Runtime/Animation/dozivar/memory/BlobTransfer.h"
#include "Runtime/Animation/dozivar/memory/OffsetPtr.h"

#include <cstdint>

namespace dozivar
{
constexpr std::uint32_t kHumanGoalCount = 4;
constexpr std::uint32_t kHumanMuscleCount = 52;
constexpr std::uint32_t kHandMuscleCount = 20;

struct HumanGoal
{
    xform m_X;
    float m_WeightT = 0;
    float m_WeightR = 0;

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_X, "m_X");
        transfer.Transfer(m_WeightT, "m_WeightT");
        transfer.Transfer(m_WeightR, "m_WeightR");
    }
    static const char* GetTypeString() { return "HumanGoal"; }
};

struct HandPose
{
    xform m_GrabX;
    staticvector<float, kHandMuscleCount> m_DoFArray = {};
    float m_Override = 0;
    float m_CloseOpen = 0;
    float m_InOut = 0;
    float m_Grab = 0;

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_GrabX, "m_GrabX");
        TransferStaticVector(transfer, m_DoFArray, "m_DoFArray");
        transfer.Transfer(m_Override, "m_Override");
        transfer.Transfer(m_CloseOpen, "m_CloseOpen");
        transfer.Transfer(m_InOut, "m_InOut");
        transfer.Transfer(m_Grab, "m_Grab");
    }
    static const char* GetTypeString() { return "HandPose"; }
};

struct HumanPose
{
    xform m_RootX;
    float4 m_LookAtPosition;
    float4 m_LookAtWeight;
    staticvector<HumanGoal, kHumanGoalCount> m_GoalArray = {};
    HandPose m_LeftHandPose;
    HandPose m_RightHandPose;
    staticvector<float, kHumanMuscleCount> m_DoFArray = {};

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_RootX, "m_RootX");
        transfer.Transfer(m_LookAtPosition, "m_LookAtPosition");
        transfer.Transfer(m_LookAtWeight, "m_LookAtWeight");
        TransferStaticVector(transfer, m_GoalArray, "m_GoalArray");
        transfer.Transfer(m_LeftHandPose, "m_LeftHandPose");
        transfer.Transfer(m_RightHandPose, "m_RightHandPose");
        TransferStaticVector(transfer, m_DoFArray, "m_DoFArray");
    }
    static const char* GetTypeString() { return "HumanPose"; }
};

static_assert(sizeof(HumanGoal) == 64 && alignof(HumanGoal) == 16);
static_assert(sizeof(HandPose) == 144 && alignof(HandPose) == 16);
static_assert(sizeof(HumanPose) == 832 && alignof(HumanPose) == 16);
} // namespace dozivar
