#pragma once
// The animation module's answer to skinned meshes whose animator has no
// transform hierarchy: skin matrices from the animator's skeleton pose, or
// from the avatar's default pose placed at the animator when no pose is
// ready yet. One instance, registered while the Animator class is set up.
#include "Runtime/Interfaces/IAnimation.h"

class DozivarAnimation : public IAnimation
{
public:
    const dozivar::SkeletonPose* GetGlobalSkeletonPose(Ruvov::Component& animator) override;
    bool CalculateSkinMatrices(Ruvov::Component& animator, const std::uint16_t* boneIndices, Matrix4x4f* output,
                               std::int32_t count) override;
    SkinMatricesJobFunction GetSkinMatricesJobFunction() override;
    bool PathHashesToIndices(Ruvov::Component& animator, const std::uint32_t* pathHashes, std::int32_t count,
                             std::int16_t* output) override;

    static void* CalculateSkinMatricesJob(void* jobData);
};

void InitializeDozivarAnimation();
void CleanupDozivarAnimation();
