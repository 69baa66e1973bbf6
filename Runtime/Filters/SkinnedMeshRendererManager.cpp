/*
 * Keeps the one shared manager in a file-local slot that the create and destroy calls act on;
 * callers that may run without a manager use the IfExists getter.
 */
#include "Runtime/Filters/SkinnedMeshRendererManager.h"

#include "Runtime/Base/ManagerSlot.h"

namespace
{
ManagerSlot<SkinnedMeshRendererManager> gSkinnedMeshRendererManager;
}

SkinnedMeshRendererManager& GetSkinnedMeshRendererManager() { return gSkinnedMeshRendererManager.Get(); }

SkinnedMeshRendererManager* GetSkinnedMeshRendererManagerIfExists() { return gSkinnedMeshRendererManager.GetIfExists(); }

void CreateSkinnedMeshRendererManager() { gSkinnedMeshRendererManager.Create(); }

void DestroySkinnedMeshRendererManager() { gSkinnedMeshRendererManager.Destroy(); }
