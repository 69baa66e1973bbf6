#pragma once
// The muscle-space pose of a humanoid: body root, look-at, the four limb
// goals (left foot, right foot, left hand, right hand), both hands and the
// 52 body muscles; the mask that selects parts of it; and the operations
// that copy, blend, layer and mirror poses. A constructed pose has identity
// transforms and every other value 0. The operations allocate nothing, and
// leave goal weights, look-at values and grab transforms alone unless they
// say otherwise.
#include "Runtime/Animation/dozivar/human/Hand.h"
#include "Runtime/Animation/dozivar/math/Xform.h"
#include "Runtime/Animation/dozivar/memory/BlobTransfer.h"
#include "Runtime/Animation/dozivar/memory/OffsetPtr.h"

#include <cstdint>

namespace dozivar
{
constexpr std::uint32_t kHumanGoalCount = 4;
constexpr std::uint32_t kHumanMuscleCount = 52;

// Bit 0 the root, 1-52 muscles 0-51, 53-56 goals 0-3, 57 and 58 the left
// and right hand's muscles; bit n is bit n % 32 of word n / 32.
struct HumanPoseMask
{
    std::uint32_t word0 = 0;
    std::uint32_t word1 = 0;

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(word0, "word0");
        transfer.Transfer(word1, "word1");
    }
    static const char* GetTypeString() { return "HumanPoseMask"; }

    bool operator==(const HumanPoseMask&) const = default;
};

constexpr std::uint32_t kMaskRootIndex = 0;
constexpr std::uint32_t kMaskDoFStartIndex = 1;
constexpr std::uint32_t kMaskGoalStartIndex = kMaskDoFStartIndex + kHumanMuscleCount;
constexpr std::uint32_t kMaskLeftHandIndex = kMaskGoalStartIndex + kHumanGoalCount;
constexpr std::uint32_t kMaskRightHandIndex = kMaskLeftHandIndex + 1;

constexpr HumanPoseMask FullHumanPoseMask() { return HumanPoseMask{0xFFFFFFFF, 0x07FFFFFF}; }
constexpr bool HumanPoseMaskTest(const HumanPoseMask& mask, std::uint32_t bit)
{
    return (((bit < 32 ? mask.word0 : mask.word1) >> (bit % 32)) & 1) != 0;
}
constexpr void HumanPoseMaskSet(HumanPoseMask& mask, std::uint32_t bit, bool on)
{
    std::uint32_t& word = bit < 32 ? mask.word0 : mask.word1;
    const std::uint32_t one = std::uint32_t(1) << (bit % 32);
    word = on ? (word | one) : (word & ~one);
}
// All 16 leg muscles (18 to 33) are in the mask.
bool HumanPoseMaskHasLegMuscles(const HumanPoseMask& mask);

struct HumanGoal
{
    xform m_X;
    float m_WeightT = 0;
    float m_WeightR = 0;

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        // Stored as its bytes up to the padding.
        if (ReadStoredBytes(transfer, this, kStoredSize))
            return;
        transfer.Transfer(m_X, "m_X");
        transfer.Transfer(m_WeightT, "m_WeightT");
        transfer.Transfer(m_WeightR, "m_WeightR");
    }
    static const char* GetTypeString() { return "HumanGoal"; }
    static constexpr std::size_t kStoredSize = sizeof(xform) + 2 * sizeof(float);
};
static_assert(offsetof(HumanGoal, m_WeightT) == sizeof(xform) && offsetof(HumanGoal, m_WeightR) == sizeof(xform) + 4);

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

// Root and goal transforms identity, muscles and both hands' muscles 0.
void HumanPoseClear(HumanPose& pose);
// Muscles and hand muscles; unless musclesOnly, the root and goal transforms.
void HumanPoseCopy(HumanPose& out, const HumanPose& in, bool musclesOnly = false);
// The masked parts copied; the others reset (muscles 0, transforms identity).
void HumanPoseMaskedCopy(HumanPose& out, const HumanPose& in, const HumanPoseMask& mask);
// Transforms composed (b in a's space), muscles added.
void HumanPoseAdd(HumanPose& out, const HumanPose& a, const HumanPose& b);
// a relative to the reference b: transforms in b's space, muscles a - b.
void HumanPoseSub(HumanPose& out, const HumanPose& a, const HumanPose& b);
// A part of in: transforms weighted (scale reset), muscles scaled.
void HumanPoseWeight(HumanPose& out, const HumanPose& in, float weight);
// The weighted sum of count poses; the identity rotation fills weights that
// sum below 1.
void HumanPoseBlend(HumanPose& out, const HumanPose* const* poses, const float* weights, std::uint32_t count);
// Layer blends of the masked parts, only for a weight above 0: override
// moves out toward in, additive adds in's weighted part.
void HumanPoseOverrideBlend(HumanPose& out, const HumanPose& in, float weight, const HumanPoseMask& mask);
void HumanPoseAdditiveBlend(HumanPose& out, const HumanPose& in, float weight, const HumanPoseMask& mask);
// Left and right exchanged across the plane x = 0, in place.
void HumanPoseMirror(HumanPose& pose);

static_assert(sizeof(HumanGoal) == 64 && alignof(HumanGoal) == 16);
static_assert(sizeof(HumanPose) == 832 && alignof(HumanPose) == 16);
} // namespace dozivar
