// The load-time check of avatar constants: a sound avatar passes, and each
// damaged node, pose, bone or map index is refused with the fault named.
#include "Runtime/Animation/dozivar/Testing/ControllerBuilder.h"
#include "Runtime/Animation/dozivar/animation/AvatarValidation.h"
#include "Runtime/Animation/dozivar/memory/ChainedAllocator.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace dozivar;
using namespace dozivar_testing;

namespace
{
// A small sound avatar is built, damaged in one place and passed to ValidateAvatarConstant, whose
// result and fault text are both compared. The builders keep node, pose and index counts in
// agreement, so the damage is the one thing left to find. Chains give node 0 the parent -1 and
// each later node the one before it, which keeps parents ahead of their children. The damage edits
// the avatar in place, so every case works on a newly built one.
Skeleton* NewChain(memory::Allocator& alloc, std::uint32_t count)
{
    Skeleton* skeleton = NewRecord<Skeleton>(alloc);
    skeleton->m_Count = count;
    skeleton->m_Node = NewRecords<Node>(alloc, count);
    skeleton->m_ID = NewRecords<std::uint32_t>(alloc, count);
    for (std::uint32_t i = 0; i < count; ++i)
    {
        // The conversion to a signed type comes before the subtraction, so node 0 gets -1, meaning
        // no parent; a chain of three has the parents -1, 0, 1.
        skeleton->m_Node[i].m_ParentId = std::int32_t(i) - 1;
        skeleton->m_ID[i] = 100 + i;
    }
    return skeleton;
}

// The count has to equal the node count of the skeleton the pose belongs to; a pose of 2 for 3
// nodes is one of the faults tested below.
SkeletonPose* NewPose(memory::Allocator& alloc, std::uint32_t count)
{
    SkeletonPose* pose = NewRecord<SkeletonPose>(alloc);
    pose->m_Count = count;
    pose->m_X = NewRecords<xform>(alloc, count);
    return pose;
}

// A three-node avatar skeleton with both poses, and a two-node human whose
// bones 0 and 1 are its nodes, mapped onto avatar nodes 1 and 2.
AvatarConstant* BuildAvatar(memory::Allocator& alloc)
{
    AvatarConstant* avatar = NewRecord<AvatarConstant>(alloc);
    avatar->m_AvatarSkeleton = NewChain(alloc, 3);
    avatar->m_AvatarSkeletonPose = NewPose(alloc, 3);
    avatar->m_DefaultPose = NewPose(alloc, 3);
    Human* human = NewRecord<Human>(alloc);
    human->m_Skeleton = NewChain(alloc, 2);
    human->m_SkeletonPose = NewPose(alloc, 2);
    // An entry of -1 means that the bone is not mapped. Zero would not do as a blank, since it is
    // the index of a real node.
    for (std::int32_t& bone : human->m_HumanBoneIndex)
        bone = -1;
    // This human has no colliders, so even index 0 would be out of range and be refused as "0 of
    // 0".
    for (std::int32_t& collider : human->m_ColliderIndex)
        collider = -1;
    human->m_HumanBoneIndex[0] = 0;
    human->m_HumanBoneIndex[1] = 1;
    avatar->m_Human = human;
    // One entry for each of the two human nodes; the position is the human node and the value the
    // avatar node.
    avatar->m_HumanSkeletonIndexCount = 2;
    avatar->m_HumanSkeletonIndexArray = NewRecords<std::int32_t>(alloc, 2);
    avatar->m_HumanSkeletonIndexArray[0] = 1;
    avatar->m_HumanSkeletonIndexArray[1] = 2;
    // Accepted without a root motion chain as long as the avatar has a human; the case that takes
    // the human away turns this same index into a fault.
    avatar->m_RootMotionBoneIndex = 0;
    return avatar;
}

struct AvatarDamage
{
    const char* what;
    // Takes the allocator as well, because some cases attach a new pose, hand or chain that has to
    // last until the check has run.
    std::function<void(AvatarConstant&, memory::Allocator&)> apply;
    // The whole message, not a part of it, so rewording a fault in the validation means changing
    // it here too.
    const char* fault;
};
} // namespace

TEST(AvatarValidation, AcceptsTheSoundAvatarAndADefaultOne)
{
    memory::ChainedAllocator alloc;
    std::string fault;
    EXPECT_TRUE(ValidateAvatarConstant(*BuildAvatar(alloc), fault)) << fault;
    // An avatar with no skeleton, pose or human passes: parts that are absent altogether are not
    // faults.
    EXPECT_TRUE(ValidateAvatarConstant(AvatarConstant{}, fault)) << fault;
}

TEST(AvatarValidation, NamesTheFirstFault)
{
    // Indices are set to the count itself where possible, the first value out of range: 3 of 3 for
    // avatar nodes, 2 of 2 for human nodes. A node's parent has to have a lower index, so node 0
    // naming itself is refused as well.
    const AvatarDamage cases[] = {
        {"parent after child", [](AvatarConstant& a, memory::Allocator&) { a.m_AvatarSkeleton->m_Node[1].m_ParentId = 2; },
         "skeleton: node 1 has parent 2"},
        {"axes", [](AvatarConstant& a, memory::Allocator&) { a.m_AvatarSkeleton->m_Node[2].m_AxesId = 0; },
         "skeleton: node 2 has axes 0 of 0"},
        {"short pose", [](AvatarConstant& a, memory::Allocator& alloc) { a.m_DefaultPose = NewPose(alloc, 2); },
         "the default pose has 2 transforms for 3 nodes"},
        {"map entry", [](AvatarConstant& a, memory::Allocator&) { a.m_HumanSkeletonIndexArray[1] = 3; },
         "human skeleton index entry 1 is 3 of 3"},
        {"root motion bone", [](AvatarConstant& a, memory::Allocator&) { a.m_RootMotionBoneIndex = 3; },
         "the root motion bone is 3 of 3"},
        {"human bone", [](AvatarConstant& a, memory::Allocator&) { a.m_Human->m_HumanBoneIndex[5] = 2; },
         "human bone entry 5 is 2 of 2"},
        {"bone collider", [](AvatarConstant& a, memory::Allocator&) { a.m_Human->m_ColliderIndex[0] = 0; },
         "bone collider entry 0 is 0 of 0"},
        {"hand bone",
         [](AvatarConstant& a, memory::Allocator& alloc) {
             Hand* hand = NewRecord<Hand>(alloc);
             // Hand bones are checked against the two nodes of the human skeleton, not the three
             // of the avatar, hence "7 of 2".
             hand->m_HandBoneIndex[3] = 7;
             a.m_Human->m_LeftHand = hand;
         },
         "hand bone entry 3 is 7 of 2"},
        {"human skeleton", [](AvatarConstant& a, memory::Allocator&) { a.m_Human->m_Skeleton->m_Node[0].m_ParentId = 0; },
         "human skeleton: node 0 has parent 0"},
        {"ids missing", [](AvatarConstant& a, memory::Allocator&) { a.m_AvatarSkeleton->m_ID = nullptr; },
         "skeleton: a skeleton array has a count but no elements"},
        {"generic root bone without chain", [](AvatarConstant& a, memory::Allocator&) { a.m_Human = nullptr; },
         "the root motion bone 0 has a chain of 0 nodes and 0 avatar indices"},
        {"chain node off the avatar",
         [](AvatarConstant& a, memory::Allocator& alloc) {
             // Without a human the root motion bone depends on the chain, so the human has to go
             // before the chain's entries come under scrutiny.
             a.m_Human = nullptr;
             a.m_RootMotionSkeleton = NewChain(alloc, 2);
             // Matches the chain's node count, so that the check gets past the counts and reaches
             // the bad entry.
             a.m_RootMotionSkeletonIndexCount = 2;
             a.m_RootMotionSkeletonIndexArray = NewRecords<std::int32_t>(alloc, 2);
             a.m_RootMotionSkeletonIndexArray[0] = 0;
             a.m_RootMotionSkeletonIndexArray[1] = -1;
         },
         "root motion chain node 1 stands for no avatar node"},
    };
    for (const AvatarDamage& damage : cases)
    {
        memory::ChainedAllocator alloc;
        AvatarConstant* avatar = BuildAvatar(alloc);
        damage.apply(*avatar, alloc);
        std::string fault;
        EXPECT_FALSE(ValidateAvatarConstant(*avatar, fault)) << damage.what;
        EXPECT_EQ(fault, damage.fault) << damage.what;
    }
}
