#pragma once
// Test support: a stick-figure human standing at the origin, facing +z with
// its right limbs at +x, every body and finger node with swing-then-twist
// axes of +-1 radian. Bones listed as missing are left out of the skeleton
// (their children hang from the nearest present ancestor).
#include "Runtime/Animation/dozivar/animation/Skeleton.h"
#include "Runtime/Animation/dozivar/human/Human.h"
#include "Runtime/Animation/dozivar/memory/ChainedAllocator.h"

#include <initializer_list>

namespace dozivar_testing
{
using namespace dozivar;

struct HumanRig
{
    memory::ChainedAllocator blobs;
    Human* human = nullptr;
    Skeleton* skeleton = nullptr;
    SkeletonPose* local = nullptr;
    SkeletonPose* global = nullptr;

    explicit HumanRig(std::initializer_list<HumanBone> missing = {});
    HumanRig(const HumanRig&) = delete;
    HumanRig& operator=(const HumanRig&) = delete;

    // The global pose from the local one.
    void Update();
    std::int32_t NodeOf(HumanBone bone) const { return human->m_HumanBoneIndex[bone]; }
    std::int32_t FingerNode(const Hand& hand, std::uint32_t finger, std::uint32_t phalanx) const
    {
        return hand.m_HandBoneIndex[FingerBoneIndex(finger, phalanx)];
    }
    float4 Position(HumanBone bone) const { return global->m_X[std::size_t(NodeOf(bone))].t; }
};
} // namespace dozivar_testing
