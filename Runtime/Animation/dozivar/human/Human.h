#pragma once
// The human body description an avatar stores: its skeleton and pose, the
// hands, handles and colliders, the human bones' indices and masses, and
// the twist, stretch and spacing settings. Data only here; the human's
// operations come with the body model.
#include "Runtime/Animation/dozivar/animation/Skeleton.h"
#include "Runtime/Animation/dozivar/math/Xform.h"
#include "Runtime/Animation/dozivar/memory/BlobTransfer.h"
#include "Runtime/Animation/dozivar/memory/OffsetPtr.h"

#include <cstddef>
#include <cstdint>

namespace dozivar
{
constexpr std::size_t kHumanBoneCount = 24;
constexpr std::size_t kHandBoneCount = 15;

struct Hand
{
    staticvector<std::int32_t, kHandBoneCount> m_HandBoneIndex{};

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferStaticVector(transfer, m_HandBoneIndex, "m_HandBoneIndex");
    }
    static const char* GetTypeString() { return "Hand"; }
};

struct alignas(16) Handle
{
    xform m_X;
    std::uint32_t m_ParentHumanIndex = 0xFFFFFFFF;
    std::uint32_t m_ID = 0xFFFFFFFF;

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_X, "m_X");
        transfer.Transfer(m_ParentHumanIndex, "m_ParentHumanIndex");
        transfer.Transfer(m_ID, "m_ID");
    }
    static const char* GetTypeString() { return "Handle"; }
};

// No minimum for Y or Z.
struct alignas(16) Collider
{
    xform m_X;
    std::uint32_t m_Type = 1;
    std::uint32_t m_XMotionType = 0;
    std::uint32_t m_YMotionType = 0;
    std::uint32_t m_ZMotionType = 0;
    float m_MinLimitX = 0;
    float m_MaxLimitX = 0;
    float m_MaxLimitY = 0;
    float m_MaxLimitZ = 0;

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_X, "m_X");
        transfer.Transfer(m_Type, "m_Type");
        transfer.Transfer(m_XMotionType, "m_XMotionType");
        transfer.Transfer(m_YMotionType, "m_YMotionType");
        transfer.Transfer(m_ZMotionType, "m_ZMotionType");
        transfer.Transfer(m_MinLimitX, "m_MinLimitX");
        transfer.Transfer(m_MaxLimitX, "m_MaxLimitX");
        transfer.Transfer(m_MaxLimitY, "m_MaxLimitY");
        transfer.Transfer(m_MaxLimitZ, "m_MaxLimitZ");
    }
    static const char* GetTypeString() { return "Collider"; }
};

struct alignas(16) Human
{
    xform m_RootX;
    OffsetPtr<Skeleton> m_Skeleton;
    OffsetPtr<SkeletonPose> m_SkeletonPose;
    OffsetPtr<Hand> m_LeftHand;
    OffsetPtr<Hand> m_RightHand;
    std::uint32_t m_HandlesCount = 0;
    OffsetPtr<Handle> m_Handles;
    std::uint32_t m_ColliderCount = 0;
    OffsetPtr<Collider> m_ColliderArray;
    staticvector<std::int32_t, kHumanBoneCount> m_HumanBoneIndex{};
    staticvector<float, kHumanBoneCount> m_HumanBoneMass{};
    staticvector<std::int32_t, kHumanBoneCount> m_ColliderIndex{};
    float m_Scale = 0;
    float m_ArmTwist = 0;
    float m_ForeArmTwist = 0;
    float m_UpperLegTwist = 0;
    float m_LegTwist = 0;
    float m_ArmStretch = 0;
    float m_LegStretch = 0;
    float m_FeetSpacing = 0;
    bool m_HasLeftHand = false;
    bool m_HasRightHand = false;

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_RootX, "m_RootX");
        TransferOffsetPtr(transfer, m_Skeleton, "m_Skeleton");
        TransferOffsetPtr(transfer, m_SkeletonPose, "m_SkeletonPose");
        TransferOffsetPtr(transfer, m_LeftHand, "m_LeftHand");
        TransferOffsetPtr(transfer, m_RightHand, "m_RightHand");
        TransferBlobArray(transfer, m_HandlesCount, m_Handles, "m_Handles");
        TransferBlobArray(transfer, m_ColliderCount, m_ColliderArray, "m_ColliderArray");
        TransferStaticVector(transfer, m_HumanBoneIndex, "m_HumanBoneIndex");
        TransferStaticVector(transfer, m_HumanBoneMass, "m_HumanBoneMass");
        TransferStaticVector(transfer, m_ColliderIndex, "m_ColliderIndex");
        transfer.Transfer(m_Scale, "m_Scale");
        transfer.Transfer(m_ArmTwist, "m_ArmTwist");
        transfer.Transfer(m_ForeArmTwist, "m_ForeArmTwist");
        transfer.Transfer(m_UpperLegTwist, "m_UpperLegTwist");
        transfer.Transfer(m_LegTwist, "m_LegTwist");
        transfer.Transfer(m_ArmStretch, "m_ArmStretch");
        transfer.Transfer(m_LegStretch, "m_LegStretch");
        transfer.Transfer(m_FeetSpacing, "m_FeetSpacing");
        transfer.Transfer(m_HasLeftHand, "m_HasLeftHand");
        transfer.Transfer(m_HasRightHand, "m_HasRightHand");
        AlignBlobFlags(transfer);
    }
    static const char* GetTypeString() { return "Human"; }
};

static_assert(sizeof(Hand) == 60 && alignof(Hand) == 4);
static_assert(sizeof(Handle) == 64 && offsetof(Handle, m_ID) == 52);
static_assert(sizeof(Collider) == 80 && offsetof(Collider, m_MaxLimitZ) == 76);
static_assert(sizeof(Human) == 432 && alignof(Human) == 16);
static_assert(offsetof(Human, m_Skeleton) == 48 && offsetof(Human, m_HandlesCount) == 80 &&
              offsetof(Human, m_HumanBoneIndex) == 104 && offsetof(Human, m_HumanBoneMass) == 200 &&
              offsetof(Human, m_ColliderIndex) == 296 && offsetof(Human, m_Scale) == 392 &&
              offsetof(Human, m_HasLeftHand) == 424);
} // namespace dozivar
