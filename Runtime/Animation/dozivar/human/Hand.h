#pragma once
// A humanoid hand: five fingers of three phalanges (15 finger bones mapped
// to skeleton nodes) driven by four muscles per finger (20 hand muscles).
// Finger bone 3 * finger + phalanx, hand muscle 4 * finger + finger muscle.
#include "Runtime/Animation/dozivar/animation/Skeleton.h"
#include "Runtime/Animation/dozivar/math/Xform.h"
#include "Runtime/Animation/dozivar/memory/BlobTransfer.h"
#include "Runtime/Animation/dozivar/memory/OffsetPtr.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace dozivar
{
constexpr std::uint32_t kFingerCount = 5;
constexpr std::uint32_t kPhalanxCount = 3;
constexpr std::uint32_t kFingerMuscleCount = 4;
constexpr std::size_t kHandBoneCount = kFingerCount * kPhalanxCount;
constexpr std::uint32_t kHandMuscleCount = kFingerCount * kFingerMuscleCount;

enum FingerMuscle : std::int32_t
{
    kProximalStretched = 0,
    kFingerSpread = 1,
    kIntermediateStretched = 2,
    kDistalStretched = 3,
};

// Per phalanx, the finger muscle on its z, y and x axis (-1 none).
constexpr std::int32_t kPhalanxMuscles[kPhalanxCount][3] = {
    {kProximalStretched, kFingerSpread, -1},
    {kIntermediateStretched, -1, -1},
    {kDistalStretched, -1, -1},
};

constexpr std::uint32_t FingerBoneIndex(std::uint32_t finger, std::uint32_t phalanx) { return finger * kPhalanxCount + phalanx; }
constexpr std::uint32_t HandMuscleIndex(std::uint32_t finger, std::uint32_t muscle)
{
    return finger * kFingerMuscleCount + muscle;
}

// A new hand maps no finger bone (-1 everywhere).
struct Hand
{
    staticvector<std::int32_t, kHandBoneCount> m_HandBoneIndex;

    Hand() { std::fill(m_HandBoneIndex.begin(), m_HandBoneIndex.end(), -1); }

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferStaticVector(transfer, m_HandBoneIndex, "m_HandBoneIndex");
    }
    static const char* GetTypeString() { return "Hand"; }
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

// The 20 muscles only.
void HandPoseCopyMuscles(const HandPose& in, HandPose& out);

// Sets the local rotation of every mapped finger node from its muscles:
// spread on the proximal phalanx's y axis, each phalanx's stretch on z.
void HandPoseToSkeletonPose(const Hand& hand, const Skeleton& skeleton, const HandPose& pose, SkeletonPose& local);

// "Thumb" .. "Little", "Proximal" .. "Distal", "1 Stretched" .. "3 Stretched";
// the index is not checked.
const char* GetFingerName(std::uint32_t finger);
const char* GetPhalanxName(std::uint32_t phalanx);
const char* GetFingerMuscleName(std::uint32_t muscle);

static_assert(sizeof(Hand) == 60 && alignof(Hand) == 4);
static_assert(sizeof(HandPose) == 144 && alignof(HandPose) == 16);
} // namespace dozivar
