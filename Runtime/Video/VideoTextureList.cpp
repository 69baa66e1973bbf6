#include "Runtime/Video/VideoTextureList.h"

#include "Runtime/Base/ManagerSlot.h"

namespace
{
ManagerSlot<std::vector<BaseVideoTexture*>> gVideoTextureList;
}

void CreateVideoTextureList()
{
    if (!gVideoTextureList.Exists())
        gVideoTextureList.Create();
}

void DestroyVideoTextureList()
{
    gVideoTextureList.Destroy();
}

std::vector<BaseVideoTexture*>* GetVideoTextureListIfExists() { return gVideoTextureList.GetIfExists(); }
