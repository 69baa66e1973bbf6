#include "Runtime/Graphics/RenderTextureList.h"

#include "Runtime/Base/Assert.h"

namespace
{
RenderTextureList* gRenderTextureList = nullptr;
}

void CreateRenderTextureList()
{
    RUVOV_ASSERT(gRenderTextureList == nullptr); // one start per cleanup
    if (gRenderTextureList == nullptr)
        gRenderTextureList = new RenderTextureList();
}

void DestroyRenderTextureList()
{
    delete gRenderTextureList;
    gRenderTextureList = nullptr;
}

RenderTextureList* GetRenderTextureListIfExists() { return gRenderTextureList; }
