#include "Runtime/Video/VideoTextureList.h"

namespace
{
std::vector<BaseVideoTexture*>* gVideoTextureList = nullptr;
}

void CreateVideoTextureList()
{
    if (gVideoTextureList == nullptr)
        gVideoTextureList = new std::vector<BaseVideoTexture*>();
}

void DestroyVideoTextureList()
{
    delete gVideoTextureList;
    gVideoTextureList = nullptr;
}

std::vector<BaseVideoTexture*>* GetVideoTextureListIfExists() { return gVideoTextureList; }
