#include "Runtime/Video/VideoTextureList.h"

#include "Runtime/Base/Assert.h"

namespace
{
std::vector<BaseVideoTexture*>* gVideoTextureList = nullptr;
}

void CreateVideoTextureList()
{
    RUVOV_ASSERT(gVideoTextureList == nullptr); // one start per cleanup
    if (gVideoTextureList == nullptr)
        gVideoTextureList = new std::vector<BaseVideoTexture*>();
}

void DestroyVideoTextureList()
{
    delete gVideoTextureList;
    gVideoTextureList = nullptr;
}

std::vector<BaseVideoTexture*>* GetVideoTextureListIfExists() { return gVideoTextureList; }
