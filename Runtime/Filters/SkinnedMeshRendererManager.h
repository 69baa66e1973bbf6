#pragma once
// What the skinned mesh renderers share: the renderers the frame's skinning
// pass deforms and those linked to a cloth. The class start-up makes it
// (SkinnedMeshRenderer::InitializeClass) and drops it (CleanupClass).
#include <vector>

#include "Runtime/Utilities/OwnerList.h"

class SkinnedMeshRenderer;

struct SkinnedMeshRendererManager
{
    // Seen, enabled and active, in the order they came in.
    OwnerList<SkinnedMeshRenderer> skinned;
    // Cloth links set, in the order they were set.
    std::vector<SkinnedMeshRenderer*> clothLinked;
    // Skinned by this frame's cloth pass, their buffers written after the step.
    std::vector<SkinnedMeshRenderer*> clothPrepared;

    SkinnedMeshRendererManager() = default;
    SkinnedMeshRendererManager(const SkinnedMeshRendererManager&) = delete;
    SkinnedMeshRendererManager& operator=(const SkinnedMeshRendererManager&) = delete;
    // A renderer that outlives the manager is left in no list.
    ~SkinnedMeshRendererManager() { skinned.Clear(); }
};

SkinnedMeshRendererManager& GetSkinnedMeshRendererManager();
SkinnedMeshRendererManager* GetSkinnedMeshRendererManagerIfExists();
void CreateSkinnedMeshRendererManager();
void DestroySkinnedMeshRendererManager();
