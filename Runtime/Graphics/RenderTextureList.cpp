/*
 * Holds the single render texture list in a file-local slot, reached from elsewhere through the
 * three functions below.
 */
#include "Runtime/Graphics/RenderTextureList.h"

#include "Runtime/Base/ManagerSlot.h"

namespace
{
ManagerSlot<RenderTextureList> gRenderTextureList;
}

void CreateRenderTextureList()
{
    gRenderTextureList.GetOrCreate();
}

void DestroyRenderTextureList()
{
    gRenderTextureList.Destroy();
}

RenderTextureList* GetRenderTextureListIfExists() { return gRenderTextureList.GetIfExists(); }
