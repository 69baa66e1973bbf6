#pragma once
// The human body model: 24 bones driven by 52 muscles, the four limb goals,
// and the human an avatar stores (its skeleton and pose, the hands, handles
// and colliders, which node plays each bone, the bones' masses, and the
// twist, stretch and spacing settings), with the operations on it.
#include "Runtime/Animation/dozivar/animation/Skeleton.h"
#include "Runtime/Animation/dozivar/human/Hand.h"
#include "Runtime/Animation/dozivar/math/Xform.h"
#include "Runtime/Animation/dozivar/memory/BlobTransfer.h"
#include "Runtime/Animation/dozivar/memory/OffsetPtr.h"

#include <cstddef>
#include <cstdint>

namespace dozivar
{
constexpr std::size_t kHumanBoneCount = 24;

enum HumanBone : std::uint32_t
{
    kHips,
    kLeftUpperLeg,
    kRightUpperLeg,
    kLeftLowerLeg,
    kRightLowerLeg,
    kLeftFoot,
    kRightFoot,
    kSpine,
    kChest,
    kNeck,
    kHead,
    kLeftShoulder,
    kRightShoulder,
    kLeftUpperArm,
    kRightUpperArm,
    kLeftLowerArm,
    kRightLowerArm,
    kLeftHand,
    kRightHand,
    kLeftToes,
    kRightToes,
    kLeftEye,
    kRightEye,
    kJaw,
};

// Per bone, the muscles on its z, y and x axis (-1 none), and which axes
// exist, as bit sets over bone indices.
extern const std::int32_t kHumanBoneMuscles[kHumanBoneCount][3];
constexpr std::uint32_t kHumanBonesWithX = 0x1E79E;
constexpr std::uint32_t kHumanBonesWithY = 0xE67FE6;
constexpr std::uint32_t kHumanBonesWithZ = 0xFFFFFE;
// Relative masses; a new human stores each divided by their sum, 82.5.
extern const float kHumanBoneDefaultMass[kHumanBoneCount];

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
    staticvector<std::int32_t, kHumanBoneCount> m_HumanBoneIndex;
    staticvector<float, kHumanBoneCount> m_HumanBoneMass;
    staticvector<std::int32_t, kHumanBoneCount> m_ColliderIndex;
    float m_Scale = 1;
    float m_ArmTwist = 0.5f;
    float m_ForeArmTwist = 0.5f;
    float m_UpperLegTwist = 0.5f;
    float m_LegTwist = 0.5f;
    float m_ArmStretch = 0.05f;
    float m_LegStretch = 0.05f;
    float m_FeetSpacing = 0;
    bool m_HasLeftHand = false;
    bool m_HasRightHand = false;

    // No bone mapped, no collider, the default masses.
    Human();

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

static_assert(sizeof(Handle) == 64 && offsetof(Handle, m_ID) == 52);
static_assert(sizeof(Collider) == 80 && offsetof(Collider, m_MaxLimitZ) == 76);
static_assert(sizeof(Human) == 432 && alignof(Human) == 16);
static_assert(offsetof(Human, m_Skeleton) == 48 && offsetof(Human, m_HandlesCount) == 80 &&
              offsetof(Human, m_HumanBoneIndex) == 104 && offsetof(Human, m_HumanBoneMass) == 200 &&
              offsetof(Human, m_ColliderIndex) == 296 && offsetof(Human, m_Scale) == 392 &&
              offsetof(Human, m_HasLeftHand) == 424);

struct HumanPose;

// Folds the muscles of a missing neck, chest or shoulder into the
// neighbouring bones' (head, spine, upper arm) and clears them.
void HumanFixMissingBones(const Human& human, HumanPose& pose);
// The local rotations of the mapped body nodes (the hips excepted) and of
// the fingers of each hand the human has, from the pose's muscles.
void HumanPoseToSkeletonPose(const Human& human, const HumanPose& pose, SkeletonPose& local);

// Over a global pose of the human's skeleton. The bone must be mapped; a
// missing neighbour of it counts as lying at the bone itself.
float4 HumanBoneCenter(const Human& human, const SkeletonPose& global, std::uint32_t bone);
// The mass-weighted mean of the mapped bones' centres; the skeleton root's
// position when their masses sum to 0.
float4 HumanComputeMassCenter(const Human& human, const SkeletonPose& global);
// From the hips-to-shoulders line and the left-to-right direction, relative
// to the human's root rotation.
float4 HumanComputeBodyOrientation(const Human& human, const SkeletonPose& global);

// q with the post-rotation of the node's axes applied or removed; the node
// must have axes.
float4 HumanBoneAddPostRotation(const Human& human, std::int32_t node, const float4& q);
float4 HumanBoneRemovePostRotation(const Human& human, std::int32_t node, const float4& q);

// "Hips" .. "Jaw" and "Spine Front-Back" .. "Right Hand In-Out"; the index
// is not checked.
const char* GetBoneName(std::uint32_t bone);
const char* GetMuscleName(std::uint32_t muscle);
// The constant orientation offset of goal 0-3 (left foot, right foot, left
// hand, right hand).
float4 GetGoalOrientationOffset(std::uint32_t goal);
} // namespace dozivar
