#include "Runtime/Graphics/RenderTextureList.h"

#include "Runtime/Base/ManagerSlot.h"

namespace
{
ManagerSlot<RenderTextureList> gRenderTextureList;
}

void CreateRenderTextureList()
{
    if (!gRenderTextureList.Exists())
        gRenderTextureList.Create();
}

void DestroyRenderTextureList()
{
    gRenderTextureList.Destroy();
}

RenderTextureList* GetRenderTextureListIfExists() { return gRenderTextureList.GetIfExists(); }
