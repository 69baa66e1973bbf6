#include "Runtime/Filters/SkinnedMeshRendererManager.h"

#include "Runtime/Base/Assert.h"

#include <memory>

namespace
{
std::unique_ptr<SkinnedMeshRendererManager> gSkinnedMeshRendererManager;
}

SkinnedMeshRendererManager& GetSkinnedMeshRendererManager()
{
    RUVOV_ASSERT(gSkinnedMeshRendererManager != nullptr);
    return *gSkinnedMeshRendererManager;
}

SkinnedMeshRendererManager* GetSkinnedMeshRendererManagerIfExists() { return gSkinnedMeshRendererManager.get(); }

void CreateSkinnedMeshRendererManager() { gSkinnedMeshRendererManager = std::make_unique<SkinnedMeshRendererManager>(); }

void DestroySkinnedMeshRendererManager() { gSkinnedMeshRendererManager.reset(); }
