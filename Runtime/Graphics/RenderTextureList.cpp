#include "Runtime/Graphics/RenderTextureList.h"

namespace
{
RenderTextureList* gRenderTextureList = nullptr;
}

void CreateRenderTextureList()
{
    if (gRenderTextureList == nullptr)
        gRenderTextureList = new RenderTextureList();
}

void DestroyRenderTextureList()
{
    delete gRenderTextureList;
    gRenderTextureList = nullptr;
}

RenderTextureList* GetRenderTextureListIfExists() { return gRenderTextureList; }
