#pragma once
// What the controller evaluation reads of an animator's bindings: the
// layout of the animated values with their defaults from the scene, the
// skeleton nodes' value indices, which layers may move the root-motion
// node, and the constants and clip table the bindings were made for.
#include "Runtime/Animation/dozivar/animation/AnimationSet.h"
#include "Runtime/Animation/dozivar/animation/AvatarConstant.h"
#include "Runtime/Animation/dozivar/animation/ControllerConstant.h"
#include "Runtime/Animation/dozivar/generic/ValueArray.h"

#include <cstdint>

struct AnimatorEvaluationBindings
{
    // The first N values of the binding set's layout: the constant
    // transform values left out are cut off its tail.
    dozivar::ValueArrayConstant* m_ValuesConstant = nullptr;
    dozivar::ValueArray* m_DefaultValues = nullptr;
    // Per skeleton node {position, rotation, scale} value indices, -1 none.
    std::uint32_t m_SkeletonNodeCount = 0;
    std::int32_t* m_SkeletonBindingIndices = nullptr;
    // Per controller layer: its mask lets it move the root-motion node.
    std::uint32_t m_LayerCount = 0;
    bool* m_RootMotionLayerMask = nullptr;
    const dozivar::AvatarConstant* m_AvatarConstant = nullptr;
    const dozivar::ControllerConstant* m_ControllerConstant = nullptr;
    const dozivar::AnimationSet* m_AnimationSet = nullptr;
};

