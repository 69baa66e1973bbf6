#pragma once
// Fuzz body over avatar constant bytes: the bytes are read as an avatar
// constant and checked by the validator. An accepted humanoid then takes a
// human pose whose muscles come from the input's words: folded for its
// missing bones, turned into local rotations of its skeleton's nodes, and
// the body's mass centre and orientation read from the global pose.
#include "Runtime/Animation/Fuzz/Controller/ControllerFuzzBody.h"
#include "Runtime/Animation/dozivar/human/Human.h"
#include "Runtime/Animation/dozivar/human/HumanPose.h"

namespace animation_testing
{
// Answers whether the validator accepted the avatar.
inline bool FuzzAvatarInput(const std::uint8_t* data, std::size_t size)
{
    using namespace dozivar;
    memory::ChainedAllocator alloc;
    const AvatarConstant* avatar = FuzzReadConstant<AvatarConstant>(data, size, alloc);
    std::string fault;
    if (avatar == nullptr || !ValidateAvatarConstant(*avatar, fault))
        return false;
    if (!IsHumanoid(*avatar))
        return true;
    const Human& human = *avatar->m_Human;
    const Skeleton& skeleton = *human.m_Skeleton;
    SkeletonPose* local = Skeleton::CreateSkeletonPose(skeleton, alloc);
    SkeletonPose* global = Skeleton::CreateSkeletonPose(skeleton, alloc);
    if (local == nullptr || global == nullptr)
        return true;
    if (!human.m_SkeletonPose.IsNull())
        Skeleton::SkeletonPoseCopy(*human.m_SkeletonPose, *local);

    HumanPose pose;
    for (std::uint32_t i = 0; i < kHumanMuscleCount; ++i)
        pose.m_DoFArray[i] = FuzzParameterAt(data, size, i);
    for (std::uint32_t i = 0; i < kHandMuscleCount; ++i)
    {
        pose.m_LeftHandPose.m_DoFArray[i] = FuzzParameterAt(data, size, kHumanMuscleCount + i);
        pose.m_RightHandPose.m_DoFArray[i] = FuzzParameterAt(data, size, kHumanMuscleCount + kHandMuscleCount + i);
    }
    HumanFixMissingBones(human, pose);
    HumanPoseToSkeletonPose(human, pose, *local);
    Skeleton::ComputeGlobalPose(skeleton, *local, *global);
    HumanComputeMassCenter(human, *global);
    HumanComputeBodyOrientation(human, *global);
    return true;
}
} // namespace animation_testing
