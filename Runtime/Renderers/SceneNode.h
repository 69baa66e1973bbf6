#pragma once
// One renderer as culling sees it, beside its world bounds in a parallel
// array, and a view on one list of such nodes.
#include <cstdint>

#include "Runtime/Core/Math/AABB.h"

class BaseRenderer;

using SceneHandle = int;
inline constexpr SceneHandle kInvalidSceneHandle = -1;

struct SceneNode
{
    BaseRenderer* renderer = nullptr; // null: a baked slot whose renderer is absent
    int layer = 0;
    int occlusionIndex = -1;
    int lodGroup = 0;
    std::uint32_t lodMask = 0;
    bool wantsOnWillRenderObject = false;
    bool boundsDirty = false;
    bool removalPending = false;
};

struct SceneNodeList
{
    const AABB* bounds = nullptr;
    const SceneNode* nodes = nullptr;
    int count = 0;
};
