#pragma once
// What skinned meshes under an animator without a transform hierarchy ask of
// the animation module: the animator's global skeleton pose, the skeleton
// nodes of their bones and their skin matrices, directly or as a job. The
// module installs its implementation with SetIAnimation at start-up.
#include "Runtime/Core/Math/Matrix4x4.h"

#include <cstdint>

namespace Ruvov
{
class Component;
}
namespace dozivar
{
struct SkeletonPose;
}

// One skinning job: output[i] = base x (matrix of pose node boneIndices[i] x
// bindPoses[i]). The caller owns every pointer and keeps them alive until the
// job has run.
struct SkinMatricesJobData
{
    const dozivar::SkeletonPose* skeletonPose = nullptr;
    const std::uint16_t* boneIndices = nullptr;
    Matrix4x4f base;
    std::int32_t boneCount = 0;
    const Matrix4x4f* bindPoses = nullptr;
    Matrix4x4f* output = nullptr;
};

// `animator` is always an Animator component; callers outside the module
// know it only as a component found by class.
class IAnimation
{
public:
    // Takes a SkinMatricesJobData*, answers null.
    using SkinMatricesJobFunction = void* (*)(void* jobData);

    virtual ~IAnimation() = default;
    // The pose the animator's last evaluation left, null when none is ready.
    virtual const dozivar::SkeletonPose* GetGlobalSkeletonPose(Ruvov::Component& animator) = 0;
    // World matrices of the listed skeleton nodes; false without an avatar.
    virtual bool CalculateSkinMatrices(Ruvov::Component& animator, const std::uint16_t* boneIndices, Matrix4x4f* output,
                                       std::int32_t count) = 0;
    virtual SkinMatricesJobFunction GetSkinMatricesJobFunction() = 0;
    // The skeleton node of each bone path hash; false, with an error, when
    // one is missing.
    virtual bool PathHashesToIndices(Ruvov::Component& animator, const std::uint32_t* pathHashes, std::int32_t count,
                                     std::int16_t* output) = 0;
};
