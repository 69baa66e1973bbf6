/*
 * Keeps the list in one file-local slot, which the start-up and cleanup calls fill and empty.
 */
#include "Runtime/Video/VideoTextureList.h"

#include "Runtime/Base/ManagerSlot.h"

namespace
{
ManagerSlot<std::vector<BaseVideoTexture*>> gVideoTextureList;
}

void CreateVideoTextureList()
{
    gVideoTextureList.GetOrCreate();
}

void DestroyVideoTextureList()
{
    gVideoTextureList.Destroy();
}

std::vector<BaseVideoTexture*>* GetVideoTextureListIfExists() { return gVideoTextureList.GetIfExists(); }
